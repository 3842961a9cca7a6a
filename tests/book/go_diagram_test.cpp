// Diagrams from figure nodes: captions, first move numbers, views, markup and labels;
// label letters, regions, and the diagram as a game record.
#include <gtest/gtest.h>

#include <string>

#include "book/go_diagram_fixture.h"
#include "core/record/diagram_nodes.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

using Book::GoDiagram;
using diagram_test::Points;
using diagram_test::Pt;
using diagram_test::Stones;
using diagram_test::Text;
using diagram_test::Values;

// Moves that never capture: n distinct points from the top-left, Black first.
std::string DistinctMoves(int n) {
    std::string sgf;
    for (int i = 0; i < n; ++i) {
        // Colours alternate, columns run through 19 letters, and each full run moves down two
        // rows. The empty row between leaves every stone a liberty, so nothing is captured. Index
        // 20 gives ";B[bc]". Up to 190 moves fit, as index 190 would need row 20.
        sgf += std::string(";") + (i % 2 == 0 ? "B[" : "W[") + char('a' + i % 19) + char('a' + 2 * (i / 19)) + "]";
    }
    return sgf;
}

// The node reached by following first sons `steps` times.
Node* Down(Node* node, int steps) {
    // A line shorter than the step count ends in null instead of being read past its end.
    for (int i = 0; i < steps && node != nullptr; ++i) node = node->FirstSon();
    return node;
}

class GoDiagramTest : public DiagramTest {};

// Each case reads a record, walks to its figure node and fills a fresh diagram from there. The
// flag 0x2000 is written as 8192 in the records: it makes the figure begin one move earlier, so
// MN[5] gives 4 with it and 5 without it.
TEST_F(GoDiagramTest, CaptionSwitchesAndFirstNumberFromTheFigureNode) {
    struct Case {
        const char* name;
        std::string sgf;
        int depth;        // the figure node, in first sons from the root
        int variation;    // 0: that node; 2: the second son of its father
        const char* caption;
        int first;
        bool toPlay, range;
        int displayMode;
    };
    const Case cases[] = {
        {"name becomes the English caption", "(;SZ[19];B[aa];W[bb]FG[0:Figure 3];B[cc])", 2, 0, "Figure 3", 2, false, false, 1},
        {"bit 0x2 keeps the name out", "(;SZ[19];B[aa];W[bb]FG[2:Figure 3];B[cc])", 2, 0, "", 2, false, false, 1},
        {"MN with 0x2000 off the root", "(;SZ[19];B[aa];W[bb]FG[8192:x]MN[5];B[cc])", 2, 0, "x", 4, false, false, 1},
        {"MN without 0x2000", "(;SZ[19];B[aa];W[bb]FG[0:x]MN[5];B[cc])", 2, 0, "x", 5, false, false, 1},
        {"0x2000 without MN: the father's move keeps its number", "(;SZ[19];B[aa];W[bb];B[cc]FG[8192:x];W[dd])", 3, 0, "x",
         2, false, false, 1},
        {"0x2000 without MN under a node without move", "(;SZ[19];B[aa];C[c];W[cc]FG[8192:x];B[dd])", 3, 0, "x", 2, false,
         false, 1},
        {"figure at the root", "(;FG[0:Figure 1];B[aa];W[bb])", 0, 0, "Figure 1", 1, false, false, 1},
        {"switches", "(;SZ[19];B[aa]FG[4288:x];W[bb])", 1, 0, "x", 1, true, true, 0},
        {"no MN at move 37 on the main line", "(;" + DistinctMoves(37) + ";FG[0:x];W[ss])", 38, 0, "x", 37, false,
         false, 1},
        {"no MN at move 37 in a variation", "(;" + DistinctMoves(37) + "(;W[ss])(;FG[0:x];W[ss]))", 38, 2, "x", 38,
         false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        Node* figure = Down(root, c.depth);
        // Down follows first sons only, so it ends on the first variation; the figure of this case
        // sits on the brother beside it.
        if (c.variation == 2) figure = figure->NextBrother();
        ASSERT_NE(figure, nullptr);
        GoDiagram dia;
        // The diagram needs both ends of the figure: the node that opens it and the last node that
        // still belongs to it.
        dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
        EXPECT_EQ(Text(dia.caption.Get(kLanguageEnglish)), c.caption);
        EXPECT_EQ(dia.firstMoveNumber, c.first);
        EXPECT_EQ(dia.showToPlay, c.toPlay);
        EXPECT_EQ(dia.showMoveRange, c.range);
        EXPECT_EQ(dia.displayMode, c.displayMode);
    }
}

TEST_F(GoDiagramTest, ViewMarkupAndLabelsAlsoWithoutFigure) {
    Node* root = ReadOne("(;SZ[19];B[dp]VW[aa:jj];W[pd]TR[dp]MA[pd]SQ[aa]CR[bb]LB[dp:AB][pd:c][cc:<b>&])");
    // Two steps down is the white move with the markup. VW stands on the node before it, so the
    // expected view also shows that the setting carries on to later nodes.
    Node* node = Down(root, 2);
    GoDiagram dia;
    dia.SetFromFigureNode(node, node);
    PointRect expected;
    // aa:jj runs from the first to the tenth letter both ways, which is columns 1 to 10 and rows 1
    // to 10.
    expected.InitFromSides(1, 10, 1, 10);
    EXPECT_EQ(dia.viewRect, expected);
    EXPECT_EQ(dia.ViewWidth(), 10);
    EXPECT_EQ(Values(dia.triangles), Values(Points("D4")));
    EXPECT_EQ(Values(dia.crosses), Values(Points("Q16")));
    EXPECT_EQ(Values(dia.squares), Values(Points("A19")));
    EXPECT_EQ(Values(dia.circles), Values(Points("B18")));
    // Labels are kept in one text, separated by tabs. A single letter comes before its point,
    // "c=Q16", while a longer text comes after it, "D4=AB". The characters < > & stay as they are
    // here.
    EXPECT_EQ(Text(dia.labels), "D4=AB\tc=Q16\tC17=<b>&");
    EXPECT_EQ(dia.LabelLetterAt(Pt("Q16")), 'c');
    EXPECT_EQ(dia.PointOfLabel('c'), Pt("Q16"));
    EXPECT_EQ(dia.firstMoveNumber, 1);  // only a figure sets it

    // No VW anywhere: the whole board, which the game record does not write as VW.
    Node* plain = ReadOne("(;SZ[13];B[dd];W[ee])");
    GoDiagram whole;
    whole.SetFromFigureNode(Down(plain, 1), Down(plain, 2));
    PointRect full;
    full.InitFullBoard(13);
    EXPECT_EQ(whole.viewRect, full);
    Node* record = whole.ToGameRecord(1);
    EXPECT_FALSE(record->HasProperty(kIdVW));
    // ToGameRecord hands over a tree that the caller deletes, and this must happen before the
    // pointer is used for the next record.
    record->DeleteGameTree();
    record = dia.ToGameRecord(1);
    List view;
    EXPECT_TRUE(record->GetPointList(kIdVW, view));
    // The view comes back as single points, 10 * 10 = 100 of them.
    EXPECT_EQ(view.Count(), 100);
    record->DeleteGameTree();
}

// The first part checks which capital is offered next, the second how labels are looked up by
// point and by letter, and what is returned when there is none.
TEST_F(GoDiagramTest, LabelLetters) {
    struct Case {
        const char* name;
        std::string letters;  // one label per letter, each on its own point
        char next;
    };
    std::string aToY;
    // The loop includes I, although board coordinates skip that letter.
    for (char c = 'A'; c <= 'Y'; ++c) aToY += c;
    const Case cases[] = {
        {"none used", "", 'A'},
        {"A and B used", "AB", 'C'},
        {"a gap", "ABD", 'C'},
        {"lower case does not block capitals", "ab", 'A'},
        {"A to Y used", aToY, 'Z'},
        {"A to Z used: none is given twice", aToY + "Z", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoDiagram dia;
        // Distinct points matter because each letter needs its own place: index 25, the letter Z,
        // goes to MakePoint(1, 6).
        for (size_t i = 0; i < c.letters.size(); ++i) dia.AddLabel(c.letters[i], MakePoint(int(i) / 19, int(i) % 19));
        // The lowest unused capital wins, so "ABD" gives C and not E. Zero means that no capital
        // is left.
        EXPECT_EQ(dia.NextFreeLetter(), c.next);
    }
    GoDiagram dia;
    dia.AddLabel('A', Pt("D4"));
    dia.AddLabel('B', Pt("Q16"));
    EXPECT_EQ(Text(dia.labels), "A=D4\tB=Q16");
    EXPECT_EQ(dia.LabelLetterAt(Pt("Q16")), 'B');
    EXPECT_EQ(dia.LabelLetterAt(Pt("C3")), 0);
    EXPECT_EQ(dia.PointOfLabel('A'), Pt("D4"));
    // Zero is the answer for a letter that is not in use, as it is for a point without a letter in
    // LabelLetterAt.
    EXPECT_EQ(dia.PointOfLabel('C'), 0);
    String8 text;
    dia.GetLabelText(Pt("D4"), text);
    EXPECT_EQ(Text(text), "A");
    // Setting a position leaves the labels in place: the list of letter points at the end of the
    // test still holds D4 and Q16.
    dia.SetPositionAndMoves(19, BWSet(), kBlack, Points("C3 K10"));
    // A point without a label answers with the number of the move on it; K10 is the second move.
    dia.GetLabelText(Pt("K10"), text);
    EXPECT_EQ(Text(text), "2");
    dia.GetLabelText(Pt("E5"), text);
    // The text still held "2" from the call before, so an empty result shows that the output is
    // cleared.
    EXPECT_EQ(Text(text), "");
    List letters;
    dia.GetLetterPoints(letters);
    // The points come in board order from the top, not in the order in which the labels were
    // added.
    EXPECT_EQ(Values(letters), Values(Points("Q16 D4")));
}

TEST_F(GoDiagramTest, Regions) {
    struct Case {
        int region;
        int left, right, top, bottom;
    };
    const Case cases[] = {
        {0, 1, 10, 1, 10},   {1, 10, 19, 1, 10},  {2, 1, 10, 10, 19}, {3, 10, 19, 10, 19},
        {4, 6, 14, 1, 10},   {5, 1, 10, 6, 14},   {6, 10, 19, 6, 14}, {7, 6, 14, 10, 19},
        {8, 6, 14, 6, 14},   {9, 1, 19, 1, 19},   {12, 1, 10, 1, 10}, {-1, 1, 10, 1, 10},
    };
    GoDiagram dia;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        PointRect expected;
        expected.InitFromSides(c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(dia.RegionRect(c.region, 10), expected);
    }
    // One bit for each region that holds the point. D4 is column 4, row 16, which only region 2
    // covers.
    EXPECT_EQ(dia.RegionsContaining(Pt("D4"), 10), 1 << 2);
    // The centre point lies in regions 0 to 8, which gives nine set bits. The whole board, region
    // 9, is not reported.
    EXPECT_EQ(dia.RegionsContaining(Pt("K10"), 10), 0x1FF);
    List order;
    order.Append(3);
    order.Append(2);
    // D4 is outside region 0, so the order list decides: region 3 starts at column 10 and fails,
    // region 2 holds the point.
    EXPECT_EQ(dia.FindRegion(Pt("D4"), 0, 10, order), 2);
    EXPECT_EQ(dia.FindRegion(Pt("D4"), 5, 10, order), 2);
    // The region passed in is kept as long as it holds the point, even when the list names others
    // that hold it too.
    EXPECT_EQ(dia.FindRegion(Pt("K10"), 5, 10, order), 5);
    EXPECT_EQ(dia.FindRegion(Pt("A19"), 0, 10, order), 0);

    // Moves in the top-right corner, then one on the bottom side.
    dia.SetPositionAndMoves(19, BWSet(), kBlack, Points("Q16 R17 P17 K3"));
    List ranked;
    dia.RankRegions(Points("Q16 R17 P17"), 10, ranked);
    EXPECT_EQ(ranked.Head(), 1);
    EXPECT_EQ(dia.AutoViewRect(3, 10), dia.RegionRect(1, 10));
    // K3 is column 10, row 17, outside the corner view of the first three moves. The view follows
    // this move to the bottom side and no longer shows Q16.
    EXPECT_EQ(dia.AutoViewRect(4, 10), dia.RegionRect(7, 10));
    // At size 19 the view is the whole board.
    EXPECT_EQ(dia.AutoViewRect(4, 19), dia.RegionRect(9, 19));
}

TEST_F(GoDiagramTest, GameRecordNamesAndFigure) {
    struct Case {
        int number;
        const char* name;  // empty: no GN
    };
    GoDiagram dia;
    dia.SetPositionAndMoves(19, Stones("D4 Q16", "C3"), kWhite, Points("E5 F6"));
    dia.firstMoveNumber = 31;
    dia.AddLabel('A', Pt("K10"));
    dia.labels.Append("\tR3=note");
    dia.caption.Set(kLanguageEnglish, String8("Diagram 7"));
    dia.triangles = Points("D4");
    // Numbers are padded to four digits but not cut, so 7 becomes DIA_0007 and 12345 keeps all its
    // digits. Zero writes no name.
    for (const Case& c : {Case{7, "DIA_0007"}, Case{12345, "DIA_12345"}, Case{0, ""}}) {
        SCOPED_TRACE(c.number);
        Node* root = dia.ToGameRecord(c.number);
        String8 name;
        root->GetText(kIdGN, name);
        EXPECT_EQ(Text(name), c.name);
        EXPECT_EQ(root->GetInt(kIdSZ), 19);
        EXPECT_EQ(root->FigureFlags(), GetIntOption(kOptDiagramFlags));
        EXPECT_EQ(Text(root->FigureName()), "Diagram 7");
        int mn = 0;
        EXPECT_TRUE(root->TryGetInt(kIdMN, mn));
        EXPECT_EQ(mn, 31);
        List points;
        root->GetPointList(kIdAB, points);
        EXPECT_EQ(Values(points), Values(Points("Q16 D4")));  // ascending point order
        // The list is used again without clearing; GetPointList replaces its content, otherwise
        // the two setup points would still be in it.
        root->GetPointList(kIdTR, points);
        EXPECT_EQ(Values(points), Values(Points("D4")));
        // Only letter labels are written.
        root->GetPointList(kIdLB, points);
        EXPECT_EQ(Values(points), Values(Points("K10")));
        Node* first = root->FirstSon();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->MovePoint(), Pt("E5"));
        // White was given as the first colour, so E5 is White's although the numbering starts at
        // 31.
        EXPECT_EQ(first->Move().GetPlayer(), kWhite);
        EXPECT_EQ(first->FirstSon()->MovePoint(), Pt("F6"));
        root->DeleteGameTree();
    }
    // The figure flags come from the DiagramFlags option, 4353 unless changed.
    EXPECT_EQ(GetIntOptionDefault(kOptDiagramFlags), 4353);
    SetIntOption(kOptDiagramFlags, 4097);
    Node* root = dia.ToGameRecord(1);
    EXPECT_EQ(root->FigureFlags(), 4097);
    root->DeleteGameTree();
    // Puts the default back so that the changed flags do not reach code running after this test.
    SetIntOption(kOptDiagramFlags, 4353);
}

TEST_F(GoDiagramTest, SgfTextReadsBack) {
    GoDiagram dia;
    dia.SetPositionAndMoves(9, Stones("C3", "G7", 9), kBlack, Points("E5 D4", 9));
    // The bracket, colon and backslash have a meaning in SGF text, so the caption survives only if
    // writing and reading agree on escaping.
    dia.caption.Set(kLanguageEnglish, String8("Dia <1> & \"2\" ]:\\ x"));
    String8 sgf;
    dia.ToSgfText(7, sgf);
    EXPECT_NE(Text(sgf).find("GN[DIA_0007]"), std::string::npos) << Text(sgf);
    Node* root = ReadOne(Text(sgf));
    ASSERT_NE(root, nullptr);
    GoDiagram back;
    // The root of the written record is itself the figure node.
    back.SetFromFigureNode(root, LastNodeOfFigure(root));
    EXPECT_EQ(back.boardSize, 9);
    EXPECT_EQ(back.setup, dia.setup);
    EXPECT_EQ(Values(back.moves), Values(dia.moves));
    EXPECT_EQ(Text(back.caption.Get(kLanguageEnglish)), "Dia <1> & \"2\" ]:\\ x");
}

// The one figure range of the code base: it follows the PM option and the registered
// flags of FG's standard bit, where the diagram reads the figure flags as they stand.
TEST_F(GoDiagramTest, FigureMoveRangeWithPrintNumbersAndTheStandardBit) {
    struct Case {
        const char* name;
        const char* sgf;
        int first, last;      // FigureMoveRange
        int diagramFirst;     // the diagram's first number
        int diagramMoves;
    };
    // In the plain case the figure opens at move 2 and runs to move 4, three moves. With 0x2000 it
    // takes in move 1 as well. 40960 is 0x8000 + 0x2000: FigureMoveRange uses the registered flags
    // and starts at 2, while the diagram obeys the 0x2000 it reads and starts at 1 with four
    // moves.
    const Case cases[] = {
        {"plain", "(;SZ[19];B[aa];W[bb]FG[0:x];B[cc];W[dd])", 2, 4, 2, 3},
        {"PM 0: no numbers, first = last", "(;PM[0];B[aa];W[bb]FG[0:x];B[cc];W[dd])", 2, 2, 2, 3},
        {"0x2000: the move before", "(;SZ[19];B[aa];W[bb]FG[8192:x];B[cc];W[dd])", 1, 4, 1, 4},
        {"standard bit: registered flags without 0x2000", "(;SZ[19];B[aa];W[bb]FG[40960:x];B[cc];W[dd])", 2, 4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadOne(c.sgf);
        Node* figure = Down(root, 2);
        int first = 0, last = 0;
        EXPECT_TRUE(Book::FigureMoveRange(figure, first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        GoDiagram dia;
        dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
        EXPECT_EQ(dia.firstMoveNumber, c.diagramFirst);
        // PM[0] narrows only the printed range to 2 and 2; the diagram still holds all three
        // moves.
        EXPECT_EQ(dia.moves.Count(), c.diagramMoves);
    }
    int first = 0, last = 0;
    // Without a figure there is no range, and the result says so.
    EXPECT_FALSE(Book::FigureMoveRange(ReadOne("(;SZ[19];B[aa])"), first, last));
}

}  // namespace
