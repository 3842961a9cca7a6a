// Finished real games won by 10 points or more: at the last move of each, the score that
// analysis writes as V has the sign of GNU Go 3.8's estimate_score.

#include <cstdlib>
#include <regex>
#include <string>

#include "command/command_fixture.h"
#include "core/record/game_record.h"
#include "support/gtp_process.h"

namespace {

constexpr int kGamesWanted = 3;
constexpr int kCandidatesAsked = 30;

// "B+12.5 (upper bound: ...)" gives 12.5, "W+3.0" -3; false for anything else.
bool ReadEstimate(const std::string& text, double& margin) {
    if (text.size() < 3 || (text[0] != 'B' && text[0] != 'W') || text[1] != '+') return false;
    char* end = nullptr;
    margin = std::strtod(text.c_str() + 2, &end);
    if (end == text.c_str() + 2) return false;
    if (text[0] == 'W') margin = -margin;
    return true;
}

using AnalysisGnuGo = CommandTest;

}  // namespace

TEST_F(AnalysisGnuGo, TheSignOfVAgreesWithGnuGoOnClearResults) {
    // A result of 10 points or more.
    const std::regex finished(R"(RE\[[BW]\+[1-9][0-9])");
    // The analysis searches until its deadline, as in the application; with the test's
    // frozen clock it ran its whole playout cap instead (about 30 s a game under the
    // sanitizers). Even a slow run searches a first checkpoint of 2048 playouts.
    system.realClock = true;
    int compared = 0;
    int asked = 0;
    for (const std::string& path : record_test::CorpusFiles()) {
        if (compared == kGamesWanted || asked == kCandidatesAsked) break;
        const std::string bytes = record_test::FileBytes(path);
        if (!std::regex_search(bytes, finished)) continue;
        ++asked;
        GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "1"});
        ASSERT_TRUE(gnugo.IsRunning());
        if (!gnugo.Ask("loadsgf " + path).ok) continue;
        double margin = 0;
        if (!ReadEstimate(gnugo.Ask("estimate_score").text, margin) || margin == 0) continue;

        SCOPED_TRACE(path);
        GamesTab* tab = NewTab();
        ASSERT_GE(tab->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
        Node* last = tab->Games().At(0)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, 0);
        ASSERT_TRUE(ui->PerformCommandId(4153, tab, false));
        int v = 0;
        ASSERT_TRUE(last->TryGetInt(kIdV, v));
        EXPECT_EQ(v > 0, margin > 0) << "V " << v << " (sixteenths), GNU Go " << margin;
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no corpus game won by 10 points or more (scripts/fetch-sgf-corpus)";
    EXPECT_GE(compared, 3);
}
