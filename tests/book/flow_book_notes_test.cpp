// Locations in a book (chapter keys and position numbers shared by translations) and
// notes copied out to a notes book and attached back at their places.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/book/book_attribute.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"

namespace {

using Book::Flow;
using Book::FlowBook;
using Book::FlowChapter;
using Book::FlowPara;

// Takes ownership of the book that ReadText returns, so a test that stops early still frees it.
std::unique_ptr<FlowBook> ReadNotesBookText(const char* text) { return std::unique_ptr<FlowBook>(FlowBook::ReadText(text)); }

// Gives null when the child at this index is not a chapter.
FlowChapter* ChapterAt(FlowBook* book, int index) { return dynamic_cast<FlowChapter*>(book->ChildAt(index)); }

LanguageSet OnlyLanguage(LanguageId id) {
    LanguageSet set;
    set.Add(id);
    return set;
}

// Counts the given flow itself if it is a note, and then everything below it at any depth.
int CountNotes(const Flow* flow) {
    int count = flow->IsNote() ? 1 : 0;
    for (int i = 0; i < flow->ChildCount(); ++i) count += CountNotes(flow->ChildAt(i));
    return count;
}

TEST(FlowBookNotesTest, ChapterKeysAndPositions) {
    auto book = ReadNotesBookText(
        "::book(#b)\n\n::chapter(#named)\n\nOne\n\n"
        "::chapter\n\nPlain\n\n::p(#p1)\nSecond\n\n"
        "::chapter\n\nNo ids\n\n"
        "::chapter(#lang)\n\n::en\nEnglish\n\n::de\nDeutsch\n\n::en\nEnglish again\n\n::p\nBoth\n");
    // A chapter's key is its own ID. Without one it is the ID of an element inside, here p1
    // although that is the second paragraph, and failing that "ch_auto_" with the chapter's number
    // counted from 1.
    EXPECT_STREQ(FlowBook::ChapterKey(ChapterAt(book.get(), 0)).Text(), "named");
    EXPECT_STREQ(FlowBook::ChapterKey(ChapterAt(book.get(), 1)).Text(), "p1");
    EXPECT_STREQ(FlowBook::ChapterKey(ChapterAt(book.get(), 2)).Text(), "ch_auto_3");

    FlowChapter* chapter = ChapterAt(book.get(), 3);
    // Positions count separately for each language, so translations share a number: "English" and
    // "Deutsch" are both 1 and "English again" is 2. "Both" has no language and comes after the
    // highest number so far, which makes it 3.
    const int expected[] = {1, 1, 2, 3};
    for (int i = 0; i < chapter->ChildCount(); ++i) {
        String8 key;
        int position = -1;
        ASSERT_TRUE(FlowBook::LocationOf(chapter, chapter->ChildAt(i), key, position));
        EXPECT_STREQ(key.Text(), "lang");
        EXPECT_EQ(position, expected[i]) << i;
    }
    String8 key;
    int position = 7;
    // The first chapter does not lie inside this one, so there is no location, and the position
    // must keep the 7 it was given.
    EXPECT_FALSE(FlowBook::LocationOf(chapter, book->ChildAt(0), key, position));
    EXPECT_EQ(position, 7);

    struct FindCase {
        int position;
        LanguageId language;
        const char* source;
    };
    // Position 0 finds the first element in the wanted language, which for German means passing
    // over "English". Position 5 is beyond the end and gives the last element, "Both", which suits
    // either language.
    const FindCase cases[] = {
        {0, kLanguageEnglish, "English"},       {1, kLanguageGerman, "Deutsch"},
        {2, kLanguageEnglish, "English again"}, {5, kLanguageEnglish, "Both"},
        {0, kLanguageGerman, "Deutsch"},
    };
    for (const FindCase& c : cases) {
        Flow* found = book->FindLocation(String8("lang"), c.position, OnlyLanguage(c.language));
        auto* para = dynamic_cast<FlowPara*>(found);
        ASSERT_NE(para, nullptr) << c.position;
        EXPECT_STREQ(para->source.Text(), c.source) << c.position;
    }
    // The ID of the book finds the book itself, whatever the position. An unknown key finds
    // nothing.
    EXPECT_EQ(book->FindLocation(String8("b"), 3, OnlyLanguage(kLanguageEnglish)), book.get());
    EXPECT_EQ(book->FindLocation(String8("nowhere"), 1, OnlyLanguage(kLanguageEnglish)), nullptr);
}

TEST(FlowBookNotesTest, NotesGoOutToANotesBookAndComeBack) {
    const char* source = "::book(#b)\n\n::chapter(#c)\n\nFirst\n\nSecond\n\n::chapter(#d)\n\nThird\n";
    auto book = ReadNotesBookText(source);
    // A book without notes still gives a notes book, marked as such but empty, so callers need not
    // check for null.
    std::unique_ptr<FlowBook> empty(book->MakeNotesBook());
    EXPECT_TRUE(empty->notes);
    EXPECT_EQ(empty->ChildCount(), 0);

    auto* note = new FlowPara();
    note->source.AssignText("Look here");
    note->SetNote(true);
    // A note hangs below the paragraph it belongs to, here "Second", and this place becomes the
    // location "c+2" in the notes book.
    ChapterAt(book.get(), 0)->ChildAt(1)->AddChild(note);
    std::unique_ptr<FlowBook> notesBook(book->MakeNotesBook());
    ASSERT_EQ(notesBook->ChildCount(), 1);
    EXPECT_STREQ(notesBook->element.id.Text(), "b");
    // The copy is an ordinary paragraph in the notes book. Its place is kept in the loc attribute.
    EXPECT_FALSE(notesBook->ChildAt(0)->IsNote());
    EXPECT_STREQ(notesBook->ChildAt(0)->element.attributes.GetText(Book::kAttrLoc).Text(), "c+2");

    // Notes standing directly in the notes book are attached each time.
    auto fresh = ReadNotesBookText(source);
    // Starts as true to show that AttachNotes also clears the flag when every place is found.
    bool missing = true;
    fresh->AttachNotes(notesBook.get(), &missing);
    fresh->AttachNotes(notesBook.get(), &missing);
    EXPECT_FALSE(missing);
    // Two calls leave two notes, because these copies stand directly in the notes book and not in
    // a chapter.
    EXPECT_EQ(CountNotes(ChapterAt(fresh.get(), 0)->ChildAt(1)), 2);

    // Notes read from a notes source stand in its chapters: once each, however often.
    auto read = ReadNotesBookText(
        "::book(#b_notes)\n\n::p loc=c+2\nLook here\n\n::p loc=d\nAt the chapter start\n\n::p loc=zz+1\nLost\n");
    // The ending "_notes" of the book ID marks the source as a notes book.
    ASSERT_TRUE(read->notes);
    auto target = ReadNotesBookText(source);
    target->AttachNotes(read.get(), &missing);
    target->AttachNotes(read.get(), &missing);
    // Chapter zz does not exist, so its note is reported as missing while the other two are still
    // attached.
    EXPECT_TRUE(missing);
    EXPECT_EQ(CountNotes(ChapterAt(target.get(), 0)->ChildAt(1)), 1);
    // A location without a number, "loc=d", means the first element of the chapter.
    EXPECT_EQ(CountNotes(ChapterAt(target.get(), 1)->ChildAt(0)), 1);
    // Notes are not written back with the book.
    String8 text;
    FlowBook::SourceTextOf(target.get(), text);
    EXPECT_EQ(std::string(text.Text()).find("Look here"), std::string::npos);
}

}  // namespace
