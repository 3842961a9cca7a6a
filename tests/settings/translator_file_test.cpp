#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/base/xml_reader.h"
#include "core/settings/language_ids.h"
#include "core/settings/translator.h"
#include "support/recording_hooks.h"
#include "support/temp_folder.h"

namespace {

// The units are pasted in as they are, so callers must pass well-formed markup. The header names
// de and fr, yet the tests still expect English as the fallback.
std::string Tmx(const std::string& units) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- translations -->\n<tmx version=\"1.4\">\n"
           "<header creationtool=\"x\" srclang=\"de\" adminlang=\"fr\"/>\n<body>\n" +
           units + "</body>\n</tmx>\n";
}

// The text is not escaped, so callers write &amp; and &lt; themselves. Each call makes a unit with
// a single variant; calling it twice with one id gives two tu elements, and the tests expect the
// reader to merge these into one entry.
std::string Unit(int id, const char* code, const char* text) {
    return "<tu tuid=\"" + std::to_string(id) + "\"><tuv xml:lang=\"" + code + "\"><seg>" + text + "</seg></tuv></tu>\n";
}

// Copies into std::string so that EXPECT_EQ compares characters. The answer may be a fallback, so
// it does not prove that the text is stored in that language.
std::string Text(Translator& t, int id, int language) { return t.GetText(id, language).Text(); }

class TranslatorFileTest : public ::testing::Test {
protected:
    // Returns the path for the Translator constructor. When the result is used as a temporary, its
    // Text() has to be consumed within the same full expression.
    String8 Write(const char* name, const std::string& content) {
        return String8(folder.Write(name, content).c_str());
    }
    TempFolder folder;
    // This member hides the C function of the same name inside the tests, which is why xmllint is
    // started with a qualified std::system.
    RecordingSystemHooks system;
};

}  // namespace

TEST_F(TranslatorFileTest, LanguageCodesOfVariants) {
    struct Case {
        const char* code;
        int language;
    };
    // Several codes share a language, so each row gets its own id: en is stored under 100 and
    // en-US under 101, and neither can overwrite the other.
    const Case cases[] = {{"en", kLanguageEnglish},   {"en-US", kLanguageEnglish},
                          {"de-DE", kLanguageGerman}, {"zh-Hant", kLanguageTraditionalChinese},
                          {"zh-TW", kLanguageTraditionalChinese}, {"zh-CN", kLanguageSimplifiedChinese},
                          {"ja", kLanguageJapanese},  {"ko", kLanguageKorean}};
    std::string units;
    int id = 100;
    for (const Case& c : cases) units += Unit(id++, c.code, (std::string("text ") + c.code).c_str());
    Translator t(Write("codes.tmx", Tmx(units)).Text(), kLanguageEnglish);
    id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(t.HasText(id, c.language));
        EXPECT_EQ(Text(t, id, c.language), std::string("text ") + c.code);
        ++id;
    }
}

TEST_F(TranslatorFileTest, WhatTheReaderKeepsAndSkips) {
    std::string units = Unit(10, "en", "first") + Unit(10, "en", "last wins") +
                        "<tu tuid=\"11\"><tuv xml:lang=\"en\"><seg>one</seg><seg>two</seg></tuv></tu>\n" +
                        "<tu tuid=\"12\"><tuv lang=\"de\"><seg>Deutsch</seg></tuv>"
                        "<note>a note</note></tu>\n" +
                        Unit(13, "xx", "unknown language") + Unit(13, "en", "English of 13") +
                        "<tu tuid=\"14\"><tuv><seg>no language</seg></tuv></tu>\n" +
                        "<tu><tuv xml:lang=\"en\"><seg>no id</seg></tuv></tu>\n" + Unit(6800, "en", "out of range") +
                        Unit(15, "en", " Tom &amp; Jerry &lt;kept&gt; ") +
                        "<tu tuid=\"16\"><tuv xml:lang=\"en\"><prop type=\"x\">skip</prop><seg>after prop</seg>"
                        "<note>tuv note</note></tuv></tu>\n";
    Translator t(Write("rules.tmx", Tmx(units)).Text(), kLanguageEnglish);
    EXPECT_EQ(Text(t, 10, kLanguageEnglish), "last wins");
    EXPECT_EQ(Text(t, 11, kLanguageEnglish), "two");
    EXPECT_EQ(Text(t, 12, kLanguageGerman), "Deutsch");
    // The note of a unit is kept in the table of the neutral language, under the unit's id.
    EXPECT_EQ(Text(t, 12, kLanguageNeutral), "a note") << "the unit's note";
    EXPECT_EQ(Text(t, 13, kLanguageEnglish), "English of 13") << "the unknown language is not read as English";
    EXPECT_EQ(Text(t, 14, kLanguageEnglish), "TODO: 14");
    EXPECT_EQ(Text(t, 15, kLanguageEnglish), " Tom & Jerry <kept> ") << "not trimmed";
    EXPECT_EQ(Text(t, 16, kLanguageEnglish), "after prop");
    EXPECT_FALSE(t.HasText(16, kLanguageNeutral)) << "a note inside a variant is not the unit's note";
    EXPECT_FALSE(t.HasChanges());
    EXPECT_FALSE(t.IsModified());
}

TEST_F(TranslatorFileTest, MissingFileLeavesTheTablesEmpty) {
    Translator t(folder.File("missing.tmx").c_str(), kLanguageGerman);
    EXPECT_EQ(t.CurrentLanguage(), kLanguageEnglish) << "a language the file does not cover becomes English";
    EXPECT_EQ(Text(t, 3500, kLanguageEnglish), "TODO: 3500");
    EXPECT_EQ(Text(t, 3067, kLanguageEnglish), "Black to play") << "built-in texts still stand in";
    EXPECT_EQ(t.CountTexts(kLanguageEnglish), 2);
    Translator unreadable(folder.Path().c_str(), kLanguageEnglish);  // a folder, not a file
    EXPECT_EQ(Text(unreadable, 20, kLanguageEnglish), "TODO: 20");
}

TEST_F(TranslatorFileTest, ConstructionChoosesTheLanguage) {
    // The lower-case zh-tw must be recognised just like zh-TW, so codes are matched without regard
    // to case.
    String8 path = Write("two.tmx", Tmx(Unit(1, "en", "One") + Unit(1, "zh-tw", "一")));
    EXPECT_EQ(Translator(path.Text(), kLanguageTraditionalChinese).CurrentLanguage(), kLanguageTraditionalChinese);
    EXPECT_EQ(Translator(path.Text(), kLanguageFrench).CurrentLanguage(), kLanguageEnglish);
}

TEST_F(TranslatorFileTest, LoadSwitchesAndReloads) {
    String8 first = Write("first.tmx", Tmx(Unit(1, "en", "One") + Unit(1, "de", "Eins")));
    String8 second = Write("second.tmx", Tmx(Unit(2, "en", "Two")));
    Translator t(first.Text(), kLanguageEnglish);
    // Id 3 exists only in memory and serves as a marker: it survives as long as the tables are
    // kept and vanishes once they are emptied.
    t.SetText(3, String8("edited"), kLanguageEnglish);

    t.Load(kLanguageEnglish, first);  // same path and language: nothing
    EXPECT_EQ(Text(t, 3, kLanguageEnglish), "edited");
    t.Load(kLanguageGerman, first);   // same path: only switches
    EXPECT_EQ(t.CurrentLanguage(), kLanguageGerman);
    EXPECT_EQ(Text(t, 3, kLanguageEnglish), "edited");

    t.Load(kLanguageGerman, second);  // another file: tables emptied and read again
    EXPECT_EQ(Text(t, 2, kLanguageEnglish), "Two");
    EXPECT_EQ(Text(t, 3, kLanguageEnglish), "TODO: 3");
    EXPECT_FALSE(t.HasText(1, kLanguageGerman));
    EXPECT_EQ(t.CurrentLanguage(), kLanguageGerman) << "the German table survived, empty";
    EXPECT_STREQ(t.FilePath().Text(), second.Text());

    // Unlike German above, French never had a table here, so the switch ends at English.
    t.Load(kLanguageFrench, second);
    EXPECT_EQ(t.CurrentLanguage(), kLanguageEnglish);

    t.SetText(2, String8("changed"), kLanguageEnglish);
    // Load with the same path would have kept the edit; Reload reads the file again and drops it.
    t.Reload();
    EXPECT_EQ(Text(t, 2, kLanguageEnglish), "Two");
}

TEST_F(TranslatorFileTest, WritesAndReadsBack) {
    String8 source = Write("source.tmx", Tmx(Unit(5, "en", "Five &amp; &lt;more&gt;") + Unit(5, "ja", "五") +
                                             Unit(7, "en", "Seven") + Unit(7, "de", "Sieben") +
                                             "<tu tuid=\"8\"><tuv xml:lang=\"en\"><seg>Eight</seg></tuv>"
                                             "<note>say \"eight\"</note></tu>\n" + Unit(9, "de", "no English")));
    Translator t(source.Text(), kLanguageEnglish);
    String8 out(folder.File("out.tmx").c_str());
    ASSERT_TRUE(t.WriteAll(out, false));
    std::string written = TempFolder::Read(out.Text());
    EXPECT_NE(written.find("<header creationtool=\"Kovaldi\" creationtoolversion=\"1.0.0\" datatype=\"PlainText\" "
                           "segtype=\"sentence\" adminlang=\"en-us\" srclang=\"en\" o-tmf=\"unknown\">"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("tuid=\"9\""), std::string::npos) << "units without English are not written";
    // xmllint exits with 0 only for a well-formed document, so it must be installed for this to
    // pass. The single quotes keep the shell from splitting the path.
    EXPECT_EQ(std::system(("xmllint --noout '" + std::string(out.Text()) + "' 2>/dev/null").c_str()), 0) << written;

    Translator back(out.Text(), kLanguageEnglish);
    // Id 9 is left out because it was not written. Presence is compared first, and texts only
    // where one is stored, so no fallback is mistaken for a value that was read back.
    for (int id : {5, 7, 8}) {
        for (int language : {kLanguageEnglish, kLanguageJapanese, kLanguageGerman, kLanguageNeutral}) {
            SCOPED_TRACE(id * 100 + language);
            EXPECT_EQ(back.HasText(id, language), t.HasText(id, language));
            if (t.HasText(id, language)) EXPECT_EQ(Text(back, id, language), Text(t, id, language));
        }
    }

    String8 germanOnly(folder.File("de.tmx").c_str());
    ASSERT_TRUE(t.WriteFile(germanOnly, false, false, kLanguageGerman));
    std::string de = TempFolder::Read(germanOnly.Text());
    // Writing for German alone keeps Sieben but leaves out the Japanese text and the unit's note.
    EXPECT_NE(de.find("Sieben"), std::string::npos);
    EXPECT_EQ(de.find("五"), std::string::npos);
    EXPECT_EQ(de.find("<note>"), std::string::npos);
    EXPECT_FALSE(t.WriteAll(String8("/nonexistent/folder/out.tmx"), false));
}

TEST_F(TranslatorFileTest, WriteChangesWritesOnlyChangedUnits) {
    Translator t(Write("s.tmx", Tmx(Unit(1, "en", "One") + Unit(2, "en", "Two") + Unit(2, "de", "Zwei"))).Text(),
                 kLanguageEnglish);
    String8 out(folder.File("changes.tmx").c_str());
    // Having nothing to write is still a success: the file gets a body without units.
    ASSERT_TRUE(t.WriteChanges(out));
    auto reader = std::string(TempFolder::Read(out.Text()));
    EXPECT_EQ(reader.find("<tu"), std::string::npos) << "a freshly read file has no changes";
    EXPECT_NE(reader.find("<body>"), std::string::npos);

    t.SetText(2, String8("Zwo"), kLanguageGerman);
    ASSERT_TRUE(t.WriteChanges(out));
    Translator changes(out.Text(), kLanguageEnglish);
    EXPECT_FALSE(changes.HasText(1, kLanguageEnglish));
    // Changes are tracked per language, so unit 2 is written with its German text alone. WriteAll,
    // by contrast, skips units without English.
    EXPECT_FALSE(changes.HasText(2, kLanguageEnglish)) << "English of a changed unit only when it changed";
    EXPECT_EQ(Text(changes, 2, kLanguageGerman), "Zwo");
}

TEST_F(TranslatorFileTest, LanguagesAndWords) {
    Translator t(Write("w.tmx", Tmx(Unit(1, "en", "one two") + Unit(2, "en", "three") + Unit(1, "ko", "하나 둘") +
                                    Unit(3, "de", "drei vier fünf")))
                     .Text(),
                 kLanguageEnglish);
    // Two words in id 1 and one in id 2 make 3. Korean has id 1, so only the single word of id 2
    // remains in the next count.
    EXPECT_EQ(t.CountWords(kLanguageEnglish), 3);
    EXPECT_EQ(t.CountWords(kLanguageEnglish, kLanguageKorean), 1) << "only texts Korean lacks";
    EXPECT_EQ(t.CountWords(kLanguageFrench), 0);
    // One bit per language, set at the position of the language's number.
    EXPECT_EQ(t.GetLanguages(), (1u << kLanguageGerman) | (1u << kLanguageEnglish) | (1u << kLanguageKorean))
        << "the notes table has no language code";
    EXPECT_EQ(t.CountLanguages(), 3);
    // German comes last in the file but first here, so the order is not that of reading. An index
    // past the last language gives 0.
    EXPECT_EQ(t.GetNthLanguage(0), kLanguageGerman);
    EXPECT_EQ(t.GetNthLanguage(2), kLanguageKorean);
    EXPECT_EQ(t.GetNthLanguage(3), 0);
}
