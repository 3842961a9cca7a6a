#pragma once
// The two search annotators of the find commands: a text search over a node's texts (or,
// with the right-move and wrong-move switches, over its labels and region), and a search
// for nodes holding a property.

#include "core/base/string8.h"
#include "core/record/annotator.h"

class TextSearchCriteria : public Annotator {
public:
    TextSearchCriteria(const String8& text, bool caseSensitive, bool rightMove, bool wrongMove);
    ~TextSearchCriteria() override;

    Annotator* Clone() const override;
    void Name(String8& name) const override;
    // Without the move switches: some text of the node (a root's header texts included)
    // contains the search text. With them, the node must hold LB and RG: a right-move
    // search matches a label inside the region, a wrong-move search a label outside it
    // (an empty search text stands for any label).
    bool AnnotateNode(Node* node, ViewData* context) override;
    bool AnnotatePosition(GoBoard& board, Node* node, ViewData* context) override;

    const String8& Text() const { return m_text; }
    bool CaseSensitive() const { return m_caseSensitive; }
    bool RightMove() const { return m_rightMove; }
    bool WrongMove() const { return m_wrongMove; }

private:
    TextSearchCriteria(const TextSearchCriteria&) = default;

    String8 m_text;
    bool m_caseSensitive;
    bool m_rightMove;
    bool m_wrongMove;
};

class PropSearchCriteria : public Annotator {
public:
    // Pseudo ids of Node::HasProperty that depend on the record's markup style.
    static constexpr int kHasVariationsId = 157;
    static constexpr int kStartsVariationId = 158;

    PropSearchCriteria(int propertyId, bool matchEmphasis, bool doubleEmphasis, bool inNextMoves);
    ~PropSearchCriteria() override;

    Annotator* Clone() const override;
    void Name(String8& name) const override;
    // Property 0 matches every node. With match emphasis only an emphasis of the asked
    // strength (2 for double) matches; with in-next-moves a move annotation is looked
    // for on the node's sons instead.
    bool AnnotateNode(Node* node, ViewData* context) override;
    bool AnnotatePosition(GoBoard& board, Node* node, ViewData* context) override;
    // Criteria adapted to the record's markup style (AdaptedToMarkupStyle), which the
    // caller takes over; else these criteria.
    Annotator* AdaptToRecord(GameRecord& record) override;
    // The criteria for a record whose markup style has or lacks the alternate bit: a
    // search for variations (157, 158) is turned into the one that style shows; null
    // when these criteria fit as they are.
    PropSearchCriteria* AdaptedToMarkupStyle(bool alternateMarkup) const;

    int PropertyId() const { return m_propertyId; }
    bool MatchEmphasis() const { return m_matchEmphasis; }
    bool DoubleEmphasis() const { return m_double; }
    bool InNextMoves() const { return m_inNextMoves; }

private:
    PropSearchCriteria(const PropSearchCriteria&) = default;

    int m_propertyId;
    bool m_matchEmphasis;
    bool m_double;
    bool m_inNextMoves;
};
