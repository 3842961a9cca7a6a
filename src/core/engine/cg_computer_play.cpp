#include "core/engine/cg_computer_play.h"

#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/record/kv_time_record.h"
#include "core/engine/stand_in_search.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

HashCode PositionHash(const GoBoard& board) {
    HashCode hash = board.hashCode;
    hash.m_code1 ^= HashKey1(board.toPlay);
    hash.m_code2 ^= HashKey2(board.toPlay);
    return hash;
}

// ----- Operations -----

CgEngineOperation::CgEngineOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                                     std::weak_ptr<CgComputerPlay*> delegate)
    : m_paramAndMoves(std::make_unique<GoBoardParamAndMoves>(snapshot)),
      m_poster(poster),
      m_delegate(std::move(delegate)) {}

CgEngineOperation::~CgEngineOperation() = default;

void CgEngineOperation::HandBack(const CgMoveForPosition& result) {
    HandBackToController([result](CgComputerPlay& controller) { controller.AfterComputingMove(result); });
}

void CgEngineOperation::HandBackToController(std::function<void(CgComputerPlay&)> work) {
    if (IsCancelled() || m_poster == nullptr) return;
    std::shared_ptr<CgEngineOperation> self = shared_from_this();
    std::weak_ptr<CgComputerPlay*> delegate = m_delegate;
    m_poster->PerformOnMainThread([self, delegate, work = std::move(work)] {
        // Checked here, on the main thread, where controllers are cancelled and deleted.
        if (self->IsCancelled()) return;
        std::shared_ptr<CgComputerPlay*> controller = delegate.lock();
        if (controller) work(**controller);
    });
}

GoMCMoveOperation::GoMCMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                                     std::weak_ptr<CgComputerPlay*> delegate, int milliseconds,
                                     EngineMoveSearch search)
    : CgEngineOperation(snapshot, poster, std::move(delegate)), m_maxNumMilliSeconds(milliseconds), m_search(search) {}

void GoMCMoveOperation::Main() {
    if (IsCancelled() || !m_paramAndMoves || m_search == nullptr) return;
    std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*m_paramAndMoves);
    OperationAbortController abort(std::static_pointer_cast<Operation>(shared_from_this()));
    const HashCode hash = PositionHash(*board);
    const int move = m_search(*board, m_maxNumMilliSeconds, nullptr, &abort);
    if (!IsCancelled()) HandBack(CgMoveForPosition(GoMove::FromPacked(move & 0xFFF), hash));
    board.reset();
    m_paramAndMoves.reset();
}

// ----- The controller -----

CgComputerPlay::CgComputerPlay(CgComputerPlayDelegate* delegate, int player, MainThreadPoster* poster,
                               OperationQueueMaker makeQueue)
    : m_thisPlayer(player),
      m_delegate(delegate),
      m_poster(poster),
      m_makeQueue(std::move(makeQueue)),
      m_search(StandInMoveSearch),
      m_token(std::make_shared<CgComputerPlay*>(this)) {}

CgComputerPlay::~CgComputerPlay() {
    m_token.reset();  // results still on their way are dropped from now on
    if (m_operationQueue) {
        m_operationQueue->CancelAllOperations();
        m_operationQueue->WaitUntilAllOperationsAreFinished();
    }
}

OperationQueue& CgComputerPlay::Queue() {
    if (!m_operationQueue) m_operationQueue = m_makeQueue();
    return *m_operationQueue;
}

void CgComputerPlay::SetNode(Node* node, int mode, bool forceRefresh) {
    if (node == m_currentNode && mode == m_currentMode && !forceRefresh) return;
    StopComputingMove();
    m_currentNode = node;
    m_currentMode = mode;
    if (mode == 1) {
        CheckComputerPlay();
    } else {
        Disconnect();
    }
}

void CgComputerPlay::CheckComputerPlay() {
    if (m_isComputing || m_delegate == nullptr) return;
    if (m_delegate->CurrentPlayer() != m_thisPlayer) return;
    int color = 0;
    int slot = -1;
    int gtpColor = 1;
    const long time = TimeForBoardSize(GetIntOption(m_generatingHint ? kOptMSecHint : kOptEngineMSec),
                                       m_delegate->BoardSize());
    if (m_delegate->ShouldGenerateComputerMove("kovaldi", color)) {
        StartComputingMoveInTime(int(time));
        m_delegate->StartActivityIndicatorFor(color);
        return;
    }
    if (m_delegate->ShouldGenerateComputerMove("vurevivev", color)) {
        StartComputingPelmaraMoveInTime(m_delegate->TimeRecord());
        m_delegate->StartActivityIndicatorFor(color);
        return;
    }
    if (m_delegate->ShouldGenerateGTPMove(slot, gtpColor) && gtpColor == m_thisPlayer) {
        if (!CreateGTPConnectionForEngine(slot)) return;
        StartComputingGTPMoveInTime(m_delegate->TimeRecord());
        m_delegate->StartActivityIndicatorFor(gtpColor);
        return;
    }
    if (m_delegate->ShouldScoreGTP(slot, gtpColor) && gtpColor == m_thisPlayer) (void)CanGetScore();
}

long CgComputerPlay::TimeForBoardSize(long t, long n) {
    if (n <= 10) return t;
    if (n <= 12) return t + t / 4;
    if (n <= 14) return t + t / 2;
    if (n <= 16) return t + (2 * t) / 3;
    if (n <= 18) return t + (3 * t) / 4;
    return 2 * t;
}

std::unique_ptr<GoBoardParamAndMoves> CgComputerPlay::Snapshot() {
    std::unique_ptr<GoBoardParamAndMoves> snapshot =
        m_delegate != nullptr ? m_delegate->GetCurrentParamAndMoves() : nullptr;
    return snapshot ? std::move(snapshot) : std::make_unique<GoBoardParamAndMoves>();
}

void CgComputerPlay::StartOperation(std::shared_ptr<CgEngineOperation> operation) {
    Queue().AddOperation(std::move(operation));
}

void CgComputerPlay::HandBackFault(const String8& report) {
    if (m_poster == nullptr) return;
    std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
    std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*snapshot);
    CgMoveForPosition result(GoMove(kNullPoint, board->toPlay), PositionHash(*board));
    result.engineFault = report;
    std::weak_ptr<CgComputerPlay*> token = m_token;
    Node* node = m_currentNode;
    const int mode = m_currentMode;
    m_poster->PerformOnMainThread([token, result, node, mode] {
        std::shared_ptr<CgComputerPlay*> controller = token.lock();
        if (!controller) return;
        CgComputerPlay* self = *controller;
        // Moved on meanwhile: the next request tries the engine again.
        if (self->m_currentNode != node || self->m_currentMode != mode) return;
        self->AfterComputingMove(result);
    });
}

void CgComputerPlay::StartComputingMoveInTime(int milliseconds) {
    Queue();
    m_isComputing = true;
    std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
    StartOperation(std::make_shared<GoMCMoveOperation>(*snapshot, m_poster, m_token, milliseconds, m_search));
}

void CgComputerPlay::ComputeHint() { ComputeHintIn(GetIntOption(kOptMSecHint)); }

void CgComputerPlay::ComputeHintIn(long milliseconds) {
    m_generatingHint = true;
    const long time = TimeForBoardSize(milliseconds, m_delegate != nullptr ? m_delegate->BoardSize() : 19);
    String8 name;
    CopyStringOption(kOptGTPEngineForHint, name);
    const int slot = FindGTPEngine(name);
    if (slot < 0) {
        StartComputingMoveInTime(int(time));
        return;
    }
    // An engine that cannot start has said so in an alert; no other engine stands in.
    if (!CreateGTPConnectionForEngine(slot)) return;
    // The hint engine thinks for one move in the hint time, whatever the game's clock says.
    const KvTimeRecord oneMove{int(time)};
    StartComputingGTPMoveInTime(&oneMove);
}

void CgComputerPlay::StopComputingMove() {
    if (!m_isComputing) return;
    if (m_operationQueue) m_operationQueue->CancelAllOperations();
    m_isComputing = false;
    if (m_delegate != nullptr) m_delegate->StopActivityIndicators();
}

void CgComputerPlay::CancelAllAndWait() {
    StopComputingMove();
    if (m_operationQueue) m_operationQueue->CancelAllOperations();
    // Disconnecting stops an engine that is still thinking, so the wait below cannot
    // outlast it: a worker waiting for a move without a clock would wait for good. The
    // engine itself ends elsewhere; the wait is for the worker alone.
    Disconnect();
    if (m_operationQueue) m_operationQueue->WaitUntilAllOperationsAreFinished();
}

void CgComputerPlay::AfterComputingMove(const CgMoveForPosition& result) {
    AfterComputingMove(result, m_generatingHint);
}

void CgComputerPlay::AfterComputingMove(const CgMoveForPosition& result, bool isHint) {
    // A failed engine is ended for good before the document hears of it: whatever the
    // document does next, a new request starts a new engine.
    if (!result.engineFault.IsEmpty()) Disconnect();
    if (m_delegate == nullptr) return;
    m_delegate->StopActivityIndicators();
    m_delegate->AfterComputingMove(&result, isHint);
    if (isHint) Disconnect();
}

bool CgComputerPlay::CreateGTPConnectionForEngine(int) { return false; }

void CgComputerPlay::StartComputingGTPMoveInTime(const KvTimeRecord*) {}

void CgComputerPlay::StartComputingPelmaraMoveInTime(const KvTimeRecord*) {}

bool CgComputerPlay::CanGetScore() { return false; }

void CgComputerPlay::Disconnect() { m_currentEngine = -1; }
