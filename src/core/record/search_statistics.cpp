/*
 * Adds up the counters of several searches and stores the totals as integer properties of a node.
 * Add is meant to run before WriteToNode, which writes only what the object holds then.
 */
#include "core/record/search_statistics.h"

#include <utility>

#include "core/tree/node.h"
#include "core/tree/property_ids.h"

void SearchStatistics::WriteToNode(Node* node, bool, GoBoard&) {
    if (node == nullptr) return;
    // A zero count is skipped, leaving a value the node already has untouched.
    if (nodeCount != 0) node->SetInt(kIdNN, nodeCount);
    if (leafCount != 0) node->SetInt(kIdNL, leafCount);
    if (timeUsed != 0 && (nodeCount != 0 || leafCount != 0)) node->SetInt(kIdTU, timeUsed);
    if (mdValue != 0 || pdValue != 0) {
        node->SetInt(kIdMD, mdValue);
        node->SetInt(kIdPD, pdValue);
    }
}

void SearchStatistics::Swap(SearchStatistics& other) { std::swap(*this, other); }

void SearchStatistics::Add(const SearchStatistics& other) {
    nodeCount += other.nodeCount;
    leafCount += other.leafCount;
    timeUsed += other.timeUsed;
    // MD outranks PD: 5 and 9 against 6 and 1 becomes 6 and 1.
    if (other.mdValue > mdValue) {
        mdValue = other.mdValue;
        companion = other.companion;
        pdValue = other.pdValue;
    } else if (other.mdValue == mdValue && other.pdValue > pdValue) {
        companion = other.companion;
        pdValue = other.pdValue;
    }
    counter1 += other.counter1;
    counter2 += other.counter2;
    counter3 += other.counter3;
}
