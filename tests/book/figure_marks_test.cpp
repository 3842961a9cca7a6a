// Figure marks: where figures begin in a game, and that the marks go again without
// touching what the game held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/game_book_sgf.h"
#include "core/book/figure_marks.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"
#include "record/record_test_support.h"

namespace {

using game_book_test::StripeGame;

class FigureMarksTest : public RecordTest {};

// "move:value" for every node with FG, main line and variations in tree order.
std::vector<std::string> MarkList(Node* root) {
    std::vector<std::string> out;
    for (Node* n = root; n; n = n->NextInSubtree(root)) {
        if (!n->HasProperty(kIdFG)) continue;
        const auto* figure = dynamic_cast<const IntTextProperty*>(n->FindPropertyIfFull(kIdFG));
        char value[16];
        snprintf(value, sizeof value, "0x%04x", unsigned(figure ? figure->Number() : -1));
        out.push_back(std::to_string(n->MoveNumber(false, false)) + (n->IsOnMainLine() ? ":" : "v:") + value);
    }
    return out;
}

TEST_F(FigureMarksTest, MainLineFiguresFollowSplitCommentsAndRanges) {
    struct Case {
        const char* name;
        int split;
        std::string sgf;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"split 50", 50, StripeGame(120, ""), {"1:0x1103", "51:0x1103", "101:0x1103"}},
        {"split 0", 0, StripeGame(120, ""), {"1:0x1103"}},
        // The range begins one before the node: no other mark until move 101.
        {"range", 50, StripeGame(120, "", {{52, "51-100: the middle game"}}),
         {"1:0x1103", "51:0x1103", "52:0x3503", "101:0x1103"}},
        {"other range", 50, StripeGame(120, "", {{30, "40-60 later"}}), {"1:0x1103", "30:0x1503", "61:0x1103", "101:0x1103"}},
        // A commented move starts a figure, and so does the move after it.
        {"comment", 50, StripeGame(60, "", {{20, "good"}}), {"1:0x1103", "20:0x1103", "21:0x1103", "51:0x1103"}},
        {"no figures", 50, StripeGame(120, "BK[2]"), {}},
        // Stones taken away begin a figure; the range of its comment does not reach back
        // to the move before them, which the changed position no longer follows.
        {"range at a setup node", 50, "(;SZ[9];B[cc];W[gg];AE[cc]C[2-4: later];B[ee];W[cc])",
         {"1:0x1103", "2:0x1503"}},
        // A pass gets no figure, commented or not; the move after it begins one.
        {"passes", 50, "(;SZ[19];B[aa];W[ba];B[]C[pass];W[];B[ca];W[da];B[ea];W[];B[fa])",
         {"1:0x1103", "5:0x1103", "9:0x1103"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptDiagramSplitMoves, c.split);
        Node* root = ReadOne(c.sgf);
        const std::string before = record_test::WriteText(root);
        Book::FigureMarkContext context;
        ListOf<Node> games;
        games.Append(root);
        Book::MarkFiguresInGames(context, games);
        EXPECT_EQ(MarkList(root), c.marks);
        Book::FreeFigureMarkContext(context);
        EXPECT_EQ(record_test::WriteText(root), before);
    }
    SetIntOption(kOptDiagramSplitMoves, GetIntOptionDefault(kOptDiagramSplitMoves));
}

TEST_F(FigureMarksTest, VariationsAndTheGamesOwnFiguresAreKept) {
    Node* root = ReadOne("(;SZ[19];B[pd];W[dp]FG[3:Mine]MN[7];B[pp](;W[dd];B[cc]C[why])(;W[qf]C[var];B[qh];W[qk])"
                         "(;AB[aa][ba]))");
    const std::string before = record_test::WriteText(root);
    Book::FigureMarkContext context;
    ListOf<Node> games;
    games.Append(root);
    Book::MarkFiguresInGames(context, games);
    std::vector<std::string> marks = MarkList(root);
    // Raw move counts. The game's own FG stays as it is; the move with variations, the
    // commented move, each variation and the setup node get a figure.
    EXPECT_EQ(marks,
              (std::vector<std::string>{"1:0x1103", "2:0x0003", "4:0x1103", "5:0x1103", "4v:0x0901", "3v:0x0101"}));
    Book::FreeFigureMarkContext(context);
    EXPECT_EQ(record_test::WriteText(root), before);
}

TEST_F(FigureMarksTest, FiguresCarryTheGamesNumbers) {
    struct Case {
        const char* name;
        const char* sgf;
        // MN of each main-line figure, and the number the game gives its last move.
        std::vector<int> numbers;
        int last;
    };
    const Case cases[] = {
        {"passes", "(;SZ[19];B[aa];W[ba];B[]C[pass];W[];B[ca];W[da];B[ea];W[];B[fa])", {1, 5, 9}, 9},
        // A figure at a node without a move numbers from the next move, and the moves
        // after it keep their numbers.
        {"setup node", "(;SZ[9];B[cc];W[gg];AB[aa]C[A stone is added.];B[ee];W[ec];B[ce])", {1, 3, 3}, 5},
        {"uncommented setup", "(;SZ[9];B[cc];W[gg];AE[cc];B[ee];W[cc])", {1, 3}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        Book::FigureMarkContext context;
        ListOf<Node> games;
        games.Append(root);
        Book::MarkFiguresInGames(context, games);
        std::vector<int> numbers;
        Node* last = root;
        for (Node* n = root; n; n = n->FirstSon()) {
            if (n->HasProperty(kIdFG)) numbers.push_back(n->GetInt(kIdMN));
            last = n;
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(last->MoveNumber(false, true), c.last);
        Book::FreeFigureMarkContext(context);
    }
}

TEST_F(FigureMarksTest, VariationThatRemovesStonesIsAFigure) {
    Node* root = ReadOne("(;SZ[19];B[pd];W[dp](;B[pp])(;AE[pd]C[gone];W[pd];B[pp]))");
    Book::FigureMarkContext context;
    ListOf<Node> games;
    games.Append(root);
    Book::MarkFiguresInGames(context, games);
    Node* removal = root->FirstSon()->FirstSon()->FirstSon()->NextBrother();
    ASSERT_NE(removal, nullptr);
    EXPECT_TRUE(removal->HasProperty(kIdFG));
    Book::FreeFigureMarkContext(context);
}

TEST_F(FigureMarksTest, Predicates) {
    Node* root = ReadOne("(;SZ[19]GE[1];B[pd]C[a];W[dp](;B[pp];W[dd])(;B[qq]C[b];W[cc]))");
    Node* b1 = root->FirstSon();
    Node* w2 = b1->FirstSon();
    Node* var = w2->FirstSon()->NextBrother();
    EXPECT_TRUE(Book::IsSetupOrGenreFigure(root));
    EXPECT_TRUE(Book::IsSetupOrGenreFigure(b1));
    EXPECT_FALSE(Book::IsSetupOrGenreFigure(w2));
    EXPECT_TRUE(Book::FollowsCommentedFather(w2));
    EXPECT_TRUE(Book::CommentOpensFigure(b1));
    EXPECT_TRUE(Book::HasCommentOrFigureBelow(root));
    EXPECT_FALSE(Book::HasCommentOrFigureBelow(w2));
    EXPECT_FALSE(Book::HasFigureOnLine(root));
    EXPECT_FALSE(Book::CommentedBelowFigure(var));
    EXPECT_TRUE(Book::StartsFigure(var));
    int first = 0, last = 0;
    EXPECT_FALSE(Book::FindMoveRangeInComment(b1, first, last));
    EXPECT_TRUE(Book::IsSplitMove(0, 0));
    EXPECT_TRUE(Book::IsSplitMove(100, 3));
    EXPECT_FALSE(Book::IsSplitMove(101, 3));
}

}  // namespace
