#pragma once
// ColumnData: the columns of a list and its sort keys. A column is a column id (a
// property id, an internal list column 164-239 or a tag id from 260) with the title the
// column-list text gave it. The column-list text is a run of entries "title,code,width;";
// sort keys are signed column ids, the first deciding first, positive ascending.

#include "core/base/list.h"
#include "core/base/string8.h"

class KvListView;

class ColumnData {
public:
    static constexpr int kMaxColumns = 50;
    static constexpr int kDefaultWidth = 100;

    explicit ColumnData(KvListView* owner) : m_owner(owner) {}
    ColumnData(const ColumnData&) = delete;
    ColumnData& operator=(const ColumnData&) = delete;

    // Replaces the columns by those of a column-list text.
    void ReadColumns(const String8& text);
    void AddColumn(int position, const String8& title, int columnId, int width);
    void RemoveColumn(int columnId);
    // The id of a code; 0 when unknown. "T:" alone takes the title as the tag name.
    static int ParseColumnCode(const String8& code, const String8& title);

    int Count() const { return m_count; }
    int IdAt(int index) const;
    int IndexOf(int columnId) const;
    // The stored title, or the column's default title when none was given.
    String8 TitleAt(int index) const;
    // ',', ';' and ':' become '_' so that the title survives in a column-list text.
    void SetTitle(int index, const String8& title);

    const List& SortKeys() const { return m_sortKeys; }
    // A click on a column header: the first key flips, any other column becomes the
    // first key, ascending.
    void ToggleSortKey(int columnId);
    void ParseSortKeys(const String8& text);
    void SortKeysText(String8& text) const;
    // Where the column goes to keep the preferred column order; 100 for an id outside it.
    int InsertPosition(int columnId) const;

private:
    KvListView* m_owner;  // not owned; null adds and removes nothing
    int m_count = 0;
    String8 m_titles[kMaxColumns];
    int m_ids[kMaxColumns] = {};
    List m_sortKeys;
};
