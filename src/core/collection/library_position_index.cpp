/*
 * Finds the games of an array whose opening passes through given positions, without replaying
 * them. AddGames replays new games, hashes each position that an on-board move follows and stores
 * the hashes in chunks sorted into buckets; Candidates looks hashes up there and translates the
 * hits into array indexes through a mapping that MapEntriesLocked keeps for the array last asked
 * about. One lock guards the chunks, the game map and the mapping, but replaying runs outside it.
 * Games are known by root address, so the whole index is dropped as soon as any root has been
 * freed.
 */
#include "core/collection/library_position_index.h"

#include <algorithm>
#include <array>

#include "core/board/playout_board.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/library_opening_replay.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"

namespace {

// A chunk holds up to 2048 games, so that an entry keeps the game in 11 bits and 21 bits
// of the hash; 12 more bits choose its bucket.
constexpr int kGameBits = 11;
constexpr uint32_t kChunkGames = 1u << kGameBits;
constexpr int kBucketBits = 12;
constexpr uint32_t kBuckets = 1u << kBucketBits;
constexpr int kPointKeys = 32 * PointSet::kWordCount;

// The bucket is the top 12 bits, 52 to 63, and the tag the 21 bits just below, 31 to 51, so the
// two never overlap. The low 31 bits are not kept: different positions can look the same, and a
// hit is a candidate, not a proof.
uint32_t BucketOf(uint64_t hash) { return uint32_t(hash >> (64 - kBucketBits)); }
uint32_t TagOf(uint64_t hash) { return uint32_t(hash >> 31) & ((1u << (32 - kGameBits)) - 1); }

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Random keys of a black and of a white stone on each point.
const std::array<std::array<uint64_t, kPointKeys>, 2>& StoneKeys() {
    // Made once, on first use, from a fixed start value. HashOf and AddGames must draw on the same
    // keys, or no lookup would match.
    static const auto keys = [] {
        std::array<std::array<uint64_t, kPointKeys>, 2> made{};
        uint64_t state = 0x4B6F76616C646931ull;
        for (auto& colour : made)
            for (uint64_t& key : colour) key = SplitMix(state);
        return made;
    }();
    return keys;
}

}  // namespace

// A game's number is its position in roots. The entries of bucket b run from bucketStart[b] up to,
// but not including, bucketStart[b + 1]. Once a chunk is published just entryOf changes, under the
// index's lock.
struct LibraryPositionIndex::Chunk {
    std::vector<const Node*> roots;
    std::vector<uint32_t> bucketStart;  // kBuckets + 1
    std::vector<uint32_t> entries;      // tag << kGameBits | game
    std::vector<int> entryOf;           // of each game, in the array last mapped; -1: none

    size_t MemoryBytes() const {
        return sizeof(Chunk) + roots.capacity() * sizeof(const Node*) + bucketStart.capacity() * sizeof(uint32_t) +
               entries.capacity() * sizeof(uint32_t) + entryOf.capacity() * sizeof(int);
    }
};

LibraryPositionIndex& LibraryPositionIndex::Shared() {
    // Allocated and never deleted, so the index stays usable while other static objects are being
    // destroyed.
    static LibraryPositionIndex* index = new LibraryPositionIndex();
    return *index;
}

LibraryPositionIndex::LibraryPositionIndex() : m_freedRoots(NodePools::FreedRootCount()) {}

LibraryPositionIndex::~LibraryPositionIndex() = default;

// XOR of one key per stone, so the order of the stones does not matter and an empty board gives 0.
// AddGames reaches the same value step by step.
uint64_t LibraryPositionIndex::HashOf(const PointSet& black, const PointSet& white) {
    const auto& keys = StoneKeys();
    uint64_t hash = 0;
    const PointSet* sets[2] = {&black, &white};
    for (int colour = 0; colour < 2; ++colour) {
        for (int w = 0; w < PointSet::kWordCount; ++w) {
            uint32_t word = sets[colour]->m_words[w];
            while (word != 0) {
                hash ^= keys[size_t(colour)][size_t(w * 32 + __builtin_ctz(word))];
                // Clears the lowest set bit, the one just hashed.
                word &= word - 1;
            }
        }
    }
    return hash;
}

// The caller holds m_lock. A freed root's address may be given to a new node, which would then
// pass for the old game, so a changed count empties everything.
void LibraryPositionIndex::ForgetIfRootsWentLocked() {
    const uint64_t freed = NodePools::FreedRootCount();
    if (freed == m_freedRoots) return;
    m_freedRoots = freed;
    m_chunks.clear();
    m_games.clear();
    m_mappedEntries.clear();
    m_mappedArray = nullptr;
    m_mapped = false;
}

// Can be cancelled between games: chunks already published stay, the one being built is lost, and
// a later call picks up the games still missing from the map.
void LibraryPositionIndex::AddGames(const std::vector<Node*>& roots, const std::function<bool()>& cancelled) {
    std::vector<const Node*> fresh;
    uint64_t freedAtStart = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ForgetIfRootsWentLocked();
        freedAtStart = m_freedRoots;
        for (Node* root : roots)
            if (root != nullptr && root->IsRoot() && HasGameSignature(root) && m_games.count(root) == 0)
                fresh.push_back(root);
    }
    PlayoutBoard board(19);
    const auto& keys = StoneKeys();
    struct Position {
        uint64_t hash;
        uint32_t game;
    };
    std::vector<Position> positions;
    for (size_t first = 0; first < fresh.size(); first += kChunkGames) {
        auto chunk = std::make_unique<Chunk>();
        const size_t end = std::min(fresh.size(), first + kChunkGames);
        positions.clear();
        for (size_t i = first; i < end; ++i) {
            if (cancelled && cancelled()) return;
            const Node* root = fresh[i];
            const uint32_t game = uint32_t(chunk->roots.size());
            chunk->roots.push_back(root);
            const int size = LibraryGameSize(root);
            // A search replays no game larger than its playout board.
            if (size > 19) continue;
            board.Clear(size);
            // The hash follows the board by the points that changed since the last position.
            PointSet last[2];
            uint64_t hash = 0;
            ReplayLibraryOpening(
                root, size, board, [] {},
                [&](int, int nextMove) {
                    for (int colour = 0; colour < 2; ++colour) {
                        const PointSet& now = board.stones[colour];
                        for (int w = 0; w < PointSet::kWordCount; ++w) {
                            uint32_t changed = now.m_words[w] ^ last[colour].m_words[w];
                            while (changed != 0) {
                                // A stone placed or captured flips its bit, and XOR with its key
                                // adds or removes it alike. A move that captures one stone thus
                                // costs two XORs instead of a hash of the full board.
                                hash ^= keys[size_t(colour)][size_t(w * 32 + __builtin_ctz(changed))];
                                changed &= changed - 1;
                            }
                        }
                        last[colour] = now;
                    }
                    // Positions followed by a pass or by another off-board move are not stored.
                    // The hash has been brought up to date before this test, so the next position
                    // still starts from the right value.
                    if (IsOnBoard(MovePoint(nextMove), size)) positions.push_back({hash, game});
                    return false;
                });
        }
        // Counting sort. Counts go one slot up, so that the running sums turn into starts: buckets
        // holding 2, 0 and 3 positions give 0, 2, 2, 5.
        chunk->bucketStart.assign(kBuckets + 1, 0);
        for (const Position& p : positions) ++chunk->bucketStart[BucketOf(p.hash) + 1];
        for (uint32_t b = 0; b < kBuckets; ++b) chunk->bucketStart[b + 1] += chunk->bucketStart[b];
        chunk->entries.resize(positions.size());
        // A copy serves as write cursors, because bucketStart itself must keep the starts for
        // lookups.
        std::vector<uint32_t> next(chunk->bucketStart.begin(), chunk->bucketStart.end() - 1);
        for (const Position& p : positions) chunk->entries[next[BucketOf(p.hash)]++] = TagOf(p.hash) << kGameBits | p.game;
        chunk->entryOf.assign(chunk->roots.size(), -1);

        std::lock_guard<std::mutex> lock(m_lock);
        ForgetIfRootsWentLocked();
        // Roots freed meanwhile may have been among these: the next preparation starts over.
        if (m_freedRoots != freedAtStart) return;
        const uint32_t number = uint32_t(m_chunks.size());
        // Chunk number in the upper 16 bits, game number in the lower; the latter stays below
        // 2048. The number is taken under the lock, so chunks added from several threads cannot
        // share one.
        for (uint32_t g = 0; g < chunk->roots.size(); ++g) m_games.emplace(chunk->roots[g], number << 16 | g);
        m_chunks.push_back(std::move(chunk));
        // The new chunk's games have no array indexes yet, so the mapping must be made again.
        m_mapped = false;
    }
}

// The caller holds m_lock. False means that the array cannot be answered from the index, because a
// game is not indexed or occurs twice.
bool LibraryPositionIndex::MapEntriesLocked(const GamesArray& games, int limit) {
    if (m_mapped && m_mappedArray == &games && int(m_mappedEntries.size()) == limit) {
        bool same = true;
        // The array may have been changed in place, so the same address and length are not enough.
        for (int i = 0; i < limit && same; ++i) same = games.At(i) == m_mappedEntries[size_t(i)];
        if (same) return true;
    }
    // Stays false on the early returns below, so a half-made mapping is never reused.
    m_mapped = false;
    m_mappedArray = &games;
    m_mappedEntries.resize(size_t(limit));
    for (auto& chunk : m_chunks) std::fill(chunk->entryOf.begin(), chunk->entryOf.end(), -1);
    // The preparation indexes an array's games in its order, and a library's entries are
    // their roots: the game after the last one found is tried first, by address alone.
    // Reading 100,000 roots, or looking them up in the map, is a cache miss each.
    size_t chunkNumber = 0;
    uint32_t game = 0;
    for (int i = 0; i < limit; ++i) {
        Node* entry = games.At(i);
        m_mappedEntries[size_t(i)] = entry;
        // Moves on to the next chunk when this one is used up; past the last chunk, the test below
        // falls back to the map.
        if (chunkNumber < m_chunks.size() && game >= m_chunks[chunkNumber]->roots.size()) {
            ++chunkNumber;
            game = 0;
        }
        if (entry == nullptr || chunkNumber >= m_chunks.size() || m_chunks[chunkNumber]->roots[game] != entry) {
            const Node* root = entry != nullptr ? entry->Root() : nullptr;
            if (root == nullptr) continue;  // no game: the scan finds nothing there either
            const auto found = m_games.find(root);
            if (found == m_games.end()) return false;
            // The search goes on from the game found: 0x20005 means chunk 2, game 5, and game 6 is
            // tried next.
            chunkNumber = found->second >> 16;
            game = found->second & 0xFFFF;
        }
        int& at = m_chunks[chunkNumber]->entryOf[game];
        // entryOf has room for one array index per game, so a second entry of the same game would
        // be lost from the results.
        if (at >= 0) return false;
        at = i;
        ++game;
    }
    m_mapped = true;
    return true;
}

// Returns false when the index cannot answer and the caller has to do without it; true with an
// empty out means that no indexed game matched.
bool LibraryPositionIndex::Candidates(const GamesArray& games, int limit, const std::vector<uint64_t>& hashes,
                                      std::vector<int>& out) {
    out.clear();
    std::lock_guard<std::mutex> lock(m_lock);
    ForgetIfRootsWentLocked();
    if (m_chunks.empty() || !MapEntriesLocked(games, limit)) return false;
    for (const auto& chunk : m_chunks) {
        for (uint64_t hash : hashes) {
            const uint32_t tag = TagOf(hash);
            const uint32_t bucket = BucketOf(hash);
            for (uint32_t k = chunk->bucketStart[bucket]; k < chunk->bucketStart[bucket + 1]; ++k) {
                const uint32_t entry = chunk->entries[k];
                if (entry >> kGameBits != tag) continue;
                const int at = chunk->entryOf[entry & (kChunkGames - 1)];
                // An index of -1 belongs to a game that is indexed but not in this array.
                if (at >= 0) out.push_back(at);
            }
        }
    }
    // Hits come chunk by chunk and hash by hash, and one game may be hit several times; sorting
    // restores array order and brings the duplicates together for unique.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

void LibraryPositionIndex::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_chunks.clear();
    m_games.clear();
    m_mappedEntries.clear();
    m_mappedArray = nullptr;
    m_mapped = false;
}

int LibraryPositionIndex::GameCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    // Games whose roots have gone must not be counted, so the check comes first.
    ForgetIfRootsWentLocked();
    return int(m_games.size());
}

// An estimate: vectors count by capacity, and the map's nodes by an assumed layout.
size_t LibraryPositionIndex::MemoryBytes() {
    std::lock_guard<std::mutex> lock(m_lock);
    size_t bytes = m_mappedEntries.capacity() * sizeof(Node*);
    // A node of the map: the pair, its link and the cached hash; and its bucket.
    bytes += m_games.size() * (sizeof(std::pair<const Node*, uint32_t>) + 2 * sizeof(void*)) +
             m_games.bucket_count() * sizeof(void*);
    for (const auto& chunk : m_chunks) bytes += chunk->MemoryBytes();
    return bytes;
}
