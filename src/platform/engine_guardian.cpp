#include "platform/engine_guardian.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The guardian's own end of the pipe its SIGCHLD handler writes to.
int gChildSignalWriteEnd = -1;

void OnChildSignal(int) {
    const int saved = errno;
    const char byte = 0;
    (void)!write(gChildSignalWriteEnd, &byte, 1);
    errno = saved;
}

void SetDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = handler == OnChildSignal ? SA_RESTART | SA_NOCLDSTOP : 0;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void CloseFrom(int first, int maxFd) {
    if (close_range(unsigned(first), ~0U, 0) != 0) {
        for (int fd = first; fd < maxFd; ++fd) close(fd);
    }
}

// "/proc/<pid>/task/<pid>/children" into buffer, without allocating.
void ChildrenPath(pid_t pid, char (&buffer)[64]) {
    char digits[16];
    int count = 0;
    for (long n = pid; n > 0 || count == 0; n /= 10) digits[count++] = char('0' + n % 10);
    char* at = buffer;
    auto append = [&at](const char* text) {
        while (*text != 0) *at++ = *text++;
    };
    auto appendPid = [&] {
        for (int i = count - 1; i >= 0; --i) *at++ = digits[i];
    };
    append("/proc/");
    appendPid();
    append("/task/");
    appendPid();
    append("/children");
    *at = 0;
}

// Kills each child of the process that the kernel lists (the children of its main thread;
// those of its other threads come to the guardian once it is killed) and keeps it on the
// stack, so that its own children are found in turn.
void KillChildrenOf(pid_t pid, pid_t* stack, int& top, int capacity) {
    char path[64];
    ChildrenPath(pid, path);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buffer[512];
    long number = 0;
    bool inNumber = false;
    auto found = [&] {
        kill(pid_t(number), SIGKILL);
        if (top < capacity) stack[top++] = pid_t(number);
        number = 0;
        inNumber = false;
    };
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] >= '0' && buffer[i] <= '9') {
                number = number * 10 + (buffer[i] - '0');
                inNumber = true;
            } else if (inNumber) {
                found();
            }
        }
    }
    if (inNumber) found();
    close(fd);
}

// Kills every process below the guardian and reaps its children until none is left. The
// kernel gives the guardian, a subreaper, the children of every killed process, so once
// it has no child left, nothing below it is left.
void KillEverythingBelow(pid_t engine) {
    constexpr int kStackSize = 4096;
    pid_t stack[kStackSize];
    const pid_t self = getpid();
    for (;;) {
        // The engine's group goes at once; the walk finds those that left it.
        kill(-engine, SIGKILL);
        int top = 0;
        stack[top++] = self;
        while (top > 0) {
            const pid_t pid = stack[--top];
            KillChildrenOf(pid, stack, top, kStackSize);
        }
        const pid_t reaped = waitpid(-1, nullptr, 0);
        if (reaped < 0 && errno == ECHILD) return;
    }
}

// The engine itself, in the guardian's child; never returns. Its standard streams go to
// descriptors 0 to 2, the exec report to 3, and nothing else is left open.
[[noreturn]] void RunEngine(const EngineGuardianStart& start, pid_t guardian) {
    // A guardian gone before the line below would never be followed: the engine ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guardian) _exit(127);
    setpgid(0, 0);
    // Above the three standard ones first, so that no source is overwritten by another's move.
    const int sources[4] = {start.input, start.output, start.error, start.report};
    int high[4];
    for (int i = 0; i < 4; ++i) high[i] = fcntl(sources[i], F_DUPFD, 10);
    dup2(high[0], STDIN_FILENO);
    dup2(high[1], STDOUT_FILENO);
    dup2(high[2], STDERR_FILENO);
    dup2(high[3], 3);
    fcntl(3, F_SETFD, FD_CLOEXEC);
    CloseFrom(4, start.maxFd);
    // An ignored signal stays ignored across exec: the engine starts with every default.
    for (int signal = 1; signal < NSIG; ++signal) SetDisposition(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(start.path, start.argv, environ);
    const int error = errno;
    (void)!write(3, &error, sizeof error);
    _exit(127);
}

}  // namespace

void RunEngineGuardian(const EngineGuardianStart& start) {
    close(start.lifeWriteEnd);
    // Orphans below come here, whatever they did to leave their parent.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The application's end reaches the guardian through the life pipe; signals sent to
    // the application's whole group must not end it before it has cleared up.
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) SetDisposition(signal, SIG_IGN);
    int childSignal[2];
    if (pipe2(childSignal, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        (void)!write(start.report, &error, sizeof error);
        _exit(127);
    }
    gChildSignalWriteEnd = childSignal[1];
    // Before the engine exists, so that its end cannot go unnoticed.
    SetDisposition(SIGCHLD, OnChildSignal);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const pid_t guardian = getpid();
    const pid_t engine = fork();
    if (engine == 0) RunEngine(start, guardian);
    if (engine < 0) {
        const int error = errno;
        (void)!write(start.report, &error, sizeof error);
        _exit(127);
    }
    // Only the life pipe and the signal pipe stay, on 3 and 4; the engine's streams and the
    // report are the engine's alone, and the standard streams go nowhere.
    const int life = fcntl(start.life, F_DUPFD, 10);
    const int signalRead = fcntl(childSignal[0], F_DUPFD, 10);
    const int signalWrite = fcntl(childSignal[1], F_DUPFD, 10);
    dup2(life, 3);
    dup2(signalRead, 4);
    dup2(signalWrite, 5);
    fcntl(5, F_SETFL, O_NONBLOCK);
    gChildSignalWriteEnd = 5;
    CloseFrom(6, start.maxFd);
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere >= 0) {
        for (int fd = 0; fd <= 2; ++fd) dup2(nowhere, fd);
        if (nowhere > 5) close(nowhere);
    }

    int engineStatus = 0;
    bool engineEnded = false;
    while (!engineEnded) {
        pollfd fds[2] = {{3, POLLIN, 0}, {4, POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        if (ready < 0 && errno != EINTR) break;
        // Anything on the life pipe, its end above all, means that the engine must go now.
        if (ready > 0 && fds[0].revents != 0) break;
        char drain[64];
        while (read(4, drain, sizeof drain) > 0) {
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
