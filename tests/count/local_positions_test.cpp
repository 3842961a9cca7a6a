// The count of finished games against the exhaustive solver on random local positions
// (local_positions.h): boxes of a corner, an edge and the centre on 9×9, 13×13 and 19×19
// boards, closed in by living walls, stones of both colours inside. The count marks the
// dead stones after two passes; every stone of the box must be as the rule of
// local_positions.h judges it, and no stone outside it dead. A disagreement fails the test
// unless a table below lists it: a known fault of the count, or a position whose verdict a
// finished game does not count, with the reason.
//
// KV_COUNT_BOX_REPORT=1   every disagreement written to count_box_disagreements.txt (or to
//                         the path given instead of 1), grouped by kind, and their lines of
//                         the table of known count faults to the same path and ".faults";
//                         no failure for them

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "count/count_against_solver.h"
#include "count/local_positions.h"
#include "tree/game_tree_fixture.h"

namespace {

using fightcheck::ExhaustiveSolver;
using fightcheck::GeneratedFight;
using fightcheck::LocalVerdict;
using fightcheck::Tally;

// The positions of each place and board size, and the seeds they are drawn from.
constexpr int kPositionsPerSet = 600;
struct PositionSet {
    const char* place;
    int boardSize;
    uint64_t seed;
};
// The longest first, so that the shards of the test (GoogleTest's, one test in turn to
// each) share them.
const PositionSet kSets[] = {
    {"corner", 19, 1901}, {"corner", 13, 1301}, {"edge", 19, 1902},  {"edge", 13, 1302},  {"corner", 9, 901},
    {"centre", 19, 1903}, {"centre", 13, 1303}, {"edge", 9, 902},    {"centre", 9, 903},
};

// Positions where the count and the rule differ, in
// tests/data/count/box_known_count_faults.txt (its header says the kinds). A line: the
// position's name, the kind of the difference and the count's dead stones, separated by
// tabs. A listed position fails the test when the count marks other stones there than the
// table says (mended, or wrong another way): the line then goes.
struct KnownFault {
    std::string kind, countDead;
};
const std::map<std::string, KnownFault>& KnownCountFaults() {
    static const std::map<std::string, KnownFault> faults = [] {
        std::map<std::string, KnownFault> read;
        std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/count/box_known_count_faults.txt");
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const size_t first = line.find('\t'), second = line.find('\t', first + 1);
            if (first == std::string::npos || second == std::string::npos) continue;
            read[line.substr(0, first)] = {line.substr(first + 1, second - first - 1), line.substr(second + 1)};
        }
        return read;
    }();
    return faults;
}

// Positions whose verdict by the rule a finished game does not count, by name, with the
// reason.
struct BoxConventionCase {
    const char* name;
    const char* reason;
};
const std::vector<BoxConventionCase> kBoxConventionCases = {};

const char* ConventionReason(const GeneratedFight& position) {
    for (const BoxConventionCase& c : kBoxConventionCases) {
        if (position.name == c.name) return c.reason;
    }
    return nullptr;
}

std::string BoxReportPath() {
    const char* value = std::getenv("KV_COUNT_BOX_REPORT");
    if (value == nullptr || *value == 0 || std::string(value) == "0") return "";
    return std::string(value) == "1" ? "count_box_disagreements.txt" : value;
}

// What the count does wrong on a position, by the roles of the blocks it judges otherwise:
// "dead by the count, alive by the rule: racer" and the like, joined.
std::string DisagreementKind(const GeneratedFight& position, const LocalVerdict& verdict,
                             const std::vector<bool>& counted) {
    std::set<std::string> kinds;
    std::vector<bool> judged(counted.size(), false);
    for (const fightcheck::JudgedBlock& block : verdict.blocks) {
        bool countDead = false;
        for (int p : block.stones) {
            judged[size_t(p)] = true;
            countDead = countDead || counted[size_t(p)];
        }
        if (countDead == block.dead) continue;
        std::string kind = countDead ? "dead by the count, alive by the rule: " : "alive by the count, dead by the rule: ";
        kind += block.role;
        if (block.role == "racer") {
            kind += block.colour == position.toMove ? " of the side to move" : " of the side not to move";
            kind += block.reachesWall ? " (reaches its walls)" : " (closed in)";
        } else if (block.role == "taken") {
            kind += !block.savedMovingFirst                  ? " (whoever moves first)"
                    : block.colour == position.toMove ? " (saved moving first, the side to move)"
                                                      : " (saved moving first, the side not to move)";
        }
        kinds.insert(kind);
    }
    for (size_t p = 0; p < counted.size(); ++p) {
        if (counted[p] && !judged[p]) kinds.insert(position.region[p] ? "a stone joined to its wall dead" : "a wall dead");
    }
    std::string text;
    for (const std::string& kind : kinds) text += (text.empty() ? "" : " + ") + kind;
    return text.empty() ? "a stone of a block the rule left whole" : text;
}

class LocalPositionsTest : public GameTreeTest, public ::testing::WithParamInterface<PositionSet> {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }
};

TEST_P(LocalPositionsTest, TheCountMarksTheRulesDeadStones) {
    const PositionSet& set = GetParam();
    const std::vector<GeneratedFight> positions =
        fightcheck::GenerateLocalPositions(set.place, set.boardSize, kPositionsPerSet, set.seed);
    ASSERT_EQ(int(positions.size()), kPositionsPerSet);
    fightcheck::SolverOptions options = fightcheck::kComparisonSolverOptions;
    options.lastingCaptures = true;
    ExhaustiveSolver solver(options);
    Tally tally;
    std::map<std::string, int> leftOut;
    std::map<std::string, std::string> byKind;
    std::map<std::string, int> kindCounts;
    std::set<std::string> listedSeen;
    std::string failures, undecided, faultLines;
    int races = 0, blocks = 0;
    using Clock = std::chrono::steady_clock;
    for (const GeneratedFight& position : positions) {
        ++tally.positions;
        EXPECT_EQ(fightcheck::CheckGeneratedFight(position), "") << position.name << "\n" << position.position.Diagram();
        fightcheck::SolverMemo memo;
        const auto started = Clock::now();
        const LocalVerdict verdict = fightcheck::JudgeLocalPosition(position, solver, &memo);
        const auto solved = Clock::now();
        tally.solverSeconds += std::chrono::duration<double>(solved - started).count();
        tally.nodes += verdict.verdict.nodes;
        blocks += verdict.weakBlocks[fightcheck::kBlack] + verdict.weakBlocks[fightcheck::kWhite];
        races += verdict.race ? 1 : 0;
        if (!verdict.verdict.decided) {
            ++tally.undecided;
            undecided += "    " + position.name + "\n" + position.position.Diagram();
            continue;
        }
        if (!verdict.noVerdict.empty()) {
            ++tally.leftOut;
            ++leftOut[verdict.noVerdict];
            continue;
        }
        const std::vector<bool> counted = fightcheck::CountedDead(position);
        tally.countSeconds += std::chrono::duration<double>(Clock::now() - solved).count();
        if (counted == verdict.verdict.dead) {
            ++tally.agree;
            continue;
        }
        ++tally.disagree;
        const int n = position.position.size;
        const std::string kind = DisagreementKind(position, verdict, counted);
        const std::string text = position.name + "\n    rule: " + verdict.verdict.why +
                                 "\n    rule dead:  " + fightcheck::DeadText(verdict.verdict.dead, n) +
                                 "\n    count dead: " + fightcheck::DeadText(counted, n) + "\n" +
                                 fightcheck::SideBySide(position, verdict.verdict.dead, counted);
        ++kindCounts[kind];
        byKind[kind] += text + "\n";
        const std::string countDead = fightcheck::DeadText(counted, n);
        faultLines += position.name + "\t" + kind + "\t" + countDead + "\n";
        const auto known = KnownCountFaults().find(position.name);
        if (ConventionReason(position) != nullptr ||
            (known != KnownCountFaults().end() && known->second.countDead == countDead)) {
            ++tally.listed;
            listedSeen.insert(position.name);
            continue;
        }
        failures += "[" + kind + "] " + text;
    }
    std::string stale;
    const std::string prefix = fightcheck::SetPrefix(set.place, set.boardSize);
    for (const auto& [name, fault] : KnownCountFaults()) {
        if (name.rfind(prefix, 0) == 0 && !listedSeen.count(name)) stale += "    " + name + "\n";
    }
    for (const BoxConventionCase& c : kBoxConventionCases) {
        const std::string name = c.name;
        if (name.rfind(prefix, 0) == 0 && !listedSeen.count(name)) stale += "    " + name + "\n";
    }
    const std::string label = std::string(set.place) + " " + std::to_string(set.boardSize);
    std::printf("%s; %d weak blocks, %d positions with racers\n", tally.Line(label).c_str(), blocks, races);
    for (const auto& [reason, count] : leftOut) std::printf("  left out, %s: %d\n", reason.c_str(), count);
    for (const auto& [kind, count] : kindCounts) std::printf("  %4d  %s\n", count, kind.c_str());
    const std::string path = BoxReportPath();
    if (!path.empty()) {
        // The first set of the run starts the files, the others add to them.
        static bool started = false;
        const std::ios::openmode mode = started ? std::ios::app : std::ios::trunc;
        started = true;
        std::ofstream file(path, mode);
        file << "== " << tally.Line(label) << "\n";
        for (const auto& [kind, count] : kindCounts) file << "   " << count << "  " << kind << "\n";
        file << "\n";
        for (const auto& [kind, text] : byKind) file << "-- " << kind << "\n\n" << text;
        if (!undecided.empty()) file << "undecided by the solver:\n" << undecided << "\n";
        // The lines of the table of known count faults, for this run's disagreements.
        std::ofstream faults(path + ".faults", mode);
        faults << faultLines;
        return;
    }
    EXPECT_TRUE(undecided.empty()) << "undecided by the solver within its limits:\n" << undecided;
    EXPECT_TRUE(stale.empty()) << "listed, but the count marks other stones now (mended, or wrong another way), or "
                                  "gone:\n"
                               << stale;
    EXPECT_TRUE(failures.empty()) << tally.disagree - tally.listed
                                  << " disagreements not listed (the rule's dead stones in lowercase on the left, "
                                     "the count's on the right; ',' empty outside the box):\n"
                                  << failures;
}

INSTANTIATE_TEST_SUITE_P(Boxes, LocalPositionsTest, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<PositionSet>& info) {
                             return std::string(info.param.place) + "_" + std::to_string(info.param.boardSize);
                         });


// Positions of larger draws of the same seeds, each decided by one rule of the count's
// reading: each was found by undoing the rule (the count then differs from the rule of
// local_positions.h there, and agrees with it as built).
struct RulePosition {
    const char* place;
    int boardSize;
    uint64_t seed;
    int index;
    const char* name;  // as drawn: a change to the drawing shows here first
    const char* rule;
};
const RulePosition kRulePositions[] = {
    // A capture of the group's stones taken back at once, more of them, decides nothing.
    {"edge", 13, 1302, 289, "edge 13x13 #289: xxxxoooo/x.O....o/xOX.OX.o, walls of both, White to move",
     "a capture answered by a snapback"},
    {"corner", 13, 1301, 95, "corner 13x13 #95: ooooxx/X.O.Xx/O...Xx/OX..Xx, walls of both, Black to move",
     "a capture answered by a snapback"},
};

TEST_F(LocalPositionsTest, EachRuleOfTheReadingDecidesAPosition) {
    fightcheck::SolverOptions options = fightcheck::kComparisonSolverOptions;
    options.lastingCaptures = true;
    ExhaustiveSolver solver(options);
    for (const RulePosition& rule : kRulePositions) {
        SCOPED_TRACE(std::string(rule.rule) + ": " + rule.name);
        const std::vector<GeneratedFight> positions =
            fightcheck::GenerateLocalPositions(rule.place, rule.boardSize, rule.index + 1, rule.seed);
        ASSERT_EQ(int(positions.size()), rule.index + 1);
        const GeneratedFight& position = positions.back();
        ASSERT_EQ(position.name, rule.name);
        fightcheck::SolverMemo memo;
        const LocalVerdict verdict = fightcheck::JudgeLocalPosition(position, solver, &memo);
        ASSERT_TRUE(verdict.verdict.decided);
        ASSERT_EQ(verdict.noVerdict, "");
        const int n = position.position.size;
        EXPECT_EQ(fightcheck::DeadText(fightcheck::CountedDead(position), n),
                  fightcheck::DeadText(verdict.verdict.dead, n))
            << fightcheck::SideBySide(position, verdict.verdict.dead, fightcheck::CountedDead(position));
    }
}

// A count reads with tables that outlive it: what an earlier count left there must not
// change what this one finds. Each position counted twice in a row, and again after all
// the others: 300 positions of the corner on 13 lines, up to #1657, whose reading once
// took the table of a reading inside it.
TEST_F(LocalPositionsTest, ACountDoesNotDependOnTheCountsBeforeIt) {
    std::vector<GeneratedFight> positions = fightcheck::GenerateLocalPositions("corner", 13, 1658, 1301);
    ASSERT_EQ(positions.size(), 1658u);
    positions.erase(positions.begin(), positions.end() - 300);
    std::vector<std::vector<bool>> first;
    for (const GeneratedFight& position : positions) {
        first.push_back(fightcheck::CountedDead(position));
        EXPECT_EQ(fightcheck::CountedDead(position), first.back()) << position.name << ", counted again at once";
    }
    for (size_t i = positions.size(); i-- > 0;) {
        EXPECT_EQ(fightcheck::CountedDead(positions[i]), first[i]) << positions[i].name << ", counted after the others";
    }
}

}  // namespace

