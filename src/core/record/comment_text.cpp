/*
 * Rewrites comment texts in two separate ways. TranslateCommentText takes the colour letters out,
 * looks the remaining text up among the standard comments, then puts colour words in at the
 * carets. ScanCommentText cuts a text at delimiters, lets TokenPoint decide which tokens are
 * points, and collects the points or builds a copy with labels in their place.
 */
#include "core/record/comment_text.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/settings/text_lookup.h"
#include "core/view/view_data.h"

namespace {

constexpr int kFirstStandardComment = 3600;
constexpr int kLastStandardComment = 3799;
constexpr int kTextBlack = 3122;
constexpr int kTextWhite = 3123;
constexpr int kTextBlackLower = 3134;
constexpr int kTextWhiteLower = 3135;

bool IsColorMarkerLetter(char c) { return c == 'B' || c == 'W' || c == 'b' || c == 'w'; }

// The answer 0 tells TranslateCommentText to leave the caret in the text.
int MarkerTextId(char letter) {
    switch (letter) {
        case 'B': return kTextBlack;
        case 'W': return kTextWhite;
        case 'b': return kTextBlackLower;
        case 'w': return kTextWhiteLower;
        default: return 0;
    }
}

void TranslateStandardComment(String8& text) {
    Translator* translator = GetTranslator();
    if (!translator || translator->CurrentLanguage() == kLanguageEnglish) return;
    for (int id = kFirstStandardComment; id <= kLastStandardComment; ++id) {
        if (!translator->HasText(id, kLanguageEnglish)) return;
        if (translator->GetText(id, kLanguageEnglish) == text) {
            text = translator->GetText(id, kLanguageCurrent);
            return;
        }
    }
}

bool IsTokenDelimiter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes above 127 end a token, so a coordinate written directly against a non-ASCII character
    // is still found. The caret is no delimiter and stays part of its token.
    return u == 0 || u > 127 || std::strchr(" \t\v\f\r\n!\"'(),-.:;<>?[]{}", c) != nullptr;
}

// The point a token names, or kNullPoint.
Point TokenPoint(const String8& token, int boardSize, bool bRow) {
    int length = token.Length();
    bool startsWithMarker = token[0] == '^';
    if (!(length == 2 || length == 3 || (length == 4 && startsWithMarker))) return kNullPoint;
    String8 coordinate(token);
    // Only the first character is raised, so "d4" works like "D4", while a lower-case "b" after a
    // caret does not pass the marker test below.
    coordinate.SetCharAt(0, char(std::toupper(static_cast<unsigned char>(coordinate[0]))));
    bool marked = false;
    // The caret is dropped for "^B" with a row of one digit or 10 to 19: "^B2" becomes "B2" and
    // "^B12" becomes "B12", but "^B20" keeps its caret.
    if (startsWithMarker && coordinate[1] == 'B' && std::isdigit(static_cast<unsigned char>(coordinate[2])) &&
        (length == 3 || (coordinate[2] == '1' && std::isdigit(static_cast<unsigned char>(coordinate[3]))))) {
        coordinate.Delete(0, 1);
        marked = true;
    }
    int position = 0;
    Point p = ParsePoint(coordinate, boardSize, &position, true, false);
    // The parser must have used the whole token; a coordinate followed by other characters is not
    // a point.
    if (position != coordinate.Length() || !IsOnBoard(p, boardSize)) return kNullPoint;
    if (PointColumn(p) == 1 && !marked && !bRow) return kNullPoint;
    return p;
}

}  // namespace

void TranslateCommentText(String8& text) {
    // The letter after each "^" (0 at the very end); colour letters leave the text.
    std::string remembered;
    // One entry is stored per caret, whatever follows it, so that the second loop can pair them by
    // position. "^B wins" leaves "^ wins" to look up and remembers 'B'.
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] != '^') continue;
        char next = i + 1 < text.Length() ? text[i + 1] : 0;
        remembered.push_back(next);
        if (IsColorMarkerLetter(next)) text.Delete(i + 1, 1);
    }
    TranslateStandardComment(text);
    size_t next = 0;
    for (int i = 0; i < text.Length() && next < remembered.size(); ++i) {
        if (text[i] != '^') continue;
        // The nth caret of the possibly translated text takes the nth remembered letter, so a
        // translation must keep its carets in the order of the English text.
        int id = MarkerTextId(remembered[next++]);
        if (id == 0) continue;
        String8 word = GetLangText(id);
        text.Delete(i, 1);
        text.Insert(i, word.Text());
        // Moves to the last character of the inserted word, so that its own characters are not
        // scanned: a five-letter word at 0 sets i to 4 and the loop goes on at 5.
        i += word.Length() - 1;
    }
}

void ScanCommentText(const String8& text, int boardSize, bool bRow, const ViewData* labels, List* points,
                     String8* out) {
    // Clearing out would wipe the input when both are the same string, so the scan runs on a copy.
    if (out == &text) {
        const String8 source(text);
        ScanCommentText(source, boardSize, bRow, labels, points, out);
        return;
    }
    if (out) out->Clear();
    String8 token;
    // The terminating zero closes the last token.
    for (int i = 0; i <= text.Length(); ++i) {
        char c = i < text.Length() ? text[i] : 0;
        if (!IsTokenDelimiter(c)) {
            token.AppendChar(c);
            continue;
        }
        bool replaced = false;
        if (!token.IsEmpty()) {
            Point p = TokenPoint(token, boardSize, bRow);
            if (p != kNullPoint) {
                if (points && !points->Contains(p)) points->Append(p);
                String8 label;
                if (out && labels && labels->GetLabelTextAt(p, label)) {
                    label.RemoveChar('?');
                    label.RemoveChar('!');
                    // A label made up only of "?" and "!" is empty by now, and the token is then
                    // kept.
                    replaced = !label.IsEmpty();
                    out->Append(label);
                }
            }
        }
        if (out) {
            if (!replaced) out->Append(token);
            // Delimiters are copied unchanged, except the terminating zero. With label "A" at D4,
            // "See D4, then" becomes "See A, then".
            if (c != 0) out->AppendChar(c);
        }
        token.Clear();
    }
}
