/*
 * Checks the per-point content of a board view: the layout of its flag word, the rules for labels
 * and letters, what clearing and resetting keep, and how the ways of copying differ. The tests
 * write fields such as m_flags and m_numbers directly, but set labels through SetLabelAt where the
 * used letters matter, because that call also updates m_usedLetters. A counting board view stands
 * in for a window, to show whether an attached view survives an operation and gets its update. The
 * last part covers star points, which depend on two global options and are therefore tested in a
 * fixture that sets them before and after each test.
 */
#include "core/view/view_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/settings/options.h"
#include "core/view/go_board_view.h"
#include "core/view/star_points.h"
#include "view_test_points.h"
#include "view/letter_bit.h"

namespace {

using view_test::LetterBit;

// Every bit of the flag word under its name, in the order of the bit table.
TEST(PointFlags, EveryBitHasItsPlace) {
    using namespace PointFlag;
    struct Row {
        const char* name;
        PointFlags flag;
        int bit;
    };
    const Row rows[] = {
        {"Black", Black, 0},           {"White", White, 1},
        {"Empty", Empty, 2},           {"RedDot", RedDot, 3},
        {"BlueDot", BlueDot, 4},       {"GreenDot", GreenDot, 5},
        {"YellowDot", YellowDot, 6},   {"BlackDot", BlackDot, 7},
        {"WhiteDot", WhiteDot, 8},     {"SquareDots", SquareDots, 9},
        {"TerritoryY", TerritoryY, 10}, {"BackgroundCyan", BackgroundCyan, 11},
        {"BackgroundGreen", BackgroundGreen, 12}, {"BackgroundYellow", BackgroundYellow, 13},
        {"TerritoryWhite", TerritoryWhite, 14}, {"TerritoryBlack", TerritoryBlack, 15},
        {"Minus", Minus, 16},          {"Plus", Plus, 17},
        {"Triangle", Triangle, 18},    {"Cross", Cross, 19},
        {"Square", Square, 20},        {"Diamond", Diamond, 21},
        {"Dim", Dim, 22},              {"Selected", Selected, 23},
        {"EdgeLeft", EdgeLeft, 24},    {"EdgeUp", EdgeUp, 25},
        {"EdgeRight", EdgeRight, 26},  {"EdgeDown", EdgeDown, 27},
        {"GhostBlack", GhostBlack, 28}, {"GhostWhite", GhostWhite, 29},
        {"GhostGray", GhostGray, 30},  {"MoveNumberLabel", MoveNumberLabel, 31},
        {"OrangeDot", OrangeDot, 32},  {"MarkTZ", MarkTZ, 33},
        {"Background18", Background18, 34}, {"Background17", Background17, 35},
        {"Visible", Visible, 36},      {"DashedFrame", DashedFrame, 37},
        {"NoStarDot", NoStarDot, 38},  {"TerritoryY2", TerritoryY2, 39},
        {"Circle", Circle, 40},        {"Unused41", Unused41, 41},
        {"MarkTX", MarkTX, 42},        {"PatternPoint", PatternPoint, 43},
        {"EdgeLeft2", EdgeLeft2, 44},  {"EdgeUp2", EdgeUp2, 45},
        {"EdgeRight2", EdgeRight2, 46}, {"EdgeDown2", EdgeDown2, 47},
        {"SmallBlack", SmallBlack, 48}, {"SmallWhite", SmallWhite, 49},
        {"ShadowFromLeft", ShadowFromLeft, 50}, {"ShadowFromAbove", ShadowFromAbove, 51},
        {"MarksAsCross", MarksAsCross, 52}, {"SmallCross", SmallCross, 53},
        {"LabelStone", LabelStone, 54}, {"Illegal", Illegal, 55},
        {"MarksAsDiamond", MarksAsDiamond, 56}, {"Unused57", Unused57, 57},
        {"Unused58", Unused58, 58},    {"Unused59", Unused59, 59},
        {"UnderCaption", UnderCaption, 60}, {"LabelShortened", LabelShortened, 61},
        {"Dirty", Dirty, 62},          {"RedCross", RedCross, 63},
    };
    // Collects the bits seen so far. Each row must add a new one, and at the end all 64 must be
    // taken, so a flag that is missing from the table or doubled shows up.
    PointFlags all = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The one is widened to the flag type before the shift; a plain int could not be shifted
        // as far as bit 63.
        EXPECT_EQ(row.flag, PointFlags(1) << row.bit);
        EXPECT_EQ(all & row.flag, 0u) << "bit used twice";
        all |= row.flag;
    }
    EXPECT_EQ(all, ~PointFlags(0));
    EXPECT_EQ(ViewCacheOnly, ShadowFromLeft | ShadowFromAbove | UnderCaption | LabelShortened | Dirty);
}

// Swapping twice must give back the start, so each case is checked in both directions. A word that
// holds both halves of a pair, such as Black with White, comes out unchanged.
TEST(PointFlags, ColourSwapExchangesThePairsOnly) {
    using namespace PointFlag;
    struct Case {
        const char* name;
        PointFlags in, out;
    };
    const Case cases[] = {
        {"black stone", Black | Visible, White | Visible},
        {"half stone keeps both", Black | White, Black | White},
        {"territory and dots", TerritoryBlack | WhiteDot, TerritoryWhite | BlackDot},
        {"ghosts and small stones", GhostWhite | SmallBlack, GhostBlack | SmallWhite},
        {"backgrounds", Background17, Background18},
        {"marks stay", Triangle | Empty | RedCross, Triangle | Empty | RedCross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SwapFlagColours(c.in), c.out);
        EXPECT_EQ(SwapFlagColours(c.out), c.in);
    }
}

TEST(ViewDataBasics, NewContentIsEmptyWholeBoard) {
    ViewData data(19);
    EXPECT_EQ(data.BoardSize(), 19);
    const PointRect whole = Rect(1, 19, 1, 19);
    EXPECT_EQ(data.ViewRect(), whole);
    EXPECT_EQ(data.FullRect(), whole);
    EXPECT_EQ(data.Setting(), 4);
    EXPECT_FALSE(data.CaptionFromNode());
    EXPECT_TRUE(data.PatternCoord().IsIdentity());
    // Only the bits under the frame mask are compared, since the others are not part of the
    // mapping and SetIdentity leaves them alone.
    EXPECT_EQ(data.MatchCoord().Packed() & LocalCoord::kFrameMask, 0x140401u);
    EXPECT_TRUE(data.PatternPoints().IsEmpty());
    EXPECT_TRUE(data.Lines().IsEmpty());
    EXPECT_EQ(data.BoardView(), nullptr);
    // Runs over the whole table, so the cells between the rows and around the board must be blank
    // too.
    for (int p = 0; p < kPointTableSize; ++p) {
        ASSERT_EQ(data.Flags(p), 0u) << p;
        ASSERT_TRUE(data.Label(p).IsEmpty()) << p;
        ASSERT_EQ(data.Number(p), 0) << p;
    }
    EXPECT_EQ(ViewData(9).FullRect(), Rect(1, 9, 1, 9));
    // Sizes the grid cannot hold are clamped rather than overrun the cell arrays.
    EXPECT_EQ(ViewData(25).BoardSize(), 19);
    EXPECT_EQ(ViewData(0).BoardSize(), 2);
}

// A letter label is one letter with at most one marker before it. One or two of the signs ! and ?
// may follow, but only if a colon comes after them: "A!:" counts, while "A!" and "A!!!:" do not.
// Text after the colon is free, as in "k:x".
TEST(ViewDataLabels, LetterLabelsSetTheirBits) {
    struct Case {
        const char* label;
        char letter;  // 0: no letter label
    };
    const Case cases[] = {
        {"K", 'K'},   {"`K", 'K'},  {"k:x", 'k'}, {"A!:", 'A'},  {"B?!:", 'B'}, {"*z", 'z'},
        {"-Q??:", 'Q'}, {"a:", 'a'},
        {"AB", 0},    {"A!", 0},    {"1", 0},     {"A!!!:", 0},  {"", 0},      {":A", 0},
        {"**A", 0},   {"A?x:", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LetterLabelBit(String8(c.label)), c.letter ? LetterBit(c.letter) : 0u);
        ViewData data(19);
        data.SetLabelAt(Pt("D4"), String8(c.label));
        EXPECT_EQ(data.m_usedLetters, c.letter ? LetterBit(c.letter) : 0u);
        // The label is stored as given, marker and note included; only the bit is derived from it.
        EXPECT_EQ(data.Label(Pt("D4")), String8(c.label));
    }
}

// A letter bit records that a letter has been used, not that it is still on the board. Removing or
// replacing the label does not take the bit back, so NextFreeLetter would go on skipping K.
TEST(ViewDataLabels, RemovingALabelKeepsItsLetterBit) {
    ViewData data(19);
    data.SetLabelAt(Pt("C3"), String8("K"));
    data.SetLabelAt(Pt("C3"), String8());
    EXPECT_TRUE(data.Label(Pt("C3")).IsEmpty());
    EXPECT_EQ(data.m_usedLetters, LetterBit('K'));
    data.SetLabelAt(Pt("C3"), String8("12"));
    EXPECT_EQ(data.m_usedLetters, LetterBit('K'));
}

TEST(ViewDataLabels, NumberLabels) {
    ViewData data(19);
    data.SetNumberLabelAt(Pt("A1"), 17);
    // The minus sign is one of the marker characters, but a digit follows it, so no letter bit is
    // set.
    data.SetNumberLabelAt(Pt("A2"), -3);
    EXPECT_EQ(data.Label(Pt("A1")), String8("17"));
    EXPECT_EQ(data.Label(Pt("A2")), String8("-3"));
    EXPECT_EQ(data.m_usedLetters, 0u);
}

// The sequence is one alphabet followed by the other, and the flag picks which comes first. The
// first letter without a bit is the answer; if all 52 are used, the last of the sequence is
// returned, z with upper case first and Z otherwise.
TEST(ViewDataLabels, NextFreeLetterWalksTheSequence) {
    struct Case {
        const char* name;
        const char* used;
        bool upperFirst;
        char next;
    };
    const Case cases[] = {
        {"nothing used", "", true, 'A'},
        {"nothing used, lower first", "", false, 'a'},
        {"gap", "ABD", true, 'C'},
        {"A to Y", "ABCDEFGHIJKLMNOPQRSTUVWXY", true, 'Z'},
        {"upper case done", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, 'a'},
        {"all but z", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy", true, 'z'},
        {"all: the last is answered untested", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", true, 'z'},
        {"lower case done", "abcdefghijklmnopqrstuvwxyz", false, 'A'},
        {"all, lower first", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", false, 'Z'},
        {"upper letters do not block lower ones", "abcA", false, 'd'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(19);
        int p = 1;
        // The letters go to consecutive cells from point 1 on. A long list crosses cells off the
        // board, such as 20, which does no harm here because only the letter bits are read.
        for (const char* u = c.used; *u; ++u) data.SetLabelAt(p++, String8(*u));
        EXPECT_EQ(data.NextFreeLetter(c.upperFirst), c.next);
    }
}

// The shown text ends at the first colon and loses its leading marker: "*12:note" gives "12". The
// marker also picks the colour role, 24 for the star, 48 for the minus and 47 for the backquote,
// and a label without one has role 0.
TEST(ViewDataLabels, LabelTexts) {
    struct Case {
        const char* label;
        const char* shown;     // GetLabelTextAt
        const char* unstripped;  // LabelDisplayText without stripping the marker
        // Not the same as having a shown text: a lone "*" counts as visible although nothing is
        // left once the marker is stripped, while "`:A" does not.
        bool visible;
        int role;
    };
    const Case cases[] = {
        {"*12:note", "12", "*12", true, 24},
        {":x", "", "", false, 0},
        {"-5", "5", "-5", true, 48},
        {"`A", "A", "`A", true, 47},
        {"`:A", "", "`", false, 47},
        {"abc", "abc", "abc", true, 0},
        {"*", "", "*", true, 24},
        {"", "", "", false, 0},
        {"A:b:c", "A", "A", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewData data(19);
        data.SetLabelAt(Pt("K10"), String8(c.label));
        // Starts with other text to show that the output is overwritten even when the call returns
        // false.
        String8 out("stale");
        EXPECT_EQ(data.GetLabelTextAt(Pt("K10"), out), *c.shown != 0);
        EXPECT_EQ(out, String8(c.shown));
        // The last argument keeps the marker in the text, but the part from the colon on is still
        // cut.
        LabelDisplayText(String8(c.label), out, false);
        EXPECT_EQ(out, String8(c.unstripped));
        EXPECT_EQ(LabelHasVisibleText(String8(c.label)), c.visible);
        EXPECT_EQ(LabelMarkerColorRole(data, Pt("K10")), c.role);
    }
}

// Hundreds run from 1 to 100, 101 to 200 and so on, so 100 still belongs to block 0 and 101 opens
// block 1. Markers and notes are ignored: "*150" reads as 150 and "200:x" as 200.
TEST(ViewDataLabels, MoveNumberHundreds) {
    struct Case {
        const char* name;
        std::vector<const char*> labels;
        int block;
    };
    // Labels that are no positive number have no say: with "0" and "305" the answer is 3. For 99
    // and 101, which lie in different hundreds, it is 0.
    const Case cases[] = {
        {"no labels", {}, 0},
        {"one to a hundred", {"1", "100", "57"}, 0},
        {"second hundred", {"101", "*150", "200:x"}, 1},
        {"third hundred, letters skipped", {"A", "250", "201"}, 2},
        {"spread over two", {"99", "101"}, 0},
        {"zero skipped", {"0", "305"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(19);
        int p = 1;
        for (const char* label : c.labels) data.SetLabelAt(p++, String8(label));
        EXPECT_EQ(MoveNumberHundreds(data), c.block);
    }
}

// Points with RedCross keep their label up to the first space, and a single word stays whole. A
// label on a point without the flag is removed, as at B1.
TEST(ViewDataLabels, KeepFirstWordOfCrossedLabels) {
    ViewData data(19);
    data.SetLabelAt(Pt("A1"), String8("A 12"));
    data.SetLabelAt(Pt("B1"), String8("B"));
    data.SetLabelAt(Pt("C1"), String8("word"));
    data.m_flags[Pt("A1")] = PointFlag::RedCross | PointFlag::Empty;
    data.m_flags[Pt("C1")] = PointFlag::RedCross;
    data.KeepFirstWordOfCrossedLabels();
    EXPECT_EQ(data.Label(Pt("A1")), String8("A"));
    EXPECT_TRUE(data.Label(Pt("B1")).IsEmpty());
    EXPECT_EQ(data.Label(Pt("C1")), String8("word"));
    // The letter bits are cleared for the whole content, even though the label A is still on the
    // board.
    EXPECT_EQ(data.m_usedLetters, 0u);
}

// The steps build on one another, from the narrowest clearing to the widest, and after each one
// the test looks at what must have survived.
TEST(ViewDataBasics, ClearingKeepsWhatItShould) {
    ViewData data(13);
    const int p = Pt("C3", 13);
    data.m_flags[p] = PointFlag::Black | PointFlag::Triangle | PointFlag::Visible;
    data.SetLabelAt(p, String8("A"));
    data.m_numbers[p] = 5;
    data.m_caption = String8("caption");
    data.m_viewRect.InitFromSides(1, 5, 1, 5);
    data.m_lines.Append(42);

    // RedDot is not set here; asking to clear an absent bit must not disturb the others.
    data.ClearFlagBits(PointFlag::Triangle | PointFlag::RedDot);
    EXPECT_EQ(data.Flags(p), PointFlag::Black | PointFlag::Visible);

    data.ClearLabelsAndNumbers();
    EXPECT_TRUE(data.Label(p).IsEmpty());
    EXPECT_EQ(data.Number(p), 0);
    // The letters start afresh here, unlike after removing a single label.
    EXPECT_EQ(data.m_usedLetters, 0u);
    EXPECT_EQ(data.Flags(p), PointFlag::Black | PointFlag::Visible);

    // Only the data held per point goes. The caption, the visible part of the board and the lists
    // belong to the whole view and stay.
    data.ClearPoints();
    EXPECT_EQ(data.Flags(p), 0u);
    EXPECT_EQ(data.Caption(), String8("caption"));
    EXPECT_EQ(data.ViewRect(), Rect(1, 5, 1, 5));
    EXPECT_FALSE(data.Lines().IsEmpty());

    data.ClearLists();
    EXPECT_TRUE(data.Lines().IsEmpty());
}

// A board view on a content of its own that counts the updates it is asked for.
struct OwnContent {
    ViewData own{19};
};
// OwnContent has to be the first base. Bases are built in the order they are listed, so the
// content already exists when GoBoardView receives its reference.
class CountingView : private OwnContent, public GoBoardView {
public:
    CountingView() : GoBoardView(own) {}
    void Update() override { ++updates; }
    void Invalidate(int, int, int, int, bool) override {}
    // There is nothing to draw on, so this view serves only for tests that never paint.
    Drawer* CreateDrawer(int) override { return nullptr; }
    int updates = 0;
};

// Reset puts every field set here back to its starting value and takes the new board size, but
// leaves the link to the board view alone.
TEST(ViewDataBasics, ResetKeepsTheAttachedView) {
    // Declared before the data, so it is destroyed after it and the stored pointer never outlives
    // its target.
    CountingView view;
    ViewData data(19);
    data.SetBoardView(&view);
    data.m_caption = String8("x");
    data.m_setting = 9;
    data.m_captionFromNode = true;
    data.m_patternCoord = LocalCoord::Make(19, -1, 20, true);
    data.m_patternPoints.Add(Pt("D4"));
    data.Reset(9);
    EXPECT_EQ(data.BoardSize(), 9);
    EXPECT_EQ(data.ViewRect(), Rect(1, 9, 1, 9));
    EXPECT_TRUE(data.Caption().IsEmpty());
    EXPECT_EQ(data.Setting(), 4);
    EXPECT_FALSE(data.CaptionFromNode());
    EXPECT_TRUE(data.PatternCoord().IsIdentity());
    EXPECT_TRUE(data.PatternPoints().IsEmpty());
    EXPECT_EQ(data.BoardView(), &view);
    data.RefreshBoardView();
    EXPECT_EQ(view.updates, 1);
    data.SetBoardView(nullptr);
    // Without a view the call does nothing, so the count stays at 1.
    data.RefreshBoardView();
    EXPECT_EQ(view.updates, 1);
}

// The packed word has bits above the coordinate frame. They must come through FromPacked and
// SetIdentity unchanged, and IsIdentity must not look at them.
TEST(ViewDataBasics, LocalCoordKeepsItsUpperBits) {
    LocalCoord c = LocalCoord::FromPacked(0xFF800000u | LocalCoord::Make(361, -20, 1, true).Packed());
    EXPECT_EQ(c.Origin(), 361);
    EXPECT_EQ(c.ColumnStep(), -20);
    EXPECT_EQ(c.RowStep(), 1);
    EXPECT_TRUE(c.ColourSwap());
    // The first argument is multiplied by the column step and the second by the row step: 361 - 2
    // * 20 + 3 * 1 = 324. From the bottom left corner this goes two rows up and three columns to
    // the right.
    EXPECT_EQ(c.PointAt(2, 3), 361 - 40 + 3);
    c.SetIdentity();
    EXPECT_EQ(c.Packed(), 0xFF800000u | 0x140401u);
    EXPECT_TRUE(c.IsIdentity());
}

// A content with one of everything, for the copies.
ViewData RichContent() {
    // Each value differs from that of a fresh content, so a field forgotten by a copy shows up in
    // the comparison.
    ViewData data(13);
    data.m_flags[Pt("C3", 13)] = PointFlag::Black | PointFlag::Visible | PointFlag::Circle;
    data.SetLabelAt(Pt("C3", 13), String8("K"));
    // Starts with a marker and has a note, but is no letter label, so K remains the only letter in
    // use.
    data.SetLabelAt(Pt("D4", 13), String8("*12:note"));
    data.m_numbers[Pt("D4", 13)] = -2;
    data.m_viewRect.InitFromSides(2, 8, 3, 9);
    data.m_fullRect.InitFromSides(1, 10, 1, 11);
    // Long enough that a copy has to deal with a buffer of its own and not just with inline bytes.
    data.m_caption = String8("A caption long enough to leave the inline buffer");
    data.m_moveText = String8("*B3");
    data.m_extraText = String8("extra");
    data.m_setting = 7;
    data.m_captionFromNode = true;
    data.m_patternCoord = LocalCoord::Make(13, -1, 20, false);
    data.m_matchCoord = LocalCoord::Make(241, 1, -20, true);
    data.m_patternPoints.Add(Pt("A1", 13));
    data.m_lines.Append(Pt("A1", 13));
    data.m_lines.Append(Pt("B2", 13));
    data.m_arrows.Append(Pt("C3", 13));
    return data;
}

// Leaves out the numbers, the letter bits and the attached view, because the ways of copying treat
// these differently; each test checks them itself.
void ExpectSameContent(const ViewContent& a, const ViewContent& b) {
    EXPECT_EQ(a.BoardSize(), b.BoardSize());
    EXPECT_EQ(a.ViewRect(), b.ViewRect());
    EXPECT_EQ(a.FullRect(), b.FullRect());
    EXPECT_EQ(a.Caption(), b.Caption());
    EXPECT_EQ(a.MoveText(), b.MoveText());
    EXPECT_EQ(a.ExtraText(), b.ExtraText());
    EXPECT_EQ(a.Setting(), b.Setting());
    EXPECT_EQ(a.CaptionFromNode(), b.CaptionFromNode());
    EXPECT_EQ(a.PatternCoord(), b.PatternCoord());
    EXPECT_EQ(a.MatchCoord(), b.MatchCoord());
    EXPECT_EQ(a.PatternPoints(), b.PatternPoints());
    EXPECT_TRUE(a.Lines().IsEqual(b.Lines()));
    EXPECT_TRUE(a.Arrows().IsEqual(b.Arrows()));
    for (int p = 0; p < kPointTableSize; ++p) {
        ASSERT_EQ(a.Flags(p), b.Flags(p)) << p;
        ASSERT_EQ(a.Label(p), b.Label(p)) << p;
    }
}

// CopyFrom moves the visible content into a target that may already be attached to a view. It
// works out the letter bits anew from the copied labels, and keeps the numbers and the view of the
// target.
TEST(ViewDataCopies, CopyFromRebuildsLettersAndLeavesNumbers) {
    const ViewData source = RichContent();
    CountingView view;
    ViewData target(19);
    target.SetLabelAt(Pt("A1"), String8("Z"));  // its letter must not survive the copy
    target.m_numbers[Pt("A1")] = 3;
    target.SetBoardView(&view);
    target.CopyFrom(source);
    ExpectSameContent(target, source);
    EXPECT_EQ(target.m_usedLetters, LetterBit('K'));
    EXPECT_EQ(target.Number(Pt("D4", 13)), 0) << "numbers are not copied";
    // The old number stays in its cell although the board is now smaller, so a caller that needs
    // clean numbers has to clear them itself.
    EXPECT_EQ(target.Number(Pt("A1")), 3);
    EXPECT_EQ(target.BoardView(), &view);
    // The lists are copies of their own.
    target.m_lines.Append(1);
    // Still the two entries of the source, although the target has just gained a third.
    EXPECT_EQ(source.Lines().Count(), 2);
}

// Copying by value takes the numbers and the letter bits along, unlike CopyFrom. The view is never
// taken from the source: a new object starts without one, and an assigned object keeps its own.
TEST(ViewDataCopies, ValueCopiesAreCompleteAndDetached) {
    const ViewData source = RichContent();
    CountingView view;
    ViewData copy(source);
    ExpectSameContent(copy, source);
    EXPECT_EQ(copy.Number(Pt("D4", 13)), -2);
    EXPECT_EQ(copy.m_usedLetters, source.m_usedLetters);

    ViewData attached(19);
    attached.SetBoardView(&view);
    ViewData withView(source);
    withView.SetBoardView(&view);
    // The source is attached this time, which an unattached one could not show: the copy must
    // still have no view.
    ViewData detachedCopy(withView);
    EXPECT_EQ(detachedCopy.BoardView(), nullptr);

    attached = source;
    ExpectSameContent(attached, source);
    EXPECT_EQ(attached.Number(Pt("D4", 13)), -2);
    EXPECT_EQ(attached.BoardView(), &view) << "assignment keeps the holder's view";
    // Changes one caption in place; if both objects shared a buffer, the source would change with
    // it.
    attached.m_caption.Append("!");
    EXPECT_NE(attached.Caption(), source.Caption());
}

// Takes over what the board view has cached for display. Whatever the view does not supply, such
// as the extra text, the setting and the lines, goes back to the values of a fresh content.
TEST(ViewDataCopies, CopyFromBoardView) {
    CountingView view;
    // The flags are copied as they are, including Dirty, which otherwise belongs to the cache of
    // the view.
    view.m_cachedFlags[Pt("B2", 9)] = PointFlag::White | PointFlag::Visible | PointFlag::Dirty;
    view.m_cachedLabels[Pt("B2", 9)] = String8("a:x");
    view.m_cachedNumbers[Pt("B2", 9)] = 4;
    view.m_viewRect.InitFromSides(1, 5, 2, 6);
    view.m_caption = String8("cap");
    view.m_text2 = String8("text two");
    view.m_patternCoord = LocalCoord::Make(9, 20, -1, false);
    view.m_patternPoints.Add(Pt("A1", 9));

    ViewData data(9);
    // This label and its letter must both be gone after the copy, which leaves only the letter a
    // in use.
    data.SetLabelAt(Pt("E5", 9), String8("Q"));
    data.m_extraText = String8("extra");
    data.m_setting = 1;
    data.m_captionFromNode = true;
    data.m_lines.Append(5);
    data.m_fullRect.InitFromSides(2, 3, 2, 3);
    data.CopyFromBoardView(view);
    EXPECT_EQ(data.Flags(Pt("B2", 9)), PointFlag::White | PointFlag::Visible | PointFlag::Dirty);
    EXPECT_EQ(data.Label(Pt("B2", 9)), String8("a:x"));
    EXPECT_TRUE(data.Label(Pt("E5", 9)).IsEmpty());
    EXPECT_EQ(data.m_usedLetters, LetterBit('a'));
    // The cached number 4 is not taken over.
    EXPECT_EQ(data.Number(Pt("B2", 9)), 0);
    EXPECT_EQ(data.ViewRect(), Rect(1, 5, 2, 6));
    // The full rectangle is set to the whole board again, while the visible one comes from the
    // view.
    EXPECT_EQ(data.FullRect(), Rect(1, 9, 1, 9));
    EXPECT_EQ(data.Caption(), String8("cap"));
    EXPECT_EQ(data.MoveText(), String8("text two"));
    EXPECT_TRUE(data.ExtraText().IsEmpty());
    EXPECT_EQ(data.Setting(), 4);
    EXPECT_FALSE(data.CaptionFromNode());
    EXPECT_EQ(data.PatternCoord(), view.m_patternCoord);
    EXPECT_EQ(data.PatternPoints(), view.m_patternPoints);
    EXPECT_TRUE(data.Lines().IsEmpty());
}

TEST(ViewDataBasics, UnionsOfFlags) {
    ViewData data(9);
    data.m_flags[Pt("A9", 9)] = PointFlag::Triangle;
    data.m_flags[Pt("J1", 9)] = PointFlag::Square;
    data.m_flags[Pt("E5", 9)] = PointFlag::Black;
    // Point 170, just behind the last one at 169; its flag must not get into the union.
    data.m_flags[Pt("J1", 9) + 1] = PointFlag::RedCross;  // off the board
    EXPECT_EQ(data.UnionOfFlags(), PointFlag::Triangle | PointFlag::Square | PointFlag::Black);
    data.m_viewRect.InitFromSides(4, 9, 4, 9);
    EXPECT_EQ(data.UnionOfFlagsInViewRect(), PointFlag::Square | PointFlag::Black);
    // An empty rectangle covers no point, so the union has no bits.
    data.m_viewRect.SetEmpty();
    EXPECT_EQ(data.UnionOfFlagsInViewRect(), 0u);
}

// Star-point options for one test, back to their registered defaults afterwards.
class StarPoints : public ::testing::Test {
protected:
    // Set before the test as well, so that values left behind by other tests cannot change the
    // result.
    void SetUp() override { Set(5, 4); }
    void TearDown() override { Set(5, 4); }
    static void Set(int hoshi9, int hoshi13) {
        SetIntOption(kOptHoshiOn9x9, hoshi9);
        SetIntOption(kOptHoshiOn13x13, hoshi13);
    }
    // Asks about each point of the board and gathers the names in a set, so the expected lists may
    // be in any order.
    static std::set<std::string> StarPointsOf(int size) {
        std::set<std::string> points;
        const unsigned lines = StarPointLines(size);
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                // Rows are 20 cells apart and columns count from 1, so on nine lines the centre at
                // row 4, column 4 is point 85.
                const int p = 20 * row + column + 1;
                if (!IsStarPoint(size, lines, p)) continue;
                String8 text;
                text.AppendPoint(p, size);
                points.insert(text.Text());
            }
        }
        return points;
    }
};

TEST_F(StarPoints, Lines) {
    struct Case {
        int size, hoshi9, hoshi13;
        std::vector<int> lines;
    };
    // On nine and thirteen lines the middle line is in the mask only if the option for that size
    // is 9. The option 5 leaves the mask at the corner lines, since a single centre point cannot
    // be expressed as a line.
    const Case cases[] = {
        {19, 5, 4, {4, 10, 16}}, {17, 5, 4, {4, 9, 14}}, {15, 5, 4, {4, 8, 12}}, {14, 5, 4, {4, 11}},
        {13, 5, 4, {4, 10}},     {13, 5, 9, {4, 7, 10}}, {13, 5, 5, {4, 10}},    {11, 5, 4, {4, 8}},
        {10, 5, 4, {4, 7}},      {9, 5, 4, {3, 7}},      {9, 9, 4, {3, 5, 7}},   {9, 4, 4, {3, 7}},
        {8, 5, 4, {3, 6}},       {7, 9, 9, {}},          {5, 5, 4, {}},          {2, 5, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " with options " << c.hoshi9 << ", " << c.hoshi13);
        Set(c.hoshi9, c.hoshi13);
        unsigned expected = 0;
        for (int line : c.lines) expected |= 1u << line;
        EXPECT_EQ(StarPointLines(c.size), expected);
    }
}

TEST_F(StarPoints, PointsOfABoard) {
    using Points = std::set<std::string>;
    const Points corners13 = {"D4", "D10", "K4", "K10"};
    const Points corners9 = {"C3", "C7", "G3", "G7"};
    struct Case {
        int size, hoshi9, hoshi13;
        Points points;
    };
    // The option 4 drops the centre on nine and thirteen lines, but has no effect on seven, where
    // D4 stays. Boards of four lines or fewer show nothing, and eight lines have no middle point.
    const Case cases[] = {
        {13, 5, 4, corners13},
        {13, 5, 5, {"D4", "D10", "K4", "K10", "G7"}},
        {13, 5, 9, {"D4", "D10", "K4", "K10", "G7", "D7", "K7", "G4", "G10"}},
        {13, 5, 7, {"D4", "D10", "K4", "K10", "G7"}},
        {9, 4, 4, corners9},
        {9, 5, 4, {"C3", "C7", "G3", "G7", "E5"}},
        {9, 9, 4, {"C3", "C7", "G3", "G7", "E5", "C5", "G5", "E3", "E7"}},
        {19, 5, 4, {"D4", "D10", "D16", "K4", "K10", "K16", "Q4", "Q10", "Q16"}},
        {11, 5, 4, {"D4", "D8", "H4", "H8", "F6"}},
        {8, 5, 4, {"C3", "C6", "F3", "F6"}},
        {7, 4, 4, {"D4"}},
        {5, 5, 4, {"C3"}},
        {4, 5, 4, {}},
        {3, 5, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " with options " << c.hoshi9 << ", " << c.hoshi13);
        Set(c.hoshi9, c.hoshi13);
        EXPECT_EQ(StarPointsOf(c.size), c.points);
    }
    // With an empty mask no crossing of lines can match, so this point is found by the centre rule
    // alone.
    EXPECT_TRUE(IsStarPoint(7, 0, Pt("D4", 7)));
}

}  // namespace
