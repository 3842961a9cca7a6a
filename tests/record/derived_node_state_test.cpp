// The view data a game record rebuilds for its current node: stones, region, illegal and
// ko points, markup, territory, move numbers, variation letters, labels and numbered
// stones, guess marks, quiz sets, caption and watermark.

#include <cstdlib>

#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/node_state_fixture.h"

namespace {

using namespace PointFlag;

using DerivedNodeState = NodeStateTest;

// Black B9, A8, B7 and White B8, C9, D8, C7; Black takes B8 from C8: a ko at B8.
const char* kKo = "(;SZ[9]AB[ba][ab][bc]AW[bb][ca][db][cc];B[cb]";

TEST_F(DerivedNodeState, KoPointAndIllegalPoints) {
    struct Case {
        const char* name;
        const char* tail;
        int showKo;
        bool koMark;
        bool koIllegal;
    };
    // The option governs the red dot alone: with it off, B8 stays illegal for White. PL[B] hands
    // the move back to Black, who may fill B8, so both bits go even with the option on.
    const Case cases[] = {
        {"White may not retake", ")", 1, true, true},
        {"the ko option off", ")", 0, false, true},
        {"Black to play may fill the ko", "PL[B])", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptShowKoPoint, c.showKo);
        Load(std::string(kKo) + c.tail);
        Select(At("0+1"));
        EXPECT_EQ(HasAny("B8", RedDot), c.koMark);
        EXPECT_EQ(HasAny("B8", Illegal), c.koIllegal);
        EXPECT_TRUE(Has("B8", Empty | Visible));
        EXPECT_TRUE(Has("C8", Black | Visible));
        // Both neighbours of A9, B9 and A8, are black. The point is therefore illegal under the
        // same condition as the ko point, namely White to play, and the test can reuse koIllegal.
        EXPECT_EQ(HasAny("A9", Illegal), c.koIllegal) << "a suicide for White only";
        EXPECT_FALSE(HasAny("E5", Illegal | RedDot));
        EXPECT_FALSE(HasAny("C8", Illegal)) << "only empty points are illegal";
    }
}

// The region set at the root holds for the nodes below it until another VW replaces it. m_fullRect
// always encloses the region, while m_viewRect follows it only with the option for partial boards
// on.
TEST_F(DerivedNodeState, ViewRegionFromTheNearestVW) {
    Load("(;SZ[9]VW[aa:cc];B[ee];W[ff]VW[])");
    Select(At("0+1"));
    // A reference to the record's own view, so the checks below see each rebuild without fetching
    // it again.
    const ViewData& view = record->View();
    EXPECT_TRUE(Has("A9", Visible));
    EXPECT_TRUE(Has("C7", Visible));
    EXPECT_FALSE(HasAny("D7", Visible));
    EXPECT_TRUE(Has("E5", Black)) << "a stone outside the region is still a stone";
    EXPECT_FALSE(HasAny("E5", Visible));
    EXPECT_EQ(view.m_fullRect, PointRect(PointSet::BoardMask(3)));
    EXPECT_EQ(view.m_viewRect.Width(), 9) << "the whole board is drawn with ResizePartialBoard off";

    SetIntOption(kOptResizePartialBoard, 1);
    Redraw();
    EXPECT_EQ(view.m_viewRect, view.m_fullRect);
    EXPECT_EQ(view.m_viewRect.Width(), 3);

    Select(At("0+2"));
    // PointsWith asks for all the given bits, so 0 matches every point. Equal lengths of the two
    // lists mean that no point lacks Visible.
    EXPECT_EQ(PointsWith(Visible).size(), PointsWith(0).size()) << "an empty VW shows the whole board";
    EXPECT_EQ(view.m_fullRect.Width(), 9);
}

TEST_F(DerivedNodeState, MarkupOfTheNode) {
    Load("(;SZ[9]DD[ia];B[ee]TR[aa]MA[ba]SQ[ca]RG[da]CR[ea]SL[fa];W[ff])");
    struct Case {
        const char* point;
        PointFlags bit;
    };
    const Case cases[] = {{"A9", Triangle}, {"B9", Cross}, {"C9", Square}, {"D9", Diamond},
                          {"E9", Circle},   {"F9", Selected}};
    Select(At("0+1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_TRUE(Has(c.point, c.bit));
    }
    // DD is looked up through the ancestors, unlike the marks of this node, so J9 is dimmed on
    // both nodes although only the root names it.
    EXPECT_EQ(PointsWith(Dim), "J9") << "DD from the root";
    Select(At("0+2"));
    EXPECT_EQ(PointsWith(Triangle), "") << "markup is the node's own";
    EXPECT_EQ(PointsWith(Dim), "J9");

    Select(At("0+1"));
    // Either option alone hides the marks. Each is switched on again at the end of its round, so
    // the second round doesn't pass merely because the first option is still off.
    for (int option : {kOptShowMarks, kOptShowProperties}) {
        SetIntOption(option, 0);
        Redraw();
        for (const Case& c : cases) EXPECT_FALSE(HasAny(c.point, c.bit)) << c.point << " option " << option;
        SetIntOption(option, 1);
    }
}

TEST_F(DerivedNodeState, InternalMarksOfHintSelectionAndGuess) {
    // MA on B9 and SL on F9 are there to be displaced: once the internal sets exist, the exact
    // lists below must no longer contain these two points.
    Load("(;SZ[9];B[ee]MA[ba]SL[fa])");
    Node* node = At("0+1");
    PointSet hint, selection, guess;
    hint.Add(P("C3"));
    selection.Add(P("D3"));
    guess.Add(P("E3"));
    node->SetPointSet(kIdHintMark, hint);
    node->SetPointSet(kIdPartialBoard, selection);
    node->SetPointSet(kIdGuessMark, guess);
    Select(node);
    EXPECT_TRUE(Has("C3", DashedFrame | GhostWhite)) << "White is to play";
    EXPECT_FALSE(HasAny("C3", GhostBlack));
    EXPECT_EQ(PointsWith(Selected), "D3") << "the selection replaces SL";
    EXPECT_EQ(PointsWith(Cross), "E3") << "the guess mark replaces MA";
}

TEST_F(DerivedNodeState, TerritoryTakesOverFromNumbersAndLetters) {
    Load("(;SZ[9];B[ee];W[dd](;B[hh]TB[aa][ba][ab][dd][ee]TW[ii]TY[aa])(;B[gg]))");
    Select(At("0+3"));
    struct Case {
        const char* point;
        PointFlags present;
        PointFlags absent;
    };
    // A border is recorded on both points it separates: B9 has EdgeRight and its neighbour C9 has
    // EdgeLeft. The rim of the board gets no edge, so J1 in the corner has only EdgeUp and
    // EdgeLeft. The dot marks territory without a stone of its owner, which is why D6 has one and
    // E5 has none.
    const Case cases[] = {
        {"A9", TerritoryBlack | BlackDot | TerritoryY | TerritoryY2, Edges},
        {"B9", TerritoryBlack | EdgeRight | EdgeDown, EdgeLeft | EdgeUp},
        {"A8", TerritoryBlack | EdgeRight | EdgeDown, EdgeUp | EdgeLeft},
        {"C9", EdgeLeft, TerritoryBlack | EdgeRight},
        {"D6", TerritoryBlack | BlackDot, 0},  // a white stone in Black's territory
        {"E5", TerritoryBlack, BlackDot},      // Black's own stone
        {"J1", TerritoryWhite | WhiteDot | EdgeUp | EdgeLeft, EdgeRight | EdgeDown},
        {"H1", EdgeRight, TerritoryWhite | EdgeLeft | EdgeUp},
        {"J2", EdgeDown, TerritoryWhite | EdgeLeft | EdgeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_TRUE(Has(c.point, c.present));
        EXPECT_FALSE(HasAny(c.point, c.absent));
    }
    EXPECT_EQ(Label("H2"), "") << "no move numbers with the territory shown";
    EXPECT_EQ(Label("D6"), "");

    SetIntOption(kOptShowTerritory, 0);
    Redraw();
    EXPECT_EQ(PointsWith(TerritoryBlack), "");
    EXPECT_EQ(Label("H2"), "3");
    EXPECT_EQ(Label("D6"), "2");

    SetIntOption(kOptShowTerritory, 1);
    // The node before the territory has two sons, on H2 and G3, and these get the letters a and b.
    Select(At("0+2"));
    EXPECT_EQ(Label("H2"), "a") << "letters come back on a node without territory";
    EXPECT_EQ(Label("G3"), "b");
}

TEST_F(DerivedNodeState, MoveNumbersOnTheLastMoves) {
    struct Case {
        const char* name;
        const char* moves;
        int count;       // option MoveNumbersToShow
        const char* labels;  // A9 B9 C9 D9 E9 A8 J1 E5, blank-separated, "-" for none
        const char* caption;
    };
    // The count covers nodes, not moves: with 3, the last three nodes are D9, the pause and C9, so
    // only 3 and 4 appear. White's move on A8 captures A9, whose number then gets a leading colon
    // and an entry in the caption. If a later move stands on that point, as 6 does on A9, its
    // label is "6: 1" and the caption names the move instead of the coordinate.
    const Case cases[] = {
        {"the default two", ";B[aa];W[ba];B[ca];W[da];B[ea]", 2, "- - - 4 5 - - -", ""},
        {"nodes without a move count too", ";B[aa];W[ba];B[ca];C[pause];W[da]", 3, "- - 3 4 - - - -", ""},
        {"a captured stone keeps its number hidden", ";B[aa];W[ba];B[ee];W[ab]", 4, ":1 2 - - - 4 - 3",
         "1 at A9"},
        {"a move on the point of an earlier one", ";B[aa];W[ba];B[ee];W[ab];B[ii];W[aa]", 6,
         "6: 1 2 - - - 4 5 3", "1 at 6"},
        {"two captured stones, the older entry first", ";B[aa];W[ba];B[ee];W[ab];B[ii];W[hi];B[ff];W[ih]", 8,
         ":1 2 - - - 4 :5 3", "1 at A9; 5 at J1"},
        {"annotations follow the number", ";B[aa];W[ba]TE[1]", 2, "1 2! - - - - - -", ""},
    };
    const char* points[] = {"A9", "B9", "C9", "D9", "E9", "A8", "J1", "E5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptMoveNumbersToShow, c.count);
        Load(std::string("(;SZ[9]") + c.moves + ")");
        Select(At("0")->Step(kStepEndOfMainLine));
        std::string shown;
        // A dash stands for an empty label so that the place in the string tells the point. The
        // label "6: 1" contains a blank itself and fills what looks like two places.
        for (const char* point : points) shown += (shown.empty() ? "" : " ") + (Label(point).empty() ? "-" : Label(point));
        EXPECT_EQ(shown, c.labels);
        EXPECT_EQ(Caption(), c.caption);
    }
}

TEST_F(DerivedNodeState, MoveNumberOptions) {
    Load("(;SZ[9];B[aa];W[ba];B[ca](;W[da])(;W[ea];B[fa]))");
    Select(At("0+4"));
    EXPECT_TRUE(Has("D9", MoveNumberLabel));
    EXPECT_EQ(Label("C9"), "3");

    SetIntOption(kOptMarkNotNumber, 1);
    Redraw();
    EXPECT_EQ(PointsWith(Circle), "C9 D9") << "circles instead of numbers";
    EXPECT_EQ(Label("D9"), "");
    // Each option goes back to its former value before the next one is tried, so that a change in
    // the labels has a single cause.
    SetIntOption(kOptMarkNotNumber, 0);

    SetIntOption(kOptShowMoveNumber, 0);
    Redraw();
    EXPECT_EQ(Label("D9"), "");
    SetIntOption(kOptShowMoveNumber, 1);

    // From the third move this goes to the second variation, E9, and on to F9. Counted from the
    // start of the game F9 is move 5; counted from the branch E9 is 1 and F9 is 2.
    Select(At("0+3")->Step(kStepLastSon)->FirstSon());
    EXPECT_EQ(Label("F9"), "5");
    SetIntOption(kOptStartBranchesAt1, 1);
    Redraw();
    EXPECT_EQ(Label("F9"), "2") << "numbered from the variation's start";
    EXPECT_EQ(Label("E9"), "1");
}

TEST_F(DerivedNodeState, VariationLetters) {
    Load("(;SZ[9];B[ee](;W[dd])(;W[cc]TE[1])(;W[ff]))");
    Node* father = At("0+1");
    Node* second = father->NthSon(2);
    struct Case {
        const char* name;
        Node* node;
        int style;
        const char* labels;  // D6 C7 F4
    };
    // With style 1 a node shows its siblings instead of its sons, and its own point stays without
    // a letter. Letters go by the place behind the main move: C7 is a and F4 is b. Seen from C7,
    // F4 therefore keeps its b, and the main move on D6 gets "@".
    const Case cases[] = {
        {"the continuations", father, 0, "a b! c"},
        {"upper case", father, 4, "A B! C"},
        {"automatic markup off", father, 2, "- - -"},
        {"alternatives to the main move", father->FirstSon(), 1, "- a! b"},
        {"alternatives to a variation", second, 1, "@ - b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->markupStyle = c.style;
        // Move numbers share the labels with the letters; left on, the last move's number would
        // show up in the compared strings.
        SetIntOption(kOptShowMoveNumber, 0);
        Select(c.node);
        // Successive rows may select the same node with another style, so the rebuild is asked for
        // explicitly.
        Redraw();
        std::string shown;
        for (const char* point : {"D6", "C7", "F4"}) {
            shown += (shown.empty() ? "" : " ") + (Label(point).empty() ? "-" : Label(point));
        }
        EXPECT_EQ(shown, c.labels);
    }

    record->markupStyle = 0;
    // Sons are counted from 1, so 2 is the variation on C7, which then carries the dashed frame.
    record->RememberVariation(father, 2);
    Select(father);
    Redraw();
    EXPECT_EQ(PointsWith(DashedFrame), "C7");
}

TEST_F(DerivedNodeState, LettersBesideExistingLabels) {
    SetIntOption(kOptShowMoveNumber, 0);
    // Three ways a variation letter meets a label. "x" takes the place of the letter a and still
    // gets the "!" of TE[1]. ":q" begins with a colon, so the letter b goes in front of it. "long"
    // admits neither the letter c nor a mark for BM[1].
    Load("(;SZ[9];B[ee]LB[dd:x][cc::q][ff:long](;W[dd]TE[1])(;W[cc])(;W[ff]BM[1]))");
    Select(At("0+1"));
    EXPECT_EQ(Label("D6"), "x!") << "a one-character label stays, with the mark";
    EXPECT_EQ(Label("C7"), "b:q");
    EXPECT_EQ(Label("F4"), "long") << "a long label is kept as it is";
}

TEST_F(DerivedNodeState, LabelsAndNumberedStones) {
    Load("(;SZ[9];B[ee];W[ii]LB[aa:1][ba:2][ca:2][da:x][ea:500][ee:7])");
    Node* node = At("0+2");
    Select(node);
    EXPECT_EQ(Label("B9"), "2");
    EXPECT_EQ(Label("E5"), "7: 1") << "the move number goes behind the label";
    EXPECT_EQ(PointsWith(LabelStone), "");

    record->SetLabelEditing(true);
    Redraw();
    struct Case {
        const char* point;
        PointFlags stone;  // 0: none
        const char* label;
    };
    // Under label editing a number on an empty point becomes a stone, Black for odd and White for
    // even numbers; "x" is no number and leaves the point empty. Both labels with the same number
    // 2 are starred, and so is 500, while 1 is shown plain.
    const Case cases[] = {
        {"A9", Black, "1"}, {"B9", White, "*2"}, {"C9", White, "*2"}, {"D9", 0, "x"}, {"E9", White, "*500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(Label(c.point), c.label);
        if (c.stone == 0) {
            EXPECT_TRUE(Has(c.point, Empty));
            EXPECT_FALSE(HasAny(c.point, LabelStone | Stone));
        } else {
            EXPECT_TRUE(Has(c.point, c.stone | LabelStone));
            EXPECT_FALSE(HasAny(c.point, Empty));
        }
    }
    EXPECT_FALSE(HasAny("E5", LabelStone)) << "no label stone on a stone";

    // Label stones need both label editing and this option. With the option off the labels return
    // to their plain text, without the star.
    SetIntOption(kOptEditLabelsShowStones, 0);
    Redraw();
    EXPECT_EQ(PointsWith(LabelStone), "");
    EXPECT_EQ(Label("B9"), "2");
}

TEST_F(DerivedNodeState, GuessCandidates) {
    Load("(;SZ[19];B[dd];W[pp];B[jj])");
    Node* node = At("0+3");
    Select(node);
    // Distance is counted in steps along the lines, so the points within a radius form a diamond,
    // not a square.
    auto distance = [](Point a, Point b) {
        return std::abs(PointRow(a) - PointRow(b)) + std::abs(PointColumn(a) - PointColumn(b));
    };
    auto set = [&](int id, std::initializer_list<const char*> points) {
        PointSet s;
        for (const char* p : points) s.Add(P(p));
        node->SetPointSet(id, s);
    };
    set(250, {"K10", "N10"});
    set(249, {"C3"});
    PointSet excluded, possible;
    bool narrowed = false;
    record->GuessCandidates(node, excluded, possible, narrowed);
    EXPECT_TRUE(narrowed);
    // A point is possible only if it lies near every point of set 250, so the diamonds around K10
    // and N10 are intersected. C3 is 14 steps from K10, more than twice the radius of 5, so the
    // excluded points cannot overlap them and the expected value need not subtract them.
    for (Point p = 1; p < kPointTableSize; ++p) {
        if (!IsOnBoard(p, 19)) continue;
        bool empty = Board().pointState[p] & 4;
        EXPECT_EQ(excluded.Contains(p), empty && distance(p, P("C3")) <= 5) << p;
        EXPECT_EQ(possible.Contains(p), empty && distance(p, P("K10")) <= 5 && distance(p, P("N10")) <= 5) << p;
    }
    EXPECT_FALSE(possible.Contains(P("K10"))) << "the stone on K10 is no candidate";

    set(250, {});
    SetIntOption(kOptGuessNearRadius, 2);
    // The sets and the flag still hold the results of the first call, so the counts also show that
    // the function replaces them.
    record->GuessCandidates(node, excluded, possible, narrowed);
    EXPECT_FALSE(narrowed);
    // A diamond of radius 2 has 1 + 4 + 8 = 13 points. Around C3 it just fits on the board and
    // meets none of the three stones.
    EXPECT_EQ(excluded.Count(), 13);
    EXPECT_EQ(possible.Count(), 361 - 3 - 13) << "every empty point outside the first set";

    set(253, {"A1", "B1", "D16"});
    // A1 and B1 are 4 and 3 steps from C3, outside the radius of 2, so the excluded set takes
    // nothing from the hint region.
    record->GuessCandidates(node, excluded, possible, narrowed);
    EXPECT_TRUE(narrowed);
    EXPECT_EQ(possible.Count(), 2) << "the hint region less the stone on D16";
}

TEST_F(DerivedNodeState, GuessMarks) {
    // With radius 1 the candidates are the guess and its direct neighbours, few enough to list in
    // full.
    SetIntOption(kOptGuessNearRadius, 1);
    Load("(;SZ[9];B[ee];W[cc])");
    Node* node = At("0+1");
    PointSet wrong;
    wrong.Add(P("A1"));
    node->SetPointSet(249, wrong);
    Select(node);
    EXPECT_TRUE(Has("A1", RedDot | MarksAsCross));
    EXPECT_FALSE(HasAny("A1", SmallCross)) << "the guess itself is no candidate mark";
    // All three bits must be present, so A1 itself is missing from the list: it has no SmallCross.
    EXPECT_EQ(PointsWith(RedDot | MarksAsCross | SmallCross), "A2 B1") << "the points next to the wrong guess";

    PointSet near;
    near.Add(P("G3"));
    node->SetPointSet(250, near);
    Redraw();
    EXPECT_TRUE(Has("G3", GreenDot | Diamond | SmallCross | MarksAsDiamond));
    EXPECT_EQ(PointsWith(GreenDot), "G4 F3 G3 H3 G2") << "where the move may lie";

    // Once property 252 is present the candidates around G3 disappear, and C7, the move of the
    // next node, is marked although it has not been played yet.
    ASSERT_TRUE(node->AddProperty(Property::New(252, 0)));
    Redraw();
    EXPECT_EQ(PointsWith(GreenDot), "C7 G3") << "the guessed move and the near guess, no candidates";
    EXPECT_TRUE(Has("C7", GreenDot | Diamond));
    EXPECT_FALSE(HasAny("C7", RedDot | Circle));
}

TEST_F(DerivedNodeState, QuizSets) {
    Load("(;SZ[9];B[ii]QE[aa][ba][ca][da]QB[aa][ba][ea][fa]QW[aa][ca][ea][ga])");
    Select(At("0+1"));
    struct Case {
        const char* point;
        PointFlags state;  // bits 0 to 2
        PointFlags extra;
    };
    // Each set rules out one state for its points: QE empty, QB black and QW white; the state bits
    // hold what remains. B9 is in QE and QB, which leaves White, and D9 is in QE alone, which
    // leaves Black or White. Where all three apply nothing remains, so A9 is shown empty with a
    // red cross. Points in no set, H9 and J1, keep their board state and are dimmed.
    const Case cases[] = {
        {"A9", Empty, RedCross},      {"B9", White, 0},         {"C9", Black, 0},
        {"D9", Black | White, 0},     {"E9", Empty, 0},         {"F9", White | Empty, 0},
        {"G9", Black | Empty, 0},     {"H9", Empty, Dim},       {"J1", Black, Dim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // Compares the state bits exactly, since Has would accept a further state bit that should
        // have been ruled out.
        EXPECT_EQ(Flags(c.point) & StateMask, c.state);
        if (c.extra != 0) {
            EXPECT_TRUE(Has(c.point, c.extra));
        }
    }
    EXPECT_FALSE(HasAny("B9", Dim | RedCross));
}

TEST_F(DerivedNodeState, CaptionAndWatermark) {
    Load("(;SZ[9];B[ee]N[Name]HO[1]CH[1]TE[2])");
    Node* node = At("0+1");
    // Carriage return, line feed and tab each become one blank in the caption, hence the two
    // blanks after "see".
    node->SetText(kIdC, String8("see\r\nthis\tnow"));
    record->View().m_captionFromNode = true;
    record->SetWatermark(true);
    Select(node);
    EXPECT_EQ(Caption(), "Name: see  this now");
    EXPECT_EQ(std::string(record->View().m_moveText.Text()), "*\xE2\x9C\x93!!");

    record->View().m_captionFromNode = false;
    record->SetWatermark(false);
    Redraw();
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(std::string(record->View().m_moveText.Text()), "");
}

TEST_F(DerivedNodeState, BlocksWithoutLibertiesAndCommentPoints) {
    // Setup stones capture nothing, so A9 stays on the board although White holds both of its
    // neighbours. That gives a block without liberties, which play alone would not leave.
    Load("(;SZ[9]AB[aa]AW[ba][ab];B[ee]C[look at C3 and D4])");
    Select(At("0"));
    EXPECT_EQ(Label("A9"), "");
    SetIntOption(kOptShowZeroLibBlocks, 1);
    Redraw();
    EXPECT_EQ(Label("A9"), "0");
    EXPECT_EQ(Label("B9"), "") << "only blocks without liberties";

    Select(At("0+1"));
    EXPECT_EQ(Label("C3"), "A") << "points named in the comment get letters";
    EXPECT_EQ(Label("D4"), "B");
    SetIntOption(kOptCommentCleanup, 0);
    Redraw();
    EXPECT_EQ(Label("C3"), "");
}

TEST_F(DerivedNodeState, OrFlagsOfPropertyFollowsInheritedIds) {
    Load("(;SZ[9]DD[aa];B[ee];W[ff]DD[];B[gg]TR[bb])");
    PointFlags flags[kPointTableSize] = {};
    EXPECT_TRUE(GameRecord::OrFlagsOfProperty(flags, At("0+1"), kIdDD, Dim)) << "from the root";
    EXPECT_EQ(flags[P("A9")], Dim);
    // The function only adds bits, so the one from the first call has to be removed by hand before
    // the next check can show that nothing was set.
    flags[P("A9")] = 0;
    // An empty DD still counts as found: the result is true, the search ends there and the root's
    // A9 is not reached.
    EXPECT_TRUE(GameRecord::OrFlagsOfProperty(flags, At("0+3"), kIdDD, Dim)) << "the empty DD above clears it";
    EXPECT_EQ(flags[P("A9")], 0u);
    EXPECT_TRUE(GameRecord::OrFlagsOfProperty(flags, At("0+3"), kIdTR, Triangle));
    EXPECT_FALSE(GameRecord::OrFlagsOfProperty(flags, At("0+2"), kIdTR, Triangle)) << "TR is not inherited";
}

TEST_F(DerivedNodeState, RenderingANodeLeavesTheRecordAsItWas) {
    Load("(;SZ[9]" + Moves(6, 9) + ")");
    Node* shown = At("0+6");
    Node* rendered = At("0+2");
    rendered->SetText(kIdC, String8("a comment"));
    Select(shown);
    // This has to be a copy: a reference would compare the record's view with itself after the
    // rendering.
    const ViewData before(record->View());
    const int resets = record->moveNumberResets;
    const int backEntries = record->BackList().Count();

    ViewData target(9);
    // The rendering goes to a separate view and must leave no trace in the record: same current
    // node, same history, and no FG or MN left on the rendered node.
    record->RenderNode(rendered, target, 4353);
    EXPECT_EQ(record->CurrentNode(), shown);
    EXPECT_EQ(record->moveNumberResets, resets);
    EXPECT_EQ(record->BackList().Count(), backEntries);
    EXPECT_FALSE(rendered->HasProperty(kIdFG));
    EXPECT_FALSE(rendered->HasProperty(kIdMN));
    for (Point p = 0; p < kPointTableSize; ++p) {
        EXPECT_EQ(record->View().m_flags[p], before.m_flags[p]) << p;
        EXPECT_EQ(record->View().m_labels[p], before.m_labels[p]) << p;
    }
    // The figure numbers the moves from the node on, again from 1.
    EXPECT_EQ(std::string(target.m_labels[P("B9")].Text()), "1");
    // The moves run along the top row from A9, so the figure holds moves 2 to 6 on B9 to F9.
    // Counted from the rendered node, F9 gets 6 - 2 + 1 = 5.
    EXPECT_EQ(std::string(target.m_labels[P("F9")].Text()), "5");
    EXPECT_TRUE((target.m_flags[P("F9")] & White) != 0) << "the figure's later moves are stones";
    EXPECT_EQ(std::string(target.m_caption.Text()), "a comment");
    EXPECT_EQ(target.m_viewRect.m_top, 1) << "the region view around the figure";
    EXPECT_EQ(target.m_viewRect, target.m_fullRect);

    rendered->SetText(kIdC, String8("a brilliant move !!"));
    // The same target is used again, so the new caption must replace the old one. Here the
    // figure's range of moves, 1 to 5, precedes the comment.
    record->RenderNode(rendered, target, 4353);
    EXPECT_EQ(std::string(target.m_caption.Text()), "1-5: a brilliant move !!");
}

}  // namespace
