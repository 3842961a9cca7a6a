/*
 * Searches the game library for the position on the board and marks the result in the view.
 * AnnotatePosition has the source prepare the library, asks RegionOf for the area its mode looks
 * at, and makes a pattern of it. It runs the matcher only if the pattern, the side to play, the
 * colour exchange or an option differs from the last search, or after Invalidate. The view is
 * filled from the matcher's current result in either case. For joseki modes the area comes from
 * JosekiRegion, which grows it out of the corner that JosekiCornerOf picks.
 */
#include "core/collection/fuseki_annotator.h"

#include "core/base/point_rect.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"

namespace {

FusekiLibrarySource* gLibrarySource = nullptr;

// (row, column) both from 1.
Point At1(int row, int column) { return MakePoint(row - 1, column - 1); }

PointSet RectangleSet(int top, int left, int bottom, int right) {
    PointRect rect;
    rect.InitFromPoints(At1(top, left), At1(bottom, right));
    PointSet set;
    rect.GetPointSet(set);
    return set;
}

// Bit 1 of the corner number selects the bottom row and bit 0 the right column: 0 is top left, 1
// top right, 2 bottom left, 3 bottom right. On a 19 board corner 2 is row 18, column 0, counted
// from 0.
Point CornerPoint(int corner, int n) {
    return MakePoint(corner >= 2 ? n - 1 : 0, (corner & 1) ? n - 1 : 0);
}

// The corner's 4-4 point: three diagonal steps towards the centre.
Point FourFourOf(Point corner) {
    const int row = PointRow(corner), column = PointColumn(corner);
    return MakePoint(row == 0 ? 3 : row - 3, column == 0 ? 3 : column - 3);
}

bool IsCornerPoint(Point p, int n) {
    const int row = PointRow(p), column = PointColumn(p);
    return IsOnBoard(p, n) && (row == 0 || row == n - 1) && (column == 0 || column == n - 1);
}

}  // namespace

void SetFusekiLibrarySource(FusekiLibrarySource* source) { gLibrarySource = source; }
FusekiLibrarySource* GetFusekiLibrarySource() { return gLibrarySource; }

// Bits are only added; a caller that wants to replace old marks has to clear them first.
void OrFlagsAtPoints(ViewData& viewData, const PointSet& set, PointFlags bits) {
    for (int p = 0; p < kPointTableSize; ++p)
        if (set.Contains(p)) viewData.m_flags[p] |= bits;
}

Point JosekiCornerOf(const GoBoard& board, Point p) {
    const int n = board.boardSize;
    const GoBoardConstTables& constants = GoBoardConst::TablesOfSize(n);
    // Classes 0 to 3 are used directly as corner numbers; for other points the stones nearby
    // decide.
    if (IsOnBoard(p, n) && constants.pointClass[p] <= 3) return CornerPoint(constants.pointClass[p], n);
    const int line = IsOnBoard(p, n) ? int((constants.pointInfo[p] >> 4) & 0xF) : 1;
    const int steps = line < 9 ? line - 3 : 5;
    const PointSet stones = board.stones[0] | board.stones[1];
    PointSet set;
    if (IsOnBoard(p, n)) set.Add(p);
    // Growth stops as soon as two stones are reached, so that the nearest stones decide and not
    // distant ones.
    for (int i = 0; i < steps && !(set & stones).CountAtLeast(2); ++i) set.GrowOnBoard(n);
    const PointSet found = set & stones;
    const int count = found.Count();
    if (count == 0) return CornerPoint(0, n);
    double rows = 0, columns = 0;
    for (int q = 0; q < kPointTableSize; ++q) {
        if (!found.Contains(q)) continue;
        rows += PointRow(q) + 1;
        columns += PointColumn(q) + 1;
    }
    // The average place of the stones found is compared with the middle line, 10 on a 19 board.
    // Rows 4 and 12 average 8 and mean the top; columns 16 and 17 average 16.5 and mean the right,
    // which gives corner 1. An average exactly on the middle counts as top or left.
    const double x = (n + 1) / 2.0;
    const bool bottom = rows / count > x;
    const bool right = columns / count > x;
    return CornerPoint((bottom ? 2 : 0) + (right ? 1 : 0), n);
}

bool JosekiRegion(const GoBoard& board, Point start, PointSet& region) {
    region.Clear();
    const int n = board.boardSize;
    if (!IsOnBoard(start, n)) return false;
    const Point a = JosekiCornerOf(board, start);
    // The seed is a square in the corner, 6 by 6 on a 19 board and 4 by 4 on a 9 board. It is part
    // of the result whatever the stones are.
    const int k = std::min(n / 2, 6);
    const int row = PointRow(a), column = PointColumn(a);
    const PointSet seed = RectangleSet(row == 0 ? 1 : n - k + 1, column == 0 ? 1 : n - k + 1, row == 0 ? k : n,
                                       column == 0 ? k : n);
    // The largest connected part that is accepted: 72 points on a 19 board (361 / 5), but 64 on a
    // 9 board, where a fifth would be only 16.
    const int limit = std::max(64, n * n / 5);
    const PointSet stones = board.stones[0] | board.stones[1];
    // The stones are thickened by 0 to 4 steps, and the part joined to the corner is taken each
    // time. The first part over the limit ends the loop, because it has run into the rest of the
    // board; the smaller parts before it are kept.
    for (int r = 0; r <= 4; ++r) {
        PointSet grown = stones;
        for (int i = 0; i < r; ++i) grown.GrowOnBoard(n);
        grown |= seed;
        PointSet part;
        grown.ConnectedPart(a, n, part);
        if (part.Count() > limit) break;
        region |= part;
    }
    PointSet inside = region & stones;
    // The result is rebuilt from the stones of the region. They spread one diagonal step freely
    // and then two steps that keep away from the outside stones and their neighbours, so the area
    // does not swallow stones of another fight.
    PointSet outside = stones - region - seed;
    outside.GrowDiagonallyOnBoard(n);
    const PointSet allowed = PointSet::BoardMask(n) - outside;
    inside.GrowDiagonallyOnBoard(n);
    inside.GrowWithin(allowed);
    inside.GrowWithin(allowed);
    region = inside | seed;
    return true;
}

FusekiAnnotator::FusekiAnnotator(int mode) : Annotator(kPositionKind, kFusekiId), m_mode(mode) {
    m_options = ReadOptions();
}

FusekiAnnotator::~FusekiAnnotator() = default;

// Only the mode is copied. The copy starts out dirty and therefore runs its own search at its
// first position.
Annotator* FusekiAnnotator::Clone() const { return new FusekiAnnotator(m_mode); }

void FusekiAnnotator::Name(String8& name) const { name = String8("Fuseki"); }

// Read anew for each position, so a changed setting is noticed by comparison with m_options. That
// holds as well for the values that are not passed to the matcher.
FusekiAnnotator::OptionValues FusekiAnnotator::ReadOptions() {
    OptionValues v;
    v.followUp = GetIntOption(kOptLibFollowUpMoves) != 0;
    v.showGoodBad = GetIntOption(kOptLibShowGoodBad) != 0;
    v.useFilter = GetIntOption(kOptLibUseFilter) != 0;
    v.showContext = GetIntOption(kOptLibShowContext) != 0;
    v.sortByContext = GetIntOption(kOptLibSortByContext) != 0;
    v.highConfidence = GetIntOption(kOptLibHighConfidence) != 0;
    v.minRank = GetIntOption(kOptLibMinRank);
    v.maxTimeMs = LibraryMaxTimeMs();
    return v;
}

PointSet FusekiAnnotator::RegionOf(const GoBoard& board, Node* node) const {
    const int n = board.boardSize;
    const int h = (n + 1) / 2;
    PointSet region;
    switch (m_mode) {
    case 3:
        // Mode 3 takes the points marked by the property found at or above the node.
        if (Node* marked = node != nullptr ? node->UpToProperty(kIdSL) : nullptr) marked->GetPointSet(kIdSL, region);
        break;
    case 8: region = RectangleSet(1, 1, h + 1, n); break;
    case 9: region = RectangleSet(1, 1, n, h); break;
    case 10: region = RectangleSet(1, h - 1, n, n); break;
    case 11: region = RectangleSet(h - 1, 1, n, n); break;
    default: break;
    }
    // An empty result means the whole board to the caller, so mode 3 without marked points returns
    // here instead of falling back to a corner.
    if (!region.IsEmpty() || m_mode == 3) return region;
    Point start = kNullPoint;
    switch (m_mode) {
    case 2: start = board.GetRecentMove(1) % 1024; break;
    case 4: case 8: case 9: case 10: case 11: start = CornerPoint(0, n); break;
    case 5: start = CornerPoint(1, n); break;
    case 6: start = CornerPoint(2, n); break;
    case 7: start = CornerPoint(3, n); break;
    default: break;
    }
    if (IsCornerPoint(start, n)) start = FourFourOf(start);
    // After a move, the connected stones of both colours around it are examined. If they cover the
    // 4-4 point of exactly one corner, that point becomes the start, so a move far along the side
    // still belongs to its corner. With none or several the move itself stays.
    if (m_mode == 2 && IsOnBoard(start, n)) {
        PointSet part;
        (board.stones[0] | board.stones[1]).ConnectedPart(start, n, part);
        Point only = kNullPoint;
        int collected = 0;
        for (int c = 0; c < 4; ++c) {
            const Point fourFour = FourFourOf(CornerPoint(c, n));
            if (part.Contains(fourFour)) {
                only = fourFour;
                ++collected;
            }
        }
        if (collected == 1) start = only;
    }
    JosekiRegion(board, start, region);
    return region;
}

bool FusekiAnnotator::AnnotatePosition(GoBoard& board, Node* node, ViewData* viewData) {
    FusekiLibrarySource* source = gLibrarySource;
    // Has to come before MatchingGroup and LibraryGames, because this step makes sure that the
    // lists they return exist.
    if (source != nullptr) source->PrepareLibrary();
    const int n = board.boardSize;
    const bool exchange = GetIntOption(m_mode == 0 ? kOptLibSwapColorFuseki : kOptLibSwapColorJoseki) != 0;
    const int toPlay = board.toPlay;
    StonePattern pattern = StonePattern::FromBoard(board);
    if (m_mode != 0) {
        const PointSet region = RegionOf(board, node);
        if (!region.IsEmpty()) pattern = StonePattern::FromBoardInRegion(board, region);
    }
    const OptionValues options = ReadOptions();
    GameGroup* matchingGroup = source != nullptr ? source->MatchingGroup() : nullptr;
    // Changes to the games themselves are not part of this comparison; they need a call of
    // Invalidate to cause a new search.
    if (m_dirty || !(pattern == m_pattern) || toPlay != m_toPlay || exchange != m_exchangeColours ||
        !(options == m_options)) {
        m_pattern = pattern;
        m_toPlay = toPlay;
        m_exchangeColours = exchange;
        m_options = options;
        m_dirty = false;
        ++m_searches;
        const GamesArray* games = source != nullptr ? source->LibraryGames() : nullptr;
        if (games != nullptr) {
            m_matcher.Match(*games, pattern, board.stones[0], board.stones[1], n, toPlay, exchange, options.followUp,
                            options.showContext, !options.useFilter, options.minRank, options.maxTimeMs,
                            matchingGroup);
        } else {
            m_matcher.matchCount = 0;
        }
    }
    // Done on cached results too, since the view passed in may be a different one from the last
    // call.
    if (viewData != nullptr) m_matcher.AnnotateView(*viewData, matchingGroup);
    SetLibraryMatchStatistics(m_matcher.matchCount, m_matcher.elsewhereCount, m_matcher.partial);
    if (viewData != nullptr) {
        const PointSet region = pattern.Region();
        if (!(region == PointSet::BoardMask(n))) {
            viewData->ClearFlagBits(kSearchedRegionFlag);
            OrFlagsAtPoints(*viewData, region, kSearchedRegionFlag);
        }
        List kept;
        // Only the lines before the first -1 are kept. What follows it is rebuilt below, so
        // repeated calls do not pile up edge lines.
        for (int64_t value : viewData->m_lines) {
            if (value == -1) break;
            kept.Append(value);
        }
        kept.Append(-1);
        const PointRect rect(region);
        if (!rect.IsEmpty()) {
            const int left = rect.m_left, right = rect.m_right, top = rect.m_top, bottom = rect.m_bottom;
            auto pair = [&kept](Point a, Point b) {
                kept.Append(a);
                kept.Append(b);
            };
            // Where the region touches the edge of the board, a line is added along that edge. A 6
            // by 6 region at the top left gives two: rows 1 to 6 of column 1, and columns 1 to 6
            // of row 1.
            if (left == 1) pair(At1(top, 1), At1(bottom, 1));
            if (right == n) pair(At1(top, n), At1(bottom, n));
            if (top == 1) pair(At1(1, left), At1(1, right));
            if (bottom == n) pair(At1(n, left), At1(n, right));
        }
        viewData->m_lines = kept;
    }
    return m_matcher.matchCount > 0;
}

void EnableFusekiAnnotator(bool enable, int mode, GameRecord& record) {
    if (enable)
        record.SetFusekiAnnotator(new FusekiAnnotator(mode));
    else
        record.ClearFusekiAnnotator();
}

bool InitLibraryModule() { return true; }

void ExitLibraryModule() {}
