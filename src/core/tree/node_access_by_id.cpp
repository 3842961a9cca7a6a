// Properties by id on any node: a root answers its header ids from its packed fields,
// every other id comes from the node's property list.

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/simple_property.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"

namespace {

// The user-layer word flag for properties created on a node of the user's layer.
int UserMarkOf(const Node* node) { return node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0; }

// The type of the property decides: a PlayerProperty answers with its colour as the number. On
// false, value keeps what the caller put there.
bool ReadInt(const Property* property, int& value) {
    if (const auto* p = dynamic_cast<const IntProperty*>(property)) {
        value = p->Value();
        return true;
    }
    if (const auto* p = dynamic_cast<const PlayerProperty*>(property)) {
        value = p->Color();
        return true;
    }
    return false;
}

// Accepts the same two types as ReadInt and leaves a property of another type unchanged.
// AddNewProperty relies on the false to discard a property that can't hold a number.
bool WriteInt(Property* property, int value) {
    if (auto* p = dynamic_cast<IntProperty*>(property)) {
        p->SetValue(value);
        return true;
    }
    if (auto* p = dynamic_cast<PlayerProperty*>(property)) {
        p->SetColor(value);
        return true;
    }
    return false;
}

// Into the caller's buffer, which a list reading many nodes reuses.
bool ReadText(const Property* property, String8& out) {
    // Both text types share the one copy below; out is left alone when the property has no text.
    const String8* text = nullptr;
    if (const auto* p = dynamic_cast<const TextProperty*>(property)) {
        text = &p->Text();
    } else if (const auto* p = dynamic_cast<const IntTextProperty*>(property)) {
        text = &p->Text();
    }
    if (text == nullptr) return false;
    out.AssignChars(text->Text(), text->Length());
    return true;
}

// For the two types ReadText can read. Any other type stays as it was, and the false makes
// AddNewProperty drop a newly made property.
bool WriteText(Property* property, const String8& text) {
    if (auto* p = dynamic_cast<TextProperty*>(property)) {
        p->SetText(text);
        return true;
    }
    if (auto* p = dynamic_cast<IntTextProperty*>(property)) {
        p->SetText(text);
        return true;
    }
    return false;
}

// A new property of the id, marked for the node's layer, given its value and added; it
// is deleted when the node refuses it.
template <class SetValue>
void AddNewProperty(Node* node, int id, SetValue setValue) {
    Property* property = Property::New(id, UserMarkOf(node));
    if (property == nullptr) return;
    // The value is set before the node sees the property, so one whose type rejects the value is
    // never added. The node owns the property only once AddProperty has returned true.
    if (!setValue(property) || !node->AddProperty(property)) delete property;
}

// RE of a node that is not a root names a winner: PB or PW of that colour, or of the loser.
Property* PlayerOfResult(const Node* node, int id) {
    Property* result = node->FindPropertyIfFull(kIdRE);
    String8 text;
    if (result == nullptr || !ReadText(result, text)) return nullptr;
    int kind = 0;
    double score = 0;
    int winner = ParseResult(text, kind, score);
    // A result text without a winner gives no player for either column.
    if (winner == 0) return nullptr;
    // Colours are 1 and 2, so 3 - winner is the other one: with winner 1, the loser column gets
    // colour 2 and therefore PW.
    int color = id == kIdWinnerColumn ? winner : 3 - winner;
    return node->FindPropertyIfFull(color == 1 ? kIdPB : kIdPW);
}

}  // namespace

// Drops the success flag, so an absent number and a stored 0 look alike; TryGetInt tells them
// apart.
int Node::GetInt(int id) const {
    int value = 0;
    TryGetInt(id, value);
    return value;
}

bool Node::TryGetInt(int id, int& value) const {
    value = 0;
    if (GameInfoNode::IsHeaderId(this, id)) {
        // A header id that holds no number fails here, without a look into the property list.
        if (!IsGameInfoIntField(id)) return false;
        // With -1 in the field, GameMoveCount() runs first. Its return value is ignored and the
        // field is read afresh below, so the order matters.
        if (id == kIdNM && AsRoot()->GetIntField(kIdNM) == -1) GameMoveCount();
        // value takes what the field holds before HasField decides the result, and GetInt passes
        // that number on whatever the result is.
        value = AsRoot()->GetIntField(id);
        return AsRoot()->HasField(id);
    }
    Property* property = GetProperty(id);
    return property != nullptr && ReadInt(property, value);
}

void Node::SetInt(int id, int value) {
    if (GameInfoNode::IsHeaderId(this, id)) {
        // On a root, a number for a header id without an int field is dropped; no property is made
        // for it.
        if (IsGameInfoIntField(id)) AsRoot()->SetIntField(id, value);
        return;
    }
    // Looked up by exact id and not through GetProperty, which answers a winner or loser column
    // with PB or PW and a dynamic id with T, so that the write would land in that property. If the
    // type found can't hold a number, nothing changes and no second property is added.
    if (Property* property = FindPropertyIfFull(id)) {
        WriteInt(property, value);
        return;
    }
    AddNewProperty(this, id, [value](Property* p) { return WriteInt(p, value); });
}

bool Node::GetText(int id, String8& out) const {
    if (GameInfoNode::IsHeaderId(this, id)) return AsRoot()->GetText(id, out, false);
    // From here on a false result leaves out empty, since ReadText writes only on success.
    out.Clear();
    if (id == kIdFileNameColumn || id == kIdFilePathColumn) {
        // The file of the game, as the file store knows it.
        FileStore* store = FileStore::Global();
        // No store, or no file at the index found for this game, both end as a null file and a
        // false result.
        const FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(this)) : nullptr;
        if (file == nullptr) return false;
        if (id == kIdFileNameColumn) {
            file->GetFileName(out);
        } else {
            out = file->path;
        }
        return true;
    }
    Property* property = GetProperty(id);
    return property != nullptr && ReadText(property, out);
}

void Node::SetText(int id, const String8& text) {
    if (GameInfoNode::IsHeaderId(this, id)) {
        AsRoot()->SetField(id, text);
        return;
    }
    if (Property* property = FindPropertyIfFull(id)) {
        // Setting an empty text removes the property; if there is none, the check further down
        // returns before one is created.
        if (text.IsEmpty()) {
            RemoveProperty(property);
        } else {
            WriteText(property, text);
        }
        return;
    }
    if (text.IsEmpty()) return;
    AddNewProperty(this, id, [&text](Property* p) { return WriteText(p, text); });
}

// The cases of the switch are worked out from the move and the links around the node, with no
// stored property behind them. Other ids go to the root's fields or to GetProperty.
bool Node::HasProperty(int id) const {
    switch (id) {
        case kIdNone:
            // Holds for every node, so a climb such as UpToProperty(kIdNone) stops at its starting
            // node.
            return true;
        case kIdMoveGroup:
            return HasMove();
        case kIdB:
        case kIdW:
            return HasMove() && Move().GetPlayer() == (id == kIdB ? kBlack : kWhite);
        case kIdRootGroup:
        case kIdGameInfoGroup:
            return IsRoot();
        case 157:
            // True from two sons on; two links are enough, so the sons needn't be counted.
            return FirstSon() != nullptr && FirstSon()->NextBrother() != nullptr;
        case 158: {
            Node* father = Father();
            // The counterpart of 157, asked from below: this node is the first of at least two
            // sons.
            return father != nullptr && !IsRoot() && SameNode(father->FirstSon(), this) && NextBrother() != nullptr;
        }
        case 159:
            return FirstSon() == nullptr;
        case 160: {
            Point p = MovePoint();
            return p == kPass || p == kTenuki || p == kSpecialPass;
        }
        case 161:
            return !HasMove() && !IsRoot();
        default:
            break;
    }
    if (GameInfoNode::IsHeaderId(this, id)) return AsRoot()->HasField(id);
    return GetProperty(id) != nullptr;
}

Property* Node::GetProperty(int id) const {
    // Null here doesn't mean the root lacks the value. It lies in the packed fields, which is why
    // the callers test IsHeaderId before they come here.
    if (IsRoot() && GameInfoNode::IsHeaderIdOfRoot(id)) return nullptr;
    if (id == 166 || id == kIdResultMarginColumn) return nullptr;
    if (id == kIdWinnerColumn || id == kIdLoserColumn) return PlayerOfResult(this, id);
    if (id >= kFirstDynamicId) {
        Property* tags = FindPropertyIfFull(kIdT);
        String8 text, value;
        // The result is the whole T property, not the single tag. The tag's value goes into a
        // local and only shows that the tag is present.
        return tags != nullptr && ReadText(tags, text) && GetTagValue(text, id, value) ? tags : nullptr;
    }
    return FindPropertyIfFull(id);
}

bool Node::RemovePropertyId(int id, const Property* except) {
    bool removed = false;
    if (IsRoot()) {
        GameInfoNode* root = AsRoot();
        if (GameInfoNode::IsHeaderIdOfRoot(id)) {
            root->ClearField(id);
            // A header id reports true even if the field was unset, and the property list isn't
            // searched.
            return true;
        }
        uint32_t mask = GroupMask(id);
        if ((PropertyFlags(id) & kPropGroup) && mask != 0) {
            for (InfoPropIterator it; it.More(); it.Next()) {
                int field = it.Id();
                // A field belongs to the group only if it carries all bits of the mask. SZ and FI
                // are kept even when they match.
                if (field == kIdSZ || field == kIdFI || (PropertyFlags(field) & mask) != mask) continue;
                // Must be asked before ClearField.
                removed = removed || root->HasField(field);
                root->ClearField(field);
            }
        }
    }
    if (HasProperties()) {
        // RemoveMatching stands left of the ||, so it runs even when a root field was already
        // cleared; the other way round it would be skipped.
        removed = Record()->m_properties.RemoveMatching(id, except) || removed;
        FoldToSmall();
    }
    return removed;
}

bool Node::ContainsText(const char* text, bool caseSensitive) const {
    if (IsRoot() && AsRoot()->ContainsText(text, caseSensitive)) return true;
    return HasProperties() && Record()->m_properties.FindContainingText(text, caseSensitive) != nullptr;
}

void Node::AppendComment(const String8& text) {
    if (Property* comment = FindPropertyIfFull(kIdC)) {
        if (auto* p = dynamic_cast<TextProperty*>(comment)) {
            // The text is added directly to the old one, with no separator: "ab" and "cd" give
            // "abcd". A comment property that isn't a TextProperty is left alone.
            String8 joined(p->Text());
            joined.Append(text);
            p->SetText(joined);
        }
        return;
    }
    SetText(kIdC, text);
}

// The plain lookup by exact id, without the redirections of GetProperty. Record() is touched only
// when the node has properties.
Property* Node::FindPropertyIfFull(int id) const {
    return HasProperties() ? Record()->m_properties.Find(id) : nullptr;
}

// The nearest non-empty list on the way to the root wins and replaces out; lists are not merged.
// An empty list doesn't stop the climb.
void Node::InheritedList(int id, List& out) const {
    for (const Node* node = this; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
        const auto* list = dynamic_cast<const ListProperty*>(node->FindPropertyIfFull(id));
        if (list != nullptr && !list->Points().IsEmpty()) {
            out.Assign(list->Points());
            return;
        }
    }
    out.Clear();
}
