#pragma once
// CgComputerPlay: the road by which a document gets a computer move or a hint. A document
// owns three, for Black (player 1), White (2) and hints (0). After every change of the
// shown node the document passes the node and the contest mode to all three; the one
// whose colour is to move asks the document whether an engine is to move and, if so,
// queues an engine operation with a snapshot of the position on its own queue. The
// operation runs on a worker thread and hands back a CgMoveForPosition (the move and the
// hash of the position it answers) through the main-thread poster; the controller passes
// it to the document, which drops it when it holds no move or the position changed.
//
// The hand-back never waits for the main thread: a result that arrives after its
// operation was cancelled, or after its controller is gone, is dropped on arrival. So
// CancelAllAndWait (on close) cannot meet a worker waiting for the main thread.
//
// All members run on the main thread; only the operations' Main runs on a worker.

#include <functional>
#include <memory>
#include <optional>

#include "core/base/string8.h"
#include "core/board/go_move.h"
#include "core/board/hash_code.h"
#include "core/engine/abort_controller.h"
#include "core/engine/engine_operation.h"

class GoBoard;
class KvTimeRecord;
class Node;
class Territory;
struct GoBoardParamAndMoves;

// The hash of the position an answer belongs to: the board's hash with the keys of the
// colour to play XORed into both halves, so that the colour to play is part of it.
HashCode PositionHash(const GoBoard& board);

// An engine's answer: a move word (point in bits 0-9, colour in 10-11) and the position.
class CgMoveForPosition {
public:
    CgMoveForPosition() : move(kNullPoint, 0) {}
    CgMoveForPosition(const GoMove& m, const HashCode& h) : move(m), hash(h) {}

    GoMove move;
    HashCode hash;
    // The engine's own words when its answer named no move of this board (a vertex off
    // the board, a text that is no vertex, a failure); the move then holds no point.
    // Such an answer is refused as an unplayable move is, not dropped as no answer.
    String8 unplayableAnswer;
    // What an external engine said for its move; a refusal shows these words, not ours.
    String8 engineWords;
    // The engine failed (ended, broke the protocol, ran out of time, could not start):
    // what happened, naming it. The move then holds no point; the engine is gone.
    String8 engineFault;
};

// An engine's count of a finished game: its score, and the stones it lists by their status.
// No list (an engine that does not know "final_status_list", or answered it with an error or
// not at all) is not an empty one: only a list given says which stones are dead.
struct EngineScore {
    String8 score;  // empty when the engine gave none
    std::optional<String8> alive;
    std::optional<String8> dead;
    std::optional<String8> seki;
};

// What a controller asks of its document.
class CgComputerPlayDelegate {
public:
    virtual ~CgComputerPlayDelegate() = default;
    virtual long BoardSize() = 0;
    virtual int CurrentPlayer() = 0;
    // Whether the player to move is the engine named (its name contains engineName).
    virtual bool ShouldGenerateComputerMove(const char* engineName, int& color) = 0;
    virtual bool ShouldGenerateGTPMove(int& slot, int& color) = 0;
    virtual bool ShouldScoreGTP(int& slot, int& color) = 0;
    // A new snapshot of the position, the caller's.
    virtual std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() = 0;
    virtual void AfterComputingMove(const CgMoveForPosition* result, bool isHint) = 0;
    virtual void StartActivityIndicatorFor(int color) = 0;
    virtual void StopActivityIndicators() = 0;
    virtual const KvTimeRecord* TimeRecord() = 0;
    // The engine's answer to the score asked for (StartScoreRequestIndicatorFor).
    virtual void SetFinalScore(const EngineScore& answer) = 0;
    // The engine of the colour is asked for the score of the finished game, until the
    // answer comes or the request is dropped.
    virtual void StartScoreRequestIndicatorFor(int color) { (void)color; }
    virtual void StopScoreRequestIndicator() {}
};

// The search of the built-in engine: answers colour << 10 | point (382 pass, 385 resign)
// and asks the abort controller every so often.
using EngineMoveSearch = int (*)(GoBoard& board, int milliseconds, Territory* territory, AbortController* abort);

class CgComputerPlay;

// Answers IsAborted with its operation's cancellation, which it keeps alive.
class OperationAbortController : public AbortController {
public:
    explicit OperationAbortController(std::shared_ptr<Operation> operation)
        : m_operation(std::move(operation)) {}
    bool IsAborted() override { return m_operation->IsCancelled(); }

private:
    std::shared_ptr<Operation> m_operation;
};

// The base of the controller's operations: a copy of the snapshot and the way back.
class CgEngineOperation : public Operation, public std::enable_shared_from_this<CgEngineOperation> {
public:
    CgEngineOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                      std::weak_ptr<CgComputerPlay*> delegate);
    ~CgEngineOperation() override;

protected:
    // Posts the result to the main thread without waiting; there it reaches the
    // controller only when this operation was not cancelled and the controller still lives.
    void HandBack(const CgMoveForPosition& result);
    // The same for any work on the controller.
    void HandBackToController(std::function<void(CgComputerPlay&)> work);

    std::unique_ptr<GoBoardParamAndMoves> m_paramAndMoves;  // freed once Main has run
    MainThreadPoster* m_poster;                             // not owned
    std::weak_ptr<CgComputerPlay*> m_delegate;
};

// The built-in engine's operation.
class GoMCMoveOperation : public CgEngineOperation {
public:
    GoMCMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                      std::weak_ptr<CgComputerPlay*> delegate, int milliseconds, EngineMoveSearch search);
    void Main() override;
    int MaxNumMilliSeconds() const { return m_maxNumMilliSeconds; }

private:
    int m_maxNumMilliSeconds;
    EngineMoveSearch m_search;
};

class CgComputerPlay {
public:
    // player: 1 Black, 2 White, 0 hints. The poster and the delegate must outlive the
    // controller; makeQueue makes its queue at first use.
    CgComputerPlay(CgComputerPlayDelegate* delegate, int player, MainThreadPoster* poster,
                   OperationQueueMaker makeQueue);
    CgComputerPlay(const CgComputerPlay&) = delete;
    CgComputerPlay& operator=(const CgComputerPlay&) = delete;
    virtual ~CgComputerPlay();

    // Same node, same mode and no force: nothing. Otherwise stops computing, stores both
    // and, in mode 1, checks whether to compute; in other modes disconnects.
    void SetNode(Node* node, int mode, bool forceRefresh);
    void CheckComputerPlay();
    void StartComputingMoveInTime(int milliseconds);
    // The search time for the board size (integer arithmetic, truncating).
    static long TimeForBoardSize(long milliseconds, long boardSize);
    // A hint in the hint time ("MSecHint"), or in the time given.
    void ComputeHint();
    void ComputeHintIn(long milliseconds);
    void StopComputingMove();
    // Cancels every operation and disconnects (stopping an engine that thinks), then
    // waits until the queue is idle.
    void CancelAllAndWait();
    // The result of an operation, on the main thread.
    void AfterComputingMove(const CgMoveForPosition& result);
    void AfterComputingMove(const CgMoveForPosition& result, bool isHint);

    // ----- GTP and the second engine (their operations come with the GTP client) -----
    virtual bool CreateGTPConnectionForEngine(int slot);
    virtual void StartComputingGTPMoveInTime(const KvTimeRecord* clock);
    virtual void StartComputingPelmaraMoveInTime(const KvTimeRecord* clock);
    // Asks the engine of this colour for the score of the finished game, handed to the
    // delegate's SetFinalScore when it comes; false when there is no such engine.
    virtual bool CanGetScore();
    // Drops a score asked for whose answer can no longer be used, letting its engine go;
    // nothing when none is asked.
    virtual void DropScoreRequest() {}
    // Lets the engine go; nothing here waits for it.
    virtual void Disconnect();

    CgComputerPlayDelegate* Delegate() const { return m_delegate; }
    void SetDelegate(CgComputerPlayDelegate* delegate) { m_delegate = delegate; }
    bool IsComputing() const { return m_isComputing; }
    bool GeneratingHint() const { return m_generatingHint; }
    int ThisPlayer() const { return m_thisPlayer; }
    int CurrentEngine() const { return m_currentEngine; }
    Node* CurrentNode() const { return m_currentNode; }
    int CurrentMode() const { return m_currentMode; }
    // The built-in engine's search; a stand-in search until the engine is linked in.
    void SetSearch(EngineMoveSearch search) { m_search = search; }

protected:
    // Queues an operation made by the caller, as every start does.
    void StartOperation(std::shared_ptr<CgEngineOperation> operation);
    // An engine that failed before any operation could ask it: the failure reaches the
    // document through the event loop, as an operation's would, for the position now.
    void HandBackFault(const String8& report);
    OperationQueue& Queue();
    std::weak_ptr<CgComputerPlay*> Token() const { return m_token; }
    MainThreadPoster* Poster() const { return m_poster; }
    std::unique_ptr<GoBoardParamAndMoves> Snapshot();

    Node* m_currentNode = nullptr;
    int m_currentMode = 0;
    bool m_isComputing = false;
    bool m_generatingHint = false;
    std::unique_ptr<OperationQueue> m_operationQueue;
    int m_thisPlayer;
    int m_currentEngine = -1;
    CgComputerPlayDelegate* m_delegate;  // not owned

private:
    MainThreadPoster* m_poster;  // not owned
    OperationQueueMaker m_makeQueue;
    EngineMoveSearch m_search;
    // Results find the controller through this; it dies with the controller.
    std::shared_ptr<CgComputerPlay*> m_token;
};
