/*
 * Brings board positions and engine answers into forms a test can compare directly: sets of vertex
 * names, and scores as integers.
 */
#include "support/gtp_stones.h"

#include <sstream>

#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/record/game_record.h"

std::string GtpVertex(Point point, int size) {
    // The remainder is the column counted from 1, and rows are counted from the top while GTP
    // counts from the bottom: remainder 4 and quotient 3 on size 19 give "D16".
    return std::string(1, "ABCDEFGHJKLMNOPQRST"[point % kBoardGridWidth - 1]) + std::to_string(size - point / kBoardGridWidth);
}

std::set<std::string> BoardStones(const GoBoard& board, int color) {
    std::set<std::string> stones;
    for (int row = 0; row < board.boardSize; ++row) {
        for (int column = 0; column < board.boardSize; ++column) {
            const Point point = MakePoint(row, column);
            // The colour sits in the low two bits, so the rest is masked off.
            if ((board.pointState[point] & 3) == color) stones.insert(GtpVertex(point, board.boardSize));
        }
    }
    return stones;
}

std::set<std::string> StonesAtNode(Node* node, int color) {
    GoBoard board{GoBoardParam()};
    GameRecord replay(&board);
    replay.SelectNode(node, false, -1);
    return BoardStones(board, color);
}

std::set<std::string> AnswerVertices(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> vertices;
    for (std::string word; in >> word;) vertices.insert(word);
    return vertices;
}

int Sixteenths(const std::string& score) {
    // "B+6.5" gives 104 and "W+2.5" gives -40; "0" is too short to hold a margin.
    if (score.size() < 3) return 0;
    const int value = int(std::stod(score.substr(2)) * 16);
    return score[0] == 'B' ? value : -value;
}
