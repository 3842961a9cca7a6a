/*
 * Checks the helper functions that sit on top of the option slots, from data file paths and
 * language choices to packed engine, server and time entries. Tests write through a setter and
 * read through the matching helper, or look at the raw slot to pin its tab-separated form. The
 * fixture registers a new store over empty settings for each test, so a value read before any
 * setter call is the registered default. Within one test the case tables share that store, and a
 * value set by one case stays until something overwrites it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/derived_settings.h"
#include "core/settings/file_paths.h"
#include "core/settings/language_ids.h"
#include "core/settings/option_entries.h"
#include "options_fixture.h"
#include "support/scoped_translator.h"

namespace {

// A translator whose current language is the given one (it needs a table of its own).
class LanguageScope {
public:
    // SetText runs before Load so that the language already owns a text when it is made current;
    // the id and the text are arbitrary.
    explicit LanguageScope(int language) {
        m_translator->SetText(1, String8("x"), language);
        m_translator->Load(language, String8());
    }

private:
    // Ends with the scope object, and the chosen language with it. DefaultRulesAndCoordinates
    // relies on this by putting its scopes in inner blocks.
    ScopedTranslator m_translator;
};

// Starts from a non-empty string, so a getter that leaves its output untouched shows up as "stale"
// instead of passing for an empty path.
std::string Path(void (*get)(String8&, bool), bool useDefault) {
    String8 out("stale");
    get(out, useDefault);
    return out.Text();
}

using OptionHelpersTest = OptionsTest;

}  // namespace

TEST_F(OptionHelpersTest, DataFilePaths) {
    struct Case {
        const char* option;
        bool useDefault;
        const char* expected;
    };
    // A one-character value falls back to the resource file, while two characters such as "ab"
    // already count as a path and an empty value stays empty. With useDefault the option is
    // ignored, even when it holds a full path.
    const Case cases[] = {
        {"x", false, "/resources/language.tmx"},
        {"/home/me/my.tmx", false, "/home/me/my.tmx"},
        {"ab", false, "ab"},
        {"", false, ""},
        {"/home/me/my.tmx", true, "/resources/language.tmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SetStringOption(kOptLanguageFile, String8(c.option));
        SetStringOption(kOptGameInfoFile, String8(c.option));
        // Both getters follow the same rule, so one table serves them: only the fallback name is
        // swapped, and custom paths are expected unchanged.
        std::string gameInfo = c.expected;
        if (gameInfo == "/resources/language.tmx") gameInfo = "/resources/gameinfo.tmx";
        EXPECT_EQ(Path(GetLanguageFilePath, c.useDefault), c.expected);
        EXPECT_EQ(Path(GetGameInfoFilePath, c.useDefault), gameInfo);
    }
    String8 dictionary;
    GetPlayerDictionaryPath(dictionary);
    EXPECT_STREQ(dictionary.Text(), "/resources/onomasticon.xml");
    // A resource folder that already ends in a slash must not give a doubled one.
    files.resourceFolder.AssignText("/resources/");
    GetPlayerDictionaryPath(dictionary);
    EXPECT_STREQ(dictionary.Text(), "/resources/onomasticon.xml");

    EXPECT_STREQ(SetDefaultSettingsFile().Text(), "/documents/org.kovaldi.Kovaldi.xml");
}

TEST_F(OptionHelpersTest, GameInfoLanguage) {
    struct Case {
        int names;
        int uiLanguage;
        int expected;
    };
    // A names option of 0 follows the interface language, where Korean and Traditional Chinese are
    // kept but German falls back to English. A nonzero names option wins over the interface
    // language, as French does over English.
    const Case cases[] = {{0, kLanguageKorean, kLanguageKorean},
                          {0, kLanguageGerman, kLanguageEnglish},
                          {kLanguageFrench, kLanguageEnglish, kLanguageFrench},
                          {0, kLanguageTraditionalChinese, kLanguageTraditionalChinese},
                          {0, kLanguageEnglish, kLanguageEnglish}};
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure message.
        SCOPED_TRACE(c.uiLanguage * 100 + c.names);
        LanguageScope language(c.uiLanguage);
        SetIntOption(kOptLanguageNames, c.names);
        EXPECT_EQ(GetGameInfoLanguage(), c.expected);
    }
}

TEST_F(OptionHelpersTest, DefaultRulesAndCoordinates) {
    // With -1 no rules are chosen and the language decides: 1 for Japanese and for Korean.
    SetIntOption(kOptRulesIndex, -1);
    {
        LanguageScope japanese(kLanguageJapanese);
        EXPECT_EQ(GetDefaultRules(), 1);
    }
    {
        LanguageScope korean(kLanguageKorean);
        EXPECT_EQ(GetDefaultRules(), 1);
    }
    // Both language scopes have ended, so this is the fallback without them.
    EXPECT_EQ(GetDefaultRules(), 4);
    // 0 is a real choice, not another form of unset, and must come back as it is.
    SetIntOption(kOptRulesIndex, 0);
    EXPECT_EQ(GetDefaultRules(), 0);

    SetIntOption(kOptBoardCoordType, 3);
    // Hiding the coordinates makes the helper return 0 but leaves the stored type alone: 3 is back
    // once they are shown again.
    SetIntOption(kOptShowCoordSystem, 0);
    EXPECT_EQ(GetShownCoordType(), 0);
    SetIntOption(kOptShowCoordSystem, 1);
    EXPECT_EQ(GetShownCoordType(), 3);
}

// The result adds up like flags. Auto markup counts when it is off, which is the 2 between 7 and
// 5; alternate and uppercase together give the other 5.
TEST_F(OptionHelpersTest, AutoLabelKind) {
    EXPECT_EQ(GetAutoLabelKind(), 0) << "defaults 1, 0, 0";
    SetIntOption(kOptAutoMarkup, 0);
    SetIntOption(kOptMarkupAlternate, 1);
    SetIntOption(kOptMarkupUppercase, 1);
    EXPECT_EQ(GetAutoLabelKind(), 7);
    SetIntOption(kOptAutoMarkup, 1);
    EXPECT_EQ(GetAutoLabelKind(), 5);
}

TEST_F(OptionHelpersTest, ScreenAndToPlayTexts) {
    EXPECT_FALSE(IsScreenPortrait()) << "480 x 320";
    ScopedTranslator translator;
    EXPECT_STREQ(GetBlackToPlayText().Text(), "Black to play");
    EXPECT_STREQ(GetWhiteToPlayText().Text(), "White to play");
    SetStringOption(kOptBlackToPlay, String8("Sente"));
    EXPECT_STREQ(GetBlackToPlayText().Text(), "Sente");
}

TEST_F(OptionHelpersTest, TimePresets) {
    struct Case {
        int size;
        int index;
        int main, moves, period;
    };
    // Sizes between the preset boards move up to the next one: 14 with index 4 gives the 60 of
    // board 19, not the 30 of board 13, and 10 does not use the presets of 9.
    const Case cases[] = {{13, 4, 30, 15, 5}, {9, 0, 1, 20, 1}, {19, 2, 20, 20, 3}, {10, 0, 3, 20, 1}, {14, 4, 60, 15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size * 10 + c.index);
        // None of the expected numbers is -1, so an output that was never written fails the check.
        int main = -1, moves = -1, period = -1;
        GetTimeSettingsOption(c.size, c.index, main, moves, period);
        EXPECT_EQ(main, c.main);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(period, c.period);
    }
    SetTimeSettingsOption(19, 1, 45, 10, 2);
    // The slot is the first id of the board size plus the index, here 19_0 + 1.
    EXPECT_STREQ(GetStringOption(kOptTime_19_0 + 1).Text(), "45\t10\t2");
    // Missing fields are read as 0: "7" sets main to 7 and overwrites the other two outputs with
    // 0.
    SetStringOption(kOptTime_9_0, String8("7"));
    int main = -1, moves = -1, period = -1;
    GetTimeSettingsOption(9, 0, main, moves, period);
    EXPECT_EQ(main, 7);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(period, 0);
}

TEST_F(OptionHelpersTest, GTPEngineEntries) {
    struct Case {
        const char* entry;
        bool accepted;
        const char* name;  // the outputs after the call (start as "-")
        const char* command;
        const char* arguments;
    };
    // A name or command is written once the tab that ends it is found, even if the entry is
    // rejected later. So "name\tcommand" fills the name but leaves the command at "-". Arguments
    // are all that follows the second tab, further tabs included. An empty name rejects an entry
    // that is otherwise complete.
    const Case cases[] = {
        {"GNU Go\t/usr/games/gnugo\t--mode gtp\t--level 5", true, "GNU Go", "/usr/games/gnugo",
         "--mode gtp\t--level 5"},
        {"only a name", false, "-", "-", "-"},
        {"name\tcommand", false, "name", "-", "-"},
        {"\tcommand\targs", false, "", "command", "args"},
        {"", false, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetStringOption(kOptGTPEngine0 + 3, String8(c.entry));
        String8 name("-"), command("-"), arguments("-");
        EXPECT_EQ(GetGTPEngine(3, &name, &command, &arguments), c.accepted);
        EXPECT_STREQ(name.Text(), c.name);
        EXPECT_STREQ(command.Text(), c.command);
        EXPECT_STREQ(arguments.Text(), c.arguments);
    }
    EXPECT_FALSE(GetGTPEngine(10, nullptr, nullptr, nullptr));
    EXPECT_FALSE(GetGTPEngine(-1, nullptr, nullptr, nullptr));

    SetGTPEngine(5, String8("Engine"), String8("/bin/e"), String8("-x"));
    SetGTPEngine(2, String8("Engine"), String8("/bin/other"), String8());
    // Without a command only the bare name is stored and the arguments are dropped. That is the
    // form GetGTPEngine rejects above, and FindGTPEngine does not find it either.
    SetGTPEngine(7, String8("No command"), String8(), String8("ignored"));
    SetGTPEngine(10, String8("beyond"), String8("/bin/x"), String8());
    EXPECT_STREQ(GetStringOption(kOptGTPEngine0 + 5).Text(), "Engine\t/bin/e\t-x");
    EXPECT_STREQ(GetStringOption(kOptGTPEngine0 + 7).Text(), "No command");
    // Slots 2 and 5 carry the same name; the lower index wins although slot 5 was written first.
    // The match is case-sensitive.
    EXPECT_EQ(FindGTPEngine(String8("Engine")), 2);
    EXPECT_EQ(FindGTPEngine(String8("No command")), -1);
    EXPECT_EQ(FindGTPEngine(String8("engine")), -1);
}

TEST_F(OptionHelpersTest, ReloadingTheEngineListFromTheStore) {
    struct Counter : OptionsObserver {
        void OptionChanged(int) override { ++calls; }
        int calls = 0;
    } observer;
    SetGTPEngine(0, String8("Mine"), String8("/bin/mine"), String8());
    system.settings["GTPEngine1"] = "Theirs\t/bin/theirs\t";
    system.settings["GTPEngineForHint"] = "Hint";
    // SetGTPEngine above changed an option while the observer was listening, so the count starts
    // again for the reload alone.
    observer.calls = 0;
    ReloadGTPEngineOptions();
    EXPECT_EQ(observer.calls, 0);
    EXPECT_STREQ(GetStringOption(kOptGTPEngine0).Text(), "") << "the store holds nothing for slot 0";
    EXPECT_STREQ(GetStringOption(kOptGTPEngine0 + 1).Text(), "Theirs\t/bin/theirs\t");
    EXPECT_STREQ(GetStringOption(kOptGTPEngineForHint).Text(), "Hint");
    // Reloaded values must not be marked as changed, not even slot 0, whose unsaved entry the
    // reload has just thrown away. The save below may therefore write no engine key.
    size_t logged = system.log.size();
    options->Save();
    for (size_t i = logged; i < system.log.size(); ++i) EXPECT_EQ(system.log[i].find("GTPEngine"), std::string::npos);
}

TEST_F(OptionHelpersTest, GoServers) {
    GoServerEntry entry;
    ASSERT_TRUE(GetGoServer(0, entry));
    EXPECT_STREQ(entry.name.Text(), "IGS Guest");
    EXPECT_STREQ(entry.account.Text(), "guest");
    EXPECT_STREQ(entry.charset.Text(), "shift_jis");
    EXPECT_TRUE(entry.seventh.IsEmpty());
    EXPECT_FALSE(entry.flag);

    GoServerEntry written{String8("Server"), String8("go.example.org"), String8("6969"), String8("me"),
                          String8("secret"),  String8("utf-8"),         String8("extra"), true};
    SetGoServer(4, written);
    EXPECT_EQ(std::string(GetStringOption(kOptGoServer0 + 4).Text()).find("secret"), std::string::npos)
        << "a password is never stored in the clear";
    GoServerEntry read;
    ASSERT_TRUE(GetGoServer(4, read));
    EXPECT_STREQ(read.name.Text(), "Server");
    EXPECT_STREQ(read.host.Text(), "go.example.org");
    EXPECT_STREQ(read.port.Text(), "6969");
    EXPECT_STREQ(read.account.Text(), "me");
    // The stored entry carries no password, so none can come back from it.
    EXPECT_TRUE(read.password.IsEmpty());
    EXPECT_STREQ(read.charset.Text(), "utf-8");
    EXPECT_STREQ(read.seventh.Text(), "extra");
    EXPECT_TRUE(read.flag);
    String8 name;
    EXPECT_TRUE(GetGoServerName(4, name));
    EXPECT_STREQ(name.Text(), "Server");

    // An entry without content clears the slot to an empty text instead of leaving a row of bare
    // tabs.
    SetGoServer(4, GoServerEntry{});
    EXPECT_STREQ(GetStringOption(kOptGoServer0 + 4).Text(), "");
    GoServerEntry untouched;
    untouched.host.AssignText("kept");
    EXPECT_FALSE(GetGoServer(4, untouched));
    EXPECT_STREQ(untouched.host.Text(), "kept");
    EXPECT_FALSE(GetGoServerName(4, name));
    EXPECT_FALSE(GetGoServer(10, untouched));

    // A cut-short entry fails after part of it was copied: host is already "b", while account lies
    // past the end of the text and keeps its old value. After a false result the entry may be a
    // mix of both.
    SetStringOption(kOptGoServer0 + 5, String8("a\tb\tc"));
    GoServerEntry partial;
    partial.account.AssignText("kept");
    EXPECT_FALSE(GetGoServer(5, partial));
    EXPECT_STREQ(partial.host.Text(), "b");
    EXPECT_STREQ(partial.account.Text(), "kept");
}

TEST_F(OptionHelpersTest, FileHistory) {
    // Unlike GetGoServer, a failed read here empties the output.
    String8 path("stale");
    EXPECT_FALSE(GetFileHistory(0, path));
    EXPECT_TRUE(path.IsEmpty());
    SetFileHistory(8, String8("/games/a.sgf"));
    EXPECT_TRUE(GetFileHistory(8, path));
    EXPECT_STREQ(path.Text(), "/games/a.sgf");
    // Slot 8 is the last one, so a write to 9 is dropped and reading it back fails.
    SetFileHistory(9, String8("/beyond"));
    EXPECT_FALSE(GetFileHistory(9, path));
    EXPECT_FALSE(GetFileHistory(-1, path));
}
