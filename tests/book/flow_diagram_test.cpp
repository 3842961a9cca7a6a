// Diagram elements: the base they continue from, their defaults by element type,
// answers of problems, messages, storing back and their layout blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/file_stream.h"
#include "core/board/point.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/settings/language_ids.h"

namespace {

using Book::FlowBook;
using Book::FlowDiagram;

// Writes small books as source text, reads them with FlowBook::ReadText and checks the diagram
// elements found by id, from their fields to their layout blocks and stored text. DiagramBook puts
// the headers before the elements and owns the book, so a pointer from Dia is good only while it
// lives. Order in the text matters: an element without a base of its own continues from what
// stands before it. The go element below plays D16, Q4, D4 and Q16, numbered from 1.
constexpr const char* kFourMoves = "::go(#g) mv=dd,pp,dp,pd\n\n";

struct DiagramBook {
    explicit DiagramBook(const std::string& elements, const char* bookAttributes = "",
                         const char* chapterAttributes = "") {
        book.reset(FlowBook::ReadText((std::string("::book(#b) ") + bookAttributes + "\n\n::chapter(#c) " +
                                       chapterAttributes + "\n\n" + elements)
                                          .c_str()));
    }
    FlowDiagram* Dia(const char* id) const { return dynamic_cast<FlowDiagram*>(book->FindById(String8(id))); }
    // StoreAttributes first puts the fields back into the element's attributes, so the call
    // changes the flow it prints. The source starts with newlines, which are cut off; substr would
    // throw if nothing else had been written.
    static std::string Stored(Book::Flow* flow) {
        flow->StoreAttributes();
        FileStream out(FileStream::kTextOutput);
        flow->element.WriteSource(out);
        out.Flush();
        std::string text = out.outputText.Text();
        return text.substr(text.find_first_not_of('\n'));
    }
    std::unique_ptr<FlowBook> book;
};

std::string Messages(const Book::Flow* flow) { return flow->element.messages.Text(); }

// An entry holds the point in its low 10 bits and the number of its comment, counted from 1, above
// them. F14 with the first comment is 1024 plus the point and prints as "F14(1) ". A zero entry is
// no point but the mark between alternatives.
std::string AnswerText(const List& answers, int size) {
    std::string out;
    for (int64_t entry : answers) {
        if (entry == 0) {
            out += "; ";
            continue;
        }
        String8 point;
        point.AppendPoint(Point(entry & 0x3FF), size);
        out += std::string(point.Text()) + (entry >= 1024 ? "(" + std::to_string(entry / 1024) + ") " : " ");
    }
    return out;
}

TEST(FlowDiagramTest, EachTypeContinuesFromItsBase) {
    DiagramBook b(std::string(kFourMoves) + "::dia(#d)\n\n::dia(#d2) at=3 vw=aa,jj\n\n::var(#v)\n\n::fig(#f) at=3\n");
    FlowDiagram* d = b.Dia("d");
    ASSERT_NE(d, nullptr);
    // A diagram without "base" starts at move 1 of the current go element.
    EXPECT_EQ(d->base, b.book->FindById(String8("g")));
    // Nothing is played before move 1, and without "to" no moves are shown, so both the stones and
    // the moves are empty.
    EXPECT_TRUE(d->goDiagram.setup.IsEmpty());
    EXPECT_EQ(d->goDiagram.moves.Count(), 0);
    EXPECT_EQ(d->goDiagram.firstMoveNumber, 1);
    // A variation continues from the current diagram and shows its corner.
    FlowDiagram* v = b.Dia("v");
    EXPECT_EQ(v->base, b.Dia("d2"));
    EXPECT_TRUE(v->isVariation);
    EXPECT_EQ(v->goDiagram.viewRect, b.Dia("d2")->goDiagram.viewRect);
    EXPECT_EQ(v->ViewWidth(), 10);
    // A figure numbers its moves from the move it starts at and shows the range.
    FlowDiagram* f = b.Dia("f");
    EXPECT_TRUE(f->isFigure);
    EXPECT_EQ(f->base, b.book->FindById(String8("g")));
    EXPECT_EQ(f->goDiagram.firstMoveNumber, 3);
    EXPECT_TRUE(f->goDiagram.showMoveRange);
    EXPECT_EQ(f->goDiagram.displayMode, 0);
    EXPECT_EQ(b.book->currentDiagram, f);
    EXPECT_EQ(b.book->diagramsSinceGoData.Count(), 4);
    EXPECT_EQ(b.book->CurrentDiagramData(), &f->goDiagram);
    // Each is written back as its own type.
    EXPECT_EQ(DiagramBook::Stored(v), "::var(#v)");
    // The base found from the order of the text is not written; only the move the source gave
    // remains.
    EXPECT_EQ(DiagramBook::Stored(f), "::fig(#f) at=3");
    EXPECT_EQ(DiagramBook::Stored(d), "::dia(#d)");
}

TEST(FlowDiagramTest, AViewOfTheWholeBoardIsNotTakenOver) {
    // The letters a to s are all 19 columns, so this view is the full board and the variation is
    // left with an empty one.
    DiagramBook b(std::string(kFourMoves) + "::dia(#d) vw=aa,ss\n\n::var(#v)\n");
    EXPECT_TRUE(b.Dia("v")->goDiagram.viewRect.IsEmpty());
}

struct AttributeCase {
    const char* element;
    const char* message;
    const char* stored;
};

TEST(FlowDiagramTest, BadValuesGiveMessagesAndKeepTheirDefaults) {
    // A bad value has two fates: align=middle is reported and dropped, while break=sideways is
    // reported and still written back. A value equal to the default, such as width=dia or
    // showFromTo=0, is accepted but left out of the stored text. The answer given to a ::dia is
    // reported too, yet it is read, so dd comes back as D16.
    const AttributeCase cases[] = {
        {"::dia(#d) break=sideways", "sideways", "::dia(#d) break=sideways"},
        {"::dia(#d) break=page", "", "::dia(#d) break=page"},
        {"::dia(#d) align=middle", "align must be left, right, or center", "::dia(#d)"},
        {"::dia(#d) align=right", "", "::dia(#d) align=right"},
        {"::dia(#d) width=wide", "width must be full, dia, half, or third", "::dia(#d)"},
        {"::dia(#d) width=dia", "", "::dia(#d)"},
        {"::dia(#d) width=half", "", "::dia(#d) width=half"},
        {"::dia(#d) coord=j4", "coord must be none, auto, standard, sgf, or j1..j3", "::dia(#d)"},
        {"::dia(#d) coord=sgf", "", "::dia(#d) coord=sgf"},
        {"::dia(#d) correct=dd",
         "wrong attribute for element type: ::dia has correct\nonly prb can specify correct or wrong moves",
         "::dia(#d) correct=D16"},
        {"::dia(#d) showToPlay=1 showFromTo=0", "", "::dia(#d) showToPlay=1"},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.element);
        DiagramBook b(std::string(kFourMoves) + c.element + "\n");
        FlowDiagram* d = b.Dia("d");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Messages(d), c.message);
        EXPECT_EQ(DiagramBook::Stored(d), c.stored);
    }
}

TEST(FlowDiagramTest, WidthDefaultsFromTheTypeTheChapterAndTheBook) {
    const std::string elements = std::string(kFourMoves) + "::dia(#d)\n\n::prb(#p)\n";
    DiagramBook plain(elements);
    // 0 is full width and 1 the ordinary diagram width: a ::dia starts with 1, a problem with 0.
    EXPECT_EQ(plain.Dia("d")->goDiagram.displayMode, 1);
    EXPECT_EQ(plain.Dia("p")->goDiagram.displayMode, 0);
    DiagramBook chapter(elements, "", "fullWidth=1");
    EXPECT_EQ(chapter.Dia("d")->goDiagram.displayMode, 0);
    DiagramBook book(elements, "fullWidth=1");
    EXPECT_EQ(book.Dia("d")->goDiagram.displayMode, 0);
    // The full width comes from the book, so no width is written on the diagram itself.
    EXPECT_EQ(DiagramBook::Stored(book.Dia("d")), "::dia(#d)");
}

TEST(FlowDiagramTest, ProblemAnswers) {
    DiagramBook b("::go(#g) mv=dd,pp,dp\n\n::prb(#p)\n\n::prb(#q) correct=dd\n\n"
                  "::prb(#r) correct=\"dd,ee;ff(good)\" wrong=aa\n\n::prb(#s) correct=\"dd(fine);ee\"\n");
    FlowDiagram* p = b.Dia("p");
    // Without "correct" the base's moves are the answer, and it is not written.
    EXPECT_TRUE(p->answersFromBase);
    EXPECT_EQ(AnswerText(p->goDiagram.rightAnswers, 19), "D16 Q4 D4 ");
    EXPECT_TRUE(p->goDiagram.showToPlay);
    EXPECT_EQ(DiagramBook::Stored(p), "::prb(#p)");
    EXPECT_EQ(AnswerText(b.Dia("q")->goDiagram.rightAnswers, 19), "D16 ");
    EXPECT_FALSE(b.Dia("q")->answersFromBase);
    FlowDiagram* r = b.Dia("r");
    // The comma joins the moves of one answer and the semicolon becomes the zero entry. The number
    // counts comments, not alternatives: "good" is the first comment, so F14 carries 1 although it
    // is in the second alternative.
    EXPECT_EQ(AnswerText(r->goDiagram.rightAnswers, 19), "D16 E15 ; F14(1) ");
    EXPECT_STREQ(r->goDiagram.answerTexts.Text(), "good");
    EXPECT_EQ(AnswerText(r->goDiagram.wrongAnswers, 19), "A19 ");
    EXPECT_EQ(Messages(r), "");
    // Comments cannot be written back, so the attributes stay as read.
    EXPECT_EQ(DiagramBook::Stored(r), "::prb(#r) correct=\"dd,ee;ff(good)\" wrong=aa");
    FlowDiagram* s = b.Dia("s");
    EXPECT_EQ(AnswerText(s->goDiagram.rightAnswers, 19), "D16(1) ; E15 ");
    EXPECT_EQ(DiagramBook::Stored(s), "::prb(#s) correct=\"dd(fine);ee\"");
    // Without comments the answers are written from the lists.
    DiagramBook plain("::go(#g) mv=dd\n\n::prb(#t) correct=\"dd,ee;ff\"\n");
    EXPECT_EQ(DiagramBook::Stored(plain.Dia("t")), "::prb(#t) correct=\"D16,E15;F14\"");
}

TEST(FlowDiagramTest, BlocksCarryTheDiagramLinkAndPlacement) {
    DiagramBook b(std::string(kFourMoves) +
                  "::dia(#d) href=g width=half\n\n::dia(#e) href=zz width=half align=left break=column\n\n"
                  "::dia(#f) href=http://x.org\n");
    List blocks;
    LanguageSet english;
    english.Add(kLanguageEnglish);
    // The blocks stay in the list until DeleteBlocks frees them at the end, while the book whose
    // diagrams they point to still exists.
    b.book->EmitBookBlocks(blocks, false, false, false, english);
    std::vector<Book::BookBlockDiagram*> diagrams;
    for (int i = 0; i < blocks.Count(); ++i)
        if (auto* d = dynamic_cast<Book::BookBlockDiagram*>(Book::BlockAt(blocks, i))) diagrams.push_back(d);
    ASSERT_EQ(diagrams.size(), 3u);
    EXPECT_EQ(diagrams[0]->diagram, &b.Dia("d")->goDiagram);
    EXPECT_EQ(diagrams[0]->GetFlowDiagram(), b.Dia("d"));
    EXPECT_STREQ(diagrams[0]->label.Text(), "g");
    // Without "align" the alignment is 3, and half width alone does not make the block float.
    EXPECT_EQ(diagrams[0]->alignment, 3);
    EXPECT_FALSE(diagrams[0]->IsFloating());
    EXPECT_TRUE(diagrams[0]->countsAsPosition);
    EXPECT_STREQ(diagrams[1]->label.Text(), "-");
    EXPECT_TRUE(diagrams[1]->IsFloating());
    EXPECT_TRUE(diagrams[1]->columnBreak);
    EXPECT_EQ(diagrams[1]->GetWidthKind(), 2);
    EXPECT_STREQ(diagrams[2]->label.Text(), "http://x.org");
    EXPECT_EQ(diagrams[2]->GetViewWidth(), 19);
    Book::DeleteBlocks(blocks);
}

TEST(FlowDiagramTest, OddValuesAreReadWithoutHarm) {
    const char* const elements[] = {
        "::dia(#d) at=-5 to=-1",       "::dia(#d) at=1000000 to=2000000", "::dia(#d) at=end to=end mn=-3",
        "::dia(#d) sz=0 base=none",    "::prb(#d) correct=\"(((\"",      "::prb(#d) correct=\";;;dd(\"",
        "::prb(#d) correct=\"dd()ee\"", "::var(#d) base=d",                "::dia(#d) vw=zz,aa,ss",
        "::go(#d) base=g at=3 to=2",   "::img(#d) url=\"\" scale=-1",     "::fig(#d) at=end",
    };
    for (const char* element : elements) {
        SCOPED_TRACE(element);
        DiagramBook b(std::string(kFourMoves) + element + "\n\n::p\nSee D16 and <fig at=99>this</fig>.\n");
        // Some cases are go or image elements, so the id is looked up without a cast to
        // FlowDiagram.
        ASSERT_NE(b.book->FindById(String8("d")), nullptr);
        List blocks;
        LanguageSet english;
        english.Add(kLanguageEnglish);
        b.book->EmitBookBlocks(blocks, true, true, true, english);
        EXPECT_GE(blocks.Count(), 4);
        String8 text;
        b.book->DiagramRecordsText(text);
        Book::DeleteBlocks(blocks);
        String8 saved;
        FlowBook::SourceTextOf(b.book.get(), saved);
        std::unique_ptr<FlowBook> again(FlowBook::ReadText(saved.Text()));
        ASSERT_NE(again, nullptr);
        String8 savedAgain;
        FlowBook::SourceTextOf(again.get(), savedAgain);
        // The first save may rewrite the source, for example dd as D16, so it is compared with the
        // second save and not with what was read.
        EXPECT_STREQ(savedAgain.Text(), saved.Text());
    }
}

TEST(FlowDiagramTest, DiagramsMadeByPrograms) {
    DiagramBook b(kFourMoves);
    auto* g = dynamic_cast<Book::FlowGoData*>(b.book->FindById(String8("g")));
    ASSERT_NE(g, nullptr);
    List blacks, whites, empties;
    // MakePoint takes the row from the top and then the column, both from 0: row 9 and column 11
    // are M10.
    blacks.Append(MakePoint(9, 11));
    empties.Append(MakePoint(3, 3));
    // Before move 3 the board has black D16 and white Q4. Taking D16 off and adding M10 leaves M10
    // for black in setup[0] and Q4 for white in setup[1].
    FlowDiagram added(g, 3, blacks, whites, empties);
    EXPECT_EQ(added.position, &added.goDiagram);
    EXPECT_EQ(AnswerText(added.addBlack, 19), "M10 ");
    List points;
    added.goDiagram.setup[0].ToList(points);
    EXPECT_EQ(AnswerText(points, 19), "M10 ");
    // ToList replaces what the list held: M10 is gone from the next text.
    added.goDiagram.setup[1].ToList(points);
    EXPECT_EQ(AnswerText(points, 19), "Q4 ");
    // A range keeps its own position and a diagram of it.
    FlowDiagram ranged(g, 2, 3);
    EXPECT_NE(ranged.position, &ranged.goDiagram);
    EXPECT_EQ(ranged.goDiagram.moves.Count(), 2);
    EXPECT_EQ(ranged.position->moves.Count(), 2);
    std::unique_ptr<Book::Flow> copy(ranged.Clone());
    auto* copied = dynamic_cast<FlowDiagram*>(copy.get());
    EXPECT_EQ(copied->position, &copied->goDiagram);
    EXPECT_EQ(copied->goDiagram.moves.Count(), 2);
}

// A plain copy of the position pointer would lead into the original's diagram, so Clone has to
// point it at the copy's own. The stones before move 3 and the triangle are carried over.
TEST(FlowDiagramTest, ACopyHasItsOwnDiagram) {
    DiagramBook b(std::string(kFourMoves) + "::dia(#d) at=3 tr=aa\n");
    std::unique_ptr<Book::Flow> copy(b.Dia("d")->Clone());
    auto* d = dynamic_cast<FlowDiagram*>(copy.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->position, &d->goDiagram);
    EXPECT_EQ(d->goDiagram.setup, b.Dia("d")->goDiagram.setup);
    EXPECT_EQ(d->goDiagram.triangles.Count(), 1);
}

}  // namespace
