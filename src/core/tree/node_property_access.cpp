// Typed access to a node's properties: point lists and sets, figures, values set from
// texts, the SGF values of a root's header fields, and clearing by id.

#include <utility>

#include "core/tree/game_info_fields.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/property_values.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"

namespace {

// Property::New gets this mark as its second argument, so a property made here follows the layer
// of its node; AddProperty later raises kUserLayer if the property says it belongs there.
int UserMarkOf(const Node* node) { return node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0; }

// Points beyond the board would overrun point sets and per-point tables.
void CopyOnBoardPoints(const List& from, List& to, int boardSize) {
    // Clearing comes first, so from and to must be two different lists; otherwise the source would
    // be emptied before it is read.
    to.Clear();
    for (int64_t p : from) {
        if (IsOnBoard(Point(p), boardSize)) to.Append(p);
    }
}

}  // namespace

// A missing property and one of an unrelated type both end in false with out empty, because
// dynamic_cast of null is null. True only says that the property exists; its list may still be
// empty.
bool Node::GetPointList(int id, List& out) const {
    out.Clear();
    const Property* property = FindPropertyIfFull(id);
    if (const auto* list = dynamic_cast<const ListProperty*>(property)) {
        out.Assign(list->Points());
        return true;
    }
    // A text list holds points beside its texts; only the points are handed out.
    if (const auto* labels = dynamic_cast<const TextListProperty*>(property)) {
        out.Assign(labels->Points());
        return true;
    }
    return false;
}

void Node::SetPointList(int id, const List& points) {
    List onBoard;
    CopyOnBoardPoints(points, onBoard, BoardSize());
    Property* existing = FindPropertyIfFull(id);
    if (auto* list = dynamic_cast<ListProperty*>(existing)) {
        if (onBoard.IsEmpty()) {
            // RemoveProperty may also fold the node back into a small cell, so neither the list
            // nor the record is touched after it.
            RemoveProperty(list);
        } else {
            list->Points() = std::move(onBoard);
        }
        return;
    }
    // A property of another type under this id stays as it is, and the new points are dropped.
    if (existing != nullptr) return;
    Property* property = Property::New(id, UserMarkOf(this));
    auto* list = dynamic_cast<ListProperty*>(property);
    // Null covers both an id for which New made nothing and one whose property is no point list;
    // deleting a null pointer does nothing.
    if (list == nullptr) {
        delete property;
        return;
    }
    list->Points() = std::move(onBoard);
    // AddProperty takes the property over only when it answers true. It refuses header ids on a
    // root and root-only ids elsewhere, and then the property is still owned here.
    if (!AddProperty(list)) delete list;
}

// Points are checked against the board again because the stored list, labels included, need not
// have come through SetPointList. A property with no point on the board gives true and an empty
// set.
bool Node::GetPointSet(int id, PointSet& out) const {
    out.Clear();
    List points;
    if (!GetPointList(id, points)) return false;
    int size = BoardSize();
    for (int64_t p : points) {
        if (IsOnBoard(Point(p), size)) out.Add(Point(p));
    }
    return true;
}

// The mask comes before the emptiness test, so a set with only off-board points counts as empty
// and removes the property.
void Node::SetPointSet(int id, const PointSet& set) {
    PointSet onBoard = set & PointSet::BoardMask(BoardSize());
    if (onBoard.IsEmpty()) {
        // An empty set never leaves an empty property behind.
        if (Property* existing = FindPropertyIfFull(id)) RemoveProperty(existing);
        return;
    }
    List points;
    onBoard.ToList(points);
    SetPointList(id, points);
}

int Node::FigureFlags() const {
    const auto* figure = dynamic_cast<const IntTextProperty*>(FindPropertyIfFull(kIdFG));
    return figure ? figure->Number() : 0;
}

String8 Node::FigureName() const {
    const auto* figure = dynamic_cast<const IntTextProperty*>(FindPropertyIfFull(kIdFG));
    return figure ? figure->Text() : String8();
}

// The arguments are in-out: without a layout text or a known letter they keep the caller's values.
// P is tested before C and C before N, so "PC" sets only first. P and C leave the other flag
// alone; N clears both.
void Node::LayoutFlags(bool& first, bool& second) const {
    String8 layout;
    if (!GetText(kIdLA, layout)) return;
    if (layout.FindChar('P') >= 0) {
        first = true;
    } else if (layout.FindChar('C') >= 0) {
        second = true;
    } else if (layout.FindChar('N') >= 0) {
        first = second = false;
    }
}

// Header ids of a root go into its fields and never become properties. For other ids a new
// property is built and filled before it is added, so the node is not touched if New gives null.
void Node::SetPropFromText(int id, int boardSize, const String8& text) {
    if (GameInfoNode::IsHeaderId(this, id)) {
        AsRoot()->SetFieldFromText(text, id, kEncodingUTF8);
        return;
    }
    Property* property = Property::New(id, UserMarkOf(this));
    if (property == nullptr) return;
    if (auto* textProperty = dynamic_cast<TextProperty*>(property)) {
        textProperty->SetText(text);
    } else {
        property->ReadValue(text, 4, boardSize, kEncodingUTF8);
    }
    if (!AddProperty(property)) delete property;
}

void GameInfoNode::SetFieldFromText(const String8& text, int id, TextEncoding encoding) {
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdFI: case kIdHA: case kIdFO:
            SetIntField(id, text.ToInt());
            // The mark separates a value given in the text from a default. HA read as "0" is
            // stored as 0 and marked, so WritePropValue writes it; an unmarked 0 is left out.
            SetHoldsReadValue(id, !text.IsEmpty());
            return;
        case kIdKM:
            SetIntField(id, SixteenthsFromText(text));
            SetHoldsReadValue(id, !text.IsEmpty());
            return;
        case kIdNM:
            // -1 stands for an unknown move count; WritePropValue then asks GameMoveCount instead.
            SetIntField(id, text.IsEmpty() ? -1 : text.ToInt());
            return;
        default:
            break;
    }
    if (id != kIdGN && !IsGameInfoPooledField(id)) return;
    if (encoding == kEncodingUTF8) {
        SetField(id, text);
    } else {
        SetField(id, String8(text.Text(), encoding));
    }
}

// Only values are taken; the list keeps its properties. An integer header field of a root accepts
// nothing but an IntProperty, and elsewhere properties that are not texts are skipped.
void Node::SetPropsFromList(const PropertyList& properties) {
    for (Property* property : properties) {
        int id = property->Id();
        if (IsRoot() && IsGameInfoIntField(id)) {
            if (const auto* number = dynamic_cast<const IntProperty*>(property)) AsRoot()->SetIntField(id, number->Value());
        } else if (const auto* text = dynamic_cast<const TextProperty*>(property)) {
            SetText(id, text->Text());
        }
    }
}

bool GameInfoNode::WritePropValue(int id, String8& out) const {
    out.Clear();
    switch (id) {
        case kIdFF: case kIdSZ: case kIdGM: case kIdFI:
            out.AppendInt(GetIntField(id));
            return true;
        case kIdNM: {
            // An unknown count (moves still in their file) is not written.
            int count = GetIntField(kIdNM) == -1 ? GameMoveCount() : GetIntField(kIdNM);
            if (count < 0) return false;
            out.AppendInt(count);
            return true;
        }
        case kIdHA: case kIdFO:
            if (GetIntField(id) == 0 && !HoldsReadValue(id)) return false;
            out.AppendInt(GetIntField(id));
            return true;
        case kIdKM:
            if (m_komi == 0 && !HoldsReadValue(id)) return false;
            WriteSixteenths(m_komi, out);
            return true;
        default:
            break;
    }
    if (id != kIdGN && !IsGameInfoPooledField(id)) return false;
    AppendEscapedValue(out, PooledText(id), false);
    return true;
}

// B and W erase the move only if its player matches: clearing W on a black move leaves the move
// and goes on to the header test. The move lives in the flag word, so erasing means storing a null
// point with no player.
void Node::ClearId(int id) {
    if (id == kIdMoveGroup || ((id == kIdB || id == kIdW) && HasMove() &&
                               Move().GetPlayer() == (id == kIdB ? kBlack : kWhite))) {
        StoreMove(GoMove(kNullPoint, kEmpty));
        return;
    }
    if (GameInfoNode::IsHeaderId(this, id)) AsRoot()->ClearField(id);
}

void GameInfoNode::ClearHeader() {
    StoreMove(GoMove(kNullPoint, kEmpty));
    for (InfoPropIterator it; it.More(); it.Next()) ClearField(it.Id());
}

// The id is checked first so that PooledText is asked only about GN and the pooled fields.
bool GameInfoNode::HasNonAsciiField(int id) const {
    if (id != kIdGN && !IsGameInfoPooledField(id)) return false;
    return PooledText(id).HasNonAscii();
}

bool Node::HasNonAsciiText() const {
    if (IsRoot()) {
        for (InfoPropIterator it; it.More(); it.Next()) {
            // GN is passed over here, although HasNonAsciiField would answer for it.
            if (it.Id() != kIdGN && AsRoot()->HasNonAsciiField(it.Id())) return true;
        }
    }
    // This test also guards Record(), since a small cell has no record to look into.
    if (!HasProperties()) return false;
    for (Property* property : Record()->m_properties) {
        if (property->HasNonAsciiText()) return true;
    }
    return false;
}

bool Node::TreeHasNonAsciiText() const {
    for (const Node* node = this; node != nullptr; node = node->NextInSubtree(this)) {
        if (node->HasNonAsciiText()) return true;
    }
    return false;
}
