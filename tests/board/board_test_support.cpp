#include "board_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"

namespace {

constexpr int kDirections[8] = {-20, -1, 1, 20, -21, -19, 19, 21};

}  // namespace

void StartBoardModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        SeedRandom(true);
        InitHashCodeTables();
    });
}

GoBoardParam ParamFor(int size, int rules) { return GoBoardParam(size, 0, rules, CouponStack(0, 0, 0), 0); }

std::unique_ptr<GoBoard> BoardFromDiagram(const char* diagram, int rules) {
    StartBoardModules();
    std::vector<std::string> rows;
    std::string row;
    for (const char* c = diagram;; ++c) {
        if (*c == '\n' || *c == 0) {
            if (!row.empty()) rows.push_back(row);
            row.clear();
            if (*c == 0) break;
        } else if (*c != ' ') {
            row += *c;
        }
    }
    const int size = int(rows.size());
    auto board = std::make_unique<GoBoard>(ParamFor(size, rules));
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            const char ch = rows[size_t(r)][size_t(c)];
            if (ch == 'X') board->AddStone(MakePoint(r, c), 1);
            if (ch == 'O') board->AddStone(MakePoint(r, c), 2);
        }
    }
    return board;
}

Point At(const char* text, int size) {
    int column = text[0] - 'A';
    if (text[0] > 'I') --column;
    const int number = std::atoi(text + 1);
    return MakePoint(size - number, column);
}

std::string VerticesText(const PointSet& set, int size) {
    std::string text;
    for (PointSet rest = set; !rest.IsEmpty(); rest.Remove(rest.FirstPoint())) {
        const Point p = rest.FirstPoint();
        text += "ABCDEFGHJKLMNOPQRST"[PointColumn(p)];
        text += std::to_string(size - PointRow(p));
        text += ' ';
    }
    return text;
}

BoardSnapshot::BoardSnapshot(const GoBoard& b) { Take(b); }

void BoardSnapshot::Take(const GoBoard& b) {
    hash = b.hashCode;
    toPlay = b.toPlay;
    moveCount = b.moveCount;
    numBlocks = b.numBlocks;
    koPoint = b.koPoint;
    koColor = b.koColor;
    koPassCount = b.koPassCount;
    koPassColor = b.koPassColor;
    allBlocksHaveLiberties = b.allBlocksHaveLiberties;
    changeLogLength = b.changeLogLength;
    numCaptured = b.numCaptured;
    numStones = b.numStones;
    numMoves = b.numMoves;
    coupons = b.couponState;
    black = b.stones[0];
    white = b.stones[1];
    empty = b.emptyPoints;
    blocks.clear();
    moves.clear();
    std::copy(b.pointState, b.pointState + kPointTableSize, pointState.begin());
    blockOf.fill(0);
    // Sized once: random-play tests take a snapshot at every step of long games.
    // At most four fields and four liberties a stone.
    blocks.reserve(size_t(8 * (b.numStones[0] + b.numStones[1])));
    moves.reserve(size_t(b.moveCount));
    for (int p = 0; p < kPointTableSize; ++p) {
        neighborWords[size_t(p)] = (b.pointState[p] & kStateOffBoard) ? 0 : b.Word(p);
        if ((b.pointState[p] & 3) == 0) continue;
        const BlockInfo& block = b.Block(p);
        const int a = block.Anchor();
        blockOf[size_t(p)] = a;
        if (a != p) continue;
        blocks.insert(blocks.end(), {a, block.NumStones(), block.flags, block.liberties.count});
        const size_t first = blocks.size();
        for (int i = 0; i < block.liberties.count; ++i) blocks.push_back(block.liberties[i]);
        std::sort(blocks.begin() + long(first), blocks.end());
    }
    for (int k = 1; k <= b.moveCount; ++k) moves.push_back(b.moves[size_t(k)].m_packed & 0xFFFFFF);
}

bool BoardSnapshot::operator==(const BoardSnapshot& other) const { return Difference(other).empty(); }

std::string BoardSnapshot::Difference(const BoardSnapshot& o) const {
    if (pointState != o.pointState) return "pointState";
    if (blockOf != o.blockOf) return "blocks";
    if (blocks != o.blocks) return "block records";
    if (neighborWords != o.neighborWords) return "neighbour words";
    if (moves != o.moves) return "move records";
    if (hash != o.hash) return "hash";
    if (toPlay != o.toPlay) return "toPlay";
    if (moveCount != o.moveCount) return "moveCount";
    if (numBlocks != o.numBlocks) return "numBlocks";
    if (koPoint != o.koPoint || koColor != o.koColor) return "ko point";
    if (koPassCount != o.koPassCount || koPassColor != o.koPassColor) return "special passes";
    if (allBlocksHaveLiberties != o.allBlocksHaveLiberties) return "allBlocksHaveLiberties";
    if (changeLogLength != o.changeLogLength) return "changeLogLength";
    if (!(numCaptured == o.numCaptured)) return "numCaptured";
    if (!(numStones == o.numStones)) return "numStones";
    if (!(numMoves == o.numMoves)) return "numMoves";
    if (!(coupons == o.coupons)) return "coupons";
    if (!(black == o.black) || !(white == o.white) || !(empty == o.empty)) return "stone sets";
    return "";
}

std::string CheckBoardConsistency(const GoBoard& b) {
    std::ostringstream problems;
    const int size = b.boardSize;
    PointSet onBoard = PointSet::BoardMask(size);
    BWArray<int> counts;
    PointSet checkedBlocks;
    for (int p = 0; p < kPointTableSize; ++p) {
        const int state = b.pointState[p];
        if (!onBoard.Contains(p)) {
            if (state != kStateOffBoard) problems << "off-board state at " << p << "; ";
            continue;
        }
        const int col = state & 3;
        if (col == 0 && (state & ~kStateNeverUsed) != kStateEmpty) problems << "bad empty state at " << p << "; ";
        if (col != 0 && state != col) problems << "bad stone state at " << p << "; ";
        if (b.stones[0].Contains(p) != (col == 1) || b.stones[1].Contains(p) != (col == 2) ||
            b.emptyPoints.Contains(p) != (col == 0)) {
            problems << "sets disagree at " << p << "; ";
        }
        if (col != 0) ++counts[col - 1];
        // Neighbour word from the states around.
        uint32_t word = 0;
        const int mask = b.OrthoMask(p) | (b.DiagonalMask(p) << 4);
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1 << i))) continue;
            const int q = p + kDirections[i];
            const int c = b.pointState[q] & 3;
            if (c == 0) word |= 1u << i;
            if (c == 1) word |= 1u << (8 + i);
            if (c == 2) word |= 1u << (16 + i);
            if (c != 0) word |= 1u << (24 + i);
        }
        if (word != b.Word(p)) problems << "neighbour word at " << p << "; ";
        if (col == 0) continue;
        // The ring of a stone that came back to it through exactly its block, with one
        // block number, is the ring of every stone of the block: their checks below would
        // repeat this one's word for word.
        if (checkedBlocks.Contains(p)) continue;
        // The block of p by flood fill, compared with the ring and the record.
        PointSet region;
        b.stones[col - 1].ConnectedPart(p, size, region);
        PointSet ring;
        int ringLength = 0;
        bool oneNumber = true;
        int smallest = p;
        Point s = p;
        do {
            ring.Add(s);
            if (s < smallest) smallest = s;
            if (b.blockIndex[s] != b.blockIndex[p]) {
                problems << "block number differs in ring at " << s << "; ";
                oneNumber = false;
            }
            s = b.nextStone[s];
        } while (s != p && ++ringLength < kPointTableSize);
        ++ringLength;
        if (!(ring == region)) problems << "ring is not the block at " << p << "; ";
        if (s == p && ring == region && oneNumber) checkedBlocks |= ring;
        const BlockInfo& block = b.Block(p);
        if (block.NumStones() != region.Count()) problems << "stone count at " << p << "; ";
        if (block.Anchor() != region.FirstPoint()) problems << "anchor at " << p << "; ";
        PointSet libs = PointSet::InitBorder(region, size);
        libs &= b.emptyPoints;
        PointSet listed;
        for (int i = 0; i < block.liberties.count; ++i) {
            if (listed.Contains(block.liberties[i])) problems << "duplicate liberty at " << p << "; ";
            listed.Add(block.liberties[i]);
        }
        if (!(listed == libs)) problems << "liberties of the block at " << p << "; ";
        if (block.liberties.count + 1 > block.liberties.capacity) problems << "no sentinel slot at " << p << "; ";
    }
    if (!(counts == b.numStones)) problems << "stone counts; ";
    return problems.str();
}
