#pragma once
// MgListView: the host of a document window's list: a table view on an item model that
// forwards every question and click to the list model (KvListView), which drives the
// table back through MgNativeListView. The list model decides the sort order: the table
// never sorts, and a header click goes to the model. Rows have one fixed height.
//
// MgGamesList and MgPlayersList make the two lists of a document's games tab.

#include <memory>

#include "kit/nsui_view.h"

class GamesTab;
class KovaldiDocument;
class KvListView;
class ListTableModel;
class MgNativeListView;
class QItemSelection;
class QTableView;

class MgListView : public NSUIView {
public:
    // Takes the model over.
    MgListView(const QRect& frame, KovaldiDocument* document, KvListView* model, QWidget* parent = nullptr);
    // The native view leaves the model first, then the model goes, then the table.
    ~MgListView() override;

    // Before the tab goes: the same teardown as the destructor; the table stays empty.
    void detachFromTab();

    void singleClickOnTable(int row);
    void doubleClickOnTable(int row);
    // Option 275 picks the selection look: the source-list look (1) or the regular one (0).
    void updateViewAfterVibrancyChange();
    int selectionHighlightStyle() const { return m_highlightStyle; }
    // The table selected a row; forwarded unless the model itself asked for it.
    void tableViewSelectionDidChange();
    void didClickTableColumn(int column);

    QTableView* tableView() const { return m_table; }
    ListTableModel* tableModel() const { return m_tableModel; }
    KvListView* coreListView() const { return m_coreListView.get(); }
    GamesTab* gamesTab() const { return m_gamesTab; }
    // Rows the table shows now, first and last; last < first when none.
    void visibleRows(int& first, int& last) const;

    // For MgNativeListView: changes of selection made for the model are not told back.
    void selectRowForModel(int row);
    void selectAllForModel();

protected:
    void layoutSubviews() override;

private:
    KovaldiDocument* m_document;
    GamesTab* m_gamesTab;
    std::unique_ptr<KvListView> m_coreListView;
    std::unique_ptr<MgNativeListView> m_nativeListView;
    QTableView* m_table = nullptr;
    ListTableModel* m_tableModel = nullptr;
    int m_highlightStyle = 0;
    bool m_selectingForModel = false;
};

class MgGamesList : public MgListView {
public:
    MgGamesList(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);
    ~MgGamesList() override;
    // The table for the games pane (4), null for any other pane.
    QWidget* viewOfPane(int pane) const;
    // Also stops hearing of the tab's files.
    void detachFromTab();

private:
    class FileStateWatcher;
    // A file saved or changed repaints the rows shown: their modified marks come from
    // the file, of which the games list hears nothing.
    std::unique_ptr<FileStateWatcher> m_fileStateWatcher;
};

class MgPlayersList : public MgListView {
public:
    MgPlayersList(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);
    // The table for the players pane (5), null for any other pane.
    QWidget* viewOfPane(int pane) const;
};
