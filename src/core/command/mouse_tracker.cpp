/*
 * Shows what a click would do while the button is held, and turns the release into a command.
 * MouseDown resets the fields of the press; Preview then runs for the press, for each drag and
 * once more from MouseUp with no point, which clears the last preview. In the play modes a preview
 * is a temporary stone or mark, taken back before the next one; in the other modes it is already
 * the edit itself. The handlers share the fields of the press, so they depend on the order down,
 * drags, up.
 */
#include "core/command/mouse_tracker.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/base/point_set.h"
#include "core/command/board_commands.h"
#include "core/command/move_entry_commands.h"
#include "core/command/games_tab.h"
#include "core/command/guess_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

namespace {

constexpr int kSelectionProperty = 64;
constexpr int kFailedTryProperty = 65;
constexpr int kTriangleProperty = 54;
constexpr int kGuessWrong = 249;
constexpr int kGuessNear = 250;
constexpr int kGuessSoon = 251;
constexpr int kOptionGuessNearRadius = 357;
constexpr int kPartialBoardMode = 17;
constexpr int kSelectMarkerMode = 16;

// Counts grid steps, rows plus columns, not the straight line: points 2 rows and 3 columns apart
// are at distance 5.
int Distance(Point a, Point b) {
    return std::abs(a / kBoardGridWidth - b / kBoardGridWidth) + std::abs(a % kBoardGridWidth - b % kBoardGridWidth);
}

bool HasSonWithMove(Node* node, GoMove move) {
    Node* son = nullptr;
    return node != nullptr && node->FindSonWithMove(move, true, son);
}

}  // namespace

// Gives 0 for the play modes 0 and 1, for mode 17 and for numbers out of range. Mode 5, for
// example, gives 54, the same number as kTriangleProperty.
int MouseModeProperty(int mode) {
    static const int kProperties[19] = {0, 0, 30, 31, 59, 54, 53, 56, 55, 57, 36, 38, 39, 40, 41, 58, 52, 0, 42};
    return mode >= 2 && mode <= 18 ? kProperties[mode] : 0;
}

bool IsPlayMouseMode(int mode) { return mode == 0 || mode == 1; }
bool IsSetupMouseMode(int mode) { return mode == 2 || mode == 3; }
bool IsLabelMouseMode(int mode) { return mode == 4; }
bool IsMarkerMouseMode(int mode) { return (mode >= 5 && mode <= 9) || mode == 15 || mode == 16; }
bool IsAreaMouseMode(int mode) { return (mode >= 10 && mode <= 14) || mode == 18; }

// Modes 0, 2 and 11 give colour 1, modes 1, 3 and 12 give colour 2, and the rest give 0.
int MouseModeStoneColor(int mode) {
    static const int kColors[13] = {1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    return mode >= 0 && mode <= 12 ? kColors[mode] : 0;
}

// The null test covers construction alone: the mouse handlers need a tab that has an interface.
MouseTracker::MouseTracker(GamesTab* tab) : tab(tab), interface(tab != nullptr ? tab->Interface() : nullptr) {}

MouseTracker::~MouseTracker() = default;

bool MouseTracker::GuessOrSolve() const { return tab->ContestMode() == kModeGuessing || tab->IsSolving(); }

void MouseTracker::MouseDown(Point p, bool shiftKey, bool controlKey, bool optionKey, bool capsKey) {
    pressedPoint = p;
    // With no previous point, the Preview call at the end cannot take this press for a repeat and
    // return early.
    point = kNullPoint;
    previewPlayed = false;
    shift = shiftKey;
    control = controlKey;
    option = optionKey;
    caps = capsKey;
    add = true;
    markPreview = false;
    markPreviewBlock = false;
    draggingMove = false;
    rectangle = false;
    markPreviewProperty = 0;
    dragColor = 1;
    optionPress = false;

    GameRecord& record = tab->Record();
    const int mode = tab->MouseMode();
    if (optionKey) {
        // Nothing later clears a selection switch for this press, so none is set.
        optionPress = true;
        GoToMoveCmd command(tab, 0, p, true);
        interface->Perform(&command);
        return;
    }
    if (mode == kSelectMarkerMode || mode == kPartialBoardMode) record.SetSelecting(true);
    if (IsPlayMouseMode(mode)) {
        Node* current = record.CurrentNode();
        // A move of a game played against the computer stays where it was played, and one of
        // the computer's colour stays also once the game is paused or over.
        if (current != nullptr && current->HasMove() && current->MovePoint() == pressedPoint &&
            tab->ContestMode() != kModeGuessing && !tab->IsSolving() && !tab->Record().ComputerGameRunning() &&
            !tab->Record().ComputerHoldsColorInGameShown(current->Move().GetPlayer())) {
            draggingMove = true;
            previewPlayed = true;  // the first preview takes the move back
            dragColor = current->Move().GetPlayer();
        }
    } else {
        // This command is not performed; it is built so that ComputeAdd can tell whether the press
        // marks or unmarks. The answer, like the Control state in rectangle, is kept for the whole
        // drag.
        MarkPointCmd command(tab, 0, p, p, true, shiftKey, controlKey, optionKey, false, 0);
        add = command.ComputeAdd();
        rectangle = controlKey;
    }
    Preview(p, shiftKey, controlKey, false, capsKey);
    interface->RefreshBoard(tab);
}

void MouseTracker::MouseDragged(Point p, bool shiftKey, bool controlKey, bool optionKey, bool capsKey) {
    if (optionKey || optionPress) return;
    Preview(p, shiftKey, controlKey, false, capsKey);
    // Off the board, Preview refreshes the record only after some marks in the play modes, so the
    // refresh is made here for every case.
    if (p == kNullPoint) tab->Record().Refresh();
    interface->RefreshBoard(tab);
}

void MouseTracker::Preview(Point p, bool shiftKey, bool controlKey, bool optionKey, bool capsKey) {
    GameRecord& record = tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return;
    // Pointer movement within one point with the same keys ends here; otherwise each such event
    // would take the preview back and set it again, or repeat the edit.
    if (p == point && shiftKey == shift && controlKey == control && optionKey == option && capsKey == caps) return;
    const int mode = tab->MouseMode();
    GoBoard& board = tab->Board();

    if (!IsPlayMouseMode(mode)) {
        if (p != kNullPoint) {
            if (mode == kPartialBoardMode) {
                SelectRectCmd command(tab, 0, pressedPoint, p, kSelectionProperty);
                interface->Perform(&command);
            } else {
                MarkPointCmd command(tab, 0, p, pressedPoint, add, shiftKey, controlKey, optionKey, rectangle, 0);
                interface->Perform(&command);
            }
        }
    } else {
        // The old preview comes off before the new one is tried, so that previews do not pile up.
        // On the first preview of a dragged move this undoes the move itself. The field point
        // still holds the old mark's place here; it is updated only at the end.
        if (previewPlayed) {
            board.Undo();
            previewPlayed = false;
        }
        if (markPreview) ToggleMarkPreview(point, markPreviewProperty, markPreviewBlock);

        int color = record.ToPlay();
        if (draggingMove) {
            color = dragColor;
        } else {
            // XOR with 3 swaps colours 1 and 2. Shift and Control together on an empty point
            // cancel out: 1 becomes 2, then 1 again.
            if (shiftKey) color ^= 3;
            // Dragged stones keep their colour; only a new stone flips with Control.
            if (controlKey && p != kNullPoint && board.IsEmpty(p)) color ^= 3;
        }
        const GoMove move(p, StoneColor(color));
        const bool known = HasSonWithMove(current, move);
        // The board's flag is borrowed for this one preview and put back below, so the preview
        // leaves it as it was.
        const bool savedKnown = board.knownMove;
        board.knownMove = known;

        if (p == kNullPoint) {
            previewPlayed = false;
            if (markPreviewProperty != 0 && markPreviewProperty != kTriangleProperty) record.Refresh();
        } else {
            const bool guessOrSolve = GuessOrSolve();
            const bool empty = board.IsEmpty(p);
            // Against the computer a click the game refuses previews nothing: a stone on the
            // board while the computer thinks would make its answer stale, and a stone gets no
            // mark.
            const GameContest& contest = tab->Record();
            const bool refused = contest.ComputerGameRunning() &&
                                 (!empty || contest.RefusesUserMove(color, controlKey));
            bool played = false;
            // While guessing or solving, only a move the tree holds is shown as a stone; any other
            // try gets feedback instead.
            if (!refused && (!guessOrSolve || known)) played = board.Play(p, color);
            previewPlayed = played;
            if (!played && !refused) {
                // The triangle is for an occupied point outside guessing and solving. A failed
                // guess on an empty point is classified rather than given this mark.
                const int feedback = guessOrSolve || empty ? kFailedTryProperty : kTriangleProperty;
                if (tab->ContestMode() == kModeGuessing && empty) {
                    RecordGuess(current, ClassifyGuess(CodedMove(p, StoneColor(color))), p);
                } else {
                    ToggleMarkPreview(p, feedback, controlKey);
                }
            }
            if (draggingMove) {
                // The list is replaced, not extended, so only the point now under the pointer is
                // selected, even if no stone could be played there.
                List selection;
                selection.Append(p);
                current->SetPointList(kSelectionProperty, selection);
            }
            record.Refresh();
        }
        board.knownMove = savedKnown;
    }
    point = p;
    shift = shiftKey;
    control = controlKey;
    option = optionKey;
    caps = capsKey;
}

// Adds the mark, or takes it away if p has it, which lets Preview clear a mark by repeating the
// call with the stored arguments. Only p decides the direction; the other stones of its block
// follow. markPreview flips with each call and so tells whether a mark is still to be taken back.
void MouseTracker::ToggleMarkPreview(Point p, int property, bool block) {
    Node* current = tab->Record().CurrentNode();
    if (current == nullptr || p == kNullPoint) return;
    GoBoard& board = tab->Board();
    List points;
    current->GetPointList(property, points);
    List toggled;
    if (block && !board.IsEmpty(p)) {
        board.GetBlockStones(p, toggled);
    } else {
        toggled.Append(p);
    }
    if (points.Contains(p)) {
        points.RemoveList(toggled);
    } else {
        points.AppendUnique(toggled);
    }
    current->SetPointList(property, points);
    markPreview = !markPreview;
    markPreviewProperty = property;
    markPreviewBlock = block;
}

void MouseTracker::RestoreDraggedMove() {
    GameRecord& record = tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return;
    current->RemovePropertyId(kSelectionProperty);
    GoBoard& board = tab->Board();
    // The drag's first preview took the move back; a press without a drag did not.
    if (board.GetColor(current->MovePoint()) == dragColor) return;
    // A stand-in for the father's selection to take back, as after an illegal drop.
    board.Play(kPass, dragColor);
    record.SelectNode(current->Father(), false, -1);
    record.SelectNode(current, false, -1);
}

void MouseTracker::MouseUp(Point p, bool shiftKey, bool controlKey, bool optionKey, bool capsKey) {
    if (optionPress) {
        optionPress = false;
        return;
    }
    if (optionKey) return;
    // Clears the last preview, so that the tests and moves below work on the board without it. For
    // a dragged move that is the position before the move.
    Preview(kNullPoint, shiftKey, controlKey, false, capsKey);
    GameRecord& record = tab->Record();
    const int mode = tab->MouseMode();
    // Comes before the return for a release off the board, so that selecting ends there too.
    if (mode == kSelectMarkerMode || mode == kPartialBoardMode) {
        record.SetSelecting(false);
        record.Refresh();
    }
    if (p == kNullPoint) {
        if (draggingMove) RestoreDraggedMove();
        record.Refresh();
        return;
    }
    if (mode == kPartialBoardMode) {
        // The last argument says the selection is finished: with fewer than two points the command
        // posts an alert, or goes back to playing moves if a game against the computer is running.
        PartialBoardCmd command(tab, kAsksChecked, true);
        interface->Perform(&command);
        return;
    }
    // The markup modes made their edits in Preview during the press and drag, so the release has
    // nothing left to do.
    if (!IsPlayMouseMode(mode)) return;

    Node* current = record.CurrentNode();
    if (current == nullptr) return;
    GoBoard& board = tab->Board();
    int color = record.ToPlay();
    if (shiftKey) color ^= 3;
    const GoMove move(p, StoneColor(color));
    const bool known = HasSonWithMove(current, move);

    // A move outside the tree is not played while guessing or solving; only the failed-try marks
    // are removed.
    if (GuessOrSolve() && !known) {
        current->RemovePropertyId(kFailedTryProperty);
        interface->RefreshBoard(tab);
        // A try off the problem's tree on an empty point counts as a failure.
        if (tab->IsSolving() && board.IsEmpty(p)) tab->AddHotspotMark(current);
        return;
    }
    if (draggingMove) {
        const bool legal = board.Play(p, dragColor);
        current->RemovePropertyId(kSelectionProperty);
        // Dropped where it was picked up, the move counts as a plain click. If Play has set its
        // stone again, the command finds the point taken and toggles a mark there.
        if (p == pressedPoint) {
            PlayMoveCmd command(tab, kAsksEnabled, p, dragColor, false, controlKey, false, true);
            interface->Perform(&command);
            return;
        }
        Node* father = current->Father();
        if (!legal) board.Play(kPass, dragColor);
        // Undoing the node takes back whatever stone the board has on top.
        record.SelectNode(father, false, -1);
        // The move is changed while the father is selected, so that selecting the node again puts
        // the stone on its new point. After an illegal drop the node keeps its old move.
        if (legal) {
            current->SetMove(GoMove(p, StoneColor(dragColor)), true);
            tab->SetDirty(true);
        }
        record.SelectNode(current, false, -1);
        record.Refresh();
        interface->ShowNode(tab, true);
        interface->RefreshLayout(tab);
        return;
    }
    bool knownMove = known;
    bool onStone = false;
    bool fromFather = false;
    // Control on an empty point asks for a variation of the current move: with colour 1 to play,
    // colour 2 is played from the father. The earlier lookup was for the other colour among the
    // current node's sons, so known no longer applies. On a stone, Control only sets the on-stone
    // flag.
    if (controlKey) {
        if (board.IsEmpty(p)) {
            color ^= 3;
            fromFather = true;
            knownMove = false;
        } else {
            onStone = true;
        }
    }
    PlayMoveCmd command(tab, kAsksEnabled, p, color, knownMove, onStone, fromFather, true);
    interface->Perform(&command);
}

int MouseTracker::ClassifyGuess(CodedMove move) {
    Node* current = tab->Record().CurrentNode();
    Node* next = current != nullptr ? current->FirstSon() : nullptr;
    const GoMove guess = move.ToGoMove();
    // With no next move to compare, or with the guess equal to it, the plain failed try is the
    // answer.
    if (next == nullptr || next->Move() == guess) return kFailedTryProperty;
    const int radius = GetIntOption(kOptionGuessNearRadius);
    const Point at = guess.GetPoint();
    // Follows the first sons to the first move within the radius of the guess, and only that move
    // can give "soon". With radius 2 and the next move 5 steps away, a later exact match gives
    // 251, but if another move within 2 steps comes before it, the walk stops and the result is
    // 249.
    for (Node* node = next; node != nullptr; node = node->FirstSon()) {
        const Point p = node->MovePoint();
        if (IsSpecialPoint(p)) continue;
        if (Distance(p, at) <= radius) {
            if (node->Move() == guess) return kGuessSoon;
            break;
        }
    }
    // From here only the next move counts: at distance 2 with radius 2 the guess is near, at 3 it
    // is wrong. A next move without a board point has no distance, so the guess is wrong.
    const Point nextPoint = next->MovePoint();
    if (IsSpecialPoint(nextPoint)) return kGuessWrong;
    return Distance(nextPoint, at) <= radius ? kGuessNear : kGuessWrong;
}

bool MouseTracker::IsUnknownTry(CodedMove move) {
    if (!GuessOrSolve()) return false;
    // With no current node HasSonWithMove finds nothing, so the try counts as unknown.
    return !HasSonWithMove(tab->Record().CurrentNode(), move.ToGoMove());
}
