// The player bar over real records: a professional game drawn at its start, at Black's
// first capture and at its end; the result marks at the end of every corpus game; and the
// prisoner counts of replayed games checked against GNU Go.

#include <gtest/gtest.h>

#include <QTest>

#include "../kit/golden_image.h"
#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_to_play.h"
#include "app/games_and_board_view.h"
#include "app/to_play_indicator.h"
#include "app/kovaldi_document.h"
#include "app/player_name_text.h"
#include "board_view_test_fixture.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"
#include "record/record_test_support.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

using PlayerBarCorpusTest = BoardViewTest;

// Pixels of the image inside the rectangle that are nearly white.
int WhitePixels(const QImage& image, const QRect& area) {
    // The bottom and right of a QRect are its last row and column, hence the inclusive loops.
    // Nothing is clipped, so the area has to lie inside the image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++count;
        }
    }
    return count;
}

// Steps along first sons, so the count equals the move number only where each node after the root
// holds one move. Zero gives the root, and a line that is too short gives null.
Node* MainLineNode(Node* root, int moves) {
    Node* node = root;
    for (int i = 0; i < moves && node != nullptr; ++i) node = node->FirstSon();
    return node;
}

TEST_F(PlayerBarCorpusTest, AProfessionalGame) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    for (int option : {73, 288, 381, 74}) SetIntOption(option, 1);
    KovaldiDocument* document = Open(CorpusPath("goban/M-73-5.sgf"));
    ASSERT_NE(document, nullptr);
    SetIntOption(2, 1);
    // Option 229 chooses what the stones show: 0 gives each side its own count, 1 gives only the
    // leader a "+" and the difference.
    SetIntOption(229, 0);
    // One game: the window hides the games list; the bar's usual width wants it.
    document->tab()->ShowPanes(1ULL << kPaneGames, false);
    GamesAndBoardView* view = document->gamesWithBoard();
    view->window()->resize(1200, 800);
    view->resize(1200, 800);
    view->layoutIfNeeded();
    CgPlayerView* bar = view->playerView();
    // The positions and golden images below hold for this size only, so a different one ends the
    // test here.
    ASSERT_EQ(bar->size(), QSize(568, 40));
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    // Selecting the node moves the tab's record, from which the board and its captures are read;
    // setNode hands the same node to the views. The layout is forced before the grab because no
    // event loop runs in between.
    auto show = [&](Node* node) {
        tab->Record().SelectNode(node, true, -1);
        document->setNode(node);
        bar->layoutIfNeeded();
        return bar->grab().toImage();
    };

    // The start: both names bold, no counts, Black's ring.
    QImage start = show(root);
    EXPECT_EQ(bar->whitePlayerLabel()->text(), "Ishida Yoshio");
    EXPECT_EQ(bar->blackPlayerLabel()->text(), "Rin Kaiho");
    EXPECT_TRUE(bar->whitePlayerLabel()->bold());
    EXPECT_TRUE(bar->blackPlayerLabel()->bold());
    EXPECT_EQ(bar->whitePlayerLabel()->x(), 50);
    // QRect's right is the last column inside, so one more is the edge: 518 is 568 less 50, the
    // mirror of White's label at 50.
    EXPECT_EQ(bar->blackPlayerLabel()->geometry().right() + 1, 518);
    EXPECT_TRUE(bar->blackToPlayIndicator()->isToPlay());
    const QRect blackStone = bar->blackToPlay()->geometry();
    const QRect blackFace(blackStone.left() + 12, blackStone.top() + 14, 18, 14);
    // No white here at the start is what makes the white pixels after the capture proof of a drawn
    // digit.
    EXPECT_EQ(WhitePixels(start, blackFace), 0);
    EXPECT_TRUE(MatchesGolden(start, "player_bar_start"));

    // Move 17 takes White's stone: a white "1" on the black stone.
    QImage capture = show(MainLineNode(root, 17));
    // Index 0 counts what Black has taken, index 1 what White has taken.
    ASSERT_EQ(tab->Board().numCaptured[0], 1);
    EXPECT_GT(WhitePixels(capture, blackFace), 5);
    EXPECT_TRUE(MatchesGolden(capture, "player_bar_move17"));

    // The end: Black won by resignation.
    QImage end = show(root->Step(kStepEndOfMainLine));
    EXPECT_EQ(bar->blackPlayerLabel()->text(), QString::fromUtf8("Rin Kaiho \u2713"));
    EXPECT_TRUE(bar->blackPlayerLabel()->bold());
    EXPECT_EQ(bar->whitePlayerLabel()->text(), "Ishida Yoshio");
    EXPECT_FALSE(bar->whitePlayerLabel()->bold());
    EXPECT_TRUE(MatchesGolden(end, "player_bar_end"));

    // Only the leader's stone shows the difference.
    SetIntOption(229, 1);
    const int black = tab->Board().numCaptured[0], white = tab->Board().numCaptured[1];
    // With equal counts neither stone would show a lead and the checks below would prove nothing.
    ASSERT_NE(black, white);
    String8 blackText, whiteText;
    tab->Interface()->CommandTextForId(4944, tab, blackText);
    tab->Interface()->CommandTextForId(4945, tab, whiteText);
    // With 3 taken by Black and 5 by White, the lead is "+2": White's text is "+2" and Black's is
    // empty.
    const std::string lead = "+" + std::to_string(std::abs(black - white));
    EXPECT_EQ(std::string(blackText.Text()), black > white ? lead : "");
    EXPECT_EQ(std::string(whiteText.Text()), white > black ? lead : "");
    bar->whiteToPlay()->update();
    bar->blackToPlay()->update();
    EXPECT_TRUE(MatchesGolden(bar->grab().toImage(), "player_bar_difference"));
    SetIntOption(229, 0);
}

TEST_F(PlayerBarCorpusTest, ResultMarksAtTheEndOfEveryGame) {
    const std::vector<std::string> files = record_test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    int games = 0, decided = 0;
    for (const std::string& file : files) {
        std::vector<Node*> roots = record_test::ReadFile(file);
        for (Node* root : roots) {
            SCOPED_TRACE(file);
            Node* last = root->Step(kStepEndOfMainLine);
            // A game of a single node may have no end to step to; its root is then the last node.
            if (last == nullptr) last = root;
            if (last->HasProperty(kIdV)) continue;
            double score = 0;
            bool resigned = false;
            // The winner is 0 for an undecided game, 1 for Black and 2 for White; score and
            // resigned are filled in by the same call.
            const int winner = root->AsRoot()->Winner(score, resigned);
            for (int color : {1, 2}) {
                PlayerNameText name;
                ASSERT_TRUE(PlayerNameForNode(last, color, name));
                String8 plain;
                root->GetText(color == 1 ? kIdPB : kIdPW, plain);
                std::string expected = plain.Text();
                if (winner == color) {
                    // A resignation adds one space and the mark. Another win adds two spaces, the
                    // mark and a space, and then the score unless it is zero, so a win without a
                    // score keeps the trailing space.
                    String8 mark(resigned ? " \u2713" : "  \u2713 ");
                    if (!resigned && score != 0) mark.AppendFraction(float(score));
                    expected += mark.Text();
                }
                EXPECT_EQ(std::string(name.text.Text()), expected);
                // An undecided game leaves both names bold; a decided one only the winner's.
                EXPECT_EQ(name.bold, winner == 0 || winner == color);
            }
            ++games;
            decided += winner != 0;
        }
        // The test holds the roots itself, so they are freed file by file, and no node may be used
        // after this.
        record_test::FreeGames(roots);
    }
    // The floors make sure that the loop really compared games and did not pass by skipping them.
    EXPECT_GT(games, 100);
    EXPECT_GT(decided, 50);
}

TEST_F(PlayerBarCorpusTest, PrisonersAgreeWithGnuGo) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    const char* records[] = {"goban/M-73-5.sgf", "goban/M-70-6.sgf"};
    KovaldiDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    for (const char* record : records) {
        SCOPED_TRACE(record);
        const std::vector<SgfMove> moves = FirstMoves(CorpusPath(record), 400);
        ASSERT_GT(moves.size(), 50u);
        // Each record gets a process of its own, so nothing carries over from the one before.
        GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
        ASSERT_TRUE(gnugo.IsRunning());
        ASSERT_TRUE(gnugo.Ask("boardsize 19").ok);
        ASSERT_TRUE(gnugo.Ask("clear_board").ok);
        // Both records are played into the same document. Going back to the root starts the second
        // from the same position as GNU Go's cleared board.
        tab->Record().SelectNode(tab->Record().CurrentNode()->Root(), true, -1);
        for (size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // The colour comes from the record, not from whose turn it is, and GNU Go is told the
            // same colour below.
            PlayMoveCmd play(tab, kAsksEnabled, moves[i].point, moves[i].color, false, false, false, true);
            ASSERT_TRUE(tab->Interface()->Perform(&play));
            ASSERT_TRUE(gnugo.Ask(std::string(moves[i].color == 1 ? "play black " : "play white ") +
                                  GtpVertex(moves[i].point, 19))
                            .ok);
            const int black = std::stoi(gnugo.Ask("captures black").text);
            const int white = std::stoi(gnugo.Ask("captures white").text);
            for (int diff : {0, 1}) {
                // Both ways of showing the counts are checked after each move, on the same
                // position.
                SetIntOption(229, diff);
                String8 blackText, whiteText;
                tab->Interface()->CommandTextForId(4280, tab, blackText);
                tab->Interface()->CommandTextForId(4281, tab, whiteText);
                // With own 4 and other 1, the plain count is "4" and the difference "+3"; seen
                // from the other side they are "1" and an empty text. Equal counts give empty
                // texts in difference mode, as does a zero in the plain one.
                auto expected = [diff](int own, int other) {
                    if (diff == 0) return own == 0 ? std::string() : std::to_string(own);
                    return own > other ? "+" + std::to_string(own - other) : std::string();
                };
                ASSERT_EQ(std::string(blackText.Text()), expected(black, white)) << "diff " << diff;
                ASSERT_EQ(std::string(whiteText.Text()), expected(white, black)) << "diff " << diff;
            }
        }
        // The bar's stones read the same counts.
        document->setNode(tab->Record().CurrentNode());
        EXPECT_EQ(document->gamesWithBoard()->playerView()->blackToPlay()->gamesTab(), tab);
    }
    // The loop ends with the option at 1, so it is put back for whatever runs next.
    SetIntOption(229, 0);
}

}  // namespace
