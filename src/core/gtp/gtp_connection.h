#pragma once
// GTPConnection: the client end of the Go Text Protocol towards one engine program. One
// command is in flight at a time (a lock per connection enforces it); the reply with the
// id in flight is delivered, flagged ok or failed. No wait is unbounded unless asked: each
// command the client sends waits as long as its entry in the client's command table says
// (gtp_client_commands.h): the first reply within firstReplyTimeout, a move request within
// its clock plus gtpTimeout, scoring within scoringTimeout, "quit" within quitGrace, the
// others within gtpTimeout. Even a wait without a bound ends when the engine writes
// something that is no reply, leaves a reply unfinished for unfinishedReplyTimeout, or
// closes its output. An engine that times out, breaks the protocol or ends leaves the
// connection faulted: the engine is killed, every later command fails at once, and
// faultReport() names the engine, the fault and its last lines.
//
// A command of the game that the engine refuses with a failure reply ("play", "boardsize",
// "clear_board", "komi", "genmove") faults the connection too: the engine no longer holds
// the game, or gives no move; it is ended, and the report quotes the command and the
// engine's words.
//
// Every wait is on the sender's thread: the window's thread never sends. It only stops a
// connection (stop(), at once) and hands it to be closed elsewhere
// (gtp_connection_closer.h).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gtp/gtp_response_framer.h"
#include "core/gtp/gtp_transport.h"
#include "core/gtp/gtp_wait_clock.h"
#include "gen2/param_and_moves.h"

enum class GtpFault : uint8_t {
    none,
    timedOut,
    engineEnded,
    protocolError,
    writeFailed,
    cancelled,
    notConnected,
    replyUnfinished,
    refused
};

enum class GtpReplyStatus : uint8_t { ok, failed, fault };

struct GtpReply {
    GtpReplyStatus status = GtpReplyStatus::fault;
    std::string text;
    bool ok() const { return status == GtpReplyStatus::ok; }
};

struct GTPTime {
    int64_t mainTime = 0;
    int64_t byoTime = 0;
    int64_t byoStones = 0;
    int64_t timeLeft = 0;
    int64_t stonesLeft = 0;
    bool changedTimeLimits = false;
    bool changedTimeLeft = false;
};

struct GTPCommand {
    std::string command;
    int64_t identity = 0;
};

struct GTPQueue {
    std::deque<GTPCommand> queue;
    int64_t currentID = 0;
};

// Replies and engine lines kept for fault reports; the oldest go first.
constexpr size_t kGtpTraceLines = 10000;

class GTPConnection : private GtpTransportSink {
public:
    GTPConnection();
    GTPConnection(std::string application, std::vector<std::string> arguments);
    // Sends "quit" when still connected, then ends the engine (killed when it does not
    // exit at once); the child is reaped before this returns.
    ~GTPConnection() override;
    GTPConnection(const GTPConnection&) = delete;
    GTPConnection& operator=(const GTPConnection&) = delete;

    // The options split at blanks, empty pieces dropped; no quoting, no shell.
    void setApplicationArgument(const std::string& path, const std::string& options);
    // Launches the engine and runs the start-up exchange (name, version, three probes),
    // all of it within startBoundMs of the launch (-1: within firstReplyTimeout). A
    // launched program that does not answer it is killed: cantConnect. Blocks: never call
    // it on the main thread.
    bool connect();
    bool connect(GTPError& error, int64_t startBoundMs = -1);
    // Sends "quit", waits for its reply (bounded by quitGrace) and ends the engine, killed
    // when it has not exited quitGrace after its input closed.
    void disconnect();
    // From any thread: kills the engine so that a waiting sender returns at once.
    void cancel();
    // From any thread, at once and for good: a reply waited for ends as cancelled and no
    // command but "quit" goes to the engine any more. Waits for nothing; the engine runs
    // on until close (or the destructor) ends it.
    void stop();
    // From any thread, for good: as disconnect, but an exchange in flight is cut short
    // and a connect that has not launched the engine yet fails instead of launching it.
    // Blocks up to about twice quitGrace: never call it on the window's thread.
    void close();

    std::string playerID() const;
    bool applicationExists() const;
    bool appIsExecutable() const;
    // Read on the window's thread while a worker connects.
    bool supportsFinalScore() const { return m_supportsFinalScore; }
    void setSupportsFinalScore(bool value) { m_supportsFinalScore = value; }
    bool supportsFinalStatus() const { return m_supportsFinalStatus; }
    void setSupportsFinalStatus(bool value) { m_supportsFinalStatus = value; }

    // The reply text (a failure's message too); empty on a fault.
    std::string sendCommand(std::string_view command);
    // The reply with its status; timeoutMs < 0 waits until the reply, an end or cancel.
    GtpReply exchange(std::string_view command, int64_t timeoutMs);
    // The same, waiting as long as the command's entry in the client's command table says.
    GtpReply request(std::string_view command);
    // That bound in milliseconds (-1: none); gtpTimeout for a command not in the table.
    int64_t replyBound(std::string_view command) const;
    // Writes one command line; false when it could not be written.
    bool writeToPipe(std::string_view command);

    // ----- command layer -----
    void setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(int64_t mainTime, int64_t byoTime,
                                                                     int64_t byoStones, int64_t timeLeft,
                                                                     int64_t stonesLeft);
    void replayGTPToPosition(const Gen2::GoParamAndMoves& position);
    // The engine's move: a board point, 382 or 385; 381 when it failed or answered no
    // move of this board (see lastFailure()).
    int64_t generateGTPMoveForPlayerAndReturnPoint(int64_t color);
    std::string finalScore();
    // The engine's list of the stones of the status; none when it does not know the
    // command or did not answer it (a failure reply, a fault).
    std::optional<std::string> finalStatusListWithState(const std::string& state);

    bool knownCommand(const std::string& name);
    void setupPosition(const Gen2::GoGameParam& param);
    void setupAndReplay(const Gen2::GoParamAndMoves& position);
    void replayToPosition(const Gen2::GoParamAndMoves& position);
    void playMove(Gen2::GoPoint point, bool white);
    Gen2::GoMove genMove(bool white);
    void sendTimeSettings(int64_t mainTime, int64_t byoTime, int64_t byoStones);
    void sendTimeLeft(bool white, int64_t timeLeft, int64_t stonesLeft);
    // How long a move request waits, in milliseconds: the whole clock of the colour (its
    // time left, and a period while one is still to come) and gtpTimeout more; -1 without
    // a clock.
    int64_t moveTimeout() const;

    // ----- state -----
    const std::string& application() const { return m_application; }
    const std::optional<std::vector<std::string>>& arguments() const { return m_arguments; }
    bool isConnected() const { return m_isConnected; }
    bool stopped() const { return m_stopped; }
    const std::string& gtpName() const { return m_gtpName; }
    const std::string& version() const { return m_version; }
    bool supportsUndo() const { return m_supportsUndo; }
    int64_t boardSize() const { return m_boardSize; }
    const Gen2::GoParamAndMoves& currentPosition() const { return m_currentPosition; }
    const GTPTime& time() const { return m_time; }
    GtpFault fault() const;
    // The last failed command and its message (a "?" reply or a reply that was no move).
    const std::string& lastFailure() const { return m_lastFailure; }
    // A failure reply to a command of the game: the connection is faulted as refused and
    // the engine is ended.
    void refuse(std::string_view command, const std::string& message);
    // The engine's words in reply to the last move request, as it wrote them ("? " and the
    // message for a failure); empty when it gave no reply.
    const std::string& lastMoveReply() const { return m_lastMoveReply; }
    // "<engine>: <fault>" and the last lines the engine wrote; empty without a fault.
    std::string faultReport(size_t lines = 10) const;
    std::vector<std::string> traceLines() const;

    // Bounds in milliseconds (tests scale them down).
    int64_t gtpTimeout = 5000;
    int64_t firstReplyTimeout = 30000;
    // Scoring reads the whole board: it may take far longer than a plain command.
    int64_t scoringTimeout = 60000;
    // How long an engine may take to exit after "quit" or closing its input.
    int64_t quitGrace = 500;
    // How long a reply may stay unfinished after the engine's last byte.
    int64_t unfinishedReplyTimeout = 3000;
    // How long a write the engine no longer takes waits for its process to end, before
    // the engine is told as one that lives on but no longer reads.
    int64_t endedWait = 2000;
    bool traceCommands = false;
    bool sendCommandID = true;
    GtpLauncher launcher;
    // What the waits for a reply go by; set before connect.
    std::shared_ptr<GtpWaitClock> waitClock = GtpWaitClock::steady();

private:
    void transportOutput(std::string_view bytes) override;
    void transportErrorOutput(std::string_view bytes) override;
    void transportEnded() override;

    void handleResponse(const std::string& block);
    void setFaultLocked(GtpFault fault);
    void trace(std::string_view tag, std::string_view text);
    void traceLocked(std::string_view tag, std::string_view text);
    void endEngine(int64_t graceMs);
    GtpReply exchangeLocked(std::string_view command, int64_t timeoutMs);
    // Whether the engine's process has ended, looking up to endedWait; a stop ends the look.
    bool engineEnded(GtpTransport& transport);
    bool replyBegunLocked() const;

    std::string m_application;
    std::optional<std::vector<std::string>> m_arguments;
    std::atomic<bool> m_isConnected{false};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_stopped{false};
    int64_t nextCommandID = 1;
    int64_t expectedCmdID = 1;
    std::string m_gtpName;
    std::string m_version;
    bool m_supportsUndo = false;
    std::atomic<bool> m_supportsFinalScore{false};
    std::atomic<bool> m_supportsFinalStatus{false};
    int64_t m_boardSize = 0;
    Gen2::GoParamAndMoves m_currentPosition;
    GTPTime m_time;
    std::string m_lastFailure;
    std::string m_lastMoveReply;
    // The command refused and the engine's words, for the fault report.
    std::string m_refusal;

    // One exchange at a time; taken by senders before m_mutex.
    std::mutex m_sendMutex;
    mutable std::mutex m_mutex;
    std::condition_variable m_replied;
    std::shared_ptr<GtpTransport> m_transport;
    GtpResponseFramer m_framer;
    std::string m_errorText;
    GTPQueue responseQueue;
    std::optional<GtpParsedReply> m_reply;
    bool m_awaiting = false;
    GtpWaitClock::TimePoint m_lastOutput;
    // An untimed game has told the engine so ("time_settings 0 1 0").
    bool m_sentNoTimeLimit = false;
    bool m_ended = false;
    GtpFault m_fault = GtpFault::notConnected;
    std::deque<std::string> m_trace;
};
