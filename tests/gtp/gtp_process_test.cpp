// The client against real child processes: scripted misbehaving engines.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/gtp/gtp_connection.h"
#include "platform/gtp_child_process.h"
#include "support/process_state.h"
#include "support/temp_folder.h"

namespace {

std::string dataPath(const char* name) { return std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/" + name; }

std::unique_ptr<GTPConnection> fakeEngine(const char* mode) {
    auto c = std::make_unique<GTPConnection>(dataPath("fake_engine.sh"), std::vector<std::string>{mode});
    c->launcher = launchGtpChildProcess;
    // Bounds that only end a hung test: a loaded machine may be slow to start a script.
    c->gtpTimeout = 60000;
    c->firstReplyTimeout = 60000;
    return c;
}

void expectNoChildLeft() {
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(GtpProcess, LaunchErrors) {
    struct Case {
        const char* name;
        std::string path;
        GTPError error;
    };
    // A program the system cannot run: its interpreter is missing.
    TempFolder folder;
    const std::string unrunnable = folder.Write("engine.sh", "#!/nonexistent/interpreter\n");
    chmod(unrunnable.c_str(), 0755);
    const Case cases[] = {
        {"missing", "/nonexistent/engine", GTPError::notFound},
        {"plain file", dataPath("not_executable.txt"), GTPError::notExecutable},
        {"no interpreter", unrunnable, GTPError::cantLaunch},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GTPConnection c(k.path, {});
        c.launcher = launchGtpChildProcess;
        GTPError error = GTPError::okay;
        EXPECT_FALSE(c.connect(error));
        EXPECT_EQ(error, k.error);
    }
    expectNoChildLeft();
}

TEST(GtpProcess, NonGtpProgramCannotConnect) {
    GTPConnection c("/bin/cat", {});
    c.launcher = launchGtpChildProcess;
    c.firstReplyTimeout = 300;
    GTPError error = GTPError::okay;
    EXPECT_FALSE(c.connect(error));
    EXPECT_EQ(error, GTPError::cantConnect);
    expectNoChildLeft();
}

TEST(GtpProcess, GoodAndSlowEnginesPlay) {
    for (const char* mode : {"ok", "slowstart", "multiline", "blanklines"}) {
        SCOPED_TRACE(mode);
        {
            auto c = fakeEngine(mode);
            ASSERT_TRUE(c->connect());
            EXPECT_EQ(c->gtpName(), std::string("Fake ") + mode);
            EXPECT_EQ(c->exchange("genmove B", 60000).text, "C3");
            EXPECT_EQ(c->exchange("final_status_list dead", 60000).text, "A1 B2 C3");
            c->disconnect();
        }
        expectNoChildLeft();
    }
}

// A line that is no reply is told at once: the wait for the move has no bound, and an
// unfinished reply would be told only after unfinishedReplyTimeout, under another name.
TEST(GtpProcess, FaultyEnginesFaultWithTheirLastLines) {
    struct Case {
        const char* mode;
        int64_t timeoutMs;  // the move request's bound: the hang's own, else one that only ends a hung test
        GtpReplyStatus status;
        GtpFault fault;
        const char* inReport;
    };
    const Case cases[] = {
        {"crash", 60000, GtpReplyStatus::fault, GtpFault::engineEnded, "segmentation fault"},
        {"hang", 300, GtpReplyStatus::fault, GtpFault::timedOut, "thinking forever"},
        {"garbage", 60000, GtpReplyStatus::fault, GtpFault::protocolError, "bl\xEF\xBF\xBD" "ah"},
        {"stray", 60000, GtpReplyStatus::fault, GtpFault::protocolError, "thinking about B"},
        {"huge", 60000, GtpReplyStatus::fault, GtpFault::protocolError, "stderr: xxx"},
        {"failures", 60000, GtpReplyStatus::failed, GtpFault::none, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        {
            auto c = fakeEngine(k.mode);
            c->unfinishedReplyTimeout = 120000;
            ASSERT_TRUE(c->connect());
            const GtpReply r = c->exchange("genmove B", k.timeoutMs);
            EXPECT_EQ(r.status, k.status);
            EXPECT_EQ(c->fault(), k.fault);
            const std::string report = c->faultReport();
            if (k.fault != GtpFault::none) {
                EXPECT_EQ(report.rfind("Fake " + std::string(k.mode) + ": ", 0), 0u) << report;
                EXPECT_NE(report.find(k.inReport), std::string::npos) << report;
            }
            EXPECT_LE(c->traceLines().size(), kGtpTraceLines);
        }
        expectNoChildLeft();
    }
}

// An engine that no longer takes commands is told as ended when its process ends,
// whether the client first notices its closed input or its ended output, and as one
// that no longer reads while it lives on.
TEST(GtpProcess, AnEngineThatStopsReadingIsToldByWhetherItEnded) {
    struct Case {
        const char* mode;
        GtpFault fault;
        const char* inReport;
    };
    const Case cases[] = {
        {"deafthenend", GtpFault::engineEnded, "Fake deafthenend: the engine ended unexpectedly"},
        {"deaf", GtpFault::writeFailed, "Fake deaf: the engine no longer reads its commands"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        {
            auto c = fakeEngine(k.mode);
            ASSERT_TRUE(c->connect());
            // The engine closes its input before it answers: the next command cannot be written.
            ASSERT_TRUE(c->exchange("play B C3", 60000).ok());
            const GtpReply r = c->exchange("genmove W", 60000);
            EXPECT_EQ(r.status, GtpReplyStatus::fault);
            EXPECT_EQ(c->fault(), k.fault);
            EXPECT_EQ(c->faultReport().rfind(k.inReport, 0), 0u) << c->faultReport();
        }
        expectNoChildLeft();
    }
}

// Children of this process that have ended and wait to be reaped, read from /proc so
// that looking does not reap them.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid: the name may hold blanks, so read from its closing ")".
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        zombies += state == 'Z' && parent == long(getpid());
    }
    return zombies;
}

// An engine that ends between commands is reaped when it ends, while its connection lives.
TEST(GtpProcess, AnEngineThatEndsIsReapedAtOnce) {
    auto c = fakeEngine("crashlater");
    ASSERT_TRUE(c->connect());
    EXPECT_TRUE(c->exchange("play B C3", 60000).ok());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (c->fault() == GtpFault::none && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(c->fault(), GtpFault::engineEnded);
    while (ZombieChildren() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ZombieChildren(), 0) << "the ended engine stays a zombie";
    c.reset();
    expectNoChildLeft();
}

TEST(GtpProcess, CancelWhileThinkingEndsAtOnce) {
    auto c = fakeEngine("hang");
    ASSERT_TRUE(c->connect());
    GtpReply reply;
    std::thread sender([&] { reply = c->exchange("genmove B", -1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c->cancel();
    sender.join();
    EXPECT_EQ(reply.status, GtpReplyStatus::fault);
    EXPECT_EQ(c->fault(), GtpFault::cancelled);
    c.reset();
    expectNoChildLeft();
}

// The state letter of a process in /proc; 0 when it is gone.
// The parent of a process, from /proc; 0 when it is gone.
long ParentOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    return parent;
}

// The name of a process as the kernel keeps it (cut to 15 bytes).
std::string NameOf(long pid) {
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    return name;
}

// The ids an engine of kSpawnerScript wrote.
std::vector<long> IdsIn(const std::string& file) {
    std::vector<long> ids;
    std::istringstream in(TempFolder::Read(file));
    for (long id = 0; in >> id;) ids.push_back(id);
    return ids;
}

// Waits until the deadline, 2 s after what should have ended them, for the processes to
// end; each one that has not is told and killed.
void ExpectAllEndBy(const std::vector<long>& ids, std::chrono::steady_clock::time_point deadline,
                    const char* outlived) {
    auto allEnded = [&] {
        for (long id : ids) {
            if (!ProcessEnded(id)) return false;
        }
        return true;
    };
    while (!allEnded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (long id : ids) {
        EXPECT_TRUE(ProcessEnded(id)) << "process " << id << " outlived " << outlived << " by 2 s";
        if (!ProcessEnded(id)) kill(pid_t(id), SIGKILL);
    }
}

// An engine that writes the ids of its processes, one a line, to the file named by $1,
// and then waits for ever; what it starts besides itself is $2's choice: nothing (it runs
// the engine program in its place), one program in the foreground as a script without
// "exec" does, several in the background, one that leaves for a session of its own, and
// one that does so from a subshell that ends at once (a double fork, its parent gone).
const char* const kSpawnerScript = R"sh(#!/bin/sh
ids=$1
case "$2" in
  program) echo $$ >> "$ids"; exec sleep 600 ;;
  foreground) echo $$ >> "$ids"; sleep 600 & echo $! >> "$ids"; wait ;;
  several)
    echo $$ >> "$ids"
    sleep 600 & echo $! >> "$ids"
    sh -c 'sleep 600 & echo $! >> "$0"; wait' "$ids" & echo $! >> "$ids"
    wait ;;
  session)
    echo $$ >> "$ids"
    setsid sh -c 'echo $$ >> "$0"; exec sleep 600' "$ids" &
    wait ;;
  doublefork)
    echo $$ >> "$ids"
    ( setsid sh -c 'echo $$ >> "$0"; exec sleep 600' "$ids" & )
    sleep 600 & echo $! >> "$ids"; wait ;;
esac
)sh";

// The ids the engine of the stand-in application wrote once it has written them all; fewer
// when the stand-in ended first (it could not start the engine) or the bound for a loaded
// machine passed.
std::vector<long> IdsOnceStarted(pid_t application, const std::string& idsFile, size_t processes) {
    std::vector<long> ids;
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ids.size() < processes && std::chrono::steady_clock::now() < started) {
        if (waitpid(application, nullptr, WNOHANG) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ids = IdsIn(idsFile);
    }
    return ids;
}

// The ways an engine's command starts its processes.
struct SpawnCase {
    const char* name;
    const char* start;  // kSpawnerScript's $2
    size_t processes;   // how many ids it writes
};
const SpawnCase kSpawnCases[] = {
    {"a program", "program", 1},
    {"a script without exec", "foreground", 2},
    {"a script that starts several processes", "several", 4},
    {"a process in a session of its own", "session", 2},
    {"a process whose parent is gone", "doublefork", 3},
};

// No engine process outlives the application, however it ends: the application killed
// outright (SIGKILL, no code of its own runs) takes along every process its engine
// started, whatever the engine's command does, also those that left the engine's process
// group or lost their parent. The application is a stand-in that starts the engine
// through the application's own launcher.
TEST(GtpProcess, NoEngineProcessOutlivesAKilledApplication) {
    TempFolder folder;
    const std::string engine = folder.Write("engine.sh", kSpawnerScript);
    ASSERT_EQ(chmod(engine.c_str(), 0755), 0);
    for (const SpawnCase& k : kSpawnCases) {
        SCOPED_TRACE(k.name);
        const std::string idsFile = folder.File((std::string(k.start) + ".ids").c_str());
        const pid_t application = fork();
        if (application == 0) {
            execl(KV_ENGINE_PARENT_PROGRAM, KV_ENGINE_PARENT_PROGRAM, engine.c_str(), idsFile.c_str(), k.start,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(application, 0);
        const std::vector<long> ids = IdsOnceStarted(application, idsFile, k.processes);
        kill(application, SIGKILL);
        ASSERT_EQ(waitpid(application, nullptr, 0), application);
        ASSERT_EQ(ids.size(), k.processes) << "the engine did not start all its processes";
        ExpectAllEndBy(ids, std::chrono::steady_clock::now() + std::chrono::seconds(2), "the application");
    }
    expectNoChildLeft();
}

// Tells whether the engine's outputs have ended.
class EndSink : public GtpTransportSink {
public:
    void transportOutput(std::string_view) override {}
    void transportErrorOutput(std::string_view) override {}
    void transportEnded() override { ended = true; }
    std::atomic<bool> ended{false};
};

// No engine process outlives its guardian, however that ends: the guardian killed outright
// (SIGKILL) takes along every process its engine started, also those that left the engine's
// process group or lost their parent, and the engine is told as ended.
TEST(GtpProcess, NoEngineProcessOutlivesItsKilledGuardian) {
    TempFolder folder;
    const std::string engine = folder.Write("engine.sh", kSpawnerScript);
    ASSERT_EQ(chmod(engine.c_str(), 0755), 0);
    for (const SpawnCase& k : kSpawnCases) {
        SCOPED_TRACE(k.name);
        const std::string idsFile = folder.File((std::string(k.start) + ".ids").c_str());
        EndSink sink;
        std::unique_ptr<GtpTransport> transport;
        ASSERT_EQ(launchGtpChildProcess(engine, {idsFile, k.start}, sink, transport), GTPError::okay);
        std::vector<long> ids;
        const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ids.size() < k.processes && !sink.ended && std::chrono::steady_clock::now() < started) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ids = IdsIn(idsFile);
        }
        ASSERT_EQ(ids.size(), k.processes) << "the engine did not start all its processes";
        // The engine's first process is the guardian's child.
        const long guardian = ParentOf(ids[0]);
        ASSERT_EQ(NameOf(guardian).rfind("kovaldi-engine", 0), 0u) << NameOf(guardian);
        ASSERT_EQ(kill(pid_t(guardian), SIGKILL), 0);
        const auto killed = std::chrono::steady_clock::now();
        // Told before anything left is killed here, which would end the engine's outputs.
        while (!sink.ended && std::chrono::steady_clock::now() < killed + std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(sink.ended) << "the engine's end was not told";
        ExpectAllEndBy(ids, killed + std::chrono::seconds(2), "the guardian");
        EXPECT_TRUE(transport->hasEnded(0));
        transport.reset();
    }
    expectNoChildLeft();
}

// Ctrl+C in a terminal, a hang-up, a quit key or a kill sent to the application's process
// group reach the guardian too: while the application lives on (it handles or ignores
// them), its engine and all the engine started live on as well. The stand-in ignores them,
// which its engine's guardian, started with every default, does not inherit.
TEST(GtpProcess, SignalsToTheApplicationsGroupSpareItsEngine) {
    TempFolder folder;
    const std::string engine = folder.Write("engine.sh", kSpawnerScript);
    ASSERT_EQ(chmod(engine.c_str(), 0755), 0);
    const std::string idsFile = folder.File("ids");
    const int groupSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
    const pid_t application = fork();
    if (application == 0) {
        setpgid(0, 0);
        for (int signal : groupSignals) std::signal(signal, SIG_IGN);
        execl(KV_ENGINE_PARENT_PROGRAM, KV_ENGINE_PARENT_PROGRAM, engine.c_str(), idsFile.c_str(), "session",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(application, 0);
    // A failed check leaves no stand-in behind.
    struct Reaped {
        pid_t pid;
        ~Reaped() {
            if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaped{application};
    // Either side may come first: the group exists before anything is sent to it.
    setpgid(application, application);
    const std::vector<long> ids = IdsOnceStarted(application, idsFile, 2);
    ASSERT_EQ(ids.size(), 2u) << "the engine did not start its processes";
    const long guardian = ParentOf(ids[0]);
    ASSERT_EQ(NameOf(guardian).rfind("kovaldi-engine", 0), 0u) << NameOf(guardian);
    for (int signal : groupSignals) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_EQ(kill(-application, signal), 0);
        // A process the signal ends is gone within moments; one that ignores it never is.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!ProcessEnded(guardian) && std::chrono::steady_clock::now() < settled)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(ProcessEnded(guardian)) << "the guardian ended";
        for (long id : ids) EXPECT_FALSE(ProcessEnded(id)) << "engine process " << id << " ended";
        ASSERT_EQ(waitpid(application, nullptr, WNOHANG), 0) << "the stand-in ended";
    }
    // The application's end still ends them all.
    kill(application, SIGKILL);
    ASSERT_EQ(waitpid(application, nullptr, 0), application);
    reaped.pid = -1;
    ExpectAllEndBy(ids, std::chrono::steady_clock::now() + std::chrono::seconds(2), "the application");
    expectNoChildLeft();
}

}  // namespace
