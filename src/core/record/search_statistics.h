#pragma once
// SearchStatistics: the counters of one engine search, which can be summed over several
// searches and written onto the node of the move the search chose: the node count (NN),
// the leaf count (NL), the time used (TU, milliseconds) and a value triple (MD, PD) that
// is kept together when summing. A plain value.

#include <cstdint>

class GoBoard;
class Node;

class SearchStatistics {
public:
    SearchStatistics() = default;
    SearchStatistics(const SearchStatistics&) = default;
    SearchStatistics& operator=(const SearchStatistics&) = default;
    virtual ~SearchStatistics() = default;

    // ----- Virtual operations, in slot order -----
    virtual SearchStatistics* Clone() const { return new SearchStatistics(*this); }
    // NN and NL when not 0; TU when there is a time and a count; MD and PD together when
    // either is not 0. The switch and the board are not used here.
    virtual void WriteToNode(Node* node, bool flag, GoBoard& board);
    virtual void Finish() {}

    void Swap(SearchStatistics& other);
    void Reset() { *this = SearchStatistics(); }
    // Sums the counts and times; the value triple of the other search wins when its MD
    // value is greater, or when the MD values are equal and its PD value is greater
    // (then only the companion and PD come over). The flags stay.
    void Add(const SearchStatistics& other);
    // Per second; 0 without a time.
    int NodesPerSecond() const { return timeUsed == 0 ? 0 : int(int64_t(nodeCount) * 1000 / timeUsed); }
    int LeavesPerSecond() const { return timeUsed == 0 ? 0 : int(int64_t(leafCount) * 1000 / timeUsed); }

    // ----- Fields, in order -----
    int nodeCount = 0;  // NN
    int leafCount = 0;  // NL
    int timeUsed = 0;   // TU, milliseconds
    int mdValue = 0;    // MD
    int companion = 0;
    int pdValue = 0;    // PD
    bool flag1 = false;
    bool flag2 = false;
    int counter1 = 0;
    int counter2 = 0;
    int counter3 = 0;
};
