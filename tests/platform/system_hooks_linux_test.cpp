/*
 * Checks the Linux system hooks from outside: where the settings file lies, how values convert and
 * survive a reload, which changes observers hear, and what the hooks report about the program and
 * the machine. An object built with a path uses that file, while one built without a path works it
 * out from XDG_CONFIG_HOME and HOME, so these must be set first. While it lives the object is
 * gSystemHooks, and its end clears that pointer and writes unsaved settings. The inner blocks
 * therefore set the moment of saving, and a second object on the same path then shows what reached
 * the file.
 */
#include "platform/system_hooks_linux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "core/settings/alert_queue.h"
#include "platform/platform_predicates.h"
#include "platform_test_support.h"
#include "support/string8_text.h"

namespace {


// Passes the byte count along, so text that is not valid UTF-8 reaches the String8 exactly as
// written in the case table.
String8 Make(const std::string& bytes) {
    String8 s;
    s.AssignChars(bytes.data(), int(bytes.size()));
    return s;
}

}  // namespace

TEST(SystemHooksLinux, BecomesCurrentAndLeaves) {
    TempFolder folder;
    {
        SystemHooksLinux hooks(folder / "settings");
        EXPECT_EQ(gSystemHooks, &hooks);
    }
    EXPECT_EQ(gSystemHooks, nullptr);
}

TEST(SystemHooksLinux, SettingsFileFollowsXdgConfigHome) {
    TempFolder folder;
    struct Case {
        const char* name;
        const char* configHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"absolute config home", "/tmp/cfg", "/home/u", "/tmp/cfg/kovaldi/settings"},
        {"trailing slash", "/tmp/cfg/", "/home/u", "/tmp/cfg/kovaldi/settings"},
        {"relative config home is ignored", "cfg", "/home/u", "/home/u/.config/kovaldi/settings"},
        {"unset config home", nullptr, "/home/u", "/home/u/.config/kovaldi/settings"},
        {"empty config home", "", "/home/u/", "/home/u/.config/kovaldi/settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        // Built after both variables are set and anew for each case, because the path is worked
        // out from the environment. A relative XDG_CONFIG_HOME counts as unset: "cfg" with HOME
        // "/home/u" gives "/home/u/.config/kovaldi/settings".
        SystemHooksLinux hooks;
        EXPECT_EQ(hooks.SettingsPath(), c.expected);
    }
}

TEST(SystemHooksLinux, IntAndTextSettings) {
    TempFolder folder;
    SystemHooksLinux hooks(folder / "settings");
    EXPECT_EQ(hooks.GetIntSetting("Never", 42), 42);
    hooks.SetIntSetting("Size", 19);
    EXPECT_EQ(hooks.GetIntSetting("Size", 42), 19);
    hooks.RemoveSetting("Size");
    EXPECT_EQ(hooks.GetIntSetting("Size", 42), 42);
    hooks.RemoveSetting("Size");  // absent: nothing happens

    String8 value;
    String8 fallback("6.5");
    hooks.GetStringSetting("Komi", value, fallback);
    EXPECT_EQ(Str(value), "6.5");
    hooks.GetStringSetting("Komi", fallback, fallback);  // output and default the same object
    EXPECT_EQ(Str(fallback), "6.5");

    // A value read as the other kind.
    struct Case {
        const char* name;
        const char* stored;
        // The whole number at the start of the text, or 0 when there is none. 4294967297 is 2^32 +
        // 1, so keeping the low 32 bits leaves 1.
        int asInt;
    } cases[] = {
        {"number", "42", 42},
        {"number then text", "42abc", 42},
        {"leading blanks and sign", "  -7", -7},
        {"decimal", "3.9", 3},
        {"no number", "abc", 0},
        {"empty", "", 0},
        {"wider than 32 bits is cut", "4294967297", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hooks.SetStringSetting("Mixed", String8(c.stored));
        // The default 99 is no case's answer, so a 0 for "abc" or "" comes from the stored text:
        // the default stands in for a missing key, not for an unreadable number.
        EXPECT_EQ(hooks.GetIntSetting("Mixed", 99), c.asInt);
    }
    hooks.SetIntSetting("Number", -12);
    hooks.GetStringSetting("Number", value, fallback);
    EXPECT_EQ(Str(value), "-12");
}

TEST(SystemHooksLinux, TextThatIsNotUtf8IsRepairedNotDropped) {
    TempFolder folder;
    std::string path = folder / "settings";
    struct Case {
        const char* name;
        std::string stored;
        // One U+FFFD (EF BF BD) replaces each stretch that cannot be decoded. E4 B8 is a proper
        // start of a three-byte character and gives one, while C0 AF and ED A0 80 can start
        // nothing valid and give one for each byte.
        std::string read;
    } cases[] = {
        {"stray byte", "ab\xff" "cd", "ab\xEF\xBF\xBD" "cd"},
        {"cut sequence at the end", "name \xE4\xB8", "name \xEF\xBF\xBD"},
        {"overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"valid text unchanged", "\xE5\x9B\xB2\xE7\xA2\x81", "\xE5\x9B\xB2\xE7\xA2\x81"},
    };
    {
        SystemHooksLinux hooks(path);
        for (const auto& c : cases) hooks.SetStringSetting(c.name, Make(c.stored));
        hooks.SynchronizeSettings();
    }
    // Opened once the first object is gone, so the values must come from the file. A value that
    // was dropped instead of repaired would read as "absent".
    SystemHooksLinux reread(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String8 value;
        reread.GetStringSetting(c.name, value, String8("absent"));
        EXPECT_EQ(Str(value), c.read);
    }
}

TEST(SystemHooksLinux, UnsavedSettingsAreWrittenWhenTheHooksGo) {
    TempFolder folder;
    std::string path = folder / "settings";
    {
        SystemHooksLinux hooks(path);
        // There is no SynchronizeSettings call here on purpose: only the end of the block can save
        // the value. The later read uses the default 1, so a lost 0 would show.
        hooks.SetIntSetting("TranslateGameInfo", 0);
    }
    SystemHooksLinux reread(path);
    EXPECT_EQ(reread.GetIntSetting("TranslateGameInfo", 1), 0);
}

TEST(SystemHooksLinux, ObserversHearEveryChange) {
    TempFolder folder;
    SystemHooksLinux hooks(folder / "settings");
    std::vector<std::string> heard;
    int id = hooks.AddSettingsObserver([&](const char* key) { heard.push_back(key); });
    hooks.SetIntSetting("A", 1);
    hooks.SetIntSetting("A", 1);  // unchanged
    hooks.SetStringSetting("B", String8("x"));
    hooks.RemoveSetting("A");
    hooks.RemoveSetting("A");  // already gone
    hooks.SynchronizeSettings();
    // The repeated set, the second removal and the synchronizing add nothing, which leaves the
    // first set of A, the set of B and the removal of A.
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "A"}));

    // An observer may read the store and remove itself while it is told.
    int reads = -1;
    // Declared ahead of the observer because the lambda captures it by reference and the id is
    // known only when AddSettingsObserver returns.
    int selfId = 0;
    selfId = hooks.AddSettingsObserver([&](const char*) {
        reads = hooks.GetIntSetting("C", -1);
        hooks.RemoveSettingsObserver(selfId);
    });
    hooks.RemoveSettingsObserver(id);
    hooks.SetIntSetting("C", 3);
    hooks.SetIntSetting("C", 4);
    // 3 shows that the new value is already stored when observers are told, and that the observer
    // was gone before C became 4.
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SystemHooksLinux, IdentityAndVersion) {
    TempFolder folder;
    SystemHooksLinux hooks(folder / "settings");
    String8 text;
    hooks.GetProductName(text);
    EXPECT_EQ(Str(text), "Kovaldi");
    // Starts as true so that a version with a zero tweak number has to overwrite it.
    bool isTestVersion = true;
    hooks.GetAppVersion(text, isTestVersion);
    EXPECT_EQ(Str(text), KV_VERSION_TEXT);
    EXPECT_EQ(isTestVersion, KV_VERSION_TWEAK != 0);
    hooks.GetOSVersion(text);
    int numbers[4];
    SystemHooksLinux::ParseVersion(text, numbers);
    // Rebuilding the text from the first three parsed numbers proves that it is exactly "a.b.c",
    // with no suffix from the kernel release.
    EXPECT_EQ(Str(text), std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
                              std::to_string(numbers[2]));
    EXPECT_GT(numbers[0], 0) << Str(text);
    EXPECT_TRUE(hooks.GetFullUserName(text));
    EXPECT_FALSE(text.IsEmpty());

    struct Case {
        const char* text;
        // Missing or empty fields are 0, and a dash separates like a dot: "6.1.0-18-amd64" puts 18
        // in the fourth place.
        int numbers[4];
    } cases[] = {
        {"3.1.2", {3, 1, 2, 0}},       {"3.1.2.0", {3, 1, 2, 0}}, {"3.1.2.1", {3, 1, 2, 1}},
        {"", {0, 0, 0, 0}},            {"7", {7, 0, 0, 0}},       {"6.1.0-18-amd64", {6, 1, 0, 18}},
        {"1..2.5", {1, 0, 2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int numbers[4];
        SystemHooksLinux::ParseVersion(String8(c.text), numbers);
        EXPECT_EQ(std::vector<int>(numbers, numbers + 4), std::vector<int>(c.numbers, c.numbers + 4));
    }
}

TEST(SystemHooksLinux, ThreadsSleepAndConstants) {
    TempFolder folder;
    SystemHooksLinux hooks(folder / "settings");
    EXPECT_TRUE(hooks.IsMainThread());
    // Starts as true, so the false seen after join() must have been written by the worker.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = hooks.IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_GE(hooks.GetProcessorCount(), 1u);

    uint64_t before = hooks.GetMilliseconds();
    hooks.SleepMilliseconds(20);
    // Only the lower bound is checked, since a sleep may last longer than asked on a busy machine.
    EXPECT_GE(hooks.GetMilliseconds() - before, 20u);
    hooks.SleepMilliseconds(-5);  // returns at once

    EXPECT_TRUE(hooks.HasApplicationMenu());
    EXPECT_FALSE(hooks.IsSandboxed());
    EXPECT_FALSE(hooks.HidesTreeInPortrait());
    EXPECT_FALSE(hooks.IsRetinaDisplay());
    EXPECT_FALSE(hooks.IsPortrait());
}

TEST(PlatformPredicates, FixedAnswers) {
    EXPECT_TRUE(MatchingStatsShowsIcon());
    EXPECT_FALSE(ToolsPanelCompactRows());
    EXPECT_FALSE(ToolsPanelTopInsetWanted());
    EXPECT_TRUE(UsesNewStyleAppearance());
    EXPECT_TRUE(ToolsPanelTopInsetSuppressed());
    EXPECT_FALSE(PlatformIsRetinaDisplay());
}

// Started with a settings file it cannot read (here a folder in its place, which fails
// for root too), the application warns once, keeps the file and saves nothing, also
// when it quits.
TEST(SystemHooksLinux, AnUnreadableSettingsFileIsKeptWithOneWarning) {
    TempFolder home;
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv user("HOME", home.Path().c_str());
    std::string path = home / ".config/kovaldi/settings";
    // Creating the child makes the settings path itself a folder, and the child's presence at the
    // end shows that nothing replaced it.
    std::filesystem::create_directories(path + "/kept");
    // The alert queue is shared by the whole process, so leftovers from other tests would spoil
    // the count.
    ClearAlerts();
    {
        // The block ends before the alerts are counted, so the failed load, the explicit save and
        // the save at the end together may raise only one.
        SystemHooksLinux hooks;
        ASSERT_EQ(hooks.SettingsPath(), path);
        hooks.SetIntSetting("BoardSize", 19);
        hooks.SynchronizeSettings();
    }
    std::vector<PendingAlert> alerts;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        alerts.push_back(alert);
        RemoveFirstAlert();
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].textId, 4957);
    EXPECT_EQ(Str(alerts[0].text), path);
    EXPECT_TRUE(std::filesystem::is_directory(path + "/kept"));
}
