#include "core/command/scoring_commands.h"

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/mark_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

bool EndedByResignation(const GoBoard& board) { return board.LastMoveRecord().point == kResign; }

}  // namespace

bool CountFinishedGame(GamesTab& tab) {
    const GoBoard& board = tab.Board();
    if (tab.Record().CurrentNode() == nullptr || !board.IsGameOver(true) || EndedByResignation(board)) return false;
    tab.Record().UpdateScoringAt(true, false);
    tab.EnterGameEndScoring();
    return true;
}

// ----- ScoringDoneCmd -----

bool ScoringDoneCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    // Done writes the count: a finished game shown without one is counted now, as it
    // would have been at its last pass.
    if (!current->HasProperty(kIdTB) && !current->HasProperty(kIdTW) && !current->HasProperty(kIdV)) {
        CountFinishedGame(*m_tab);
    }
    Node* root = current->Root();
    String8 resultBefore, resultAfter;
    const bool hadResult = root->GetText(kIdRE, resultBefore);
    int scoreBefore = 0, scoreAfter = 0;
    const bool hadScore = current->TryGetInt(kIdV, scoreBefore);
    // At the end of the main line the territory decides, whatever RE said before; but a
    // resignation ended the game, and territory shown on its last position (the search's
    // estimate) is no result.
    if (!EndedByResignation(m_tab->Board())) {
        record.RecordResult(current->IsOnMainLine() && current->FirstSon() == nullptr);
    }
    // The result is part of the file: it must not be lost on closing.
    if (root->GetText(kIdRE, resultAfter) != hadResult || !(resultAfter == resultBefore) ||
        current->TryGetInt(kIdV, scoreAfter) != hadScore || scoreAfter != scoreBefore) {
        m_tab->SetDirty(true);
    }
    record.RemoveGameInPlay(root);
    m_tab->FinishScoring();
    m_tab->SetToPlay(record.ToPlay());
    return true;
}

void ScoringDoneCmd::GetName(String8& name) const { name.AssignText("ScoringDoneCmd"); }

// ----- ScoringUndoCmd -----

bool ScoringUndoCmd::Perform() {
    DeleteAllMarksCmd marks(m_tab, kAsksEnabled, true);
    return PerformThrough(m_interface, marks);
}

bool ScoringUndoCmd::IsEnabled() { return m_tab->ContestMode() == kModeAnalysis; }

void ScoringUndoCmd::GetName(String8& name) const { name.AssignText("ScoringUndoCmd"); }

// ----- Builders -----

namespace {

Command* BuildScoringDone(const CommandBuild& b) { return new ScoringDoneCmd(b.Tab(), b.Flags()); }
Command* BuildScoringUndo(const CommandBuild& b) { return new ScoringUndoCmd(b.Tab(), b.Flags()); }

}  // namespace

void RegisterScoringCommands() {
    SetCommandBuilder(CommandClass::ScoringDoneCmd, BuildScoringDone);
    SetCommandBuilder(CommandClass::ScoringUndoCmd, BuildScoringUndo);
}
