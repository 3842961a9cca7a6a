/*
 * Turns text diagrams into positions and boards, and checks a board against what its contents
 * imply. A diagram becomes setup stones in a position record, and the board is built from that
 * record, so nothing is captured on the way. The checker takes the point contents as its starting
 * point and recomputes the colour sets, neighbour words, stone counts, blocks and liberties from
 * them. It returns the first mismatch as text and an empty string when all agree, so tests can
 * compare the result with "".
 */
#include "gen2/gen2_test_support.h"

#include <vector>

#include "gen2/point_text.h"

namespace gen2_test {

using namespace Gen2;

// The number of rows sets the board size; the width of a row is not checked against it. Spaces and
// blank lines are dropped, and any character but X and O leaves its point empty.
GoParamAndMoves PositionFromDiagram(const char* diagram) {
    std::vector<std::string> rows;
    std::string row;
    for (const char* c = diagram;; ++c) {
        // The closing zero ends a row just like a line break, so the last row needs no break after
        // it.
        if (*c == '\n' || *c == 0) {
            if (!row.empty()) rows.push_back(row);
            row.clear();
            if (*c == 0) break;
        } else if (*c != ' ') {
            row += *c;
        }
    }
    GoParamAndMoves position;
    const int size = int(rows.size());
    position.startWithBoardSizeHandicapKomiRawRules(size, 0, 0, int64_t(GoRules::japanese));
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            const char ch = rows[size_t(r)][size_t(c)];
            // Rows and columns count from 0 here, so row 1, column 1 gives 20 + 1 + 1 = 22.
            if (ch == 'X') position.addStoneWithPoint(r * 20 + c + 1, 1);
            if (ch == 'O') position.addStoneWithPoint(r * 20 + c + 1, 2);
        }
    }
    return position;
}

BitBoard BoardFromDiagram(const char* diagram) { return PositionFromDiagram(diagram).makeBitBoard(); }

// Text that parseMoveText does not accept gives noPoint.
GoPoint At(const char* vertex, int size) { return parseMoveText(vertex, size).value_or(noPoint); }

std::string CheckInvariants(const BitBoard& board) {
    const int64_t n = board.boardSize;
    // The position in this list is the bit number in each byte of a neighbour word: up, left,
    // right, down, then the four diagonals.
    constexpr int64_t kOffsets[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    BWArray<int64_t> counts;
    for (int64_t i = 0; i < maxPoint; ++i) {
        const GoPoint p(i);
        const bool on = isOnBoard(p, int(n));
        const EmptyBlackWhite content = board.b[p];
        // One test covers both directions: a stone missing from the set, and a set bit on an empty
        // or off-board point.
        if (board.position.black.contains(p) != (on && content == EmptyBlackWhite::black))
            return "black set and contents differ at " + std::to_string(i);
        if (board.position.white.contains(p) != (on && content == EmptyBlackWhite::white))
            return "white set and contents differ at " + std::to_string(i);
        if (!on) {
            if (board.nbBits[p] != 0) return "word of an off-board index is not 0 at " + std::to_string(i);
            continue;
        }
        if (content == EmptyBlackWhite::black) ++counts.black;
        if (content == EmptyBlackWhite::white) ++counts.white;
        uint32_t word = 0;
        for (int k = 0; k < 8; ++k) {
            const GoPoint q(i + kOffsets[k]);
            // Row and column are worked out from `i` and the direction, because the index alone
            // can slip into another row: one left of 21 is 20, at the end of row 1. `q` is read
            // only after this range check.
            const int64_t row = (i - 1) / 20 + 1 + (kOffsets[k] <= -19 ? -1 : kOffsets[k] >= 19 ? 1 : 0);
            const int64_t column = (i - 1) % 20 + 1 + (k == 1 || k == 4 || k == 6 ? -1 : k == 2 || k == 5 || k == 7 ? 1 : 0);
            if (row < 1 || row > n || column < 1 || column > n) continue;
            const uint32_t bit = 1u << k;  // bit k of each byte: orthogonal 0-3, diagonal 4-7
            switch (board.b[q]) {
                case EmptyBlackWhite::empty: word |= bit; break;
                case EmptyBlackWhite::black: word |= bit << 8 | bit << 24; break;
                case EmptyBlackWhite::white: word |= bit << 16 | bit << 24; break;
                default: return "bad content at " + std::to_string(q.pt);
            }
        }
        if (board.nbBits[p] != word) return "neighbour word differs at " + std::to_string(i);
    }
    if (!(counts == board.numStonesOnBoard)) return "stone counts differ";
    // Blocks by flood fill over the contents.
    std::vector<int64_t> component(size_t(maxPoint), 0);
    // Labels each block with its first stone in board order. Points start at 1, so 0 can mean "not
    // visited yet", and a stone with a label is skipped because its block has been checked.
    for (GoPoint start : GoBoardSequence(n)) {
        if (board.isEmptyAt(start) || component[size_t(start.pt)] != 0) continue;
        std::vector<GoPoint> stones = {start};
        component[size_t(start.pt)] = start.pt;
        // `stones` grows during the loop, so it is walked by index; push_back may move the
        // elements and would break an iterator.
        for (size_t k = 0; k < stones.size(); ++k) {
            for (int d = 0; d < 4; ++d) {
                const GoPoint q(stones[k].pt + kOffsets[d]);
                if (!isOnBoard(q, int(n)) || board.b[q] != board.b[start] || component[size_t(q.pt)] != 0) continue;
                if ((d == 1 || d == 2) && (q.pt - 1) / 20 != (stones[k].pt - 1) / 20) continue;
                component[size_t(q.pt)] = start.pt;
                stones.push_back(q);
            }
        }
        const GoPoint anchor = board.block[start];
        if (board.block[anchor] != anchor) return "anchor does not name itself at " + std::to_string(start.pt);
        int64_t pseudo = 0;
        for (GoPoint s : stones) {
            // Every stone must name the anchor directly; a chain of names leading to it is not
            // enough.
            if (board.block[s] != anchor) return "stone " + std::to_string(s.pt) + " names another anchor";
            // An empty point counts once per stone that touches it. This reads the neighbour
            // words, which were compared with the contents above.
            pseudo += board.bitsIn(board.emptyNeighbors(s));
        }
        if (component[size_t(anchor.pt)] != start.pt) return "anchor outside its block at " + std::to_string(start.pt);
        if (board.numPseudo[anchor] != pseudo)
            return "pseudo-liberties of the block at " + std::to_string(anchor.pt) + " are " +
                   std::to_string(board.numPseudo[anchor]) + ", not " + std::to_string(pseudo);
        std::vector<bool> liberty(size_t(maxPoint), false);
        int64_t liberties = 0;
        for (GoPoint s : stones) {
            for (int d = 0; d < 4; ++d) {
                const GoPoint q(s.pt + kOffsets[d]);
                if (!isOnBoard(q, int(n)) || !board.isEmptyAt(q) || liberty[size_t(q.pt)]) continue;
                if ((d == 1 || d == 2) && (q.pt - 1) / 20 != (s.pt - 1) / 20) continue;
                liberty[size_t(q.pt)] = true;
                ++liberties;
            }
        }
        const int8_t known = board.knownLiberties[anchor];
        // 0 means the number is not known. Otherwise the entry is one more than the liberties,
        // capped at three: 1 for none, 2 for one, 3 for two and 4 for three or more.
        if (known != 0 && known != 1 + (liberties < 3 ? liberties : 3))
            return "known liberties of the block at " + std::to_string(anchor.pt) + " are stale";
        size_t steps = 0;
        GoPoint s = start;
        do {
            if (component[size_t(s.pt)] != start.pt) return "cycle leaves the block at " + std::to_string(start.pt);
            s = board.nextStone[s];
            // Ends the walk if the links loop without coming back to `start`. Returning after
            // exactly as many steps as there are stones means that each was visited once.
            if (++steps > stones.size()) return "cycle longer than the block at " + std::to_string(start.pt);
        } while (s != start);
        if (steps != stones.size()) return "cycle misses stones of the block at " + std::to_string(start.pt);
    }
    // 0 means no ko, so the check applies to other values only.
    if (board.koPoint.pt != 0 && (!isOnBoard(board.koPoint, int(n)) || !board.isEmptyAt(board.koPoint)))
        return "ko point is not an empty point";
    return "";
}

}  // namespace gen2_test
