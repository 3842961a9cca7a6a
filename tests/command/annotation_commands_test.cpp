// Annotations, the favourite mark, node counts, rotations and colour swaps, move marks and
// number labels, the search for the node of a point, and the longest moves.

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/command/annotation_commands.h"
#include "core/command/board_commands.h"
#include "core/command/game_transform_commands.h"
#include "core/command/longest_moves_command.h"
#include "core/command/point_label_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/tree/text_list_property.h"
#include "support/shipped_texts.h"
#include "command/command_test_text.h"

namespace {

using command_test::Text;

using command_test::At;

// Tests load a short SGF text into a new tab, pick a node and run a command through ui. Where the
// command edits, they compare the whole tree, written back as text, with the expected bytes, so a
// stray change to another node or property fails as well.
class AnnotationTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    // Both helpers need a loaded game: Root climbs from the current node, so it works wherever the
    // test has moved to.
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static Node* Root(GamesTab* tab) { return Current(tab)->Root(); }
    // The path is followed from the root, not from the current node. In
    // "(;SZ[9];B[cc](;W[dd])(;W[ee]))", "0" is the root, "0+1" is B[cc], "0+2" is W[dd] on the
    // main line and "0+1#2" is the second variation, W[ee].
    static void Select(GamesTab* tab, const char* path) {
        tab->Record().SelectNode(Root(tab)->FromPathText(String8(path)), true, -1);
    }
    static std::string Bytes(GamesTab* tab) { return Text(Root(tab)); }
    // Builds the command just to ask it and drops it without performing it. An id that builds no
    // command counts as unchecked, so a false result alone does not prove that the command exists.
    bool Checked(int id, GamesTab* tab) {
        std::unique_ptr<Command> command = CreateCommand(id, tab, false);
        return command != nullptr && UserInterface::IsChecked(command.get());
    }
    // Works like Checked: false can mean either a disabled command or an id that builds none.
    bool Enabled(int id, GamesTab* tab) {
        std::unique_ptr<Command> command = CreateCommand(id, tab, false);
        return command != nullptr && UserInterface::IsEnabled(command.get());
    }
};

TEST_F(AnnotationTest, AnnotationsSetReplaceAndCycle) {
    struct Case {
        const char* name;
        const char* marks;  // on the move before
        int id;             // command id
        // Passed on as the alternate argument of PerformCommandId; the case names call it
        // "doubled".
        bool alternate;
        const char* after;  // the move's properties after
    };
    // The doubled rows trace a cycle: 4113 takes a bare move to TE[2], TE[2] to IT[] and IT[] back
    // to nothing, and 4116 goes from BM[2] to DO[] to nothing. The plain rows show that TE, BM, IT
    // and DO share one place on a move, as GB and GW do, so setting one drops the other.
    const Case cases[] = {
        {"TE any value removes TE 2", "TE[2]", 4113, false, ""},
        {"TE 1 replaces TE 2", "TE[2]", 4114, false, "TE[1]"},
        {"TE 2 on TE 1", "TE[1]", 4115, false, "TE[2]"},
        {"TE replaces BM", "BM[1]", 4114, false, "TE[1]"},
        {"doubled TE on nothing", "", 4113, true, "TE[2]"},
        {"doubled TE on TE 2 goes on to IT", "TE[2]", 4113, true, "IT[]"},
        {"doubled TE on IT removes it", "IT[]", 4113, true, ""},
        {"doubled TE on BM 1 sets TE 2", "BM[1]", 4113, true, "TE[2]"},
        {"doubled BM on BM 2 goes on to DO", "BM[2]", 4116, true, "DO[]"},
        {"doubled BM on DO removes it", "DO[]", 4116, true, ""},
        {"IT toggles off", "IT[]", 4151, false, ""},
        {"GB replaces GW", "GW[1]", 4120, false, "GB[1]"},
        {"HO value 2", "", 4133, false, "HO[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tab for each case, so that no annotation is carried over from the case before.
        ProbeTab* tab = TabWith(std::string("(;SZ[9];B[cc]") + c.marks + ")");
        Select(tab, "0+1");
        ASSERT_TRUE(ui->PerformCommandId(c.id, tab, c.alternate));
        EXPECT_EQ(Bytes(tab), std::string("(;SZ[9];B[cc]") + c.after + ")");
    }
}

TEST_F(AnnotationTest, AnnotationChecksAndEnabling) {
    ProbeTab* tab = TabWith("(;SZ[9]GB[2];B[cc]IT[];W[dd]DO[])");
    // TE and BM need a move; position annotations do not.
    EXPECT_FALSE(Enabled(4114, tab));
    // The current node is still the root here, which has no move but may carry a position
    // annotation.
    EXPECT_TRUE(Enabled(4120, tab));
    // GB[2] on the root checks both 4119 and 4121, but not 4120, the id that writes GB[1].
    EXPECT_TRUE(Checked(4119, tab));
    EXPECT_TRUE(Checked(4121, tab));
    EXPECT_FALSE(Checked(4120, tab));
    // On the IT node the check follows the family and not the exact value: 4113 is checked
    // although no TE is present, while 4114, which stands for TE[1], is not.
    Select(tab, "0+1");
    EXPECT_TRUE(Enabled(4114, tab));
    EXPECT_TRUE(Checked(4113, tab));  // TE shows a check on IT
    EXPECT_FALSE(Checked(4114, tab));
    EXPECT_FALSE(Checked(4116, tab));
    Select(tab, "0+2");
    EXPECT_TRUE(Checked(4116, tab));  // BM on DO
}

// The last constructor argument decides whether the other mark goes. With true, HO[1] takes the
// place of CH[1]; with false, CH[1] is added and HO[1] stays.
TEST_F(AnnotationTest, ExclusiveHotspotReplacesCheck) {
    ProbeTab* tab = TabWith("(;SZ[9]CH[1])");
    AnnotationCmd hotspot(tab, 0x60, kIdHO, 1, true);
    ASSERT_TRUE(ui->Perform(&hotspot));
    EXPECT_EQ(Bytes(tab), "(;SZ[9]HO[1])");
    AnnotationCmd plain(tab, 0x60, kIdCH, 1, false);
    ASSERT_TRUE(ui->Perform(&plain));
    EXPECT_EQ(Bytes(tab), "(;SZ[9]HO[1]CH[1])");
}

// Runs toggles and clean-up commands in sequence on one tree, so each step starts from the result
// of the one before.
TEST_F(AnnotationTest, FavoriteDeleteAndCount) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc]TE[1]GB[1](;W[dd];B[ee])(;W[ff]))");
    // The selected node is a move, yet the favourite mark is looked for on the root below: FA
    // belongs to the whole game.
    Select(tab, "0+1");
    EXPECT_FALSE(Checked(4340, tab));
    ASSERT_TRUE(ui->PerformCommandId(4340, tab, false));
    EXPECT_TRUE(Checked(4340, tab));
    EXPECT_TRUE(Root(tab)->HasProperty(kIdFA));
    ASSERT_TRUE(ui->PerformCommandId(4340, tab, false));
    EXPECT_FALSE(Root(tab)->HasProperty(kIdFA));

    ASSERT_TRUE(ui->PerformCommandId(4275, tab, false));  // the move annotations
    ASSERT_TRUE(ui->PerformCommandId(4276, tab, false));  // the position annotations
    // Kept as the reference for the node counts: counting a second time has to bring back exactly
    // these bytes.
    const std::string plain = Bytes(tab);
    EXPECT_EQ(plain, "(;SZ[9];B[cc](;W[dd];B[ee])(;W[ff]))");

    ASSERT_TRUE(ui->PerformCommandId(4078, tab, false));
    // A count includes the node itself. W[dd] and its son give 2, W[ff] gives 1, and B[cc] gets 1
    // + 2 + 1 = 4. B[ee] is neither the start nor the head of a variation and gets no count.
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]NN[4](;W[dd]NN[2];B[ee])(;W[ff]NN[1]))");
    ASSERT_TRUE(ui->PerformCommandId(4078, tab, false));
    EXPECT_EQ(Bytes(tab), plain);
    // Counting starts at the current node. From the second variation just W[ff] is numbered, and
    // the nodes above and beside it stay bare.
    Select(tab, "0+1#2");
    ASSERT_TRUE(ui->PerformCommandId(4078, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc](;W[dd];B[ee])(;W[ff]NN[1]))");
}

// Uses two corner moves and a triangle, because a rotation has to carry moves, marks and the board
// position along together.
TEST_F(AnnotationTest, RotationsMapTheCornersOnEverySize) {
    for (int size : {5, 9, 13, 19}) {
        SCOPED_TRACE(size);
        // The letter of the last column and row: size 9 gives 'i' and size 19 gives 's'.
        const std::string last(1, char('a' + size - 1));
        ProbeTab* tab = TabWith("(;SZ[" + std::to_string(size) + "];B[aa];W[" + last + "a]TR[aa])");
        Select(tab, "0+2");
        const std::string before = Bytes(tab);
        ASSERT_TRUE(ui->PerformCommandId(4200, tab, false));  // 90 degrees clockwise
        // On size 9, B[aa] goes to the top right as B[ia], W[ia] goes to the bottom right as
        // W[ii], and the triangle follows the black stone to TR[ia].
        EXPECT_EQ(Bytes(tab), "(;SZ[" + std::to_string(size) + "];B[" + last + "a];W[" + last + last + "]TR[" + last +
                                  "a])");
        // Row 0 and the last column, where Black (1) now stands. This shows that the tab's board
        // was rebuilt and not just the tree's text.
        EXPECT_EQ(tab->Board().GetColor(MakePoint(0, size - 1)), 1);
        // The selection has to survive the transform at the same place in the tree.
        EXPECT_EQ(Current(tab), Root(tab)->FromPathText(String8("0+2")));
        ASSERT_TRUE(ui->PerformCommandId(4201, tab, false));  // and back
        EXPECT_EQ(Bytes(tab), before);
        // These three undo themselves when run twice. The check after the first run matters, since
        // a command that did nothing would pass the second check too.
        for (int id : {4199, 4202, 4203}) {
            ASSERT_TRUE(ui->PerformCommandId(id, tab, false));
            EXPECT_NE(Bytes(tab), before);
            ASSERT_TRUE(ui->PerformCommandId(id, tab, false));
            EXPECT_EQ(Bytes(tab), before) << id;
        }
    }
}

// Swapping twice does not give back the same bytes. The first swap has to write PL[W], as White
// now starts, and the second turns that into PL[B], which the original text did not have.
TEST_F(AnnotationTest, SwitchColorsWritesWhoStarts) {
    ProbeTab* tab = TabWith("(;SZ[9]KM[6.5]AB[aa];B[cc]TB[ee];W[dd])");
    ASSERT_TRUE(ui->PerformCommandId(4358, tab, false));
    // Besides stones and moves, the territory mark changes its colour and the komi its sign, so
    // that 6.5 becomes -6.5.
    EXPECT_EQ(Bytes(tab), "(;SZ[9]KM[-6.5]AW[aa]PL[W];W[cc]TW[ee];B[dd])");
    // 2 is White: the record's own idea of who plays next must follow the new PL at the root.
    EXPECT_EQ(tab->Record().ToPlay(), 2);
    ASSERT_TRUE(ui->PerformCommandId(4358, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9]KM[6.5]AB[aa]PL[B];B[cc]TB[ee];W[dd])");
}

// The same command acts on the node that played the context point if the line has one, and
// otherwise plays a move there first.
TEST_F(AnnotationTest, MarkMoveMarksThePlayedNodeOrPlaysTheMove) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc];W[dd])");
    // The current node is W[dd] while the context point is cc, so the mark has to land one node
    // above the selection.
    Select(tab, "0+2");
    SetContextPoint(1, At("cc"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4220, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]TE[1];W[dd])");
    String8 label;
    // The view is still at W[dd], yet it shows a label on the earlier stone at cc.
    EXPECT_TRUE(tab->Record().View().GetLabelTextAt(At("cc"), label));
    EXPECT_NE(std::string(label.Text()).find('!'), std::string::npos);
    // 4221 replaces TE[1] with BM[1], and asking for it again removes it, as the annotation
    // commands do.
    ASSERT_TRUE(ui->PerformCommandId(4221, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]BM[1];W[dd])");
    ASSERT_TRUE(ui->PerformCommandId(4221, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc];W[dd])");
    // An empty point: Black plays there and the new move is marked.
    SetContextPoint(1, At("ee"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4220, tab, false));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc];W[dd];B[ee]TE[1])");
    // The tab moves on to the node it has just created.
    EXPECT_EQ(Current(tab)->MovePoint(), At("ee"));
    // A point where no move is legal, and none was played in this line.
    ProbeTab* other = TabWith("(;SZ[9]AW[ab][ba])");
    SetContextPoint(1, At("aa"), 0);
    // Taken just before the call, so that one new sound is counted whatever was played earlier in
    // the test.
    const int sounds = ui->CountOf("PlaySound");
    EXPECT_FALSE(ui->PerformCommandId(4220, other, false));
    EXPECT_EQ(ui->CountOf("PlaySound"), sounds + 1);
    // The context point does not belong to a tab and would outlive this test.
    ClearContextPoint();
}

// Follows the option that holds the start for the next label. It changes when the node ends with a
// single label and is left alone when there are two.
TEST_F(AnnotationTest, TextLabelsRememberASingleLetter) {
    struct Case {
        const char* name;
        const char* labels;
        const char* text;  // empty: remove
        int expected;      // option 248 afterwards
    };
    // A lone letter is stored as its character code, so "D" gives 68. A lone number gives 0, and
    // so does a removal that leaves one label. With aa and bb both labelled, the 'Q' set
    // beforehand remains.
    const Case cases[] = {
        {"a single letter", "", "D", 'D'},
        {"a single number", "", "12", 0},
        {"a removal leaving one", "LB[aa:a][bb:b]", "", 0},
        {"two labels leave the option alone", "LB[aa:a]", "D", 'Q'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(std::string("(;SZ[9]") + c.labels + ")");
        // Set again for each case. None of the labels is Q, so a remaining 'Q' can just mean that
        // the option was not touched.
        SetIntOption(kOptMarkLabelStart, 'Q');
        TextLabelCmd label(tab, 0, At("bb"), String8(c.text), Current(tab));
        ASSERT_TRUE(ui->Perform(&label));
        EXPECT_EQ(GetIntOption(kOptMarkLabelStart), c.expected);
    }
    // After the removal the next label is A, never an empty text.
    ProbeTab* tab = TabWith("(;SZ[9]LB[aa:1][bb:b])");
    // The option still holds 'Q' from the last case. Taking away bb leaves one label, which resets
    // it as in the third case, and the click then writes A at cc.
    TextLabelCmd removal(tab, 0, At("bb"), String8(""), Current(tab));
    ASSERT_TRUE(ui->Perform(&removal));
    MarkPointCmd click(tab, 0, At("cc"), At("cc"), true, false, false, false, false, kIdLB);
    ASSERT_TRUE(ui->Perform(&click));
    EXPECT_EQ(Bytes(tab), "(;SZ[9]LB[aa:1][cc:A])");
}

// The number comes from the move found at the context point, not from the current node, but the
// label is written on the current node.
TEST_F(AnnotationTest, LabelAsNumberUsesTheMoveNumber) {
    // Supplies the real menu texts, without which the title could not be compared.
    ShippedTexts texts;
    ProbeTab* tab = TabWith("(;SZ[9];B[cc];W[dd];B[ee]MN[10];W[ff])");
    Select(tab, "0+1");
    SetContextPoint(1, At("ff"), 0);
    // The context point is read while the command is built, so it has to be set first. The second
    // half of the test therefore builds a new command for its new point.
    std::unique_ptr<Command> command = CreateCommand(4328, tab, false);
    ASSERT_NE(command, nullptr);
    String8 title;
    command->GetText(false, title);
    // W[ff] is the fourth move, but MN[10] on the move before it restarts the numbering, so it
    // counts as 11.
    EXPECT_STREQ(title.Text(), "Label as Move 11");
    ASSERT_TRUE(ui->Perform(command.get()));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]LB[ff:11];W[dd];B[ee]MN[10];W[ff])");
    // No move there: nothing.
    SetContextPoint(1, At("aa"), 0);
    std::unique_ptr<Command> none = CreateCommand(4328, tab, false);
    none->GetText(false, title);
    // No move was played at aa, so there is no number to offer: the title becomes empty and
    // performing fails.
    EXPECT_TRUE(title.IsEmpty());
    EXPECT_FALSE(ui->Perform(none.get()));
    ClearContextPoint();
}

// Tries the search function and the command built on it with the same arguments, so that the two
// cannot drift apart.
TEST_F(AnnotationTest, GoToMoveSearchesSonsAncestorsAndTheLineBelow) {
    struct Case {
        const char* name;
        const char* from;
        const char* point;
        bool searchDown;
        const char* found;  // path, or "" for none
    };
    // Sons and ancestors are found in either mode; dd is two nodes below the root and needs
    // searchDown. The last case starts in the variation W[ee] and finds dd on the main line, which
    // is neither above nor below it.
    const Case cases[] = {
        {"a son", "0+1", "ee", false, "0+1#2"},
        {"an ancestor", "0+2", "cc", false, "0+1"},
        {"set up at the root", "0+2", "aa", false, "0"},
        {"below on the line", "0", "dd", true, "0+2"},
        {"not below without searching down", "0", "dd", false, ""},
        {"the main line from a variation", "0+1#2", "dd", true, "0+2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith("(;SZ[9]AB[aa];B[cc](;W[dd])(;W[ee]))");
        Select(tab, c.from);
        int color = 0;
        Node* node = FindNodeOfPoint(tab, At(c.point), c.searchDown, &color);
        if (*c.found == 0) {
            // With nothing found, the command has to report failure as well.
            EXPECT_EQ(node, nullptr);
            GoToMoveCmd go(tab, 0, At(c.point), c.searchDown);
            EXPECT_FALSE(ui->Perform(&go));
        } else {
            EXPECT_EQ(node, Root(tab)->FromPathText(String8(c.found)));
            GoToMoveCmd go(tab, 0, At(c.point), c.searchDown);
            EXPECT_TRUE(ui->Perform(&go));
            // Compared by pointer: the command must select the very node that the search returned.
            EXPECT_EQ(Current(tab), node);
        }
    }
}

// A game whose moves took (seeded) times; BL and WL count down from ten minutes.
std::string TimedGame(int moves, unsigned seed, std::vector<int>& spent) {
    // Appends the time of each move, in milliseconds, to spent. Entry i belongs to the move i + 1
    // nodes below the root.
    std::string sgf = "(;SZ[19]";
    int left[2] = {600000, 600000};
    unsigned state = seed;
    for (int i = 0; i < moves; ++i) {
        // Unsigned arithmetic wraps around, so one seed gives the same game on each run and
        // platform.
        state = state * 1103515245u + 12345u;
        // Between 1000 and 60999 ms. With seed 7 the first move takes 18077 ms, which leaves Black
        // 581923 ms, written as BL[581.923000].
        const int took = 1000 + int((state >> 8) % 60000);
        spent.push_back(took);
        const int color = i % 2;
        left[color] -= took;
        // Walks along the rows, so no point comes up twice in games of up to 361 moves.
        const Point p = MakePoint(i / 19, i % 19);
        // SGF writes the column letter before the row letter, and the time left in seconds.
        sgf += std::string(";") + (color == 0 ? "B" : "W") + "[" + char('a' + PointColumn(p)) + char('a' + PointRow(p)) +
               "]" + (color == 0 ? "BL" : "WL") + "[" + std::to_string(left[color] / 1000.0) + "]";
    }
    return sgf + ")";
}

// Works out the expected moves from the generated times and compares them with the HO marks that
// the command derives from BL and WL.
TEST_F(AnnotationTest, LongestMovesAreMarkedOnceHowEverOftenAsked) {
    std::vector<int> spent;
    ProbeTab* tab = TabWith(TimedGame(40, 7, spent));
    MarkLongestMovesCmd longest(tab, 0, 5);
    ASSERT_TRUE(ui->Perform(&longest));
    std::vector<int> ids;
    TakeAlerts(&ids);
    EXPECT_EQ(ids, std::vector<int>{592});
    // The first move has no time before it; the five longest of the others carry HO.
    std::vector<int> order;
    for (int i = 1; i < 40; ++i) order.push_back(i);
    // Sorts move numbers by time, longest first; the stable sort keeps the earlier move ahead when
    // two times are equal.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return spent[a] > spent[b]; });
    std::vector<bool> expected(40, false);
    for (int i = 0; i < 5; ++i) expected[size_t(order[size_t(i)])] = true;
    const std::string once = Bytes(tab);
    // A second run must choose the same five moves. If marks were toggled or added again, the
    // bytes would differ.
    ASSERT_TRUE(ui->Perform(&longest));
    EXPECT_EQ(Bytes(tab), once);
    int index = 0;
    // The first son of the root is move 0 in spent, so index and node advance together. Moves
    // without a mark are checked too.
    for (Node* node = Root(tab)->FirstSon(); node != nullptr; node = node->FirstSon(), ++index) {
        EXPECT_EQ(node->HasProperty(kIdHO), expected[size_t(index)]) << index;
    }
    // Without times nothing is marked and the user is told.
    ProbeTab* untimed = TabWith("(;SZ[9];B[cc];W[dd])");
    MarkLongestMovesCmd none(untimed, 0, 3);
    // Drops whatever the second run above posted, so that the ids read below belong to the untimed
    // game.
    TakeAlerts();
    EXPECT_FALSE(ui->Perform(&none));
    ids.clear();
    TakeAlerts(&ids);
    EXPECT_EQ(ids, std::vector<int>{593});
    EXPECT_EQ(Bytes(untimed), "(;SZ[9];B[cc];W[dd])");
}

// A second name replaces the first instead of joining it, and an empty text removes the property
// altogether, leaving no empty N[] behind.
TEST_F(AnnotationTest, NodeNames) {
    ProbeTab* tab = TabWith("(;SZ[9];B[cc])");
    Select(tab, "0+1");
    NodeNameCmd name(tab, 0, String8("Joseki"));
    ASSERT_TRUE(ui->Perform(&name));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]N[Joseki])");
    NodeNameCmd rename(tab, 0, String8("Tesuji"));
    ASSERT_TRUE(ui->Perform(&rename));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc]N[Tesuji])");
    NodeNameCmd removal(tab, 0, String8(""));
    ASSERT_TRUE(ui->Perform(&removal));
    EXPECT_EQ(Bytes(tab), "(;SZ[9];B[cc])");
}

// All marks go on one node, so each step has to fit in with the marks that the steps before it
// left there.
TEST_F(AnnotationTest, MarkStonesUsesTheMarkerMode) {
    ProbeTab* tab = TabWith("(;SZ[9]AB[cc][cd])");
    SetContextPoint(1, At("cc"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4198, tab, false));  // triangles on the block
    SetContextPoint(1, At("ee"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4198, tab, false));  // a cross on an empty point
    SetContextPoint(1, At("ff"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4227, tab, false));  // a label
    // The stones at cc and cd touch, so one click on cc marks both. The writer joins neighbouring
    // points into a rectangle, which is why AB reads [cc:cd] as well.
    EXPECT_EQ(Bytes(tab), "(;SZ[9]AB[cc:cd]TR[cc:cd]MA[ee]LB[ff:A])");
    // Unique marks: a label on the cross replaces it.
    SetContextPoint(1, At("ee"), 0);
    ASSERT_TRUE(ui->PerformCommandId(4227, tab, false));
    // The new label is B because A is already in use at ff.
    EXPECT_EQ(Bytes(tab), "(;SZ[9]AB[cc:cd]TR[cc:cd]LB[ff:A][ee:B])");
    tab->SetMouseMode(9);  // circles remembered
    SetContextPoint(1, At("cd"), 0);
    // In mouse mode 9 the same kind of click leaves circles, while a label mode or triangle id
    // would not.
    ASSERT_TRUE(ui->PerformCommandId(4222, tab, false));
    EXPECT_TRUE(Current(tab)->HasProperty(kIdCR));
    ClearContextPoint();
}

}  // namespace
