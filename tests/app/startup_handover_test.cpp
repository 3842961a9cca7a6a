// A file handed over by a second start while the start-up files still load is opened
// once they have: the run of the real application with a large start-up file, and a real
// second start of the program while its progress dialog is up. A run ended by File > Quit
// leaves nothing behind that ends a later modal loop in the same process.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/app_run.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/open_progress_dialog.h"
#include "app/single_instance.h"
#include "app_test_fixture.h"
#include "platform/core_context.h"
#include "support/temp_folder.h"

namespace {

// Many games again and again, past the size that loads behind a progress dialog.
std::string LargeRecordFile(TempFolder& folder) {
    const std::string sixty = TempFolder::Read(TestDataPath("record/seeds/several_games.sgf"));
    std::string text;
    while (int64_t(text.size()) < OpenProgressDialog::kShownFromBytes + (int64_t(1) << 20)) {
        text += sixty;
        text += '\n';
    }
    return folder.Write("large.sgf", text);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

bool IsOpen(const std::string& path) {
    KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
    if (delegate == nullptr || delegate->documentController() == nullptr) return false;
    return delegate->documentController()->documentForURL(QString::fromStdString(path)) != nullptr;
}

TEST(StartUpHandOver, AFileHandedOverWhileTheStartUpFilesLoadIsOpened) {
    AppTestApplication();
    TempFolder settings, runtime, files;
    ScopedEnv settingsHome("XDG_CONFIG_HOME", settings.Path());
    const std::string large = LargeRecordFile(files);
    const std::string small = files.Write("small.sgf", TempFolder::Read(TestDataPath("app/two_games.sgf")));
    // The instance socket where a start with this runtime folder looks for it.
    const std::string socketFolder = runtime.File("kovaldi");
    ASSERT_EQ(mkdir(socketFolder.c_str(), 0700), 0);
    InstanceServer server(nullptr);
    ASSERT_TRUE(server.Listen(socketFolder + "/instance"));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path()));
    second.setProcessEnvironment(environment);
    bool startedDuringLoad = false;
    bool endedDuringLoad = false;
    bool largeOpen = false;
    bool smallOpen = false;
    QDeadlineTimer guard(240000);

    // Fires in the event turns the start-up load's progress dialog gives; the second
    // start runs to its end in the first of them, the load held meanwhile.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!startedDuringLoad && OpenProgressDialog::Active() != nullptr) {
            startedDuringLoad = true;
            second.start(QString::fromUtf8(KV_KOVALDI_PROGRAM), {QString::fromStdString(small)});
            QDeadlineTimer secondGuard(60000);
            while (second.state() != QProcess::NotRunning && !secondGuard.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                second.waitForFinished(5);
            }
            endedDuringLoad = second.state() == QProcess::NotRunning && OpenProgressDialog::Active() != nullptr;
            if (second.state() != QProcess::NotRunning) second.kill();
        }
        if (OpenProgressDialog::Active() != nullptr) return;
        if (!largeOpen && IsOpen(large)) {
            largeOpen = true;
            // What was handed over opens within a few turns of the loop after the load.
            guard.setRemainingTime(30000);
        }
        smallOpen = smallOpen || IsOpen(small);
        if ((smallOpen && largeOpen) || guard.hasExpired()) {
            watch.stop();
            for (KovaldiDocument* document : KovaldiAppDelegate::shared()->documentController()->documents())
                document->setDirty(false);
            KovaldiAppDelegate::shared()->terminate();
        }
    });
    watch.start();
    LaunchOptions options;
    options.items = {large};
    EXPECT_EQ(RunApplication(options, &server), 0);
    watch.stop();
    second.waitForFinished(1000);

    ASSERT_TRUE(startedDuringLoad) << "the start-up file loaded without a progress dialog";
    EXPECT_TRUE(endedDuringLoad) << "the second start did not end while the start-up file loaded";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(QString::fromUtf8(second.readAllStandardError()).indexOf(QStringLiteral("handed over")), -1);
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_TRUE(largeOpen);
    EXPECT_TRUE(smallOpen) << "the file handed over during the start-up load never opened";
    EXPECT_EQ(CoreUserCount(), 0);
}

// File > Quit with the untitled window up ends the run. Closing that last window posts a
// quit of its own, which, taken by a later turn of the loop in the same process (a later
// test's), would end every modal loop opened after it at once.
TEST(ApplicationRun, AModalLoopAfterTheRunEndsOnlyWhenAnswered) {
    AppTestApplication();
    TempFolder settings;
    ScopedEnv settingsHome("XDG_CONFIG_HOME", settings.Path());
    bool chosen = false;
    QTimer quit;
    quit.setInterval(10);
    QObject::connect(&quit, &QTimer::timeout, [&quit, &chosen] {
        KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
        if (delegate == nullptr || delegate->documentController() == nullptr ||
            delegate->documentController()->documents().isEmpty())
            return;
        quit.stop();
        for (KovaldiDocument* document : delegate->documentController()->documents()) document->setDirty(false);
        delegate->validateAllMenuItems();
        QAction* item = MacMenu::actionForCommand(kQuitCommand);
        if (item == nullptr || !item->isEnabled()) {
            // The run must end all the same; the test fails below.
            delegate->terminate();
            return;
        }
        chosen = true;
        item->trigger();
    });
    quit.start();
    EXPECT_EQ(RunApplication(LaunchOptions(), nullptr), 0);
    quit.stop();
    EXPECT_TRUE(chosen) << "File > Quit was not there to choose";
    EXPECT_EQ(CoreUserCount(), 0);

    // A turn of the loop, as whatever runs next in the process gives, then a dialog
    // answered from inside its own loop.
    QCoreApplication::processEvents();
    QDialog dialog;
    bool answered = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&dialog, &answered] {
        if (!dialog.isVisible()) return;
        answered = true;
        dialog.accept();
    });
    answer.start();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(answered) << "the loop ended before it was answered";
}

}  // namespace
