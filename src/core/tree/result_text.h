#pragma once
// Game results (the RE text): reading who won and how, the order in which results sort,
// and the sentence that tells the user who won.

#include "core/base/string8.h"

// What a result text says.
enum ResultKind : int {
    kResultScore = 0,       // a margin, or a draw (score 0)
    kResultWin = 1,         // a winner without margin
    kResultResignation = 2,
    kResultTime = 3,
    kResultForfeit = 4,
    kResultVoid = 5,
    kResultUnknown = 6,     // "?"
    kResultUnreadable = 7,
    kResultEmpty = 8,
};

// Reads a result text; answers the winner (0 none, 1 Black, 2 White) and sets the kind
// and the score (0 unless the text gives a margin).
int ParseResult(const String8& text, int& kind, double& score);

// The margin part of a result: the text after "B+" or "W+", else the whole text.
void ResultScoreText(const String8& result, String8& out);

// The order of two result texts. Valid results lie on a number line, White's wins negative
// and Black's positive: a margin counts its size, wins without margin, by resignation, on
// time and by forfeit lie beyond every margin in that order, void and unknown results
// last. Unreadable and empty texts come after every valid one. With the margin column's
// sort id (167) only the distance from 0 counts, not the winner. -1, 0 or 1; reversed
// when not ascending.
int CompareResultTexts(const String8& a, const String8& b, bool ascending, int sortId);

// The sentence stating who won and how, from a game's RE, PB and PW, in a language (28:
// the current one); false when the result is empty or names no winner.
bool ResultSentence(const String8& result, const String8& blackName, const String8& whiteName, String8& out,
                    int language = 28);
