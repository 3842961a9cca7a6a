// Games into a book: the chapter of a game, its information, the figures of the main
// line, variation areas, problems from values lines, and unsafe names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "book/game_book_numbers.h"
#include "book/game_book_sgf.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/book/games_to_book.h"
#include "core/settings/language_ids.h"
#include "core/tree/node.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace {

using Book::FlowBook;
using game_book_test::StripeGame;

class GamesToBookTest : public RecordTest {
protected:
    std::unique_ptr<FlowBook> Convert(const std::vector<Node*>& roots) {
        ListOf<Node> list;
        for (Node* root : roots) list.Append(root);
        return std::unique_ptr<FlowBook>(FlowBook::FromGames(list, kLanguageEnglish));
    }
    ShippedTexts texts;
};

// One line per element of the chapter: "p text", "h2 text", "dia at-to", "var at", ...
std::vector<std::string> Outline(Book::Flow* chapter) {
    std::vector<std::string> out;
    for (int64_t value : chapter->children) {
        Book::Flow* flow = Book::Flow::OfValue(value);
        std::string line;
        if (auto* para = dynamic_cast<Book::FlowPara*>(flow)) {
            line = (para->level == 0 ? std::string("p") : "h" + std::to_string(para->level)) +
                   (para->pageBreak && para->level > 2 ? "|" : "") + (para->level == 0 && para->pageBreak ? "|" : "") +
                   " " + para->source.Text();
        } else if (auto* d = dynamic_cast<Book::FlowDiagram*>(flow)) {
            line = std::string(d->isProblem ? "prb" : d->isVariation ? "var" : "dia") + (d->pageBreak ? "|" : "") + " " +
                   std::to_string(d->at) + "-" + std::to_string(d->to) + " m" +
                   std::to_string(d->goDiagram.moves.Count());
        } else {
            line = "go";
        }
        out.push_back(line);
    }
    return out;
}

TEST_F(GamesToBookTest, PlainGameMakesAChapterOfFigures) {
    Node* root = ReadOne(StripeGame(120, "GN[First Game]PB[Kim]BR[5d]PW[Lee]DT[1950-01-02]RE[B+R]"));
    const std::string before = record_test::WriteText(root);
    auto book = Convert({root});
    ASSERT_EQ(book->ChildCount(), 1);
    Book::Flow* chapter = book->ChildAt(0);
    EXPECT_STREQ(chapter->element.id.Text(), "ch1");
    EXPECT_STREQ(book->element.id.Text(), "First_Game");
    std::vector<std::string> outline = Outline(chapter);
    const std::vector<std::string> expected = {
        "go",
        "h2 First Game",
        "p **White player:** Lee\n**Black player:** Kim 5d\n**Komi:** none\n**Date:** 1950-01-02",
        "dia 1-50 m50",
        "dia 51-100 m50",
        "dia 101-120 m20",
        "p __120 moves. Kim wins by resignation__",
    };
    EXPECT_EQ(outline, expected);
    EXPECT_EQ(record_test::WriteText(root), before);
}

TEST_F(GamesToBookTest, GameCommentNamingThePlayersReplacesTheInformation) {
    struct Case {
        const char* root;
        bool info;
    };
    const Case cases[] = {
        {"PB[Kim]PW[Lee]GC[Black: Kim\nWhite: Lee]", false},
        {"PB[Kim]PW[Lee]C[Black: Kim White: Lee]", false},
        {"PB[Kim]PW[Lee]GC[black: Kim\nWhite: Lee]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        Node* root = ReadOne(StripeGame(10, c.root));
        auto book = Convert({root});
        bool found = false;
        for (const std::string& line : Outline(book->ChildAt(0)))
            found = found || line.rfind("p **White player:** Lee\n**Black player:** Kim", 0) == 0;
        EXPECT_EQ(found, c.info);
    }
}

TEST_F(GamesToBookTest, VariationAreas) {
    struct Case {
        const char* name;
        PointRect parent;
        std::string sgf;
        PointRect expected;
    };
    PointRect whole;
    whole.InitFullBoard(19);
    PointRect rightSide;
    rightSide.InitFromSides(10, 19, 1, 19);
    auto sides = [](int l, int r, int t, int b) {
        PointRect rect;
        rect.InitFromSides(l, r, t, b);
        return rect;
    };
    const Case cases[] = {
        // A first-level variation: widened by 1, to edges within 4, at least 7 x 7, to edges within 6.
        {"corner", whole, "(;SZ[19];B[pd](;W[qc])(;W[qd];B[pc]))", sides(13, 19, 1, 7)},
        // Grown to 7 x 7 from the top left, then the sides 6 lines from the edge go to it.
        {"centre", whole, "(;SZ[19];B[jj](;W[kk])(;W[jk];B[kj]))", sides(7, 19, 7, 19)},
        // Inside a parent on the right edge: the rectangle 5 wide ending 2 before the edge
        // moves right in the first two passes and reaches it.
        {"pulled", rightSide, "(;SZ[19];B[jj](;W[kk])(;W[nj];B[pj]))", sides(13, 19, 7, 19)},
        // Widened by one line, the right side stops 7 lines from the edge, too far to
        // reach it (without the widening it would stop one line further in).
        {"widened", whole, "(;SZ[19];B[jj](;W[kk])(;W[eh];B[kl]))", sides(1, 12, 7, 19)},
        // A stone the variation takes off or adds far from its moves is on its part.
        {"taken off", whole, "(;SZ[19];B[dd](;W[dp])(;W[qq];B[qp];W[pq];AE[dd]))", whole},
        {"added", whole, "(;SZ[19];B[pp](;W[dp])(;W[qq];B[qp];AB[pc];W[pq]))", sides(13, 19, 1, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        Node* variation = root->FirstSon()->FirstSon()->NextBrother();
        PointRect area = Book::VariationArea(variation, c.parent, 19);
        EXPECT_EQ(area, c.expected) << int(area.m_left) << "," << int(area.m_right) << "," << int(area.m_top) << ","
                                    << int(area.m_bottom);
    }
}

TEST_F(GamesToBookTest, VariationPassIsShownAsTenuki) {
    Node* root = ReadOne("(;SZ[19]GN[v];B[pd];W[dp];B[pp](;W[dd])(;W[qf]C[try];B[];W[qh]))");
    auto book = Convert({root});
    Book::FlowDiagram* variation = nullptr;
    for (int64_t value : book->ChildAt(0)->children) {
        auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value));
        if (d && d->goDiagram.displayMode == 1) variation = d;
    }
    ASSERT_NE(variation, nullptr);
    ASSERT_EQ(variation->goDiagram.moves.Count(), 3);
    EXPECT_EQ(int(variation->goDiagram.moves.GetAt(1)) & 1023, int(kTenuki));
    EXPECT_FALSE(variation->goDiagram.viewRect.IsEmpty());
}

TEST_F(GamesToBookTest, ValuesLineMakesAProblemWithItsAnswerOnANewPage) {
    struct Case {
        const char* comment;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {"Where now?\n|A=10|B=3|", {"prb 3-3 m1", "p Where now?", "dia| 4-0 m0", "p A = 10 points\nB = 3 points"}},
        // No values: a problem without an answer; the page break waits for the next element.
        {"Where now?\n||", {"prb 3-3 m1", "p Where now?", "dia| 4-10 m7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        Node* root = ReadOne(StripeGame(10, "", {{3, c.comment}}));
        auto book = Convert({root});
        std::vector<std::string> outline = Outline(book->ChildAt(0));
        ASSERT_GE(outline.size(), c.tail.size() + 2);
        std::vector<std::string> got(outline.begin() + 2, outline.begin() + 2 + c.tail.size());
        EXPECT_EQ(got, c.tail);
    }
}

TEST_F(GamesToBookTest, MovelessNodeInsideAFigureGivesItsCommentOnce) {
    Node* root = ReadOne("(;SZ[19];B[pd]C[one];C[between];W[dp];B[pp])");
    auto book = Convert({root});
    int between = 0;
    for (const std::string& line : Outline(book->ChildAt(0))) between += line == "p between";
    EXPECT_EQ(between, 1);
}

// A stripe game of 60 moves with a pair of passes after move 20 (the first one
// commented) and another after move 40: the colours still alternate.
std::string GameWithPasses() {
    std::string sgf = "(;GM[1]FF[4]SZ[19]RE[B+R]";
    int number = 0;
    for (int i = 0; i < 56; ++i) {
        sgf += std::string(";") + (number++ % 2 == 0 ? "B[" : "W[") + game_book_test::StripeMove(i) + "]";
        if (i == 19 || i == 37) {
            sgf += std::string(";") + (number++ % 2 == 0 ? "B[]" : "W[]") + (i == 19 ? "C[A pass.]" : "");
            sgf += std::string(";") + (number++ % 2 == 0 ? "B[]" : "W[]");
        }
    }
    return sgf + ")";
}

TEST_F(GamesToBookTest, PassesKeepTheGamesMoveNumbers) {
    Node* root = ReadOne(GameWithPasses());
    auto book = Convert({root});
    std::vector<std::string> outline = Outline(book->ChildAt(0));
    // No diagram of a pass: its comment follows the figure it ends, and the move after
    // the passes begins the next figure under its own number.
    // Every 50 moves, passes counted, a new figure begins as well (move 51).
    const std::vector<std::string> expected = {"go",           "dia 1-20 m20", "p A pass.",
                                               "dia 21-38 m18", "dia 39-46 m8", "dia 47-56 m10",
                                               "p __60 moves. Black wins by resignation__"};
    EXPECT_EQ(outline, expected);
    const std::map<int, Point> game = game_book_test::MainLineMoves(root);
    std::vector<int> firsts;
    int shown = 0;
    for (int64_t value : book->ChildAt(0)->children) {
        auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value));
        if (!d) continue;
        firsts.push_back(d->goDiagram.firstMoveNumber);
        shown += game_book_test::ExpectNumbersAreTheGames(*d, game);
    }
    EXPECT_EQ(firsts, (std::vector<int>{1, 23, 43, 51}));
    EXPECT_EQ(shown, 56);
}

TEST_F(GamesToBookTest, VariationThatRemovesStonesStartsFromItsPosition) {
    // The variation takes Q4 and D16 off the board and plays on those points.
    Node* root = ReadOne("(;SZ[19];B[pd];W[dp];B[pp];W[dd](;B[fc])(;AE[pp][dd]C[Without them.];W[pp];B[dd]))");
    auto book = Convert({root});
    Book::FlowDiagram* variation = nullptr;
    for (int64_t value : book->ChildAt(0)->children) {
        auto* d = dynamic_cast<Book::FlowDiagram*>(Book::Flow::OfValue(value));
        if (d && d->goDiagram.displayMode == 1) variation = d;
    }
    ASSERT_NE(variation, nullptr);
    const Book::GoDiagram& d = variation->goDiagram;
    EXPECT_EQ(d.moves.Count(), 2);
    const Point q4 = Point(15 * 20 + 16), d16 = Point(3 * 20 + 4), q16 = Point(3 * 20 + 16), d4 = Point(15 * 20 + 4);
    EXPECT_FALSE(d.setup[0].Contains(q4));
    EXPECT_FALSE(d.setup[1].Contains(d16));
    EXPECT_TRUE(d.setup[0].Contains(q16));
    EXPECT_TRUE(d.setup[1].Contains(d4));
    LanguageSet english;
    english.Add(kLanguageEnglish);
    ViewData view(19);
    variation->goDiagram.FillViewData(view, english, -1, nullptr);
    EXPECT_STREQ(view.Label(q4).Text(), "1");
    EXPECT_STREQ(view.Label(d16).Text(), "2");
    EXPECT_EQ(std::string(variation->goDiagram.description.Text()).find(" at "), std::string::npos);
}

TEST_F(GamesToBookTest, SavedBookKeepsItsSourceAndReadsBackToTheSameText) {
    Node* root = ReadOne(StripeGame(
        12, "GN[a=1 game]PB[Kim]PW[Lee]KM[5.5]DT[1996-10-18]",
        {{3, "a=1 is the best\n  **bold** and __italic__ -- 1996-10-18\nb= \"quoted\" and 5.5"}, {5, "x=y"}}));
    auto book = Convert({root});
    String8 saved;
    ASSERT_TRUE(FlowBook::SourceTextOf(book.get(), saved));
    const std::string text = saved.Text();
    // The paragraphs are written as made, markup and all, not as they are typeset.
    for (const char* part : {"**Black player:** Kim", "**Date:** 1996-10-18", "b= \"quoted\"",
                             "**bold** and __italic__ -- 1996-10-18", "and 5.5", "\\a=1 is the best", "\\x=y"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
    ASSERT_NE(again, nullptr);
    String8 resaved;
    ASSERT_TRUE(FlowBook::SourceTextOf(again.get(), resaved));
    EXPECT_EQ(std::string(resaved.Text()), text);
    std::vector<std::string> outline = Outline(again->ChildAt(0));
    EXPECT_NE(std::find(outline.begin(), outline.end(), "p a=1 is the best"), outline.end());
}

TEST_F(GamesToBookTest, NamesBecomeReadableIds) {
    const char* const cases[][2] = {
        {"Honinbo 51, game 5", "Honinbo_51__game_5"}, {"a\tb", "a_b"}, {"--x", "x"}, {"#()", ""}, {"k\xC3\xA4.1-2", "k\xC3\xA4.1-2"},
    };
    for (const auto& c : cases) {
        String8 id;
        Book::BookIdFromName(String8(c[0]), id);
        EXPECT_STREQ(id.Text(), c[1]) << c[0];
    }
}

}  // namespace
