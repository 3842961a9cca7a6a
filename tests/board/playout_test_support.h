#pragma once
// Helpers for tests of the playout board: positions from diagrams, a plain reference
// board that follows the rules by flood fill, and an independent check of the board's
// own structures.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/board/playout_board.h"

// A diagram: rows from the top, 'X' black, 'O' white, '.' empty; a lowercase letter is
// an empty point named by that letter. Blanks are ignored; the size is the row count.
struct Diagram {
    int size = 0;
    BWSet stones;
    std::map<char, Point> labels;

    explicit Diagram(const char* text);
    Point operator[](char label) const { return labels.at(label); }
};

// A playout board of the diagram's size with its stones set up (SetPosition, no ko).
PlayoutBoard BoardFrom(const Diagram& diagram);

// Rules by brute force on a plain array: the oracle for the fast boards.
class ReferenceBoard {
public:
    explicit ReferenceBoard(int size) : m_size(size) { m_color.fill(kEmpty); }

    // The on-board neighbours of a point, held in place: the flood fills ask for them at
    // every stone, and the board is copied for every move it tries.
    struct NeighborList {
        Point points[4];
        int count = 0;
        const Point* begin() const { return points; }
        const Point* end() const { return points + count; }
    };

    int Size() const { return m_size; }
    StoneColor Color(Point p) const { return m_color[size_t(p)]; }
    void Set(Point p, StoneColor c) { m_color[size_t(p)] = c; }
    bool OnBoard(Point p) const { return IsOnBoard(p, m_size); }
    NeighborList Neighbors(Point p) const;
    // The block of a stone, ascending.
    std::vector<Point> Block(Point p) const;
    // The distinct liberties of a stone's block, ascending.
    std::vector<Point> Liberties(Point p) const;

    // Plays like the playout board (ko point, suicide refused); false when refused.
    // captured receives the captured points, ascending.
    bool Play(Point p, StoneColor c, std::vector<Point>* captured = nullptr);
    // Liberties of the block a stone of c on the empty point p would have after its
    // captures (-1 for a suicide), ignoring ko; whether it captured.
    int LibertiesAfterPlay(Point p, StoneColor c, bool* captures) const;

    int koPoint = 0;

private:
    int m_size;
    std::array<StoneColor, kPointTableSize> m_color;
};

// Recomputes stones, counts, neighbour words and blocks from pointColor and compares
// them with the board's own; empty when all agree.
std::string CheckPlayoutBoard(const PlayoutBoard& board);
// Differences between the stones of a playout board and a reference board; empty when equal.
std::string CompareStones(const PlayoutBoard& board, const ReferenceBoard& reference);
