#include "core/gtp/gtp_game.h"

namespace {

bool isSent(const Gen2::CodedMove& move) { return move.isAddStone || (!move.isRemoveStone && !move.isIllegalPoint); }

}  // namespace

void GTPGame::setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(int64_t mainTime, int64_t byoTime,
                                                                          int64_t byoStones, int64_t timeLeft,
                                                                          int64_t stonesLeft) {
    if (mainTime != time.mainTime || byoTime != time.byoTime || byoStones != time.byoStones)
        time.changedTimeLimits = true;
    if (timeLeft != time.timeLeft || stonesLeft != time.stonesLeft) time.changedTimeLeft = true;
    time.mainTime = mainTime;
    time.byoTime = byoTime;
    time.byoStones = byoStones;
    time.timeLeft = timeLeft;
    time.stonesLeft = stonesLeft;
    connection->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(mainTime, byoTime, byoStones, timeLeft,
                                                                            stonesLeft);
}

void GTPGame::setupAndReplay(const Gen2::GoParamAndMoves& position) {
    connection->setupPosition(position.param);
    for (const Gen2::CodedMove& move : position.moves) {
        if (isSent(move)) connection->playMove(move.point, move.player == Gen2::EmptyBlackWhite::white);
    }
    currentPosition = position;
}

void GTPGame::replayGTPToPosition(const Gen2::GoParamAndMoves& position) {
    const Gen2::ReplayDifference diff = currentPosition.replayDifference(position);
    if (diff.needsFullReplay) {
        setupAndReplay(position);
        return;
    }
    if (!diff.movesToPlay.empty()) {
        for (const Gen2::CodedMove& move : diff.movesToPlay) {
            if (isSent(move)) connection->playMove(move.point, move.player == Gen2::EmptyBlackWhite::white);
        }
        currentPosition = position;
        return;
    }
    if (diff.numUndo == 0) return;
    if (!connection->supportsUndo()) {
        setupAndReplay(position);
        return;
    }
    for (int64_t i = 0; i < diff.numUndo; ++i) {
        const GtpReply reply = connection->request("undo");
        if (!reply.ok() || !reply.text.empty()) {
            setupAndReplay(position);
            return;
        }
    }
    currentPosition = position;
}
