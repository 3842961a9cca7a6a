/*
 * Holds the tables that tie operator codes to symbols and keywords to fields, with lookups in both
 * directions, and the tests for years and ranks. The typed-text parser goes from words to codes,
 * while the conditions also go from codes back to text, so both read the same tables. The
 * functions keep no state between calls; translated names are fetched again on each call.
 */
#include "core/collection/filter_vocabulary.h"

#include <cstring>

#include "core/settings/text_lookup.h"
#include "core/tree/property_ids.h"

namespace {

// Indexed by operator code, so the order must follow FilterOperator. The symbols after the empty
// first entry are exactly two characters long, which the comparisons by first and second character
// rely on.
constexpr const char* kSymbols[kFilterOperatorCount + 1] = {"", "^=", "==", "!=", "~~", "!~", ">=", "<=", "<>"};
constexpr int kOperatorNameTextBase = 3240;
constexpr int kConnectorNameTextBase = 3250;

struct Keyword {
    const char* word;
    int field;
};

constexpr Keyword kKeywords[] = {
    {"player", kFilterFieldPlayer},
    {"black", kIdPB},
    {"white", kIdPW},
    {"winner", kIdWinnerColumn},
    {"loser", kIdLoserColumn},
    {"date", kIdDT},
    {"id", kIdGN},
    {"source", kIdSO},
    {"handicap", kIdHA},
    {"oldhandicap", kIdOH},
    {"rules", kIdRU},
    {"komi", kIdKM},
    {"analysis", kIdAN},
    {"user", kIdUS},
    {"round", kIdRO},
    {"event", kIdEV},
    {"result", kIdRE},
    {"time", kIdTM},
    {"rankb", kIdBR},
    {"rankw", kIdWR},
    {"comment", kIdGC},
    {"difficulty", kIdDI},
    {"coolness", kIdCO},
    {"genre", kIdGE},
    {"favorite", kIdFA},
    {"any", kFilterFieldAny},
};

}  // namespace

const char* OperatorSymbol(int op) {
    return op > 0 && op <= kFilterOperatorCount ? kSymbols[op] : "";
}

void OperatorName(int op, String8& out) {
    out.AssignText(OperatorSymbol(op));
    out.Append("  ");
    out.Append(GetLangText(kOperatorNameTextBase + op));
}

int OperatorFromText(const char* text) {
    // Both characters must exist before they are compared; a one-character text ends here with no
    // operator.
    if (text == nullptr || text[0] == 0 || text[1] == 0) return kFilterNoOperator;
    for (int op = 1; op <= kFilterOperatorCount; ++op) {
        if (text[0] == kSymbols[op][0] && text[1] == kSymbols[op][1]) return op;
    }
    return kFilterNoOperator;
}

// strchr also finds the terminating zero of its string, so without the first test a zero character
// would count as an operator character.
bool IsOperatorChar(char c) { return c != 0 && std::strchr("!<=>^~", c) != nullptr; }

int FieldOfKeyword(const String8& word) {
    for (const Keyword& k : kKeywords) {
        if (word.EqualsText(k.word)) return k.field;
    }
    return 0;
}

const char* KeywordOfField(int field) {
    // The first entry with the field wins. kFilterFieldRank is not in the table and gives null.
    for (const Keyword& k : kKeywords) {
        if (k.field == field) return k.word;
    }
    return nullptr;
}

void ConnectorName(int connector, String8& out) {
    if (connector == kFilterNoConnector) {
        out.AssignText(" ");
    } else {
        out = GetLangText(kConnectorNameTextBase + connector);
    }
}

int ParseConnector(const String8& text) {
    if (text.IsEmpty()) return kFilterNoConnector;
    String8 word = GetLangText(kConnectorNameTextBase + kFilterAnd);
    // An untranslated connector gives an empty word, which must not be searched for because any
    // text contains it. "And" is tested before "or", so a text with both translated words counts
    // as "and".
    if (text[0] == '&' || (!word.IsEmpty() && text.Contains(word.Text(), true))) return kFilterAnd;
    word = GetLangText(kConnectorNameTextBase + kFilterOr);
    if (text[0] == '|' || (!word.IsEmpty() && text.Contains(word.Text(), true))) return kFilterOr;
    return kFilterNoConnector;
}

bool IsFilterYear(const String8& word) {
    if (word.Length() != 4) return false;
    int value = word.ToInt();
    return value >= 1000 && value <= 2100;
}

bool IsFilterRank(const String8& word) {
    if (word.Length() < 2 || word.Length() > 4) return false;
    char last = word.LastChar();
    if (last != 'd' && last != 'D' && last != 'k' && last != 'K') return false;
    // The number in front of the letter decides: "30k" gives 30 and passes, "31k" gives 31 and
    // fails.
    int value = word.ToInt();
    return value >= 1 && value <= 30;
}

bool InitFilterModule() { return true; }

void ExitFilterModule() {}
