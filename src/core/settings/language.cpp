/*
 * Maps language ids to codes and names and back through one table indexed by id. Codes and native
 * names are read straight from a row, while translated names go through the text lookup. The way
 * back is a search from id 1 upward, exact for short codes and by prefix for TMX codes and locale
 * names, where English is the answer when nothing fits. Id 28 stands for the current language, and
 * the functions differ in whether they resolve it.
 */
#include "core/settings/language.h"

#include "core/settings/text_lookup.h"

namespace {

struct LanguageInfo {
    const char* code;        // null: none
    const char* shortCode;   // "" : none
    int nameTextId;          // 0: none
    const char* nativeName;  // null: none
};

// The row number is the id, so a row can't be moved or left out: the empty rows 1 to 3, 15, 26 and
// 30 keep the later ids in place.
const LanguageInfo kLanguages[kLanguageCount] = {
    {nullptr, "", 0, nullptr},                          // 0 neutral
    {nullptr, "", 0, nullptr},                          // 1
    {nullptr, "", 0, nullptr},                          // 2
    {nullptr, "", 0, nullptr},                          // 3
    {"zh-cn", "cn", 3554, "简体中文"},                   // 4
    {"cs", "cs", 3555, "Česky"},                        // 5
    {"da", "da", 3556, "Dansk"},                        // 6
    {"de", "de", 3557, "Deutsch"},                      // 7
    {"el", "el", 3559, "Ελληνικά"},                     // 8
    {"en", "en", 3558, "English"},                      // 9
    {"es", "es", 3560, "Español"},                      // 10
    {"fi", "fi", 3561, "Suomi"},                        // 11
    {"fr", "fr", 3562, "Français"},                     // 12
    {"he", "he", 3563, "--Hebrew"},                     // 13
    {"hu", "hu", 3564, "Magyar"},                       // 14
    {nullptr, "", 0, nullptr},                          // 15
    {"it", "it", 3565, "Italiano"},                     // 16
    {"ja", "ja", 3566, "日本語"},                        // 17
    {"ko", "ko", 3567, "한국어"},                        // 18
    {"nl", "nl", 3568, "Nederlands"},                   // 19
    {"no", "no", 3569, "Norsk"},                        // 20
    {"pl", "pl", 3570, "Polski"},                       // 21
    {"pt", "pt", 3571, "Português"},                    // 22
    {"zh-tw", "tw", 3576, "繁體中文"},                   // 23
    {"ro", "ro", 3572, "Română"},                       // 24
    {"ru", "ru", 3573, "Русский"},                      // 25
    {nullptr, "", 0, nullptr},                          // 26
    {"sk", "sk", 3574, "Slovensky"},                    // 27
    {"ui", "ui", 0, nullptr},                           // 28 user interface
    {"sv", "sv", 3575, "Svenska"},                      // 29
    {nullptr, "", 0, nullptr},                          // 30
    {"tr", "tr", 3577, "Türkçe"},                       // 31
};

bool IsLanguageId(LanguageId id) { return id >= 0 && id < kLanguageCount; }

}  // namespace

// Holds the same 17 ids as the bits of LanguageSet::kSupported (0xB2EF1691), and the two have to
// change together. Czech, id 5, is in neither, so ordered walks pass over it although it has a
// code and a name.
const LanguageId kPreferredLanguages[kPreferredLanguageCount] = {
    kLanguageNeutral, kLanguageCurrent, kLanguageEnglish, kLanguageSimplifiedChinese,
    kLanguageGerman, kLanguageSpanish, kLanguageFrench, kLanguageItalian, kLanguageJapanese,
    kLanguageKorean, kLanguagePolish, kLanguageDutch, kLanguagePortuguese, kLanguageRussian,
    kLanguageSwedish, kLanguageTraditionalChinese, kLanguageTurkish,
};

bool LanguageCode(LanguageId id, String8& out) {
    if (!IsLanguageId(id) || !kLanguages[id].code) return false;
    out.AssignText(kLanguages[id].code);
    return true;
}

const String8& LanguageShortCode(LanguageId id) {
    // Built whole under the one-time initialisation of statics, so first calls from
    // two threads at once are safe.
    static const struct Table {
        String8 codes[kLanguageCount];
        Table() {
            for (int i = 0; i < kLanguageCount; ++i) codes[i].AssignText(kLanguages[i].shortCode);
        }
    } table;
    return table.codes[id];
}

LanguageId LanguageFromShortCode(const String8& code) {
    // Ids 1 to 3 have an empty short code, so an empty text would answer 1; the parsers in
    // LanguageSet check for two characters first.
    for (LanguageId id = 1; id < kLanguageCount; ++id) {
        if (LanguageShortCode(id) == code) return id == kLanguageCurrent ? CurrentLanguage() : id;
    }
    return kLanguageNeutral;
}

LanguageId LanguageFromCode(const String8& code) {
    for (LanguageId id = 1; id < kLanguageCount; ++id) {
        // A prefix is enough, so de-AT gives 7. The code ui gives 28 itself here, not the current
        // language as in LanguageFromShortCode.
        if (kLanguages[id].code && code.StartsWith(kLanguages[id].code, false)) return id;
    }
    // Reached by Chinese names that match neither table code: zh-Hant gives 23, while plain zh
    // leaves word empty and gives 4.
    if (code.StartsWith("zh", true)) {
        int pos = code.FindChar('-');
        String8 word;
        if (pos >= 0) {
            ++pos;
            code.ReadToken(pos, word);
        }
        String8 tw("tw"), hant("Hant");
        return word.EqualsNoCase(tw) || word.EqualsNoCase(hant) ? kLanguageTraditionalChinese
                                                                : kLanguageSimplifiedChinese;
    }
    return kLanguageEnglish;
}

bool GetLanguageName(LanguageId id, String8& out, LanguageId inLanguage) {
    if (!IsLanguageId(id) || kLanguages[id].nameTextId == 0) return false;
    // Id 28 has no name text and has already failed above, so a caller must resolve it first.
    if (inLanguage == -1) inLanguage = CurrentLanguage();
    out = GetLangTextIn(kLanguages[id].nameTextId, inLanguage);
    return true;
}

bool LanguageNativeName(LanguageId id, String8& out) {
    if (!IsLanguageId(id) || !kLanguages[id].nativeName) return false;
    out.AssignText(kLanguages[id].nativeName);
    return true;
}
