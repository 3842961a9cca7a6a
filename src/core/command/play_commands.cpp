#include "core/command/play_commands.h"

#include "core/base/clock.h"
#include "core/base/string8.h"
#include "core/board/go_move.h"
#include "core/board/point.h"
#include "core/command/alert_messages.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/base/hooks.h"
#include "core/command/move_entry_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/option_entries.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// The colour to play may pass now: no player of the program holds the move.
bool MayPassNow(GamesTab* tab) {
    GameContest& record = tab->Record();
    return record.CanPlayMove(kPass, record.ToPlay(), true);
}

}  // namespace

// ----- PlayPassCmd -----

PlayPassCmd::PlayPassCmd(GamesTab* tab, uint32_t flags, bool tenuki) : Command(tab, flags), m_tenuki(tenuki) {}

bool PlayPassCmd::Perform() {
    PlayMoveCmd move(m_tab, kAsksEnabled, m_tenuki ? kTenuki : kPass, m_tab->Record().ToPlay(), false, false, false,
                     true);
    return PerformThrough(m_interface, move);
}

bool PlayPassCmd::IsEnabled() {
    // The computer's colour passes only by its engine, also in a game paused or over.
    if (m_tab->Record().ComputerHoldsColorInGameShown(m_tab->Record().ToPlay())) return false;
    // Against the computer a tenuki is the user's move like a pass: in turn only.
    if (m_tenuki && !m_tab->Record().ComputerGameRunning()) return true;
    return MayPassNow(m_tab) && !m_tab->Record().PlayEnded();
}

void PlayPassCmd::GetName(String8& name) const { name.AssignText("PlayPassCmd"); }

// ----- ResignCmd -----

ResignCmd::ResignCmd(GamesTab* tab, uint32_t flags, bool recordLevel, bool alwaysEnabled, bool stopPlay, int color)
    : Command(tab, flags),
      m_recordLevel(recordLevel),
      m_alwaysEnabled(alwaysEnabled),
      m_stopPlay(stopPlay),
      m_color(color) {}

bool ResignCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = current->Root();
    const int resigning = m_color != 0 ? m_color : record.ToPlay();
    if (!root->HasProperty(kIdRE)) {
        GameInfoChangeScope scope(root);
        root->SetText(kIdRE, String8(resigning == 1 ? "W+R" : "B+R"));
    }
    record.StopClockAtGameEnd();
    record.RemoveGameInPlay(current);
    bool created = false;
    Node* resign = record.AddMove(CodedMove(kResign, StoneColor(resigning)), false, nullptr, nullptr, &created);
    if (resign != nullptr) m_tab->GoToNode(resign, true, -1);
    // The result and the resign move belong to the file: closing must offer to save them.
    m_tab->SetDirty(true);
    if (m_recordLevel) m_tab->RecordFinishedGame();
    if (m_stopPlay) m_tab->SetContestMode(kModeReplaying, false);
    m_tab->AfterNodeChanged();
    return true;
}

bool ResignCmd::IsEnabled() {
    if (m_tab->Record().CurrentNode() == nullptr) return false;
    return m_alwaysEnabled || MayPassNow(m_tab);
}

void ResignCmd::GetName(String8& name) const { name.AssignText("ResignCmd"); }

// ----- ResignQueryCmd -----

bool ResignQueryCmd::Perform() {
    PostDocumentAlertKind3(m_tab, kMessageResign, String8(), 0, true);
    return true;
}

void ResignQueryCmd::GetName(String8& name) const { name.AssignText("ResignQueryCmd"); }

// ----- AdjournCmd -----

bool AdjournCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current != nullptr) {
        record.StopClock();
        record.RemoveGameInPlay(current);
    }
    return true;
}

bool AdjournCmd::IsEnabled() {
    Node* current = m_tab->Record().CurrentNode();
    return current != nullptr && !current->Root()->HasProperty(kIdRE) && MayPassNow(m_tab);
}

void AdjournCmd::GetName(String8& name) const { name.AssignText("AdjournCmd"); }

// ----- StopSearchCmd -----

bool StopSearchCmd::Perform() {
    if (m_interface != nullptr) m_interface->MouseModeChanged(m_tab, kNullPoint, String8(), 1);
    GameContest& record = m_tab->Record();
    // A game against the computer is paused where it can be seen, and Resume Play goes on.
    const bool pauses = record.ComputerGameRunning();
    if (record.IsContestActive()) {
        if (m_interface != nullptr) m_interface->ClearPendingMoves();
        record.StopClock();
    }
    if (pauses) m_tab->SetContestMode(kModeReplaying, false);
    if (m_interface != nullptr && m_interface->IsPaneFocused(m_tab, kPaneComment)) {
        m_interface->FocusPane(m_tab, kPaneBoard);
    }
    return true;
}

void StopSearchCmd::GetName(String8& name) const { name.AssignText("StopSearchCmd"); }

// ----- PlayingUndoCmd -----

PlayingUndoCmd::PlayingUndoCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}

bool PlayingUndoCmd::Perform() {
    if (!IsEnabled()) return false;
    DeleteMoveCmd deletion(m_tab, kAsksEnabled, m_count);
    return PerformThrough(m_interface, deletion);
}

bool PlayingUndoCmd::IsEnabled() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr || current->IsRoot() || current->FirstSon() != nullptr) return false;
    return record.CurrentMovePoint().GetPoint() != kNullPoint && MayPassNow(m_tab);
}

void PlayingUndoCmd::GetName(String8& name) const { name.AssignText("PlayingUndoCmd"); }

// ----- SetTimeLeftCmd -----

SetTimeLeftCmd::SetTimeLeftCmd(GamesTab* tab, uint32_t flags, int color, int blackSeconds, int whiteSeconds,
                               int overtimeMoves, int overtimeMinutes, bool titleOnly)
    : Command(tab, flags),
      m_color(color),
      m_blackSeconds(blackSeconds),
      m_whiteSeconds(whiteSeconds),
      m_overtimeMoves(overtimeMoves),
      m_overtimeMinutes(overtimeMinutes),
      m_titleOnly(titleOnly) {}

bool SetTimeLeftCmd::Perform() {
    // A menu title's command carries no times: performing it must not zero both clocks.
    if (m_titleOnly) return false;
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    record.clock.SetTimeLeft(current, 1, m_blackSeconds * 1000);
    record.clock.SetTimeLeft(current, 2, m_whiteSeconds * 1000);
    Node* root = current->Root();
    {
        GameInfoChangeScope scope(root);
        root->SetInt(kIdOM, m_overtimeMoves);
        root->SetInt(kIdOP, m_overtimeMinutes * 60000);
    }
    m_tab->SetDirty(true);
    return true;
}

void SetTimeLeftCmd::GetName(String8& name) const { name.AssignText("SetTimeLeftCmd"); }

void SetTimeLeftCmd::GetText(bool shortForm, String8& text) const {
    (void)shortForm;
    text.Clear();
    if (m_tab == nullptr || m_color < 1 || m_color > 2) return;
    KvTimeRecord& clock = m_tab->Record().clock;
    clock.UpdateClock();
    int left = clock.TimeLeftOf(m_color);
    if (left == -1) return;
    if (left < 0) {
        text.AssignText(" (0:00)");
        return;
    }
    int seconds = left / 1000;
    String8 formatted;
    FormatSecondsHMS(seconds, formatted);
    text.AssignText(" ");
    text.Append(formatted);
    int moves = clock.overtimeMovesLeft[m_color - 1];
    if (moves > 0) {
        text.Append(" / ");
        text.AppendInt(moves);
        text.Append(" = ");
        text.AppendInt(seconds / moves);
        text.Append("s");
    }
}

// ----- ResumePlayCmd -----

bool ResumePlayCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = current->Root();
    if (record.clock.GetClockState() == 0 && m_interface != nullptr) {
        for (int color = 1; color <= 2; ++color) {
            String8 name;
            root->GetText(color == 1 ? kIdPB : kIdPW, name);
            int kind = m_interface->PlayerKindForName(name);
            if (kind != 0) m_tab->SetPlayer(color, kind, name);
        }
    }
    // From the end of a game that passes ended, play goes on where it is shown: the count
    // is left with its marks, and the side to move moves, the engine at once on its turn.
    record.GoOnAfterEnd();
    if (m_tab->ContestMode() == kModeAnalysis) m_tab->LeaveAnalysisMode();
    record.AddGameInPlay(root, 0);
    m_tab->SetContestMode(kModePlaying, false);
    record.SetClockRunning(true);
    return true;
}

bool ResumePlayCmd::IsEnabled() { return m_tab->Record().clock.GetClockState() != 1; }

void ResumePlayCmd::GetName(String8& name) const { name.AssignText("ResumePlayCmd"); }

// ----- ComputerPlayerCmd -----

ComputerPlayerCmd::ComputerPlayerCmd(GamesTab* tab, uint32_t flags, bool blackByProgram, bool whiteByProgram)
    : Command(tab, flags), m_byProgram{blackByProgram, whiteByProgram} {}

bool ComputerPlayerCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = current->Root();
    for (int color = 1; color <= 2; ++color) {
        bool wanted = m_byProgram[color - 1];
        if (wanted == record.IsComputerPlaying(color)) continue;
        record.SetComputerOff(color, !wanted);
        int id = color == 1 ? kIdPB : kIdPW;
        String8 name;
        root->GetText(id, name);
        int kind = 0;
        if (wanted) {
            kind = m_interface != nullptr ? m_interface->PlayerKindForName(name) : 0;
            if (kind == 0) {
                // The engines find the colour they play by its name in the game: a name no
                // player kind knows (none, or a person's) gives way to the built-in engine's,
                // or the engine would never answer.
                String8 engine;
                if (m_interface != nullptr) m_interface->PlayerNameForKind(1, false, engine);
                if (!engine.IsEmpty()) {
                    name = engine;
                    {
                        GameInfoChangeScope scope(root);
                        root->SetText(id, name);
                    }
                    m_tab->SetDirty(true);
                }
                kind = 1;
            }
        }
        m_tab->SetPlayer(color, kind, name);
    }
    if (m_byProgram[0] || m_byProgram[1]) {
        int size = root->BoardSize();
        int mainMinutes = 0, periodMoves = 0, periodMinutes = 0;
        GetTimeSettingsOption(size, GetIntOption(kOptTimeSpeed), mainMinutes, periodMoves, periodMinutes);
        for (int color = 1; color <= 2; ++color) {
            if (m_byProgram[color - 1] && record.clock.TimeLeftOf(color) == -1) {
                m_tab->SetClockFromPreset(color, mainMinutes, periodMoves, periodMinutes);
            }
        }
        record.AddGameInPlay(root, 0);
        // The engines answer only in a game being played: a record that was being replayed
        // must become one, as resuming play does.
        m_tab->SetContestMode(kModePlaying, false);
        record.SetClockRunning(true);
    }
    return true;
}

bool ComputerPlayerCmd::IsChecked() {
    GameContest& record = m_tab->Record();
    return record.IsComputerPlaying(1) == m_byProgram[0] && record.IsComputerPlaying(2) == m_byProgram[1];
}

void ComputerPlayerCmd::GetName(String8& name) const { name.AssignText("ComputerPlayerCmd"); }

// ----- ToggleComputerPlayerCmd -----

bool ToggleComputerPlayerCmd::Perform() {
    GameContest& record = m_tab->Record();
    bool black = record.IsComputerPlaying(1) != (m_color == 1);
    bool white = record.IsComputerPlaying(2) != (m_color == 2);
    ComputerPlayerCmd set(m_tab, kAsksChecked, black, white);
    return PerformThrough(m_interface, set);
}

bool ToggleComputerPlayerCmd::IsChecked() { return m_tab->Record().IsComputerPlaying(m_color); }

void ToggleComputerPlayerCmd::GetName(String8& name) const { name.AssignText("ToggleComputerPlayerCmd"); }

// ----- PlayComputerMoveCmd -----

bool PlayComputerMoveCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* before = record.CurrentNode();
    bool flag = false;
    int point = kNullPoint;
    record.GetComputerMove(flag, point);
    int color = m_tab->ProgramColor();
    if (before != nullptr && m_tab->IsSolving() && !m_tab->BrowsingInSolveMode() && !m_tab->SolutionReplay() &&
        record.ToPlay() == color) {
        CodedMove move;
        // An answer of the tree that the rules refuse is not played: it could end a line
        // that then counts as solved.
        if (PickResponseMove(before, color, GetIntOption(kOptRandomChoice) != 0, move, &m_tab->Board())) {
            int delay = GetIntOption(before->HasProperty(kIdC) ? kOptDelayAtComment : kOptDelayNoComment);
            if (gSystemHooks != nullptr) gSystemHooks->SleepMilliseconds(delay);
            bool created = false;
            Node* node = record.AddMove(move, true, nullptr, nullptr, &created);
            if (m_interface != nullptr) m_interface->PlaySound(1);
            if (node != nullptr) m_tab->GoToNode(node, true, -1);
        }
    }
    if (record.CurrentNode() != before) m_tab->AfterNodeChanged();
    return true;
}

void PlayComputerMoveCmd::UpdateViews() {
    if (m_interface != nullptr && !m_interface->PendingMoves().IsEmpty()) {
        m_interface->ShowNode(m_tab, false);
        return;
    }
    Command::UpdateViews();
}

void PlayComputerMoveCmd::GetName(String8& name) const { name.AssignText("PlayComputerMoveCmd"); }

// ----- Builders -----

namespace {

Command* BuildPlayPass(const CommandBuild& b) { return new PlayPassCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildResumePlay(const CommandBuild& b) { return new ResumePlayCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildComputerPlayer(const CommandBuild& b) {
    int packed = b.Int(0);
    return new ComputerPlayerCmd(b.Tab(), b.Flags(), (packed & 0xff) != 0, ((packed >> 8) & 0xff) != 0);
}
Command* BuildToggleComputerPlayer(const CommandBuild& b) {
    return new ToggleComputerPlayerCmd(b.Tab(), b.Flags(), b.Int(0));
}
Command* BuildStopSearch(const CommandBuild& b) { return new StopSearchCmd(b.Tab(), b.Flags()); }
Command* BuildPlayingUndo(const CommandBuild& b) { return new PlayingUndoCmd(b.Tab(), b.Flags(), b.Int(0)); }
Command* BuildSetTimeLeft(const CommandBuild& b) {
    return new SetTimeLeftCmd(b.Tab(), b.Flags(), b.Int(0), b.Int(1), b.Int(2), 0, 0, true);
}
Command* BuildResignQuery(const CommandBuild& b) { return new ResignQueryCmd(b.Tab(), b.Flags()); }

// The user's colour on the computer's turn in a game against it, running or paused; 0 when
// the colour to play is the user's (or both or neither colour is the computer's).
int UserColorOnComputersTurn(GamesTab* tab) {
    GameContest& record = tab->Record();
    const int toPlay = record.ToPlay();
    if (toPlay != 1 && toPlay != 2) return 0;
    auto computers = [&record](int color) {
        return (record.ComputerGameRunning() && record.IsComputerPlaying(color)) ||
               record.ComputerHoldsColorInGameShown(color);
    };
    const int other = toPlay ^ 3;
    return computers(toPlay) && !computers(other) ? other : 0;
}

// The resign question: OK (or the third answer of a frame) resigns and stops play. Asked
// on the computer's turn (while it thinks, or in the game paused there), the user's colour
// resigns all the same: the computer's colour never resigns but by its engine, and an
// answer the computer still thinks over is dropped with its player.
void AnswerResign(UserInterface& ui, const PendingAlert& alert, int answer) {
    if ((answer != 1 && answer != 3) || alert.document == nullptr) return;
    const int user = UserColorOnComputersTurn(alert.document);
    ResignCmd resign(alert.document, kAsksEnabled, false, user != 0, true, user);
    ui.Perform(&resign);
}

void AnswerAdjourn(UserInterface& ui, const PendingAlert& alert, int answer) {
    if (answer != 3 || alert.document == nullptr) return;
    AdjournCmd adjourn(alert.document, kAsksEnabled);
    ui.Perform(&adjourn);
}

}  // namespace

void RegisterPlayCommands() {
    SetCommandBuilder(CommandClass::PlayPassCmd, BuildPlayPass);
    SetCommandBuilder(CommandClass::StopSearchCmd, BuildStopSearch);
    SetCommandBuilder(CommandClass::ResumePlayCmd, BuildResumePlay);
    SetCommandBuilder(CommandClass::ComputerPlayerCmd, BuildComputerPlayer);
    SetCommandBuilder(CommandClass::ToggleComputerPlayerCmd, BuildToggleComputerPlayer);
    SetCommandBuilder(CommandClass::PlayingUndoCmd, BuildPlayingUndo);
    SetCommandBuilder(CommandClass::SetTimeLeftCmd, BuildSetTimeLeft);
    SetCommandBuilder(CommandClass::ResignQueryCmd, BuildResignQuery);
    SetAlertAnswer(kMessageResign, AnswerResign);
    SetAlertAnswer(kMessageAdjourn, AnswerAdjourn);
}
