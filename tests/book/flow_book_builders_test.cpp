// Building a book in memory: chapters made on demand, ordinals, the building state and
// the go position of a game.
#include <gtest/gtest.h>

#include <memory>

#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_go_data.h"
#include "core/book/flow_image.h"
#include "core/book/flow_para.h"
#include "core/tree/node.h"
#include "record/record_test_support.h"

namespace {

using Book::FlowBook;
using Book::FlowChapter;

// Reads SGF texts into node trees with the fixture's ReadOne and feeds those nodes to the book's
// Add methods. A diagram method takes the go data returned by an earlier call, so the game has to
// be added before its diagrams.
class FlowBookBuildersTest : public RecordTest {};

// Ordinals follow the order of creation, not the place in the chapter. The paragraph gets 0, the
// image 1 and the heading 2, although the heading ends up as the first child.
TEST_F(FlowBookBuildersTest, FirstParagraphMakesAChapterAndFlowsAreNumbered) {
    FlowBook book;
    Book::FlowPara* first = book.AddParagraph(String8("One"), 0, nullptr);
    ASSERT_EQ(book.ChildCount(), 1);
    auto* chapter = dynamic_cast<FlowChapter*>(book.ChildAt(0));
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(chapter->element.id.IsEmpty());
    EXPECT_EQ(first->ordinal, 0);
    EXPECT_EQ(first->owner, chapter);
    Book::FlowImage* image = book.AddImage();
    EXPECT_EQ(image->ordinal, 1);
    EXPECT_EQ(book.LastChapter(), chapter);
    // A paragraph inserted before the first element becomes the chapter's first child.
    Book::FlowPara* heading = book.InsertParagraph(String8("Head"), 3, first);
    EXPECT_EQ(chapter->ChildAt(0), heading);
    EXPECT_EQ(heading->ordinal, 2);
    // Level 3 gives the third heading type, so heading levels count from 1. The first paragraph
    // was added with level 0.
    EXPECT_EQ(heading->element.type, Book::kElementH1 + 2);
}

TEST_F(FlowBookBuildersTest, NewChapterForgetsTheBuildingState) {
    FlowBook book;
    Node* root = ReadOne("(;SZ[9];B[ee];W[cc];B[gg])");
    // Three steps down from the root reach B[gg], so the game runs to the third move.
    Book::FlowGoData* game = book.AddGoData(root, root->FirstSon()->FirstSon()->FirstSon());
    EXPECT_EQ(book.currentGoData, game);
    // The range starts at B[ee] and covers moves 1 to 2, which gives the two moves counted below.
    Book::FlowDiagram* a = book.AddRangeDiagram(game, root->FirstSon(), 1, 2, nullptr);
    Book::FlowDiagram* b = book.AddDiagram();
    EXPECT_EQ(book.currentDiagram, b);
    EXPECT_EQ(book.diagramsSinceGoData.Count(), 2);
    EXPECT_EQ(a->goDiagram.moves.Count(), 2);
    // Everything checked below must be gone after this call, or a diagram in the new chapter could
    // continue the game of the previous one.
    book.AddChapter();
    EXPECT_EQ(book.ChildCount(), 2);
    EXPECT_EQ(book.currentGoData, nullptr);
    EXPECT_EQ(book.currentDiagram, nullptr);
    EXPECT_TRUE(book.diagramsSinceGoData.IsEmpty());
}

TEST_F(FlowBookBuildersTest, GamePositionEndsBelowTheActualGameFigure) {
    struct Case {
        const char* sgf;
        int moves;
    };
    // In the first case the first variation holds only B[ee], but the second opens with the figure
    // "Actual Game", so its three moves count. With the name "Other" the first variation is used,
    // which leaves one move. Without variations the whole line is the game.
    const Case cases[] = {
        // One main-line move; the game itself follows a figure node "Actual Game".
        {"(;SZ[9](;B[ee])(;FG[0:Actual Game];B[gg];W[cc];B[dd]))", 3},
        {"(;SZ[9](;B[ee])(;FG[0:Other];B[gg];W[cc];B[dd]))", 1},
        {"(;SZ[9];B[ee];W[cc];B[dd])", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sgf);
        FlowBook book;
        Node* root = ReadOne(c.sgf);
        Book::FlowGoData* game = book.AddGameGoData(root);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->position->moves.Count(), c.moves);
        EXPECT_EQ(book.currentGoData, game);
    }
}

TEST_F(FlowBookBuildersTest, FigureDiagramTakesOnlyNodesWithMoves) {
    FlowBook book;
    Node* root = ReadOne("(;SZ[9];B[ee];W[cc]C[no move below];C[comment only];B[dd];W[ff])");
    Book::FlowGoData* game = book.AddGameGoData(root);
    Node* second = root->FirstSon()->FirstSon();
    // The diagram starts at W[cc], move 2, and ends with move 4.
    Book::FlowDiagram* d = book.AddFigureDiagram(game, 2, second, 4);
    // W cc, then (the move-less node skipped) B dd and W ff.
    ASSERT_EQ(d->goDiagram.moves.Count(), 3);
    EXPECT_EQ(d->to, 4);
    // The side to play is the one that makes the diagram's first move, here W[cc]. It is not the
    // side that follows the last move, which would be Black after W[ff].
    EXPECT_EQ(d->goDiagram.toPlay, kWhite);
    EXPECT_EQ(book.currentDiagram, d);
}

TEST_F(FlowBookBuildersTest, SetupDiagramTakesTheNodeStones) {
    FlowBook book;
    Node* root = ReadOne("(;SZ[9];B[ee];AB[aa][ba]AW[ca]AE[ee])");
    Book::FlowGoData* game = book.AddGameGoData(root);
    List moves;
    // The node two steps down carries the setup properties. Its two AB points land in setup[0] and
    // its one AW point in setup[1], while the cleared point ee is counted in neither. The move
    // list is empty, and the last argument becomes the side to play.
    Book::FlowDiagram* d = book.AddSetupDiagram(game, 2, root->FirstSon()->FirstSon(), nullptr, moves, kWhite);
    EXPECT_EQ(d->goDiagram.setup[0].Count(), 2);
    EXPECT_EQ(d->goDiagram.setup[1].Count(), 1);
    EXPECT_EQ(d->goDiagram.toPlay, kWhite);
}

}  // namespace
