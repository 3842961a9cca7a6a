#pragma once
// Annotator: looks at a node, at the board position of a node, or at a whole game, and
// answers whether it matches; given the record's view data as context it also marks
// what it found. A game record owns a search annotator, a fuseki annotator and a list
// of further annotators.

class GameRecord;
class GoBoard;
class Node;
class String8;
class ViewData;

class Annotator {
public:
    static constexpr int kNodeKind = 1;      // looks at a node's properties
    static constexpr int kPositionKind = 4;  // looks at the board position of a node
    static constexpr int kGameKind = 8;      // looks at the whole game through the record
    static constexpr int kSearchId = -1;
    static constexpr int kFusekiId = 1001;

    Annotator(int kind, int id) : m_kind(kind), m_id(id) {}
    virtual ~Annotator() = default;

    virtual Annotator* Clone() const = 0;
    virtual void Name(String8& out) const = 0;
    // The results are out of date.
    virtual void Invalidate() {}
    virtual bool AnnotateNode(Node* node, ViewData* context) = 0;
    virtual bool AnnotatePosition(GoBoard& board, Node* node, ViewData* context) = 0;
    virtual bool AnnotateGame(GameRecord& record, ViewData* context);
    // The annotator to use for a record; by default itself.
    virtual Annotator* AdaptToRecord(GameRecord& record);
    virtual bool Reserved9() { return true; }

    int Kind() const { return m_kind; }
    int Id() const { return m_id; }

protected:
    int m_kind;
    int m_id;
};
