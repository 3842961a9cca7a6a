/*
 * Exercises a circular list of 64-bit values that is known by its tail node, whose next link leads
 * to the head. The cases build a list, change it and flatten it with ValuesOf, so order and length
 * are compared in one step; node pointers are compared where it matters whether nodes were moved,
 * copied or reused. Later cases cover iterators, a sort of paired arrays, and typed, owning and
 * duplicate-refusing pointer lists.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/base/list.h"
#include "core/base/list_of.h"
#include "core/base/simple_list_of.h"
#include "core/board/random.h"

namespace {

using Values = std::vector<int64_t>;

List Make(std::initializer_list<int64_t> values) {
    List list;
    for (int64_t v : values) list.Append(v);
    return list;
}

Values ValuesOf(const List& list) {
    Values values;
    for (int64_t v : list) values.push_back(v);
    return values;
}

}  // namespace

TEST(List, EmptyListIsANullTail) {
    List empty;
    EXPECT_EQ(empty.TailNode(), nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.CountUpTo(3), 0);
    EXPECT_FALSE(empty.Contains(0));
    // Positions from IndexOf count from 1, which leaves 0 to mean not found.
    EXPECT_EQ(empty.IndexOf(0), 0);
    EXPECT_EQ(empty.RandomElement(), 0);
    EXPECT_TRUE(empty.IsIncreasing());
    EXPECT_TRUE(empty.HasNoDuplicates());
    EXPECT_EQ(ValuesOf(List::InitCopy(empty)), Values{});
}

TEST(List, AppendBuildsTheCircle) {
    List list;
    list.Append(7);
    ListRec* first = list.TailNode();
    EXPECT_EQ(first->next, first);
    list.Append(8);
    EXPECT_EQ(list.TailNode()->value, 8);
    EXPECT_EQ(list.TailNode()->next, first);  // the first node is the head
    EXPECT_EQ(first->next, list.TailNode());
    list.Prepend(6);
    EXPECT_EQ(ValuesOf(list), (Values{6, 7, 8}));
    EXPECT_EQ(list.Tail(), 8);
    EXPECT_EQ(list.Head(), 6);
}

TEST(List, ClearThenAppendReusesTheOldHead) {
    List list = Make({1, 2, 3});
    ListRec* head = list.TailNode()->next;
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // The new list has one node, so its tail is the node just reused: the old head comes off the
    // free list first.
    list.Append(9);
    EXPECT_EQ(list.TailNode(), head);
}

TEST(List, ValuesKeepTheirSign) {
    const int ints[] = {-1, 0, 2147483647, -2147483647 - 1};
    List list;
    list.SetFromIntArray(ints, 4);
    // Widening to 64 bits has to extend the sign; otherwise -1 would come back as 4294967295.
    EXPECT_EQ(ValuesOf(list), (Values{-1, 0, 2147483647, -2147483648LL}));
    list.SetFromIntArray(ints, 0);
    EXPECT_TRUE(list.IsEmpty());

    int a = 0, b = 0;
    const void* pointers[] = {&a, &b};
    list.SetFromPointerArray(pointers, 2);
    // GetAt counts from 0, unlike IndexOf. Pointers are held as integers, hence the cast through
    // intptr_t.
    EXPECT_EQ(list.GetAt(1), int64_t(reinterpret_cast<intptr_t>(&b)));
}

TEST(List, QueriesByValue) {
    const List list = Make({5, 3, 9, 3, 7});
    struct Row { int64_t value; bool contains; int index; int count; };
    const Row rows[] = {
        {5, true, 1, 1},   // the head
        {7, true, 5, 1},   // the tail
        {3, true, 2, 2},   // the first of two
        {4, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(list.Contains(r.value), r.contains);
        EXPECT_EQ(list.IndexOf(r.value), r.index);
        EXPECT_EQ(list.CountValue(r.value), r.count);
    }
    // The sentinel search leaves the tail's value as it was.
    EXPECT_EQ(list.Tail(), 7);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetAt(2), 9);
    EXPECT_EQ(list.Minimum(), 3);
}

// CountUpTo stops as soon as it passes n, so a list with nodes gives the smaller of its length and
// n + 1, but at least 1. Ten values with n = 2 give 3, meaning more than two; with n = -4 the
// first node is still counted.
TEST(List, CountUpTo) {
    List ten;
    for (int i = 0; i < 10; ++i) ten.Append(i);
    const List two = Make({1, 2});
    struct Row { const List* list; int n; int expected; };
    const Row rows[] = {
        {&ten, 2, 3}, {&two, 2, 2}, {&ten, 0, 1}, {&ten, -4, 1}, {&ten, 9, 10}, {&ten, 50, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(r.list->CountUpTo(r.n), r.expected);
    }
}

// -5 and 10 both go into the gap between 8 and 2, where the circle closes. The tail tells them
// apart: it stays 8 for the new smallest value and moves to the new node for the largest. A value
// already present changes nothing.
TEST(List, InsertSorted) {
    struct Row { const char* name; int64_t value; bool inserted; Values after; };
    const Row rows[] = {
        {"smaller than all becomes the head", -5, true, {-5, 2, 4, 8}},
        {"larger than all becomes the tail", 10, true, {2, 4, 8, 10}},
        {"in between", 5, true, {2, 4, 5, 8}},
        {"already present", 4, false, {2, 4, 8}},
        {"equal to the head", 2, false, {2, 4, 8}},
        {"equal to the tail", 8, false, {2, 4, 8}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        List list = Make({2, 4, 8});
        EXPECT_EQ(list.InsertSorted(r.value), r.inserted);
        EXPECT_EQ(ValuesOf(list), r.after);
        EXPECT_EQ(list.Tail(), r.after.back());
    }
    List list;
    // The values go in one at a time, so the input need not be sorted; the second 3 is refused
    // like any value already present.
    list.InsertSortedList(Make({3, 1, 3, 2}));
    EXPECT_EQ(ValuesOf(list), (Values{1, 2, 3}));
}

TEST(List, SortAndReverse) {
    List list = Make({4, -1, 4, 9, 0});
    // Sorting also drops duplicates: five values with 4 twice become four.
    list.Sort();
    EXPECT_EQ(ValuesOf(list), (Values{-1, 0, 4, 9}));
    list.Reverse();
    EXPECT_EQ(ValuesOf(list), (Values{9, 4, 0, -1}));
    EXPECT_EQ(list.Tail(), -1);
}

TEST(List, Removing) {
    struct Row { const char* name; Values before; int64_t value; bool removed; Values after; };
    const Row rows[] = {
        {"head", {1, 2, 3}, 1, true, {2, 3}},
        {"tail: its predecessor becomes the tail", {1, 2, 3}, 3, true, {1, 2}},
        {"first of two", {1, 2, 1}, 1, true, {2, 1}},
        {"only node", {4}, 4, true, {}},
        {"absent", {1, 2}, 5, false, {1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        List list;
        for (int64_t v : r.before) list.Append(v);
        // Takes out just the first match: {1, 2, 1} without 1 keeps the later 1.
        EXPECT_EQ(list.Remove(r.value), r.removed);
        EXPECT_EQ(ValuesOf(list), r.after);
        // back() on an empty vector is undefined, so an emptied list is checked by its null tail
        // instead.
        if (!r.after.empty()) EXPECT_EQ(list.Tail(), r.after.back());
        else EXPECT_EQ(list.TailNode(), nullptr);
    }
}

TEST(List, RemoveAtPopAndRemoveLists) {
    List list = Make({1, 2, 3, 4});
    list.RemoveAt(3);
    EXPECT_EQ(list.Tail(), 3);
    list.RemoveAt(0);
    EXPECT_EQ(ValuesOf(list), (Values{2, 3}));
    EXPECT_EQ(list.PopFront(), 2);
    // Popping the last node has to clear the tail, or the list would still point at a node it gave
    // up.
    EXPECT_EQ(list.PopFront(), 3);
    EXPECT_TRUE(list.IsEmpty());

    List many = Make({1, 2, 2, 3});
    // One occurrence goes for each listed value, so one 2 stays. The result is true when something
    // was removed, even though 5 was absent.
    EXPECT_TRUE(many.RemoveList(Make({2, 5})));
    EXPECT_EQ(ValuesOf(many), (Values{1, 2, 3}));
    EXPECT_FALSE(many.RemoveList(Make({7})));

    // RemoveSorted relies on ascending order. The misses lie below the head, above the tail and,
    // once 4 is gone, between 2 and 6.
    List sorted = Make({2, 4, 6});
    EXPECT_FALSE(sorted.RemoveSorted(1));
    EXPECT_FALSE(sorted.RemoveSorted(7));
    EXPECT_TRUE(sorted.RemoveSorted(4));
    EXPECT_FALSE(sorted.RemoveSorted(5));
    EXPECT_EQ(ValuesOf(sorted), (Values{2, 6}));
}

TEST(List, AppendingOtherLists) {
    List list = Make({1, 2});
    list.AppendList(Make({3, 1}));
    EXPECT_EQ(ValuesOf(list), (Values{1, 2, 3, 1}));
    // Appending a list to itself must stop at the old tail; a walk that followed the growing list
    // would not end.
    list.AppendList(list);
    EXPECT_EQ(list.Count(), 8);

    List unique = Make({1, 2});
    unique.AppendUnique(Make({2, 5, 5, 1, 6}));
    EXPECT_EQ(ValuesOf(unique), (Values{1, 2, 5, 6}));

    List target = Make({1});
    EXPECT_TRUE(target.InsertAfter(9, 1));
    EXPECT_EQ(target.Tail(), 9);  // inserted after the tail: the new tail
    EXPECT_TRUE(target.InsertAfter(5, 1));
    EXPECT_FALSE(target.InsertAfter(5, 42));
    EXPECT_EQ(ValuesOf(target), (Values{1, 5, 9}));
}

// Splice moves nodes instead of copying them: the argument's circle is joined on behind the tail
// and the argument is left empty, so the two lists share no node. Comparing tail pointers shows
// that the nodes themselves moved.
TEST(List, Splice) {
    List a = Make({1, 2});
    List empty;
    a.Splice(empty);
    EXPECT_EQ(ValuesOf(a), (Values{1, 2}));

    List b = Make({3, 4});
    ListRec* bTail = b.TailNode();
    a.Splice(b);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(ValuesOf(a), (Values{1, 2, 3, 4}));
    EXPECT_EQ(a.TailNode(), bTail);

    List c;
    c.Splice(a);
    EXPECT_EQ(c.TailNode(), bTail);
    EXPECT_EQ(ValuesOf(c), (Values{1, 2, 3, 4}));
}

TEST(List, CopiesAndAssignment) {
    List a = Make({1, 2, 3});
    List copy(a);
    EXPECT_NE(copy.TailNode(), a.TailNode());
    EXPECT_TRUE(copy.IsEqual(a));
    List assigned = Make({9});
    assigned = a;
    EXPECT_EQ(ValuesOf(assigned), (Values{1, 2, 3}));
    List one = List::InitWithValue(4);
    one.SetToValue(5);
    EXPECT_EQ(ValuesOf(one), Values{5});
    one.SetAt(0, 6);
    EXPECT_EQ(one.GetAt(0), 6);
}

// IsEqual compares position by position, IsSameSet ignores order. In the last row each value of
// {1, 1} occurs in {1, 2} and the counts match, so a lookup in one direction would accept it.
TEST(List, Comparisons) {
    struct Row { const char* name; Values a; Values b; bool equal; bool sameSet; };
    const Row rows[] = {
        {"both empty", {}, {}, true, true},
        {"same order", {1, 2}, {1, 2}, true, true},
        {"other order", {1, 2}, {2, 1}, false, true},
        {"prefix", {1, 2}, {1, 2, 3}, false, false},
        {"same count, other values", {1, 1}, {1, 2}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        List a, b;
        for (int64_t v : r.a) a.Append(v);
        for (int64_t v : r.b) b.Append(v);
        EXPECT_EQ(a.IsEqual(b), r.equal);
        EXPECT_EQ(a.IsSameSet(b), r.sameSet);
    }
}

// IsNonDecreasing allows equal neighbours and IsIncreasing does not. HasNoDuplicates has to look
// beyond neighbours: in {3, 1, 3} the equal values are apart.
TEST(List, OrderAndDuplicates) {
    struct Row { Values values; bool nonDecreasing; bool increasing; bool noDuplicates; };
    const Row rows[] = {
        {{7}, true, true, true},
        {{1, 2, 2, 3}, true, false, false},
        {{1, 2, 3}, true, true, true},
        {{3, 1, 2}, false, false, true},
        {{3, 1, 3}, false, false, false},
        {{-2, -1}, true, true, true},
    };
    for (const Row& r : rows) {
        List list;
        for (int64_t v : r.values) list.Append(v);
        SCOPED_TRACE(testing::PrintToString(r.values));
        EXPECT_EQ(list.IsNonDecreasing(), r.nonDecreasing);
        EXPECT_EQ(list.IsIncreasing(), r.increasing);
        EXPECT_EQ(list.HasNoDuplicates(), r.noDuplicates);
    }
}

TEST(List, RandomElement) {
    // The generator state outlives this test, so it is saved here. EXPECT macros carry on after a
    // failure, which means the restore at the end is reached.
    uint64_t saved = GetParkMillerState();
    SetParkMillerState(12345);
    List one = Make({42});
    EXPECT_EQ(one.RandomElement(), 42);
    EXPECT_EQ(GetParkMillerState(), 12345u);  // no draw for a single value

    List ten;
    for (int i = 0; i < 10; ++i) ten.Append(100 + i);
    // The first draw from 12345 is 8 of 10.
    EXPECT_EQ(ten.RandomElement(), 108);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 2000; ++i) ++seen[size_t(ten.RandomElement() - 100)];
    for (int count : seen) EXPECT_GT(count, 100);
    SetParkMillerState(saved);
}

TEST(ListIterator, StepsAndPeeks) {
    List list = Make({1, 2, 3});
    ListIterator it(list);
    EXPECT_EQ(it.PeekNext(), 2);
    EXPECT_EQ(it.PeekSecondNext(), 3);
    // The values 1 and 2 change places while the iterator keeps its position, so the next Step
    // returns 2.
    it.SwapWithNext();
    EXPECT_EQ(ValuesOf(list), (Values{2, 1, 3}));
    EXPECT_EQ(it.Step(), 2);
    // The current value is now 1 with just 3 after it, and the peek gives 0 instead of going round
    // to the head.
    EXPECT_EQ(it.PeekSecondNext(), 0);  // the tail comes first
    EXPECT_EQ(it.Step(), 1);
    EXPECT_EQ(it.PeekNext(), 0);
    it.SwapWithNext();  // at the tail: nothing
    EXPECT_EQ(ValuesOf(list), (Values{2, 1, 3}));
    int64_t v = 0;
    EXPECT_TRUE(it.Next(v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(it.IsDone());
    EXPECT_FALSE(it.Next(v));
    it.SwapWithNext();

    List empty;
    ListIterator none(empty);
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.PeekNext(), 0);
}

// Pairs go by position, the first element staying put while the second runs to the tail. Four
// values give 4 * 3 / 2 = 6 pairs, and fewer than two give none.
TEST(ListPairIterator, EveryPairInOrder) {
    struct Row { Values values; std::vector<std::pair<int64_t, int64_t>> pairs; };
    const Row rows[] = {
        {{}, {}},
        {{1}, {}},
        {{1, 2}, {{1, 2}}},
        {{1, 2, 3}, {{1, 2}, {1, 3}, {2, 3}}},
        {{1, 2, 3, 4}, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
    };
    for (const Row& r : rows) {
        List list;
        for (int64_t v : r.values) list.Append(v);
        SCOPED_TRACE(r.values.size());
        ListPairIterator it(list);
        std::vector<std::pair<int64_t, int64_t>> pairs;
        int64_t a, b;
        while (it.Next(a, b)) pairs.emplace_back(a, b);
        EXPECT_EQ(pairs, r.pairs);
        EXPECT_FALSE(it.Next(a, b));
    }
}

TEST(SelectionSortPairs, SortsBothArraysByKey) {
    int values[] = {10, 20, 30, 40, 50};
    int keys[] = {3, 5, 1, 5, 2};
    // The last argument is 1 for descending and 0 for ascending keys. Each pass swaps the best
    // remaining pair into place: first the 5 of value 20, then the 5 of value 40.
    SelectionSortPairs(values, keys, 5, 1);
    EXPECT_EQ(std::vector<int>(keys, keys + 5), (std::vector<int>{5, 5, 3, 2, 1}));
    // Of the equal keys the first one found goes in front.
    EXPECT_EQ(std::vector<int>(values, values + 5), (std::vector<int>{20, 40, 10, 50, 30}));
    // Equal keys can change their order: the first pass swaps key 1 with the 5 in front, which
    // carries value 20 to the end, behind 40.
    SelectionSortPairs(values, keys, 5, 0);
    EXPECT_EQ(std::vector<int>(keys, keys + 5), (std::vector<int>{1, 2, 3, 5, 5}));
    EXPECT_EQ(std::vector<int>(values, values + 5), (std::vector<int>{30, 50, 10, 40, 20}));
}

namespace {

// Records its id on destruction, so a test can see which elements were deleted and in what order.
// The vector is not owned and must outlive the object.
struct Counted {
    explicit Counted(std::vector<int>* deleted, int id) : m_deleted(deleted), m_id(id) {}
    virtual ~Counted() { m_deleted->push_back(m_id); }
    std::vector<int>* m_deleted;
    int m_id;
};

}  // namespace

TEST(ListOf, TypedValues) {
    int a = 1, b = 2, c = 3;
    ListOf<int> list;
    list.Append(&a);
    list.Append(&b);
    list.Prepend(&c);
    EXPECT_EQ(list.Head(), &c);
    EXPECT_EQ(list.GetAt(1), &a);
    EXPECT_EQ(list.IndexOf(&b), 3);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Contains(&a));
    std::vector<int*> walked;
    for (int* p : list) walked.push_back(p);
    EXPECT_EQ(walked, (std::vector<int*>{&c, &b}));
    ListOf<int> copy = ListOf<int>::InitCopy(list);
    EXPECT_TRUE(copy.IsEqual(list));
    EXPECT_EQ(copy.PopFront(), &c);
    EXPECT_EQ(ListOf<int>().RandomElement(), nullptr);
}

TEST(OwnerListOf, DeletesElementsHeadToTail) {
    std::vector<int> deleted;
    {
        OwnerListOf<Counted> list;
        list.Append(new Counted(&deleted, 1));
        // A null element is allowed; destroying the list passes over it.
        list.Append(nullptr);
        list.Append(new Counted(&deleted, 2));
        list.Append(new Counted(&deleted, 3));
        // Once popped, the object is no longer deleted by the list. Deleting it by hand records 1
        // before the block ends, where the list deletes 2 and 3.
        Counted* taken = list.PopFront();
        EXPECT_EQ(taken->m_id, 1);
        delete taken;  // popping handed it over
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));

    deleted.clear();
    OwnerListOf<Counted> list;
    list.Append(new Counted(&deleted, 4));
    list.Clear();
    EXPECT_EQ(deleted, (std::vector<int>{4}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(SimpleListOf, ObserverListRules) {
    int a = 1, b = 2, c = 3;
    SimpleListOf<int> list;
    EXPECT_TRUE(list.Add(&a));
    EXPECT_FALSE(list.Add(&a));  // not added twice
    EXPECT_TRUE(list.Add(&b));
    EXPECT_TRUE(list.Add(&c));
    EXPECT_EQ(list.Count(), 3);
    std::vector<int*> order;
    for (int* p : list) order.push_back(p);
    EXPECT_EQ(order, (std::vector<int*>{&a, &b, &c}));

    // From the tail, one step leads to the head a and the next to b. Fetched before c goes,
    // because the tail moves then.
    SimpleListRec* bNode = list.TailNode()->next->next;
    EXPECT_TRUE(list.Remove(&c));  // the tail: its predecessor becomes the tail
    EXPECT_EQ(list.TailNode(), bNode);
    EXPECT_FALSE(list.Remove(&c));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_TRUE(list.Remove(&b));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.TailNode(), nullptr);
}
