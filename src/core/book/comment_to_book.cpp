/*
 * Turns a game comment into book elements, line by line. ReadCommentLine cuts off and cleans a
 * line, ExpandTextReferences puts in the texts it refers to, and the line is then tested for one
 * form after another, the first match deciding. A line that fits none has its coordinates lettered
 * on the diagram and becomes a paragraph. The page-break flag belongs to the caller, so a break
 * set in one comment can reach the first heading or paragraph of the next.
 */
#include "core/book/comment_to_book.h"

#include <cstring>

#include "core/base/list.h"
#include "core/book/flow_book.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace Book {

namespace {

// Longer numbers after "^" stay text: a text id has at most five digits.
constexpr int kMostReferenceDigits = 5;

// pos moves only on a match, so ParseMoveRange can try one dash after another from the same place.
bool SkipText(const String8& line, int& pos, const char* text) {
    if (!TextStartsWith(line.Text() + pos, text)) return false;
    pos += int(strlen(text));
    return true;
}

bool IsRangeTrailer(char c) { return IsBlankChar(c) || c == '.' || c == ':'; }

// The end is exclusive, and an end at or before start gives an empty string, so callers need not
// check the order of two marks they found.
String8 Part(const String8& text, int start, int end) {
    String8 out;
    if (end > start) out.AppendChars(text.Text() + start, end - start);
    return out;
}

// The result counts from the start of the text, not from `from`. The length check keeps strstr
// from starting past the closing zero.
int FindFrom(const String8& text, const char* what, int from) {
    if (from > text.Length()) return -1;
    const char* hit = strstr(text.Text() + from, what);
    return hit ? int(hit - text.Text()) : -1;
}

// "Black: " becomes "**Black:** " once; the rest of the line is left as written.
void BoldenFirstLabel(String8& line) {
    line.ReplaceFirst("Black: ", "**Black:** ");
    line.ReplaceFirst("White: ", "**White:** ");
    line.ReplaceFirst("Date: ", "**Date:** ");
}

void ConsumePageBreak(Flow* flow, bool& pageBreak) {
    if (!pageBreak) return;
    pageBreak = false;
    // The flag is already cleared, so it is used up even when the cast gives null.
    if (auto* para = dynamic_cast<FlowPara*>(flow)) para->pageBreak = true;
}

}  // namespace

bool ParseMoveRange(const String8& line, int& first, int& last, int& pos) {
    pos = 0;
    int a = 0, b = 0;
    if (!line.ReadInt(pos, a)) return false;
    if (!SkipText(line, pos, "-") && !SkipText(line, pos, " - ") && !SkipText(line, pos, "\xE2\x80\x93") &&
        !SkipText(line, pos, " \xE2\x80\x93 "))
        return false;
    if (!line.ReadInt(pos, b)) return false;
    // first and last are set only once both numbers are read, but pos may have moved on failure
    // too. "12-20. Black" gives 12, 20 and pos 7, at the "B".
    first = a;
    last = b;
    while (pos < line.Length() && IsRangeTrailer(line[pos])) ++pos;
    return true;
}

bool ReadCommentLine(const String8& text, int& pos, String8& line, int& count) {
    count = 0;
    if (pos >= text.Length()) return false;
    int end = FindFrom(text, "\n", pos);
    if (end < 0) end = text.Length();
    line = Part(text, pos, end);
    // Stepping over the newline means that a text ending in one gives no extra empty line: after
    // "a\n", pos is 2, the length, and the next call returns false.
    pos = end < text.Length() ? end + 1 : end;
    int first = 0, last = 0, after = 0;
    if (ParseMoveRange(line, first, last, after)) line.Delete(0, after);
    line.TrimLeft();
    line.TrimRight();
    // ExpandTextReferences acts only on "^" before a digit, so it leaves these marks alone.
    line.ReplaceAll("\xE2\x88\x86", "^T");
    line.ReplaceAll("\xC3\x86", "^T");
    return true;
}

void ExpandTextReferences(String8& text) {
    // Text from `limit` on has been replaced already: a reference never reads into it.
    int limit = text.Length();
    // Going from right to left keeps the positions still to be visited valid while the tail
    // changes length. In "^12^7", if text 7 is "5 stones", the string becomes "^125 stones" with
    // limit 3, so the next reference is still read as 12, not 125.
    for (int i = text.Length() - 2; i >= 0; --i) {
        if (text[i] != '^' || i + 1 >= limit || !IsDigitChar(text[i + 1])) continue;
        int end = i + 1;
        int id = 0;
        // "^123456" reads id 12345 and leaves the "6" as text.
        while (end < limit && end - i - 1 < kMostReferenceDigits && IsDigitChar(text[end]))
            id = id * 10 + (text[end++] - '0');
        limit = i;
        String8 replaced = Part(text, 0, i);
        replaced.Append(GetLangText(id));
        replaced.Append(Part(text, end, text.Length()));
        text = replaced;
    }
}

bool ReadQuotedTitle(const String8& line, int from, String8& title) {
    const int quote = line.FindChar('"');
    if (quote >= 0 && quote >= from) {
        int close = FindFrom(line, "\"", quote + 1);
        // A title with no closing quote runs to the end of the line.
        if (close < 0) close = line.Length();
        title = Part(line, quote + 1, close);
        return true;
    }
    const int open = line.Find("\xE2\x80\x9C");
    const int close = line.Find("\xE2\x80\x9D");
    if (open >= 0 && close >= 0) {
        // The curly quote takes three bytes in UTF-8, hence the 3.
        title = Part(line, open + 3, close);
        return true;
    }
    title.Clear();
    return false;
}

bool ParseImageLine(const String8& line, String8& name, String8& title) {
    name.Clear();
    title.Clear();
    if (!line.StartsWith("(", true) || !line.EndsWith(")", true)) return false;
    int blank = -1;
    for (int i = 1; i < line.Length() && blank < 0; ++i)
        if (IsBlankChar(line[i])) blank = i;
    const bool quoted = line.FindChar('"') >= 0 || line.Find("\xE2\x80\x9C") >= 0;
    // With a quoted title the name ends at the first blank; without one it runs to the first ")",
    // so "(my pic.png)" keeps its blank.
    if (blank > 1 && quoted) {
        name = Part(line, 1, blank);
    } else {
        int close = FindFrom(line, ")", 1);
        name = Part(line, 1, close);
    }
    if (name.IsEmpty()) return false;
    ReadQuotedTitle(line, 1, title);
    // name and title may be filled even when this is false, as for a remark in brackets, which
    // then goes on to the other tests.
    return name.EndsWith(".png", true) || name.EndsWith(".jpg", true);
}

bool ParseQuotedLine(const String8& line, String8& text) {
    // The length check stops a lone quote from serving as both the opening and the closing one.
    if (line.Length() < 2 || line[0] != '"' || line[line.Length() - 1] != '"') return false;
    text = Part(line, 1, line.Length() - 1);
    return true;
}

bool ParseHeadingLine(const String8& line, int& level, String8& text) {
    if (!line.StartsWith("#", true)) return false;
    int blank = 0;
    while (blank < line.Length() && !IsBlankChar(line[blank])) ++blank;
    // blank is both the index of the first blank and the number of characters before it, so it
    // becomes the level once they all prove to be "#". "## Ko" gives level 2 and "Ko"; "#5 Ko" is
    // no heading.
    if (blank < 1 || blank > 5 || blank >= line.Length()) return false;
    for (int i = 0; i < blank; ++i)
        if (line[i] != '#') return false;
    String8 rest = Part(line, blank + 1, line.Length());
    if (rest.IsEmpty()) return false;
    level = blank;
    text = rest;
    return true;
}

bool ParseBarLine(const String8& line, String8& text) {
    if (line.Length() < 2 || line[0] != '|' || line[line.Length() - 1] != '|') return false;
    text = Part(line, 1, line.Length() - 1);
    return true;
}

void AddCommentToBook(const String8& comment, FlowBook* book, FlowDiagram* diagram, bool& pageBreak) {
    if (!book) return;
    bool paragraphAdded = false;
    String8 line, name, title, text;
    int pos = 0, count = 0, level = 0;
    while (ReadCommentLine(comment, pos, line, count)) {
        if (line.IsBlank()) continue;
        // Done before the tests below, so a reference inside a caption or heading is expanded too.
        ExpandTextReferences(line);
        if (ParseImageLine(line, name, title)) continue;
        if (ParseQuotedLine(line, text)) {
            // Without a diagram the caption line is dropped, not turned into a paragraph.
            if (diagram) diagram->SetCaption(text);
            continue;
        }
        // Comments come from files: their "<" never makes a picture or a link.
        if (ParseHeadingLine(line, level, text)) {
            // Until this comment has added a paragraph, headings are placed by way of the diagram;
            // later ones go through AddParagraph.
            FlowPara* heading = diagram && !paragraphAdded ? book->InsertParagraph(text, level, diagram, false)
                                                            : book->AddParagraph(text, level, nullptr, false);
            ConsumePageBreak(heading, pageBreak);
            continue;
        }
        if (ParseBarLine(line, text)) {
            if (diagram) {
                diagram->isProblem = true;
                diagram->isFigure = false;
                diagram->isVariation = false;
                diagram->goDiagram.SetValues(text, true);
                // Left for the next heading or paragraph to consume, perhaps in a later call.
                pageBreak = true;
            }
            continue;
        }
        if (diagram) {
            List points;
            GoDiagram& d = diagram->goDiagram;
            line.FindCoordinates(d.BoardSizeForPlay(), points);
            // A move of the diagram keeps its number, and a letter outside the shown part
            // would not be seen.
            PointSet numbered;
            d.GetNumberedPoints(numbered);
            for (int64_t p : points) {
                // A point that already has a letter keeps it, so naming it again uses up no new
                // one.
                if (numbered.Contains(Point(p)) || d.LabelLetterAt(Point(p)) != 0) continue;
                if (!d.viewRect.IsEmpty() && !d.viewRect.Contains(Point(p))) continue;
                const char letter = d.NextFreeLetter();
                // No letter is left: only the lettering stops, and the paragraph is still added.
                if (letter == 0) break;
                d.AddLabel(letter, Point(p));
            }
        }
        // Comes after the coordinate search, which therefore sees the line without the added
        // asterisks.
        BoldenFirstLabel(line);
        FlowPara* para = book->AddParagraph(line, 0, diagram, false);
        paragraphAdded = true;
        ConsumePageBreak(para, pageBreak);
    }
}

void AddNodeComment(Node* node, FlowBook* book, FlowDiagram* diagram, bool& pageBreak) {
    String8 comment;
    // A null node or one without a comment changes nothing, and a pending page break stays
    // pending.
    if (node && node->GetText(kIdC, comment)) AddCommentToBook(comment, book, diagram, pageBreak);
}

}  // namespace Book
