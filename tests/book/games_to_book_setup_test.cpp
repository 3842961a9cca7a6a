// Games into a book where stones are added or taken away after the root: the diagrams
// draw the changed position, keep the game's move numbers, and read back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/game_book_numbers.h"
#include "book/game_book_read_back.h"
#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using Book::FlowBook;

class GamesToBookSetupTest : public RecordTest {
protected:
    std::unique_ptr<FlowBook> Convert(Node* root) {
        ListOf<Node> list;
        list.Append(root);
        return std::unique_ptr<FlowBook>(FlowBook::FromGames(list, kLanguageEnglish));
    }
    ShippedTexts texts;
};

// A point from its SGF letters.
Point At(const char* sgf) { return Point(20 * (sgf[1] - 'a') + (sgf[0] - 'a') + 1); }

// "cc,gg" of a set of points, in SGF letters.
std::string PointsText(const PointSet& points, int size) {
    std::string out;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (!IsOnBoard(p, size) || !points.Contains(p)) continue;
        String8 point;
        AppendSgfPoint(p, 4, point);
        out += (out.empty() ? "" : ",") + std::string(point.Text());
    }
    return out;
}

// "B:cc,gg W:ee" of a set of stones.
std::string StonesText(const BWSet& stones, int size) {
    return "B:" + PointsText(stones[0], size) + " W:" + PointsText(stones[1], size);
}

std::string DescriptionOf(Book::FlowDiagram& d) {
    LanguageSet english;
    english.Add(kLanguageEnglish);
    return d.goDiagram.GetDescription(english).Text();
}

TEST_F(GamesToBookSetupTest, MainLineDiagramsDrawTheChangedPositionWithTheGamesNumbers) {
    struct Case {
        const char* name;
        const char* sgf;
        // Per diagram: its stones before its moves, and its description.
        std::vector<std::string> diagrams;
    };
    const Case cases[] = {
        {"stones after the root", "(;GM[1]FF[4]SZ[9];AB[cc][gg]PL[W];W[ee];B[ce];W[ec])",
         {"B:cc,gg W: | ", "B:cc,gg W: | Moves 1-3"}},
        // The removed stone is gone, and the move there is numbered on the board. The
        // node holds no stones, so its figure runs on through the moves after it.
        {"stone taken away", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];AE[cc]C[Taken away.];B[ee];W[cc])",
         {"B: W: | Moves 1-2", "B: W:gg | Moves 3-4"}},
        {"commented stone added", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];AB[aa]C[A stone is added.];B[ee];W[ec];B[ce])",
         {"B: W: | Moves 1-2", "B:aa,cc W:gg | ", "B:aa,cc W:gg | Moves 3-5"}},
        // Uncommented changes inside a line of moves end the figure there.
        {"uncommented changes", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];AE[gg];B[ee];AW[ff];W[dd])",
         {"B: W: | Moves 1-2", "B:cc W: | Move 3", "B:cc,ee W:ff | Move 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        const std::string before = record_test::WriteText(root);
        auto book = Convert(root);
        EXPECT_EQ(record_test::WriteText(root), before);
        std::vector<std::string> got;
        const std::map<int, Point> game = game_book_test::MainLineMoves(root);
        for (Book::FlowDiagram* d : game_book_test::DiagramsOfBook(*book)) {
            got.push_back(StonesText(d->goDiagram.setup, 9) + " | " + DescriptionOf(*d));
            game_book_test::ExpectNumbersAreTheGames(*d, game);
        }
        EXPECT_EQ(got, c.diagrams);
        EXPECT_EQ(game_book_test::ReadBackDifference(*book), "");
    }
}

// The points a main-line node empties are no stones of the position its figures start
// from: the go element keeps them as "ae", and the figure at the node reports them among
// the points it must show, also once the book is saved and read back.
TEST_F(GamesToBookSetupTest, MainLineFigureAtARemovalReportsTheEmptiedPoints) {
    struct Case {
        const char* name;
        const char* sgf;
        std::string setUpPoints;  // of the figure at the node, the last one
        const char* ae;           // the go element's attribute
    };
    const Case cases[] = {
        {"stone taken away", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];AE[cc]C[Taken away.];B[ee];W[cc])", "cc,gg", "ae=C7"},
        {"two taken away, one added", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];AE[cc][gg]AB[aa]C[Changed.];B[ee])",
         "aa,cc,gg", "ae=C7G3"},
        {"taken away without a comment", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[ee];AE[gg];W[ec])", "cc,ee,gg",
         "ae=G3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        auto book = Convert(root);
        PointSet setUp;
        game_book_test::DiagramsOfBook(*book).back()->GetSetupPoints(setUp);
        EXPECT_EQ(PointsText(setUp, 9), c.setUpPoints);
        String8 saved;
        ASSERT_TRUE(FlowBook::SourceTextOf(book.get(), saved));
        EXPECT_NE(std::string(saved.Text()).find(c.ae), std::string::npos) << saved.Text();
        EXPECT_EQ(game_book_test::ReadBackDifference(*book), "");
        std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
        ASSERT_NE(again, nullptr);
        String8 savedAgain;
        ASSERT_TRUE(FlowBook::SourceTextOf(again.get(), savedAgain));
        EXPECT_STREQ(savedAgain.Text(), saved.Text());
    }
}

TEST_F(GamesToBookSetupTest, RemovedStoneIsNotDrawnAndTheMoveOnItsPointIsNumbered) {
    Node* root = ReadOne("(;GM[1]FF[4]SZ[9];B[cc];W[gg];AE[cc]C[Taken away.];B[ee];W[cc])");
    auto book = Convert(root);
    Book::FlowDiagram* last = game_book_test::DiagramsOfBook(*book).back();
    LanguageSet english;
    english.Add(kLanguageEnglish);
    ViewData view(9);
    last->goDiagram.FillViewData(view, english, -1, nullptr);
    EXPECT_STREQ(view.Label(At("cc")).Text(), "4");
    EXPECT_EQ(DescriptionOf(*last).find(" at "), std::string::npos);
}

TEST_F(GamesToBookSetupTest, VariationsDrawEveryChangeOfTheSetup) {
    struct Case {
        const char* name;
        const char* sgf;
        // The stones of the last variation diagram after all of its moves.
        std::string final;
    };
    const Case cases[] = {
        // An uncommented variation that begins by removing stones keeps its own diagram.
        {"removal starts the variation", "(;SZ[9];B[cc];W[gg];B[cg](;W[gc])(;AE[cc][gg];W[cc];B[gg]))",
         "B:cg,gg W:cc"},
        {"commented removal", "(;SZ[9];B[cc];W[gg];B[cg](;W[gc])(;AE[cc][gg]C[Gone.];W[cc];B[gg]))",
         "B:cg,gg W:cc"},
        // A stone added inside a variation, without a comment.
        {"added inside", "(;SZ[9];B[cc];W[gg](;B[cg])(;B[gc];W[ee];AB[aa];B[ea]))", "B:aa,ea,cc,gc W:ee,gg"},
        // A variation after stones added on the main line starts from them; one that
        // branches at the node adding them does not.
        {"after main-line stones", "(;SZ[9];B[cc];W[gg];AB[aa];B[ee](;W[ec])(;W[ce];B[dd]))",
         "B:aa,cc,dd,ee W:ce,gg"},
        {"beside main-line stones", "(;SZ[9];B[cc];W[gg](;AB[aa];B[ee])(;B[ce];W[dd]))", "B:cc,ce W:dd,gg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        auto book = Convert(root);
        Book::FlowDiagram* variation = nullptr;
        for (Book::FlowDiagram* d : game_book_test::DiagramsOfBook(*book))
            if (d->goDiagram.displayMode == 1) variation = d;
        ASSERT_NE(variation, nullptr);
        BWSet stones;
        int color = 0, ko = 0;
        variation->goDiagram.PositionAfter(variation->goDiagram.moves.Count() + 1, nullptr, stones, color, ko);
        EXPECT_EQ(StonesText(stones, 9), c.final);
        EXPECT_EQ(game_book_test::ReadBackDifference(*book), "");
    }
}

// A values line in a variation: the answer diagram shows the position after the
// problem's moves, also once the book is read back.
TEST_F(GamesToBookSetupTest, AnswerToAProblemInAVariationFollowsItsMoves) {
    const char* const cases[] = {
        "(;SZ[9];B[cc];W[gg];B[ee](;W[ec])(;W[ce];B[dd];W[cd]C[Where?\n|A=10|];B[dc];W[de]))",
        // The problem is the variation's second figure, based on the first one.
        "(;SZ[9];B[cc];W[gg];B[ee](;W[ec])(;W[ce]C[First.];B[dd];W[cd]C[Where?\n|A=10|];B[dc];W[de]))",
        // Stones added on the main line before the variation.
        "(;SZ[9];B[cc];W[gg];AB[aa];B[ee](;W[ec])(;W[ce];B[dd];W[cd]C[Where?\n|A=10|];B[dc];W[de]))",
    };
    for (const char* sgf : cases) {
        SCOPED_TRACE(sgf);
        Node* root = ReadOne(sgf);
        auto book = Convert(root);
        std::vector<Book::FlowDiagram*> diagrams = game_book_test::DiagramsOfBook(*book);
        auto problem = std::find_if(diagrams.begin(), diagrams.end(), [](auto* d) { return d->isProblem; });
        ASSERT_TRUE(problem != diagrams.end() && problem + 1 != diagrams.end());
        const Book::GoDiagram &asked = (*problem)->goDiagram, &answer = (*(problem + 1))->goDiagram;
        BWSet after, shown;
        int color = 0, ko = 0;
        asked.PositionAfter(asked.moves.Count() + 1, nullptr, after, color, ko);
        answer.PositionAfter(answer.moves.Count() + 1, nullptr, shown, color, ko);
        EXPECT_EQ(StonesText(shown, 9), StonesText(after, 9));
        EXPECT_NE(StonesText(shown, 9).find("cd"), std::string::npos);
        EXPECT_EQ(game_book_test::ReadBackDifference(*book), "");
    }
}

}  // namespace
