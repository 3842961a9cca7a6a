/*
 * Runs an engine as a child process joined to this one by two pipes. The constructor starts it,
 * Ask writes a batch of commands and then collects the responses through ReadLine, and the
 * destructor ends and reaps it. Bytes read beyond the current line stay in m_buffer for the next
 * call.
 */
#include "support/gtp_process.h"

#include <csignal>
#include <cstring>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {


}  // namespace

GtpProcess::GtpProcess(const std::vector<std::string>& argv, int answerTimeoutMs) : m_answerTimeoutMs(answerTimeoutMs) {
    // A dead engine must show as a failed write, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child must not keep the parent's ends: holding the write end of its own input, it would
    // never see that input end.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // args[0] is used as a path, without a search through PATH. The pointers in args borrow from
    // argv, which outlives this call.
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; otherwise a dead engine would show neither as end of file
    // on reading nor as a failed write.
    close(in[0]);
    close(out[1]);
    if (failed != 0) {
        close(in[1]);
        close(out[0]);
        return;
    }
    // The members are set only after a successful start, so a positive m_pid means both
    // descriptors are open.
    m_pid = pid;
    m_toEngine = in[1];
    m_fromEngine = out[0];
}

GtpProcess::~GtpProcess() {
    if (m_pid <= 0) return;
    const char quit[] = "quit\n";
    if (write(m_toEngine, quit, sizeof quit - 1) < 0) {
        // The engine is gone already; waiting below still reaps it.
    }
    // Closing the pipe before waiting gives the engine end of input as well as the quit command.
    close(m_toEngine);
    close(m_fromEngine);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

// Serves lines from the buffer first and polls only when it holds no complete one. The timeout
// applies to each wait for bytes.
bool GtpProcess::ReadLine(std::string& line) {
    for (;;) {
        const size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        pollfd p{m_fromEngine, POLLIN, 0};
        const int ready = poll(&p, 1, m_answerTimeoutMs);
        // Only silence sets the flag; a poll error or end of file fails with it left false.
        if (ready == 0) m_timedOut = true;
        if (ready <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(m_fromEngine, chunk, sizeof chunk);
        if (n <= 0) return false;
        m_buffer.append(chunk, size_t(n));
    }
}

bool GtpProcess::Ask(const std::vector<std::string>& commands, std::vector<Response>& responses) {
    responses.clear();
    m_timedOut = false;
    if (m_pid <= 0) return false;
    std::string text;
    for (const std::string& c : commands) text += c + "\n";
    size_t written = 0;
    // A pipe may accept only part of the text, so writing resumes after the bytes taken.
    while (written < text.size()) {
        const ssize_t n = write(m_toEngine, text.data() + written, text.size() - written);
        if (n <= 0) return false;
        written += size_t(n);
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        std::string line;
        do {
            if (!ReadLine(line)) return false;
        } while (line.empty());
        Response r;
        if (line[0] != '=' && line[0] != '?') return false;
        r.ok = line[0] == '=';
        // "= D4" gives "D4"; a bare "=" gives an empty text.
        r.text = line.size() > 2 ? line.substr(2) : "";
        // Further lines up to the blank one belong to the same response.
        while (ReadLine(line) && !line.empty()) r.text += "\n" + line;
        responses.push_back(r);
    }
    return true;
}

GtpProcess::Response GtpProcess::Ask(const std::string& command) {
    std::vector<Response> responses;
    if (!Ask(std::vector<std::string>{command}, responses)) return Response();
    return responses[0];
}
