// No engine process outlives the application, however it ends: a real start of the
// program, drawing offscreen, whose first window's new game gives Black to an engine
// started through a shell script without exec (the common way to give an engine options),
// which starts more processes, one of them in a session of its own. The program is killed
// outright (SIGKILL: no code of its own runs) while its engine starts; two seconds later no
// process the engine started is left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_store.h"
#include "start_process.h"
#include "support/process_state.h"
#include "support/temp_folder.h"

namespace {

// Writes the ids of its processes, one a line, to the file named by $1: its own, a program
// it waits for, one in the background and one in a session of its own; never answers.
const char* const kSpawnerScript = R"sh(#!/bin/sh
echo $$ >> "$1"
setsid sh -c 'echo $$ >> "$0"; exec sleep 600' "$1" &
sleep 600 & echo $! >> "$1"
sleep 600 & echo $! >> "$1"
wait
)sh";
constexpr size_t kProcesses = 4;

TEST(KilledApplication, NoProcessItsEngineStartedIsLeft) {
    TempFolder settings, runtime, files;
    const std::string engine = files.Write("engine.sh", kSpawnerScript);
    ASSERT_EQ(chmod(engine.c_str(), 0755), 0);
    const std::string ids = files.File("engine.ids");
    ASSERT_EQ(mkdir((settings.Path() + "/kovaldi").c_str(), 0700), 0);
    {
        SettingsStore store(settings.Path() + "/kovaldi/settings");
        store.Set("GTPEngine0", SettingsStore::Value{false, "Spawner\t" + engine + "\t" + ids});
        store.Set("BlackPlayer", SettingsStore::Value{false, "Spawner"});
        store.Set("WhitePlayer", SettingsStore::Value{false, "Human"});
        ASSERT_TRUE(store.Save());
    }
    StartProcess application(KV_KOVALDI_PROGRAM, {},
                             {{"XDG_CONFIG_HOME", settings.Path()},
                              {"XDG_RUNTIME_DIR", runtime.Path()},
                              {"QT_QPA_PLATFORM", "offscreen"}},
                             files.File("application.err"));
    ASSERT_TRUE(application.Started());
    std::vector<long> started;
    // A loaded machine may take long to start the program.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (started.size() < kProcesses && !application.Ended() && std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        started.clear();
        std::istringstream in(TempFolder::Read(ids));
        for (long id = 0; in >> id;) started.push_back(id);
    }
    ASSERT_EQ(started.size(), kProcesses) << "the engine did not start its processes: " << application.Said();
    application.Kill();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    auto allEnded = [&] {
        for (long id : started) {
            if (!ProcessEnded(id)) return false;
        }
        return true;
    };
    while (!allEnded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (long id : started) {
        EXPECT_TRUE(ProcessEnded(id)) << "process " << id << " outlived the application by 2 s";
        if (!ProcessEnded(id)) kill(pid_t(id), SIGKILL);
    }
}

}  // namespace
