// The count of finished games against the exhaustive solver on whole families of generated
// fights (fight_families.h): each fight stands on a board whose game ended by two passes,
// the count marks its dead stones, and they must be the solver's verdict on the points of
// the fight and none outside it, where every stone lives unconditionally. A disagreement
// fails the test unless the table below lists it with the reason why the solver's answer
// is not what a finished game counts.
//
// KV_COUNT_SOLVER_FAMILIES=space,race   only the families whose names hold one of the words
// KV_COUNT_SOLVER_REPORT=1              every disagreement written to
//                                       count_solver_disagreements.txt (or to the path given
//                                       instead of 1), and no failure for them

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "count/count_against_solver.h"
#include "count/fight_families.h"
#include "tree/game_tree_fixture.h"

namespace {

using fightcheck::ExhaustiveSolver;
using fightcheck::FamilyNames;
using fightcheck::GeneratedFight;
using fightcheck::CountedDead;
using fightcheck::DeadText;
using fightcheck::PointName;
using fightcheck::SideBySide;
using fightcheck::Tally;
using fightcheck::Verdict;

// Fights whose solver verdict a finished game does not count, by family and name.
struct ConventionCase {
    const char* family;
    const char* name;
    const char* reason;
};
const std::vector<ConventionCase> kConventionCases = {
    // Black's F1 under the group on the first line neither joins its wall across a liberty
    // nor is closed in by the group: each side, moving first, takes the other, a race that
    // the side to move wins, as the rule of the random positions (local_positions.h) and
    // the count have it; the family reads the group's life alone, with its opponent first.
    {"second-line", "7 stones, left meets, right open, liberties 2,1 2,3 2,4 inside 0,5, White's group, White to move, 13x13",
     "a race of the group with a stone under it on the first line"},
    // White's G6 H6 in Black's space: Black, moving first, takes them only by filling its own
    // room (White filling F8 meanwhile), and White then kills the three points left. A
    // capture counts for good alone, as the rule of the random positions and the count have
    // it: a seki; the family counts a capture when it is made.
    {"space-side", "##/##/#./#. inside 1,0 2,0 liberties 0,-2 vital point, Black's group, White to move, 9x9",
     "a capture that does not last: the stones inside stand in seki"},
    // Black's stones inside White's space in the corner (G8 H8) and in the centre (F7 F6):
    // White takes them only with stones that Black then takes, so they stand, as the solver
    // has it with captures counting for good; the family counts a capture when it is made.
    {"space-corner", "..#/###/##. inside 1,1 1,2 liberties -2,3 -1,0 1,4 2,4, White's group, White to move, 9x9",
     "a capture that does not last: the stones inside stand"},
    {"space-centre", "#./#./##/## inside 1,0 2,0 liberties 2,-2 3,-2 3,3 5,2, White's group, White to move, 13x13",
     "a capture that does not last: the stones inside stand"},
};

const char* ListedReason(const GeneratedFight& fight) {
    for (const ConventionCase& c : kConventionCases) {
        if (fight.family == c.family && fight.name == c.name) return c.reason;
    }
    return nullptr;
}

bool FamilyWanted(const std::string& family) {
    const char* filter = std::getenv("KV_COUNT_SOLVER_FAMILIES");
    if (filter == nullptr || *filter == 0) return true;
    std::stringstream words(filter);
    for (std::string word; std::getline(words, word, ',');) {
        if (!word.empty() && family.find(word) != std::string::npos) return true;
    }
    return false;
}

// The file the disagreements go to, or empty when they fail the test.
std::string ReportPath() {
    const char* value = std::getenv("KV_COUNT_SOLVER_REPORT");
    if (value == nullptr || *value == 0 || std::string(value) == "0") return "";
    return std::string(value) == "1" ? "count_solver_disagreements.txt" : value;
}

// A fight the solver cannot decide within its limits (kComparisonSolverOptions) is left out
// of the comparison and named in the summary; it fails the test unless the table below
// names it.

// Fights the solver may leave undecided, by family and name: none today.
struct OpenFight {
    const char* family;
    const char* name;
};
const std::vector<OpenFight> kOpenFights = {};

bool ListedOpen(const GeneratedFight& fight) {
    for (const OpenFight& open : kOpenFights) {
        if (fight.family == open.family && fight.name == open.name) return true;
    }
    return false;
}

// Every family's figures of this run, for the summary at the end.
std::map<std::string, Tally>& RunTallies() {
    static std::map<std::string, Tally> tallies;
    return tallies;
}

class SummaryPrinter : public ::testing::Environment {
public:
    void TearDown() override {
        if (RunTallies().empty()) return;
        Tally total;
        std::printf("The count against the solver:\n");
        for (const std::string& family : FamilyNames()) {
            const auto it = RunTallies().find(family);
            if (it == RunTallies().end()) continue;
            std::printf("  %s\n", it->second.Line(family).c_str());
            total.Add(it->second);
        }
        std::printf("  %s\n", total.Line("all").c_str());
        if (!ReportPath().empty()) std::printf("Disagreements written to %s\n", ReportPath().c_str());
    }
};
[[maybe_unused]] ::testing::Environment* const kSummary = ::testing::AddGlobalTestEnvironment(new SummaryPrinter);

// The fights of a family, made once for all the tests of the run.
const std::vector<GeneratedFight>& FamilyFights(const std::string& family) {
    static std::map<std::string, std::vector<GeneratedFight>> made;
    auto it = made.find(family);
    if (it == made.end()) it = made.emplace(family, fightcheck::GenerateFamily(family)).first;
    return it->second;
}

int EmptyPointsOfTheFight(const GeneratedFight& fight) {
    int empty = 0;
    for (size_t i = 0; i < fight.region.size(); ++i) empty += fight.region[i] && fight.position.stones[i] == 0;
    return empty;
}

class GeneratedPositionsTest : public GameTreeTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }
};

TEST_P(GeneratedPositionsTest, TheCountMarksTheSolversDeadStones) {
    const std::string family = GetParam();
    if (!FamilyWanted(family)) GTEST_SKIP() << "not among KV_COUNT_SOLVER_FAMILIES";
    const std::vector<GeneratedFight>& fights = FamilyFights(family);
    EXPECT_FALSE(fights.empty());
    ExhaustiveSolver solver(fightcheck::kComparisonSolverOptions);
    fightcheck::SolverMemo memo;
    Tally tally;
    std::string failures, report, undecided, unlistedOpen;
    std::set<std::string> listedSeen;
    using Clock = std::chrono::steady_clock;
    for (const GeneratedFight& fight : fights) {
        ++tally.positions;
        // A faithful question: the stones fixed outside the fight live unconditionally, so
        // that fixing them changes nothing, and every block has a liberty.
        EXPECT_EQ(fightcheck::CheckGeneratedFight(fight), "") << fight.name << "\n" << fight.position.Diagram();
        const auto started = Clock::now();
        const Verdict verdict = fightcheck::JudgeFight(fight, solver, &memo);
        const auto solved = Clock::now();
        tally.solverSeconds += std::chrono::duration<double>(solved - started).count();
        tally.nodes += verdict.nodes;
        if (!verdict.decided) {
            ++tally.undecided;
            undecided += "    " + fight.name + "\n";
            if (ListedOpen(fight)) {
                listedSeen.insert(fight.name);
            } else {
                unlistedOpen += "    " + fight.name + "\n" + fight.position.Diagram();
            }
            continue;
        }
        const std::vector<bool> counted = CountedDead(fight);
        tally.countSeconds += std::chrono::duration<double>(Clock::now() - solved).count();
        if (counted == verdict.dead) {
            ++tally.agree;
            continue;
        }
        ++tally.disagree;
        const int n = fight.position.size;
        const char* reason = ListedReason(fight);
        std::string text = family + " (" + fight.place + "): " + fight.name + "\n    solver: " + verdict.why +
                           "\n    solver dead: " + DeadText(verdict.dead, n) +
                           "\n    count dead:  " + DeadText(counted, n) + "\n" +
                           SideBySide(fight, verdict.dead, counted);
        if (reason != nullptr) {
            ++tally.listed;
            listedSeen.insert(fight.name);
            continue;
        }
        report += text + "\n";
        failures += text;
    }
    // A listed fight that no longer disagrees (or no longer exists) leaves the table.
    std::string stale;
    for (const ConventionCase& c : kConventionCases) {
        if (family == c.family && !listedSeen.count(c.name)) stale += std::string("    ") + c.name + "\n";
    }
    for (const OpenFight& open : kOpenFights) {
        if (family == open.family && !listedSeen.count(open.name)) stale += std::string("    ") + open.name + "\n";
    }
    RunTallies()[family] = tally;
    std::printf("%s\n", tally.Line(family).c_str());
    if (!undecided.empty()) std::printf("  undecided by the solver:\n%s", undecided.c_str());
    const std::string path = ReportPath();
    if (!path.empty()) {
        // The first family of the run starts the file, the others add to it.
        static bool started = false;
        std::ofstream file(path, started ? std::ios::app : std::ios::trunc);
        started = true;
        file << "== " << tally.Line(family) << "\n\n" << report;
        if (!undecided.empty()) file << "undecided by the solver:\n" << undecided << "\n";
        if (!stale.empty()) file << "listed but agreeing or decided now:\n" << stale << "\n";
        return;
    }
    EXPECT_TRUE(unlistedOpen.empty()) << "undecided by the solver within its limits:\n" << unlistedOpen;
    EXPECT_TRUE(stale.empty()) << "listed (as the convention's, or as undecided) but agreeing or decided now, or gone:\n"
                               << stale;
    EXPECT_TRUE(failures.empty()) << tally.disagree - tally.listed
                                  << " disagreements not listed as the convention's (solver's dead stones in "
                                     "lowercase on the left, the count's on the right; ',' empty outside the fight):\n"
                                  << failures;
}

INSTANTIATE_TEST_SUITE_P(Families, GeneratedPositionsTest, ::testing::ValuesIn(FamilyNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// The solver's twin liberties (one of several equal liberties stands for all) change no
// verdict on the smaller generated fights, where the solver without them is quick too.
TEST(GeneratedFightsTest, TwinLibertiesChangeNoVerdict) {
    ExhaustiveSolver withTwins(fightcheck::kComparisonSolverOptions);
    fightcheck::SolverOptions noTwins = fightcheck::kComparisonSolverOptions;
    noTwins.twinLiberties = false;
    ExhaustiveSolver withoutTwins(noTwins);
    for (const std::string& family : FamilyNames()) {
        if (!FamilyWanted(family)) continue;
        for (const GeneratedFight& fight : FamilyFights(family)) {
            if (EmptyPointsOfTheFight(fight) > 8) continue;
            const Verdict with = fightcheck::JudgeFight(fight, withTwins);
            const Verdict without = fightcheck::JudgeFight(fight, withoutTwins);
            if (!with.decided || !without.decided) continue;
            EXPECT_EQ(with.dead, without.dead) << family << ": " << fight.name << "\n  with twins: " << with.why
                                               << "\n  without: " << without.why << "\n"
                                               << fight.position.Diagram();
        }
    }
}

}  // namespace
