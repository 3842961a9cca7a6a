// Copying and moving properties between nodes. A root keeps its header in packed fields,
// every other node in property objects, so copies translate between the two forms.

#include "core/tree/game_info_fields.h"
#include "core/tree/node.h"
#include "core/tree/property.h"

namespace {

// A header text as stored (a root's player names untranslated).
bool SourceText(const Node* source, int id, String8& out) {
    if (source->IsRoot()) return source->AsRoot()->GetText(id, out, true);
    return source->GetText(id, out);
}

bool IsTextField(int id) { return id == kIdGN || IsGameInfoPooledField(id); }

// Ownership passes to the node only when it accepts the property; a refused one is still the
// caller's to delete.
void AddOrDiscard(Node* node, Property* property) {
    if (!node->AddProperty(property)) delete property;
}

bool HasMoveOfColor(const Node* node, int color) { return node->HasMove() && node->Move().GetPlayer() == color; }

}  // namespace

// Handles the ids that are not kept as property objects: the move of a node and the header fields
// of a root. True means the id was dealt with here, even if the source had no value, and callers
// then look for no object. A B or W asked of a node whose move has the other colour is not treated
// as a move.
bool Node::CopyHeaderField(Node* destination, const Node* source, int id) {
    if (id == kIdMoveGroup || ((id == kIdB || id == kIdW) && HasMoveOfColor(source, id == kIdB ? kBlack : kWhite))) {
        destination->StoreMove(source->Move());
        return true;
    }
    if (!GameInfoNode::IsHeaderId(destination, id)) return false;
    GameInfoNode* root = destination->AsRoot();
    if (IsGameInfoIntField(id)) {
        root->SetIntField(id, source->GetInt(id));
    } else if (IsTextField(id)) {
        String8 text;
        SourceText(source, id, text);
        root->SetField(id, text);
    }
    return true;
}

// Null has several meanings here: the value went into the move or header, the source had none, or
// the destination refused the clone. A returned clone belongs to the destination.
Property* Node::CopyPropertyFrom(Node* destination, const Node* source, int id) {
    if (CopyHeaderField(destination, source, id)) return nullptr;
    const Property* original = source->GetProperty(id);
    if (original == nullptr) return nullptr;
    Property* clone = original->Clone();
    if (destination->AddProperty(clone)) return clone;
    delete clone;
    return nullptr;
}

Property* Node::MovePropertyFrom(Node* destination, Node* source, int id) {
    // The same test as the first branch of CopyHeaderField, so that after a successful copy it is
    // known whether the source's move or its header field has to be emptied.
    bool movedColor = id == kIdMoveGroup || ((id == kIdB || id == kIdW) &&
                                             HasMoveOfColor(source, id == kIdB ? kBlack : kWhite));
    if (CopyHeaderField(destination, source, id)) {
        if (movedColor) {
            source->StoreMove(GoMove(kNullPoint, kEmpty));
        } else if (GameInfoNode::IsHeaderId(source, id)) {
            source->AsRoot()->ClearField(id);
        }
        return nullptr;
    }
    Property* property = source->GetProperty(id);
    if (property == nullptr || !source->HasRecord()) return nullptr;
    // Detach and not Remove, because Remove would delete the object that is about to be handed to
    // the destination. From here until AddProperty accepts it, no list owns it.
    source->Record()->m_properties.Detach(property);
    source->FoldToSmall();
    if (destination->AddProperty(property)) return property;
    delete property;  // refused where it was to go
    return nullptr;
}

// The move and header go first because they are not in the property list. Clone keeps the
// user-layer bit of the original, but SetExtraFlags then replaces the whole top byte, so the
// caller's flags alone decide the layer of the copies.
void Node::CopyAllProperties(Node* destination, const Node* source, int extraFlags) {
    GameInfoNode::CopyHeaderFrom(destination, source);
    if (!source->HasProperties()) return;
    for (Property* property : source->Record()->m_properties) {
        Property* clone = property->Clone();
        clone->SetExtraFlags(extraFlags);
        AddOrDiscard(destination, clone);
    }
}

void GameInfoNode::CopyHeaderFrom(Node* destination, const Node* source) {
    if (source->HasMove()) destination->StoreMove(source->Move());
    // Any node can take the move, but only a root has packed header fields to fill.
    if (!destination->IsRoot()) return;
    GameInfoNode* root = destination->AsRoot();
    for (InfoPropIterator it; it.More(); it.Next()) {
        int id = it.Id();
        if (id == kIdFI || id == kIdNM) continue;
        if (IsGameInfoIntField(id)) {
            int value = source->GetInt(id);
            // A zero never overwrites a value of the destination, and a board size already set
            // stays: a root of size 19 keeps it when the source says 13.
            if (value == 0 || (id == kIdSZ && root->GetIntField(kIdSZ) != 0)) continue;
            root->SetIntField(id, value);
        } else {
            String8 text;
            // Empty texts are passed over as well, so the copy adds to or replaces header texts
            // but does not blank them.
            if (SourceText(source, id, text) && !text.IsEmpty()) root->SetField(id, text);
        }
    }
}
