#pragma once
// The typed form of game filters, as the quick-search field of a games list takes it:
//
//     Cho 5k-1d            any text contains "Cho", and difficulty from 5k to 1d
//     black==Lee | 2001    Black is Lee, or the date holds 2001
//     player !~ Lee        neither player's name contains Lee
//
// "&" binds tighter than "|"; there are no parentheses. A text is parsed by its
// grammar only: values are kept as bytes and compared as bytes.

#include "core/base/string8.h"

class KvGameFilterBase;

// The tree of a text; null when it holds nothing. The caller owns the result.
KvGameFilterBase* ParseFilterText(const String8& text);
// One condition text without "|" and "&": a keyword condition or quick terms.
KvGameFilterBase* ParseConditionText(const String8& text);
// One word of the quick form: an optional prefix ("^", "!", "<", ">") and a value; the
// field is the difficulty for a rank, the date for a year, else any text.
KvGameFilterBase* ParseQuickTerm(const String8& word);

// Typed texts a user meant otherwise, refused with a message (text ids):
constexpr int kFilterTextHoldsNothing = 6761;    // no condition at all
constexpr int kFilterTextUnknownOperator = 6762; // a keyword without a known operator
constexpr int kFilterTextRangeNeedsBounds = 6763;// "<>" without two bounds

// 0 when a parsed tree is fit to become a typed filter, else the message's text id: a
// tree without conditions, a keyword condition whose operator is unknown (it would pass
// every game), or a "<>" without two bounds (it would pass none).
int FilterTextProblem(const KvGameFilterBase* parsed);
