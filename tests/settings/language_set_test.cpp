/*
 * Checks a set of languages kept as one 32-bit mask, where language id n is bit n. Besides the
 * plain set operations it covers the preference order, which decides the first language, the best
 * one for the user and the order of names. It also covers conversion to and from short codes such
 * as "en_de", where the order of the codes carries the first language, something the mask alone
 * cannot hold.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/settings/language_set.h"
#include "settings/language_set_of.h"
#include "support/scoped_translator.h"

// The results equal an exclusive or of the set with the mask of the supported languages. That is
// why language 5, which is not in the mask, is still there afterwards.
TEST(LanguageSet, Complement) {
    EXPECT_EQ(LanguageSet().Complement().bits, 0xB2EF1691u);
    EXPECT_EQ(SetOf({9}).Complement().bits, 0xB2EF1691u & ~(1u << 9));
    // A member outside the supported languages stays.
    EXPECT_EQ(SetOf({5}).Complement().bits, 0xB2EF1691u | (1u << 5));
    EXPECT_EQ(LanguageSet(0xB2EF1691u).Complement().bits, 0u);
}

TEST(LanguageSet, MembersAndSetOperations) {
    LanguageSet a = SetOf({9, 7});
    LanguageSet b = SetOf({7, 17});
    EXPECT_EQ(LanguageSet::MaskOf(9), 1u << 9);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(LanguageSet::CountBits(0xB2EF1691u), 17);
    EXPECT_EQ(a.Lowest(), 7);
    EXPECT_TRUE(a.Contains(9));
    EXPECT_FALSE(a.Contains(17));
    EXPECT_TRUE(SetOf({9}).IsOnly(9));
    EXPECT_FALSE(a.IsOnly(9));
    // An empty set is not the same as a set with only the neutral language, which has bit 0 set.
    EXPECT_FALSE(LanguageSet().IsOnly(0));
    EXPECT_TRUE(a.Overlaps(b));
    EXPECT_FALSE(SetOf({9}).Overlaps(SetOf({17})));
    EXPECT_FALSE(SetOf({9}).OverlapsOrNeutral(SetOf({17})));
    // The neutral rule works one way: neutral in the set itself matches any argument here, while
    // neutral in the argument alone does not match.
    EXPECT_TRUE(SetOf({0}).OverlapsOrNeutral(SetOf({17})));
    EXPECT_FALSE(SetOf({17}).OverlapsOrNeutral(SetOf({0})));

    LanguageSet u = a;
    u.Union(b);
    EXPECT_EQ(u, SetOf({7, 9, 17}));
    LanguageSet s = a;
    s.Subtract(b);
    EXPECT_EQ(s, SetOf({9}));
    LanguageSet i = a;
    i.Intersect(b);
    EXPECT_EQ(i, SetOf({7}));
    LanguageSet r = a;
    r.Remove(9);
    r.Remove(4);  // not a member: nothing happens
    EXPECT_EQ(r, SetOf({7}));
    r.RemoveKnown(7);
    EXPECT_TRUE(r.IsEmpty());

    LanguageSet x = a, y = b;
    x.Swap(y);
    EXPECT_EQ(x, b);
    EXPECT_EQ(y, a);
    // Assign answers the bits it has just stored.
    EXPECT_EQ(x.Assign(a), a.bits);
    EXPECT_EQ(x, a);
}

// An answer of 0 has two meanings: the neutral language is in the set, or no member appears in the
// order. The set of only language 5 and the empty set both give 0.
TEST(LanguageSet, PreferenceOrder) {
    struct Row { const char* name; LanguageSet set; int first; int best; };
    const Row rows[] = {
        {"German and Japanese", SetOf({7, 17}), 7, 7},
        {"Czech only is outside the order", SetOf({5}), 0, 0},
        {"empty", LanguageSet(), 0, 0},
        {"English wins for an English user", SetOf({7, 9}), 9, 9},
        {"28 gives the current language", SetOf({28, 7}), 28, 9},
        {"neutral comes first", SetOf({0, 7}), 0, 0},
        {"Traditional after Swedish", SetOf({23, 29}), 29, 29},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.set.FirstPreferred(), r.first);
        EXPECT_EQ(r.set.BestForUser(), r.best);
    }
    LanguageSet set = SetOf({17, 7, 9, 5});
    // Positions count only the members of this set: with 9, 7 and 17 present they are 0, 1 and 2,
    // although the full order has other languages around them.
    EXPECT_EQ(set.PositionOf(9), 0);
    EXPECT_EQ(set.PositionOf(7), 1);
    EXPECT_EQ(set.PositionOf(17), 2);
    EXPECT_EQ(set.PositionOf(4), -1);
    EXPECT_EQ(set.PositionOf(5), -1);  // a member outside the order
}

// The given first language leads and the others follow by preference, so 17 turns "en_de_ja" into
// "ja_en_de". It is written even if it is not a member: an empty set with 12 gives "fr".
TEST(LanguageSet, FormatCodes) {
    String8 out("old");
    SetOf({9, 7, 17}).FormatCodes(9, out);
    EXPECT_STREQ(out.Text(), "en_de_ja");
    SetOf({9, 7, 17}).FormatCodes(17, out);
    EXPECT_STREQ(out.Text(), "ja_en_de");
    SetOf({7}).FormatCodes(0, out);  // the first language has no short code
    EXPECT_STREQ(out.Text(), "de");
    LanguageSet().FormatCodes(12, out);
    EXPECT_STREQ(out.Text(), "fr");
}

// The answer is the language of the first code, so "en_de" and "de_en" give the same bits but 9
// and 7. An unknown code clears the flag and the known ones are kept, while an empty text counts
// as correct.
TEST(LanguageSet, ParseUnderscoreCodes) {
    struct Row { const char* text; uint32_t bits; int first; bool ok; };
    const Row rows[] = {
        {"en_de", (1u << 9) | (1u << 7), 9, true},
        {"de_en", (1u << 9) | (1u << 7), 7, true},
        {"en_xx", 1u << 9, 9, false},
        {"ui", 1u << 9, 9, true},
        {"english", 0, 0, false},
        {"", 0, 0, true},
        {"tw", 1u << 23, 23, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Language 4 is there beforehand to show that parsing replaces the set and does not add to
        // it.
        LanguageSet set = SetOf({4});
        // Starts as the opposite of the expected value, so a flag that is never written fails the
        // test.
        bool ok = !r.ok;
        EXPECT_EQ(set.ParseUnderscoreCodes(String8(r.text), &ok), r.first);
        EXPECT_EQ(set.bits, r.bits);
        EXPECT_EQ(ok, r.ok);
        EXPECT_EQ(set.ParseUnderscoreCodes(String8(r.text)), r.first);  // without a flag
    }
}

// The text is cut at the first separator, so "a_bcd_en" keeps only "a", and "bcd" adds no
// language. The unknown two-letter code "zz" adds bit 0, which makes the call succeed. Without a
// separator the text stays as it is and the set becomes empty.
TEST(LanguageSet, ParseCodesSeparatedBy) {
    struct Row { const char* text; char separator; const char* kept; uint32_t bits; };
    const Row rows[] = {
        {"Title_en_de", '_', "Title", (1u << 9) | (1u << 7)},
        {"a_bcd_en", '_', "a", 1u << 9},
        {"x_zz", '_', "x", 1u << 0},
        {"plain", '_', "plain", 0},
        {"name.ja", '.', "name", 1u << 17},
        {"_en", '_', "", 1u << 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        LanguageSet set = SetOf({4});
        String8 text(r.text);
        EXPECT_EQ(set.ParseCodesSeparatedBy(text, r.separator), r.bits != 0);
        EXPECT_STREQ(text.Text(), r.kept);
        EXPECT_EQ(set.bits, r.bits);
    }
}

// Several names are joined in preference order. A single foreign language also shows its own name
// in parentheses, and language 28 alone gives no name.
TEST(LanguageSet, FormatNames) {
    ScopedTranslator translator;
    translator->SetText(3558, String8("English"), kLanguageEnglish);
    translator->SetText(3557, String8("German"), kLanguageEnglish);
    translator->SetText(3557, String8("Deutsch"), kLanguageGerman);
    struct Row { LanguageSet set; const char* names; };
    const Row rows[] = {
        {SetOf({7, 9}), "English & German"},
        {SetOf({7}), "German (Deutsch)"},
        {SetOf({9}), "English"},
        {SetOf({28}), ""},
        {LanguageSet(), ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.names);
        String8 out("old");
        r.set.FormatNames(out);
        EXPECT_STREQ(out.Text(), r.names);
    }
}
