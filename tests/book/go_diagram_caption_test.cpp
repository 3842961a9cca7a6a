// The figure as a printed book shows it: numbers on free points, the caption line for
// the other moves (played where a stone stood, ko retakes, tenuki), the description with
// range and side to play, and the counted mode of a replay.
#include <gtest/gtest.h>

#include <string>

#include "book/go_diagram_fixture.h"
#include "core/tree/node.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"

namespace {

using Book::GoDiagram;
using diagram_test::Coded;
using diagram_test::Points;
using diagram_test::Pt;
using diagram_test::Stones;
using diagram_test::Text;

// The expected texts in these tests are English, so descriptions are asked for in this one
// language.
LanguageSet English() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

// A ko in the centre of a 9x9 board: F5 and E5 are the two points of the fight.
const char* const kKoBlacks = "D5 E4 E6";
// With these six stones set, Black at F5 has E5 as its only liberty, so White at E5 captures it.
// Black can later retake at F5, which gives the ko cases their first two moves.
const char* const kKoWhites = "F4 F6 G5";

// One figure and the caption expected for it. The case with first 8 counts its moves as 8, 9, 10
// and so on, so the numbers in the description follow from the place of a move in the list.
struct CaptionCase {
    const char* name;
    const char* blacks;
    const char* whites;
    int first;            // number of the first move
    // Used for both the position and the coded moves, so it has to be the colour of the first
    // move.
    int toPlay;
    std::vector<int> moves;  // coded moves
    const char* description;
};

// A coded move holds its own colour beside the point. The points are read for a 9x9 board, so
// these helpers fit only figures of that size.
int B(const char* p) { return PlayoutMove(Pt(p, 9), kBlack); }
int W(const char* p) { return PlayoutMove(Pt(p, 9), kWhite); }
// The colour sits above the low ten bits, as in the hand-made code of MovesWithoutColour. A tenuki
// has no board point, so it can't be written through B or W.
constexpr int kTenukiB = kTenuki | (kBlack << 10);

class GoDiagramCaptionTest : public DiagramTest {
protected:
    // Sets the stones with an empty move list first and then adds the coded moves, because a
    // tenuki can't be given as a point name.
    static GoDiagram Make(const CaptionCase& c) {
        GoDiagram dia;
        dia.SetPositionAndMoves(9, Stones(c.blacks, c.whites, 9), c.toPlay, List());
        List coded;
        for (int m : c.moves) coded.Append(m);
        dia.SetCodedMoves(coded, c.toPlay);
        dia.firstMoveNumber = c.first;
        return dia;
    }
};

// A move gets into the caption when its number can't stand on its own point. In the first case the
// moves run from 8 to 15: 12 retakes at F5 and 15 at E5, while the threats on free points keep
// their numbers on the board and go unmentioned.
TEST_F(GoDiagramCaptionTest, CaptionLines) {
    // The wording depends on the stones at that moment. In "connects", Black D5 takes E5 and F5
    // and is left with one liberty, so Black E5 joins a block in atari. In "captures", White E6
    // takes E5, Black C5 puts D5 in atari, and Black E5 takes it. In "throw-in", Black E5 lands
    // where its own stone was just taken, with White on all four sides.
    const CaptionCase cases[] = {
        {"ko retakes", kKoBlacks, kKoWhites, 8, kBlack,
         {B("F5"), W("E5"), B("A1"), W("J9"), B("F5"), W("A9"), B("J1"), W("E5")}, "retakes ko: 12, 15"},
        {"one ko retake", kKoBlacks, kKoWhites, 8, kBlack, {B("F5"), W("E5"), B("A1"), W("J9"), B("F5")},
         "12: retakes ko"},
        {"filling the ko", kKoBlacks, kKoWhites, 8, kBlack, {B("F5"), W("E5"), B("J9"), W("F5")}, "11: fills the ko"},
        {"tenuki during a ko", kKoBlacks, kKoWhites, 8, kBlack, {B("F5"), W("E5"), kTenukiB},
         "10: ko threat elsewhere"},
        {"played where a captured stone stood", "", "", 8, kBlack,
         {B("A1"), W("B1"), B("J9"), W("A2"), B("J1"), W("J2"), B("J3"), W("J4"), B("J5"), W("J6"), B("J7"), W("J8"),
          B("A1")},
         "20 at 8"},
        {"tenuki moves", "", "", 31, kBlack, {kTenukiB, W("E5"), kTenukiB, W("E6")}, "31, 33: tenuki"},
        {"tenuki moves, then a described move", "", "", 31, kBlack, {kTenukiB, W("E5"), kTenukiB, W("E5")},
         "31, 33: tenuki; 34 at 32"},
        {"on a setup point: its coordinate", "D5 E4 E6", "E5", 1, kBlack, {B("F5"), W("J9"), B("E5")}, "3 at E5"},
        {"joining a block in atari", "E4 E6 F4 F6 G5", "E5 F5 C5 D4 D6", 1, kBlack, {B("D5"), W("J9"), B("E5")},
         "3: connects"},
        {"next to a block in atari", "E5 D4 D6", "D5 E4 F5", 1, kWhite, {W("E6"), B("C5"), W("J9"), B("E5")},
         "4: captures"},
        {"self-atari among the other colour", "E5", "D5 E4 F5", 1, kWhite, {W("E6"), B("E5")}, "2: throw-in"},
        {"ten moves on free points: no caption line", "", "", 1, kBlack,
         {B("A1"), W("B1"), B("C1"), W("D1"), B("E1"), W("F1"), B("G1"), W("H1"), B("J1"), W("A2")}, ""},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GoDiagram dia = Make(c);
        ViewData view(9);
        // Count -1 without extra moves asks for the whole printed figure. The call also builds the
        // description, which is why the field can be read directly afterwards.
        dia.FillViewData(view, English(), -1, nullptr);
        EXPECT_EQ(Text(dia.description), c.description);
        EXPECT_EQ(Text(view.Caption()), c.description);
        EXPECT_TRUE(dia.descriptionValid);
    }
}

// Moves 8 and 12 are both at F5. The point keeps the first number, 8, and only the caption tells
// of 12.
TEST_F(GoDiagramCaptionTest, NumbersStayOnFreePointsAndCapturedStones) {
    // The expected description is left empty because this test checks labels and flags only.
    GoDiagram dia = Make({"", kKoBlacks, kKoWhites, 8, kBlack, {B("F5"), W("E5"), B("A1"), W("J9"), B("F5")}, ""});
    ViewData view(9);
    dia.FillViewData(view, English(), -1, nullptr);
    EXPECT_EQ(Text(view.Label(Pt("F5", 9))), "8");
    EXPECT_EQ(Text(view.Label(Pt("E5", 9))), "9");
    EXPECT_EQ(Text(view.Label(Pt("A1", 9))), "10");
    // The captured stone of move 8 is still drawn, as in a printed figure.
    EXPECT_TRUE(view.Flags(Pt("F5", 9)) & PointFlag::Black);
    EXPECT_TRUE(view.Flags(Pt("E5", 9)) & PointFlag::White);
    EXPECT_TRUE(view.Flags(Pt("C3", 9)) & PointFlag::Empty);
    EXPECT_TRUE(view.Flags(Pt("C3", 9)) & PointFlag::Visible);
}

// Each case sets the caption, the override and the two switches on its own, to show which part of
// the description each one controls. The side to play is the one after the last move: White after
// 1 move, Black after 10.
TEST_F(GoDiagramCaptionTest, DescriptionRangeSideToPlayAndOverride) {
    struct Case {
        const char* name;
        const char* caption;
        // Empty keeps the generated caption line, "none" drops it, and other text takes its place.
        const char* override;
        // How many points of kPoints are played. Move 10 at A2 captures the stone on A1, but only
        // with 13 moves is A1 played again, so shorter figures have no caption line.
        int moves;
        bool range, toPlay;
        const char* description;
    };
    const Case cases[] = {
        {"caption and range", "Diagram 2", "", 10, true, false, "Diagram 2 (1-10)"},
        {"caption, range and side to play", "Diagram 2", "", 10, true, true, "Diagram 2 (1-10) - Black to play"},
        {"range alone", "", "", 10, true, false, "Moves 1-10"},
        {"one move", "", "", 1, true, true, "Move 1 - White to play"},
        {"range switch off", "Diagram 2", "", 10, false, false, "Diagram 2"},
        {"override none: no caption line", "Diagram 2", "none", 13, true, false, "Diagram 2 (1-13)"},
        {"override text replaces the caption line", "", "see the text", 13, false, false, "see the text"},
        {"moves with a caption line", "Diagram 2", "", 13, true, false, "Diagram 2 (1-13)\n13 at 1"},
    };
    // Moves 1 to 12 on free points of the first two lines, 13 where 1 stood (captured).
    const char* const kPoints = "A1 B1 C1 D1 E1 F1 G1 H1 J1 A2 J9 B2 A1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoDiagram dia;
        std::string points(kPoints);
        List all = Points(kPoints, 9);
        List moves;
        int i = 0;
        for (int64_t p : all) {
            // Keeps the first c.moves points; the counter advances for skipped points too.
            if (i++ < c.moves) moves.Append(p);
        }
        dia.SetPositionAndMoves(9, BWSet(), kBlack, moves);
        if (*c.caption) dia.caption.Set(kLanguageEnglish, String8(c.caption));
        dia.captionOverride = String8(c.override);
        dia.showMoveRange = c.range;
        dia.showToPlay = c.toPlay;
        // Asked for before the view is filled, so GetDescription has to build the text without
        // help from FillViewData.
        EXPECT_EQ(Text(dia.GetDescription(English())), c.description);
        ViewData view(9);
        dia.FillViewData(view, English(), -1, nullptr);
        // Numbers on free points stay whatever the override.
        EXPECT_EQ(Text(view.Label(Pt("A1", 9))), "1");
    }
}

// Moves 102 and 103 fall on the setup stones E5 and D4. As both carry a mark, the caption names
// them by a code for mark and colour instead of the coordinate used for an unmarked setup point,
// as in "3 at E5".
TEST_F(GoDiagramCaptionTest, FirstNumberAndMarkedPoints) {
    GoDiagram dia;
    dia.SetPositionAndMoves(9, Stones("E5", "D4", 9), kWhite, Points("C3 E5 D4", 9));
    dia.firstMoveNumber = 101;
    dia.triangles = Points("E5", 9);
    dia.regionMarks = Points("D4", 9);
    ViewData view(9);
    dia.FillViewData(view, English(), -1, nullptr);
    EXPECT_EQ(Text(view.Label(Pt("C3", 9))), "101");
    EXPECT_EQ(Text(dia.description), "102 at ^Tb; 103 at ^Dw");
    EXPECT_TRUE(view.Flags(Pt("E5", 9)) & PointFlag::Triangle);
    EXPECT_TRUE(view.Flags(Pt("D4", 9)) & PointFlag::Diamond);
}

// A count of 0 or more shows the position after that many moves and numbers just the last one
// played. A count beyond the end stops at the last move, so 9 gives the same board as 3.
TEST_F(GoDiagramCaptionTest, CountedMode) {
    GoDiagram dia;
    dia.SetPositionAndMoves(9, Stones("A1", "", 9), kBlack, Points("C3 D4 E5", 9));
    // D4 is a move point and G7 is not, so one of the two triangles has to disappear. It is
    // missing even at count 0, before D4 is played.
    dia.triangles = Points("D4 G7", 9);
    // Entries are separated by tabs and come in two forms: a letter with its point, or a point
    // with its text.
    dia.labels = String8("A=H8\tB=C3\tG7=xy");
    struct Case {
        const char* name;
        int count;
        const char* extra;  // black moves
        const char* blacks;
        const char* whites;
        const char* numbered;  // the one numbered point, or ""
    };
    const Case cases[] = {
        {"count 0: the setup", 0, "", "A1", "", ""},
        {"count 2", 2, "", "A1 C3", "D4", "D4"},
        {"beyond the moves", 9, "", "A1 C3 E5", "D4", "E5"},
        {"a move, then an extra one", 1, "J9", "A1 C3 J9", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List extra = Coded(c.extra, kBlack, 9);
        ViewData view(9);
        dia.FillViewData(view, English(), c.count, &extra);
        const BWSet expected = Stones(c.blacks, c.whites, 9);
        int numbers = 0;
        for (Point p = 1; p <= LastPoint(9); ++p) {
            // The loop runs over raw point values, some of which lie outside the board.
            if (!IsOnBoard(p, 9)) continue;
            EXPECT_EQ(bool(view.Flags(p) & PointFlag::Black), expected[0].Contains(p)) << p;
            EXPECT_EQ(bool(view.Flags(p) & PointFlag::White), expected[1].Contains(p)) << p;
            const String8& label = view.Label(p);
            // Only labels starting with a digit are counted, so "xy" on G7 isn't taken for a move
            // number.
            if (!label.IsEmpty() && IsDigitChar(label[0])) ++numbers;
        }
        EXPECT_EQ(numbers, *c.numbered ? 1 : 0);
        if (*c.numbered) EXPECT_FALSE(view.Label(Pt(c.numbered, 9)).IsEmpty());
        // Marks and labels on move points are left out; letters hide without answers.
        EXPECT_FALSE(view.Flags(Pt("D4", 9)) & PointFlag::Triangle);
        EXPECT_TRUE(view.Flags(Pt("G7", 9)) & PointFlag::Triangle);
        EXPECT_TRUE(view.Label(Pt("H8", 9)).IsEmpty());
        EXPECT_EQ(Text(view.Label(Pt("G7", 9))), "xy");
        // An extra move is marked by a circle and gets no number.
        EXPECT_EQ(bool(view.Flags(Pt("J9", 9)) & PointFlag::Circle), *c.extra != 0);
    }
    // Once an answer for A is set, the letter itself appears at H8, not the answer.
    dia.SetValues(String8("A=1"), true);
    ViewData view(9);
    dia.FillViewData(view, English(), 0, nullptr);
    EXPECT_EQ(Text(view.Label(Pt("H8", 9))), "A");
}

TEST_F(GoDiagramCaptionTest, DescriptionAtConstructionAndForSeveralLanguages) {
    Node* root = ReadOne("(;SZ[9];B[aa]FG[4160:Dia];W[bb])");
    GoDiagram dia;
    // The description made here is provisional: it says "Play" with a capital and isn't marked
    // valid. GetDescription then replaces it with the wording for the language asked.
    dia.SetFromFigureNode(root->FirstSon(), root->FirstSon()->FirstSon());
    EXPECT_EQ(Text(dia.description), "Dia (1-2) - Black to Play");
    EXPECT_FALSE(dia.descriptionValid);
    EXPECT_EQ(Text(dia.GetDescription(English())), "Dia (1-2) - Black to play");
    EXPECT_TRUE(dia.descriptionValid);

    // Without any caption text the walk over the languages stops after the first.
    GoDiagram plain;
    plain.SetPositionAndMoves(9, BWSet(), kBlack, Points("A1 B1 C1", 9));
    plain.showMoveRange = true;
    LanguageSet both = English();
    both.Add(kLanguageNeutral);
    String8 text;
    plain.AppendRangeForLanguages(text, both);
    // Two languages are asked for, yet the range appears once, since it would read the same again.
    EXPECT_EQ(Text(text), "Moves 1-3");
    EXPECT_EQ(Text(plain.description), "Moves 1-3");
}

// A replay step fills the view without move captions; the figure's description (which
// the layout asks for) keeps them.
TEST_F(GoDiagramCaptionTest, ReplayStepsLeaveTheDescription) {
    GoDiagram dia;
    dia.SetPositionAndMoves(9, BWSet(), kBlack, Points("A1 B1 C1 D1 E1 F1 G1 H1 J1 A2 J9 B2 A1", 9));
    dia.caption.Set(kLanguageEnglish, String8("Diagram 3"));
    EXPECT_EQ(Text(dia.GetDescription(English())), "Diagram 3\n13 at 1");
    ViewData view(9);
    // A step of 5 moves gives the view the plain caption. The second GetDescription below shows
    // that this step didn't replace the full text with "13 at 1".
    dia.FillViewData(view, English(), 5, nullptr);
    EXPECT_EQ(Text(view.Caption()), "Diagram 3");
    EXPECT_EQ(Text(dia.GetDescription(English())), "Diagram 3\n13 at 1");
}

// Coded moves without a colour are neither shown nor replayed.
TEST_F(GoDiagramCaptionTest, MovesWithoutColour) {
    GoDiagram dia;
    List coded;
    coded.Append(Pt("C3", 9));                        // colour 0
    coded.Append(Pt("D4", 9) | (3 << 10));             // colour 3
    coded.Append(PlayoutMove(Pt("E5", 9), kBlack));
    dia.SetCodedMoves(coded, kBlack);
    ViewData view(9);
    dia.FillViewData(view, English(), -1, nullptr);
    EXPECT_TRUE(view.Label(Pt("C3", 9)).IsEmpty());
    EXPECT_TRUE(view.Flags(Pt("D4", 9)) & PointFlag::Empty);
    // The two moves without a colour still use up numbers 1 and 2, so E5 is 3.
    EXPECT_EQ(Text(view.Label(Pt("E5", 9))), "3");
    BWSet stones;
    int color = 0, ko = 0;
    // The argument is one more than the three moves, which replays the whole list.
    dia.PositionAfter(4, nullptr, stones, color, ko);
    EXPECT_EQ(stones, Stones("E5", "", 9));
}

}  // namespace
