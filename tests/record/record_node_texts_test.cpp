// The texts a game record shows and takes back: comments with the game comment of a
// root, their display conversions, old markup, coloured comments and player names.

#include <string>
#include <vector>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/text_list_property.h"
#include "record/game_record_fixture.h"
#include "support/scoped_translator.h"

namespace {

// Installed as text 3130 in SetUp, so the tests know exactly which line stands between a game
// comment and a node comment.
const char* kSeparator = "---- node ----";

// Reads a coordinate for a 9x9 board, whose rows count from the bottom: "cc" in the SGF is C7
// here, and "aa" is A9.
Point P(const char* coordinate) { return ParsePoint(String8(coordinate), 9, nullptr, true, false); }

class RecordNodeTextsTest : public GameRecordTest {
protected:
    void SetUp() override {
        GameRecordTest::SetUp();
        // Fixes the words that the expected strings contain, so that the results do not depend on
        // the language texts. Colour names are set with a capital and in lower case.
        translator->SetText(3130, String8(kSeparator), kLanguageEnglish);
        translator->SetText(3122, String8("Black"), kLanguageEnglish);
        translator->SetText(3123, String8("White"), kLanguageEnglish);
        translator->SetText(3134, String8("black"), kLanguageEnglish);
        translator->SetText(3135, String8("white"), kLanguageEnglish);
    }

    // What the comment pane shows after gaining (editing) or losing the focus with a text.
    std::string Pane(const std::string& text, bool editing, bool* changed = nullptr, bool figure = false) {
        // The same string goes in as the typed text and comes back as what the pane shows next, so
        // one call covers both storing and displaying.
        String8 shown(text.c_str());
        bool nodeChanged = false;
        record->SetCommentText(shown, nodeChanged, editing, figure);
        // Written on each call that passes a pointer, so a value left from an earlier call cannot
        // pass for a new result.
        if (changed) *changed = nodeChanged;
        return shown.Text();
    }
    static std::string Text(const Node* node, int id) {
        String8 out;
        // A failed GetText gives "(none)", which keeps a property without text apart from one that
        // is not there.
        return node->GetText(id, out) ? out.Text() : "(none)";
    }
    static std::string Points(const Node* node, int id) {
        List points;
        // Names the points in the order of the list, so the expected strings check the order as
        // well as the set.
        if (!node->GetPointList(id, points)) return "(none)";
        std::string text;
        for (int64_t p : points) {
            String8 name;
            AppendPointText(Point(p), name, 9);
            text += (text.empty() ? "" : " ") + std::string(name.Text());
        }
        return text;
    }
    static std::string Labels(const Node* node) {
        // The cast also gives null when the node has no LB at all, so this one test covers a
        // missing property and one of another type.
        auto* labels = dynamic_cast<TextListProperty*>(node->GetProperty(kIdLB));
        if (!labels) return "(none)";
        std::string text;
        for (int64_t p : labels->Points()) {
            String8 name, label;
            AppendPointText(Point(p), name, 9);
            labels->GetText(Point(p), label);
            text += (text.empty() ? "" : " ") + std::string(name.Text()) + "=" + label.Text();
        }
        return text;
    }

    ScopedTranslator translator;
};

TEST_F(RecordNodeTextsTest, EditingTheCommentsOfARoot) {
    Load("(;GM[1]FF[4]SZ[9]GC[Game notes]C[First];B[cc]C[abc])");
    Node* root = At("0");
    Select(root);
    // The game comment comes first, then the separator with an empty line on either side, then the
    // comment of the node.
    const std::string joined = std::string("Game notes\r\n\r\n") + kSeparator + "\r\n\r\nFirst";
    EXPECT_EQ(Pane("", false), joined);
    EXPECT_EQ(Pane("", true), joined) << "gaining the focus shows the raw texts";

    bool changed = false;
    // Storing splits the text at the separator and trims both parts: the two spaces behind
    // "revised" and the two before "First" are gone from the text shown and from the properties.
    EXPECT_EQ(Pane(std::string("Game notes, revised  \r\n\r\n") + kSeparator + "\r\n\r\n  First, revised", false,
                   &changed),
              std::string("Game notes, revised\r\n\r\n") + kSeparator + "\r\n\r\nFirst, revised");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Text(root, kIdGC), "Game notes, revised");
    EXPECT_EQ(Text(root, kIdC), "First, revised");

    // Without the separator everything becomes the node comment; GC stays.
    Pane("", true);
    // The call before this one starts the editing again; a text is stored when the pane loses the
    // focus after having gained it.
    Pane("Game notes, revised\r\n\r\nFirst, revised", false, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Text(root, kIdGC), "Game notes, revised");
    EXPECT_EQ(Text(root, kIdC), "Game notes, revised\r\n\r\nFirst, revised");

    // A user's root shows its game comment alone, except for editing.
    root->SetFlag(Node::kUserSubtree, true);
    // The flag only shortens what is displayed. When editing starts, the longer text must come
    // back, or storing it would lose the part that was not shown.
    EXPECT_EQ(Pane("", false), "Game notes, revised");
    EXPECT_NE(Pane("", true), "Game notes, revised");
}

TEST_F(RecordNodeTextsTest, StoringAndClearingANodeComment) {
    Load("(;GM[1]FF[4]SZ[9];B[cc]C[abc];W[dd];B[ee]C[])");
    Node* commented = At("0+1");
    Select(commented);
    // Starts as true, so the false expected below must have been written by the call.
    bool changed = true;
    EXPECT_EQ(Pane("", true, &changed), "abc");
    EXPECT_FALSE(changed) << "nothing was being edited";
    EXPECT_EQ(Pane("abc", false, &changed), "abc");
    EXPECT_FALSE(changed) << "an equal text changes nothing";

    Pane("", true);
    EXPECT_EQ(Pane("abcd", false, &changed), "abcd");
    EXPECT_TRUE(changed);
    // Looked up after the edit, since the property that held "abc" may not be the one that holds
    // the new text.
    Property* comment = commented->GetProperty(kIdC);
    ASSERT_NE(comment, nullptr);
    EXPECT_TRUE(comment->IsUserLayer()) << "an edited comment belongs to the user's layer";

    struct Case {
        const char* name;
        const char* path;
        const char* typed;
        bool changed;
        const char* stored;
    };
    // The cases run in order on one record. 0+3 starts with an empty C: clearing it reports no
    // change, yet no comment is read from it afterwards. 0+2 stays without a comment until the
    // last case types one.
    const Case cases[] = {
        {"clearing a comment with text", "0+1", "", true, "(none)"},
        {"clearing an empty comment", "0+3", "", false, "(none)"},
        {"nothing typed where there is no comment", "0+2", "", false, "(none)"},
        {"a new comment", "0+2", "new", true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(At(c.path));
        // Each case needs its own start of editing after the selection, so that the typed text
        // belongs to the node just selected.
        Pane("", true);
        Pane(c.typed, false, &changed);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(Text(At(c.path), kIdC), c.stored);
    }
}

TEST_F(RecordNodeTextsTest, TheCommentIsStoredIntoTheNodeThatWasEdited) {
    Load("(;GM[1]FF[4]SZ[9];B[cc]C[one];W[dd]C[two])");
    Select(At("0+1"));
    Pane("", true);
    Select(At("0+2"));
    bool changed = false;
    // The text typed goes to 0+1, where the editing began, while the text returned is that of the
    // node selected meanwhile. Storing by the current node would overwrite "two".
    EXPECT_EQ(Pane("one, edited", false, &changed), "two");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Text(At("0+1"), kIdC), "one, edited");
}

TEST_F(RecordNodeTextsTest, DisplayConversionsFollowTheOptions) {
    Load("(;GM[1]FF[4]SZ[9];B[cc]C[^B plays \"here\" at D4 -- B2 ^B3 and C7.])");
    Node* node = At("0+1");
    Select(node);
    // The three labels are set both in the view and as LB on the node. C7 stays without one, to
    // show that an unlabelled coordinate is left as it is.
    record->View().SetLabelAt(P("D4"), String8("A"));
    record->View().SetLabelAt(P("B2"), String8("B"));
    record->View().SetLabelAt(P("B3"), String8("C"));
    auto* labels = static_cast<TextListProperty*>(Property::New(kIdLB, 0));
    labels->SetText(P("D4"), String8("A"));
    labels->SetText(P("B2"), String8("B"));
    labels->SetText(P("B3"), String8("C"));
    node->AddProperty(labels);

    // All three conversions start switched off, which gives the stored text to compare with; in
    // this state CommentPoints finds nothing either.
    SetIntOption(kOptCommentCleanup, 0);
    SetIntOption(kOptCommentTranslate, 0);
    SetIntOption(kOptCommentTypography, 0);
    String8 shown;
    record->CommentDisplayText(node, shown);
    EXPECT_STREQ(shown.Text(), "^B plays \"here\" at D4 -- B2 ^B3 and C7.");
    List points;
    record->CommentPoints(points);
    EXPECT_TRUE(points.IsEmpty());

    SetIntOption(kOptCommentCleanup, 1);
    record->CommentDisplayText(node, shown);
    // A coordinate with a label turns into the label: D4 becomes A, and ^B3 becomes C together
    // with its marker. B2 waits for the option set next, and the ^B before a space is no
    // coordinate.
    EXPECT_STREQ(shown.Text(), "^B plays \"here\" at A -- B2 C and C7.");
    SetIntOption(kOptCommentCleanupBRow, 1);
    record->CommentDisplayText(node, shown);
    EXPECT_STREQ(shown.Text(), "^B plays \"here\" at A -- B C and C7.");
    record->CommentPoints(points);
    // One for each coordinate in the text: D4, B2, B3 and the unlabelled C7.
    EXPECT_EQ(points.Count(), 4);

    // Cleanup goes off before translation is tried, so that ^B3 is still in the text and shows
    // what translation alone makes of it.
    SetIntOption(kOptCommentCleanup, 0);
    SetIntOption(kOptCommentTranslate, 1);
    record->CommentDisplayText(node, shown);
    EXPECT_STREQ(shown.Text(), "Black plays \"here\" at D4 -- B2 Black3 and C7.") << "every marker is a colour";

    SetIntOption(kOptCommentTypography, 1);
    record->CommentDisplayText(node, shown);
    EXPECT_EQ(std::string(shown.Text()).find('"'), std::string::npos) << "straight quotes become typographic";
    EXPECT_EQ(std::string(shown.Text()).find("--"), std::string::npos);
}

TEST_F(RecordNodeTextsTest, AFigureShowsTheCommentOfItsLastNode) {
    Load("(;GM[1]FF[4]SZ[9];B[cc]FG[2048:Diagram]C[start];W[dd]C[middle];B[ee]C[last];W[ff]FG[2048:Next]C[next])");
    Select(At("0+1"));
    // The figure runs from the FG on 0+1 to the node before the next FG, which is 0+3 with the
    // comment "last"; the comment of 0+4 belongs to the next figure.
    EXPECT_EQ(Pane("", false, nullptr, true), "last");
    EXPECT_EQ(Pane("", false, nullptr, false), "start");
    EXPECT_EQ(Pane("", true, nullptr, true), "start") << "editing always shows the node's own comment";
}

TEST_F(RecordNodeTextsTest, OldMarkupBecomesTodaysProperties) {
    // M marks a black stone on cc, an empty point ee and the white stone just played on dd. The MA
    // that ee already has shows that converting adds no second cross.
    Load("(;GM[1]FF[4]SZ[9]AB[cc];W[dd]M[cc][ee][dd]MA[ee]L[aa][bb];B[ff])");
    Node* node = At("0+1");
    Select(node);
    SetIntOption(kOptSkipUnknownProps, 0);
    record->ConvertOldMarkup();
    EXPECT_EQ(Points(node, kIdMA), "E5") << "an empty point is crossed once";
    EXPECT_EQ(Points(node, kIdTR), "C7 D6") << "stones get triangles";
    EXPECT_EQ(Labels(node), "A9=A B8=B");
    EXPECT_TRUE(node->HasProperty(kIdM));
    EXPECT_TRUE(node->HasProperty(kIdL));

    // The second run meets the properties made by the first. With unknown properties skipped it
    // removes M and L, and the triangles must not double.
    SetIntOption(kOptSkipUnknownProps, 1);
    record->ConvertOldMarkup();
    EXPECT_EQ(Points(node, kIdTR), "C7 D6");
    EXPECT_FALSE(node->HasProperty(kIdM));
    EXPECT_FALSE(node->HasProperty(kIdL));
}

TEST_F(RecordNodeTextsTest, PictureNotesBecomeViewsAndFigures) {
    // The picture note of 0+2 names the rectangle from b8 (bb) to d6 (dd), picture 12.
    Load("(;GM[1]FF[4]SZ[9];B[cc]FG[];W[dd]WX[Picture=bbdd011012]L[ee][ff];B[ee]WX[DefPic=001])");
    SetIntOption(kOptSkipUnknownProps, 1);
    Node* picture = At("0+2");
    Select(picture);
    record->ConvertOldMarkup();
    // Three rows of three points, from the top row down and from left to right.
    EXPECT_EQ(Points(picture, kIdVW), "B8 C8 D8 B7 C7 D7 B6 C6 D6");
    EXPECT_EQ(Labels(At("0+1")), "E5=A F4=B") << "the labels go to the diagram node above";
    EXPECT_EQ(Labels(picture), "(none)");
    EXPECT_FALSE(picture->HasProperty(kIdWX));

    Node* wholeBoard = At("0+3");
    Select(wholeBoard);
    record->ConvertOldMarkup();
    // Here the note turns the node itself into a figure, named after the digits of the note.
    EXPECT_EQ(wholeBoard->FigureFlags(), 4353);
    EXPECT_STREQ(wholeBoard->FigureName().Text(), "GoWrite001");
    // Eight characters hold the first three points; starting at A9 shows that the view begins at
    // the corner of the board.
    EXPECT_EQ(Points(wholeBoard, kIdVW).substr(0, 8), "A9 B9 C9") << "a whole board resets the view above";

    Node* diagram = At("0+1");
    Select(diagram);
    // From aa to ii is the whole 9x9 board, so the view below holds 81 points; the last three
    // digits go into the name.
    diagram->SetText(kIdWX, String8("Picture=aaii001002"));
    record->ConvertOldMarkup();
    EXPECT_EQ(diagram->FigureFlags(), 4353);
    EXPECT_STREQ(diagram->FigureName().Text(), "GoWrite002");
    List view;
    diagram->GetPointList(kIdVW, view);
    EXPECT_EQ(view.Count(), 81);
}

TEST_F(RecordNodeTextsTest, ConvertingEveryGame) {
    Load("(;GM[1]FF[4]SZ[9];B[cc];W[dd]M[ee])(;GM[1]FF[4]SZ[9];B[ee]M[ee][ff])");
    Select(At("0+1"));
    record->ConvertAllOldMarkup();
    // Converting needs the stones at each node, in both games. The board must afterwards stand
    // again at the current node.
    EXPECT_EQ(Position(Board()), FreshPosition(record->CurrentNode()));
    EXPECT_EQ(Points(At("0+2"), kIdMA), "E5");
    // The same markup gives different results by position: in the second game Black has played on
    // ee, so it gets a triangle, while the empty ff gets a cross.
    EXPECT_EQ(Points(At(1, "0+1"), kIdTR), "E5");
    EXPECT_EQ(Points(At(1, "0+1"), kIdMA), "F4");
}

TEST_F(RecordNodeTextsTest, ColourCommentsFollowTheSideToPlay) {
    // The text holds a bare ^ at its start, inside sentences and after a semicolon, next to a ^W
    // that already names its colour.
    translator->SetText(3600, String8("^ to play. Can ^ live? ^W starts; not ^ here"), kLanguageEnglish);
    Load("(;GM[1]FF[4]SZ[9];B[cc])");
    Select(At("0+1"));
    record->SetColorComment(3600);
    // Each bare ^ takes the colour to play, with a capital at the start of the text and a small
    // letter inside a sentence. The written ^W stays, as the second half shows with Black to play.
    EXPECT_EQ(Text(At("0+1"), kIdC), "^W to play. Can ^w live? ^W starts; not ^w here");
    Select(At("0"));
    record->SetColorComment(3600);
    EXPECT_EQ(Text(At("0"), kIdC), "^B to play. Can ^b live? ^W starts; not ^b here");
}

TEST_F(RecordNodeTextsTest, PlayerNames) {
    Load("(;GM[1]FF[4]SZ[9]PB[Alpha]BR[9p]PW[Beta];B[cc])");
    Select(At("0+1"));
    String8 name("kept");
    SetIntOption(kOptShowPlayerRank, 0);
    // The names stand on the root while the current node is its son, so the lookup has to go up
    // the tree.
    record->PropertyText(kBlack, name);
    EXPECT_STREQ(name.Text(), "Alpha");
    SetIntOption(kOptShowPlayerRank, 1);
    record->PropertyText(kBlack, name);
    EXPECT_STREQ(name.Text(), "Alpha 9p");
    record->PropertyText(kWhite, name);
    // White has no rank, so the name comes without a space behind it even with the option on.
    EXPECT_STREQ(name.Text(), "Beta");

    Load("(;GM[1]FF[4]SZ[9];B[cc])");
    Select(At("0+1"));
    // Put back because the calls above overwrote it; otherwise the next check would see an old
    // name.
    name.AssignText("kept");
    record->PropertyText(kWhite, name);
    EXPECT_STREQ(name.Text(), "kept") << "no player anywhere leaves the text alone";
    record->SelectNode(nullptr, false, -1);
    record->PropertyText(kWhite, name);
    // Without a current node the text is emptied, unlike the case above where a node exists but no
    // name is found.
    EXPECT_STREQ(name.Text(), "");
}

}  // namespace
