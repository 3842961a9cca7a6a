/*
 * Drives the contest object through situations of a game: resigning, passing out, playing against
 * a computer colour and running out of time. Each test loads a short SGF record, sets up players,
 * mode or clock on the shared contest, then checks its answers, the record's properties and the
 * clock state. Colours are 1 for Black and 2 for White, so colour ^ 3 is the opponent, while
 * per-colour arrays use index 0 and 1. The time tests advance the fixture's milliseconds by hand,
 * so they need no real waiting.
 */
#include "core/board/point.h"
#include "core/board/territory.h"
#include "core/engine/player.h"
#include "engine/contest_fixture.h"

namespace {

// Black owns columns A and B behind a wall on C, White columns E to J behind a wall on
// D; a white stone sits dead on A9 (point 1).
const char* kFinishedPosition =
    "(;SZ[9]KM[6.5]RU[Japanese]AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]"
    "AW[da][db][dc][dd][de][df][dg][dh][di][aa];B[bb])";

// Gives the territory for kFinishedPosition. Black's stones are left out of Black's area but the
// white stone on A9 is not, so that point is both White's stone and Black's territory, which is
// what makes it dead. The wall columns C and D belong to neither area.
Territory FinalTerritory(const GoBoard& board) {
    Territory territory;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Rows count from the top and are 20 apart, columns start at 1: A9 is 0 * 20 + 0 + 1 =
            // 1 and J1 is 8 * 20 + 8 + 1 = 169.
            Point p = Point(row * 20 + col + 1);
            if (col < 2 && !board.stones[0].Contains(p)) territory.territory[0].Add(p);
            if (col > 3) territory.territory[1].Add(p);
        }
    }
    territory.stones = board.stones;
    return territory;
}

TEST_F(ContestTest, ResignationStopsTheClockWithoutScoring) {
    Node* root = Load(kFinishedPosition);
    contest->SetContestMode(1);
    contest->SetClockRunning(true);
    ASSERT_TRUE(contest->PlayMoveIfAllowed(kResign, 2, false, false, nullptr, true));
    EXPECT_EQ(contest->clock.GetClockState(), 0);
    Node* current = contest->CurrentNode();
    EXPECT_EQ(current->FirstSon(), nullptr) << "no scoring node";
    EXPECT_FALSE(current->HasProperty(kIdDS));
    EXPECT_EQ(Text(root, kIdRE), "(none)");
}

TEST_F(ContestTest, PassesEndTheGame) {
    struct Case {
        const char* name;
        bool territory;
        bool inVariation;
        bool expectResult;  // V and a new RE
    };
    const Case cases[] = {
        {"territory, main line", true, false, true},
        {"territory, variation keeps RE", true, true, false},
        {"no territory", false, false, false},
    };
    for (const Case& c : cases) {
        std::string sgf = kFinishedPosition;
        // An old result gives the test something to keep or replace: only the main line with a
        // territory may overwrite B+R.
        sgf.insert(sgf.find("KM"), "RE[B+R]");
        // The closing parenthesis is dropped so that two variations can follow B[bb]; W[ff] is the
        // second, reached below as the brother of the first.
        if (c.inVariation) sgf = sgf.substr(0, sgf.size() - 1) + "(;W[ee])(;W[ff]))";
        Node* root = Load(sgf);
        if (c.inVariation) contest->SelectNode(root->FirstSon()->FirstSon()->NextBrother(), true, -1);
        contest->clock.timeLeft = {60000, 60000};
        contest->SetClockRunning(true);
        Territory territory = FinalTerritory(*board);
        Territory* handed = c.territory ? &territory : nullptr;
        int first = contest->ToPlay();
        ASSERT_NE(contest->AddMove(CodedMove(kPass, first), false, nullptr, handed, nullptr), nullptr) << c.name;
        // The second pass returns the scoring node rather than the pass itself, so the pass is
        // found as its father.
        Node* last = contest->AddMove(CodedMove(kPass, first ^ 3), false, nullptr, handed, nullptr);
        ASSERT_NE(last, nullptr) << c.name;
        EXPECT_EQ(contest->clock.GetClockState(), 0) << c.name;
        EXPECT_EQ(last, contest->CurrentNode()) << c.name;
        EXPECT_FALSE(last->HasMove()) << c.name << ": the scoring node";
        EXPECT_EQ(last->Father()->MovePoint(), kPass) << c.name;
        PointSet dead;
        last->GetPointSet(kIdDS, dead);
        if (c.territory) {
            EXPECT_TRUE(dead.Contains(Point(1))) << c.name << ": DS from the handed territory";
        }
        // V follows the handed territory even in a variation, where RE is left alone. Without a
        // territory the TB or TW marks still appear, but no score is stored.
        EXPECT_EQ(last->HasProperty(kIdV), c.territory) << c.name;
        EXPECT_TRUE(last->HasProperty(kIdTB) || last->HasProperty(kIdTW)) << c.name << ": scoring update";
        std::string result = Text(root, kIdRE);
        if (c.expectResult) {
            String8 expected;
            Value::ToText(Value(last->GetInt(kIdV)), expected, 16, true, false);
            EXPECT_EQ(result, expected.Text()) << c.name;
            EXPECT_NE(result, "B+R") << c.name;
        } else {
            EXPECT_EQ(result, "B+R") << c.name;
        }
    }
}

TEST_F(ContestTest, TheComputersColourIsRefusedWhileTheClockRunsInPlay) {
    Load("(;SZ[9];B[cc])");
    contest->SetPlayer(2, new MirrorPlayer(board.get(), contest.get(), 2, kPlayerKovaldi, String8("Kovaldi")));
    const Point d4 = Point(5 * 20 + 4);
    EXPECT_TRUE(contest->CanPlayMove(d4, 2, false)) << "clock stopped: legality only";
    EXPECT_FALSE(contest->CanPlayMove(Point(2 * 20 + 3), 2, false)) << "occupied";
    contest->SetContestMode(1);
    contest->SetClockRunning(true);
    EXPECT_FALSE(contest->CanPlayMove(d4, 2, true));
    EXPECT_FALSE(contest->PlayMoveIfAllowed(d4, 2, false, false, nullptr, true));
    contest->clock.Interrupt();
    EXPECT_FALSE(contest->CanPlayMove(d4, 2, true)) << "interrupted counts as running";
    // Mode 2 lifts the refusal although the clock is still interrupted, and the contest still
    // counts as active.
    contest->SetContestMode(2);
    EXPECT_TRUE(contest->CanPlayMove(d4, 2, false));
    EXPECT_TRUE(contest->IsContestActive());
    contest->StopClock();
    contest->SetContestMode(0);
    EXPECT_FALSE(contest->IsContestActive());
}

// While a game against the computer is played the user has one move: the colour to move,
// when it is not the computer's, and not as a variation. Out of such a game every colour
// may play wherever the rules allow it.
TEST_F(ContestTest, AgainstTheComputerTheUserPlaysOnlyTheirColourInTurn) {
    // The last two states both leave the clock unstarted in mode 1. Only the AwaitFirstMove call
    // separates them, and it is what makes the game count as running.
    enum State { kReplay, kRunning, kInterrupted, kAwaitingFirstMove, kStoppedInPlayMode };
    struct Case {
        const char* name;
        const char* sgf;
        int computer;  // the colour with a player; 0 none
        State state;
        bool switchedOff;  // the computer taken off its colour for this game
        bool black, white;  // may play
        bool inGame;        // a game against the computer runs
    };
    const Case cases[] = {
        {"replay", "(;SZ[9])", 2, kReplay, false, true, true, false},
        {"the user's turn", "(;SZ[9];B[cc];W[gg])", 2, kRunning, false, true, false, true},
        {"the computer's turn", "(;SZ[9];B[cc])", 2, kRunning, false, false, false, true},
        {"the computer's turn, clock interrupted", "(;SZ[9];B[cc])", 2, kInterrupted, false, false, false, true},
        {"the first move waits for the user", "(;SZ[9])", 2, kAwaitingFirstMove, false, true, false, true},
        {"the computer's first move", "(;SZ[9])", 1, kRunning, false, false, false, true},
        {"the user's turn as White", "(;SZ[9];B[cc])", 1, kRunning, false, false, true, true},
        {"two people on one clock", "(;SZ[9];B[cc])", 0, kRunning, false, true, true, false},
        {"the computer switched off", "(;SZ[9];B[cc])", 2, kRunning, true, true, true, false},
        {"play mode with the clock stopped", "(;SZ[9];B[cc])", 2, kStoppedInPlayMode, false, true, true, false},
    };
    // E5 is empty in each of these records, so a refusal comes from the contest's rule and not
    // from an occupied point.
    const Point e5 = Point(4 * 20 + 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one contest, so the previous clock and players are cleared before the
        // next record is loaded.
        contest->StopClock();
        contest->SetPlayer(1, nullptr);
        contest->SetPlayer(2, nullptr);
        Node* root = Load(c.sgf);
        if (c.computer != 0) {
            contest->SetPlayer(c.computer,
                               new MirrorPlayer(board.get(), contest.get(), c.computer, kPlayerKovaldi, String8("K")));
        }
        if (c.switchedOff) contest->SetComputerOff(c.computer, true);
        contest->SetContestMode(c.state == kReplay ? 2 : 1);
        if (c.state == kAwaitingFirstMove) contest->AwaitFirstMove(root);
        if (c.state == kRunning || c.state == kInterrupted) contest->SetClockRunning(true);
        if (c.state == kInterrupted) contest->clock.Interrupt();
        EXPECT_EQ(contest->CanPlayMove(e5, 1, false), c.black);
        EXPECT_EQ(contest->CanPlayMove(e5, 2, false), c.white);
        EXPECT_EQ(contest->ComputerGameRunning(), c.inGame);
        const int toPlay = contest->ToPlay();
        // Within a game the colour to move is refused only if the computer has it. With Black as
        // the computer and White to move, c.white is true, so no refusal is expected; outside such
        // a game nothing is refused.
        EXPECT_EQ(contest->RefusesUserMove(toPlay, false), c.inGame && !(toPlay == 1 ? c.black : c.white));
        EXPECT_EQ(contest->RefusesUserMove(toPlay, true), c.inGame) << "a variation";
        EXPECT_EQ(contest->RefusesUserMove(toPlay ^ 3, false), c.inGame) << "out of turn";
        // A refused colour to move is refused when played, and nothing is added.
        if (!(toPlay == 1 ? c.black : c.white)) {
            Node* before = contest->CurrentNode();
            EXPECT_FALSE(contest->PlayMoveIfAllowed(e5, toPlay, false, false, nullptr, true));
            EXPECT_EQ(contest->CurrentNode(), before);
            EXPECT_EQ(board->GetColor(e5), 0);
        }
        // The checks above leave the game as it was, so Black's first move can still be played
        // here.
        if (c.state == kAwaitingFirstMove) {
            EXPECT_TRUE(contest->PlayMoveIfAllowed(e5, 1, false, false, nullptr, true));
            EXPECT_EQ(contest->clock.GetClockState(), 1) << "the first move starts the clock";
        }
        // Undone here so that a switched-off colour cannot carry over into the next case.
        contest->SetComputerOff(c.computer, false);
    }
    contest->StopClock();
}

TEST_F(ContestTest, ThePlayerToMoveIsConsultedAndNamedWhenTheClockStarts) {
    Node* root = Load("(;SZ[9]PB[Ann];B[cc])");
    SetIntOption(kOptMSecOverhead, 40);
    contest->SetPlayer(2, new MirrorPlayer(board.get(), contest.get(), 2, kPlayerKovaldi, String8("Kovaldi")));
    EXPECT_EQ(contest->GetPlayerKind(2), kPlayerKovaldi);
    EXPECT_EQ(contest->GetPlayerKind(1), 0);
    contest->SetClockRunning(true);
    // The record has no PW, so the name comes from the player; Ann, already recorded for Black, is
    // kept.
    EXPECT_EQ(Text(root, kIdPW), "Kovaldi");
    EXPECT_EQ(Text(root, kIdPB), "Ann");
    EXPECT_EQ(contest->clock.overhead[1], 40);
    EXPECT_EQ(contest->clock.overhead[0], 0);
    // The player now sits with Black, but after B[cc] it is White's turn, so there is nobody to
    // consult.
    contest->SwapPlayers();
    EXPECT_EQ(contest->GetPlayerKind(1), kPlayerKovaldi);
    EXPECT_FALSE(contest->ConsultPlayerToMove()) << "White to move has no player now";
}

TEST_F(ContestTest, GamesInPlayAndDroppingPlayers) {
    Node* root = Load("(;SZ[9];B[cc])");
    contest->SetPlayer(1, new MirrorPlayer(board.get(), contest.get(), 1, kPlayerMirror, String8("Mirror")));
    EXPECT_TRUE(contest->AddGameInPlay(root, 2));
    EXPECT_EQ(root->GetInt(kIdInPlay), 2);
    // A value of 0 takes the mark away and returns false, so the property is absent rather than
    // stored as 0.
    EXPECT_FALSE(contest->AddGameInPlay(root, 0));
    EXPECT_FALSE(root->HasProperty(kIdInPlay));
    EXPECT_TRUE(contest->RemoveGameInPlay(root->FirstSon()));
    EXPECT_EQ(contest->GetPlayerKind(1), 0) << "removing a game in play drops the players";
    EXPECT_FALSE(contest->RemoveGameInPlay(root));

    contest->SetPlayer(2, new MirrorPlayer(board.get(), contest.get(), 2, kPlayerMirror, String8("Mirror")));
    // The second argument decides whether players survive a load: false keeps the mirror player,
    // true drops it.
    contest->LoadGames(ListOf<Node>(), false, true);
    EXPECT_EQ(contest->GetPlayerKind(2), kPlayerMirror);
    contest->LoadGames(ListOf<Node>(), true, true);
    EXPECT_EQ(contest->GetPlayerKind(2), 0);

    // Both start at values the call must change, so the checks prove that it writes them even when
    // there is no computer move.
    bool flag = true;
    int point = 0;
    EXPECT_FALSE(contest->GetComputerMove(flag, point));
    EXPECT_FALSE(flag);
    EXPECT_EQ(point, kNullPoint);
    EXPECT_EQ(contest->GetContestState(), 4);
}

// The periodic work asks the contest how long it may wait; time events then come at most
// a tick after the time left has run out, never before.
TEST_F(ContestTest, TimeEventsComeWithinATickOfTheLimit) {
    struct Case {
        const char* name;
        bool loseOnTime;
        int overtimeMoves;
    };
    for (const Case& c : {Case{"lose on time", true, 0}, Case{"overtime starts", false, 5}}) {
        Load("(;SZ[9];B[cc])");
        system.milliseconds = 1000;
        contest->clock.loseOnTime = c.loseOnTime;
        contest->clock.overtimeMoves = c.overtimeMoves;
        contest->clock.overtimePeriod = 30000;
        contest->clock.overtimeMovesLeft = {0, 0};
        contest->clock.timeLeft = {60000, 1234};
        contest->SetClockRunning(true);
        // White is to move with 1234 ms from time 1000, so the limit is 2234. At that moment
        // exactly 0 is left, which does not yet count as run out, so the earliest event is at
        // 2235.
        const uint64_t limit = system.milliseconds + 1234;
        uint64_t eventAt = 0;
        for (int tick = 0; tick < 1000 && eventAt == 0; ++tick) {
            int wait = contest->MSecUntilClockEvent();
            ASSERT_GE(wait, 0);
            ASSERT_LE(wait, GameContest::kClockTickMSec);
            // A wait of 0 must still move time on, or the loop would stand still at the limit.
            system.milliseconds += uint64_t(wait > 0 ? wait : 1);
            contest->UpdateClock();
            // Losing on time shows as clock state 2. Entering overtime shows as a time left of
            // exactly 30000, because the overshoot is not taken from the new period.
            bool happened = c.loseOnTime ? contest->clock.GetClockState() == 2 : contest->clock.timeLeft[1] == 30000;
            if (happened) eventAt = system.milliseconds;
            else EXPECT_GE(contest->clock.timeLeft[1], 0) << c.name;
        }
        ASSERT_NE(eventAt, 0u) << c.name;
        EXPECT_GT(eventAt, limit) << c.name << ": never before the time is used up";
        EXPECT_LE(eventAt, limit + GameContest::kClockTickMSec) << c.name;
        contest->StopClock();
    }
}

// The time shown and a save charge the clock too, and may be the first to come upon a time
// that has run out: the contest's own update still tells it, once, whether the clock
// stopped itself (lose on time) or the side plays on.
TEST_F(ContestTest, ARunOutIsToldWhoeverChargesTheClockFirst) {
    struct Case {
        const char* name;
        bool loseOnTime;
        bool chargedElsewhere;
    };
    const Case cases[] = {
        {"lose on time, the contest charges", true, false},
        {"lose on time, charged elsewhere first", true, true},
        {"played on, the contest charges", false, false},
        {"played on, charged elsewhere first", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("(;SZ[9];B[cc])");
        system.milliseconds = 1000;
        contest->clock.loseOnTime = c.loseOnTime;
        // White is charged 600 ms twice from 1000: 400 remain after the first step, and the second
        // passes the limit by 200.
        contest->clock.timeLeft = {60000, 1000};
        contest->SetClockRunning(true);
        system.milliseconds += 600;
        EXPECT_EQ(contest->UpdateClock(), 0);
        system.milliseconds += 600;
        // The direct charge takes White past the limit before the contest looks, so the contest
        // cannot rely on seeing the time cross zero during its own charge.
        if (c.chargedElsewhere) contest->clock.UpdateClock();
        // The return value is the colour that ran out, here 2 for White, and 0 when there is
        // nothing to tell.
        EXPECT_EQ(contest->UpdateClock(), 2) << "White's run-out was not told";
        EXPECT_EQ(contest->clock.GetClockState(), c.loseOnTime ? 2 : 1);
        system.milliseconds += 600;
        EXPECT_EQ(contest->UpdateClock(), 0) << "told twice";
        contest->StopClock();
        // Stopped, resumed, and still out of time: nothing new to tell.
        contest->SetClockRunning(true);
        // White was already out of time before the restart, so what has been told must outlast a
        // stop; forgetting it there would report the same run-out again.
        system.milliseconds += 600;
        EXPECT_EQ(contest->UpdateClock(), 0);
        contest->StopClock();
    }
}

}  // namespace
