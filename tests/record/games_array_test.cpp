// The games array: visible entries first, filtering that narrows, the Shell sort,
// match records, removals, finding games and next-move letters.

#include <algorithm>
#include <random>

#include "core/base/list.h"
#include "core/settings/alert_queue.h"
#include "record/games_array_support.h"

using namespace games_test;

namespace {

using GamesArrayFill = GamesArrayTest;

TEST_F(GamesArrayFill, RoomGrowsOnlyPastTheFirstThousand) {
    GamesArray games(true);
    EXPECT_EQ(games.Capacity(), 1000);
    for (int i = 0; i < 1000; ++i) {
        Node* root = NumberedRoot(i);
        games.Append(root);
        EXPECT_EQ(root, nullptr);  // the array took it
    }
    EXPECT_EQ(games.Capacity(), 1000);
    // The 1001st game finds the room full, and the room doubles from 1000 to 2000.
    Node* root = NumberedRoot(1000);
    games.Append(root);
    EXPECT_EQ(games.Capacity(), 2000);
    EXPECT_EQ(games.Count(), 1001);
    EXPECT_EQ(games.VisibleCount(), 1001);
}

TEST_F(GamesArrayFill, AppendListGrowsByItsOwnRule) {
    GamesArray games(true);
    ListOf<Node> roots;
    for (int i = 0; i < 1500; ++i) roots.Append(NumberedRoot(i));
    games.AppendList(roots);
    // count + length reached the room: max(2 * 1000, 0 + 1500 + 1000)
    EXPECT_EQ(games.Capacity(), 2500);
    // Without a filter every game of the list counts as visible.
    EXPECT_EQ(games.VisibleCount(), 1500);
    EXPECT_EQ(NumberOf(games.At(1499)), 1499);
}

TEST_F(GamesArrayFill, AppendingKeepsVisibleEntriesFirst) {
    std::vector<std::string> log;
    GamesArray games(true);
    int tests = 0;
    NumberFilter filter({1, 2, 3, 6}, &tests);
    games.SetFilter(&filter);
    // 4 is rejected and sits at index 2 until 3 passes, takes that place and sends 4 to the end; 5
    // then follows it, which gives 1 2 3, 4 5.
    AppendNumbers(games, {1, 2, 4, 3, 5});
    EXPECT_EQ(Numbers(games), "1 2 3|4 5");

    // Attached only now, so the log holds nothing of the first five appends.
    LoggingObserver observer(&games, "o", &log);
    // A game the filter rejects goes to the end; the visible count and observers stay.
    AppendNumbers(games, {7});
    EXPECT_EQ(Numbers(games), "1 2 3|4 5 7");
    EXPECT_TRUE(log.empty());

    // A passing game takes the first hidden place; that entry goes to the end.
    AppendNumbers(games, {6});
    EXPECT_EQ(Numbers(games), "1 2 3 6|5 7 4");
    // Index 3 was the first hidden place. Its entry 4 moved to index 6, the last of seven, and
    // that is the range reported.
    EXPECT_EQ(log, (std::vector<std::string>{"o:CountChanged 4", "o:RangeChanged 6 6"}));
}

TEST_F(GamesArrayFill, ABatchIsNeitherFilteredNorAnnounced) {
    std::vector<std::string> log;
    GamesArray games(true);
    LoggingObserver observer(&games, "o", &log);
    // During a batch the caller takes over the work of filtering and announcing, and has to do
    // both after switching it off.
    games.SetBatch(true);
    ListOf<Node> roots;
    for (int n : {1, 2, 3}) roots.Append(NumberedRoot(n));
    games.AppendList(roots);
    Node* root = NumberedRoot(4);
    games.AppendWithMatch(root, MatchInGame());
    EXPECT_EQ(games.Count(), 4);
    EXPECT_EQ(games.VisibleCount(), 1);  // only the game appended with its match was tested
    EXPECT_TRUE(log.empty());
    games.SetBatch(false);
    games.ApplyFilter();
    games.NotifyAllChanged();
    EXPECT_EQ(games.VisibleCount(), 4);
    // One pair of notices stands for the whole batch, where single appends would have sent a pair
    // for each passing game.
    EXPECT_EQ(log, (std::vector<std::string>{"o:CountChanged 4", "o:RangeChanged 0 3"}));
}

TEST_F(GamesArrayFill, MatchRecordsMoveWithTheirEntries) {
    GamesArray games(true);
    int tests = 0;
    NumberFilter filter({2, 3}, &tests);
    games.SetFilter(&filter);
    for (int n : {1, 2, 3}) {
        Node* root = NumberedRoot(n);
        MatchInGame match;
        // The value is derived from the game's number, so a record that stayed behind when its
        // entry moved would no longer match.
        match.value = n * 10;
        games.AppendWithMatch(root, match);
    }
    ASSERT_TRUE(games.HasMatchRecords());
    // Game 1 is hidden first, then pushed to the end twice: 2 takes index 0 from it and 3 takes
    // index 1.
    EXPECT_EQ(Numbers(games), "2 3|1");
    for (int i = 0; i < games.Count(); ++i) EXPECT_EQ(games.MatchAt(i).value, NumberOf(games.At(i)) * 10);
}

TEST_F(GamesArrayFill, ClearFreesOwnedTreesAndTellsObservers) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    games.SetMatchRegion(PointSet::BoardMask(9));
    // Created after the appends, so that only the notices of Clear are logged: a single count,
    // with no GameRemoving for each game.
    LoggingObserver observer(&games, "o", &log);
    games.Clear();  // the sanitizer build would report the trees if they leaked
    EXPECT_EQ(games.Count(), 0);
    EXPECT_EQ(games.VisibleCount(), 0);
    EXPECT_TRUE(games.MatchRegion().IsEmpty());
    EXPECT_EQ(log, (std::vector<std::string>{"o:CountChanged 0"}));
}

TEST_F(GamesArrayFill, NonOwningArrayLeavesTreesToTheirOwner) {
    Node* kept = NumberedRoot(1);
    {
        GamesArray games(false);
        // Append takes the pointer by reference and may null it, as the first test shows, so it
        // gets a copy and kept stays usable.
        Node* entry = kept;
        games.Append(entry);
        games.Clear();
    }
    // Both Clear and the end of the array's scope have passed by now, so neither of them may free
    // the tree.
    EXPECT_EQ(NumberOf(kept), 1);  // still alive
    kept->DeleteGameTree();
}

// ----- Filtering -----

using GamesArrayFilter = GamesArrayTest;

TEST_F(GamesArrayFilter, NarrowingRetestsOnlyTheVisiblePart) {
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3, 4, 5, 6, 7, 8});
    // The filters hold this counter by pointer, so a clone counts into the same variable as the
    // filter it was made from.
    int tests = 0;
    NumberFilter wide({1, 2, 3, 4, 5}, &tests);
    games.SetFilter(&wide);
    games.ApplyFilter();
    EXPECT_EQ(tests, 8);
    EXPECT_EQ(games.VisibleCount(), 5);

    tests = 0;
    NumberFilter narrow({2, 4}, &tests);
    games.SetFilter(&narrow);
    // {2, 4} lies within {1, 2, 3, 4, 5}, so IsNarrowingOf answers true: what the wide filter hid
    // cannot pass now, and the three hidden games need no test.
    games.ApplyFilter();
    EXPECT_EQ(tests, 5);  // only the five that were visible
    EXPECT_EQ(games.VisibleCount(), 2);
    EXPECT_EQ(NumberOf(games.At(0)), 2);
    EXPECT_EQ(NumberOf(games.At(1)), 4);

    tests = 0;
    // 8 is not in {2, 4}, so this is no narrowing. Testing only the visible part would miss game
    // 8, which was hidden.
    NumberFilter widening({2, 4, 8}, &tests);
    games.SetFilter(&widening);
    games.ApplyFilter();
    EXPECT_EQ(tests, 8);  // a widening filter tests every entry
    EXPECT_EQ(games.VisibleCount(), 3);
}

TEST_F(GamesArrayFilter, FilteringSwapsInPlaceAndReportsTheChangedRange) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3, 4, 5});
    LoggingObserver observer(&games, "o", &log);
    int tests = 0;
    NumberFilter filter({2, 5}, &tests);
    games.SetFilter(&filter);
    games.ApplyFilter();
    // A passing entry swaps with the first one that failed: 2 with 1 gives 2 1 3 4 5, then 5 with
    // 1 gives 2 5 3 4 1. Passing games keep their order, hidden ones need not.
    EXPECT_EQ(Numbers(games), "2 5|3 4 1");
    EXPECT_EQ(log, (std::vector<std::string>{"o:CountChanged 2", "o:RangeChanged 0 1"}));
}

TEST_F(GamesArrayFilter, RemovingTheFilterShowsAllWithoutReorderingThenSorts) {
    GamesArray games(true);
    AppendNumbers(games, {3, 1, 4, 2});
    int tests = 0;
    NumberFilter filter({4, 2}, &tests);
    games.SetFilter(&filter);
    games.ApplyFilter();
    EXPECT_EQ(Numbers(games), "4 2|3 1");

    games.SetFilter(nullptr);
    games.ApplyFilter();
    // With no sort keys set, the hidden entries simply become visible where they stand.
    EXPECT_EQ(Numbers(games), "4 2 3 1|");

    games.SetFilter(&filter);
    games.ApplyFilter();
    // The keys are set while the filter still hides 3 and 1, so the sort that follows must take in
    // the games that come back.
    games.SetSortKeys(List::InitWithValue(kIdFI));
    games.SetFilter(nullptr);
    games.ApplyFilter();
    EXPECT_EQ(Numbers(games), "1 2 3 4|");
    // SortIfNeeded was not called here: ApplyFilter did the sorting itself and marked the array as
    // sorted.
    EXPECT_FALSE(games.ChangedSinceSorted());
}

// ----- Sorting -----

using GamesArraySort = GamesArrayTest;

std::vector<int> VisibleNumbers(const GamesArray& games) {
    std::vector<int> numbers;
    for (int i = 0; i < games.VisibleCount(); ++i) numbers.push_back(NumberOf(games.At(i)));
    return numbers;
}

TEST_F(GamesArraySort, SortsTheVisiblePartByOneOrSeveralKeys) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"fewer than 9: insertion sort only", 7, {kIdFI}},
        {"several gaps", 500, {kIdFI}},
        {"descending", 300, {-kIdFI}},
        {"two keys, the second decides nothing", 200, {kIdFI, kIdSZ}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesArray games(true);
        std::vector<int> numbers(c.count);
        // 7919 shares no factor with any of the counts, so each number from 0 to count - 1 comes
        // exactly once and the expected order is unambiguous. For 7 games the order is 0 2 4 6 1 3
        // 5.
        for (int i = 0; i < c.count; ++i) numbers[i] = (i * 7919) % c.count;
        for (int n : numbers) {
            Node* root = NumberedRoot(n);
            games.Append(root);
        }
        List keys;
        for (int k : c.keys) keys.Append(k);
        games.SetSortKeys(keys);
        EXPECT_TRUE(games.ChangedSinceSorted());
        games.SortIfNeeded();
        std::vector<int> expected = numbers;
        // A negative key means descending. The sign of the first key is enough, since its values
        // are all different and a second key never gets to decide.
        if (c.keys[0] > 0) std::sort(expected.begin(), expected.end());
        else std::sort(expected.rbegin(), expected.rend());
        EXPECT_EQ(VisibleNumbers(games), expected);
        EXPECT_FALSE(games.ChangedSinceSorted());
    }
}

TEST_F(GamesArraySort, OnlyTheVisiblePartIsSorted) {
    GamesArray games(true);
    AppendNumbers(games, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    int tests = 0;
    NumberFilter filter({9, 7, 5, 3, 1}, &tests);
    games.SetFilter(&filter);
    games.ApplyFilter();
    // Taken after filtering, which itself reorders the hidden part, so that a later difference
    // could come only from the sort.
    std::string hiddenBefore = Numbers(games).substr(Numbers(games).find('|'));
    games.SetSortKeys(List::InitWithValue(kIdFI));
    games.SortIfNeeded();
    EXPECT_EQ(VisibleNumbers(games), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(Numbers(games).substr(Numbers(games).find('|')), hiddenBefore);
}

TEST_F(GamesArraySort, SortReportsTheRangeFromTheLowestPositionWritten) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3, 5, 4});
    LoggingObserver observer(&games, "o", &log);
    games.SetSortKeys(List::InitWithValue(kIdFI));
    games.SortIfNeeded();
    // Games 1, 2 and 3 are already in place; only indices 3 and 4 are written, and the range
    // begins there.
    EXPECT_EQ(log, (std::vector<std::string>{"o:RangeChanged 3 4"}));
    // Same keys, nothing changed since: no sort.
    log.clear();
    // Setting equal keys again must not mark the array as changed, or the next call would sort and
    // notify for nothing.
    games.SetSortKeys(List::InitWithValue(kIdFI));
    games.SortIfNeeded();
    EXPECT_TRUE(log.empty());
}

TEST_F(GamesArraySort, MatchRecordKeys) {
    struct Case {
        const char* name;
        int key;
        std::vector<int> expected;  // numbers in sorted order
    };
    // Game n: signed count (n % 3) - 1, next move at a point lettered by SetMoveLetters,
    // Black "P<n>" and White "Q<9-n>", colour flag set for odd n.
    const Case cases[] = {
        {"signed count ascending, then number", GamesArray::kKeyMatchCount, {3, 1, 4, 2, 5}},
        {"next-move letters", GamesArray::kKeyNextMove, {4, 2, 5, 1, 3}},
        {"player of the matched colour", GamesArray::kKeyMatchedPlayer, {2, 4, 5, 3, 1}},
        {"player of the other colour", GamesArray::kKeyOtherPlayer, {1, 3, 5, 4, 2}},
    };
    // Index 0 is a filler, as the games are numbered from 1.
    const int points[] = {0, 100, 60, 120, 40, 80};  // next-move point of game n
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesArray games(true);
        for (int n : {1, 2, 3, 4, 5}) {
            Node* root = NumberedRoot(n);
            root->SetText(kIdPB, String8(("P" + std::to_string(n)).c_str()));
            root->SetText(kIdPW, String8(("Q" + std::to_string(9 - n)).c_str()));
            MatchInGame match;
            int count = (n % 3) - 1;
            // The count fills the low 11 bits, the point starts at bit 11 and the colour flag is
            // bit 22. Game 3 has count -1, stored as 2047 by the mask, point 120 and the flag set:
            // 2047 + 245760 + 4194304 = 4442111. A set flag makes White the matched colour: the
            // odd games sort by Q8, Q6 and Q4, the even ones by P2 and P4.
            match.value = (count & 0x7FF) | (points[n] << 11) | ((n % 2) << 22);
            games.AppendWithMatch(root, match);
        }
        List letterPoints;
        for (int p : {40, 60, 80, 100, 120}) letterPoints.Append(p);  // A B C D E
        // The letters must be there before the sort, because the next-move key orders by them.
        SetMoveLetters(games, letterPoints);
        List keys;
        keys.Append(c.key);
        // FI settles ties: games 1 and 4 both have count 0, games 2 and 5 both have count 1.
        keys.Append(kIdFI);
        games.SetSortKeys(keys);
        games.SortIfNeeded();
        EXPECT_EQ(VisibleNumbers(games), c.expected);
        for (int i = 0; i < games.Count(); ++i) {
            int n = NumberOf(games.At(i));
            // The record must still belong to its game after the sort has moved the entries.
            EXPECT_EQ(games.MatchAt(i).NextPoint(), points[n]);
        }
    }
}

// ----- Removing -----

using GamesArrayRemove = GamesArrayTest;

TEST_F(GamesArrayRemove, RemoveAtClosesUpAndNotifies) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3, 4});
    int tests = 0;
    NumberFilter filter({1, 2, 3}, &tests);
    games.SetFilter(&filter);
    games.ApplyFilter();
    LoggingObserver observer(&games, "o", &log);
    games.RemoveAt(1);
    EXPECT_EQ(Numbers(games), "1 3|4");
    // GameRemoving comes before the other notices and GamesRemoved after them. The range runs from
    // the removed index to the last visible one, here 1 to 1.
    EXPECT_EQ(log, (std::vector<std::string>{"o:GameRemoving 1", "o:CountChanged 2", "o:RangeChanged 1 1",
                                             "o:GamesRemoved"}));
    log.clear();
    // After the first removal index 2 is game 4, the hidden one.
    games.RemoveAt(2);  // hidden: the visible count stays
    EXPECT_EQ(Numbers(games), "1 3|");
    EXPECT_EQ(log.front(), "o:GameRemoving 2");
}

TEST_F(GamesArrayRemove, RemoveListKeepsOrderAndMatchRecords) {
    struct Case {
        const char* name;
        bool keepVisibleCount;
        const char* expected;
        std::vector<std::string> tail;  // notices after the GameRemoving ones
    };
    const Case cases[] = {
        // The two removed entries were visible, so the visible count drops by two.
        {"keeping the visible count", true, "1 3 5|6", {"o:GamesRemoved"}},
        // Filtering the three left visible reports an empty range of its own.
        {"filtering again", false, "1 3 5|6",
         {"o:CountChanged 3", "o:RangeChanged 3 2", "o:CountChanged 3", "o:RangeChanged 1 2", "o:GamesRemoved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        GamesArray games(true);
        int tests = 0;
        NumberFilter filter({1, 2, 3, 4, 5}, &tests);
        // Set before the appends, so game 6 goes in as hidden and no ApplyFilter is needed.
        games.SetFilter(&filter);
        for (int n : {1, 2, 3, 4, 5, 6}) {
            Node* root = NumberedRoot(n);
            MatchInGame match;
            match.value = n;
            games.AppendWithMatch(root, match);
        }
        LoggingObserver observer(&games, "o", &log);
        List indices;
        // Highest index first: removing index 3 does not shift index 1, so both numbers fit the
        // array whether entries go one by one or together. They stand for games 4 and 2.
        indices.Append(3);
        indices.Append(1);
        games.RemoveList(indices, c.keepVisibleCount, false);
        EXPECT_EQ(Numbers(games), c.expected);
        for (int i = 0; i < games.Count(); ++i) EXPECT_EQ(games.MatchAt(i).value, NumberOf(games.At(i)));
        // Stops here on a short log, since the lines below read two entries and step past them.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "o:GameRemoving 3");
        EXPECT_EQ(log[1], "o:GameRemoving 1");
        EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()), c.tail);
    }
}

TEST_F(GamesArrayRemove, RemoveListCanFreeTreesOfANonOwningArray) {
    GamesArray games(false);
    Node* a = NumberedRoot(1);
    Node* b = NumberedRoot(2);
    // Append takes its pointer by reference, so game 2 is remembered in a variable of its own for
    // the checks and for freeing it.
    Node* keep = b;
    games.Append(a);
    games.Append(b);
    // The last argument asks for the trees to be freed although the array does not own them.
    games.RemoveList(List::InitWithValue(0), true, true);  // frees game 1
    EXPECT_EQ(games.Count(), 1);
    EXPECT_EQ(games.At(0), keep);
    games.Clear();
    // Clear leaves the tree of a non-owning array alone, so game 2 has to be freed here.
    keep->DeleteGameTree();
}

TEST_F(GamesArrayRemove, ResetToRootPointsEntriesInsideTheSubtreeBack) {
    std::vector<std::string> log;
    GamesArray games(true);
    Node* root = NumberedRoot(1);
    Node* a = root->AddSon(false);
    Node* b = a->AddSon(false);
    Node* other = root->AddSon(false);
    Node* entry = root;
    games.Append(entry);
    Node* second = NumberedRoot(2);
    games.Append(second);
    // Entry 0 now points two levels down, at b, which lies under a. This comes before the
    // observer, so it is not logged.
    games.SetAt(0, b);
    LoggingObserver observer(&games, "o", &log);
    games.ResetToRoot(a);
    EXPECT_EQ(games.At(0), root);
    // No game leaves the array, so the index is -1; the node passed along is the top of the
    // subtree.
    EXPECT_EQ(log, (std::vector<std::string>{"o:GameRemoving -1", "o:GamesRemoved"}));
    EXPECT_EQ(observer.removing.front(), a);
    // other is a brother of a, in the same game but outside the subtree, so the entry has to stay
    // as it is.
    games.SetAt(0, other);
    games.ResetToRoot(a);
    EXPECT_EQ(games.At(0), other);  // not inside the subtree
}

// ----- Finding, letters, selection -----

using GamesArrayQueries = GamesArrayTest;

TEST_F(GamesArrayQueries, IndexOfPrefersTheHintThenTheNodeThenItsGame) {
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3});
    Node* game2 = games.At(1);
    Node* game3 = games.At(2);
    Node* son = game2->AddSon(false);
    Node* grandson = son->AddSon(false);
    struct Case {
        const char* name;
        Node* node;
        bool all;
        int hint;
        int expected;
    };
    // The entries are now game 1, game 2 and son, so two of them belong to game 2. That lets the
    // cases tell a match on the node itself (index 2) from a match on its game (index 1).
    games.SetAt(2, son);  // an entry of game 2 points into it (as a stale entry would)
    const Case cases[] = {
        {"hint holds a node of the game", grandson, true, 1, 1},
        {"hint at another game: the node itself wins", son, true, 0, 2},
        {"no hint: the first entry of the game", grandson, true, -1, 1},
        {"hint out of range", grandson, true, 7, 1},
        {"visible part only", grandson, false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(games.IndexOf(c.node, c.all, c.hint), c.expected);
    }
    Node* stranger = NumberedRoot(9);
    // A node whose game has no entry gives -1.
    EXPECT_EQ(games.IndexOf(stranger, true, -1), -1);
    // The stranger was never appended, so no array frees it.
    stranger->DeleteGameTree();
    // Puts game 3 back, so that the owning array again holds each tree exactly once when it goes.
    games.SetAt(2, game3);
}

TEST_F(GamesArrayQueries, MoveLettersRunFromAToZ) {
    GamesArray games(true);
    List points;
    // Point 20 + i is the i-th in the list: 21 gets A, 45 is the 25th and gets Y, 46 the 26th and
    // gets Z. The four points after it run out of letters and share Z.
    for (int i = 1; i <= 30; ++i) points.Append(20 + i);
    // Point 0 takes no letter of the alphabet but the star.
    points.Append(0);
    SetMoveLetters(games, points);
    EXPECT_EQ(games.MoveLetterAt(21), 'A');
    EXPECT_EQ(games.MoveLetterAt(45), 'Y');
    for (int p = 46; p <= 50; ++p) EXPECT_EQ(games.MoveLetterAt(p), 'Z') << p;
    EXPECT_EQ(games.MoveLetterAt(0), '*');
    EXPECT_EQ(games.MoveLetterAt(382), '*');  // every special point reads index 0
    games.ClearMoveLetters();
    EXPECT_EQ(games.MoveLetterAt(21), 0);
}

TEST_F(GamesArrayQueries, SelectionIsAskedUntilTheFirstYes) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2, 3});
    LoggingObserver first(&games, "a", &log);
    LoggingObserver second(&games, "b", &log);
    first.selected = {0};
    second.selected = {2};
    EXPECT_TRUE(games.IsGameSelected(0));
    // The first observer said yes, so the second was not asked at all.
    EXPECT_EQ(log, (std::vector<std::string>{"a:IsGameSelected 0"}));
    // Here the first one says no, and the answer comes from the second.
    EXPECT_TRUE(games.IsGameSelected(2));
    EXPECT_FALSE(games.IsGameSelected(1));
    // Games 0 and 2 count although each is selected by a different observer.
    EXPECT_EQ(games.SelectedCount(), 2);
}

TEST_F(GamesArrayQueries, NamesTagsAndRoots) {
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    games.At(1)->SetText(kIdGN, String8("Second"));
    int dup = Property::DynamicId(String8("Dup:"));
    games.At(0)->SetText(kIdT, String8("Dup: 3 Note:x"));
    games.At(1)->SetText(kIdT, String8("Dup:4"));
    EXPECT_EQ(games.FindByName(String8("Second")), 1);
    EXPECT_EQ(games.FindByName(String8("Third")), -1);
    List tags;
    games.CollectTagIds(tags);
    // Dup stands in both games, once with a space before its number and once without, but is
    // listed a single time; Note is not listed.
    EXPECT_EQ(tags.Count(), 1);
    EXPECT_TRUE(tags.Contains(dup));
    ListOf<Node> roots;
    games.RootList(roots);
    EXPECT_EQ(roots.Count(), 2);
}

TEST_F(GamesArrayQueries, CopyFromTakesEntriesAndMatchRecords) {
    GamesArray source(true);
    for (int n : {1, 2}) {
        Node* root = NumberedRoot(n);
        MatchInGame match;
        match.value = n;
        source.AppendWithMatch(root, match);
    }
    // Non-owning, because after CopyFrom both arrays hold the same trees and only the source may
    // free them. Being declared later, the copy is also destroyed first.
    GamesArray copy(false);
    copy.CopyFrom(source);
    EXPECT_EQ(Numbers(copy), "1 2|");
    EXPECT_EQ(copy.MatchAt(1).value, 2);
}

}  // namespace
