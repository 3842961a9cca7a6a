// The typographic pass: quotes of each language, apostrophes, dashes, ellipses, spaces
// and line breaks, and runs that keep covering their characters through every change.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "book/paragraph_test_support.h"
#include "core/book/paragraph.h"
#include "core/settings/language.h"

namespace {

using namespace Book;

// One row of the table. The source becomes a Paragraph, SetTypographicPunctuation runs once on it
// with the row's language and lineBreakCodes, and the result must equal text. A row that leaves
// out the last field gets true, so a br tag or a written backslash n in it counts as a line break.
struct TypographyCase {
    const char* name;
    int language;
    const char* source;
    const char* text;
    bool lineBreakCodes = true;  // off for text from outside the book
};

// Neighbouring rows mark where a rule stops: three hyphens become one em dash but four stay as
// they are, and three spaces lose just one, so two remain. Of four dots the first stays a dot and
// the other three become the ellipsis.
const TypographyCase kTypography[] = {
    {"English quotes", kLanguageEnglish, "say \"hi\" now", "say \u201Chi\u201D now"},
    {"quote at the start", kLanguageEnglish, "\"hi\" now", "\u201Chi\u201D now"},
    {"German quotes", kLanguageGerman, "say \"hi\" now", "say \u201Ehi\u201C now"},
    {"Spanish quotes", kLanguageSpanish, "say \"hi\" now", "say \u00ABhi\u00BB now"},
    {"French quotes", kLanguageFrench, "say \"hi\" now", "say \u00AB hi \u00BB now"},
    {"apostrophe", kLanguageEnglish, "don't", "don\u2019t"},
    {"single quotes", kLanguageEnglish, "'quoted' word", "\u2018quoted\u2019 word"},
    {"hyphen between digits", kLanguageEnglish, "3-5", "3\u20135"},
    {"hyphen between spaces", kLanguageEnglish, "a - b", "a \u2013 b"},
    {"two hyphens between spaces", kLanguageEnglish, "a -- b", "a \u2013 b"},
    {"three hyphens", kLanguageEnglish, "a---b", "a\u2014b"},
    {"four hyphens stay", kLanguageEnglish, "a----b", "a----b"},
    {"hyphen in a word stays", kLanguageEnglish, "well-known", "well-known"},
    {"dots at the start", kLanguageEnglish, "...word", "\u2026 word"},
    {"dots at the end", kLanguageEnglish, "end...", "end \u2026"},
    {"dots inside", kLanguageEnglish, "a...b", "a\u2026b"},
    {"spaced dots", kLanguageEnglish, "a . . . b", "a \u2026 b"},
    {"four dots", kLanguageEnglish, "a....b", "a.\u2026b"},
    {"two spaces", kLanguageEnglish, "a  b", "a b"},
    {"three spaces lose one", kLanguageEnglish, "a   b", "a  b"},
    {"br tag", kLanguageEnglish, "a<br>b", "a\u2028b"},
    {"br tag with slash and line feed", kLanguageEnglish, "a<br />\nb", "a\u2028b"},
    {"line feed", kLanguageEnglish, "a\nb", "a\u2028b"},
    {"carriage return", kLanguageEnglish, "a\rb", "a\u2028b"},
    {"backslash n", kLanguageEnglish, "a\\nb", "a\u2028b"},
    {"other tag stays", kLanguageEnglish, "a<b>c", "a<b>c"},
    {"outside text: backslash n stays", kLanguageEnglish, "C:\\new", "C:\\new", false},
    {"outside text: br tags stay", kLanguageEnglish, "a<br>b<br />c", "a<br>b<br />c", false},
    {"outside text: a line feed still breaks", kLanguageEnglish, "a\nb", "a\u2028b", false},
};

TEST(ParagraphTypography, Cases) {
    for (const auto& c : kTypography) {
        SCOPED_TRACE(c.name);
        Paragraph paragraph(String8(c.source));
        paragraph.SetTypographicPunctuation(c.language, c.lineBreakCodes);
        EXPECT_STREQ(paragraph.Text().Text(), c.text);
    }
}

// ParseMarkup goes first: it takes out the asterisks and leaves a bold run over "say". The
// replacements after it all lie behind index 3, so they may change the length of the text but not
// the range [0,3).
TEST(ParagraphTypography, RunsFollowReplacements) {
    Paragraph paragraph(String8("**say** \"hi\"  --  ok..."));
    paragraph.ParseMarkup(nullptr, nullptr);
    paragraph.SetTypographicPunctuation(kLanguageFrench);
    EXPECT_STREQ(paragraph.Text().Text(), "say \u00AB hi \u00BB \u2013 ok \u2026");
    EXPECT_EQ(paragraph_test::RunsText(paragraph), "B[0,3)");
}

// Random texts of the characters the pass looks at, one point run over each character:
// afterwards the runs still tile the text in order, and each letter keeps its own run.
TEST(ParagraphTypography, RunsKeepCoveringTheirCharacters) {
    // Some characters only matter together: "<", "b", "r", "/" and ">" can form a br tag, and a
    // backslash before "n" a line break code.
    const char alphabet[] = "\"'-. <br>/\n\\nx5";
    // The seed is fixed, so a failing text comes up again on the next run.
    std::mt19937 random(61);
    int replaced = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string source;
        // Lengths go from 0 to 29. An empty text gets no runs, and the checks below then compare 0
        // with 0.
        const int length = int(random() % 30);
        for (int k = 0; k < length; ++k) source += alphabet[random() % (sizeof(alphabet) - 1)];
        String8 text(source.c_str());
        Paragraph paragraph(text, {});
        // The point is the index in the source, which identifies the run afterwards. The alphabet
        // is ASCII, so byte and code point indexes agree.
        for (int k = 0; k < length; ++k) paragraph.AddRun(new TextRunWithPoint(k, k + 1, k));
        const int language = round % 3 == 0 ? kLanguageFrench : (round % 3 == 1 ? kLanguageGerman : kLanguageEnglish);
        paragraph.SetTypographicPunctuation(language);
        SCOPED_TRACE(source);
        const std::vector<uint64_t> result = CodePointsOf(paragraph.Text());
        // Counts only texts whose length changed; a quote swapped for one curly quote does not
        // show here.
        if (int(result.size()) != length) ++replaced;
        ASSERT_EQ(int(paragraph.Runs().size()), length);
        // The end of the run before. Each run must start exactly there, which rules out gaps and
        // overlaps; a run whose character was dropped may be empty.
        int at = 0;
        for (int k = 0; k < length; ++k) {
            const auto* run = dynamic_cast<const TextRunWithPoint*>(paragraph.Runs()[size_t(k)]);
            ASSERT_NE(run, nullptr);
            ASSERT_EQ(run->point, k);
            ASSERT_EQ(run->start, at);
            ASSERT_GE(run->end, run->start);
            at = run->end;
            if (source[size_t(k)] == 'x') {
                ASSERT_EQ(run->end - run->start, 1);
                ASSERT_EQ(result[size_t(run->start)], uint64_t('x'));
            }
        }
        // The last run has to reach the end of the text, or characters there would belong to no
        // run.
        ASSERT_EQ(at, int(result.size()));
    }
    // Without this the test would also pass if the pass changed nothing.
    EXPECT_GT(replaced, 100);
}

}  // namespace
