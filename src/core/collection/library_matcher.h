#pragma once
// LibraryMatcher: looks for a board pattern (the whole position, a corner, an edge area
// or a free-standing shape) in the games of the library, collects per board point the
// games whose next move was played there, and turns the result into continuation labels,
// a header text and the statistics of the matching panel. Main thread only.
//
// The matched games can also be listed in an array of match records (the matching
// tab's list): it is cleared when a search starts, keeps no notices during the scan,
// and hears one change notice at its end.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/list.h"
#include "core/base/operation_queue.h"
#include "core/base/local_coord.h"
#include "core/base/point_set.h"
#include "core/collection/placement_table.h"
#include "core/record/games_array.h"

class GameGroup;
class Node;
struct GameSignature;
class PlayoutBoard;
class ViewData;

// Moves of a game's opening that a search replays.
constexpr int kLibraryReplayMoves = 80;
// The match that ends a scan as partial.
constexpr int kLibraryMatchLimit = 30000;

// The state of one scan over a games array.
struct LibraryMatchIterator {
    LibraryMatchIterator();
    ~LibraryMatchIterator();
    LibraryMatchIterator(const LibraryMatchIterator&) = delete;
    LibraryMatchIterator& operator=(const LibraryMatchIterator&) = delete;

    void Start(const GamesArray& games, bool allGames, const StonePattern& pattern, const BWSet& position, int size,
               int toPlay, bool exchangeColours, bool followUp, bool withContext, int maxTimeMs);
    // Keeps the scan to the entries first to end (exclusive) of the array; before Start.
    void SetRange(int first, int end) {
        rangeFirst = first;
        rangeEnd = end;
    }
    // After Start: scans the entries first to end instead, from the first pass, with the
    // same pattern, options and clock.
    void Restart(int first, int end);
    bool HasMatch() const;
    void Next();
    MatchInGame GetMatchInGame() const;
    int ContinuationRank() const;
    // The matched game's year (as Node::GameYear), 0 when unknown; each date text of
    // the pool is read once per search.
    int MatchedYear();
    // Reads the clock; true once maxTimeMs have passed.
    bool CheckTime();

    const GamesArray* games = nullptr;
    int index = 0;
    bool allGames = true;
    int toPlay = 1;
    bool exchangeColours = false;
    bool followUp = false;
    bool withContext = false;
    Node* matchedRoot = nullptr;
    int continuation = kNullPoint;  // point in bits 0-9, colour in bits 10-11
    bool elsewhere = false;
    LocalCoord matchFrame;
    LocalCoord patternFrame;
    std::unique_ptr<PlacementTable> table;
    BWSet position;
    bool firstPass = true;
    PlacementList candidates;
    int lastMoveNumber = -1;
    std::unique_ptr<PlayoutBoard> board;
    uint64_t startMs = 0;
    int maxTimeMs = 0;
    int steps = 0;
    bool timedOut = false;
    BWSet context;
    // The entries scanned (rangeEnd -1: up to the limit) and the pass over them: a
    // floating pattern's placements come in batches, each a pass over the games.
    int rangeFirst = 0;
    int rangeEnd = -1;
    int pass = 0;
    // Asked at every clock reading; a set flag ends the scan like the time limit.
    const std::atomic<bool>* cancelFlag = nullptr;
    // Asked there too: a stretch beyond the last one needed ends like the time limit.
    const std::atomic<int>* lastNeededStretch = nullptr;
    int stretch = 0;

private:
    int Limit() const;
    void MoveOn();
    void Seek();
    bool MatchGame(Node* root);
    // One position of the replay; answers whether the game's scan ends here.
    bool TestPosition(int n, int nextMove, bool& found);
    void Step();
    const GameSignature* m_signature = nullptr;
    PlacementList m_taken;
    PlacementList m_matched;
    PlacementList m_follow;
    bool m_following = false;
    // Years by pool index of the date text, open addressing (0: a free slot); reading
    // the text from the pool takes its lock, once per match otherwise.
    std::vector<uint64_t> m_years;
    int m_yearCount = 0;
};

// The time limit of a library search: option "LibMaxTime", a text of seconds such as
// "2.5", times 1000 and truncated; 0 means no limit.
int LibraryMaxTimeMs();

class LibraryMatcher {
public:
    LibraryMatcher();
    LibraryMatcher(const LibraryMatcher& other);
    virtual ~LibraryMatcher();
    LibraryMatcher& operator=(const LibraryMatcher&) = delete;

    // Searches the games; true when anything matched. matchingGroup (may be null) is
    // emptied and gets the matched games with their match records, its players list
    // counting them.
    bool Match(const GamesArray& games, const StonePattern& pattern, const PointSet& black, const PointSet& white,
               int size, int toPlay, bool exchangeColours, bool followUp, bool showContext, bool allGames,
               int minRank, int maxTimeMs, GameGroup* matchingGroup);
    // Header, labels and context numbers into the view; sets the library statistics.
    void AnnotateView(ViewData& viewData, GameGroup* matchingGroup);
    // Won and lost games of one list, in the searched colours.
    void CountResults(const List& games, int& won, int& lost) const;

    int matchCount = 0;
    int elsewhereCount = 0;
    int elapsedMs = 0;
    int firstYear = 0;
    int lastYear = 0;
    bool partial = false;
    bool wholeBoard = false;
    int toPlay = 1;
    int size = 19;
    // Tagged roots: bit 0 a White continuation (searched colours), bit 1 colours exchanged.
    List continuations[kPointTableSize];
    int contextCounts[kPointTableSize][2] = {};
    int moveCounts[kPointTableSize] = {};
    int contextScores[kPointTableSize] = {};
    // The points ranked by the last AnnotateView (point 0 last when games went elsewhere).
    List rankedPoints;

private:
    // One match as a scan found it (its context stones, when asked for, kept apart).
    struct ScanMatch {
        int pass = 0;
        Node* root = nullptr;
        int continuation = 0;
        bool elsewhere = false;
        MatchInGame record;
        int rank = 0;
        int year = 0;  // of the game, 0 when unknown; read where the match was found
        // The iterator's current match; the rank only when asked.
        void Take(LibraryMatchIterator& iterator, bool withRank);
    };
    // What a split scan found in one stretch; kept from one search to the next, so that
    // a search does not map fresh memory.
    struct StretchMatches {
        std::vector<ScanMatch> matches;
        std::vector<BWSet> contexts;  // one per match, with context
        void Clear() {
            matches.clear();
            contexts.clear();
        }
    };
    // A match taken in order: the scan's match and its context stones (when asked for).
    struct OrderedMatch {
        const ScanMatch* match;
        const BWSet* context;
    };
    struct SplitScan;
    class ScanOperation;
    void ClearResults();
    // The matches of the whole scan, split over worker threads, in one-thread order (out
    // points into m_stretches); false when the scan ran on this thread (too few games or
    // one thread).
    bool ScanSplit(const GamesArray& games, bool allGames, const StonePattern& pattern, const BWSet& position,
                          int size, int toPlay, bool exchangeColours, bool followUp, bool withContext,
                          bool withRank, int maxTimeMs, std::vector<OrderedMatch>& out, bool& timedOut,
                          PatternKind& kind,
                          LocalCoord& patternFrame);
    // Gives back the kept stretch storage when a search has made it large.
    void TrimScanStorage();
    // The split scan's workers, kept from one search to the next (not copied).
    std::unique_ptr<OperationQueue> m_scanQueue;
    std::vector<StretchMatches> m_stretches;
};

// The score change of a pair of context stones (one corner and direction).
int ContextScoreStep(Point q, int k, Point q0, int k0);
// The zone (1 to 8) of a point in the pattern's frame on a board of the size.
int PatternZone(Point p, int size);
// The first stone along one edge from a corner beyond the region, on the third or the
// fourth line; 0 (colour 0) when none or when both colours stand there.
Point EdgeContextStone(Point corner, int direction, const PointSet& region, const BWSet& stones, int size,
                       int& colour);

// Worker threads a search splits its scan over (0: the processor count, 1: none).
void SetLibraryScanThreads(int threads);
int LibraryScanThreads();
// For tests: called by every thread of a split scan each time before it takes a stretch,
// with whether it is the searching thread (not a worker) and how many stretches it has
// scanned so far, and once more with -1 when it takes no more. It may hold the thread
// there, as load may, so that a worker starts late.
void SetLibraryScanStretchHook(std::function<void(bool searchingThread, int scanned)> hook);
// The match that ends a scan: kLibraryMatchLimit, unless lowered so that a small library
// reaches it (0 restores it).
void SetLibraryMatchLimit(int limit);
int LibraryMatchLimit();

// The statistics of the last annotation, for the matching panel.
int LibraryMatchCount();
int LibraryOtherMoveCount();
bool LibraryMatchCountIsPartial();
int LibraryMoveACount();
int LibraryMoveBCount();
int LibraryMoveCCount();
void LibraryWinPercentages(int& black, int& white);
int LibraryWonCount();
int LibraryLostCount();
void SetLibraryMatchStatistics(int matchCount, int otherMoveCount, bool partial);
// Written by AnnotateView.
void SetLibraryWonLost(int won, int lost);
void SetLibraryMoveStatistics(const int counts[3], int blackPercent, int whitePercent);
