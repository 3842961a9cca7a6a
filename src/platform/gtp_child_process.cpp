#include "platform/gtp_child_process.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/pidfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine_guardian.h"
#include "platform/engine_mark.h"

namespace {

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// How long a guardian told to end (its life pipe closed) has to kill the engine and exit
// before it is killed itself; its clearing up takes milliseconds.
constexpr int kGuardianEndMs = 2000;
// How long the processes a killed guardian left are looked for.
constexpr int kMarkedEndMs = 2000;

class GtpChildProcess : public GtpTransport {
public:
    // pid: the engine's guardian; life: the write end of its life pipe; mark: the engine's
    // mark (engine_mark.h).
    GtpChildProcess(pid_t pid, int life, std::string mark, int toEngine, int fromEngine, int errFromEngine,
                    GtpTransportSink& sink)
        : m_pid(pid), m_life(life), m_mark(std::move(mark)), m_toEngine(toEngine), m_sink(sink) {
        // The guardian's end wakes the reader; without it the reader looks at each turn.
        m_guardianEnd = pidfd_open(pid, 0);
        m_reader = std::thread([this, fromEngine, errFromEngine] { readLoop(fromEngine, errFromEngine); });
    }
    ~GtpChildProcess() override {
        terminate(0);
        closeFd(m_guardianEnd);
    }

    bool write(std::string_view bytes) override {
        std::lock_guard lock(m_writeMutex);
        if (m_toEngine < 0) return false;
        while (!bytes.empty()) {
            const ssize_t n = ::write(m_toEngine, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }

    bool hasEnded(int waitMs) override {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!reap(false)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void terminate(int graceMs) override {
        std::lock_guard lock(m_terminateMutex);
        if (m_reaped) return;
        {
            // Looked for in steps rather than with a timed lock, which the thread checker
            // does not follow.
            std::unique_lock writeLock(m_writeMutex, std::try_to_lock);
            for (int step = 0; step < 10 && !writeLock.owns_lock(); ++step) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                (void)writeLock.try_lock();
            }
            if (!writeLock.owns_lock()) {
                // A write blocks on an engine that no longer reads its input: only the
                // engine's end frees it.
                endGuardian();
                writeLock.lock();
            }
            closeFd(m_toEngine);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
        while (!reap(false)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                endGuardian();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The guardian has ended, and everything below it with it.
        closeFd(m_life);
        m_stopReader = true;
        if (m_reader.joinable()) m_reader.join();
        m_reaped = true;
    }

private:
    // The guardian told to end: it kills the engine and all it started, then exits. One that
    // has not ended in time is killed, and what it left is found by the mark.
    void endGuardian() {
        closeFd(m_life);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardianEndMs);
        while (!reap(false)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                {
                    // Unreaped, its pid cannot have gone to another process.
                    std::lock_guard lock(m_reapMutex);
                    if (!m_exited) kill(m_pid, SIGKILL);
                }
                reap(true);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The reader thread and terminate may both reap; the first one wins. A guardian that did
    // not exit by itself (killed, crashed) cleared nothing up: what the engine started is
    // killed here.
    bool reap(bool block) {
        std::lock_guard lock(m_reapMutex);
        if (m_exited) return true;
        int status = 0;
        for (;;) {
            const pid_t r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
            if (r == m_pid || (r < 0 && errno == ECHILD)) {
                m_exited = true;
                // Reaped elsewhere (ECHILD), its end is unknown: looked after all the same.
                if (r < 0 || !WIFEXITED(status)) KillMarkedProcesses(m_mark, kMarkedEndMs);
                return true;
            }
            if (r < 0 && errno == EINTR) continue;
            return false;
        }
    }

    void readLoop(int out, int err) {
        char buffer[65536];
        using Clock = std::chrono::steady_clock;
        // Once the engine's output has ended, its error output is read only a little
        // longer: an engine that closed its output but lives on (holding standard error)
        // can no longer answer, and the sender must hear of it.
        constexpr auto kErrorDrain = std::chrono::milliseconds(200);
        Clock::time_point outputEnded{};
        // Once the guardian has ended, the outputs too are read only that much longer: the
        // engine's processes are gone, and whatever still holds them open cannot answer.
        bool guardianEnded = false;
        Clock::time_point guardianEndedAt{};
        while ((out >= 0 || err >= 0) && !m_stopReader) {
            if (out < 0 && Clock::now() - outputEnded >= kErrorDrain) break;
            if (guardianEnded && Clock::now() - guardianEndedAt >= kErrorDrain) break;
            pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {guardianEnded ? -1 : m_guardianEnd, POLLIN, 0}};
            // A bounded wait lets terminate stop a reader whose pipes stay open in a
            // grandchild outside the group.
            const int ready = poll(fds, 3, out < 0 || guardianEnded ? 20 : 100);
            if (ready < 0 && errno != EINTR) break;
            // A guardian killed outright leaves the pipes open in what the engine started:
            // its reaping kills them.
            if (!guardianEnded && (m_guardianEnd < 0 || fds[2].revents != 0) && reap(false)) {
                guardianEnded = true;
                guardianEndedAt = Clock::now();
            }
            if (ready <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                int& fd = i == 0 ? out : err;
                if (fd < 0 || fds[i].revents == 0) continue;
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    if (i == 0) {
                        m_sink.transportOutput(std::string_view(buffer, size_t(n)));
                    } else {
                        m_sink.transportErrorOutput(std::string_view(buffer, size_t(n)));
                    }
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    closeFd(fd);
                    if (i == 0) outputEnded = Clock::now();
                }
            }
        }
        closeFd(out);
        closeFd(err);
        m_sink.transportEnded();
        // An engine that ended is reaped now, not when its window closes: no zombie
        // stays behind a crash.
        while (!m_stopReader && !reap(false)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    pid_t m_pid;
    int m_life;
    const std::string m_mark;
    int m_guardianEnd = -1;  // the guardian's pidfd
    int m_toEngine;
    GtpTransportSink& m_sink;
    std::thread m_reader;
    std::mutex m_writeMutex;
    std::mutex m_terminateMutex;
    std::atomic<bool> m_stopReader{false};
    std::mutex m_reapMutex;
    std::atomic<bool> m_exited{false};
    bool m_reaped = false;
};

}  // namespace

GTPError launchGtpChildProcess(const std::string& application, const std::vector<std::string>& arguments,
                               GtpTransportSink& sink, std::unique_ptr<GtpTransport>& transport) {
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    struct stat st {};
    if (stat(application.c_str(), &st) != 0) return GTPError::notFound;
    if (!S_ISREG(st.st_mode) || access(application.c_str(), X_OK) != 0) return GTPError::notExecutable;

    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0) return GTPError::cantLaunch;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return GTPError::cantLaunch;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        return GTPError::cantLaunch;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(application.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int life = -1;
    std::string mark = NewEngineMark();
    const pid_t pid = StartEngineGuardian(EngineStreams{in[0], out[1], err[1]}, argv.data(), mark, life);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return GTPError::cantLaunch;
    }
    transport = std::make_unique<GtpChildProcess>(pid, life, std::move(mark), in[1], out[0], err[0], sink);
    return GTPError::okay;
}
