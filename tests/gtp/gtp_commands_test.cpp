/*
 * Checks which commands a connection sends and how it takes the replies, against an engine in
 * memory that records what it hears. A typical test connects, brings the connection to a position,
 * perhaps asks for a move, and compares the record: gameCommands() for what follows the start-up
 * exchange, or a slice from a saved count for a single step. Scripted handlers are installed after
 * connecting, so that start-up gets the default answers. The connection remembers the position and
 * the clock it has told, so what a call sends depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "core/gtp/gtp_game.h"
#include "fake_gtp_engine.h"
#include "gen2/point_text.h"

namespace {

using Strings = std::vector<std::string>;

// The parse result is dereferenced unchecked, so the vertex must be one that parses for the given
// size.
int64_t pt(const char* vertex, int size = 19) { return Gen2::parseMoveText(vertex, size)->pt; }

Gen2::GoParamAndMoves position(int64_t size, int64_t handicap, double komi, const Strings& moves,
                               bool freeHandicap = true) {
    Gen2::GoParamAndMoves p;
    p.startWithBoardSizeHandicapKomi(size, handicap, komi);
    p.param.freeHandicap = freeHandicap;
    // Colours alternate from Black: 3 - 1 gives 2 and 3 - 2 gives 1, so {"D4", "Q16"} is a black
    // move at D4 and a white one at Q16.
    int64_t color = 1;
    for (const std::string& m : moves) {
        p.addMoveWithPoint(pt(m.c_str(), int(size)), color);
        color = 3 - color;
    }
    return p;
}

TEST(GtpConnection, StartUpExchangeAndLines) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    // gameCommands() drops exactly these five commands, and scripted raw replies count on the next
    // id being 6. A change to the exchange has to be followed in both places.
    EXPECT_EQ(engine.commands, (Strings{"name", "version", "known_command undo", "known_command final_score",
                                        "known_command final_status_list"}));
    EXPECT_EQ(c->gtpName(), "Fake");
    EXPECT_EQ(c->version(), "1.0");
    EXPECT_TRUE(c->supportsUndo());
    EXPECT_EQ(c->playerID(), "F ");
}

TEST(GtpConnection, SplitsOptionsDroppingEmptyPieces) {
    GTPConnection c;
    c.setApplicationArgument("/usr/games/gnugo", "");
    EXPECT_EQ(*c.arguments(), Strings{});
    // Leading, trailing and repeated blanks give no empty arguments: the text holds two pieces,
    // and two come out.
    c.setApplicationArgument("/usr/games/gnugo", "  --mode   gtp ");
    EXPECT_EQ(*c.arguments(), (Strings{"--mode", "gtp"}));
}

TEST(GtpConnection, FailureIsFlagged) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    engine.handler = [](const std::string&) { return FakeGtpEngine::Answer{false, "cannot undo"}; };
    const GtpReply r = c->exchange("undo", 200);
    EXPECT_EQ(r.status, GtpReplyStatus::failed);
    EXPECT_EQ(r.text, "cannot undo");
}

TEST(GtpConnection, StaleReplyIsNotPaired) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    // Start-up used ids 1 to 5, so this exchange has id 6. The reply to 99 arrives first and must
    // be passed over, not taken as the answer.
    engine.handler = [](const std::string&) { return FakeGtpEngine::Answer{true, "", false, "=99 old\n\n=6 new\n\n"}; };
    const GtpReply r = c->exchange("name", 200);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text, "new");
}

// One scripted answer and the fault the connection must hold after it; GtpFault::none where the
// answer is to be accepted.
struct FaultCase {
    const char* name;
    FakeGtpEngine::Answer answer;
    GtpFault fault;
};

TEST(GtpConnection, FaultsReleaseTheSender) {
    const FaultCase cases[] = {
        {"silent engine", {true, "", true, ""}, GtpFault::timedOut},
        {"reply without id", {true, "", false, "= D4\n\n"}, GtpFault::protocolError},
        {"garbage only", {true, "", false, "garbage\n\n"}, GtpFault::protocolError},
    };
    for (const FaultCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        engine.handler = [&](const std::string&) { return fc.answer; };
        // The silent engine is given up after 50 ms. The other two rows do answer, but with text
        // that cannot be paired with the command, and that is a protocol error and not a timeout.
        const GtpReply r = c->exchange("genmove B", 50);
        EXPECT_EQ(r.status, GtpReplyStatus::fault);
        EXPECT_EQ(c->fault(), fc.fault);
        EXPECT_NE(c->faultReport().find("Fake: "), std::string::npos);
        // Later commands fail at once.
        EXPECT_EQ(c->exchange("name", -1).status, GtpReplyStatus::fault);
    }
}

// A move request without a clock waits as long as the engine thinks, but not for an
// engine that went wrong without ending: text that is no reply, or a reply begun and left
// unfinished. Stray blank lines are no fault, and the reply after them is paired.
TEST(GtpConnection, AWaitWithoutBoundEndsWhenTheEngineGoesWrong) {
    // A reply is complete only at its blank line, so "=6 D4\n" is begun but unfinished, while
    // "\n\n=6 D4\n\n" is whole once the leading blank lines are skipped. Text without "=" or "?"
    // at its start is a protocol error whether or not its line or block was ended.
    const FaultCase cases[] = {
        {"text that is no reply", {true, "", false, "thinking about it\n\n"}, GtpFault::protocolError},
        {"a line that is no reply, its block unended", {true, "", false, "thinking about it\n"},
         GtpFault::protocolError},
        {"no reply after empty lines", {true, "", false, "\n \n\nthinking"}, GtpFault::protocolError},
        {"reply without its blank line", {true, "", false, "=6 D4\n"}, GtpFault::replyUnfinished},
        {"reply without any line end", {true, "", false, "=6 D"}, GtpFault::replyUnfinished},
        {"a blank block, then the reply", {true, "", false, "\n\n=6 D4\n\n"}, GtpFault::none},
        {"three empty lines, then the reply", {true, "", false, "\n\n\n=6 D4\n\n"}, GtpFault::none},
        {"a line of blanks, then the reply", {true, "", false, "  \n=6 D4\n\n"}, GtpFault::none},
    };
    for (const FaultCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        // Kept far below the 20000 ms bound of the exchange, so that an unfinished reply is ended
        // by this timeout and reported as replyUnfinished.
        c->unfinishedReplyTimeout = 100;
        engine.handler = [&](const std::string&) { return fc.answer; };
        // Bounded here only so that a failure cannot hang the run.
        const GtpReply r = c->exchange("genmove B", 20000);
        EXPECT_EQ(c->fault(), fc.fault);
        if (fc.fault == GtpFault::none) {
            EXPECT_EQ(r.text, "D4");
            continue;
        }
        EXPECT_EQ(r.status, GtpReplyStatus::fault);
        // rfind from position 0 matches at the very start only: the report has to open with the
        // name the engine gave at start-up.
        EXPECT_EQ(c->faultReport().rfind("Fake: ", 0), 0u) << c->faultReport();
    }
}

TEST(GtpCommands, EmptyGameSetsUpBoardOnly) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    c->replayGTPToPosition(position(19, 0, 6.5, {}));
    EXPECT_EQ(engine.gameCommands(), (Strings{"boardsize 19", "clear_board", "komi 6.5"}));
}

TEST(GtpCommands, KomiText) {
    for (auto [komi, text] : {std::pair{7.0, "komi 7.0"}, {0.0, "komi 0.0"}, {-2.5, "komi -2.5"}}) {
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        c->setupPosition(position(9, 0, komi, {}).param);
        // Komi keeps its sign and one decimal even when whole, so 7 is sent as "7.0". It is the
        // last command of the set-up, which is why back() finds it.
        EXPECT_EQ(engine.gameCommands().back(), text);
    }
}

// The handicap stays 4 however many stones are passed, so a fifth one is a set-up stone beyond the
// handicap. Clearing freeHandicap is what lets the connection try fixed_handicap.
Gen2::GoParamAndMoves handicapFour(const Strings& stones) {
    Gen2::GoParamAndMoves p;
    p.startWithBoardSizeHandicapKomi(19, 4, 0.5);
    p.param.freeHandicap = false;
    for (const std::string& s : stones) p.addStoneWithPoint(pt(s.c_str()), 1);
    return p;
}

TEST(GtpCommands, HandicapStonesSkippedOnlyWhenEngineAgrees) {
    const Strings stones = {"D4", "Q16", "D16", "Q4", "K10"};
    {
        SCOPED_TRACE("engine placed the same stones");
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        c->replayGTPToPosition(handicapFour(stones));
        // The default answer to fixed_handicap 4 lists D4, Q16, D16 and Q4. These are on the
        // engine's board already, so of the five stones only K10 is played.
        EXPECT_EQ(engine.gameCommands(),
                  (Strings{"boardsize 19", "clear_board", "komi 0.5", "fixed_handicap 4", "play B K10"}));
    }
    {
        SCOPED_TRACE("fixed_handicap failed");
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        engine.handler = [&](const std::string& cmd) {
            if (cmd.starts_with("fixed_handicap")) return FakeGtpEngine::Answer{false, "invalid handicap"};
            return engine.defaultAnswer(cmd);
        };
        c->replayGTPToPosition(handicapFour(stones));
        // Four set-up commands, the refused fixed_handicap among them, and then a play for each of
        // the five stones make nine. A refusal placed nothing, so there is no second clear_board,
        // which would make ten.
        EXPECT_EQ(engine.gameCommands().size(), 4u + stones.size());
    }
    {
        SCOPED_TRACE("engine placed other stones");
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        // C3 takes the place of D4, so one differing stone is enough to give up the engine's whole
        // placement.
        c->replayGTPToPosition(handicapFour({"C3", "Q16", "D16", "Q4"}));
        // The engine's stones are cleared away before the game's are played.
        EXPECT_EQ(engine.gameCommands(),
                  (Strings{"boardsize 19", "clear_board", "komi 0.5", "fixed_handicap 4", "clear_board", "play B C3",
                           "play B Q16", "play B D16", "play B Q4"}));
    }
}

TEST(GtpCommands, ReplayDifferences) {
    const Strings three = {"D4", "Q16", "C3"};
    struct Case {
        const char* name;
        Gen2::GoParamAndMoves next;
        bool knowsUndo;
        Strings sent;
    };
    const Strings fullTwo = {"boardsize 19", "clear_board", "komi 6.5", "play B D4", "play W Q16"};
    // Each row starts from D4, Q16, C3 and lists what moving on to the next position may cost. An
    // added move is one play and a single removed move one undo, if the engine knows it. Going
    // back three moves, or changing the komi under the same moves, takes the full set-up.
    const Case cases[] = {
        {"one move longer", position(19, 0, 6.5, {"D4", "Q16", "C3", "R3"}), true, {"play W R3"}},
        {"same position", position(19, 0, 6.5, three), true, {}},
        {"one move shorter with undo", position(19, 0, 6.5, {"D4", "Q16"}), true, {"undo"}},
        {"one move shorter without undo", position(19, 0, 6.5, {"D4", "Q16"}), false, fullTwo},
        {"three moves shorter", position(19, 0, 6.5, {}), true, {"boardsize 19", "clear_board", "komi 6.5"}},
        {"changed komi", position(19, 0, 7, three), true,
         {"boardsize 19", "clear_board", "komi 7.0", "play B D4", "play W Q16", "play B C3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeGtpEngine engine;
        // Has to be set before connecting, because start-up asks "known_command undo" and the
        // connection goes by that answer.
        engine.knowsUndo = k.knowsUndo;
        auto c = engine.makeConnection();
        c->replayGTPToPosition(position(19, 0, 6.5, three));
        // Counts the start-up commands too, so it is an offset into commands and not into
        // gameCommands().
        const size_t before = engine.commands.size();
        c->replayGTPToPosition(k.next);
        EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()), k.sent);
    }
}

TEST(GtpCommands, FailedUndoSetsUpInFull) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    c->replayGTPToPosition(position(9, 0, 6.5, {"E5", "C3"}));
    // Start-up was told that undo is known, so the connection tries it and learns of the refusal
    // only from the reply.
    engine.handler = [&](const std::string& cmd) {
        if (cmd == "undo") return FakeGtpEngine::Answer{false, "cannot undo"};
        return engine.defaultAnswer(cmd);
    };
    const size_t before = engine.commands.size();
    c->replayGTPToPosition(position(9, 0, 6.5, {"E5"}));
    // The refused undo stays in the record, and the full set-up follows it on the same connection:
    // the refusal is not treated as a fault.
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"undo", "boardsize 9", "clear_board", "komi 6.5", "play B E5"}));
}

TEST(GtpCommands, TimeSettingsThenTimeLeftThenGenmove) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    c->replayGTPToPosition(position(19, 0, 6.5, {}));
    // In seconds: 600 of main time, then periods of 30 for 5 stones, with 600 left and no period
    // begun. The call itself sends nothing; the time commands go out with the next move request,
    // so they fall after the count saved below.
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(600, 30, 5, 600, 0);
    size_t before = engine.commands.size();
    EXPECT_EQ(c->generateGTPMoveForPlayerAndReturnPoint(1), pt("D4"));
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"time_settings 600 30 5", "time_left B 600 0", "genmove B"}));
    // The generated move joins the position, so the opponent's answer costs one play.
    Gen2::GoParamAndMoves next = position(19, 0, 6.5, {"D4", "Q16"});
    c->replayGTPToPosition(next);
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(600, 30, 5, 600, 0);
    before = engine.commands.size();
    (void)c->generateGTPMoveForPlayerAndReturnPoint(1);
    // The settings have not changed since the first request and are not repeated; the time left is
    // told again before each genmove.
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"time_left B 600 0", "genmove B"}));
    EXPECT_EQ(engine.commands[before - 1], "play W Q16");
}

// An engine started for a colour whose time has run out hears that nothing is left:
// time settings alone would give it its whole main time again.
TEST(GtpCommands, AFreshEngineHearsThatItsTimeHasRunOut) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    c->replayGTPToPosition(position(9, 0, 6.5, {"C3"}));
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(60, 0, 0, -5, 0);
    const size_t before = engine.commands.size();
    (void)c->generateGTPMoveForPlayerAndReturnPoint(2);
    // The overdrawn 5 seconds are told as 0, never as a negative time. The time_left command is
    // sent even so, since time_settings alone would leave the engine with a full minute.
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"time_settings 60 0 0", "time_left W 0 0", "genmove W"}));
}

// A move request waits for the colour's whole clock, and gtpTimeout more: the time left,
// and a period while one is still to come (not when the colour is in one already, nor
// without overtime moves); without a clock, until the engine answers.
TEST(GtpCommands, AMoveWaitsForTheWholeClock) {
    // The clock is given in seconds, the wait in milliseconds and without gtpTimeout; a wait of -1
    // means no bound.
    struct Case {
        const char* name;
        int64_t mainTime, byoTime, byoStones, timeLeft, stonesLeft;
        int64_t wait;
    };
    // With 100 s left and a 30 s period to come the wait is 130 s. With 3 stones left the colour
    // is already in its period, so the 20 s left are all it has. A period for 0 stones adds
    // nothing to the 100 s, and a clock at -5 counts as 0 rather than shortening the margin.
    const Case cases[] = {
        {"no clock", 0, 0, 0, 0, 0, -1},
        {"main time", 60, 0, 0, 50, 0, 50000},
        {"main time, a period to come", 600, 30, 5, 100, 0, 130000},
        {"in a period", 600, 30, 5, 20, 3, 20000},
        {"only periods, the first to come", 0, 30, 5, 0, 0, 30000},
        {"out of time, no overtime", 60, 0, 0, -5, 0, 0},
        {"a period length without moves", 600, 30, 0, 100, 0, 100000},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(tc.mainTime, tc.byoTime, tc.byoStones,
                                                                        tc.timeLeft, tc.stonesLeft);
        // The -1 passes through as it is, since adding the margin would turn it into a real bound.
        // Otherwise the fake's gtpTimeout of 200 is added: 50000 becomes 50200.
        EXPECT_EQ(c->moveTimeout(), tc.wait < 0 ? -1 : tc.wait + c->gtpTimeout);
    }
}

// Without a clock the engine hears "time_settings 0 1 0" (no time limit, by GTP) once,
// and never a time left, which would tell it that its time is up; a clock set later is
// told as usual.
TEST(GtpCommands, AGameWithoutAClockSaysSoOnce) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    c->replayGTPToPosition(position(19, 0, 6.5, {}));
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(0, 0, 0, 0, 0);
    size_t before = engine.commands.size();
    EXPECT_EQ(c->generateGTPMoveForPlayerAndReturnPoint(1), pt("D4"));
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"time_settings 0 1 0", "genmove B"}));
    c->replayGTPToPosition(position(19, 0, 6.5, {"D4", "Q16"}));
    // The same absent clock is set again, as before any move; being unchanged, it sends nothing
    // this time.
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(0, 0, 0, 0, 0);
    before = engine.commands.size();
    (void)c->generateGTPMoveForPlayerAndReturnPoint(1);
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()), (Strings{"genmove B"}));
    c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(600, 30, 5, 600, 0);
    before = engine.commands.size();
    (void)c->generateGTPMoveForPlayerAndReturnPoint(2);
    // A clock that differs from the one last told brings time_settings again, and with a real
    // clock time_left returns as well.
    EXPECT_EQ(Strings(engine.commands.begin() + long(before), engine.commands.end()),
              (Strings{"time_settings 600 30 5", "time_left W 600 0", "genmove W"}));
}

TEST(GtpCommands, GenmoveReplies) {
    // The point is what the move request must return: 382 for a pass, 385 for resignation and 381
    // where the reply gives no move.
    struct Case {
        const char* name;
        FakeGtpEngine::Answer answer;
        int64_t point;
        bool failed;
    };
    const Case cases[] = {
        {"vertex", {true, "C3"}, pt("C3", 9), false},
        {"pass any case", {true, "PaSS"}, 382, false},
        {"resign", {true, "Resign"}, 385, false},
        {"failure text is no move", {false, "cannot"}, 381, true},
        {"vertex off a 9x9 board", {true, "T1"}, 381, true},
        {"empty reply", {true, ""}, 381, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        c->replayGTPToPosition(position(9, 0, 6.5, {}));
        // Installed after the replay, because it gives the same answer to every command and a
        // refusal would otherwise stop the set-up itself.
        engine.handler = [&](const std::string&) { return k.answer; };
        EXPECT_EQ(c->generateGTPMoveForPlayerAndReturnPoint(2), k.point);
        EXPECT_EQ(!c->lastFailure().empty(), k.failed);
        // Whatever is accepted joins the position, a pass or a resignation included. A failed
        // reply leaves it without moves, so the connection does not hold a move the game never
        // got.
        EXPECT_EQ(c->currentPosition().moves.size(), k.failed ? 0u : 1u);
    }
}

// An engine that refuses a command that brings it to the game's position, or answers the
// move request with an error, no longer plays the game: the connection is faulted as
// refused, nothing more is sent, and the report quotes the command and the engine's words.
// A refused time command or undo has a way around it and faults nothing. Either way the
// transcript tells the error reply once, as an error reply to its command.
TEST(GtpCommands, ARefusedCommandOfTheGameFaultsTheConnection) {
    struct Case {
        const char* name;
        const char* refused;  // the command the engine answers with "? illegal"
        Strings sent;         // the commands after the start-up exchange
        GtpFault fault;
    };
    // In the refused rows the list ends with the refused command itself, which shows that nothing
    // followed it. The time_settings row runs on to genmove, as that refusal is tolerated.
    const Case cases[] = {
        {"boardsize", "boardsize 9", {"boardsize 9"}, GtpFault::refused},
        {"clear_board", "clear_board", {"boardsize 9", "clear_board"}, GtpFault::refused},
        {"komi", "komi 6.5", {"boardsize 9", "clear_board", "komi 6.5"}, GtpFault::refused},
        {"play", "play W G7", {"boardsize 9", "clear_board", "komi 6.5", "play B C3", "play W G7"}, GtpFault::refused},
        {"genmove",
         "genmove B",
         {"boardsize 9", "clear_board", "komi 6.5", "play B C3", "play W G7", "time_settings 0 1 0", "genmove B"},
         GtpFault::refused},
        {"time_settings",
         "time_settings 0 1 0",
         {"boardsize 9", "clear_board", "komi 6.5", "play B C3", "play W G7", "time_settings 0 1 0", "genmove B"},
         GtpFault::none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeGtpEngine engine;
        auto c = engine.makeConnection();
        // Compares the whole command, so refusing "play W G7" leaves "play B C3" accepted and the
        // fault falls on the second move.
        engine.handler = [&engine, &k](const std::string& command) {
            return command == k.refused ? FakeGtpEngine::Answer{false, "illegal"} : engine.defaultAnswer(command);
        };
        c->replayGTPToPosition(position(9, 0, 6.5, {"C3", "G7"}));
        // A command refused during the replay has faulted the connection by now. Only the genmove
        // and time_settings rows get as far as asking for a move.
        if (c->fault() == GtpFault::none) (void)c->generateGTPMoveForPlayerAndReturnPoint(1);
        EXPECT_EQ(engine.gameCommands(), k.sent);
        EXPECT_EQ(c->fault(), k.fault);
        std::vector<std::string> told;
        for (const std::string& line : c->traceLines()) {
            if (line.find("illegal") != std::string::npos) told.push_back(line);
        }
        // Exactly one line may carry the engine's word, so a refusal reported both by the exchange
        // and by its caller would fail here.
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_NE(told[0].find(std::string("ERROR:error reply to \"") + k.refused + "\": illegal"), std::string::npos)
            << told[0];
        if (k.fault == GtpFault::refused) {
            const std::string told = std::string("Fake: the engine answered with an error to \"") + k.refused +
                                     "\": illegal";
            // Only the beginning is compared, which leaves room for more text after the engine's
            // words.
            EXPECT_EQ(c->faultReport().rfind(told, 0), 0u) << c->faultReport();
            EXPECT_EQ(c->exchange("name", -1).status, GtpReplyStatus::fault) << "the connection goes on";
        }
    }
}

TEST(GtpCommands, ScoringNeedsTheCommands) {
    FakeGtpEngine engine;
    auto c = engine.makeConnection();
    EXPECT_EQ(c->finalScore(), "W+3.5");
    // The fake answers "true" when start-up asks about final_score, so support has to be withdrawn
    // by hand. After that the score is empty and, as the unchanged count shows, the engine is not
    // even asked.
    c->setSupportsFinalScore(false);
    const size_t before = engine.commands.size();
    EXPECT_EQ(c->finalScore(), "");
    EXPECT_EQ(engine.commands.size(), before);
}

}  // namespace

namespace {

TEST(GtpGame, FullSetUpSendsHandicapStones) {
    FakeGtpEngine engine;
    std::shared_ptr<GTPConnection> c = engine.makeConnection();
    GTPGame game(c);
    Gen2::GoParamAndMoves p;
    p.startWithBoardSizeHandicapKomi(19, 2, 0.5);
    // The same setting makes the connection's own replay try fixed_handicap; GTPGame sends the two
    // stones as plain plays instead, after the usual set-up.
    p.param.freeHandicap = false;
    p.addStoneWithPoint(pt("D4"), 1);
    p.addStoneWithPoint(pt("Q16"), 1);
    game.replayGTPToPosition(p);
    EXPECT_EQ(engine.gameCommands(), (Strings{"boardsize 19", "clear_board", "komi 0.5", "play B D4", "play B Q16"}));
    const size_t before = engine.commands.size();
    // The game remembers the position it sent, handicap stones included, so replaying an equal one
    // sends nothing.
    game.replayGTPToPosition(p);
    EXPECT_EQ(engine.commands.size(), before);
}

}  // namespace
