#include "core/command/board_commands.h"

#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/record/game_record.h"
#include "core/record/game_info_change_scope.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

MarkPointCmd::MarkPointCmd(GamesTab* tab, uint32_t flags, Point point, Point secondPoint, bool add, bool otherColor,
                           bool wholeBlock, bool spare, bool rectangle, int property)
    : Command(tab, flags),
      point(point),
      secondPoint(secondPoint),
      add(add),
      otherColor(otherColor),
      wholeBlock(wholeBlock),
      spare(spare),
      rectangle(rectangle),
      property(property) {}

namespace {

// The marks kept as point lists, which a point carries at most one of when marks are unique.
constexpr int kPointListMarks[] = {kIdSL, kIdMA, kIdTR, kIdSQ, kIdCR};

bool IsPointListMark(int id) {
    for (int mark : kPointListMarks) {
        if (mark == id) return true;
    }
    return false;
}

}  // namespace

bool MarkPointCmd::Perform() {
    if (m_tab == nullptr) return false;
    const int id = property != 0 ? property : MouseModeProperty(m_tab->MouseMode());
    if (rectangle || wholeBlock || !IsPointListMark(id)) return false;
    Node* node = m_tab->Record().CurrentNode();
    if (node == nullptr) return false;
    {
        GameInfoChangeScope scope(node);
        SetIntOption(kOptShowMarks, 1);
        SetIntOption(kOptShowProperties, 1);
        List points;
        node->GetPointList(id, points);
        if (add) {
            if (!points.Contains(point)) points.Append(point);
        } else {
            points.Remove(point);
        }
        node->SetPointList(id, points);
        if (GetIntOption(kOptEnforceUniqueMarkups) != 0) {
            for (int other : kPointListMarks) {
                if (other == id) continue;
                List others;
                if (node->GetPointList(other, others) && others.Remove(point)) node->SetPointList(other, others);
            }
        }
    }
    m_tab->Record().SelectNode(node, true, -1);
    m_tab->SetDirty(true);
    return true;
}

void MarkPointCmd::GetName(String8& name) const { name.AssignText("MarkPointCmd"); }

bool MarkPointCmd::ComputeAdd() const {
    if (m_tab == nullptr) return true;
    const int id = property != 0 ? property : MouseModeProperty(m_tab->MouseMode());
    if (id == 0 || id == kIdLB) return true;
    if (id == kIdAB || id == kIdAW) return m_tab->Board().GetColor(point) != (id == kIdAB ? 1 : 2);
    Node* node = m_tab->Record().CurrentNode();
    if (node == nullptr) return true;
    List points;
    node->GetPointList(id, points);
    return !points.Contains(point);
}

SelectRectCmd::SelectRectCmd(GamesTab* tab, uint32_t flags, Point from, Point to, int property)
    : Command(tab, flags), from(from), to(to), property(property) {}

bool SelectRectCmd::Perform() { return false; }

void SelectRectCmd::GetName(String8& name) const { name.AssignText("SelectRectCmd"); }

GoToMoveCmd::GoToMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool search)
    : Command(tab, flags), point(point), search(search) {}

bool GoToMoveCmd::Perform() { return false; }

void GoToMoveCmd::GetName(String8& name) const { name.AssignText("GoToMoveCmd"); }

ShowToolsCmd::ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane) : Command(tab, flags), pane(pane) {}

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
    if (pane >= 0 && pane < kPaneCount && (kSwitchablePanes & (1ULL << pane)) != 0) {
        const uint64_t bit = 1ULL << pane;
        if ((m_tab->PaneMask() & bit) == 0) {
            m_tab->ShowPanes(bit, true);
        } else {
            m_tab->HidePanes(bit, true);
        }
        if (const int option = VisibilityOption(pane); option != 0) {
            SetIntOption(option, (m_tab->PaneMask() & bit) != 0 ? 1 : 0);
        }
    }
    if (gOptions != nullptr) gOptions->Save();
    return true;
}

bool ShowToolsCmd::IsChecked() {
    return pane >= 0 && pane < kPaneCount && (m_tab->PaneMask() & (1ULL << pane)) != 0;
}

void ShowToolsCmd::GetName(String8& name) const { name.AssignText("ShowToolsCmd"); }

QuickFilterCmd::QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text)
    : Command(tab, flags), text(text) {}

bool QuickFilterCmd::Perform() { return false; }

void QuickFilterCmd::GetName(String8& name) const { name.AssignText("QuickFilterCmd"); }
