// Game filters: the typed form parsed into trees, trees matched against games, their
// text and XML forms, the narrowing the games array relies on, and typed texts that are
// refused.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "collection/filter_test_support.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/filter_text_parser.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/kv_game_filter.h"
#include "core/record/games_array.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/string_store.h"
#include "core/tree/property.h"
#include "support/recording_hooks.h"

namespace {

using collection_test::CollectionTest;
using collection_test::Describe;

// Typed and stored filter texts go through the parser and through KvGameFilter, and the resulting
// trees are compared as the strings Describe makes of them. A second group matches those trees,
// and conditions built by hand, against four small games whose headers differ in the fields under
// test. Later tests send a filter out as readout text or XML and back, and compare trees with
// Equals. The last test lets a games array apply a filter whose text changes step by step and
// counts how many games are tested. The game nodes belong to the fixture until TearDown, so
// filters and arrays here just point at them.
class FilterTextParser : public CollectionTest {};

// Gives the parser's own tree, before a filter simplifies it. The unique_ptr frees the tree, and
// Describe turns a null result into "(none)", so a text that yields no tree can be compared like
// the others.
std::string Parsed(const char* text) {
    std::unique_ptr<KvGameFilterBase> root(ParseFilterText(String8(text)));
    return Describe(root.get());
}

// The tree a quick text leaves in a filter (simplified, as the filter keeps it).
std::string Quick(const char* text) {
    // No games array is needed to parse or match, so null is passed.
    KvGameFilter filter(nullptr);
    // EXPECT instead of ASSERT, because the fatal gtest macros return without a value and cannot
    // stand in a function that returns a string.
    EXPECT_EQ(filter.SetQuickText(String8(text)), 0) << text;
    return Describe(filter.Root());
}

TEST_F(FilterTextParser, QuickTexts) {
    struct Case {
        const char* text;
        const char* tree;
    };
    // "&" binds tighter than "|", and it ends a value even without blanks, so "A&B" leaves B as a
    // condition of its own. A hyphen makes a range between two years or two ranks, while
    // "Lee-Sedol" stays one value. ">2005" becomes ">=", so 2005 itself is included. Of twelve
    // words separated by blanks the first ten become conditions; k and l are dropped.
    const Case cases[] = {
        {"2001-2003", "DT <> 2001 2003"},
        {"2001 - 2003", "DT <> 2001 2003"},
        {"5k-1d", "DI <> 5k 1d"},
        {"3d", "DI == 3d"},
        {"5K", "DI == 5K"},
        {">2005", "DT >= 2005"},
        {"<1990", "DT <= 1990"},
        {"^Go", "~I ^= Go"},
        {"!Lee", "~I !~ Lee"},
        {"Cho 5k-1d", "and(~I ~~ Cho, DI <> 5k 1d)"},
        {"1d-3d 2001-2003", "and(DI <> 1d 3d, DT <> 2001 2003)"},
        {"Lee-Sedol", "~I ~~ Lee-Sedol"},
        {"black==Lee", "PB == Lee"},
        {"black == Lee", "PB == Lee"},
        {"black=Lee", "PB == Lee"},
        {"player !~ Lee", "~P !~ Lee"},
        {"winner ~~ Cho", "_+ ~~ Cho"},
        {"loser ^= Cho", "_- ^= Cho"},
        {"any ~~  Cho Chikun  ", "~I ~~ Cho Chikun"},
        {"first & second | third", "or(and(~I ~~ first, ~I ~~ second), ~I ~~ third)"},
        {"event ~~ A&B", "and(EV ~~ A, ~I ~~ B)"},
        {"Lee |", "~I ~~ Lee"},
        {"Lee | Cho", "or(~I ~~ Lee, ~I ~~ Cho)"},
        {"a b c d e f g h i j k l",
         "and(~I ~~ a, ~I ~~ b, ~I ~~ c, ~I ~~ d, ~I ~~ e, ~I ~~ f, ~I ~~ g, ~I ~~ h, ~I ~~ i, ~I ~~ j)"},
        {"趙治勲 5k", "and(~I ~~ 趙治勲, DI == 5k)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Quick(c.text), c.tree);
    }
}

TEST_F(FilterTextParser, PartsThatHoldNothingAreLeftOut) {
    EXPECT_EQ(Parsed("   "), "(none)");
    EXPECT_EQ(Parsed(""), "(none)");
    // The parser alone returns an empty combination here instead of null. SetQuickText is what
    // refuses such a text, with kFilterTextHoldsNothing.
    EXPECT_EQ(Parsed("|"), "or()");
    EXPECT_EQ(Parsed("Lee | | Cho"), "or(~I ~~ Lee, ~I ~~ Cho)");
    EXPECT_EQ(Parsed("a && b"), "and(~I ~~ a, ~I ~~ b)");
    // The parser wraps even a single condition in an "and"; the same text through Quick gives the
    // bare "DT <> 2001 2003".
    EXPECT_EQ(Parsed("2001-2003"), "and(DT <> 2001 2003)") << "simplified only by the filter";
}

// Two spellings of one condition parse alike and show as the first.
TEST_F(FilterTextParser, BlanksAroundAnOperatorDoNotMatter) {
    std::unique_ptr<KvGameFilterBase> a(ParseFilterText(String8("black==Lee")));
    std::unique_ptr<KvGameFilterBase> b(ParseFilterText(String8("black == Lee")));
    EXPECT_TRUE(a->Equals(*b));
    String8 text;
    // The text form is made from the tree, not from the characters typed, so the blanks around the
    // operator are gone.
    EXPECT_TRUE(b->Text(text));
    EXPECT_STREQ(text.Text(), "black==Lee");
}

// A pasted megabyte parses in one pass and its value stays bytes.
TEST_F(FilterTextParser, AMegabyteIsJustText) {
    std::string big(1 << 20, 'x');
    // The hyphen could be the middle of a range, so the parser has to look at both sides. Neither
    // is a year or a rank, and the whole text must remain one value of 1,048,576 bytes.
    big[1000] = '-';
    KvGameFilter filter(nullptr);
    EXPECT_EQ(filter.SetQuickText(String8(big.c_str())), 0);
    ASSERT_NE(filter.Root(), nullptr);
    EXPECT_EQ(filter.Root()->ConditionAt(0)->Value().Length(), 1 << 20);
    // A million separators with nothing between them hold no condition, so the text is refused
    // instead of producing a million empty parts.
    std::string bars(1 << 20, '|');
    EXPECT_EQ(filter.SetQuickText(String8(bars.c_str())), kFilterTextHoldsNothing);
    std::string words;
    // The text ends with a dangling "& ", which must not add a condition: 100000 repetitions give
    // exactly 100000. The limit of ten seen for words separated by blanks does not apply to parts
    // joined with "&".
    for (int i = 0; i < 100000; ++i) words += "Lee & ";
    EXPECT_EQ(filter.SetQuickText(String8(words.c_str())), 0);
    EXPECT_EQ(filter.Root()->ConditionCount(), 100000);
}

// Four games that differ in what they lack as much as in what they hold, so that conditions on a
// missing field are covered too. Expected results are written as the names of the passing games,
// and a change to a header here can alter the expectations of many tables below.
class GameFilterTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // Black won, so the winner is Lee Sedol and the loser Cho Chikun. In the next game White
        // won, which makes Lee Changho the winner and Cho Hunhyun the loser.
        sedol = Game({{kIdPB, "Lee Sedol"}, {kIdPW, "Cho Chikun"}, {kIdDT, "2003-05-06"}, {kIdRE, "B+R"},
                      {kIdEV, "Samsung Cup"}, {kIdBR, "9p"}});
        hunhyun = Game({{kIdPB, "Cho Hunhyun"}, {kIdPW, "Lee Changho"}, {kIdDT, "1999-01-01"}, {kIdRE, "W+3.5"},
                        {kIdBR, "5p"}});
        // No result, so winner and loser conditions find nothing here, and a date that is just a
        // year.
        seigen = Game({{kIdPB, "Go Seigen"}, {kIdPW, "Kitani Minoru"}, {kIdDT, "1933"}, {kIdDI, "3d"}});
        // This is the one game with the FA property. The favourite conditions go by whether it is
        // there, so the other three count as 0.
        ASSERT_TRUE(seigen->AddProperty(Property::New(kIdFA, 0)));
        // Without PB, DT and RE this game shows how a missing field is treated: it passes
        // "black!=Lee Sedol" but no date condition.
        lonely = Game({{kIdPW, "Lee"}, {kIdDI, "12k"}, {kIdGE, "life and death"}});
        all = {sedol, hunhyun, seigen, lonely};
    }
    // Joins the names of the passing games with blanks, in the order of the list "all"; an empty
    // string means that no game passed. Expected strings must keep that order.
    std::string Passing(const KvGameFilter& filter) const {
        std::string out;
        for (const Node* game : all) {
            if (!filter.Matches(game)) continue;
            if (!out.empty()) out += " ";
            out += Name(game);
        }
        return out;
    }
    // Any pointer other than the first three is called "lonely", so a fifth game added to the list
    // needs its own line here.
    std::string Name(const Node* game) const {
        if (game == sedol) return "sedol";
        if (game == hunhyun) return "hunhyun";
        if (game == seigen) return "seigen";
        return "lonely";
    }

    // These pointers do not own the games; Game() has registered them with the base fixture, which
    // deletes them in TearDown.
    Node* sedol = nullptr;
    Node* hunhyun = nullptr;
    Node* seigen = nullptr;
    Node* lonely = nullptr;
    std::vector<Node*> all;
};

TEST_F(GameFilterTest, TypedTextsPassTheirGames) {
    struct Case {
        const char* text;
        const char* passing;
    };
    // Text comparisons ignore case, and "==" needs the whole value: "player == lee" finds the
    // White player "Lee", while "black==Lee" finds nothing. "20k-1k" holds 12k because ranks are
    // ordered by strength; as plain text "12k" would sort before "20k". "Lee & Cho | Go" takes the
    // first two games by its left side and "Go Seigen" by its right.
    const Case cases[] = {
        {"2001-2003", "sedol"},  // 2003-05-06 begins with the upper bound
        {"1933-1999", "hunhyun seigen"},
        {">1999", "sedol hunhyun"},
        {"<1990", "seigen"},
        {"Cho", "sedol hunhyun"},
        {"cho chikun", "sedol"},
        {"!Cho", "seigen lonely"},
        {"^go", "seigen"},
        {"black==Lee", ""},
        {"black==lee sedol", "sedol"},
        {"black!=Lee Sedol", "hunhyun seigen lonely"},  // a game without PB passes "!="
        {"player ~~ Lee", "sedol hunhyun lonely"},
        {"player !~ Lee", "seigen"},  // neither player may contain it
        {"player == lee", "lonely"},
        {"winner ~~ Lee", "sedol hunhyun"},
        {"loser ~~ Cho", "sedol hunhyun"},
        {"rankb >= 6p", "sedol"},  // ranks compare by their rank codes
        {"rankb <> 1p 7p", "hunhyun"},
        {"3d", "seigen"},
        {"20k-1k", "lonely"},
        {"Cho & 2003", "sedol"},
        {"Kitani | Sedol", "sedol seigen"},
        {"Lee & Cho | Go", "sedol hunhyun seigen"},
        {"genre ~~ life", "lonely"},
        {"samsung", "sedol"},
        {"any ^= Samsung", "sedol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KvGameFilter filter(nullptr);
        ASSERT_EQ(filter.SetQuickText(String8(c.text)), 0);
        EXPECT_TRUE(filter.IsActive());
        EXPECT_EQ(Passing(filter), c.passing);
    }
}

// Typed years compare with the year of each date, also of a date written in words (the
// forms of the professional records the library is made of); a range ends with the whole
// of its last year.
TEST_F(GameFilterTest, TypedYearsReadTheYearOfEveryDate) {
    // The expected strings name these dates by index, so their order matters. "1966-1967" gives
    // "234": June 1966, August 1967 and the bare 1967. "<1966" stops before index 2, since taking
    // in the whole of the last year belongs to ranges and not to a single bound.
    const char* const dates[] = {"1965-08-29", "Sept 8/9, 1965", "2/3 June 1966", "Aug 9/10, 1967", "1967",
                                 "29,30 October 1975"};
    std::vector<Node*> games;
    for (const char* date : dates) games.push_back(Game({{kIdDT, date}}));
    const struct {
        const char* text;
        const char* passing;  // the dates' indices
    } cases[] = {
        {"1965-1967", "01234"},
        {"1966-1967", "234"},
        {"1965-1966", "012"},
        {">1966", "2345"},
        {"<1966", "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KvGameFilter filter(nullptr);
        ASSERT_EQ(filter.SetQuickText(String8(c.text)), 0);
        std::string passing;
        // Each passing index is added as one digit, which works for at most ten dates.
        for (size_t i = 0; i < games.size(); ++i)
            if (filter.Matches(games[i])) passing += char('0' + i);
        EXPECT_EQ(passing, c.passing);
    }
}

// Only a range of dates that ends with a bare year takes the whole of that year, as a
// typed range does; a named filter's range may end with a month, or hold other texts,
// and then ends where its bound says.
TEST_F(GameFilterTest, OnlyARangeEndingWithABareYearTakesThatWholeYear) {
    // The two bounds of a range sit in one value, separated by a blank. The last case guards the
    // field check: read as a date, "Kim 1967" would fall into the year 1967 and pass, but PB is
    // compared as text, where "Kim" sorts after "1967".
    const struct {
        const char* name;
        int field;
        const char* range;
        const char* text;
        bool passes;
    } cases[] = {
        {"a typed range: a date of its last year in words", kIdDT, "1966 1967", "Aug 9/10, 1967", true},
        {"a range to a month: a day before its end", kIdDT, "1966 1967-06", "1967-05-02", true},
        {"a range to a month: a day after its end", kIdDT, "1966 1967-06", "1967-08-01", false},
        {"a range to a month: a later month in words", kIdDT, "1966 1967-06", "Aug 9/10, 1967", false},
        {"a range of dates without years: a date without one", kIdDT, "early late", "undated", false},
        {"a range of names: a later name that holds the bound", kIdPB, "1000 1967", "Kim 1967", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* game = Game({{c.field, c.text}});
        KvGameFilter filter(nullptr);
        // The condition is built directly because the bounds here include a month and plain words,
        // which go beyond the typed year ranges. It is handed over to the filter; nothing here
        // deletes it.
        filter.SetRoot(new KvGameFilterCond(c.field, kFilterBetween, String8(c.range)));
        // SetRoot leaves the filter inactive, and an inactive filter passes every game, so without
        // this line the cases that expect false would fail.
        filter.SetActive(true);
        EXPECT_EQ(filter.Matches(game), c.passes);
    }
}

TEST_F(GameFilterTest, ConditionsBuiltDirectly) {
    struct Case {
        const char* name;
        int field;
        int op;
        const char* value;
        const char* passing;
    };
    // An empty value passes every game on a text field, but on FA "contains" asks whether the
    // property is there, so the empty value still selects. A missing field has no text to hold
    // anything, which is why field 0 passes "does not contain" and fails "contains". A range with
    // one bound passes nothing, whereas operator 0 passes everything.
    const Case cases[] = {
        {"favourite equals 0: games without FA", kIdFA, kFilterEquals, "0", "sedol hunhyun lonely"},
        {"favourite equals 1", kIdFA, kFilterEquals, "1", "seigen"},
        {"favourite not equal to 0", kIdFA, kFilterNotEquals, "0", "seigen"},
        {"favourite contains, even empty", kIdFA, kFilterContains, "", "seigen"},
        {"favourite does not contain", kIdFA, kFilterNotContains, "", "sedol hunhyun lonely"},
        {"favourite at least: no operator of it", kIdFA, kFilterAtLeast, "0", ""},
        {"an empty value passes all", kIdPB, kFilterEquals, "", "sedol hunhyun seigen lonely"},
        {"operator 0 passes all", kIdPB, kFilterNoOperator, "Nobody", "sedol hunhyun seigen lonely"},
        {"field 0 only passes a negation", 0, kFilterNotContains, "x", "sedol hunhyun seigen lonely"},
        {"field 0 fails the rest", 0, kFilterContains, "x", ""},
        {"a range without two bounds fails all", kIdDT, kFilterBetween, "2001", ""},
        {"rank field: either rank", kFilterFieldRank, kFilterAtLeast, "1p", "sedol hunhyun"},
        {"a tag of T", Property::DynamicId(String8("Dup:")), kFilterContains, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvGameFilter filter(nullptr);
        filter.SetRoot(new KvGameFilterCond(c.field, c.op, String8(c.value)));
        filter.SetActive(true);
        EXPECT_EQ(Passing(filter), c.passing);
    }
}

TEST_F(GameFilterTest, CombinationsAndInactiveFilters) {
    KvGameFilter filter(nullptr);
    EXPECT_EQ(Passing(filter), "sedol hunhyun seigen lonely") << "a new filter is inactive";
    // An empty combination is the case where "or" and "and" differ most: with no child to say yes
    // the "or" fails, and with no child to say no the "and" passes.
    filter.SetRoot(new KvGameFilterComb(true));
    EXPECT_EQ(Passing(filter), "sedol hunhyun seigen lonely") << "inactive";
    filter.SetActive(true);
    EXPECT_EQ(Passing(filter), "") << "an empty or passes no game";
    filter.SetRoot(new KvGameFilterComb(false));
    EXPECT_EQ(Passing(filter), "sedol hunhyun seigen lonely") << "an empty and passes every game";
    // The empty text is the way to clear a filter: it is accepted, removes the tree and turns the
    // filter off. A text of blanks is refused instead, as TypedTextsThatAreRefused shows.
    EXPECT_EQ(filter.SetQuickText(String8("")), 0);
    EXPECT_FALSE(filter.IsActive());
    EXPECT_EQ(filter.Root(), nullptr);
}

// Names are compared as the list shows them, in the language of names; an answer kept
// for a name follows a new translation and a change of that language.
TEST_F(GameFilterTest, NamesAsShownFollowTranslationsAndLanguage) {
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    Options options;
    options.Register();
    Node* game = Game({{kIdPB, "Kobayashi Satoru"}, {kIdPW, "Otake Hideo"}, {kIdEV, "Gosei"}});
    // The same three filter objects are asked again after each change, so an answer remembered
    // from before the translation or the language switch would show up as a wrong result.
    KvGameFilter japanese(nullptr), english(nullptr), event(nullptr);
    ASSERT_EQ(japanese.SetQuickText(String8("player ~~ 小林")), 0);
    ASSERT_EQ(english.SetQuickText(String8("black ^= Kobayashi")), 0);
    ASSERT_EQ(event.SetQuickText(String8("gosei")), 0);
    SetIntOption(kOptLanguageNames, kLanguageJapanese);
    EXPECT_FALSE(japanese.Matches(game));
    EXPECT_TRUE(english.Matches(game)) << "no translation yet: the name as stored";
    // The translation is set for the pooled text by its index, and neither the game node nor the
    // filters are told. The next Matches call has to notice the change by itself.
    GetGameInfoStore()->SetTranslation(int(game->AsRoot()->PooledIndex(kIdPB)), kLanguageJapanese,
                                       String8("小林覚"));
    EXPECT_TRUE(japanese.Matches(game));
    EXPECT_FALSE(english.Matches(game)) << "shown in Japanese now";
    EXPECT_TRUE(event.Matches(game));
    SetIntOption(kOptLanguageNames, kLanguageEnglish);
    EXPECT_FALSE(japanese.Matches(game));
    EXPECT_TRUE(english.Matches(game));
    EXPECT_TRUE(event.Matches(game));
    GetGameInfoStore()->SetTranslation(int(game->AsRoot()->PooledIndex(kIdEV)), kLanguageJapanese, String8("碁聖"));
    EXPECT_TRUE(event.Matches(game)) << "any text is searched as stored";
    SetIntOption(kOptLanguageNames, 0);
}

// Texts a user typed meaning something else are refused with a message, and the filter
// stays; the lenient reading for stored texts takes them as written.
TEST_F(GameFilterTest, TypedTextsThatAreRefused) {
    struct Case {
        const char* text;
        int message;
    };
    // A field keyword must be followed by a complete operator, so "date >2005" and "black Lee" are
    // refused although ">2005" and "Lee" alone are fine. One bad part refuses the whole text, as
    // the third case shows.
    const Case cases[] = {
        {"date >2005", kFilterTextUnknownOperator},
        {"black Lee", kFilterTextUnknownOperator},
        {"Cho & date >2005", kFilterTextUnknownOperator},
        {"date <> 2001", kFilterTextRangeNeedsBounds},
        {"   ", kFilterTextHoldsNothing},
        {"|", kFilterTextHoldsNothing},
        {"& | &", kFilterTextHoldsNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KvGameFilter filter(nullptr);
        // Starts from a valid filter, so that a refusal which cleared or replaced the tree would
        // be seen.
        ASSERT_EQ(filter.SetQuickText(String8("Cho")), 0);
        EXPECT_EQ(filter.SetQuickText(String8(c.text)), c.message);
        EXPECT_EQ(Describe(filter.Root()), "~I ~~ Cho");
        EXPECT_TRUE(filter.IsActive());
        // The refusal code is also the id of the message text, so each code needs a finished text
        // in the shipped table.
        EXPECT_FALSE(GetLangText(c.message).StartsWith("TODO", true));
    }

    KvGameFilter stored(nullptr);
    // The lenient reading keeps what it could not understand: the field is recognised, the
    // operator is 0 and ">2005" stays in the value. Describe shows numbers here because a
    // condition without an operator has no XML form.
    stored.SetFromText(String8("date >2005"));
    EXPECT_EQ(Describe(stored.Root()), "field 120 op 0 >2005");
    EXPECT_EQ(Passing(stored), "sedol hunhyun seigen lonely") << "operator 0 passes every game";
    stored.SetFromText(String8("  "));
    EXPECT_EQ(Describe(stored.Root()), "field 120 op 0 >2005") << "nothing to parse: unchanged";
    // Typed, this is refused for its missing bound; stored, it is accepted and then passes no
    // game.
    stored.SetFromText(String8("date <> 2001"));
    EXPECT_EQ(Passing(stored), "");

    KvGameFilter placeholder(nullptr);
    ASSERT_EQ(placeholder.SetQuickText(String8("Go")), 0);
    // The readout shows this placeholder for a filter that has no text form. When it comes back
    // unedited it must not be parsed as words to search for, so it is answered with 0 like an
    // accepted text.
    EXPECT_EQ(placeholder.SetQuickText(GetLangText(KvGameFilter::kUnnamedFilterTextId)), 0);
    EXPECT_EQ(Describe(placeholder.Root()), "~I ~~ Go") << "the readout's placeholder changes nothing";
}

TEST_F(GameFilterTest, TextForms) {
    int dup = Property::DynamicId(String8("Dup:"));
    struct Case {
        const char* name;
        KvGameFilterBase* node;
        bool hasText;
        const char* text;
    };
    auto cond = [](int field, int op, const char* value) { return new KvGameFilterCond(field, op, String8(value)); };
    auto pair = [](bool isOr, KvGameFilterBase* a, KvGameFilterBase* b) {
        auto* comb = new KvGameFilterComb(isOr);
        comb->Add(a);
        comb->Add(b);
        return comb;
    };
    auto single = [](KvGameFilterBase* a) {
        auto* comb = new KvGameFilterComb(false);
        comb->Add(a);
        return comb;
    };
    // The answer and the text are separate results. An "or" with one part that has no text answers
    // false but still leaves "black==Lee", while a combination with one child or none answers true
    // even when the text is empty. A field without a keyword falls back to its code, as in
    // "CP~~x", and the tag "Dup:" loses its colon.
    const Case cases[] = {
        {"any contains", cond(kFilterFieldAny, kFilterContains, "Cho"), true, "Cho"},
        {"any does not contain", cond(kFilterFieldAny, kFilterNotContains, "Cho"), true, "!Cho"},
        {"any starts with: the prefix it is typed with", cond(kFilterFieldAny, kFilterStartsWith, "Cho"), true, "^Cho"},
        {"any equals a rank", cond(kFilterFieldAny, kFilterEquals, "3d"), true, "3d"},
        {"any equals a name", cond(kFilterFieldAny, kFilterEquals, "Cho"), true, "any==Cho"},
        {"a range", cond(kIdDT, kFilterBetween, "2001 2003"), true, "2001 - 2003"},
        {"a range without bounds", cond(kIdDT, kFilterBetween, "2001"), false, ""},
        {"favourites", cond(kIdFA, kFilterEquals, "1"), true, "Favorites"},
        {"keyword", cond(kIdPB, kFilterEquals, "Lee"), true, "black==Lee"},
        {"no keyword: the code", cond(kIdCP, kFilterContains, "x"), true, "CP~~x"},
        {"a tag", cond(dup, kFilterContains, "x"), true, "T:Dup~~x"},
        {"no operator", cond(kIdPB, kFilterNoOperator, "Lee"), false, ""},
        {"no field", cond(0, kFilterEquals, "Lee"), false, ""},
        {"and", pair(false, cond(kFilterFieldAny, kFilterContains, "a"), cond(kIdDT, kFilterAtLeast, "2001")), true,
         "a & date>=2001"},
        {"or with a part without text", pair(true, cond(0, kFilterEquals, "x"), cond(kIdPB, kFilterEquals, "Lee")),
         false, "black==Lee"},
        {"one child counts whatever it answers", single(cond(0, kFilterEquals, "x")), true, ""},
        {"no child", new KvGameFilterComb(true), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes over the raw node from the table, so each tree is freed at the end of its own
        // pass.
        std::unique_ptr<KvGameFilterBase> node(c.node);
        String8 text;
        EXPECT_EQ(node->Text(text), c.hasText);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

// What the readout shows, and that a text form typed back gives the same filter.
TEST_F(GameFilterTest, ReadoutTextsTypeBackToTheSameFilter) {
    KvGameFilter filter(nullptr);
    String8 readout;
    filter.ReadoutText(readout);
    EXPECT_TRUE(readout.IsEmpty());
    for (const char* text : {"2001-2003", "black==Lee", "^Go", "!Lee", "player!~Lee", "3d",
                             "Lee & Cho | date>=2005", "winner==Go Seigen"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(filter.SetQuickText(String8(text)), 0);
        filter.ReadoutText(readout);
        // The readout is typed into a fresh filter and the trees are compared, not the strings,
        // because the readout may be spelled differently: "2001-2003" comes back as "2001 - 2003".
        KvGameFilter again(nullptr);
        ASSERT_EQ(again.SetQuickText(readout), 0) << readout.Text();
        EXPECT_TRUE(again.Root()->Equals(*filter.Root())) << readout.Text();
    }
    // A condition without a field has no text form, so the readout falls back to the placeholder.
    // A name, once set, is shown in its place.
    filter.SetRoot(new KvGameFilterCond(0, kFilterEquals, String8("x")));
    filter.ReadoutText(readout);
    EXPECT_EQ(readout, GetLangText(KvGameFilter::kUnnamedFilterTextId));
    filter.SetName(String8("Title games"));
    filter.ReadoutText(readout);
    EXPECT_STREQ(readout.Text(), "Title games");
}

TEST_F(GameFilterTest, ConditionsAndConnectorsInOrder) {
    KvGameFilter filter(nullptr);
    // The tree is or(and(a, b), c), but conditions are numbered straight through it as 0, 1 and 2.
    // Connector i stands between conditions i and i + 1: "and" after a, "or" after b, and none
    // after the last. An index past the end gives null or false.
    ASSERT_EQ(filter.SetQuickText(String8("a & b | player ~~ c")), 0);
    KvGameFilterBase* root = filter.Root();
    ASSERT_EQ(root->ConditionCount(), 3);
    EXPECT_EQ(root->ConditionAt(2)->Value(), String8("c"));
    EXPECT_EQ(root->ConditionAt(3), nullptr);
    EXPECT_EQ(root->ConnectorAt(0), kFilterAnd);
    EXPECT_EQ(root->ConnectorAt(1), kFilterOr);
    EXPECT_EQ(root->ConnectorAt(2), kFilterNoConnector);
    String8 text;
    EXPECT_TRUE(filter.ConditionFieldName(2, text));
    EXPECT_TRUE(text.EndsWith("(~P)", true)) << text.Text();
    EXPECT_TRUE(filter.ConditionOperatorName(2, text));
    EXPECT_STREQ(text.Text(), "~~  contains");
    EXPECT_TRUE(filter.ConditionValue(2, text));
    EXPECT_STREQ(text.Text(), "c");
    EXPECT_FALSE(filter.ConditionValue(3, text));
    filter.ConnectorNameAt(1, text);
    EXPECT_STREQ(text.Text(), "or");
    filter.ConnectorNameAt(2, text);
    // The missing connector after the last condition is shown as one blank, not as an empty
    // string.
    EXPECT_STREQ(text.Text(), " ");
    EXPECT_EQ(ParseConnector(String8("& more")), kFilterAnd);
    EXPECT_EQ(ParseConnector(String8("either or")), kFilterOr);
    EXPECT_EQ(ParseConnector(String8("neither")), kFilterNoConnector);
    // The operator is read from the start of the text and what follows is ignored. A lone "<" is
    // no operator, although a typed "<1990" is understood as "at most".
    EXPECT_EQ(OperatorFromText("<>x"), kFilterBetween);
    EXPECT_EQ(OperatorFromText("<"), kFilterNoOperator);
    EXPECT_TRUE(IsOperatorChar('~'));
    // "&" joins conditions, so it must not count as part of an operator.
    EXPECT_FALSE(IsOperatorChar('&'));
}

// Copies are deep; Swap leaves each filter its games array.
TEST_F(GameFilterTest, CopiesAndSwaps) {
    GamesArray gamesA(false), gamesB(false);
    KvGameFilter a(&gamesA);
    ASSERT_EQ(a.SetQuickText(String8("Cho")), 0);
    a.SetName(String8("A"));
    KvGameFilter copy(a);
    // Changes the original after the copy was made; a shared tree would show "Lee" in the copy as
    // well.
    ASSERT_EQ(a.SetQuickText(String8("Lee")), 0);
    EXPECT_EQ(Describe(copy.Root()), "~I ~~ Cho");
    EXPECT_EQ(copy.Games(), &gamesA);
    KvGameFilter b(&gamesB);
    // Tree, name and active flag change places, while the games array stays with its filter. The
    // copy therefore ends up inactive, as b was.
    b.Swap(copy);
    EXPECT_EQ(Describe(b.Root()), "~I ~~ Cho");
    EXPECT_STREQ(b.Name().Text(), "A");
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(b.Games(), &gamesB);
    EXPECT_FALSE(copy.IsActive());
    copy = b;
    EXPECT_TRUE(copy.Root()->Equals(*b.Root()));
    EXPECT_NE(copy.Root(), b.Root());
}

// --- XML ---

std::string Written(const KvGameFilter& filter, bool inMenu) {
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    filter.WriteXML(writer, inMenu);
    return writer.GetOutputString().Text();
}

KvGameFilter ReadBack(const std::string& xml, bool& inMenu) {
    auto reader = XMLReader::InitFromText(xml.c_str());
    KvGameFilter filter(nullptr);
    inMenu = false;
    // An empty name accepts whatever element comes first. If that is not "filter", nothing is read
    // and the caller gets an empty filter.
    if (reader->NextChild("") && reader->IsElement("filter")) filter.ReadXML(*reader, inMenu);
    return filter;
}

TEST_F(GameFilterTest, XmlRoundTrips) {
    int dup = Property::DynamicId(String8("Dup:"));
    struct Case {
        const char* name;
        const char* quick;  // or null for the condition below
        int field;
        int op;
        const char* value;
        bool active;
        bool inMenu;
    };
    // Rows with a quick text are parsed; the others build one condition from field, operator and
    // value. The row with quotes, "&" and angle brackets has them in both the name and the value,
    // so both have to be escaped on writing and restored on reading.
    const Case cases[] = {
        {"", "Cho 5k-1d", 0, 0, "", true, false},
        {"Old games", "<1900 | Shusaku & !Kitani", 0, 0, "", true, true},
        {"Inactive", "black==Lee", 0, 0, "", false, false},
        {"Winner", nullptr, kIdWinnerColumn, kFilterEquals, "Go Seigen", true, false},
        {"Loser", nullptr, kIdLoserColumn, kFilterContains, "Cho", true, false},
        {"Player", nullptr, kFilterFieldPlayer, kFilterNotContains, "Lee", true, false},
        {"Rank", nullptr, kFilterFieldRank, kFilterAtLeast, "5d", true, false},
        {"Tag", nullptr, dup, kFilterStartsWith, "M-66", true, false},
        {"Tags text", nullptr, kIdT, kFilterContains, "Dup", true, false},
        {"Quote & <angle>", nullptr, kIdEV, kFilterEquals, "\"Kisei\" & <Meijin>", true, false},
        {"Favourites", nullptr, kIdFA, kFilterEquals, "1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name[0] ? c.name : c.quick);
        KvGameFilter filter(nullptr);
        if (c.quick != nullptr) {
            ASSERT_EQ(filter.SetQuickText(String8(c.quick)), 0);
        } else {
            filter.SetRoot(new KvGameFilterCond(c.field, c.op, String8(c.value)));
        }
        // Must come after the tree is set, because SetQuickText turns the filter on and would undo
        // the inactive case.
        filter.SetActive(c.active);
        filter.SetName(String8(c.name));
        std::string xml = Written(filter, c.inMenu);
        bool inMenu = !c.inMenu;
        KvGameFilter read = ReadBack(xml, inMenu);
        ASSERT_NE(read.Root(), nullptr) << xml;
        EXPECT_TRUE(read.Root()->Equals(*filter.Root())) << xml << "\n" << Describe(read.Root());
        EXPECT_EQ(read.IsActive(), c.active);
        EXPECT_EQ(inMenu, c.inMenu);
        EXPECT_STREQ(read.Name().Text(), c.name);
        EXPECT_EQ(Written(read, inMenu), xml) << "written again, byte for byte";
    }
}

TEST_F(GameFilterTest, XmlIsReadLeniently) {
    struct Case {
        const char* name;
        const char* xml;
        const char* tree;
    };
    // An unknown code gives field 0 but keeps the operator, and an unknown operator gives 0 but
    // keeps the field. The XML form wants "==" in full: "PB = x" has no operator here, though a
    // typed "black=Lee" does. An unknown element is skipped with all it contains, so the hidden
    // condition does not surface, and empty combinations are kept as they are.
    const Case cases[] = {
        {"unknown code", "<filter><cond>ZZ == x</cond></filter>", "field 0 op 2 x"},
        {"unknown operator", "<filter><cond>PB => x</cond></filter>", "field 122 op 0 x"},
        {"short operator", "<filter><cond>PB = x</cond></filter>", "field 122 op 0 x"},
        {"blanks and tabs", "<filter><cond>PB \t == \t Lee Sedol</cond></filter>", "PB == Lee Sedol"},
        {"the last child stays", "<filter><cond>PB == a</cond><cond>PW == b</cond></filter>", "PW == b"},
        {"unknown elements are skipped",
         "<filter><and><note><cond>PB == hidden</cond></note><cond>PB == a</cond><cond>PW == b</cond></and></filter>",
         "and(PB == a, PW == b)"},
        {"self-closing elements", "<filter><or><cond/><and/><cond>PB == a</cond></or></filter>",
         "or(field 0 op 0 , and(), PB == a)"},
        {"entities", "<filter><cond>EV == A &amp; B</cond></filter>", "EV == A & B"},
        {"nothing", "<filter name=\"n\"/>", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool inMenu = false;
        KvGameFilter read = ReadBack(c.xml, inMenu);
        EXPECT_EQ(Describe(read.Root()), c.tree);
    }
}

// Combinations nested deeper than a settings file can be written back into are read
// past, whatever the depth of the input.
TEST_F(GameFilterTest, DeepXmlStaysWithinTheWriter) {
    std::string xml = "<filter>";
    for (int i = 0; i < 5000; ++i) xml += i % 2 ? "<or>" : "<and>";
    xml += "<cond>PB == deep</cond>";
    // Closes the elements in reverse order, with the same odd and even rule, so the text stays
    // well formed. The reader has to find its way back out of all 5000 levels to reach the
    // condition that follows, which then becomes the root.
    for (int i = 4999; i >= 0; --i) xml += i % 2 ? "</or>" : "</and>";
    xml += "<cond>PW == after</cond></filter>";
    bool inMenu = false;
    KvGameFilter read = ReadBack(xml, inMenu);
    EXPECT_EQ(Describe(read.Root()), "PW == after");

    // Three levels of combinations are still kept whole. The "and" with a single child survives
    // too, since reading does not simplify the tree.
    std::string three = "<filter><and><or><and><cond>PB == a</cond><cond>PB == b</cond></and><cond>PW == c</cond>"
                        "<and><cond>PB == d</cond></and></or><cond>DT == e</cond></and></filter>";
    read = ReadBack(three, inMenu);
    EXPECT_EQ(Describe(read.Root()), "and(or(and(PB == a, PB == b), PW == c, and(PB == d)), DT == e)");
    EXPECT_FALSE(Written(read, false).empty());
}

// --- Narrowing, as the games array uses it ---

class CountingFilter : public KvGameFilter {
public:
    // The counter belongs to the test and is held by pointer, so copies of the filter add to the
    // same number.
    CountingFilter(GamesArray* games, int* tests) : KvGameFilter(games), m_tests(tests) {}
    // Without this override a clone would be a plain KvGameFilter, and its tests would not be
    // counted.
    GameFilter* Clone() const override { return new CountingFilter(*this); }
    bool Accepts(const Node* root) const override {
        ++*m_tests;
        return KvGameFilter::Accepts(root);
    }

private:
    int* m_tests;
};

TEST_F(GameFilterTest, ANarrowerTextRetestsOnlyTheShownGames) {
    GamesArray games(false);
    for (int i = 0; i < 40; ++i) {
        for (Node* game : all) {
            // Keep hands the copy to the fixture, which deletes it in TearDown. Forty copies of
            // four games make 160.
            Node* copy = Keep(GameInfoNode::New());
            GameInfoNode::CopyHeaderFromNode(copy, game);
            games.Append(copy);
        }
    }
    int tests = 0;
    CountingFilter filter(&games, &tests);
    games.SetFilter(&filter);
    // The shown games are the first VisibleCount() entries of the array. A set is compared because
    // the order among them does not matter here.
    auto shown = [&games] {
        std::set<Node*> set;
        for (int i = 0; i < games.VisibleCount(); ++i) set.insert(games.At(i));
        return set;
    };
    struct Step {
        const char* text;
        bool narrower;
    };
    // A step is narrower when the field and operator stay and the new value contains the old one.
    // "Ch" is tested on all 160 games and shows 80, so "Cho" needs just those 80. "player ~~ Lee"
    // after "Lee" changes the field, so all games are tested again.
    const Step steps[] = {{"Ch", false},
                          {"Cho", true},
                          {"Lee", false},
                          {"player ~~ Lee", false},
                          {"player ~~ Lee Sed", true},
                          {"player ~~ Lee Sedol", true},
                          {"black ~~ Lee Sedol", false},
                          {"Lee & Cho", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // Taken before ApplyFilter changes it: this is the number of games a narrower text has to
        // test.
        int visibleBefore = games.VisibleCount();
        ASSERT_EQ(filter.SetQuickText(String8(s.text)), 0);
        tests = 0;
        games.ApplyFilter();
        // The counter is read before the loop below calls Matches on the same filter, so those
        // calls cannot affect it.
        EXPECT_EQ(tests, s.narrower ? visibleBefore : games.Count());
        std::set<Node*> expected;
        // Goes over the hidden games as well, so a game that the shortcut wrongly left hidden
        // would be missed in the comparison.
        for (int i = 0; i < games.Count(); ++i) {
            if (filter.Matches(games.At(i))) expected.insert(games.At(i));
        }
        EXPECT_EQ(shown(), expected);
    }
    KvGameFilter wide(nullptr), narrow(nullptr);
    ASSERT_EQ(wide.SetQuickText(String8("Lee")), 0);
    ASSERT_EQ(narrow.SetQuickText(String8("Sedol")), 0);
    EXPECT_FALSE(narrow.IsNarrowerThan(wide)) << "its value does not hold the other's";
    ASSERT_EQ(narrow.SetQuickText(String8("Lee-Sedol")), 0);
    // A text that holds "Lee-Sedol" also holds "Lee", so no game hidden by the wide filter could
    // pass the narrow one. The reverse does not follow, so the relation goes one way.
    EXPECT_TRUE(narrow.IsNarrowerThan(wide));
    EXPECT_FALSE(wide.IsNarrowerThan(narrow));
    wide.SetActive(false);
    EXPECT_FALSE(narrow.IsNarrowerThan(wide)) << "only between active filters";
}

}  // namespace
