#include "core/gtp/gtp_connection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "core/gtp/gtp_client_commands.h"

namespace {

std::mutex gLauncherMutex;
GtpLauncher& launcherSlot() {
    static GtpLauncher launcher;
    return launcher;
}

const char* faultText(GtpFault fault) {
    switch (fault) {
        case GtpFault::none: return "";
        case GtpFault::timedOut: return "the engine did not answer in time and was stopped";
        case GtpFault::engineEnded: return "the engine ended unexpectedly";
        case GtpFault::protocolError: return "the engine's output is not a GTP reply";
        case GtpFault::writeFailed: return "the engine no longer reads its commands";
        case GtpFault::cancelled: return "the engine was stopped";
        case GtpFault::notConnected: return "the engine is not running";
        case GtpFault::replyUnfinished: return "the engine left its reply unfinished and was stopped";
        case GtpFault::refused: return "the engine answered with an error";
    }
    return "";
}

bool isQuit(std::string_view command) { return command.substr(0, command.find(' ')) == "quit"; }

// Trace lines are capped so that one huge line cannot defeat the line bound.
constexpr size_t kTraceLineBytes = 1000;

}  // namespace

void setDefaultGtpLauncher(GtpLauncher launcher) {
    std::lock_guard lock(gLauncherMutex);
    launcherSlot() = std::move(launcher);
}

GtpLauncher defaultGtpLauncher() {
    std::lock_guard lock(gLauncherMutex);
    return launcherSlot();
}

GTPConnection::GTPConnection() : launcher(defaultGtpLauncher()), m_arguments(std::vector<std::string>{std::string()}) {}

GTPConnection::GTPConnection(std::string application, std::vector<std::string> arguments)
    : launcher(defaultGtpLauncher()), m_application(std::move(application)), m_arguments(std::move(arguments)) {}

GTPConnection::~GTPConnection() {
    if (m_isConnected) disconnect();
    endEngine(0);
}

void GTPConnection::setApplicationArgument(const std::string& path, const std::string& options) {
    m_application = path;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= options.size()) {
        size_t end = options.find(' ', start);
        if (end == std::string::npos) end = options.size();
        if (end > start) pieces.push_back(options.substr(start, end - start));
        start = end + 1;
    }
    m_arguments = std::move(pieces);
}

bool GTPConnection::applicationExists() const {
    std::error_code ec;
    return !m_application.empty() && std::filesystem::exists(m_application, ec);
}

bool GTPConnection::appIsExecutable() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(m_application, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const fs::perms p = status.permissions();
    return (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

bool GTPConnection::connect() {
    GTPError error = GTPError::okay;
    return connect(error);
}

bool GTPConnection::connect(GTPError& error, int64_t startBoundMs) {
    std::lock_guard send(m_sendMutex);
    if (m_closed || m_stopped) {
        std::lock_guard lock(m_mutex);
        m_fault = GtpFault::cancelled;
        error = GTPError::cantConnect;
        return false;
    }
    if (!applicationExists()) {
        error = GTPError::notFound;
        return false;
    }
    if (!appIsExecutable()) {
        error = GTPError::notExecutable;
        return false;
    }
    if (!launcher) {
        error = GTPError::cantLaunch;
        return false;
    }
    endEngine(0);
    {
        std::lock_guard lock(m_mutex);
        m_framer.clear();
        m_errorText.clear();
        m_reply.reset();
        m_ended = false;
        m_sentNoTimeLimit = false;
        // A close that came before this point found no engine to stop: launch none.
        if (m_closed || m_stopped) {
            m_fault = GtpFault::cancelled;
            error = GTPError::cantConnect;
            return false;
        }
        m_fault = GtpFault::none;
    }
    std::unique_ptr<GtpTransport> transport;
    error = launcher(m_application, m_arguments.value_or(std::vector<std::string>{}), *this, transport);
    if (error != GTPError::okay || !transport) {
        if (error == GTPError::okay) error = GTPError::cantLaunch;
        std::lock_guard lock(m_mutex);
        m_fault = GtpFault::notConnected;
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_transport = std::move(transport);
    }
    m_isConnected = true;
    // One bound for the whole exchange: an engine slow on its last question is no more
    // out of time than one slow on its first.
    const GtpWaitClock::TimePoint started = waitClock->now();
    const int64_t bound = startBoundMs >= 0 ? startBoundMs : firstReplyTimeout;
    auto left = [&] {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(waitClock->now() - started).count();
        return std::max<int64_t>(bound - spent, 0);
    };
    const GtpReply name = exchangeLocked("name", left());
    if (name.status == GtpReplyStatus::fault) {
        m_isConnected = false;
        endEngine(0);
        error = GTPError::cantConnect;
        return false;
    }
    {
        // The reading thread prefixes its trace lines with the name.
        std::lock_guard lock(m_mutex);
        m_gtpName = name.text;
    }
    m_version = exchangeLocked("version", left()).text;
    auto probe = [&](const char* command) {
        const std::string line = std::string("known_command ") + command;
        const GtpReply reply = exchangeLocked(line, left());
        if (reply.text == "true") return true;
        if (reply.ok() && reply.text != "false") trace("ERROR:", "known_command response: " + reply.text);
        return false;
    };
    m_supportsUndo = probe("undo");
    m_supportsFinalScore = probe("final_score");
    m_supportsFinalStatus = probe("final_status_list");
    if (fault() != GtpFault::none) {
        m_isConnected = false;
        endEngine(0);
        error = GTPError::cantConnect;
        return false;
    }
    error = GTPError::okay;
    return true;
}

void GTPConnection::disconnect() {
    {
        // An exchange in flight (a move the engine still thinks about) is cut short rather
        // than waited for.
        std::unique_lock send(m_sendMutex, std::try_to_lock);
        if (!send.owns_lock()) {
            cancel();
            send.lock();
        }
        if (m_isConnected && fault() == GtpFault::none) (void)exchangeLocked("quit", replyBound("quit"));
        m_isConnected = false;
    }
    endEngine(quitGrace);
    std::lock_guard lock(m_mutex);
    if (m_fault == GtpFault::none || m_fault == GtpFault::engineEnded) m_fault = GtpFault::notConnected;
}

void GTPConnection::close() {
    m_closed = true;
    disconnect();
}

void GTPConnection::stop() {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    if (m_awaiting && !m_reply && m_fault == GtpFault::none) setFaultLocked(GtpFault::cancelled);
}

void GTPConnection::cancel() {
    std::shared_ptr<GtpTransport> transport;
    {
        std::lock_guard lock(m_mutex);
        if (m_fault == GtpFault::none) setFaultLocked(GtpFault::cancelled);
        transport = m_transport;
    }
    // Terminating twice (here and in endEngine) is allowed.
    if (transport) transport->terminate(0);
}

void GTPConnection::endEngine(int64_t graceMs) {
    std::shared_ptr<GtpTransport> transport;
    {
        std::lock_guard lock(m_mutex);
        transport = std::move(m_transport);
    }
    if (transport) transport->terminate(int(graceMs));
}

std::string GTPConnection::playerID() const {
    return m_gtpName.empty() ? std::string("X ") : m_gtpName.substr(0, 1) + " ";
}

GtpFault GTPConnection::fault() const {
    std::lock_guard lock(m_mutex);
    return m_fault;
}

std::string GTPConnection::sendCommand(std::string_view command) {
    std::lock_guard send(m_sendMutex);
    return exchangeLocked(command, gtpTimeout).text;
}

GtpReply GTPConnection::exchange(std::string_view command, int64_t timeoutMs) {
    std::lock_guard send(m_sendMutex);
    return exchangeLocked(command, timeoutMs);
}

GtpReply GTPConnection::request(std::string_view command) {
    std::lock_guard send(m_sendMutex);
    return exchangeLocked(command, replyBound(command));
}

int64_t GTPConnection::replyBound(std::string_view command) const {
    const GtpClientCommand* entry = FindGtpClientCommand(command);
    if (entry == nullptr) return gtpTimeout;
    switch (entry->bound) {
        case GtpReplyBound::firstReply: return firstReplyTimeout;
        case GtpReplyBound::plain: return gtpTimeout;
        case GtpReplyBound::move: return moveTimeout();
        case GtpReplyBound::scoring: return scoringTimeout;
        case GtpReplyBound::quit: return quitGrace;
    }
    return gtpTimeout;
}

bool GTPConnection::writeToPipe(std::string_view command) {
    std::string line;
    if (sendCommandID) line = std::to_string(nextCommandID) + " ";
    // A line break inside a command would start a second command the client never
    // waits for.
    for (char c : command) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
    line.push_back('\n');
    std::shared_ptr<GtpTransport> transport;
    {
        std::lock_guard lock(m_mutex);
        traceLocked("--> ", line);
        expectedCmdID = nextCommandID;
        ++nextCommandID;
        m_reply.reset();
        m_awaiting = true;
        if (m_fault != GtpFault::none) return false;
        transport = m_transport;
    }
    if (!transport) return false;
    if (!transport->write(line)) {
        // An engine that exited is told as ended, whether its closed input or its ended
        // output is noticed first.
        const bool ended = engineEnded(*transport);
        std::lock_guard lock(m_mutex);
        if (m_fault == GtpFault::none) setFaultLocked(ended ? GtpFault::engineEnded : GtpFault::writeFailed);
        return false;
    }
    return true;
}

bool GTPConnection::engineEnded(GtpTransport& transport) {
    // In short looks, so that a stop need not wait for the whole of it.
    constexpr int kLookMs = 20;
    for (int64_t waited = 0;; waited += kLookMs) {
        if (transport.hasEnded(int(std::min<int64_t>(kLookMs, std::max<int64_t>(endedWait - waited, 0))))) return true;
        if (waited >= endedWait || m_stopped) return false;
    }
}

bool GTPConnection::replyBegunLocked() const {
    // Line ends alone are no reply begun: an engine may end a reply with extra blank lines.
    for (char c : m_framer.responseText()) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') return true;
    }
    return false;
}

GtpReply GTPConnection::exchangeLocked(std::string_view command, int64_t timeoutMs) {
    using TimePoint = GtpWaitClock::TimePoint;
    GtpReply result;
    // Once stopped, the engine hears nothing but its leave; the stream stays paired for it.
    if (m_stopped && !isQuit(command)) {
        trace("--> ", std::string("(not sent: stopped) ") + std::string(command));
        return result;
    }
    (void)writeToPipe(command);
    std::unique_lock lock(m_mutex);
    auto done = [this] { return m_reply.has_value() || m_fault != GtpFault::none; };
    const TimePoint start = waitClock->now();
    const TimePoint deadline = timeoutMs < 0 ? TimePoint::max() : start + std::chrono::milliseconds(timeoutMs);
    const auto unfinished = std::chrono::milliseconds(std::max<int64_t>(unfinishedReplyTimeout, 1));
    bool timedOut = false;
    // Woken by a reply or a fault; besides, at least every unfinishedReplyTimeout to see
    // whether a reply has begun, and then at the moment its bound after the engine's last
    // output passes (output meanwhile moves the bound, and the look finds it moved).
    while (!done()) {
        const TimePoint now = waitClock->now();
        const bool begun = replyBegunLocked();
        if (begun && now - m_lastOutput >= unfinished) {
            traceLocked("ERROR:", "unfinished reply: " + m_framer.responseText());
            setFaultLocked(GtpFault::replyUnfinished);
            break;
        }
        if (now >= deadline) {
            setFaultLocked(GtpFault::timedOut);
            timedOut = true;
            break;
        }
        const TimePoint wake = std::min(deadline, (begun ? m_lastOutput : now) + unfinished);
        waitClock->waitUntil(m_replied, lock, wake);
    }
    m_awaiting = false;
    if (m_reply) {
        ++responseQueue.currentID;
        responseQueue.queue.push_back({m_reply->text, responseQueue.currentID});
        result.status = m_reply->kind == GtpBlockKind::success ? GtpReplyStatus::ok : GtpReplyStatus::failed;
        result.text = std::move(responseQueue.queue.front().command);
        responseQueue.queue.pop_front();
        m_reply.reset();
        if (result.status == GtpReplyStatus::failed) {
            // One line for an error reply, whatever the caller makes of it.
            traceLocked("ERROR:", "error reply to \"" + std::string(command) + "\": " + result.text);
            m_lastFailure = std::string(command) + ": " + result.text;
        } else {
            traceLocked("<-- ", result.text);
        }
        return result;
    }
    const GtpFault fault = m_fault;
    lock.unlock();
    // A silent or babbling engine is killed: its stream can no longer be paired. So is
    // one that closed its output but lives on, and a crashed one is reaped at once.
    if (timedOut || fault == GtpFault::protocolError || fault == GtpFault::replyUnfinished ||
        fault == GtpFault::engineEnded)
        endEngine(0);
    return result;
}

void GTPConnection::transportOutput(std::string_view bytes) {
    std::lock_guard lock(m_mutex);
    m_lastOutput = waitClock->now();
    for (const std::string& block : m_framer.processResponseText(bytes)) handleResponse(block);
    if (m_framer.overflowed() && m_fault == GtpFault::none) {
        traceLocked("ERROR:", "reply over 1 MB");
        setFaultLocked(GtpFault::protocolError);
    }
    // A line that no reply begins with is told now, not when its block ends: an engine
    // that writes it may never end the block.
    if (m_fault == GtpFault::none && m_framer.pendingIsNoReply()) {
        traceLocked("<-- ", "response not starting with =: " + decodeUTF8Lossy(m_framer.responseText()));
        setFaultLocked(GtpFault::protocolError);
    }
}

void GTPConnection::handleResponse(const std::string& block) {
    GtpParsedReply reply = parseSuccessResponse(std::string_view(block).substr(skipEmptyLines(block)), sendCommandID);
    if (reply.kind == GtpBlockKind::notAReply) {
        traceLocked("<-- ", "response not starting with =: " + block);
        // An empty block (stray line ends) is harmless; text that is no reply means the
        // engine's output can no longer be paired with the commands.
        if (block.find_first_not_of(" \t\v\f\n") != std::string::npos && m_fault == GtpFault::none)
            setFaultLocked(GtpFault::protocolError);
        return;
    }
    if (!reply.hasID) {
        traceLocked("ERROR:", "reply without id: " + block);
        if (m_fault == GtpFault::none) setFaultLocked(GtpFault::protocolError);
        return;
    }
    if (!m_awaiting || (sendCommandID && reply.id != expectedCmdID) || m_reply) {
        traceLocked("ERROR:", "wrong cmd ID: expect " + std::to_string(expectedCmdID) + ", got " +
                                  std::to_string(reply.id) + ": " + block);
        return;
    }
    m_reply = std::move(reply);
    m_replied.notify_all();
}

void GTPConnection::transportErrorOutput(std::string_view bytes) {
    std::lock_guard lock(m_mutex);
    m_errorText.append(bytes);
    size_t start = 0;
    for (size_t end; (end = m_errorText.find('\n', start)) != std::string::npos; start = end + 1) {
        traceLocked("stderr: ", decodeUTF8Lossy(std::string_view(m_errorText).substr(start, end - start)));
    }
    m_errorText.erase(0, start);
    if (m_errorText.size() > kTraceLineBytes) {
        traceLocked("stderr: ", decodeUTF8Lossy(m_errorText));
        m_errorText.clear();
    }
}

void GTPConnection::transportEnded() {
    std::lock_guard lock(m_mutex);
    m_ended = true;
    if (!m_errorText.empty()) {
        traceLocked("stderr: ", decodeUTF8Lossy(m_errorText));
        m_errorText.clear();
    }
    if (m_fault == GtpFault::none) setFaultLocked(GtpFault::engineEnded);
}

void GTPConnection::setFaultLocked(GtpFault fault) {
    m_fault = fault;
    m_replied.notify_all();
}

void GTPConnection::trace(std::string_view tag, std::string_view text) {
    std::lock_guard lock(m_mutex);
    traceLocked(tag, text);
}

void GTPConnection::traceLocked(std::string_view tag, std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::string line = playerID();
    line += tag;
    line += text.substr(0, kTraceLineBytes);
    if (traceCommands) std::printf("%s\n", line.c_str());
    m_trace.push_back(std::move(line));
    while (m_trace.size() > kGtpTraceLines) m_trace.pop_front();
}

std::vector<std::string> GTPConnection::traceLines() const {
    std::lock_guard lock(m_mutex);
    return {m_trace.begin(), m_trace.end()};
}

void GTPConnection::refuse(std::string_view command, const std::string& message) {
    {
        std::lock_guard lock(m_mutex);
        if (m_fault != GtpFault::none) return;
        // The error reply is in the transcript already.
        m_refusal = "\"" + std::string(command) + "\": " + (message.empty() ? std::string("?") : message);
        setFaultLocked(GtpFault::refused);
    }
    // Its board is no longer the game's: it plays no more.
    endEngine(0);
}

std::string GTPConnection::faultReport(size_t lines) const {
    std::lock_guard lock(m_mutex);
    if (m_fault == GtpFault::none) return {};
    std::string name = m_gtpName.empty() ? std::filesystem::path(m_application).filename().string() : m_gtpName;
    std::string report = name + ": " + faultText(m_fault);
    if (m_fault == GtpFault::refused) report += " to " + m_refusal;
    const size_t first = m_trace.size() > lines ? m_trace.size() - lines : 0;
    for (size_t i = first; i < m_trace.size(); ++i) report += "\n" + m_trace[i];
    return report;
}
