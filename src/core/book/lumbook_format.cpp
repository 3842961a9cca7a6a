/*
 * Compares, exchanges and resets layout settings, and derives column rectangles and font file
 * names from them. Width, height and position are worked out afresh from the fields on each call,
 * so they follow a field as soon as it changes. Swap and operator== both name the fields one by
 * one: a new setting has to be added to each, or two differing formats would compare equal.
 */
#include "core/book/lumbook_format.h"

#include <utility>

#include "core/settings/text_lookup.h"

namespace Book {

void LumbookFormat::Swap(LumbookFormat& other) {
    std::swap(pageWidth, other.pageWidth);
    std::swap(pageHeight, other.pageHeight);
    std::swap(pageTop, other.pageTop);
    std::swap(columns, other.columns);
    std::swap(fontSize, other.fontSize);
    fontName.Swap(other.fontName);
    languages.Swap(other.languages);
    std::swap(margin, other.margin);
    std::swap(verticalMargin, other.verticalMargin);
    std::swap(textInset, other.textInset);
    std::swap(auxValue, other.auxValue);
    std::swap(figureSpacing, other.figureSpacing);
    std::swap(compact, other.compact);
    std::swap(auxFlag, other.auxFlag);
    std::swap(hasHeader, other.hasHeader);
    std::swap(hasFooter, other.hasFooter);
    std::swap(headerHeight, other.headerHeight);
    std::swap(footerHeight, other.footerHeight);
}

bool LumbookFormat::operator==(const LumbookFormat& other) const {
    return pageWidth == other.pageWidth && pageHeight == other.pageHeight && pageTop == other.pageTop &&
           columns == other.columns && fontSize == other.fontSize && fontName == other.fontName &&
           languages == other.languages && margin == other.margin && verticalMargin == other.verticalMargin &&
           textInset == other.textInset && auxValue == other.auxValue && figureSpacing == other.figureSpacing &&
           compact == other.compact && auxFlag == other.auxFlag && hasHeader == other.hasHeader &&
           hasFooter == other.hasFooter && headerHeight == other.headerHeight && footerHeight == other.footerHeight;
}

void LumbookFormat::Clear() {
    bool keepCompact = compact;
    *this = LumbookFormat();
    // A default-made format has header and footer on, so both must be switched off after the
    // assignment.
    hasHeader = false;
    hasFooter = false;
    compact = keepCompact;
}

int LumbookFormat::SetColumns(int n) {
    columns = n <= 0 ? 1 : n > 6 ? 6 : n;
    return columns;
}

int LumbookFormat::Top() const { return verticalMargin + (hasHeader ? headerHeight : 0); }

// With a footer only a third of the margin is kept: margin 30 and footer 40 give 50, without a
// footer 30.
int LumbookFormat::Bottom() const { return hasFooter ? verticalMargin / 3 + footerHeight : verticalMargin; }

int LumbookFormat::GetColumnWidth() const {
    int n = ColumnCount();
    if (n < 2) return pageWidth - 2 * margin;
    // Every gap between columns is two margins wide: page 1000, margin 20 and two columns give
    // (1000 - 40 - 40) / 2 = 460.
    return (pageWidth - 2 * margin - (2 * n - 2) * margin) / n;
}

int LumbookFormat::GetColumnHeight() const { return pageHeight - Top() - Bottom(); }

KvRect LumbookFormat::GetColumnRect(int column) const {
    int n = ColumnCount();
    KvRect r;
    r.x = margin;
    if (n >= 2) {
        // Whole pages first, then the share within the page: with page 1000, margin 20 and two
        // columns, column 3 starts at 20 + 1000 + 500 = 1520.
        r.x += pageWidth * (column / n);
        if (column % n != 0) r.x += pageWidth * (column % n) / n;
    }
    r.y = pageTop + Top();
    r.width = GetColumnWidth();
    r.height = GetColumnHeight();
    return r;
}

void LumbookFormat::GetFontFileName(String8& out) const {
    out = fontName;
    for (int id = 381; id <= 390; ++id) {
        // Compares the stored name with the face names in the current language texts; a face
        // without a case below keeps its own name.
        if (!fontName.EqualsNoCase(GetLangText(id))) continue;
        switch (id) {
            case 382: out.SetText("HoeflerText-Regular"); break;
            case 385: out.SetText("Palatino-Roman"); break;
            case 386: out.SetText("Times New Roman"); break;
            case 389: out.SetText("IowanOldStyle-Roman"); break;
            case 390: out.SetText("GillSans"); break;
            default: break;
        }
    }
}

}  // namespace Book
