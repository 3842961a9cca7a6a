/*
 * Selects rectangles of points, finds the node that plays or sets up a point, and switches the
 * tab's panes. The node searches all rest on PointMatch, which tests a single node;
 * FindNodeOfPoint strings such tests into an ordered search. DescribeMoveAt and GoToMoveCmd both
 * take their node from it, so changing its order changes what is described and where a click leads
 * alike. Pane visibility lives in the tab's mask, and ShowToolsCmd copies the new state into an
 * option where the pane has one.
 */
#include "core/command/board_commands.h"

#include <algorithm>

#include "core/base/list.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

SelectRectCmd::SelectRectCmd(GamesTab* tab, uint32_t flags, Point from, Point to, int property)
    : Command(tab, flags), from(from), to(to), property(property) {}

// The corners may come in any order, since the loops run from the smaller to the larger row and
// column: (3,7) and (1,5) give rows 1 to 3 and columns 5 to 7, nine points. Testing the two
// corners is enough, because every point between them is then on the board too.
bool SelectRectCmd::Perform() {
    Node* node = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (node == nullptr) return false;
    const int size = node->BoardSize();
    if (!IsOnBoard(from, size) || !IsOnBoard(to, size)) return false;
    List points;
    for (int row = std::min(PointRow(from), PointRow(to)); row <= std::max(PointRow(from), PointRow(to)); ++row) {
        for (int column = std::min(PointColumn(from), PointColumn(to));
             column <= std::max(PointColumn(from), PointColumn(to)); ++column) {
            points.Append(MakePoint(row, column));
        }
    }
    node->SetPointList(property, points);
    return true;
}

void SelectRectCmd::GetName(String8& name) const { name.AssignText("SelectRectCmd"); }

GoToMoveCmd::GoToMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool search)
    : Command(tab, flags), point(point), search(search) {}

namespace {

// The colour with which the node plays or sets up the point; 0 when it does neither.
int PointMatch(const Node* node, Point p) {
    // The move comes before the set-up stones, so a node that has the point in both answers with
    // the move's colour.
    if (node->MovePoint() == p) return node->MoveColor();
    List points;
    if (node->GetPointList(kIdAB, points) && points.Contains(p)) return 1;
    if (node->GetPointList(kIdAW, points) && points.Contains(p)) return 2;
    return 0;
}

// Tests the given node itself, then follows first sons only, so a match in a side variation is not
// found. The colour is left alone when nothing matches.
Node* FirstMatchDown(Node* node, Point p, int* color) {
    for (; node != nullptr; node = node->FirstSon()) {
        if (const int c = PointMatch(node, p); c != 0) {
            if (color != nullptr) *color = c;
            return node;
        }
    }
    return nullptr;
}

}  // namespace

// Sons are tried in order and the first match wins. On null the caller's colour keeps its old
// value, so it has to be set beforehand, as DescribeMoveAt does.
Node* FindSonWithPoint(Node* node, Point p, int* color) {
    if (node == nullptr) return nullptr;
    for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (const int c = PointMatch(son, p); c != 0) {
            if (color != nullptr) *color = c;
            return son;
        }
    }
    return nullptr;
}

Node* FindNodeOfPoint(GamesTab* tab, Point p, bool searchDown, int* color) {
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    if (current == nullptr || !IsOnBoard(p, current->BoardSize())) return nullptr;
    const int markup = tab->Record().markupStyle;
    // Bit 2 skips the continuations; otherwise bit 1 chooses between sons and brothers. So 0 looks
    // at the sons, 1 at the father's sons (the current node among them), and 2 or 3 at neither.
    if ((markup & 2) == 0) {
        Node* found = nullptr;
        if ((markup & 1) == 0) {
            found = FindSonWithPoint(current, p, color);
        } else if (!current->IsRoot()) {
            found = FindSonWithPoint(current->Father(), p, color);
        }
        if (found != nullptr) return found;
    }
    // Walks upwards, so the nearest node wins: if a point was played twice on this line, the later
    // move is found.
    for (Node* node = current; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
        if (const int c = PointMatch(node, p); c != 0) {
            if (color != nullptr) *color = c;
            return node;
        }
    }
    if (!searchDown) return nullptr;
    // The upward walk has already tested the current node, so a match here can only come from its
    // first son onwards.
    if (Node* found = FirstMatchDown(current, p, color)) return found;
    if (!current->IsOnMainLine()) {
        Node* departure = current->Step(kStepMainLineDeparture);
        if (departure != nullptr) return FirstMatchDown(departure, p, color);
    }
    return nullptr;
}

// The results are reset first, so a false answer leaves 0, 0 and false. A node found implies a tab
// with a current node, which is why neither is tested again below.
bool DescribeMoveAt(GamesTab* tab, Point p, int& number, int& color, bool& otherBranch) {
    number = 0;
    color = 0;
    otherBranch = false;
    Node* node = FindNodeOfPoint(tab, p, true, &color);
    if (node == nullptr) return false;
    number = node->MoveNumber(true, true);
    Node* current = tab->Record().CurrentNode();
    // The same node, an ancestor or a descendant counts as the current line; a brother found
    // through alternate markup does not.
    const bool related = node == current || current->IsInSubtreeOf(node) || node->IsInSubtreeOf(current);
    otherBranch = !related;
    return true;
}

bool GoToMoveCmd::Perform() {
    // Going to a move played before would pause a game played against the computer.
    if (m_tab != nullptr && m_tab->Record().ComputerGameRunning()) {
        RefuseClickInComputerGame(m_tab, true);
        return false;
    }
    // A node is found only with a tab, so m_tab needs no further test after the null check.
    Node* node = FindNodeOfPoint(m_tab, point, search, nullptr);
    if (node == nullptr) {
        if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
        return false;
    }
    m_tab->GoToNode(node, true, -1);
    m_tab->AfterNodeChanged();
    return true;
}

void GoToMoveCmd::GetName(String8& name) const { name.AssignText("GoToMoveCmd"); }

ShowToolsCmd::ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane, int second)
    : Command(tab, flags), pane(pane), second(second) {}

namespace {

// The panes this command may switch.
constexpr uint64_t kSwitchablePanes = 0x200006EB0F8ULL;

// The option that remembers a pane's visibility; 0 for none.
int VisibilityOption(int pane) {
    switch (pane) {
        case kPaneGames: return kOptShowGamesList;
        case kPanePlayers: return kOptShowPlayersList;
        case kPaneTree: return kOptShowTreeInLandscape;
        case kPaneComment: return kOptShowComments;
        default: return 0;
    }
}

}  // namespace

bool ShowToolsCmd::Perform() {
    // The range test must come before the shift, which is undefined for a negative pane. The mask
    // ends in F8, so panes 0 to 2 are refused and 3 to 7 pass.
    if (m_tab != nullptr && pane >= 0 && pane < kPaneCount && (kSwitchablePanes & (1ULL << pane)) != 0) {
        const uint64_t bit = 1ULL << pane;
        if ((m_tab->PaneMask() & bit) == 0) {
            m_tab->ShowPanes(bit, true);
        } else {
            m_tab->HidePanes(bit, true);
        }
        // The mask is read again after switching, so the option records what the tab really shows.
        if (const int option = VisibilityOption(pane); option != 0) {
            SetIntOption(option, (m_tab->PaneMask() & bit) != 0 ? 1 : 0);
        }
    }
    if (gOptions != nullptr) gOptions->Save();
    return true;
}

bool ShowToolsCmd::IsChecked() {
    return m_tab != nullptr && pane >= 0 && pane < kPaneCount && (m_tab->PaneMask() & (1ULL << pane)) != 0;
}

void ShowToolsCmd::GetName(String8& name) const { name.AssignText("ShowToolsCmd"); }
