#pragma once
// A real process started by a test: a start of the program (or any program), its
// standard output thrown away and its standard error kept in a file, with the test's
// environment and the given variables on top. Stopped and continued as a user's job is,
// and watched to its end; one still there when the object goes is killed and reaped.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

class StartProcess {
public:
    using Variables = std::vector<std::pair<std::string, std::string>>;
    // The program's own test hooks are not passed on from the test's environment.
    StartProcess(const std::string& program, const std::vector<std::string>& arguments, const Variables& variables,
                 const std::string& errorFile);
    ~StartProcess();
    StartProcess(const StartProcess&) = delete;
    StartProcess& operator=(const StartProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // Waits for the process to stop (SIGSTOP); false when it ended first, or did not
    // stop within the guard.
    bool AwaitStop(int guardMs);
    void Continue();
    // Whether it has ended, without waiting.
    bool Ended();
    // Waits for its end; false when the guard ran out first.
    bool AwaitEnd(int guardMs);
    // Its exit code once ended; -1 when a signal ended it.
    int ExitCode() const { return m_exitCode; }
    // What it said on its standard error so far.
    std::string Said() const;
    bool Says(const char* text) const { return Said().find(text) != std::string::npos; }
    // Ends it (SIGKILL) and reaps it.
    void Kill();

private:
    // Reaps a change of its state; blocks when wait is set.
    void Look(bool wait, int options);

    pid_t m_pid = -1;
    std::string m_errorFile;
    bool m_ended = false;
    bool m_stopped = false;
    int m_exitCode = -1;
};
