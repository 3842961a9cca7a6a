// A second start hands its items to the running instance over the user's socket; the
// instance reads bounded messages of file paths and links and nothing else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "app/single_instance.h"
#include "app_test_fixture.h"
#include "support/temp_folder.h"

namespace {

TEST(InstanceMessage, RoundTripsAndRefusesWhatIsOutOfBounds) {
    const std::vector<std::string> items = {"/home/u/game one.sgf", "kovaldi://games?x#3", std::string("a\0b", 3), ""};
    std::string message;
    ASSERT_TRUE(EncodeInstanceMessage(items, message));
    std::vector<std::string> decoded;
    EXPECT_EQ(DecodeInstanceMessage(message, decoded), InstanceDecode::Complete);
    EXPECT_EQ(decoded, items);

    // Every cut of a good message is incomplete, never invalid or complete.
    for (size_t cut = 0; cut < message.size(); ++cut) {
        EXPECT_EQ(DecodeInstanceMessage(message.substr(0, cut), decoded), InstanceDecode::Incomplete) << cut;
    }
    struct Bad {
        const char* name;
        std::string data;
    };
    std::string tooMany;
    ASSERT_TRUE(EncodeInstanceMessage({}, tooMany));
    tooMany[4] = char(kMaxInstanceItems + 1);
    std::string tooLong;
    ASSERT_TRUE(EncodeInstanceMessage({"x"}, tooLong));
    tooLong[8] = char(0xff);
    tooLong[9] = char(0xff);
    const Bad bad[] = {
        {"wrong magic", "KVX1\1\0\0\0"},
        {"too many items", tooMany},
        {"item too long", tooLong},
        {"trailing bytes", message + "z"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(DecodeInstanceMessage(b.data, decoded), InstanceDecode::Invalid) << b.name;
        EXPECT_TRUE(decoded.empty()) << b.name;
    }
    EXPECT_FALSE(EncodeInstanceMessage(std::vector<std::string>(kMaxInstanceItems + 1, "a"), message));
    EXPECT_FALSE(EncodeInstanceMessage({std::string(kMaxInstanceItemBytes + 1, 'a')}, message));
}

// Runs the event loop until the future is ready.
template <typename T>
T Await(std::future<T>& future) {
    QElapsedTimer clock;
    clock.start();
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && clock.elapsed() < 10000) {
        QApplication::processEvents();
    }
    return future.get();
}

TEST(InstanceServer, TakesItemsFromAnotherStartAndRefusesGarbage) {
    AppTestApplication();
    TempFolder runtime;
    const std::string socketPath = runtime.File("instance");
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&received](const std::vector<std::string>& items) { received.push_back(items); });
    ASSERT_TRUE(server.Listen(socketPath));

    const std::vector<std::string> items = {"/tmp/a.sgf", "kovaldi://problems"};
    std::future<bool> sent = std::async(std::launch::async, [&] { return SendToRunningInstance(socketPath, items, 5000); });
    EXPECT_TRUE(Await(sent));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], items);

    // A peer that speaks another protocol is cut off without an answer.
    std::future<bool> garbage = std::async(std::launch::async, [&] {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return false;
        const char junk[] = "GET / HTTP/1.0\r\n\r\n";
        (void)!write(fd, junk, sizeof(junk) - 1);
        char answer[4];
        ssize_t got = read(fd, answer, sizeof(answer));
        close(fd);
        return got <= 0;
    });
    EXPECT_TRUE(Await(garbage));
    EXPECT_EQ(server.Refused(), 1);
    EXPECT_EQ(received.size(), 1u);

    // Nobody listening: the start runs by itself.
    EXPECT_FALSE(SendToRunningInstance(runtime.File("nobody"), items, 500));
}

// Messages taken while there is no receiver (the start-up files still loading) wait for
// the next one, in their order, and are handed over once.
TEST(InstanceServer, ItemsTakenWithoutAReceiverWaitForIt) {
    AppTestApplication();
    TempFolder runtime;
    const std::string socketPath = runtime.File("instance");
    InstanceServer server(nullptr);
    ASSERT_TRUE(server.Listen(socketPath));
    const std::vector<std::vector<std::string>> sent = {{"/tmp/a.sgf"}, {"/tmp/b.sgf", "kovaldi://problems"}};
    for (const std::vector<std::string>& items : sent) {
        std::future<bool> acknowledged =
            std::async(std::launch::async, [&] { return SendToRunningInstance(socketPath, items, 5000); });
        EXPECT_TRUE(Await(acknowledged));
    }
    std::vector<std::vector<std::string>> received;
    auto receiver = [&received](const std::vector<std::string>& items) { received.push_back(items); };
    server.SetReceiver(receiver);
    EXPECT_EQ(received, sent);
    server.SetReceiver(receiver);
    EXPECT_EQ(received, sent) << "handed to a receiver twice";
}

TEST(InstanceSocketPath, LiesInAPrivateFolder) {
    TempFolder runtime;
    const std::string previous = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(InstanceSocketPath(), runtime.Path() + "/kovaldi/instance");
    // A folder others may enter is not used.
    chmod((runtime.Path() + "/kovaldi").c_str(), 0755);
    EXPECT_EQ(InstanceSocketPath(), "");
    if (previous.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    }
}

}  // namespace
