/*
 * Edits the game tree under the tab's current node while keeping outside pointers valid. A
 * deletion first makes the record, the games list, the tab's remembered node and, where needed,
 * the interface let go of the nodes, then moves the current node away, and only then frees memory.
 * Edits of game content are wrapped in or followed by a GameInfoChangeScope on the affected node
 * or its root. Afterwards the commands typically go to a valid node, refresh the tab and mark it
 * dirty. The last-move command delegates its work to a marks command or to the playing undo.
 */
#include "core/command/tree_editing_commands.h"

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/collection/file_store.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/play_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/settings/text_lookup.h"
#include "core/settings/ui_busy_scope.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

constexpr int kFather = 0;
constexpr int kIdDeleteAllMarksClass = 4368;  // the marks command with territory, by id
constexpr int kFigureWholeBoard = 257;
constexpr int kTextVariationDiagram = 306;

Node* CurrentOf(GamesTab* tab) { return tab->Record().CurrentNode(); }

// Drops every pointer the tab and its record keep into the subtree before it is freed.
void ForgetSubtree(GamesTab* tab, Node* top) {
    // Call this while the subtree is still linked and allocated, because the checks walk its
    // nodes. The remembered node is dropped only when it lies inside the subtree; one elsewhere in
    // the tree survives.
    tab->Record().ForgetNodesIn(top);
    if (GamesArray* games = tab->Record().Games()) games->ResetToRoot(top);
    if (tab->RememberedNode() != nullptr && tab->RememberedNode()->IsInSubtreeOf(top)) tab->ForgetRememberedNode();
}

void AnnounceChange(Node* node) {
    // The scope opens and closes within this one statement, so its constructor and destructor do
    // all the work. The node must still be linked to its tree, since the root is looked up from
    // it.
    if (node != nullptr) GameInfoChangeScope scope(node->Root());
}

// The marks command of the last move, as the marks family builds it; null until that
// family is installed.
std::unique_ptr<Command> MarksOfLastMove(GamesTab* tab) {
    // Each call builds a new command that the caller owns, so the result must be tested for null
    // before use.
    return CreateCommand(kIdDeleteAllMarksClass, tab, false);
}

}  // namespace

// ----- MakeMainBranchCmd -----

MakeMainBranchCmd::MakeMainBranchCmd(GamesTab* tab, uint32_t flags, bool nearestOnly)
    : Command(tab, flags), m_nearestOnly(nearestOnly) {}

bool MakeMainBranchCmd::Perform() {
    m_tab->Record().MakeMainLine(m_nearestOnly);
    m_tab->SetDirty(true);
    return true;
}

bool MakeMainBranchCmd::IsEnabled() {
    // Without a current node, or on the main line, there is nothing to promote.
    return CurrentOf(m_tab) != nullptr && !m_tab->Record().IsOnMainLine();
}

void MakeMainBranchCmd::GetName(String8& name) const { name.AssignText("MakeMainBranchCmd"); }

// ----- DeleteMoveCmd -----

DeleteMoveCmd::DeleteMoveCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}

// The order matters: references go first, then the record steps to the father, and the node is
// freed at the end. Freeing earlier would leave the record's current node dangling, and the
// announcement needs the node's link to its root.
void DeleteMoveCmd::DeleteOne(Node* node, bool last) {
    GameContest& record = m_tab->Record();
    ForgetSubtree(m_tab, node);
    if (last) {
        if (m_interface != nullptr) m_interface->ForgetNode(node);
    }
    if (record.CurrentNode() == node) record.GoInDirection(kFather);
    if (last) AnnounceChange(node);
    node->Free();
}

bool DeleteMoveCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr || current->IsRoot()) return false;
    // Kept now because current may be freed below, while the root outlives each deletion here.
    Node* root = current->Root();
    // Two moves are taken back only where that harms no other line. Directly below the root, just
    // the current node goes. When current is its father's sole son, both go: the first DeleteOne
    // steps back, so CurrentNode is the father for the second. When the father has other sons, it
    // stays in the tree; only current is freed and the view moves on to the grandfather, which
    // looks like two moves back.
    if (m_count == 2) {
        Node* father = current->Father();
        if (father->IsRoot()) {
            DeleteOne(current, true);
        } else if (father->FirstSon() == current && current->NextBrother() == nullptr) {
            DeleteOne(current, false);
            DeleteOne(record.CurrentNode(), true);
        } else {
            DeleteOne(current, true);
            m_tab->GoToNode(father->Father(), true, -1);
        }
    } else {
        for (int i = 0; i < m_count; ++i) {
            // Read again in each round, because DeleteOne has moved the current node to the
            // father. The root is never deleted, so a count larger than the depth simply stops
            // there.
            Node* node = record.CurrentNode();
            if (node == nullptr || node->IsRoot()) break;
            DeleteOne(node, i == m_count - 1);
        }
    }
    root->GameMoveCount();
    AnnounceChange(root);
    m_tab->AfterNodeChanged();
    m_tab->SetDirty(true);
    return true;
}

bool DeleteMoveCmd::IsEnabled() {
    return m_tab->Record().CanDeleteCurrentNode() && m_tab->TabType() != kTabMatching;
}

void DeleteMoveCmd::GetName(String8& name) const { name.AssignText("DeleteMoveCmd"); }

// ----- DeleteLastMoveCmd -----

bool DeleteLastMoveCmd::Perform() {
    // Marks come first: if the marks command is enabled, it runs alone and no move is deleted in
    // this call.
    if (std::unique_ptr<Command> marks = MarksOfLastMove(m_tab); marks && marks->IsEnabled()) {
        return marks->Perform();
    }
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // Only a leaf holding a move can be taken back here; a node with sons, or one without a move
    // point, is refused.
    if (current == nullptr || current->IsRoot() || current->FirstSon() != nullptr) return false;
    if (record.CurrentMovePoint().GetPoint() == kNullPoint) return false;
    // When the program made the last move of a game being played, two moves are undone, so that
    // the user's own move goes too and the user is to move again. If the user moved last, one is
    // enough. This is settled before the undo, which may free current.
    bool programMoved = m_tab->ContestMode() == kModePlaying && m_tab->IsProgramPlayer(current->MoveColor());
    int count = programMoved ? 2 : 1;
    PlayingUndoCmd undo(m_tab, kAsksEnabled, count);
    bool done = PerformThrough(m_interface, undo);
    if (programMoved) {
        m_tab->SetContestMode(kModePlaying, false);
        record.clock.Interrupt();
    }
    // The undo's answer, so that the views refresh after it.
    return done;
}

bool DeleteLastMoveCmd::IsEnabled() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // Follows the two routes of Perform in reverse order. The guessing mode rules out only the
    // deletion of a move; the marks route below can still enable the item. A matching tab disables
    // both.
    if (record.CanDeleteCurrentNode() && current->FirstSon() == nullptr && m_tab->ContestMode() != kModeGuessing &&
        record.CurrentMovePoint().GetPoint() != kNullPoint) {
        return m_tab->TabType() != kTabMatching;
    }
    std::unique_ptr<Command> marks = MarksOfLastMove(m_tab);
    return marks && marks->IsEnabled() && m_tab->TabType() != kTabMatching;
}

void DeleteLastMoveCmd::GetName(String8& name) const { name.AssignText("DeleteLastMoveCmd"); }

// ----- InsertNodeCmd -----

InsertNodeCmd::InsertNodeCmd(GamesTab* tab, uint32_t flags, int kind) : Command(tab, flags), m_kind(kind) {}

bool InsertNodeCmd::Perform() {
    Node* current = CurrentOf(m_tab);
    if (current == nullptr) return true;
    Node* made = nullptr;
    {
        // The braces close the change scope before the view moves to the new node, so the
        // insertion is complete by then.
        GameInfoChangeScope scope(current->Root());
        if (m_kind == 0) {
            // Steps to the father first, as the new node goes in between it and current; the root
            // has no father and stays selected itself.
            m_tab->Record().SelectNode(current->IsRoot() ? current : current->Father(), false, -1);
            made = current->InsertFather();
        } else if (m_kind == 1) {
            made = current->InsertBrotherAfter();
        } else if (m_kind == 2) {
            made = current->AddSon(false);
        }
    }
    // A kind other than 0 to 2 creates nothing, and then neither the position nor the dirty mark
    // changes.
    if (made != nullptr) {
        m_tab->GoToNode(made, true, -1);
        m_tab->AfterNodeChanged();
        m_tab->SetDirty(true);
    }
    return true;
}

bool InsertNodeCmd::IsEnabled() {
    Node* current = CurrentOf(m_tab);
    // A new son can hang below the root as well, whereas a father or brother needs a node below
    // the root.
    return m_kind == 2 || (current != nullptr && !current->IsRoot());
}

void InsertNodeCmd::GetName(String8& name) const { name.AssignText("InsertNodeCmd"); }

// ----- InsertMoveCmd -----

InsertMoveCmd::InsertMoveCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}

bool InsertMoveCmd::Perform() {
    GameContest& record = m_tab->Record();
    // Choosing the active count again switches inserting off: with 2 active, choosing 2 stores 0
    // and choosing 1 stores 1. The check mark compares against the same counter, so one count at
    // most is checked.
    record.SetInsertMoves(record.InsertMoves() == m_count ? 0 : m_count);
    return true;
}

bool InsertMoveCmd::IsEnabled() {
    Node* current = CurrentOf(m_tab);
    // Inserting makes sense only with a continuation to insert in front of; at the end of a line
    // the item is disabled.
    return current != nullptr && current->FirstSon() != nullptr;
}

bool InsertMoveCmd::IsChecked() { return m_tab->Record().InsertMoves() == m_count; }

void InsertMoveCmd::GetName(String8& name) const { name.AssignText("InsertMoveCmd"); }

// ----- DeleteNodesCmd -----

DeleteNodesCmd::DeleteNodesCmd(GamesTab* tab, uint32_t flags, int kind) : Command(tab, flags), m_kind(kind) {}

bool DeleteNodesCmd::Perform() {
    Node* current = CurrentOf(m_tab);
    if (current == nullptr) return false;
    Node* root = current->Root();
    if (m_kind == 0 || m_kind == 1) {
        // Every son's subtree is forgotten by the record and the lists before it goes.
        for (Node* son = current->FirstSon(); son != nullptr; son = son->NextBrother()) {
            if (m_interface != nullptr) m_interface->ForgetNode(son);
            ForgetSubtree(m_tab, son);
        }
        if (m_kind == 1) {
            current->DeleteAllSons();
        } else {
            current->DeleteVariations();
        }
    } else if (m_kind == 2) {
        if (m_interface != nullptr) m_interface->ForgetNode(current);
        if (current->IsOnMainLine()) return false;
        // Climbs while the node is its father's first son, and so stops at the node where the
        // variation leaves its parent line. Example: B is the second son of A and C the first son
        // of B; from C the climb ends at B, and B goes with everything below it.
        Node* first = current;
        while (!first->IsRoot() && first->Father()->FirstSon() == first) first = first->Father();
        // The view leaves for the branch point before anything is freed, and the change is
        // announced while first still hangs in the tree.
        m_tab->GoToNode(first->Father(), true, -1);
        AnnounceChange(first);
        if (m_interface != nullptr) m_interface->ForgetNode(first);
        ForgetSubtree(m_tab, first);
        // The sons go before the node itself; both steps rely on the references having been
        // dropped above.
        first->DeleteAllSons();
        first->Free();
    }
    AnnounceChange(root);
    root->GameMoveCount();
    m_tab->SetDirty(true);
    m_tab->AfterNodeChanged();
    return true;
}

bool DeleteNodesCmd::IsEnabled() {
    Node* current = CurrentOf(m_tab);
    if (current == nullptr || m_tab->TabType() == kTabMatching) return false;
    switch (m_kind) {
        case 1:
            return current->FirstSon() != nullptr;
        case 2:
            return !current->IsOnMainLine();
        case 0:
            for (Node* node = current->FirstSon(); node != nullptr; node = node->FirstSon()) {
                if (node->FirstSon() != nullptr && node->FirstSon()->NextBrother() != nullptr) return true;
            }
            return false;
        default:
            return false;
    }
}

void DeleteNodesCmd::GetName(String8& name) const { name.AssignText("DeleteNodesCmd"); }

// ----- InsertVariationDiagramCmd -----

bool InsertVariationDiagramCmd::Perform() {
    Node* current = CurrentOf(m_tab);
    if (current == nullptr) return false;
    Node* root = current->Root();
    Node* made = nullptr;
    {
        GameInfoChangeScope scope(root);
        made = current->AddSon(false);
        // Counts the figures already in variations across the whole tree, leaving out the new
        // node. With two present, the '^' in the title becomes 3. Figures on the main line do not
        // count.
        int count = 0;
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            if (node != made && node->HasProperty(kIdFG) && !node->IsOnMainLine()) ++count;
        }
        String8 title = GetLangText(kTextVariationDiagram);
        title.ReplaceCharWithInt('^', count + 1);
        auto* figure = static_cast<IntTextProperty*>(Property::New(kIdFG, 0));
        figure->SetNumber(kFigureWholeBoard);
        figure->SetText(title);
        // The node owns the figure once AddProperty accepts it; a refused one still belongs to
        // this method and must be deleted here.
        if (!made->AddProperty(figure)) delete figure;
        // A diagram that branches off the main line starts its move numbers at 1; one added inside
        // a variation continues that variation's numbering.
        if (current->IsOnMainLine()) made->SetInt(kIdMN, 1);
    }
    if (FileStore* store = FileStore::Global()) store->NotifyNodeInserted(made);
    m_tab->GoToNode(made, true, -1);
    m_tab->AfterNodeChanged();
    m_tab->SetDirty(true);
    return true;
}

bool InsertVariationDiagramCmd::IsEnabled() { return CurrentOf(m_tab) != nullptr; }

void InsertVariationDiagramCmd::GetName(String8& name) const { name.AssignText("InsertVariationDiagramCmd"); }

// ----- DeletePropsCmd -----

DeletePropsCmd::DeletePropsCmd(GamesTab* tab, uint32_t flags, int propertyId, const ListOf<Node>& nodes)
    : Command(tab, flags), m_propertyId(propertyId) {
    for (Node* node : nodes) m_nodes.Append(node);
}

DeletePropsCmd::~DeletePropsCmd() { m_nodes.Clear(); }

bool DeletePropsCmd::Perform() {
    // These three properties are refused before anything is touched, so the selection stays as it
    // was.
    if (m_propertyId == kIdSZ || m_propertyId == kIdFI || m_propertyId == kIdInPlay) return false;
    GameContest& record = m_tab->Record();
    Node* remembered = record.CurrentNode();
    // No node is selected while properties disappear; going back to the remembered node afterwards
    // makes the tab show it in its new state.
    record.SelectNode(nullptr, false, -1);
    bool removed = false;
    {
        UIBusyScope busy;
        for (Node* node : m_nodes) {
            // Nodes without the property are skipped before a change scope opens, so they announce
            // no change.
            if (!node->HasProperty(m_propertyId)) continue;
            GameInfoChangeScope scope(node);
            // The call stands left of the ||, so it runs for each node even after an earlier
            // removal has succeeded. With the operands swapped, only the first would be removed.
            removed = node->RemovePropertyId(m_propertyId) || removed;
        }
    }
    m_tab->GoToNode(remembered, true, -1);
    if (removed) m_tab->SetDirty(true);
    return true;
}

void DeletePropsCmd::GetName(String8& name) const { name.AssignText("DeletePropsCmd"); }

// ----- RestoreProGameCmd -----

RestoreProGameCmd::RestoreProGameCmd(GamesTab* tab, uint32_t flags, Node* root)
    : Command(tab, flags), m_root(root) {}

bool RestoreProGameCmd::Perform() {
    GameContest& record = m_tab->Record();
    String8 path;
    // The position is kept as a path text and not as a pointer, because the current node may
    // itself be a user node that is freed below.
    if (Node* current = record.CurrentNode()) current->PathText(path);
    record.SelectNode(nullptr, false, -1);
    if (m_interface != nullptr) m_interface->ForgetNode(m_root);
    // The whole game is forgotten, not just the user's nodes, as any of its nodes may be among
    // those removed.
    ForgetSubtree(m_tab, m_root);
    {
        GameInfoChangeScope scope(m_root);
        m_root->RemoveUserNodes();
        m_root->RemovePropertyId(kIdCH);
        m_tab->SetDirty(true);
    }
    // Runs after the user nodes are gone, so it visits just the nodes that stay and strips the
    // user's properties from them.
    for (Node* node = m_root; node != nullptr; node = node->NextInSubtree(m_root)) node->RemoveUserProperties();
    // If the old position was in a removed line, the path leads nowhere and the root is shown
    // instead; an empty path also means the root.
    Node* target = path.IsEmpty() ? m_root : m_root->FromPathText(path);
    m_tab->GoToNode(target != nullptr ? target : m_root, true, -1);
    return true;
}

void RestoreProGameCmd::GetName(String8& name) const { name.AssignText("RestoreProGameCmd"); }

// ----- MoveNodeCmd -----

MoveNodeCmd::MoveNodeCmd(GamesTab* tab, uint32_t flags, Node* node, int sonIndex)
    : Command(tab, flags), m_node(node), m_sonIndex(sonIndex) {}

bool MoveNodeCmd::Perform() {
    m_node->MoveToSonIndex(m_sonIndex);
    return true;
}

void MoveNodeCmd::GetName(String8& name) const { name.AssignText("MoveNodeCmd"); }

// ----- Promoting a longer variation -----

bool PromoteLongerVariation(GamesTab* tab) {
    GameContest& record = tab->Record();
    Node* current = record.CurrentNode();
    // A game with a result property keeps its main line, however long the variation is.
    if (current == nullptr || record.IsOnMainLine() || current->Root()->HasProperty(kIdRE)) return false;
    // Climbs to the nearest ancestor on the main line, the point from which both lines are
    // measured.
    Node* branch = current;
    while (!branch->IsRoot() && branch->IsOnMainLine() == false) branch = branch->Father();
    int variationMoves = 0;
    // The variation's length is the moves from current back to the branch point, plus those along
    // the first sons below current. Nodes without a move, such as pure comments, do not count.
    for (Node* node = current; node != branch; node = node->Father()) {
        if (node->HasMove()) ++variationMoves;
    }
    for (Node* node = current->FirstSon(); node != nullptr; node = node->FirstSon()) {
        if (node->HasMove()) ++variationMoves;
    }
    int mainMoves = 0;
    for (Node* node = branch->FirstSon(); node != nullptr; node = node->FirstSon()) {
        if (node->HasMove()) ++mainMoves;
    }
    // With 10 main line moves after the branch point, a variation of 12 is promoted and one of 11
    // is not.
    if (variationMoves < mainMoves + 2) return false;
    // False asks for more than the nearest branch, so that a nested variation becomes the main
    // line right from the root.
    record.MakeMainLine(false);
    return true;
}

// ----- Builders -----

namespace {

Command* BuildMakeMainBranch(const CommandBuild& b) { return new MakeMainBranchCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildDeleteMove(const CommandBuild& b) { return new DeleteMoveCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildDeleteLastMove(const CommandBuild& b) { return new DeleteLastMoveCmd(b.Tab(), b.Flags()); }
Command* BuildInsertNode(const CommandBuild& b) { return new InsertNodeCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildInsertMove(const CommandBuild& b) { return new InsertMoveCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildDeleteNodes(const CommandBuild& b) { return new DeleteNodesCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildInsertVariationDiagram(const CommandBuild& b) {
    return new InsertVariationDiagramCmd(b.Tab(), b.Flags());
}

}  // namespace

// Only commands that can be built from a tab, flags and a simple value are listed; those that take
// node pointers are constructed directly by their users.
void RegisterTreeEditingCommands() {
    SetCommandBuilder(CommandClass::MakeMainBranchCmd, BuildMakeMainBranch);
    SetCommandBuilder(CommandClass::DeleteMoveCmd, BuildDeleteMove);
    SetCommandBuilder(CommandClass::DeleteLastMoveCmd, BuildDeleteLastMove);
    SetCommandBuilder(CommandClass::InsertNodeCmd, BuildInsertNode);
    SetCommandBuilder(CommandClass::InsertMoveCmd, BuildInsertMove);
    SetCommandBuilder(CommandClass::DeleteNodesCmd, BuildDeleteNodes);
    SetCommandBuilder(CommandClass::InsertVariationDiagramCmd, BuildInsertVariationDiagram);
}
