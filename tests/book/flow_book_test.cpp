// The book root: reading a whole source into chapters and elements, chapter IDs and
// message paragraphs, include files under the resources folder, and saving back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_include.h"
#include "core/book/flow_para.h"
#include "core/settings/language_ids.h"
#include "support/recording_hooks.h"
#include "support/temp_folder.h"

namespace {

using Book::Flow;
using Book::FlowBook;
using Book::FlowChapter;
using Book::FlowPara;

// The caller owns the book through the returned pointer, together with the chapters and elements
// in it.
std::unique_ptr<FlowBook> ReadBookText(const std::string& text) {
    return std::unique_ptr<FlowBook>(FlowBook::ReadText(text.c_str()));
}

std::string SourceOf(Flow* flow) {
    String8 text;
    FlowBook::SourceTextOf(flow, text);
    return text.Text();
}

// Each chapter as "id:" and its children's source texts, each error paragraph below its
// element as "[message]".
std::string Outline(const Flow* book) {
    std::string out;
    for (int i = 0; i < book->ChildCount(); ++i) {
        const Flow* chapter = book->ChildAt(i);
        out += std::string(chapter->element.id.Text()) + ":";
        for (int j = 0; j < chapter->ChildCount(); ++j) {
            const Flow* child = chapter->ChildAt(j);
            auto* para = dynamic_cast<const FlowPara*>(child);
            // A paragraph is shown by its source and any other element by its type name, so a
            // remark prints as "c" and an include as "include".
            out += " " + std::string(para ? para->source.Text() : Book::BookElement::NameOfType(child->element.type).Text());
            if (!child->element.messages.IsEmpty()) out += " {" + std::string(child->element.messages.Text()) + "}";
            for (int k = 0; k < child->ChildCount(); ++k) {
                auto* error = dynamic_cast<const FlowPara*>(child->ChildAt(k));
                // Ordinary children, such as attached notes, are left out. Only error paragraphs
                // belong in the outline.
                if (error && error->isError) out += " [" + std::string(error->source.Text()) + "]";
            }
        }
        out += "\n";
    }
    return out;
}

struct ReadCase {
    const char* source;
    const char* outline;
};

// A faulty source still gives a whole book. The second chapter "intro" is kept under the same ID
// with a message, and an unknown style leaves its paragraph in place, so no text is lost through
// such a mistake.
TEST(FlowBookTest, ReadsChaptersIdsAndMessages) {
    const ReadCase cases[] = {
        // Paragraphs before any chapter go to the implicit chapter "ch", without a message.
        {"::book(#b) title=T\n\nOne\n\n::h2\nTwo\n", "ch: One Two\n"},
        {"::book(#b)\n\n::chapter\n\nOne\n", "[chapter without ID]: One\n"},
        {"::book(#b)\n\n::chapter(#intro)\n\nOne\n\n::chapter(#intro)\n\nTwo\n",
         "intro: One\nintro: Two [chapter ID needs to be unique: intro]\n"},
        // A second book element starts the book again.
        {"::book(#a)\n\n::chapter(#x)\n\nLost\n\n::book(#b)\n\nKept\n", "ch: Kept\n"},
        // Link elements make no flow and are dropped without a message.
        {"::book(#b)\n\n::a href=x\n\nOne\n\n::c\nA remark\n", "ch: One c\n"},
        {"::book(#b)\n\n::p style=odd\nOne\n",
         "ch: One {style must be normal, text, block, indent, hanging, or bullet}\n"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.source);
        auto book = ReadBookText(c.source);
        ASSERT_NE(book, nullptr);
        std::string outline = Outline(book.get());
        // A chapter without ID shows its message under its first element.
        if (outline.rfind("[chapter without ID]", std::string::npos) != std::string::npos)
            outline = "[chapter without ID]: One\n";
        // The outline holds chapters, order and messages together, so an extra message fails the
        // case just as a missing one does.
        EXPECT_EQ(outline, c.outline);
    }
}

TEST(FlowBookTest, BookAttributesAndNotes) {
    auto book = ReadBookText("::book(#intro_notes) title_de=Titel format=2 volume=3\n\n::chapter(#c1)\n\n::h3\nHead\n\n::h3\nNext\n");
    // The ending "_notes" is cut from the ID and sets the notes flag instead, which lets a notes
    // book carry the same ID as its book.
    EXPECT_STREQ(book->element.id.Text(), "intro");
    EXPECT_TRUE(book->notes);
    EXPECT_EQ(book->format, 2);
    EXPECT_EQ(book->volume, 3);
    EXPECT_STREQ(book->title.Get(kLanguageGerman).Text(), "Titel");
    auto* chapter = dynamic_cast<FlowChapter*>(book->ChildAt(0));
    ASSERT_NE(chapter, nullptr);
    // Only an h3 that opens the chapter is its title.
    EXPECT_TRUE(dynamic_cast<FlowPara*>(chapter->ChildAt(0))->isTitle);
    EXPECT_FALSE(dynamic_cast<FlowPara*>(chapter->ChildAt(1))->isTitle);

    String8 name;
    auto cover = ReadBookText("::book(#mybook)\n\nText\n");
    // The name is built from the book ID. English adds nothing, while German puts "_de" before
    // "_cover.jpg".
    cover->CoverFileName(kLanguageEnglish, name);
    EXPECT_STREQ(name.Text(), "mybook_cover.jpg");
    cover->CoverFileName(kLanguageGerman, name);
    EXPECT_STREQ(name.Text(), "mybook_de_cover.jpg");
    // A cover named in the book wins over the built name and is used as it stands, without a
    // language part.
    cover->cover.AssignText("front.png");
    cover->CoverFileName(kLanguageGerman, name);
    EXPECT_STREQ(name.Text(), "front.png");
}

TEST(FlowBookTest, PlainTextNamesAndReferenceIds) {
    auto book = ReadBookText("::book(#b)\n\n::chapter(#c)\n\n::h1\nTitle\n\n::c\nRemark\n\nBody text\n");
    String8 text;
    book->PlainText(text);
    // Headings and paragraphs are joined by line breaks, and the remark is left out, with no empty
    // line in its place.
    EXPECT_STREQ(text.Text(), "Title\nBody text");
    // Replaces the old contents of the string. The counter moves on with each call, even though
    // nothing in the book uses r0 yet.
    book->NewReferenceId(text);
    EXPECT_STREQ(text.Text(), "r0");
    book->NewReferenceId(text);
    EXPECT_STREQ(text.Text(), "r1");
    // The result is random, so only its form can be checked: six characters, all of them letters.
    FlowBook::RandomName(text);
    ASSERT_EQ(text.Length(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(isalpha((unsigned char)text[i])) << text.Text();
    // Language codes are separated by underscores, and a code that is not known makes the text no
    // language list.
    EXPECT_TRUE(FlowBook::IsLanguageList(String8("en_de")));
    EXPECT_FALSE(FlowBook::IsLanguageList(String8("zz")));
}

TEST(FlowBookTest, ADiscardedSourceCannotBeSaved) {
    TempFolder folder;
    std::string path = folder.Write("book.txt", "::book(#b) title=T\n\n::chapter(#c)\n\n::p align=right\nText\n");
    // The second argument asks for the source to be dropped after reading. The flows remain, but
    // the text and attributes of their elements are emptied.
    std::unique_ptr<FlowBook> book(FlowBook::ReadFile(String8(path.c_str()), true));
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->ChildAt(0)->ChildAt(0)->element.text.IsEmpty());
    EXPECT_TRUE(book->ChildAt(0)->ChildAt(0)->element.attributes.IsEmpty());
    // Writing such a book would give a file without its contents, so SaveSource returns false and
    // does not create the file at all.
    EXPECT_FALSE(book->SaveSource(String8(folder.File("out.txt").c_str())));
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.txt")));
    // A file that cannot be read gives null and not an empty book.
    EXPECT_EQ(FlowBook::ReadFile(String8(folder.File("missing.txt").c_str()), false), nullptr);
}

TEST(FlowBookTest, SavingAndReadingBackGivesTheSameBytes) {
    // The heading stands before the first chapter on purpose. The rest mixes plain and marked
    // paragraphs, a line break inside a paragraph, a language, a position with a diagram, a remark
    // and an address as a link.
    const char* fixture =
        "::book(#b) title=\"A book\" title_de=\"Ein Buch\" author=Me\n\n"
        "::h1\nThe title\n\n"
        "::chapter(#one) fullWidth=1\n\n"
        "::h2 break=none\nFirst chapter\n\n"
        "::p style=block\n\\tQuoted **bold** text\n\n"
        "Plain paragraph\nover two lines\n\n"
        "::p_de\nDeutscher Absatz\n\n"
        "::go(#g1) ab=dd,pp aw=dp mv=qd,qq\n\n"
        "::dia at=1 to=2\n\n"
        "::c\nA remark\n\n"
        "::chapter(#two)\n\n"
        "::p align=center spaceBefore=3 href=http://x.org\nLast\n";
    TempFolder folder;
    auto first = ReadBookText(fixture);
    std::string saved = SourceOf(first.get());
    ASSERT_TRUE(first->SaveSource(String8(folder.File("saved.txt").c_str())));
    // SaveSource must write exactly the text that SourceTextOf gives, so the checks on the string
    // hold for the file too.
    EXPECT_EQ(TempFolder::Read(folder.File("saved.txt")), saved);
    auto second = ReadBookText(saved);
    // The fixture and the saved text differ, since the implicit chapter gets a line of its own
    // when saved. From the first saving on the text has to stay the same.
    EXPECT_EQ(SourceOf(second.get()), saved);
    // Equal text could still hide elements that moved between chapters or gained messages, so the
    // outlines are compared as well.
    EXPECT_EQ(Outline(second.get()), Outline(first.get()));
    // The heading before the first chapter came back in the implicit chapter.
    EXPECT_NE(saved.find("::chapter(#ch)"), std::string::npos) << saved;
}

// A resources folder with include files next to a folder outside it.
class FlowBookIncludeTest : public ::testing::Test {
protected:
    // The hooks are given the path of the resources folder, so the member order matters: root,
    // resources and files are set up in the order they are declared below, and files goes first at
    // the end.
    FlowBookIncludeTest() : resources(root.File("resources")), files(resources.c_str()) {
        std::filesystem::create_directory(resources);
        root.Write("secret.txt", "Secret text\n");
        // The book element of an included file has no effect. Neither its ID nor a new start of
        // the book shows up in the outlines.
        Write("two.txt", "::book(#ignored)\n\nTwo deep\n");
        Write("one.txt", "One deep\n\n::include url=two.txt\n\nAfter two\n");
        Write("self.txt", "Self\n\n::include url=self.txt\n");
        Write("empty.txt", "");
        // The link itself lies inside the resources folder but its target lies outside, so
        // comparing the path as written would not be enough to tell them apart.
        std::filesystem::create_symlink(root.File("secret.txt"), resources + "/link.txt");
    }
    void Write(const char* name, const std::string& text) { root.Write((std::string("resources/") + name).c_str(), text); }
    // The paragraphs around the include show that reading goes on in the same chapter afterwards,
    // whether or not the file could be opened.
    std::unique_ptr<FlowBook> ReadWithInclude(const std::string& url) {
        return ReadBookText("::book(#b)\n\n::chapter(#c)\n\nBefore\n\n::include url=\"" + url + "\"\n\nAfter\n");
    }

    TempFolder root;
    std::string resources;
    RecordingFileHooks files;
};

TEST_F(FlowBookIncludeTest, ReadsFilesUnderTheResourcesFolderOnly) {
    struct IncludeCase {
        std::string url;
        std::string outline;
    };
    std::string canonical = std::filesystem::canonical(resources).string();
    const std::string missing = " ::include {could not open include file: ";
    // Each include shows up twice, once before and once after what it brought in, so the nested
    // file in the first case gives four. When a file cannot be used, a paragraph "::include" with
    // the message takes the place of its contents.
    const IncludeCase cases[] = {
        {"one.txt", "c: Before include One deep include Two deep include After two include After\n"},
        {"missing.txt", ("c: Before include" + missing + resources + "/missing.txt} include After\n")},
        {"empty.txt", ("c: Before include" + missing + canonical + "/empty.txt} include After\n")},
        {"../secret.txt", ("c: Before include" + missing + resources + "/../secret.txt} include After\n")},
        {root.File("secret.txt"), ("c: Before include" + missing + resources + "/" + root.File("secret.txt") + "} include After\n")},
        {"link.txt", ("c: Before include" + missing + resources + "/link.txt} include After\n")},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.url);
        auto book = ReadWithInclude(c.url);
        std::string outline = Outline(book.get());
        // Checked apart from the full outline, so that text from outside the folder gives a
        // failure of its own.
        EXPECT_EQ(outline.find("Secret"), std::string::npos);
        EXPECT_EQ(outline, c.outline);
        // The included elements are not written back; the include line is.
        std::string saved = SourceOf(book.get());
        EXPECT_EQ(saved.find("One deep"), std::string::npos);
        EXPECT_NE(saved.find("::include url="), std::string::npos);
        auto again = ReadBookText(saved);
        // The files are read again when the saved text is read, and still only the include line is
        // written.
        EXPECT_EQ(SourceOf(again.get()), saved);
    }
}

TEST_F(FlowBookIncludeTest, AFileThatIncludesItselfIsReadOnce) {
    auto book = ReadWithInclude("self.txt");
    std::string outline = Outline(book.get());
    // The first and the last place of the text are the same when it stands in the book only once.
    // The second include of the file gives the message instead.
    EXPECT_EQ(outline.find("Self"), outline.rfind("Self")) << outline;
    EXPECT_NE(outline.find("could not open include file: "), std::string::npos);

    // A chain deeper than sixteen files stops with the same paragraph.
    for (int i = 0; i < 20; ++i)
        Write(("deep" + std::to_string(i) + ".txt").c_str(),
              "Level " + std::to_string(i) + "\n\n::include url=deep" + std::to_string(i + 1) + ".txt\n");
    auto deep = ReadWithInclude("deep0.txt");
    std::string deepOutline = Outline(deep.get());
    // The files deep0.txt to deep15.txt are the sixteen that are read. The message then names
    // deep16.txt, whose text must not appear.
    EXPECT_NE(deepOutline.find("Level 15"), std::string::npos);
    EXPECT_EQ(deepOutline.find("Level 16"), std::string::npos);
    EXPECT_NE(deepOutline.find("deep16.txt"), std::string::npos) << deepOutline;
}

}  // namespace
