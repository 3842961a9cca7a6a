/*
 * Exercises regex-driven editing of text and the conversion of thrown exceptions into error
 * values. The string scanner is run from UTF-8 text through a pattern to the rewritten text and
 * its edited flag, while the generic scanner runs over a small styled text whose handler receives
 * a range and may replace it. Ranges handed out after an edit already include the length change of
 * earlier edits, so a handler can index the current text directly. Tests that provoke an invalid
 * pattern capture standard output, because the error is reported there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/exception_catcher.h"
#include "core/base/regex_scanner.h"

namespace {

// A styled text for the scanner: plain UTF-16 with one style letter per code unit.
struct StyledText {
    std::u16string plain;
    std::string styles;

    // The initialisers run in declaration order, so plain is filled before styles asks for its
    // size. Swapping the two fields would read plain before it is constructed.
    StyledText(std::u16string p, char style) : plain(std::move(p)), styles(plain.size(), style) {}
    std::u16string PlainText() const { return plain; }
    // The same range is replaced in both strings, which keeps one style letter per code unit as
    // long as the piece has equally long strings. Location and length count UTF-16 units and must
    // lie inside the current text.
    void Replace(int32_t location, int32_t length, const StyledText& piece) {
        plain.replace(size_t(location), size_t(length), piece.plain);
        styles.replace(size_t(location), size_t(length), piece.styles);
    }
};

// Runs one replacement on a fresh scanner, so no offset or flag carries over between cases. The
// edited pointer may be null when the caller needs just the text.
std::string Replaced(const char* text, const char* pattern, uint32_t options, const char* replacement,
                     bool* edited = nullptr) {
    RegexStringScanner scanner{String8(text)};
    scanner.replaceMatches(String8(pattern), options, String8(replacement));
    if (edited) *edited = scanner.edited;
    return scanner.GetText().Text();
}

}  // namespace

TEST(RegexStringScanner, ReplaceMatches) {
    struct Case {
        const char* name;
        const char* text;
        const char* pattern;
        uint32_t options;
        const char* replacement;
        const char* expected;
        bool edited;
    };
    // Matches are found in the original text and applied to the changing one. In "aaa-b-aaa" the
    // second match starts at 6, but the first replacement shortened the text by 2, so it must be
    // applied at 4 to give "z-b-z". With a group in the pattern, group 1 alone is replaced:
    // "=(\\w+)" keeps the equals sign.
    const Case cases[] = {
        {"no match leaves the text", "= D4", "#.*$", kRegexDotMatchesLineSeparators, "", "= D4", false},
        {"no group: the whole match goes", "= D4 # comment", "#.*$", kRegexDotMatchesLineSeparators, "", "= D4 ", true},
        {"group 1 is replaced", "key=value; k2=v2", "=(\\w+)", kRegexDotMatchesLineSeparators, "X", "key=X; k2=X",
         true},
        {"a later match moves by the change", "aaa-b-aaa", "a+", kRegexDotMatchesLineSeparators, "z", "z-b-z", true},
        {"a longer replacement moves right", "x.y.z", "\\.", kRegexDotMatchesLineSeparators, "::", "x::y::z", true},
        {"dot crosses lines with option 8", "a#1\nb\nc", "#.*$", kRegexDotMatchesLineSeparators, "", "a", true},
        {"ranges count UTF-16 units", "\xF0\x9F\x98\x80" "ab\xF0\x9F\x98\x80" "ab", "b", kRegexDotMatchesLineSeparators,
         "\xE7\xA2\x81", "\xF0\x9F\x98\x80" "a\xE7\xA2\x81\xF0\x9F\x98\x80" "a\xE7\xA2\x81", true},
        {"an optional group that took no part is left", "ab", "a(x)?", kRegexDotMatchesLineSeparators, "Q", "ab",
         false},
        {"case-insensitive option", "Pass PASS", "pass", kRegexCaseInsensitive, "p", "p p", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected flag, so the check below fails if the helper
        // never writes it.
        bool edited = !c.edited;
        EXPECT_EQ(Replaced(c.text, c.pattern, c.options, c.replacement, &edited), c.expected);
        EXPECT_EQ(edited, c.edited);
    }
}

TEST(RegexStringScanner, DefaultCompilesWithDotMatchingLineBreaks) {
    // The overload without options is used here. The match must run from "#" over the line break
    // to the end, leaving "x"; if the dot stopped at the break, "\nb" would survive.
    RegexStringScanner scanner{String8("x#a\nb")};
    scanner.replaceMatches(String8("#.*"), String8());
    EXPECT_STREQ(scanner.GetText().Text(), "x");
}

TEST(RegexStringScanner, InvalidPatternPrintsAndChangesNothing) {
    struct Case {
        const char* pattern;
        const char* description;
    };
    // Each pattern is broken in a different way, so the expected description also shows that the
    // specific cause is reported.
    const Case kCases[] = {
        {"(ab", "parentheses do not match"},
        {"[ab", "missing closing bracket of a set"},
        {"a{3,1}", "in {min,max}, max is less than min"},
        {"(a)\\2", "back-reference to a group that does not exist"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pattern);
        testing::internal::CaptureStdout();
        RegexStringScanner scanner{String8("abc")};
        scanner.replaceMatches(String8(c.pattern), String8("x"));
        std::string printed = testing::internal::GetCapturedStdout();
        std::string start = std::string("invalid regex ") + c.pattern + ": " + c.description;
        // Searching backwards from position 0 can succeed only at position 0, so this is a prefix
        // test. Whatever follows the description, such as a position, is left open.
        EXPECT_EQ(printed.rfind(start, 0), 0u) << printed;
        EXPECT_EQ(printed.find("U_REGEX"), std::string::npos) << "a description, not the engine's code name";
        EXPECT_EQ(printed.back(), '\n');
        EXPECT_FALSE(scanner.edited);
        EXPECT_STREQ(scanner.GetText().Text(), "abc");
    }
}

TEST(StripLineComments, KeepsTheLinesAfterAComment) {
    struct Case {
        const char* text;
        const char* expected;
        bool changed;
    };
    // The comment goes but its line ending stays, including both bytes of "\r\n". A line holding
    // nothing but a comment therefore becomes an empty line, and the line count does not change.
    const Case cases[] = {
        {"= D4 # c\nQ16", "= D4 \nQ16", true},
        {"= D4\r\n# all\r\nQ16 # two\n", "= D4\r\n\r\nQ16 \n", true},
        {"= C3", "= C3", false},
        {"#", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        String8 text(c.text);
        EXPECT_EQ(StripLineComments(text), c.changed);
        EXPECT_STREQ(text.Text(), c.expected);
    }
}

TEST(RegexScanner, HandlerRewritesThroughReplaceRange) {
    RegexScanner<StyledText> scanner(StyledText(u"see *bold* and *more* here", 'n'));
    std::vector<RegexRange> seen;
    scanner.forEachMatch(String8("\\*[^*]+\\*"), [&](RegexRange range) {
        // The range must be used against scanner.text as it is now, since earlier calls of this
        // handler have already shortened it.
        seen.push_back(range);
        // Drop the two stars and style the word.
        std::u16string word = scanner.text.plain.substr(size_t(range.location + 1), size_t(range.length - 2));
        // Replacing through the scanner, not through the text itself, lets it record the change:
        // six units become four, so offset drops by 2.
        scanner.replaceRange(range, StyledText(word, 'b'));
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (RegexRange{4, 6}));
    EXPECT_EQ(seen[1], (RegexRange{13, 6}));  // 15 in the original text, moved left by the two stars
    EXPECT_EQ(scanner.text.plain, u"see bold and more here");
    EXPECT_EQ(scanner.text.styles, "nnnnbbbbnnnnnbbbbnnnnn");
    // Two matches, each shortened by 2 units, add up to -4.
    EXPECT_EQ(scanner.offset, -4);
}

TEST(RegexScanner, NoMatchNeverCallsTheHandler) {
    RegexScanner<StyledText> scanner(StyledText(u"plain", 'n'));
    int calls = 0;
    scanner.forEachMatch(String8("\\*"), [&](RegexRange) { ++calls; });
    EXPECT_EQ(calls, 0);
    testing::internal::CaptureStdout();
    // A pattern that fails to compile must behave like one without matches as far as the handler
    // is concerned, so the same counter is checked again.
    scanner.forEachMatch(String8("[unclosed"), [&](RegexRange) { ++calls; });
    EXPECT_NE(testing::internal::GetCapturedStdout().find("invalid regex [unclosed: "), std::string::npos);
    EXPECT_EQ(calls, 0);
}

TEST(RegexScanner, DotMatchesAcrossLines) {
    RegexScanner<StyledText> scanner(StyledText(u"<a\nb>", 'n'));
    std::vector<RegexRange> seen;
    scanner.forEachMatch(String8("<.*>"), [&](RegexRange range) { seen.push_back(range); });
    // One match of 5 units, with the line break counted as one of them.
    EXPECT_EQ(seen, (std::vector<RegexRange>{{0, 5}}));
}

TEST(ExceptionCatcher, TurnsExceptionsIntoErrors) {
    ExceptionError error;
    // The marker text shows that a call that does not throw leaves the error as it was.
    error.domain.AssignText("untouched");
    EXPECT_TRUE(ExceptionCatcher::catchException([] {}, &error));
    EXPECT_STREQ(error.domain.Text(), "untouched");

    EXPECT_FALSE(ExceptionCatcher::catchException([] { throw std::runtime_error("launch failed"); }, &error));
    EXPECT_STREQ(error.domain.Text(), "std::runtime_error");
    EXPECT_STREQ(error.userInfo.Text(), "launch failed");
    EXPECT_EQ(error.code, 0);

    // An int has no message to pass on, so the domain gets a fixed text and userInfo must be
    // emptied; otherwise "launch failed" from the previous call would remain.
    EXPECT_FALSE(ExceptionCatcher::catchException([] { throw 42; }, &error));
    EXPECT_STREQ(error.domain.Text(), "unknown exception");
    EXPECT_TRUE(error.userInfo.IsEmpty());

    // The error argument is optional: with null the exception is still caught and reported by the
    // false result.
    EXPECT_FALSE(ExceptionCatcher::catchException([] { throw std::logic_error("no out-value"); }, nullptr));
}
