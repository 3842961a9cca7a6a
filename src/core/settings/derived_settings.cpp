/*
 * Works out settings that depend on more than one source: a stored option first, then the current
 * language or a translated text where the option leaves the choice open. Nothing is cached, so
 * each call reflects the options and language of that moment.
 */
#include "core/settings/derived_settings.h"

#include "core/base/hooks.h"
#include "core/settings/language_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kRulesJapanese = 1;
constexpr int kRulesAga = 4;
constexpr int kBlackToPlayTextId = 3067;
constexpr int kWhiteToPlayTextId = 3068;

String8 OptionOrText(int option, int textId) {
    String8 text;
    CopyStringOption(option, text);
    return text.IsEmpty() ? GetLangText(textId) : text;
}

}  // namespace

int GetGameInfoLanguage() {
    int names = GetIntOption(kOptLanguageNames);
    if (names != 0) return names;
    int language = CurrentLanguage();
    switch (language) {
        case kLanguageSimplifiedChinese:
        case kLanguageJapanese:
        case kLanguageKorean:
        case kLanguageTraditionalChinese: return language;
        default: return kLanguageEnglish;
    }
}

int GetShownCoordType() { return GetIntOption(kOptShowCoordSystem) != 0 ? GetIntOption(kOptBoardCoordType) : 0; }

int GetDefaultRules() {
    int rules = GetIntOption(kOptRulesIndex);
    // Zero is a real choice; only a negative index leaves the rules to the language.
    if (rules >= 0) return rules;
    int language = CurrentLanguage();
    return language == kLanguageJapanese || language == kLanguageKorean ? kRulesJapanese : kRulesAga;
}

int GetAutoLabelKind() {
    int kind = 0;
    if (GetIntOption(kOptMarkupAlternate) != 0) kind |= 1;
    // This bit is inverted: it is set when the option is off. With alternate on, auto markup off
    // and uppercase off, the result is 1 | 2 = 3.
    if (GetIntOption(kOptAutoMarkup) == 0) kind |= 2;
    if (GetIntOption(kOptMarkupUppercase) != 0) kind |= 4;
    return kind;
}

bool IsScreenPortrait() {
    if (!gUIHooks) return false;
    ScreenRect screen = gUIHooks->GetScreenRect();
    // The height must exceed the width by more than a tenth: at width 1000, 1100 is not portrait
    // but 1101 is.
    return screen.height > screen.width + screen.width / 10;
}

String8 GetBlackToPlayText() { return OptionOrText(kOptBlackToPlay, kBlackToPlayTextId); }

String8 GetWhiteToPlayText() { return OptionOrText(kOptWhiteToPlay, kWhiteToPlayTextId); }
