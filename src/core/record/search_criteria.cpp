/*
 * Decides whether a node matches a search, either by its texts and labels or by a property it
 * holds. Both criteria answer through AnnotateNode and reject every position in AnnotatePosition.
 * A property search may first pass through AdaptToRecord, which swaps the variation id for the one
 * the record's markup style uses.
 */
#include "core/record/search_criteria.h"

#include "core/base/list.h"
#include "core/record/game_record.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_list_property.h"

// ----- TextSearchCriteria -----

TextSearchCriteria::TextSearchCriteria(const String8& text, bool caseSensitive, bool rightMove, bool wrongMove)
    : Annotator(kNodeKind, kSearchId),
      m_text(text),
      m_caseSensitive(caseSensitive),
      m_rightMove(rightMove),
      m_wrongMove(wrongMove) {}

TextSearchCriteria::~TextSearchCriteria() = default;

Annotator* TextSearchCriteria::Clone() const { return new TextSearchCriteria(*this); }

void TextSearchCriteria::Name(String8& name) const { name.AssignText("Text"); }

bool TextSearchCriteria::AnnotateNode(Node* node, ViewData*) {
    if (!m_rightMove && !m_wrongMove) return node->ContainsText(m_text.Text(), m_caseSensitive);
    auto* labels = dynamic_cast<TextListProperty*>(node->GetProperty(kIdLB));
    List region;
    // Both properties are required, so a node lacking either one matches neither switch.
    if (!labels || !node->GetPointList(kIdRG, region)) return false;
    String8 label;
    if (m_text.IsEmpty()) {
        bool labelInRegion = false;
        for (int64_t p : region) {
            if (labels->GetText(Point(p), label)) {
                labelInRegion = true;
                break;
            }
        }
        // For an empty search text, a single label inside the region settles the matter: it
        // satisfies a right-move search and rules out a wrong-move one, even if other labels lie
        // outside.
        if (labelInRegion && m_rightMove) return true;
        return m_wrongMove && !labelInRegion;
    }
    bool matchOutside = false;
    for (int64_t p : labels->Points()) {
        if (!labels->GetText(Point(p), label) || !label.Contains(m_text.Text(), m_caseSensitive)) continue;
        if (!region.Contains(p)) {
            // Only remembered, since a later label inside the region may still satisfy a
            // right-move search. With both switches on, either place matches.
            matchOutside = true;
        } else if (m_rightMove) {
            return true;
        }
    }
    return matchOutside && m_wrongMove;
}

bool TextSearchCriteria::AnnotatePosition(GoBoard&, Node*, ViewData*) { return false; }

// ----- PropSearchCriteria -----

PropSearchCriteria::PropSearchCriteria(int propertyId, bool matchEmphasis, bool doubleEmphasis, bool inNextMoves)
    : Annotator(kNodeKind, kSearchId),
      m_propertyId(propertyId),
      m_matchEmphasis(matchEmphasis),
      m_double(doubleEmphasis),
      m_inNextMoves(inNextMoves) {}

PropSearchCriteria::~PropSearchCriteria() = default;

Annotator* PropSearchCriteria::Clone() const { return new PropSearchCriteria(*this); }

void PropSearchCriteria::Name(String8& name) const { name.AssignText("Prop"); }

bool PropSearchCriteria::AnnotateNode(Node* node, ViewData* context) {
    if (m_inNextMoves && (PropertyFlags(m_propertyId) & kPropMoveAnnotation)) {
        // The copy has the switch cleared, so the recursion tests the sons themselves instead of
        // descending to their sons. A node without sons never matches. For properties that are not
        // move annotations the switch is ignored.
        PropSearchCriteria onSon(*this);
        onSon.m_inNextMoves = false;
        for (Node* son = node->FirstSon(); son; son = son->NextBrother()) {
            if (onSon.AnnotateNode(son, context)) return true;
        }
        return false;
    }
    if (m_propertyId == kIdNone) return true;
    if (!node->HasProperty(m_propertyId)) return false;
    if (!m_matchEmphasis) return true;
    auto* emphasis = dynamic_cast<MultipleProperty*>(node->GetProperty(m_propertyId));
    // A property without a strength matches by its presence alone.
    if (!emphasis) return true;
    // Any value other than 2 counts as single emphasis.
    return (emphasis->Value() == 2) == m_double;
}

bool PropSearchCriteria::AnnotatePosition(GoBoard&, Node*, ViewData*) { return false; }

PropSearchCriteria* PropSearchCriteria::AdaptedToMarkupStyle(bool alternateMarkup) const {
    // The alternate bit selects 158, its absence 157. A search for 158 in a record without the bit
    // thus yields new criteria for 157.
    int shown = kHasVariationsId + (alternateMarkup ? 1 : 0);
    if ((m_propertyId != kHasVariationsId && m_propertyId != kStartsVariationId) || m_propertyId == shown) {
        return nullptr;
    }
    return new PropSearchCriteria(shown, false, true, true);
}

// The result is either a new object or this one, so compare the pointers before deleting it.
Annotator* PropSearchCriteria::AdaptToRecord(GameRecord& record) {
    PropSearchCriteria* adapted = AdaptedToMarkupStyle(record.UsesAlternateMarkup());
    return adapted ? adapted : this;
}
