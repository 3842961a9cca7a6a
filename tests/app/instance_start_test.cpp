// Real starts of the program, drawing offscreen, each user with folders of its own, at
// the two narrow moments of a start: two starts that both went on without the instance
// lock and both found nobody listening, and an instance that ends while starts wait for
// it to take their files. Every file is opened once, and by one instance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/single_instance.h"
#include "app_test_fixture.h"
#include "start_process.h"
#include "support/temp_folder.h"

namespace {

// What a start says on its standard error.
constexpr char kHandedOver[] = "handed over";
constexpr char kOpensThemHere[] = "they open here";
constexpr char kInstanceClosed[] = "closed the connection before it took";

// Starts of one user: its runtime folder (where the instance socket is) and settings. A
// start waits for an instance's offer as long as a hung test lasts: a loaded machine may
// hold a process for seconds, and the wait is not what these tests are about.
class User {
public:
    User() { mkdir(SocketFolder().c_str(), 0700); }
    std::string SocketPath() const { return SocketFolder() + "/instance"; }
    // A file of its own for a start.
    std::string File(const std::string& name) const {
        return m_files.Write(name.c_str(), TempFolder::Read(TestDataPath("app/two_games.sgf")));
    }
    // A start of the program with the items, and the test hook when one is named.
    std::unique_ptr<StartProcess> Start(const std::string& name, const std::vector<std::string>& items,
                                        const char* stopAt = nullptr) const {
        StartProcess::Variables variables = {
            {"XDG_RUNTIME_DIR", m_runtime.Path()},
            {"XDG_CONFIG_HOME", m_settings.Path()},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"KOVALDI_TEST_ANSWER_WAIT_MS", "300000"},
        };
        if (stopAt != nullptr) variables.emplace_back("KOVALDI_TEST_STOP_START", stopAt);
        auto start = std::make_unique<StartProcess>(KV_KOVALDI_PROGRAM, items, variables,
                                                    m_files.File((name + ".err").c_str()));
        EXPECT_TRUE(start->Started()) << name;
        return start;
    }

private:
    std::string SocketFolder() const { return m_runtime.Path() + "/kovaldi"; }

    TempFolder m_runtime, m_settings, m_files;
};

// Whether an instance answers at the path now: it offers to take an empty message (which
// is then left to it unsaid, so that it takes nothing). Waits for the offer up to the guard.
bool Answers(const std::string& path, int guardMs) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    std::string message;
    EncodeInstanceMessage({}, message);
    bool offered = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        send(fd, message.data(), message.size(), MSG_NOSIGNAL) == ssize_t(message.size())) {
        std::string said;
        pollfd readable{fd, POLLIN, 0};
        char buffer[16];
        while (said.size() < 6 && poll(&readable, 1, guardMs) > 0) {
            const ssize_t got = recv(fd, buffer, 6 - said.size(), 0);
            if (got <= 0) break;
            said.append(buffer, size_t(got));
        }
        offered = said == "READY\n";
    }
    close(fd);
    return offered;
}

// Waits up to the guard for an instance to answer at the path; its looks are a while
// apart, and each is itself bounded.
bool AwaitAnInstance(const std::string& path, int guardMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < guardMs) {
        if (Answers(path, 5000)) return true;
        usleep(50000);
    }
    return false;
}

// Two starts go on without the instance lock (its holder is stopped) and both find
// nobody listening; the first of them is stopped just before it takes the socket, the
// second takes it meanwhile and runs. Continued, the first hands its file over to the
// second instead of taking its path; so does the holder of the lock. One instance is
// left, and the socket leads to it. Alike when the path held the socket file of an
// instance that ended without removing it.
TEST(InstanceStart, TwoStartsWithoutTheLockLeaveOneInstance) {
    struct Case {
        const char* name;
        bool endedInstance;
    };
    const Case cases[] = {{"no socket file", false}, {"the socket file of an ended instance", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User user;
        if (c.endedInstance) {
            // An instance that ended without removing its socket file.
            auto ended = user.Start("ended", {user.File("ended.sgf")});
            ASSERT_TRUE(AwaitAnInstance(user.SocketPath(), 120000));
            ended->Kill();
            struct stat info {};
            ASSERT_EQ(lstat(user.SocketPath().c_str(), &info), 0);
            ASSERT_TRUE(S_ISSOCK(info.st_mode));
        }
        auto holder = user.Start("holder", {user.File("holder.sgf")}, "look");
        ASSERT_TRUE(holder->AwaitStop(120000)) << holder->Said();
        auto first = user.Start("first", {user.File("first.sgf")}, "bind");
        ASSERT_TRUE(first->AwaitStop(120000)) << first->Said();
        auto second = user.Start("second", {user.File("second.sgf")});
        ASSERT_TRUE(AwaitAnInstance(user.SocketPath(), 120000)) << second->Said();
        EXPECT_FALSE(second->Ended()) << second->Said();

        first->Continue();
        EXPECT_TRUE(first->AwaitEnd(120000)) << "the first start runs on beside the second: " << first->Said();
        EXPECT_EQ(first->ExitCode(), 0) << first->Said();
        EXPECT_TRUE(first->Says(kHandedOver)) << first->Said();
        holder->Continue();
        EXPECT_TRUE(holder->AwaitEnd(120000)) << holder->Said();
        EXPECT_EQ(holder->ExitCode(), 0) << holder->Said();
        EXPECT_TRUE(holder->Says(kHandedOver)) << holder->Said();

        // The socket leads to the one instance left.
        EXPECT_FALSE(second->Ended()) << second->Said();
        auto later = user.Start("later", {user.File("later.sgf")});
        EXPECT_TRUE(later->AwaitEnd(120000)) << later->Said();
        EXPECT_EQ(later->ExitCode(), 0) << later->Said();
        EXPECT_TRUE(later->Says(kHandedOver)) << later->Said();
        EXPECT_FALSE(second->Ended()) << second->Said();
    }
}

// Runs the event loop until the condition holds; false when the guard ran out first.
bool PumpFor(const std::function<bool()>& condition, int guardMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > guardMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The instance takes one start's file and, while it opens it, more starts come and wait
// for it to take theirs; then it ends. None of their files is lost and none opened twice:
// each start looks again, and one becomes the next instance, which opens its own file,
// while the others hand theirs over to it.
TEST(InstanceStart, StartsWaitingWhenTheInstanceEndsOpenTheirFilesOnce) {
    AppTestApplication();
    User user;
    static constexpr int kWaiting = 3;
    std::vector<std::unique_ptr<StartProcess>> waiting;
    std::vector<std::vector<std::string>> received;
    bool allWaited = false;
    std::unique_ptr<InstanceServer> server;
    server = std::make_unique<InstanceServer>([&](const std::vector<std::string>& items) {
        received.push_back(items);
        if (!waiting.empty()) return;
        for (int i = 0; i < kWaiting; ++i) {
            const std::string name = "waiting" + std::to_string(i);
            waiting.push_back(user.Start(name, {user.File(name + ".sgf")}));
        }
        allWaited = PumpFor([&server] { return server->Waiting() == kWaiting; }, 120000);
        server->Close();
    });
    ASSERT_TRUE(server->Listen(user.SocketPath()));
    const std::string firstFile = user.File("first.sgf");
    auto first = user.Start("first", {firstFile});
    EXPECT_TRUE(PumpFor([&first] { return first->Ended(); }, 120000)) << first->Said();
    EXPECT_EQ(first->ExitCode(), 0) << first->Said();
    EXPECT_TRUE(first->Says(kHandedOver)) << first->Said();
    ASSERT_EQ(int(waiting.size()), kWaiting);
    EXPECT_TRUE(allWaited) << "the starts did not all come to wait for the instance";
    EXPECT_EQ(received, std::vector<std::vector<std::string>>{{firstFile}});
    EXPECT_EQ(server->Accepted(), 1);

    // Each start has handed over and ended, or opens its file itself and runs on as the
    // next instance.
    auto decided = [](StartProcess& start) { return start.Ended() || start.Says(kOpensThemHere); };
    for (auto& start : waiting) EXPECT_TRUE(PumpFor([&] { return decided(*start); }, 120000)) << start->Said();
    int running = 0;
    for (auto& start : waiting) {
        const std::string said = start->Said();
        EXPECT_TRUE(start->Says(kInstanceClosed) || start->Says(kHandedOver)) << said;
        if (start->Ended()) {
            EXPECT_EQ(start->ExitCode(), 0) << said;
            EXPECT_TRUE(start->Says(kHandedOver)) << said;
            EXPECT_FALSE(start->Says(kOpensThemHere)) << said;
        } else {
            ++running;
            EXPECT_FALSE(start->Says(kHandedOver)) << said;
        }
    }
    EXPECT_EQ(running, 1) << "not one start became the next instance";
    server.reset();
}

}  // namespace
