/*
 * Finds a board pattern in an array of games and groups the matching games by the move that
 * followed. Match clears the old results, then tries an indexed whole-board scan, a scan split
 * over threads and a plain scan on this thread, in that order, until one applies. Whichever runs,
 * its matches pass one by one through the same step, which counts them, tags their roots and adds
 * up years and context scores. The per-point lists are built after the scan, and CountResults
 * later reads the tags back. The panel statistics sit in one file-wide record that the setters
 * fill in parts.
 */
#include "core/collection/library_matcher.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/base/clock.h"
#include "core/board/board_const.h"
#include "core/board/playout_board.h"
#include "core/collection/game_group.h"
#include "core/collection/library_position_index.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/ui_busy_scope.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

int LibraryMaxTimeMs() {
    const double seconds = GetRealOption(kOptLibMaxTime);
    // The negated test also turns a NaN into 0, which a plain seconds <= 0 would let through.
    if (!(seconds > 0)) return 0;
    // Converting a double beyond the int range is undefined, so values from INT_MAX / 1000 seconds
    // up are clamped instead of multiplied.
    return seconds < double(INT_MAX) / 1000 ? int(seconds * 1000) : INT_MAX;
}

namespace {

// The statistics of the last annotation.
struct LibraryStatistics {
    int matchCount = 0;
    int otherMoveCount = 0;
    bool partial = false;
    int moveCounts[3] = {};
    int blackPercent = 0;
    int whitePercent = 0;
    int won = 0;
    int lost = 0;
};
// Each of the three setters overwrites only its own fields, so the others keep their values from
// an earlier search until their setter runs too.
LibraryStatistics gStatistics;

// The four corners of a board in the order top-left, top-right, bottom-left, bottom-right.
void CornerPoints(int size, Point out[4]) {
    out[0] = MakePoint(0, 0);
    out[1] = MakePoint(0, size - 1);
    out[2] = MakePoint(size - 1, 0);
    out[3] = MakePoint(size - 1, size - 1);
}

}  // namespace

void SetLibraryWonLost(int won, int lost) {
    gStatistics.won = won;
    gStatistics.lost = lost;
}

void SetLibraryMoveStatistics(const int counts[3], int blackPercent, int whitePercent) {
    for (int i = 0; i < 3; ++i) gStatistics.moveCounts[i] = counts[i];
    gStatistics.blackPercent = blackPercent;
    gStatistics.whitePercent = whitePercent;
}

int LibraryMatchCount() { return gStatistics.matchCount; }
int LibraryOtherMoveCount() { return gStatistics.otherMoveCount; }
bool LibraryMatchCountIsPartial() { return gStatistics.partial; }
int LibraryMoveACount() { return gStatistics.moveCounts[0]; }
int LibraryMoveBCount() { return gStatistics.moveCounts[1]; }
int LibraryMoveCCount() { return gStatistics.moveCounts[2]; }
void LibraryWinPercentages(int& black, int& white) {
    black = gStatistics.blackPercent;
    white = gStatistics.whitePercent;
}
int LibraryWonCount() { return gStatistics.won; }
int LibraryLostCount() { return gStatistics.lost; }
void SetLibraryMatchStatistics(int matchCount, int otherMoveCount, bool partial) {
    gStatistics.matchCount = matchCount;
    gStatistics.otherMoveCount = otherMoveCount;
    gStatistics.partial = partial;
}

int ContextScoreStep(Point q, int k, Point q0, int k0) {
    // A colour of 0 means no stone was found, so a stone on one side and none on the other also
    // costs 2. When both sides have none, points and colours are all 0 and the next line gives the
    // full 3.
    if (k != k0) return -2;
    if (q == q0) return 3;
    const int d = q - q0;
    // Rows are 20 apart, so these differences are the eight neighbours: 1 sideways, 20 up or down,
    // 19 and 21 diagonally. A stone of the right colour farther off still earns 1.
    if (d == 1 || d == -1 || d == 20 || d == -20 || d == 19 || d == -19 || d == 21 || d == -21) return 2;
    return 1;
}

int PatternZone(Point p, int size) { return PlacementTable::Zone(p, size); }

Point EdgeContextStone(Point corner, int direction, const PointSet& region, const BWSet& stones, int size,
                       int& colour) {
    colour = 0;
    // The walk starts four steps from the corner and stops short of the far edge line, so a board
    // under 6 has no point to test.
    if (size < 6) return 0;
    const int row = PointRow(corner), column = PointColumn(corner);
    if (!IsOnBoard(corner, size) || (row != 0 && row != size - 1) || (column != 0 && column != size - 1)) return 0;
    const int inwardColumn = column == 0 ? 1 : -1;
    const int inwardRow = row == 0 ? 20 : -20;
    // b steps along the edge and c steps away from it. From the corner at row 0, column 0 with
    // direction 0, b is 1 and c is 20, so g starts at row 2, column 4 and f at row 3, column 4.
    const int b = direction == 0 ? inwardColumn : inwardRow;
    const int c = direction == 0 ? inwardRow : inwardColumn;
    bool beyond = false;
    // On a 19 board i runs from 3 to 16, which takes the walk from the fifth to the eighteenth
    // line counted from the corner.
    for (int i = 3; i < size - 2; ++i) {
        const int s = (i - 3) * b;
        const Point g = corner + 4 * b + 2 * c + s;
        const Point f = corner + 4 * b + 3 * c + s;
        // Stones of the pattern itself must not count as context, so steps are skipped while g or
        // f lies in the region. The first step clear of it ends this test for good, and that step
        // is already searched for a stone.
        if (!beyond) {
            if (region.Contains(g) || region.Contains(f)) continue;
            beyond = true;
        }
        const int gc = stones[0].Contains(g) ? kBlack : stones[1].Contains(g) ? kWhite : 0;
        const int fc = stones[0].Contains(f) ? kBlack : stones[1].Contains(f) ? kWhite : 0;
        if (gc == 0 && fc == 0) continue;
        if (gc != 0 && fc != 0 && gc != fc) return 0;
        colour = gc != 0 ? gc : fc;
        // With stones of one colour on both lines, the third-line point wins.
        return gc != 0 ? g : f;
    }
    return 0;
}

LibraryMatcher::LibraryMatcher() = default;

LibraryMatcher::LibraryMatcher(const LibraryMatcher& other)
    : matchCount(other.matchCount),
      elsewhereCount(other.elsewhereCount),
      elapsedMs(other.elapsedMs),
      firstYear(other.firstYear),
      lastYear(other.lastYear),
      partial(other.partial),
      wholeBoard(other.wholeBoard),
      toPlay(other.toPlay),
      size(other.size) {
    // The arrays are copied entry by entry. The tagged values still refer to the same game roots,
    // so a copy is usable only as long as those games exist. The scan queue and the stretch
    // storage start out empty in the copy.
    for (int p = 0; p < kPointTableSize; ++p) {
        continuations[p] = other.continuations[p];
        contextCounts[p][0] = other.contextCounts[p][0];
        contextCounts[p][1] = other.contextCounts[p][1];
        moveCounts[p] = other.moveCounts[p];
        contextScores[p] = other.contextScores[p];
    }
    rankedPoints = other.rankedPoints;
}

LibraryMatcher::~LibraryMatcher() = default;

void LibraryMatcher::ClearResults() {
    // toPlay and size are left alone here; Match sets both right after this call.
    matchCount = elsewhereCount = elapsedMs = firstYear = lastYear = 0;
    partial = wholeBoard = false;
    for (int p = 0; p < kPointTableSize; ++p) {
        continuations[p].Clear();
        contextCounts[p][0] = contextCounts[p][1] = 0;
        moveCounts[p] = 0;
        contextScores[p] = 0;
    }
    rankedPoints.Clear();
}

bool LibraryMatcher::Match(const GamesArray& games, const StonePattern& pattern, const PointSet& black,
                           const PointSet& white, int positionSize, int colourToPlay, bool exchangeColours,
                           bool followUp, bool showContext, bool allGames, int minRank, int maxTimeMs,
                           GameGroup* matchingGroup) {
    ClearResults();
    toPlay = colourToPlay;
    size = positionSize;
    const uint64_t start = CurrentMSec();
    // The group's own clearing and adding, so that its players list counts the matches.
    if (matchingGroup != nullptr) matchingGroup->Clear();
    GamesArray* matchingList = matchingGroup != nullptr ? &matchingGroup->games : nullptr;

    BWSet position;
    position[0] = black;
    position[1] = white;
    const PointSet region = pattern.Region();
    Point boardCorners[4];
    CornerPoints(positionSize, boardCorners);
    Point corners[4];
    int cornerCount = 0;
    for (Point corner : boardCorners)
        if (region.Contains(corner)) corners[cornerCount++] = corner;
    Point currentPoint[4][2];
    int currentColour[4][2];
    // The context stones of the searched position are the yardstick: the stones found in each
    // match are scored against the entry with the same corner and direction.
    for (int i = 0; i < cornerCount; ++i)
        for (int d = 0; d < 2; ++d)
            currentPoint[i][d] = EdgeContextStone(corners[i], d, region, position, positionSize, currentColour[i][d]);
    // A region holding all four corners, as a whole board does, gets no context even when asked.
    // With no corner in the region the flag may be set, but the corner loops then do nothing.
    const bool withContext = (GetIntOption(kOptLibSortByContext) != 0 || showContext) && cornerCount != 4;

    UIBusyScope busy;
    bool oldBatch = false;
    if (matchingList != nullptr) {
        // The earlier batch state is kept because the list may already be in a batch when the
        // search starts; it is put back at the end.
        oldBatch = matchingList->IsBatch();
        matchingList->SetBatch(true);
    }

    const int matchLimit = LibraryMatchLimit();
    // The continuations in match order, put into the lists in one step at the end: a
    // list node taken one at a time costs more than the rest of a match's bookkeeping.
    std::vector<uint16_t> listPoints;
    std::vector<int64_t> listValues;
    // One match in scan order; false once the match limit ends the search.
    auto take = [&](const ScanMatch& m, const BWSet* context) {
        Node* root = m.root;
        // The match that reaches the limit is counted but not stored. With a limit of 30000, 29999
        // games enter the lists and the last one only raises matchCount to 30000 and marks the
        // result partial.
        if (matchCount >= matchLimit - 1) {
            ++matchCount;
            partial = true;
            return false;
        }
        ++matchCount;
        if (m.elsewhere) ++elsewhereCount;
        if (matchingGroup != nullptr) matchingGroup->AddMatchedGame(root, m.record);
        const int continuation = m.continuation;
        const Point point = continuation & 0x3FF;
        const bool onBoard = IsOnBoard(point, positionSize);
        int flags = 0;
        // Without a next move on the board the side to play of the search stands in for the
        // continuation's colour, so that CountResults can still tell won from lost.
        if (onBoard ? ((continuation >> 10) & 3) == kWhite : colourToPlay == kWhite) flags |= 1;
        if (m.record.transform.ColourSwap()) flags |= 2;
        // The flags live in the two low bits of the root's address, so nodes must be aligned to at
        // least 4 bytes. Readers have to mask these bits off before using the pointer.
        const int64_t tagged = int64_t(reinterpret_cast<intptr_t>(root)) | flags;
        // List 0 collects the games with no next move on the board and those ranked below minRank;
        // a minRank of 0 turns the rank test off.
        if (!onBoard || (minRank != 0 && m.rank < minRank)) {
            listPoints.push_back(0);
        } else {
            listPoints.push_back(uint16_t(point));
            ++moveCounts[point];
        }
        listValues.push_back(tagged);
        const int year = m.year;
        if (year != 0) {
            // A firstYear of 0 means no year seen yet, so the first known year is taken whatever
            // it is.
            if (firstYear == 0 || year < firstYear) firstYear = year;
            if (year > lastYear) lastYear = year;
        }
        if (withContext) {
            const int z = onBoard ? point : 0;
            for (int i = 0; i < cornerCount; ++i) {
                for (int d = 0; d < 2; ++d) {
                    int k = 0;
                    const Point q = EdgeContextStone(corners[i], d, region, *context, positionSize, k);
                    // A point other than 0 comes with colour 1 or 2, which makes k - 1 a valid
                    // index; without the test, a missing stone would index -1.
                    if (q != 0) ++contextCounts[q][k - 1];
                    contextScores[z] += ContextScoreStep(q, k, currentPoint[i][d], currentColour[i][d]);
                }
            }
        }
        return true;
    };
    auto markList = [&](const LocalCoord& patternFrame) {
        if (matchingList != nullptr) {
            matchingList->SetListTransform(patternFrame);
            matchingList->SetMatchRegion(region);
        }
    };

    std::vector<OrderedMatch> split;
    bool timedOut = false;
    PatternKind kind = PatternKind::None;
    LocalCoord patternFrame;
    // A whole board: only the games whose openings hold one of the searched images are
    // scanned, each as the scan would, in the scan's order.
    auto scanIndexed = [&]() {
        // Each return of false in this function comes before the first call of take, so the next
        // kind of scan starts with nothing counted or listed.
        if (!(region == PointSet::BoardMask(positionSize))) return false;
        auto iterator = std::make_unique<LibraryMatchIterator>();
        // An empty range lets Start prepare the placement table without scanning a game; the
        // candidate entries are then scanned through Restart.
        iterator->SetRange(0, 0);
        iterator->Start(games, allGames, pattern, position, positionSize, colourToPlay, exchangeColours, followUp,
                        withContext, maxTimeMs);
        const PlacementTable& table = *iterator->table;
        if (table.kind != PatternKind::WholeBoard) return false;
        std::vector<uint64_t> hashes;
        for (int k = 0; k < table.count; ++k) {
            const StonePattern& image = table.placements[k].pattern;
            if (!(image.Region() == PointSet::BoardMask(table.size))) return false;
            // Masking the stones with notWhite leaves the black ones, and with notBlack the white
            // ones.
            hashes.push_back(LibraryPositionIndex::HashOf(image.notEmpty & image.notWhite,
                                                          image.notEmpty & image.notBlack));
        }
        const int limit = allGames ? games.Count() : std::min(games.Count(), games.VisibleCount());
        std::vector<int> entries;
        if (!LibraryPositionIndex::Shared().Candidates(games, limit, hashes, entries)) return false;
        ScanMatch m;
        bool ended = false;
        for (int entry : entries) {
            iterator->Restart(entry, entry + 1);
            while (iterator->HasMatch()) {
                // The list gets its frame and region before its first match is added, and stays
                // unmarked when nothing matches.
                if (matchCount == 0) markList(iterator->patternFrame);
                m.Take(*iterator, minRank != 0);
                // The context stones are passed by pointer into the iterator, so take must finish
                // with them before Next moves on.
                if (!take(m, &iterator->context)) {
                    ended = true;
                    break;
                }
                iterator->Next();
            }
            timedOut = iterator->timedOut;
            if (ended || timedOut) break;
        }
        kind = table.kind;
        return true;
    };
    if (scanIndexed()) {
    } else if (ScanSplit(games, allGames, pattern, position, positionSize, colourToPlay, exchangeColours,
                         followUp, withContext, minRank != 0, maxTimeMs, split, timedOut, kind, patternFrame)) {
        if (!split.empty()) markList(patternFrame);
        for (const OrderedMatch& m : split)
            if (!take(*m.match, m.context)) break;
        // The entries of split point into the stretch storage, so trimming has to wait until the
        // loop is done with them.
        TrimScanStorage();
    } else {
        auto iterator = std::make_unique<LibraryMatchIterator>();
        iterator->Start(games, allGames, pattern, position, positionSize, colourToPlay, exchangeColours, followUp,
                        withContext, maxTimeMs);
        ScanMatch m;
        while (iterator->HasMatch()) {
            if (matchCount == 0) markList(iterator->patternFrame);
            m.Take(*iterator, minRank != 0);
            if (!take(m, &iterator->context)) break;
            iterator->Next();
        }
        timedOut = iterator->timedOut;
        kind = iterator->table->kind;
    }
    {
        // A counting sort that keeps match order within each point. For points 5, 0, 5 the sums
        // give first[0] = 0, first[1] to first[5] = 1 and first[6] = 3: list 0 gets slot 0 with
        // the second match, list 5 gets slots 1 and 2 with the first and third.
        int first[kPointTableSize + 1] = {};
        for (uint16_t point : listPoints) ++first[point + 1];
        for (int p = 0; p < kPointTableSize; ++p) first[p + 1] += first[p];
        std::vector<int64_t> grouped(listValues.size());
        int next[kPointTableSize];
        std::copy(first, first + kPointTableSize, next);
        for (size_t i = 0; i < listPoints.size(); ++i) grouped[size_t(next[listPoints[i]]++)] = listValues[i];
        for (int p = 0; p < kPointTableSize; ++p)
            if (first[p + 1] > first[p])
                continuations[p].SetFromValues(grouped.data() + first[p], first[p + 1] - first[p]);
    }
    partial = partial || timedOut;
    wholeBoard = kind == PatternKind::WholeBoard;
    elapsedMs = int(CurrentMSec() - start);
    if (matchingList != nullptr) {
        matchingList->SetBatch(oldBatch);
        // Notices go out only after the lists, flags and time are final, so a listener sees the
        // finished result. If the list was in a batch before the search, none are sent here.
        if (!oldBatch) {
            matchingList->NotifyAllChanged();
            matchingGroup->NotifyPlayersCountAndRange();
            matchingGroup->FilterAndSortPlayers();
        }
    }
    return matchCount > 0;
}

void LibraryMatcher::CountResults(const List& games, int& won, int& lost) const {
    // won and lost are added to, not reset, so the caller sets their start values and can sum
    // several lists.
    for (int64_t value : games) {
        const Node* root = reinterpret_cast<const Node*>(value & ~int64_t(3));
        double score = 0;
        bool byResignation = false;
        int w = root->AsRoot()->Winner(score, byResignation);
        // Games without a winner of either colour count on neither side.
        if (w != kBlack && w != kWhite) continue;
        // The winner is in the game's own colours; exclusive or with 3 swaps 1 and 2 to give the
        // searched colours. With both tag bits set, a game won by Black becomes a White win, and
        // as the continuation is White's, it counts as won.
        if (value & 2) w ^= 3;
        if (((value & 1) != 0 && w == kWhite) || ((value & 1) == 0 && w == kBlack))
            ++won;
        else
            ++lost;
    }
}
