// The layout blocks a book emits: book and chapter blocks, paragraph blocks with their
// breaks and text runs, languages, comments, notes and error paragraphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace {

using Book::BookBlock;
using Book::BookBlockText;
using Book::FlowBook;
using Book::FlowPara;

LanguageSet LanguagesOf(std::initializer_list<LanguageId> ids) {
    LanguageSet set;
    for (LanguageId id : ids) set.Add(id);
    return set;
}

// The blocks as "B" (book), "C" (chapter), or the paragraph's text, with "|" for a page
// break and "~" for a block that continues a text run.
std::string BlockOutline(const List& blocks) {
    // The marks come before the content, page break first, so a heading on a new page reads
    // "|Title". A block that is neither book nor chapter and has no paragraph shows as "?".
    std::string out;
    for (int i = 0; i < blocks.Count(); ++i) {
        BookBlock* block = Book::BlockAt(blocks, i);
        if (!out.empty()) out += " ";
        if (block->pageBreak) out += "|";
        auto* text = dynamic_cast<BookBlockText*>(block);
        if (text && text->inTextRun) out += "~";
        if (dynamic_cast<FlowBook*>(block->element)) out += "B";
        else if (dynamic_cast<Book::FlowChapter*>(block->element)) out += "C";
        else if (text && text->GetParagraph()) out += text->GetParagraph()->Text().Text();
        else out += "?";
    }
    return out;
}

// Holds a parsed book together with the blocks laid out from it. The blocks point at elements of
// the book, so the destructor deletes them in its body, which runs before the book member is
// destroyed.
struct BlocksOfBook {
    explicit BlocksOfBook(const char* source) : book(FlowBook::ReadText(source)) {}
    ~BlocksOfBook() { Book::DeleteBlocks(blocks); }
    // May be called repeatedly on one object with the same list. The outline is expected to show
    // the latest layout alone, so emitting has to replace earlier blocks, not append to them.
    std::string Emit(const LanguageSet& languages, bool showMessages = true, bool showComments = false) {
        book->EmitBookBlocks(blocks, true, showMessages, showComments, languages);
        return BlockOutline(blocks);
    }
    std::unique_ptr<FlowBook> book;
    List blocks;
};

// One layout request: the source, the languages to show, whether ::c comments appear, and the
// outline expected.
struct EmitCase {
    const char* source;
    LanguageSet languages;
    bool showComments;
    const char* outline;
};

TEST(FlowBookBlocksTest, EmitsBlocksInReadingOrder) {
    const LanguageSet english = LanguagesOf({kLanguageEnglish});
    const LanguageSet both = LanguagesOf({kLanguageEnglish, kLanguageGerman});
    // The style case shows when text runs on: the plain paragraph "Two" continues "One", which has
    // style=text, and so gets "~", while style=normal makes "Three" start afresh. The two title
    // cases share one source, and the languages alone decide whether "Titel" appears.
    const EmitCase cases[] = {
        {"::book(#b)\n\n::chapter(#c)\n\nOne\n\nTwo\n", english, false, "B C One Two"},
        // The translation of a heading laid out next to it does not break again.
        {"::book(#b)\n\n::chapter(#c)\n\n::h1_en\nTitle\n\n::h1_de\nTitel\n", both, false, "B C |Title Titel"},
        {"::book(#b)\n\n::chapter(#c)\n\n::h1_en\nTitle\n\n::h1_de\nTitel\n", english, false, "B C |Title"},
        {"::book(#b)\n\n::chapter(#c)\n\n::p style=text\nOne\n\n::p\nTwo\n\n::p style=normal\nThree\n", english,
         false, "B C One ~Two Three"},
        {"::book(#b)\n\n::chapter(#c)\n\nOne\n\n::c\nRemark\n", english, false, "B C One"},
        {"::book(#b)\n\n::chapter(#c)\n\nOne\n\n::c\nRemark\n", english, true, "B C One Remark"},
        // Neutral layouts take English.
        {"::book(#b)\n\n::chapter(#c)\n\n::en\nOne\n", LanguagesOf({kLanguageNeutral}), false, "B C One"},
    };
    for (const EmitCase& c : cases) {
        SCOPED_TRACE(c.source);
        BlocksOfBook b(c.source);
        EXPECT_EQ(b.Emit(c.languages, true, c.showComments), c.outline);
        // Every source here opens with a book and a chapter, so blocks 0 and 1 are those two and
        // block 2 is the first with text. Text is what counts as a position.
        EXPECT_FALSE(Book::BlockAt(b.blocks, 0)->countsAsPosition);
        EXPECT_FALSE(Book::BlockAt(b.blocks, 1)->countsAsPosition);
        EXPECT_TRUE(Book::BlockAt(b.blocks, 2)->countsAsPosition);
    }
}

TEST(FlowBookBlocksTest, MessagesGetOneErrorParagraph) {
    BlocksOfBook b("::book(#b)\n\n::chapter(#c)\n\n::p align=up\nOne\n\nTwo\n");
    const LanguageSet english = LanguagesOf({kLanguageEnglish});
    EXPECT_EQ(b.Emit(english), "B C One align must be left, right, or center Two");
    // Emitting again must not add a second error paragraph for the same message.
    EXPECT_EQ(b.Emit(english), "B C One align must be left, right, or center Two");
    EXPECT_EQ(b.Emit(english, false), "B C One Two");
    // The error paragraph is a child of the faulty paragraph. After three layouts there is still
    // exactly one, and the layout without messages left it out of the blocks without removing it.
    EXPECT_EQ(b.book->ChildAt(0)->ChildAt(0)->ChildCount(), 1);
}

TEST(FlowBookBlocksTest, ANoteOfASkippedElementStillShows) {
    BlocksOfBook b("::book(#b)\n\n::chapter(#c)\n\n::de\nDeutsch\n\n::en\nEnglish\n");
    auto* note = new FlowPara();
    note->source.AssignText("My note");
    note->SetNote(true);
    // The note hangs below the German paragraph, which an English layout skips. Skipping an
    // element must therefore not skip its notes, and the note appears where that paragraph would
    // have stood.
    b.book->ChildAt(0)->ChildAt(0)->AddChild(note);
    EXPECT_EQ(b.Emit(LanguagesOf({kLanguageEnglish})), "B C My note English");
}

TEST(FlowBookBlocksTest, TitlesForTheRunningHeader) {
    BlocksOfBook b("::book(#b) title=\"The Book\"\n\n::chapter(#c)\n\n::h2\nFirst\nchapter\n\nBody\n");
    b.Emit(LanguagesOf({kLanguageEnglish}));
    String8 title("unchanged");
    EXPECT_TRUE(Book::BlockAt(b.blocks, 0)->GetTitle(title));
    EXPECT_STREQ(title.Text(), "The Book");
    // A chapter block supplies no title, although it has a heading; the title comes from the
    // heading's own block, at index 2.
    EXPECT_FALSE(Book::BlockAt(b.blocks, 1)->GetTitle(title));
    EXPECT_TRUE(Book::BlockAt(b.blocks, 2)->GetTitle(title));
    // The heading's source spans two lines, but a running header has one, so the line break must
    // be gone.
    EXPECT_EQ(std::string(title.Text()).find('\n'), std::string::npos);
    // Set back to a known text, because title still holds the heading. Otherwise the last
    // comparison could not show that a block without a title leaves the argument alone.
    title.AssignText("unchanged");
    EXPECT_FALSE(Book::BlockAt(b.blocks, 3)->GetTitle(title));
    EXPECT_STREQ(title.Text(), "unchanged");
    EXPECT_DOUBLE_EQ(dynamic_cast<BookBlockText*>(Book::BlockAt(b.blocks, 2))->GetFontScale(), 1.3);
}

TEST(FlowBookBlocksTest, BookFieldsInTheText) {
    // The title exists only in German; an English layout still shows it.
    BlocksOfBook b("::book(#b) title_de=Buch author=Me\n\n::chapter(#c)\n\nSee #title# by #author#, not #series#\n");
    // A field the book does not set stays as typed, marks included, so #series# remains visible in
    // the text.
    EXPECT_EQ(b.Emit(LanguagesOf({kLanguageEnglish})), "B C See Buch by Me, not #series#");
}

}  // namespace
