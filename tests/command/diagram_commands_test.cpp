// The diagram commands on small games: where a diagram is placed, how a game is split,
// how a diagram's start and end move, and finding the next diagram.

#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "core/command/diagram_commands.h"
#include "core/settings/option_ids.h"
#include "support/temp_folder.h"

namespace {

// A main line of that many moves, Black first, on distinct points of a 19-line board.
std::string DiagramLineGame(int moves, const char* rootExtra = "") {
    std::string sgf = std::string("(;SZ[19]") + rootExtra;
    for (int i = 0; i < moves; ++i) {
        sgf += i % 2 == 0 ? ";B[" : ";W[";
        sgf += char('a' + i % 19);
        sgf += char('a' + i / 19);
        sgf += "]";
    }
    return sgf + ")";
}

// The moves of each diagram of the main line, in order.
std::vector<int> DiagramMoveCounts(const Node* root) {
    std::vector<int> counts;
    for (const Node* node = root; node != nullptr; node = node->FirstSon()) {
        if (node->HasProperty(kIdFG)) counts.push_back(0);
        if (node->HasMove() && !counts.empty()) ++counts.back();
    }
    return counts;
}

Node* DiagramNodeAtMove(Node* root, int number) {
    Node* node = root;
    for (int moves = 0; moves < number && node->FirstSon() != nullptr;) {
        node = node->FirstSon();
        if (node->HasMove()) ++moves;
    }
    return node;
}

int DiagramTreeNodeCount(const Node* root) {
    int count = 0;
    for (const Node* node = root; node != nullptr; node = node->NextInSubtree(root)) ++count;
    return count;
}

class DiagramCommandsTest : public CommandTest {
protected:
    ProbeTab* GameTab(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    Node* Root(GamesTab* tab) { return tab->Record().CurrentNode()->Root(); }
    bool NewDiagram(GamesTab* tab, Node* node, int mode, int k, int d, const char* name = "") {
        NewDiagramCmd cmd(tab, 0, node, mode, k, d, false, String8(name));
        return ui->Perform(&cmd);
    }
    bool Adjust(GamesTab* tab, bool start, int delta) {
        AdjustDiagramCmd cmd(tab, kAsksEnabled, start, delta);
        return ui->Perform(&cmd);
    }
    bool AdjustEnabled(GamesTab* tab, bool start, int delta) {
        AdjustDiagramCmd cmd(tab, kAsksEnabled, start, delta);
        return cmd.IsEnabled();
    }
};

TEST_F(DiagramCommandsTest, PlacingADiagramAtTheCurrentNode) {
    struct Case {
        const char* name;
        const char* sgf;
        int depth;            // the node: that many first sons below the root, or
        bool inVariation;     // the second son of the root's first son
        int printNumbers;     // option 115
        const char* cmdName;
        bool inserted;        // an empty father was put above the node
        const char* figureName;
        int pm;
        bool mn;
    };
    const Case cases[] = {
        {"a move without N gets an empty father", "(;SZ[9];B[aa];W[bb])", 1, false, 1, "", true, "", 1, false},
        {"an empty node is used itself", "(;SZ[9];B[aa];;W[bb])", 2, false, 1, "", false, "", 1, false},
        {"a node with a comment gets an empty father", "(;SZ[9];B[aa];C[x];W[bb])", 2, false, 1, "", true, "", 1,
         false},
        {"a move with N is used, its name taken", "(;SZ[9];B[aa]N[Opening];W[bb])", 1, false, 1, "", false, "Opening",
         1, false},
        {"the command's name wins over N", "(;SZ[9];B[aa]N[Opening];W[bb])", 1, false, 1, "Fig. 1", false, "Fig. 1", 1,
         false},
        {"PrintNumbers 0 still numbers the moves", "(;SZ[9];B[aa];W[bb])", 2, false, 0, "", true, "", 1, false},
        {"PrintNumbers 2 is written as it is", "(;SZ[9];B[aa];W[bb])", 2, false, 2, "", true, "", 2, false},
        {"off the main line the diagram numbers from 1", "(;SZ[9];B[aa](;W[bb])(;W[cc]))", 0, true, 1, "", true, "",
         1, true},
        {"the root itself", "(;SZ[9]AB[aa];W[bb])", 0, false, 1, "", false, "", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptPrintNumbers, c.printNumbers);
        ProbeTab* tab = GameTab(c.sgf);
        Node* root = Root(tab);
        Node* node = root;
        for (int i = 0; i < c.depth; ++i) node = node->FirstSon();
        if (c.inVariation) node = root->FirstSon()->NthSon(2);
        tab->GoToNode(node, true, -1);
        Node* father = node->Father();
        ASSERT_TRUE(NewDiagram(tab, node, kDiagramAtNode, 0, 0, c.cmdName));
        Node* diagram = c.inserted ? node->Father() : node;
        EXPECT_EQ(node->Father() != father, c.inserted);
        ASSERT_TRUE(diagram->HasProperty(kIdFG));
        EXPECT_EQ(diagram->FigureFlags(), 4353);
        EXPECT_STREQ(diagram->FigureName().Text(), c.figureName);
        EXPECT_EQ(diagram->GetInt(kIdPM), c.pm);
        EXPECT_EQ(diagram->HasProperty(kIdMN), c.mn);
        if (c.mn) EXPECT_EQ(diagram->GetInt(kIdMN), 1);
        EXPECT_EQ(tab->Record().CurrentNode(), diagram);
    }
    SetIntOption(kOptPrintNumbers, 1);
}

TEST_F(DiagramCommandsTest, NewSonModesAddADiagramBelowTheNode) {
    ProbeTab* tab = GameTab("(;SZ[9];B[aa])");
    Node* root = Root(tab);
    Node* move = root->FirstSon();
    // Mode 1 with a son places at the son (a move: an empty father above it).
    ASSERT_TRUE(NewDiagram(tab, root, kDiagramAtSon, 0, 0));
    EXPECT_TRUE(root->FirstSon()->HasProperty(kIdFG));
    EXPECT_EQ(root->FirstSon()->FirstSon(), move);
    // Mode 1 without a son, and mode 2, add a new empty son that holds the diagram.
    ASSERT_TRUE(NewDiagram(tab, move, kDiagramAtSon, 0, 0));
    ASSERT_NE(move->FirstSon(), nullptr);
    EXPECT_TRUE(move->FirstSon()->HasProperty(kIdFG));
    ASSERT_TRUE(NewDiagram(tab, move, kDiagramAtNewSon, 0, 0));
    EXPECT_EQ(move->NumSons(), 2);
    EXPECT_TRUE(move->LastSon()->HasProperty(kIdFG));
    EXPECT_EQ(tab->Record().CurrentNode(), move->LastSon());
}

TEST_F(DiagramCommandsTest, SplittingAGameIntoDiagrams) {
    struct Case {
        const char* name;
        int moves;
        int mode;
        int k;
        int d;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"four diagrams of a hundred moves", 100, kDiagramCount, 0, 4, {21, 21, 31, 27}},
        {"one diagram takes everything", 30, kDiagramCount, 0, 1, {30}},
        {"every fifty moves", 100, kDiagramEveryKMoves, 50, 0, {50, 50}},
        {"every forty moves", 100, kDiagramEveryKMoves, 40, 0, {40, 40, 20}},
        {"every move", 3, kDiagramEveryKMoves, 1, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GameTab(DiagramLineGame(c.moves));
        Node* root = Root(tab);
        ASSERT_TRUE(NewDiagram(tab, root, c.mode, c.k, c.d));
        EXPECT_EQ(DiagramMoveCounts(root), c.counts);
        EXPECT_EQ(root->LineMoveCount(), c.moves);
        // The first diagram is current.
        EXPECT_EQ(tab->Record().CurrentNode(), root->FirstSon());
        // Splitting again reuses the diagrams instead of adding nodes.
        const int nodes = DiagramTreeNodeCount(root);
        ASSERT_TRUE(NewDiagram(tab, root, c.mode, c.k, c.d));
        EXPECT_EQ(DiagramTreeNodeCount(root), nodes);
        EXPECT_EQ(DiagramMoveCounts(root), c.counts);
    }
}

TEST_F(DiagramCommandsTest, SplitsThatCouldNeverEndAnswerFalse) {
    struct Case {
        const char* name;
        int mode;
        int k;
        int d;
    };
    // Fewer than one move per diagram found the same node again and again; no diagrams
    // divided by zero.
    const Case cases[] = {
        {"every 0 moves", kDiagramEveryKMoves, 0, 0},
        {"every -5 moves", kDiagramEveryKMoves, -5, 0},
        {"0 diagrams", kDiagramCount, 0, 0},
        {"-1 diagrams", kDiagramCount, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GameTab(DiagramLineGame(20));
        Node* root = Root(tab);
        const std::string before = record_test::Dump(root);
        EXPECT_FALSE(NewDiagram(tab, root, c.mode, c.k, c.d));
        EXPECT_EQ(record_test::Dump(root), before);
    }
}

TEST_F(DiagramCommandsTest, VariationStartsGetDiagramsNumberedFromOne) {
    ProbeTab* tab = GameTab("(;SZ[9];B[aa](;W[bb];B[cc])(;W[cc](;B[dd])(;B[ee])))");
    Node* root = Root(tab);
    ASSERT_TRUE(NewDiagram(tab, root, kDiagramAtVariations, 0, 0));
    int diagrams = 0;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        if (!node->HasProperty(kIdFG)) continue;
        ++diagrams;
        EXPECT_TRUE(node->StartsVariation());
        EXPECT_EQ(node->GetInt(kIdMN), 1);
        EXPECT_FALSE(node->HasMove());
    }
    EXPECT_EQ(diagrams, 2);
    // Nothing is placed at the root: the root's first son becomes current.
    EXPECT_EQ(tab->Record().CurrentNode(), root->FirstSon());
    EXPECT_TRUE(NewDiagram(tab, root, kDiagramNone, 0, 0));
    // Nothing to select below a leaf outside any diagram: false, the leaf stays current.
    ProbeTab* plain = GameTab("(;SZ[9];B[aa])");
    Node* leaf = Root(plain)->FirstSon();
    plain->GoToNode(leaf, true, -1);
    EXPECT_FALSE(NewDiagram(plain, leaf, kDiagramNone, 0, 0));
    EXPECT_EQ(plain->Record().CurrentNode(), leaf);
}

TEST_F(DiagramCommandsTest, SplittingAllGamesOfTheList) {
    ProbeTab* tab = NewTab();
    Load(tab, DiagramLineGame(10) + DiagramLineGame(6));
    ASSERT_EQ(tab->Games().Count(), 2);
    NewDiagramCmd cmd(tab, 0, Root(tab), kDiagramEveryKMoves, 5, 0, true, String8());
    ASSERT_TRUE(ui->Perform(&cmd));
    EXPECT_EQ(DiagramMoveCounts(tab->Games().At(0)->Root()), (std::vector<int>{5, 5}));
    EXPECT_EQ(DiagramMoveCounts(tab->Games().At(1)->Root()), (std::vector<int>{5, 1}));
}

TEST_F(DiagramCommandsTest, DiagramCommandEditsTheCurrentDiagram) {
    ProbeTab* tab = GameTab("(;SZ[9];B[aa];FG[4353:old]PM[1]MN[3];W[bb])");
    Node* diagram = Root(tab)->FirstSon()->FirstSon();
    DiagramCmd disabled(tab, kAsksEnabled, String8("x"), 1, 2, 0);
    EXPECT_FALSE(disabled.IsEnabled());
    tab->GoToNode(diagram, true, -1);
    struct Case {
        const char* name;
        int flags;
        int printNumbers;
        int moveNumber;
    };
    const Case cases[] = {{"new flags and a move number", 257, 2, 7}, {"move number 0 removes MN", 4353, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramCmd cmd(tab, kAsksEnabled, String8("Figure 2"), c.flags, c.printNumbers, c.moveNumber);
        ASSERT_TRUE(ui->Perform(&cmd));
        EXPECT_EQ(diagram->FigureFlags(), c.flags);
        EXPECT_STREQ(diagram->FigureName().Text(), "Figure 2");
        EXPECT_EQ(diagram->GetInt(kIdPM), c.printNumbers);
        EXPECT_EQ(diagram->HasProperty(kIdMN), c.moveNumber != 0);
        if (c.moveNumber != 0) EXPECT_EQ(diagram->GetInt(kIdMN), c.moveNumber);
        EXPECT_EQ(GetIntOption(kOptDiagramFlags), c.flags);
        EXPECT_EQ(GetIntOption(kOptPrintNumbers), c.printNumbers);
        EXPECT_EQ(tab->Record().CurrentNode(), diagram);
    }
    SetIntOption(kOptDiagramFlags, 4353);
    SetIntOption(kOptPrintNumbers, 1);
}

TEST_F(DiagramCommandsTest, WhenMovingADiagramIsEnabled) {
    // Diagrams: an empty node above move 1, and one at move 3 (a move with N).
    const std::string sgf = "(;SZ[9];FG[4353:]PM[1];B[aa];W[bb];B[cc]FG[4353:]PM[1];W[dd];B[ee])";
    struct Case {
        const char* name;
        int node;  // 0: the first diagram, 1: the second, 2: a node without FG, 3: the root
        bool start;
        int delta;
        bool enabled;
    };
    const Case cases[] = {
        {"no FG", 2, true, 1, false},
        {"start earlier at the root's son", 0, true, -1, true},
        {"start later with two moves", 0, true, 1, true},
        {"end earlier with two moves", 0, false, -1, true},
        {"end later before another diagram", 0, false, 1, true},
        {"start later in the last diagram", 1, true, 1, true},
        {"end later of the last diagram", 1, false, 1, false},
        {"end earlier of the last diagram", 1, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GameTab(sgf);
        Node* root = Root(tab);
        Node* first = root->FirstSon();
        Node* second = DiagramNodeAtMove(root, 3);
        Node* nodes[] = {first, second, DiagramNodeAtMove(root, 2), root};
        tab->GoToNode(nodes[c.node], true, -1);
        EXPECT_EQ(AdjustEnabled(tab, c.start, c.delta), c.enabled);
    }
    // A diagram of a single move cannot lose it, and a variation start cannot move up.
    ProbeTab* tab = GameTab("(;SZ[9]FG[4353:]PM[1];B[aa](;W[bb]FG[4353:]PM[1])(;W[cc]FG[4353:]PM[1]MN[1];B[dd]))");
    Node* root = Root(tab);
    tab->GoToNode(root, true, -1);
    EXPECT_FALSE(AdjustEnabled(tab, true, -1));
    Node* single = root->FirstSon()->FirstSon();
    tab->GoToNode(single, true, -1);
    EXPECT_FALSE(AdjustEnabled(tab, true, 1));
    EXPECT_TRUE(AdjustEnabled(tab, true, -1));
    EXPECT_FALSE(AdjustEnabled(tab, false, -1));
    Node* variation = root->FirstSon()->NthSon(2);
    tab->GoToNode(variation, true, -1);
    EXPECT_FALSE(AdjustEnabled(tab, true, -1));
    EXPECT_TRUE(AdjustEnabled(tab, true, 1));
}

TEST_F(DiagramCommandsTest, MovingTheStartOfADiagram) {
    ProbeTab* tab = GameTab("(;SZ[9];B[aa];W[bb];B[cc];W[dd])");
    Node* root = Root(tab);
    ASSERT_TRUE(NewDiagram(tab, DiagramNodeAtMove(root, 2), kDiagramAtNode, 0, 0, "Fig"));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{3}));
    // An empty diagram node changes places with the move below it.
    ASSERT_TRUE(Adjust(tab, true, 1));
    Node* current = tab->Record().CurrentNode();
    ASSERT_TRUE(current->HasProperty(kIdFG));
    EXPECT_FALSE(current->HasMove());
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{2}));
    EXPECT_STREQ(current->FigureName().Text(), "Fig");
    EXPECT_EQ(current->Father(), DiagramNodeAtMove(root, 2));
    // And back.
    ASSERT_TRUE(Adjust(tab, true, -1));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{3}));
    EXPECT_EQ(root->LineMoveCount(), 4);
    EXPECT_EQ(DiagramTreeNodeCount(root), 6);
    // A diagram on a move hands FG, PM and MN down to the next node.
    ProbeTab* moves = GameTab("(;SZ[9];B[aa];W[bb]N[x]FG[4353:x]PM[2]MN[5];B[cc];W[dd])");
    Node* start = DiagramNodeAtMove(Root(moves), 2);
    moves->GoToNode(start, true, -1);
    ASSERT_TRUE(Adjust(moves, true, 1));
    Node* next = start->FirstSon();
    EXPECT_FALSE(start->HasProperty(kIdFG));
    EXPECT_FALSE(start->HasProperty(kIdMN));
    EXPECT_TRUE(next->HasProperty(kIdFG));
    EXPECT_EQ(next->GetInt(kIdPM), 2);
    EXPECT_EQ(next->GetInt(kIdMN), 5);
    EXPECT_EQ(moves->Record().CurrentNode(), next);
    // Earlier again: the father carries a move, so the properties go up.
    ASSERT_TRUE(Adjust(moves, true, -1));
    EXPECT_TRUE(start->HasProperty(kIdFG));
    EXPECT_EQ(moves->Record().CurrentNode(), start);
}

TEST_F(DiagramCommandsTest, MovingTheEndOfADiagram) {
    ProbeTab* tab = GameTab(DiagramLineGame(6));
    Node* root = Root(tab);
    ASSERT_TRUE(NewDiagram(tab, root, kDiagramEveryKMoves, 3, 0));
    ASSERT_EQ(DiagramMoveCounts(root), (std::vector<int>{3, 3}));
    Node* first = root->FirstSon();
    tab->GoToNode(first, true, -1);
    // The next diagram's start moves; the current diagram stays current.
    ASSERT_TRUE(Adjust(tab, false, 1));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{4, 2}));
    EXPECT_EQ(tab->Record().CurrentNode(), first);
    ASSERT_TRUE(Adjust(tab, false, -1));
    ASSERT_TRUE(Adjust(tab, false, -1));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{2, 4}));
    // The end of the last diagram moves earlier through a new diagram on the last node.
    Node* second = DiagramNodeAtMove(root, 2)->FirstSon();
    ASSERT_TRUE(second->HasProperty(kIdFG));
    tab->GoToNode(second, true, -1);
    ASSERT_TRUE(Adjust(tab, false, -1));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(tab->Record().CurrentNode(), second);
    EXPECT_EQ(root->LineMoveCount(), 6);
}

// The last diagram starts at an empty leaf: moving the previous diagram's end later frees
// the leaf. Another tab on the same file shows the leaf, and this tab's history holds it.
TEST_F(DiagramCommandsTest, EndLaterDeletesAnEmptyLastDiagramThatOtherTabsShow) {
    TempFolder folder;
    const std::string path = folder.Write("leaf.sgf", "(;SZ[9];B[aa]FG[4353:]PM[1];W[bb];B[cc];FG[4353:end]PM[1])");
    ProbeTab* tab = NewTab(kTabGames, false, "a");
    ProbeTab* other = NewTab(kTabGames, false, "b");
    for (ProbeTab* t : {tab, other}) {
        ASSERT_GE(t->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
        ASSERT_TRUE(t->OpenFilesAndPosition(false));
    }
    Node* root = tab->Games().At(0)->Root();
    ASSERT_EQ(other->Games().At(0)->Root(), root);
    Node* q = root->FirstSon();
    Node* leaf = DiagramNodeAtMove(root, 3)->FirstSon();
    ASSERT_TRUE(leaf->HasProperty(kIdFG));
    ASSERT_EQ(leaf->FirstSon(), nullptr);
    tab->GoToNode(leaf, true, -1);
    tab->GoToNode(q, true, -1);
    other->GoToNode(leaf, true, -1);
    other->RememberCurrentNode();

    ASSERT_TRUE(Adjust(tab, false, 1));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{3}));
    EXPECT_EQ(DiagramTreeNodeCount(root), 4);
    EXPECT_EQ(tab->Record().CurrentNode(), q);
    EXPECT_TRUE(tab->IsDirty());
    // Nothing left points at the freed leaf: going back and forth and showing the other
    // tab's node read live nodes only (ASan would stop here otherwise).
    while (tab->Record().GoBack()) {
    }
    while (tab->Record().GoForward()) {
    }
    Node* shown = other->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsInSubtreeOf(root));
    other->GoToNode(shown->Root(), true, -1);
    while (other->Record().GoBack()) {
    }
    EXPECT_NE(other->RememberedNode(), leaf);
    for (int i = 0; i < other->Games().Count(); ++i) EXPECT_TRUE(other->Games().At(i)->IsInSubtreeOf(root));
}

// Moving the end of a diagram later swaps the next, empty diagram node with its son: the old
// node is freed while another tab on the same file shows it.
TEST_F(DiagramCommandsTest, EndLaterFreesTheNextDiagramNodeThatOtherTabsShow) {
    TempFolder folder;
    const std::string path = folder.Write("next.sgf", "(;SZ[9]FG[4353:one]PM[1];B[aa];FG[4353:two]PM[1];W[bb];B[cc])");
    ProbeTab* tab = NewTab(kTabGames, false, "a");
    ProbeTab* other = NewTab(kTabGames, false, "b");
    for (ProbeTab* t : {tab, other}) {
        ASSERT_GE(t->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
        ASSERT_TRUE(t->OpenFilesAndPosition(false));
    }
    Node* root = tab->Games().At(0)->Root();
    Node* g = root->FirstSon()->FirstSon();
    ASSERT_TRUE(g->HasProperty(kIdFG));
    ASSERT_FALSE(g->HasMove());
    tab->GoToNode(g, true, -1);
    tab->GoToNode(root, true, -1);
    other->GoToNode(g, true, -1);
    other->RememberCurrentNode();

    ASSERT_TRUE(Adjust(tab, false, 1));
    EXPECT_EQ(tab->Record().CurrentNode(), root);
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{2, 1}));
    Node* moved = DiagramNodeAtMove(root, 2)->FirstSon();
    EXPECT_STREQ(moved->FigureName().Text(), "two");
    while (tab->Record().GoForward()) {
    }
    while (tab->Record().GoBack()) {
    }
    Node* shown = other->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsInSubtreeOf(root));
    other->GoToNode(shown, true, -1);
    while (other->Record().GoBack()) {
    }
    EXPECT_NE(other->RememberedNode(), g);
    EXPECT_TRUE(other->Games().At(0)->IsInSubtreeOf(root));

    // A game of no file: only the tab's own record held the node, in its history.
    ProbeTab* loose = GameTab("(;SZ[9]FG[4353:one]PM[1];B[aa];FG[4353:two]PM[1];W[bb];B[cc])");
    Node* looseRoot = Root(loose);
    loose->GoToNode(looseRoot->FirstSon()->FirstSon(), true, -1);
    loose->GoToNode(looseRoot, true, -1);
    ASSERT_TRUE(Adjust(loose, false, 1));
    while (loose->Record().GoForward()) {
    }
    while (loose->Record().GoBack()) {
    }
    EXPECT_EQ(DiagramMoveCounts(looseRoot), (std::vector<int>{2, 1}));
}

// The last diagram starts on a node that holds more than the diagram: moving the end of
// the diagram above it later, again and again, ends the diagram there and keeps the node.
TEST_F(DiagramCommandsTest, EndLaterKeepsALastNodeThatHoldsMoreThanTheDiagram) {
    const struct {
        const char* sgf;
        int treeNodes;  // after the end moved as far as it goes
    } cases[] = {
        // On the second-last move: the first step moves it onto the last move.
        {"(;SZ[9]FG[4353:]PM[1];B[aa];W[bb]FG[4353:two]PM[1]MN[2];B[cc])", 4},
        {"(;SZ[9]FG[4353:]PM[1];B[aa];W[bb];B[cc]FG[4353:two]PM[1])", 4},
        {"(;SZ[9]FG[4353:]PM[1];B[aa];W[bb];C[The end]FG[4353:two]PM[1])", 4},
        {"(;SZ[9]FG[4353:]PM[1];B[aa];W[bb];FG[4353:two]PM[1])", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sgf);
        ProbeTab* tab = GameTab(c.sgf);
        Node* root = Root(tab);
        const int moves = root->LineMoveCount();
        tab->GoToNode(root, true, -1);
        for (int step = 0; step < 4 && Adjust(tab, false, 1); ++step) {
        }
        EXPECT_EQ(root->LineMoveCount(), moves);
        EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{moves}));
        EXPECT_EQ(DiagramTreeNodeCount(root), c.treeNodes);
        EXPECT_EQ(tab->Record().CurrentNode(), root);
        EXPECT_TRUE(tab->IsDirty());
    }
    // The comment stays with its node.
    ProbeTab* tab = GameTab("(;SZ[9]FG[4353:]PM[1];B[aa];C[The end]FG[4353:two]PM[1])");
    ASSERT_TRUE(Adjust(tab, false, 1));
    Node* last = Root(tab)->FirstSon()->FirstSon();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->HasProperty(kIdFG));
    EXPECT_FALSE(last->HasProperty(kIdPM));
    EXPECT_NE(record_test::WriteText(Root(tab)).find(";\r\nC[The end])"), std::string::npos);
}

TEST_F(DiagramCommandsTest, FindingTheNextAndPreviousDiagram) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;GN[a];B[aa];FG[4353:]PM[1];W[bb];B[cc]FG[4353:]PM[1])(;GN[b];B[aa];W[bb]FG[4353:]PM[1])");
    GamesArray& games = tab->Games();
    Node* first = games.At(games.FindByName(String8("a")))->Root();
    Node* d1 = first->FirstSon()->FirstSon();
    Node* d2 = DiagramNodeAtMove(first, 3);
    Node* d3 = DiagramNodeAtMove(games.At(games.FindByName(String8("b")))->Root(), 2);
    tab->GoToNode(first, true, -1);
    struct Step {
        bool backward;
        int allGames;
        Node* expected;
    };
    const Step steps[] = {
        {false, 0, d1}, {false, 0, d2}, {false, 0, d1}, {false, 1, d2}, {false, 1, d3}, {true, 1, d2}, {true, 0, d1},
    };
    for (const Step& s : steps) {
        SetIntOption(kOptFindAllGames, s.allGames);
        ui->Clear();
        FindDiagramCmd cmd(tab, 0, s.backward);
        EXPECT_TRUE(ui->Perform(&cmd));
        EXPECT_EQ(tab->Record().CurrentNode(), s.expected);
        EXPECT_EQ(ui->CountOf("PlaySound"), 0);
    }
    // A game without diagrams, searched alone: the error sound.
    Load(tab, "(;GN[c];B[aa];W[bb])");
    SetIntOption(kOptFindAllGames, 0);
    Node* before = tab->Record().CurrentNode();
    ui->Clear();
    FindDiagramCmd none(tab, 0, false);
    EXPECT_FALSE(ui->Perform(&none));
    EXPECT_EQ(tab->Record().CurrentNode(), before);
    EXPECT_EQ(ui->calls.at(0), "PlaySound(0)");
    SetIntOption(kOptFindAllGames, GetIntOptionDefault(kOptFindAllGames));
}

TEST_F(DiagramCommandsTest, EveryDiagramIdBuildsItsCommand) {
    ProbeTab* tab = GameTab(DiagramLineGame(4));
    for (int id = 4230; id <= 4236; ++id) {
        SCOPED_TRACE(id);
        std::unique_ptr<Command> cmd = CreateCommand(id, tab, false);
        ASSERT_NE(cmd, nullptr);
        String8 name;
        cmd->GetName(name);
        const char* expected = id == 4230 ? "NewDiagramCmd" : id <= 4234 ? "AdjustDiagramCmd" : "FindDiagramCmd";
        EXPECT_STREQ(name.Text(), expected);
    }
    // 4230 places a diagram at the current node and selects it, through the menu path.
    Node* root = Root(tab);
    tab->GoToNode(DiagramNodeAtMove(root, 2), true, -1);
    ClearAlerts();
    ASSERT_TRUE(ui->PerformCommandId(4230, tab, false));
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{3}));
    // 4232 then moves its start a move later.
    ASSERT_TRUE(ui->PerformCommandId(4232, tab, false));
    EXPECT_EQ(DiagramMoveCounts(root), (std::vector<int>{2}));
    // No diagram after it: the error sound, no alert.
    ui->Clear();
    EXPECT_FALSE(ui->PerformCommandId(4235, tab, false));
    EXPECT_EQ(ui->CountOf("PlaySound"), 1);
    EXPECT_TRUE(TakeAlerts().empty());
}

}  // namespace
