/*
 * Runs a program as a child process with a controlled environment and lets the caller follow it
 * through stops, continuation and exit. The constructor spawns it, and Look is the one place that
 * calls waitpid and turns the result into the stopped, ended and exit code fields the other
 * methods rely on. Standard error goes to a file that Said reads back, and destruction kills a
 * child not yet seen to end.
 */
#include "start_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

StartProcess::StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Variables& variables, const std::string& errorFile)
    : m_errorFile(errorFile) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Inherited entries with this prefix are dropped even when no replacement is given; those
        // in variables are still added below.
        if (text.rfind("KOVALDI_TEST_", 0) == 0) continue;
        bool replaced = false;
        // The "=" makes the whole name match: HOME replaces "HOME=/a" but leaves "HOMEDIR=/a"
        // alone.
        for (const auto& [name, value] : variables) replaced = replaced || text.rfind(name + "=", 0) == 0;
        if (!replaced) environment.push_back(text);
    }
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
    // These pointers refer into the strings of environment, so that vector must not change until
    // the spawn is done.
    std::vector<char*> environmentPointers;
    for (std::string& text : environment) environmentPointers.push_back(text.data());
    environmentPointers.push_back(nullptr);
    std::vector<std::string> argumentTexts = {program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argumentPointers;
    for (std::string& text : argumentTexts) argumentPointers.push_back(text.data());
    argumentPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so program must be a path. On failure m_pid is left as it
    // was.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argumentPointers.data(), environmentPointers.data()) ==
        0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

StartProcess::~StartProcess() { Kill(); }

void StartProcess::Look(bool wait, int options) {
    // Once the end is collected the system may reuse the pid, so it is never waited for again.
    if (m_pid <= 0 || m_ended) return;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(m_pid, &status, options | (wait ? 0 : WNOHANG));
    } while (got < 0 && errno == EINTR);
    if (got != m_pid) return;
    if (WIFSTOPPED(status)) {
        m_stopped = true;
    } else if (WIFEXITED(status)) {
        m_ended = true;
        m_exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        m_ended = true;
        // Death by a signal has no exit status, so it is given as -1.
        m_exitCode = -1;
    }
}

bool StartProcess::AwaitStop(int guardMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!m_stopped && !m_ended && std::chrono::steady_clock::now() < deadline) {
        // Without WUNTRACED waitpid would not report a stopped child.
        Look(false, WUNTRACED);
        if (!m_stopped && !m_ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_stopped && !m_ended;
}

void StartProcess::Continue() {
    if (m_pid <= 0 || m_ended) return;
    // Cleared before the signal, so that the next AwaitStop waits for a new stop.
    m_stopped = false;
    kill(m_pid, SIGCONT);
}

bool StartProcess::Ended() {
    Look(false, 0);
    return m_ended;
}

bool StartProcess::AwaitEnd(int guardMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
    while (!Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_ended;
}

std::string StartProcess::Said() const {
    std::ifstream in(m_errorFile, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void StartProcess::Kill() {
    if (m_pid <= 0 || m_ended) return;
    kill(m_pid, SIGKILL);
    // SIGKILL ends even a stopped child; the blocking wait then reaps it, leaving no zombie.
    Look(true, 0);
}
