/*
 * Checks a text held in several languages as an ordered list of pairs of language and text. The
 * order of the pairs decides what GetFirst answers and which of two pairs for the same language is
 * found. GetJoined goes by the general preference order of languages instead, whatever the order
 * of insertion.
 */
#include <gtest/gtest.h>

#include "core/settings/lang_string.h"
#include "settings/language_set_of.h"
#include "support/scoped_translator.h"

TEST(LangString, GetSetAddRemove) {
    ScopedTranslator translator;
    LangString s(kLanguageEnglish, String8("Hello"));
    s.Add(kLanguageGerman, String8("Hallo"));
    EXPECT_STREQ(s.Get(kLanguageEnglish).Text(), "Hello");
    EXPECT_STREQ(s.Get(kLanguageFrench).Text(), "");  // absent: the empty text
    EXPECT_STREQ(s.GetFirst().Text(), "Hello");

    s.Set(kLanguageEnglish, String8("Hi"));  // replaced and moved behind German
    EXPECT_STREQ(s.Get(kLanguageEnglish).Text(), "Hi");
    EXPECT_STREQ(s.GetFirst().Text(), "Hallo");
    EXPECT_EQ(s.Count(), 2);

    s.Add(kLanguageGerman, String8("Servus"));  // a second pair that Get never finds
    EXPECT_STREQ(s.Get(kLanguageGerman).Text(), "Hallo");
    // Remove takes out one pair, the first that matches, so "Servus" comes to light. With three
    // pairs before, the two successful removals leave the count at 1.
    EXPECT_TRUE(s.Remove(kLanguageGerman));
    EXPECT_STREQ(s.Get(kLanguageGerman).Text(), "Servus");
    EXPECT_TRUE(s.Remove(kLanguageGerman));
    EXPECT_FALSE(s.Remove(kLanguageGerman));
    EXPECT_EQ(s.Count(), 1);

    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_STREQ(s.GetFirst().Text(), "");
}

TEST(LangString, CopiesOwnTheirTexts) {
    ScopedTranslator translator;
    LangString a(kLanguageEnglish, String8("one"));
    a.Add(kLanguageFrench, String8("un"));
    LangString b(a);
    // Changing the source after the copy shows that b does not share its texts.
    a.Set(kLanguageEnglish, String8("changed"));
    EXPECT_STREQ(b.Get(kLanguageEnglish).Text(), "one");
    EXPECT_STREQ(b.Get(kLanguageFrench).Text(), "un");
    LangString c;
    c = a;
    const LangString& self = c;
    // Going through a reference makes c its own source; its texts must survive the assignment.
    c = self;
    EXPECT_STREQ(c.Get(kLanguageEnglish).Text(), "changed");
    c.Swap(b);
    EXPECT_STREQ(c.Get(kLanguageEnglish).Text(), "one");
    EXPECT_STREQ(b.Get(kLanguageEnglish).Text(), "changed");
    EXPECT_EQ(SetOf({0, 9}), [] {
        LangString d(kLanguageNeutral, String8("n"));
        d.Add(kLanguageEnglish, String8("e"));
        return d.GetLanguages();
    }());
}

// French was added first, yet English comes before German in the result, by preference. An empty
// Japanese text adds no separator either. A neutral text steps in when the wanted language has
// none, and it appears only once when neutral is asked for as well.
TEST(LangString, GetJoined) {
    ScopedTranslator translator;
    LangString texts;
    texts.Add(kLanguageFrench, String8("Bonjour"));
    texts.Add(kLanguageGerman, String8("Guten Tag"));
    texts.Add(kLanguageEnglish, String8("Good day"));
    texts.Add(kLanguageJapanese, String8(""));
    LangString neutral(kLanguageNeutral, String8("1-2-3"));
    struct Row { const char* name; const LangString* texts; LanguageSet set; const char* joined; };
    const Row rows[] = {
        {"English before German", &texts, SetOf({7, 9}), "Good day/Guten Tag"},
        {"one language", &texts, SetOf({12}), "Bonjour"},
        {"empty text contributes nothing", &texts, SetOf({17, 12}), "Bonjour"},
        {"no text for the set", &texts, SetOf({25}), ""},
        {"outside the order", &texts, SetOf({5}), ""},
        {"neutral text as the fallback", &neutral, SetOf({17}), "1-2-3"},
        {"neutral asked for directly", &neutral, SetOf({0, 17}), "1-2-3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The old content shows that the output is replaced even when nothing is joined.
        String8 out("old");
        r.texts->GetJoined(r.set, '/', out);
        EXPECT_STREQ(out.Text(), r.joined);
    }
}
