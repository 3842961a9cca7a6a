#pragma once
// The engine controller with its GTP connection: moves and hints from an external engine
// and the score after a finished game. One operation talks to the connection at a time
// (the connection's lock); closing cancels a move in progress by stopping the engine, so
// it never waits for an engine that thinks. An engine that fails (ends, breaks the
// protocol, runs out of time, cannot start) goes back to the document as a failed answer
// naming it, the fault and its last lines, and is ended; the document hands its colour to
// the user (a hint's failure is only reported). An answer that names no move of the board
// (or a failure reply) goes back with the engine's words, which the document refuses as
// it refuses an unplayable move.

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

class GoGTPMoveOperation : public CgEngineOperation {
public:
    GoGTPMoveOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                       std::weak_ptr<CgComputerPlay*> delegate, std::weak_ptr<GTPConnection> connection,
                       const KvTimeRecord* timeRecord);
    void Main() override;

private:
    std::weak_ptr<GTPConnection> m_connection;
    KvTimeRecord m_timeRecord;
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
// its worker; scoring asks the connection the operations left behind.
class GtpComputerPlay : public CgComputerPlay {
public:
    using CgComputerPlay::CgComputerPlay;
    ~GtpComputerPlay() override;

    bool CreateGTPConnectionForEngine(int slot) override;
    void StartComputingGTPMoveInTime(const KvTimeRecord* clock) override;
    void StartComputingPelmaraMoveInTime(const KvTimeRecord* clock) override;
    bool CanGetScore() override;
    // Stops an engine that is still thinking, then sends "quit" and ends it.
    void Disconnect() override;

    GTPConnection* Connection() const { return m_connection.get(); }
    void SetPelmaraSearch(PelmaraMoveSearch search) { m_pelmara = search; }

private:
    std::shared_ptr<GTPConnection> m_connection;
    PelmaraMoveSearch m_pelmara = PelmaraMove;
};

// Builds the position a GTP engine or the second engine is given from a snapshot.
void ParamAndMovesFromSnapshot(const GoBoardParamAndMoves& snapshot, bool passRules, bool setupAsMoves,
                               Gen2::GoParamAndMoves& out);
