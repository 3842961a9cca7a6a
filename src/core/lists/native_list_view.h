#pragma once
// NativeListView: the platform table that a list model drives. The model never reaches
// the table otherwise; the table's own questions and clicks come back to the model
// through its host.

class String8;

class NativeListView {
public:
    virtual ~NativeListView() = default;

    // Makes the row the only selected row.
    virtual void SelectRow(int row) = 0;
    virtual void SelectAll() = 0;
    // The rows the table shows.
    virtual int RowCount() = 0;
    // Kept for the slot order of the interface; nothing calls it.
    virtual void Unused() {}
    virtual void AddColumn(int position, int columnId, const String8& title, int width) = 0;
    virtual void RemoveColumn(int index) = 0;
    virtual void ScrollRowToVisible(int row) = 0;
    virtual bool IsRowSelected(int row) = 0;
    virtual void Reload() = 0;
    virtual void ReloadRow(int row) = 0;
};
