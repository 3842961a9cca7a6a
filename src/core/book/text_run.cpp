/*
 * Writes the markers around a styled run in book markup or Markdown, and tells by its first
 * letters whether a link target leaves the book.
 */
#include "core/book/text_run.h"

namespace Book {

// A run type without its own version adds no text.
void TextRun::WriteMarkup(const Paragraph&, String8&, bool) const {}

void TextRun::WriteMarkdown(const Paragraph&, String8&, bool) const {}

void TextRunWithStyle::WriteMarkup(const Paragraph&, String8& out, bool closing) const {
    switch (style) {
        case 1: out.Append("**"); break;
        case 2: out.Append("__"); break;
        // Italic outside bold, so the pair nests the same way on both sides.
        case 3: out.Append(closing ? "**__" : "__**"); break;
        default: break;
    }
}

void TextRunWithStyle::WriteMarkdown(const Paragraph&, String8& out, bool closing) const {
    switch (style) {
        case 1: out.Append("**"); break;
        // Markdown italic takes one underscore where the book markup takes two.
        case 2: out.Append("_"); break;
        case 3: out.Append(closing ? "**_" : "_**"); break;
        default: break;
    }
}

bool IsExternalLink(const String8& target) {
    return target.StartsWith("http", true) || target.StartsWith("mailto", true) || target.StartsWith("kovaldi", true);
}

bool IsExternalLink(const TextRunWithLink& run) { return IsExternalLink(run.target); }

}  // namespace Book
