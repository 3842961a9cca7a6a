#include <gtest/gtest.h>

#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "support/recording_hooks.h"
#include "support/scoped_translator.h"

namespace {

constexpr int kSimplified = kLanguageSimplifiedChinese;
constexpr int kTraditional = kLanguageTraditionalChinese;

void Set(Translator& t, int id, const char* text, int language) { t.SetText(id, String8(text), language); }

}  // namespace

TEST(TextLookup, IdsOutOfRangeGiveTheEmptyTextAndStoreNothing) {
    ScopedTranslator t;
    // Both limits are themselves invalid, so a usable id is greater than 0 and less than 6800.
    for (int id : {0, 6800, 7000, -1, -6800}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(GetLangText(id).IsEmpty());
        EXPECT_TRUE(GetLangTextIn(id, kLanguageGerman).IsEmpty());
    }
    EXPECT_EQ(t->GetIdCount(), 0);
    // Asking for German must not create a German table, since having a table changes later
    // lookups.
    EXPECT_FALSE(t->HasLanguage(kLanguageGerman));
    EXPECT_TRUE(GetEmptyText().IsEmpty());
}

TEST(TextLookup, MissingIdShowsTodoInEveryLanguageAndStoresItAsEnglish) {
    ScopedTranslator t;
    Set(*t, 2, "Zwei", kLanguageGerman);  // German now has a table
    for (int language : {kLanguageEnglish, kLanguageGerman, kLanguageFrench, kTraditional, kLanguageCurrent}) {
        SCOPED_TRACE(language);
        EXPECT_STREQ(GetLangTextIn(5000, language).Text(), "TODO: 5000");
    }
    EXPECT_TRUE(t->HasText(5000, kLanguageEnglish));
    EXPECT_FALSE(t->HasText(5000, kLanguageGerman));
    EXPECT_FALSE(t->IsChanged(5000));  // a stand-in, not an edit
    // Five lookups made one entry. Id 2, which exists only in German, is not counted: the count
    // and GetIdAt go by the English texts.
    EXPECT_EQ(t->GetIdCount(), 1);
    EXPECT_EQ(t->GetIdAt(0), 5000);
}

TEST(TextLookup, StoredTextsComeFirst) {
    ScopedTranslator t;
    Set(*t, 10, "Ten", kLanguageEnglish);
    Set(*t, 10, "Zehn", kLanguageGerman);
    EXPECT_STREQ(GetLangText(10).Text(), "Ten");
    EXPECT_STREQ(GetLangTextIn(10, kLanguageGerman).Text(), "Zehn");
    EXPECT_STREQ(GetLangTextIn(10, kLanguageFrench).Text(), "Ten");  // no table: English
    EXPECT_STREQ(String8::InitFromTextId(10, kLanguageGerman).Text(), "Zehn");
}

TEST(TextLookup, TraditionalChineseFallsBackToSimplifiedThenEnglish) {
    ScopedTranslator t;
    Set(*t, 20, "English twenty", kLanguageEnglish);
    Set(*t, 20, "简体", kSimplified);
    Set(*t, 21, "English only", kLanguageEnglish);
    // This gives Traditional Chinese a table, so 20 and 21 fall back because the single text is
    // missing, not the whole language.
    Set(*t, 22, "繁體", kTraditional);
    Set(*t, 22, "简体 22", kSimplified);
    EXPECT_STREQ(GetLangTextIn(20, kTraditional).Text(), "简体");
    EXPECT_STREQ(GetLangTextIn(21, kTraditional).Text(), "English only");
    EXPECT_STREQ(GetLangTextIn(22, kTraditional).Text(), "繁體");
}

TEST(TextLookup, BuiltInTextsOnlyForLanguagesWithATable) {
    ScopedTranslator t;
    Set(*t, 1, "Eins", kLanguageGerman);
    // French has no table: the built-in text is not consulted and English is empty.
    EXPECT_STREQ(GetLangTextIn(128, kLanguageFrench).Text(), "TODO: 128");
    // English and German have tables: the built-in text is stored into each.
    ScopedTranslator fresh;
    Set(*fresh, 1, "Eins", kLanguageGerman);
    EXPECT_STREQ(GetLangTextIn(128, kLanguageGerman).Text(), "Kovaldi");
    EXPECT_TRUE(fresh->HasText(128, kLanguageGerman));
    // Must be checked before the English lookup below, which stores the text.
    EXPECT_FALSE(fresh->HasText(128, kLanguageEnglish));
    EXPECT_STREQ(GetLangText(128).Text(), "Kovaldi");
    EXPECT_STREQ(GetLangTextIn(128, kLanguageFrench).Text(), "Kovaldi");  // now English has it
}

TEST(TextLookup, BuiltInTexts) {
    ScopedTranslator t;
    struct Row { int id; const char* text; };
    const Row rows[] = {
        {128, "Kovaldi"},       {288, "More"},           {381, "Baskerville"},     {390, "Gill Sans"},
        {1512, "TODO: 1512"},   {1650, "IDC_OPT_TOOLBAR"}, {1974, "Folder:"},      {2448, "French"},
        {2467, "Polish"},       {3012, "Your name"},     {3067, "Black to play"},  {3068, "White to play"},
        {3069, " at "},         {3235, "File Offset"},   {3900, "Debug"},          {4060, "Engine"},
        {4283, "Center Navigation"}, {4549, "Status Bar"},
        {607, "This version of Kovaldi doesn't support this feature yet."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_STREQ(GetLangText(r.id).Text(), r.text);
    }
    // For these ids only the presence of a built-in text is checked, not its wording.
    for (int id : {73, 1010, 1011, 1013, 1015, 1021, 1024, 2449, 2463, 2466, 2468}) {
        SCOPED_TRACE(id);
        String8 text = GetLangText(id);
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_FALSE(text.StartsWith("TODO", true));
    }
    // The file's own text wins over the built-in one.
    Set(*t, 288, "More…", kLanguageEnglish);
    // The loop above already stored the built-in text for 288, so this also shows that SetText
    // replaces a text stored by a lookup.
    EXPECT_STREQ(GetLangText(288).Text(), "More…");
}

TEST(TextLookup, Id1704CopiesTheEnglishTextOf3543AtLookup) {
    ScopedTranslator t;
    Set(*t, 3543, "Language", kLanguageEnglish);
    EXPECT_STREQ(GetLangText(1704).Text(), "Language");
    Set(*t, 3543, "Languages", kLanguageEnglish);
    EXPECT_STREQ(GetLangText(1704).Text(), "Language");  // stored at the first lookup
    Set(*t, 1, "Eins", kLanguageGerman);
    // German has no text for 1704 yet, so the copy is made now, from the changed 3543. The same id
    // thus reads Language in English and Languages in German.
    EXPECT_STREQ(GetLangTextIn(1704, kLanguageGerman).Text(), "Languages");

    ScopedTranslator empty;
    EXPECT_STREQ(GetLangText(1704).Text(), "TODO: 1704");
}

TEST(TextLookup, CurrentLanguage) {
    // Holds only if earlier tests removed their translators when their scopes ended.
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);  // no translator
    {
        ScopedTranslator english;
        EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
        EXPECT_EQ(GetTranslator(), &*english);
    }
    // A language without a table cannot become current.
    ScopedTranslator german(kLanguageGerman);
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    EXPECT_EQ(german->CurrentLanguage(), kLanguageEnglish);
}

TEST(TextLookup, WithoutTranslator) {
    // An ASSERT, because the lines below mean nothing if a translator is still installed.
    ASSERT_EQ(GetTranslator(), nullptr);
    EXPECT_STREQ(GetLangText(42).Text(), "TODO: 42");
    EXPECT_TRUE(GetLangText(0).IsEmpty());
    EXPECT_TRUE(GetLangText(6800).IsEmpty());
}

TEST(TranslatorStore, SetTextMarksChanges) {
    ScopedTranslator t;
    EXPECT_FALSE(t->IsModified());
    // Ids outside the range are ignored: nothing is stored and no change is marked.
    Set(*t, 0, "never", kLanguageEnglish);
    Set(*t, 6800, "never", kLanguageEnglish);
    EXPECT_FALSE(t->IsModified());
    EXPECT_TRUE(GetLangText(0).IsEmpty());

    Set(*t, 33, "Thirty-three", kLanguageFrench);
    EXPECT_TRUE(t->HasLanguage(kLanguageFrench));
    EXPECT_TRUE(t->IsModified());
    EXPECT_TRUE(t->IsChangedIn(33, kLanguageFrench));
    EXPECT_FALSE(t->IsChangedIn(33, kLanguageEnglish));

    // Drops the marks but keeps the text, so the equal value set next has something to be compared
    // with.
    t->ClearChanges();
    Set(*t, 33, "Thirty-three", kLanguageFrench);  // equal: no change
    EXPECT_FALSE(t->HasChanges());
    Set(*t, 33, "Trente-trois", kLanguageFrench);
    // IsChanged looks across languages: a change in French alone is enough.
    EXPECT_TRUE(t->IsChanged(33));
}
