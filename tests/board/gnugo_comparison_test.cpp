// Our board against a real rules engine: seeded random games played through GoBoard
// and through GNU Go over GTP, comparing the legality of every tried move and, after
// every move, the points our board changed and the prisoner counts, and every few moves
// the stones of both colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "board_test_support.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "support/gtp_process.h"

namespace {

const char* const kGnuGo = "/usr/games/gnugo";

std::string Vertex(Point p, int size) {
    if (p == kPass) return "pass";
    String8 text;
    PointToText(p, text, size);
    return text.Text();
}

const char* ColorName(int col) { return col == 1 ? "black" : "white"; }

// The stones of a colour as sorted vertices, as list_stones gives them.
std::vector<std::string> OurStones(const GoBoard& board, int col) {
    std::vector<std::string> out;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        if ((board.pointState[*q] & 3) == col) out.push_back(Vertex(*q, board.boardSize));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    std::sort(out.begin(), out.end());
    return out;
}

std::unique_ptr<GtpProcess> StartGnuGo(const std::vector<std::string>& ruleFlags) {
    std::vector<std::string> argv = {kGnuGo, "--mode", "gtp", "--level", "0"};
    argv.insert(argv.end(), ruleFlags.begin(), ruleFlags.end());
    return std::make_unique<GtpProcess>(argv);
}

// What the games met, so that a test can show it compared the interesting moves.
struct Met {
    int koRefusals = 0;
    int suicideRefusals = 0;
    int suicides = 0;
    int captures = 0;
};

// The whole lists of stones are compared after this many moves (and after a game's
// last); every move in between is checked on the points it changed and the prisoners.
constexpr int kWholeBoardEvery = 8;

// Plays random moves by the colour to play: a random empty point, tried for legality on
// both boards, up to a few points a move; otherwise (and now and then) a pass. Stops
// after `maxMoves` moves, or after two passes in a row when stopAtTwoPasses.
::testing::AssertionResult PlayAndCompare(GoBoard& board, GtpProcess& engine, std::mt19937& rng, int maxMoves,
                                          bool stopAtTwoPasses, std::string& record, Met& met) {
    const int size = board.boardSize;
    int passesInRow = 0;
    for (int move = 0; move < maxMoves; ++move) {
        const int col = board.toPlay;
        Point chosen = kPass;
        // Our board decides which points are tried (the first legal one is played); GNU Go
        // is asked about all of them and the move in one round trip, and every answer is
        // compared in order, so a disagreement is reported as before.
        std::vector<Point> tried;
        std::vector<bool> oursLegal;
        if (rng() % 40 != 0) {
            for (int attempt = 0; attempt < 12 && chosen == kPass; ++attempt) {
                const int empty = board.emptyPoints.Count();
                if (empty == 0) break;
                int k = int(rng() % unsigned(empty));
                Point p = 0;
                for (const short* q = board.Tables().allPoints; *q; ++q) {
                    if ((board.pointState[*q] & kStateEmpty) && k-- == 0) {
                        p = *q;
                        break;
                    }
                }
                const bool ours = board.IsLegal(p, col);
                tried.push_back(p);
                oursLegal.push_back(ours);
                if (ours) chosen = p;
                met.koRefusals += board.moveInfo.koViolation;
                met.suicideRefusals += board.moveInfo.illegalSuicide;
            }
        }
        const std::string vertex = Vertex(chosen, size);
        const size_t recordBefore = record.size();
        record += std::string(col == 1 ? " B " : " W ") + vertex;
        int colourBefore[kPointTableSize];
        for (const short* q = board.Tables().allPoints; *q; ++q) colourBefore[*q] = board.pointState[*q] & 3;
        if (!board.Play(chosen, col)) return ::testing::AssertionFailure() << "our board refused " << record;
        met.suicides += board.moveInfo.suicide;
        met.captures += board.moveInfo.captured;
        // Every point our board changed (the move, its captures, its suicide) is asked of
        // GNU Go, with both prisoner counts: a stone that only GNU Go removed shows in
        // them, and in the whole lists of stones, compared every few moves and at the end.
        std::vector<Point> changed;
        for (const short* q = board.Tables().allPoints; *q; ++q) {
            if ((board.pointState[*q] & 3) != colourBefore[*q] || *q == chosen) changed.push_back(*q);
        }
        const bool lastMove =
            move + 1 == maxMoves || (stopAtTwoPasses && chosen == kPass && passesInRow == 1);
        const bool wholeBoard = lastMove || move % kWholeBoardEvery == kWholeBoardEvery - 1;
        std::vector<std::string> commands;
        for (Point p : tried) commands.push_back(std::string("is_legal ") + ColorName(col) + " " + Vertex(p, size));
        commands.push_back(std::string("play ") + ColorName(col) + " " + vertex);
        for (Point p : changed) commands.push_back("color " + Vertex(p, size));
        commands.push_back("captures black");
        commands.push_back("captures white");
        if (wholeBoard) {
            commands.push_back("list_stones black");
            commands.push_back("list_stones white");
        }
        std::vector<GtpProcess::Response> answers;
        const bool answered = engine.Ask(commands, answers);
        for (size_t i = 0; i < tried.size(); ++i) {
            if (i >= answers.size() || !answers[i].ok) {
                return ::testing::AssertionFailure() << "is_legal failed after " << record.substr(0, recordBefore);
            }
            if (oursLegal[i] != (answers[i].text == "1")) {
                return ::testing::AssertionFailure()
                       << ColorName(col) << " " << Vertex(tried[i], size) << ": ours " << oursLegal[i] << ", GNU Go "
                       << answers[i].text << " after " << record.substr(0, recordBefore);
            }
        }
        if (!answered) return ::testing::AssertionFailure() << "GNU Go did not answer after " << record;
        const GtpProcess::Response* r = answers.data() + tried.size();
        if (!r[0].ok) return ::testing::AssertionFailure() << "GNU Go refused the move: " << record;
        for (size_t i = 0; i < changed.size(); ++i) {
            const int ours = board.pointState[changed[i]] & 3;
            const std::string expected = ours == 0 ? "empty" : ColorName(ours);
            if (r[1 + i].text != expected) {
                return ::testing::AssertionFailure() << Vertex(changed[i], size) << " is " << expected << ", GNU Go "
                                                     << r[1 + i].text << " after " << record;
            }
        }
        r += 1 + changed.size();
        if (r[0].text != std::to_string(board.numCaptured[0]) || r[1].text != std::to_string(board.numCaptured[1])) {
            return ::testing::AssertionFailure() << "prisoners differ: GNU Go " << r[0].text << "/" << r[1].text
                                                 << " after " << record;
        }
        if (wholeBoard && (Words(r[2].text) != OurStones(board, 1) || Words(r[3].text) != OurStones(board, 2))) {
            return ::testing::AssertionFailure() << "stones differ after " << record;
        }
        passesInRow = chosen == kPass ? passesInRow + 1 : 0;
        if (stopAtTwoPasses && passesInRow == 2) break;
    }
    return ::testing::AssertionSuccess();
}

struct RuleMatch {
    const char* name;
    int rules;
    std::vector<std::string> flags;
    unsigned seed;
};

// Rule sets both sides play the same way.
const RuleMatch kRuleMatches[] = {
    {"Japanese: simple ko, no suicide", Rules::japanese, {}, 1},
    {"Chinese: positional superko, no suicide", Rules::chinese, {"--positional-superko"}, 2},
    {"AGA: situational superko, no suicide", Rules::agaArea, {"--situational-superko"}, 3},
    {"simple rules: positional superko, suicide", Rules::simple, {"--positional-superko", "--allow-suicide"}, 4},
    {"NZ: situational superko, suicide", Rules::nz, {"--situational-superko", "--allow-suicide"}, 5},
};

void PrintTo(const RuleMatch& m, std::ostream* os) { *os << m.name; }

class GnuGoComparison : public ::testing::TestWithParam<RuleMatch> {
protected:
    void SetUp() override {
        StartBoardModules();
        ASSERT_EQ(access(kGnuGo, X_OK), 0) << kGnuGo << " is missing: run scripts/install-deps";
    }
};

}  // namespace

TEST_P(GnuGoComparison, RandomGames) {
    const RuleMatch& m = GetParam();
    auto engine = StartGnuGo(m.flags);
    ASSERT_TRUE(engine->IsRunning());
    std::mt19937 rng(m.seed);
    Met met;
    const struct {
        int size;
        int games;
        int maxMoves;
    } series[] = {{9, 50, 160}, {19, 6, 400}};
    for (const auto& s : series) {
        for (int game = 0; game < s.games; ++game) {
            SCOPED_TRACE(std::to_string(s.size) + "x" + std::to_string(s.size) + " game " + std::to_string(game));
            GoBoard board(ParamFor(s.size, m.rules));
            ASSERT_TRUE(engine->Ask("boardsize " + std::to_string(s.size)).ok);
            ASSERT_TRUE(engine->Ask("clear_board").ok);
            std::string record;
            ASSERT_TRUE(PlayAndCompare(board, *engine, rng, s.maxMoves, true, record, met));
        }
    }
    EXPECT_GT(met.captures, 100);
    EXPECT_GT(met.koRefusals, 0);
    EXPECT_GT(met.suicideRefusals, 0);
    if (m.rules == Rules::simple || m.rules == Rules::nz) {
        EXPECT_GT(met.suicides, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, GnuGoComparison, ::testing::ValuesIn(kRuleMatches),
                         [](const ::testing::TestParamInfo<RuleMatch>& info) {
                             return "rules" + std::to_string(info.param.rules);
                         });

// A game of 700 moves after set-up stones: longer than the board's records once were.
TEST(GnuGoLongGame, SetupStonesThen700Moves) {
    StartBoardModules();
    ASSERT_EQ(access(kGnuGo, X_OK), 0) << kGnuGo << " is missing: run scripts/install-deps";
    std::mt19937 rng(7);
    GoBoard board(ParamFor(19, Rules::japanese));
    // Scattered stones that never touch: every one keeps its liberties.
    std::string sgf = "(;GM[1]FF[4]SZ[19]";
    for (int col = 1; col <= 2; ++col) {
        sgf += col == 1 ? "AB" : "AW";
        for (int placed = 0; placed < 30;) {
            const Point p = MakePoint(int(rng() % 19), int(rng() % 19));
            if (board.pointState[p] != (kStateEmpty | kStateNeverUsed) || (board.Word(p) >> 24) != 0) continue;
            board.AddStone(p, col);
            sgf += "[" + std::string(1, char('a' + PointColumn(p))) + std::string(1, char('a' + PointRow(p))) + "]";
            ++placed;
        }
    }
    sgf += ")\n";
    char path[] = "/tmp/kv_setup_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, sgf.data(), sgf.size()), ssize_t(sgf.size()));
    close(fd);
    auto engine = StartGnuGo({});
    ASSERT_TRUE(engine->IsRunning());
    const GtpProcess::Response loaded = engine->Ask(std::string("loadsgf ") + path);
    unlink(path);
    ASSERT_TRUE(loaded.ok) << loaded.text;
    ASSERT_EQ(Words(engine->Ask("list_stones black").text), OurStones(board, 1));
    const int setupRecords = board.moveCount;
    std::string record;
    Met met;
    ASSERT_TRUE(PlayAndCompare(board, *engine, rng, 700, false, record, met));
    EXPECT_GT(met.captures, 0);
    EXPECT_EQ(board.moveCount, setupRecords + 700);
    EXPECT_EQ(CheckBoardConsistency(board), "");
    // Taken back to the set-up, the board shows the set-up stones again.
    while (board.moveCount > setupRecords) board.Undo();
    EXPECT_EQ(board.numStones[0] + board.numStones[1], 60);
    EXPECT_EQ(board.numCaptured[0] + board.numCaptured[1], 0);
}
