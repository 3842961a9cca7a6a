#pragma once
// Language ids (0 to 31), the codes by which languages are written in files and texts,
// and the names of languages. Id 0 is neutral (a text for every language) and 28 the
// language of the user interface, whatever language is current.

#include <cstdint>

#include "core/base/string8.h"
#include "core/settings/language_ids.h"

using LanguageId = int;

// The supported languages in order of preference: wherever a set of languages is
// walked, or its first language is wanted, this order holds.
constexpr int kPreferredLanguageCount = 17;
extern const LanguageId kPreferredLanguages[kPreferredLanguageCount];

// The TMX code ("zh-cn", "en", ...); false for ids without one.
bool LanguageCode(LanguageId id, String8& out);
// The two-letter short code; empty for ids without one. id must be 0 to 31.
const String8& LanguageShortCode(LanguageId id);
// The first id 1 to 31 with that short code (28 gives the current language); 0 for none.
LanguageId LanguageFromShortCode(const String8& code);
// The language of a TMX code or a locale name; English when nothing matches.
LanguageId LanguageFromCode(const String8& code);
// The name of a language translated into inLanguage (-1: the current language);
// false, out unchanged, for ids without a name.
bool GetLanguageName(LanguageId id, String8& out, LanguageId inLanguage = -1);
// The name of a language written in that language; false for ids without one.
bool LanguageNativeName(LanguageId id, String8& out);
