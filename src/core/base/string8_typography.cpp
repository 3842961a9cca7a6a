// Typographic clean-up of plain text: quotation marks by language, apostrophes, dashes,
// ellipses, line-break tags and emphasis markers; and the flattening of paragraphs.

#include "core/base/string8.h"
#include "core/settings/language_ids.h"

namespace {

// Rewrites plain typed punctuation as typographic characters in UTF-8, and flattens several lines
// into one. ApplyTypography runs a TypographyPass, which visits each position from the last to the
// first; Step looks at the neighbouring bytes and hands longer patterns to helpers. Since the text
// is read backwards, a closing mark is met before its opening one, and pendingApostrophe and
// emphasis carry that knowledge to the left. JoinLines works separately, through a fixed order of
// replacements.
const char kLeftDouble[] = "\xE2\x80\x9C";
const char kRightDouble[] = "\xE2\x80\x9D";
const char kLowDouble[] = "\xE2\x80\x9E";
const char kLeftAngle[] = "\xC2\xAB";
const char kRightAngle[] = "\xC2\xBB";
const char kLeftSingle[] = "\xE2\x80\x98";
const char kRightSingle[] = "\xE2\x80\x99";
const char kEnDash[] = "\xE2\x80\x93";
const char kEmDash[] = "\xE2\x80\x94";
const char kEllipsis[] = "\xE2\x80\xA6";
const char kLineSeparator[] = "\xE2\x80\xA8";

const char* OpeningQuote(int language) {
    switch (language) {
        case kLanguageFrench: return "\xC2\xAB ";
        case kLanguageSpanish: return kLeftAngle;
        case kLanguageGerman: return kLowDouble;
        default: return kLeftDouble;
    }
}

const char* ClosingQuote(int language) {
    switch (language) {
        case kLanguageFrench: return " \xC2\xBB";
        case kLanguageSpanish: return kRightAngle;
        // German closes with the mark that opens an English quotation, so kLeftDouble is correct
        // here.
        case kLanguageGerman: return kLeftDouble;
        default: return kRightDouble;
    }
}

bool IsOpeningContext(char c) { return IsBlankChar(c) || IsLineBreakChar(c); }

bool IsClosingContext(char c) {
    if (IsBlankChar(c) || IsLineBreakChar(c)) return true;
    switch (c) {
        case '!': case '"': case '\'': case '(': case ')': case ',': case '.': case ':':
        case ';': case '<': case '>': case '?': case '[': case ']': case '{': case '}':
            return true;
        default:
            return false;
    }
}

// The right-to-left pass. Every rule edits the text only at the current position or
// to its right, so the positions still to visit keep their indices.
class TypographyPass {
public:
    TypographyPass(String8& text, int language) : t(text), lang(language) {}

    bool Run() {
        for (int i = t.Length() - 1; i >= 0; --i) Step(i);
        return counted;
    }

private:
    // The character at k, or 0 outside the text.
    char At(int k) const { return k >= 0 && k < t.Length() ? t[k] : 0; }

    void Replace(int i, const char* with) { t.ReplaceAt(i, String8(with)); }

    void Step(int i) {
        char cur = t[i];
        // Both ends of the text act like blanks, so a quotation mark at the very start is an
        // opening one.
        char prev = i == 0 ? ' ' : t[i - 1];
        char next = i == t.Length() - 1 ? ' ' : t[i + 1];
        // A single quotation mark is not paired across a line break.
        if (IsLineBreakChar(cur)) pendingApostrophe = false;

        switch (cur) {
            case '\r':
                Replace(i, kLineSeparator);
                return;
            case ' ':
                // Only the leftmost blank of a run acts, so a run loses one blank: "a   b" keeps
                // two. Blanks at the start of the text stay, as prev is ' ' there.
                if (prev != ' ' && next == ' ') {
                    t.Delete(i + 1, 1);
                    counted = true;
                    return;
                }
                break;
            case '"':
                Replace(i, IsOpeningContext(prev) ? OpeningQuote(lang) : ClosingQuote(lang));
                counted = true;
                return;
            case '\'':
                // An opening mark needs a closing one already seen to its right. In "'a'" the last
                // mark sets the flag and the first becomes the left form; in "don't" a letter
                // follows, so the flag stays unset.
                if (pendingApostrophe && IsOpeningContext(prev)) {
                    Replace(i, kLeftSingle);
                    pendingApostrophe = false;
                } else {
                    Replace(i, kRightSingle);
                    if (IsClosingContext(next)) pendingApostrophe = true;
                }
                counted = true;
                return;
            case '*':
            case '_':
                Emphasis(i, cur, prev, next);
                return;
            case '-':
                Hyphen(i, prev, next);
                return;  // a hyphen never moves the emphasis counter
            case '.':
                if (Ellipsis(i, prev)) return;
                break;
            case '<':
                if (LineBreakTag(i)) return;
                break;
            case '\\':
                if (next == 'n') {
                    t.Delete(i + 1, 1);
                    Replace(i, kLineSeparator);
                    return;
                }
                break;
            default:
                break;
        }
        // Counts the word bytes since a closing marker; another character ends the count, so only
        // single words qualify. Cases that return early skip this line.
        emphasis = IsWordChar(cur) && emphasis >= 0 ? emphasis + 1 : -1;
    }

    void Hyphen(int i, char prev, char next) {
        if (next == '-' && prev != '-') {
            // Acts at the leftmost hyphen of a run: two become an en dash, three an em dash, four
            // or more stay.
            if (At(i + 2) != '-') {
                t.Delete(i + 1, 1);
                Replace(i, kEnDash);
                counted = true;
            } else if (At(i + 3) != '-') {
                t.Delete(i + 1, 2);
                Replace(i, kEmDash);
                counted = true;
            }
        } else if (next != '-') {
            // A single hyphen changes only between blanks or between digits: "10-20" gets an en
            // dash, "well-known" keeps its hyphen.
            if ((prev == ' ' && next == ' ') || (IsDigitChar(prev) && IsDigitChar(next))) {
                Replace(i, kEnDash);
                counted = true;
            }
        }
    }

    bool Ellipsis(int i, char prev) {
        int extra;
        // The dot after the third is excluded, so in a longer run the last three dots are taken.
        if (At(i + 1) == '.' && At(i + 2) == '.' && At(i + 3) != '.') {
            extra = 2;
        } else if (At(i + 1) == ' ' && At(i + 2) == '.' && At(i + 3) == ' ' && At(i + 4) == '.' &&
                   At(i + 5) != '.') {
            extra = 4;
        } else {
            return false;
        }
        t.Delete(i + 1, extra);
        // The extra dots are gone by now, so At(1) is what follows the ellipsis. "...and" gets a
        // blank after it, and "wait..." gets one before it.
        if (i == 0 && At(1) != ' ') {
            Replace(i, "\xE2\x80\xA6 ");
        } else if (prev != ' ' && i == t.Length() - 1) {
            Replace(i, " \xE2\x80\xA6");
        } else {
            Replace(i, kEllipsis);
        }
        counted = true;
        return true;
    }

    bool LineBreakTag(int i) {
        int extra;
        if (At(i + 1) == 'b' && At(i + 2) == 'r' && At(i + 3) == '>') {
            extra = 3;
        } else if (At(i + 1) == 'b' && At(i + 2) == 'r' && At(i + 3) == ' ' && At(i + 4) == '/' &&
                   At(i + 5) == '>') {
            extra = 5;
        } else {
            return false;
        }
        t.Delete(i + 1, extra);
        // A newline straight after the tag belongs to the same break and would otherwise give a
        // second one.
        if (At(i + 1) == '\n') t.Delete(i + 1, 1);
        Replace(i, kLineSeparator);
        counted = true;
        return true;
    }

    // Doubles the markers around one word: in "*bold*" the last marker sets emphasis to 0, four
    // letters raise it to 4, and at 0 the marker is found at 0 + 1 + 4 = 5, giving "**bold**".
    void Emphasis(int i, char marker, char prev, char next) {
        if (emphasis == -1) {
            if (IsClosingContext(next) && IsWordChar(prev)) emphasis = 0;
            return;
        }
        // The position check also rejects words with a skipped byte: in "*it-is*" the hyphen is
        // not counted, so position 5 holds 's' and nothing is doubled.
        if (emphasis >= 1 && !IsWordChar(prev) && At(i + 1 + emphasis) == marker) {
            // The right-hand marker goes in first, while its index still holds.
            t.InsertChar(i + 1 + emphasis, marker);
            t.InsertChar(i, marker);
        }
        emphasis = -1;
    }

    String8& t;
    int lang;
    bool counted = false;
    bool pendingApostrophe = false;
    // -1 means that no closing marker is open; from 0 up it is the number of word bytes passed
    // since one.
    int emphasis = -1;
};

}  // namespace

void String8::AppendOpeningQuote(int language) { Append(OpeningQuote(language)); }

void String8::AppendClosingQuote(int language) { Append(ClosingQuote(language)); }

bool String8::ApplyTypography(int language) {
    if (IsEmpty()) return false;
    return TypographyPass(*this, language).Run();
}

void String8::JoinLines() {
    ReplaceAll(kLineSeparator, "\r");
    int start = 0;
    while (start < m_length && IsWhiteSpaceChar(m_pString[start])) ++start;
    int end = m_length;
    while (end > start && IsWhiteSpaceChar(m_pString[end - 1])) --end;
    // The end is cut first, because deleting at the front would shift it.
    Truncate(end);
    Delete(0, start);
    ReplaceAll(kEmDash, kEnDash);
    ReplaceAll("\n", "\r");
    // Pairs go before single breaks, so a CR LF, by now two '\r', gives one dash. Three breaks
    // give two dashes, which the next but one replacement merges.
    ReplaceAll("\r\r", " \xE2\x80\x93 ");
    ReplaceAll("\r", " \xE2\x80\x93 ");
    ReplaceAll(" \xE2\x80\x93  \xE2\x80\x93 ", " \xE2\x80\x93 ");
    // A single pass: four blanks in a row become two, not one.
    ReplaceAll("  ", " ");
}
