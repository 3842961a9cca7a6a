#pragma once
// LumbookFormat: the page and text settings a book is laid out for (page size, columns,
// font, margins, header and footer, languages, compact flag). Every section remembers
// the format its pages were made with; any difference makes it lay them out again.
// It also answers the geometry of each column and the font file of a face name.

#include "core/base/string8.h"
#include "core/settings/language_set.h"
#include "core/view/kv_geometry.h"

namespace Book {

class LumbookFormat {
public:
    LumbookFormat() = default;
    LumbookFormat(const LumbookFormat& other) = default;
    LumbookFormat& operator=(const LumbookFormat& other) = default;
    virtual ~LumbookFormat() = default;

    void Swap(LumbookFormat& other);
    bool operator==(const LumbookFormat& other) const;
    bool operator!=(const LumbookFormat& other) const { return !(*this == other); }
    // Every number and flag to 0 or false, except `compact`, which keeps its value.
    void Clear();
    // Keeps the column count in 1..6; answers the stored value.
    int SetColumns(int n);
    int GetFontSize() const { return fontSize; }
    int GetFooterHeight() const { return footerHeight < 36 ? 36 : footerHeight; }
    // The column count the geometry uses: a back end may set `columns` directly, and
    // fewer than one is taken as one.
    int ColumnCount() const { return columns < 1 ? 1 : columns; }
    int GetColumnWidth() const;
    int GetColumnHeight() const;
    // Column i counted over all pages: with two or more columns the pages lie side by
    // side in one strip; with one column every column stands at the page's own x.
    KvRect GetColumnRect(int column) const;
    // The face name, or the font file name of one of the ten book faces.
    void GetFontFileName(String8& out) const;

    // Fixed numbers nothing in the layout asks for.
    int GetTitleHeight() const { return 44; }
    int GetToolbarHeight() const { return 44; }
    int GetBaselineShift() const { return -12; }
    int GetRuleWidth() const { return 4; }
    int GetRuleInset() const { return 4; }

    int pageWidth = 0;
    int pageHeight = 0;
    int pageTop = 0;
    int columns = 0;
    int fontSize = 0;
    String8 fontName;
    LanguageSet languages;
    int margin = 0;
    int verticalMargin = 0;
    int textInset = 0;
    int auxValue = 0;
    int figureSpacing = 0;  // in tenths of fontSize
    bool compact = false;
    bool auxFlag = false;
    bool hasHeader = true;
    bool hasFooter = true;
    int headerHeight = 0;
    int footerHeight = 0;

private:
    int Top() const;
    int Bottom() const;
};

}  // namespace Book
