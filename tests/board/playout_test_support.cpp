/*
 * Turns text diagrams into positions and checks a playout board against slower code that
 * recomputes the same facts. Diagram supplies the stones and named points, BoardFrom sets them up,
 * and ReferenceBoard plays moves by flood fill, Play resting on Liberties, Block and Neighbors.
 * Both checkers return a text of disagreements, so a test can expect an empty string and still
 * show what differs. Points are integers with 20 to a row, and the stones of colour c sit at index
 * c - 1.
 */
#include "playout_test_support.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr int kOrthogonal[4] = {-20, -1, 1, 20};

}  // namespace

Diagram::Diagram(const char* text) {
    int row = 0, column = 0;
    for (const char* c = text;; ++c) {
        if (*c == '\n' || *c == 0) {
            // Only a line that held points ends a row, so blank lines and a final newline do not
            // change the size.
            if (column > 0) ++row;
            column = 0;
            if (*c == 0) break;
            continue;
        }
        if (*c == ' ') continue;
        // The column advances before the character is examined, so '.' takes up a point too.
        const Point p = MakePoint(row, column++);
        if (*c == 'X') stones[0].Add(p);
        else if (*c == 'O') stones[1].Add(p);
        else if (std::islower(static_cast<unsigned char>(*c))) labels[*c] = p;
    }
    size = row;
}

PlayoutBoard BoardFrom(const Diagram& diagram) {
    PlayoutBoard board(diagram.size);
    board.SetPosition(diagram.stones, 0);
    return board;
}

ReferenceBoard::NeighborList ReferenceBoard::Neighbors(Point p) const {
    NeighborList out;
    for (int d : kOrthogonal)
        if (OnBoard(p + d)) out.points[out.count++] = p + d;
    return out;
}

std::vector<Point> ReferenceBoard::Block(Point p) const {
    bool inBlock[kPointTableSize] = {};
    inBlock[p] = true;
    std::vector<Point> block{p}, stack{p};
    while (!stack.empty()) {
        const Point q = stack.back();
        stack.pop_back();
        for (Point n : Neighbors(q)) {
            // Marking a point when it is pushed, not when it is popped, keeps it from entering the
            // block twice.
            if (Color(n) == Color(p) && !inBlock[n]) {
                inBlock[n] = true;
                block.push_back(n);
                stack.push_back(n);
            }
        }
    }
    std::sort(block.begin(), block.end());
    return block;
}

std::vector<Point> ReferenceBoard::Liberties(Point p) const {
    bool listed[kPointTableSize] = {};
    std::vector<Point> libs;
    for (Point s : Block(p))
        for (Point n : Neighbors(s))
            if (Color(n) == kEmpty && !listed[n]) {
                listed[n] = true;
                libs.push_back(n);
            }
    std::sort(libs.begin(), libs.end());
    return libs;
}

bool ReferenceBoard::Play(Point p, StoneColor c, std::vector<Point>* captured) {
    // A koPoint of 0 means no ko, as point 0 is off the board. The ban holds for both colours.
    if (p == koPoint) return false;
    // The move is tried on a copy, so a refusal leaves the board and captured untouched. The point
    // p is taken to be empty.
    ReferenceBoard after = *this;
    after.Set(p, c);
    std::vector<Point> taken;
    for (Point n : after.Neighbors(p)) {
        // When two neighbours belong to one captured block, the second already reads empty here,
        // so no stone is taken twice.
        if (after.Color(n) != Opponent(c) || !after.Liberties(n).empty()) continue;
        for (Point s : after.Block(n)) {
            after.Set(s, kEmpty);
            taken.push_back(s);
        }
    }
    // Tested after the captures, because a stone without liberties of its own is legal when it
    // takes something.
    if (after.Liberties(p).empty()) return false;
    after.koPoint = 0;
    // A ko needs one stone taken by a lone stone whose single liberty is the point just emptied.
    if (taken.size() == 1 && after.Block(p).size() == 1 && after.Liberties(p).size() == 1) after.koPoint = taken[0];
    *this = after;
    std::sort(taken.begin(), taken.end());
    if (captured != nullptr) *captured = taken;
    return true;
}

int ReferenceBoard::LibertiesAfterPlay(Point p, StoneColor c, bool* captures) const {
    ReferenceBoard after = *this;
    // With the ko cleared, Play can refuse only a suicide, and then taken stays empty and captures
    // becomes false.
    after.koPoint = 0;
    std::vector<Point> taken;
    const bool legal = after.Play(p, c, &taken);
    *captures = !taken.empty();
    return legal ? int(after.Liberties(p).size()) : -1;
}

std::string CheckPlayoutBoard(const PlayoutBoard& board) {
    std::ostringstream out;
    const int size = board.BoardSize();
    ReferenceBoard reference(size);
    int counts[2] = {0, 0};
    for (Point p = 0; p < kPointTableSize; ++p) {
        const StoneColor c = board.pointColor[p];
        if (!IsOnBoard(p, size)) {
            if (c != kEmpty) out << "stone off the board at " << p << "; ";
            continue;
        }
        reference.Set(p, c);
        if (c != kEmpty) ++counts[c - 1];
        if (board.stones[0].Contains(p) != (c == kBlack) || board.stones[1].Contains(p) != (c == kWhite))
            out << "stone sets disagree at " << p << "; ";
        if (c == kEmpty && board.blockId[p] != 0) out << "empty point " << p << " has block id " << board.blockId[p] << "; ";
    }
    if (board.numStones[0] != counts[0] || board.numStones[1] != counts[1]) out << "stone counts disagree; ";
    // The loop above compared membership on the board only; a differing count here reveals set
    // members off the board.
    if (board.stones[0].Count() != counts[0] || board.stones[1].Count() != counts[1]) out << "stone sets hold extra points; ";

    const int byBit[8] = {-20, -1, 1, 20, -21, -19, 19, 21};
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (!IsOnBoard(p, size)) continue;
        uint32_t word = 0;
        for (int b = 0; b < 8; ++b) {
            const Point q = p + byBit[b];
            if (!IsOnBoard(q, size) || std::abs(PointColumn(q) - PointColumn(p)) > 1) continue;
            const uint32_t bit = uint32_t(1) << b;
            const StoneColor c = board.pointColor[q];
            // Bits 0-7 mark empty neighbours, 8-15 black, 16-23 white and 24-31 any stone. A white
            // stone to the right (b = 2) gives 0x04040000; a neighbour off the board sets nothing.
            word |= c == kEmpty ? bit : (bit << (8 * c)) | (bit << 24);
        }
        if (word != board.Word(p)) out << "neighbour word of " << p << " disagrees; ";
    }

    PointSet seen;
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (!IsOnBoard(p, size) || board.pointColor[p] == kEmpty || seen.Contains(p)) continue;
        const std::vector<Point> block = reference.Block(p);
        const int id = board.blockId[p];
        if (std::find(block.begin(), block.end(), id) == block.end()) out << "block id of " << p << " is not in its block; ";
        // Pseudo-liberties count pairs of stone and empty neighbour. Three stones in an L in the
        // open have 7 liberties but 8 pairs, as the inner corner touches two stones.
        int pairs = 0;
        for (Point s : block) {
            seen.Add(s);
            if (board.blockId[s] != id) out << "stones " << p << " and " << s << " have different ids; ";
            for (Point n : reference.Neighbors(s)) pairs += reference.Color(n) == kEmpty;
        }
        if (board.pseudoLiberties[id] != pairs)
            out << "block " << id << " counts " << board.pseudoLiberties[id] << " pseudo-liberties, not " << pairs << "; ";
        std::vector<Point> ring;
        Point s = p;
        // The size bound ends the walk when nextStone never leads back to p; the ring is then one
        // entry too long and fails the comparison.
        do {
            ring.push_back(s);
            s = board.nextStone[s];
        } while (s != p && ring.size() <= block.size());
        std::sort(ring.begin(), ring.end());
        if (ring != block) out << "ring of " << p << " is not its block; ";
    }
    return out.str();
}

std::string CompareStones(const PlayoutBoard& board, const ReferenceBoard& reference) {
    std::ostringstream out;
    for (Point p = 0; p < kPointTableSize; ++p)
        if (reference.OnBoard(p) && board.pointColor[p] != reference.Color(p))
            out << p << " holds " << board.pointColor[p] << ", expected " << reference.Color(p) << "; ";
    return out.str();
}
