// Paragraphs and the positions they refer to: game information fields, coordinates,
// figures and pictures written inside the text, references by ID, paragraphs linked to
// a labelled figure, the SGF texts of all diagrams, and chapter numbering.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/book/text_run.h"
#include "core/settings/language_ids.h"
#include "record/record_test_support.h"

namespace {

using Book::FlowBook;
using Book::FlowDiagram;
using Book::FlowPara;

// A game with ID g, both player names and twenty moves. The tests put it first and let later
// elements continue from it, so "at=5" means the move dd, dp and their neighbours lead up to.
const char* const kTwentyMoves = "::go(#g) pb=Kim pw=Lee mv=pd,dp,qp,dd,fq,cn,jp,qj,nc,pf,kc,ec,fc,df,qm,cc,oq,pn,nq,cj\n\n";

// Wraps the given elements in a book with one chapter, reads it and emits its blocks straight
// away. Tests can then look at the flows, the finished paragraphs and the blocks of the same book.
struct FigureBook {
    explicit FigureBook(const std::string& elements) {
        book.reset(FlowBook::ReadText(("::book(#b)\n\n::chapter(#c)\n\n" + elements).c_str()));
        LanguageSet english;
        english.Add(kLanguageEnglish);
        book->EmitBookBlocks(blocks, true, true, false, english);
    }
    // The body of the destructor runs before the members are destroyed, so the blocks are deleted
    // while the book whose elements they point to still exists.
    ~FigureBook() { Book::DeleteBlocks(blocks); }
    Book::Flow* Find(const char* id) const { return book->FindById(String8(id)); }
    // Gives null both for an unknown ID and for an element that is not a paragraph.
    FlowPara* Para(const char* id) const { return dynamic_cast<FlowPara*>(Find(id)); }
    std::unique_ptr<FlowBook> book;
    List blocks;
};

// Game information and SGF texts need the property tables of a running core.
class FlowBookFiguresTest : public RecordTest {};

struct TemplateCase {
    const char* elements;
    const char* text;
};

TEST_F(FlowBookFiguresTest, GameInformationFieldsOfTheReferencedPosition) {
    // The game names Kim and Lee but has no result, so "#re#" stays in the text as written. The
    // third case has a newer game with Park, and "ref=g" still picks the older one. With
    // "ref=none" or the unknown ID zz there is no position to ask, and the field is left alone.
    const TemplateCase cases[] = {
        // Field names are matched in lower case only.
        {"::p(#p)\n#PB# against #pw#\n", "#PB# against Lee"},
        // A diagram without game information takes that of the position it continues.
        {"::dia at=3\n\n::p(#p)\n#pb# against #pw#, #re#\n", "Kim against Lee, #re#"},
        {"::go(#h) pb=Park\n\n::p(#p) ref=g\n#pb#\n", "Kim"},
        {"::p(#p) ref=none\n#pb#\n", "#pb#"},
        {"::p(#p) ref=zz\n#pb#\n", "#pb#"},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.elements);
        FigureBook b(std::string(kTwentyMoves) + c.elements);
        FlowPara* p = b.Para("p");
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->paragraph.Text().Text(), c.text);
        // An unknown reference or field is not reported on the paragraph, it only stays visible in
        // the text.
        EXPECT_STREQ(p->element.messages.Text(), "");
    }
}

TEST_F(FlowBookFiguresTest, AFigureInTheTextContinuesTheReferencedDiagram) {
    FigureBook b(std::string(kTwentyMoves) +
                 "::dia(#d) at=1 to=20 vw=aa,jj\n\n::p(#p)\nLook <fig at=5>here</fig> and <img url=a.png>there</img>.\n");
    // The paragraph has no ref of its own, so it refers to the diagram d in front of it, and the
    // inline figure continues from there.
    FlowPara* p = b.Para("p");
    auto* d = dynamic_cast<FlowDiagram*>(b.Find("d"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->diagram, d);
    EXPECT_STREQ(p->paragraph.Text().Text(), "Look here and there.");
    const Book::TextRunWithDiagram* figure = nullptr;
    const Book::TextRunWithImage* picture = nullptr;
    for (Book::TextRun* run : p->paragraph.Runs()) {
        if (auto* f = dynamic_cast<Book::TextRunWithDiagram*>(run)) figure = f;
        if (auto* i = dynamic_cast<Book::TextRunWithImage*>(run)) picture = i;
        // No run may be left in the plain element form. The fig must have become a diagram run and
        // the img an image run.
        EXPECT_EQ(dynamic_cast<Book::TextRunWithElement*>(run), nullptr);
    }
    ASSERT_NE(figure, nullptr);
    EXPECT_STREQ(p->paragraph.RunText(*figure).Text(), "here");
    // The position before move 5 of the diagram, numbered from 5, with its corner.
    EXPECT_EQ(figure->diagram.firstMoveNumber, 5);
    // Moves 1 to 4 (pd, dp, qp, dd) are already on the board as setup stones, two of each colour,
    // so the two lists together hold four.
    EXPECT_EQ(figure->diagram.setup[0].Count() + figure->diagram.setup[1].Count(), 4);
    EXPECT_TRUE(figure->diagram.showMoveRange);
    // The inline figure names no view of its own and takes over "vw=aa,jj" from d.
    EXPECT_EQ(figure->diagram.viewRect, d->goDiagram.viewRect);
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->image.url.Text(), "a.png");
    // With inline diagrams the figure gets its own block after the paragraph's.
    int inParagraph = 0;
    for (int i = 0; i < b.blocks.Count(); ++i) {
        auto* block = dynamic_cast<Book::BookBlockDiagram*>(Book::BlockAt(b.blocks, i));
        // The diagram d has a block of its own as well, so only blocks marked as standing in a
        // paragraph are counted.
        if (block && block->inParagraph) {
            ++inParagraph;
            EXPECT_EQ(block->element, p);
            EXPECT_EQ(block->alignment, 2);
        }
    }
    EXPECT_EQ(inParagraph, 1);
}

TEST_F(FlowBookFiguresTest, GoReferencesByIdAndTheCurrentPosition) {
    FigureBook b(std::string(kTwentyMoves) + "::p(#p)\nText\n\n::go(#h) ab=dd\n");
    // An empty ID asks for the current position. That is h, the last one in the book, although the
    // paragraph p stands before it.
    EXPECT_EQ(Book::FindGoReference(b.book.get(), String8()), b.Find("h"));
    EXPECT_EQ(Book::FindGoReference(b.book.get(), String8("g")), b.Find("g"));
    // The ID of a paragraph is accepted too and gives the paragraph itself.
    EXPECT_EQ(Book::FindGoReference(b.book.get(), String8("p")), b.Find("p"));
    EXPECT_EQ(Book::FindGoReference(b.book.get(), String8("zz")), nullptr);
    EXPECT_EQ(Book::FindGoReference(nullptr, String8("g")), nullptr);
}

// The figure f labels L9 and M8, and the later diagram d labels N7. The paragraphs start with
// "ref=none", so a link can only come from LinkFigureParagraphs, which compares the points named
// in the text with the labels.
TEST_F(FlowBookFiguresTest, AParagraphNamingLabelsOfTheFigureIsLinkedToIt) {
    const std::string figure = std::string(kTwentyMoves) + "::fig(#f) at=1 A=L9 B=M8\n\n::dia(#d) at=3 A=N7\n\n";
    struct LinkCase {
        const char* paragraph;
        bool linked;
    };
    // In the first case both points are labels of f, so the paragraph is linked. In the third, L9
    // alone would fit, but A1 is no label of f, and one such point is enough to prevent the link.
    const LinkCase cases[] = {
        {"::p(#p) ref=none\nA is at L9 and B at M8.\n", true},
        // Only points the other diagram labels too: no reason to look back.
        {"::p(#p) ref=none\nThe point N7.\n", false},
        // A point the figure does not label.
        {"::p(#p) ref=none\nL9 and A1.\n", false},
        {"::p(#p) ref=none\nNo points here.\n", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.paragraph);
        FigureBook b(figure + c.paragraph);
        // Linking is a separate step after reading, and it works on a book whose blocks have
        // already been emitted.
        b.book->LinkFigureParagraphs();
        FlowPara* p = b.Para("p");
        // Linking changes two things that must agree: the diagram pointer, and the ref text, which
        // goes from "none" to the ID of the figure. Without a link the ref keeps its old value.
        EXPECT_EQ(p->diagram == b.Find("f"), c.linked);
        EXPECT_STREQ(p->ref.Text(), c.linked ? "f" : "none");
    }
    // A figure without an ID gets a reference ID.
    FigureBook unnamed(std::string(kTwentyMoves) + "::fig at=1 A=L9\n\n::dia(#d) at=3\n\n::p(#p) ref=none\nSee L9.\n");
    unnamed.book->LinkFigureParagraphs();
    // The reference is stored as text, so the figure needs an ID that the paragraph can name. The
    // new one is r0, and looking it up gives the same figure.
    EXPECT_STREQ(unnamed.Para("p")->ref.Text(), "r0");
    EXPECT_EQ(unnamed.Para("p")->diagram, unnamed.Find("r0"));
}

TEST_F(FlowBookFiguresTest, DiagramRecordsAreNumberedThroughTheBook) {
    // The first chapter holds a diagram and the second a problem. The count goes on from one
    // chapter to the next, giving 0001 and 0002, and the two game elements take no number, so 0003
    // must not appear.
    FigureBook b(std::string(kTwentyMoves) + "::dia at=1 to=10\n\n::chapter(#c2)\n\n" + kTwentyMoves + "::prb at=5\n");
    String8 text;
    b.book->DiagramRecordsText(text);
    std::string records = text.Text();
    EXPECT_NE(records.find("GN[DIA_0001]"), std::string::npos) << records;
    EXPECT_NE(records.find("GN[DIA_0002]"), std::string::npos) << records;
    EXPECT_EQ(records.find("DIA_0003"), std::string::npos);
}

// Each block's kind, element type, placement, label and content, one line each.
std::string BlockLines(FlowBook* book) {
    List blocks;
    LanguageSet languages;
    languages.Add(kLanguageEnglish);
    languages.Add(kLanguageGerman);
    book->EmitBookBlocks(blocks, true, true, true, languages);
    std::string out;
    for (int i = 0; i < blocks.Count(); ++i) {
        Book::BookBlock* block = Book::BlockAt(blocks, i);
        // The line opens with the element type, or 0 without an element, and the alignment. P and
        // C mark a page or column break.
        out += std::to_string(block->element ? block->element->element.type : 0) + " " +
               std::to_string(block->alignment) + (block->pageBreak ? "P" : "") + (block->columnBreak ? "C" : "");
        if (auto* text = dynamic_cast<Book::BookBlockText*>(block); text && text->GetParagraph())
            out += " " + std::string(text->GetParagraph()->Text().Text());
        // A block may match several of these casts, so a diagram with a caption prints its label,
        // width and caption first and its position after them.
        if (auto* figure = dynamic_cast<Book::BookBlockWithCaption*>(block))
            out += " [" + std::string(figure->label.Text()) + "] w" + std::to_string(figure->GetWidthKind()) +
                   (figure->IsFloating() ? " float " : " ") + figure->GetCaption().Text();
        // The position is written as black/white setup stones, number of moves, first move number
        // and view size. Two black stones, one white, no moves, numbering from 1 and a 9 by 9 view
        // give "2/1+0@1 v9x9". A block whose diagram is null prints nothing here.
        if (auto* dia = dynamic_cast<Book::BookBlockDiagram*>(block); dia && dia->diagram) {
            const Book::GoDiagram& d = *dia->diagram;
            out += " " + std::to_string(d.setup[0].Count()) + "/" + std::to_string(d.setup[1].Count()) + "+" +
                   std::to_string(d.moves.Count()) + "@" + std::to_string(d.firstMoveNumber) + " v" +
                   std::to_string(dia->GetViewWidth()) + "x" + std::to_string(dia->GetViewHeight());
        }
        out += "\n";
    }
    // Deleted only after each line is built, since the lines are made from the blocks' own data.
    Book::DeleteBlocks(blocks);
    return out;
}

std::string SourceText(FlowBook* book) {
    String8 text;
    FlowBook::SourceTextOf(book, text);
    return text.Text();
}

TEST_F(FlowBookFiguresTest, AFixtureBookSavesAndReadsBackUnchanged) {
    // Uses each kind of position element with many of its attributes, among them translated
    // captions, links, breaks, widths, a small board and an image without a file. An attribute
    // that is lost or altered in saving shows up in one of the comparisons below.
    const std::string fixture = std::string("::book(#fixture) title=\"Figures\"\n\n::chapter(#one)\n\n") + kTwentyMoves +
                                "::fig(#f1) at=1 to=10 A=L9 ca=\"The opening\" ca_de=\"Die Er\u00f6ffnung\"\n\n"
                                "::p\nA is the point of #pb#.\n\n"
                                "::dia(#d1) at=11 to=end vw=aa,jj tr=cc href=f1 width=half align=right\n\n"
                                "::var(#v1) mv=ee,ff break=page\n\n"
                                "::prb(#p1) base=g at=5 correct=\"dd,ee;ff\" wrong=aa showToPlay=0\n"
                                "Black to play.\n\n"
                                "::prb(#p2) base=g at=3\n\n"
                                "::img(#i1) url=photo.jpg ca=\"A photo\" scale=0.5 width=third align=left href=nowhere\n\n"
                                "::img(#i2)\n\n"
                                "::chapter(#two) fullWidth=1\n\n"
                                "::go(#g2) sz=9 ab=cc,gg aw=cg pl=w koPoint=ee gn=Small\n\n"
                                "::dia(#d2) coord=j1 showFromTo=1 gaps=none\n\n"
                                "::p ref=d1\nSee <fig at=12>this</fig> and <a href=one>that</a>.\n";
    std::unique_ptr<FlowBook> first(FlowBook::ReadText(fixture.c_str()));
    ASSERT_NE(first, nullptr);
    const std::string saved = SourceText(first.get());
    std::unique_ptr<FlowBook> second(FlowBook::ReadText(saved.c_str()));
    ASSERT_NE(second, nullptr);
    // The fixture itself is not compared with the saved text, since saving need not keep its exact
    // form. What has to hold is that a saved book, read and saved again, no longer changes.
    EXPECT_EQ(SourceText(second.get()), saved);
    const std::string blocks = BlockLines(first.get());
    // Equal source texts alone would not show that the layout gets the same positions, so the
    // blocks of both books are compared as well.
    EXPECT_EQ(BlockLines(second.get()), blocks);
    // Every element type is written back as itself.
    for (const char* line : {"::fig(#f1)", "::dia(#d1)", "::var(#v1)", "::prb(#p1)", "::img(#i1)", "::go(#g2)"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
    // The invalid link shows as "-", the valid one as its target.
    EXPECT_NE(blocks.find("[f1] w2 float"), std::string::npos) << blocks;
    EXPECT_NE(blocks.find("[-] w3 float A photo"), std::string::npos) << blocks;
    EXPECT_STREQ(first->element.messages.Text(), "");
}

TEST_F(FlowBookFiguresTest, AttachedNotesOutliveTheirNotesBook) {
    std::unique_ptr<FlowBook> book(FlowBook::ReadText("::book(#b)\n\n::chapter(#c)\n\nFirst\n\nSecond\n"));
    std::unique_ptr<FlowBook> notes(FlowBook::ReadText(
        "::book(#b_notes)\n\n::go(#g) pb=Kim mv=dd\n\n::dia(#d) at=1\n\n::p loc=c+2\n#pb# looks at D16\n"));
    // The location "c+2" names the second paragraph of chapter c, so the note becomes a child of
    // "Second".
    book->AttachNotes(notes.get());
    // Deleting the notes book here, before blocks are emitted, is the point of the test: a pointer
    // kept into it would now be dangling.
    notes.reset();
    // The attached note no longer refers to a position of the deleted notes book.
    FlowPara* note = dynamic_cast<FlowPara*>(book->ChildAt(0)->ChildAt(1)->ChildAt(0));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsNote());
    EXPECT_EQ(note->diagram, nullptr);
    List blocks;
    LanguageSet english;
    english.Add(kLanguageEnglish);
    book->EmitBookBlocks(blocks, true, true, false, english);
    // In the notes book the field would have become Kim. With no position left to ask, it stays as
    // written.
    EXPECT_STREQ(note->paragraph.Text().Text(), "#pb# looks at D16");
    Book::DeleteBlocks(blocks);
    std::unique_ptr<FlowBook> out(book->MakeNotesBook());
    // The new notes book has to stand on its own as well, so its paragraph is looked at only after
    // the book it came from is gone.
    book.reset();
    ASSERT_EQ(out->ChildCount(), 1);
    EXPECT_EQ(dynamic_cast<FlowPara*>(out->ChildAt(0))->diagram, nullptr);
}

// Each child gets the next number when it is added and keeps it. Putting c in front of a makes it
// the first child, but its ordinal is 2 and the others are not renumbered.
TEST_F(FlowBookFiguresTest, ChapterChildrenAreNumberedInTheOrderAdded) {
    Book::FlowChapter chapter;
    auto* a = new FlowPara();
    auto* b = new FlowPara();
    auto* c = new FlowPara();
    chapter.AddChild(a);
    chapter.AddChild(b);
    chapter.InsertChildBefore(a, c);
    EXPECT_EQ(a->ordinal, 0);
    EXPECT_EQ(b->ordinal, 1);
    EXPECT_EQ(c->ordinal, 2);
    EXPECT_EQ(chapter.ChildAt(0), c);
}

}  // namespace
