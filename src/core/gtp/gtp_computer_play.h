#pragma once
// The engine controller with its GTP connection: moves and hints from an external engine
// and the score after a finished game. Every request runs on the controller's worker, the
// score's too, and comes back through the main-thread poster: the window's thread never
// waits for an engine. One operation talks to the connection at a time (the connection's
// lock); letting the engine go stops a request in flight at once and leaves the engine's
// ending ("quit", then a kill) to a thread of its own. An engine that fails (ends, breaks the
// protocol, runs out of time, cannot start) goes back to the document as a failed answer
// naming it, the fault and its last lines, and is ended; the document hands its colour to
// the user (a hint's failure is only reported). So does an engine that answers a command of
// the game with a failure reply (a refused "play", "boardsize", "clear_board" or "komi", an
// error for its move). An answer that names no move of the board goes back with the
// engine's words, which the document refuses as it refuses an unplayable move.

#include <memory>

#include "core/engine/cg_computer_play.h"
#include "core/record/kv_time_record.h"

class GTPConnection;
namespace Gen2 {
class GoParamAndMoves;
}

// The second engine's search (tests put a quicker one in); it stops early once the
// abort controller says so.
using PelmaraMoveSearch = int64_t (*)(const Gen2::GoParamAndMoves& position, AbortController* abort);
int64_t PelmaraMove(const Gen2::GoParamAndMoves& position, AbortController* abort);

// A move (or a hint) from the engine. A game's move starts a new engine within the bound
// of the turn (startWithinTurn); a hint's engine has the start-up bound of its own.
class GoGTPMoveOperation : public CgEngineOperation {
public:
    GoGTPMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                       std::weak_ptr<CgComputerPlay*> delegate, std::weak_ptr<GTPConnection> connection,
                       const KvTimeRecord* timeRecord, bool startWithinTurn = true);
    void Main() override;

private:
    // The clock of the colour as it stands now, to the connection (nothing is sent yet).
    void TellClock(GTPConnection& connection, int color);

    std::weak_ptr<GTPConnection> m_connection;
    KvTimeRecord m_timeRecord;
    bool m_startWithinTurn;
};

// A GTP engine's score of a finished game, for the position it was asked at. The score is
// empty when the engine gave none (a failure, no answer in time); a list it did not give
// (unknown, an error, no answer in time) is none, not an empty one.
struct GtpScoreAnswer {
    HashCode hash;
    EngineScore engine;
};

// Asks for "final_score" and then, when the engine knows it, "final_status_list" with
// "alive", "dead" and "seki", in that order, and hands the answers back to the controller.
class GoGTPScoreOperation : public CgEngineOperation {
public:
    GoGTPScoreOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                        std::weak_ptr<CgComputerPlay*> delegate, std::weak_ptr<GTPConnection> connection);
    void Main() override;

private:
    std::weak_ptr<GTPConnection> m_connection;
};

class GoPelmaraMoveOperation : public CgEngineOperation {
public:
    GoPelmaraMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                           std::weak_ptr<CgComputerPlay*> delegate, const KvTimeRecord* timeRecord,
                           PelmaraMoveSearch search);
    void Main() override;

private:
    KvTimeRecord m_timeRecord;
    PelmaraMoveSearch m_search;
};

// The connection is made on the main thread and connected by the first operation, on
// its worker; scoring asks the connection the operations left behind, on the same worker.
class GtpComputerPlay : public CgComputerPlay {
public:
    using CgComputerPlay::CgComputerPlay;
    ~GtpComputerPlay() override;

    // A request for a move drops a score still on its way, with its engine: the new game
    // must not wait behind the old one's count.
    bool CreateGTPConnectionForEngine(int slot) override;
    void StartComputingGTPMoveInTime(const KvTimeRecord* clock) override;
    void StartComputingPelmaraMoveInTime(const KvTimeRecord* clock) override;
    // Queues the score request behind the engine's last move and answers true at once when
    // the engine knows "final_score"; the delegate hears of the request while it runs.
    bool CanGetScore() override;
    void DropScoreRequest() override;
    // Stops an engine that is still thinking and hands it to be ended off this thread. A
    // score request not cancelled is left to finish first: the count starts on the same
    // change of mode that would otherwise end its engine.
    void Disconnect() override;
    // On the main thread: the answer goes to the delegate unless the game has moved on
    // (another position, or one that is no longer over).
    void AfterScoring(const GtpScoreAnswer& answer);

    GTPConnection* Connection() const { return m_connection.get(); }
    bool ScoreRequested() const { return m_scoreRequest != nullptr; }
    void SetPelmaraSearch(PelmaraMoveSearch search) { m_pelmara = search; }

private:
    // Drops a score request with its indicator, and lets the engine go now.
    void EndConnection();

    std::shared_ptr<GTPConnection> m_connection;
    std::shared_ptr<GoGTPScoreOperation> m_scoreRequest;  // until its answer is in
    bool m_endAfterScoring = false;
    PelmaraMoveSearch m_pelmara = PelmaraMove;
};

// Builds the position a GTP engine or the second engine is given from a snapshot.
void ParamAndMovesFromSnapshot(const GoBoardParamAndMoves& snapshot, bool passRules, bool setupAsMoves,
                               Gen2::GoParamAndMoves& out);
