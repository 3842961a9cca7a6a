/*
 * Finds the matches of a regular expression with ICU and replaces them in UTF-16 text. Patterns
 * and texts come in as UTF-8 and are converted first, because ICU gives its positions in UTF-16
 * units and std::u16string is indexed by the same units. FindRegexMatches collects the ranges of
 * the matches before anything is changed; replaceMatches then walks them in order and shifts each
 * by the running offset. StripLineComments takes this path and converts back to UTF-8 only after
 * an edit.
 */
#include "core/base/regex_scanner.h"

#include <unicode/errorcode.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Maps each option bit to ICU's flag, since the two number their flags differently:
// kRegexCaseInsensitive | kRegexDotMatchesLineSeparators, 1 + 8, becomes UREGEX_CASE_INSENSITIVE |
// UREGEX_DOTALL, 2 + 32. Bits without an entry are dropped.
uint32_t IcuFlags(uint32_t options) {
    struct Flag {
        uint32_t option;
        uint32_t icu;
    };
    static constexpr Flag kFlags[] = {
        {kRegexCaseInsensitive, UREGEX_CASE_INSENSITIVE},
        {kRegexAllowCommentsAndWhitespace, UREGEX_COMMENTS},
        {kRegexIgnoreMetacharacters, UREGEX_LITERAL},
        {kRegexDotMatchesLineSeparators, UREGEX_DOTALL},
        {kRegexAnchorsMatchLines, UREGEX_MULTILINE},
        {kRegexUseUnixLineSeparators, UREGEX_UNIX_LINES},
        {kRegexUseUnicodeWordBoundaries, UREGEX_UWORD},
    };
    uint32_t flags = 0;
    for (const Flag& f : kFlags) {
        if (options & f.option) flags |= f.icu;
    }
    return flags;
}

icu::UnicodeString ToUnicode(const String8& text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.Text(), text.Length()));
}

// ICU's end is exclusive, so a match from 3 to 7 gives {3, 4}. A group that took no part has start
// -1 and yields the default range, as does a failed status.
RegexRange RangeOf(icu::RegexMatcher& matcher, int group, UErrorCode& status) {
    int32_t start = matcher.start(group, status);
    int32_t end = matcher.end(group, status);
    if (U_FAILURE(status) || start < 0) return RegexRange{};
    return RegexRange{start, end - start};
}

}  // namespace

std::string RegexErrorDescription(int code, int offset) {
    static const struct {
        UErrorCode code;
        const char* text;
    } kDescriptions[] = {
        {U_REGEX_INTERNAL_ERROR, "internal error of the regular expression engine"},
        {U_REGEX_RULE_SYNTAX, "syntax error"},
        {U_REGEX_INVALID_STATE, "the matcher is in an invalid state"},
        {U_REGEX_BAD_ESCAPE_SEQUENCE, "unrecognised backslash escape sequence"},
        {U_REGEX_PROPERTY_SYNTAX, "incorrect Unicode property"},
        {U_REGEX_UNIMPLEMENTED, "feature not supported"},
        {U_REGEX_MISMATCHED_PAREN, "parentheses do not match"},
        {U_REGEX_NUMBER_TOO_BIG, "decimal number too large"},
        {U_REGEX_BAD_INTERVAL, "error in a {min,max} interval"},
        {U_REGEX_MAX_LT_MIN, "in {min,max}, max is less than min"},
        {U_REGEX_INVALID_BACK_REF, "back-reference to a group that does not exist"},
        {U_REGEX_INVALID_FLAG, "invalid match flags"},
        {U_REGEX_LOOK_BEHIND_LIMIT, "a look-behind pattern must have a bounded length"},
        {U_REGEX_SET_CONTAINS_STRING, "a set cannot contain strings"},
        {U_REGEX_MISSING_CLOSE_BRACKET, "missing closing bracket of a set"},
        {U_REGEX_INVALID_RANGE, "in a range [x-y], x is greater than y"},
        {U_REGEX_STACK_OVERFLOW, "backtrack stack overflow"},
        {U_REGEX_TIME_OUT, "matching took too long"},
        {U_REGEX_STOPPED_BY_CALLER, "matching stopped"},
        {U_REGEX_PATTERN_TOO_BIG, "pattern too large or complex"},
        {U_REGEX_INVALID_CAPTURE_GROUP_NAME, "invalid capture group name"},
    };
    std::string text = "the pattern cannot be compiled";
    for (const auto& entry : kDescriptions) {
        if (entry.code == code) {
            text = entry.text;
            break;
        }
    }
    // The offset counts from 0 and the message from 1: offset 4 reads "(at character 5)".
    if (offset >= 0) text += " (at character " + std::to_string(offset + 1) + ")";
    return text;
}

std::u16string ToUTF16String(const String8& text) {
    icu::UnicodeString unicode = ToUnicode(text);
    return std::u16string(unicode.getBuffer(), size_t(unicode.length()));
}

String8 FromUTF16String(const std::u16string& text) {
    icu::UnicodeString unicode(text.data(), int32_t(text.size()));
    std::string utf8;
    unicode.toUTF8String(utf8);
    String8 out;
    out.AssignChars(utf8.data(), int(utf8.size()));
    return out;
}

bool FindRegexMatches(const String8& pattern, uint32_t options, const std::u16string& text,
                      std::vector<RegexMatch>& matches) {
    matches.clear();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(ToUnicode(pattern), IcuFlags(options), parseError, status));
    if (U_FAILURE(status) || !compiled) {
        // The engine's code names (U_REGEX_MISMATCHED_PAREN) mean nothing to a user.
        std::string description = RegexErrorDescription(status, parseError.offset);
        std::printf("invalid regex %s: %s\n", pattern.Text(), description.c_str());
        std::fflush(stdout);
        return false;
    }
    // The matcher reads the text in place; the text outlives the scan.
    icu::UnicodeString input(false, text.data(), int32_t(text.size()));
    // The matcher keeps references to compiled and input, so both are declared before it and
    // destroyed after it.
    std::unique_ptr<icu::RegexMatcher> found(compiled->matcher(input, status));
    if (U_FAILURE(status) || !found) return false;
    icu::RegexMatcher& matcher = *found;
    bool hasGroup = matcher.groupCount() >= 1;
    // An error while searching also ends the loop; the matches found before it stay in the result.
    while (matcher.find(status) && U_SUCCESS(status)) {
        RegexMatch match;
        match.patternHasGroup = hasGroup;
        // ICU calls return at once when status already holds a failure, so one test after both
        // ranges is enough.
        match.whole = RangeOf(matcher, 0, status);
        if (hasGroup) match.group1 = RangeOf(matcher, 1, status);
        if (U_FAILURE(status)) break;
        matches.push_back(match);
    }
    return true;
}

void RegexStringScanner::replaceMatches(const String8& pattern, const String8& replacement) {
    replaceMatches(pattern, kRegexDotMatchesLineSeparators, replacement);
}

// The search ends before the first edit because ICU reads text in place. The ranges therefore
// refer to the unedited text: replacing "a" by "bb" in "aXa" gives ranges at 0 and 2, the first
// edit sets offset to 1, and the second goes in at 2 + 1 = 3. The replacement is inserted
// literally, so "$1" has no special meaning.
void RegexStringScanner::replaceMatches(const String8& pattern, uint32_t options, const String8& replacement) {
    std::vector<RegexMatch> matches;
    if (!FindRegexMatches(pattern, options, text, matches)) return;
    std::u16string piece = ToUTF16String(replacement);
    offset = 0;
    for (const RegexMatch& match : matches) {
        // A pattern with a group replaces the group; a group that took no part is left alone.
        if (match.patternHasGroup && match.group1.location < 0) continue;
        RegexRange range = match.patternHasGroup ? match.group1 : match.whole;
        text.replace(size_t(range.location + offset), size_t(range.length), piece);
        offset += int64_t(piece.size()) - range.length;
        edited = true;
    }
}

bool StripLineComments(String8& text) {
    if (text.FindChar('#') < 0) return false;
    RegexStringScanner scanner(text);
    // The dot must stop at line separators here, so the options are passed explicitly: the
    // two-argument form would let ".*" run on to the end of the text.
    scanner.replaceMatches(String8("#.*$"), kRegexAnchorsMatchLines, String8());
    if (!scanner.edited) return false;
    text = scanner.GetText();
    return true;
}
