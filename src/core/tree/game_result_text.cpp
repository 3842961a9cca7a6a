/*
 * Turns a game's RE text into its margin part and into a sentence naming the winner.
 * GameResultText fetches RE, PB and PW from the root for ResultSentence, which parses the result,
 * picks a text by kind, margin and language, and then fills in its placeholders. No state is kept,
 * and a false return leaves the output as it was.
 */
#include "core/tree/game_result_text.h"

#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kTextWinByPoint = 64;        // singular margin; "^" the winner, "#" the margin
constexpr int kTextWinByPoints = 65;
constexpr int kTextWinByResignation = 66;
constexpr int kTextWinByPointsFew = 311;   // Russian plural for 2 to 4
constexpr int kTextBlackWon = 3122;
constexpr int kTextWhiteWon = 3123;
constexpr int kTextWin = 3631;

constexpr const char* kHalf = "\xC2\xBD";                               // ½
constexpr const char* kHalfJapanese = "\xE5\x8D\x8A";                   // 半
constexpr const char* kHalfPointJapanese = "\xE5\x8D\x8A\xE7\x9B\xAE";  // 半目
constexpr const char* kPointHalfJapanese = "\xE7\x9B\xAE\xE5\x8D\x8A";  // 目半

// Russian has three forms of the noun after a number.
int MarginTextId(double score, int language) {
    // The last digit decides, except in the teens: 21 takes the singular and 22 the few form, but
    // 11 and 12 the plural.
    if (language == kLanguageRussian) {
        long whole = long(score);
        long last = whole % 10;
        if (last == 1 && whole != 11) return kTextWinByPoint;
        if (last >= 2 && last <= 4 && (whole < 12 || whole > 14)) return kTextWinByPointsFew;
        return kTextWinByPoints;
    }
    return score > 1 ? kTextWinByPoints : kTextWinByPoint;
}

}  // namespace

void ResultScoreText(const String8& result, String8& out) {
    char first = result.IsEmpty() ? 0 : ToUpperChar(result[0]);
    // The colour letter may be in either case: "b+3.5" gives "3.5", and a bare "B+" gives an empty
    // text.
    if (result.Length() >= 2 && (first == 'B' || first == 'W') && result[1] == '+') {
        out.AssignText(result.Text() + 2);
    } else {
        out = result;
    }
}

bool ResultSentence(const String8& result, const String8& blackName, const String8& whiteName, String8& out,
                    int language) {
    if (result.IsEmpty()) return false;
    int kind = 0;
    double score = 0;
    int winner = ParseResult(result, kind, score);
    if (winner == 0) return false;
    String8 name = winner == 1 ? blackName : whiteName;
    // With no name, or the same name on both sides, the sentence could not tell who won, so a text
    // for the colour stands in.
    if (name.IsEmpty() || blackName == whiteName) {
        name = GetLangTextIn(winner == 1 ? kTextBlackWon : kTextWhiteWon, language);
    }
    // MarginTextId and the Japanese test compare real language ids, so the current-language id is
    // resolved before them.
    if (language == kLanguageCurrent) language = CurrentLanguage();
    if (kind == kResultResignation) {
        out = GetLangTextIn(kTextWinByResignation, language);
    } else if (score != 0) {
        int textId = MarginTextId(score, language);
        out = GetLangTextIn(textId, language);
        out.ReplaceCharWithReal('#', score);
        if (language == kLanguageJapanese) {
            out.ReplaceAll(kHalf, kHalfJapanese);
            // Moves the half behind the counter, 6半目 to 6目半; a margin of 0.5 uses the singular
            // text and skips this.
            if (textId == kTextWinByPoints) out.ReplaceAll(kHalfPointJapanese, kPointHalfJapanese);
        }
    } else {
        out = GetLangTextIn(kTextWin, language);
    }
    // Filled in last, so that a # or ½ inside a player's name is not replaced.
    out.ReplaceCharWithText('^', name);
    return true;
}

bool GameResultText(const Node* node, String8& out) {
    const Node* root = node->Root();
    if (root == nullptr) return false;
    String8 result, black, white;
    root->GetText(kIdRE, result);
    root->GetText(kIdPB, black);
    root->GetText(kIdPW, white);
    return ResultSentence(result, black, white, out);
}
