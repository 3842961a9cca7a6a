#include "core/command/board_commands.h"

#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"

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

bool MarkPointCmd::Perform() { return false; }

void MarkPointCmd::GetName(String8& name) const { name.AssignText("MarkPointCmd"); }

bool MarkPointCmd::ComputeAdd() const {
    if (m_tab == nullptr) return true;
    const int mode = m_tab->MouseMode();
    if (IsLabelMouseMode(mode)) return true;
    GoBoard& board = m_tab->Board();
    if (IsSetupMouseMode(mode)) {
        const int color = mode == 2 ? 1 : 2;
        return board.GetColor(point) != color;
    }
    Node* node = m_tab->Record().CurrentNode();
    const int id = property != 0 ? property : MouseModeProperty(mode);
    if (node == nullptr || id == 0) return true;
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

PlayMoveCmd::PlayMoveCmd(GamesTab* tab, uint32_t flags, Point point, int color, bool knownMove, bool onStone,
                         bool fromFather, bool refuseIllegal)
    : Command(tab, flags),
      point(point),
      color(color),
      knownMove(knownMove),
      onStone(onStone),
      fromFather(fromFather),
      refuseIllegal(refuseIllegal) {}

bool PlayMoveCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameRecord& record = m_tab->Record();
    GoBoard* board = record.Board();
    if (board == nullptr || record.CurrentNode() == nullptr) return false;
    if (fromFather) return false;
    const bool existing = [&] {
        Node* son = nullptr;
        return record.CurrentNode()->FindSonWithMove(GoMove(point, StoneColor(color)), true, son);
    }();
    if (refuseIllegal && !existing) {
        if (!board->Play(point, color)) return false;
        board->Undo();
    }
    Node* node = record.AddMove(CodedMove(point, StoneColor(color)), true, nullptr, nullptr, nullptr);
    if (node == nullptr) return false;
    record.SelectNode(node, true, -1);
    return true;
}

void PlayMoveCmd::GetName(String8& name) const { name.AssignText("PlayMoveCmd"); }

PartialBoardCmd::PartialBoardCmd(GamesTab* tab, uint32_t flags, bool finish) : Command(tab, flags), finish(finish) {}

bool PartialBoardCmd::Perform() { return false; }

void PartialBoardCmd::GetName(String8& name) const { name.AssignText("PartialBoardCmd"); }

ShowToolsCmd::ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane) : Command(tab, flags), pane(pane) {}

bool ShowToolsCmd::Perform() { return false; }

void ShowToolsCmd::GetName(String8& name) const { name.AssignText("ShowToolsCmd"); }

QuickFilterCmd::QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text)
    : Command(tab, flags), text(text) {}

bool QuickFilterCmd::Perform() { return false; }

void QuickFilterCmd::GetName(String8& name) const { name.AssignText("QuickFilterCmd"); }
