/*
 * Checks how a game's result, players, dates and ranks are read from header texts, and how games
 * are ordered by them. The first half covers the interpreting steps: cutting a score out of a
 * result, wording it as a sentence in several languages, finding a year, and classing a rank. The
 * second half compares pairs of games by one property, by two, or by a list of sort keys, where -1
 * means the first game comes first. The sort order builds on the same readings, so a date written
 * in words takes the place of its year.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/language_ids.h"
#include "core/tree/game_ordering.h"
#include "core/tree/game_result_text.h"
#include "core/tree/text_property.h"
#include "support/scoped_translator.h"
#include "tree/game_tree_fixture.h"

namespace {

// The prefix is cut only when the colour letter, in either case, is followed by a plus sign. "B"
// alone stays whole, while "B+" leaves an empty score.
TEST(ResultScoreText, CutsTheWinnerPrefix) {
    const struct {
        const char* result;
        const char* score;
    } cases[] = {{"W+3.5", "3.5"}, {"b+R", "R"}, {"Void", "Void"}, {"B", "B"}, {"B+", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Starts with old content, so the empty cases prove that the output is overwritten.
        String8 out("old");
        ResultScoreText(String8(c.result), out);
        EXPECT_STREQ(out.Text(), c.score);
    }
}

// Gives the sentence tests their own set of translated texts. SetTexts has to run before Sentence,
// since it creates the translator and chooses the language that Sentence passes on.
class ResultSentenceTest : public GameTreeTest {
protected:
    void SetTexts(int textLanguage) {
        language = textLanguage;
        translator = std::make_unique<ScopedTranslator>();
        // In each pattern ^ takes the winner's name and # the points. The colour names stand in
        // when the winner has no name or both players share one.
        const struct {
            int id;
            const char* text;
        } texts[] = {{64, "^ wins by # point"}, {65, "^ wins by # points"}, {66, "^ wins by resignation"},
                     {311, "^ wins by # points (2-4)"}, {3122, "Black"}, {3123, "White"}, {3631, "^ wins"}};
        for (const auto& t : texts) (*translator)->SetText(t.id, String8(t.text), language);
    }
    std::string Sentence(const char* re, const char* pb, const char* pw) {
        String8 out;
        if (!ResultSentence(String8(re), String8(pb), String8(pw), out, language)) return "(none)";
        return out.Text();
    }
    std::unique_ptr<ScopedTranslator> translator;
    int language = kLanguageCurrent;
};

TEST_F(ResultSentenceTest, OfAGame) {
    SetTexts(kLanguageEnglish);
    // The texts were stored as English but are now asked for as the current language, the way
    // GameResultText does, since it takes no language argument.
    language = kLanguageCurrent;
    // Half a point uses the singular and drops the zero, so 0.5 becomes the sign ½ alone; 2.5
    // becomes 2½ with the plural. A win on time has no pattern here and falls back on the plain
    // "wins".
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
        GameInfoNode* root = RootWith({{kIdRE, c.re}, {kIdPB, c.pb}, {kIdPW, c.pw}});
        // The sentence is asked for on a son, so the header has to be found through the root.
        Node* node = root->NewFirstSon(true);
        String8 out;
        // The std::string makes this a comparison of contents; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(GameResultText(node, out) ? out.Text() : "(none)", std::string(c.sentence));
    }
}

// The form follows the last digit: 1 and 21 take the singular, 22 the form for 2 to 4. 11 and 12
// are exceptions and take the general plural, as 5 does.
TEST_F(ResultSentenceTest, RussianPluralForms) {
    SetTexts(kLanguageRussian);
    EXPECT_EQ(Sentence("B+21", "A", "B"), "A wins by 21 point");
    EXPECT_EQ(Sentence("B+22", "A", "B"), "A wins by 22 points (2-4)");
    EXPECT_EQ(Sentence("B+12", "A", "B"), "A wins by 12 points");
    EXPECT_EQ(Sentence("B+1", "A", "B"), "A wins by 1 point");
    EXPECT_EQ(Sentence("B+11", "A", "B"), "A wins by 11 points");
    EXPECT_EQ(Sentence("B+5", "A", "B"), "A wins by 5 points");
}

TEST_F(ResultSentenceTest, JapaneseHalfPoint) {
    // This call creates the translator and fills in the English patterns, so the Japanese ones
    // must be set after it.
    SetTexts(kLanguageJapanese);
    (*translator)->SetText(65, String8("^\xE3\x81\xAE#\xE7\x9B\xAE\xE5\x8B\x9D\xE3\x81\xA1"), kLanguageJapanese);
    (*translator)->SetText(64, String8("^ #"), kLanguageJapanese);
    // 3.5: 3半目 becomes 3目半
    EXPECT_EQ(Sentence("W+3.5", "A", "B"), "B\xE3\x81\xAE" "3\xE7\x9B\xAE\xE5\x8D\x8A\xE5\x8B\x9D\xE3\x81\xA1");
    // Below one point there is no number to keep, and the half sign stands alone.
    EXPECT_EQ(Sentence("W+0.5", "A", "B"), "B \xE5\x8D\x8A");
}

using GameOrderingTest = GameTreeTest;

// The answer is a set of bits: 1 for Black, 2 for White, 3 for both and 0 for neither. Case does
// not matter, and a version number after the name does no harm.
TEST_F(GameOrderingTest, Players) {
    const struct {
        const char* black;
        const char* white;
        int matching;
    } cases[] = {{"Kovaldi 1.0", "Human", 1}, {"Human", "KOVALDI", 2}, {"kovaldi", "Kovaldi", 3}, {"A", "B", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.black);
        GameInfoNode* root = RootWith({{kIdPB, c.black}, {kIdPW, c.white}});
        EXPECT_EQ(root->NewFirstSon(true)->ProgramPlayerColor(), c.matching);
    }
    EXPECT_EQ(RootWith({{kIdPB, "Alpha"}})->PlayerColorMatching("ALP"), 1);
}

// The year comes from the date or, failing that, from the game's name, but a name never yields a
// normalized date. Unknown months and days become 00, so "1987" gives "1987-00-00". Month 13
// fails, though its year is still read.
TEST_F(GameOrderingTest, Dates) {
    const struct {
        const char* date;
        const char* name;
        int year;
        bool iso;
        const char* normalized;  // null: fails
    } cases[] = {
        {"1987-05-03,04", "", 1987, true, "1987-05-03"},
        {"ca. 1700", "", 1700, false, "1700-00-00"},
        {"15th century", "", 0, false, nullptr},
        {"1987", "", 1987, false, "1987-00-00"},
        {"1987-13", "", 1987, false, nullptr},
        {"", "Game of 1846", 1846, false, nullptr},
        {"Aug 9/10, 1967", "", 1967, false, "1967-00-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        GameInfoNode* root = RootWith({{kIdDT, c.date}, {kIdGN, c.name}});
        Node* node = root->NewFirstSon(false);
        EXPECT_EQ(node->GameYear(), c.year);
        EXPECT_EQ(root->HasIsoDate(), c.iso);
        String8 out;
        EXPECT_EQ(NormalizeDateText(node, out), c.normalized != nullptr);
        if (c.normalized) {
            EXPECT_STREQ(out.Text(), c.normalized);
        }
    }
}

// Kyu ranks are negative and dan ranks positive, so 15k is -15. With the last argument true, a
// plain "3d" or a missing rank becomes 7, while "3d ama" stays 3.
TEST_F(GameOrderingTest, RankClasses) {
    const struct {
        const char* rank;
        int clear;
        int marked;
    } cases[] = {{"3d", 3, 7}, {"3d ama", 3, 3}, {"9p", 9, 9}, {"15k", -15, -15}, {"", 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        GameInfoNode* root = RootWith({{kIdWR, c.rank}, {kIdBR, "1k"}});
        EXPECT_EQ(PlayerRankClass(root, kWhite, false), c.clear);
        EXPECT_EQ(PlayerRankClass(root, kWhite, true), c.marked);
        EXPECT_EQ(PlayerRankClass(root, kBlack, false), -1);
    }
}

TEST_F(GameOrderingTest, AnnotationWeight) {
    Node* root = NewTree("1");
    Node* node = tree_test::FindNode(root, 1);
    EXPECT_EQ(node->AnnotationWeight(), 0);
    node->SetInt(kIdCH, 2);
    node->SetInt(kIdHO, 1);
    EXPECT_EQ(node->AnnotationWeight(), 5);
}

// Games listed in ascending order by one key: each sorts before the next.
class GameSortTest : public GameTreeTest {
protected:
    std::vector<Node*> Games(int id, std::initializer_list<const char*> values) {
        std::vector<Node*> games;
        for (const char* v : values) games.push_back(RootWith({{id, v}}));
        return games;
    }
    void ExpectAscending(const std::vector<Node*>& games, int id, int sortId) {
        // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Each
        // neighbouring pair is checked in order, swapped, and in descending order.
        for (size_t i = 0; i + 1 < games.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CompareGamesByProperty(games[i], games[i + 1], id, true, sortId), -1);
            EXPECT_EQ(CompareGamesByProperty(games[i + 1], games[i], id, true, sortId), 1);
            EXPECT_EQ(CompareGamesByProperty(games[i], games[i + 1], id, false, sortId), 1);
        }
    }
};

TEST_F(GameSortTest, ByResult) {
    // Results run from White's largest win to Black's largest, with resignation beyond any number
    // of points. No result comes first; void and unreadable ones come last.
    ExpectAscending(Games(kIdRE, {"", "W+R", "W+20", "W+0.5", "0", "B+0.5", "B+20", "B+R", "Void", "nonsense"}), kIdRE,
                    kIdRE);
    // The margin column ignores who won: 0.5 for Black comes before 20 for White.
    ExpectAscending(Games(kIdRE, {"Jigo", "B+0.5", "W+20", "B+R"}), kIdResultMarginColumn, kIdResultMarginColumn);
}

TEST_F(GameSortTest, ByTexts) {
    // Digits within a text compare as numbers, or "Game 10" would come before "Game 9".
    ExpectAscending(Games(kIdGN, {"", "Game 9", "Game 10", "Game 10 b"}), kIdGN, kIdGN);
    ExpectAscending(Games(kIdDT, {"", "1700", "1987-05-03", "1987-5"}), kIdDT, kIdDT);
    // Dates in words take their year's place; within a year, the texts' order.
    ExpectAscending(Games(kIdDT, {"", "15th century", "1965-08-29", "Sept 8/9, 1965", "2/3 June 1966", "1967-05-01",
                                  "Aug 9/10, 1967", "29,30 October 1975"}),
                    kIdDT, kIdDT);
    // Kyu comes before dan, and the lowest professional rank comes after the highest dan.
    ExpectAscending(Games(kIdBR, {"", "2k", "1d", "9d", "1p"}), kIdBR, kIdBR);
    ExpectAscending(Games(kIdPB, {"", "alpha", "Beta"}), kIdBlackPlayerGroup, kIdBlackPlayerGroup);
    std::vector<Node*> same = Games(kIdPB, {"alpha", "Alpha"});
    EXPECT_EQ(CompareGamesByProperty(same[0], same[1], kIdPB, true, kIdPB), 0);
}

TEST_F(GameSortTest, ByNumbersAndObjects) {
    std::vector<Node*> games = {NewRoot(), NewRoot(), NewRoot()};
    games[1]->SetInt(kIdKM, 88);
    games[2]->SetInt(kIdKM, 104);
    ExpectAscending(games, kIdKM, kIdKM);
    // Properties held as objects compare by their own class.
    games[0]->SetText(kIdGC, String8("a"));
    games[1]->SetText(kIdGC, String8("b"));
    EXPECT_EQ(CompareGamesByProperty(games[0], games[1], kIdGC, true, kIdGC), -1);
    // The third game has no GC, and a missing property sorts before a present one.
    EXPECT_EQ(CompareGamesByProperty(games[2], games[1], kIdGC, true, kIdGC), -1);
    // Neither game has it: the annotation column looks at the annotation weights.
    games[0]->SetInt(kIdHO, 1);
    EXPECT_EQ(CompareGamesByProperty(games[0], games[1], 166, true, 166), 1);
    EXPECT_EQ(CompareGamesByProperty(games[0], games[1], kIdPC, true, kIdPC), 0);
    // Tags compare their values.
    int dup = Property::DynamicId(String8("Dup:"));
    games[0]->AsRoot()->SetTag(dup, String8("b"));
    games[1]->AsRoot()->SetTag(dup, String8("a"));
    EXPECT_EQ(CompareGamesByProperty(games[0], games[1], dup, true, dup), 1);
}

TEST_F(GameSortTest, BySortKeys) {
    Node* a = RootWith({{kIdRE, "B+R"}, {kIdPB, "Beta"}});
    Node* b = RootWith({{kIdRE, "B+R"}, {kIdPB, "Alpha"}});
    Node* c = RootWith({{kIdRE, "W+R"}, {kIdPB, "Alpha"}});
    List keys;
    // A negative id sorts that key in descending order, which puts B+R before W+R. Games a and b
    // tie on the result, so the second key decides and "Alpha" comes before "Beta".
    keys.Append(-kIdRE);
    keys.Append(kIdPB);
    EXPECT_EQ(CompareGamesBySortKeys(b, a, keys), -1);
    EXPECT_EQ(CompareGamesBySortKeys(a, c, keys), -1);
    EXPECT_EQ(CompareGamesBySortKeys(c, b, keys), 1);
    EXPECT_EQ(CompareGamesBySortKeys(a, a, keys), 0);
    // With no keys, any two games are equal.
    EXPECT_EQ(CompareGamesBySortKeys(a, b, List()), 0);

    EXPECT_EQ(CompareGamesByTwoProperties(b, c, kIdPB, kIdPB, true), 0);
    EXPECT_EQ(CompareGamesByTwoProperties(a, c, kIdPB, kIdRE, true), -1);  // "Beta" before "W+R"
    EXPECT_EQ(GameInfoNode::CompareFieldTexts(a->AsRoot(), b->AsRoot(), kIdPB, kIdPB, false), -1);

    Node* undated = RootWith({{kIdGN, "x"}});
    // Sorting by date falls back on the game name only for a game without a date. Other sort ids
    // pass through unchanged, even when the game lacks that property.
    EXPECT_EQ(SortIdWithoutDate(undated, kIdDT), kIdGN);
    EXPECT_EQ(SortIdWithoutDate(RootWith({{kIdDT, "2000"}}), kIdDT), kIdDT);
    EXPECT_EQ(SortIdWithoutDate(undated, kIdPB), kIdPB);
}

}  // namespace
