/*
 * Starts the text tables from real resource files and from a folder that does not exist, and
 * checks what is available afterwards. Each start reads the paths anew and sets up the translator,
 * the game information store and the player dictionary; leaving removes only the translator. Later
 * starts and tests in the same process therefore meet the same store and dictionary again.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/collection/player_dictionary.h"
#include "core/settings/file_paths.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/text_tables.h"
#include "options_fixture.h"

namespace {

class TextTablesTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // The environment variable has to name the resource folder before the run. It is set after
        // the base fixture so that the base set-up cannot replace it.
        files.resourceFolder.AssignText(std::getenv("KOVALDI_RESOURCES"));
    }
    // Removes the translator so that the next test starts without one. After a test that has
    // already left the tables this is a second call in a row.
    void TearDown() override { ExitTextTables(); }

    // The paths are worked out at every start, so a test can change the resource folder first and
    // have it take effect.
    bool Start(int language) {
        String8 languageFile, gameInfoFile, dictionaryFile;
        GetLanguageFilePath(languageFile, false);
        GetGameInfoFilePath(gameInfoFile, false);
        GetPlayerDictionaryPath(dictionaryFile);
        return InitTextTables(language, languageFile, gameInfoFile, dictionaryFile);
    }
};

}  // namespace

TEST_F(TextTablesTest, StartsTheTranslatorAndBothDictionaries) {
    ASSERT_TRUE(Start(kLanguageEnglish));
    ASSERT_NE(GetTranslator(), nullptr);
    EXPECT_STREQ(GetLangText(128).Text(), "Kovaldi");
    EXPECT_STREQ(GetLangText(3067).Text(), "Black to play");
    StringStore* store = GetGameInfoStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Capacity(), kGameInfoStoreCapacity);
    PlayerDictionary* dictionary = GetPlayerDictionary();
    ASSERT_NE(dictionary, nullptr);
    PlayerDictEntry* cho = dictionary->Find(String8("Cho Chikun"), false);
    ASSERT_NE(cho, nullptr);
    String8 japanese;
    EXPECT_TRUE(cho->JapaneseName(japanese));
    // The value stored with a name is its index in the player dictionary, which ties the two
    // tables together.
    EXPECT_EQ(store->GetValue(store->Find(String8("Cho Chikun"))), dictionary->FindIndex(String8("Cho Chikun"), false));

    // A second start switches the translator; a language the file lacks becomes English.
    Translator* translator = GetTranslator();
    ASSERT_TRUE(Start(kLanguageFrench));
    // The translator is switched in place, so pointers to it stay valid across a second start.
    EXPECT_EQ(GetTranslator(), translator);
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    EXPECT_EQ(GetPlayerDictionary(), dictionary);

    ExitTextTables();
    EXPECT_EQ(GetTranslator(), nullptr);
    EXPECT_EQ(GetGameInfoStore(), store) << "the dictionaries live until the process ends";
    EXPECT_EQ(GetPlayerDictionary(), dictionary);
}

TEST_F(TextTablesTest, MissingFilesLeaveEmptyTables) {
    files.resourceFolder.AssignText("/nonexistent");
    // Missing files are no failure: the start succeeds and falls back to English.
    ASSERT_TRUE(Start(kLanguageGerman));
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    // An id without any text shows its own number.
    EXPECT_STREQ(GetLangText(5000).Text(), "TODO: 5000");
    EXPECT_STREQ(GetLangText(128).Text(), "Kovaldi") << "built-in texts stand in";
    EXPECT_NE(GetPlayerDictionary(), nullptr) << "made even without its file";
}
