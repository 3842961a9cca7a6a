#pragma once
// LibraryPositionIndex: the whole-board positions of the library games' openings by their
// hash, so that a whole-board search looks its positions up instead of scanning every
// game. The library preparation fills it on its worker threads, game by game, beside the
// signatures; it is kept in memory only (the index files do not change).
//
// For each game it holds the hash of every position a search tests (the boards of
// ReplayLibraryOpening before each move on the board). A game that reaches a searched
// position has that position's hash among its own, so the games found by the hashes are
// all the games that can match; the search still replays each of them as before, which
// sorts out the few that only share a hash. Its answers are therefore the scan's own.
//
// It keeps games by their roots' addresses: once any root is freed (an address may then
// be reused) it forgets everything, and games are indexed anew by the next preparation.
// A games array whose games are not all indexed gets no answer (the search scans).
//
// Threads: AddGames on any thread (the preparation's workers), Candidates and the rest on
// the main thread; one lock keeps them apart.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/base/point_set.h"

class GamesArray;
class Node;

class LibraryPositionIndex {
public:
    // The one index of the application.
    static LibraryPositionIndex& Shared();

    LibraryPositionIndex();
    ~LibraryPositionIndex();
    LibraryPositionIndex(const LibraryPositionIndex&) = delete;
    LibraryPositionIndex& operator=(const LibraryPositionIndex&) = delete;

    // Indexes the games of the roots not indexed yet; their signatures (and so their
    // stored moves) must be computed. Stops between games once cancelled turns true.
    void AddGames(const std::vector<Node*>& roots, const std::function<bool()>& cancelled = {});
    // The entries before limit of the array whose games may reach one of the positions,
    // in ascending order; false when a game there is not indexed (or is listed twice).
    bool Candidates(const GamesArray& games, int limit, const std::vector<uint64_t>& hashes, std::vector<int>& out);
    void Clear();
    int GameCount();
    // The memory the index holds, in bytes.
    size_t MemoryBytes();

    // The hash of a position (black and white stones).
    static uint64_t HashOf(const PointSet& black, const PointSet& white);

private:
    struct Chunk;
    // Forgets everything when a root was freed since the games were indexed; under the lock.
    void ForgetIfRootsWentLocked();
    // The array's entry of every indexed game, or false; under the lock.
    bool MapEntriesLocked(const GamesArray& games, int limit);

    std::mutex m_lock;
    uint64_t m_freedRoots = 0;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    // Root -> chunk (high bits) and game within it (low 16 bits).
    std::unordered_map<const Node*, uint32_t> m_games;
    // The entries last mapped, and for each chunk the entry of each of its games (-1: none).
    std::vector<Node*> m_mappedEntries;
    const GamesArray* m_mappedArray = nullptr;
    bool m_mapped = false;
};
