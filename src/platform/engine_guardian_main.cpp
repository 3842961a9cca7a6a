// The engine guardian program (engine_guardian.h): started by the application with the
// descriptors of engine_guardian.h and the engine's argument vector as its own arguments.
// It starts the engine, then waits for the engine's end or the application's, and kills
// everything below it.
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine_guardian.h"

namespace {

using namespace engine_guardian;

// The guardian's own SIGCHLD pipe.
int gChildSignalRead = -1;
int gChildSignalWrite = -1;

void OnChildSignal(int) {
    const int saved = errno;
    const char byte = 0;
    (void)!write(gChildSignalWrite, &byte, 1);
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
// its descriptor, nothing else stays open. Never returns.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 127;
    CloseFrom(kEngineErrorFd + 1);
    // Orphans below come here, whatever they did to leave their parent.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The application's end reaches the guardian through the life pipe; signals sent to the
    // application's whole group must not end it before it has cleared up.
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) SetDisposition(signal, SIG_IGN);
    int childSignal[2];
    if (pipe2(childSignal, O_NONBLOCK | O_CLOEXEC) != 0) ReportAndExit(errno);
    gChildSignalRead = childSignal[0];
    gChildSignalWrite = childSignal[1];
    // Before the engine exists, so that its end cannot go unnoticed.
    SetDisposition(SIGCHLD, OnChildSignal);

    const pid_t guardian = getpid();
    const pid_t engine = fork();
    if (engine == 0) RunEngine(argv + 1, guardian);
    if (engine < 0) ReportAndExit(errno);
    // The engine's streams and the report are the engine's alone now.
    for (int fd : {kReportFd, kEngineInputFd, kEngineOutputFd, kEngineErrorFd}) close(fd);

    int engineStatus = 0;
    bool engineEnded = false;
    while (!engineEnded) {
        pollfd fds[2] = {{kLifeFd, POLLIN, 0}, {gChildSignalRead, POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0 && errno != EINTR) break;
        // Anything on the life pipe, its end above all, means that the engine must go now.
        if (ready > 0 && fds[0].revents != 0) break;
        char drain[64];
        while (read(gChildSignalRead, drain, sizeof drain) > 0) {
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
    if (!engineEnded) return 128 + SIGKILL;
    return WIFEXITED(engineStatus) ? WEXITSTATUS(engineStatus) : 128 + WTERMSIG(engineStatus);
}
