#include "core/gtp/gtp_computer_play.h"

#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/gtp/gtp_connection.h"
#include "core/gtp/gtp_connection_closer.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "gen2/param_and_moves.h"
#include "gen2/pelmara_monte_carlo.h"

namespace {

int64_t packedMove(int colorToPlay, int64_t point) { return int64_t(colorToPlay & 3) << 10 | (point & 0x3ff); }

}  // namespace

int64_t PelmaraMove(const Gen2::GoParamAndMoves& position, AbortController* abort) {
    Gen2::PelmaraMonteCarlo engine;
    if (abort != nullptr) engine.stopRequested = [abort] { return abort->IsAborted(); };
    return engine.computeMoveUsingPelmaraWithParamAndMoves(position);
}

void ParamAndMovesFromSnapshot(const GoBoardParamAndMoves& snapshot, bool passRules, bool setupAsMoves,
                               Gen2::GoParamAndMoves& out) {
    const GoBoardParam& p = snapshot.param;
    if (passRules) {
        out.startWithBoardSizeHandicapKomiRawRules(p.boardSize, p.handicap, p.komi, p.rules);
    } else {
        out.startWithBoardSizeHandicapKomi(p.boardSize, p.handicap, p.komi);
    }
    for (int i = 0; i < snapshot.NumMovesInUse(); ++i) {
        const CodedMove& m = snapshot.moves[i];
        if (m.isAddStone && !setupAsMoves) {
            out.addStoneWithPoint(m.point, m.player);
        } else {
            out.addMoveWithPoint(m.point, m.player);
        }
    }
}

GoGTPMoveOperation::GoGTPMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                                       std::weak_ptr<CgComputerPlay*> delegate,
                                       std::weak_ptr<GTPConnection> connection, const KvTimeRecord* timeRecord,
                                       bool startWithinTurn)
    : CgEngineOperation(snapshot, poster, std::move(delegate)),
      m_connection(std::move(connection)),
      m_startWithinTurn(startWithinTurn) {
    if (timeRecord != nullptr) m_timeRecord = *timeRecord;
}

void GoGTPMoveOperation::TellClock(GTPConnection& connection, int color) {
    // The game's clock runs on while the engine starts and while this waits its turn: the
    // engine is told what its clock holds now, not what it held when asked.
    if (m_timeRecord.running) m_timeRecord.UpdateClock();
    const int index = color == 2 ? 1 : 0;
    const int timeLeft = m_timeRecord.timeLeft[index];
    const int stonesLeft = m_timeRecord.overtimeMovesLeft[index];
    connection.setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(
        m_timeRecord.mainTime, m_timeRecord.overtimePeriod / 1000, m_timeRecord.overtimeMoves, timeLeft / 1000,
        stonesLeft);
}

void GoGTPMoveOperation::Main() {
    if (IsCancelled() || !m_paramAndMoves) return;
    const std::shared_ptr<GTPConnection> connection = m_connection.lock();
    if (!connection) return;
    std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*m_paramAndMoves);
    const HashCode hash = PositionHash(*board);
    const int color = board->toPlay;
    if (!connection->isConnected() && connection->fault() == GtpFault::notConnected) {
        GTPError error = GTPError::okay;
        // The start is part of the engine's turn: its questions have what is left of the
        // turn's bound, the clock with its overtime and a few seconds more.
        TellClock(*connection, color);
        if (!connection->connect(error, m_startWithinTurn ? connection->moveTimeout() : -1)) {
            // Closed meanwhile: nobody waits for this engine any more.
            if (IsCancelled() || connection->fault() == GtpFault::cancelled) return;
            std::string report = connection->faultReport();
            if (report.empty()) report = connection->application() + ": the engine could not be started.";
            CgMoveForPosition failed(GoMove(kNullPoint, color), hash);
            failed.engineFault = String8(report.c_str());
            HandBack(failed);
            return;
        }
    }
    Gen2::GoParamAndMoves position;
    ParamAndMovesFromSnapshot(*m_paramAndMoves, true, false, position);
    TellClock(*connection, color);
    connection->replayGTPToPosition(position);
    // An engine that refused the position is asked for no move: its board is not the game's.
    const int64_t point = connection->fault() == GtpFault::none
                              ? connection->generateGTPMoveForPlayerAndReturnPoint(color)
                              : Gen2::noPoint.pt;
    CgMoveForPosition answer(GoMove::FromPacked(int32_t(packedMove(color, point))), hash);
    answer.engineWords = String8(connection->lastMoveReply().c_str());
    const GtpFault fault = connection->fault();
    if (point == Gen2::noPoint.pt && fault == GtpFault::none) {
        // The engine answered, but with no move of this board: the document refuses it
        // as it refuses an unplayable move, so that the turn does not stay the engine's.
        const std::string& words = connection->lastMoveReply();
        answer.unplayableAnswer = String8(words.empty() ? "genmove" : words.c_str());
    } else if (point == Gen2::noPoint.pt && fault != GtpFault::cancelled && fault != GtpFault::notConnected) {
        // The engine is gone (ended, babbling, out of time) or refused a command of the
        // game, and was not stopped by the controller: the document learns which engine
        // failed and how.
        std::string report = connection->faultReport();
        if (report.empty()) report = connection->gtpName() + ": " + connection->lastFailure();
        answer.engineFault = String8(report.c_str());
    }
    const bool answered = point != Gen2::noPoint.pt || !answer.unplayableAnswer.IsEmpty() ||
                          !answer.engineFault.IsEmpty();
    // A stopped engine was let go: whatever it did not answer is nobody's business.
    if (answered && !IsCancelled() && !connection->stopped()) HandBack(answer);
    board.reset();
    m_paramAndMoves.reset();
}

GoGTPScoreOperation::GoGTPScoreOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                                         std::weak_ptr<CgComputerPlay*> delegate,
                                         std::weak_ptr<GTPConnection> connection)
    : CgEngineOperation(snapshot, poster, std::move(delegate)), m_connection(std::move(connection)) {}

void GoGTPScoreOperation::Main() {
    if (IsCancelled() || !m_paramAndMoves) return;
    const std::shared_ptr<GTPConnection> connection = m_connection.lock();
    if (!connection) return;
    GtpScoreAnswer answer;
    answer.hash = PositionHash(*GoBoard::NewFromParamAndMoves(*m_paramAndMoves));
    m_paramAndMoves.reset();
    EngineScore& engine = answer.engine;
    engine.score = String8(connection->finalScore().c_str());
    if (connection->supportsFinalStatus()) {
        for (auto [state, list] : {std::pair{"alive", &engine.alive}, std::pair{"dead", &engine.dead},
                                   std::pair{"seki", &engine.seki}}) {
            if (const std::optional<std::string> text = connection->finalStatusListWithState(state)) {
                *list = String8(text->c_str());
            }
        }
    }
    if (connection->stopped()) return;
    HandBackToController(
        [answer](CgComputerPlay& controller) { static_cast<GtpComputerPlay&>(controller).AfterScoring(answer); });
}

GoPelmaraMoveOperation::GoPelmaraMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                                               std::weak_ptr<CgComputerPlay*> delegate,
                                               const KvTimeRecord* timeRecord, PelmaraMoveSearch search)
    : CgEngineOperation(snapshot, poster, std::move(delegate)), m_search(search) {
    if (timeRecord != nullptr) m_timeRecord = *timeRecord;
}

void GoPelmaraMoveOperation::Main() {
    if (IsCancelled() || !m_paramAndMoves || m_search == nullptr) return;
    std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*m_paramAndMoves);
    const HashCode hash = PositionHash(*board);
    const int color = board->toPlay;
    Gen2::GoParamAndMoves position;
    ParamAndMovesFromSnapshot(*m_paramAndMoves, false, true, position);
    // Closing cancels the operation; the search then ends within a playout.
    OperationAbortController abort(std::static_pointer_cast<Operation>(shared_from_this()));
    const int64_t point = m_search(position, &abort);
    if (!IsCancelled()) HandBack(CgMoveForPosition(GoMove::FromPacked(int32_t(packedMove(color, point))), hash));
    board.reset();
    m_paramAndMoves.reset();
}

GtpComputerPlay::~GtpComputerPlay() {
    // Before the base waits for the queue: a worker waiting for an engine returns at once.
    if (m_operationQueue) m_operationQueue->CancelAllOperations();
    EndConnection();
    if (m_operationQueue) m_operationQueue->WaitUntilAllOperationsAreFinished();
}

bool GtpComputerPlay::CreateGTPConnectionForEngine(int slot) {
    if (m_scoreRequest) EndConnection();
    if (m_currentEngine >= 0 && m_currentEngine != slot && m_connection) Disconnect();
    String8 name, executable, arguments;
    if (!GetGTPEngine(slot, &name, &executable, &arguments)) return false;
    if (m_connection) {
        const GtpFault fault = m_connection->fault();
        if (fault == GtpFault::none || fault == GtpFault::notConnected) return true;
        Disconnect();
    }
    auto connection = std::make_shared<GTPConnection>();
    connection->setApplicationArgument(executable.Text(), arguments.Text());
    // Launching and the start-up exchange can take long (an engine loading its network):
    // the operation connects on its worker. Only a missing program fails here.
    if (!connection->applicationExists() || !connection->appIsExecutable()) {
        m_currentEngine = -1;
        String8 text(name);
        text.Append(": the engine could not be started.");
        // A hint only says so; a colour's engine hands the colour back, as a failed one does.
        if (m_generatingHint || m_thisPlayer == 0) {
            PostAlertText(text, kAlertError, true);
        } else {
            HandBackFault(text);
        }
        return false;
    }
    m_connection = std::move(connection);
    m_currentEngine = slot;
    return true;
}

void GtpComputerPlay::StartComputingGTPMoveInTime(const KvTimeRecord* clock) {
    Queue();
    m_isComputing = true;
    std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
    StartOperation(
        std::make_shared<GoGTPMoveOperation>(*snapshot, Poster(), Token(), m_connection, clock, !m_generatingHint));
}

void GtpComputerPlay::StartComputingPelmaraMoveInTime(const KvTimeRecord* clock) {
    Queue();
    m_isComputing = true;
    std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
    StartOperation(std::make_shared<GoPelmaraMoveOperation>(*snapshot, Poster(), Token(), clock, m_pelmara));
}

bool GtpComputerPlay::CanGetScore() {
    if (m_scoreRequest) return true;
    // The flags are the start-up exchange's, which the engine's answered moves came after.
    if (!m_connection || !m_connection->supportsFinalScore() || m_delegate == nullptr) return false;
    if (m_connection->fault() != GtpFault::none) return false;
    std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
    m_scoreRequest = std::make_shared<GoGTPScoreOperation>(*snapshot, Poster(), Token(), m_connection);
    m_endAfterScoring = false;
    StartOperation(m_scoreRequest);
    m_delegate->StartScoreRequestIndicatorFor(m_thisPlayer);
    return true;
}

void GtpComputerPlay::AfterScoring(const GtpScoreAnswer& answer) {
    m_scoreRequest.reset();
    if (m_delegate != nullptr) m_delegate->StopScoreRequestIndicator();
    if (m_endAfterScoring) {
        m_endAfterScoring = false;
        EndConnection();
    }
    if (m_delegate == nullptr) return;
    std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*Snapshot());
    const HashCode now = PositionHash(*board);
    if (now.m_code1 != answer.hash.m_code1 || now.m_code2 != answer.hash.m_code2 || !board->IsGameOver(false)) return;
    m_delegate->SetFinalScore(answer.engine);
}

void GtpComputerPlay::DropScoreRequest() {
    if (m_scoreRequest) EndConnection();
}

void GtpComputerPlay::Disconnect() {
    if (m_scoreRequest && !m_scoreRequest->IsCancelled()) {
        m_endAfterScoring = true;
        return;
    }
    EndConnection();
}

void GtpComputerPlay::EndConnection() {
    if (m_scoreRequest) {
        m_scoreRequest->Cancel();
        m_scoreRequest.reset();
        m_endAfterScoring = false;
        if (m_delegate != nullptr) m_delegate->StopScoreRequestIndicator();
    }
    // For good: an operation that has not connected yet must not launch it again.
    if (m_connection) CloseGtpConnectionLater(std::move(m_connection));
    m_connection.reset();
    m_currentEngine = -1;
}
