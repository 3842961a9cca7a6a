#include "platform/engine_guardian.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// In the environment of a start that is to become a guardian.
constexpr char kGuardianVariable[] = "KOVALDI_ENGINE_GUARDIAN";
// The guardian's descriptors. Its own standard input and output go nowhere (nothing the
// program's start writes may pass for the engine's), its error output is the
// application's.
constexpr int kLifeFd = 3;
constexpr int kReportFd = 4;
constexpr int kEngineInputFd = 5;
constexpr int kEngineOutputFd = 6;
constexpr int kEngineErrorFd = 7;
// Its own SIGCHLD pipe.
constexpr int kChildSignalReadFd = 8;
constexpr int kChildSignalWriteFd = 9;

void OnChildSignal(int) {
    const int saved = errno;
    const char byte = 0;
    (void)!write(kChildSignalWriteFd, &byte, 1);
    errno = saved;
}

void SetDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = handler == OnChildSignal ? SA_RESTART | SA_NOCLDSTOP : 0;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void CloseFrom(int first) {
    if (close_range(unsigned(first), ~0U, 0) == 0) return;
    rlimit files{};
    const int most = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? int(files.rlim_cur) : 65536;
    for (int fd = first; fd < most; ++fd) close(fd);
}

[[noreturn]] void ReportAndExit(int error) {
    (void)!write(kReportFd, &error, sizeof error);
    _exit(127);
}

// The pids the kernel lists as the children of the process (of its main thread: those of
// its other threads come to the guardian once it is killed).
std::vector<pid_t> ChildrenOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    std::vector<pid_t> children;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return children;
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, size_t(n));
    }
    close(fd);
    long number = 0;
    bool inNumber = false;
    for (char c : text + " ") {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            inNumber = true;
        } else if (inNumber) {
            children.push_back(pid_t(number));
            number = 0;
            inNumber = false;
        }
    }
    return children;
}

// Kills every process below the guardian and reaps its children until none is left. The
// kernel gives the guardian, a subreaper, the children of every killed process, so once it
// has no child left, nothing below it is left.
void KillEverythingBelow(pid_t engine) {
    for (;;) {
        // The engine's group goes at once; the walk finds those that left it.
        kill(-engine, SIGKILL);
        std::vector<pid_t> found{getpid()};
        for (size_t i = 0; i < found.size(); ++i) {
            for (pid_t child : ChildrenOf(found[i])) {
                kill(child, SIGKILL);
                found.push_back(child);
            }
        }
        if (waitpid(-1, nullptr, 0) < 0 && errno == ECHILD) return;
    }
}

// The engine, in the guardian's child: its streams go to 0 to 2, the exec report stays on
// 4, nothing else stays open. Never returns.
[[noreturn]] void RunEngine(char* const* argv, pid_t guardian) {
    // A guardian gone before the line below would never be followed: the engine ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guardian) _exit(127);
    setpgid(0, 0);
    dup2(kEngineInputFd, STDIN_FILENO);
    dup2(kEngineOutputFd, STDOUT_FILENO);
    dup2(kEngineErrorFd, STDERR_FILENO);
    fcntl(kReportFd, F_SETFD, FD_CLOEXEC);
    close(kLifeFd);
    CloseFrom(kReportFd + 1);
    // An ignored signal stays ignored across exec: the engine starts with every default.
    for (int signal = 1; signal < NSIG; ++signal) SetDisposition(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv);
    ReportAndExit(errno);
}

[[noreturn]] void RunGuardian(char* const* engineArgv) {
    unsetenv(kGuardianVariable);
    CloseFrom(kEngineErrorFd + 1);
    // Orphans below come here, whatever they did to leave their parent.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The application's end reaches the guardian through the life pipe; signals sent to the
    // application's whole group must not end it before it has cleared up.
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) SetDisposition(signal, SIG_IGN);
    int childSignal[2];
    if (pipe2(childSignal, O_CLOEXEC | O_NONBLOCK) != 0) ReportAndExit(errno);
    dup2(childSignal[0], kChildSignalReadFd);
    dup2(childSignal[1], kChildSignalWriteFd);
    if (childSignal[0] != kChildSignalReadFd && childSignal[0] != kChildSignalWriteFd) close(childSignal[0]);
    if (childSignal[1] != kChildSignalReadFd && childSignal[1] != kChildSignalWriteFd) close(childSignal[1]);
    fcntl(kChildSignalReadFd, F_SETFL, O_NONBLOCK);
    fcntl(kChildSignalWriteFd, F_SETFL, O_NONBLOCK);
    // Before the engine exists, so that its end cannot go unnoticed.
    SetDisposition(SIGCHLD, OnChildSignal);

    const pid_t guardian = getpid();
    const pid_t engine = fork();
    if (engine == 0) RunEngine(engineArgv, guardian);
    if (engine < 0) ReportAndExit(errno);
    // The engine's streams and the report are the engine's alone now.
    for (int fd : {kReportFd, kEngineInputFd, kEngineOutputFd, kEngineErrorFd}) close(fd);

    int engineStatus = 0;
    bool engineEnded = false;
    while (!engineEnded) {
        pollfd fds[2] = {{kLifeFd, POLLIN, 0}, {kChildSignalReadFd, POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0 && errno != EINTR) break;
        // Anything on the life pipe, its end above all, means that the engine must go now.
        if (ready > 0 && fds[0].revents != 0) break;
        char drain[64];
        while (read(kChildSignalReadFd, drain, sizeof drain) > 0) {
        }
        int status = 0;
        for (pid_t reaped; (reaped = waitpid(-1, &status, WNOHANG)) > 0;) {
            if (reaped == engine) {
                engineStatus = status;
                engineEnded = true;
            }
        }
    }
    KillEverythingBelow(engine);
    if (!engineEnded) _exit(128 + SIGKILL);
    _exit(WIFEXITED(engineStatus) ? WEXITSTATUS(engineStatus) : 128 + WTERMSIG(engineStatus));
}

// Before the program's main: a start spawned as a guardian becomes one and never returns.
// The C library hands the program's arguments to the functions that start it.
__attribute__((constructor)) void BecomeTheGuardianWhenAsked(int argc, char** argv, char**) {
    if (std::getenv(kGuardianVariable) == nullptr) return;
    if (argc < 2) _exit(127);
    RunGuardian(argv + 1);
}

// A descriptor copied above the ones the guardian's are moved to, close-on-exec.
int Above(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 10); }

}  // namespace

pid_t StartEngineGuardian(const EngineStreams& streams, char* const* argv, int& life) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    int lifePipe[2];
    if (pipe2(lifePipe, O_CLOEXEC) != 0) {
        close(report[0]);
        close(report[1]);
        return -1;
    }
    // The guardian's arguments: a name of its own, then the engine's vector.
    static char guardianName[] = "kovaldi-engine-guardian";
    std::vector<char*> guardianArgv{guardianName};
    for (char* const* arg = argv; *arg != nullptr; ++arg) guardianArgv.push_back(*arg);
    guardianArgv.push_back(nullptr);
    std::string marker = std::string(kGuardianVariable) + "=1";
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
    environment.push_back(marker.data());
    environment.push_back(nullptr);

    const int targets[5] = {kLifeFd, kReportFd, kEngineInputFd, kEngineOutputFd, kEngineErrorFd};
    const int sources[5] = {lifePipe[0], report[1], streams.input, streams.output, streams.error};
    int high[5];
    for (int i = 0; i < 5; ++i) high[i] = Above(sources[i]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 5; ++i) posix_spawn_file_actions_adddup2(&actions, high[i], targets[i]);
    posix_spawn_file_actions_addclosefrom_np(&actions, kEngineErrorFd + 1);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // The program itself, by the kernel's link, also when its file was replaced meanwhile.
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, guardianArgv.data(),
                                    environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (int fd : high) {
        if (fd >= 0) close(fd);
    }
    close(report[1]);
    close(lifePipe[0]);
    if (spawned != 0) {
        close(report[0]);
        close(lifePipe[1]);
        return -1;
    }
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == 0) {
        life = lifePipe[1];
        return pid;
    }
    // The guardian or the engine could not start: the guardian ends at once.
    close(lifePipe[1]);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return -1;
}
