// kovaldi FILE... : a window for every file (none: one new game); a second start hands its
// files and links to the instance already running and ends.
#include <QApplication>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/app_run.h"
#include "app/kovaldi_link.h"
#include "app/single_instance.h"
#include "kit/resource_folder.h"

namespace {

constexpr int kHandOverTimeoutMs = 5000;
// The instance lock is held for a look and a bind, or until the instance has the
// connection: a start that holds it longer is stopped or hung, and the next one goes on
// without it.
constexpr int kInstanceLockWaitMs = 2000;
// Looks for a running instance before this start runs by itself.
constexpr int kInstanceLooks = 3;

// Test hooks: KOVALDI_TEST_ANSWER_WAIT_MS shortens the wait for the running instance's
// offer; KOVALDI_TEST_HELD_UP_MS holds a start that gave up waiting with its connection
// open until a late offer comes (at most that long), as load may hold it at that moment;
// KOVALDI_TEST_STOP_START stops a start (SIGSTOP): "look" while it holds the instance
// lock, before it looks for a running instance; "bind" when it found nobody listening,
// just before it takes the socket (with the lock or without it).
void TestStopStart(const char* where) {
    const char* text = std::getenv("KOVALDI_TEST_STOP_START");
    if (text != nullptr && std::strcmp(text, where) == 0) raise(SIGSTOP);
}

int TestMilliseconds(const char* name, int unset) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return unset;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value <= 600000 ? int(value) : unset;
}

// What the running instance gets: absolute paths, and links and URLs as they are.
std::vector<std::string> HandOverItems(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& item : items) {
        if (LooksLikeKovaldiLink(item) || item.find("://") != std::string::npos || item.rfind("file:", 0) == 0) {
            out.push_back(item);
            continue;
        }
        std::error_code error;
        std::filesystem::path path = std::filesystem::absolute(item, error);
        out.push_back(error ? item : path.lexically_normal().string());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "kovaldi: %s\nusage: kovaldi [FILE | kovaldi://LINK]...\n", error.c_str());
        return 2;
    }
    // The benchmark measures a start of its own, never a hand-over.
    const std::string socketPath = options.startupReport ? std::string() : InstanceSocketPath();
    std::vector<std::string> handOver = HandOverItems(options.items);
    HandOverTiming timing;
    timing.offerWaitMs = TestMilliseconds("KOVALDI_TEST_ANSWER_WAIT_MS", kHandOverTimeoutMs);
    timing.gaveUp = [] { std::fprintf(stderr, "kovaldi: the instance already running did not answer in time\n"); };
    timing.heldUpMs = TestMilliseconds("KOVALDI_TEST_HELD_UP_MS", 0);

    // Built before the application object: the socket is taken under the lock, and the
    // lock is not held while the application is built.
    auto server = std::make_unique<InstanceServer>(nullptr);
    bool listening = false;
    HandOver handedOver = HandOver::kNoInstance;
    bool withoutLock = false;
    bool gone = false;  // an instance closed the connection before it took the items
    for (int look = 0; look < kInstanceLooks && !listening && !socketPath.empty(); ++look) {
        // A start that went on without the lock does not wait for the same holder again.
        InstanceLock lock(socketPath, withoutLock ? 0 : kInstanceLockWaitMs);
        if (!lock.Held() && !withoutLock) {
            withoutLock = true;
            std::fprintf(stderr,
                         "kovaldi: no instance lock (another start holds it, or it cannot be made): "
                         "going on without it\n");
        }
        if (look == 0 && lock.Held()) TestStopStart("look");
        // The next start need not wait for this one's hand-over.
        timing.reached = [&lock] { lock.Release(); };
        handedOver = SendToRunningInstance(socketPath, handOver, timing);
        if (handedOver == HandOver::kTaken || handedOver == HandOver::kNotTaken) break;
        // Ended before it took them: another instance may run by now, or none.
        if (handedOver == HandOver::kGone) {
            gone = true;
            continue;
        }
        // Nobody listened, yet the socket may be taken by now: by a start that went on
        // without the lock while this one held it, or the other way round. Handed over to
        // that one, then.
        listening = server->Bind(socketPath, [look] {
            if (look == 0) TestStopStart("bind");
        });
    }
    if (handedOver == HandOver::kTaken) {
        std::fprintf(stderr, "kovaldi: handed over to the instance already running\n");
        return 0;
    }
    // Not taken there, and never to be: opened here.
    if (handedOver == HandOver::kNotTaken)
        std::fprintf(stderr,
                     "kovaldi: the instance already running did not take this start's files and links: "
                     "they open here\n");
    if (gone)
        std::fprintf(stderr,
                     "kovaldi: the instance that was running closed the connection before it took this "
                     "start's files and links: they open here\n");
    // An instance that did not answer in time keeps its socket: this one runs beside it,
    // and later starts still reach the first.
    if (!socketPath.empty() && !listening)
        std::fprintf(stderr, "kovaldi: runs by itself: the instance socket is in use or cannot be made\n");

    InstallDesktopMakers();
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("kovaldi"));
        QApplication::setApplicationDisplayName(QStringLiteral("Kovaldi"));
        QGuiApplication::setDesktopFileName(QStringLiteral("kovaldi"));
        QApplication::setWindowIcon(QIcon(ResourcePath(QStringLiteral("icons/kovaldi.svg"))));
        server->Watch();
        options.items = handOver;
        code = RunApplication(options, server.get());
        // Its notifiers go while the application object that serves them is still there.
        server.reset();
    }
    return code;
}
