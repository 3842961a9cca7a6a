/*
 * Checks the fixed tables that tie a language id to its codes and native name, the way back from a
 * code to an id, and the names that come from the translator. The lookups signal failure
 * differently: some answer false and leave the output alone, others return an empty text or a
 * fallback id. The last test ties the preference order to the mask of supported languages.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/language.h"
#include "support/scoped_translator.h"

TEST(Language, CodesShortCodesAndNativeNames) {
    struct Row { int id; const char* code; const char* shortCode; const char* native; };
    const Row rows[] = {
        {0, nullptr, "", nullptr},       {3, nullptr, "", nullptr},
        {4, "zh-cn", "cn", "简体中文"},  {7, "de", "de", "Deutsch"},
        {8, "el", "el", "Ελληνικά"},     {9, "en", "en", "English"},
        {13, "he", "he", "--Hebrew"},    {15, nullptr, "", nullptr},
        {23, "zh-tw", "tw", "繁體中文"}, {26, nullptr, "", nullptr},
        {28, "ui", "ui", nullptr},       {30, nullptr, "", nullptr},
        {31, "tr", "tr", "Türkçe"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // The preset text shows whether a failed lookup left its output alone.
        String8 code("unchanged"), native("unchanged");
        EXPECT_EQ(LanguageCode(r.id, code), r.code != nullptr);
        EXPECT_STREQ(code.Text(), r.code ? r.code : "unchanged");
        EXPECT_STREQ(LanguageShortCode(r.id).Text(), r.shortCode);
        EXPECT_EQ(LanguageNativeName(r.id, native), r.native != nullptr);
        EXPECT_STREQ(native.Text(), r.native ? r.native : "unchanged");
    }
    String8 out;
    EXPECT_FALSE(LanguageCode(32, out));
    EXPECT_FALSE(LanguageCode(-1, out));
}

// Codes match exactly, including case, so "DE" and "deu" are unknown and give 0. The empty code
// gives 1, which sets it apart from an unknown one.
TEST(Language, FromShortCode) {
    struct Row { const char* code; int id; };
    const Row rows[] = {
        {"de", 7}, {"tw", 23}, {"cn", 4}, {"ui", 9}, {"xx", 0}, {"", 1}, {"DE", 0}, {"deu", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(LanguageFromShortCode(String8(r.code)), r.id);
    }
}

// Unlike the short codes, "ui" gives 28 here, and an empty or unknown code falls back to 9,
// English. A region after a hyphen or an underscore is accepted, as in "en-US" and "fr_FR".
TEST(Language, FromCode) {
    struct Row { const char* code; int id; };
    const Row rows[] = {
        {"en-US", 9},   {"zh-CN", 4},      {"zh-TW", 23},  {"pt-BR", 22}, {"ui", 28},
        {"EN-gb", 9},   {"ZH-tw", 23},     {"Zh-Hant", 9}, {"nb", 9},     {"zh-Hant", 23},
        {"zh-hant", 23}, {"zh-Hant-HK", 4}, {"zh-Hans", 4}, {"zh", 4},     {"zh-", 4},
        {"", 9},        {"fr_FR", 12},     {"ja", 17},     {"sv-SE", 29}, {"x-klingon", 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(LanguageFromCode(String8(r.code)), r.id);
    }
}

TEST(Language, NamesThroughTheTranslator) {
    ScopedTranslator translator;
    translator->SetText(3558, String8("English"), kLanguageEnglish);
    translator->SetText(3558, String8("英語"), kLanguageJapanese);
    translator->SetText(3559, String8("Greek"), kLanguageEnglish);
    String8 name("unchanged");
    EXPECT_FALSE(GetLanguageName(kLanguageCurrent, name));
    EXPECT_FALSE(GetLanguageName(kLanguageNeutral, name));
    EXPECT_STREQ(name.Text(), "unchanged");
    // The last argument picks the language in which the name is given; without it, the call below
    // gets the English name.
    EXPECT_TRUE(GetLanguageName(kLanguageEnglish, name, kLanguageJapanese));
    EXPECT_STREQ(name.Text(), "英語");
    EXPECT_TRUE(GetLanguageName(kLanguageEnglish, name));
    EXPECT_STREQ(name.Text(), "English");
    // Name ids do not follow the language ids: Greek is language 8 with text 3559, while English
    // is language 9 with text 3558. A fixed offset would swap the two.
    EXPECT_TRUE(GetLanguageName(kLanguageGreek, name));  // Greek's name is text 3559
    EXPECT_STREQ(name.Text(), "Greek");
}

TEST(Language, PreferenceOrderCoversTheSupportedLanguages) {
    uint32_t mask = 0;
    // The shift is done on an unsigned 1 because Turkish is id 31, the top bit of the mask.
    for (int id : kPreferredLanguages) mask |= 1u << id;
    EXPECT_EQ(mask, 0xB2EF1691u);
    EXPECT_EQ(kPreferredLanguages[0], kLanguageNeutral);
    EXPECT_EQ(kPreferredLanguages[2], kLanguageEnglish);
    EXPECT_EQ(kPreferredLanguages[16], kLanguageTurkish);
}
