#pragma once
// KvListView: the platform-neutral model of a document window's list (the games list,
// the players list). It knows its columns and sort keys and the row it regards as
// current, answers the table's questions through its subclass and drives the table
// through NativeListView while one is attached.

#include "core/lists/column_data.h"

class GamesTab;
class NativeListView;
class String8;
class UserInterface;

class KvListView {
public:
    explicit KvListView(GamesTab* tab);
    KvListView(const KvListView&) = delete;
    KvListView& operator=(const KvListView&) = delete;
    virtual ~KvListView();

    // ----- Virtual operations, in slot order -----
    // Clears the text, then writes the cell of a row and a column id.
    virtual void CellText(int row, int columnId, String8& text) = 0;
    virtual int ListMetric(bool flag) = 0;
    virtual int ListKind() = 0;
    // Hands the sort keys to the underlying array and sorts it.
    virtual void Resort() = 0;
    // The table's selection moved to the row (-1 for none).
    virtual void SelectRow(int row) = 0;
    virtual void DefaultAction() = 0;
    virtual bool IsValidRow(int row) = 0;
    virtual int RowCount() = 0;
    virtual void ReadColumns() = 0;
    virtual void HeaderClicked(int columnId) = 0;
    virtual void RowClicked(int row) = 0;
    virtual void RowDoubleClicked(int row) = 0;

    // ----- The table -----
    // Attaching reads the columns, so that the table gets them; null detaches.
    void SetNativeListView(NativeListView* table);
    NativeListView* Native() const { return m_native; }
    void Reload();
    void ReloadRow(int row);
    void ScrollRowToVisible(int row);
    void SelectAll();
    // Remembers the row, selects it and scrolls to it unless the table shows it selected
    // already, then tells SelectRow.
    void SetCurrentRow(int row);
    // Selects and shows the current row when the table does not show it selected.
    void ShowCurrentRow();
    int FirstSelectedRow();
    bool IsRowSelected(int row);
    int CurrentRow() const { return m_currentRow; }

    ColumnData& Columns() { return m_columns; }
    GamesTab* Tab() const { return m_tab; }
    UserInterface* Interface() const { return m_interface; }

protected:
    UserInterface* m_interface;  // not owned
    ColumnData m_columns;
    int m_currentRow = -1;
    GamesTab* m_tab;                    // not owned
    NativeListView* m_native = nullptr;  // not owned
};
