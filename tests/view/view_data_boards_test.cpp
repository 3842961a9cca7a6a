/*
 * Builds views from a rules board, a playout board and a scoring position, and compares their flag
 * words with a diagram or a table of expected flags. A board is set up from a diagram, changed by
 * moves where the case needs it, and handed to the ViewData constructor; the territory case fills
 * an existing view through SetFromTerritory instead. Several comparisons run over the whole point
 * table, so flags that stray into cells off the board fail too. Only the playout board adds
 * Illegal, and it does so for the side to move.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/board_test_support.h"
#include "board/playout_test_support.h"
#include "core/board/go_board.h"
#include "core/board/territory.h"
#include "core/board/playout_board.h"
#include "core/view/view_data.h"
#include "view_test_points.h"

namespace {

using namespace PointFlag;

// The flag words of a diagram (see ContentFromDiagram), cell by cell.
void ExpectFlagsOfDiagram(const ViewData& data, const char* diagram) {
    // The diagram goes through the same content type, so the comparison covers whole flag words,
    // Empty and Visible included, and not just the stones.
    const ViewData want = ContentFromDiagram(diagram);
    // A failed assertion leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_EQ(data.BoardSize(), want.BoardSize());
    for (int p = 0; p < kPointTableSize; ++p) EXPECT_EQ(data.Flags(p), want.Flags(p)) << "point " << p;
}

// The stone at row 1, column 2 has its last liberty at the point White plays, so it goes and the
// move is no suicide. Black could not retake there at once, yet the expected diagram has a plain
// empty point: a view of the rules board carries no ko mark.
TEST(ViewDataFromBoards, RulesBoardAfterACapture) {
    auto board = BoardFromDiagram(". X O . .\n"
                                  "X . X O .\n"
                                  ". X O . .\n"
                                  ". . . . .\n"
                                  ". . . . .");
    // White takes the black stone in the middle.
    ASSERT_TRUE(board->Play(MakePoint(1, 1), kWhite));
    const ViewData data(*board);
    ExpectFlagsOfDiagram(data, ". X O . .\n"
                               "X O . O .\n"
                               ". X O . .\n"
                               ". . . . .\n"
                               ". . . . .");
    EXPECT_EQ(data.ViewRect(), data.FullRect());
    // Rectangle sides count from 1 and include the last line, so a board of five lines ends at 5
    // and not at 4.
    EXPECT_EQ(data.FullRect().m_right, 5);
}

TEST(ViewDataFromBoards, PlayoutBoardMarksKoAndSuicide) {
    // White takes at a and Black takes back at b: a is the ko point. The corner is
    // Black's eye and c White's; the marks are those of the side to move.
    const Diagram d(". X O . .\n"
                    "X a b O .\n"
                    ". X O . .\n"
                    ". . . O .\n"
                    ". . O c O");
    // The letters in the diagram are empty points that the test looks up by name.
    PlayoutBoard board = BoardFrom(d);
    ASSERT_TRUE(board.Play(PlayoutMove(d['a'], kWhite)));
    // The white stone at a has b as its only liberty, so this move takes it and leaves a empty.
    ASSERT_TRUE(board.Play(PlayoutMove(d['b'], kBlack)));
    // The marks depend on the side to move, so this must hold before the view is built.
    ASSERT_EQ(board.toPlay, kWhite);
    // White to move: the ko point and the corner are barred.
    ExpectFlagsOfDiagram(ViewData(board), "! X O . .\n"
                                          "X ! X O .\n"
                                          ". X O . .\n"
                                          ". . . O .\n"
                                          ". . O . O");
    // Black to move, the ko gone after the pass: only c is barred.
    ASSERT_TRUE(board.Play(PlayoutMove(kPass, kWhite)));
    // The pass lifts the ko and turns the move over to Black. The corner is now an ordinary point,
    // while at c all three neighbours are white stones with liberties elsewhere, so a black stone
    // there would be suicide.
    ASSERT_EQ(board.toPlay, kBlack);
    // Remembered before the view is built, so that the checks below can tell whether working out
    // the mark at c changed the board.
    const int colourBefore = board.pointColor[d['c']];
    ExpectFlagsOfDiagram(ViewData(board), ". X O . .\n"
                                          "X . X O .\n"
                                          ". X O . .\n"
                                          ". . . O .\n"
                                          ". . O ! O");
    EXPECT_EQ(board.pointColor[d['c']], colourBefore);
    EXPECT_EQ(CheckPlayoutBoard(board), "") << "building the view leaves the board as it was";
}

TEST(ViewDataFromBoards, BothBoardsAgreeOnStones) {
    auto rules = BoardFromDiagram("X O . . . . .\n"
                                  ". X O . . . .\n"
                                  ". . . . . . .\n"
                                  ". . . X . . .\n"
                                  ". . . . . . .\n"
                                  ". . . . . O .\n"
                                  ". . . . . . X");
    PlayoutBoard playout(7);
    playout.SetPosition(rules->stones, 0);
    const ViewData a(*rules), b(playout);
    // Illegal is masked out on the playout side only: if the rules board ever set it, this
    // comparison would fail.
    for (int p = 0; p < kPointTableSize; ++p) ASSERT_EQ(a.Flags(p), b.Flags(p) & ~Illegal) << p;
    ViewData copy = b;
    // The copy must hold exactly these two bits, which also shows that a stone carries neither
    // Empty nor Illegal.
    EXPECT_EQ(copy.Flags(MakePoint(0, 0)), Black | Visible);
}

// One point of a block is given and the marks must reach the whole block, connected along lines
// and not diagonally: the stone at row 2, column 0 touches the group above only at a corner and
// stays alone.
TEST(ViewDataBlocks, MarksAndLabelsOnWholeBlocks) {
    auto board = BoardFromDiagram("X X . O O\n"
                                  ". X . O .\n"
                                  "X . . . .\n"
                                  ". . . . .\n"
                                  ". . . . .");
    struct Case {
        const char* name;
        Point point;
        // Left empty when the given point has no stone; then neither flags nor labels may change.
        std::vector<Point> block;
    };
    const Case cases[] = {
        {"three black stones", MakePoint(1, 1), {MakePoint(0, 0), MakePoint(0, 1), MakePoint(1, 1)}},
        {"a single stone", MakePoint(2, 0), {MakePoint(2, 0)}},
        {"white stones", MakePoint(0, 4), {MakePoint(0, 3), MakePoint(0, 4), MakePoint(1, 3)}},
        {"an empty point", MakePoint(2, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(*board);
        // Kept to show that the marks are added to the flags already there and that other points
        // stay untouched.
        const ViewData before = data;
        data.OrFlagsOnBlock(*board, c.point, Triangle | Dim);
        data.SetLabelOnBlock(*board, c.point, String8("K"));
        PointSet block;
        for (Point p : c.block) block.Add(p);
        for (int p = 0; p < kPointTableSize; ++p) {
            const bool in = block.Contains(p);
            ASSERT_EQ(data.Flags(p), before.Flags(p) | (in ? Triangle | Dim : 0)) << p;
            ASSERT_EQ(data.Label(p), String8(in ? "K" : "")) << p;
        }
        // The same letter on three stones still sets a single bit: K lies ten places after A, so
        // the value is 1 shifted left by 10.
        EXPECT_EQ(data.m_usedLetters, c.block.empty() ? 0u : uint64_t(1) << ('K' - 'A'));
    }
}

}  // namespace

namespace {

// Covers how each point set of a Territory turns into flags, which of them depend on the dots
// argument, and where the outline of an area runs.
TEST(ViewDataTerritory, FlagsFromAScoringPosition) {
    // 5x5: Black owns the two left columns (a white stone dead inside), White the two
    // right ones (a black stone dead inside); the middle column is neutral.
    const int size = 5;
    auto at = [](const char* text) { return At(text, 5); };
    Territory t;
    for (const char* p : {"C1", "C2", "C4"}) t.stones[0].Add(at(p));
    t.stones[0].Add(at("E5"));
    for (const char* p : {"C3", "C5", "A1"}) t.stones[1].Add(at(p));
    for (int row = 1; row <= 5; ++row) {
        for (const char* column : {"A", "B"}) t.territory[0].Add(at((std::string(column) + char('0' + row)).c_str()));
        for (const char* column : {"D", "E"}) t.territory[1].Add(at((std::string(column) + char('0' + row)).c_str()));
    }
    t.ty.Add(at("B2"));
    t.tz.Add(at("C3"));
    t.marks[0].Add(at("C4"));
    t.marks[1].Add(at("D4"));
    t.tc.Add(at("B4"));
    t.tp.Add(at("D2"));
    t.dMarks.Add(at("A1"));
    t.dMarks.Add(at("E5"));
    // The expected flags of this point lack Minus as well, so a mark outside both territories
    // leaves no trace at all.
    t.dMarks.Add(at("C2"));  // in no territory: no dot
    t.pairMarks[0].Add(at("C1"));
    t.pairMarks[1].Add(at("D1"));

    struct Case {
        const char* point;
        PointFlags plain;  // without dots
        PointFlags dots;   // added with dots
    };
    // Edges appear where ownership changes between neighbours. B has EdgeRight and D has EdgeLeft,
    // the neutral column C between them has both, and column A has none at the border of the
    // board.
    const Case cases[] = {
        {"A1", White | Visible | TerritoryBlack | Minus, BlackDot},
        {"E5", Black | Visible | TerritoryWhite | Minus, WhiteDot},
        {"A3", Empty | Visible | TerritoryBlack, 0},
        {"B3", Empty | Visible | TerritoryBlack | EdgeRight, 0},
        {"B2", Empty | Visible | TerritoryBlack | TerritoryY | EdgeRight, 0},
        {"B4", Empty | Visible | TerritoryBlack | EdgeRight, RedDot},
        {"D2", Empty | Visible | TerritoryWhite | EdgeLeft, OrangeDot},
        {"D4", Empty | Visible | TerritoryWhite | EdgeLeft | SmallWhite, 0},
        {"C3", White | Visible | EdgeLeft | EdgeRight | MarkTZ, 0},
        {"C4", Black | Visible | EdgeLeft | EdgeRight | SmallBlack, 0},
        {"C2", Black | Visible | EdgeLeft | EdgeRight, 0},
        {"C1", Black | Visible | EdgeLeft | EdgeRight | Background17, 0},
        {"D1", Empty | Visible | TerritoryWhite | EdgeLeft | Background18, 0},
    };
    for (bool withDots : {false, true}) {
        ViewData data(size);
        // Stale content at A1, which the refill has to remove: the label, its letter bit, the
        // number and the red cross, which is missing from the expected flags of A1.
        data.SetLabelAt(at("A1"), String8("K"));
        data.m_numbers[at("A1")] = 3;
        data.m_flags[at("A1")] = RedCross;
        data.SetFromTerritory(t, withDots);
        EXPECT_TRUE(data.Label(at("A1")).IsEmpty());
        EXPECT_EQ(data.Number(at("A1")), 0);
        EXPECT_EQ(data.m_usedLetters, 0u);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.point << (withDots ? " with dots" : ""));
            EXPECT_EQ(data.Flags(at(c.point)), c.plain | (withDots ? c.dots : 0));
        }
        // On five lines A1 is point 81, so 80 is the unused cell before the first column of that
        // row.
        EXPECT_EQ(data.Flags(at("A1") - 1), 0u) << "off the board";
    }
}

}  // namespace
