/*
 * Covers the store that keeps each game text under a stable index, with its translations in
 * TAB-separated fields behind the English key. Texts go in through Add, SetTranslation or a
 * translation memory file, and come out by index, either exactly, with a fallback language or as
 * shown to the user. The last test goes one level up, to the functions that translate through the
 * process-wide store and the translator's fixed texts. The hash tables must be filled first, which
 * the fixture sees to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/board/hash_code.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "core/settings/text_tables.h"
#include "support/scoped_translator.h"
#include "support/temp_folder.h"

namespace {

// Copies the bytes within the same expression, so the result depends on neither a temporary nor a
// later change of the entry.
std::string Entry(const StringStore& store, int index) { return store.GetEntry(index).Text(); }

// The output starts as "stale" so that a lookup without a result must clear it: an expected ""
// fails if the store merely leaves the string untouched.
std::string Translation(const StringStore& store, int index, int language) {
    String8 out("stale");
    store.GetTranslation(index, language, out);
    return out.Text();
}

// Differs from Translation in that a missing field is replaced by another language or the key.
std::string WithFallback(const StringStore& store, int index, int language) {
    String8 out("stale");
    store.GetTranslationWithFallback(index, language, out);
    return out.Text();
}

// With translate false the language is ignored and the bare key is expected.
std::string Shown(const StringStore& store, int index, int language, bool translate) {
    String8 out("stale");
    store.GetTextInLanguage(index, language, translate, out);
    return out.Text();
}

// Texts spread over the buckets as after start-up, which fills the hash keys.
class StringStoreTest : public ::testing::Test {
protected:
    // The hash tables are shared by the whole process, so only the first test that finds them
    // empty fills them.
    void SetUp() override {
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
};

}  // namespace

TEST_F(StringStoreTest, KeysAndIndexes) {
    StringStore store(16);
    // A small requested size is raised to 256 entries.
    EXPECT_EQ(store.Capacity(), 256);
    // Index 0 belongs to the empty text from the start, so real texts get indexes from 1 and
    // Count() is one more than the number of texts added.
    EXPECT_EQ(store.Add(String8()), 0);
    int a = store.Add(String8("Cho Chikun"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(store.Add(String8("Cho Chikun")), a);
    EXPECT_EQ(store.Add(String8("Cho Chikun\tJapanese")), a) << "the key ends at the TAB";
    EXPECT_EQ(Entry(store, a), "Cho Chikun") << "adding the longer text kept the entry";
    EXPECT_EQ(store.Find(String8("Cho Chikun\tother")), a);
    // The beginning of a key is no match; the whole key has to agree.
    EXPECT_EQ(store.Find(String8("Cho")), -1);
    EXPECT_EQ(store.Find(String8("cho chikun")), -1) << "keys are case-sensitive";

    // The hash reads 16 bytes at most: these share a bucket and stay apart.
    int long1 = store.Add(String8("Tournament of the year 1990"));
    // The two texts differ first in their 27th byte, so the search within a bucket has to compare
    // complete keys and not just hashes.
    int long2 = store.Add(String8("Tournament of the year 1991"));
    EXPECT_NE(long1, long2);
    EXPECT_EQ(store.Find(String8("Tournament of the year 1990")), long1);
    EXPECT_EQ(store.Find(String8("Tournament of the year 1991")), long2);
}

TEST_F(StringStoreTest, GrowingKeepsIndexesAndLookups) {
    StringStore store(0);
    std::vector<int> indexes;
    // 2000 texts plus the empty one make 2001 entries, far beyond the smallest capacity, so the
    // store has to grow on the way.
    for (int i = 0; i < 2000; ++i) indexes.push_back(store.Add(String8(("player " + std::to_string(i)).c_str())));
    EXPECT_GE(store.Capacity(), 2001);
    EXPECT_EQ(store.Count(), 2001);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        // Indexes are handed out in order of adding and survive growth: "player 0" has 1 and
        // "player 1999" has 2000. Callers may therefore keep an index for as long as the store is
        // not reset.
        EXPECT_EQ(indexes[size_t(i)], i + 1);
        EXPECT_EQ(store.Find(String8(("player " + std::to_string(i)).c_str())), i + 1);
        EXPECT_EQ(Entry(store, i + 1), "player " + std::to_string(i));
    }
    store.Grow(100);  // smaller: nothing happens
    EXPECT_GE(store.Capacity(), 2001);
}

TEST_F(StringStoreTest, ValuesAndRawEntries) {
    StringStore store(256);
    // Setting a value for an unknown text adds the text first, which is why Find succeeds below.
    store.SetValue(String8("Go Seigen"), 1);
    int index = store.Find(String8("Go Seigen"));
    ASSERT_GT(index, 0);
    EXPECT_EQ(store.GetValue(index), 1);
    EXPECT_EQ(store.GetValue(store.Add(String8("no value"))), 0);
    // An index outside the store reads as 0, the same as an entry without a value, so 0 cannot
    // tell the two apart.
    EXPECT_EQ(store.GetValue(99999), 0);

    // Such an entry can be reached only through the returned index.
    int raw = store.AppendRaw(String8("hidden"));
    EXPECT_EQ(Entry(store, raw), "hidden");
    EXPECT_EQ(store.Find(String8("hidden")), -1) << "a raw entry is not linked";
    // AddNew does not look for an equal text, unlike Add, so both calls create an entry. Find
    // keeps returning the older one.
    int first = store.AddNew(String8("twin"));
    int second = store.AddNew(String8("twin"));
    EXPECT_NE(first, second);
    EXPECT_EQ(store.Find(String8("twin")), first);
}

TEST_F(StringStoreTest, SetTranslationBuildsTheEntry) {
    struct Step {
        int language;
        const char* text;
    };
    struct Case {
        const char* name;
        const char* key;
        std::vector<Step> steps;
        const char* entry;
    };
    // Expected entries list the fields in fixed order: key, Japanese, Korean, Simplified Chinese,
    // Traditional Chinese, then one field per spelling. A gap before a filled field stays as an
    // empty field, so Japanese plus Traditional Chinese has three TABs between them, while empty
    // fields at the end are dropped.
    const Case cases[] = {
        {"Japanese equal to English adds nothing", "Otake Hideo", {{kLanguageJapanese, "Otake Hideo"}}, "Otake Hideo"},
        {"Japanese", "Otake Hideo", {{kLanguageJapanese, "大竹英雄"}}, "Otake Hideo\t大竹英雄"},
        {"English, Japanese and Traditional Chinese make five fields", "Cho Chikun",
         {{kLanguageJapanese, "趙治勲"}, {kLanguageTraditionalChinese, "趙治勳"}},
         "Cho Chikun\t趙治勲\t\t\t趙治勳"},
        {"Korean equal to Japanese is written only when forced", "Lee Changho",
         {{kLanguageJapanese, "李昌鎬"}, {kLanguageKorean, "李昌鎬"}}, "Lee Changho\t李昌鎬"},
        {"a later field forces the earlier ones", "Lee Changho",
         {{kLanguageJapanese, "李昌鎬"}, {kLanguageKorean, "이창호"}, {kLanguageSimplifiedChinese, "李昌镐"}},
         "Lee Changho\t李昌鎬\t이창호\t李昌镐"},
        {"spellings become fields", "Go Seigen", {{kLanguageNeutral, "Wu Qingyuan,Go Sei-gen"}},
         "Go Seigen\t\t\t\t\tWu Qingyuan\tGo Sei-gen"},
        {"spellings survive a later translation", "Go Seigen",
         {{kLanguageNeutral, "Wu Qingyuan,Go Sei-gen"}, {kLanguageJapanese, "呉清源"}},
         "Go Seigen\t呉清源\t\t\t\tWu Qingyuan\tGo Sei-gen"},
        {"an empty text removes a field", "Cho Chikun",
         {{kLanguageJapanese, "趙治勲"}, {kLanguageJapanese, ""}}, "Cho Chikun"},
        {"English never changes", "Ke Jie", {{kLanguageEnglish, "Other"}}, "Ke Jie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringStore store(256);
        int index = store.Add(String8(c.key));
        // The steps build on each other: each call rewrites the entry left by the one before, and
        // the fields it does not address have to survive.
        for (const Step& step : c.steps) store.SetTranslation(index, step.language, String8(step.text));
        EXPECT_EQ(Entry(store, index), c.entry);
        EXPECT_EQ(store.Find(String8(c.key)), index) << "the key and the index stay";
    }
}

TEST_F(StringStoreTest, GenerationMarksChangedTranslations) {
    StringStore store(256);
    int name = store.Add(String8("Name"));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changes;
    };
    // The steps run in this order on one store, and some need an earlier one: repeating the
    // translation counts as no change only because the step before has stored it. Emptying comes
    // last since it makes the index in name invalid.
    const Step steps[] = {
        {"a plain new text", [&] { store.Add(String8("Another")); }, false},
        {"a text added again", [&] { store.Add(String8("Name")); }, false},
        {"a translation", [&] { store.SetTranslation(name, kLanguageJapanese, String8("名")); }, true},
        {"the same translation again", [&] { store.SetTranslation(name, kLanguageJapanese, String8("名")); }, false},
        {"a value", [&] { store.SetValue(String8("Name"), 3); }, false},
        {"a new text with translations", [&] { store.Add(String8("Third\t三")); }, true},
        {"growing", [&] { store.Grow(1024); }, false},
        {"emptying", [&] { store.Reset(256); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Only whether the number differs matters, not by how much. A cache of translated texts
        // can compare it to learn that it is out of date.
        uint64_t before = store.Generation();
        step.change();
        EXPECT_EQ(store.Generation() != before, step.changes);
    }
}

TEST_F(StringStoreTest, TranslationsAndFallbacks) {
    StringStore store(256);
    // The position of a field gives its language, so three TABs put "S" into the Simplified
    // Chinese field and leave Japanese and Korean empty.
    int onlySimplified = store.Add(String8("A\t\t\tS"));
    int onlyJapanese = store.Add(String8("B\tJ"));
    int blankKorean = store.Add(String8("C\tJ\t  \tS\tT"));
    // Five TABs skip the four language fields; everything from there on is a spelling.
    int spellings = store.Add(String8("D\t\t\t\t\tx\ty"));

    EXPECT_EQ(Translation(store, onlySimplified, kLanguageTraditionalChinese), "");
    // Traditional Chinese can borrow the Simplified text and, as the next line shows, the Japanese
    // one when there is no Simplified text.
    EXPECT_EQ(WithFallback(store, onlySimplified, kLanguageTraditionalChinese), "S");
    EXPECT_EQ(WithFallback(store, onlyJapanese, kLanguageTraditionalChinese), "J");
    EXPECT_EQ(WithFallback(store, onlyJapanese, kLanguageSimplifiedChinese), "J");
    EXPECT_EQ(WithFallback(store, onlyJapanese, kLanguageKorean), "B") << "Korean falls back to English directly";
    EXPECT_EQ(Translation(store, blankKorean, kLanguageKorean), "") << "a blank field is no translation";
    // The entry has a Japanese text, yet Korean goes straight to the key.
    EXPECT_EQ(WithFallback(store, blankKorean, kLanguageKorean), "C");
    EXPECT_EQ(Translation(store, blankKorean, kLanguageTraditionalChinese), "T");
    EXPECT_EQ(Translation(store, blankKorean, kLanguageGerman), "C") << "languages without a field get the key";
    EXPECT_EQ(Translation(store, blankKorean, kLanguageEnglish), "C");
    // Spellings come back joined by commas, the form in which SetTranslation takes them.
    EXPECT_EQ(Translation(store, spellings, kLanguageNeutral), "x,y");
    EXPECT_EQ(Translation(store, onlyJapanese, kLanguageNeutral), "");
    EXPECT_EQ(Translation(store, 4711, kLanguageJapanese), "") << "an index outside the store";
}

TEST_F(StringStoreTest, JoinedNamesTranslateNameByName) {
    StringStore store(256);
    store.Add(String8("Kato Masao\t加藤正夫"));
    // The pair has no translation fields of its own, so each side of the "&" is looked up as a
    // separate text. A side the store does not know stays as it is.
    int pair = store.Add(String8("Kato Masao & Unknown Player"));
    EXPECT_EQ(Translation(store, pair, kLanguageJapanese), "加藤正夫 と Unknown Player");
    // Kato Masao has no Korean field, so the name stays English, and the joining word changes for
    // Japanese only in these two lookups.
    EXPECT_EQ(Translation(store, pair, kLanguageKorean), "Kato Masao & Unknown Player");
    // Nothing follows the "&", so the second name is empty and the result ends with the joining
    // word and its space.
    int trailing = store.Add(String8("Kato Masao &"));
    EXPECT_EQ(Translation(store, trailing, kLanguageJapanese), "加藤正夫 と ");
    // A translation that holds "&" must not send the lookup round in circles.
    int looping = store.Add(String8("Loop\tA & Loop"));
    // The right-hand part names this very entry, so the stored text has to come back whole rather
    // than be split and looked up again.
    EXPECT_EQ(Translation(store, looping, kLanguageJapanese), "A & Loop");
}

TEST_F(StringStoreTest, TextAsShown) {
    StringStore store(256);
    int onlyJapanese = store.Add(String8("Cho Chikun\t趙治勲"));
    EXPECT_EQ(Shown(store, onlyJapanese, kLanguageKorean, true), "Cho Chikun");
    EXPECT_EQ(Shown(store, onlyJapanese, kLanguageJapanese, true), "趙治勲");
    EXPECT_EQ(Shown(store, onlyJapanese, kLanguageGerman, true), "Cho Chikun");
    // Without translation the text as the records hold it, never its translation fields.
    EXPECT_EQ(Shown(store, onlyJapanese, kLanguageJapanese, false), "Cho Chikun");
    // Index 0 is the empty text, which shows as empty in translation too.
    EXPECT_EQ(Shown(store, 0, kLanguageJapanese, true), "");
}

TEST_F(StringStoreTest, ReadsGameInformationTranslationMemory) {
    TempFolder folder;
    // The first unit has all five languages, with Korean marked by a plain lang attribute to show
    // that both spellings are read. The other two units have no English text and so no key to be
    // stored under.
    std::string path = folder.Write("gameinfo.tmx",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><body>\n"
                                    "<tu><tuv xml:lang=\"en\"><seg>Meijin</seg></tuv>"
                                    "<tuv xml:lang=\"ja\"><seg>名人</seg></tuv>"
                                    "<tuv lang=\"ko\"><seg>명인</seg></tuv>"
                                    "<tuv xml:lang=\"zh-cn\"><seg>名人战</seg></tuv>"
                                    "<tuv xml:lang=\"zh-tw\"><seg>名人戰</seg></tuv></tu>\n"
                                    "<tu><tuv xml:lang=\"xx\"><seg>Not English</seg></tuv></tu>\n"
                                    "<tu><tuv xml:lang=\"ja\"><seg>英語なし</seg></tuv></tu>\n"
                                    "</body></tmx>\n");
    StringStore store(256);
    EXPECT_TRUE(store.ReadFile(String8(path.c_str())));
    int meijin = store.Find(String8("Meijin"));
    ASSERT_GT(meijin, 0);
    EXPECT_EQ(Entry(store, meijin), "Meijin\t名人\t명인\t名人战") << "Traditional Chinese is not read";
    EXPECT_EQ(store.Find(String8("Not English")), -1) << "a unit in an unknown language is skipped";
    // The empty text and "Meijin": the two units without English have added nothing.
    EXPECT_EQ(store.Count(), 2);
    EXPECT_FALSE(store.ReadFile(String8(folder.File("missing.tmx").c_str())));
}

TEST_F(StringStoreTest, GameInfoDictionaryTranslatesThroughTheDictionaryOrTheFixedTexts) {
    ScopedTranslator translator;
    // One id with an English and a German text makes a fixed text: the English wording leads to
    // the id, and the id to the German wording.
    translator->SetText(3805, String8("White resigns"), kLanguageEnglish);
    translator->SetText(3805, String8("Weiß gibt auf"), kLanguageGerman);
    ASSERT_TRUE(InitTextTables(kLanguageEnglish, String8(), String8(), String8()));
    StringStore* store = GetGameInfoStore();
    ASSERT_NE(store, nullptr);
    int index = store->Add(String8("Takemiya Masaki"));
    // This translation exists in the store alone, so the Japanese result below can only come from
    // there.
    store->SetTranslation(index, kLanguageJapanese, String8("武宮正樹"));

    String8 text("Takemiya Masaki");
    EXPECT_TRUE(TranslateGameInfoText(text, true, kLanguageJapanese));
    EXPECT_STREQ(text.Text(), "武宮正樹");
    text.AssignText("Takemiya Masaki");
    // The flag switches translation off whatever the language; English needs none, since the key
    // is the English text. Both report false.
    EXPECT_FALSE(TranslateGameInfoText(text, false, kLanguageJapanese));
    EXPECT_FALSE(TranslateGameInfoText(text, true, kLanguageEnglish));
    // This variant takes no language and uses the current one.
    EXPECT_FALSE(TranslateGameInfo(text, true)) << "the current language is English";

    text.AssignText("White resigns");
    // The store holds no German field, so the text is found among the translator's English texts
    // and returned in German.
    EXPECT_TRUE(TranslateGameInfoText(text, true, kLanguageGerman));
    EXPECT_STREQ(text.Text(), "Weiß gibt auf");
    EXPECT_GE(store->Find(String8("White resigns")), 0) << "every translated text is registered";

    text.AssignText("Unknown event");
    // Neither the store nor the fixed texts know it, so the result is false.
    EXPECT_FALSE(TranslateGameInfoText(text, true, kLanguageGerman));
    // Returns the raw entry with its fields, not a text ready to be shown.
    EXPECT_STREQ(GetGameInfoText(index).Text(), "Takemiya Masaki\t武宮正樹");
}
