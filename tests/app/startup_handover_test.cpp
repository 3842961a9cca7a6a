// A file handed over by a second start while the start-up files still load is opened
// once they have: the run of the real application with a large start-up file, and a real
// second start of the program while its progress dialog is up. A file of a second start
// is opened once, by the run or by the start, however late the run answers. A run ended
// by File > Quit leaves nothing behind that ends a later modal loop in the same process.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <sys/stat.h>

#include <QFileInfo>
#include <cstdlib>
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
#include "support/scoped_env.h"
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

// What a second start says on its standard error.
constexpr char kStartGaveUp[] = "did not answer in time";
constexpr char kStartHandedOver[] = "handed over";
constexpr char kStartOpensThem[] = "they open here";

// A real second start with a file of its own, beside this run: the run answers in time;
// after the start's wait ran out and it went; or after its wait ran out while the start,
// held up (as load may hold it right then), still holds the connection, so that the late
// offer reaches it. The file is opened once: by the run, the start ending; or by the
// start, which goes on to run by itself, and not by the run.
TEST(StartUpHandOver, AFileOfASecondStartIsOpenedOnceHoweverLateTheRunAnswers) {
    AppTestApplication();
    enum class Answer { InTime, AfterTheStartWent, WhileTheStartIsHeldUp };
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {
        {"in time", Answer::InTime},
        {"after the start went", Answer::AfterTheStartWent},
        {"while the start is held up", Answer::WhileTheStartIsHeldUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder settings, secondSettings, runtime, files;
        ScopedEnv settingsHome("XDG_CONFIG_HOME", settings.Path());
        const std::string file = files.Write("handed.sgf", TempFolder::Read(TestDataPath("app/two_games.sgf")));
        const std::string socketFolder = runtime.File("kovaldi");
        ASSERT_EQ(mkdir(socketFolder.c_str(), 0700), 0);
        InstanceServer server(nullptr);
        ASSERT_TRUE(server.Listen(socketFolder + "/instance"));

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(secondSettings.Path()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (c.answer != Answer::InTime)
            environment.insert(QStringLiteral("KOVALDI_TEST_ANSWER_WAIT_MS"), QStringLiteral("200"));
        if (c.answer == Answer::WhileTheStartIsHeldUp)
            environment.insert(QStringLiteral("KOVALDI_TEST_HELD_UP_MS"), QStringLiteral("60000"));
        second.setProcessEnvironment(environment);
        second.setReadChannel(QProcess::StandardError);
        std::string said;
        auto hear = [&second, &said] { said += second.readAllStandardError().toStdString(); };
        auto heard = [&said](const char* text) { return said.find(text) != std::string::npos; };
        bool started = false;
        int turnsAfter = 0;
        int openedHere = -1;
        QDeadlineTimer guard(120000);

        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
            if (!started) {
                if (delegate == nullptr || delegate->documentController() == nullptr ||
                    delegate->documentController()->documents().isEmpty())
                    return;
                started = true;
                second.start(QString::fromUtf8(KV_KOVALDI_PROGRAM), {QString::fromStdString(file)});
                // The run busy past the start's wait: its loop turns no more until the start
                // has given up.
                while (c.answer != Answer::InTime && !heard(kStartGaveUp) && !guard.hasExpired() &&
                       second.state() != QProcess::NotRunning) {
                    second.waitForReadyRead(50);
                    hear();
                }
                return;
            }
            hear();
            // The run has answered, and the start has said what it does; then a few turns
            // for what the run took to open.
            const bool startDecided = heard(kStartHandedOver) || heard(kStartOpensThem) ||
                                      second.state() == QProcess::NotRunning;
            const bool runDecided = server.Accepted() + server.Refused() > 0;
            if (!(startDecided && runDecided && ++turnsAfter > 20) && !guard.hasExpired()) return;
            if (c.answer == Answer::InTime && DocumentsShowing(file) == 0 && !guard.hasExpired()) return;
            openedHere = DocumentsShowing(file);
            watch.stop();
            for (KovaldiDocument* document : delegate->documentController()->documents()) document->setDirty(false);
            delegate->terminate();
        });
        watch.start();
        EXPECT_EQ(RunApplication(LaunchOptions(), &server), 0);
        watch.stop();
        // A start that handed over ends; one that did not goes on to run by itself, its
        // file in its window.
        if (heard(kStartHandedOver)) second.waitForFinished(60000);
        const bool ranOn = second.state() != QProcess::NotRunning;
        if (ranOn) second.kill();
        second.waitForFinished(30000);
        hear();

        ASSERT_TRUE(started);
        const bool startOpens = heard(kStartOpensThem);
        EXPECT_NE(heard(kStartHandedOver), startOpens) << said;
        EXPECT_EQ(openedHere + (startOpens ? 1 : 0), 1) << "opened by the run " << openedHere << " times; " << said;
        if (c.answer == Answer::InTime) {
            EXPECT_EQ(server.Accepted(), 1);
            EXPECT_EQ(openedHere, 1);
            EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second.exitCode(), 0);
        } else {
            EXPECT_TRUE(heard(kStartGaveUp)) << said;
            EXPECT_EQ(server.Accepted(), 0);
            EXPECT_EQ(server.Refused(), 1);
            EXPECT_EQ(openedHere, 0);
            EXPECT_TRUE(startOpens) << said;
            EXPECT_TRUE(ranOn) << "the start that kept its file ended: " << said;
        }
        EXPECT_EQ(CoreUserCount(), 0);
    }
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
