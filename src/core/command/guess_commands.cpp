/*
 * Implements guessing the next move of a recorded game, with marks kept in the nodes and
 * statistics kept in options. A guess is classified by MouseTracker and goes through RecordGuess,
 * which stores the point in the node and charges the statistics once per new point. A hint cuts
 * the region of candidates at random around the real next move and stores what is left as another
 * mark. Resetting zeroes the options and walks the trees with RemoveGuessMarks, which works from
 * the list of mark ids; a mark left out of that list would survive a reset.
 */
#include "core/command/guess_commands.h"

#include <algorithm>

#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/go_move.h"
#include "core/board/random.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/record/game_record.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"

namespace {

constexpr int kMaxGuessMinus = 10;
constexpr int kGuessMarkIds[] = {kIdFailedGuesses, kIdWrongGuesses, kIdNearGuesses,
                                 kIdSoonGuesses,   kIdMoveGuessed,  kIdHintRegion};

void AddToOption(int option, int amount) { SetIntOption(option, GetIntOption(option) + amount); }

// The son's move lies on the board: passes, tenuki and resignations cannot be aimed at.
Node* NextBoardMove(Node* node, int size) {
    Node* next = node != nullptr ? node->FirstSon() : nullptr;
    return next != nullptr && IsOnBoard(next->MovePoint(), size) ? next : nullptr;
}

// One side of the rectangle moves in by a line: across the longer extent, either way
// of a square.
PointRect ShrunkAtRandom(const PointRect& rect) {
    int side = 0;  // 0 left, 1 right, 2 top, 3 bottom
    // A rectangle 9 wide and 5 high loses its left or right line, one 5 wide and 9 high its top or
    // bottom line, which keeps the region from growing long and thin.
    if (rect.Width() > rect.Height()) {
        side = ParkMillerRandomInt(2);
    } else if (rect.Height() > rect.Width()) {
        side = 2 + ParkMillerRandomInt(2);
    } else {
        side = ParkMillerRandomInt(4);
    }
    PointRect smaller = rect;
    switch (side) {
        case 0: ++smaller.m_left; break;
        case 1: --smaller.m_right; break;
        case 2: ++smaller.m_top; break;
        default: --smaller.m_bottom; break;
    }
    return smaller;
}

}  // namespace

void AddGuessMinus(int amount) {
    SetIntOption(kOptGuessMinus, std::min(GetIntOption(kOptGuessMinus) + amount, kMaxGuessMinus));
}

bool RecordGuess(Node* node, int guessClass, Point point) {
    PointSet set;
    node->GetPointSet(guessClass, set);
    // Leaves before the statistics are touched, so repeating a guess costs nothing more.
    if (set.Contains(point)) return false;
    set.Add(point);
    node->SetPointSet(guessClass, set);
    switch (guessClass) {
        case kIdWrongGuesses:
            AddToOption(kOptGuessWrong, 1);
            AddGuessMinus(2);
            break;
        case kIdNearGuesses:
            AddToOption(kOptGuessNear, 1);
            AddGuessMinus(1);
            break;
        case kIdSoonGuesses:
            AddToOption(kOptGuessSoon, 1);
            AddGuessMinus(1);
            break;
        // Other classes, such as kIdFailedGuesses, keep their mark but change no statistic.
        default:
            break;
    }
    return true;
}

bool RemoveGuessMarks(Node* node) {
    if (!node->HasProperties()) return false;
    bool removed = false;
    // The call stands left of the || so that it runs for each id; the other way round, the first
    // success would skip the remaining removals.
    for (int id : kGuessMarkIds) removed = node->RemovePropertyId(id) || removed;
    return removed;
}

// ----- GuessNextMoveCmd -----

bool GuessNextMoveCmd::Perform() {
    m_tab->SetGuessMode(m_tab->ContestMode() != kModeGuessing);
    return true;
}

bool GuessNextMoveCmd::IsChecked() { return m_tab != nullptr && m_tab->ContestMode() == kModeGuessing; }

void GuessNextMoveCmd::GetName(String8& name) const { name.AssignText("GuessNextMoveCmd"); }

// ----- GuessMoveCmd -----

bool GuessMoveCmd::Perform() {
    if (m_tab->ContestMode() != kModeGuessing) return false;
    GameRecord& record = m_tab->Record();
    Node* current = record.CurrentNode();
    GoBoard& board = m_tab->Board();
    const Point point = Point(m_point);
    if (current == nullptr || m_point < 0 || !IsOnBoard(point, board.boardSize) || !board.IsEmpty(point)) {
        return false;
    }
    MouseTracker tracker(m_tab);
    const int guessClass = tracker.ClassifyGuess(CodedMove(point, StoneColor(record.ToPlay())));
    RecordGuess(current, guessClass, point);
    return true;
}

void GuessMoveCmd::GetName(String8& name) const { name.AssignText("GuessMoveCmd"); }

// ----- GuessMoveHintCmd -----

bool GuessMoveHintCmd::Perform() {
    GameRecord& record = m_tab->Record();
    Node* current = record.CurrentNode();
    Node* next = NextBoardMove(current, m_tab->Board().boardSize);
    if (next == nullptr) return false;
    const Point target = next->MovePoint();
    PointSet excluded, region;
    bool narrowed = false;
    record.GuessCandidates(current, excluded, region, narrowed);
    if (!region.Contains(target)) return false;
    const int candidates = region.Count();
    // Half, rounded up: 9 candidates aim at 5, and a single candidate aims at 1, so the loop does
    // not run.
    const int aim = (candidates + 1) / 2;
    int count = candidates;
    while (count > aim) {
        // Every side of the bounding rectangle touches the region, so each cut that keeps
        // the target takes at least one point away.
        const PointRect smaller = ShrunkAtRandom(PointRect(region));
        // A cut that loses the target is drawn again. With two or more points left, the longer
        // extent has at least two lines and the target cannot lie on both outer ones, so a valid
        // cut exists.
        if (!smaller.Contains(target)) continue;
        PointSet inside;
        smaller.GetPointSet(inside);
        region &= inside;
        // The result can fall below the aim: a full 3 by 3 region goes from 9 to 6 and then to 4,
        // although the aim was 5.
        count = region.Count();
    }
    // A hint that could not narrow anything is free.
    if (count < candidates) AddGuessMinus(2);
    current->SetPointSet(kIdHintRegion, region);
    return true;
}

bool GuessMoveHintCmd::IsEnabled() {
    return NextBoardMove(m_tab->Record().CurrentNode(), m_tab->Board().boardSize) != nullptr;
}

void GuessMoveHintCmd::GetName(String8& name) const { name.AssignText("GuessMoveHintCmd"); }

// ----- ResetGuessCmd -----

bool ResetGuessCmd::Perform() {
    // Relies on the option ids between these two being consecutive and belonging to the guess
    // statistics; an unrelated id placed among them would be zeroed too.
    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) SetIntOption(option, 0);
    // Without a tab or a current node only the statistics are reset.
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return true;
    GamesNodeIterator it;
    for (it.Begin(&m_tab->Games(), -1, current->Root(), kStepNextInTree, true, false); !it.AtEnd(); it.Next()) {
        RemoveGuessMarks(it.Current());
    }
    return true;
}

void ResetGuessCmd::GetName(String8& name) const { name.AssignText("ResetGuessCmd"); }

// ----- Builders -----

namespace {

// The point arrives unchecked; GuessMoveCmd::Perform tests it against the board.
Command* BuildGuessMove(const CommandBuild& b) { return new GuessMoveCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildGuessMoveHint(const CommandBuild& b) { return new GuessMoveHintCmd(b.Tab(), b.Flags()); }
Command* BuildResetGuess(const CommandBuild& b) { return new ResetGuessCmd(b.Tab(), b.Flags()); }

}  // namespace

void RegisterGuessCommands() {
    SetCommandBuilder(CommandClass::GuessMoveCmd, BuildGuessMove);
    SetCommandBuilder(CommandClass::GuessMoveHintCmd, BuildGuessMoveHint);
    SetCommandBuilder(CommandClass::ResetGuessCmd, BuildResetGuess);
}
