// A second start hands its items to the running instance over the user's socket; the
// instance reads bounded messages of file paths and links and nothing else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/single_instance.h"
#include "app_test_fixture.h"
#include "support/temp_folder.h"

// The outcome by name in a failure's message.
void PrintTo(HandOver outcome, std::ostream* out) {
    switch (outcome) {
        case HandOver::kTaken: *out << "taken"; return;
        case HandOver::kNoInstance: *out << "no instance"; return;
        case HandOver::kGone: *out << "gone"; return;
        case HandOver::kNotTaken: *out << "not taken"; return;
    }
}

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

// Runs the event loop until the future is ready. The bound, like the starts' waits in
// these tests, only ends a hung test: a loaded machine may hold the process for seconds.
template <typename T>
T Await(std::future<T>& future) {
    QElapsedTimer clock;
    clock.start();
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && clock.elapsed() < 120000) {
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
    std::future<HandOver> sent = std::async(std::launch::async, [&] { return SendToRunningInstance(socketPath, items, 60000); });
    EXPECT_EQ(Await(sent), HandOver::kTaken);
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
        pollfd readable{fd, POLLIN, 0};
        const bool ended = poll(&readable, 1, 120000) > 0 && read(fd, answer, sizeof(answer)) <= 0;
        close(fd);
        return ended;
    });
    EXPECT_TRUE(Await(garbage));
    EXPECT_EQ(server.Refused(), 1);
    EXPECT_EQ(received.size(), 1u);

    // Nobody listening: the start runs by itself.
    EXPECT_EQ(SendToRunningInstance(runtime.File("nobody"), items, 500), HandOver::kNoInstance);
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
        std::future<HandOver> acknowledged =
            std::async(std::launch::async, [&] { return SendToRunningInstance(socketPath, items, 60000); });
        EXPECT_EQ(Await(acknowledged), HandOver::kTaken);
    }
    std::vector<std::vector<std::string>> received;
    auto receiver = [&received](const std::vector<std::string>& items) { received.push_back(items); };
    server.SetReceiver(receiver);
    EXPECT_EQ(received, sent);
    server.SetReceiver(receiver);
    EXPECT_EQ(received, sent) << "handed to a receiver twice";
}

// A plain listening socket at a path, as another instance holds it; it takes
// connections into its queue and accepts them only when asked.
class Listener {
public:
    Listener(const std::string& path, int backlog) {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        m_listening = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(m_fd, backlog) == 0;
    }
    ~Listener() { Close(); }
    bool Listening() const { return m_listening; }
    // Ends without removing the socket file, as a process that was killed.
    void Close() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }
    // Connections waiting in the queue, taken and closed.
    int TakeWaiting() {
        int taken = 0;
        for (int fd; (fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++taken) close(fd);
        return taken;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// A connection made and left open, without a word; -1 when none was made.
int ConnectTo(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return fd;
    close(fd);
    return -1;
}

// A start's whole message for one item written on a new connection; the connection, or -1.
int ConnectAndSend(const std::string& path, const std::string& item) {
    std::string message;
    if (!EncodeInstanceMessage({item}, message)) return -1;
    const int fd = ConnectTo(path);
    if (fd >= 0 && write(fd, message.data(), message.size()) != ssize_t(message.size())) {
        close(fd);
        return -1;
    }
    return fd;
}

// A start that got no answer in time goes on by itself; it never takes the path of an
// instance that still takes connections, however busy, and never removes it when it ends.
TEST(InstanceServer, ListensOnlyWhereNobodyAnswers) {
    AppTestApplication();
    enum class There { Nothing, SocketOfAnEndedInstance, LiveInstance, LiveInstanceWithAFullQueue };
    struct Case {
        const char* name;
        There there;
        bool taken;  // whether this start may listen there
    };
    const Case cases[] = {
        {"no socket file", There::Nothing, true},
        {"the socket file of an instance that is gone", There::SocketOfAnEndedInstance, true},
        {"an instance that does not take connections now", There::LiveInstance, false},
        {"an instance whose queue is full", There::LiveInstanceWithAFullQueue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder runtime;
        const std::string path = runtime.File("instance");
        const bool full = c.there == There::LiveInstanceWithAFullQueue;
        Listener other(path, full ? 0 : 8);
        ASSERT_TRUE(other.Listening());
        if (c.there == There::Nothing || c.there == There::SocketOfAnEndedInstance) other.Close();
        if (c.there == There::Nothing) unlink(path.c_str());
        std::vector<int> waiting;
        for (int fd; full && waiting.size() < 64 && (fd = ConnectTo(path)) >= 0;) waiting.push_back(fd);
        if (full) {
            ASSERT_EQ(ConnectTo(path), -1) << "the queue never filled";
        }
        {
            InstanceServer server(nullptr);
            EXPECT_EQ(server.Listen(path), c.taken);
            const std::vector<std::string> items = {"/tmp/a.sgf"};
            if (c.taken) {
                std::future<HandOver> sent =
                    std::async(std::launch::async, [&] { return SendToRunningInstance(path, items, 60000); });
                EXPECT_EQ(Await(sent), HandOver::kTaken) << "the start that listens does not answer";
            }
        }
        struct stat info {};
        if (c.taken) {
            EXPECT_NE(lstat(path.c_str(), &info), 0) << "the socket file stayed after its instance ended";
        } else {
            // The instance that was there still has its path, and gets the next start.
            ASSERT_EQ(lstat(path.c_str(), &info), 0) << "the live instance's socket file is gone";
            EXPECT_TRUE(S_ISSOCK(info.st_mode));
            const int before = other.TakeWaiting();
            EXPECT_GE(before, int(waiting.size()));
            const int next = ConnectTo(path);
            EXPECT_GE(next, 0);
            EXPECT_EQ(other.TakeWaiting(), 1) << "a later start did not reach the live instance";
            if (next >= 0) close(next);
        }
        for (int fd : waiting) close(fd);
    }
}

// A start beside an instance whose queue is full (stopped while many starts came) gives
// up after its wait and goes on by itself, instead of waiting for room without end.
TEST(InstanceServer, AStartGivesUpOnAnInstanceWithAFullQueue) {
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    Listener other(path, 0);
    ASSERT_TRUE(other.Listening());
    std::vector<int> waiting;
    for (int fd; waiting.size() < 64 && (fd = ConnectTo(path)) >= 0;) waiting.push_back(fd);
    ASSERT_EQ(ConnectTo(path), -1) << "the queue never filled";
    std::future<HandOver> sent =
        std::async(std::launch::async, [&] { return SendToRunningInstance(path, {"/tmp/a.sgf"}, 200); });
    const bool ended = sent.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Room made, so that a start still waiting ends.
    other.TakeWaiting();
    for (int fd : waiting) close(fd);
    other.Close();
    EXPECT_TRUE(ended) << "the start still waits for room in the instance's queue";
    EXPECT_EQ(sent.get(), HandOver::kNotTaken);
}

// The case of the application: the first instance busy (its events not run) while a
// second start looks; once the second ends, a third start reaches the first.
TEST(InstanceServer, AStartBesideABusyInstanceLeavesItReachable) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    std::vector<std::vector<std::string>> received;
    InstanceServer first([&received](const std::vector<std::string>& items) { received.push_back(items); });
    ASSERT_TRUE(first.Listen(path));
    {
        InstanceServer second(nullptr);
        EXPECT_FALSE(second.Listen(path));
    }
    const std::vector<std::string> items = {"/tmp/third.sgf"};
    std::future<HandOver> sent = std::async(std::launch::async, [&] { return SendToRunningInstance(path, items, 60000); });
    EXPECT_EQ(Await(sent), HandOver::kTaken);
    EXPECT_EQ(received, std::vector<std::vector<std::string>>{items});
}

// An instance ends by removing its own socket file, never one that took its place.
TEST(InstanceServer, EndingLeavesASocketFilePutInItsPlace) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    auto server = std::make_unique<InstanceServer>(nullptr);
    ASSERT_TRUE(server->Listen(path));
    ASSERT_EQ(unlink(path.c_str()), 0);
    Listener other(path, 8);
    ASSERT_TRUE(other.Listening());
    server.reset();
    const int next = ConnectTo(path);
    EXPECT_GE(next, 0) << "the socket file of the one in its place went";
    if (next >= 0) close(next);
    EXPECT_EQ(other.TakeWaiting(), 1);
}

// A start takes the socket before it builds the application, which may take long: no
// other start takes the path meanwhile, and one that comes is answered once the instance
// watches its socket.
TEST(InstanceServer, AStartThatComesWhileTheInstanceIsBuiltIsTaken) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&received](const std::vector<std::string>& items) { received.push_back(items); });
    ASSERT_TRUE(server.Bind(path));
    {
        InstanceServer other(nullptr);
        EXPECT_FALSE(other.Bind(path));
    }
    const std::vector<std::string> items = {"/tmp/early.sgf"};
    std::future<HandOver> sent =
        std::async(std::launch::async, [&] { return SendToRunningInstance(path, items, 60000); });
    server.Watch();
    EXPECT_EQ(Await(sent), HandOver::kTaken);
    EXPECT_EQ(received, std::vector<std::vector<std::string>>{items});
}

// The instance lock is waited for only up to its bound: the start that holds it may be
// stopped or hung. One freed during the wait is taken.
TEST(InstanceLock, IsWaitedForOnlyUpToItsBound) {
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    InstanceLock holder(path, 0);
    ASSERT_TRUE(holder.Held());
    std::future<bool> bounded = std::async(std::launch::async, [&path] { return InstanceLock(path, 100).Held(); });
    if (bounded.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the wait for a lock held elsewhere did not end";
        // Freed, so that the wait ends and the test with it.
        holder.Release();
    }
    EXPECT_FALSE(bounded.get());
    std::future<bool> waiting = std::async(std::launch::async, [&path] { return InstanceLock(path, 60000).Held(); });
    holder.Release();
    EXPECT_TRUE(waiting.get());
}

// A start that stopped waiting for the answer opens its items itself: the instance, busy
// until after that, must not open them a second time.
TEST(InstanceServer, AStartThatStoppedWaitingIsNotHandedItsItems) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&received](const std::vector<std::string>& items) { received.push_back(items); });
    ASSERT_TRUE(server.Listen(path));
    // The whole message sent, then the connection closed before the instance read it.
    const int fd = ConnectAndSend(path, "/tmp/own.sgf");
    ASSERT_GE(fd, 0);
    shutdown(fd, SHUT_WR);
    close(fd);
    QElapsedTimer clock;
    clock.start();
    while (server.Refused() + server.Accepted() == 0 && clock.elapsed() < 120000) QApplication::processEvents();
    EXPECT_EQ(server.Refused(), 1);
    EXPECT_EQ(server.Accepted(), 0);
    EXPECT_TRUE(received.empty()) << "the items of a start that opened them itself were opened again";
    // One that waits for the answer still gets it.
    std::future<HandOver> sent =
        std::async(std::launch::async, [&] { return SendToRunningInstance(path, {"/tmp/b.sgf"}, 60000); });
    EXPECT_EQ(Await(sent), HandOver::kTaken);
    EXPECT_EQ(received.size(), 1u);
}

// Reads what the other end says until it closes (or resets) the connection, at most the
// given number of bytes; gives up after a generous while.
std::string ReadUntilClosed(int fd, size_t most = 64) {
    std::string said;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 30000) <= 0) return said + "<no end>";
        char buffer[64];
        const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
        if (got <= 0) return said;
        said.append(buffer, size_t(got));
        if (said.size() >= most) return said;
    }
}

// Reads exactly the given number of bytes (fewer when the connection ends first).
std::string ReadBytes(int fd, size_t count) {
    std::string said;
    while (said.size() < count) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 30000) <= 0) break;
        char buffer[64];
        const ssize_t got = recv(fd, buffer, std::min(sizeof(buffer), count - said.size()), 0);
        if (got <= 0) break;
        said.append(buffer, size_t(got));
    }
    return said;
}

// Reads one whole message of a start.
bool ReadMessage(int fd) {
    std::string data;
    std::vector<std::string> items;
    for (;;) {
        switch (DecodeInstanceMessage(data, items)) {
            case InstanceDecode::Complete: return true;
            case InstanceDecode::Invalid: return false;
            case InstanceDecode::Incomplete: break;
        }
        const std::string more = ReadBytes(fd, 1);
        if (more.empty()) return false;
        data += more;
    }
}

// An instance of the test's making: takes one connection on a thread of its own and plays
// it through the given part.
class PlayedInstance {
public:
    PlayedInstance(const std::string& path, std::function<void(int fd)> part) {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        m_listening = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(m_fd, 8) == 0;
        m_thread = std::thread([this, part = std::move(part)] {
            pollfd waiting{m_fd, POLLIN, 0};
            if (!m_listening || poll(&waiting, 1, 30000) <= 0) return;
            const int fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            part(fd);
            close(fd);
        });
    }
    ~PlayedInstance() {
        m_thread.join();
        close(m_fd);
    }
    bool Listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
    std::thread m_thread;
};

// The start decides whether the instance takes its items: only once it has been offered
// in time and has said so, and only when the instance's word that it took them comes. An
// instance that ends before that word, however long after the start's, leaves them to the
// start, which looks again; a late offer, even while the start still holds the
// connection, is left unanswered.
TEST(HandOver, TheStartLeavesItsItemsOnlyWhenOfferedInTime) {
    enum class Part { Takes, EndsBeforeReadingTheWord, EndsAWhileAfterTheWord, OffersLate, Refuses, AnswersOtherwise };
    struct Case {
        const char* name;
        Part part;
        HandOver expected;
        const char* said;  // by the start after the message
    };
    const Case cases[] = {
        {"offers and takes them", Part::Takes, HandOver::kTaken, "TAKE\n"},
        {"ends with the start's word come but unread", Part::EndsBeforeReadingTheWord, HandOver::kGone, nullptr},
        {"ends a while after the start's word without taking them", Part::EndsAWhileAfterTheWord, HandOver::kGone,
         "TAKE\n"},
        {"offers after the start's wait ran out", Part::OffersLate, HandOver::kNotTaken, ""},
        {"closes without an answer", Part::Refuses, HandOver::kGone, nullptr},
        {"answers as something else", Part::AnswersOtherwise, HandOver::kNotTaken, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder runtime;
        const std::string path = runtime.File("instance");
        std::promise<void> gaveUp;
        std::shared_future<void> wentOff = gaveUp.get_future().share();
        std::promise<void> returned;
        std::shared_future<void> startReturned = returned.get_future().share();
        std::string said = "<nothing read>";
        bool messageRead = false;
        HandOver result{};
        {
            PlayedInstance instance(path, [&](int fd) {
                messageRead = ReadMessage(fd);
                switch (c.part) {
                    case Part::Refuses: return;
                    case Part::AnswersOtherwise:
                        (void)!send(fd, "HELLO\n", 6, MSG_NOSIGNAL);
                        said = ReadUntilClosed(fd);
                        return;
                    case Part::OffersLate:
                        if (wentOff.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return;
                        break;
                    default: break;
                }
                if (send(fd, "READY\n", 6, MSG_NOSIGNAL) != 6) return;
                switch (c.part) {
                    case Part::EndsBeforeReadingTheWord: {
                        pollfd word{fd, POLLIN, 0};
                        poll(&word, 1, 30000);
                        return;
                    }
                    case Part::OffersLate: said = ReadUntilClosed(fd); return;
                    default: break;
                }
                said = ReadBytes(fd, 5);
                if (c.part == Part::Takes) {
                    (void)!send(fd, "TAKEN\n", 6, MSG_NOSIGNAL);
                } else {
                    // Quiet for a while, as an instance busy with other starts, then ended
                    // without taking them: a start that stopped waiting meanwhile would have
                    // counted them as taken, and nobody would open them.
                    startReturned.wait_for(std::chrono::seconds(1));
                }
            });
            ASSERT_TRUE(instance.Listening());
            HandOverTiming timing;
            // Only the wait that is to run out is short.
            timing.offerWaitMs = c.part == Part::OffersLate ? 50 : 30000;
            timing.gaveUp = [&gaveUp] { gaveUp.set_value(); };
            timing.heldUpMs = 30000;
            result = SendToRunningInstance(path, {"/tmp/a.sgf"}, timing);
            returned.set_value();
        }
        EXPECT_TRUE(messageRead);
        EXPECT_EQ(result, c.expected);
        if (c.said != nullptr) {
            EXPECT_EQ(said, c.said);
        }
    }
}

// Runs the event loop until the condition holds; false when it never did.
bool PumpUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 120000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Whether the connection has something to read (or has ended) now.
bool Readable(int fd) {
    pollfd readable{fd, POLLIN, 0};
    return poll(&readable, 1, 0) > 0;
}

// The instance takes a start's items only when the start says so after the offer, even
// when the start does not stay for the answer; a start gone without a word, or one that
// says something else, keeps its items. The start is played here, between the instance's
// turns, so that each word comes at the worst moment.
TEST(InstanceServer, TakesItemsOnlyWhenTheStartLeavesThemAfterItsOffer) {
    AppTestApplication();
    struct Case {
        const char* name;
        const char* word;  // after the offer; null: the start closes without one
        bool taken;
    };
    const Case cases[] = {
        {"closes after the offer without a word", nullptr, false},
        {"says the word and goes without the answer", "TAKE\n", true},
        {"says something else", "NOPE\n", false},
        {"says more than the word", "TAKE\nTAKE\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder runtime;
        const std::string path = runtime.File("instance");
        std::vector<std::vector<std::string>> received;
        InstanceServer server([&received](const std::vector<std::string>& items) { received.push_back(items); });
        ASSERT_TRUE(server.Listen(path));
        const int fd = ConnectAndSend(path, "/tmp/own.sgf");
        ASSERT_GE(fd, 0);
        // The offer, written while the start still holds the connection.
        ASSERT_TRUE(PumpUntil([fd] { return Readable(fd); }));
        EXPECT_EQ(ReadBytes(fd, 6), "READY\n");
        if (c.word != nullptr) {
            ASSERT_EQ(write(fd, c.word, std::strlen(c.word)), ssize_t(std::strlen(c.word)));
        }
        close(fd);
        ASSERT_TRUE(PumpUntil([&server] { return server.Accepted() + server.Refused() > 0; }));
        EXPECT_EQ(server.Accepted(), c.taken ? 1 : 0);
        EXPECT_EQ(server.Refused(), c.taken ? 0 : 1);
        EXPECT_EQ(received.size(), c.taken ? 1u : 0u);
    }
}

// Starts that reach the instance all at once, more than it reads at a time before, are
// all taken, each once: they come while the instance is built, so that every one waits in
// the socket's queue when it first looks.
TEST(InstanceServer, TakesEveryStartThatComesAtOnce) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    std::vector<std::string> received;
    InstanceServer server([&received](const std::vector<std::string>& items) {
        received.insert(received.end(), items.begin(), items.end());
    });
    ASSERT_TRUE(server.Bind(path));
    constexpr int kStarts = 24;
    std::vector<std::future<HandOver>> sent;
    std::vector<std::string> items;
    for (int i = 0; i < kStarts; ++i) {
        items.push_back("/tmp/start" + std::to_string(i) + ".sgf");
        sent.push_back(std::async(std::launch::async, [&path, item = items.back()] {
            return SendToRunningInstance(path, {item}, 60000);
        }));
    }
    server.Watch();
    for (int i = 0; i < kStarts; ++i) EXPECT_EQ(Await(sent[size_t(i)]), HandOver::kTaken) << items[size_t(i)];
    std::sort(received.begin(), received.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(received, items);
    EXPECT_EQ(server.Accepted(), kStarts);
    EXPECT_EQ(server.Refused(), 0);
}

// While the receiver opens one start's items in a loop of its own (a dialog it shows),
// the instance still answers the starts that come, and takes their items after it, one
// start at a time. An instance that ends then leaves the items it has not taken to their
// starts, which look again: nothing is lost and nothing opened twice.
TEST(InstanceServer, AnswersStartsWhileItOpensTheItemsOfOne) {
    AppTestApplication();
    struct Case {
        const char* name;
        bool endsInTheDialog;
    };
    const Case cases[] = {{"goes on after the dialog", false}, {"ends in the dialog", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder runtime;
        const std::string path = runtime.File("instance");
        static constexpr int kLater = 3;
        std::vector<std::future<HandOver>> later;
        std::vector<std::vector<std::string>> received;
        int depth = 0;
        bool nested = false;
        bool waitedInTheDialog = false;
        std::unique_ptr<InstanceServer> server;
        server = std::make_unique<InstanceServer>([&](const std::vector<std::string>& items) {
            received.push_back(items);
            nested = nested || depth > 0;
            if (received.size() > 1) return;
            ++depth;
            for (int i = 0; i < kLater; ++i) {
                later.push_back(std::async(std::launch::async, [&path, i] {
                    return SendToRunningInstance(path, {"/tmp/later" + std::to_string(i) + ".sgf"}, 60000);
                }));
            }
            waitedInTheDialog = PumpUntil([&server] { return server->Waiting() == kLater; });
            if (c.endsInTheDialog) server->Close();
            --depth;
        });
        ASSERT_TRUE(server->Listen(path));
        std::future<HandOver> first =
            std::async(std::launch::async, [&path] { return SendToRunningInstance(path, {"/tmp/first.sgf"}, 60000); });
        EXPECT_EQ(Await(first), HandOver::kTaken);
        EXPECT_TRUE(PumpUntil([&later] { return int(later.size()) == kLater; }));
        EXPECT_TRUE(waitedInTheDialog) << "the starts that came while the dialog was up were not answered";
        for (std::future<HandOver>& start : later) EXPECT_EQ(Await(start), c.endsInTheDialog ? HandOver::kGone : HandOver::kTaken);
        EXPECT_FALSE(nested) << "a start's items were handed over inside the opening of another's";
        EXPECT_EQ(received.size(), c.endsInTheDialog ? 1u : size_t(1 + kLater));
        EXPECT_EQ(server->Accepted(), int(received.size()));
        server.reset();
    }
}

// Starts that said to take their items are taken one per turn of the loop, and a start
// that comes meanwhile is answered between them: the instance does not keep later starts
// waiting while it opens the files of all the ones before.
TEST(InstanceServer, TakesOneStartPerTurnAndAnswersTheOnesThatComeBetween) {
    AppTestApplication();
    TempFolder runtime;
    const std::string path = runtime.File("instance");
    int late = -1;  // a start that comes while the first one's items open
    std::vector<std::string> received;
    std::vector<bool> lateAnswered;  // when each of the ones after the first was taken
    InstanceServer server([&](const std::vector<std::string>& items) {
        received.push_back(items.at(0));
        if (late < 0) {
            late = ConnectAndSend(path, "/tmp/late.sgf");
        } else {
            lateAnswered.push_back(Readable(late));
        }
    });
    ASSERT_TRUE(server.Listen(path));
    std::vector<int> asking;
    for (const char* item : {"/tmp/a.sgf", "/tmp/b.sgf", "/tmp/c.sgf"}) {
        asking.push_back(ConnectAndSend(path, item));
        ASSERT_GE(asking.back(), 0);
    }
    ASSERT_TRUE(PumpUntil([&asking] {
        for (int fd : asking)
            if (!Readable(fd)) return false;
        return true;
    }));
    // All three ask before the instance's next turn.
    for (int fd : asking) {
        ASSERT_EQ(ReadBytes(fd, 6), "READY\n");
        ASSERT_EQ(write(fd, "TAKE\n", 5), 5);
    }
    ASSERT_TRUE(PumpUntil([&received] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<std::string>{"/tmp/a.sgf", "/tmp/b.sgf", "/tmp/c.sgf"}));
    EXPECT_EQ(lateAnswered, (std::vector<bool>{true, true})) << "the late start waited for all the ones before";
    for (int fd : asking) {
        EXPECT_EQ(ReadBytes(fd, 6), "TAKEN\n");
        close(fd);
    }
    ASSERT_GE(late, 0);
    EXPECT_EQ(ReadBytes(late, 6), "READY\n");
    close(late);
}

// Two starts that both found nobody at the path (one of them went on without the lock)
// take it one after the other: the second leaves it to the first and hands over to it,
// whether the path was free or held the socket file of an instance that ended.
TEST(InstanceServer, OfTwoStartsThatFoundNobodyTheSecondLeavesThePathToTheFirst) {
    AppTestApplication();
    struct Case {
        const char* name;
        bool endedInstance;
    };
    const Case cases[] = {{"no socket file", false}, {"the socket file of an ended instance", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder runtime;
        const std::string path = runtime.File("instance");
        if (c.endedInstance) {
            Listener ended(path, 8);
            ASSERT_TRUE(ended.Listening());
        }
        std::vector<std::vector<std::string>> received;
        InstanceServer first([&received](const std::vector<std::string>& items) { received.push_back(items); });
        InstanceServer second(nullptr);
        bool firstListens = false;
        // The first start takes the path between the second's look and its taking it.
        const bool secondListens = second.Bind(path, [&] { firstListens = first.Listen(path); });
        EXPECT_TRUE(firstListens);
        EXPECT_FALSE(secondListens) << "the second start took the path of the first";
        if (secondListens) second.Watch();
        const std::vector<std::string> items = {"/tmp/second.sgf"};
        std::future<HandOver> sent = std::async(std::launch::async, [&] { return SendToRunningInstance(path, items, 60000); });
        EXPECT_EQ(Await(sent), HandOver::kTaken);
        EXPECT_EQ(received, std::vector<std::vector<std::string>>{items}) << "the path does not reach the first";
        // No socket file of the second's making is left in the folder.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(runtime.Path())) {
            if (entry.is_socket()) left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"instance"});
    }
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
