/*
 * Commands that put properties on the current node or take them off: annotations, the favorite
 * flag, node counts and the node's name. Most are toggles that look at what the node holds and do
 * the opposite. Each edit runs inside a GameInfoChangeScope in a block of its own, and the tab is
 * marked dirty after that block has closed. The end of the code builds these commands and several
 * board and label commands for the factory.
 */
#include "core/command/annotation_commands.h"

#include "core/board/go_move.h"
#include "core/command/board_commands.h"
#include "core/command/command_factory.h"
#include "core/command/game_transform_commands.h"
#include "core/command/games_tab.h"
#include "core/command/longest_moves_command.h"
#include "core/command/point_label_commands.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/simple_property.h"
#include "core/tree/text_property.h"

namespace {

// A node returned from here implies that the tab exists, which is why the commands test only the
// node before using m_tab.
Node* CurrentOf(GamesTab* tab) { return tab != nullptr ? tab->Record().CurrentNode() : nullptr; }

// A property made on a node of the user's own layer belongs to that layer.
int UserMark(const Node* node) { return node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0; }

// The value of an emphasis property; 0 for a flag.
int ValueOf(const Property* property) {
    const auto* multiple = dynamic_cast<const MultipleProperty*>(property);
    return multiple != nullptr ? multiple->Value() : 0;
}

}  // namespace

// ----- AnnotationCmd -----

AnnotationCmd::AnnotationCmd(GamesTab* tab, uint32_t flags, int propertyId, int value, bool exclusive)
    : Command(tab, flags), propertyId(propertyId), value(value), exclusive(exclusive) {}

// Toggles one property: the same property with the same value is removed, anything else is set.
// With value 0 any held value counts as the same. So value 1 removes a held 1 but replaces a held
// 2.
bool AnnotationCmd::Perform() {
    Node* node = CurrentOf(m_tab);
    if (node == nullptr) return true;
    // Working copies, because the cycle below may redirect them; the members must keep the
    // command's own property and value for IsChecked and for another Perform.
    int id = propertyId;
    int v = value;
    {
        GameInfoChangeScope scope(node);
        // Traced for TE with value 2: a node without it gets TE 2; the next call finds TE 2 and
        // switches to IT; the one after finds IT and, with value 0, removes it. A held TE 1
        // matches neither branch and becomes TE 2. BM goes through DO in the same way.
        if (v == 2 && (id == kIdTE || id == kIdBM)) {
            // The doubled mark goes on to the flag of its kind and then off.
            if (const Property* held = node->GetProperty(kIdMoveAnnotationGroup)) {
                const int e = held->Id();
                if ((e == kIdIT && id == kIdTE) || (e == kIdDO && id == kIdBM)) {
                    id = e;
                    v = 0;
                } else if (e == id && ValueOf(held) == 2) {
                    id = id == kIdTE ? kIdIT : kIdDO;
                    v = 0;
                }
            }
        }
        Property* existing = node->GetProperty(id);
        const bool isFlag = dynamic_cast<SimpleProperty*>(existing) != nullptr;
        const auto* multiple = dynamic_cast<MultipleProperty*>(existing);
        // The Id is compared as well because the lookup may answer with a property other than the
        // one asked for, and that one must not be removed as if it were the same.
        if (existing != nullptr && existing->Id() == id &&
            (isFlag || (multiple != nullptr && (v == 0 || multiple->Value() == v)))) {
            node->RemoveProperty(existing);
        } else {
            // Both are removed before the new one is made, so at most one of HO and CH remains on
            // the node. Without the exclusive flag this step leaves the other in place.
            if ((id == kIdHO || id == kIdCH) && exclusive) {
                node->RemovePropertyId(kIdHO);
                node->RemovePropertyId(kIdCH);
            }
            Property* made = Property::New(id, UserMark(node));
            if (made == nullptr) return true;
            // Value 0 leaves the new property at its initial value, and a plain flag has no value
            // to set.
            if (auto* emphasis = dynamic_cast<MultipleProperty*>(made); emphasis != nullptr && v != 0) {
                emphasis->SetValue(v);
            }
            // The node owns the property once it accepts it; a refused one still belongs to this
            // command and is freed here.
            if (!node->AddProperty(made)) delete made;
        }
    }
    m_tab->SetDirty(true);
    return true;
}

bool AnnotationCmd::IsEnabled() {
    // Only move annotations need a move on the current node; other properties can be set on any
    // node.
    if ((PropertyFlags(propertyId) & kPropMoveAnnotation) == 0) return true;
    return m_tab != nullptr && m_tab->Record().CurrentMovePoint().GetPoint() != kNullPoint;
}

bool AnnotationCmd::IsChecked() {
    Node* node = CurrentOf(m_tab);
    if (node == nullptr) return false;
    // Value 0 accepts whatever value is held, while value 2 is checked only for a held 2.
    if (const Property* held = node->GetProperty(propertyId); held != nullptr && held->Id() == propertyId) {
        if (value == 0 || ValueOf(held) == value) return true;
    }
    // IT and DO are the last step of the doubled marks' cycle, so the plain TE and BM items stay
    // checked for them. Items with a value do not.
    if (value == 0 && propertyId == kIdTE) return node->HasProperty(kIdIT);
    if (value == 0 && propertyId == kIdBM) return node->HasProperty(kIdDO);
    return false;
}

void AnnotationCmd::GetName(String8& name) const { name.AssignText("AnnotationCmd"); }

// ----- FavoriteCmd -----

FavoriteCmd::FavoriteCmd(GamesTab* tab, uint32_t flags, Node* node) : Command(tab, flags), node(node) {}

// The flag sits on the root, so it marks the whole game whichever of its nodes is given.
// RemovePropertyId tells whether there was a flag to remove; only when there was none is a new one
// added, which makes this a toggle.
bool FavoriteCmd::Perform() {
    Node* target = node != nullptr ? node : CurrentOf(m_tab);
    if (target == nullptr) return false;
    Node* root = target->Root();
    {
        GameInfoChangeScope scope(root);
        if (!root->RemovePropertyId(kIdFA)) {
            Property* flag = Property::New(kIdFA, UserMark(root));
            if (flag != nullptr && !root->AddProperty(flag)) delete flag;
        }
    }
    // A node passed to the constructor is enough to perform the command, so the tab may be null
    // here.
    if (m_tab != nullptr) m_tab->SetDirty(true);
    return true;
}

bool FavoriteCmd::IsEnabled() { return node != nullptr || CurrentOf(m_tab) != nullptr; }

bool FavoriteCmd::IsChecked() {
    Node* target = node != nullptr ? node : CurrentOf(m_tab);
    return target != nullptr && target->Root()->HasProperty(kIdFA);
}

void FavoriteCmd::GetName(String8& name) const { name.AssignText("FavoriteCmd"); }

// ----- DeletePropCmd -----

DeletePropCmd::DeletePropCmd(GamesTab* tab, uint32_t flags, int propertyId)
    : Command(tab, flags), propertyId(propertyId) {}

// When the node does not hold the property, the tab is not marked dirty and the result is false.
bool DeletePropCmd::Perform() {
    Node* node = CurrentOf(m_tab);
    if (node == nullptr) return false;
    bool removed = false;
    {
        GameInfoChangeScope scope(node);
        removed = node->RemovePropertyId(propertyId);
    }
    if (removed) m_tab->SetDirty(true);
    return removed;
}

void DeletePropCmd::GetName(String8& name) const { name.AssignText("DeletePropCmd"); }

// ----- CountNodesCmd -----

CountNodesCmd::CountNodesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

bool CountNodesCmd::Perform() {
    Node* node = CurrentOf(m_tab);
    if (node == nullptr) return true;
    {
        GameInfoChangeScope scope(node);
        // NN on the current node alone decides the direction: present, the counts are removed;
        // absent, the subtree is counted. Performing the command twice on the same node is
        // therefore meant as on and off.
        if (node->HasProperty(kIdNN)) {
            node->RemoveNNInTree();
        } else {
            node->CountSubtree(true);
        }
    }
    m_tab->SetDirty(true);
    return true;
}

void CountNodesCmd::GetName(String8& name) const { name.AssignText("CountNodesCmd"); }

// ----- NodeNameCmd -----

NodeNameCmd::NodeNameCmd(GamesTab* tab, uint32_t flags, const String8& name) : Command(tab, flags), name(name) {}

bool NodeNameCmd::Perform() {
    Node* node = CurrentOf(m_tab);
    if (node == nullptr) return false;
    {
        GameInfoChangeScope scope(node);
        // An empty name removes N, so no empty property is left behind. An existing text property
        // is changed in place, and only otherwise does the node set the text itself.
        if (name.IsEmpty()) {
            node->RemovePropertyId(kIdN);
        } else if (auto* text = dynamic_cast<TextProperty*>(node->GetProperty(kIdN))) {
            text->SetText(name);
        } else {
            node->SetText(kIdN, name);
        }
    }
    m_tab->SetDirty(true);
    return true;
}

void NodeNameCmd::GetName(String8& name) const { name.AssignText("NodeNameCmd"); }

// ----- Builders -----

namespace {

// Arguments in order: property id, value, exclusive flag.
Command* BuildAnnotation(const CommandBuild& b) {
    return new AnnotationCmd(b.Tab(), b.Flags(), b.Int(0), b.Int(1), b.Bool(2));
}
// No node is fixed at build time, so the command acts on the game of whatever node is current when
// it is performed.
Command* BuildFavorite(const CommandBuild& b) { return new FavoriteCmd(b.Tab(), b.Flags(), nullptr); }
Command* BuildDeleteProp(const CommandBuild& b) { return new DeletePropCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildCountNodes(const CommandBuild& b) { return new CountNodesCmd(b.Tab(), b.Flags()); }
Command* BuildRotateGame(const CommandBuild& b) { return new RotateGameCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildSwitchColors(const CommandBuild& b) { return new SwitchColorsCmd(b.Tab(), b.Flags()); }
Command* BuildMarkStones(const CommandBuild& b) { return new MarkStonesCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildEditLabel(const CommandBuild& b) { return new EditLabelCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildMarkMove(const CommandBuild& b) {
    return new MarkMoveCmd(b.Tab(), b.Flags(), b.Int(0), b.Bool(1));
}
Command* BuildLabelAsNumber(const CommandBuild& b) {
    return new LabelAsNumberCmd(b.Tab(), b.Flags(), b.Int(0));
}
Command* BuildMarkLongestMoves(const CommandBuild& b) {
    return new MarkLongestMovesCmd(b.Tab(), b.Flags(), b.Int(0));
}
Command* BuildGoToMove(const CommandBuild& b) { return new GoToMoveCmd(b.Tab(), b.Flags(), b.Int(0), b.Bool(1)); }

}  // namespace

// Connects each command class to its builder. The entries from RotateGameCmd on are for classes
// declared in the other command headers included above; the builders only pass the arguments on in
// the order of their constructors.
void RegisterAnnotationCommands() {
    SetCommandBuilder(CommandClass::AnnotationCmd, BuildAnnotation);
    SetCommandBuilder(CommandClass::FavoriteCmd, BuildFavorite);
    SetCommandBuilder(CommandClass::DeletePropCmd, BuildDeleteProp);
    SetCommandBuilder(CommandClass::CountNodesCmd, BuildCountNodes);
    SetCommandBuilder(CommandClass::RotateGameCmd, BuildRotateGame);
    SetCommandBuilder(CommandClass::SwitchColorsCmd, BuildSwitchColors);
    SetCommandBuilder(CommandClass::MarkStonesCmd, BuildMarkStones);
    SetCommandBuilder(CommandClass::EditLabelCmd, BuildEditLabel);
    SetCommandBuilder(CommandClass::MarkMoveCmd, BuildMarkMove);
    SetCommandBuilder(CommandClass::LabelAsNumberCmd, BuildLabelAsNumber);
    SetCommandBuilder(CommandClass::MarkLongestMovesCmd, BuildMarkLongestMoves);
    SetCommandBuilder(CommandClass::GoToMoveCmd, BuildGoToMove);
}
