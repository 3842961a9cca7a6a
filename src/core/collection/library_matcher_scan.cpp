// The scan of a search split over worker threads. The games array is cut into stretches
// that the workers and the calling thread take in entry order, one at a time; each
// stretch is scanned through every pass, and the matches are then taken pass by pass,
// stretch by stretch, which is the order of a scan on one thread.
//
// The match limit ends a one-thread scan early, so the split scan must not run on to
// the end: a stretch never keeps more matches than the limit, and for one-pass patterns,
// once the stretches before one hold the limit between them (counted so far, finished
// or not), no later stretch is needed and those still running stop.

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "core/base/hooks.h"
#include "core/base/operation_queue.h"
#include "core/collection/library_matcher.h"
#include "core/tree/node.h"

namespace {

int gScanThreads = 0;
int gMatchLimit = kLibraryMatchLimit;
std::function<void(bool, int)> gStretchHook;

// Fewer games than this are scanned on the calling thread.
constexpr int kSplitMinGames = 1024;
// Stretches per thread: small enough that a slow stretch does not hold the others up
// and that a search ended by the match limit scans little beyond it.
constexpr int kStretchesPerThread = 16;
constexpr int kMinStretchGames = 256;

}  // namespace

void SetLibraryScanThreads(int threads) { gScanThreads = threads < 0 ? 0 : threads; }

void SetLibraryScanStretchHook(std::function<void(bool searchingThread, int scanned)> hook) {
    gStretchHook = std::move(hook);
}

void SetLibraryMatchLimit(int limit) { gMatchLimit = limit > 0 ? limit : kLibraryMatchLimit; }

int LibraryMatchLimit() { return gMatchLimit; }

int LibraryScanThreads() {
    if (gScanThreads > 0) return gScanThreads;
    unsigned n = gSystemHooks != nullptr ? gSystemHooks->GetProcessorCount() : std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

void LibraryMatcher::ScanMatch::Take(LibraryMatchIterator& iterator, bool withRank) {
    pass = iterator.pass;
    root = iterator.matchedRoot;
    continuation = iterator.continuation;
    elsewhere = iterator.elsewhere;
    record = iterator.GetMatchInGame();
    rank = withRank ? iterator.ContinuationRank() : 0;
    year = iterator.MatchedYear();
}

// What the threads of one split scan share.
struct LibraryMatcher::SplitScan {
    const GamesArray* games;
    bool allGames;
    const StonePattern* pattern;
    const BWSet* position;
    int size, toPlay;
    bool exchangeColours, followUp, withContext, withRank;
    int maxTimeMs;
    int limit;  // entries scanned
    int stretches;
    int matchLimit;

    // The matches a stretch has found so far, published now and then by its thread.
    // Counts only grow, so the sum over the stretches before k is a lower bound of the
    // matches that come before stretch k.
    struct alignas(64) Count {
        std::atomic<int> value{0};
    };
    std::unique_ptr<Count[]> counts;
    std::atomic<int> next{0};
    std::atomic<int> lastNeeded{0};  // only lowered
    std::atomic<bool> stop{false};   // the time limit
    std::vector<StretchMatches>* found = nullptr;
    std::unique_ptr<std::atomic<bool>[]> timedOut;

    std::once_flag describe;
    PatternKind kind = PatternKind::None;
    LocalCoord patternFrame;

    int First(int k) const { return int(int64_t(limit) * k / stretches); }

    int MatchesBefore(int k) const {
        int sum = 0;
        for (int j = 0; j < k && sum < matchLimit; ++j) sum += counts[j].value.load(std::memory_order_relaxed);
        return sum;
    }
    void LowerLastNeeded(int k) {
        int current = lastNeeded.load(std::memory_order_relaxed);
        while (k < current && !lastNeeded.compare_exchange_weak(current, k, std::memory_order_relaxed)) {
        }
    }
    // A one-pass stretch k holding own matches: false once the matches before it and its
    // own reach the limit; when those before it alone do, no later stretch is needed
    // either.
    bool StillNeeded(int k, int own) {
        if (k > lastNeeded.load(std::memory_order_relaxed)) return false;
        const int before = MatchesBefore(k);
        if (before >= matchLimit) {
            LowerLastNeeded(k - 1);
            return false;
        }
        if (before + own >= matchLimit) {
            LowerLastNeeded(k);
            return false;
        }
        return true;
    }

    void Work(bool searchingThread) {
        TakeStretches(searchingThread);
        if (gStretchHook) gStretchHook(searchingThread, -1);
    }

    // Takes stretches until none is left or needed.
    void TakeStretches(bool searchingThread) {
        LibraryMatchIterator iterator;
        iterator.cancelFlag = &stop;
        iterator.lastNeededStretch = &lastNeeded;
        bool started = false;
        // A floating pattern's later passes come after every stretch's first one: the
        // matches before a stretch are not known until every stretch has ended.
        bool onePass = true;
        for (int scanned = 0;; ++scanned) {
            if (gStretchHook) gStretchHook(searchingThread, scanned);
            if (stop.load(std::memory_order_relaxed)) return;
            const int k = next.fetch_add(1, std::memory_order_relaxed);
            // Until its iterator has started, a thread does not know whether the pattern
            // takes one pass: a floating pattern's later stretches are needed for its first
            // pass, however many matches the earlier stretches hold.
            if (k >= stretches || (started && onePass && !StillNeeded(k, 0))) return;
            iterator.stretch = k;
            if (!started) {
                iterator.SetRange(First(k), First(k + 1));
                iterator.Start(*games, allGames, *pattern, *position, size, toPlay, exchangeColours, followUp,
                               withContext, maxTimeMs);
                started = true;
                onePass = iterator.table->kind != PatternKind::Floating;
                std::call_once(describe, [&] {
                    kind = iterator.table->kind;
                    patternFrame = iterator.patternFrame;
                });
            } else {
                iterator.Restart(First(k), First(k + 1));
            }
            StretchMatches& out = (*found)[size_t(k)];
            ScanMatch m;
            int own = 0;
            while (iterator.HasMatch() && own < matchLimit) {
                m.Take(iterator, withRank);
                out.matches.push_back(m);
                if (withContext) out.contexts.push_back(iterator.context);
                ++own;
                if (onePass && own % 32 == 0) {
                    counts[k].value.store(own, std::memory_order_relaxed);
                    if (!StillNeeded(k, own)) break;
                }
                iterator.Next();
            }
            counts[k].value.store(own, std::memory_order_relaxed);
            // Cut short by the clock (its own or another stretch's), not because it was
            // no longer needed: the time limit ends the whole search.
            if (iterator.timedOut && k <= lastNeeded.load(std::memory_order_relaxed)) {
                timedOut[k].store(true, std::memory_order_relaxed);
                stop.store(true, std::memory_order_relaxed);
            }
        }
    }
};

class LibraryMatcher::ScanOperation : public Operation {
public:
    explicit ScanOperation(SplitScan& scan) : m_scan(scan) {}
    void Main() override { m_scan.Work(false); }

private:
    SplitScan& m_scan;
};

bool LibraryMatcher::ScanSplit(const GamesArray& games, bool allGames, const StonePattern& pattern,
                               const BWSet& position, int size, int toPlay, bool exchangeColours, bool followUp,
                               bool withContext, bool withRank, int maxTimeMs, std::vector<OrderedMatch>& out,
                               bool& timedOut, PatternKind& kind, LocalCoord& patternFrame) {
    const int limit = allGames ? games.Count() : std::min(games.Count(), games.VisibleCount());
    const int threads = LibraryScanThreads();
    if (threads <= 1 || limit < kSplitMinGames) return false;

    SplitScan scan;
    scan.games = &games;
    scan.allGames = allGames;
    scan.pattern = &pattern;
    scan.position = &position;
    scan.size = size;
    scan.toPlay = toPlay;
    scan.exchangeColours = exchangeColours;
    scan.followUp = followUp;
    scan.withContext = withContext;
    scan.withRank = withRank;
    scan.maxTimeMs = maxTimeMs;
    scan.limit = limit;
    scan.matchLimit = LibraryMatchLimit();
    scan.stretches = std::max(1, std::min(threads * kStretchesPerThread, limit / kMinStretchGames));
    scan.lastNeeded.store(scan.stretches - 1);
    if (m_stretches.size() < size_t(scan.stretches)) m_stretches.resize(size_t(scan.stretches));
    for (StretchMatches& stretch : m_stretches) stretch.Clear();
    scan.found = &m_stretches;
    scan.counts = std::make_unique<SplitScan::Count[]>(size_t(scan.stretches));
    scan.timedOut = std::make_unique<std::atomic<bool>[]>(size_t(scan.stretches));

    // The workers stay for the next search; this thread takes stretches too.
    if (!m_scanQueue || m_scanQueue->MaxConcurrentOperationCount() != threads - 1)
        m_scanQueue = std::make_unique<OperationQueue>(threads - 1);
    for (int t = 0; t < threads - 1; ++t) m_scanQueue->AddOperation(std::make_shared<ScanOperation>(scan));
    scan.Work(true);
    // Workers that have not started yet would find nothing left.
    m_scanQueue->CancelWaitingOperations();
    m_scanQueue->WaitUntilAllOperationsAreFinished();

    const int needed = scan.lastNeeded.load() + 1;
    timedOut = false;
    size_t total = 0;
    int passes = 0;
    for (int k = 0; k < needed; ++k) {
        const std::vector<ScanMatch>& matches = m_stretches[size_t(k)].matches;
        timedOut = timedOut || scan.timedOut[size_t(k)].load();
        total += matches.size();
        if (!matches.empty()) passes = std::max(passes, matches.back().pass + 1);
    }
    kind = scan.kind;
    patternFrame = scan.patternFrame;
    out.clear();
    out.reserve(std::min(total, size_t(scan.matchLimit)));
    std::vector<size_t> next(size_t(needed), 0);
    for (int pass = 0; pass < passes && int(out.size()) < scan.matchLimit; ++pass) {
        for (int k = 0; k < needed; ++k) {
            const StretchMatches& stretch = m_stretches[size_t(k)];
            size_t& i = next[size_t(k)];
            for (; i < stretch.matches.size() && stretch.matches[i].pass == pass; ++i)
                out.push_back({&stretch.matches[i], withContext ? &stretch.contexts[i] : nullptr});
        }
    }
    return true;
}

void LibraryMatcher::TrimScanStorage() {
    size_t kept = 0;
    for (const StretchMatches& stretch : m_stretches) kept += stretch.matches.capacity();
    // A floating pattern may fill many stretches; one-pass searches keep about the limit.
    if (kept > size_t(2 * LibraryMatchLimit())) std::vector<StretchMatches>().swap(m_stretches);
}
