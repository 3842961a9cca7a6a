#pragma once
// The words of game filters: the eight comparison operators with their symbols, the
// keywords of the typed form with the fields they name, and the connectors "and" and
// "or". Shared by the conditions, their text and XML forms and the typed-text parser.

#include "core/base/string8.h"

enum FilterOperator {
    kFilterNoOperator = 0,
    kFilterStartsWith = 1,   // "^="
    kFilterEquals = 2,       // "=="
    kFilterNotEquals = 3,    // "!="
    kFilterContains = 4,     // "~~"
    kFilterNotContains = 5,  // "!~"
    kFilterAtLeast = 6,      // ">="
    kFilterAtMost = 7,       // "<="
    kFilterBetween = 8,      // "<>": the value holds the two bounds
};
constexpr int kFilterOperatorCount = 8;

// Fields that are no single property.
constexpr int kFilterFieldPlayer = 179;  // PB, then PW
constexpr int kFilterFieldRank = 180;    // BR, then WR
constexpr int kFilterFieldAny = 181;     // every text of the game information

enum FilterConnector { kFilterNoConnector = 0, kFilterAnd = 1, kFilterOr = 2 };

// The symbol of an operator; "" for 0 and unknown codes.
const char* OperatorSymbol(int op);
// The symbol, two blanks and the operator's translated name (text 3240 + code).
void OperatorName(int op, String8& out);
// The operator whose symbol is the first two characters of the text; 0 when none.
int OperatorFromText(const char* text);
// The characters operator symbols are made of: "!", "<", "=", ">", "^", "~".
bool IsOperatorChar(char c);

// The field a keyword of the typed form names ("player", "black", "date", ...); 0 when
// the word is none of them. Keywords are written in lower case and compared as written.
int FieldOfKeyword(const String8& word);
// The keyword of a field; null for the fields without one.
const char* KeywordOfField(int field);

// The translated connector (text 3250 + connector), a blank for none.
void ConnectorName(int connector, String8& out);
// 1 for a text beginning with "&" or containing the translated "and" (3251), 2 for one
// beginning with "|" or containing "or" (3252), else 0.
int ParseConnector(const String8& text);

// A year of the typed form: exactly four characters with a value from 1000 to 2100.
bool IsFilterYear(const String8& word);
// A rank of the typed form: two to four characters with a value from 1 to 30, ending
// in "d" or "k" of either case.
bool IsFilterRank(const String8& word);

// The module's start-up and shut-down steps (nothing to set up; both succeed).
bool InitFilterModule();
void ExitFilterModule();
