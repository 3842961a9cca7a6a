/*
 * Builds, tests, edits and hashes patterns kept as three sets of forbidden contents. The factories
 * all end in FromStones, which turns a position into prohibitions, and the region forms then drop
 * those outside the region. The tests look for a single point that breaks a prohibition, first
 * against a game's signature or its uncaptured stones and, for an actual match, against the stones
 * themselves.
 */
#include "core/collection/stone_pattern.h"

#include "core/board/go_board.h"
#include "core/collection/game_signature.h"

StonePattern StonePattern::FromStones(const PointSet& black, const PointSet& white, int size) {
    // Points off the board are neither stones nor empty here, so they get into none of the three
    // sets and stay unconstrained.
    const PointSet empty = PointSet::BoardMask(size) - black - white;
    StonePattern pattern;
    pattern.notEmpty = black | white;
    pattern.notBlack = white | empty;
    pattern.notWhite = black | empty;
    return pattern;
}

StonePattern StonePattern::FromStonesInRegion(const PointSet& black, const PointSet& white, int size,
                                              const PointSet& region) {
    StonePattern pattern = FromStones(black, white, size);
    pattern.notEmpty &= region;
    pattern.notBlack &= region;
    pattern.notWhite &= region;
    return pattern;
}

StonePattern StonePattern::FromBoard(const GoBoard& board) {
    return FromStones(board.stones[0], board.stones[1], board.boardSize);
}

StonePattern StonePattern::FromBoardInRegion(const GoBoard& board, const PointSet& region) {
    return FromStonesInRegion(board.stones[0], board.stones[1], board.boardSize, region);
}

StonePattern StonePattern::FromBoardInRegionOnBoard(const GoBoard& board, const PointSet& region) {
    return FromBoardInRegion(board, region & PointSet::BoardMask(board.boardSize));
}

// Violations of all words are gathered in one value and tested once at the end, with no early
// exit. Emptiness is taken as the absence of both colours, so a notEmpty point beyond the board
// fails here, while MatchesBoardWithin counts only board points as empty and lets it pass.
bool StonePattern::MatchesStones(const PointSet& black, const PointSet& white) const {
    uint32_t bad = 0;
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        bad |= notEmpty.m_words[i] & ~(black.m_words[i] | white.m_words[i]);
        bad |= black.m_words[i] & notBlack.m_words[i];
        bad |= white.m_words[i] & notWhite.m_words[i];
    }
    return bad == 0;
}

bool StonePattern::MatchesBoard(const GoBoard& board) const {
    PointSet all;
    for (uint32_t& w : all.m_words) w = ~0u;
    return MatchesBoardWithin(board, all);
}

bool StonePattern::MatchesBoardWithin(const GoBoard& board, const PointSet& mask) const {
    const PointSet empty = PointSet::BoardMask(board.boardSize) - board.stones[0] - board.stones[1];
    return ((empty & notEmpty & mask).IsEmpty() && (board.stones[0] & notBlack & mask).IsEmpty() &&
            (board.stones[1] & notWhite & mask).IsEmpty());
}

namespace {

// The words [from, to) of: neverBlack & notEmpty & notWhite | neverWhite & notEmpty & notBlack.
bool CanOccurInWords(const StonePattern& p, const GameSignature& s, int from, int to) {
    // notEmpty and notWhite together mean the point must be black, so one such point that never
    // held black rules the game out. A point that is only notEmpty accepts either colour and
    // cannot fail here.
    uint32_t bad = 0;
    for (int i = from; i < to; ++i) {
        const uint32_t needed = p.notEmpty.m_words[i];
        bad |= s.neverBlack.m_words[i] & needed & p.notWhite.m_words[i];
        bad |= s.neverWhite.m_words[i] & needed & p.notBlack.m_words[i];
    }
    return bad == 0;
}

bool StillPossibleInWords(const StonePattern& p, const PointSet& neverCaptured, const PointSet& black,
                          const PointSet& white, int from, int to) {
    // A stone on a point without captures stays to the end of the replayed opening. If the pattern
    // has notBlack where such a black stone stands, no later position of that opening can match.
    // Required stones still missing are no obstacle, as they may yet be played.
    uint32_t bad = 0;
    for (int i = from; i < to; ++i)
        bad |= neverCaptured.m_words[i] &
               ((p.notBlack.m_words[i] & black.m_words[i]) | (p.notWhite.m_words[i] & white.m_words[i]));
    return bad == 0;
}

}  // namespace

bool StonePattern::CanOccurInGame(const GameSignature& signature) const {
    return CanOccurInWords(*this, signature, 0, PointSet::kWordCount);
}

bool StonePattern::CanOccurInGameLowerHalf(const GameSignature& signature) const {
    // The two halves split the words without overlap, so passing both equals passing the full
    // test, and failing either is enough to reject the game.
    return CanOccurInWords(*this, signature, 0, PointSet::kWordCount / 2);
}

bool StonePattern::CanOccurInGameUpperHalf(const GameSignature& signature) const {
    return CanOccurInWords(*this, signature, PointSet::kWordCount / 2, PointSet::kWordCount);
}

bool StonePattern::StillPossible(const PointSet& neverCaptured, const PointSet& black,
                                 const PointSet& white) const {
    return StillPossibleInWords(*this, neverCaptured, black, white, 0, PointSet::kWordCount);
}

bool StonePattern::StillPossibleLowerHalf(const PointSet& neverCaptured, const PointSet& black,
                                          const PointSet& white) const {
    return StillPossibleInWords(*this, neverCaptured, black, white, 0, PointSet::kWordCount / 2);
}

bool StonePattern::StillPossibleUpperHalf(const PointSet& neverCaptured, const PointSet& black,
                                          const PointSet& white) const {
    return StillPossibleInWords(*this, neverCaptured, black, white, PointSet::kWordCount / 2,
                                PointSet::kWordCount);
}

PointSet StonePattern::StonesOfColor(int color) const {
    // Any colour other than kBlack is treated as white.
    return notEmpty & (color == kBlack ? notWhite : notBlack);
}

int StonePattern::PointContentsAt(Point p) const {
    // Starts from everything allowed and takes off the bit of each forbidden content. A point that
    // must be black is in notWhite and notEmpty: 7 - 2 - 4 = 1, kContentsBlack.
    return kContentsAny - (notBlack.Contains(p) ? 1 : 0) - (notWhite.Contains(p) ? 2 : 0) -
           (notEmpty.Contains(p) ? 4 : 0);
}

bool StonePattern::IsContradictory() const { return !(notEmpty & notBlack & notWhite).IsEmpty(); }

void StonePattern::SetPointContents(Point p, int contents) {
    PointSet one;
    one.Add(p);
    SetSetContents(one, contents);
}

void StonePattern::SetSetContents(const PointSet& set, int contents) {
    // Old prohibitions are cleared first, so the new contents replace them instead of adding to
    // them. Contents 3 (black or white) leave the points in notEmpty only; 7 frees them; 0 puts
    // them in all three sets, which IsContradictory reports.
    notBlack -= set;
    notWhite -= set;
    notEmpty -= set;
    if (!(contents & kContentsBlack)) notBlack |= set;
    if (!(contents & kContentsWhite)) notWhite |= set;
    if (!(contents & kContentsEmpty)) notEmpty |= set;
}

// Prohibitions add up, so the result matches only where both patterns match. Merging a
// must-be-black point with a must-be-white one makes the pattern contradictory.
void StonePattern::Merge(const StonePattern& other) {
    notEmpty |= other.notEmpty;
    notBlack |= other.notBlack;
    notWhite |= other.notWhite;
}

HashCode StonePattern::Hash() const {
    HashCode hash(0, 0);
    auto xorSet = [&hash](const PointSet& set, int offset) {
        // XOR makes the order of the points irrelevant, and the offset gives the same point a
        // different key in each set. The bound keeps the index inside the key table; a point whose
        // key would lie beyond it adds nothing to the hash.
        for (int p = 0; p < 384; ++p)
            if (set.Contains(p) && p + offset < kHashTableSize) hash.XorKey(p + offset);
    };
    xorSet(notBlack, 0);
    xorSet(notWhite, kPointTableSize);
    xorSet(notEmpty, 2 * kPointTableSize);
    return hash;
}
