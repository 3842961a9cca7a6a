// Diagram nodes: the figure flags in effect, the move range of a figure and its caption
// text, and the diagram drawn when a figure node is current.

#include "core/record/diagram_nodes.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/node_state_fixture.h"

namespace {

using namespace PointFlag;

using DiagramNodes = NodeStateTest;

// FG[32768] and an empty FG both give the same standard set, 4353 with the 0x8000 bit, which makes
// 37121. Other flags come back as written, and a node without FG gives 0.
TEST_F(DiagramNodes, EffectiveFigureFlagsAndPrintNumbers) {
    // With the option at 0, a case without PM has to report 0, so a 1 or 2 can only come from a PM
    // property.
    SetIntOption(kOptPrintNumbers, 0);
    struct Case {
        const char* name;
        const char* sgf;
        int flags;
        int printNumbers;
    };
    const Case cases[] = {
        {"standard flags", "(;SZ[9];B[aa]FG[32768])", 4353 | 0x8000, 0},
        {"an empty FG", "(;SZ[9];B[aa]FG[])", 4353 | 0x8000, 0},
        {"own flags", "(;SZ[9];B[aa]FG[512:x])", 512, 0},
        {"no figure", "(;SZ[9];B[aa])", 0, 0},
        {"PM from above", "(;SZ[9]PM[2];B[aa]FG[4096])", 4096, 2},
        {"PM of the node", "(;SZ[9]PM[2];B[aa]FG[4096]PM[1])", 4096, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.sgf);
        // Starts at a value no case expects, so a call that leaves it unset fails the comparison.
        int printNumbers = -1;
        EXPECT_EQ(EffectiveFigureFlags(At("0+1"), &printNumbers), c.flags);
        EXPECT_EQ(printNumbers, c.printNumbers);
    }
}

TEST_F(DiagramNodes, MoveRangeTexts) {
    struct Case {
        const char* name;
        int moves;
        std::map<int, std::string> extras;
        int at;  // the move of the figure node
        const char* text;
        // Matters only when there is text to follow: "Diagram 2" gets (23-40), while an empty text
        // gets a bare 23-40.
        bool parentheses;
        // When true, the figure's flags must ask for the range; when false, even FG[0] gets 23-30.
        bool check;
        const char* result;  // null: nothing appended
    };
    // The figure at 41 closes the one at 23, so that range ends at 40. With the next figure at 24
    // only one move is left, and the wording becomes Move 23.
    const std::map<int, std::string> twoFigures = {{23, "FG[4096]"}, {41, "FG[4096]"}};
    // Numbers follow MN: restarting at 1 on move 23 makes moves 23 to 30 read 1-8. FG[12288] is
    // 4096 plus 8192 and starts one move earlier than FG[4096], at 22. PM[0] on move 1 is still in
    // effect at move 23 and shrinks the range to that move.
    const Case cases[] = {
        {"a named diagram", 45, {{23, "FG[4096:Diagram 2]"}, {41, "FG[4096]"}}, 23, "Diagram 2", true, true,
         "Diagram 2 (23-40)"},
        {"without parentheses", 45, twoFigures, 23, "Dia", false, true, "Dia 23-40"},
        {"an empty text", 45, twoFigures, 23, "", true, true, "23-40"},
        {"a single move", 45, {{23, "FG[4096]"}, {24, "FG[4096]"}}, 23, "", true, true, "Move 23"},
        {"the range up to the last move", 30, {{23, "FG[4096]"}}, 23, "", true, true, "23-30"},
        {"the standard flags ask for it", 30, {{23, "FG[32768]"}}, 23, "", true, true, "23-30"},
        {"flags without the range", 30, {{23, "FG[0]"}}, 23, "", true, true, nullptr},
        {"unless the range is not checked", 30, {{23, "FG[0]"}}, 23, "", true, false, "23-30"},
        {"MN restarts the numbering", 30, {{23, "FG[4096]MN[1]"}}, 23, "", true, true, "1-8"},
        {"with the move before", 30, {{23, "FG[12288]"}}, 23, "", true, true, "22-30"},
        {"a lone first move at a leaf", 1, {{1, "FG[4096]"}}, 1, "", true, true, nullptr},
        {"PM 0: the node's move only", 30, {{1, "PM[0]"}, {23, "FG[4096]"}}, 23, "", true, true, "Move 23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("(;SZ[19]" + Moves(c.moves, 19, c.extras) + ")");
        Node* figure = At("0")->NodeAtMove(c.at);
        ASSERT_TRUE(figure->HasProperty(kIdFG));
        String8 text(c.text);
        bool appended = AppendDiagramMoveRange(figure, text, c.parentheses, c.check);
        EXPECT_EQ(appended, c.result != nullptr);
        // When nothing is appended, the text has to be left as it was.
        EXPECT_EQ(std::string(text.Text()), c.result != nullptr ? c.result : c.text);
    }
    String8 text;
    EXPECT_FALSE(AppendDiagramMoveRange(nullptr, text, true, false));
    int first = 0, last = 0;
    Load("(;SZ[9];B[aa])");
    EXPECT_FALSE(FigureMoveRange(At("0+1"), first, last)) << "no FG";
}

// The moves are the nodes 0+2 to 0+5, and the figures sit on the root, on 0+4 and on the first son
// of 0+5.
TEST_F(DiagramNodes, FirstAndLastNodeOfAFigure) {
    Load("(;SZ[9]FG[4096]C[header];C[empty];B[aa];W[bb];B[cc]FG[4096];W[dd](;B[ee]FG[4096])(;B[ff]))");
    Node* root = At("0");
    EXPECT_EQ(FirstNodeOfFigure(root, false), At("0+2")) << "down to the first move";
    EXPECT_EQ(LastNodeOfFigure(root), At("0+3")) << "up to the next figure";
    Node* second = At("0+4");
    EXPECT_EQ(FirstNodeOfFigure(second, false), second);
    EXPECT_EQ(FirstNodeOfFigure(second, true), At("0+3")) << "back to the father with a move";
    EXPECT_EQ(LastNodeOfFigure(second), At("0+5"));
    // The second son, B[ff]. Its father has a move, yet asking for the move before stays inside
    // the variation.
    Node* variation = At("0+5")->NthSon(2);
    EXPECT_EQ(FirstNodeOfFigure(variation, true), variation) << "not above a variation's start";
}

TEST_F(DiagramNodes, DiagramOfAFigureNode) {
    Load("(;SZ[19]" + Moves(45, 19, {{23, "FG[4096:Diagram 2]"}, {41, "FG[4096]"}}) + ")");
    Select(At("0")->NodeAtMove(23));
    EXPECT_EQ(Caption(), "Diagram 2 (23-40)");
    EXPECT_EQ(LabelOfMove(23), "23");
    EXPECT_EQ(LabelOfMove(24), "24");
    EXPECT_EQ(LabelOfMove(40), "40");
    EXPECT_EQ(LabelOfMove(41), "") << "the next figure's moves are not drawn";
    EXPECT_EQ(LabelOfMove(22), "") << "no numbers on the moves before the figure";
    EXPECT_EQ(FlagsOfMove(24) & (StateMask | MoveNumberLabel), White | MoveNumberLabel) << "a later move's stone";
    EXPECT_EQ(FlagsOfMove(39) & StateMask, Black);
    EXPECT_EQ(FlagsOfMove(41) & StateMask, Empty);
    EXPECT_EQ(PointsWith(NoStarDot), "");

    // Move 25 lies within the figure's range but has no FG, so the board stops there and move 26
    // is an empty point with a letter.
    Select(At("0")->NodeAtMove(25));
    EXPECT_EQ(LabelOfMove(25), "25") << "an ordinary node shows its last moves";
    EXPECT_EQ(LabelOfMove(26), "a") << "the continuation's letter";
    EXPECT_EQ(FlagsOfMove(26) & StateMask, Empty);
}

TEST_F(DiagramNodes, NumbersModulo100) {
    // PM[2] on the root is still in effect at the figure and drops the hundreds: 123 reads 23 and
    // 130 reads 30.
    Load("(;SZ[19]PM[2]" + Moves(130, 19, {{123, "FG[4096]"}}) + ")");
    Select(At("0")->NodeAtMove(123));
    EXPECT_EQ(LabelOfMove(123), "23");
    EXPECT_EQ(LabelOfMove(130), "30");
}

// Move 6 lands where the stone of move 1 was taken, so A9's label holds both numbers and the
// caption can add "6 at 1".
TEST_F(DiagramNodes, FigureFlagsOfTheDiagram) {
    // A9 1, B9 2, E5 3, A8 4 (takes A9), J1 5, A9 6.
    const std::string moves = ";B[ee];W[ab];B[ii];W[aa])";
    struct Case {
        const char* name;
        const char* root;
        const char* figure;
        const char* caption;
        const char* labelA9;
        const char* labelB9;
        PointFlags b9;  // expected of B9's flags
    };
    // 4100 is 4096 plus 4: the range stays and the "6 at 1" entry goes. 70 is 68 plus 2, and the
    // name Dia goes. Move 6 is White's, so Black is to play. 16384 lacks the 4096 bit, so the
    // caption has no range, and B9 is a ghost stone that keeps its label 2.
    const Case cases[] = {
        {"a reused point", "", "FG[4096]", "1-6\n6 at 1", "1: 6", "2", White | MoveNumberLabel},
        {"no entries for reused points", "", "FG[4100]", "1-6", "1: 6", "2", White},
        {"no numbers under PM 0", "PM[0]", "FG[4096]", "Move 1", "", "", Empty},
        {"the side to play after the diagram", "", "FG[68:Dia]", "Dia - Black to play", "1: 6", "2", White},
        {"no name", "", "FG[70:Dia]", "Black to play", "1: 6", "2", White},
        {"ghost stones", "", "FG[16384]", "6 at 1", "1: 6", "2", Empty | GhostWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(std::string("(;SZ[9]") + c.root + ";B[aa]" + c.figure + ";W[ba]" + moves);
        Select(At("0+1"));
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Label("A9"), c.labelA9);
        EXPECT_EQ(Label("B9"), c.labelB9);
        EXPECT_TRUE(Has("B9", c.b9));
        EXPECT_EQ(PointsWith(NoStarDot), "");
    }
}

TEST_F(DiagramNodes, StarPointsPreviousMoveAndMarkupOfTheLastNode) {
    Load("(;SZ[9];B[aa];W[ba];B[ee]FG[12800];W[ab];B[ii];W[aa]TR[cc]LB[dd:x])");
    Select(At("0+3"));
    EXPECT_EQ(PointsWith(NoStarDot).size(), PointsWith(0).size()) << "no star points anywhere";
    EXPECT_EQ(Label("B9"), "2") << "the diagram starts at the move before";
    EXPECT_EQ(Label("E5"), "3");
    // Move 1 comes before this diagram, which starts at move 2, so no number stands before the
    // colon as it does in "1: 6".
    EXPECT_EQ(Label("A9"), ":6") << "A9 was taken inside the diagram";
    EXPECT_EQ(PointsWith(Triangle), "") << "the node's own markup";

    // With 6144 the markup comes from the diagram's last node, 0+6: the triangle on cc is at C7
    // and the label on dd at D6.
    Load("(;SZ[9];B[aa];W[ba];B[ee]FG[6144];W[ab];B[ii];W[aa]TR[cc]LB[dd:x])");
    Node* figure = At("0+3");
    Select(figure);
    EXPECT_EQ(DiagramMarkupNode(*record), At("0+6"));
    EXPECT_EQ(PointsWith(Triangle), "C7") << "the last node's markup";
    EXPECT_EQ(Label("D6"), "x");
    // Clearing the view first shows that ShowDiagramLabels alone brings the last node's label
    // back.
    record->View().ClearLabelsAndNumbers();
    record->ShowDiagramLabels();
    EXPECT_EQ(Label("D6"), "x");
    Select(At("0+2"));
    EXPECT_EQ(DiagramMarkupNode(*record), At("0+2"));
}

}  // namespace
