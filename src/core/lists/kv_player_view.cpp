/*
 * Presents the tab's visible players as rows and turns header clicks into sorts and double clicks
 * into filter commands. The player array is reached through the tab on each call, and the view
 * observes it from construction to destruction. Its notices reload single rows or the whole table.
 */
#include "core/lists/kv_player_view.h"

#include <algorithm>

#include "core/collection/player_array.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/lists/native_list_view.h"

namespace {

constexpr int kColumnRowNumber = 166;
constexpr int kDefaultActionCommand = 4622;
constexpr uint32_t kFilterCommandFlags = kWorksWithoutGame | kAsksChecked | kUpdatesGamesList;

}  // namespace

KvPlayerView::KvPlayerView(GamesTab* tab) : KvListView(tab) { Attach(&tab->Group().players); }

KvPlayerView::~KvPlayerView() { Detach(); }

PlayerArray& KvPlayerView::PlayersList() const { return m_tab->Group().players; }

void KvPlayerView::CellText(int row, int columnId, String8& text) {
    text.Clear();
    if (!IsValidRow(row)) return;
    const bool produced = PlayersList().CellText(row, columnId, text);
    // The array may supply the row number itself; otherwise it is the row counted from 1.
    if (columnId == kColumnRowNumber && !produced) text.AppendInt(row + 1);
}

void KvPlayerView::CellTextAtIndex(int row, int columnIndex, String8& text) {
    if (!IsValidRow(row)) return;
    PlayersList().CellText(row, m_columns.IdAt(columnIndex), text);
}

// The flag works in opposite directions: it raises 31 to 34 on a server tab and lowers 28 to 25 on
// the others.
int KvPlayerView::ListMetric(bool flag) {
    if (m_tab->TabType() == kTabServer) return 31 + 3 * (flag ? 1 : 0);
    return flag ? 25 : 28;
}

void KvPlayerView::Resort() {
    PlayerArray& players = PlayersList();
    players.SetSortKeys(m_columns.SortKeys());
    // Marked on each call, so that a click on a header asks for a sort even when no player has
    // changed.
    players.SetNeedsSorting();
    players.Sort();
}

void KvPlayerView::DefaultAction() {
    if (m_interface != nullptr) m_interface->PerformCommandId(kDefaultActionCommand, m_tab, false);
}

bool KvPlayerView::IsValidRow(int row) { return row >= 0 && row < PlayersList().VisibleCount(); }

int KvPlayerView::RowCount() { return PlayersList().VisibleCount(); }

void KvPlayerView::ReadColumns() {
    const String8 text(m_tab->PlayersColumns());
    m_columns.ReadColumns(text);
}

void KvPlayerView::HeaderClicked(int columnId) {
    m_columns.ToggleSortKey(columnId);
    Resort();
}

void KvPlayerView::RowDoubleClicked(int row) {
    if (!IsValidRow(row)) return;
    String8 name;
    PlayersList().PlayerName(row, name);
    FilterPlayerCmd command(m_tab, kFilterCommandFlags, name);
    if (m_interface != nullptr) m_interface->Perform(&command);
}

void KvPlayerView::PlayerChanged(int index) { ReloadRow(index); }

void KvPlayerView::RangeChanged(int first, int last) {
    if (m_native == nullptr) return;
    // Rows past the visible part are not in the table: with 6 visible players a range of 2 to 9
    // reloads rows 2 to 5.
    last = std::min(last, RowCount() - 1);
    for (int row = std::max(first, 0); row <= last; ++row) m_native->ReloadRow(row);
}

void KvPlayerView::CountChanged(int) { Reload(); }

bool KvPlayerView::IsPlayerSelected(int index) { return IsValidRow(index) && IsRowSelected(index); }
