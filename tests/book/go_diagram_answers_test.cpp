// Problem diagrams: continuations of right and wrong sequences, their comments, values
// of candidate points, and answers carried by copies of a diagram.
#include <gtest/gtest.h>

#include <string>

#include "book/go_diagram_fixture.h"

namespace {

using Book::AppendAnswerMove;
using Book::GoDiagram;
using Book::ValuesAsText;
using diagram_test::Points;
using diagram_test::Pt;
using diagram_test::Text;
using diagram_test::Values;

// Answer sequences from "D4 E5 0 C3" (0 separates two sequences).
List Sequences(const std::string& text) {
    // Repeated blanks give empty words, which are skipped, and an empty text gives an empty list.
    // After the last word the position passes the end of the text, which stops the loop.
    List list;
    std::string rest = text;
    for (size_t at = 0; at < rest.size();) {
        size_t end = rest.find(' ', at);
        if (end == std::string::npos) end = rest.size();
        const std::string word = rest.substr(at, end - at);
        if (!word.empty()) list.Append(word == "0" ? 0 : Pt(word));
        at = end + 1;
    }
    return list;
}

// Answers are point lists in which 0 separates sequences, with right and wrong ones kept apart.
// Played moves are matched from the start of a sequence, and the possible next moves and the
// comment follow from that match. A comment's number is added to its move in steps of 1024.
class GoDiagramAnswersTest : public DiagramTest {};

TEST_F(GoDiagramAnswersTest, Continuations) {
    GoDiagram dia;
    // The last argument chooses the list: false sets the right answers, true the wrong ones, and
    // neither call disturbs the other list.
    dia.SetAnswers(Sequences("D4 E5 0 C3"), String8(), false);
    dia.SetAnswers(Sequences("Q16 R17"), String8(), true);
    struct Case {
        const char* name;
        const char* played;
        const char* right;
        const char* wrong;
        bool ended, off;
    };
    // The right line has ended once no right sequence goes on, even if a wrong one was entered;
    // play is off the answers only when neither list goes on. After Q16 the wrong line still
    // offers R17, so the first holds and the second does not. E5 alone matches nothing, as it is
    // the second move of its sequence.
    const Case cases[] = {
        {"nothing played", "", "D4 C3", "Q16", false, false},
        {"first right move", "D4", "E5", "", false, false},
        {"right line to its end", "D4 E5", "", "", true, true},
        {"second move alone", "E5", "", "", true, true},
        {"first wrong move", "Q16", "", "R17", true, false},
        {"other sequence", "C3", "", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List played = Points(c.played);
        List next;
        EXPECT_EQ(dia.NextRightMoves(&played, next), *c.right != 0);
        EXPECT_EQ(Values(next), Values(Points(c.right)));
        EXPECT_EQ(dia.NextWrongMoves(&played, next), *c.wrong != 0);
        EXPECT_EQ(Values(next), Values(Points(c.wrong)));
        EXPECT_EQ(dia.IsRightLineEnded(&played), c.ended);
        EXPECT_EQ(dia.IsOffAnswers(&played), c.off);
    }
    List next;
    // A null list is not the same as an empty one, which offers the first moves.
    EXPECT_FALSE(dia.NextRightMoves(nullptr, next));
    // Played moves are compared by their point, whatever their colour.
    List coded;
    coded.Append(PlayoutMove(Pt("D4"), kWhite));
    EXPECT_TRUE(dia.NextRightMoves(&coded, next));
    EXPECT_EQ(Values(next), Values(Points("E5")));
    GoDiagram none;
    List played = Points("D4");
    // Without answers there is no line to end or to leave, so both tests are false.
    EXPECT_FALSE(none.IsRightLineEnded(&played));
    EXPECT_FALSE(none.IsOffAnswers(&played));
}

TEST_F(GoDiagramAnswersTest, Comments) {
    List right;
    String8 comments;
    AppendAnswerMove(Pt("C3"), String8("first"), right, comments);
    AppendAnswerMove(Pt("B2"), String8(), right, comments);
    right.Append(0);
    AppendAnswerMove(Pt("D4"), String8("second"), right, comments);
    AppendAnswerMove(Pt("E5"), String8(), right, comments);
    EXPECT_EQ(Text(comments), "first\tsecond");
    // C3 has comment 1 and D4 comment 2, hence 1024 and 2048 on top of their points. Moves without
    // a comment stay plain and use up no number.
    EXPECT_EQ(Values(right), (std::vector<int64_t>{Pt("C3") + 1024, Pt("B2"), 0, Pt("D4") + 2048, Pt("E5")}));
    GoDiagram dia;
    dia.SetAnswers(right, comments, false);
    List wrong;
    // Both lists share one comment text. The wrong answers start from a copy of it, so that Q16
    // gets number 3 and the numbers in the right list stay valid when the longer text is set.
    String8 wrongComments(comments);
    AppendAnswerMove(Pt("Q16"), String8("wrong"), wrong, wrongComments);
    dia.SetAnswers(wrong, wrongComments, true);
    dia.SetDefaultAnswerText(String8("think again"));
    struct Case {
        const char* name;
        int index;
        const char* played;
        const char* comment;
    };
    // The comment is that of the last move played: D4 gives its own, but going on to E5, which has
    // none, falls back to the default and not to D4's.
    const Case cases[] = {
        {"the second sequence's comment", 0, "D4", "second"},
        {"a move without comment: the default", 0, "D4 E5", "think again"},
        {"the wrong sequence's comment", 0, "Q16", "wrong"},
        {"nothing played: the default", 0, "", "think again"},
        {"negative index: the default even with a comment", -1, "D4", "think again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List played = Points(c.played);
        String8 comment;
        EXPECT_TRUE(dia.GetAnswerText(c.index, &played, comment));
        EXPECT_EQ(Text(comment), c.comment);
    }
    List played = Points("D4");
    List next;
    String8 comment;
    // Played D4 matches although the stored move is D4 + 2048, so the comment number must be taken
    // off before comparing.
    EXPECT_TRUE(dia.NextAnswerMoves(&played, false, next, &comment));
    EXPECT_EQ(Values(next), Values(Points("E5")));
    EXPECT_EQ(Text(comment), "second");
    String8 all;
    dia.GetAllAnswerTexts(all);
    EXPECT_EQ(Text(all), "first\tsecond\twrong\tthink again");
    String8 text;
    EXPECT_TRUE(dia.GetDefaultAnswerText(text));
    GoDiagram none;
    EXPECT_FALSE(none.GetAnswerText(0, &played, text));
    EXPECT_FALSE(none.GetDefaultAnswerText(text));
}

TEST_F(GoDiagramAnswersTest, Values) {
    struct Case {
        const char* name;
        const char* values;
        const char* best;  // the right answers afterwards
    };
    // The best value starts at 0 and ties are kept, so B=0 counts as right beside the marked A. Z
    // has no label and so no point: its 9 must not push out A=1. With Z alone no right answer is
    // left, but the values text still counts as having answers.
    const Case cases[] = {
        {"highest values", "A=3|B=5|C=5", "Q16 C3"},
        {"marked, and zero equals the start", "A!|B=0", "D4 Q16"},
        {"a letter without a point", "Z=9|A=1", "D4"},
        {"blanks", " A = 2 | B = 1", "D4"},
        {"nothing to choose", "Z=4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoDiagram dia;
        dia.AddLabel('A', Pt("D4"));
        dia.AddLabel('B', Pt("Q16"));
        dia.AddLabel('C', Pt("C3"));
        dia.SetValues(String8(c.values), true);
        EXPECT_EQ(Text(dia.valuesText), c.values);
        EXPECT_EQ(Values(dia.rightAnswers), Values(Points(c.best)));
        EXPECT_TRUE(dia.HasAnswers());
    }
    GoDiagram dia;
    dia.AddLabel('A', Pt("D4"));
    // With false the values are kept as text only, and no right answer is drawn from them.
    dia.SetValues(String8("A=3"), false);
    EXPECT_TRUE(dia.rightAnswers.IsEmpty());
    EXPECT_TRUE(dia.HasAnswers());
    EXPECT_FALSE(GoDiagram().HasAnswers());

    String8 text;
    // Exactly 1 takes the singular, other values the plural.
    ValuesAsText(String8("A=1|B=2"), text);
    EXPECT_EQ(Text(text), "A = 1 point\nB = 2 points");
    ValuesAsText(String8("A!|B = 0"), text);
    EXPECT_EQ(Text(text), "AB = 0 points");
}

// A diagram copied into a paragraph keeps its problem: every answer field travels.
TEST_F(GoDiagramAnswersTest, CopiesAndSwapsCarryTheAnswers) {
    GoDiagram dia;
    dia.AddLabel('A', Pt("D4"));
    // The label has to be there first, since SetValues finds D4 through the letter A.
    dia.SetValues(String8("A=2"), true);
    dia.SetDefaultAnswerText(String8("think again"));
    dia.SetAnswers(Sequences("Q16"), String8("no"), true);
    dia.linkText = String8("#p1");
    dia.coordinateSystem = 3;

    GoDiagram copy(dia);
    GoDiagram assigned;
    assigned = dia;
    for (GoDiagram* d : {&copy, &assigned}) {
        EXPECT_EQ(Text(d->valuesText), "A=2");
        EXPECT_EQ(Text(d->defaultAnswerText), "think again");
        EXPECT_EQ(Values(d->rightAnswers), Values(Points("D4")));
        EXPECT_EQ(Values(d->wrongAnswers), Values(Points("Q16")));
        EXPECT_EQ(Text(d->answerTexts), "no");
        EXPECT_EQ(Text(d->linkText), "#p1");
        EXPECT_EQ(d->coordinateSystem, 3);
    }
    GoDiagram other;
    // The other diagram was empty, so after the swap the copy must have no answers left, not a
    // second set of them.
    other.Swap(copy);
    EXPECT_EQ(Text(other.valuesText), "A=2");
    EXPECT_EQ(Text(other.defaultAnswerText), "think again");
    EXPECT_TRUE(copy.valuesText.IsEmpty());
    EXPECT_TRUE(copy.defaultAnswerText.IsEmpty());
    EXPECT_FALSE(copy.HasAnswers());
    EXPECT_TRUE(other.HasAnswers());
}

}  // namespace
