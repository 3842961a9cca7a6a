// Text runs and book images: clones own their data, the markup each style writes, and
// which link targets leave the book.
#include <gtest/gtest.h>

#include <memory>

#include "book/go_diagram_fixture.h"
#include "core/book/paragraph.h"
#include "core/book/text_run.h"
#include "core/settings/language.h"

namespace {

using namespace Book;

// The copy is made through the base class, and the cast shows that it kept its real type along
// with the range, style and scale.
TEST(TextRun, CloneCopiesRangeAndData) {
    TextRunWithStyle style(2, 5, 3, 1.5);
    std::unique_ptr<TextRun> copy(style.Clone());
    auto* s = dynamic_cast<TextRunWithStyle*>(copy.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->start, 2);
    EXPECT_EQ(s->end, 5);
    EXPECT_EQ(s->style, 3);
    EXPECT_EQ(s->scale, 1.5);
}

// The original's labels are cleared and the run destroyed before the copy is read, so a copy that
// shared them would have lost its "A". The range [0,0) is empty: a diagram run need not cover any
// characters.
TEST(TextRun, DiagramCloneOwnsItsDiagram) {
    GoDiagram diagram;
    diagram.AddLabel('A', diagram_test::Pt("D4"));
    auto run = std::make_unique<TextRunWithDiagram>(0, 0, diagram);
    std::unique_ptr<TextRun> copy(run->Clone());
    run->diagram.labels.Clear();
    run.reset();
    auto* d = dynamic_cast<TextRunWithDiagram*>(copy.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->diagram.LabelLetterAt(diagram_test::Pt("D4")), 'A');
    EXPECT_TRUE(d->IsTappable());
}

// Only the English caption of the original is changed before it is destroyed. The copy must still
// give both languages, which a clone of the current language's text alone would not.
TEST(TextRun, ImageCloneKeepsBothCaptions) {
    Image image(String8("a.png"));
    image.caption.Set(kLanguageEnglish, String8("Stones"));
    image.caption.Set(kLanguageGerman, String8("Steine"));
    auto run = std::make_unique<TextRunWithImage>(1, 1, image);
    std::unique_ptr<TextRun> copy(run->Clone());
    run->image.caption.Set(kLanguageEnglish, String8("changed"));
    run.reset();
    auto* i = dynamic_cast<TextRunWithImage*>(copy.get());
    ASSERT_NE(i, nullptr);
    EXPECT_STREQ(i->image.caption.Get(kLanguageEnglish).Text(), "Stones");
    EXPECT_STREQ(i->image.caption.Get(kLanguageGerman).Text(), "Steine");
}

struct StyleMarkupCase {
    int style;
    const char* markupOpen;
    const char* markupClose;
    const char* markdownOpen;
    const char* markdownClose;
};

// The closing marks mirror the opening ones, so style 3 opens with "__**" and closes with "**__"
// and the pairs nest. Markdown writes italics with one underscore where the book's markup uses
// two. The last three styles have no marks in either form.
const StyleMarkupCase kStyleMarkup[] = {
    {1, "**", "**", "**", "**"},
    {2, "__", "__", "_", "_"},
    {3, "__**", "**__", "_**", "**_"},
    {11, "", "", "", ""},
    {19, "", "", "", ""},
    {0, "", "", "", ""},
};

TEST(TextRun, StyleMarkup) {
    Paragraph paragraph;
    for (const auto& c : kStyleMarkup) {
        SCOPED_TRACE(c.style);
        TextRunWithStyle run(0, 1, c.style, 1.0);
        String8 open, close, mdOpen, mdClose;
        // The last argument chooses the closing mark; the same run writes both ends.
        run.WriteMarkup(paragraph, open, false);
        run.WriteMarkup(paragraph, close, true);
        run.WriteMarkdown(paragraph, mdOpen, false);
        run.WriteMarkdown(paragraph, mdClose, true);
        EXPECT_STREQ(open.Text(), c.markupOpen);
        EXPECT_STREQ(close.Text(), c.markupClose);
        EXPECT_STREQ(mdOpen.Text(), c.markdownOpen);
        EXPECT_STREQ(mdClose.Text(), c.markdownClose);
    }
}

TEST(TextRun, OtherKindsWriteNoMarkup) {
    Paragraph paragraph;
    TextRunWithLink link(0, 1, String8("r1"), true);
    TextRunWithPoint point(0, 1, 304);
    TextRunWithElement element(0, 1, String8("a"), String8(" href=x"));
    // The casts give the list one element type, which cannot be deduced from three different
    // pointer types.
    for (const TextRun* run : {static_cast<const TextRun*>(&link), static_cast<const TextRun*>(&point),
                               static_cast<const TextRun*>(&element)}) {
        // Both writers append to the same string, one for the opening and one for the closing
        // mark, so a single check covers them.
        String8 out;
        run->WriteMarkup(paragraph, out, false);
        run->WriteMarkdown(paragraph, out, true);
        EXPECT_TRUE(out.IsEmpty());
    }
    EXPECT_TRUE(link.IsTappable());
    EXPECT_FALSE(point.IsTappable());
    EXPECT_FALSE(element.IsTappable());
}

TEST(TextRun, ExternalLinks) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org", true}, {"https://example.org", true}, {"mailto:a@b.c", true},
        {"kovaldi://games?player=x", true}, {"HTTP://example.org", false}, {"r12", false}, {"", false},
    };
    for (const auto& [target, external] : cases) {
        SCOPED_TRACE(target);
        EXPECT_EQ(IsExternalLink(TextRunWithLink(0, 1, String8(target), true)), external);
    }
}

// An image made from a file name starts without border and shadow, while a default one has both.
TEST(BookImage, DefaultsAndFileNames) {
    Image plain;
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_TRUE(plain.border);
    EXPECT_TRUE(plain.shadow);
    EXPECT_FALSE(plain.fill);
    EXPECT_EQ(plain.width, 0);
    Image named(String8("a.png"));
    EXPECT_STREQ(named.url.Text(), "a.png");
    EXPECT_EQ(named.scale, 1.0);
    EXPECT_FALSE(named.border);
    EXPECT_FALSE(named.shadow);
    // Swap exchanges the url and the flags together: named now has the border and plain the file
    // name.
    named.Swap(plain);
    EXPECT_TRUE(named.border);
    EXPECT_STREQ(plain.url.Text(), "a.png");
}

}  // namespace
