#pragma once
// The replay of a game's opening as a library search makes it: from the root's stored
// first moves when it has them (on the empty board, without the root's setup; a move on
// an occupied point is skipped but counted), otherwise along the main line, and at most
// kLibraryReplayMoves moves. The search tests its positions; the position index hashes
// the same positions, so that both see the same boards.

#include <algorithm>
#include <cstdint>

#include "core/board/playout_board.h"
#include "core/collection/library_matcher.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

// step() after each position; test(n, nextMove) at each position, n moves played and
// nextMove the move that follows, answers true to end the replay there.
template <class Step, class Test>
void ReplayLibraryOpening(const Node* root, int gameSize, PlayoutBoard& board, Step step, Test test) {
    const GameInfoNode* info = root->AsRoot();
    if (info->HasFirstMoves()) {
        const int32_t* stored = info->FirstMoves();
        const int count = std::min(int(stored[0]), int(GameInfoNode::kFirstMoveCapacity));
        for (int i = 0; i < count && i <= kLibraryReplayMoves; ++i) {
            const int move = stored[i + 1] & 0xFFFF;
            if (test(i, move)) return;
            const Point p = MovePoint(move);
            const int colour = MoveColor(move);
            step();
            if (IsOnBoard(p, gameSize) && !board.IsEmpty(p)) continue;
            if ((colour == kBlack || colour == kWhite) && (IsOnBoard(p, gameSize) || IsSpecialPoint(p)))
                board.Play(PlayoutMove(p, colour));
        }
    } else {
        int n = 0;
        for (const Node* node = root; node != nullptr; node = node->FirstSon()) {
            node->ApplyToBoard(board);
            if (node->HasMove() && ++n > kLibraryReplayMoves) break;
            step();
            const Node* next = node->FirstSon();
            if (next == nullptr || !next->HasMove()) continue;
            const GoMove move = next->Move();
            if (test(n, PlayoutMove(move.GetPoint(), move.GetPlayer()))) return;
        }
    }
}

// The board size of a library game: its SZ, 19 when it has none.
int LibraryGameSize(const Node* root);
