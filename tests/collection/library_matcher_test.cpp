// The library search over made games against a brute-force matcher of its own: every
// game replayed on a full board, every position compared point by point with every
// symmetric image of the pattern.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <tuple>
#include <vector>

#include "../board/board_test_support.h"
#include "collection/library_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/game_signature.h"
#include "core/collection/library_matcher.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

using library_test::BruteForceWholeBoard;
using library_test::Found;
using library_test::Replay;
using library_test::ReplayOnGoBoard;
using signature_test::GameOf;
using signature_test::Move;
using signature_test::RandomMoves;

class LibraryMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }

    // Made games, each also as a rotated or mirrored copy.
    void MakeLibrary(int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<Move> moves = RandomMoves(unsigned(i + 1), 60 + i % 40);
            Add(GameOf(moves));
            if (i % 3 == 0) Add(GameOf(moves, 19, 1 + i % 7));
        }
    }
    void Add(Node* root) {
        roots.push_back(root);
        Node* entry = root;
        library.Append(entry);
    }
    std::unique_ptr<GoBoard> PositionAfter(Node* root, int moves, int& toPlay) {
        auto board = std::make_unique<GoBoard>(ParamFor(19, Rules::japanese));
        const Node* node = root->FirstSon();
        for (int i = 0; i < moves; ++i, node = node->FirstSon())
            board->Play(node->MovePoint(), node->Move().GetPlayer());
        toPlay = node->Move().GetPlayer();
        return board;
    }
    std::vector<Found> Search(const StonePattern& pattern, const GoBoard& board, int toPlay, bool exchange,
                              LibraryMatcher& matcher) {
        library_test::MatchingGroup matching;
        GamesArray& listed = matching.group.games;
        matcher.Match(library, pattern, board.stones[0], board.stones[1], 19, toPlay, exchange, false, false, true, 0,
                      0, &matching.group);
        std::vector<Found> found;
        for (int i = 0; i < listed.Count(); ++i) {
            const MatchInGame m = listed.MatchAt(i);
            found.push_back({listed.At(i), m.SignedCount(), m.NextPoint()});
        }
        return found;
    }

    GamesArray library{true};
    std::vector<Node*> roots;
};

TEST_F(LibraryMatcherTest, WholeBoardAgreesWithBruteForce) {
    MakeLibrary(60);
    std::vector<Replay> replays;
    for (Node* root : roots) replays.push_back(ReplayOnGoBoard(root));
    for (int sample : {0, 7, 33, 57}) {
        for (int after : {20, 50}) {
            SCOPED_TRACE(testing::Message() << "game " << sample << " after move " << after);
            int toPlay = 0;
            auto board = PositionAfter(roots[size_t(sample)], after, toPlay);
            LibraryMatcher matcher;
            std::vector<Found> found = Search(StonePattern::FromBoard(*board), *board, toPlay, false, matcher);
            std::vector<Found> expected = BruteForceWholeBoard(replays, board->stones, toPlay);
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected);
            // The game itself is among them, with its own next move.
            const Node* next = roots[size_t(sample)];
            for (int i = 0; i <= after; ++i) next = next->FirstSon();
            const Found own{roots[size_t(sample)], after, next->MovePoint()};
            EXPECT_NE(std::find(found.begin(), found.end(), own), found.end());
            EXPECT_TRUE(matcher.wholeBoard);
            EXPECT_EQ(matcher.matchCount, int(found.size()));
            EXPECT_EQ(matcher.elsewhereCount, 0);
        }
    }
}

TEST_F(LibraryMatcherTest, CornerFindsTheGameAndMirroredCopies) {
    MakeLibrary(60);
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 30, toPlay);
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    LibraryMatcher matcher;
    std::vector<Found> found =
        Search(StonePattern::FromBoardInRegion(*board, corner), *board, toPlay, false, matcher);
    EXPECT_FALSE(matcher.wholeBoard);
    // The game and its mirrored copy (made right after it) are found at or before move 30.
    int own = 0;
    for (const Found& f : found)
        if ((f.root == roots[0] || f.root == roots[1]) && f.moveNumber <= 30) ++own;
    EXPECT_GE(own, 2);
}

TEST_F(LibraryMatcherTest, ColourExchangeFindsTheSwappedGame) {
    const std::vector<Move> moves = RandomMoves(77, 70);
    Add(GameOf(moves));
    Add(GameOf(moves, 19, 0, true));
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 21, toPlay);
    LibraryMatcher matcher;
    std::vector<Found> plain = Search(StonePattern::FromBoard(*board), *board, toPlay, false, matcher);
    ASSERT_EQ(plain.size(), 1u);
    std::vector<Found> both = Search(StonePattern::FromBoard(*board), *board, toPlay, true, matcher);
    ASSERT_EQ(both.size(), 2u);
    // The continuation is in the searched colours: both games give the same point, and
    // the swapped game's entry carries the exchange flag.
    EXPECT_EQ(both[0].continuation, both[1].continuation);
    EXPECT_EQ(matcher.moveCounts[both[0].continuation], 2);
    int exchanged = 0;
    for (int64_t tagged : matcher.continuations[both[0].continuation]) exchanged += (tagged & 2) ? 1 : 0;
    EXPECT_EQ(exchanged, 1);
}

TEST_F(LibraryMatcherTest, OneLineRegionAndOtherSizesFindNothing) {
    MakeLibrary(10);
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 20, toPlay);
    PointSet line;
    for (int c = 0; c < 19; ++c) line.Add(MakePoint(3, c));
    LibraryMatcher matcher;
    EXPECT_TRUE(Search(StonePattern::FromBoardInRegion(*board, line), *board, toPlay, false, matcher).empty());
    GoBoard small(ParamFor(9, Rules::japanese));
    library_test::MatchingGroup matching;
    EXPECT_FALSE(matcher.Match(library, StonePattern::FromBoard(small), small.stones[0], small.stones[1], 9, 1, false,
                               false, false, true, 0, 0, &matching.group));
}

// Everything a search leaves behind, for comparing two searches.
struct Outcome {
    std::vector<std::tuple<const Node*, int32_t, uint32_t>> listed;
    std::vector<std::vector<int64_t>> continuations;
    std::vector<int> moveCounts, contextCounts, contextScores;
    int matchCount, elsewhereCount, firstYear, lastYear;
    bool partial;
    bool operator==(const Outcome&) const = default;
};

Outcome SearchWith(int threads, const GamesArray& library, const StonePattern& pattern, const GoBoard& board,
                   int toPlay, bool exchange, bool followUp) {
    SetLibraryScanThreads(threads);
    LibraryMatcher matcher;
    library_test::MatchingGroup matching;
    GamesArray& listed = matching.group.games;
    matcher.Match(library, pattern, board.stones[0], board.stones[1], 19, toPlay, exchange, followUp, true, true, 0, 0,
                  &matching.group);
    SetLibraryScanThreads(0);
    Outcome o{};
    for (int i = 0; i < listed.Count(); ++i) {
        const MatchInGame m = listed.MatchAt(i);
        o.listed.emplace_back(listed.At(i), m.value, m.transform.Packed());
    }
    for (int p = 0; p < kPointTableSize; ++p) {
        std::vector<int64_t> list;
        for (int64_t tagged : matcher.continuations[p]) list.push_back(tagged);
        o.continuations.push_back(std::move(list));
        o.moveCounts.push_back(matcher.moveCounts[p]);
        o.contextCounts.push_back(matcher.contextCounts[p][0] * 1000 + matcher.contextCounts[p][1]);
        o.contextScores.push_back(matcher.contextScores[p]);
    }
    o.matchCount = matcher.matchCount;
    o.elsewhereCount = matcher.elsewhereCount;
    o.firstYear = matcher.firstYear;
    o.lastYear = matcher.lastYear;
    o.partial = matcher.partial;
    return o;
}

// A scan split over worker threads leaves exactly what one thread leaves: entry order,
// match records, lists, counts and context.
TEST_F(LibraryMatcherTest, SplitScanEqualsOneThread) {
    MakeLibrary(1200);
    int toPlay = 0;
    auto board = PositionAfter(roots[0], 30, toPlay);
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    GoBoard lone(ParamFor(19, Rules::japanese));
    lone.Play(MakePoint(3, 3), kBlack);
    struct Case {
        const char* name;
        StonePattern pattern;
        const GoBoard* board;
        int toPlay;
        bool exchange, followUp;
    };
    auto whole = PositionAfter(roots[5], 12, toPlay);
    const int wholeToPlay = toPlay;
    PositionAfter(roots[0], 30, toPlay);
    // Empty areas match in every game: both end at a lowered match limit, the corner in
    // one pass over the games, the floating area in several.
    GoBoard empty(ParamFor(19, Rules::japanese));
    PointSet corner2, floating2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            corner2.Add(MakePoint(r, c));
            floating2.Add(MakePoint(r + 8, c + 8));
        }
    const Case cases[] = {
        {"whole board", StonePattern::FromBoard(*whole), whole.get(), wholeToPlay, true, false},
        {"7x7 corner", StonePattern::FromBoardInRegion(*board, corner), board.get(), toPlay, true, true},
        {"lone 4-4 stone", StonePattern::FromBoardInRegion(lone, corner), &lone, kWhite, false, false},
        {"empty corner to the match limit", StonePattern::FromBoardInRegion(empty, corner2), &empty, kBlack, true,
         false},
        {"empty floating area to the match limit", StonePattern::FromBoardInRegion(empty, floating2), &empty, kBlack,
         false, false},
    };
    constexpr int kLowLimit = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.board == &empty) SetLibraryMatchLimit(kLowLimit);
        const Outcome one = SearchWith(1, library, c.pattern, *c.board, c.toPlay, c.exchange, c.followUp);
        for (int threads : {4, 8}) {
            SCOPED_TRACE(threads);
            const Outcome split = SearchWith(threads, library, c.pattern, *c.board, c.toPlay, c.exchange, c.followUp);
            EXPECT_GT(one.matchCount, 0);
            EXPECT_TRUE(one == split);
        }
        if (c.board == &empty) {
            EXPECT_TRUE(one.partial);
            EXPECT_EQ(one.matchCount, kLowLimit);
        }
        SetLibraryMatchLimit(0);
    }
}

// Holds the one worker of a split scan until the searching thread has scanned `late`
// stretches, and the searching thread then until the worker has taken its first: the
// worker starts late, as load makes it now and then.
class LateWorker {
public:
    explicit LateWorker(int late) : m_late(late) {
        SetLibraryScanStretchHook([this](bool searching, int scanned) { Step(searching, scanned); });
    }
    ~LateWorker() { SetLibraryScanStretchHook(nullptr); }
    LateWorker(const LateWorker&) = delete;
    LateWorker& operator=(const LateWorker&) = delete;
    // The searching thread scanned `late` stretches and the worker came after them.
    bool CameLate() {
        std::lock_guard lock(m_mutex);
        return m_cameLate;
    }

private:
    void Step(bool searching, int scanned) {
        std::unique_lock lock(m_mutex);
        if (searching) {
            m_searchingScanned = scanned < 0 ? INT_MAX : scanned;
            m_changed.notify_all();
            if (scanned != m_late) return;
            m_changed.wait(lock, [this] { return m_workerTook; });
            m_cameLate = true;
            return;
        }
        if (scanned == 0) {
            m_changed.wait(lock, [this] { return m_searchingScanned >= m_late; });
            return;
        }
        // Back for another stretch, or done.
        m_workerTook = true;
        m_changed.notify_all();
    }

    const int m_late;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_searchingScanned = 0;
    bool m_workerTook = false;
    bool m_cameLate = false;
};

// A worker that starts late leaves what one thread leaves, at every stretch it may start
// at: for a floating pattern the later stretches are needed for the first pass, however
// many matches (of every pass) the stretches before them hold.
TEST_F(LibraryMatcherTest, AWorkerThatStartsLateLeavesWhatOneThreadLeaves) {
    MakeLibrary(800);
    GoBoard empty(ParamFor(19, Rules::japanese));
    PointSet corner, floating;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            corner.Add(MakePoint(r, c));
            floating.Add(MakePoint(r + 8, c + 8));
        }
    const std::pair<const char*, StonePattern> cases[] = {
        {"empty corner to the match limit", StonePattern::FromBoardInRegion(empty, corner)},
        {"empty floating area to the match limit", StonePattern::FromBoardInRegion(empty, floating)},
    };
    // Above the games of a stretch (about 260): a stretch reaches it only in its later
    // passes, and the first pass of the later stretches comes before them.
    SetLibraryMatchLimit(300);
    for (const auto& [name, pattern] : cases) {
        SCOPED_TRACE(name);
        const Outcome one = SearchWith(1, library, pattern, empty, kBlack, false, false);
        EXPECT_TRUE(one.partial);
        // Until the searching thread ends before the worker would come.
        int lateStarts = 0;
        for (int late = 1;; ++late) {
            SCOPED_TRACE(late);
            LateWorker worker(late);
            const Outcome split = SearchWith(2, library, pattern, empty, kBlack, false, false);
            EXPECT_TRUE(one == split);
            if (!worker.CameLate()) break;
            ++lateStarts;
        }
        EXPECT_GT(lateStarts, 0) << "the worker never came after a stretch";
    }
    SetLibraryMatchLimit(0);
}

// Each point's continuation list holds the games that went on there, in the order the
// matching list shows them; games that went elsewhere are under point 0.
TEST_F(LibraryMatcherTest, ContinuationListsFollowTheMatchOrder) {
    MakeLibrary(400);
    GoBoard lone(ParamFor(19, Rules::japanese));
    lone.Play(MakePoint(3, 3), kBlack);
    PointSet corner;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) corner.Add(MakePoint(r, c));
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        SetLibraryScanThreads(threads);
        LibraryMatcher matcher;
        library_test::MatchingGroup matching;
        matcher.Match(library, StonePattern::FromBoardInRegion(lone, corner), lone.stones[0], lone.stones[1], 19,
                      kWhite, true, false, false, true, 0, 0, &matching.group);
        SetLibraryScanThreads(0);
        const GamesArray& listed = matching.group.games;
        ASSERT_GT(listed.Count(), 10);
        std::vector<std::vector<const Node*>> expected(kPointTableSize);
        for (int i = 0; i < listed.Count(); ++i) {
            const Point next = listed.MatchAt(i).NextPoint();
            expected[size_t(IsOnBoard(next, 19) ? next : 0)].push_back(listed.At(i));
        }
        int lists = 0;
        for (int p = 0; p < kPointTableSize; ++p) {
            std::vector<const Node*> got;
            for (int64_t tagged : matcher.continuations[p])
                got.push_back(reinterpret_cast<const Node*>(tagged & ~int64_t(3)));
            EXPECT_EQ(got, expected[size_t(p)]) << "point " << p;
            lists += !got.empty();
        }
        EXPECT_GT(lists, 2);
    }
}

// The years of a search are those of the matched games' dates (or, undated, of their
// names): over more distinct date texts than the search first keeps, dates shared by
// many games, a date without a year, and on one thread and split.
TEST_F(LibraryMatcherTest, YearsSpanTheMatchedGames) {
    MakeLibrary(1800);
    const int games = int(roots.size());
    for (int i = 0; i < games; ++i) {
        GameInfoNode* info = roots[size_t(i)]->AsRoot();
        char date[32];
        // Every third game shares its date with others; the rest have dates of their own.
        if (i % 3 == 0)
            std::snprintf(date, sizeof date, "1950-01-%02d", 1 + i % 28);
        else
            std::snprintf(date, sizeof date, "%d-%02d-%02d", 1900 + i % 90, 1 + i / 28 % 12, 1 + i % 28);
        info->SetField(kIdDT, String8(date));
    }
    const int undated = games / 2, unknown = games / 3 + 1, latest = games - 2;
    roots[size_t(undated)]->AsRoot()->SetField(kIdDT, String8());
    roots[size_t(undated)]->AsRoot()->SetField(kIdGN, String8("Autumn match 1850"));
    roots[size_t(unknown)]->AsRoot()->SetField(kIdDT, String8("spring"));
    roots[size_t(latest)]->AsRoot()->SetField(kIdDT, String8("2011-10-12,13"));

    GoBoard empty(ParamFor(19, Rules::japanese));
    PointSet corner;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) corner.Add(MakePoint(r, c));
    const StonePattern pattern = StonePattern::FromBoardInRegion(empty, corner);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        SetLibraryScanThreads(threads);
        LibraryMatcher matcher;
        library_test::MatchingGroup matching;
        matcher.Match(library, pattern, empty.stones[0], empty.stones[1], 19, kBlack, false, false, false, true, 0, 0,
                      &matching.group);
        SetLibraryScanThreads(0);
        const GamesArray& listed = matching.group.games;
        ASSERT_EQ(listed.Count(), games) << "an empty corner is in every game";
        int first = 0, last = 0;
        for (int i = 0; i < listed.Count(); ++i) {
            const int year = listed.At(i)->GameYear();
            if (year == 0) continue;
            if (first == 0 || year < first) first = year;
            last = std::max(last, year);
        }
        EXPECT_EQ(first, 1850);
        EXPECT_EQ(last, 2011);
        EXPECT_EQ(matcher.firstYear, first);
        EXPECT_EQ(matcher.lastYear, last);
    }
}

TEST_F(LibraryMatcherTest, ContextScoreSteps) {
    EXPECT_EQ(ContextScoreStep(0, 0, 0, 0), 3);
    EXPECT_EQ(ContextScoreStep(45, 1, 45, 1), 3);
    EXPECT_EQ(ContextScoreStep(46, 1, 45, 1), 2);
    EXPECT_EQ(ContextScoreStep(66, 1, 45, 1), 2);
    EXPECT_EQ(ContextScoreStep(90, 1, 45, 1), 1);
    EXPECT_EQ(ContextScoreStep(45, 2, 45, 1), -2);
}

}  // namespace
