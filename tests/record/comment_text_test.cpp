/*
 * Exercises the two passes over a node's comment text. TranslateCommentText works in place and
 * depends on the current translator: it exchanges whole standard comments and turns caret markers
 * into colour words. ScanCommentText looks for board coordinates and, depending on which pointers
 * it is given, writes a copy with the view's labels in their place or collects the points. Tables
 * of cases carry most of the checks, with SCOPED_TRACE naming the failing row. The translator
 * tests install their own texts through ScopedTranslator, except for one that reads the language
 * file from disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/record/comment_text.h"
#include "core/view/view_data.h"
#include "support/scoped_translator.h"
#include "support/string8_text.h"

namespace {

Point At(const char* coordinate, int size = 19) { return ParsePoint(String8(coordinate), size, nullptr, true, false); }

// Turns the points back into coordinates so that a failed comparison prints names such as Q16
// instead of table indexes. Pass the size the points were scanned with.
std::vector<std::string> PointTexts(const List& points, int size = 19) {
    std::vector<std::string> out;
    for (int64_t p : points) {
        String8 text;
        AppendPointText(Point(p), text, size);
        out.push_back(Str(text));
    }
    return out;
}

TEST(TranslateCommentText, ColourMarkersBecomeColourWords) {
    ScopedTranslator translator;
    translator->SetText(3122, String8("Black"), kLanguageEnglish);
    translator->SetText(3123, String8("White"), kLanguageEnglish);
    translator->SetText(3134, String8("black"), kLanguageEnglish);
    translator->SetText(3135, String8("white"), kLanguageEnglish);
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    // Capital markers take texts 3122 and 3123, small ones 3134 and 3135. In "^^W" the first caret
    // is followed by another caret, not by a colour letter, so it stays, and the second one forms
    // the marker.
    const Case cases[] = {
        {"leading marker", "^B to play", "Black to play"},
        {"lower-case markers", "^b cuts, ^w connects", "black cuts, white connects"},
        {"other letter after the marker", "^x marks", "^x marks"},
        {"marker at the end", "ends with ^", "ends with ^"},
        {"doubled marker", "^^W", "^White"},
        {"no marker", "plain text", "plain text"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String8 text(c.text);
        TranslateCommentText(text);
        EXPECT_EQ(Str(text), c.shown);
    }
}

TEST(TranslateCommentText, EnglishLeavesStandardCommentsAlone) {
    ScopedTranslator translator;
    translator->SetText(3600, String8("^ to play"), kLanguageEnglish);
    translator->SetText(3122, String8("Black"), kLanguageEnglish);
    String8 text("^B to play");
    TranslateCommentText(text);
    EXPECT_EQ(Str(text), "Black to play");
}

// The English texts are the keys a comment is compared with and the German ones the replacements.
// Text 3603 exists in both languages, yet "Ko." stays as it is, because the search from 3600 on
// ends at the missing 3602.
TEST(TranslateCommentText, StandardCommentsAreTranslatedWhole) {
    ScopedTranslator translator;
    translator->SetText(3600, String8("^ to play."), kLanguageEnglish);
    translator->SetText(3601, String8("Seki."), kLanguageEnglish);
    translator->SetText(3603, String8("Ko."), kLanguageEnglish);  // after the gap at 3602
    translator->SetText(3600, String8("^ ist am Zug."), kLanguageGerman);
    translator->SetText(3601, String8("Seki (de)."), kLanguageGerman);
    translator->SetText(3603, String8("Ko (de)."), kLanguageGerman);
    translator->SetText(3122, String8("Schwarz"), kLanguageGerman);
    translator->SetText(3123, String8("Weiss"), kLanguageGerman);
    translator->Load(kLanguageGerman, String8(""));
    // Without the switch to German the standard comments would stay in English and each translated
    // row would fail for a misleading reason.
    ASSERT_EQ(translator->CurrentLanguage(), kLanguageGerman);
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    // "^B to play." matches "^ to play." with B as the colour; the German "^ ist am Zug." then
    // gets text 3122 at the caret, giving "Schwarz ist am Zug."
    const Case cases[] = {
        {"a standard comment with its colour", "^B to play.", "Schwarz ist am Zug."},
        {"the other colour", "^W to play.", "Weiss ist am Zug."},
        {"a second standard comment", "Seki.", "Seki (de)."},
        {"only containing one", "Seki. Then ko.", "Seki. Then ko."},
        {"case matters", "seki.", "seki."},
        {"ids after the first gap are not looked at", "Ko.", "Ko."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String8 text(c.text);
        TranslateCommentText(text);
        EXPECT_EQ(Str(text), c.shown);
    }
}

TEST(TranslateCommentText, TheShippedStandardCommentsRunWithoutAGap) {
    // Every standard comment a placeholder names lies before the first gap.
    const char* folder = std::getenv("KOVALDI_RESOURCES");
    // The test needs the resource folder in the environment; the assertion ends it before a null
    // pointer reaches String8.
    ASSERT_NE(folder, nullptr);
    String8 path(folder);
    path.AppendPathComponent(String8("language.tmx"));
    Translator translator(path.Text(), kLanguageEnglish);
    // A single missing id would cut off all standard comments behind it, so each id is checked and
    // printed on failure.
    for (int id = 3600; id <= 3709; ++id) EXPECT_TRUE(translator.HasText(id, kLanguageEnglish)) << id;
    for (int id : {3122, 3123, 3130, 3134, 3135}) EXPECT_TRUE(translator.HasText(id, kLanguageEnglish)) << id;
}

// Holds a 19x19 view with four labels. Two lie in column B, which the scan treats specially, and
// "b!?" carries annotation marks that must not reach the text.
class ScanCommentTextTest : public ::testing::Test {
protected:
    ScanCommentTextTest() : view(19) {
        view.SetLabelAt(At("D4"), String8("A"));
        view.SetLabelAt(At("Q16"), String8("b!?"));
        view.SetLabelAt(At("B2"), String8("C"));
        view.SetLabelAt(At("B12"), String8("E"));
    }

    std::string Rewrite(const char* text, bool bRow = false) {
        String8 out;
        ScanCommentText(String8(text), 19, bRow, &view, nullptr, &out);
        return Str(out);
    }

    ViewData view;
};

TEST_F(ScanCommentTextTest, LabelledCoordinatesShowTheirLabels) {
    struct Case {
        const char* name;
        const char* text;
        bool bRow;
        const char* shown;
    };
    // Column B counts as a coordinate only with bRow set or after a caret, and the caret then
    // disappears; before D4 it blocks the replacement instead. In "q16!" the exclamation mark left
    // over is the text's own, since the label's "!?" is dropped.
    const Case cases[] = {
        {"coordinate between words", "Black D4 is good.", false, "Black A is good."},
        {"lower-case column", "d4, then q16!", false, "A, then b!"},
        {"annotation marks of the label dropped", "(Q16)", false, "(b)"},
        {"second column left alone", "B2 is a word", false, "B2 is a word"},
        {"second column with the option", "B2 is a point", true, "C is a point"},
        {"second column marked", "^B2 and ^B12", false, "C and E"},
        {"unlabelled point stays", "K10 is tengen", false, "K10 is tengen"},
        {"too long to be a point", "D4D4 D444", false, "D4D4 D444"},
        {"off the board", "Z4 and D20", false, "Z4 and D20"},
        {"column I does not exist", "I4", false, "I4"},
        {"marker before another column", "^D4", false, "^D4"},
        {"digits glued to letters", "AD4", false, "AD4"},
        {"delimiters copied", "D4;D4-D4[D4]", false, "A;A-A[A]"},
        {"non-ASCII delimits", "D4\xc3\xa9", false, "A\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rewrite(c.text, c.bRow), c.shown);
    }
}

TEST_F(ScanCommentTextTest, RewritesInPlace) {
    String8 text("D4 and Q16");
    // Input and output are the same string here, so the scan may not clear its output before it
    // has read the input.
    ScanCommentText(text, 19, false, &view, nullptr, &text);
    EXPECT_EQ(Str(text), "A and b");
}

TEST_F(ScanCommentTextTest, PointsAreListedOnceInOrder) {
    List points;
    // Neither view nor output is needed to collect points. The second Q16 is dropped as a
    // duplicate, K10 counts although it has no label, and B2 is skipped while the marked ^B3 is
    // taken.
    ScanCommentText(String8("q16 then D4, Q16 again; K10 B2 ^B3"), 19, false, nullptr, &points, nullptr);
    EXPECT_EQ(PointTexts(points), (std::vector<std::string>{"Q16", "D4", "K10", "B3"}));
}

TEST_F(ScanCommentTextTest, BoardSizeLimitsThePoints) {
    List points;
    ScanCommentText(String8("E5 and K10"), 9, false, nullptr, &points, nullptr);
    EXPECT_EQ(PointTexts(points, 9), (std::vector<std::string>{"E5"}));
}

}  // namespace
