// GoDiagram answers: right and wrong sequences with comments, and candidate values.

#include "core/book/go_diagram.h"

#include <vector>

namespace Book {

namespace {

// Keeps the right and wrong answer sequences of a problem and compares the moves played so far
// with them. AppendAnswerMove packs a point and a comment index into one entry, and SetAnswers
// stores the finished lists. NextAnswerMoves walks the stored entries, and the queries about ended
// lines, moves off the answers and comments build on its result. SetValues can derive right
// answers from a text of values per label letter instead, and ValuesAsText prints such a text.
constexpr int kCommentUnit = 1024;

// The low ten bits hold the point and the rest the comment index: entry 2120 is 2 × 1024 + 72, so
// point 72 with comment 2.
Point EntryPoint(int64_t entry) { return Point(entry & 0x3FF); }
int EntryComment(int64_t entry) { return int(entry / kCommentUnit); }

}  // namespace

void AppendAnswerMove(Point p, const String8& comment, List& sequence, String8& comments) {
    if (comment.IsEmpty()) {
        sequence.Append(p);
        return;
    }
    if (!comments.IsEmpty()) comments.AppendChar('\t');
    comments.Append(comment);
    // Counting after the append gives the new comment's place starting at 1, which leaves 0 for no
    // comment. The comment must hold no TAB, or this and later indices would point at the wrong
    // field.
    sequence.Append(p + kCommentUnit * comments.CountFields('\t'));
}

void GoDiagram::SetAnswers(const List& sequence, const String8& comments, bool wrong) {
    (wrong ? wrongAnswers : rightAnswers) = sequence;
    // Right and wrong sequences share these texts, so a second call replaces them and its text
    // must still fit the indices of the other list.
    answerTexts = comments;
}

bool GoDiagram::NextAnswerMoves(const List* played, bool wrong, List& out, String8* comment) const {
    out.Clear();
    if (comment != nullptr) comment->Clear();
    if (played == nullptr) return false;
    const int count = played->Count();
    // The played points in an array: the walk compares entry k with move k.
    std::vector<Point> points;
    points.reserve(size_t(count));
    for (int64_t move : *played) points.push_back(Point(move & 0x3FF));
    // k counts the moves matched in the current sequence, and -1 skips the rest of it up to the
    // next separator. With D4 and Q16 played, the sequence D4 Q16 C3 takes k to 2 and then yields
    // C3. With nothing played, each sequence yields its first move.
    int k = 0;
    for (int64_t entry : wrong ? wrongAnswers : rightAnswers) {
        const Point p = EntryPoint(entry);
        if (p == 0) {
            k = 0;
        } else if (k < 0) {
            continue;
        } else if (k == count) {
            out.Append(p);
            k = -1;
        } else if (p == points[size_t(k)]) {
            ++k;
            // The comment belongs to the entry of the last played move, and the first sequence
            // that has one there wins.
            if (k == count && comment != nullptr && comment->IsEmpty() && EntryComment(entry) != 0) {
                answerTexts.GetField(EntryComment(entry) - 1, *comment, '\t');
            }
        } else {
            k = -1;
        }
    }
    return !out.IsEmpty();
}

bool GoDiagram::IsRightLineEnded(const List* played) const {
    if (!HasAnswers()) return false;
    List next;
    // Also true when the played moves have left the right sequences, or when none are passed,
    // since there is no next move then either.
    return !NextRightMoves(played, next);
}

bool GoDiagram::IsOffAnswers(const List* played) const {
    if (!HasAnswers()) return false;
    List next;
    if (NextRightMoves(played, next)) return false;
    return !NextWrongMoves(played, next);
}

bool GoDiagram::GetAnswerText(int index, const List* played, String8& comment) const {
    comment.Clear();
    if (!HasAnswers()) return false;
    if (index < 0) {
        comment = defaultAnswerText;
    } else {
        List next;
        NextAnswerMoves(played, false, next, &comment);
        // Right answers are asked first, wrong ones next, and the default text fills in last.
        if (comment.IsEmpty()) NextAnswerMoves(played, true, next, &comment);
        if (comment.IsEmpty()) comment = defaultAnswerText;
    }
    return !comment.IsEmpty();
}

void GoDiagram::GetAllAnswerTexts(String8& out) const {
    out = answerTexts;
    if (!defaultAnswerText.IsEmpty()) {
        if (!out.IsEmpty()) out.AppendChar('\t');
        out.Append(defaultAnswerText);
    }
}

bool GoDiagram::GetDefaultAnswerText(String8& out) const {
    out = defaultAnswerText;
    return !out.IsEmpty();
}

void GoDiagram::SetValues(const String8& text, bool parse) {
    valuesText = text;
    if (!parse) return;
    List best;
    int bestValue = 0;
    const int fields = text.CountFields('|');
    String8 field;
    for (int i = 0; i < fields; ++i) {
        // For "A=3|B!|C=5" the list grows to A, then A and B. The higher value of C then clears
        // it, marked points included, and leaves C alone.
        text.GetField(i, field, '|');
        const bool marked = field.FindChar('!') >= 0;
        int pos = 0;
        field.SkipBlanks(pos);
        if (pos >= field.Length()) continue;
        const Point p = PointOfLabel(field[pos]);
        if (p == 0) continue;
        if (marked) best.Append(p);
        ++pos;
        field.SkipBlanks(pos);
        if (pos < field.Length() && field[pos] == '=') {
            ++pos;
            const int value = field.ToInt(pos);
            if (value == bestValue) {
                best.Append(p);
            } else if (value > bestValue) {
                best.Clear();
                best.Append(p);
                bestValue = value;
            }
        }
    }
    // When no field names a labelled point with a mark or a good enough value, the earlier right
    // answers stay.
    if (!best.IsEmpty()) rightAnswers = best;
}

void ValuesAsText(const String8& values, String8& out) {
    out.Clear();
    const int fields = values.CountFields('|');
    String8 field;
    for (int i = 0; i < fields; ++i) {
        values.GetField(i, field, '|');
        int pos = 0;
        field.SkipBlanks(pos);
        if (pos >= field.Length()) continue;
        out.AppendChar(field[pos++]);
        field.SkipBlanks(pos);
        if (pos < field.Length() && field[pos] == '=') {
            ++pos;
            const int value = field.ToInt(pos);
            out.Append(" = ");
            out.AppendInt(value);
            out.Append(value == 1 ? " point" : " points");
            out.AppendChar('\n');
        }
    }
    // Each value line ends in a line break, so the last one is cut off here.
    out.TrimRight();
}

}  // namespace Book
