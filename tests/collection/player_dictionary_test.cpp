/*
 * Tests the player dictionary, mostly by writing a small XML file into a temporary folder and
 * loading it over a string store made for the test. Loading puts an entry into the slot numbered
 * by its PDX id and its names, translations and spellings into the store; lookups lead from a text
 * back to the slot, with 0 for nobody. Some tests then change entries, the store or imported lines
 * and check that the lookups follow. The last ones need no file and cover notes, ids, import and
 * mentions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/board/hash_code.h"
#include "core/collection/player_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "support/temp_folder.h"

namespace {

std::string Dictionary(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onomasticon>\n" + entries + "</onomasticon>\n";
}

// The rest lands inside the entry but after its tag element, so entries with tagvariant spellings,
// which belong inside the tag, are written out in full by the tests.
std::string Entry(const char* id, const char* name, const std::string& rest = "") {
    return std::string("<entry><tag id=\"") + id + "\"><pdxname>" + name + "</pdxname></tag>" + rest + "</entry>\n";
}

class PlayerDictionaryTest : public ::testing::Test {
protected:
    PlayerDictionaryTest() {
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
    // A failed ASSERT here ends this helper, not the test that called it, so the test's later
    // checks still run.
    void Load(const std::string& entries) {
        ASSERT_TRUE(dictionary.Load(String8(folder.Write("onomasticon.xml", Dictionary(entries)).c_str())));
    }
    // The result of NameInLanguage is dropped: a language without a name for the entry comes out
    // as an empty text, as German does below.
    std::string Name(const char* key, int language) {
        String8 out;
        dictionary.NameInLanguage(String8(key), language, out);
        return out.Text();
    }

    TempFolder folder;
    // Declared before the dictionary, which is built with its address: members are made in this
    // order and destroyed in reverse.
    StringStore store{256};
    PlayerDictionary dictionary{&store};
};

}  // namespace

TEST_F(PlayerDictionaryTest, EntriesLandInTheSlotsOfTheirIds) {
    // Slots 1 to 4999 can hold an entry. Ids 0, -3 and 5000, an id without PDX and an entry
    // without a tag are passed over without failing the load. Replacing the entry in slot 12 also
    // takes its old name out of the lookup, so First gives 0.
    Load(Entry("PDX12", "First") + Entry("PDX12", "Second") + Entry("PDX4999", "Last slot") + Entry("PDX5000", "Beyond") +
         Entry("PDX-3", "Negative") + Entry("none", "No PDX") + Entry("PDX0", "Slot zero") +
         "<entry><pdxname>No tag</pdxname></entry>\n");
    PlayerDictEntry* twelve = dictionary.EntryAt(12);
    ASSERT_NE(twelve, nullptr);
    String8 name;
    EXPECT_TRUE(twelve->EnglishName(name));
    EXPECT_STREQ(name.Text(), "Second") << "a second entry with the same id replaces the first";
    EXPECT_EQ(dictionary.FindIndex(String8("Second"), false), 12);
    EXPECT_EQ(dictionary.FindIndex(String8("First"), false), 0);
    EXPECT_EQ(dictionary.FindIndex(String8("Last slot"), false), 4999);
    for (const char* ignored : {"Beyond", "Negative", "No PDX", "Slot zero", "No tag"}) {
        SCOPED_TRACE(ignored);
        EXPECT_EQ(dictionary.Find(String8(ignored), true), nullptr);
    }
    EXPECT_EQ(dictionary.EntryAt(0), nullptr);
    EXPECT_EQ(dictionary.EntryAt(-1), nullptr);
    EXPECT_EQ(dictionary.EntryAt(5000), nullptr);
    EXPECT_EQ(dictionary.EntryAt(13), nullptr);
    EXPECT_EQ(store.GetValue(store.Find(String8("Second"))), 12) << "the name's value is its slot";
}

TEST_F(PlayerDictionaryTest, NameFormsAndSpellings) {
    Load(Entry("PDX2", "Cho Chikun",
               "<surname><jmod>趙</jmod><simp>赵</simp><trad>趙</trad><hangeul>조</hangeul><english>Cho</english>"
               "</surname><given><jmod>治勲</jmod><simp>治勋</simp><trad>治勳</trad><hangeul>치훈</hangeul>"
               "<english>Chikun</english></given>") +
         "<entry><tag id=\"PDX4\"><pdxname>Lee Changho</pdxname><tagvariant value=\"romanisation\">Yi Chang-ho"
         "</tagvariant><tagvariant value=\"incorrect\">Lee Chang Ho</tagvariant><tagvariant value=\"x\">I Changho"
         "</tagvariant></tag></entry>\n" +
         // The given name before the primary name: the forms still reach the name.
         "<entry><surname><jmod>井山</jmod></surname><given><jmod>裕太</jmod></given>"
         "<tag id=\"PDX5\"><pdxname>Iyama Yuta</pdxname></tag></entry>\n");
    // Surname and given name are joined without a space, 趙 and 治勲 to 趙治勲.
    EXPECT_EQ(Name("Cho Chikun", kLanguageJapanese), "趙治勲");
    EXPECT_EQ(Name("Cho Chikun", kLanguageKorean), "조치훈");
    EXPECT_EQ(Name("Cho Chikun", kLanguageSimplifiedChinese), "赵治勋");
    EXPECT_EQ(Name("Cho Chikun", kLanguageTraditionalChinese), "趙治勳");
    EXPECT_EQ(Name("Cho Chikun", kLanguageEnglish), "Cho Chikun");
    EXPECT_EQ(Name("Cho Chikun", kLanguageGerman), "");
    EXPECT_EQ(Name("Iyama Yuta", kLanguageJapanese), "井山裕太");

    EXPECT_EQ(dictionary.FindIndex(String8("趙治勲"), false), 2) << "any name form finds the entry";
    EXPECT_EQ(dictionary.FindIndex(String8("Yi Chang-ho"), false), 0);
    // The flag makes the lookup search the other spellings as well as the name forms. The spelling
    // marked incorrect is dropped at loading; the other two are kept in the store as one
    // comma-separated text under the neutral language.
    EXPECT_EQ(dictionary.FindIndex(String8("Yi Chang-ho"), true), 4);
    EXPECT_EQ(dictionary.FindIndex(String8("I Changho"), true), 4);
    EXPECT_EQ(dictionary.FindIndex(String8("Lee Chang Ho"), true), 0) << "an incorrect spelling is not listed";

    int lee = store.Find(String8("Lee Changho"));
    String8 spellings;
    store.GetTranslation(lee, kLanguageNeutral, spellings);
    EXPECT_STREQ(spellings.Text(), "Yi Chang-ho,I Changho");
    EXPECT_EQ(dictionary.EntryAt(2)->NameFormCount(), 5);
    EXPECT_EQ(dictionary.EntryAt(4)->NameFormCount(), 1);
}

TEST_F(PlayerDictionaryTest, LookupsSeeEveryChange) {
    Load(Entry("PDX3", "Shared") + Entry("PDX9", "Other", "") +
         "<entry><tag id=\"PDX20\"><pdxname>Second holder</pdxname></tag></entry>\n" +
         "<entry><tag id=\"PDX30\"><tagvariant value=\"x\">Nameless spelling</tagvariant></tag></entry>\n");
    EXPECT_EQ(dictionary.FindIndex(String8("Other"), false), 9);
    EXPECT_EQ(dictionary.FindIndex(String8("Nameless spelling"), true), 0) << "a slot without a name holds nobody";

    // A name form given to a later entry: the earlier slot still comes first.
    dictionary.EntryAt(20)->SetNameForms(String8("Second holder"), String8("Shared"), String8(), String8(), String8());
    EXPECT_EQ(dictionary.FindIndex(String8("Shared"), false), 3);
    // New forms and spellings of an entry are found at once.
    dictionary.EntryAt(9)->SetNameForms(String8("Other"), String8("他"), String8("다른"), String8(), String8());
    EXPECT_EQ(dictionary.FindIndex(String8("他"), false), 9);
    EXPECT_EQ(dictionary.FindIndex(String8("다른"), false), 9);
    dictionary.EntryAt(9)->SetAlternatives(String8("Otherwise,Else"));
    EXPECT_EQ(dictionary.FindIndex(String8("Else"), true), 9);
    EXPECT_EQ(dictionary.FindIndex(String8("Else"), false), 0);
    // A translation stored straight into the game-information dictionary counts as well.
    store.SetTranslation(store.Find(String8("Shared")), kLanguageKorean, String8("공유"));
    EXPECT_EQ(dictionary.FindIndex(String8("공유"), false), 3);

    EXPECT_EQ(dictionary.ImportText(String8("40|Imported|輸入||||A note\n")), 1);
    EXPECT_EQ(dictionary.FindIndex(String8("輸入"), false), 40);
    EXPECT_TRUE(dictionary.AddReferringEntry(41, String8("Referring"), 40));
    EXPECT_EQ(dictionary.FindIndex(String8("Referring"), false), 41);
    EXPECT_EQ(dictionary.FindIndex(String8(""), true), 0);
}

TEST_F(PlayerDictionaryTest, TextsOfAnEntry) {
    Load(Entry("PDX1", "Go Seigen",
               "<sex>Male</sex><origin>  China </origin><born>1914</born><died>2014</died>"
               "<status>9 dan</status><teacher>Segoe Kensaku</teacher><note>A note</note>"
               "<winner>Many</winner><pref>p</pref><unknown>skipped</unknown>") +
         Entry("PDX2", "Living", "<born>1980</born><sex>Female</sex>") + Entry("PDX3", "Unknown dates") +
         Entry("PDX7", "Wu Qingyuan", "<note>= Go Seigen</note><xref>PDX1</xref>") +
         Entry("PDX8", "Dangling", "<xref>PDX77</xref>") + Entry("PDX9", "Far", "<xref>PDX9999</xref>"));
    PlayerDictEntry* go = dictionary.EntryAt(1);
    ASSERT_NE(go, nullptr);
    String8 text;
    EXPECT_TRUE(go->LifeDates(text));
    EXPECT_STREQ(text.Text(), "1914 ~ 2014");
    EXPECT_TRUE(go->Origin(text));
    EXPECT_STREQ(text.Text(), "China");
    EXPECT_TRUE(go->male);
    EXPECT_FALSE(go->female);
    EXPECT_EQ(go->Age(), 100);
    EXPECT_STREQ(go->pref.Text(), "p");
    go->InformationText(text);
    // The status comes first without a label, then the labelled parts, with a blank line between
    // them. The pref text is kept on the entry but left out here, and the unknown element is
    // skipped.
    EXPECT_STREQ(text.Text(), "9 dan\n\nTeacher: Segoe Kensaku\n\nWinner: Many\n\nNote: A note");

    PlayerDictEntry* living = dictionary.EntryAt(2);
    EXPECT_TRUE(living->LifeDates(text));
    EXPECT_STREQ(text.Text(), "1980 ~");
    EXPECT_TRUE(living->female);
    // Without a year of death the age runs to kReferenceYear; with one it is the difference, 2014
    // - 1914 = 100 for Go Seigen. Without dates it is 0.
    EXPECT_EQ(living->Age(), PlayerDictionary::kReferenceYear - 1980);
    EXPECT_FALSE(dictionary.EntryAt(3)->LifeDates(text));
    // LifeDates empties the text when it fails; otherwise the dates of slot 2 would still stand in
    // it.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(dictionary.EntryAt(3)->Origin(text));
    EXPECT_EQ(dictionary.EntryAt(3)->Age(), 0);

    EXPECT_EQ(dictionary.EntryAt(7)->crossReference, 1);
    EXPECT_EQ(dictionary.EntryAt(8)->crossReference, 0) << "a reference to an empty slot";
    EXPECT_EQ(dictionary.EntryAt(9)->crossReference, 0) << "a reference beyond the slots";
    List referring;
    // The name leads to slot 1, and the result lists the slots whose crossReference is 1. Slots 8
    // and 9 lost their references at loading, so 7 is left.
    dictionary.SlotsReferring(String8("Go Seigen"), referring);
    EXPECT_EQ(referring.Count(), 1);
    EXPECT_EQ(referring.GetAt(0), 7);
}

TEST_F(PlayerDictionaryTest, MissingFileLeavesItEmpty) {
    EXPECT_FALSE(dictionary.Load(String8(folder.File("missing.xml").c_str())));
    EXPECT_EQ(dictionary.Find(String8("Cho Chikun"), true), nullptr);
    EXPECT_EQ(store.Count(), 1);
}

TEST_F(PlayerDictionaryTest, TheShippedDictionary) {
    std::string path = std::string(std::getenv("KOVALDI_RESOURCES")) + "/onomasticon.xml";
    ASSERT_TRUE(dictionary.Load(String8(path.c_str())));
    struct Case {
        const char* name;
        int slot;
        const char* japanese;
    };
    const Case cases[] = {{"Go Seigen", 1, "呉清源"},   {"Cho Chikun", 2, "趙治勲"}, {"Cho Hunhyun", 3, "曺薫鉉"},
                          {"Lee Changho", 4, "李昌鎬"}, {"Iyama Yuta", 5, "井山裕太"}, {"Ke Jie", 6, "柯潔"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dictionary.FindIndex(String8(c.name), false), c.slot);
        EXPECT_EQ(Name(c.name, kLanguageJapanese), c.japanese);
        String8 dates;
        EXPECT_TRUE(dictionary.EntryAt(c.slot)->LifeDates(dates));
    }
    EXPECT_EQ(dictionary.FindIndex(String8("Go Sei-gen"), true), 1);
    EXPECT_EQ(dictionary.EntryAt(7)->crossReference, 1);
    String8 ages;
    // CheckAges reports into the text, so an empty text means it had nothing to report, and a
    // failure prints what it found.
    dictionary.CheckAges(ages);
    EXPECT_TRUE(ages.IsEmpty()) << ages.Text();
}

TEST(PlayerDictionaryTools, ReferencesAndSlotNumbers) {
    struct Case {
        const char* note;
        const char* name;  // empty: none
    };
    // The long remark also holds "name of", but far from its start, so the phrase alone does not
    // make a reference. The dot that closes a note is not part of the name.
    const Case cases[] = {
        {"= Go Seigen", "Go Seigen"},
        {"See Cho Chikun.", "Cho Chikun"},
        {"Style of Shusaku", "Shusaku"},
        {"Honinbo style of Shuwa", "Shuwa"},
        {"Korean variant of Lee Changho", "Lee Changho"},
        {"Japanese name of Ke Jie", "Ke Jie"},
        {"A long remark that ends with name of someone", ""},
        {"Plain note", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        String8 name;
        EXPECT_EQ(PlayerDictionary::ParseReference(String8(c.note), name), *c.name != 0);
        EXPECT_STREQ(name.Text(), c.name);
    }
    EXPECT_EQ(PlayerDictionary::ParsePdxNumber(String8("PDX42")), 42);
    EXPECT_EQ(PlayerDictionary::ParsePdxNumber(String8("see PDX 7")), 7);
    EXPECT_EQ(PlayerDictionary::ParsePdxNumber(String8("42")), 0);
}

TEST(PlayerDictionaryTools, ImportSpellingsAndMentions) {
    StringStore store(256);
    PlayerDictionary dictionary(&store);
    // The last field is split up: "Male." sets the flag, the part in parentheses goes to remark
    // and the rest to note. "=10" becomes a cross reference. The line without bars and slot 6000,
    // beyond the last slot 4999, are not taken, so the count is 2.
    EXPECT_EQ(dictionary.ImportText(String8("10|Otake Hideo|大竹英雄|大竹英雄|大竹英雄|오타케 히데오|Male. (Kitani school) "
                                            "Known for beautiful shape\n"
                                            "11|Otake|||||=10\n"
                                            "bad line\n"
                                            "6000|Beyond|||||note\n")),
              2);
    PlayerDictEntry* otake = dictionary.EntryAt(10);
    ASSERT_NE(otake, nullptr);
    EXPECT_TRUE(otake->male);
    EXPECT_STREQ(otake->remark.Text(), "Kitani school");
    EXPECT_STREQ(otake->note.Text(), "Known for beautiful shape");
    String8 korean;
    EXPECT_TRUE(otake->KoreanName(korean));
    EXPECT_STREQ(korean.Text(), "오타케 히데오");
    EXPECT_EQ(dictionary.EntryAt(11)->crossReference, 10);

    // Slot 0 is refused for a new entry. The two slots that refer to Otake Hideo are 11, through
    // its imported "=10", and 12, added here.
    EXPECT_TRUE(dictionary.AddReferringEntry(12, String8("Ōtake Hideo"), 10));
    EXPECT_FALSE(dictionary.AddReferringEntry(0, String8("x"), 10));
    List referring;
    dictionary.SlotsReferring(String8("Otake Hideo"), referring);
    EXPECT_EQ(referring.Count(), 2);

    // The comma parts the spellings, so "Ohtake Hideo (old)" is one by itself and a text that
    // holds it mentions the player.
    otake->SetAlternatives(String8("Ohtake Hideo (old), Jr."));
    EXPECT_TRUE(dictionary.MentionsPlayer(String8("a game of Otake Hideo")));
    EXPECT_TRUE(dictionary.MentionsPlayer(String8("by Ohtake Hideo (old)")));
    EXPECT_FALSE(dictionary.MentionsPlayer(String8("someone else")));
    String8 base;
    otake->BaseName(base);
    EXPECT_STREQ(base.Text(), "Ohtake Hideo") << "Jr. keeps the dot rule away; cut at the parenthesis";
    // BaseName works from these spellings, not from the name Otake Hideo. With no "Jr." in the
    // text the dot rule applies, and the cut comes at the dot after H.
    otake->SetAlternatives(String8("Ohtake H. Senior"));
    otake->BaseName(base);
    EXPECT_STREQ(base.Text(), "Ohtake H");
}
