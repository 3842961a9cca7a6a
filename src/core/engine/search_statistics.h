#pragma once
// SearchStatistics: the counters of an engine search that a move added by the engine
// carries into its node. The engine's own statistics derive from this class and write
// their properties in WriteToNode; the base class writes nothing.

class GoBoard;
class Node;

class SearchStatistics {
public:
    virtual ~SearchStatistics() = default;
    virtual void WriteToNode(Node* node, bool flag, GoBoard& board) {
        (void)node;
        (void)flag;
        (void)board;
    }
};
