// Numbers with the thousands separator of a language, and count texts ("3 games").

#include "core/base/string8.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"

namespace {

// Appends numbers grouped by thousands and counts followed by a noun in the right language.
// Grouping happens in a separate text, so digits already in the target are not touched. The count
// methods share one helper and differ in text id, language and the space used.
const char kNoBreakSpace[] = "\xC2\xA0";

char ThousandsSeparator(int language) {
    switch (language) {
        case kLanguageNeutral: case kLanguageEnglish: case kLanguageSpanish: return ',';
        case kLanguageGerman: case kLanguageFrench: case kLanguageRussian: return '.';
        // 0 means that the digits stay ungrouped.
        default: return 0;
    }
}

void AppendCount(String8& text, int count, int singularId, int language, const char* between) {
    text.AppendInt(count);
    text.Append(between);
    // The plural must have the id right after the singular; 0 and negative counts take the plural
    // too.
    text.Append(GetLangTextIn(count == 1 ? singularId : singularId + 1, language));
}

}  // namespace

void String8::AppendIntWithSeparators(int value, int language) {
    String8 digits;
    digits.AppendInt(value);
    char separator = ThousandsSeparator(language);
    // Only the digits are grouped: a minus sign is no digit.
    int first = digits[0] == '-' ? 1 : 0;
    if (separator) {
        // Going from right to left keeps the remaining positions valid: 1234567 gets separators at
        // 4 and 1, giving "1,234,567"; "-123456" stops at 1, so none follows the sign.
        for (int at = digits.Length() - 3; at > first; at -= 3) digits.InsertChar(at, separator);
    }
    Append(digits);
}

bool String8::ReplaceCharWithNumber(char c, int value, int language) {
    int at = FindChar(c);
    if (at < 0) return false;
    String8 number;
    number.AppendIntWithSeparators(value, language);
    ReplaceAt(at, number);
    return true;
}

void String8::AppendNumberText(int value, int language) {
    String8 text(GetLangTextIn(426, language));
    text.ReplaceCharWithNumber('^', value, language);
    int space = text.FindChar(' ');
    // Only the first space becomes unbreakable.
    if (space >= 0) text.ReplaceAt(space, String8(kNoBreakSpace));
    Append(text);
}

void String8::AppendGameCount(int count) { AppendCount(*this, count, 3031, CurrentLanguage(), " "); }

void String8::AppendFileCount(int count) { AppendCount(*this, count, 3033, CurrentLanguage(), " "); }

void String8::AppendMoveCount(int count) { AppendCount(*this, count, 3039, CurrentLanguage(), " "); }

void String8::AppendPlayerCount(int count) { AppendCount(*this, count, 3223, CurrentLanguage(), " "); }

void String8::AppendCountNoBreak(int count, int language) {
    AppendCount(*this, count, 3229, language, kNoBreakSpace);
}
