#pragma once
// Texts: comments, names and every game-information text (TextProperty), and the game
// result RE (ResultProperty), which sorts by winner and margin.

#include "core/tree/property.h"

class TextProperty : public Property {
public:
    TextProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    Property* Clone() const override { return new TextProperty(*this); }

    const String8& Text() const { return m_text; }
    void SetText(const String8& text) { m_text = text; }
    // Appends in place, so that a text joined from many pieces is not copied for each.
    void AppendText(const char* separator, const String8& text) {
        m_text.Append(separator);
        m_text.Append(text);
    }

    // "\" doubled and "]" escaped; an empty text is written as "[]".
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // The text converted to UTF-8 from the record's encoding.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    // Exchanges the letter after every "^" (B and W, b and w); the id stays.
    int SwapColors() override;
    bool ContainsText(const char* text, bool matchCase) const override;
    bool HasNonAsciiText() const override { return m_text.HasNonAscii(); }
    // By ComparePropertyTexts; a sort id from 260 compares that tag's values in two T texts.
    int Compare(const Property& other, bool ascending, int sortId) const override;

protected:
    String8 m_text;
};

class ResultProperty : public TextProperty {
public:
    ResultProperty(int id, int extraFlags) : TextProperty(id, extraFlags) {}
    Property* Clone() const override { return new ResultProperty(*this); }
    // Valid results first; then by margin with White's wins negative (by magnitude alone
    // for the result-margin column 167); wins without a score after scores.
    int Compare(const Property& other, bool ascending, int sortId) const override;
};

// Result kinds of ParseResult.
enum ResultKind {
    kResultScore = 0,
    kResultWin = 1,
    kResultResignation = 2,
    kResultTime = 3,
    kResultForfeit = 4,
    kResultVoid = 5,
    kResultUnknown = 6,
    kResultUnreadable = 7,
    kResultEmpty = 8,
};

// Reads a result text ("B+12.5", "W+R", "Jigo", "0", "?"); answers the winner's colour
// (0 none, 1 Black, 2 White).
int ParseResult(const String8& text, int& kind, double& score);

// The order of two value texts of one property id: -1, 0 or 1, negated when descending.
int ComparePropertyTexts(int id, const String8& a, const String8& b, bool ascending);

// The value of a dynamic id's tag inside a root's T text ("Dup: Game_12 ..."). The value
// runs from the first non-blank after the tag to the next blank, "+", "," or ";".
bool GetTagValue(const String8& tText, int dynamicId, String8& value);
// Replaces the value of a tag already in the text; a blank value cuts the tag out.
bool SetTagValue(int dynamicId, const String8& value, String8& tText);
