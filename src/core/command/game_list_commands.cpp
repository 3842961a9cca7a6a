/*
 * Moves a tab between the games of its list and deletes or marks games there. The next and random
 * commands only choose an index and hand it to GoToGameCmd, which makes the move and then sets the
 * tab's mode. Deletions end in DeleteListed, which steps off the current game if it is among those
 * to go. When the tab asks first, the roots wait in its pending list until the alert's answer
 * turns them into a DeleteGamesCmd. The registration at the end connects alert answers and command
 * classes to this code, so it has to run before either is used.
 */
#include "core/command/game_list_commands.h"

#include <algorithm>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/command/alert_messages.h"
#include "core/command/command_factory.h"
#include "core/command/game_target.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kAlertSwitchWhilePlaying = 580;

// Tabs of these types keep their contest mode when GoToGameCmd changes the game.
bool IsProblemTab(int type) { return type == kTabProblems || type == kTabTutorial; }

// Gives 0 without a current node, so stepping from there starts at the first row.
int CurrentListIndex(GamesTab* tab) {
    Node* current = tab->Record().CurrentNode();
    if (current == nullptr) return 0;
    return tab->Games().IndexOf(current, false, tab->Record().GameIndex());
}

// Deletes the games at the indices, leaving the current game first when it is one of them.
void DeleteListed(GamesTab* tab, const List& indices) {
    if (indices.IsEmpty()) return;
    GameContest& record = tab->Record();
    Node* current = record.CurrentNode();
    if (current != nullptr) {
        for (int i = 0; i < indices.Count(); ++i) {
            // Roots are compared because the current node may lie anywhere in its tree.
            if (tab->Games().At(int(indices.GetAt(i)))->Root() == current->Root()) {
                tab->GoToNode(nullptr, true, -1);
                break;
            }
        }
    }
    tab->DeleteGames(indices);
    record.AfterNodeChange(false);
    tab->AfterNodeChanged();
}

}  // namespace

// ----- GoToGameCmd -----

GoToGameCmd::GoToGameCmd(GamesTab* tab, uint32_t flags, GamesArray* games, int index, bool toEnd, bool toRoot,
                         bool loadStoredMoves)
    : Command(tab, flags),
      m_games(games),
      m_index(index),
      m_toEnd(toEnd),
      m_toRoot(toRoot),
      m_loadStoredMoves(loadStoredMoves) {}

// Returns false without a move when the index is outside the list, when the tab already shows that
// game, or when a running server game would be left. Otherwise it picks a node, goes there and
// adjusts the mode.
bool GoToGameCmd::Perform() {
    GamesArray& games = m_games != nullptr ? *m_games : m_tab->Games();
    // Asked for a game outside the list (the previous game of a hidden current game).
    if (m_index < 0 || m_index >= games.Count()) return false;
    GameContest& record = m_tab->Record();
    Node* entry = games.At(m_index);
    if (entry == nullptr) return false;
    Node* root = entry->Root();
    if (m_loadStoredMoves && root->HasStoredMoveCount()) {
        m_tab->GoToNode(nullptr, true, m_index);
        root->LoadStoredMoves(false);
    }
    // Read only after the loading step above, which may have left the node that was current
    // before.
    Node* current = record.CurrentNode();
    if (current != nullptr && current->Root() == root) {
        int currentIndex = record.GameIndex();
        // Being in the same tree normally means there is nothing to do. The exception is a list
        // with match records, where two rows can show one game: going from row 4 to row 7 of the
        // same game continues if their match values differ.
        if (m_index == currentIndex || m_index < 0 || currentIndex >= games.Count() || currentIndex < 0 ||
            !games.HasMatchRecords() || games.MatchAt(m_index).value == games.MatchAt(currentIndex).value) {
            return false;
        }
    }
    // The node to show by the tab type (the match position in the matching tab).
    Node* target = GoToGameTarget(m_tab->TabType(), games, m_index, m_toEnd, m_toRoot);
    if (target == nullptr) target = root;
    // When the target is already current the move is skipped, but the mode below is still set.
    if (target != record.CurrentNode()) {
        // Only a change to another game is refused; moving within the game being played is not.
        // The test stands before GoToNode so that a refusal leaves the tab on its node.
        if (current != nullptr && current->Root() != root && m_tab->ContestMode() == kModePlaying &&
            m_tab->TabType() == kTabServer) {
            PostAlert(kAlertSwitchWhilePlaying, 0, true);
            return false;
        }
        m_tab->GoToNode(target, true, m_index);
        m_tab->AfterNodeChanged();
    }
    if (m_tab->TabType() == kTabGames) {
        double score = 0;
        bool byResignation = false;
        // Only whether there is a winner matters here; the score and the resignation flag are not
        // used further.
        if (root->AsRoot()->Winner(score, byResignation) != 0) m_tab->NoteFinishedGame(root);
    }
    if (!IsProblemTab(m_tab->TabType()) && m_tab->ContestMode() != kModeGuessing) {
        // A game that names the program goes on; its engines start later, only from
        // their stored command lines.
        bool over = root->ProgramPlayerColor() == 0 || root->HasProperty(kIdRE);
        m_tab->SetContestMode(over ? kModeReplaying : kModePlaying, false);
    }
    return true;
}

void GoToGameCmd::GetName(String8& name) const { name.AssignText("GoToGameCmd"); }

// ----- GoToNextGameCmd -----

GoToNextGameCmd::GoToNextGameCmd(GamesTab* tab, uint32_t flags, bool previous, bool toEnd, bool toRoot)
    : Command(tab, flags), m_previous(previous), m_toEnd(toEnd), m_toRoot(toRoot) {}

// Wraps at both ends: with 5 visible games, next from index 4 gives 0 and previous from 0 gives 4.
// Should the current index be -1, next gives 0, while previous gives -2, which GoToGameCmd turns
// down.
bool GoToNextGameCmd::Perform() {
    int visible = m_tab->Games().VisibleCount();
    int index = CurrentListIndex(m_tab);
    int target;
    if (m_previous) {
        target = index == 0 ? visible - 1 : index - 1;
    } else {
        target = index >= visible - 1 ? 0 : index + 1;
    }
    GoToGameCmd go(m_tab, m_flags | kWorksWithoutGame, nullptr, target, m_toEnd, m_toRoot, true);
    return PerformThrough(m_interface, go);
}

// With a single visible game, wrapping would only lead back to it.
bool GoToNextGameCmd::IsEnabled() { return m_tab->Games().VisibleCount() > 1; }

void GoToNextGameCmd::GetName(String8& name) const { name.AssignText("GoToNextGameCmd"); }

// ----- GoToRandomGameCmd -----

GoToRandomGameCmd::GoToRandomGameCmd(GamesTab* tab, uint32_t flags, bool toEnd, bool toRoot)
    : Command(tab, flags), m_toEnd(toEnd), m_toRoot(toRoot) {}

bool GoToRandomGameCmd::Perform() {
    List unsolved;
    m_tab->UnsolvedGameIndices(unsolved);
    // With nothing unsolved the target is the current game, or the first row when there is no
    // current node, rather than a random one.
    int target = unsolved.IsEmpty() ? CurrentListIndex(m_tab) : int(unsolved.RandomElement());
    GoToGameCmd go(m_tab, m_flags | kWorksWithoutGame, nullptr, target, m_toEnd, m_toRoot, true);
    return PerformThrough(m_interface, go);
}

bool GoToRandomGameCmd::IsEnabled() { return m_tab->Games().VisibleCount() > 1; }

void GoToRandomGameCmd::GetName(String8& name) const { name.AssignText("GoToRandomGameCmd"); }

// ----- DeleteGameCmd -----

DeleteGameCmd::DeleteGameCmd(GamesTab* tab, uint32_t flags, int index, bool selected, bool confirmed)
    : Command(tab, flags), m_index(index), m_selected(selected), m_confirmed(confirmed) {}

// A selection is looked up among the visible rows only, while a single index may be any row of the
// list. Either way CanDeleteGame has the last word, so the result can be empty.
void DeleteGameCmd::Collect(List& indices) const {
    indices.Clear();
    GamesArray& games = m_tab->Games();
    if (m_selected) {
        for (int i = 0; i < games.VisibleCount(); ++i) {
            if (games.IsGameSelected(i) && m_tab->CanDeleteGame(i)) indices.Append(i);
        }
    } else if (m_index >= 0 && m_index < games.Count() && m_tab->CanDeleteGame(m_index)) {
        indices.Append(m_index);
    }
}

bool DeleteGameCmd::Perform() {
    List indices;
    Collect(indices);
    if (!m_tab->ConfirmsDelete() || m_confirmed) {
        DeleteListed(m_tab, indices);
        return true;
    }
    // The question keeps the games themselves: the list may be filtered again before
    // the answer comes, and its indices then name other games.
    ListOf<Node>& pending = m_tab->PendingDeletion();
    // A new question replaces the games of an earlier unanswered one. Returning true below means
    // that the question was posted, not that anything is deleted yet.
    pending.Clear();
    for (int i = 0; i < indices.Count(); ++i) pending.Append(m_tab->Games().At(int(indices.GetAt(i)))->Root());
    PostDocumentAlertKind2(m_tab, kMessageDeleteGames, String8(), m_index, true);
    return true;
}

// At least two games must be listed. With a selection, a deletable current game settles the answer
// at once; otherwise index -1 is checked before the pass over the rows.
bool DeleteGameCmd::IsEnabled() {
    if (m_tab->Record().CurrentNode() == nullptr || m_tab->Games().Count() < 2) return false;
    if (m_selected) {
        if (m_tab->CanDeleteGame(CurrentListIndex(m_tab))) return true;
        if (!m_tab->CanDeleteGame(-1)) return false;
    }
    List indices;
    Collect(indices);
    return !indices.IsEmpty();
}

void DeleteGameCmd::GetName(String8& name) const { name.AssignText("DeleteGameCmd"); }

// ----- DeleteOneGameCmd -----

DeleteOneGameCmd::DeleteOneGameCmd(GamesTab* tab, uint32_t flags, int index) : Command(tab, flags), m_index(index) {}

bool DeleteOneGameCmd::Perform() {
    // DeleteListed follows each index straight to its game, so an index outside the list has to
    // stop here.
    if (m_index < 0 || m_index >= m_tab->Games().Count()) return false;
    List indices;
    indices.Append(m_index);
    DeleteListed(m_tab, indices);
    // The other delete commands here leave the filter as it is; this one applies it again once the
    // game is gone.
    m_tab->Games().ApplyFilter();
    return true;
}

bool DeleteOneGameCmd::IsEnabled() { return m_tab->CanDeleteGame(m_index); }

void DeleteOneGameCmd::GetName(String8& name) const { name.AssignText("DeleteOneGameCmd"); }

// ----- DeleteGamesCmd -----

DeleteGamesCmd::DeleteGamesCmd(GamesTab* tab, uint32_t flags, const ListOf<Node>& roots) : Command(tab, flags) {
    // The command needs its own list of roots, since CommandForDeleteAnswer empties the tab's
    // pending list right after building it.
    for (Node* root : roots) m_roots.Append(root);
}

DeleteGamesCmd::~DeleteGamesCmd() { m_roots.Clear(); }

bool DeleteGamesCmd::Perform() {
    GamesArray& games = m_tab->Games();
    List indices;
    // Looks up the rows as they stand now, by root, so reordering or filtering since the question
    // does not change which games go. A root that is no longer listed matches nothing.
    for (int i = 0; i < games.Count(); ++i) {
        Node* entry = games.At(i);
        if (entry != nullptr && m_roots.Contains(entry->Root()) && m_tab->CanDeleteGame(i)) indices.Append(i);
    }
    DeleteListed(m_tab, indices);
    return true;
}

bool DeleteGamesCmd::IsEnabled() { return !m_roots.IsEmpty(); }

void DeleteGamesCmd::GetName(String8& name) const { name.AssignText("DeleteGamesCmd"); }

std::unique_ptr<Command> CommandForDeleteAnswer(GamesTab* tab) {
    if (tab == nullptr || tab->PendingDeletion().IsEmpty()) return nullptr;
    auto command = std::make_unique<DeleteGamesCmd>(tab, kAsksEnabled | kUpdatesGamesList, tab->PendingDeletion());
    // Has to follow the construction above, which copies the roots. Once the list is empty, a
    // second answer yields no command.
    tab->PendingDeletion().Clear();
    return command;
}

// ----- MarkGameCmd -----

MarkGameCmd::MarkGameCmd(GamesTab* tab, uint32_t flags, int index, int propertyId, bool selected)
    : Command(tab, flags), m_index(index), m_propertyId(propertyId), m_selected(selected) {}

bool MarkGameCmd::Perform() {
    GamesArray& games = m_tab->Games();
    List indices;
    if (m_selected) {
        for (int i = 0; i < games.VisibleCount(); ++i) {
            if (games.IsGameSelected(i)) indices.Append(i);
        }
    } else if (m_index >= 0 && m_index < games.Count()) {
        indices.Append(m_index);
    }
    // A matching list shows a game once per match: mark each game once, or a second row
    // of it would clear the mark the first set.
    ListOf<Node> marked;
    games.GamesOf(indices, marked);
    for (Node* root : marked) {
        GameInfoChangeScope scope(root);
        // Read before both marks are removed. Marking CH on a game that has HO finds no CH, clears
        // both and sets CH; marking CH again finds it and only clears. An id of 0 counts as
        // present, so nothing is set.
        bool had = m_propertyId == 0 || root->HasProperty(m_propertyId);
        root->RemovePropertyId(kIdHO);
        root->RemovePropertyId(kIdCH);
        // The marks exclude each other, and the same mark again clears it.
        if (!had) root->SetInt(m_propertyId, 1);
    }
    m_tab->SetDirty(true);
    return true;
}

void MarkGameCmd::GetName(String8& name) const { name.AssignText("MarkGameCmd"); }

// ----- NewFileCmd -----

bool NewFileCmd::Perform() {
    PostAlertText(String8("NewFileCmd::Perform: Not Yet Implemented"), 1, true);
    return false;
}

void NewFileCmd::GetName(String8& name) const { name.AssignText("NewFileCmd"); }

// ----- Builders -----

namespace {

// The argument numbers follow the constructor's order after tab and flags: previous, toEnd,
// toRoot.
Command* BuildGoToNextGame(const CommandBuild& b) {
    return new GoToNextGameCmd(b.Tab(), b.Flags(), b.Bool(0), b.Bool(1), b.Bool(2));
}
Command* BuildGoToRandomGame(const CommandBuild& b) {
    return new GoToRandomGameCmd(b.Tab(), b.Flags(), b.Bool(0), b.Bool(1));
}
// The confirmed flag is fixed to false, so a command built here still asks when the tab wants a
// question.
Command* BuildDeleteGame(const CommandBuild& b) {
    return new DeleteGameCmd(b.Tab(), b.Flags(), b.Int(0), b.Bool(1), false);
}
Command* BuildMarkGame(const CommandBuild& b) {
    return new MarkGameCmd(b.Tab(), b.Flags(), b.Int(0), b.Int(1), b.Bool(2));
}

// OK to the delete question: exactly the games that were asked about go.
void AnswerDeleteGames(UserInterface& ui, const PendingAlert& alert, int answer) {
    // Any answer but 1 leaves the pending games in the tab, where the next delete question
    // replaces them.
    if (answer != 1 || alert.document == nullptr) return;
    std::unique_ptr<Command> command = CommandForDeleteAnswer(alert.document);
    if (command != nullptr) ui.Perform(command.get());
}

// OK to the next-game question: the next game of the list, at its start.
void AnswerNextGame(UserInterface& ui, const PendingAlert& alert, int answer) {
    if (answer != 1 || alert.document == nullptr) return;
    // From the last visible game this wraps round to the first.
    GoToNextGameCmd next(alert.document, kAsksEnabled, false, false, true);
    ui.Perform(&next);
}

}  // namespace

// GoToGameCmd and DeleteGamesCmd get no builder here; the code above constructs them directly.
void RegisterGameListCommands() {
    SetAlertAnswer(kMessageDeleteGames, AnswerDeleteGames);
    SetAlertAnswer(kMessageNextGame, AnswerNextGame);
    SetCommandBuilder(CommandClass::GoToNextGameCmd, BuildGoToNextGame);
    SetCommandBuilder(CommandClass::GoToRandomGameCmd, BuildGoToRandomGame);
    SetCommandBuilder(CommandClass::DeleteGameCmd, BuildDeleteGame);
    SetCommandBuilder(CommandClass::MarkGameCmd, BuildMarkGame);
}
