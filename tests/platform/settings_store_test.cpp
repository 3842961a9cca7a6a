#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform_test_support.h"

namespace {

using Value = SettingsStore::Value;

struct RoundTripCase {
    const char* name;
    std::string key;
    Value value;
};

const RoundTripCase kRoundTrip[] = {
    {"plain int", "BoardSize", {true, "19"}},
    {"negative int", "RulesIndex", {true, "-1"}},
    {"engine line with TABs", "GTPEngine0", {false, "GNU Go\t/usr/games/gnugo\t--mode gtp --level 10"}},
    {"line breaks", "Komi", {false, "line one\nline two\r\nthree\n"}},
    {"backslashes and escapes as text", "Path", {false, "C:\\games\\x41\\t\\\\"}},
    {"non-ASCII", "BlackPlayer", {false, "井山 裕太 / 이세돌 / Müller"}},
    {"control bytes", "Odd", {false, std::string("\x01\x02\x1f\x7f end", 8)}},
    {"empty text", "Empty", {false, ""}},
    {"leading and trailing blanks", " Spaced ", {false, "  two  "}},
    {"key with TAB and newline", "a\tb\nc", {false, "v"}},
    {"key like a comment", "# not a comment", {true, "5"}},
    {"key with bytes that are not UTF-8", "k\xff\xfe", {false, "x"}},
};

}  // namespace

TEST(SettingsStore, EveryByteRoundTripsThroughTheFile) {
    TempFolder folder;
    std::string path = folder / "kovaldi/settings";
    {
        SettingsStore store(path);
        for (const auto& c : kRoundTrip) EXPECT_TRUE(store.Set(c.key, c.value)) << c.name;
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    SettingsStore reread(path);
    for (const auto& c : kRoundTrip) {
        SCOPED_TRACE(c.name);
        Value value;
        ASSERT_TRUE(reread.Get(c.key, value));
        EXPECT_EQ(value, c.value);
    }
    // One entry per line, however many line breaks the values hold.
    std::string text = ReadFileBytes(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(std::size(kRoundTrip)) + 1);
}

TEST(SettingsStore, WriteLeavesOnlyThePrivateFile) {
    TempFolder folder;
    std::string path = folder / "nested/kovaldi/settings";
    SettingsStore store(path);
    store.Set("k", Value{true, "1"});
    ASSERT_TRUE(store.Save());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "nested/kovaldi")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings"});
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SettingsStore, FailedWriteKeepsTheOldFileAndStaysDirty) {
    TempFolder folder;
    // A folder where the file should be: the final rename fails after the data was written.
    std::string path = folder / "settings";
    std::filesystem::create_directories(path + "/inside");
    SettingsStore store(path);
    store.Set("k", Value{false, "v"});
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";

    // A file where a folder should be.
    WriteFileBytes(folder / "plain", "x");
    SettingsStore blocked(folder / "plain/kovaldi/settings");
    blocked.Set("k", Value{false, "v"});
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(ReadFileBytes(folder / "plain"), "x");
}

TEST(SettingsStore, SaveWritesOnlyAfterAChange) {
    TempFolder folder;
    std::string path = folder / "settings";
    SettingsStore store(path);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
    EXPECT_TRUE(store.Set("k", Value{true, "1"}));
    EXPECT_FALSE(store.Set("k", Value{true, "1"})) << "the same value is no change";
    EXPECT_TRUE(store.Set("k", Value{false, "1"})) << "a text is not an integer";
    EXPECT_TRUE(store.Remove("k"));
    EXPECT_FALSE(store.Remove("k"));
    EXPECT_TRUE(store.IsDirty());
}

TEST(SettingsStore, DamagedLinesAreSkipped) {
    std::string text =
        "# comment\n"
        "i\tGood\t5\n"
        "garbage\n"
        "x\tUnknownKind\t1\n"
        "s\tNoValueTab\n"
        "s\t\tEmptyKey\n"
        "s\tHexEnd\t\\x4\n"
        "s\tLast\tno newline";
    auto values = SettingsStore::Parse(text);
    std::map<std::string, Value> expected{
        {"Good", {true, "5"}}, {"HexEnd", {false, "x4"}}, {"Last", {false, "no newline"}}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(SettingsStore::Parse("").empty());
    EXPECT_TRUE(SettingsStore::Parse(std::string("\0\0\n", 3)).empty());
}

// A file edited with CR LF (or old CR) line ends: the CR ends the line and never
// becomes part of a value, so nothing is saved back with an escaped CR.
TEST(SettingsStore, CarriageReturnsEndLines) {
    std::map<std::string, Value> expected{
        {"LastFolder", {false, "~/games"}}, {"BoardSize", {true, "19"}}, {"Komi", {false, "6.5"}},
        {"Note", {false, "a\rb"}}};
    struct Case {
        const char* name;
        std::string text;
    };
    const Case kCases[] = {
        {"CR LF", "# header\r\ns\tLastFolder\t~/games\r\ni\tBoardSize\t19\r\ns\tKomi\t6.5\r\ns\tNote\ta\\rb\r\n"},
        {"CR", "s\tLastFolder\t~/games\ri\tBoardSize\t19\rs\tKomi\t6.5\rs\tNote\ta\\rb"},
        {"mixed, blank lines", "s\tLastFolder\t~/games\r\n\r\ni\tBoardSize\t19\n\ns\tKomi\t6.5\r\rs\tNote\ta\\rb\r\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsStore::Parse(c.text), expected);
    }
    TempFolder folder;
    std::string path = folder / "settings";
    WriteFileBytes(path, kCases[0].text);
    SettingsStore store(path);
    store.Set("Extra", Value{true, "1"});
    ASSERT_TRUE(store.Save());
    std::string saved = ReadFileBytes(path);
    EXPECT_EQ(saved.find('\r'), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\\r\n"), std::string::npos) << saved;
}

TEST(SettingsStore, MissingFileGivesAnEmptyStore) {
    TempFolder folder;
    SettingsStore store(folder / "none/settings");
    Value value;
    EXPECT_FALSE(store.Get("anything", value));
    EXPECT_FALSE(store.IsDirty());
}

// A settings file that exists but cannot be read is never written over. The tests run as
// root, which ignores file modes, so the unreadable files here fail for root too: a
// folder in the file's place, a pipe, an endless device, a regular file whose every read
// fails (/proc/self/mem at offset 0) and one above 64 MB. None of them blocks the start.
TEST(SettingsStore, AFileThatCannotBeReadIsKeptAndNeverSaved) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a regular file whose read fails",
         [](const std::string& p) { std::filesystem::create_symlink("/proc/self/mem", p); }},
        {"a file above 64 MB",
         [](const std::string& p) {
             WriteFileBytes(p, "i\tkept\t1\n");
             std::filesystem::resize_file(p, uintmax_t(SettingsStore::kMostBytes) + 1);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder / ("settings" + std::to_string(n++));
        c.make(path);
        auto before = std::filesystem::symlink_status(path).type();
        uintmax_t size = before == std::filesystem::file_type::regular ? std::filesystem::file_size(path) : 0;
        SettingsStore store(path);
        EXPECT_TRUE(store.ReadFailed());
        Value value;
        EXPECT_FALSE(store.Get("kept", value));
        EXPECT_TRUE(store.Set("GTPEngine0", Value{false, "GNU Go"}));
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.IsDirty());
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
        if (size != 0) EXPECT_EQ(std::filesystem::file_size(path), size);
    }
    // Nothing but the cases' own files: no temporary file was made anywhere.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, n);
}

// A settings path that is a symbolic link is written through: the link stays, its target
// gets the new settings, and the temporary file lies beside the target.
TEST(SettingsStore, SavingWritesThroughASymbolicLink) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "dotfiles");
    std::filesystem::create_directories(folder / "config");
    std::string target = folder / "dotfiles/kovaldi-settings";
    std::string link = folder / "config/settings";
    WriteFileBytes(target, "i\tBoardSize\t13\n");
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    SettingsStore store(link);
    EXPECT_FALSE(store.ReadFailed());
    Value value;
    ASSERT_TRUE(store.Get("BoardSize", value));
    EXPECT_EQ(value.text, "13");
    store.Set("BoardSize", Value{true, "19"});
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_NE(ReadFileBytes(target).find("BoardSize\t19"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the target keeps its mode";
    for (const char* sub : {"dotfiles", "config"}) {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / sub)) ++entries;
        EXPECT_EQ(entries, 1) << sub;
    }
    SettingsStore reread(link);
    ASSERT_TRUE(reread.Get("BoardSize", value));
    EXPECT_EQ(value.text, "19");
}

// Two processes save one settings file at once, each its own 20 keys 300 times: both
// sides' keys survive, each with its last value, and so does a key neither touched.
TEST(SettingsStore, TwoProcessesSavingAtOnceKeepEachOthersKeys) {
    TempFolder folder;
    const std::string path = folder / "kovaldi/settings";
    {
        SettingsStore first(path);
        first.Set("Untouched", Value{true, "7"});
        ASSERT_TRUE(first.Save());
    }
    constexpr int kKeys = 20;
    constexpr int kSaves = 300;
    pid_t children[2];
    for (int side = 0; side < 2; ++side) {
        children[side] = ::fork();
        ASSERT_GE(children[side], 0);
        if (children[side] == 0) {
            SettingsStore store(path);
            bool ok = true;
            for (int i = 0; i < kSaves; ++i) {
                const std::string key = "Side" + std::to_string(side) + "Key" + std::to_string(i % kKeys);
                store.Set(key, Value{true, std::to_string(i)});
                ok = store.Save() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    SettingsStore reread(path);
    Value value;
    ASSERT_TRUE(reread.Get("Untouched", value));
    EXPECT_EQ(value.text, "7");
    for (int side = 0; side < 2; ++side) {
        int kept = 0;
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "Side" + std::to_string(side) + "Key" + std::to_string(k);
            if (!reread.Get(key, value)) continue;
            ++kept;
            // The last of the saves that set this key.
            EXPECT_EQ(value.text, std::to_string(kSaves - kKeys + k)) << key;
        }
        EXPECT_EQ(kept, kKeys) << "side " << side;
    }
}

// A store that saves takes in what another store saved meanwhile, and a key it removed
// goes from the file while the other's keys stay.
TEST(SettingsStore, ASaveWritesOnlyItsOwnChangesOverTheFile) {
    TempFolder folder;
    const std::string path = folder / "settings";
    SettingsStore a(path);
    SettingsStore b(path);
    a.Set("A", Value{false, "a"});
    a.Set("Gone", Value{true, "1"});
    ASSERT_TRUE(a.Save());
    b.Set("B", Value{false, "b"});
    ASSERT_TRUE(b.Save());
    EXPECT_TRUE(a.Remove("Gone"));
    ASSERT_TRUE(a.Save());
    SettingsStore reread(path);
    Value value;
    EXPECT_TRUE(reread.Get("A", value));
    EXPECT_TRUE(reread.Get("B", value));
    EXPECT_FALSE(reread.Get("Gone", value));
    EXPECT_TRUE(a.Get("B", value)) << "the other store's key is seen after a save";
    EXPECT_FALSE(a.IsDirty());
}

// Saves killed at any moment leave temporary files; the next save takes them away and
// keeps, byte for byte, every file it did not name itself: the user's copies of the
// settings and names that merely look like a temporary.
TEST(SettingsStore, TheNextSaveRemovesWhatKilledSavesLeft) {
    TempFolder folder;
    const std::string path = folder / "settings";
    {
        SettingsStore first(path);
        first.Set("Kept", Value{true, "1"});
        ASSERT_TRUE(first.Save());
    }
    // Children that save without end, each killed after a different short while.
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(path);
            for (int i = 0;; ++i) {
                store.Set("Busy", Value{false, std::string(20000 + i % 1000, 'x')});
                store.Save();
            }
        }
        ::usleep(useconds_t(200 + round * 150));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    const std::string text = ReadFileBytes(path);
    const std::string header = text.substr(0, text.find('\n') + 1);
    // Litter for certain (the kills above leave some most of the times).
    WriteFileBytes(folder / "settings.save-AbC123", text.substr(0, text.size() / 2));
    WriteFileBytes(folder / "settings.save-q9w0e2", "");
    // Files of the user's, copies of the settings among them.
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"settings.bak001", text},
        {"settings.Backup", text},
        {"settings.OLD123", text},
        {"settings.Ab3xYz", header + "s\tBusy\tx\n"},
        {"settings.q9W0e2", ""},
        {"settings.backup", header + "i\tKept\t1\n"},
        {"settings.Notes1", "my own notes\n"},
        {"settings.save-notes.txt", "kept\n"},
        {"settings.save-AbC1234", "seven letters\n"},
        {"other.save-Ab3xYz", header},
    };
    for (const auto& [name, bytes] : kept) WriteFileBytes(folder / name, bytes);

    SettingsStore store(path);
    store.Set("After", Value{true, "2"});
    ASSERT_TRUE(store.Save());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"settings"};
    for (const auto& [name, bytes] : kept) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const auto& [name, bytes] : kept) EXPECT_EQ(ReadFileBytes(folder / name), bytes) << name;
    SettingsStore reread(path);
    Value value;
    EXPECT_TRUE(reread.Get("Kept", value));
    EXPECT_TRUE(reread.Get("After", value));
}
