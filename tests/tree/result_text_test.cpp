/*
 * Checks how a game result such as "B+12.5" is taken apart, ordered and turned into a sentence.
 * ParseResult yields winner, kind and score, ResultScoreText the part after the winner, and
 * CompareResultTexts an order that depends on the sort id. The sentence tests load their own
 * phrases into a scoped translator first, because wording and plural form depend on the language.
 */
#include "core/tree/result_text.h"

#include <gtest/gtest.h>

#include "core/settings/language_ids.h"
#include "support/scoped_translator.h"

namespace {

struct ParseCase {
    const char* text;
    // 1 is Black, 2 is White and 0 means that no side won, which covers draws, void games and
    // texts that cannot be read.
    int winner;
    int kind;
    double score;
};

// Case and blanks do not matter, so "b+ 3" is a win by 3. "B+jigo" keeps Black as winner but has
// the kind and score of a draw. Empty, unknown and unreadable texts are three separate kinds.
const ParseCase kParse[] = {
    {"W+R", 2, kResultResignation, 0},
    {"B+12.5", 1, kResultScore, 12.5},
    {"b+ 3", 1, kResultScore, 3},
    {"W+Time", 2, kResultTime, 0},
    {"B+F", 1, kResultForfeit, 0},
    {"B+", 1, kResultWin, 0},
    {"W", 2, kResultWin, 0},
    {"W wins", 2, kResultWin, 0},
    {"B+?", 1, kResultWin, 0},
    {"B+jigo", 1, kResultScore, 0},
    {"Jigo", 0, kResultScore, 0},
    {"draw", 0, kResultScore, 0},
    {"0", 0, kResultScore, 0},
    {"Void", 0, kResultVoid, 0},
    {"?", 0, kResultUnknown, 0},
    {"", 0, kResultEmpty, 0},
    {"Black won", 1, kResultWin, 0},
    {"unfinished", 0, kResultUnreadable, 0},
};

TEST(ParseResult, WinnerKindAndScore) {
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.text);
        int kind = -1;
        // The table has no score of -1, so a score left unset is noticed, also where 0 is
        // expected.
        double score = -1;
        EXPECT_EQ(ParseResult(String8(c.text), kind, score), c.winner);
        EXPECT_EQ(kind, c.kind);
        EXPECT_DOUBLE_EQ(score, c.score);
    }
}

TEST(ResultScoreText, CutsTheWinnerPrefix) {
    const struct {
        const char* result;
        const char* score;
    } cases[] = {{"W+3.5", "3.5"}, {"b+R", "R"}, {"Void", "Void"}, {"B", "B"}, {"B+", ""}, {"", ""}};
    // The prefix is cut only when a plus follows the side: "B" stays whole while "B+" leaves
    // nothing. The old content of the output must go even when the result is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        String8 out("old");
        ResultScoreText(String8(c.result), out);
        EXPECT_STREQ(out.Text(), c.score);
    }
}

// Texts listed in ascending order: each sorts before the next.
void ExpectAscending(const std::vector<const char*>& texts, int sortId) {
    // Compares neighbours only, in both argument orders and once descending. Writing i + 1 < size
    // instead of i < size - 1 avoids the unsigned wrap-around for an empty list.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        SCOPED_TRACE(std::string(texts[i]) + " < " + texts[i + 1]);
        String8 a(texts[i]), b(texts[i + 1]);
        EXPECT_EQ(CompareResultTexts(a, b, true, sortId), -1);
        EXPECT_EQ(CompareResultTexts(b, a, true, sortId), 1);
        EXPECT_EQ(CompareResultTexts(a, b, false, sortId), 1);
    }
}

TEST(CompareResultTexts, WhiteWinsNegativeBlackWinsPositiveInvalidLast) {
    // Like a number line: White's wins lie below 0, larger margins further out, and Black's mirror
    // them above. So W+20 comes before W+0.5, but B+0.5 before B+20. Results without a winner or a
    // draw follow at the end.
    ExpectAscending({"W+F", "W+T", "W+R", "W", "W+20", "W+0.5", "0", "B+0.5", "B+20", "B", "B+R", "B+T", "B+F",
                     "Void", "?", "", "nonsense"},
                    124);
}

TEST(CompareResultTexts, MarginColumnOrdersBySizeOnly) {
    // The side no longer matters: 0 for the draw, then 0.5, then 20, with a resignation above any
    // of these margins.
    ExpectAscending({"Jigo", "B+0.5", "W+20", "B+R"}, 167);
}

TEST(CompareResultTexts, EqualResults) {
    // The meaning is compared and not the spelling: "R" equals "resign" and 2 equals 2.0.
    EXPECT_EQ(CompareResultTexts(String8("B+R"), String8("b+resign"), true, 124), 0);
    EXPECT_EQ(CompareResultTexts(String8("W+2"), String8("W+2.0"), false, 124), 0);
}

// Holds a translator with known phrases for one language, so the expected sentences do not depend
// on installed translation files. Call SetTexts before Sentence.
class ResultSentenceTest : public ::testing::Test {
protected:
    void SetTexts(int language) {
        this->language = language;
        translator = std::make_unique<ScopedTranslator>();
        // In each phrase ^ is replaced by the winner and # by the margin. Text 64 is the singular,
        // 65 the general plural and 311 the form for counts such as 22.
        const struct {
            int id;
            const char* text;
        } texts[] = {{64, "^ wins by # point"}, {65, "^ wins by # points"}, {66, "^ wins by resignation"},
                     {311, "^ wins by # points (2-4)"}, {3122, "Black"}, {3123, "White"}, {3631, "^ wins"}};
        for (const auto& t : texts) (*translator)->SetText(t.id, String8(t.text), language);
    }
    std::string Sentence(const char* re, const char* pb, const char* pw) {
        String8 out;
        // Tells a result that has no sentence, such as a draw or an empty text, from a sentence
        // that came out empty.
        if (!ResultSentence(String8(re), String8(pb), String8(pw), out, language)) return "(none)";
        return out.Text();
    }
    std::unique_ptr<ScopedTranslator> translator;
    int language = kLanguageCurrent;
};

TEST_F(ResultSentenceTest, CurrentLanguage) {
    SetTexts(kLanguageEnglish);
    // The phrases were stored for English, but the sentence is requested for the current language,
    // which must lead to the same phrases.
    language = kLanguageCurrent;
    // A margin of 0.5 is written as the half sign alone and takes the singular. The colour
    // replaces the name when the winner's name is empty or when both players have the same name. A
    // win on time has no phrase of its own here and falls back to "wins".
    const struct {
        const char* re;
        const char* pb;
        const char* pw;
        const char* sentence;
    } cases[] = {
        {"B+R", "Alpha", "Beta", "Alpha wins by resignation"},
        {"W+0.5", "Alpha", "", "White wins by \xC2\xBD point"},
        {"W+2.5", "Alpha", "Beta", "Beta wins by 2\xC2\xBD points"},
        {"B+1", "Alpha", "Beta", "Alpha wins by 1 point"},
        {"B+7", "Same", "Same", "Black wins by 7 points"},
        {"W+T", "Alpha", "Beta", "Beta wins"},
        {"B", "Alpha", "Beta", "Alpha wins"},
        {"Jigo", "Alpha", "Beta", "(none)"},
        {"", "Alpha", "Beta", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.re);
        EXPECT_EQ(Sentence(c.re, c.pb, c.pw), c.sentence);
    }
}

TEST_F(ResultSentenceTest, RussianPluralForms) {
    SetTexts(kLanguageRussian);
    // Russian chooses the form by the last digits: 21 takes the singular like 1, and 22 the form
    // for 2 to 4. The numbers 11 and 12 are exceptions and take the general plural, as 5 does.
    EXPECT_EQ(Sentence("B+21", "A", "B"), "A wins by 21 point");
    EXPECT_EQ(Sentence("B+22", "A", "B"), "A wins by 22 points (2-4)");
    EXPECT_EQ(Sentence("B+12", "A", "B"), "A wins by 12 points");
    EXPECT_EQ(Sentence("B+1", "A", "B"), "A wins by 1 point");
    EXPECT_EQ(Sentence("B+11", "A", "B"), "A wins by 11 points");
    EXPECT_EQ(Sentence("B+5", "A", "B"), "A wins by 5 points");
}

TEST_F(ResultSentenceTest, JapaneseHalfPoint) {
    SetTexts(kLanguageJapanese);
    (*translator)->SetText(65, String8("^\xE3\x81\xAE#\xE7\x9B\xAE\xE5\x8B\x9D\xE3\x81\xA1"), kLanguageJapanese);  // ^の#目勝ち
    (*translator)->SetText(64, String8("^ #"), kLanguageJapanese);
    // 3.5 → 3半目 → 3目半
    EXPECT_EQ(Sentence("W+3.5", "A", "B"), "B\xE3\x81\xAE" "3\xE7\x9B\xAE\xE5\x8D\x8A\xE5\x8B\x9D\xE3\x81\xA1");
    // Below one point there is no digit to show, so the half character stands alone, placed in the
    // singular phrase 64.
    EXPECT_EQ(Sentence("W+0.5", "A", "B"), "B \xE5\x8D\x8A");
}

}  // namespace
