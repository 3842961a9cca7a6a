/*
 * Checks the rewriting of plain text into typographic text: quotes by language, dashes, ellipses,
 * spaces, line breaks and emphasis markers. ApplyTypography edits the String8 in place and returns
 * a flag, and the main table fixes both for every input. The other two tests cover the quote marks
 * appended on their own and JoinLines, which flattens a text to a single line.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/string8.h"
#include "core/settings/language_ids.h"

namespace {

struct TypoCase {
    const char* name;
    int language;
    const char* input;
    const char* expected;
    // The flag is not the same as "the text changed". Doubled emphasis markers and a converted CR
    // return false although the text differs, while a single space at the end returns true
    // although it stays as it was.
    bool result;
};

// A macro rather than a constant, so that it joins the neighbouring literals at compile time, as
// in "a" LS "b".
#define LS "\u2028"

// Rows that end in "stay" mark the limits of a rule. Emphasis is doubled only where the same
// marker stands on both sides of an unhyphenated word and no letter touches the pair from outside.
// For dots, the last three of a run form the ellipsis, so "ab...." keeps one dot. Apostrophes open
// a quotation only if the closing one is on the same line; otherwise both become ’.
const TypoCase kTypography[] = {
    {"empty text", kLanguageEnglish, "", "", false},
    {"English double quotes", kLanguageEnglish, "He said \"hi\" now", "He said “hi” now", true},
    {"French double quotes", kLanguageFrench, "Il dit \"oui\" ici", "Il dit « oui » ici", true},
    {"German double quotes", kLanguageGerman, "Er sagt \"ja\" hier", "Er sagt „ja“ hier", true},
    {"Spanish double quotes", kLanguageSpanish, "Dijo \"hola\"", "Dijo «hola»", true},
    {"Japanese uses the English marks", kLanguageJapanese, "\"x\"", "“x”", true},
    {"quote at the start opens", kLanguageEnglish, "\"Go\" is", "“Go” is", true},
    {"quote after a line break opens", kLanguageEnglish, "a\n\"b\"", "a\n“b”", true},
    {"apostrophe between letters", kLanguageEnglish, "don't", "don’t", true},
    {"word framed by apostrophes", kLanguageEnglish, "say 'hi' now", "say ‘hi’ now", true},
    {"apostrophes across a line break", kLanguageEnglish, "x 'a\nb' y", "x ’a\nb’ y", true},
    {"hyphen between digits", kLanguageEnglish, "1-2", "1–2", true},
    {"hyphen between spaces", kLanguageEnglish, "a - b", "a – b", true},
    {"two hyphens", kLanguageEnglish, "a--b", "a–b", true},
    {"three hyphens", kLanguageEnglish, "a---b", "a—b", true},
    {"four hyphens stay", kLanguageEnglish, "a----b", "a----b", false},
    {"hyphenated word stays", kLanguageEnglish, "well-known", "well-known", false},
    {"ellipsis at the end", kLanguageEnglish, "wait...", "wait …", true},
    {"ellipsis between letters", kLanguageEnglish, "a...b", "a…b", true},
    {"ellipsis at the start", kLanguageEnglish, "...and", "… and", true},
    {"only an ellipsis", kLanguageEnglish, "...", "… ", true},
    {"four dots at the end", kLanguageEnglish, "ab....", "ab. …", true},
    {"spaced dots", kLanguageEnglish, "wait. . .", "wait …", true},
    {"two spaces become one", kLanguageEnglish, "a  b", "a b", true},
    {"three spaces become two", kLanguageEnglish, "a   b", "a  b", true},
    {"leading spaces stay", kLanguageEnglish, "  a", "  a", false},
    {"single space at the end counts", kLanguageEnglish, "a ", "a ", true},
    {"CR alone does not count", kLanguageEnglish, "a\rb", "a" LS "b", false},
    {"backslash-n escape", kLanguageEnglish, "a\\nb", "a" LS "b", false},
    {"br tag", kLanguageEnglish, "a<br>b", "a" LS "b", true},
    {"br tag with slash", kLanguageEnglish, "a<br />b", "a" LS "b", true},
    {"br tag eats the LF after it", kLanguageEnglish, "a<br>\nb", "a" LS "b", true},
    {"other tag stays", kLanguageEnglish, "a<b>c", "a<b>c", false},
    {"asterisk emphasis doubled", kLanguageEnglish, "a *word* b", "a **word** b", false},
    {"underscore emphasis doubled", kLanguageEnglish, "_word_.", "__word__.", false},
    {"emphasis with digits and plus", kLanguageEnglish, "(*C++11*)", "(**C++11**)", false},
    {"doubled markers stay", kLanguageEnglish, "**word**", "**word**", false},
    {"pair after a letter stays", kLanguageEnglish, "x*word*", "x*word*", false},
    {"pair around a hyphenated word stays", kLanguageEnglish, "*ab-cd*", "*ab-cd*", false},
    {"pair followed by a letter stays", kLanguageEnglish, "*word*s", "*word*s", false},
    {"mixed markers stay", kLanguageEnglish, "*word_", "*word_", false},
};

}  // namespace

TEST(String8Typography, Rules) {
    for (const TypoCase& c : kTypography) {
        SCOPED_TRACE(c.name);
        String8 s(c.input);
        // This call changes s, so it has to run before the text is compared.
        EXPECT_EQ(s.ApplyTypography(c.language), c.result);
        EXPECT_STREQ(s.Text(), c.expected);
    }
}

TEST(String8Typography, QuotesAppendedByLanguage) {
    struct Row { int language; const char* opening; const char* closing; };
    // French marks carry a space on their inner side and the Spanish ones do not. Russian gets the
    // same marks as English.
    const Row rows[] = {
        {kLanguageFrench, "« ", " »"}, {kLanguageSpanish, "«", "»"}, {kLanguageGerman, "„", "“"},
        {kLanguageEnglish, "“", "”"},  {kLanguageRussian, "“", "”"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        // The leading "x" shows that the opening mark is appended to existing text rather than
        // replacing it.
        String8 s("x");
        s.AppendOpeningQuote(r.language);
        s.Append("y");
        s.AppendClosingQuote(r.language);
        EXPECT_EQ(std::string(s.Text()), std::string("x") + r.opening + "y" + r.closing);
    }
}

TEST(String8Typography, JoinLines) {
    struct Row { const char* input; const char* expected; };
    // A run of line breaks, together with the blanks around it, becomes one spaced en dash, so
    // "\n\n" gives a single dash. At either end of the text the run is dropped, which leaves a
    // text of nothing but white space empty. A spaced em dash is turned into an en dash as well,
    // and four spaces shrink to two.
    const Row rows[] = {
        {"First para.\n\nSecond para.", "First para. – Second para."},
        {"a \n b", "a – b"},
        {"line" LS "next", "line – next"},
        {"a\r\nb", "a – b"},
        {"  \n x \n ", "x"},
        {" \r\n\t", ""},
        {"a — b", "a – b"},
        {"a    b", "a  b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.input);
        String8 s(r.input);
        s.JoinLines();
        EXPECT_STREQ(s.Text(), r.expected);
    }
}
