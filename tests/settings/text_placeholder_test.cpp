/*
 * Checks how a short placeholder name becomes a text: first the mapping from name to text id and
 * colour, then the full resolution, which reads the translator for ordinary names and the system
 * hooks for the product name and version.
 */
#include <gtest/gtest.h>

#include "core/settings/text_lookup.h"
#include "support/recording_hooks.h"
#include "support/scoped_translator.h"

// A leading b sets colour 1 and a leading w colour 2, while ^ leaves the colour alone; the rest
// selects the id, so "bta", "wta" and "^ta" all give 3615. "ta" without a prefix and "xta" with an
// unknown one give 0. In "bzz" the colour is set although no id is found.
TEST(PlaceholderTextId, NamesAndColourPrefixes) {
    struct Row { const char* name; int id; int color; };
    // The colour starts at 9 so that an unchanged colour shows.
    const Row rows[] = {
        {"Answer", 448, 9},  {"Problem", 376, 9}, {"Solution", 447, 9}, {"os", 3668, 9},
        {"sn", 3699, 9},     {"fe", 3684, 9},     {"ko", 3645, 9},      {"ok", 3647, 9},
        {"se", 3666, 9},     {"bta", 3615, 1},    {"wta", 3615, 2},     {"^ta", 3615, 9},
        {"btp", 3600, 1},    {"widdk", 3659, 2},  {"^wi", 3631, 9},     {"btwf", 3609, 1},
        {"bzz", 0, 1},       {"w", 0, 2},         {"answer", 0, 9},     {"xta", 0, 9},
        {"ta", 0, 9},        {"", 0, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int color = 9;
        EXPECT_EQ(PlaceholderTextId(String8(r.name), color), r.id);
        EXPECT_EQ(color, r.color);
    }
}

TEST(ResolveTextPlaceholder, TextsProductAndVersion) {
    ScopedTranslator t;
    RecordingSystemHooks hooks;
    t->SetText(448, String8("Answer"), kLanguageEnglish);
    t->SetText(448, String8("Antwort"), kLanguageGerman);
    int color = 0;
    // Old content must be replaced on success and emptied on failure.
    String8 out("old");
    EXPECT_TRUE(ResolveTextPlaceholder(String8("Answer"), kLanguageGerman, color, out));
    EXPECT_STREQ(out.Text(), "Antwort");
    // The current language is English here, so the German text must not appear.
    EXPECT_TRUE(ResolveTextPlaceholder(String8("Answer"), kLanguageCurrent, color, out));
    EXPECT_STREQ(out.Text(), "Answer");

    EXPECT_TRUE(ResolveTextPlaceholder(String8("app"), kLanguageEnglish, color, out));
    String8 product;
    hooks.GetProductName(product);
    EXPECT_EQ(out, product);

    hooks.version = "2.1.0";
    EXPECT_TRUE(ResolveTextPlaceholder(String8("ver"), kLanguageEnglish, color, out));
    EXPECT_STREQ(out.Text(), "2.1.0");
    // A fourth part in the version number adds the suffix; three parts are shown unchanged.
    hooks.version = "2.1.0.3";
    EXPECT_TRUE(ResolveTextPlaceholder(String8("ver"), kLanguageEnglish, color, out));
    EXPECT_TRUE(out.EndsWith(" (Beta)", true)) << out.Text();

    EXPECT_FALSE(ResolveTextPlaceholder(String8("nothing"), kLanguageEnglish, color, out));
    EXPECT_TRUE(out.IsEmpty());
    // Even a failed lookup passes on the colour from the prefix, here 1 instead of 0.
    EXPECT_FALSE(ResolveTextPlaceholder(String8("bzz"), kLanguageEnglish, color, out));
    EXPECT_EQ(color, 1);
}
