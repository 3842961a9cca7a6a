#pragma once
// GTPGame: an older form of the position tracking of a GTP connection, kept beside it. It
// follows the same replay rules through its connection, except that its full set-up sends
// every setup stone, handicap stones included.

#include <memory>

#include "core/gtp/gtp_connection.h"

class GTPGame {
public:
    explicit GTPGame(std::shared_ptr<GTPConnection> connection) : connection(std::move(connection)) {}

    void setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(int64_t mainTime, int64_t byoTime,
                                                                     int64_t byoStones, int64_t timeLeft,
                                                                     int64_t stonesLeft);
    void replayGTPToPosition(const Gen2::GoParamAndMoves& position);

    Gen2::GoParamAndMoves currentPosition;
    std::shared_ptr<GTPConnection> connection;
    GTPTime time;

private:
    void setupAndReplay(const Gen2::GoParamAndMoves& position);
};
