#pragma once
// Paragraph: the styled text of a book, a UTF-8 text with the text runs that mark its
// ranges. Run positions count code points.
//
// The run list is kept sorted (start ascending, the longer run first at equal starts),
// and overlapping runs of the same style or font are merged. Adding a run inserts it in
// its place and merges it with its neighbours only, so a paragraph with thousands of
// runs is built in near-linear time.
//
// Inline markup (ParseMarkup): "**" bold, "__" italic, "==" underline, stone icons
// ("^Tw", "△b", ...), board coordinates ("D4" becomes the diagram's label there) and
// one level of elements ("<a href=x>here</a>").

#include <cstdint>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/book/go_diagram.h"
#include "core/book/text_run.h"

namespace Book {

using TextRunList = std::vector<TextRun*>;

class Paragraph {
public:
    Paragraph() = default;
    // Trailing blanks and line breaks are dropped.
    explicit Paragraph(const String8& text);
    // The runs are handed over, not cloned.
    Paragraph(const String8& text, const TextRunList& runs);
    Paragraph(const Paragraph& other);
    Paragraph& operator=(const Paragraph& other);
    virtual ~Paragraph();
    void Swap(Paragraph& other);
    // The old runs are deleted; the new ones are handed over.
    void SetTextAndRuns(const String8& text, const TextRunList& runs);

    const String8& Text() const { return text; }
    const TextRunList& Runs() const { return runs; }
    int Length() const;

    // ----- Markup and typography -----
    // Edits the text and adds runs; messages go to errors (null: none collected).
    // Without elements, "<" is plain text.
    void ParseMarkup(GoDiagram* diagram, String8* errors, bool elements = true);
    // Quotes of the language, dashes, ellipses, single spaces and line separators.
    // Without line-break codes, "\n" and "<br>" are plain text (text from outside the
    // book); real line breaks still become separators.
    void SetTypographicPunctuation(int language, bool lineBreakCodes = true);
    void WriteMarkup(String8& out) const;

    // ----- Runs -----
    // Null is ignored; an empty style or font run is deleted.
    void AddRun(TextRun* run);
    void AddRuns(const TextRunList& list);
    void RemoveRun(TextRun* run);
    void RemoveRuns(const TextRunList& list);
    void SortRuns();
    void MergeRuns();
    void ApplyStyle(int start, int end, int style, double scale);
    void ApplyStyleToAll(int style, double scale);
    void ApplyKindStyle(int kind, double scale);

    // ----- Queries -----
    TextRun* RunAt(int position, bool tappableOnly) const;
    TextRunWithLink* LinkRunAt(int position) const;
    bool HasTappableRun() const;
    TextRun* BlockRun() const;
    bool PointsInText(int boardSize, List& points) const;
    String8 RunText(const TextRun& run) const;
    // The caller owns the result.
    Paragraph* SubParagraph(int start, int end) const;
    int IndexOfChar(int code) const;
    void AppendSubstring(int from, int to, String8& out) const;

    // ----- Editing that keeps runs in step -----
    void ShiftRuns(int position, int delta);
    void DeleteText(int position, int count);
    void InsertChar(int position, uint64_t character);
    void ReplaceChar(int position, const String8& replacement);

private:
    // Sorts and merges the whole list the slow way, after runs were changed in place.
    void NormalizeRuns();
    void InsertSorted(TextRun* run);

    String8 text;
    TextRunList runs;
    // False for a list handed in from outside: the next AddRun sorts and merges it all.
    bool runsInOrder = true;
};

bool IntersectRanges(int start1, int end1, int start2, int end2, int& start, int& end);

// Bold, italic and stone-icon markers read into (start, end, style) triples; kind 1 to 7
// adds a heading triple over the whole text.
void ParseStyleTriples(const String8& text, int kind, String8& out, List& triples);

// The paragraph as Markdown with inline HTML; with the separator flag each HTML piece is
// framed by "~". Text and link targets are escaped so that no text opens a tag.
void GetTextAsMarkdown(const Paragraph& paragraph, String8& out, bool separator);
// The 12-unit SVG picture of a stone icon code ('|', 'z', U+0105 ...); false for a
// character that is no icon.
bool AppendIconSvg(uint64_t code, String8& out);

// The code points of a UTF-8 text.
std::vector<uint64_t> CodePointsOf(const String8& text);
String8 TextOfCodePoints(const std::vector<uint64_t>& codePoints);

}  // namespace Book
