#include "core/command/move_entry_commands.h"

#include <algorithm>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/go_move.h"
#include "core/board/point.h"
#include "core/collection/file_store.h"
#include "core/command/board_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/simple_property.h"

namespace {

constexpr int kIdGuessedMark = 252;
// Why a click played nothing.
constexpr int kTextComputersColor = 6780;
constexpr int kTextAgainstTheRules = 6781;
constexpr int kTextYourTurnPlainClick = 6764;
// The same with the game paused, ended or gone back in.
constexpr int kTextComputersColorInThisGame = 6776;

// Pass, tenuki, special pass and resignation are moves without a board point.
bool IsSpecialMove(int point) { return point >= kPass && point <= kResign; }

// Whether the point is empty and against the rules for the colour at the node, asked on the
// record's board with the node shown for the moment and nothing announced.
bool EmptyAndAgainstTheRulesAt(GameRecord& record, Node* node, Point p, int color) {
    Node* shown = record.CurrentNode();
    const bool announce = record.Tracking();
    const bool indexSync = record.IndexSync();
    record.SetTracking(false);
    record.SelectNode(node, false, -1);
    GoBoard& board = *record.Board();
    const bool refused = board.IsEmpty(p) && !board.IsLegal(p, color);
    record.SelectNode(shown, false, -1);
    record.SetTracking(announce);
    record.SetIndexSync(indexSync);
    return refused;
}

}  // namespace

void RefuseClickInComputerGame(GamesTab* tab, bool usersTurnNotice) {
    GameContest& record = tab->Record();
    if (UserInterface* ui = tab->Interface()) ui->PlaySound(kSoundRefused);
    if (record.RefusesUserMove(record.ToPlay(), false)) {
        PostDocumentNotice(tab, kTextComputersColor, true);
    } else if (usersTurnNotice) {
        PostDocumentNotice(tab, kTextYourTurnPlainClick, true);
    }
}

// ----- PlayMoveCmd -----

PlayMoveCmd::PlayMoveCmd(GamesTab* tab, uint32_t flags, int point, int color, bool knownMove, bool onStone,
                         bool fromFather, bool refuseIllegal)
    : Command(tab, flags),
      m_point(point),
      m_color(color),
      m_knownMove(knownMove),
      m_onStone(onStone),
      m_fromFather(fromFather),
      m_refuseIllegal(refuseIllegal) {}

bool PlayMoveCmd::Perform() {
    GameContest& record = m_tab->Record();
    GoBoard& board = m_tab->Board();
    // A point outside the board has no state word to read.
    if (!IsSpecialMove(m_point) && !IsOnBoard(m_point, board.BoardSize())) return false;
    // Against the computer a click plays the user's colour in turn or nothing: no stone of
    // the other colour, no variation (stepping back would pause the game), no mark. The
    // computer's own moves come without refuseIllegal.
    const bool usersMoveInGame = m_refuseIllegal && !IsSpecialMove(m_point) && record.ComputerGameRunning();
    if (usersMoveInGame) {
        const bool refused = m_onStone || record.RefusesUserMove(m_color, m_fromFather);
        if (refused || (board.pointState[m_point] & 3) != 0) {
            RefuseClickInComputerGame(m_tab, refused);
            return false;
        }
    } else if (m_refuseIllegal && record.ComputerHoldsColorInGameShown(m_color)) {
        // Whatever the mode and the node, a stone or a pass of the computer's colour would be
        // a move its engine never made, and would put the game back in play on the user's
        // turn; after the result it would follow the game's end.
        if (UserInterface* ui = m_tab->Interface()) ui->PlaySound(kSoundRefused);
        PostDocumentNotice(m_tab, kTextComputersColorInThisGame, true);
        return false;
    }
    Node* current = record.CurrentNode();
    const bool stepsBack = m_fromFather && current != nullptr && current->Father() != nullptr;
    // A variation the rules refuse is refused where it was asked: the step back to the father
    // would leave the node shown, and pause a game in play.
    if (stepsBack && m_refuseIllegal && !m_knownMove && !IsSpecialMove(m_point) &&
        EmptyAndAgainstTheRulesAt(record, current->Father(), Point(m_point), m_color)) {
        RefuseAgainstTheRules();
        return false;
    }
    if (stepsBack) {
        bool announce = record.Tracking();
        bool indexSync = record.IndexSync();
        record.SetTracking(false);
        m_tab->GoToNode(current->Father(), false, -1);
        record.SetTracking(announce);
        record.SetIndexSync(indexSync);
        if (announce && record.CurrentNode() != current) record.AfterNodeChange(true);
    }
    // A problem's tree may hold an answer the rules refuse (a suicide, a move onto a
    // stone, a ko taken back at once): played, it would be judged and marked right.
    if (m_knownMove && !IsSpecialMove(m_point) && m_tab->IsSolving() && !m_tab->BrowsingInSolveMode() &&
        !m_tab->SolutionReplay() && !board.IsLegal(Point(m_point), m_color)) {
        m_tab->SetProblemFeedback(3);
        if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
        if (board.IsEmpty(Point(m_point))) PostDocumentNotice(m_tab, kTextAgainstTheRules, true);
        return false;
    }
    Node* before = record.CurrentNode();
    int sonsBefore = before != nullptr ? before->NumSons() : 0;
    bool lookThrough = m_tab->ContestMode() == kModeGuessing || m_tab->IsSolving();
    const bool clockRan = record.clock.GetClockState() == 1;
    // A known move is played without the rules' test. A move the user asks for is known only
    // when the tree holds it already (a record may hold a move the rules refuse): a new one
    // is tested wherever it is played, and always in a game against the computer.
    Node* son = nullptr;
    const bool inTree = before != nullptr && before->FindSonWithMove(GoMove(Point(m_point), StoneColor(m_color)),
                                                                      lookThrough, son);
    const bool skipLegality = m_knownMove && !usersMoveInGame && (!m_refuseIllegal || inTree);
    if (record.PlayMoveIfAllowed(m_point, m_color, skipLegality, lookThrough, nullptr, m_refuseIllegal)) {
        bool created = before == nullptr || before->NumSons() != sonsBefore;
        if (m_interface != nullptr) {
            m_interface->PlaySound(m_point == kPass ? 4 : 1 + (m_refuseIllegal ? 1 : 0));
            int captured = std::min(board.capturedStones.Count(), 3);
            for (int i = 0; i < captured; ++i) m_interface->PlaySound(7);
        }
        if (m_tab->ContestMode() == kModeGuessing && before != nullptr && !before->HasProperty(kIdGuessedMark)) {
            SetIntOption(kOptGuessRight, GetIntOption(kOptGuessRight) + 1);
            before->AddProperty(new SimpleProperty(kIdGuessedMark, 0));
            SetIntOption(kOptGuessCount, GetIntOption(kOptGuessCount) + 1);
            SetIntOption(kOptGuessTotal, GetIntOption(kOptGuessTotal) + std::max(0, 10 - GetIntOption(kOptGuessMinus)));
            SetIntOption(kOptGuessMinus, 0);
        }
        if (m_tab->ContestMode() == kModeAnalysis) {
            // A move leaves the count for the mode before it; a game against the computer is
            // left paused there, as after any move at an earlier position, until Resume Play.
            int mode = m_tab->PreviousMode();
            if (mode == kModePlaying &&
                (record.ComputerHoldsColorInGameShown(1) || record.ComputerHoldsColorInGameShown(2))) {
                mode = kModeReplaying;
            }
            m_tab->SetContestMode(mode, false);
        }
        if (created) {
            // The game's row shows its move count: it is drawn again after the command.
            if (FileStore* store = m_tab->Files().store) store->RememberNodeToShow(record.CurrentNode());
            m_tab->SetDirty(true);
            if (m_tab->AutoReplayOn()) m_tab->StopAutoReplay();
        }
        m_tab->AfterNodeChanged();
        // The passes ended the game: its scoring node waits for the dead stones and Done.
        if (clockRan && m_point == kPass && record.clock.GetClockState() == 0 && board.IsGameOver(false) &&
            !record.CurrentNode()->HasMove()) {
            m_tab->EnterGameEndScoring();
        }
        m_tab->MarkProblemResult(true);
        return true;
    }
    if (IsSpecialMove(m_point)) return true;
    int state = board.pointState[m_point];
    if ((state & 3) != 0) {
        // The spare byte carries this command's on-stone flag.
        MarkPointCmd mark(m_tab, 0, m_point, m_point, true, false, false, m_onStone, false, kIdTR);
        mark.ApplyToggleRule();
        if (m_interface != nullptr) m_interface->Perform(&mark);
        return true;
    }
    if ((state & kStateEmpty) != 0) {
        RefuseAgainstTheRules();
        return false;
    }
    return true;
}

void PlayMoveCmd::RefuseAgainstTheRules() {
    m_tab->SetProblemFeedback(3);
    if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
    // Solving and guessing show their own feedback; elsewhere a silent refusal leaves the
    // user waiting while the clock runs.
    if (!m_tab->IsSolving() && m_tab->ContestMode() != kModeGuessing) {
        const bool computers = !m_tab->Record().CanPlayMove(m_point, m_color, true);
        PostDocumentNotice(m_tab, computers ? kTextComputersColor : kTextAgainstTheRules, true);
    }
}

void PlayMoveCmd::GetName(String8& name) const { name.AssignText("PlayMoveCmd"); }

// ----- ModifyMoveCmd -----

ModifyMoveCmd::ModifyMoveCmd(GamesTab* tab, uint32_t flags, int point, int color)
    : Command(tab, flags), m_point(point), m_color(color) {}

bool ModifyMoveCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* node = record.CurrentNode();
    if (node == nullptr || node->Father() == nullptr) return false;
    m_tab->GoToNode(node->Father(), true, -1);
    bool legal = m_tab->Board().IsLegal(m_point, record.ToPlay());
    if (legal) {
        node->SetMove(GoMove(m_point, m_color), true);
        m_tab->SetDirty(true);
    }
    m_tab->GoToNode(node, true, -1);
    return legal;
}

void ModifyMoveCmd::GetName(String8& name) const { name.AssignText("ModifyMoveCmd"); }

// ----- PartialBoardCmd -----

PartialBoardCmd::PartialBoardCmd(GamesTab* tab, uint32_t flags, bool finish) : Command(tab, flags), m_finish(finish) {}

namespace {

// The node whose non-empty VW is in force at the node; null for the whole board.
Node* PartialViewNode(Node* node) {
    Node* holder = node != nullptr ? node->UpToProperty(kIdVW) : nullptr;
    if (holder == nullptr) return nullptr;
    List points;
    holder->GetPointList(kIdVW, points);
    return points.Count() > 0 ? holder : nullptr;
}

}  // namespace

bool PartialBoardCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return true;
    if (m_tab->MouseMode() != kMouseSelectPartialBoard) {
        Node* holder = PartialViewNode(current);
        if (holder != nullptr) {
            if (holder == current) {
                current->RemovePropertyId(kIdVW);
                for (Node* son = current->FirstSon(); son != nullptr; son = son->FirstSon()) {
                    if (son->HasProperty(kIdVW)) {
                        List points;
                        son->GetPointList(kIdVW, points);
                        if (points.Count() == 0) {
                            son->RemovePropertyId(kIdVW);
                            break;
                        }
                    }
                }
            }
            if (PartialViewNode(current) != nullptr) {
                // An empty VW shows the whole board from here on.
                current->AddProperty(Property::New(kIdVW, 0));
            }
            m_tab->SetDirty(true);
        } else {
            m_tab->SetMouseMode(kMouseSelectPartialBoard);
        }
        return true;
    }
    List selection;
    current->GetPointList(kIdPartialBoard, selection);
    if (selection.Count() >= 2) {
        current->SetPointList(kIdVW, selection);
        current->RemovePropertyId(kIdPartialBoard);
        m_tab->SetDirty(true);
        m_tab->AfterNodeChanged();
    } else if (m_finish && record.ComputerGameRunning()) {
        // A click on one point while a game against the computer runs gives the mouse back
        // to the stones: a box would hold up the player while the clock runs.
        current->RemovePropertyId(kIdPartialBoard);
        m_tab->SetToPlay(record.ToPlay());
    } else if (m_finish) {
        PostAlert(511, 0, true);
    } else {
        m_tab->SetToPlay(record.ToPlay());
    }
    return true;
}

bool PartialBoardCmd::IsChecked() {
    if (PartialViewNode(m_tab->Record().CurrentNode()) != nullptr) return true;
    return m_tab->MouseMode() == kMouseSelectPartialBoard;
}

void PartialBoardCmd::GetName(String8& name) const { name.AssignText("PartialBoardCmd"); }

