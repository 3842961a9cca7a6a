#pragma once
// MgNativeListView: the table through which a list model drives its host's table view.
// Attaching hands the model's columns to the table; detaching leaves the table with no
// rows, so that nothing the table paints afterwards reaches the model.

#include "core/lists/native_list_view.h"

class KvListView;
class MgListView;

class MgNativeListView : public NativeListView {
public:
    MgNativeListView(KvListView* model, MgListView& host);
    ~MgNativeListView() override;

    void SelectRow(int row) override;
    void SelectAll() override;
    int RowCount() override;
    void AddColumn(int position, int columnId, const String8& title, int width) override;
    // The table keeps its columns.
    void RemoveColumn(int) override {}
    void ScrollRowToVisible(int row) override;
    bool IsRowSelected(int row) override;
    // A reset drops the table's selection: the model's current row is selected and shown
    // again.
    void Reload() override;
    // Repaints the row when the table shows it; rows out of sight are asked anew when
    // they come into sight.
    void ReloadRow(int row) override;

private:
    // Selects and shows the model's current row when there is one.
    void ShowCurrent();

    KvListView* m_model;  // not owned
    MgListView& m_host;
};
