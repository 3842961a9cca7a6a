#pragma once
// Annotator: looks at a node, at the board position of a node, or at a whole game, and
// answers whether it matches. Given the record's view data as context it also marks what
// it found on the board. A game record runs its annotators each time a position is shown
// and searches through games with one (game_record.h).

#include "core/base/string8.h"

class GameRecord;
class GoBoard;
class Node;
class ViewData;

class Annotator {
public:
    // Kinds: what an annotator needs to look at.
    static constexpr int kNodeKind = 1;      // the node's properties
    static constexpr int kPositionKind = 4;  // the board position of the node
    static constexpr int kGameKind = 8;      // the whole game, through the record
    // Ids.
    static constexpr int kSearchId = -1;
    static constexpr int kFusekiId = 1001;

    Annotator(int kind, int id) : m_kind(kind), m_id(id) {}
    virtual ~Annotator();

    int Kind() const { return m_kind; }
    int Id() const { return m_id; }

    // ----- Virtual operations, in slot order -----
    virtual Annotator* Clone() const = 0;
    virtual void Name(String8& name) const = 0;
    // The results found so far are out of date.
    virtual void Invalidate() {}
    virtual bool AnnotateNode(Node* node, ViewData* context) = 0;
    virtual bool AnnotatePosition(GoBoard& board, Node* node, ViewData* context) = 0;
    virtual bool AnnotateGame(GameRecord& record, ViewData* context);
    // The annotator to use for the record: itself, or a new object the caller takes over
    // (deleting this one).
    virtual Annotator* AdaptToRecord(GameRecord& record);
    virtual bool Reserved9();

protected:
    Annotator(const Annotator&) = default;
    Annotator& operator=(const Annotator&) = default;

    int m_kind;
    int m_id;
};
