/*
 * Presents a list as a flat Qt table. Columns are appended one by one, the row count is copied by
 * setList and reload, and cell texts are fetched through the column's id. After the list's rows
 * change, reload must be called, or views keep working with the old count.
 */
#include "kit/list_table_model.h"

#include "core/base/string8.h"
#include "core/lists/kv_list_view.h"
#include "kit/string_bridge.h"

ListTableModel::ListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListTableModel::setList(KvListView* list) {
    beginResetModel();
    m_list = list;
    m_rows = list != nullptr ? list->RowCount() : 0;
    // Only a null list drops the columns; changing from one list to another keeps them.
    if (list == nullptr) m_columns.clear();
    endResetModel();
}

void ListTableModel::appendColumn(int columnId, const QString& title, int width) {
    const int at = int(m_columns.size());
    // Qt wants the new index before the insertion: with two columns present, first and last are
    // both 2.
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.append(Column{columnId, title, width});
    endInsertColumns();
}

// Gives 0 for a position outside the columns.
int ListTableModel::columnIdAt(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].id : 0;
}

int ListTableModel::columnWidthAt(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].width : 0;
}

void ListTableModel::reload() {
    beginResetModel();
    m_rows = m_list != nullptr ? m_list->RowCount() : 0;
    endResetModel();
}

// Rows have no children, so a valid parent has none.
int ListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || m_list == nullptr || !index.isValid()) return QVariant();
    const int column = index.column();
    if (column >= m_columns.size()) return QVariant();
    // Counts only requests that go on to the list, not other roles or invalid cells.
    ++m_cellRequests;
    String8 text;
    m_list->CellText(index.row(), m_columns[column].id, text);
    return QStringFromString8(text);
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    if (section < 0 || section >= m_columns.size()) return QVariant();
    return m_columns[section].title;
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    // Cells are never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
