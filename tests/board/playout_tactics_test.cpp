/*
 * Checks the playout board's questions about a single point: whether it is an eye, how near the
 * edge it is, whether a move there is a self-atari, and whether a neighbouring point would be the
 * better move. Most tests walk a table of small diagrams, build a board from each and ask about
 * the point lettered 'a'. Self-atari is also compared with a slower reference count on random
 * positions. The three correction tests share one row type and one way of checking the output
 * point.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/board/playout_board.h"
#include "playout_test_support.h"

namespace {

// eye is the answer of the strict test and tolerant that of the looser one, which accepts one more
// opposing diagonal.
struct EyeCase {
    const char* name;
    const char* diagram;  // the point asked about is 'a'
    StoneColor color;
    bool eye;
    bool tolerant;
};

// All orthogonal neighbours must be own stones; after that the opposing diagonals decide. The
// strict test allows none in a corner or on an edge and one inside. The tolerant test allows one
// in a corner or on an edge and two inside.
const EyeCase kEyes[] = {
    {"corner between two stones", "a X . . .\nX . . . .\n. . . . .\n. . . . .\n. . . . .", kBlack, true, true},
    {"corner with an opposing diagonal", "a X . . .\nX O . . .\n. . . . .\n. . . . .\n. . . . .", kBlack, false, true},
    {"edge with one opposing diagonal", "X a X . .\nO X . . .\n. . . . .\n. . . . .\n. . . . .", kBlack, false, true},
    {"edge with two opposing diagonals", "X a X . .\nO X O . .\n. . . . .\n. . . . .\n. . . . .", kBlack, false, false},
    {"interior, no opposing diagonal", ". X . . .\nX a X . .\n. X . . .\n. . . . .\n. . . . .", kBlack, true, true},
    {"interior, one opposing diagonal", ". X . . .\nX a X . .\n. X O . .\n. . . . .\n. . . . .", kBlack, true, true},
    {"interior, two opposing diagonals", ". X O . .\nX a X . .\n. X O . .\n. . . . .\n. . . . .", kBlack, false, true},
    {"interior, three opposing diagonals", ". X O . .\nX a X . .\nO X O . .\n. . . . .\n. . . . .", kBlack, false, false},
    {"an empty orthogonal neighbour", ". X . . .\nX a . . .\n. X . . .\n. . . . .\n. . . . .", kBlack, false, false},
    {"an opposing orthogonal neighbour", ". X . . .\nX a O . .\n. X . . .\n. . . . .\n. . . . .", kBlack, false, false},
    {"eye of the other colour", ". X . . .\nX a X . .\n. X . . .\n. . . . .\n. . . . .", kWhite, false, false},
    {"white eye", ". O . . .\nO a O . .\n. O X . .\n. . . . .\n. . . . .", kWhite, true, true},
};

TEST(PlayoutTactics, Eyes) {
    for (const EyeCase& c : kEyes) {
        SCOPED_TRACE(c.name);
        const Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        EXPECT_EQ(board.IsEye(d['a'], c.color), c.eye);
        EXPECT_EQ(board.IsEyeTolerant(d['a'], c.color), c.tolerant);
    }
}

// Here the colour is a result and not an argument: it is taken from the stones around the point.
TEST(PlayoutTactics, OneColourEye) {
    // written is the colour expected in the output even when the answer is false. One colour
    // around gives that colour, while both colours or no stones give kEmpty. Up to two empty
    // neighbours are accepted, but three are not.
    struct Row { const char* name; const char* diagram; bool answer; StoneColor written; };
    const Row rows[] = {
        {"white eye", ". O . .\nO a O .\n. O . .\n. . . .", true, kWhite},
        {"two empty neighbours still count", ". X . .\n. a X .\n. . . .\n. . . .", true, kBlack},
        {"three empty neighbours", ". X . .\n. a . .\n. . . .\n. . . .", false, kBlack},
        {"edge with an opposing diagonal", "X a X .\nO X . .\n. . . .\n. . . .", false, kBlack},
        {"interior with an opposing diagonal", ". X . .\nX a X .\n. X O .\n. . . .", true, kBlack},
        {"both colours around", ". X . .\nO a X .\n. X . .\n. . . .", false, kEmpty},
        {"no stone around", ". . . .\n. a . .\n. . . .\n. . . .", false, kEmpty},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Diagram d(r.diagram);
        const PlayoutBoard board = BoardFrom(d);
        StoneColor out = kEmpty;
        EXPECT_EQ(board.IsOneColourEye(d['a'], &out), r.answer);
        EXPECT_EQ(out, r.written);
    }
}

TEST(PlayoutTactics, EdgeBonus) {
    const PlayoutBoard board(9);
    struct Row { Point p; int bonus; };
    // The far sides are included, as (8, 8) and (4, 8), so a bonus that looked only at row or
    // column 0 would fail. The second line already gets nothing.
    const Row rows[] = {{MakePoint(0, 0), 5}, {MakePoint(8, 8), 5}, {MakePoint(0, 4), 3},
                        {MakePoint(4, 8), 3}, {MakePoint(1, 1), 0}, {MakePoint(4, 4), 0}};
    for (const Row& r : rows) EXPECT_EQ(board.EdgeBonus(r.p), r.bonus) << r.p;
}

struct SelfAtariCase {
    const char* name;
    const char* diagram;
    StoneColor color;
    bool selfAtari;
};

// The rows separate a lone stone from one that joins a block. A lone stone that captures is not a
// self-atari even with one liberty left, but a joined block is judged by its liberties after the
// capture. Taking one stone in "O a X O" leaves white just the captured point, while taking the
// two-stone block leaves two liberties.
const SelfAtariCase kSelfAtari[] = {
    {"two empty neighbours next to blocks in atari", "O X O X .\nO X a . .\n. O . . .\n. . . . .\n. . . . .", kBlack, false},
    {"lone stone capturing keeps one liberty", ". . O . . .\n. O X O . .\n. X a X . .\n. . X . . .\n. . . . . .\n. . . . . .", kWhite, false},
    {"lone stone with one liberty", ". X . . .\n. a X . .\n. X . . .\n. . . . .\n. . . . .", kWhite, true},
    {"joins a block whose other liberty is x", "a X O . .\nX X O . .\nO x O . .\n. . . . .\n. . . . .", kBlack, true},
    {"joins a block with two other liberties", "a X O . .\nX X . . .\nO . O . .\n. . . . .\n. . . . .", kBlack, false},
    {"capture of one stone gives the only liberty", "O a X O . .\nX X O . . .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .", kWhite, true},
    {"capture of a two-stone block touching the own block", "O a X O . .\nO O X O . .\nX X O . . .\n. . . . . .\n. . . . . .\n. . . . . .", kWhite, false},
    {"capture plus another liberty", "O a X O . .\n. X O . . .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .", kWhite, false},
    {"suicide", ". X . . .\nX a X . .\n. X . . .\n. . . . .\n. . . . .", kWhite, true},
};

TEST(PlayoutTactics, SelfAtari) {
    for (const SelfAtariCase& c : kSelfAtari) {
        SCOPED_TRACE(c.name);
        const Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        // Checks the board built from the diagram first, so a badly built position is not mistaken
        // for a wrong self-atari answer.
        ASSERT_EQ(CheckPlayoutBoard(board), "");
        EXPECT_EQ(board.IsSelfAtari(d['a'], c.color), c.selfAtari);
    }
}

// On random positions: a move that joins own stones is a self-atari exactly when the
// block it makes keeps at most one liberty after its captures; a lone stone that
// captures never is.
TEST(PlayoutTactics, SelfAtariAgreesWithTheReference) {
    int yes = 0, no = 0;
    for (int size : {5, 9, 13}) {
        // The seed depends on the size alone, and the generator runs on through the six games, so
        // they differ but can be repeated.
        std::mt19937 random(5 + size);
        for (int game = 0; game < 6; ++game) {
            PlayoutBoard board(size);
            for (int turn = 0; turn < 2 * size * size; ++turn) {
                const Point p = MakePoint(int(random() % size), int(random() % size));
                // An occupied point or a refused move just uses up the turn. The order matters:
                // Play is tried only on an empty point, and the full check below runs only after a
                // move was accepted.
                if (board.pointColor[p] != kEmpty || !board.Play(PlayoutMove(p, board.toPlay))) continue;
                // The reference is rebuilt from the stones after each move, so it cannot inherit
                // an error from the board's own running state.
                ReferenceBoard reference(size);
                for (Point q = 0; q < kPointTableSize; ++q)
                    if (IsOnBoard(q, size)) reference.Set(q, board.pointColor[q]);
                // The point numbers also cover places off the board, so each one is filtered
                // before use.
                for (Point q = 0; q < kPointTableSize; ++q) {
                    if (!IsOnBoard(q, size) || board.pointColor[q] != kEmpty) continue;
                    // Both colours are asked about, whoever is to play, because the answer is
                    // about liberties and not about whose turn it is.
                    for (StoneColor c : {kBlack, kWhite}) {
                        bool captures = false;
                        const int libs = reference.LibertiesAfterPlay(q, c, &captures);
                        // Lone means that no orthogonal neighbour has the same colour, so the new
                        // stone forms a block by itself.
                        const bool lone = board.OrthogonalOfKind(q, c) == 0;
                        // Zero liberties count as a self-atari too, so suicide gives true. The
                        // exception needs both conditions: a capturing stone that joins a block is
                        // still judged by its liberties.
                        const bool expected = (lone && captures) ? false : libs <= 1;
                        ASSERT_EQ(board.IsSelfAtari(q, c), expected)
                            << "size " << size << " point " << q << " colour " << c;
                        (expected ? yes : no)++;
                    }
                }
            }
        }
    }
    // Agreement would mean little if just one answer had ever come up.
    EXPECT_GT(yes, 0);
    EXPECT_GT(no, 0);
}

// In rows that propose nothing, 'b' may still mark the neighbour that was turned down, but its
// value is not compared.
struct CorrectionCase {
    const char* name;
    const char* diagram;  // 'a' the chosen point, 'b' the expected proposal when there is one
    StoneColor color;
    bool proposes;
};

// The move shifts from 'a' to its one empty neighbour 'b' when own stones close off the other
// sides. It stays when 'b' has more own neighbours than 'a', as in the fourth row with three
// against two. In the last row black at 'b' would join the ring and leave 'a' as its one liberty,
// a self-atari.
const CorrectionCase kAtLiberty[] = {
    {"interior point at the end of a hole", ". . . . . . .\n. X X X . . .\n. X a b . . .\n. X X X . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kBlack, true},
    {"first-line point", "X a X . .\nX b X . .\n. . . . .\n. . . . .\n. . . . .", kBlack, true},
    {"first-line point with too few own stones around", "X a X . .\n. b . . .\n. . . . .\n. . . . .\n. . . . .", kBlack, false},
    {"liberty with more own neighbours", "X a X . .\nX b X . .\n. X . . .\n. . . . .\n. . . . .", kBlack, false},
    {"two empty neighbours", ". . . . . .\n. X X . . .\n. X a b . .\n. X . . . .\n. . . . . .\n. . . . . .", kBlack, false},
    {"only two own neighbours inside", ". X X X . .\n. O a b . .\n. X X X . .\n. . . . . .\n. . . . . .\n. . . . . .", kBlack, false},
    {"liberty would be a self-atari", ". O O O . . .\nO X X X O . .\nO X a b X O .\nO X X X O . .\n. O O O . . .\n. . . . . . .\n. . . . . . .", kBlack, false},
};

TEST(PlayoutTactics, CorrectMoveAtLiberty) {
    for (const CorrectionCase& c : kAtLiberty) {
        SCOPED_TRACE(c.name);
        const Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        // The start value lies far outside the board's point numbers, so the check below can tell
        // an output left alone from one that was written.
        Point out = 12345;
        EXPECT_EQ(board.CorrectMoveAtLiberty(d['a'], c.color, &out), c.proposes);
        EXPECT_EQ(out, c.proposes ? d['b'] : 12345);
    }
}

// 'a', 'b' and 'c' lie in a line, and the proposal is the middle point 'b'. It depends on both
// ends: 'a' must have one empty neighbour and fewer than two opposing diagonals, and 'c' must be
// closed in without touching the other colour. The first two rows differ in the colour argument
// alone and expect the same answer.
const CorrectionCase kNearLiberty[] = {
    {"end of a straight three-point space", ". X X X X X .\nX a b c X . .\n. X X X X X .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kBlack, true},
    {"the colour argument is not read", ". X X X X X .\nX a b c X . .\n. X X X X X .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kWhite, true},
    {"far end touches the other colour", ". X X X X X .\nX a b c O . .\n. X X X X X .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kBlack, false},
    {"two opposing diagonals", ". . . . . . . .\n. O X X X X X .\n. X a b c X . .\n. O X X X X X .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .\n. . . . . . . .", kBlack, false},
    {"far end too open", ". X X X . . .\nX a b c . . .\n. X X . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kBlack, false},
    {"two empty neighbours", ". X X X X X .\n. a b c X . .\n. X X X X X .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n. . . . . . .", kBlack, false},
};

TEST(PlayoutTactics, CorrectMoveNearLiberty) {
    for (const CorrectionCase& c : kNearLiberty) {
        SCOPED_TRACE(c.name);
        const Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        Point out = 12345;
        EXPECT_EQ(board.CorrectMoveNearLiberty(d['a'], c.color, &out), c.proposes);
        // A refusal must leave the output as it was, so a caller's earlier value survives.
        EXPECT_EQ(out, c.proposes ? d['b'] : 12345);
    }
}

// With an own block beside 'a', the proposal is that block's other liberty, provided it has just
// two and playing there is not a self-atari. In the third row 'b' has opposing stones on three
// sides, so black there would keep only 'a'. With no own neighbour, the empty neighbour is
// proposed if it has open space itself.
const CorrectionCase kOtherLiberty[] = {
    {"own block with two liberties", ". . O . .\n. a X b .\n. O X O .\n. . O . .\n. . . . .", kBlack, true},
    {"own block with three liberties", ". . . . .\n. a X . .\n. . X O .\n. . O . .\n. . . . .", kBlack, false},
    {"other liberty would be a self-atari", ". . O O .\n. a X b O\n. O X O .\n. . O . .\n. . . . .", kBlack, false},
    {"no own neighbour, open neighbour", ". O . . .\nO a b . .\n. O . . .\n. . . . .\n. . . . .", kBlack, true},
    {"no own neighbour, closed neighbour", ". O O . .\nO a b O .\n. O O . .\n. . . . .\n. . . . .", kBlack, false},
};

// In the first row black's two stones have 'a' and 'b' as their liberties, so asking at 'a' must
// give 'b', a point that is not next to 'a'.
TEST(PlayoutTactics, CorrectMoveToOtherLiberty) {
    for (const CorrectionCase& c : kOtherLiberty) {
        SCOPED_TRACE(c.name);
        const Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        Point out = 12345;
        EXPECT_EQ(board.CorrectMoveToOtherLiberty(d['a'], c.color, &out), c.proposes);
        EXPECT_EQ(out, c.proposes ? d['b'] : 12345);
    }
}

}  // namespace
