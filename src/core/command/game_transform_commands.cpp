/*
 * Rewrites a whole game in place, by turning its points or by swapping its colours. Both commands
 * deselect the current node, change the tree from its root inside a GameInfoChangeScope, select
 * the same node again, and then mark the file and refresh the tab.
 */
#include "core/command/game_transform_commands.h"

#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/tree/board_transform.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/simple_property.h"

RotateGameCmd::RotateGameCmd(GamesTab* tab, uint32_t flags, int transformation)
    : Command(tab, flags), transformation(transformation) {}

bool RotateGameCmd::Perform() {
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    Node* root = current->Root();
    const BoardTransform transform = BoardTransform::Rotation(transformation, m_tab->Board().boardSize);
    // The board is left first: the nodes on it change under it.
    m_tab->GoToNode(nullptr, false, -1);
    {
        GameInfoChangeScope scope(root);
        root->TransformTree(transform);
    }
    // The pointer taken at the start is used again, so the change must keep the node objects
    // alive.
    m_tab->GoToNode(current, true, -1);
    m_tab->SetDirty(true);
    m_tab->AfterNodeChanged();
    return true;
}

void RotateGameCmd::GetName(String8& name) const { name.AssignText("RotateGameCmd"); }

SwitchColorsCmd::SwitchColorsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

bool SwitchColorsCmd::Perform() {
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    Node* root = current->Root();
    m_tab->GoToNode(nullptr, false, -1);
    m_tab->Record().SwapPlayers();
    {
        GameInfoChangeScope scope(root);
        // Read before the swap, which may alter what ToPlay() answers. The exclusive or with 3
        // then turns 1 into 2 and 2 into 1.
        const int toPlay = root->ToPlay();
        root->SwapColorsInTree();
        auto* player = new PlayerProperty(kIdPL, root->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0,
                                          toPlay ^ 3);
        // The root owns the property once AddProperty() answers true; a refused one is still ours
        // to free.
        if (!root->AddProperty(player)) delete player;
    }
    m_tab->GoToNode(current, true, -1);
    m_tab->SetDirty(true);
    m_tab->AfterNodeChanged();
    return true;
}

void SwitchColorsCmd::GetName(String8& name) const { name.AssignText("SwitchColorsCmd"); }
