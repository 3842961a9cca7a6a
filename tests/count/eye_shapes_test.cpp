// The count of the shapes every Go player knows, each the only eye space of a group at the
// end of a game, with the group's opponent to move: alone inside a living wall with
// outside liberties, in the centre, on the side or in the corner, and embedded in a 19 by
// 19 position as the eye space of a group of 15 stones or more. Each row gives the status
// Go theory gives the shape; where GNU Go's owl (level 10) says otherwise, the row says
// so and which one the count follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

enum class Where { centre, side, corner };

// A shape: rows separated by '|'; '.' an empty point of the space, 'x' an opponent stone in
// it, 'o' a stone of the group's in it; ' ' no point of the space.
struct ShapeRow {
    const char* name;
    const char* shape;
    Where where;
    int outsideLiberties;  // of the wall; -1 for all the points around it
    bool lives;            // with the opponent to move
    const char* owl;       // where GNU Go's owl differs, what it says; else null
};

// The group's colour is White ('O'), the opponent's Black ('X').
struct Position {
    int size = 0;
    std::vector<std::string> rows;  // 'X', 'O', '.'
    std::vector<std::pair<int, int>> group;     // the group's stones
    std::vector<std::pair<int, int>> inside;    // the opponent's stones in the space
    std::string Diagram() const {
        std::string text;
        for (const std::string& row : rows) {
            for (char c : row) text += std::string(1, c) + " ";
            text += "\n";
        }
        return text;
    }
};

struct Cells {
    std::vector<std::pair<int, int>> space, inside, own;
};

Cells ParseShape(const char* shape, int top, int left) {
    Cells cells;
    int r = 0, c = 0;
    for (const char* ch = shape; *ch; ++ch) {
        if (*ch == '|') {
            ++r;
            c = 0;
            continue;
        }
        const std::pair<int, int> at{top + r, left + c};
        if (*ch == '.' || *ch == 'x' || *ch == 'o') cells.space.push_back(at);
        if (*ch == 'x') cells.inside.push_back(at);
        if (*ch == 'o') cells.own.push_back(at);
        ++c;
    }
    return cells;
}

std::pair<int, int> ShapeSize(const char* shape) {
    int rows = 1, width = 0, c = 0;
    for (const char* ch = shape; *ch; ++ch) {
        if (*ch == '|') {
            ++rows;
            c = 0;
            continue;
        }
        width = std::max(width, ++c);
    }
    return {rows, width};
}

// The shape placed on a board of `size`: the group's wall around it (every point next to
// it, diagonals too), then `outsideLiberties` empty points around the wall, the rest the
// opponent's (`embedded` false: all stones but two eyes; true: a 19 by 19 position in which
// the opponent's stones close the group in with open ground of the opponent's beyond, and
// the group's colour has its own area on the right; the group has a tail of stones there
// to make it 15 stones or more).
Position Place(const ShapeRow& row, bool embedded) {
    Position pos;
    pos.size = embedded ? 19 : 13;
    const int size = pos.size;
    const auto [height, width] = ShapeSize(row.shape);
    int top = 0, left = 0;
    switch (row.where) {
        case Where::corner:
            break;
        case Where::side:
            left = embedded ? 4 : (size - width) / 2;
            break;
        case Where::centre:
            top = embedded ? 6 : (size - height) / 2;
            left = embedded ? 4 : (size - width) / 2;
            break;
    }
    const Cells cells = ParseShape(row.shape, top, left);
    enum Kind { none, space, wall, ring, enclosure };
    std::vector<std::vector<int>> kind(size, std::vector<int>(size, none));
    auto on = [&](int r, int c) { return r >= 0 && c >= 0 && r < size && c < size; };
    for (auto [r, c] : cells.space) kind[r][c] = space;
    for (auto [r, c] : cells.space) {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (on(r + dr, c + dc) && kind[r + dr][c + dc] == none) kind[r + dr][c + dc] = wall;
            }
        }
    }
    if (embedded) {
        // A tail from the wall to the right, along the shape's middle row.
        int r = top + height / 2, c = left + width;
        while (c < size && kind[r][c] != none) ++c;
        int count = 0;
        for (int rr = 0; rr < size; ++rr) {
            for (int cc = 0; cc < size; ++cc) count += kind[rr][cc] == wall;
        }
        for (; count < 16 && c < 12; ++c, ++count) kind[r][c] = wall;
    }
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<std::pair<int, int>> ringPoints;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            if (kind[r][c] != none) continue;
            for (const auto& s : steps) {
                if (on(r + s[0], c + s[1]) && kind[r + s[0]][c + s[1]] == wall) {
                    kind[r][c] = ring;
                    ringPoints.push_back({r, c});
                    break;
                }
            }
        }
    }
    // The liberties kept are the ring's points farthest along from the group's corner.
    std::stable_sort(ringPoints.begin(), ringPoints.end(),
                     [](const auto& a, const auto& b) { return a.first + a.second > b.first + b.second; });
    if (row.outsideLiberties >= 0) {
        for (size_t i = size_t(row.outsideLiberties); i < ringPoints.size(); ++i) {
            kind[ringPoints[i].first][ringPoints[i].second] = enclosure;
        }
    }
    pos.rows.assign(size, std::string(size, '.'));
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            char& at = pos.rows[r][c];
            switch (kind[r][c]) {
                case wall:
                    at = 'O';
                    pos.group.push_back({r, c});
                    break;
                case ring:
                    at = '.';
                    break;
                case enclosure:
                    at = 'X';
                    break;
                case space:
                    at = '.';
                    break;
                default:
                    at = embedded ? '.' : 'X';
            }
        }
    }
    for (auto [r, c] : cells.inside) {
        pos.rows[r][c] = 'X';
        pos.inside.push_back({r, c});
    }
    for (auto [r, c] : cells.own) {
        pos.rows[r][c] = 'O';
        pos.group.push_back({r, c});
    }
    if (!embedded) {
        // Two eyes for the opponent's stones, far from the group.
        pos.rows[size - 1][size - 1] = '.';
        pos.rows[size - 1][size - 3] = '.';
        return pos;
    }
    // The opponent closes the group in: its stones on every point next to the group's area
    // that is still open, and its wall on column 13; the group's colour has the right side,
    // behind a wall of its own on column 14.
    std::vector<std::string> rows = pos.rows;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < 13; ++c) {
            if (rows[r][c] != '.' || kind[r][c] != none) continue;
            bool near = false;
            for (int dr = -1; dr <= 1 && !near; ++dr) {
                for (int dc = -1; dc <= 1 && !near; ++dc) {
                    near = on(r + dr, c + dc) && (kind[r + dr][c + dc] == ring || kind[r + dr][c + dc] == wall);
                }
            }
            if (near) pos.rows[r][c] = 'X';
        }
        pos.rows[r][13] = 'X';
        pos.rows[r][14] = 'O';
    }
    return pos;
}

// Where the shape sits, for the rows' names.
const char* WhereName(Where where) {
    return where == Where::corner ? "corner" : where == Where::side ? "side" : "centre";
}

const ShapeRow kShapes[] = {
    // Three points: one eye with the opponent's stone on the middle point.
    {"straight three", "...", Where::centre, -1, false, nullptr},
    {"straight three", "...", Where::side, -1, false, nullptr},
    {"straight three", "...", Where::corner, -1, false, nullptr},
    {"bent three", "..|. ", Where::centre, -1, false, nullptr},
    {"bent three", "..|. ", Where::corner, -1, false, nullptr},
    // Four points.
    {"straight four", "....", Where::centre, -1, true, nullptr},
    {"straight four", "....", Where::side, -1, true, nullptr},
    {"straight four", "....", Where::corner, -1, true, nullptr},
    {"bent four", "...|.  ", Where::centre, -1, true, nullptr},
    {"bent four", "...|.  ", Where::side, -1, true, nullptr},
    {"square four", "..|..", Where::centre, -1, false, nullptr},
    {"square four", "..|..", Where::side, -1, false, nullptr},
    {"square four", "..|..", Where::corner, -1, false, nullptr},
    {"pyramid four", "...| . ", Where::centre, -1, false, nullptr},
    {"pyramid four", "...| . ", Where::side, -1, false, nullptr},
    {"pyramid four", ". |..|. ", Where::corner, -1, false, nullptr},
    // Five points.
    {"bulky five", "..|..|. ", Where::centre, -1, false, nullptr},
    {"bulky five", "..|..|. ", Where::side, -1, false, nullptr},
    {"bulky five", "...|.. ", Where::corner, -1, false, nullptr},
    {"crossed five", " . |...| . ", Where::centre, -1, false, nullptr},
    {"crossed five", " . |...| . ", Where::side, -1, false, nullptr},
    {"straight five", ".....", Where::centre, -1, true, nullptr},
    {"bent five (L)", "....|.   ", Where::centre, -1, true, nullptr},
    {"bent five (L)", "....|.   ", Where::corner, -1, true, nullptr},
    // Six points.
    {"rabbity six", " . |...|.. ", Where::centre, -1, false, nullptr},
    {"rabbity six", " . |...|.. ", Where::side, -1, false, nullptr},
    {"rectangular six", "...|...", Where::centre, -1, true, nullptr},
    {"rectangular six", "...|...", Where::side, -1, true, nullptr},
    {"rectangular six", "...|...", Where::corner, -1, true, nullptr},
    {"rectangular six, no outside liberty", "...|...", Where::corner, 0, false, nullptr},
    // The opponent takes the ko first and, no threats being left, keeps it.
    {"rectangular six, one outside liberty", "...|...", Where::corner, 1, false,
     "critical (a ko the attacker takes first); its final status keeps the group alive"},
    {"rectangular six, two outside liberties", "...|...", Where::corner, 2, true, nullptr},
    {"rectangular six, three outside liberties", "...|...", Where::corner, 3, true, nullptr},
    // Nine points and more.
    {"square nine", "...|...|...", Where::centre, -1, true, nullptr},
    {"square nine", "...|...|...", Where::corner, -1, true, nullptr},
    {"twelve points", "....|....|....", Where::centre, -1, true, nullptr},
    // Nakade: the opponent's stones fill the space but for its vital point.
    {"nakade of two", "xx.", Where::centre, -1, false, nullptr},
    {"nakade of three", "xx|x.", Where::centre, -1, false, nullptr},
    {"nakade of three in a bent three", "x.|x ", Where::centre, -1, false, nullptr},
    {"nakade of four", "xx|xx|. ", Where::centre, -1, false, nullptr},
    {"nakade of five", " x |xxx|.x ", Where::centre, -1, false, nullptr},
    {"nakade of six", " x |xxx|xx.", Where::centre, -1, false, nullptr},
    // Two stones at the end of a straight four become a straight three when the opponent
    // adds a third; one stone there is taken and leaves two eyes.
    {"two stones at the end of a straight four", "xx..", Where::centre, -1, false, nullptr},
    {"one stone at the end of a straight four", "x...", Where::centre, -1, true, nullptr},
    // Four stones each alone on an arm of the crossed five: taken at the middle, they leave
    // four eyes.
    {"four stones on the arms of a crossed five", " x |x.x| x ", Where::centre, -1, true, nullptr},
};

class EyeShapesTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }

    // The dead stones that the count marks once both have passed.
    PointSet DeadAtTheEnd(const Position& pos) {
        auto board = BoardFromDiagram(pos.Diagram().c_str(), Rules::japanese);
        EXPECT_TRUE(board->Play(kPass, 1));
        EXPECT_TRUE(board->Play(kPass, 2));
        Node* node = NewRoot()->NewFirstSon(false);
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return dead;
    }
};

TEST_F(EyeShapesTest, EveryShapeCountsAsGoTheoryHasItWithTheOpponentToMove) {
    for (const ShapeRow& row : kShapes) {
        for (bool embedded : {false, true}) {
            const Position pos = Place(row, embedded);
            SCOPED_TRACE(std::string(row.name) + ", " + WhereName(row.where) + (embedded ? ", embedded" : ", alone") +
                         "\n" + pos.Diagram());
            PointSet expected;
            for (auto [r, c] : row.lives ? pos.inside : pos.group) expected.Add(MakePoint(r, c));
            EXPECT_EQ(VerticesText(DeadAtTheEnd(pos), pos.size), VerticesText(expected, pos.size));
        }
    }
}

}  // namespace
