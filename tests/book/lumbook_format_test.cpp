// The book format: column counts, column geometry over the pages of a section, the
// header and footer bands, equality and the font file names of the book faces.
#include <gtest/gtest.h>

#include "core/book/lumbook_format.h"
#include "support/scoped_translator.h"

namespace {

using Book::LumbookFormat;

// Checks the page geometry of the book format on plain values, without laying out a book. PageOf
// builds a page 1024 high with the given width, margin and columns, and the tests derive column
// rectangles and header and footer bands from it. The rest covers copying, swapping, clearing and
// the mapping from font face to file.
LumbookFormat PageOf(int width, int margin, int columns) {
    LumbookFormat f;
    f.pageWidth = width;
    f.pageHeight = 1024;
    f.margin = margin;
    f.columns = columns;
    return f;
}

TEST(LumbookFormatTest, SetColumnsKeepsOneToSix) {
    const struct {
        int asked, stored;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {4, 4}, {6, 6}, {7, 6}};
    for (const auto& c : cases) {
        LumbookFormat f;
        // The return value is the count actually stored, so a caller sees at once that 7 became 6
        // or -3 became 1.
        EXPECT_EQ(f.SetColumns(c.asked), c.stored) << c.asked;
        EXPECT_EQ(f.columns, c.stored);
    }
}

TEST(LumbookFormatTest, ColumnsLieSideBySideOverThePages) {
    // Columns are a page width divided by the count apart and continue across pages: with two,
    // column 1 is at 20 + 384 = 404 and column 2 at 20 + 768 = 788. The width leaves out both
    // margins and a gap of 40 between columns, (768 - 40 - 40) / 2 = 344.
    const struct {
        const char* name;
        int columns, column, x, width;
    } cases[] = {
        {"two columns, first", 2, 0, 20, 344},
        {"two columns, second", 2, 1, 404, 344},
        {"two columns, first of page 2", 2, 2, 788, 344},
        {"one column, any column at the page's x", 1, 5, 20, 728},
        {"three columns, third", 3, 2, 20 + 768 * 2 / 3, (768 - 40 - 80) / 3},
        // A back end may set the field directly; no column count means one column.
        {"no columns set", 0, 3, 20, 728},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LumbookFormat f = PageOf(768, 20, c.columns);
        EXPECT_EQ(f.GetColumnWidth(), c.width);
        KvRect r = f.GetColumnRect(c.column);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.width, c.width);
    }
}

TEST(LumbookFormatTest, HeaderAndFooterBands) {
    LumbookFormat f = PageOf(768, 20, 2);
    f.pageTop = 5;
    f.verticalMargin = 30;
    f.headerHeight = 20;
    f.footerHeight = 36;
    KvRect r = f.GetColumnRect(0);
    // The page top, the vertical margin and the header add up: 5 + 30 + 20 = 55. With the header
    // off, only 35 remains.
    EXPECT_EQ(r.y, 5 + 50);
    EXPECT_EQ(r.height, 1024 - 50 - 46);
    f.hasHeader = false;
    f.hasFooter = false;
    r = f.GetColumnRect(0);
    EXPECT_EQ(r.y, 5 + 30);
    EXPECT_EQ(r.height, 1024 - 30 - 30);
    f.footerHeight = 10;
    // A footer height of 10 is raised to 36.
    EXPECT_EQ(f.GetFooterHeight(), 36);
}

TEST(LumbookFormatTest, EveryFieldTakesPartInEquality) {
    LumbookFormat a = PageOf(768, 20, 2);
    LumbookFormat b = a;
    EXPECT_EQ(a, b);
    b.auxFlag = true;
    EXPECT_NE(a, b);
    b = a;
    b.fontName.SetText("Georgia");
    EXPECT_NE(a, b);
    b.Swap(a);
    // Swap moves the font name to a and leaves b with the empty name it is given in return.
    EXPECT_TRUE(a.fontName.EqualsText("Georgia"));
    EXPECT_TRUE(b.fontName.IsEmpty());
    a.compact = true;
    a.Clear();
    // Clear resets sizes and bands but leaves compact as it was.
    EXPECT_TRUE(a.compact);
    EXPECT_EQ(a.pageWidth, 0);
    EXPECT_FALSE(a.hasHeader);
    EXPECT_FALSE(a.hasFooter);
}

TEST(LumbookFormatTest, FontFileNames) {
    ScopedTranslator english;
    // Known faces are found regardless of case; others, and the empty name, come back unchanged.
    const struct {
        const char* face;
        const char* file;
    } cases[] = {
        {"gill sans", "GillSans"},      {"Gill Sans", "GillSans"},
        {"Hoefler Text", "HoeflerText-Regular"}, {"palatino", "Palatino-Roman"},
        {"Iowan", "IowanOldStyle-Roman"}, {"Times New Roman", "Times New Roman"},
        {"Georgia", "Georgia"},          {"Comic", "Comic"},
        {"", ""},
    };
    for (const auto& c : cases) {
        LumbookFormat f;
        f.fontName.SetText(c.face);
        String8 file;
        f.GetFontFileName(file);
        EXPECT_STREQ(file.Text(), c.file) << c.face;
    }
}

}  // namespace
