#pragma once
// CgLibMatcher: computes the game signatures of the library ahead of the first search,
// on worker threads: one PreProcessGamesOperation per 2000 games, on a queue as wide as
// the machine has processors. Each operation then enters its games' positions into the
// whole-board position index (library_position_index.h). Nothing waits for the work; a
// search that reaches a game without a signature computes it itself, and a whole-board
// search scans every game until the index holds them all.
//
// Threads: every signature is computed under its root's guard (ComputeGameSignatureOnce),
// so a root is filled once; the root's flag publishes it, and a reader that sees the flag
// set passes without the guard and sees the signature complete. Each
// operation copies the roots of its range when it is made, so reordering the games
// array (filtering, sorting) does not disturb the workers. Before the library's games
// are freed the owner calls CancelAndWait.

#include <memory>
#include <vector>

#include "core/base/operation_queue.h"

class GamesArray;
class Node;

constexpr int kPreProcessRange = 2000;

// ComputeGameSignature under the root's guard; any thread.
bool ComputeGameSignatureOnce(Node* root);
// True when the root's signature is published.
bool HasGameSignature(Node* root);

class PreProcessGamesOperation : public Operation {
public:
    // Copies the roots of the entries first to last (inclusive) of the array.
    PreProcessGamesOperation(const GamesArray& games, int first, int last);
    void Main() override;

    int FirstGame() const { return m_firstGame; }
    int LastGame() const { return m_lastGame; }

private:
    std::vector<Node*> m_roots;
    int m_firstGame;
    int m_lastGame;
};

class CgLibMatcher {
public:
    // processors: the queue's width (0: the system hooks' processor count).
    explicit CgLibMatcher(const GamesArray& libGames, int processors = 0);
    CgLibMatcher(const CgLibMatcher&) = delete;
    CgLibMatcher& operator=(const CgLibMatcher&) = delete;
    // Cancels what has not finished and waits for the running operations.
    ~CgLibMatcher();

    // Drops the operations still waiting, then queues one per range of 2000 games.
    // Returns at once.
    void PreProcessGames();
    void WaitUntilAllGamesHaveBeenProcessed();
    // Stops every operation (running ones within a game) and waits for them.
    void CancelAndWait();
    // The ranges queued by the last PreProcessGames, for tests.
    const std::vector<std::pair<int, int>>& QueuedRanges() const { return m_ranges; }
    OperationQueue& Queue() { return *m_operationQueue; }

private:
    const GamesArray& m_games;
    std::unique_ptr<OperationQueue> m_operationQueue;
    std::vector<std::pair<int, int>> m_ranges;
};
