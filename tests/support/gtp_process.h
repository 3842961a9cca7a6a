#pragma once
// A GTP engine run as a child process for tests and match programs: launched from an argument vector (no
// shell), spoken to over its standard input and output.

#include <string>
#include <vector>

#include <sys/types.h>

class GtpProcess {
public:
    // Starts the program with the arguments; IsRunning tells whether that worked. A
    // response line that does not come within the timeout fails the question.
    explicit GtpProcess(const std::vector<std::string>& argv, int answerTimeoutMs = 20000);
    ~GtpProcess();
    GtpProcess(const GtpProcess&) = delete;
    GtpProcess& operator=(const GtpProcess&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    // Sends the commands at once and reads one response per command. Each response is
    // the text after "= " (success) or "? " (failure, then ok is false), without the
    // blank line that ends it. False when the engine did not answer within the timeout.
    struct Response {
        bool ok = false;
        std::string text;
    };
    bool Ask(const std::vector<std::string>& commands, std::vector<Response>& responses);
    // One command; an empty text with ok false when it failed or did not answer.
    Response Ask(const std::string& command);
    // Whether the last question failed because the engine said nothing in time (rather
    // than answering badly or going away).
    bool TimedOut() const { return m_timedOut; }

private:
    bool ReadLine(std::string& line);

    int m_answerTimeoutMs;
    bool m_timedOut = false;
    pid_t m_pid = -1;
    int m_toEngine = -1;
    int m_fromEngine = -1;
    std::string m_buffer;
};
