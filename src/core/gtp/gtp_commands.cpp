// The commands a game sends over a GTP connection, and the tracking of the position the
// engine holds so that a new position costs a few "play" or "undo" commands.
#include <algorithm>
#include <charconv>
#include <cctype>

#include "core/gtp/gtp_connection.h"
#include "gen2/point_text.h"

namespace {

bool isWhite(int64_t color) { return color == 2; }

// Shortest text that reads back as the same number, a whole number with ".0".
std::string komiText(double komi) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, komi);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

bool isBoardPoint(Gen2::GoPoint p, int64_t boardSize) {
    if (p.pt <= 0 || p.pt >= Gen2::maxPoint) return false;
    const int64_t column = p.pt % 20;
    const int64_t row = p.pt / 20 + 1;
    return column >= 1 && column <= boardSize && row <= boardSize;
}

// A reply read as points of this board; empty when any piece is no point of it.
std::vector<Gen2::GoPoint> pointsOf(const std::string& reply, int64_t boardSize, bool& allRead) {
    std::vector<Gen2::GoPoint> points;
    allRead = true;
    size_t start = 0;
    while (start <= reply.size()) {
        size_t end = reply.find(' ', start);
        if (end == std::string::npos) end = reply.size();
        if (end > start) {
            const auto p = Gen2::parseMoveText(std::string_view(reply).substr(start, end - start), int(boardSize));
            if (p && isBoardPoint(*p, boardSize)) {
                points.push_back(*p);
            } else {
                allRead = false;
            }
        }
        start = end + 1;
    }
    return points;
}

// The position's first black setup stones, as many as its handicap.
Gen2::GoParamAndMoves handicapStones(const Gen2::GoParamAndMoves& position) {
    Gen2::GoParamAndMoves stones;
    stones.param = position.param;
    for (const Gen2::CodedMove& move : position.moves) {
        if (int64_t(stones.moves.size()) == position.param.handicap) break;
        if (move.isAddStone && move.player == Gen2::EmptyBlackWhite::black) stones.moves.push_back(move);
    }
    return stones;
}

bool isSent(const Gen2::CodedMove& move) { return move.isAddStone || (!move.isRemoveStone && !move.isIllegalPoint); }

}  // namespace

bool GTPConnection::knownCommand(const std::string& name) {
    const GtpReply reply = request("known_command " + name);
    if (reply.text == "true") return true;
    if (reply.ok() && reply.text != "false") trace("ERROR:", "known_command response: " + reply.text);
    return false;
}

void GTPConnection::setupPosition(const Gen2::GoGameParam& param) {
    m_boardSize = param.boardSize;
    // An engine that refuses any of these does not hold the game's board: nothing after
    // it is sent.
    for (const std::string& command : {"boardsize " + std::to_string(param.boardSize), std::string("clear_board"),
                                       "komi " + komiText(param.komi)}) {
        const GtpReply reply = request(command);
        if (reply.status == GtpReplyStatus::failed) refuse(command, reply.text);
        if (reply.status != GtpReplyStatus::ok) return;
    }
}

void GTPConnection::setupAndReplay(const Gen2::GoParamAndMoves& position) {
    const Gen2::GoGameParam& param = position.param;
    setupPosition(param);
    if (fault() != GtpFault::none) return;
    int64_t skipBlackStones = 0;
    if (param.handicap >= 2 && !param.freeHandicap) {
        const GtpReply reply = request("fixed_handicap " + std::to_string(param.handicap));
        trace("INFO:", "Fixed handicap --> " + reply.text);
        bool allRead = false;
        const std::vector<Gen2::GoPoint> points = pointsOf(reply.text, m_boardSize, allRead);
        std::string list;
        for (Gen2::GoPoint p : points) {
            if (!list.empty()) list += ' ';
            list += Gen2::gtpVertexText(p, int(m_boardSize), true);
        }
        trace("INFO:", "points = " + list);
        // Only stones the engine has placed itself, at the game's own points, are left out;
        // otherwise the engine gets every stone, on a board cleared of its own.
        if (reply.ok() && allRead && int64_t(points.size()) == param.handicap &&
            handicapStones(position).handicapMatches(points)) {
            skipBlackStones = param.handicap;
        } else if (reply.ok()) {
            // The engine's points are not the game's: its stones go, the game's are played
            // below, so that the engine never holds both sets.
            (void)request("clear_board");
        }
    }
    for (const Gen2::CodedMove& move : position.moves) {
        if (move.isAddStone && move.player == Gen2::EmptyBlackWhite::black && skipBlackStones > 0) {
            --skipBlackStones;
            continue;
        }
        if (isSent(move)) playMove(move.point, move.player == Gen2::EmptyBlackWhite::white);
        if (fault() != GtpFault::none) return;
    }
    m_currentPosition = position;
}

void GTPConnection::replayToPosition(const Gen2::GoParamAndMoves& position) {
    const Gen2::ReplayDifference diff = m_currentPosition.replayDifference(position);
    if (diff.needsFullReplay) {
        setupAndReplay(position);
        return;
    }
    if (!diff.movesToPlay.empty()) {
        for (const Gen2::CodedMove& move : diff.movesToPlay) {
            if (isSent(move)) playMove(move.point, move.player == Gen2::EmptyBlackWhite::white);
            if (fault() != GtpFault::none) return;
        }
        m_currentPosition = position;
        return;
    }
    if (diff.numUndo == 0) return;
    if (!m_supportsUndo) {
        setupAndReplay(position);
        return;
    }
    for (int64_t i = 0; i < diff.numUndo; ++i) {
        const GtpReply reply = request("undo");
        if (!reply.ok() || !reply.text.empty()) {
            setupAndReplay(position);
            return;
        }
    }
    m_currentPosition = position;
}

void GTPConnection::replayGTPToPosition(const Gen2::GoParamAndMoves& position) { replayToPosition(position); }

void GTPConnection::playMove(Gen2::GoPoint point, bool white) {
    const std::string vertex = point == Gen2::passPoint ? std::string("PASS")
                                                        : Gen2::gtpVertexText(point, int(m_boardSize), true);
    const std::string command = std::string("play ") + (white ? "W " : "B ") + vertex;
    const GtpReply reply = request(command);
    // An error reply is told where it came; an answer to "play" says nothing.
    if (reply.ok() && !reply.text.empty()) trace("ERROR:", "playMove response: " + reply.text);
    if (reply.status == GtpReplyStatus::failed) refuse(command, reply.text);
}

void GTPConnection::sendTimeSettings(int64_t mainTime, int64_t byoTime, int64_t byoStones) {
    const GtpReply reply = request("time_settings " + std::to_string(mainTime) + " " + std::to_string(byoTime) + " " +
                                   std::to_string(byoStones));
    if (reply.ok() && !reply.text.empty()) trace("ERROR:", "time_settings response: " + reply.text);
}

void GTPConnection::sendTimeLeft(bool white, int64_t timeLeft, int64_t stonesLeft) {
    timeLeft = std::max<int64_t>(timeLeft, 0);
    stonesLeft = std::max<int64_t>(stonesLeft, 0);
    const GtpReply reply = request(std::string("time_left ") + (white ? "W " : "B ") + std::to_string(timeLeft) + " " +
                                   std::to_string(stonesLeft));
    if (reply.ok() && !reply.text.empty()) trace("ERROR:", "time_left response: " + reply.text);
}

int64_t GTPConnection::moveTimeout() const {
    // A game without a clock waits until the engine answers or the move is cancelled.
    if (m_time.mainTime == 0 && m_time.byoTime == 0) return -1;
    // In a period its time left is all there is: a new period comes only after its moves.
    const bool periodToCome = m_time.byoStones > 0 && m_time.stonesLeft == 0;
    return (m_time.timeLeft + (periodToCome ? m_time.byoTime : 0)) * 1000 + gtpTimeout;
}

Gen2::GoMove GTPConnection::genMove(bool white) {
    Gen2::GoMove move;
    move.player = white ? Gen2::BlackWhite::white : Gen2::BlackWhite::black;
    move.point = Gen2::noPoint;
    const std::string command = std::string("genmove ") + (white ? "W" : "B");
    const GtpReply reply = request(command);
    m_lastMoveReply = reply.status == GtpReplyStatus::ok       ? reply.text
                      : reply.status == GtpReplyStatus::failed ? (reply.text.empty() ? "?" : "? " + reply.text)
                                                               : std::string();
    if (!reply.ok()) {
        // A failure text is no move: reading it as one could play "cannot" as SGF letters.
        m_lastFailure = command + ": " + (reply.status == GtpReplyStatus::fault ? faultReport(0) : reply.text);
        if (reply.status == GtpReplyStatus::failed) refuse(command, reply.text);
        return move;
    }
    std::string lower = reply.text;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "pass") {
        move.point = Gen2::passPoint;
    } else if (lower == "resign") {
        move.point = Gen2::resignPoint;
    } else {
        const auto p = Gen2::parseMoveText(reply.text, int(m_boardSize));
        if (p && (isBoardPoint(*p, m_boardSize) || *p == Gen2::passPoint || *p == Gen2::resignPoint)) {
            move.point = *p;
        } else {
            trace("ERROR:", "genMove response: " + reply.text);
            m_lastFailure = command + ": " + reply.text;
        }
    }
    return move;
}

void GTPConnection::setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(int64_t mainTime, int64_t byoTime,
                                                                                int64_t byoStones, int64_t timeLeft,
                                                                                int64_t stonesLeft) {
    // A clock overdrawn in main time reads below zero; GTP takes no negative numbers here.
    timeLeft = std::max<int64_t>(timeLeft, 0);
    stonesLeft = std::max<int64_t>(stonesLeft, 0);
    if (mainTime != m_time.mainTime || byoTime != m_time.byoTime || byoStones != m_time.byoStones)
        m_time.changedTimeLimits = true;
    if (timeLeft != m_time.timeLeft || stonesLeft != m_time.stonesLeft) m_time.changedTimeLeft = true;
    m_time.mainTime = mainTime;
    m_time.byoTime = byoTime;
    m_time.byoStones = byoStones;
    m_time.timeLeft = timeLeft;
    m_time.stonesLeft = stonesLeft;
}

int64_t GTPConnection::generateGTPMoveForPlayerAndReturnPoint(int64_t color) {
    const bool white = isWhite(color);
    m_lastFailure.clear();
    m_lastMoveReply.clear();
    if (m_time.mainTime == 0 && m_time.byoTime == 0) {
        // No clock: GTP's way to say so is overtime with no stones to play in it. A time
        // left of 0 would tell the engine that its time is up.
        if (!m_sentNoTimeLimit || m_time.changedTimeLimits) {
            sendTimeSettings(0, 1, 0);
            m_sentNoTimeLimit = true;
        }
        m_time.changedTimeLimits = false;
        m_time.changedTimeLeft = false;
    } else {
        m_sentNoTimeLimit = false;
        if (m_time.changedTimeLimits) {
            sendTimeSettings(m_time.mainTime, m_time.byoTime, m_time.byoStones);
            m_time.changedTimeLimits = false;
            // Time settings give the engine its whole main time: what is left, even
            // nothing, must follow.
            m_time.changedTimeLeft = true;
        }
        if (m_time.changedTimeLeft) {
            sendTimeLeft(white, m_time.timeLeft, m_time.stonesLeft);
            m_time.changedTimeLeft = false;
        }
    }
    const Gen2::GoMove move = genMove(white);
    m_time.changedTimeLeft = true;
    if (move.point == Gen2::noPoint) return move.point.pt;
    m_currentPosition.addMove(move.point, white ? 2 : 1);
    return move.point.pt;
}

std::string GTPConnection::finalScore() {
    if (!m_supportsFinalScore) return {};
    const GtpReply reply = request("final_score");
    if (!reply.ok()) m_lastFailure = "final_score: " + reply.text;
    return reply.ok() ? reply.text : std::string();
}

std::optional<std::string> GTPConnection::finalStatusListWithState(const std::string& state) {
    if (!m_supportsFinalStatus) return std::nullopt;
    const GtpReply reply = request("final_status_list " + state);
    if (!reply.ok()) {
        m_lastFailure = "final_status_list: " + reply.text;
        return std::nullopt;
    }
    return reply.text;
}
