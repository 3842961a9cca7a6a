/*
 * Holds what the list models share and forwards requests to the attached table; while there is
 * none, requests do nothing and selection queries answer false or -1. SetCurrentRow drives the
 * table and then the subclass's SelectRow, while ShowCurrentRow touches the table alone.
 */
#include "core/lists/kv_list_view.h"

#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/lists/native_list_view.h"

KvListView::KvListView(GamesTab* tab)
    : m_interface(UserInterface::Default()), m_columns(this), m_tab(tab) {}

KvListView::~KvListView() = default;

void KvListView::SetNativeListView(NativeListView* table) {
    if (table == m_native) return;
    // Set before ReadColumns, because AddColumn reaches the table through Native().
    m_native = table;
    if (table != nullptr) ReadColumns();
}

void KvListView::Reload() {
    if (m_native != nullptr) m_native->Reload();
}

void KvListView::ReloadRow(int row) {
    if (m_native != nullptr) m_native->ReloadRow(row);
}

void KvListView::ScrollRowToVisible(int row) {
    if (m_native != nullptr) m_native->ScrollRowToVisible(row);
}

void KvListView::SelectAll() {
    if (m_native != nullptr) m_native->SelectAll();
}

void KvListView::SetCurrentRow(int row) {
    if (row == m_currentRow) return;
    // Stored before the table is driven, so that a call coming back for the same row ends at the
    // check above.
    m_currentRow = row;
    if (row >= 0 && m_native != nullptr && row < RowCount() && !m_native->IsRowSelected(row)) {
        m_native->SelectRow(row);
        m_native->ScrollRowToVisible(row);
    }
    SelectRow(row);
}

void KvListView::ShowCurrentRow() {
    if (m_native == nullptr || !IsValidRow(m_currentRow) || m_native->IsRowSelected(m_currentRow)) return;
    m_native->SelectRow(m_currentRow);
    m_native->ScrollRowToVisible(m_currentRow);
}

int KvListView::FirstSelectedRow() {
    if (m_native == nullptr) return -1;
    const int count = RowCount();
    // Asks the table row by row, so the lowest selected row wins.
    for (int row = 0; row < count; ++row) {
        if (m_native->IsRowSelected(row)) return row;
    }
    return -1;
}

bool KvListView::IsRowSelected(int row) {
    if (m_native == nullptr || row < 0 || row >= RowCount()) return false;
    return m_native->IsRowSelected(row);
}
