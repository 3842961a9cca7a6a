#include "platform/engine_mark.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/pidfd.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

// Environments are bounded by the kernel's argument space; a longer read is no process's.
constexpr size_t kMostEnvironment = size_t(8) << 20;

// Whether the NUL-separated entries hold the entry exactly.
bool HoldsEntry(std::string_view entries, std::string_view entry) {
    for (size_t at = entries.find(entry); at != std::string_view::npos; at = entries.find(entry, at + 1)) {
        const size_t end = at + entry.size();
        if ((at == 0 || entries[at - 1] == '\0') && (end == entries.size() || entries[end] == '\0')) return true;
    }
    return false;
}

// The environment of the process whose /proc folder is open as process; empty once it has
// ended (a zombie has none) or when it is not ours to read.
std::string EnvironmentOf(int process) {
    std::string text;
    const int fd = openat(process, "environ", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[8192];
    while (text.size() < kMostEnvironment) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    close(fd);
    return text;
}

// One look through /proc: kills the marked processes it finds; answers how many it found.
int KillMarkedOnce(std::string_view mark) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return 0;
    const pid_t self = getpid();
    int found = 0;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self) continue;
        // The folder stands for this one process: should it end and its id be taken by
        // another, the environment read and the signal sent through it fail rather than
        // reach the newcomer.
        const int process = openat(dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (process < 0) continue;
        if (HoldsEntry(EnvironmentOf(process), mark)) {
            ++found;
            if (pidfd_send_signal(process, SIGKILL, nullptr, 0) != 0 && (errno == ENOSYS || errno == EINVAL)) {
                // A kernel that sends no signal through a /proc folder.
                kill(pid_t(pid), SIGKILL);
            }
        }
        close(process);
    }
    closedir(proc);
    return found;
}

}  // namespace

std::string NewEngineMark() {
    unsigned char bits[16] = {};
    size_t have = 0;
    while (have < sizeof bits) {
        const ssize_t n = getrandom(bits + have, sizeof bits - have, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += size_t(n);
    }
    if (have < sizeof bits) {
        // No random source: the time and this process still keep marks apart.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (size_t i = 0; i < sizeof bits; ++i) bits[i] ^= static_cast<unsigned char>(now >> (8 * (i % 8)));
    }
    std::string mark = std::string(kEngineMarkVariable) + "=" + std::to_string(getpid()) + "-";
    for (unsigned char b : bits) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        mark += hex;
    }
    return mark;
}

bool KillMarkedProcesses(const std::string& mark, int boundMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        if (KillMarkedOnce(mark) == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Those killed leave the running a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
