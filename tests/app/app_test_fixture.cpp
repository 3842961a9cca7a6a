/*
 * Drives the application from inside its own event loop: helpers act, then pump events until a
 * condition holds or a guard time runs out. SetUp points the settings variable at a temporary
 * folder before it starts the delegate, and TearDown undoes this in reverse, putting the variable
 * back last. Boxes that block their caller in a modal loop are handled by timers, which still fire
 * inside such a loop; the modal guard, ExpectedMessage and the new-game sheet answerer work this
 * way. The core's alert queue is the shared state: what a test does not take from it is reported
 * as a failure.
 */
#include "app_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "app/app_run.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"
#include "platform/core_context.h"

// Built on the first call and kept for the life of the process, as Qt allows one application
// object at a time. argc and argv are static because QApplication keeps referring to them. The
// platform variable has to be set before the constructor reads it, and a value already there wins.
QApplication& AppTestApplication() {
    static QApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        InstallDesktopMakers();
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be destroyed.
AppTest::AppTest() = default;
AppTest::~AppTest() = default;

namespace {

// The condition is tested before the guard, so one that already holds returns true without running
// any event, and one met in the last pass still counts. The short sleep keeps the wait from
// spinning.
bool RunEventsUntil(const std::function<bool()>& done, int guardMs) {
    QDeadlineTimer guard(guardMs);
    while (!done()) {
        if (guard.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Deferred deletes are sent by name because a plain processEvents call may leave them pending.
// Handling one round can post more, hence the repeats; the count is fixed so that a repeating
// timer cannot keep this going.
void SettleEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// A modal window that nobody answers would hold the test in its loop until CTest's
// time-out; after this long it fails the test and is closed instead.
constexpr int kUnansweredModalMs = 30000;

}  // namespace

void AppTest::SetUp() {
    AppTestApplication();
    m_modalGuard = std::make_unique<QTimer>();
    QObject::connect(m_modalGuard.get(), &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // A change of modal window, also to or from none, restarts the clock, so the limit applies
        // to one window at a time. With a tick each 500 ms, a window is failed roughly 30 to 30.5
        // s after it came up.
        if (modal != m_modalSeen) {
            m_modalSeen = modal;
            m_modalSince.restart();
            return;
        }
        if (modal == nullptr || m_modalSince.elapsed() < kUnansweredModalMs) return;
        QString text = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text += " " + box->text() + " " + box->informativeText();
        ADD_FAILURE() << "a modal window nobody answered: " << text.toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    // Restarting a QElapsedTimer that was never started is undefined, so it is started before the
    // first tick can reach it.
    m_modalSince.start();
    m_modalGuard->start(500);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        m_oldConfigHome = old;
        m_hadConfigHome = true;
    }
    setenv("XDG_CONFIG_HOME", m_settings.Path().c_str(), 1);
    m_delegate = std::make_unique<KovaldiAppDelegate>();
    // A failure here leaves SetUp at once, but the test framework still calls TearDown, which
    // finds a delegate and shuts it down as usual.
    ASSERT_TRUE(m_delegate->coreStarted());
    m_delegate->applicationWillFinishLaunching();
    controller().setPresentsErrors(false);
}

void AppTest::TearDown() {
    m_modalGuard.reset();
    if (!m_delegate) {
        RestoreConfigHome();
        return;
    }
    // Checked before the windows close and again afterwards, so the failure tells whether the test
    // or the closing brought the message.
    FailOnAlertsLeft("at the end of the test");
    m_delegate->stopTimer();
    // Moves played by a test are not for saving: no window asks on closing.
    for (KovaldiDocument* document : controller().documents()) document->setDirty(false);
    // Closing a window deletes the pop-ups it owns, which are top-level widgets too.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget>& window : windows) {
        if (window && window->isVisible()) window->close();
    }
    Settle();
    FailOnAlertsLeft("by closing the test's windows");
    // The windows are gone by now. The second Settle lets deletes posted by the delegate's own end
    // run before the core's users are counted.
    m_delegate.reset();
    Settle();
    // Only once the core is gone: its last settings are written to the test's folder.
    RestoreConfigHome();
    EXPECT_EQ(CoreUserCount(), 0) << "a hold on the core was left behind";
}

// A variable that was set but empty comes back empty, while one that was absent is removed; the
// flag tells the two apart.
void AppTest::RestoreConfigHome() {
    if (m_hadConfigHome) {
        setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

namespace {

// The text of the id comes first, then the alert's own text on a new line. With id 0 and the text
// "taken" the result is just "taken", without a line break.
std::string AlertText(const PendingAlert& alert) {
    std::string text = alert.textId != 0 ? GetLangText(alert.textId).c_str() : "";
    if (!alert.text.IsEmpty()) text += (text.empty() ? "" : "\n") + std::string(alert.text.c_str());
    return text;
}

// The head of the queue, shown or not, taken out; false when the queue is empty.
bool TakeHeadAlert(PendingAlert& alert) {
    if (!GetFirstAlert(alert)) return false;
    RemoveAlert(alert.id);
    return true;
}

bool AlertQueued(uint64_t id) {
    PendingAlert alert;
    return GetAlert(id, alert);
}

// The message box the application's message timer shows for the alert; null when none.
QMessageBox* BoxOfAlert(const PendingAlert& alert) {
    // The box is recognised by its whole text, so AlertText must join the parts exactly as the box
    // shows them.
    const QString text = QString::fromStdString(AlertText(alert));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible() && box->text() == text) return box;
    }
    return nullptr;
}

}  // namespace

void AppTest::FailOnAlertsLeft(const char* when) {
    PendingAlert alert;
    while (TakeHeadAlert(alert)) {
        ADD_FAILURE() << "a message was left in the alert queue " << when << ": text id " << alert.textId << " \""
                      << AlertText(alert) << "\"";
    }
}

KovaldiDocumentController& AppTest::controller() { return *m_delegate->documentController(); }

KovaldiDocument* AppTest::Launch() {
    delegate().applicationDidFinishLaunching();
    Settle();
    const auto& documents = controller().documents();
    return documents.isEmpty() ? nullptr : documents.last();
}

KovaldiDocument* AppTest::Open(const std::string& path) {
    KovaldiDocument* opened = nullptr;
    // The callback writes to a local variable, which is read only after Settle, so an answer that
    // arrives through the event loop is seen too.
    controller().openDocumentWithContentsOfURL(QString::fromStdString(path), true,
                                               [&opened](KovaldiDocument* document, bool, const QString&) {
                                                   opened = document;
                                               });
    Settle();
    return opened;
}

bool AppTest::RunUntil(const std::function<bool()>& done, int guardMs) { return RunEventsUntil(done, guardMs); }

void AppTest::Settle() { SettleEvents(); }

void AppTest::Click(KovaldiDocument* document, Point p, Qt::KeyboardModifiers keys) {
    MgBoardView* board = document->gamesWithBoard()->boardView();
    KvRect cell;
    // A failed assertion returns from Click only; the calling test goes on.
    ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell)) << p;
    QTest::mouseClick(board, Qt::LeftButton, keys, QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
}

// Waits in the caller's own flow, so it suits boxes that do not block. For a box inside a modal
// loop, an ExpectedMessage has to exist before the command runs.
QString AppTest::AnswerNextMessage() {
    QMessageBox* box = nullptr;
    if (!RunUntil([&] { return (box = VisibleMessageBox()) != nullptr; }, 10000)) return QString();
    // Read before the click, after which the box may be deleted.
    const QString text = box->text();
    box->defaultButton()->click();
    Settle();
    return text;
}

bool AppTest::ChooseMenuItem(int id) {
    // Enabled states are refreshed first, or the test below could go by an outdated one. trigger()
    // runs the command directly, so a command with a modal window returns only once that window is
    // answered.
    delegate().validateAllMenuItems();
    QAction* item = MacMenu::actionForCommand(id);
    if (item == nullptr || !item->isEnabled()) return false;
    item->trigger();
    Settle();
    return true;
}

bool AppTest::ChooseMenuItemIn(KovaldiDocument* document, int id) {
    QApplication::setActiveWindow(document->documentWindow());
    Settle();
    // The command goes to whichever document the delegate holds active, so this stops it from
    // landing on another one.
    if (delegate().activeDocument() != document) return false;
    return ChooseMenuItem(id);
}

void UntimedNewGames() {
    for (int size : {9, 13, 19}) {
        for (int speed = 0; speed < 5; ++speed) SetTimeSettingsOption(size, speed, 0, 0, 0);
    }
}

std::string TestDataPath(const char* relative) {
    const char* root = std::getenv("KV_TEST_DATA");
    // Without the variable the path is relative to the working folder: "a.sgf" becomes "./a.sgf".
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

std::string CorpusPath(const char* relative) {
    const char* root = std::getenv("KV_SGF_CORPUS");
    // Unset and empty count alike as no corpus. When it is there, even an empty relative path
    // gives a non-empty result, which lets a caller test for the corpus with "".
    if (root == nullptr || *root == 0) return std::string();
    return std::string(root) + "/" + relative;
}

QMessageBox* VisibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

std::vector<PendingAlert> TakeExpectedAlerts(const std::vector<int>& textIds, ShownMessage shown, int guardMs) {
    // Marks the end of what is taken, relying on ids that rise as messages are posted. If the last
    // id is 7 and message 8 arrives during the wait for 7, the loop stops at 8 and leaves it
    // queued.
    const uint64_t last = LastAlertId();
    std::vector<PendingAlert> taken;
    std::vector<int> ids;
    PendingAlert alert;
    while (GetFirstAlert(alert) && alert.id <= last) {
        if (!alert.shown) {
            RemoveAlert(alert.id);
        } else {
            if (shown == ShownMessage::kAnswerDefault) {
                QMessageBox* box = nullptr;
                // Also ends when the alert leaves the queue, as someone else may answer the box
                // first; box is then null and nothing is clicked.
                RunEventsUntil([&] { return (box = BoxOfAlert(alert)) != nullptr || !AlertQueued(alert.id); },
                               guardMs);
                if (box != nullptr && box->defaultButton() != nullptr) box->defaultButton()->click();
            }
            const uint64_t id = alert.id;
            if (!RunEventsUntil([id] { return !AlertQueued(id); }, guardMs)) {
                ADD_FAILURE() << "the box of a message was not answered: text id " << alert.textId << " \""
                              << AlertText(alert) << "\"";
                break;
            }
        }
        const size_t at = taken.size();
        taken.push_back(alert);
        ids.push_back(alert.textId);
        // Compares by position. If 545 is expected and 4 then 545 arrive, 4 fails at position 0
        // and 545 fails at position 1, past the end of the list. Missing messages are caught by
        // the comparison after the loop.
        if (at >= textIds.size() || textIds[at] != alert.textId) {
            ADD_FAILURE() << "an unexpected message: text id " << alert.textId << " \"" << AlertText(alert) << "\"";
        }
    }
    EXPECT_EQ(ids, textIds) << "the messages queued";
    return taken;
}

// Kept apart from the ExpectedMessage so that the timer's callback can hold it through a weak
// pointer and keep it alive for the length of one tick.
struct ExpectedMessage::State {
    int textId = 0;
    QString expected;  // the text of the id
    QString naming;
    int answered = 0;
    QString text;
    // Set once Wait has reported the missing box, so that the destructor does not report it again.
    bool missingTold = false;
};

ExpectedMessage::ExpectedMessage(int textId, const QString& naming)
    : m_state(std::make_shared<State>()), m_poll(std::make_unique<QTimer>()) {
    m_state->textId = textId;
    if (textId != 0) m_state->expected = QStringFromString8(GetLangText(textId));
    m_state->naming = naming;
    // With an id, its text must exist; with id 0, naming is all there is to recognise the box by.
    if (textId != 0 ? m_state->expected.isEmpty() : naming.isEmpty()) ADD_FAILURE() << "no text of id " << textId;
    std::weak_ptr<State> weak = m_state;
    QObject::connect(m_poll.get(), &QTimer::timeout, [weak] {
        std::shared_ptr<State> state = weak.lock();
        QMessageBox* box = VisibleMessageBox();
        if (state == nullptr || box == nullptr) return;
        // An empty prefix matches any text, so an id without text is made to match nothing. With
        // an id the box may say more after the prefix; with id 0 the text must equal naming in
        // full.
        const bool itsText = state->textId != 0 ? !state->expected.isEmpty() && box->text().startsWith(state->expected)
                                                : box->text() == state->naming;
        if (itsText && box->text().contains(state->naming)) {
            // Count and text are stored before the click, which can close the box and run other
            // code.
            ++state->answered;
            state->text = box->text();
            // A click, as the user answers: the message timer hears which button it was.
            if (QPushButton* ok = box->defaultButton()) {
                ok->click();
            } else {
                box->accept();
            }
            return;
        }
        ADD_FAILURE() << "a message other than " << state->textId << " " << state->naming.toStdString() << ": "
                      << box->text().toStdString();
        box->reject();
    });
    m_poll->start(20);
}

ExpectedMessage::~ExpectedMessage() {
    // Polling ends first, so no later tick can touch a box.
    m_poll.reset();
    if (m_state->answered == 0 && !m_state->missingTold) {
        ADD_FAILURE() << "the message " << m_state->textId << " " << m_state->naming.toStdString()
                      << " never came up";
    }
}

bool ExpectedMessage::Wait(int guardMs) {
    KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
    if (delegate == nullptr) {
        ADD_FAILURE() << "no application to show the message " << m_state->textId;
        return false;
    }
    const bool wasRunning = delegate->timerRunning();
    if (!wasRunning) delegate->startTimer();
    // Two conditions: the expected box was answered, possibly before this call, and the queue is
    // empty. Another message still queued therefore has to come up as well, where the poll rejects
    // it and fails the test.
    const bool came = RunEventsUntil([this] { return m_state->answered > 0 && CountAlerts() == 0; }, guardMs);
    if (!wasRunning) delegate->stopTimer();
    SettleEvents();
    if (!came && m_state->answered == 0) {
        m_state->missingTold = true;
        ADD_FAILURE() << "the message " << m_state->textId << " " << m_state->naming.toStdString()
                      << " did not come up";
    } else if (!came) {
        ADD_FAILURE() << CountAlerts() << " messages still wait to be shown";
    }
    return came;
}

int ExpectedMessage::Answered() const { return m_state->answered; }

QString ExpectedMessage::Text() const { return m_state->text; }

int DocumentsShowing(const std::string& path) {
    KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
    if (delegate == nullptr || delegate->documentController() == nullptr) return 0;
    // Canonical paths make a link and its target, or a path with "..", count as the same file.
    const QString wanted = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    int count = 0;
    for (KovaldiDocument* document : delegate->documentController()->documents())
        if (!document->fileURL().isEmpty() && QFileInfo(document->fileURL()).canonicalFilePath() == wanted) ++count;
    return count;
}

MgNewGameSheet* VisibleNewGameSheet() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = dynamic_cast<MgNewGameSheet*>(widget); sheet != nullptr && sheet->isVisible()) return sheet;
    }
    return nullptr;
}

// Returns at once and leaves a timer behind, owned by the application object. Call it before the
// command that shows the sheet.
void AnswerNextNewGameSheet(bool accept, std::function<void(MgNewGameSheet*)> prepare) {
    auto* poll = new QTimer(qApp);
    auto* tries = new int(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, accept, prepare] {
        MgNewGameSheet* sheet = VisibleNewGameSheet();
        // A sheet that never comes is the test's failure to see, not a reason to hang.
        if (sheet == nullptr && ++*tries < 1000) return;
        // Stopped before prepare and the click, which may run events; another tick would use the
        // freed counter. deleteLater is needed because this code runs inside the timer's own
        // signal.
        poll->stop();
        poll->deleteLater();
        delete tries;
        if (sheet == nullptr) return;
        if (prepare) prepare(sheet);
        QTest::mouseClick(accept ? sheet->okButton() : sheet->cancelButton(), Qt::LeftButton);
    });
    poll->start(10);
}

// The font and desktop-bus libraries keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// The leak checker looks these hooks up by their C names, and without it they are never called.
// This one keeps the list of matched suppressions out of the test output.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
