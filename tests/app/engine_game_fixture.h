#pragma once
// A 9x9 game of the built-in engine (Black) against GNU Go level 1 (White) in the untitled
// window of a launched application, played to its end by the document's own timer, then
// scored as the user does: the dead stones turned over by clicks, Done pressed on the
// replay bar, and the result compared with GNU Go's count of the same record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <set>
#include <string>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "app/replay_bar.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/board/random.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/image_button.h"
#include "record/record_test_support.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace engine_game {

inline const char* const kGnuGo = "/usr/games/gnugo";

// What one game came to.
struct Outcome {
    bool scored = false;           // ended by passes and Done was pressed
    bool sameDead = false;         // our dead stones were GNU Go's before any click
    std::string result;            // RE after Done
    std::string gnugoScore;        // GNU Go's final_score of the saved record
    int moves = 0;
};

class EngineGameTest : public AppTest {
protected:
    static MgBoardView* Board(KovaldiDocument* document) { return document->gamesWithBoard()->boardView(); }
    static void Click(KovaldiDocument* document, Point p) {
        AppTest::Click(document, p);
        Settle();
    }
    // The stones the scoring node counts as dead: those inside the other colour's area.
    static std::set<std::string> OurDead(GamesTab* tab) {
        std::set<std::string> dead;
        Node* node = tab->Record().CurrentNode();
        PointSet black, white;
        node->GetPointSet(kIdTB, black);
        node->GetPointSet(kIdTW, white);
        GoBoard& board = tab->Board();
        for (int i = 0; i < 81; ++i) {
            const Point p = MakePoint(i / 9, i % 9);
            const int color = board.GetColor(p);
            if ((color == 1 && white.Contains(p)) || (color == 2 && black.Contains(p))) dead.insert(GtpVertex(p, 9));
        }
        return dead;
    }

    // Plays one game with the seed; the engine thinks for the milliseconds a move. With
    // agree, the stones whose status differs from GNU Go's are turned over by clicks
    // before Done.
    void PlayAndScore(int seed, int engineMSec, bool agree, Outcome& out) {
        SetGTPEngine(0, String8("GNU Go"), String8(kGnuGo),
                     String8(("--mode gtp --level 1 --seed " + std::to_string(seed)).c_str()));
        SetIntOption(kOptBoardSize, 9);
        SetIntOption(kOptEngineMSec, engineMSec);
        SetIntOption(kOptComputerMayResign, 0);
        SetStringOption(kOptBlackPlayer, String8("Kovaldi"));
        SetStringOption(kOptWhitePlayer, String8("GNU Go"));
        SetParkMillerState(uint64_t(seed) * 7919 + 1);
        delegate().applicationDidFinishLaunching();
        Settle();
        ASSERT_FALSE(controller().documents().isEmpty());
        KovaldiDocument* document = controller().documents().last();
        GamesTab* tab = document->tab();
        Node* root = tab->Record().CurrentNode()->Root();

        // The game runs by itself; it ends by two passes or a resignation.
        ASSERT_TRUE(RunUntil(
            [&] {
                return tab->ContestMode() == kModeAnalysis ||
                       (tab->Record().clock.GetClockState() == 0 && tab->Board().IsGameOver(false));
            },
            1200000))
            << "the game did not end";
        for (Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) out.moves += n->HasMove() ? 1 : 0;
        if (tab->ContestMode() != kModeAnalysis) return;  // resigned

        // Scoring: the score shows beside the winner's name, the count button and the
        // Play menu's Done are there.
        Node* scored = tab->Record().CurrentNode();
        ASSERT_FALSE(scored->HasMove());
        ASSERT_TRUE(scored->HasProperty(kIdV)) << "no score while scoring";
        const int value = scored->GetInt(kIdV);
        if (value != 0) {
            CgPlayerView* players = document->gamesWithBoard()->playerView();
            CgPlayerLabel* winner = value > 0 ? players->blackPlayerLabel() : players->whitePlayerLabel();
            EXPECT_TRUE(RunUntil([&] { return winner->text().contains(QStringLiteral(" +")); }, 5000))
                << winner->text().toStdString();
        }
        ReplayBar* bar = document->gamesWithBoard()->replayBar();
        bar->layoutIfNeeded();
        QAbstractButton* count = bar->button(kRbCount);
        ASSERT_NE(count, nullptr);
        ASSERT_TRUE(count->isVisible()) << "no count button while scoring";
        ASSERT_TRUE(count->isEnabled());

        // GNU Go's view of the same record.
        TempFolder folder;
        // GNU Go counts as the game's rules do: territory, or area.
        const int rules = tab->Board().param.rules;
        const bool territory = rules == Rules::japanese || rules == Rules::agaTerr || rules == Rules::igs;
        GtpProcess gnugo(territory ? std::vector<std::string>{kGnuGo, "--mode", "gtp", "--level", "1"}
                                   : std::vector<std::string>{kGnuGo, "--mode", "gtp", "--level", "1", "--chinese-rules"});
        ASSERT_TRUE(gnugo.IsRunning());
        const std::string path = folder.Write("game.sgf", record_test::WriteText(root));
        ASSERT_TRUE(gnugo.Ask("loadsgf " + path).ok);
        GtpProcess::Response dead = gnugo.Ask("final_status_list dead");
        ASSERT_TRUE(dead.ok);
        const std::set<std::string> gnugoDead = AnswerVertices(dead.text);
        GtpProcess::Response score = gnugo.Ask("final_score");
        ASSERT_TRUE(score.ok);
        out.gnugoScore = score.text;
        out.sameDead = OurDead(tab) == gnugoDead;

        if (agree) {
            // A click on a stone whose status differs turns its block over.
            for (int i = 0; i < 81; ++i) {
                const Point p = MakePoint(i / 9, i % 9);
                const std::string vertex = GtpVertex(p, 9);
                if (tab->Board().GetColor(p) == 0) continue;
                if ((gnugoDead.count(vertex) != 0) == (OurDead(tab).count(vertex) != 0)) continue;
                Click(document, p);
                ASSERT_EQ(tab->Record().CurrentNode(), scored) << "a click in scoring left the scoring node";
            }
            EXPECT_EQ(OurDead(tab), gnugoDead);
        }

        QTest::mouseClick(count, Qt::LeftButton, Qt::NoModifier, count->rect().center());
        Settle();
        String8 result;
        ASSERT_TRUE(root->GetText(kIdRE, result)) << "Done wrote no result";
        out.result = result.Text();
        out.scored = true;
        EXPECT_TRUE(scored->HasProperty(kIdV));
        EXPECT_TRUE(document->isDocumentEdited()) << "the result is not marked for saving";
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
        EXPECT_TRUE(tab->Record().GamesInPlay().IsEmpty());
        document->setDirty(false);
    }
};

// The winner a result text names: 1 Black, 2 White, 0 none.
inline int WinnerOf(const std::string& result) {
    if (result.rfind("B+", 0) == 0) return 1;
    if (result.rfind("W+", 0) == 0) return 2;
    return 0;
}

}  // namespace engine_game
