#pragma once
// A table for list models without a platform: it keeps the columns it is given and a
// set of selected rows, counts its rows from the model, and logs every call the model
// makes as "Name(args)".

#include <set>
#include <string>
#include <vector>

#include "core/base/string8.h"
#include "core/lists/kv_list_view.h"
#include "core/lists/native_list_view.h"

class RecordingNativeListView : public NativeListView {
public:
    struct Column {
        int id;
        std::string title;
        int width;
    };

    explicit RecordingNativeListView(KvListView* model) : m_model(model) {}

    void SelectRow(int row) override {
        Log("SelectRow(" + std::to_string(row) + ")");
        selected = {row};
    }
    void SelectAll() override {
        Log("SelectAll");
        selected.clear();
        for (int row = 0; row < RowCount(); ++row) selected.insert(row);
    }
    int RowCount() override { return m_model->RowCount(); }
    void AddColumn(int position, int columnId, const String8& title, int width) override {
        columns.insert(columns.begin() + position, Column{columnId, title.Text(), width});
    }
    void RemoveColumn(int index) override {
        Log("RemoveColumn(" + std::to_string(index) + ")");
        columns.erase(columns.begin() + index);
    }
    void ScrollRowToVisible(int row) override { Log("ScrollRowToVisible(" + std::to_string(row) + ")"); }
    bool IsRowSelected(int row) override { return selected.count(row) != 0; }
    void Reload() override {
        Log("Reload");
        ++reloads;
    }
    void ReloadRow(int row) override {
        (void)row;
        ++rowReloads;
    }

    std::vector<Column> columns;
    std::set<int> selected;
    std::vector<std::string> calls;
    int reloads = 0;
    int rowReloads = 0;

private:
    void Log(const std::string& call) { calls.push_back(call); }
    KvListView* m_model;
};
