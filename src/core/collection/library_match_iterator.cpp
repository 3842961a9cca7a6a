/*
 * Walks a list of games and stops at positions where a stone pattern occurs. Start prepares the
 * placement table and looks for the first match; the caller then reads the result while HasMatch
 * is true and goes on with Next. Seek hands one game after another to MatchGame, which drops
 * hopeless ones by their signature and replays the rest through TestPosition. The candidates and
 * lastMoveNumber carry over between calls, so that a game can match again with other placements.
 * Start must come before Restart, which reuses its table, board and clock.
 */
#include <algorithm>

#include "core/base/clock.h"
#include "core/board/playout_board.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/game_signature.h"
#include "core/collection/library_matcher.h"
#include "core/collection/library_opening_replay.h"
#include "core/tree/game_date.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/player_rank_class.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kStepsPerClockReading = 8192;

}  // namespace

int LibraryGameSize(const Node* root) {
    int size = 0;
    if (!root->TryGetInt(kIdSZ, size) || size <= 0) size = 19;
    return size;
}

LibraryMatchIterator::LibraryMatchIterator() = default;
LibraryMatchIterator::~LibraryMatchIterator() = default;

void LibraryMatchIterator::Start(const GamesArray& scanned, bool all, const StonePattern& pattern,
                                 const BWSet& searched, int size, int colourToPlay, bool exchange, bool follow,
                                 bool context_, int maxTime) {
    games = &scanned;
    // The range given to an earlier Restart stays in force.
    index = rangeFirst;
    pass = 0;
    allGames = all;
    toPlay = colourToPlay;
    exchangeColours = exchange;
    followUp = follow;
    withContext = context_;
    maxTimeMs = maxTime;
    matchedRoot = nullptr;
    continuation = kNullPoint;
    elsewhere = false;
    matchFrame = LocalCoord();
    if (!table) table = std::make_unique<PlacementTable>();
    table->Init(pattern, size, exchange);
    position = searched;
    firstPass = true;
    candidates.Clear();
    lastMoveNumber = -1;
    if (!board) board = std::make_unique<PlayoutBoard>(19);
    startMs = CurrentMSec();
    steps = 0;
    timedOut = false;
    context = BWSet();
    patternFrame = table->frame;
    // The pool may have changed since the last search.
    m_years.assign(m_years.empty() ? 1024 : m_years.size(), 0);
    m_yearCount = 0;
    Seek();
}

void LibraryMatchIterator::Restart(int first, int end) {
    rangeFirst = first;
    rangeEnd = end;
    index = first;
    // Only a scan that went beyond its first pass has moved the table on to a later batch. The
    // start time is left alone, so successive ranges share one time limit.
    if (pass > 0) table->Restart(exchangeColours);
    pass = 0;
    matchedRoot = nullptr;
    continuation = kNullPoint;
    elsewhere = false;
    matchFrame = LocalCoord();
    firstPass = true;
    candidates.Clear();
    lastMoveNumber = -1;
    timedOut = false;
    context = BWSet();
    Seek();
}

int LibraryMatchIterator::Limit() const {
    // With 500 games, 120 visible and a range end of 200, the limit is 200 for all games and 120
    // otherwise; a negative range end sets none.
    const int limit = allGames ? games->Count() : std::min(games->Count(), games->VisibleCount());
    return rangeEnd < 0 ? limit : std::min(limit, rangeEnd);
}

bool LibraryMatchIterator::HasMatch() const { return !timedOut && index < Limit(); }

bool LibraryMatchIterator::CheckTime() {
    // Relaxed reads are enough, as a value seen late only makes the scan stop a little later.
    if (cancelFlag != nullptr && cancelFlag->load(std::memory_order_relaxed)) timedOut = true;
    if (lastNeededStretch != nullptr && stretch > lastNeededStretch->load(std::memory_order_relaxed)) timedOut = true;
    if (maxTimeMs != 0 && CurrentMSec() - startMs >= uint64_t(maxTimeMs)) timedOut = true;
    return timedOut;
}

void LibraryMatchIterator::Step() {
    if (++steps >= kStepsPerClockReading) {
        steps = 0;
        CheckTime();
    }
}

void LibraryMatchIterator::MoveOn() {
    ++index;
    firstPass = true;
    candidates.Clear();
    lastMoveNumber = -1;
}

void LibraryMatchIterator::Next() {
    // While candidates are left the index stays, and Seek scans the same game again for a later
    // position.
    if (firstPass || candidates.IsEmpty()) MoveOn();
    Seek();
}

void LibraryMatchIterator::Seek() {
    for (;;) {
        if (timedOut) return;
        if (index >= Limit()) {
            // The table holds its placements in batches, so the end of the range may mean another
            // pass over the same games with the next batch.
            if (table->kind != PatternKind::None && table->resume < kPointTableSize) {
                index = rangeFirst;
                ++pass;
                firstPass = true;
                candidates.Clear();
                lastMoveNumber = -1;
                table->NextBatch(exchangeColours);
                continue;
            }
            return;
        }
        Node* entry = games->At(index);
        if (entry != nullptr && MatchGame(entry->Root())) return;
        MoveOn();
    }
}

MatchInGame LibraryMatchIterator::GetMatchInGame() const {
    MatchInGame match;
    const int point = continuation & 0x3FF;
    const bool white = ((continuation >> 10) & 3) == kWhite;
    // Bits 0 to 10 hold the move number, 11 to 20 the point, 21 the elsewhere mark and 22 the
    // white one: move 5 with point 72 and white gives 5 + 147456 + 4194304 = 4341765.
    match.value = int32_t((uint32_t(lastMoveNumber) & 0x7FF) | (uint32_t(point) << 11) | (elsewhere ? 1u << 21 : 0) |
                          (white ? 1u << 22 : 0));
    match.transform = matchFrame;
    return match;
}

int LibraryMatchIterator::ContinuationRank() const {
    if (matchedRoot == nullptr) return 7;
    const bool white = ((continuation >> 10) & 3) == kWhite;
    const bool exchanged = matchFrame.ColourSwap();
    // In a match with colours exchanged, the pattern's white stands for the game's Black, so a
    // white continuation then takes Black's rank.
    const bool gameWhite = white != exchanged;
    String8 rank;
    matchedRoot->GetText(gameWhite ? kIdWR : kIdBR, rank);
    return RankClassOfText(rank, true);
}

int LibraryMatchIterator::MatchedYear() {
    if (matchedRoot == nullptr) return 0;
    const GameInfoNode* info = matchedRoot->AsRoot();
    const uint32_t date = info->PooledIndex(kIdDT);
    if (date == 0 || m_years.empty()) return matchedRoot->GameYear();
    // The size is 1024 or a doubling of it, so size - 1 serves as mask. An entry has the date's
    // pool index in its upper half and the year in its lower; index 0 never gets here, so a zero
    // entry is a free slot.
    const size_t mask = m_years.size() - 1;
    size_t slot = (date * 0x9E3779B1u) & mask;
    for (; m_years[slot] != 0; slot = (slot + 1) & mask)
        if (uint32_t(m_years[slot] >> 32) == date) return int(int32_t(uint32_t(m_years[slot])));
    String8 text;
    info->GetText(kIdDT, text, true);
    // An empty date falls back on the game name, which is the game's own.
    if (text.IsEmpty()) return matchedRoot->GameYear();
    const int year = YearOfDateText(text);
    m_years[slot] = uint64_t(date) << 32 | uint32_t(year);
    // Growing once more than half is taken (at the 513th date of 1024 slots) keeps free slots for
    // the probing loops to end on. Entries are placed anew because the mask changes.
    if (++m_yearCount * 2 > int(m_years.size())) {
        std::vector<uint64_t> old(m_years.size() * 2, 0);
        old.swap(m_years);
        const size_t grown = m_years.size() - 1;
        for (uint64_t entry : old) {
            if (entry == 0) continue;
            size_t k = (uint32_t(entry >> 32) * 0x9E3779B1u) & grown;
            while (m_years[k] != 0) k = (k + 1) & grown;
            m_years[k] = entry;
        }
    }
    return year;
}

// One position: n moves played, nextMove the move that follows. Answers whether the
// scan of the game ends here; found tells whether this call has matched.
bool LibraryMatchIterator::TestPosition(int n, int nextMove, bool& found) {
    const BWSet& stones = board->stones;
    const int nextColour = MoveColor(nextMove);
    const bool exchanged = nextColour != toPlay;
    // Already matched, but with no continuation yet: later positions are tried with the placements
    // that matched, until one yields a point. lastMoveNumber stays at the match.
    if (m_following) {
        table->FindMatching(m_follow, matchFrame.ColourSwap(), stones[0], stones[1], m_matched);
        if (m_matched.IsEmpty()) return false;
        int next = kNullPoint;
        LocalCoord frame = matchFrame;
        table->ChooseContinuation(stones, position, matchFrame.ColourSwap(), nextMove, m_matched, next, frame, nullptr);
        if (MovePoint(next) == kNullPoint) return false;
        continuation = next;
        matchFrame = frame;
        return true;
    }
    m_taken.Clear();
    for (int k = 0; k < candidates.count; ++k)
        if (table->placements[candidates.items[k]].frame.ColourSwap() == exchanged) m_taken.Append(candidates.items[k]);
    if (m_taken.IsEmpty()) return false;
    // True here ends the scan without a match, as no candidate is left that this game could still
    // hold.
    if (!table->PruneImpossible(m_signature->neverCaptured, stones[0], stones[1], candidates)) return true;
    // An entry pruned away holds a forbidden stone, so it cannot match here either.
    table->FindMatching(m_taken, exchanged, stones[0], stones[1], m_matched);
    if (m_matched.IsEmpty()) return false;
    if (!found) {
        found = true;
        lastMoveNumber = n;
        int kept = 0;
        // Placements that matched are taken out, so the next scan of this game looks for the
        // others only. The binary search needs m_matched in ascending order.
        for (int k = 0; k < candidates.count; ++k) {
            const uint16_t item = candidates.items[k];
            if (!std::binary_search(m_matched.items, m_matched.items + m_matched.count, item))
                candidates.items[kept++] = item;
        }
        candidates.count = kept;
    }
    table->ChooseContinuation(stones, position, exchanged, nextMove, m_matched, continuation, matchFrame,
                              withContext ? &context : nullptr);
    if (MovePoint(continuation) == kNullPoint) {
        elsewhere = true;
        if (!followUp) return true;
        m_follow = m_matched;
        m_following = true;
        return false;
    }
    return true;
}

bool LibraryMatchIterator::MatchGame(Node* root) {
    matchedRoot = nullptr;
    continuation = kNullPoint;
    elsewhere = false;
    m_following = false;
    Step();
    if (root == nullptr || !root->IsRoot()) {
        candidates.Clear();
        return false;
    }
    GameInfoNode* info = root->AsRoot();
    ComputeGameSignatureOnce(root);  // the preparation's workers may be at it too
    m_signature = &info->Signature();
    if (!table->Prefilter(*m_signature, firstPass, candidates)) {
        candidates.Clear();
        return false;
    }
    firstPass = false;
    const int gameSize = LibraryGameSize(root);
    if (gameSize != table->size) {
        candidates.Clear();
        return false;
    }
    // Most games are of the last one's size: only its stones need taking off.
    if (gameSize == board->BoardSize())
        board->ClearStones();
    else
        board->Clear(gameSize);
    bool found = false;
    ReplayLibraryOpening(
        root, gameSize, *board, [this] { Step(); },
        [&](int n, int nextMove) {
            // After a match at move 12 the next scan tests from 13 on, while the initial -1 lets n
            // = 0 through. Positions whose next move is off the board, such as a pass, are not
            // tested.
            return n > lastMoveNumber && IsOnBoard(MovePoint(nextMove), gameSize) && TestPosition(n, nextMove, found);
        });
    if (found)
        matchedRoot = root;
    else
        candidates.Clear();
    return found;
}
