#pragma once
// ListTableModel: the item model a table view shows for a list model (KvListView). It
// holds only the columns the list added and the row count of the last reload; every cell
// text is asked of the list anew when the view paints it, and only for the display role.
// Sorting belongs to the list: the model itself never sorts.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class KvListView;

class ListTableModel : public QAbstractTableModel {
public:
    explicit ListTableModel(QObject* parent = nullptr);

    // The list whose rows are shown; null leaves the model without rows.
    void setList(KvListView* list);
    KvListView* list() const { return m_list; }

    // Columns in display order; the position is not used, as on the platform this
    // stands in for.
    void appendColumn(int columnId, const QString& title, int width);
    int columnIdAt(int column) const;
    int columnWidthAt(int column) const;

    // Takes the list's row count again.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // How many cell texts the views asked for since the last reset of the counter.
    long cellRequests() const { return m_cellRequests; }
    void resetCellRequests() { m_cellRequests = 0; }

private:
    struct Column {
        int id;
        QString title;
        int width;
    };

    KvListView* m_list = nullptr;  // not owned
    QVector<Column> m_columns;
    int m_rows = 0;
    mutable long m_cellRequests = 0;
};
