/*
 * Presents the visible games of the tab's array as rows and keeps the table's selection, the
 * current row and the node shown by the record in step. Selections and double clicks leave as
 * commands through the user interface; notices from the array come back through the observer
 * methods and reload rows or move the selection. The current row and m_hearingCurrentGame stop the
 * circle in which a selection changes the game and the change of game selects a row. GameEditing's
 * two calls share m_savedNode, and GameRemoving leaves m_pendingIndex for GamesRemoved.
 */
#include "core/lists/kv_games_view.h"

#include <algorithm>

#include "core/board/point_text.h"
#include "core/command/filter_commands.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/lists/native_list_view.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/ui_busy_scope.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

namespace {

constexpr int kColumnRowNumber = 166;
constexpr int kColumnMatchCount = 168;
constexpr int kColumnNextMove = 169;
constexpr int kColumnMatchedPlayer = 170;
constexpr int kColumnOtherPlayer = 171;
constexpr int kShowGameInfoCommand = 4072;
constexpr uint32_t kListCommandFlags = kWorksWithoutGame;
constexpr uint32_t kFilterCommandFlags = kWorksWithoutGame | kAsksChecked | kUpdatesGamesList;
constexpr int kNoPoint = 381;

}  // namespace

KvGamesView::KvGamesView(GamesTab* tab) : KvListView(tab), GamesArrayObserver(&tab->Games()) {}

KvGamesView::~KvGamesView() = default;

// ----- KvListView -----

void KvGamesView::CellText(int row, int columnId, String8& text) {
    text.Clear();
    if (row >= Games().VisibleCount()) return;
    const bool produced = CellTextById(row, columnId, text);
    // CellTextById has no text for the row number, so it is made here, counting from 1: row 0
    // shows 1.
    if (columnId == kColumnRowNumber && !produced) text.AppendInt(row + 1);
}

// Does not add the row number, which only CellText does, and does not clear the text first: for an
// invalid row it stays as it was.
void KvGamesView::CellTextAtIndex(int row, int columnIndex, String8& text) {
    CellTextById(row, m_columns.IdAt(columnIndex), text);
}

bool KvGamesView::CellTextById(int row, int columnId, String8& text) {
    if (!IsValidRow(row)) return false;
    GamesArray& games = Games();
    const Node* root = games.At(row)->Root();
    // The row number and the ids 168 to 171 are worked out by the list, so they are not looked up
    // as properties of the root. A property the root lacks falls through to the default case and
    // gives false.
    if (columnId != kColumnRowNumber && (columnId < kColumnMatchCount || columnId > kColumnOtherPlayer) &&
        root->GetPropText(columnId, text, false)) {
        return true;
    }
    const bool matches = games.HasMatchRecords();
    const MatchInGame match = games.MatchAt(row);
    switch (columnId) {
        case kColumnMatchCount:
            text.Clear();
            text.AppendInt(matches ? match.SignedCount() : 0);
            return true;
        case kColumnMatchedPlayer:
        case kColumnOtherPlayer: {
            // Without match records the matched player is simply Black and the other one White.
            int color = columnId == kColumnMatchedPlayer ? 1 : 2;
            if (matches) {
                const int swap = match.transform.ColourSwap() ? 1 : 0;
                // The colour flag is turned round when the match was found with colours swapped:
                // flag 0 with a swap gives 1 + (0 ^ 1) = 2, White. The XOR with 3 then exchanges 1
                // and 2 for the other player's column.
                color = 1 + (match.ColorFlag() ^ swap);
                if (columnId == kColumnOtherPlayer) color ^= 3;
            }
            text.Clear();
            root->GetText(color == 1 ? kIdPB : kIdPW, text);
            TranslateGameInfo(text, true);
            return true;
        }
        case kColumnNextMove: {
            text.Clear();
            const int point = matches ? match.NextPoint() : 0;
            if (!matches || point == kNoPoint || point == 0) {
                text.AppendChar('-');
            } else {
                int size = 19;
                root->TryGetInt(kIdSZ, size);
                PointToText(Point(point), text, size);
            }
            // The mark follows whatever was written above, so a match elsewhere without a next
            // point reads "--".
            if (matches && match.Elsewhere()) text.AppendChar('-');
            return true;
        }
        default: return false;
    }
}

void KvGamesView::Resort() {
    UIBusyScope busy;
    GamesArray& games = Games();
    // The keys have to be in the array before it sorts. The busy scope lasts to the end of the
    // method, so it also covers preparing the shown game again.
    games.SetSortKeys(m_columns.SortKeys());
    games.SortIfNeeded();
    // The shown game is prepared again: side to play, auto replay, watermark.
    m_tab->AfterNodeChanged();
    m_tab->Record().AfterNodeChange(true);
}

void KvGamesView::SelectRow(int row) {
    // A table that loses its selection reports -1, which leaves the shown game alone.
    if (row < 0 || row >= RowCount()) return;
    // The record told of this game and is moving to it already: no second move.
    if (m_hearingCurrentGame) return;
    // The row is current from now on: the notice of the change of game it causes
    // finds it so and stops there.
    m_currentRow = row;
    GoToGame(row);
}

void KvGamesView::DefaultAction() {
    if (m_interface != nullptr) m_interface->PerformCommandId(kShowGameInfoCommand, m_tab, false);
}

bool KvGamesView::IsValidRow(int row) { return row >= 0 && row < Games().VisibleCount(); }

int KvGamesView::RowCount() { return Games().VisibleCount(); }

void KvGamesView::ReadColumns() {
    const String8 text(m_tab->GamesColumns());
    m_columns.ReadColumns(text);
}

void KvGamesView::HeaderClicked(int columnId) {
    m_columns.ToggleSortKey(columnId);
    Resort();
}

void KvGamesView::RowDoubleClicked(int row) {
    if (!IsValidRow(row)) return;
    const Node* root = Games().At(row)->Root();
    String8 black, white;
    // The filter gets the names as the root gives them, without the TranslateGameInfo step that
    // the player cells go through.
    root->GetText(kIdPB, black);
    root->GetText(kIdPW, white);
    FilterPlayersCmd command(m_tab, kFilterCommandFlags, black, white);
    if (m_interface != nullptr) m_interface->Perform(&command);
}

void KvGamesView::GoToGame(int index) {
    // The command lives on the stack and is gone when this method returns, so it is valid only
    // during Perform.
    GoToGameCmd command(m_tab, kListCommandFlags, &Games(), index, true, false, true);
    if (m_interface != nullptr) m_interface->Perform(&command);
}

void KvGamesView::GoToNode(Node* node) {
    GoToNodeCmd command(m_tab, kListCommandFlags, node);
    if (m_interface != nullptr) m_interface->Perform(&command);
}

// ----- GamesArrayObserver -----

void KvGamesView::GameChanged(int index) { ReloadRow(index); }

void KvGamesView::RangeChanged(int first, int last) {
    m_tab->Record().SyncGameIndex();
    if (m_native != nullptr) {
        // With 10 games a range of 0 to 9 reloads the whole table, while 0 to 8 goes row by row
        // below.
        if (first <= 0 && last >= Games().Count() - 1) {
            // Every entry changed: a list filled without notices (the matching search)
            // tells only this, and its number of rows may differ from the table's.
            KvListView::Reload();
            SyncSelection();
            return;
        }
        // Rows past the visible part are not in the table.
        last = std::min(last, RowCount() - 1);
        // Both ends are clamped: with 5 visible rows a range of 3 to 8 reloads rows 3 and 4.
        for (int row = std::max(first, 0); row <= last; ++row) m_native->ReloadRow(row);
    }
    SyncSelection();
}

void KvGamesView::CountChanged(int) {
    KvListView::Reload();
    // A current row that fell off the end is forgotten without a move to another game, since
    // SelectRow turns -1 away.
    if (m_currentRow != -1 && m_currentRow >= RowCount()) {
        m_currentRow = -1;
        SelectRow(-1);
    }
}

void KvGamesView::CurrentGameChanged(int index) {
    const bool hearing = m_hearingCurrentGame;
    // SetCurrentRow ends in SelectRow, which would send a command for a game the record is already
    // moving to; the flag holds that back. The earlier value is restored instead of false, so that
    // a nested notice does not lift the guard of the outer one.
    m_hearingCurrentGame = true;
    SetCurrentRow(index);
    m_hearingCurrentGame = hearing;
}

bool KvGamesView::IsGameSelected(int index) { return IsValidRow(index) && IsRowSelected(index); }

void KvGamesView::NodeAdded(Node* node, bool created) {
    if (node == nullptr) return;
    Node* current = m_tab->Record().CurrentNode();
    // A node that is not a son of the current node is followed only when it was newly created.
    if (node->Father() != current && !created) return;
    Node* target = node;
    // A created node that already has sons brought a line of play with it, so the move goes on to
    // a leaf, or to the node itself when the step finds none.
    if (created && node->FirstSon() != nullptr) {
        Node* leaf = node->Step(kStepNextLeaf);
        if (leaf != nullptr) target = leaf;
    }
    GoToNode(target);
}

void KvGamesView::GameAdded(bool flag, Node* node) {
    if (node == nullptr) return;
    GameContest& contest = m_tab->Record();
    if (flag) {
        contest.RemoveGameInPlay(node->Root());
        contest.SetClockRunning(false);
        return;
    }
    // When the game is not taken into play, neither the filter nor the move happens.
    if (!contest.AddGameInPlay(node->Root(), 0)) return;
    FilterGamesCmd filter(m_tab, kFilterCommandFlags, false, false);
    if (m_interface != nullptr) m_interface->Perform(&filter);
    GoToNode(node);
}

void KvGamesView::GameEditing(Node* node, bool begin) {
    GameRecord& record = m_tab->Record();
    if (begin) {
        Node* current = record.CurrentNode();
        // Nothing is saved when the shown node lies outside the edited subtree, and the closing
        // call then does nothing.
        if (node == nullptr || current == nullptr || !current->IsInSubtreeOf(node)) return;
        // A bare pointer: the node has to exist still when the closing call selects it again.
        m_savedNode = current;
        record.SelectNode(node->Father(), true, -1);
        return;
    }
    if (m_savedNode == nullptr) return;
    Node* saved = m_savedNode;
    // Cleared before the move, so that whatever SelectNode sets off finds no saved node.
    m_savedNode = nullptr;
    record.SelectNode(saved, true, -1);
}

void KvGamesView::GameRemoving(Node* node, int index) {
    Node* current = m_tab->Record().CurrentNode();
    if (node == nullptr || current == nullptr || !current->IsInSubtreeOf(node)) return;
    Node* father = node->Father();
    GoToNode(father);
    // Only the removal of a root, which has no father, leaves an index to GamesRemoved. The
    // smallest one is kept, and -1 means none, so it must not enter the minimum: 7 and then 4
    // leaves 4.
    if (father == nullptr) m_pendingIndex = m_pendingIndex == -1 ? index : std::min(m_pendingIndex, index);
}

void KvGamesView::GamesRemoved() {
    if (m_pendingIndex == -1) return;
    // The game that moved into the gap is shown, or the last visible one: after removing index 9
    // of ten games, min(9, 8) gives 8. With no visible game left the index is -1 and a null node
    // is selected.
    const int index = std::min(m_pendingIndex, Games().VisibleCount() - 1);
    m_pendingIndex = index;
    Node* show = index >= 0 ? GameStartNode(Games().At(index)->Root()) : nullptr;
    m_tab->Record().SelectNode(show, true, -1);
    // Reset only after SelectNode, so that PendingIndex gives the clamped index while the
    // selection runs.
    m_pendingIndex = -1;
}

void KvGamesView::GameInfoChanged(Node* root) {
    if (root == nullptr || !root->IsRoot()) return;
    const int index = Games().IndexOf(root, false, -1);
    if (index >= 0) GameChanged(index);
}

void KvGamesView::CurrentNodeChanged(Node*) { SyncSelection(); }

void KvGamesView::SyncSelection() {
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr) return;
    const int index = Games().IndexOf(current, false, -1);
    if (index >= 0 && index < RowCount()) {
        // Stops repeated notices for moves within one game from selecting its row again.
        if (m_native != nullptr && m_native->IsRowSelected(index)) return;
        CurrentGameChanged(index);
        return;
    }
    // The shown game is not among the visible ones, so the first visible game is made current by a
    // command.
    if (Games().VisibleCount() > 0 && RowCount() > 0) GoToGame(0);
}

// Unlike SyncSelection, this sets the current row even when the table already shows it selected,
// and never falls back to the first game.
void KvGamesView::FollowCurrentGame() {
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr) return;
    const int index = Games().IndexOf(current, false, -1);
    if (index >= 0 && index < RowCount()) CurrentGameChanged(index);
}
