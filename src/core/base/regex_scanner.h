#pragma once
// Regular-expression scanners. Both run a pattern over a text and act on every match in
// text order, keeping a running offset so that the ranges of later matches stay right
// while earlier matches change the length of the text. Ranges count UTF-16 code units.
//
// A pattern that does not compile prints "invalid regex <pattern>: <description>" on the
// standard output and changes nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/string8.h"

// Pattern options, bit for bit as the desktop platforms number them.
enum RegexOption : uint32_t {
    kRegexCaseInsensitive = 1,
    kRegexAllowCommentsAndWhitespace = 2,
    kRegexIgnoreMetacharacters = 4,
    kRegexDotMatchesLineSeparators = 8,
    kRegexAnchorsMatchLines = 16,
    kRegexUseUnixLineSeparators = 32,
    kRegexUseUnicodeWordBoundaries = 64,
};

struct RegexRange {
    int32_t location = -1;  // -1: no range (a group that took no part in the match)
    int32_t length = 0;
    bool operator==(const RegexRange&) const = default;
};

struct RegexMatch {
    RegexRange whole;
    RegexRange group1;  // location -1 when the pattern has no group or the group did not match
    bool patternHasGroup = false;
};

// All matches of the pattern over the text, in order; false (after printing the line
// above) when the pattern does not compile.
bool FindRegexMatches(const String8& pattern, uint32_t options, const std::u16string& text,
                      std::vector<RegexMatch>& matches);

std::u16string ToUTF16String(const String8& text);
String8 FromUTF16String(const std::u16string& text);
// What the engine's error code means, in words, with the character it stopped at when the
// offset is not negative.
std::string RegexErrorDescription(int code, int offset);

// Hands each match's range to a handler that may rewrite the styled text, only through
// replaceRange. StyledText offers `std::u16string PlainText() const` and
// `void Replace(int32_t location, int32_t length, const StyledText& piece)`, and a piece
// knows its UTF-16 length through `PlainText().size()`.
template <class StyledText>
class RegexScanner {
public:
    explicit RegexScanner(StyledText initial) : text(std::move(initial)) {}

    // Compiles the pattern (dot matches line separators) and calls the handler once per
    // match, with the whole match's range moved by the changes made so far.
    void forEachMatch(const String8& pattern, const std::function<void(RegexRange)>& handler) {
        std::vector<RegexMatch> matches;
        if (!FindRegexMatches(pattern, kRegexDotMatchesLineSeparators, text.PlainText(), matches)) return;
        offset = 0;
        for (const RegexMatch& match : matches) {
            RegexRange shifted = match.whole;
            shifted.location += int32_t(offset);
            handler(shifted);
        }
    }

    // Replaces the characters of the range (current positions) by the piece.
    void replaceRange(RegexRange range, const StyledText& piece) {
        text.Replace(range.location, range.length, piece);
        offset += int64_t(piece.PlainText().size()) - range.length;
    }

    StyledText text;
    int64_t offset = 0;
};

// Replaces matched ranges of a plain text by a replacement text.
class RegexStringScanner {
public:
    explicit RegexStringScanner(const String8& initial) : text(ToUTF16String(initial)) {}
    explicit RegexStringScanner(std::u16string initial) : text(std::move(initial)) {}

    // In every match replaces the range of the first capture group, or the whole match when
    // the pattern has no group, by the replacement; sets edited when anything was replaced.
    // The first form compiles with dot matching line separators.
    void replaceMatches(const String8& pattern, const String8& replacement);
    void replaceMatches(const String8& pattern, uint32_t options, const String8& replacement);

    String8 GetText() const { return FromUTF16String(text); }

    std::u16string text;
    int64_t offset = 0;
    bool edited = false;
};

// Removes every "#" comment up to the end of its own line; the lines after it stay
// ("= D4 # c\nQ16" keeps "Q16"). True when anything was removed.
bool StripLineComments(String8& text);
