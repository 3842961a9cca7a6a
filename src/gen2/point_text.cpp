/*
 * Writes points as vertices or letter pairs and reads such texts back. A board point is (row - 1)
 * * 20 + column, both from 1 with row 1 at the top, while vertex numbers count from the bottom and
 * so need the board size. The reader chooses a form from the first two scalars and the fixed
 * words.
 */
#include "gen2/point_text.h"

#include <unicode/utf8.h>

#include <vector>

namespace Gen2 {

namespace {

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isLowerLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Expects an ASCII letter, which callers check first; other input gives a meaningless number.
int placeInAlphabet(char32_t c) { return isLowerLetter(c) ? int(c - U'a') + 1 : int(c - U'A') + 1; }

// The first three scalars are all the reader looks at; malformed bytes read as U+FFFD.
std::vector<char32_t> leadingScalars(std::string_view text, size_t wanted) {
    std::vector<char32_t> scalars;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    int32_t i = 0;
    while (i < length && scalars.size() < wanted) {
        UChar32 c = 0;
        // Moves i past at least one byte even when the bytes are malformed, so the loop ends.
        U8_NEXT(bytes, i, length, c);
        scalars.push_back(c < 0 ? U'\uFFFD' : char32_t(c));
    }
    return scalars;
}

}  // namespace

char columnLetter(int column, bool upperCase) {
    const char first = upperCase ? 'A' : 'a';
    // Column 8 is H and column 9 skips to J, so column 19 is T.
    return char(first + column - 1 + (column > 8 ? 1 : 0));
}

std::string gtpVertexText(GoPoint point, int boardSize, bool upperCase) {
    if (point == passPoint) return upperCase ? "PASS" : "pass";
    std::string text(1, columnLetter(int(point.pt % 20), upperCase));
    // On 19 lines point 64 is column 4 with 64 / 20 = 3, hence D16.
    text += std::to_string(boardSize - point.pt / 20);
    return text;
}

std::string pointLetters(GoPoint point) {
    if (point == passPoint) return {};
    const int64_t column = point.pt % 20;
    const int64_t row = point.pt / 20 + 1;
    return {char('a' + column - 1), char('a' + row - 1)};
}

std::optional<GoPoint> parseMoveText(std::string_view text, int boardSize) {
    const std::vector<char32_t> s = leadingScalars(text, 3);
    if (s.size() < 2) return std::nullopt;
    int column = 0;
    int row = 0;
    if (isDigit(s[1]) && isAsciiLetter(s[0])) {
        column = placeInAlphabet(s[0]);
        if (column > 8) --column;
        int number = int(s[1] - U'0');
        if (s.size() >= 3 && isDigit(s[2])) number = 10 * number + int(s[2] - U'0');
        // For "q16" on 19 lines, q is letter 17 and so column 16, the row is 19 - 16 + 1 = 4, and
        // the point is 76.
        row = boardSize - number + 1;
    } else if (text == "tt" || text == "pass") {
        // The words must come before the letter pairs: "pass" would otherwise read as column 16,
        // row 1.
        return passPoint;
    } else if (text == "tenuki") {
        return tenukiPoint;
    } else if (text == "resign") {
        return resignPoint;
    } else if (isLowerLetter(s[0]) && isLowerLetter(s[1])) {
        column = placeInAlphabet(s[0]);
        row = placeInAlphabet(s[1]);
    } else {
        return std::nullopt;
    }
    if (column < 1 || column > 19 || row < 1 || row > 19) return std::nullopt;
    return GoPoint((row - 1) * 20 + column);
}

// A pass leaves just the colour and its trailing space, since its letters are empty.
std::string GoMove::description() const {
    std::string text = player == BlackWhite::black ? "B " : "W ";
    return text + pointLetters(point);
}

}  // namespace Gen2
