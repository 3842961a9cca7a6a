/*
 * Reads, writes and plays properties whose value is a list of board points. ReadValue takes one
 * value at a time and adds to m_points, expanding rectangles into single points; WriteValue goes
 * the other way, joining the points or packing them into rectangles again. Setup stones and the
 * illegal point turn the list into board steps. Undo works out from the same list what to take
 * back, so the list must not change between Execute and Undo.
 */
#include "core/tree/list_property.h"


#include "core/base/point_set.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/board_transform.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/property_values.h"

namespace {

// The board points a list holds already.
PointSet PointsOf(const List& points) {
    PointSet set;
    for (int64_t value : points) {
        if (value >= 0 && value < kPointTableSize) set.Add(Point(value));
    }
    return set;
}

// Appends the points of the rectangle that the list does not hold yet, row by row.
void AppendRectangle(List& points, Point a, Point b) {
    // The corners may come in any order and from either diagonal: (3,5) and (1,7) give rows 1 to 3
    // and columns 5 to 7.
    int top = PointRow(a) < PointRow(b) ? PointRow(a) : PointRow(b);
    int bottom = PointRow(a) < PointRow(b) ? PointRow(b) : PointRow(a);
    int left = PointColumn(a) < PointColumn(b) ? PointColumn(a) : PointColumn(b);
    int right = PointColumn(a) < PointColumn(b) ? PointColumn(b) : PointColumn(a);
    // Built once, so that each test is a set lookup and not a search of the list. The loops visit
    // no point twice, so the set needs no update while points are appended.
    PointSet held = PointsOf(points);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            Point p = MakePoint(row, column);
            if (!held.Contains(p)) points.Append(p);
        }
    }
}

bool HasEveryPoint(const PointSet& set, int rowLow, int rowHigh, int columnLow, int columnHigh) {
    for (int row = rowLow; row <= rowHigh; ++row) {
        for (int column = columnLow; column <= columnHigh; ++column) {
            if (!set.Contains(MakePoint(row, column))) return false;
        }
    }
    return true;
}

}  // namespace

// A value names each point once: points the list holds already are not added again, so
// that a value repeated without end costs no memory (the list is the set the writer writes).
bool ListProperty::ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding) {
    int pos = 0;
    Point p = ParsePoint(text, boardSize, &pos, false, false);
    // A colon with fewer than two characters after it makes no rectangle; the text is then taken
    // as the single point in front of it.
    if (!IsSpecialPoint(p) && text[pos] == ':' && text.Length() - pos - 1 >= 2) {
        int second = pos + 1;
        Point q = ParsePoint(text, boardSize, &second, false, false);
        // Both corners are checked before anything is appended, so a refused rectangle leaves the
        // list as it was.
        if (!IsOnBoard(p, boardSize) || !IsOnBoard(q, boardSize)) return false;
        AppendRectangle(m_points, p, q);
        return true;
    }
    if (!text.IsEmpty() && IsOnBoard(p, boardSize)) {
        if (m_points.Contains(p)) return true;
        m_points.Append(p);
        if (fileFormat <= 3 && Id() == kIdVW && m_points.Count() == 2) {
            // The format 3 form of VW: two corners of the area.
            Point a = Point(m_points.GetAt(0));
            Point b = Point(m_points.GetAt(1));
            m_points.Clear();
            AppendRectangle(m_points, a, b);
        }
        return true;
    }
    // A blank value is accepted and adds nothing; other text that gave no point on the board is
    // refused.
    return text.IsBlank();
}

bool ListProperty::WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding) const {
    out.Clear();
    if (m_points.IsEmpty() && (PropertyFlags(Id()) & kPropEmptyValueMeaningful) == 0) return false;
    if (fileFormat <= 3) {
        if (Id() == kIdVW && !m_points.IsEmpty()) {
            // The bounds start beyond either end, so the first real point sets all four. If bottom
            // is still -1 afterwards, the list held special points alone and out stays empty.
            int top = kBoardGridWidth, bottom = -1, left = kBoardGridWidth, right = -1;
            for (int64_t value : m_points) {
                Point p = Point(value);
                if (IsSpecialPoint(p)) continue;
                if (PointRow(p) < top) top = PointRow(p);
                if (PointRow(p) > bottom) bottom = PointRow(p);
                if (PointColumn(p) < left) left = PointColumn(p);
                if (PointColumn(p) > right) right = PointColumn(p);
            }
            if (bottom >= 0) {
                AppendPointForFile(out, MakePoint(top, left), fileFormat, boardSize);
                out.Append("][");
                AppendPointForFile(out, MakePoint(bottom, right), fileFormat, boardSize);
            }
            return true;
        }
        WriteSimple(out, fileFormat, boardSize);
        return true;
    }
    // A single point has nothing to compress, and L keeps the simple form whatever the option
    // says.
    if (GetIntOption(kOptWriteCompressed) != 0 && m_points.CountUpTo(2) >= 2 && Id() != kIdL) {
        WriteCompressed(out, fileFormat, boardSize);
    } else {
        WriteSimple(out, fileFormat, boardSize);
    }
    return true;
}

void ListProperty::WriteSimple(String8& out, int fileFormat, int boardSize) const {
    bool first = true;
    for (int64_t value : m_points) {
        Point p = Point(value);
        if (IsSpecialPoint(p)) continue;
        if (!first) out.Append("][");
        AppendPointForFile(out, p, fileFormat, boardSize);
        first = false;
    }
}

// Covers the points with rectangles greedily: each starts at the set's first point and grows right
// or down until neither side can be extended, then its points leave the set. Going through a set
// also writes a repeated point only once.
void ListProperty::WriteCompressed(String8& out, int fileFormat, int boardSize) const {
    PointSet set;
    for (int64_t value : m_points) {
        Point p = Point(value);
        if (p >= 0 && p < kPointTableSize) set.Add(p);
    }
    bool first = true;
    int lastLine = boardSize - 1;
    while (!set.IsEmpty()) {
        Point p = set.FirstPoint();
        int top = PointRow(p), left = PointColumn(p);
        int bottom = top, right = left;
        for (;;) {
            // r and d count the full columns to the right and the full rows below that could be
            // added; the longer run wins and a tie goes down. For a block of two rows by three
            // columns starting at (0,0), r = 2 and d = 1, so right becomes 2; then r = 0 and d =
            // 1, so bottom becomes 1; then both are 0 and the growth ends.
            int r = 0;
            while (right + r + 1 <= lastLine && HasEveryPoint(set, top, bottom, right + r + 1, right + r + 1)) ++r;
            int d = 0;
            while (bottom + d + 1 <= lastLine && HasEveryPoint(set, bottom + d + 1, bottom + d + 1, left, right)) ++d;
            if (d > 0 && d >= r) {
                bottom += d;
            } else if (r > 0) {
                right += r;
            } else {
                break;
            }
        }
        if (!first) out.Append("][");
        first = false;
        AppendPointForFile(out, p, fileFormat, boardSize);
        Point q = MakePoint(bottom, right);
        if (q != p) {
            out.AppendChar(':');
            AppendPointForFile(out, q, fileFormat, boardSize);
        }
        // The rectangle holds at least p, so removing it brings the outer loop nearer its end and
        // keeps later rectangles from overlapping this one.
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) set.Remove(MakePoint(row, column));
        }
    }
}

void ListProperty::Transform(const BoardTransform& transform) { TransformPointList(m_points, transform); }

void AddStoneProperty::Execute(GameRecord& record) {
    GoBoard& board = *record.board;
    int color = ColorOfId(Id());
    for (int64_t value : m_points) {
        Point p = Point(value);
        // Undo takes back one step per listed point, so a point off the board still has to make a
        // step, as a pass.
        if (!IsOnBoard(p, board.BoardSize())) {
            board.Play(kPass, board.toPlay);
        } else if (color == 0) {
            board.RemoveStone(p);
        } else {
            board.AddStone(p, color);
        }
    }
}

void AddStoneProperty::Undo(GameRecord& record) {
    int count = m_points.Count();
    for (int i = 0; i < count; ++i) record.board->Undo();
}

void IllegalProperty::Execute(GameRecord& record) {
    if (m_points.IsEmpty()) return;
    GoBoard& board = *record.board;
    board.SetIllegalPoint(Point(m_points.Head()), board.toPlay);
}

void IllegalProperty::Undo(GameRecord& record) {
    // Only an execution that made a board step has one to take back.
    if (!m_points.IsEmpty()) record.board->Undo();
}

bool PairListProperty::ReadValue(const String8& text, int, int boardSize, TextEncoding) {
    int length = text.Length();
    bool colonAt2 = length > 2 && text[2] == ':';
    bool colonAt3 = length > 3 && text[3] == ':';
    if (!colonAt2 && !colonAt3) return false;
    int pos = 0;
    Point first = ParsePoint(text, boardSize, &pos, false, false);
    if (!IsOnBoard(first, boardSize)) return false;
    if (text[pos] != ':') return false;
    ++pos;
    Point second = ParsePoint(text, boardSize, &pos, false, false);
    // Both points go in together, so that first and second points alternate as WriteValue expects.
    // Repeated points are kept, because several lines may share an end.
    if (IsOnBoard(second, boardSize)) {
        m_points.Append(first);
        m_points.Append(second);
    }
    return true;
}

bool PairListProperty::WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding) const {
    out.Clear();
    if (m_points.IsEmpty()) return false;
    ListIterator it(m_points);
    bool firstPair = true;
    while (!it.IsDone()) {
        Point a = Point(it.Step());
        if (it.IsDone()) break;  // a last point without a partner is left out
        Point b = Point(it.Step());
        if (!firstPair) out.Append("][");
        firstPair = false;
        AppendPointForFile(out, a, fileFormat, boardSize);
        out.AppendChar(':');
        AppendPointForFile(out, b, fileFormat, boardSize);
    }
    return true;
}
