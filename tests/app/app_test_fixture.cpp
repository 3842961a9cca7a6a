#include "app_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdlib>

#include "app/app_run.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/mg_new_game_sheet.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"
#include "platform/core_context.h"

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

AppTest::AppTest() = default;
AppTest::~AppTest() = default;

namespace {

// A modal window that nobody answers would hold the test in its loop until CTest's
// time-out; after this long it fails the test and is closed instead.
constexpr int kUnansweredModalMs = 30000;

}  // namespace

void AppTest::SetUp() {
    AppTestApplication();
    m_modalGuard = std::make_unique<QTimer>();
    QObject::connect(m_modalGuard.get(), &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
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
    m_modalSince.start();
    m_modalGuard->start(500);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        m_oldConfigHome = old;
        m_hadConfigHome = true;
    }
    setenv("XDG_CONFIG_HOME", m_settings.Path().c_str(), 1);
    m_delegate = std::make_unique<KovaldiAppDelegate>();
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
    ClearAlerts();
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
    m_delegate.reset();
    Settle();
    // Only once the core is gone: its last settings are written to the test's folder.
    RestoreConfigHome();
    EXPECT_EQ(CoreUserCount(), 0) << "a hold on the core was left behind";
}

void AppTest::RestoreConfigHome() {
    if (m_hadConfigHome) {
        setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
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
    controller().openDocumentWithContentsOfURL(QString::fromStdString(path), true,
                                               [&opened](KovaldiDocument* document, bool, const QString&) {
                                                   opened = document;
                                               });
    Settle();
    return opened;
}

bool AppTest::RunUntil(const std::function<bool()>& done, int guardMs) {
    QDeadlineTimer guard(guardMs);
    while (!done()) {
        if (guard.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void AppTest::Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

bool AppTest::ChooseMenuItem(int id) {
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
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

std::string CorpusPath(const char* relative) {
    const char* root = std::getenv("KV_SGF_CORPUS");
    if (root == nullptr || *root == 0) return std::string();
    return std::string(root) + "/" + relative;
}

std::vector<int> TakePostedAlerts() {
    std::vector<int> ids;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        ids.push_back(alert.textId);
        RemoveFirstAlert();
    }
    return ids;
}

QMessageBox* VisibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
    }
    return nullptr;
}

void AnswerOnlyMessage(QTimer& timer, int textId, const QString& naming) {
    const QString expected = QStringFromString8(GetLangText(textId));
    if (expected.isEmpty()) ADD_FAILURE() << "no text of id " << textId;
    QObject::connect(&timer, &QTimer::timeout, [expected, naming, textId] {
        QMessageBox* box = VisibleMessageBox();
        if (box == nullptr) return;
        if (!expected.isEmpty() && box->text().startsWith(expected) && box->text().contains(naming)) {
            box->accept();
            return;
        }
        ADD_FAILURE() << "a message other than " << textId << " " << naming.toStdString() << ": "
                      << box->text().toStdString();
        box->reject();
    });
}

MgNewGameSheet* VisibleNewGameSheet() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = dynamic_cast<MgNewGameSheet*>(widget); sheet != nullptr && sheet->isVisible()) return sheet;
    }
    return nullptr;
}

void AnswerNextNewGameSheet(bool accept, std::function<void(MgNewGameSheet*)> prepare) {
    auto* poll = new QTimer(qApp);
    auto* tries = new int(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, accept, prepare] {
        MgNewGameSheet* sheet = VisibleNewGameSheet();
        // A sheet that never comes is the test's failure to see, not a reason to hang.
        if (sheet == nullptr && ++*tries < 1000) return;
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
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
