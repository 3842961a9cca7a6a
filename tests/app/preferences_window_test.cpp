// The preferences window and its engine pane, offscreen: the panes and their frames, the
// engine table over the stored slots, adding, removing and editing engines, the hint
// engine, and engine tests that run off the main thread and leave no process behind.
#include <gtest/gtest.h>

#include <QKeySequence>

#include <QTest>

#include <QPointer>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <cerrno>
#include <sys/wait.h>

#include "app/preferences_gtp_view.h"
#include "app/preferences_window.h"
#include "app_test_fixture.h"
#include "core/base/hooks.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/file_panels.h"

namespace {

const QString kGTP = QStringLiteral("GTP");

std::string FakeEngine() { return TestDataPath("gtp_engines/fake_engine.sh"); }

void Store(int slot, const std::string& name, const std::string& executable, const std::string& options) {
    GTPEngineUserDefaults::saveEngine(slot, {name, executable, options, {}});
}

std::string Stored(int slot) {
    String8 text;
    CopyStringOption(kOptGTPEngine0 + slot, text);
    return text.Text();
}

bool KeyStored(const char* key) {
    String8 value;
    gSystemHooks->GetStringSetting(key, value, String8("<none>"));
    return value != String8("<none>");
}

// Answers the open panel with one path, or cancels when it is empty.
class ChosenFile : public FilePanels {
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) { SetFilePanels(this); }
    ~ChosenFile() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString& title, const QString&) override {
        m_title = title;
        return m_path.isEmpty() ? QStringList() : QStringList{m_path};
    }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }
    QString m_title;

private:
    QString m_path;
};

class PreferencesTest : public AppTest {
protected:
    void TearDown() override {
        PreferencesGTPView::waitForEngineTests();
        AppTest::TearDown();
    }
    // A pane as the window builds it, its first test run finished.
    std::unique_ptr<PreferencesGTPView> Pane() {
        auto pane = std::make_unique<PreferencesGTPView>(QRect(0, 0, 620, 240));
        pane->loadEngines(false);
        pane->testAllEngines();
        PreferencesGTPView::waitForEngineTests();
        return pane;
    }
    static QString Cell(const PreferencesGTPView& pane, const char* column, int row) {
        return pane.tableViewObjectValue(QString::fromLatin1(column), row).toString();
    }
};

TEST_F(PreferencesTest, OpensOnTheEnginePaneWithTheTopEdgeOfTheCentredWindow) {
    PreferencesWindow::showPreferencesWindow();
    PreferencesWindow* window = PreferencesWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    QStringList items;
    for (QAction* item : window->toolbar()->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{"General", "GTP", "Other"}));
    EXPECT_EQ(window->selectedItemIdentifier(), kGTP);
    EXPECT_NE(dynamic_cast<PreferencesGTPView*>(window->centralWidget()), nullptr);
    EXPECT_FALSE(window->toolbar()->isMovable());

    const QSize screen = window->screen()->geometry().size();
    const int top = (screen.height() - 350) / 2;
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint((screen.width() - 600) / 2, top));
    // The pane has its own size below the toolbar.
    EXPECT_EQ(window->centralWidget()->size(), QSize(620, 240));

    // The pane shown stays as it is.
    QWidget* shown = window->centralWidget();
    window->loadViewWithIdentifier(kGTP);
    EXPECT_EQ(window->centralWidget(), shown);

    struct Switch {
        const char* identifier;
        int width;
    };
    for (const Switch& s : {Switch{"General", 320}, Switch{"Other", 320}, Switch{"GTP", 620}}) {
        SCOPED_TRACE(s.identifier);
        window->loadViewWithIdentifier(QString::fromLatin1(s.identifier));
        EXPECT_EQ(window->selectedItemIdentifier(), QString::fromLatin1(s.identifier));
        EXPECT_EQ(window->centralWidget()->size(), QSize(s.width, 240));
        EXPECT_EQ(window->frameGeometry().top(), top);
        if (auto* placeholder = dynamic_cast<PreferencesView*>(window->centralWidget())) {
            // The player-dictionary text of an entry with only a name: the leading line, the name.
            EXPECT_EQ(placeholder->labelView()->toPlainText(), QStringLiteral("\n(not yet implemented)\n"));
            EXPECT_TRUE(placeholder->labelView()->isReadOnly());
        } else {
            EXPECT_EQ(QString::fromLatin1(s.identifier), kGTP);
        }
    }

    // A second command makes a second window; the class knows only the newest.
    PreferencesWindow::showPreferencesWindow();
    EXPECT_NE(PreferencesWindow::current(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST(PreferencesGTPOptions, ChosenFromTheExecutablePath) {
    struct Case {
        const char* path;
        const char* options;
    };
    const Case cases[] = {
        {"/usr/games/gnugo", "--mode gtp"},       {"/opt/GNUGo/bin/engine", "--mode gtp"},
        {"/opt/leela/leela_gtp", "-gq"},          {"/opt/LeelaZero/lz", "-gq"},
        {"/opt/leela-gnu/engine", "--mode gtp"},  {"/usr/local/bin/pachi", "--mode gtp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultOptionsForExecutable(QString::fromLatin1(c.path)).toStdString(), c.options) << c.path;
    }
}

TEST_F(PreferencesTest, TableOfStoredSlotsAddAndRemove) {
    Store(0, "First", FakeEngine(), "ok");
    Store(3, "Fourth", FakeEngine(), "slowstart");
    gSystemHooks->SetStringSetting("GTPEngine5", String8("only\ttwo"));  // not an engine: a free slot
    ReloadGTPEngineOptions();
    auto pane = Pane();
    ASSERT_EQ(pane->numberOfRowsInTableView(), 2);
    EXPECT_EQ(pane->engineIndex(), (QVector<int>{0, 3}));
    EXPECT_EQ(Cell(*pane, "Name", 1), QStringLiteral("Fourth"));
    EXPECT_EQ(Cell(*pane, "Options", 0), QStringLiteral("ok"));
    EXPECT_EQ(Cell(*pane, "Status", 0), QStringLiteral("\u2705 Fake ok 0.1"));
    EXPECT_EQ(Cell(*pane, "Status", 1), QStringLiteral("\u2705 Fake slowstart 0.1"));
    EXPECT_EQ(Cell(*pane, "Name", 7), QString());  // beyond the rows
    EXPECT_FALSE(pane->tableViewObjectValue(QStringLiteral("Colour"), 0).isValid());
    EXPECT_EQ(pane->gtpTable()->model()->columnCount(), 4);

    // Adding goes into the first free slot; the test names the new engine.
    {
        ChosenFile panel(QString::fromStdString(FakeEngine()));
        pane->plusAction();
        EXPECT_EQ(panel.m_title, QStringLiteral("Please select the executable for the GTP engine:"));
    }
    EXPECT_EQ(Stored(1), "\t" + FakeEngine() + "\t--mode gtp");
    PreferencesGTPView::waitForEngineTests();
    EXPECT_EQ(pane->engineIndex(), (QVector<int>{0, 1, 3}));
    EXPECT_EQ(Cell(*pane, "Name", 1), QStringLiteral("Fake --mode 0.1"));
    EXPECT_EQ(Stored(1), "Fake --mode 0.1\t" + FakeEngine() + "\t--mode gtp");
    EXPECT_EQ(pane->hintButton()->count(), 4);

    // A cancelled panel changes nothing.
    {
        ChosenFile cancelled(QString{});
        pane->plusAction();
    }
    EXPECT_EQ(pane->numberOfRowsInTableView(), 3);

    // No selection: nothing goes. The third row is slot 3.
    pane->minusAction();
    EXPECT_EQ(pane->numberOfRowsInTableView(), 3);
    pane->gtpTable()->selectRow(2);
    pane->minusAction();
    EXPECT_EQ(Stored(3), "");
    EXPECT_FALSE(KeyStored("GTPEngine3"));
    EXPECT_TRUE(KeyStored("GTPEngine0"));
    EXPECT_EQ(pane->engineIndex(), (QVector<int>{0, 1}));
}

TEST_F(PreferencesTest, EngineTestsRunOffTheMainThreadAndLeaveNoProcess) {
    Store(0, "Exits", "/bin/false", "");
    Store(1, "Missing", "/nonexistent/engine", "");
    Store(2, "Plain file", TestDataPath("gtp_engines/not_executable.txt"), "");
    Store(3, "Crashes", FakeEngine(), "crash");
    auto pane = std::make_unique<PreferencesGTPView>(QRect(0, 0, 620, 240));
    pane->loadEngines(false);
    pane->testAllEngines();
    // The statuses come back through the event loop only.
    EXPECT_EQ(pane->gtpStatus(), (QStringList{"", "", "", ""}));
    EXPECT_GE(PreferencesGTPView::runningTests(), 1);
    PreferencesGTPView::waitForEngineTests();
    EXPECT_EQ(pane->gtpStatus(), (QStringList{"\u274C Can\u2019t connect", "\u274C App not found",
                                              "\u274C App not executable", "\u2705 Fake crash 0.1"}));
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(PreferencesTest, AResultForAnEntryChangedMeanwhileIsDropped) {
    Store(0, "", FakeEngine(), "ok");
    auto pane = std::make_unique<PreferencesGTPView>(QRect(0, 0, 620, 240));
    pane->loadEngines(false);
    pane->testAllEngines();
    Store(0, "", "/nonexistent/engine", "ok");
    PreferencesGTPView::waitForEngineTests();
    EXPECT_EQ(pane->gtpStatus(), (QStringList{""}));
    EXPECT_EQ(Stored(0), "\t/nonexistent/engine\tok");
}

TEST_F(PreferencesTest, EditingNamesAndOptionsByColumn) {
    Store(0, "Engine", FakeEngine(), "ok");
    auto pane = Pane();
    QAbstractItemModel* model = pane->gtpTable()->model();
    const QStringList& ids = PreferencesGTPView::columnIdentifiers();
    auto column = [&ids](const char* id) { return int(ids.indexOf(QString::fromLatin1(id))); };
    EXPECT_TRUE(model->flags(model->index(0, column("Name"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, column("Options"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, column("Executable"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, column("Status"))) & Qt::ItemIsEditable);

    // Separators typed into a cell become blanks; the engine is tested again, off the main thread.
    EXPECT_TRUE(model->setData(model->index(0, column("Options")), QStringLiteral("multi\tline\n"), Qt::EditRole));
    EXPECT_EQ(Stored(0), "Engine\t" + FakeEngine() + "\tmulti line ");
    EXPECT_EQ(Cell(*pane, "Options", 0), QStringLiteral("multi line "));
    EXPECT_GE(PreferencesGTPView::runningTests(), 1);
    PreferencesGTPView::waitForEngineTests();
    EXPECT_EQ(Cell(*pane, "Status", 0), QStringLiteral("\u2705 Fake multi 0.1"));

    EXPECT_TRUE(model->setData(model->index(0, column("Name")), QStringLiteral("Renamed\r"), Qt::EditRole));
    EXPECT_EQ(Stored(0), "Renamed \t" + FakeEngine() + "\tmulti line ");
    PreferencesGTPView::waitForEngineTests();
    // A slot emptied meanwhile: the edit ends, nothing is saved.
    GTPEngineUserDefaults::removeEngine(0);
    EXPECT_TRUE(pane->controlTextShouldEndEditing(QStringLiteral("Name"), 0, QStringLiteral("Back")));
    EXPECT_EQ(Stored(0), "");
}

// The table as the user reads it: titled columns, and a status whose characters all
// exist in the table's font (the test's emoji marks are drawn as icons instead).
TEST_F(PreferencesTest, EngineTableShowsTitlesAndReadableStatus) {
    Store(0, "GNU Go", "/usr/games/gnugo", "--mode gtp");
    Store(1, "Missing", "/nonexistent/engine", "");
    auto pane = Pane();
    QTableView* table = pane->gtpTable();
    QAbstractItemModel* model = table->model();
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(pane.get()));
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column) {
        titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    EXPECT_EQ(titles, (QStringList{"Name", "Executable", "Options", "Status"}));

    const int status = int(PreferencesGTPView::columnIdentifiers().indexOf(QStringLiteral("Status")));
    const QFontMetrics metrics(table->font());
    struct Row {
        int row;
        QString shown;
    };
    const Row rows[] = {{0, QStringLiteral("GNU Go 3.8")}, {1, QStringLiteral("App not found")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown.toStdString());
        const QModelIndex cell = model->index(row.row, status);
        const QString shown = model->data(cell, Qt::DisplayRole).toString();
        EXPECT_EQ(shown, row.shown);
        for (char32_t c : shown.toUcs4()) EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << unsigned(c);
        const QIcon icon = model->data(cell, Qt::DecorationRole).value<QIcon>();
        EXPECT_FALSE(icon.isNull());
    }
    // What was stored stays as the test wrote it.
    EXPECT_EQ(Cell(*pane, "Status", 0), QStringLiteral("\u2705 GNU Go 3.8"));
}

// The window as the command shows it: the engine table has room for several rows, and
// the Close Window key closes it.
TEST_F(PreferencesTest, TheEngineTableShowsItsRowsAndCloseWindowClosesIt) {
    Store(0, "GNU Go", "/usr/games/gnugo", "--mode gtp");
    Store(1, "Missing", "/nonexistent/engine", "");
    PreferencesWindow::showPreferencesWindow();
    QPointer<PreferencesWindow> window = PreferencesWindow::current();
    ASSERT_NE(window, nullptr);
    Settle();
    auto* pane = dynamic_cast<PreferencesGTPView*>(window->centralWidget());
    ASSERT_NE(pane, nullptr);
    QTableView* table = pane->gtpTable();
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    ASSERT_GE(table->model()->rowCount(), 2);
    EXPECT_GE(table->viewport()->height(), 3 * rowHeight) << "three rows whole";

    QTest::keySequence(window, QKeySequence::Close);
    Settle();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(PreferencesTest, HintEnginePopUp) {
    Store(1, "Second", FakeEngine(), "ok");
    Store(4, "Fifth", FakeEngine(), "ok");
    setHintEngineName(std::string("Fifth"));
    auto pane = Pane();
    QComboBox* hint = pane->hintButton();
    ASSERT_EQ(hint->count(), 3);
    EXPECT_EQ(hint->itemText(0), QStringLiteral("Kovaldi"));
    EXPECT_EQ(hint->itemText(1), QStringLiteral("Second"));
    EXPECT_EQ(hint->currentText(), QStringLiteral("Fifth"));
    hint->setCurrentIndex(0);
    pane->hintEngineAction();
    EXPECT_EQ(hintEngineName(), "Kovaldi");
    EXPECT_TRUE(KeyStored("GTPEngineForHint"));
    hint->setCurrentIndex(-1);
    pane->hintEngineAction();
    EXPECT_EQ(hintEngineName(), "");
    EXPECT_FALSE(KeyStored("GTPEngineForHint"));
}

}  // namespace
