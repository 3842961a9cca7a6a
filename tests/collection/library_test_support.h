#pragma once
// A brute-force whole-board matcher for the library search tests: every game replayed
// on a full board, every position compared point by point with every symmetric image of
// the searched position.

#include <algorithm>
#include <tuple>
#include <vector>

#include "../board/board_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/go_board.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/collection/library_matcher.h"
#include "core/tree/node.h"

namespace library_test {

using signature_test::MapPoint;

// A games group that takes a search's matches, as the matching tab's does.
struct MatchingGroup {
    FileStore store;
    FileGroup files{&store};
    GameGroup group{&files};
};

struct Found {
    const Node* root;
    int moveNumber;
    int continuation;
    bool operator==(const Found&) const = default;
    bool operator<(const Found& o) const {
        return std::tie(root, moveNumber, continuation) < std::tie(o.root, o.moveNumber, o.continuation);
    }
};

// The positions of a game's main line before each of its first moves (at most 81), as
// a full board shows them, with the move that follows each.
struct Replay {
    const Node* root;
    std::vector<BWSet> positions;
    std::vector<GoMove> next;
};

// On the board given, emptied first: replaying many games on one board saves a
// megabyte of fresh undo space per game.
inline Replay ReplayOnGoBoard(const Node* root, GoBoard& board) {
    Replay replay{root, {}, {}};
    board.Init(ParamFor(19, Rules::japanese));
    for (const Node* node = root->FirstSon(); node != nullptr && int(replay.next.size()) <= kLibraryReplayMoves;
         node = node->FirstSon()) {
        replay.positions.push_back(board.stones);
        replay.next.push_back(node->Move());
        board.Play(node->MovePoint(), node->Move().GetPlayer());
    }
    return replay;
}

inline Replay ReplayOnGoBoard(const Node* root) {
    GoBoard board(ParamFor(19, Rules::japanese));
    return ReplayOnGoBoard(root, board);
}

inline int ColourAt(const BWSet& stones, int row, int column) {
    const Point p = MakePoint(row, column);
    return stones[0].Contains(p) ? kBlack : stones[1].Contains(p) ? kWhite : 0;
}

// Whole-board matches of the position (colours as they stand), at most one per game,
// with the continuation chosen as the search chooses it.
inline std::vector<Found> BruteForceWholeBoard(const std::vector<Replay>& games, const BWSet& searched, int toPlay) {
    std::vector<Found> found;
    for (const Replay& game : games) {
        for (size_t n = 0; n < game.positions.size(); ++n) {
            const BWSet& stones = game.positions[n];
            const Point next = game.next[n].GetPoint();
            if (!IsOnBoard(next, 19) || game.next[n].GetPlayer() != toPlay) continue;
            // Equal stone counts are necessary; the point-by-point test follows.
            if (stones[0].Count() != searched[0].Count() || stones[1].Count() != searched[1].Count()) continue;
            int best = -1, bestZone = 0;
            for (int s = 0; s < 8; ++s) {
                bool same = true;
                int mapped = -1;
                for (int r = 0; r < 19 && same; ++r)
                    for (int c = 0; c < 19 && same; ++c) {
                        int rr = r, cc = c;
                        MapPoint(s, 19, rr, cc);
                        same = ColourAt(searched, r, c) == ColourAt(stones, rr, cc);
                        if (MakePoint(rr, cc) == next) mapped = MakePoint(r, c);
                    }
                if (!same) continue;
                const int zone = PatternZone(mapped, 19);
                if (best < 0 || zone < bestZone || (zone == bestZone && mapped < best)) {
                    best = mapped;
                    bestZone = zone;
                }
            }
            if (best >= 0) {
                found.push_back({game.root, int(n), best});
                break;  // a whole position occurs once in a game that captures nothing back
            }
        }
    }
    return found;
}

}  // namespace library_test
