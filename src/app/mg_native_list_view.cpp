/*
 * Carries out a list model's requests on the host's Qt table view and answers its questions about
 * rows and selection. Rows and columns go through the host's table model, while selecting goes
 * back to the host, which can tell such changes from the user's. The host's table and table model
 * must exist for this object's whole life, its destructor included.
 */
#include "app/mg_native_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "app/mg_list_view.h"
#include "core/lists/kv_list_view.h"
#include "kit/list_table_model.h"
#include "kit/string_bridge.h"

MgNativeListView::MgNativeListView(KvListView* model, MgListView& host) : m_model(model), m_host(host) {
    // The table model gets its list first, because RowCount and AddColumn answer through it once
    // the list model holds this view.
    m_host.tableModel()->setList(model);
    if (m_model != nullptr) m_model->SetNativeListView(this);
    ShowCurrent();
}

MgNativeListView::~MgNativeListView() {
    if (m_model != nullptr) m_model->SetNativeListView(nullptr);
    m_host.tableModel()->setList(nullptr);
}

void MgNativeListView::ShowCurrent() {
    if (m_model == nullptr) return;
    const int row = m_model->CurrentRow();
    if (row < 0 || row >= RowCount()) return;
    if (!IsRowSelected(row)) SelectRow(row);
    ScrollRowToVisible(row);
}

void MgNativeListView::SelectRow(int row) { m_host.selectRowForModel(row); }

void MgNativeListView::SelectAll() { m_host.selectAllForModel(); }

int MgNativeListView::RowCount() { return m_host.tableModel()->rowCount(); }

void MgNativeListView::AddColumn(int, int columnId, const String8& title, int width) {
    ListTableModel* table = m_host.tableModel();
    table->appendColumn(columnId, QStringFromString8(title), width);
    // The column just appended is the last, so with three columns the width goes to index 2.
    m_host.tableView()->setColumnWidth(table->columnCount() - 1, width);
}

void MgNativeListView::ScrollRowToVisible(int row) {
    ListTableModel* table = m_host.tableModel();
    // Without a column index(row, 0) would be invalid, leaving nothing to scroll to.
    if (row < 0 || row >= table->rowCount() || table->columnCount() == 0) return;
    m_host.tableView()->scrollTo(table->index(row, 0), QAbstractItemView::EnsureVisible);
}

bool MgNativeListView::IsRowSelected(int row) {
    QItemSelectionModel* selection = m_host.tableView()->selectionModel();
    return selection != nullptr && row >= 0 && row < RowCount() && selection->isRowSelected(row, QModelIndex());
}

void MgNativeListView::Reload() {
    m_host.tableModel()->reload();
    ShowCurrent();
}

void MgNativeListView::ReloadRow(int row) {
    // These starting values form an empty range, in which no row counts as shown.
    int first = 0, last = -1;
    m_host.visibleRows(first, last);
    if (row < first || row > last) return;
    // Nothing of a cell is kept: the row's strip of the viewport is painted again.
    QTableView* table = m_host.tableView();
    table->viewport()->update(QRect(0, table->rowViewportPosition(row), table->viewport()->width(), table->rowHeight(row)));
}
