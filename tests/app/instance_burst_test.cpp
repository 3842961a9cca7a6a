// A burst of real starts of the program beside a running instance, on a loaded machine:
// every start hands its file over, and the instance opens each file once.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTimer>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_run.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/single_instance.h"
#include "app_test_fixture.h"
#include "platform/core_context.h"
#include "start_process.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

// Sixty starts 20 ms apart, each with a file of its own, beside two busy loops: each
// start hands over and ends, and the run opens every file once.
TEST(InstanceBurst, EveryStartOfABurstOpensItsFileInTheRunningInstance) {
    AppTestApplication();
    constexpr int kStarts = 60;
    constexpr int kBusyLoops = 2;
    TempFolder settings, startSettings, runtime, files;
    ScopedEnv settingsHome("XDG_CONFIG_HOME", settings.Path());
    const std::string socketFolder = runtime.File("kovaldi");
    ASSERT_EQ(mkdir(socketFolder.c_str(), 0700), 0);
    InstanceServer server(nullptr);
    ASSERT_TRUE(server.Listen(socketFolder + "/instance"));
    const std::string game = TempFolder::Read(TestDataPath("app/two_games.sgf"));
    std::vector<std::string> paths;
    for (int i = 0; i < kStarts; ++i) paths.push_back(files.Write(("start" + std::to_string(i) + ".sgf").c_str(), game));
    // A start waits for the offer as long as a hung test lasts: a loaded machine may hold
    // the run for seconds, and no time is what this test is about.
    const StartProcess::Variables variables = {
        {"XDG_RUNTIME_DIR", runtime.Path()},
        {"XDG_CONFIG_HOME", startSettings.Path()},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"KOVALDI_TEST_ANSWER_WAIT_MS", "300000"},
    };

    std::vector<std::unique_ptr<StartProcess>> busy;
    std::vector<std::unique_ptr<StartProcess>> starts(kStarts);
    std::atomic<int> started{0};  // starts made by the thread so far
    std::thread burst;
    bool allDecided = false;
    bool allOpen = false;
    std::vector<int> shown(kStarts, 0);  // documents of each file when the run ends
    QDeadlineTimer guard(600000);
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
        if (!burst.joinable()) {
            if (delegate == nullptr || delegate->documentController() == nullptr ||
                delegate->documentController()->documents().isEmpty())
                return;
            // The load, in processes of their own on the cores this test may use.
            for (int i = 0; i < kBusyLoops; ++i)
                busy.push_back(std::make_unique<StartProcess>("/bin/sh", std::vector<std::string>{"-c", "while :; do :; done"},
                                                              StartProcess::Variables(), "/dev/null"));
            // On a thread of its own, so that the run's work does not space the starts out.
            burst = std::thread([&] {
                for (int i = 0; i < kStarts; ++i) {
                    starts[size_t(i)] = std::make_unique<StartProcess>(
                        KV_KOVALDI_PROGRAM, std::vector<std::string>{paths[size_t(i)]}, variables,
                        files.File(("start" + std::to_string(i) + ".err").c_str()));
                    started.store(i + 1);
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
            return;
        }
        if (!allDecided) {
            // A start has handed over and ended, or opens its file itself and runs on.
            const int made = started.load();
            int decided = 0;
            for (int i = 0; i < made; ++i)
                decided += starts[size_t(i)]->Ended() || starts[size_t(i)]->Says("they open here") ? 1 : 0;
            allDecided = made == kStarts && decided == kStarts;
            if (!allDecided && !guard.hasExpired()) return;
            for (auto& loop : busy) loop->Kill();
        }
        allOpen = true;
        for (int i = 0; i < kStarts; ++i) {
            shown[size_t(i)] = DocumentsShowing(paths[size_t(i)]);
            allOpen = allOpen && shown[size_t(i)] == 1;
        }
        // What was handed over opens in a few turns; a start that runs on keeps its file.
        bool allEnded = started.load() == kStarts;
        for (int i = 0; allEnded && i < kStarts; ++i) allEnded = starts[size_t(i)]->Ended();
        if (!allOpen && allEnded && !guard.hasExpired()) return;
        watch.stop();
        for (KovaldiDocument* document : delegate->documentController()->documents()) document->setDirty(false);
        delegate->terminate();
    });
    watch.start();
    EXPECT_EQ(RunApplication(LaunchOptions(), &server), 0);
    watch.stop();
    if (burst.joinable()) burst.join();
    for (auto& loop : busy) loop->Kill();

    ASSERT_EQ(started.load(), kStarts);
    EXPECT_TRUE(allDecided) << "starts still waiting when the guard ran out";
    int handedOver = 0;
    for (int i = 0; i < kStarts; ++i) {
        StartProcess& start = *starts[size_t(i)];
        const bool ended = start.Ended();
        const std::string said = start.Said();
        start.Kill();
        const bool handed = ended && start.ExitCode() == 0 && said.find("handed over") != std::string::npos;
        handedOver += handed ? 1 : 0;
        EXPECT_TRUE(handed) << "start " << i << (ended ? " ended with " + std::to_string(start.ExitCode()) : " ran on")
                            << ": " << said;
    }
    EXPECT_EQ(handedOver, kStarts);
    EXPECT_EQ(server.Accepted(), kStarts);
    EXPECT_TRUE(allOpen);
    for (int i = 0; i < kStarts; ++i) EXPECT_EQ(shown[size_t(i)], 1) << "the file of start " << i;
    EXPECT_EQ(CoreUserCount(), 0);
}

}  // namespace
