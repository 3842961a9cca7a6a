/*
 * Shows a core list in a Qt table and carries actions both ways between them. Clicks, header
 * clicks and selection changes in the table are passed to the core list, while selections asked
 * for by the model are applied to the table under a flag that keeps them from being reported back.
 * The games and players lists supply their own core list, and the games list also repaints when
 * the tab's files change. Detaching drops the core list, after which the table's signals have no
 * effect.
 */
#include "app/mg_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "app/kovaldi_document.h"
#include "app/mg_native_list_view.h"
#include "core/collection/file_array.h"
#include "core/command/games_tab.h"
#include "core/lists/kv_games_view.h"
#include "core/lists/kv_player_view.h"
#include "core/settings/options.h"
#include "kit/eliding_header_view.h"
#include "kit/list_table_model.h"

namespace {

constexpr int kOptionVibrantBackground = 275;
constexpr int kMinRowHeight = 17;
// The source-list look: a pale selection with dark text.
const QColor kSourceListHighlight(199, 214, 236);

}  // namespace

// Takes ownership of the model, which is null when there is no tab; the handlers below check for
// that.
MgListView::MgListView(const QRect& frame, KovaldiDocument* document, KvListView* model, QWidget* parent)
    : NSUIView(frame, parent),
      m_document(document),
      m_gamesTab(document != nullptr ? document->tab() : nullptr),
      m_coreListView(model) {
    m_table = new QTableView(this);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setGeometry(0, 0, width(), height());
    m_tableModel = new ListTableModel(m_table);
    m_table->setModel(m_tableModel);
    m_table->setHorizontalHeader(new ElidingHeaderView(Qt::Horizontal, m_table));
    m_table->setSortingEnabled(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setTextElideMode(Qt::ElideRight);
    // One fixed row height: the table never measures rows, whatever their number.
    QHeaderView* rows = m_table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(std::max(kMinRowHeight, m_table->fontMetrics().height() + 4));
    QHeaderView* columns = m_table->horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);

    QObject::connect(m_table, &QAbstractItemView::clicked, this,
                     [this](const QModelIndex& index) { singleClickOnTable(index.isValid() ? index.row() : -1); });
    QObject::connect(m_table, &QAbstractItemView::doubleClicked, this,
                     [this](const QModelIndex& index) { doubleClickOnTable(index.isValid() ? index.row() : -1); });
    // Connected after setModel, because that call gives the table a new selection model and a
    // connection to the earlier one would stay silent.
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this](const QItemSelection&, const QItemSelection&) { tableViewSelectionDidChange(); });
    QObject::connect(columns, &QHeaderView::sectionClicked, this, [this](int column) { didClickTableColumn(column); });

    updateViewAfterVibrancyChange();
    // Runs under the selection flag, so the core list is not told of it; without rows or columns
    // it does nothing.
    selectRowForModel(0);
    m_nativeListView = std::make_unique<MgNativeListView>(m_coreListView.get(), *this);
}

MgListView::~MgListView() { detachFromTab(); }

void MgListView::detachFromTab() {
    // The native view was given the core list's raw pointer, so it goes first. A second call, as
    // from the destructor after an explicit detach, finds both already empty.
    m_nativeListView.reset();
    m_coreListView.reset();
}

void MgListView::layoutSubviews() { m_table->setGeometry(0, 0, width(), height()); }

void MgListView::singleClickOnTable(int row) {
    if (row >= 0 && m_coreListView) m_coreListView->RowClicked(row);
}

void MgListView::doubleClickOnTable(int row) {
    if (row >= 0 && m_coreListView) m_coreListView->RowDoubleClicked(row);
}

void MgListView::updateViewAfterVibrancyChange() {
    m_highlightStyle = GetIntOption(kOptionVibrantBackground) != 0 ? 1 : 0;
    // Starts from the application's palette rather than the table's own, so that turning the
    // option off also drops the pale colours set earlier.
    QPalette palette = QApplication::palette(m_table);
    if (m_highlightStyle == 1) {
        palette.setColor(QPalette::Highlight, kSourceListHighlight);
        palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    }
    m_table->setPalette(palette);
}

// Reports one row although several can be selected: the current row if it is selected, else the
// topmost selected one, else -1. With the current row 5 just deselected and rows 7 and 2 still
// selected, it reports 2.
void MgListView::tableViewSelectionDidChange() {
    if (m_selectingForModel || !m_coreListView) return;
    QItemSelectionModel* selection = m_table->selectionModel();
    int row = -1;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), QModelIndex())) {
        row = current.row();
    } else {
        const QModelIndexList selected = selection->selectedRows();
        for (const QModelIndex& index : selected) {
            if (row < 0 || index.row() < row) row = index.row();
        }
    }
    m_coreListView->SelectRow(row);
}

void MgListView::didClickTableColumn(int column) {
    if (!m_coreListView) return;
    const int columnId = m_tableModel->columnIdAt(column);
    // An id of 0 stands for no column, and such a click is dropped.
    if (columnId != 0) m_coreListView->HeaderClicked(columnId);
}

// Gives an inclusive range from the pixel offset and the shared row height. At offset 40 with rows
// of 20 and a viewport of 100, first is 40 / 20 = 2 and last is 139 / 20 = 6; without the - 1, row
// 7, just below the edge, would count too. An empty table gives 0 and -1, so callers must accept
// last below first.
void MgListView::visibleRows(int& first, int& last) const {
    const int rows = m_tableModel->rowCount();
    const int height = m_table->verticalHeader()->defaultSectionSize();
    const int offset = m_table->verticalHeader()->offset();
    first = std::max(0, offset / height);
    last = std::min(rows - 1, (offset + std::max(0, m_table->viewport()->height() - 1)) / height);
}

void MgListView::selectRowForModel(int row) {
    // A row out of range leaves the selection as it is; without columns there would be no valid
    // index to select.
    if (row < 0 || row >= m_tableModel->rowCount() || m_tableModel->columnCount() == 0) return;
    const bool was = m_selectingForModel;
    // The selection signal arrives during the call below, and the flag stops it from going back to
    // the core list. The former value is restored rather than false, so a nested call does not
    // lift the guard early.
    m_selectingForModel = true;
    QItemSelectionModel* selection = m_table->selectionModel();
    selection->setCurrentIndex(m_tableModel->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_selectingForModel = was;
}

void MgListView::selectAllForModel() {
    const bool was = m_selectingForModel;
    m_selectingForModel = true;
    m_table->selectAll();
    m_selectingForModel = was;
}

// ----- The two lists -----

class MgGamesList::FileStateWatcher : public FileArrayObserver {
public:
    explicit FileStateWatcher(QTableView* table) : m_table(table) {}
    void FileChanged(int, int) override { Repaint(); }
    void RangeChanged(int, int) override { Repaint(); }
    void CountChanged(int) override { Repaint(); }

private:
    // Ignores which files changed and repaints what is visible. update() only schedules the paint,
    // so a burst of changes is merged.
    void Repaint() { m_table->viewport()->update(); }
    QTableView* m_table;
};

MgGamesList::MgGamesList(const QRect& frame, KovaldiDocument* document, QWidget* parent)
    : MgListView(frame, document, document != nullptr && document->tab() != nullptr ? new KvGamesView(document->tab()) : nullptr,
                 parent) {
    // Without a tab the core list is null, the cast gives null and this step is skipped.
    if (auto* games = dynamic_cast<KvGamesView*>(coreListView())) games->FollowCurrentGame();
    if (document != nullptr && document->tab() != nullptr) {
        m_fileStateWatcher = std::make_unique<FileStateWatcher>(tableView());
        m_fileStateWatcher->AttachTo(&document->tab()->Files().files);
    }
}

MgGamesList::~MgGamesList() { m_fileStateWatcher.reset(); }

void MgGamesList::detachFromTab() {
    // The watcher is attached to the tab's file array, so it must go while the tab still exists.
    m_fileStateWatcher.reset();
    MgListView::detachFromTab();
}

QWidget* MgGamesList::viewOfPane(int pane) const { return pane == kPaneGames ? tableView() : nullptr; }

// Unlike the games list, it neither follows the current game nor watches the file array.
MgPlayersList::MgPlayersList(const QRect& frame, KovaldiDocument* document, QWidget* parent)
    : MgListView(frame, document,
                 document != nullptr && document->tab() != nullptr ? new KvPlayerView(document->tab()) : nullptr,
                 parent) {}

QWidget* MgPlayersList::viewOfPane(int pane) const { return pane == kPanePlayers ? tableView() : nullptr; }
