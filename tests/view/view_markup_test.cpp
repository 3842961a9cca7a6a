/*
 * Exercises the markup side of ViewData: labels read from and written to text lists, letters and
 * numbers made from moves, outlines round regions, and the choice of the visible rectangle. Most
 * tests walk a table of cases, build a fresh ViewData for each row, run one operation and compare
 * labels, flags or rectangles with the row. Points are codes of 20 * row + column, with row 0 at
 * the top and columns from 1, so D4 on a 19 board is 20 * 15 + 4 = 304. The RegionView tests also
 * depend on global star point options, which their fixture sets before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/base/list.h"
#include "core/settings/options.h"
#include "core/view/view_data.h"
#include "view_test_points.h"
#include "view/letter_bit.h"

namespace {

using Labels = std::map<std::string, std::string>;  // point text -> label

// Turns the labels on the board into a map that EXPECT_EQ can compare and print. Only on-board
// cells are read, so a label on a cell beside the board would not show up here.
Labels LabelsOf(const ViewData& data) {
    Labels labels;
    for (int row = 0; row < data.BoardSize(); ++row) {
        for (int column = 1; column <= data.BoardSize(); ++column) {
            // A row takes 20 codes whatever the board size, so the stride stays 20 even when size
            // is 9 or 5.
            const int p = 20 * row + column;
            if (data.Label(p).IsEmpty()) continue;
            String8 name;
            name.AppendPoint(p, data.BoardSize());
            labels[name.Text()] = data.Label(p).Text();
        }
    }
    return labels;
}

using view_test::LetterBit;

// --- Label lists ---

TEST(LabelLists, SetLabelsFromList) {
    // One list and the labels it must leave on an empty board. Fields are separated by tabs and
    // come in two forms: a coordinate with its text, as in D4=12, or one letter with a run of
    // points, as in A=Q16R17.
    struct Case {
        const char* name;
        int size;
        const char* list;
        const char* exclude;  // one point or null
        // Drops letter fields and also one-letter texts of coordinate fields: of D4=a and E5=ab
        // only E5 keeps its label.
        bool skipLetters;
        Labels labels;
    };
    // A bad field costs only itself: the fields after it are still read. Within a letter field,
    // though, reading ends at the first thing that is no point on the board, so A=D4Z9Q16 labels
    // D4 and never reaches Q16.
    const Case cases[] = {
        {"both forms", 19, "D4=12\tA=Q16R17", nullptr, false, {{"D4", "12"}, {"Q16", "A"}, {"R17", "A"}}},
        {"letters skipped", 19, "D4=12\tA=Q16R17", nullptr, true, {{"D4", "12"}}},
        {"excluded point", 19, "D4=12\tA=Q16R17", "Q16", false, {{"D4", "12"}, {"R17", "A"}}},
        {"excluded coordinate", 19, "D4=12\tE5=x", "D4", false, {{"E5", "x"}}},
        {"empty letter field goes on", 19, "Z=\tD4=x", nullptr, false, {{"D4", "x"}}},
        {"off-board coordinate skipped", 9, "K10=x\tC3=y", nullptr, false, {{"C3", "y"}}},
        {"unreadable coordinate skipped", 9, "Z5=q\t3C=r\tC3=y", nullptr, false, {{"C3", "y"}}},
        {"no equals sign", 19, "D4\tE5=x", nullptr, false, {{"E5", "x"}}},
        {"one-letter coordinate label skipped", 19, "D4=a\tE5=ab", nullptr, true, {{"E5", "ab"}}},
        {"text after the first equals sign", 19, "D4=a=b", nullptr, false, {{"D4", "a=b"}}},
        {"letter field stops at a non-point", 19, "A=D4Z9Q16", nullptr, false, {{"D4", "A"}}},
        {"lower-case letters and points", 19, "b=d4q16", nullptr, false, {{"D4", "b"}, {"Q16", "b"}}},
        {"later fields win", 19, "D4=1\tD4=2", nullptr, false, {{"D4", "2"}}},
        {"empty list", 19, "", nullptr, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(c.size);
        PointSet exclude;
        if (c.exclude) exclude.Add(Pt(c.exclude, c.size));
        // The set is passed only when the row names a point; a null pointer means that nothing is
        // excluded. An excluded point is passed over in both forms of field.
        data.SetLabelsFromList(String8(c.list), c.exclude ? &exclude : nullptr, c.skipLetters);
        EXPECT_EQ(LabelsOf(data), c.labels);
    }
}

// An empty text after a coordinate is an instruction to clear that point, unlike an empty letter
// field such as Z=, which changes nothing. The label has to exist beforehand for the removal to be
// visible.
TEST(LabelLists, EmptyCoordinateLabelRemovesTheLabel) {
    ViewData data(19);
    data.SetLabelAt(Pt("D4"), String8("x"));
    data.SetLabelsFromList(String8("D4="), nullptr, false);
    EXPECT_TRUE(data.Label(Pt("D4")).IsEmpty());
}

// Checks the order and grouping of the written list. Coordinate fields come first in board order,
// then one field per letter in character code order, so capitals precede lower-case letters. A
// one-character label that is a digit still takes the coordinate form, as in A1=1.
TEST(LabelLists, LabelsToList) {
    struct Case {
        const char* name;
        Labels labels;
        bool lettersOnly;
        const char* list;
    };
    const Case cases[] = {
        // Letter points come in board order, top row first.
        {"both forms", {{"Q16", "A"}, {"R17", "A"}, {"D4", "12"}}, false, "D4=12\tA=R17Q16"},
        {"letters only", {{"Q16", "A"}, {"D4", "12"}}, true, "A=Q16"},
        {"letters in code order", {{"A1", "b"}, {"B1", "B"}, {"C1", "A"}}, false, "A=C1\tB=B1\tb=A1"},
        {"coordinates in board order", {{"A1", "1"}, {"T19", "*2:x"}, {"K10", "ab"}}, false,
         "T19=*2:x\tK10=ab\tA1=1"},
        {"nothing", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(19);
        for (const auto& [point, label] : c.labels) data.SetLabelAt(Pt(point.c_str()), String8(label.c_str()));
        // The old text must be gone afterwards: LabelsToList replaces the string and does not
        // append to it. The case without labels shows this too, as it expects an empty list.
        String8 list("stale");
        data.LabelsToList(list, c.lettersOnly);
        EXPECT_EQ(std::string(list.Text()), c.list);
    }
}

// Reads a list, writes it, reads the result and writes it again. The first writing may differ from
// the input, since A=Q16R17 comes out as A=R17Q16, so the comparison is between the two boards and
// between the two written lists, not with the original text.
TEST(LabelLists, RoundTrip) {
    const char* lists[] = {"D4=12\tA=Q16R17", "D4=12\tA=R17Q16", "C3=*1:x\tB=A19T1\tz=K10", "A=D4"};
    for (const char* text : lists) {
        SCOPED_TRACE(text);
        ViewData first(19);
        first.SetLabelsFromList(String8(text), nullptr, false);
        String8 list;
        first.LabelsToList(list, false);
        ViewData second(19);
        second.SetLabelsFromList(list, nullptr, false);
        EXPECT_EQ(LabelsOf(second), LabelsOf(first));
        String8 again;
        second.LabelsToList(again, false);
        EXPECT_EQ(again, list) << "the written form is stable";
    }
}

// Queries that work on the list text directly, without a ViewData. The list has an empty field for
// A before a filled one, so a search that gave up at the first A would miss C3.
TEST(LabelLists, LettersAndPointsOfAList) {
    const String8 list("D4=12\tA=\tB=Q16R17\tA=C3\tc=e5");
    struct Case {
        const char* point;
        char letter;
    };
    // Zero means that no letter field lists the point: D4 is in the list, but with the text 12,
    // and K10 is not there at all.
    const Case letters[] = {{"Q16", 'B'}, {"R17", 'B'}, {"C3", 'A'}, {"E5", 'c'}, {"D4", 0}, {"K10", 0}};
    for (const Case& c : letters) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(LabelLetterOfPoint(list, Pt(c.point), 19), c.letter);
    }
    // Of several points under one letter the first in the list is returned, here Q16 before R17.
    EXPECT_EQ(PointOfLabelLetter(list, 'B', 19), Pt("Q16"));
    EXPECT_EQ(PointOfLabelLetter(list, 'A', 19), Pt("C3")) << "the empty field of A lists no point";
    // Zero can stand for "no point" because columns start at 1, so no board point has the code 0.
    EXPECT_EQ(PointOfLabelLetter(String8("A="), 'A', 19), 0);
    EXPECT_EQ(PointOfLabelLetter(list, 'Z', 19), 0);
    EXPECT_EQ(PointOfLabelLetter(list, 'c', 19), Pt("E5"));
    // Bit 0 is A, bit 1 is B and so on. A counts here only through its second field, the one that
    // lists C3.
    EXPECT_EQ(CapitalLabelLettersShown(list, 19), (1u << 0) | (1u << 1)) << "A and B; c is no capital";
    // A point listed twice shows the first letter: D only for a point of its own.
    EXPECT_EQ(CapitalLabelLettersShown(String8("C=D4\tD=D4"), 19), 1u << 2);
    EXPECT_EQ(CapitalLabelLettersShown(String8("C=D4\tD=D4E5"), 19), (1u << 2) | (1u << 3));
    EXPECT_EQ(CapitalLabelLettersShown(String8(""), 19), 0u);
}

// --- Letters and numbers from moves ---

int64_t Move(const char* point, int colour) { return Pt(point) | (colour << 10); }

// Letters are handed out in move order, and a move that gets no label uses none up. D4 takes A,
// 382 is passed over, Q16 takes B, the second D4 and the labelled C3 keep what they have, 381 is
// passed over and K10 takes C.
TEST(MoveLabels, LettersSkipSpecialAndLabelledPoints) {
    ViewData data(19);
    data.SetLabelAt(Pt("C3"), String8("x"));
    List moves;
    for (int64_t m : {Move("D4", 1), int64_t(382 | 2 << 10), Move("Q16", 2), Move("D4", 1), Move("C3", 2),
                      int64_t(381), Move("K10", 1)}) {
        moves.Append(m);
    }
    data.LetterLabelsFromMoves(moves);
    EXPECT_EQ(LabelsOf(data), (Labels{{"D4", "A"}, {"Q16", "B"}, {"C3", "x"}, {"K10", "C"}}));
    // The mask covers the x set by hand as well as the three new letters, so it describes all
    // labels on the board and not just those of this call.
    EXPECT_EQ(data.m_usedLetters, LetterBit('x') | LetterBit('A') | LetterBit('B') | LetterBit('C'));

    // The same rules for plain point codes without a colour: the repeated A1 keeps its A, and 385,
    // which lies past the board cells, does not use up C.
    ViewData plain(19);
    List points;
    for (const char* p : {"A1", "B2", "A1"}) points.Append(Pt(p));
    points.Append(385);
    points.Append(Pt("C3"));
    plain.LetterLabelsFromPoints(points);
    EXPECT_EQ(LabelsOf(plain), (Labels{{"A1", "A"}, {"B2", "B"}, {"C3", "C"}}));
}

// Numbers follow the position in the move list, and the ghost colour alternates with it from
// firstColor. The moves carry colour 0, so the ghosts can come only from that argument.
TEST(MoveLabels, NumbersFromMoves) {
    const PointFlags ghosts = PointFlag::GhostBlack | PointFlag::GhostWhite;
    struct Case {
        const char* name;
        std::vector<int64_t> moves;
        // 1 starts with black and 2 with white; 4 writes the numbers but sets no ghosts.
        int firstColor;
        Labels labels;
        std::map<std::string, PointFlags> ghostsAt;  // ghost bits of the named points
    };
    const Case cases[] = {
        {"alternating from black", {Move("D4", 0), Move("Q16", 0), Move("C3", 0)}, 1,
         {{"D4", "1"}, {"Q16", "2"}, {"C3", "3"}},
         {{"D4", PointFlag::GhostBlack}, {"Q16", PointFlag::GhostWhite}, {"C3", PointFlag::GhostBlack}}},
        {"a pass counts and changes the colour", {Move("D4", 0), 382, Move("Q16", 0)}, 1,
         {{"D4", "1"}, {"Q16", "3"}},
         {{"D4", PointFlag::GhostBlack}, {"Q16", PointFlag::GhostBlack}}},
        {"white first", {Move("D4", 0), Move("Q16", 0)}, 2, {{"D4", "1"}, {"Q16", "2"}},
         {{"D4", PointFlag::GhostWhite}, {"Q16", PointFlag::GhostBlack}}},
        {"no ghosts", {Move("D4", 0), Move("Q16", 0)}, 4, {{"D4", "1"}, {"Q16", "2"}}, {{"D4", 0}, {"Q16", 0}}},
        {"a point played twice", {Move("D4", 0), Move("E5", 0), Move("D4", 0)}, 1,
         {{"D4", "1 3"}, {"E5", "2"}}, {{"D4", PointFlag::GhostBlack}, {"E5", PointFlag::GhostWhite}}},
        {"no ghost on a stone", {Move("K10", 0)}, 1, {{"K10", "1"}}, {{"K10", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An otherwise empty 19 board with one black stone on K10, in the tenth row of the
        // diagram. The flags must hold Empty or a stone, since the last case depends on telling
        // them apart.
        ViewData data = ContentFromDiagram(
            "...................\n...................\n...................\n...................\n"
            "...................\n...................\n...................\n...................\n"
            "...................\n.........X.........\n...................\n...................\n"
            "...................\n...................\n...................\n...................\n"
            "...................\n...................\n...................\n");
        // F6 is in none of the move lists, so its ghost bits can vanish only if the call clears
        // the whole board before it numbers.
        data.m_flags[Pt("F6")] |= PointFlag::GhostGray | PointFlag::GhostWhite;  // cleared first
        List moves;
        for (int64_t m : c.moves) moves.Append(m);
        data.NumberLabelsFromMoves(moves, c.firstColor);
        EXPECT_EQ(LabelsOf(data), c.labels);
        for (const auto& [point, bits] : c.ghostsAt) {
            // Masked to the black and white ghost bits, so that Empty, Visible and the stone on
            // K10 do not disturb the comparison.
            EXPECT_EQ(data.Flags(Pt(point.c_str())) & ghosts, bits) << point;
        }
        EXPECT_EQ(data.Flags(Pt("F6")), PointFlag::Empty | PointFlag::Visible);
        // The stone may receive a number, as in the last case, but its flags must stay exactly as
        // they were.
        EXPECT_EQ(data.Flags(Pt("K10")), PointFlag::Black | PointFlag::Visible);
    }
}

// A packed move holds ten bits of point: values past the 380 cells, and cells beside
// the board, get no label and overrun nothing.
TEST(MoveLabels, OnlyBoardPointsAreLabelled) {
    auto name = [](int p, int size) {
        String8 text;
        text.AppendPoint(p, size);
        return std::string(text.Text());
    };
    // 380 and 20 lie in the 20th column, 0 before the grid, 99 beyond a 5 board.
    List moves;
    for (int64_t m : {int64_t(1023), int64_t(400), int64_t(1 | 1 << 10), int64_t(380), int64_t(0), int64_t(20),
                      int64_t(386 | 1 << 10), int64_t(42 | 2 << 10), int64_t(99)}) {
        moves.Append(m);
    }
    ViewData letters(19);
    letters.LetterLabelsFromMoves(moves);
    // Six of the nine codes get nothing and use up no letter, so the three real points are A, B
    // and C.
    EXPECT_EQ(LabelsOf(letters), (Labels{{name(1, 19), "A"}, {name(42, 19), "B"}, {name(99, 19), "C"}}));
    ViewData small(5);
    small.LetterLabelsFromMoves(moves);
    EXPECT_EQ(LabelsOf(small), (Labels{{name(1, 5), "A"}, {name(42, 5), "B"}}));
    ViewData numbers(19);
    numbers.NumberLabelsFromMoves(moves, 1);
    // Numbers, unlike letters, count the rejected codes too: 1 is the third entry, 42 the eighth
    // and 99 the ninth.
    EXPECT_EQ(LabelsOf(numbers), (Labels{{name(1, 19), "3"}, {name(42, 19), "8"}, {name(99, 19), "9"}}));
    ViewData coloured(19);
    coloured.NumberLabelsFromColoredMoves(moves);
    EXPECT_EQ(LabelsOf(coloured), (Labels{{name(1, 19), "3"}, {name(42, 19), "8"}, {name(99, 19), "9"}}));
}

// A number is added after a label that is already there, separated by a space. The same letter A
// stands on the first and second points to show that only the first move replaces it.
TEST(MoveLabels, NumbersJoinExistingLabels) {
    ViewData data = ContentFromDiagram(".....\n.....\n.....\n.....\n.....\n");
    data.SetLabelAt(Pt("A1", 5), String8("A"));
    data.SetLabelAt(Pt("B1", 5), String8("A"));
    data.SetLabelAt(Pt("C1", 5), String8("x"));
    List moves;
    for (const char* p : {"A1", "B1", "C1"}) moves.Append(Pt(p, 5));
    data.NumberLabelsFromMoves(moves, 1);
    // An 'A' on the first move gives way to its number; other labels keep theirs.
    EXPECT_EQ(LabelsOf(data), (Labels{{"A1", "1"}, {"B1", "A 2"}, {"C1", "x 3"}}));
    // A ghost stone already there stays the only one.
    data.m_flags[Pt("D1", 5)] |= PointFlag::GhostWhite;
    List again;
    again.Append(Pt("D1", 5));
    data.NumberLabelsFromMoves(again, 1);
    EXPECT_EQ(data.Flags(Pt("D1", 5)) & PointFlag::Ghosts, PointFlag::GhostBlack) << "old ghosts are cleared first";
}

// Here each move brings its own colour in the bits above the point, so two white moves in a row
// both give white ghosts. The pass is the third move and shows no label, which is why C1 is
// numbered 4.
TEST(MoveLabels, NumbersFromColouredMoves) {
    ViewData data = ContentFromDiagram(".....\n.....\n.....\n.....\n.....\n");
    List moves;
    moves.Append(Pt("A1", 5) | 2 << 10);
    moves.Append(Pt("B1", 5) | 2 << 10);
    moves.Append(382 | 1 << 10);
    moves.Append(Pt("C1", 5) | 1 << 10);
    moves.Append(Pt("D1", 5));  // no colour: no ghost
    data.NumberLabelsFromColoredMoves(moves);
    EXPECT_EQ(LabelsOf(data), (Labels{{"A1", "1"}, {"B1", "2"}, {"C1", "4"}, {"D1", "5"}}));
    EXPECT_EQ(data.Flags(Pt("A1", 5)) & PointFlag::Ghosts, PointFlag::GhostWhite);
    EXPECT_EQ(data.Flags(Pt("B1", 5)) & PointFlag::Ghosts, PointFlag::GhostWhite);
    EXPECT_EQ(data.Flags(Pt("C1", 5)) & PointFlag::Ghosts, PointFlag::GhostBlack);
    EXPECT_EQ(data.Flags(Pt("D1", 5)) & PointFlag::Ghosts, 0u);
}

// --- Outlines ---

TEST(Outlines, EdgesOnBothSidesOfTheBoundary) {
    using namespace PointFlag;
    struct Case {
        const char* name;
        std::vector<const char*> region;
        // The second kind sets its own bits in addition to the ordinary ones, as the corner case
        // shows with EdgeUp and EdgeUp2 together.
        bool secondKind;
        std::map<std::string, PointFlags> edges;  // every point with an edge
    };
    const Case cases[] = {
        {"one point",
         {"C3"},
         false,
         {{"C3", EdgeLeft | EdgeUp | EdgeRight | EdgeDown},
          {"B3", EdgeRight},
          {"D3", EdgeLeft},
          {"C4", EdgeDown},
          {"C2", EdgeUp}}},
        {"corner point, second kind",
         {"A1"},
         true,
         {{"A1", EdgeUp | EdgeRight | EdgeUp2 | EdgeRight2}, {"A2", EdgeDown | EdgeDown2}, {"B1", EdgeLeft | EdgeLeft2}}},
        {"two points: no edge between them",
         {"A1", "B1"},
         false,
         {{"A1", EdgeUp}, {"B1", EdgeUp | EdgeRight}, {"A2", EdgeDown}, {"B2", EdgeDown}, {"C1", EdgeLeft}}},
        {"whole board", {"A1", "B1", "A2", "B2"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The region of four points has to fill its board, so it gets a 2 board; then no point has
        // a neighbour outside the region and no edge may appear.
        const int size = c.region.size() == 4 ? 2 : 5;
        PointSet region;
        ViewData byFlags(size);
        for (const char* p : c.region) {
            region.Add(Pt(p, size));
            byFlags.m_flags[Pt(p, size)] = Triangle;
        }
        ViewData bySet(size);
        bySet.SetOutlineOfPointSet(region, c.secondKind);
        // The same region is given once as a set and once through flags. Its points carry only
        // Triangle, so one bit of the mask is enough to belong to the region.
        byFlags.SetOutlineOfFlags(Triangle | Square, c.secondKind);
        // Runs over the whole table and not just the board, to catch edge bits written to cells
        // beside it, such as the left neighbour of A1.
        for (int p = 0; p < kPointTableSize; ++p) {
            String8 name;
            name.AppendPoint(p, size);
            const auto it = c.edges.find(name.Text());
            const PointFlags want = IsOnBoard(p, size) && it != c.edges.end() ? it->second : 0;
            ASSERT_EQ(bySet.Flags(p), want) << name.Text();
            // Triangle is masked out because it marks the region in this variant and must not
            // count as a difference.
            ASSERT_EQ(byFlags.Flags(p) & ~Triangle, want) << name.Text();
        }
    }
}

// --- Regions ---

TEST(Regions, ViewAroundMarkup) {
    struct Case {
        const char* name;
        const char* point;
        PointFlags flags;
        const char* label;
        PointRect rect;
    };
    const Case cases[] = {
        {"triangle in the middle", "K10", PointFlag::Triangle, "", Rect(9, 11, 9, 11)},
        {"near the lower left", "C3", PointFlag::Cross, "", Rect(1, 4, 16, 19)},
        {"near the upper right", "Q16", PointFlag::RedDot, "", Rect(15, 19, 1, 5)},
        {"a label alone", "E14", 0, "a", Rect(4, 6, 5, 7)},
        {"stones count", "K10", PointFlag::Black | PointFlag::Visible, "", Rect(9, 11, 9, 11)},
        {"plain bits do not", "K10",
         PointFlag::Empty | PointFlag::Dim | PointFlag::Selected | PointFlag::Visible | PointFlag::NoStarDot, "",
         Rect(2, 3, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(19);
        // A rectangle that no case would compute, so the last case can show that the view is left
        // alone when nothing counts as markup.
        data.m_viewRect = Rect(2, 3, 2, 3);
        data.m_flags[Pt(c.point)] = c.flags;
        data.SetLabelAt(Pt(c.point), String8(c.label));
        data.ViewAroundMarkup();
        EXPECT_EQ(data.ViewRect(), c.rect);
        EXPECT_EQ(data.FullRect(), Rect(1, 19, 1, 19));
    }
}

// Fixes the number of star points for 9 and 13 boards before each test, since the expected counts
// and regions must not hang on option values left by other tests.
class RegionView : public ::testing::Test {
protected:
    void SetUp() override {
        SetIntOption(kOptHoshiOn9x9, 5);
        SetIntOption(kOptHoshiOn13x13, 4);
    }
};

// Counts points that hold a stone or are star points, each once. With five star points on the 9
// board, the white stone covers one of them, which gives 2 + 4 = 6.
TEST_F(RegionView, CountStonesAndStarPoints) {
    ViewData data = ContentFromDiagram(
        "X........\n.........\n..O......\n.........\n.........\n.........\n.........\n.........\n.........\n");
    EXPECT_EQ(data.CountStonesAndStarPoints(Rect(1, 9, 1, 9)), 6) << "two stones, one on a star point, and 4 more";
    EXPECT_EQ(data.CountStonesAndStarPoints(Rect(1, 3, 1, 3)), 2);
    EXPECT_EQ(data.CountStonesAndStarPoints(Rect(0, 1, 0, 1)), 1) << "only the part on the board counts";
    EXPECT_EQ(data.CountStonesAndStarPoints(Rect(4, 6, 4, 6)), 1);
    // A default rectangle holds no points and gives zero.
    EXPECT_EQ(data.CountStonesAndStarPoints(PointRect()), 0);
}

// Finds a region around numbered points, triangles and the extra point, widened to minLines and
// cut to maxLines. K10 alone with a minimum of 7 gives columns and rows 7 to 13, three lines on
// each side.
TEST_F(RegionView, ComputeRegionView) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> labels;  // point, label
        std::vector<const char*> triangles;
        std::vector<const char*> blackStones;
        // A maxLines of 0 sets no limit: one case below ends with 13 columns, from 7 to 19.
        int minLines, maxLines;
        // Leaves triangles out of the search, so a board with nothing but a triangle yields no
        // region.
        bool numbersOnly;
        const char* extraPoint;
        // False means that nothing was found to build a region from; both rectangles then keep
        // their previous values.
        bool result;
        PointRect rect;
    };
    // In the "one more column" cases G10 and M10 are columns 7 and 12, a span of six, so a single
    // column is missing and its side has to be chosen. When the span is over maxLines, the side
    // kept depends on where it lies: K10 to T1 is 10 to 19, and a limit of 8 leaves 12 to 19.
    const Case cases[] = {
        {"corner numbers reach both edges", {{"D4", "1"}, {"E5", "2"}}, {}, {}, 7, 0, false, nullptr, true,
         Rect(1, 7, 13, 19)},
        {"extra point alone", {}, {}, {}, 7, 0, false, "K10", true, Rect(7, 13, 7, 13)},
        {"letters do not count", {{"D4", "A"}}, {}, {}, 7, 0, false, nullptr, false, Rect(2, 3, 2, 3)},
        {"a triangle counts", {}, {"K10"}, {}, 7, 0, false, nullptr, true, Rect(7, 13, 7, 13)},
        {"a triangle does not count for numbers only", {}, {"K10"}, {}, 7, 0, true, nullptr, false,
         Rect(2, 3, 2, 3)},
        // The stone draws the seventh column to the right, and its column one more, which
        // then lies near enough to the edge to reach it.
        {"one more column: toward the stone", {{"G10", "1"}, {"M10", "2"}}, {}, {"N10"}, 7, 0, false, nullptr,
         true, Rect(7, 19, 7, 13)},
        // Here the stone's column joins, and the next one brings the edge within reach.
        {"one more column: away from the stone", {{"G10", "1"}, {"M10", "2"}}, {}, {"F10"}, 7, 0, false, nullptr,
         true, Rect(1, 12, 7, 13)},
        {"one more column: to the left on a tie", {{"G10", "1"}, {"M10", "2"}}, {}, {}, 7, 0, false, nullptr,
         true, Rect(6, 12, 7, 13)},
        {"cut at the upper left", {{"A19", "1"}, {"T1", "2"}}, {}, {}, 7, 10, false, nullptr, true,
         Rect(1, 10, 1, 10)},
        {"cut toward the lower right", {{"K10", "1"}, {"T1", "2"}}, {}, {}, 7, 8, false, nullptr, true,
         Rect(12, 19, 12, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(19);
        for (int p = 0; p < kPointTableSize; ++p) {
            // Every board point needs a drawn state first, because stones near the region
            // influence the choice of its sides.
            if (IsOnBoard(p, 19)) data.m_flags[p] = PointFlag::Empty | PointFlag::Visible;
        }
        for (const auto& [point, label] : c.labels) data.SetLabelAt(Pt(point), String8(label));
        for (const char* point : c.triangles) data.m_flags[Pt(point)] |= PointFlag::Triangle;
        // Assigned and not added, so that Empty does not remain beside Black.
        for (const char* point : c.blackStones) data.m_flags[Pt(point)] = PointFlag::Black | PointFlag::Visible;
        // Both rectangles start at the same unlikely value, which shows whether a call that
        // returns false has touched either of them.
        data.m_viewRect = Rect(2, 3, 2, 3);
        data.m_fullRect = Rect(2, 3, 2, 3);
        // 0 stands for no extra point.
        EXPECT_EQ(data.ComputeRegionView(c.minLines, c.maxLines, c.numbersOnly, c.extraPoint ? Pt(c.extraPoint) : 0),
                  c.result);
        EXPECT_EQ(data.ViewRect(), c.rect);
        EXPECT_EQ(data.FullRect(), c.rect);
    }
}

// With fewer lines than the minimum the region cannot reach 7, so the whole board is taken and the
// call still succeeds.
TEST_F(RegionView, SmallBoardsAreLeftWhole) {
    ViewData data(5);
    data.SetLabelAt(Pt("C3", 5), String8("1"));
    EXPECT_TRUE(data.ComputeRegionView(7, 0, false, 0));
    EXPECT_EQ(data.ViewRect(), Rect(1, 5, 1, 5));
    EXPECT_EQ(data.FullRect(), Rect(1, 5, 1, 5));
}

TEST_F(RegionView, EveryRegionFitsItsBounds) {
    // Any single numbered point on any board of at least 7 lines gives a region of 7 to
    // 11 lines that holds the point and lies on the board.
    for (int size = 7; size <= 19; ++size) {
        for (int row = 0; row < size; ++row) {
            for (int column = 1; column <= size; ++column) {
                const int p = 20 * row + column;
                ViewData data(size);
                data.SetLabelAt(p, String8("1"));
                // One number is enough for a region on any of these boards, so a false result is a
                // failure at once. ASSERT stops at the first bad point and keeps over two thousand
                // combinations from flooding the output.
                ASSERT_TRUE(data.ComputeRegionView(7, 11, false, 0));
                const PointRect r = data.ViewRect();
                SCOPED_TRACE(testing::Message() << "size " << size << " point " << p);
                // Contains takes a point code, while the sides checked next are line numbers from
                // 1 to size.
                ASSERT_TRUE(r.Contains(p));
                ASSERT_GE(r.m_left, 1);
                ASSERT_LE(r.m_right, size);
                ASSERT_GE(r.m_top, 1);
                ASSERT_LE(r.m_bottom, size);
                ASSERT_GE(r.Width(), 7);
                ASSERT_LE(r.Width(), 11);
                ASSERT_GE(r.Height(), 7);
                ASSERT_LE(r.Height(), 11);
            }
        }
    }
}

}  // namespace
