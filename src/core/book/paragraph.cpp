/*
 * Edits a text together with the runs that lie over it, and writes the two back out as markup. The
 * text is stored as UTF-8 while run positions count code points, so an edit decodes the text to an
 * array, changes that, encodes it again and then shifts the runs by the same amount. AddRun relies
 * on runsInOrder: while it is true a run is placed by binary search and merged locally, otherwise
 * the whole list is normalized first. The list owns its runs and merging deletes some, so a
 * pointer given to AddRun may be gone when it returns.
 */
#include "core/book/paragraph.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/base/string32.h"

namespace Book {

namespace {

// Sort order of the run list: start ascending, the longer run first at equal starts.
bool RunBefore(const TextRun* a, const TextRun* b) {
    // Two runs with equal start and end compare false both ways, as std::stable_sort and
    // std::upper_bound require. Since 0-9 goes before 0-4, an enclosing run is opened before the
    // one inside it when WriteMarkup walks the list.
    return a->start < b->start || (a->start == b->start && a->end > b->end);
}

// The kinds are final: comparing the exact type is cheaper than a cast.
bool IsStyleRun(const TextRun* run) { return typeid(*run) == typeid(TextRunWithStyle); }
bool IsFontRun(const TextRun* run) { return typeid(*run) == typeid(TextRunWithFont); }
bool IsMergeKind(const TextRun* run) { return IsStyleRun(run) || IsFontRun(run); }

// Both style runs of one style, or both font runs of one font.
bool SameGroup(const TextRun* a, const TextRun* b) {
    // The static casts below are valid only once both runs are known to be of the same exact type.
    if (typeid(*a) != typeid(*b)) return false;
    if (IsStyleRun(a)) return static_cast<const TextRunWithStyle*>(a)->style == static_cast<const TextRunWithStyle*>(b)->style;
    if (IsFontRun(a)) return static_cast<const TextRunWithFont*>(a)->fontName == static_cast<const TextRunWithFont*>(b)->fontName;
    // Runs of other kinds form no group, so they stay separate even when they overlap.
    return false;
}

// Ranges are half-open: 0-3 and 3-5 give 3 < 3, so runs that merely touch are not merged. An empty
// run overlaps nothing.
bool Overlap(const TextRun* a, const TextRun* b) {
    return std::max(a->start, b->start) < std::min(a->end, b->end);
}

// Both ends are clamped, so a run reaching past the text yields just the part inside it, and a
// reversed range yields nothing.
void AppendRange(const std::vector<uint64_t>& cps, int from, int to, String8& out) {
    from = std::clamp(from, 0, int(cps.size()));
    to = std::clamp(to, 0, int(cps.size()));
    if (from < to) out.Append(String8(cps.data() + from, to - from));
}

}  // namespace

std::vector<uint64_t> CodePointsOf(const String8& text) {
    String32 wide(text);
    return std::vector<uint64_t>(wide.CodePoints(), wide.CodePoints() + wide.Count());
}

String8 TextOfCodePoints(const std::vector<uint64_t>& codePoints) {
    return String8(codePoints.data(), int(codePoints.size()));
}

// ----- Construction -----

Paragraph::Paragraph(const String8& text) : text(text) { this->text.TrimRight(); }

// Trailing blanks stay here, so positions that count them remain valid. A list that is not empty
// may be unsorted, hence the flag.
Paragraph::Paragraph(const String8& text, const TextRunList& runs) : text(text), runs(runs), runsInOrder(runs.empty()) {}

// Each run is cloned because both destructors delete their own list. The order is copied as it is,
// so the flag is copied with it.
Paragraph::Paragraph(const Paragraph& other) : text(other.text), runsInOrder(other.runsInOrder) {
    runs.reserve(other.runs.size());
    for (const TextRun* run : other.runs) runs.push_back(run->Clone());
}

Paragraph& Paragraph::operator=(const Paragraph& other) {
    if (this != &other) {
        // All clones exist before this object changes. The old runs leave with the copy, whose
        // destructor deletes them.
        Paragraph copy(other);
        Swap(copy);
    }
    return *this;
}

Paragraph::~Paragraph() {
    for (TextRun* run : runs) delete run;
}

void Paragraph::Swap(Paragraph& other) {
    text.Swap(other.text);
    runs.swap(other.runs);
    std::swap(runsInOrder, other.runsInOrder);
}

void Paragraph::SetTextAndRuns(const String8& newText, const TextRunList& newRuns) {
    for (TextRun* run : runs) {
        // A run present in both lists must survive, as it is taken over again below.
        if (std::find(newRuns.begin(), newRuns.end(), run) == newRuns.end()) delete run;
    }
    text = newText;
    runs = newRuns;
    runsInOrder = runs.empty();
}

// Decodes the whole text on each call, so keep the result rather than calling it in a loop.
int Paragraph::Length() const { return String32(text).Count(); }

// ----- Runs -----

void Paragraph::InsertSorted(TextRun* run) {
    // After every equal run, as a stable sort of the appended run would place it.
    auto at = std::upper_bound(runs.begin(), runs.end(), run, RunBefore);
    runs.insert(at, run);
}

void Paragraph::AddRun(TextRun* run) {
    if (run == nullptr) return;
    // Empty runs of other kinds are kept: BlockRun looks for exactly such diagram and image runs.
    if (IsMergeKind(run) && run->start == run->end) {
        delete run;
        return;
    }
    if (!runsInOrder) {
        // A list handed in whole: sorted and merged once, then kept so.
        runs.push_back(run);
        NormalizeRuns();
        return;
    }
    auto at = std::upper_bound(runs.begin(), runs.end(), run, RunBefore);
    size_t index = size_t(at - runs.begin());
    runs.insert(at, run);
    if (!IsMergeKind(run)) return;

    // The list had no two overlapping runs of one group, so the runs of the new run's
    // group are disjoint: only the nearest one before it can reach into it.
    size_t keeper = index;
    // Walks back over other groups and stops at the first run of the same one, overlapping or not.
    // With style 1 at 0-10, a link at 2-4 and a new style 1 run at 5-12, the link is skipped and
    // 0-10 becomes the keeper, then grows to 0-12.
    for (size_t j = index; j-- > 0;) {
        if (!SameGroup(runs[j], run)) continue;
        if (Overlap(runs[j], run)) keeper = j;
        break;
    }
    TextRun* kept = runs[keeper];
    if (keeper != index) {
        kept->end = std::max(kept->end, run->end);
        runs.erase(runs.begin() + long(index));
        delete run;
    }
    // Absorb the runs of the group that start inside the kept run.
    size_t write = keeper + 1;
    size_t read = keeper + 1;
    // With a kept run 0-12, runs 3-5 and 8-15 of its group are deleted and the end becomes 15.
    // Runs of other groups in between move down to fill the gaps.
    for (; read < runs.size() && runs[read]->start < kept->end; ++read) {
        TextRun* next = runs[read];
        if (SameGroup(next, kept) && Overlap(next, kept)) {
            kept->end = std::max(kept->end, next->end);
            delete next;
            continue;
        }
        runs[write++] = next;
    }
    // The slots from write to read hold pointers already moved or deleted, so they are dropped
    // together.
    if (write != read) runs.erase(runs.begin() + long(write), runs.begin() + long(read));
    // A longer run goes before the shorter ones of the same start.
    for (size_t k = keeper; k > 0 && RunBefore(runs[k], runs[k - 1]); --k) std::swap(runs[k], runs[k - 1]);
}

void Paragraph::AddRuns(const TextRunList& list) {
    for (TextRun* run : list) AddRun(run);
}

void Paragraph::RemoveRun(TextRun* run) {
    auto at = std::find(runs.begin(), runs.end(), run);
    if (at != runs.end()) runs.erase(at);
    // The run is deleted even when the list does not hold it, so never pass one that another
    // paragraph owns.
    delete run;
}

void Paragraph::RemoveRuns(const TextRunList& list) {
    // The argument must be a separate list, not the result of Runs(), because runs is rewritten
    // while the lambda searches it. Each run may stand in it once, as every entry is deleted.
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&list](TextRun* r) { return std::find(list.begin(), list.end(), r) != list.end(); }),
               runs.end());
    for (TextRun* run : list) delete run;
}

void Paragraph::SortRuns() { std::stable_sort(runs.begin(), runs.end(), RunBefore); }

void Paragraph::MergeRuns() {
    // On the sorted list each group's runs are met by start, so a run merges into the
    // group's last kept run or becomes it; the earlier run keeps its scale.
    std::vector<TextRun*> lastOfGroup;
    // The list is compacted in place: write never passes read, so no unread run is overwritten.
    size_t write = 0;
    for (size_t read = 0; read < runs.size(); ++read) {
        TextRun* run = runs[read];
        if (IsMergeKind(run)) {
            auto group = std::find_if(lastOfGroup.begin(), lastOfGroup.end(),
                                      [run](const TextRun* g) { return SameGroup(g, run); });
            if (group != lastOfGroup.end() && Overlap(*group, run)) {
                (*group)->end = std::max((*group)->end, run->end);
                delete run;
                continue;
            }
            // An empty run is not remembered, since it would hide the longer one before it: after
            // 0-9 and 4-4, a run 6-12 must still meet 0-9.
            if (run->start < run->end) {
                if (group != lastOfGroup.end()) {
                    *group = run;
                } else {
                    lastOfGroup.push_back(run);
                }
            }
        }
        runs[write++] = run;
    }
    runs.resize(write);
}

void Paragraph::NormalizeRuns() {
    SortRuns();
    MergeRuns();
    // Merging can lengthen a run past its neighbour. Style 1 at 0-3 and 2-8 with a link at 0-5
    // sorts as link, 0-3, 2-8; merging gives 0-8, which now belongs before the link.
    SortRuns();
    runsInOrder = true;
}

void Paragraph::ApplyStyle(int start, int end, int style, double scale) {
    int u = start;
    // New runs wait here, because appending to the list inside the loop would invalidate its
    // iterators.
    TextRunList collected;
    for (TextRun* run : runs) {
        auto* r = dynamic_cast<TextRunWithStyle*>(run);
        // Only styles 1 and 2 combine; where they meet, the shared part becomes style 3.
        if (r == nullptr || (r->style != 1 && r->style != 2)) continue;
        const int r0 = r->start;
        const int r1 = r->end;
        const int lo = std::max(r0, u);
        const int hi = std::min(r1, end);
        if (lo >= hi) continue;
        const int oldStyle = r->style;
        // The old run shrinks to the shared part and new runs cover what sticks out. Applying
        // style 1 to 3-6 over a style 2 run 0-8 leaves 3-6 as style 3 and adds style 2 runs at 0-3
        // and 6-8.
        r->start = lo;
        r->end = hi;
        if (r->style != style) r->style = 3;
        r->scale = scale;
        if (r0 < std::min(lo, r1)) {
            collected.push_back(new TextRunWithStyle(r0, std::min(lo, r1), oldStyle, scale));
            u = hi;
        }
        if (std::max(r0, hi) < r1) {
            collected.push_back(new TextRunWithStyle(std::max(r0, hi), r1, oldStyle, scale));
            break;
        }
    }
    if (u < end) collected.push_back(new TextRunWithStyle(u, end, style, scale));
    // Runs changed in place: sort and merge the whole list once.
    for (TextRun* run : collected) runs.push_back(run);
    NormalizeRuns();
}

void Paragraph::ApplyStyleToAll(int style, double scale) {
    const int length = Length();
    // Styles 1 and 2 must combine with runs already there; any other style is laid over the text
    // as one run.
    if (style == 1 || style == 2) {
        ApplyStyle(0, length, style, scale);
    } else if (length > 0) {
        AddRun(new TextRunWithStyle(0, length, style, scale));
    }
}

void Paragraph::ApplyKindStyle(int kind, double scale) {
    if (kind == 0 && scale == 1.0) return;
    // Kinds not listed, 5 among them, get a style 0 run that carries the scale.
    const bool bold = kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
    ApplyStyleToAll(bold ? 1 : 0, scale);
}

// ----- Queries -----

TextRun* Paragraph::RunAt(int position, bool tappableOnly) const {
    // The first match in list order wins, so of two runs with the same start the longer is
    // returned. The end is exclusive: position 5 is not in run 2-5.
    for (TextRun* run : runs) {
        if (run->start <= position && position < run->end && (!tappableOnly || run->IsTappable())) return run;
    }
    return nullptr;
}

TextRunWithLink* Paragraph::LinkRunAt(int position) const {
    for (TextRun* run : runs) {
        auto* link = dynamic_cast<TextRunWithLink*>(run);
        // Here the end is inclusive, so position 5 does find a link at 2-5. Where two links meet,
        // the earlier one wins.
        if (link != nullptr && link->start <= position && position <= link->end) return link;
    }
    return nullptr;
}

bool Paragraph::HasTappableRun() const {
    return std::any_of(runs.begin(), runs.end(), [](const TextRun* r) { return r->IsTappable(); });
}

TextRun* Paragraph::BlockRun() const {
    for (TextRun* run : runs) {
        if (run->start == run->end &&
            (dynamic_cast<TextRunWithDiagram*>(run) != nullptr || dynamic_cast<TextRunWithImage*>(run) != nullptr)) {
            return run;
        }
    }
    return nullptr;
}

bool Paragraph::PointsInText(int boardSize, List& points) const {
    points.Clear();
    // The text itself is searched only when there are no runs. As soon as one exists, only point
    // runs count, each point once.
    if (runs.empty()) return text.FindCoordinates(boardSize, points);
    for (const TextRun* run : runs) {
        auto* point = dynamic_cast<const TextRunWithPoint*>(run);
        if (point != nullptr && !points.Contains(point->point)) points.Append(point->point);
    }
    return !points.IsEmpty();
}

String8 Paragraph::RunText(const TextRun& run) const {
    String8 out;
    AppendRange(CodePointsOf(text), run.start, run.end, out);
    return out;
}

Paragraph* Paragraph::SubParagraph(int start, int end) const {
    String8 part;
    AppendRange(CodePointsOf(text), start, end, part);
    auto* sub = new Paragraph();
    // Set directly, because the text constructor would trim trailing blanks that the run positions
    // count.
    sub->text = part;
    for (const TextRun* run : runs) {
        if (!(run->start < end && start < run->end)) continue;
        TextRun* copy = run->Clone();
        // Clipped, then made relative to the part: for the range 4-10, a run 2-6 becomes 0-2.
        copy->start = std::max(run->start, start) - start;
        copy->end = std::min(run->end, end) - start;
        sub->runs.push_back(copy);
    }
    return sub;
}

int Paragraph::IndexOfChar(int code) const {
    const std::vector<uint64_t> cps = CodePointsOf(text);
    // Only the low byte is compared, so a negative char value such as -23 looks for U+00E9.
    const uint64_t wanted = uint64_t(code & 0xFF);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == wanted) return int(i);
    }
    return -1;
}

void Paragraph::AppendSubstring(int from, int to, String8& out) const {
    String8 part;
    if (text.GetSubstring(from, to, part)) out.Append(part);
}

// Both outputs are set even when the result is false: 0-3 and 5-8 give start 5 and end 3.
bool IntersectRanges(int start1, int end1, int start2, int end2, int& start, int& end) {
    start = std::max(start1, start2);
    end = std::min(end1, end2);
    return start < end;
}

// ----- Editing -----

void Paragraph::ShiftRuns(int position, int delta) {
    if (delta == 0) return;
    // After a deletion a boundary inside the deleted characters stops at the position,
    // rather than moving in front of it.
    auto moved = [position, delta](int value) { return delta < 0 ? std::max(value + delta, position) : value + delta; };
    for (TextRun* run : runs) {
        // A start exactly at the position stays, and so does an end there. Inserting one character
        // at 3 turns run 3-5 into 3-6 but leaves 1-3 alone. Deleting four characters at 2 turns
        // run 4-9 into 2-5.
        if (run->start > position) {
            run->start = moved(run->start);
            run->end = moved(run->end);
        } else if (run->end > position) {
            run->end = moved(run->end);
        }
    }
    // Runs squeezed to one place may now stand out of order.
    if (delta < 0) runsInOrder = false;
}

void Paragraph::DeleteText(int position, int count) {
    std::vector<uint64_t> cps = CodePointsOf(text);
    if (position < 0 || count <= 0 || position >= int(cps.size())) return;
    // The count is cut to what the text holds before it is used, so the runs shift by the number
    // of characters really removed.
    count = std::min(count, int(cps.size()) - position);
    cps.erase(cps.begin() + position, cps.begin() + position + count);
    text = TextOfCodePoints(cps);
    ShiftRuns(position, -count);
}

void Paragraph::InsertChar(int position, uint64_t character) {
    std::vector<uint64_t> cps = CodePointsOf(text);
    // Unlike DeleteText and ReplaceChar, which ignore a position outside the text, this moves it
    // to the nearest end.
    position = std::clamp(position, 0, int(cps.size()));
    cps.insert(cps.begin() + position, character);
    text = TextOfCodePoints(cps);
    ShiftRuns(position, 1);
}

void Paragraph::ReplaceChar(int position, const String8& replacement) {
    std::vector<uint64_t> cps = CodePointsOf(text);
    if (position < 0 || position >= int(cps.size())) return;
    const std::vector<uint64_t> with = CodePointsOf(replacement);
    cps.erase(cps.begin() + position);
    cps.insert(cps.begin() + position, with.begin(), with.end());
    text = TextOfCodePoints(cps);
    // Shifts by the net change: three characters in place of one at position 4 turn run 4-5 into
    // 4-7. An empty replacement acts as a deletion of one.
    ShiftRuns(position, int(with.size()) - 1);
}

// ----- Markup written back -----

void Paragraph::WriteMarkup(String8& out) const {
    out.Clear();
    const std::vector<uint64_t> cps = CodePointsOf(text);
    int p = 0;
    // Growable: a paragraph may nest any number of open runs.
    std::vector<const TextRun*> open;
    // Runs close in the reverse of the order they opened, which keeps the marks nested. Each
    // writes the text still due up to its end first.
    auto closeTop = [&]() {
        const TextRun* top = open.back();
        if (top->end > p) {
            AppendRange(cps, p, top->end, out);
            // A run may end past the text, so p stops at the text's length and stays a valid
            // position.
            p = std::min(top->end, int(cps.size()));
        }
        top->WriteMarkup(*this, out, true);
        open.pop_back();
    };
    // Needs the sorted order. For "abcdef" with runs 0-6 and 2-4 the output is: open first, "ab",
    // open second, "cd", close second, "ef", close first.
    for (const TextRun* run : runs) {
        while (!open.empty() && open.back()->end <= run->start) closeTop();
        if (run->start > p) {
            AppendRange(cps, p, run->start, out);
            p = std::min(run->start, int(cps.size()));
        }
        run->WriteMarkup(*this, out, false);
        open.push_back(run);
    }
    // Each open run closes where it ends, not after the rest of the text.
    while (!open.empty()) closeTop();
    AppendRange(cps, p, int(cps.size()), out);
}

}  // namespace Book
