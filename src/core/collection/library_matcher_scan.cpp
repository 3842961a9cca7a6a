// The scan of a search split over worker threads: each worker scans a stretch of the
// games array through every pass, and the matches are then taken pass by pass, stretch
// by stretch, which is the order of a scan on one thread.

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/base/hooks.h"
#include "core/base/operation_queue.h"
#include "core/collection/library_matcher.h"

namespace {

int gScanThreads = 0;

// Fewer games than this are scanned on the calling thread.
constexpr int kSplitMinGames = 1024;
// Stretches per worker, so that a slow stretch does not hold the others up.
constexpr int kStretchesPerThread = 4;

}  // namespace

void SetLibraryScanThreads(int threads) { gScanThreads = threads < 0 ? 0 : threads; }

int LibraryScanThreads() {
    if (gScanThreads > 0) return gScanThreads;
    unsigned n = gSystemHooks != nullptr ? gSystemHooks->GetProcessorCount() : std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

void LibraryMatcher::ScanMatch::Take(const LibraryMatchIterator& iterator, bool withRank) {
    pass = iterator.pass;
    root = iterator.matchedRoot;
    continuation = iterator.continuation;
    elsewhere = iterator.elsewhere;
    record = iterator.GetMatchInGame();
    rank = withRank ? iterator.ContinuationRank() : 0;
    if (iterator.withContext) context = iterator.context;
}

class LibraryMatcher::ScanOperation : public Operation {
public:
    struct Inputs {
        const GamesArray* games;
        bool allGames;
        const StonePattern* pattern;
        const BWSet* position;
        int size, toPlay;
        bool exchangeColours, followUp, withContext, withRank;
        int maxTimeMs;
        std::atomic<bool>* stop;
    };
    ScanOperation(const Inputs& inputs, int first, int end) : m_in(inputs), m_first(first), m_end(end) {}

    void Main() override {
        LibraryMatchIterator iterator;
        iterator.SetRange(m_first, m_end);
        iterator.cancelFlag = m_in.stop;
        iterator.Start(*m_in.games, m_in.allGames, *m_in.pattern, *m_in.position, m_in.size, m_in.toPlay,
                       m_in.exchangeColours, m_in.followUp, m_in.withContext, m_in.maxTimeMs);
        ScanMatch m;
        while (iterator.HasMatch()) {
            if (IsCancelled()) break;
            m.Take(iterator, m_in.withRank);
            matches.push_back(m);
            iterator.Next();
        }
        // A time limit ends the whole search, not one stretch.
        if (iterator.timedOut) m_in.stop->store(true, std::memory_order_relaxed);
        timedOut = iterator.timedOut || IsCancelled();
        kind = iterator.table->kind;
        patternFrame = iterator.patternFrame;
    }

    std::vector<ScanMatch> matches;
    bool timedOut = false;
    PatternKind kind = PatternKind::None;
    LocalCoord patternFrame;

private:
    Inputs m_in;
    int m_first, m_end;
};

bool LibraryMatcher::ScanSplit(const GamesArray& games, bool allGames, const StonePattern& pattern,
                               const BWSet& position, int size, int toPlay, bool exchangeColours, bool followUp,
                               bool withContext, bool withRank, int maxTimeMs, std::vector<ScanMatch>& out,
                               bool& timedOut, PatternKind& kind, LocalCoord& patternFrame) {
    const int limit = allGames ? games.Count() : std::min(games.Count(), games.VisibleCount());
    const int threads = LibraryScanThreads();
    if (threads <= 1 || limit < kSplitMinGames) return false;

    std::atomic<bool> stop{false};
    const ScanOperation::Inputs inputs{&games,    allGames,    &pattern, &position, size,  toPlay, exchangeColours,
                                       followUp, withContext, withRank, maxTimeMs, &stop};
    const int stretches = std::min(threads * kStretchesPerThread, limit / (kSplitMinGames / 4));
    std::vector<std::shared_ptr<ScanOperation>> operations;
    {
        OperationQueue queue(threads);
        for (int k = 0; k < stretches; ++k) {
            const int first = int(int64_t(limit) * k / stretches);
            const int end = int(int64_t(limit) * (k + 1) / stretches);
            operations.push_back(std::make_shared<ScanOperation>(inputs, first, end));
            queue.AddOperation(operations.back());
        }
        queue.WaitUntilAllOperationsAreFinished();
    }

    timedOut = false;
    size_t total = 0;
    int passes = 0;
    for (const auto& operation : operations) {
        timedOut = timedOut || operation->timedOut;
        total += operation->matches.size();
        if (!operation->matches.empty()) passes = std::max(passes, operation->matches.back().pass + 1);
    }
    kind = operations.front()->kind;
    patternFrame = operations.front()->patternFrame;
    out.clear();
    out.reserve(total);
    std::vector<size_t> next(operations.size(), 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t k = 0; k < operations.size(); ++k) {
            const std::vector<ScanMatch>& found = operations[k]->matches;
            while (next[k] < found.size() && found[next[k]].pass == pass) out.push_back(found[next[k]++]);
        }
    }
    return true;
}
