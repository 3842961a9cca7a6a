/*
 * Pins how the option store behaves as a whole: registration, notification, saving, reset,
 * conversion to and from text, and defaults computed from the platform. The fixture tests change
 * options through the free functions, then look at the settings map and log of the recording
 * hooks, or at a journal shared by several observers. Calling Start again over the same settings
 * map plays a restart of the program. The computed-default tests build their own hooks and store,
 * because the hooks have to be in place before Register asks them for values.
 */
#include <string>
#include <vector>

#include "options_fixture.h"
#include "support/string8_text.h"

namespace {

// Records every notification into a shared journal, named so the order shows.
class JournalObserver : public OptionsObserver {
public:
    // Construction alone puts an observer on the notification list, so the order of declaration in
    // a test is the order of registration. The journal is held by reference and must outlive the
    // observer.
    JournalObserver(std::vector<std::string>& journal, const char* name) : m_journal(journal), m_name(name) {}
    void OptionChanged(int id) override { m_journal.push_back(m_name + ":" + std::to_string(id)); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

TEST_F(OptionsTest, StoredValuesWinOverDefaultsAtRegistration) {
    system.settings["StoneQuality"] = "7";
    system.settings["Komi"] = "0.5";
    // SetUp has already registered over empty settings; the two values above are picked up only by
    // registering again.
    Start();
    EXPECT_EQ(GetIntOption(kOptStoneQuality), 7);
    EXPECT_EQ(Str(GetStringOption(kOptKomi)), "0.5");
    EXPECT_FALSE(IsOptionAtDefault(kOptStoneQuality));
    // A stored value changes the current value but not the default.
    EXPECT_EQ(GetIntOptionDefault(kOptStoneQuality), 2);
}

TEST_F(OptionsTest, ChangesReachEveryObserverNewestFirst) {
    std::vector<std::string> journal;
    JournalObserver older(journal, "older");
    JournalObserver newer(journal, "newer");

    // Both calls set what the option already holds, Komi being "6.5" by default, so neither may
    // notify.
    SetIntOption(kOptStoneQuality, GetIntOption(kOptStoneQuality));
    SetStringOption(kOptKomi, String8("6.5"));
    EXPECT_TRUE(journal.empty()) << "an unchanged value notified";

    SetIntOption(kOptStoneQuality, 5);
    SetStringOption(kOptKomi, String8("7.5"));
    // Notifies without any change of value, which is why 217 appears in the journal although the
    // board size was never set.
    NotifyOptionChanged(kOptBoardSize);
    EXPECT_EQ(journal, (std::vector<std::string>{"newer:2", "older:2", "newer:220", "older:220", "newer:217",
                                                 "older:217"}));
}

TEST_F(OptionsTest, ObserversLeaveTheListWhenDestroyed) {
    std::vector<std::string> journal;
    JournalObserver kept(journal, "kept");
    {
        // At the closing brace middle is destroyed first and then gone, each from the newest end
        // of the list. The oldest observer must still be reachable afterwards.
        JournalObserver gone(journal, "gone");
        JournalObserver middle(journal, "middle");
        (void)middle;
    }
    SetIntOption(kOptStoneShadow, 9);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:11"}));
}

// Changes another option from inside its notification and adds an observer meanwhile.
class CascadingObserver : public OptionsObserver {
public:
    explicit CascadingObserver(std::vector<std::string>& journal) : m_journal(journal) {}
    void OptionChanged(int id) override {
        m_journal.push_back("cascade:" + std::to_string(id));
        if (id == kOptStoneQuality) {
            // Created before the setter call below, so it is already on the list when the inner
            // pass starts.
            m_late = std::make_unique<JournalObserver>(m_journal, "late");
            // The nested call comes back here with another id, fails the test above and so ends
            // the recursion.
            SetIntOption(kOptBoardQuality, 4);
        }
    }

private:
    std::vector<std::string>& m_journal;
    // Held as a member so that the new observer stays registered after the callback returns.
    std::unique_ptr<JournalObserver> m_late;
};

TEST_F(OptionsTest, ASetterInsideANotificationRunsItsOwnPass) {
    std::vector<std::string> journal;
    JournalObserver tail(journal, "tail");
    CascadingObserver cascade(journal);
    // The board quality is 1 by default, so setting it to 4 is a real change. The inner pass runs
    // to its end before the outer one goes on, which is why tail hears 3 before 2.
    SetIntOption(kOptStoneQuality, 5);
    // The observer created during the outer pass hears the inner change but not the outer.
    EXPECT_EQ(journal, (std::vector<std::string>{"cascade:2", "late:3", "cascade:3", "tail:3", "tail:2"}));
}

TEST_F(OptionsTest, SaveWritesOnlyChangedOptionsAndAlwaysFlushes) {
    options->Save();
    EXPECT_EQ(system.log, (std::vector<std::string>{"sync"}));

    system.log.clear();
    SetIntOption(kOptStoneQuality, 5);
    SetStringOption(kOptKomi, String8("0.5"));
    SetIntOption(kOptBoardQuality, 0);
    SetIntOption(kOptBoardQuality, 1);  // back at its old value, but changed meanwhile
    options->Save();
    // The writes come in rising id order, 2, 3 and 220, although Komi was set before the board
    // quality.
    EXPECT_EQ(system.log, (std::vector<std::string>{"set StoneQuality=5", "set BoardQuality=1", "set Komi=0.5",
                                                    "sync"}));

    // A save clears the changed marks, so a second one has nothing to write and only flushes.
    system.log.clear();
    options->Save();
    EXPECT_EQ(system.log, (std::vector<std::string>{"sync"}));
}

TEST_F(OptionsTest, SavedValuesComeBackAtTheNextStart) {
    SetIntOption(kOptBoardSize, 13);
    SetIntOption(kOptMaxAutoBoardSize, 11);
    SetStringOption(kOptTime_9_0, String8("2\t10\t1"));
    options->Save();
    SetIntOption(kOptStoneQuality, 0);  // not saved: lost
    // Replacing the store does not save it, so the stone quality falls back to its default of 2.
    Start();
    EXPECT_EQ(GetIntOption(kOptBoardSize), 13);
    EXPECT_EQ(GetIntOption(kOptMaxAutoBoardSize), 11) << "the two board sizes share a key";
    EXPECT_EQ(Str(GetStringOption(kOptTime_9_0)), "2\t10\t1");
    EXPECT_EQ(GetIntOption(kOptStoneQuality), 2);
}

TEST_F(OptionsTest, ResetKeepsOnlyDateWidthAndExecutable) {
    SetStringOption(kOptCurrentDate, String8("2024-03-09"));
    SetIntOption(kOptMaxWidth, 900);
    SetStringOption(kOptExecutablePath, String8("/opt/engine"));
    SetIntOption(kOptStoneQuality, 5);
    SetStringOption(kOptKomi, String8("0.5"));
    // Puts all five values into the settings store. The reset takes the kept options from there
    // and not from memory, so the width ends at 900 and not at 901.
    options->Save();
    SetIntOption(kOptMaxWidth, 901);  // unsaved: dropped by the reset even though kept
    SetIntOption(kOptBoardQuality, 0);

    std::vector<std::string> journal;
    JournalObserver observer(journal, "observer");
    // Drops the writes of the save above, so that the count below covers the reset alone: 429
    // options less the 3 kept make 426 removals, including keys that were never stored.
    system.log.clear();
    options->ResetToDefaults();

    EXPECT_TRUE(journal.empty()) << "a reset notified";
    EXPECT_EQ(Str(GetStringOption(kOptCurrentDate)), "2024-03-09");
    EXPECT_EQ(GetIntOption(kOptMaxWidth), 900);
    EXPECT_EQ(Str(GetStringOption(kOptExecutablePath)), "/opt/engine");
    EXPECT_EQ(GetIntOption(kOptStoneQuality), 2);
    EXPECT_EQ(GetIntOption(kOptBoardQuality), 1);
    EXPECT_EQ(Str(GetStringOption(kOptKomi)), "6.5");
    EXPECT_EQ(system.settings.size(), 3u);
    EXPECT_EQ(system.settings.count("CurrentDate") + system.settings.count("MaxWidth") +
                  system.settings.count("ExecutablePath"),
              3u);
    // Every other option's key was removed, once each.
    EXPECT_EQ(system.log.size(), 429u - 3u);

    system.log.clear();
    options->Save();
    EXPECT_EQ(system.log, (std::vector<std::string>{"sync"})) << "a reset left options marked changed";
}

TEST_F(OptionsTest, TextFormEscapesTabs) {
    struct Case { const char* name; const char* value; const char* text; };
    // Only real tabs are escaped. A backslash is not doubled, so "C:\\new" passes through
    // unchanged in both directions.
    const Case cases[] = {
        {"tabs", "a\tb\t", "a\\tb\\t"},
        {"no tabs", "plain", "plain"},
        {"a backslash without t stays", "C:\\new", "C:\\new"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetStringOption(kOptGTPEngine0, String8(c.value));
        String8 text;
        EXPECT_TRUE(GetOptionText(kOptGTPEngine0, text));
        EXPECT_EQ(Str(text), c.text);
        // Another value goes in between, so the following read proves that the text form really
        // restored the old one.
        SetStringOption(kOptGTPEngine0, String8("other"));
        SetOptionFromText(kOptGTPEngine0, text);
        EXPECT_EQ(Str(GetStringOption(kOptGTPEngine0)), c.value);
    }
}

TEST_F(OptionsTest, IntegerOptionsFromText) {
    struct Case { const char* text; int value; };
    // Leading blanks are skipped and reading stops at the first character that is no digit: "
    // 42x" gives 42. Text without a number gives 0 instead of keeping the old value.
    const Case cases[] = {{"-12", -12}, {"  42x", 42}, {"", 0}, {"abc", 0}, {"7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetOptionFromText(kOptBoardFontWeight, String8(c.text));
        EXPECT_EQ(GetIntOption(kOptBoardFontWeight), c.value);
        String8 text;
        EXPECT_TRUE(GetOptionText(kOptBoardFontWeight, text));
        EXPECT_EQ(text.ToInt(), c.value);
    }
}

TEST_F(OptionsTest, IdsOutsideTheTableHaveNoText) {
    // Covers a negative id, ids without a row and the very last slot: having a slot does not make
    // an id a registered option.
    for (int id : {-1, 23, 439, kOptionIdBound, kOptionSlotCount - 1}) {
        SCOPED_TRACE(id);
        String8 text("stale");
        EXPECT_FALSE(GetOptionText(id, text));
        EXPECT_TRUE(text.IsEmpty());
        // GetOptionText has just emptied the string, so it is filled again to show that
        // GetOptionDefaultText clears it too.
        text.AssignText("stale");
        GetOptionDefaultText(id, text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_FALSE(IsOptionAtDefault(id));
    }
}

TEST_F(OptionsTest, RealOptions) {
    EXPECT_DOUBLE_EQ(GetRealOption(kOptKomi), 6.5);
    EXPECT_DOUBLE_EQ(GetRealOption(kOptLibMaxTime), 2.5);
    SetRealOption(kOptKomi, 2, 7.25);
    EXPECT_EQ(Str(GetStringOption(kOptKomi)), "7.25");
    // The second argument is the number of decimals. With none, -0.5 rounds away from zero and is
    // stored as "-1", so the half is lost on reading back.
    SetRealOption(kOptKomi, 0, -0.5);
    EXPECT_DOUBLE_EQ(GetRealOption(kOptKomi), -1.0);
    EXPECT_DOUBLE_EQ(GetRealOptionDefault(kOptKomi), 6.5);
    String8 copy;
    CopyStringOption(kOptKomi, copy);
    EXPECT_EQ(Str(copy), "-1");
}

TEST_F(OptionsTest, ChangedIntegerOptionsAsLines) {
    // Starts with a line of its own, so replacing the text instead of appending to it would show.
    String8 out("x\n");
    EXPECT_FALSE(AppendChangedIntOption(kOptStoneQuality, out));
    // Komi is a text option and gives no line; the exact comparison below also proves that both
    // refused calls added nothing.
    EXPECT_FALSE(AppendChangedIntOption(kOptKomi, out));
    SetIntOption(kOptStoneQuality, -3);
    EXPECT_TRUE(AppendChangedIntOption(kOptStoneQuality, out));
    EXPECT_EQ(Str(out), "x\nStoneQuality = -3\r\n");
}

TEST_F(OptionsTest, FindOptionByKeyIgnoresCase) {
    EXPECT_EQ(FindOptionByKey(String8("boardsize")), kOptBoardSize);
    EXPECT_EQ(FindOptionByKey(String8("MAXAUTOBOARDSIZE")), kOptMaxAutoBoardSize);
    // The whole key has to match, not just its beginning, and an empty key must not match slots
    // that have no key.
    EXPECT_EQ(FindOptionByKey(String8("BoardSiz")), -1);
    EXPECT_EQ(FindOptionByKey(String8("")), -1);
}

TEST_F(OptionsTest, BoolSettingsBypassTheSlots) {
    EXPECT_TRUE(GetBoolSetting("SUHasLaunchedBefore", true));
    SetBoolSetting("SUHasLaunchedBefore", false);
    // The value reaches the settings store at once, without a call to Save.
    EXPECT_EQ(system.settings["SUHasLaunchedBefore"], "0");
    EXPECT_FALSE(GetBoolSetting("SUHasLaunchedBefore", true));
    // The stored text counts as a number, so 5 is true and overrides the false fallback.
    system.settings["SUHasLaunchedBefore"] = "5";
    EXPECT_TRUE(GetBoolSetting("SUHasLaunchedBefore", false));
}

TEST_F(OptionsTest, DestroyingTheStoreFreesItsTexts) {
    EXPECT_EQ(gOptions, options.get());
    options.reset();
    EXPECT_EQ(gOptions, nullptr);
    // The free functions stay callable without a store: a text reads as empty and a lookup fails.
    EXPECT_TRUE(GetStringOption(kOptKomi).IsEmpty());
    String8 text;
    EXPECT_FALSE(GetOptionText(kOptKomi, text)) << "a slot without key counts as registered";
}

// Platforms differ in the screen rectangle, the tree rule and the resources folder.
class PortraitUIHooks : public RecordingUIHooks {
public:
    ScreenRect GetScreenRect() override { return rect; }
    ScreenRect rect;
};

class TreeHidingSystemHooks : public RecordingSystemHooks {
public:
    // Turns the default of the tree option to 0; with the plain recording hooks it is 1, as
    // WithoutUserInterfaceHooks expects.
    bool HidesTreeInPortrait() override { return true; }
};

TEST(OptionsComputedDefaults, FollowThePlatform) {
    struct Case { const char* name; ScreenRect rect; const char* resources; int portrait; const char* eps; };
    // At a width of 500 a height of 550 is not yet portrait, but 551 is. The folders cover joining
    // with and without a trailing slash, and an empty folder must give the bare file name with no
    // slash in front.
    const Case cases[] = {
        {"landscape", {10, 20, 1000, 700}, "/res", 0, "/res/diagram.eps"},
        {"square is not portrait", {0, 0, 500, 550}, "/res/", 0, "/res/diagram.eps"},
        {"tall", {0, 0, 500, 551}, "", 1, "diagram.eps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHidingSystemHooks system;
        RecordingFileHooks files(c.resources);
        PortraitUIHooks ui;
        // Must be set before Register, which takes the window and portrait defaults from it.
        ui.rect = c.rect;
        Options options;
        options.Register();
        EXPECT_EQ(GetIntOption(kOptWindowX), c.rect.x);
        EXPECT_EQ(GetIntOption(kOptWindowY), c.rect.y);
        EXPECT_EQ(GetIntOption(kOptWindowW), c.rect.width);
        EXPECT_EQ(GetIntOption(kOptWindowH), c.rect.height);
        EXPECT_EQ(GetIntOption(kOptPortraitDefault), c.portrait);
        EXPECT_EQ(GetIntOption(kOptShowTreeInPortrait), 0);
        EXPECT_EQ(Str(GetStringOption(kOptExportEPSFile)), c.eps);
    }
}

// Registration has to work when no user interface hooks exist: portrait is then 0, and the window
// still gets a usable width, whose exact value is left open.
TEST(OptionsComputedDefaults, WithoutUserInterfaceHooks) {
    RecordingSystemHooks system;
    RecordingFileHooks files("/res");
    Options options;
    options.Register();
    EXPECT_EQ(GetIntOption(kOptPortraitDefault), 0);
    EXPECT_GT(GetIntOption(kOptWindowW), 0);
    EXPECT_EQ(GetIntOption(kOptShowTreeInPortrait), 1);
    EXPECT_EQ(Str(GetStringOption(kOptCreateCollFile)), "/res/problems.sgf");
}

}  // namespace
