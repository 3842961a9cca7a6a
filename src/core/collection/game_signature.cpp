/*
 * Plays through the opening of a game on a 19 x 19 scratch board and records where each colour
 * stood and where captures fell, plus a hash of selected moves. ComputeGameSignature follows the
 * main line, or the stored first moves when the root has them, and keeps the complements of those
 * sets in the root. SignaturesEqual compares two results, first by hash, then set by set, and if
 * allowed under the eight symmetries. The hash is built from CanonicalSignaturePoint, so it can be
 * compared before any symmetry is tried.
 */
#include "core/collection/game_signature.h"

#include <algorithm>
#include <cstring>

#include "core/board/hash_code.h"
#include "core/board/playout_board.h"
#include "core/board/point.h"
#include "core/record/games_array.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kBoard = 19;
constexpr int kHashedMoves = 30;
constexpr uint32_t kHashMask = 0x3FFFFFFF;

// The eight symmetries as (column step, row step), laid out from the board's corners.
constexpr int kSymmetrySteps[8][2] = {{1, 20}, {20, 1}, {-1, 20}, {20, -1}, {1, -20}, {-20, 1}, {-1, -20}, {-20, -1}};

bool IsStoneColor(int color) { return color == kBlack || color == kWhite; }

void Mark(PointSet& everBlack, PointSet& everWhite, Point p, int color) {
    if (color == kBlack) everBlack.Add(p);
    if (color == kWhite) everWhite.Add(p);
}

}  // namespace

int CanonicalSignaturePoint(int point) {
    // A point off the board has no mirror images; it is only brought into the range 0 to
    // kNullPoint - 1.
    if (!IsOnBoard(point, kBoard)) return std::clamp(point, 0, kNullPoint - 1);
    int r = PointRow(point);
    int q = PointColumn(point);
    const int m = kBoard - 1;
    // Rows and columns count from 0, so 18 minus a coordinate mirrors it. Row 15, column 3 has row
    // 3, column 3 among its images, and that image has the smallest number.
    const int images[8][2] = {{r, q},     {q, r},     {r, m - q},     {q, m - r},
                              {m - r, q}, {m - q, r}, {m - r, m - q}, {m - q, m - r}};
    int smallest = point;
    for (const auto& image : images) smallest = std::min(smallest, MakePoint(image[0], image[1]));
    return smallest;
}

bool ComputeGameSignature(Node* root) {
    if (root == nullptr || !root->IsRoot()) return false;
    GameInfoNode* info = root->AsRoot();
    // Tested before the moves are loaded, so a root that has its signature costs no loading.
    if (info->HasSignature()) return false;

    // An indexed library game brings in its moves first, unless it holds first moves.
    root->LoadStoredMoves(true);

    PlayoutBoard board(kBoard);
    PointSet everBlack, everWhite, captured;
    uint32_t h = 0;
    if (!info->HasFirstMoves()) {
        int m = 0;
        const Node* node = root;
        // m counts board moves only; setup nodes and special points do not use up the 80.
        for (; node != nullptr && m < kSignatureMoves; node = node->FirstSon()) {
            // The node is applied before its kind is tested, so the board below already shows its
            // stones and captures.
            node->ApplyToFastBoard(board, captured);
            if (!node->HasMove()) {
                // Without a move there is no single point to mark, so every stone now on the board
                // is added to its colour's set.
                everBlack |= board.stones[0];
                everWhite |= board.stones[1];
                continue;
            }
            Point p = node->MovePoint();
            if (IsSpecialPoint(p)) continue;
            Mark(everBlack, everWhite, p, node->Move().GetPlayer());
            ++m;
            // m has just been raised, so moves 3, 6 and so on up to 30 enter. They are combined by
            // exclusive or, so the same points in another order give the same hash.
            if (m <= kHashedMoves && m % 3 == 0) h ^= HashKey1(CanonicalSignaturePoint(std::min(int(p), 380)));
        }
        // Only a walk that reached the end of the line knows how many moves it holds.
        if (node == nullptr) root->SetInt(kIdNM, root->LineMoveCount());
    } else {
        const int32_t* stored = info->FirstMoves();
        // Element 0 holds the number of moves and the moves follow from 1; the count is capped at
        // the capacity so that the loop stays inside the array.
        int count = std::min(int(stored[0]), int(GameInfoNode::kFirstMoveCapacity));
        for (int i = 1; i <= count; ++i) {
            int word = stored[i] & 0xFFFF;
            Point p = MovePoint(word);
            int color = MoveColor(word);
            bool onBoard = IsOnBoard(p, kBoard);
            if (!onBoard && !IsSpecialPoint(p)) continue;
            // On an occupied point the colour is marked, but the move is not played and the board
            // stays as it was.
            if (onBoard && !board.IsEmpty(p)) {
                Mark(everBlack, everWhite, p, color);
                continue;
            }
            if (IsStoneColor(color)) board.PlayCollectingCaptures(PlayoutMove(p, color), captured);
            if (onBoard) Mark(everBlack, everWhite, p, color);
        }
    }

    GameSignature signature;
    const PointSet& mask = PointSet::BoardMask(kBoard);
    // Starting from the board mask keeps bits outside the 19 x 19 points out of the three sets.
    signature.neverBlack = mask;
    signature.neverBlack -= everBlack;
    signature.neverWhite = mask;
    signature.neverWhite -= everWhite;
    signature.neverCaptured = mask;
    signature.neverCaptured -= captured;
    signature.hash = int(h & kHashMask);
    info->SetSignature(signature);
    return true;
}

bool ComputeGameSignatures(const GamesArray& games, int first, int last) {
    bool any = false;
    for (int i = std::max(first, 0); i <= last && i < games.Count(); ++i) {
        Node* entry = games.At(i);
        if (entry != nullptr && ComputeGameSignature(entry->Root())) any = true;
    }
    return any;
}

bool SignaturesEqual(const GameSignature& a, const GameSignature& b, bool allowSymmetries, int size) {
    // Symmetric openings have equal hashes, so a difference here also rules out every rotated or
    // mirrored match.
    if (a.hash != b.hash) return false;
    if (a.neverBlack == b.neverBlack && a.neverWhite == b.neverWhite && a.neverCaptured == b.neverCaptured) return true;
    if (!allowSymmetries) return false;
    // The point numbers of the four corners: for size 19 they are 1, 19, 361 and 379. Each corner
    // serves two entries of kSymmetrySteps, hence s / 2 below; s = 2 starts at 19 and steps back
    // along the row.
    const int origins[4] = {1, size, 20 * size - 19, 21 * size - 20};
    // On the 19 x 19 board each symmetry maps the board onto itself, so two sets are
    // images of each other exactly when their complements are: those hold the few points
    // that were played or captured on, and are much quicker to map.
    const bool complements = size == kBoard;
    PointSet sets[2][3] = {{a.neverBlack, a.neverWhite, a.neverCaptured}, {b.neverBlack, b.neverWhite, b.neverCaptured}};
    if (complements) {
        const PointSet& mask = PointSet::BoardMask(kBoard);
        for (auto& side : sets) {
            for (PointSet& set : side) {
                PointSet complement = mask;
                complement -= set;
                set = complement;
            }
        }
    }
    for (int s = 0; s < 8; ++s) {
        PointTransform t{origins[s / 2], kSymmetrySteps[s][0], kSymmetrySteps[s][1]};
        // All three sets have to match under the same symmetry; a different one for each set does
        // not count.
        if (sets[0][0].EqualsTransformed(t, sets[1][0]) && sets[0][1].EqualsTransformed(t, sets[1][1]) &&
            sets[0][2].EqualsTransformed(t, sets[1][2])) {
            return true;
        }
    }
    return false;
}

void ZeroFill16K(void* block) { std::memset(block, 0, 16384); }

bool InitPatternModule() { return true; }

void ExitPatternModule() {}
