// Paragraph elements: reading their attributes with the chapter's running style and
// spacing, the level defaults, storing back, icons and the links of their text.
#include <gtest/gtest.h>

#include <string>

#include "book/book_source_text.h"
#include "core/base/file_stream.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_para.h"
#include "core/book/text_run.h"

namespace {

using Book::FlowBook;
using Book::FlowChapter;
using Book::FlowPara;

// Reads each element of the source as the loader does: chapters under the book, the
// paragraphs under the current chapter, each read into its flow after the one before.
struct ParaBook {
    // With withChapter false there is no chapter until the source opens one, so paragraphs before
    // that go straight under the book.
    explicit ParaBook(const std::string& source, bool withChapter = true) {
        if (withChapter) NewChapter();
        for (auto& element : book_test::ReadSource(source)) {
            if (element->type == Book::kElementChapter) {
                NewChapter();
                // Swap moves the parsed content into the flow. The chapter is not put in paras, so
                // the indexes the tests use count paragraphs only.
                chapter->element.Swap(*element);
                continue;
            }
            auto* para = new FlowPara();
            para->element.Swap(*element);
            if (chapter) chapter->AddChild(para);
            else book.AddChild(para);
            // Reading comes after the paragraph is in the tree and after all earlier ones have
            // been read, because style and spacing run on from one to the next. Reading them in a
            // separate order would change the effective values.
            para->ReadAttributes(para->element, &book);
            paras.push_back(para);
        }
    }
    void NewChapter() {
        chapter = new FlowChapter();
        book.AddChild(chapter);
        // The book has to point at the new chapter before the next paragraph is read, as
        // ReadAttributes gets only the element and the book.
        book.currentChapter = chapter;
    }
    std::string Stored(int index) {
        // The typed fields go back into the element's attributes first. WriteSource writes the
        // element, so without this step a change to a field would not show in the text.
        paras[index]->StoreAttributes();
        FileStream out(FileStream::kTextOutput);
        paras[index]->element.WriteSource(out);
        out.Flush();
        return out.outputText.Text();
    }

    FlowBook book;
    FlowChapter* chapter = nullptr;
    std::vector<FlowPara*> paras;
};

struct LevelCase {
    const char* type;
    int align;
    bool pageBreak;
    bool columnBreak;
    bool keep;
    // The compact pair is what SpaceBefore and SpaceAfter answer for true, the first pair what
    // they answer for false.
    int before, after, compactBefore, compactAfter;
    double fontScale;
};

TEST(FlowParaTest, LevelsTakeTheirDefaults) {
    const LevelCase cases[] = {
        {"h1", 1, true, false, true, 0, 12, 2, 8, 1.65},
        {"h2", 1, true, false, true, 12, 8, 8, 6, 1.3},
        {"h3", 0, false, true, true, 16, 4, 10, 4, 1.05},
        {"h4", 0, false, false, true, 16, 4, 10, 4, 1.0},
        {"h5", 0, false, false, true, 12, 4, 8, 4, 1.0},
        {"s1", 1, false, false, false, 14, 16, 9, 10, 1.3},
        {"s2", 1, false, false, true, 12, 12, 8, 8, 1.22},
        {"p", 0, false, false, false, 8, 8, 4, 4, 1.0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.type);
        ParaBook b(std::string("::") + c.type + "\nSome text\n");
        const FlowPara& p = *b.paras[0];
        EXPECT_EQ(p.align, c.align);
        EXPECT_EQ(p.pageBreak, c.pageBreak);
        EXPECT_EQ(p.columnBreak, c.columnBreak);
        EXPECT_EQ(p.keepWithNext, c.keep);
        EXPECT_EQ(p.SpaceBefore(false), c.before);
        EXPECT_EQ(p.SpaceAfter(false), c.after);
        EXPECT_EQ(p.SpaceBefore(true), c.compactBefore);
        EXPECT_EQ(p.SpaceAfter(true), c.compactAfter);
        EXPECT_DOUBLE_EQ(p.FontScale(), c.fontScale);
        EXPECT_TRUE(p.element.messages.IsEmpty());
        // Defaults are not written back.
        std::string stored = b.Stored(0);
        // A stored attribute is written as name=value and the sample text has no equals sign, so
        // finding none proves that no default was stored.
        EXPECT_EQ(stored.find('='), std::string::npos) << stored;
        // "Some text" has nine characters, so the tail is compared and the element's head may have
        // any form. A stored text shorter than that would make substr throw.
        EXPECT_EQ(stored.substr(stored.size() - 9), "Some text");
    }
}

TEST(FlowParaTest, BreakNoneOnAHeadingIsKeptAndStoredBack) {
    // An h1 breaks the page by default. The none is therefore a departure from the default and has
    // to be stored, or the next reading would bring the page break back.
    ParaBook b("::h1 break=none\nTitle\n");
    EXPECT_FALSE(b.paras[0]->pageBreak);
    EXPECT_FALSE(b.paras[0]->columnBreak);
    EXPECT_NE(b.Stored(0).find("break=none"), std::string::npos);
}

struct StyleCase {
    const char* source;
    int first, hanging, right;
    int before, after;
    const char* text;
};

TEST(FlowParaTest, StylesSetIndentsAndSpacing) {
    // A block without tabs gets 20 on all three indents, as in the spaceBefore case, and one with
    // two tabs gets 40. leftIndent=10 then replaces the first and hanging indents but leaves the
    // right one at 40. In the same way rightIndent=2 wins over blockIndent=7 on its own side. The
    // doubled backslashes put a backslash and a t in the source, which the reader turns into a
    // tab.
    const StyleCase cases[] = {
        {"::p style=block\n\\t\\tQuoted\n", 40, 40, 40, 8, 8, "Quoted"},
        {"::p style=block leftIndent=10\n\\t\\tQuoted\n", 10, 10, 40, 8, 8, "Quoted"},
        {"::p style=indent\nIndented\n", 20, 20, 0, 8, 8, "Indented"},
        {"::p style=hanging\nHanging\n", 0, 20, 0, 2, 2, "Hanging"},
        {"::p style=hanging\n\\tHanging\n", 20, 40, 0, 2, 2, "Hanging"},
        {"::p style=bullet\nItem\n", 0, 0, 0, 5, 2, "Item"},
        {"::p style=block spaceBefore=3\nQuoted\n", 20, 20, 20, 3, 8, "Quoted"},
        {"::p blockIndent=7 rightIndent=2\nPlain\n", 7, 7, 2, 8, 8, "Plain"},
        // Only the styles that indent take the tabs off.
        {"::p\n\\tTabbed\n", 0, 0, 0, 8, 8, "\tTabbed"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.source);
        ParaBook b(c.source);
        const FlowPara& p = *b.paras[0];
        EXPECT_EQ(p.firstIndent, c.first);
        EXPECT_EQ(p.hangingIndent, c.hanging);
        EXPECT_EQ(p.rightIndent, c.right);
        EXPECT_EQ(p.SpaceBefore(false), c.before);
        EXPECT_EQ(p.SpaceAfter(false), c.after);
        EXPECT_STREQ(p.source.Text(), c.text);
    }
}

TEST(FlowParaTest, StyleAndSpacingRunOnThroughTheChapter) {
    // The indexes run One 0, Two 1, h2 2, Three 3, Four 4, h3 5, Five 6, Six 7, Seven 8, Eight 9.
    // The text style set by One lasts through the h2 to Three. Four has its own block style, and
    // from the h3 on the style is 0.
    ParaBook b(
        "::p style=text\nOne\n\n::p\nTwo\n\n::h2\nHeading\n\n::p\nThree\n\n"
        "::p style=block\nFour\n\n::h3\nHeading\n\n::p\nFive\n\n"
        "::p paraSpacing=3\nSix\n\n::p\nSeven\n\n::chapter #next\n\n::p\nEight\n");
    const int expected[] = {Book::kParaStyleText, Book::kParaStyleText, Book::kParaStyleText, Book::kParaStyleText,
                            Book::kParaStyleBlock, 0,                   0,                   0,
                            0,                    0};
    // This must stop the test when it fails, since the lines below index up to 9.
    ASSERT_EQ(b.paras.size(), 10u);
    for (size_t i = 0; i < b.paras.size(); ++i) EXPECT_EQ(b.paras[i]->effectiveStyle, expected[i]) << i;
    // paraSpacing=3 on Six sets the space on both sides and runs on to Seven, while Five, read
    // before it, keeps the default 8.
    EXPECT_EQ(b.paras[7]->SpaceBefore(false), 3);
    EXPECT_EQ(b.paras[8]->SpaceAfter(false), 3);
    EXPECT_EQ(b.paras[6]->SpaceAfter(false), 8);
    // A new chapter starts without the spacing.
    EXPECT_EQ(b.paras[9]->effectiveParaSpacing, -1);
    EXPECT_FALSE(b.paras[2]->joinable);
    EXPECT_TRUE(b.paras[3]->joinable);
}

struct MessageCase {
    const char* source;
    const char* message;
    const char* text;
};

TEST(FlowParaTest, BadValuesAndBlankTextGiveOneMessage) {
    const MessageCase cases[] = {
        {"::p\n   \n", "paragraphs can't be empty", "EMPTY PARAGRAPH"},
        {"::p style=fancy\nText\n", "style must be normal, text, block, indent, hanging, or bullet", "Text"},
        {"::h1 align=middle\nText\n", "align must be left, right, or center", "Text"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.source);
        ParaBook b(c.source);
        // The whole message text is compared, so a second message or a trailing line break would
        // fail too.
        EXPECT_STREQ(b.paras[0]->element.messages.Text(), c.message);
        EXPECT_STREQ(b.paras[0]->source.Text(), c.text);
    }
    // A value that can't be read leaves the level's default in place: an h1 stays centred, which
    // is 1, and does not fall back to left.
    ParaBook centred("::h1 align=middle\nText\n");
    EXPECT_EQ(centred.paras[0]->align, 1);
}

TEST(FlowParaTest, TypedFieldsAreStoredBack) {
    ParaBook b("::p align=right keepWithNext=1 scale=1.5 box=1 hint=1 href=http://x.org spaceAfter=4 "
               "paraSpacing=6 ref=d1 style=indent\nText\n");
    const FlowPara& p = *b.paras[0];
    EXPECT_EQ(p.align, 2);
    EXPECT_TRUE(p.box);
    EXPECT_EQ(p.BoxInset(), 5);
    EXPECT_TRUE(p.HasLeadingIcon());
    std::string stored = b.Stored(0);
    // Some values come back in another form than they were given: scale=1.5 is stored quoted with
    // two decimals, and the address gets quotes.
    for (const char* part : {"align=right", "keepWithNext=1", "scale=\"1.50\"", "box=1", "hint=1", "href=\"http://x.org\"",
                             "spaceAfter=4", "paraSpacing=6", "ref=d1", "style=indent"})
        EXPECT_NE(stored.find(part), std::string::npos) << part << " in " << stored;

    // A paragraph built in code has no source to fall back on, so StoreAttributes must supply the
    // element type as well. Level 2 is one past h1. An h2 is centred by default, so align 0 is
    // stored as left, while its page break is the default and stays out.
    FlowPara made;
    made.SetLevel(2);
    made.align = 0;
    made.StoreAttributes();
    EXPECT_EQ(made.element.type, Book::kElementH1 + 1);
    EXPECT_STREQ(made.element.attributes.GetText(Book::kAttrAlign).Text(), "left");
    EXPECT_FALSE(made.element.attributes.Has(Book::kAttrBreak));
}

TEST(FlowParaTest, NoteAndHintAddTheirIconOnce) {
    // The blank text gives the paragraph its placeholder, which changes to EMPTY NOTE once it is a
    // note.
    ParaBook b("::p\n \n");
    FlowPara& p = *b.paras[0];
    p.SetNote(true);
    p.SetNote(true);
    p.SetHint(true);
    EXPECT_STREQ(p.source.Text(), "EMPTY NOTE");
    int icons = 0;
    // Each image run adds one. Three calls give two icons, one for the note and one for the hint,
    // because the repeated SetNote adds nothing.
    for (Book::TextRun* run : p.paragraph.Runs()) icons += dynamic_cast<Book::TextRunWithImage*>(run) != nullptr;
    EXPECT_EQ(icons, 2);
    // Preparing the text must keep an icon as the first run, ahead of the words.
    p.PrepareText(p.GetLanguages());
    ASSERT_FALSE(p.paragraph.Runs().empty());
    EXPECT_NE(dynamic_cast<Book::TextRunWithImage*>(p.paragraph.Runs()[0]), nullptr);
}

struct LinkCase {
    const char* target;
    bool valid;
};

TEST(FlowParaTest, LinksAreValidForAddressesElementsAndLanguages) {
    // An ID counts wherever it is in the book: "here" is the paragraph holding the link and
    // "other" lies in the next chapter. "de" and "en_ja" are no IDs here but name languages, and
    // "zz" and "nowhere" are neither.
    const LinkCase cases[] = {
        {"mailto:x", true}, {"http://example.org", true}, {"other", true},  {"here", true},
        {"de", true},       {"en_ja", true},              {"zz", false},    {"nowhere", false},
        // Application links work like web links, so they are not shown as broken.
        {"kovaldi:open", true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.target);
        std::string source = std::string("::chapter(#first)\n\n::p(#here)\nSee <a href=") + c.target +
                             ">there</a> now\n\n::chapter\n\n::p(#other)\nElsewhere\n";
        // The source opens its own chapters, so no extra one is put before them.
        ParaBook b(source, false);
        FlowPara& p = *b.paras[0];
        // The text is prepared only after the whole source has been read. Otherwise the link to
        // "other", which comes later, would find no element.
        p.PrepareText(p.GetLanguages());
        Book::TextRunWithLink* link = nullptr;
        for (Book::TextRun* run : p.paragraph.Runs())
            if (auto* l = dynamic_cast<Book::TextRunWithLink*>(run)) link = l;
        ASSERT_NE(link, nullptr);
        EXPECT_STREQ(link->target.Text(), c.target);
        EXPECT_EQ(link->valid, c.valid);
        // The run covers just the words between the tags.
        EXPECT_STREQ(p.paragraph.RunText(*link).Text(), "there");
    }
}

TEST(FlowParaTest, LinksOutsideAChapterAreNotValid) {
    // No chapter is made here, so the paragraph's owner is the book. The same mailto target is
    // valid in the test above, where the paragraph is in a chapter.
    ParaBook b("::p href=mailto:x\nabc\n", false);
    FlowPara& p = *b.paras[0];
    p.PrepareText(p.GetLanguages());
    ASSERT_FALSE(p.paragraph.Runs().empty());
    auto* link = dynamic_cast<Book::TextRunWithLink*>(p.paragraph.Runs()[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->start, 0);
    // The href attribute makes the whole text one link. The end is exclusive, so "abc" runs from 0
    // to 3.
    EXPECT_EQ(link->end, 3);
    EXPECT_FALSE(link->valid);
}

}  // namespace
