/*
 * Checks how String8 replaces references between # signs with texts stored in a translator, and
 * how it writes numbers and counts in the manner of a language. The fixture fills the translator
 * before each test; the String8 calls are not handed it and still find its texts. Expansion
 * repeats on inserted text up to a depth limit, and a colour picked up on the way replaces the
 * caret in later texts.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/base/string8.h"
#include "support/scoped_translator.h"

namespace {

class PlaceholderTest : public ::testing::Test {
protected:
    struct StoredText { int id; const char* text; int language; };

    void SetUp() override {
        // Text 124 leads to 123. Text 125 names itself, 126 and 127 name each other, and 128 names
        // itself twice; these exist to test the depth limit.
        Store({{123, "Black to play", kLanguageEnglish},
               {123, "Schwarz am Zug", kLanguageGerman},
               {124, "see #123#", kLanguageEnglish},
               {3615, "^ to play and live", kLanguageEnglish},
               {3122, "Black", kLanguageEnglish},
               {3123, "White", kLanguageEnglish},
               {448, "Answer", kLanguageEnglish},
               {125, "loop #125#", kLanguageEnglish},
               {126, "a#127#", kLanguageEnglish},
               {127, "b#126#", kLanguageEnglish},
               {128, "<#128#|#128#>", kLanguageEnglish}});
    }
    void Store(std::initializer_list<StoredText> texts) {
        for (const StoredText& t : texts) translator_->SetText(t.id, String8(t.text), t.language);
    }
    // gtest builds a new fixture object for each test, so texts added by one test are not carried
    // to the next through this member.
    ScopedTranslator translator_;
};

}  // namespace

TEST_F(PlaceholderTest, References) {
    struct Row { const char* name; const char* text; int language; const char* expanded; };
    // A pair that cannot be resolved stays as written, and its closing # may open the next one: in
    // "# x#123#" the pair "# x#" is rejected, then "#123#" expands. The last two rows show the
    // limit: eight insertions, then the reference stays in the text.
    const Row rows[] = {
        {"text id", "Problem: #123#.", kLanguageEnglish, "Problem: Black to play."},
        {"language suffix", "#123_de#", kLanguageEnglish, "Schwarz am Zug"},
        {"language argument", "#123#", kLanguageGerman, "Schwarz am Zug"},
        {"language 0 is the current one", "#123#", kLanguageNeutral, "Black to play"},
        {"tab before the number", "#\t123#", kLanguageEnglish, "Black to play"},
        {"name with a space stays", "#12 3# x", kLanguageEnglish, "#12 3# x"},
        {"two side by side stay", "a ## b", kLanguageEnglish, "a ## b"},
        {"unknown name stays", "#Nothing#", kLanguageEnglish, "#Nothing#"},
        {"lone hash stays", "No. #1", kLanguageEnglish, "No. #1"},
        {"named placeholder", "#Answer#!", kLanguageEnglish, "Answer!"},
        {"inserted text is expanded too", "#124#", kLanguageEnglish, "see Black to play"},
        {"rejected pair closes into the next", "# x#123#", kLanguageEnglish, "# xBlack to play"},
        {"colour word for the caret", "#bta#", kLanguageEnglish, "Black to play and live"},
        {"negative id is empty and stays", "#-5#", kLanguageEnglish, "#-5#"},
        {"no hash at all", "plain", kLanguageEnglish, "plain"},
        {"a text naming itself stops", "#125#", kLanguageEnglish, "loop loop loop loop loop loop loop loop #125#"},
        {"two texts naming each other stop", "#126#", kLanguageEnglish, "abababab#126#"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        String8 s(r.text);
        s.ExpandPlaceholders(r.language, 0);
        EXPECT_STREQ(s.Text(), r.expanded);
    }
}

// A text that names itself twice would double at every level: the depth bound keeps it
// to a few hundred copies.
TEST_F(PlaceholderTest, SelfReferenceStaysBounded) {
    String8 s("#128#");
    s.ExpandPlaceholders(kLanguageEnglish, 0);
    // With eight levels, as in the #125# row, each turning one reference into two, 2^8 = 256
    // references are left, about 2000 characters in all.
    EXPECT_LT(s.Length(), 10000);
    EXPECT_NE(s.Find("#128#"), -1) << "the innermost references stay as written";
}

TEST_F(PlaceholderTest, ColourFromTheCallerAndFromAReference) {
    String8 white("#3615#");
    // The second argument is the colour for the caret: 2 gives White, while 0 sets none and leaves
    // the caret in place.
    white.ExpandPlaceholders(kLanguageEnglish, 2);
    EXPECT_STREQ(white.Text(), "White to play and live");
    String8 none("#3615#");
    none.ExpandPlaceholders(kLanguageEnglish, 0);
    EXPECT_STREQ(none.Text(), "^ to play and live");
    // A colour set by one reference holds for the later ones.
    String8 later("#wta# / #3615#");
    later.ExpandPlaceholders(kLanguageEnglish, 0);
    EXPECT_STREQ(later.Text(), "White to play and live / White to play and live");
}

TEST_F(PlaceholderTest, NumbersWithSeparators) {
    struct Row { int value; int language; const char* text; };
    // The separator depends on the language: a comma, a point, or none as for Japanese. The sign
    // must not count as a digit, or -123 would get a separator right after the minus.
    const Row rows[] = {
        {1234567, kLanguageEnglish, "1,234,567"}, {1234567, kLanguageGerman, "1.234.567"},
        {1234567, kLanguageJapanese, "1234567"},  {999, kLanguageEnglish, "999"},
        {1000, kLanguageSpanish, "1,000"},        {1000, kLanguageFrench, "1.000"},
        {-123, kLanguageEnglish, "-123"},         {-1234, kLanguageRussian, "-1.234"},
        {-1234567, kLanguageNeutral, "-1,234,567"}, {1000, kLanguageCurrent, "1000"},
        {0, kLanguageEnglish, "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        String8 s("n=");
        s.AppendIntWithSeparators(r.value, r.language);
        EXPECT_EQ(std::string(s.Text()), std::string("n=") + r.text);
    }
    String8 s("a ^ b ^");
    EXPECT_TRUE(s.ReplaceCharWithNumber('^', 12345, kLanguageEnglish));
    EXPECT_STREQ(s.Text(), "a 12,345 b ^");
    EXPECT_FALSE(s.ReplaceCharWithNumber('%', 1, kLanguageEnglish));
}

TEST_F(PlaceholderTest, CountTexts) {
    // The texts come in pairs, singular first and plural under the next id. Only a count of 1
    // takes the singular, so 0 gives "0 games".
    Store({{3031, "game", kLanguageEnglish},   {3032, "games", kLanguageEnglish},
           {3033, "file", kLanguageEnglish},   {3034, "files", kLanguageEnglish},
           {3039, "move", kLanguageEnglish},   {3040, "moves", kLanguageEnglish},
           {3223, "player", kLanguageEnglish}, {3224, "players", kLanguageEnglish},
           {3229, "Zug", kLanguageGerman},     {3230, "Züge", kLanguageGerman},
           {426, "^ points in total", kLanguageEnglish}});
    String8 s;
    s.AppendGameCount(1);
    s.Append("; ");
    s.AppendGameCount(0);
    s.Append("; ");
    s.AppendGameCount(2);
    EXPECT_STREQ(s.Text(), "1 game; 0 games; 2 games");
    s.Clear();
    // The count calls put no separator between one another, so the caller must add it; here the
    // results run together.
    s.AppendFileCount(1);
    s.AppendMoveCount(3);
    s.AppendPlayerCount(1);
    EXPECT_STREQ(s.Text(), "1 file3 moves1 player");
    s.Clear();
    s.AppendCountNoBreak(1, kLanguageGerman);
    s.AppendCountNoBreak(5, kLanguageGerman);
    EXPECT_STREQ(s.Text(), "1\u00A0Zug5\u00A0Züge");
    s.Clear();
    // The number replaces the caret of text 426, separators included, and the blank right after it
    // becomes a no-break space. The later blanks stay ordinary.
    s.AppendNumberText(12345, kLanguageEnglish);
    EXPECT_STREQ(s.Text(), "12,345\u00A0points in total");
}
