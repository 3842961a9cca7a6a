/*
 * Shows the stored GTP engines in an editable table, with buttons to add and remove them and a
 * pop-up for the hint engine. The stored entries are the source: loadEngines copies the used slots
 * into parallel row lists, and the table model asks the pane for each cell. Adding, removing and
 * editing change the store before tests start on a worker pool. Results come back on the main
 * thread and are matched by slot, since rows may have moved by then.
 */
#include "app/preferences_gtp_view.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "core/base/list_node_pool.h"
#include "kit/file_panels.h"
#include "kit/main_thread.h"
#include "kit/named_images.h"

namespace {

// The identifier is the key by which the pane and the model know a column; the title is only what
// the header shows.
struct ColumnSpec {
    const char* identifier;
    const char* title;
    int width;
    bool editable;
};
constexpr ColumnSpec kColumns[] = {
    {"Name", "Name", 100, true},
    {"Executable", "Executable", 250, false},
    {"Options", "Options", 100, true},
    {"Status", "Status", 140, false},
};

// The test's status starts with an emoji mark that the desktop's fonts often lack (a
// box on screen): the mark is drawn as an icon instead, the rest stays text.
constexpr char16_t kFailedMark = u'\u274C';
// Both marks are a single UTF-16 unit, which is why StatusWithoutMark can cut off just one
// character.
constexpr char16_t kPassedMark = u'\u2705';

enum class StatusMark { None, Passed, Failed };

StatusMark MarkOfStatus(const QString& status) {
    if (status.startsWith(QChar(kPassedMark))) return StatusMark::Passed;
    if (status.startsWith(QChar(kFailedMark))) return StatusMark::Failed;
    return StatusMark::None;
}

// A mark followed by " ready" gives "ready": mid(1) drops the mark and trimmed() the space after
// it. A status without a mark comes back unchanged, outer spaces included.
QString StatusWithoutMark(const QString& status) {
    if (MarkOfStatus(status) == StatusMark::None) return status;
    return status.mid(1).trimmed();
}

// No mark gives a null icon, so the cell shows its text alone. The strokes are 2 wide on a 12 by
// 12 pixmap, so their points keep at least 1 away from the edges.
QIcon StatusIcon(StatusMark mark) {
    if (mark == StatusMark::None) return {};
    constexpr int kSize = 12;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool passed = mark == StatusMark::Passed;
    painter.setPen(QPen(passed ? QColor(0x2e, 0x9e, 0x44) : QColor(0xd7, 0x26, 0x26), 2.0, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    if (passed) {
        const QPointF tick[] = {{2.0, 6.5}, {5.0, 9.5}, {10.0, 2.5}};
        painter.drawPolyline(tick, 3);
    } else {
        painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    }
    return QIcon(pixmap);
}
constexpr int kUnknownColumnWidth = 200;

// Test runs of every pane; changed on the main thread only.
int gRunningTests = 0;

// The workers that launch engines; they go with the application, which waits for them.
QThreadPool& EngineTestPool() {
    // Made on first use, when the application object must already exist to become its parent. The
    // QPointer turns null once the application deletes the pool, so no dangling pointer is kept.
    static QPointer<QThreadPool> pool;
    if (pool == nullptr) pool = new QThreadPool(QCoreApplication::instance());
    return *pool;
}

// The size is passed along, so a zero byte inside the text does not end it.
QString FromStd(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string ToStd(const QString& text) { return text.toUtf8().toStdString(); }

// A field of a stored entry never holds the entry's separators.
QString Blanked(QString text) {
    // Each separator becomes one space, so the text keeps its length and neighbouring words stay
    // apart.
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
}

void Trace(const char* what, const GTPEngineData& engine) {
    std::printf("%s: %s | %s | %s | %s\n", what, engine.name.c_str(), engine.executable.c_str(),
                engine.commandLine.c_str(), engine.status.c_str());
}

}  // namespace

// The table's data source: every question goes to the pane, by the column's identifier.
class GTPEngineTableModel : public QAbstractTableModel {
public:
    // The pane is also the model's parent object, so the model is deleted with it and needs no
    // delete of its own.
    explicit GTPEngineTableModel(PreferencesGTPView& pane) : QAbstractTableModel(&pane), m_pane(pane) {}

    // The table is flat: a valid parent is a cell, and cells have no rows below them.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_pane.numberOfRowsInTableView();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(PreferencesGTPView::columnIdentifiers().size());
    }
    // A status is split over two roles, the icon for its mark and the text without it. The edit
    // role still gives the stored text, mark included.
    QVariant data(const QModelIndex& index, int role) const override {
        const QString column = identifier(index.column());
        const bool status = column == QLatin1String("Status");
        if (status && (role == Qt::DisplayRole || role == Qt::DecorationRole)) {
            const QString text = m_pane.tableViewObjectValue(column, index.row()).toString();
            if (role == Qt::DecorationRole) return StatusIcon(MarkOfStatus(text));
            return StatusWithoutMark(text);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return m_pane.tableViewObjectValue(column, index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        const QString column = identifier(section);
        for (const ColumnSpec& spec : kColumns) {
            if (column == QLatin1String(spec.identifier)) return QString::fromLatin1(spec.title);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_pane.tableViewShouldEditTableColumn(identifier(index.column()), index.row())) flags |= Qt::ItemIsEditable;
        return flags;
    }
    // The pane stores the text and later reloads the table itself, so no change signal is sent
    // from here.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        return m_pane.controlTextShouldEndEditing(identifier(index.column()), index.row(), value.toString());
    }
    // The model keeps no rows of its own, so an empty reset is enough to make the table ask for
    // everything again. A reset also clears the selection.
    void reload() {
        beginResetModel();
        endResetModel();
    }
    // Refreshes one row and, unlike reload(), leaves the selection in place. A row outside the
    // table is ignored.
    void rowChanged(int row) {
        if (row >= 0 && row < rowCount({})) emit dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    }

private:
    // A column out of range gives an empty identifier, which matches no column, so the callers
    // need no check of their own.
    static QString identifier(int column) {
        const QStringList& ids = PreferencesGTPView::columnIdentifiers();
        return column >= 0 && column < ids.size() ? ids[column] : QString();
    }

    PreferencesGTPView& m_pane;
};

// Built once from kColumns, so the order there is the order of the table's columns.
const QStringList& PreferencesGTPView::columnIdentifiers() {
    static const QStringList ids = [] {
        QStringList list;
        for (const ColumnSpec& column : kColumns) list << QString::fromLatin1(column.identifier);
        return list;
    }();
    return ids;
}

// The whole path is searched, folders included, without regard to case. "gnu" is tried first, so a
// path that holds both words gets "--mode gtp"; "/usr/bin/leelaz" gets "-gq".
QString DefaultOptionsForExecutable(const QString& path) {
    if (path.contains(QStringLiteral("gnu"), Qt::CaseInsensitive)) return QStringLiteral("--mode gtp");
    if (path.contains(QStringLiteral("leela"), Qt::CaseInsensitive)) return QStringLiteral("-gq");
    return QStringLiteral("--mode gtp");
}

PreferencesGTPView::PreferencesGTPView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    m_gtpTable = new QTableView(this);
    m_gtpTable->verticalHeader()->setVisible(false);
    m_gtpTable->verticalHeader()->setDefaultSectionSize(20);
    m_gtpTable->setShowGrid(true);
    m_gtpTable->setGridStyle(Qt::SolidLine);
    m_gtpTable->setStyleSheet(QStringLiteral("QTableView { gridline-color: lightgray; }"));
    m_gtpTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_gtpTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gtpTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gtpTable->setMinimumSize(0, 0);

    m_box = new QFrame(this);
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->setStyleSheet(QStringLiteral("QFrame { border: 1px solid lightgray; background: transparent; }"));
    // The frame lies over the table, so without this it would take the clicks meant for the rows.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_labelView = new QLabel(this);
    m_labelView->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_labelView->setAutoFillBackground(false);

    auto makeButton = [this](const char* image) {
        auto* button = new QPushButton(this);
        if (image != nullptr) button->setIcon(QIcon(QPixmap::fromImage(NamedImage(QString::fromLatin1(image)))));
        button->setFlat(false);
        return button;
    };
    m_plusButton = makeButton("small-plus");
    m_minusButton = makeButton("small-minus");
    m_editButton = makeButton("small-gear");
    m_editButton->setParent(nullptr);  // made with the pane, never shown in it
    m_blankButton = makeButton(nullptr);
    m_blankButton->setText(QString());
    // The blank button only fills the rest of the bar beside plus and minus.
    m_blankButton->setEnabled(false);

    m_hintLabel = new QLabel(this);
    m_hintLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hintButton = new QComboBox(this);
    m_hintButton->setEditable(false);

    setGeometry(frame);
    // The window takes the pane's frame size; the pane's content may be clipped, never the size refused.
    setMinimumSize(1, 1);

    connect(m_plusButton, &QPushButton::clicked, this, [this] { plusAction(); });
    connect(m_minusButton, &QPushButton::clicked, this, [this] { minusAction(); });
    connect(m_editButton, &QPushButton::clicked, this, [this] { editAction(); });

    // Only the pop-up is filled here; the table has no rows until loadEngines is called.
    fillHintPopUp();
    m_labelView->setText(QStringLiteral("Go Text Protocol engines:"));
    m_hintLabel->setText(QStringLiteral("Engine to use for Hint:"));
    // Only the user's choice is stored, not the pop-up's refills.
    connect(m_hintButton, &QComboBox::activated, this, [this](int) { hintEngineAction(); });

    // The model must be set before addTableColumns: the header has no sections to resize until a
    // model gives it columns.
    m_model = new GTPEngineTableModel(*this);
    m_gtpTable->setModel(m_model);
    addTableColumns();
    reloadTable();
    setupConstraints();
}

// The edit button was taken out of the pane, so no parent deletes it.
PreferencesGTPView::~PreferencesGTPView() { delete m_editButton; }

void PreferencesGTPView::addTableColumns() {
    QHeaderView* header = m_gtpTable->horizontalHeader();
    const QStringList& ids = columnIdentifiers();
    for (int column = 0; column < ids.size(); ++column) {
        int width = kUnknownColumnWidth;
        for (const ColumnSpec& spec : kColumns) {
            if (ids[column] == QLatin1String(spec.identifier)) width = spec.width;
        }
        header->resizeSection(column, width);
    }
}

void PreferencesGTPView::setupConstraints() {
    // "|-[label]-|", "|-[table]-|", "V:|-[label]-[table]-(-1)-[plus]-(20)-[hintLabel]-|",
    // the button bar under the table, the hint label and its pop-up on one centre line.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    // With no spacing of its own, the column has just the gaps added by hand: 8 under the label
    // and 20 above the hint row.
    column->setSpacing(0);
    m_labelView->setFixedHeight(28);
    column->addWidget(m_labelView);
    column->addSpacing(8);

    auto* tableCell = new QGridLayout();
    tableCell->setContentsMargins(0, 0, 0, 0);
    tableCell->addWidget(m_gtpTable, 0, 0);
    tableCell->addWidget(m_box, 0, 0);  // lies exactly over the table's edges
    m_box->raise();
    // The table's cell is the only stretching item, so it takes all the extra height of the pane.
    column->addLayout(tableCell, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QPushButton* button : {m_plusButton, m_minusButton, m_blankButton}) button->setFixedHeight(20);
    for (QPushButton* button : {m_plusButton, m_minusButton}) button->setFixedWidth(25);
    buttons->addWidget(m_plusButton);
    buttons->addWidget(m_minusButton);
    buttons->addWidget(m_blankButton, 1);
    column->addLayout(buttons);
    column->addSpacing(20);

    auto* hint = new QHBoxLayout();
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(8);
    hint->addWidget(m_hintLabel, 0, Qt::AlignVCenter);
    hint->addWidget(m_hintButton, 0, Qt::AlignVCenter);
    hint->addStretch(1);
    column->addLayout(hint);
}

// ----- Lists -----

void PreferencesGTPView::loadEngines(bool test) {
    // The five lists run in parallel and must change together: one row number serves them all, and
    // m_engineIndex tells which slot the row came from. With slots 0 and 3 in use it holds 0 and
    // 3, so slot 3 is row 1.
    m_engineIndex.clear();
    m_gtpEngines.clear();
    m_gtpExecutables.clear();
    m_gtpOptions.clear();
    m_gtpStatus.clear();
    for (int slot = 0; slot < kGTPEngineSlots; ++slot) {
        std::optional<GTPEngineData> engine = GTPEngineUserDefaults::loadEngine(slot);
        if (!engine) continue;
        Trace("engine", *engine);
        // This test runs on the calling thread and holds it up until the engine is done. The add
        // and remove actions pass false and use the worker pool instead.
        if (test) testEngine(*engine);
        m_engineIndex.append(slot);
        m_gtpEngines.append(FromStd(engine->name));
        m_gtpExecutables.append(FromStd(engine->executable));
        m_gtpOptions.append(FromStd(engine->commandLine));
        m_gtpStatus.append(FromStd(engine->status));
        Trace("listed", *engine);
    }
    // The row count changed: the table must not go on reading the old one.
    reloadTable();
}

void PreferencesGTPView::fillHintPopUp() {
    QSignalBlocker quiet(m_hintButton);
    m_hintButton->clear();
    m_hintButton->addItem(QStringLiteral("Kovaldi"));
    for (int slot = 0; slot < kGTPEngineSlots; ++slot) {
        if (std::optional<GTPEngineData> engine = GTPEngineUserDefaults::loadEngine(slot)) {
            m_hintButton->addItem(FromStd(engine->name));
        }
    }
    const std::string stored = hintEngineName();
    if (!stored.empty()) {
        // The stored choice is a name, not a position, so it still matches after slots are added
        // or removed. When no entry has that name, the first item stays current and the stored
        // name is left as it is.
        const int index = m_hintButton->findText(FromStd(stored), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) m_hintButton->setCurrentIndex(index);
    }
}

void PreferencesGTPView::reloadTable() {
    if (m_model != nullptr) static_cast<GTPEngineTableModel*>(m_model)->reload();
}

// ----- Tests -----

void PreferencesGTPView::testEngineOfRow(int slot, int row) {
    (void)row;  // the result finds its row by the slot when it arrives
    startTests({slot}, false);
}

void PreferencesGTPView::testAllEngines() { startTests(m_engineIndex, true); }

void PreferencesGTPView::startTests(const QVector<int>& wanted, bool reloadAtEnd) {
    // The entries are read before the worker starts, so it works on its own copies and later edits
    // do not reach it. Slots that hold no entry are skipped.
    std::vector<Tested> work;
    for (int slot : wanted) {
        if (std::optional<GTPEngineData> engine = GTPEngineUserDefaults::loadEngine(slot)) {
            work.push_back({slot, *engine, {}});
        }
    }
    // Counts batches, not engines. Even an empty batch is counted here and counted off again by
    // the final call below.
    ++gRunningTests;
    // The pane may be closed while tests run. The worker only carries this pointer; it is looked
    // into on the main thread alone.
    QPointer<PreferencesGTPView> self(this);
    EngineTestPool().start([self, work = std::move(work), reloadAtEnd]() mutable {
        for (Tested& item : work) {
            GTPEngineData tested = item.engine;
            // The name is cleared so that whatever stands there afterwards came from the test. It
            // travels separately as testedName and does not replace the user's name here.
            tested.name.clear();
            testEngine(tested);
            Tested result{item.slot, item.engine, tested.name};
            result.engine.status = tested.status;
            // Sent after each engine, so the rows fill in one by one and do not wait for the
            // slowest.
            PerformOnMainThread([self, result] {
                if (self) self->applyTestResult(result);
            });
        }
        ListNodePool::ReleaseThreadBlocks();
        PerformOnMainThread([self, reloadAtEnd] {
            // Done before the pane is checked, so the count falls even when the pane is gone;
            // otherwise waitForEngineTests would not end.
            --gRunningTests;
            if (self && reloadAtEnd) {
                // A test may have given names to unnamed entries, so the pop-up is filled again
                // along with the table.
                self->reloadTable();
                self->fillHintPopUp();
            }
        });
    });
}

// Brings one result into the table, and into the store when the test supplied a missing name.
void PreferencesGTPView::applyTestResult(const Tested& result) {
    // A result for an entry that was changed or removed meanwhile is not this slot's.
    std::optional<GTPEngineData> current = GTPEngineUserDefaults::loadEngine(result.slot);
    // The command is what was tested, so only the executable and the options are compared. A name
    // changed meanwhile does not make the result stale.
    if (!current || current->executable != result.engine.executable ||
        current->commandLine != result.engine.commandLine) {
        return;
    }
    // The row is looked up now, not when the test began, because adding or removing an entry moves
    // the rows.
    const int row = int(m_engineIndex.indexOf(result.slot));
    if (row < 0) return;
    // The status goes into the row's list only. The entry saved below was read afresh and keeps
    // its stored status.
    m_gtpStatus[row] = FromStd(result.engine.status);
    // A name is taken from the test only when both the row and the store have none, so a name the
    // user typed is never overwritten.
    if (m_gtpEngines[row].isEmpty() && current->name.empty() && !result.testedName.empty()) {
        current->name = result.testedName;
        GTPEngineUserDefaults::saveEngine(result.slot, *current);
        m_gtpEngines[row] = FromStd(current->name);
    }
    static_cast<GTPEngineTableModel*>(m_model)->rowChanged(row);
}

int PreferencesGTPView::runningTests() { return gRunningTests; }

void PreferencesGTPView::waitForEngineTests() {
    // The count falls in a call handed to the main thread, so waiting for the pool alone would not
    // bring it to 0. Each round waits at most 50 ms and then lets those calls run; this therefore
    // belongs on the main thread.
    while (gRunningTests > 0) {
        EngineTestPool().waitForDone(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// ----- Actions -----

void PreferencesGTPView::plusAction() {
    // The slot is found before the file panel opens, so with no slot free the user is not asked
    // for a file in vain.
    const std::optional<int> slot = GTPEngineUserDefaults::firstFreeIndex();
    if (!slot) return;
    const QStringList chosen = CurrentFilePanels().ChooseFilesToOpen(
        window(), QStringLiteral("Please select the executable for the GTP engine:"), QString());
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    const QString path = chosen.first();
    // The name and status start empty; the test that follows can supply both.
    GTPEngineData engine{{}, ToStd(path), ToStd(DefaultOptionsForExecutable(path)), {}};
    GTPEngineUserDefaults::saveEngine(*slot, engine);
    // Must come before testAllEngines, which takes its slots from the list filled here. The whole
    // list is tested again because the reload puts the stored statuses back into the rows.
    loadEngines(false);
    testAllEngines();
}

void PreferencesGTPView::minusAction() {
    const QModelIndexList selected = m_gtpTable->selectionModel()->selectedRows();
    // With no row selected this is -1 and nothing is removed.
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (row < 0 || row >= m_engineIndex.size()) return;
    // The row is turned into its slot first: with slots 0 and 3 in use, removing row 1 clears slot
    // 3.
    GTPEngineUserDefaults::removeEngine(m_engineIndex[row]);
    loadEngines(false);
    testAllEngines();
}

void PreferencesGTPView::hintEngineAction() {
    if (m_hintButton->currentIndex() < 0) {
        setHintEngineName(std::nullopt);
    } else {
        // The item's text is stored, so the built-in first item is kept as "Kovaldi", like any
        // engine name.
        setHintEngineName(ToStd(m_hintButton->currentText()));
    }
}

// ----- Data source -----

int PreferencesGTPView::numberOfRowsInTableView() const { return int(m_gtpEngines.size()); }

// A row out of range gives an empty text, an unknown column an invalid value.
QVariant PreferencesGTPView::tableViewObjectValue(const QString& columnIdentifier, int row) const {
    if (row < 0 || row >= numberOfRowsInTableView()) return QString();
    if (columnIdentifier == QLatin1String("Name")) return m_gtpEngines[row];
    if (columnIdentifier == QLatin1String("Executable")) return m_gtpExecutables[row];
    if (columnIdentifier == QLatin1String("Options")) return m_gtpOptions[row];
    if (columnIdentifier == QLatin1String("Status")) return m_gtpStatus[row];
    return {};
}

bool PreferencesGTPView::tableViewShouldEditTableColumn(const QString& columnIdentifier, int) const {
    return columnIdentifier == QLatin1String("Name") || columnIdentifier == QLatin1String("Options");
}

// Returns true in every case, so an edit is never refused, even when its row or entry has gone and
// nothing is saved.
bool PreferencesGTPView::controlTextShouldEndEditing(const QString& columnIdentifier, int row, const QString& text) {
    if (row < 0 || row >= m_engineIndex.size()) return true;
    const int slot = m_engineIndex[row];
    std::optional<GTPEngineData> engine = GTPEngineUserDefaults::loadEngine(slot);
    if (!engine) return true;
    const QString field = Blanked(text);
    // The row's list and the stored entry are changed together, so the cell shows the new text
    // before any reload.
    if (columnIdentifier == QLatin1String("Options")) {
        m_gtpOptions[row] = field;
        engine->commandLine = ToStd(field);
        GTPEngineUserDefaults::saveEngine(slot, *engine);
    } else if (columnIdentifier == QLatin1String("Name")) {
        m_gtpEngines[row] = field;
        // An emptied name is saved as empty, which lets the test started below fill in the one the
        // engine gives.
        engine->name = ToStd(field);
        GTPEngineUserDefaults::saveEngine(slot, *engine);
    }
    // Started after the save, since the test reads the entry from the store.
    testEngineOfRow(slot, row);
    QPointer<PreferencesGTPView> self(this);
    // This runs inside the model's setData, while the table is still finishing the edit. The reset
    // waits for the next turn of the event loop so that it does not pull the rows away under the
    // editor.
    QTimer::singleShot(0, this, [self] {
        if (self) self->reloadTable();
    });
    return true;
}
