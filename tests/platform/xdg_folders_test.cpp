/*
 * Checks how the documents folder, the resource folder and the executable's folder are found.
 * DocumentsFolderFromUserDirs works on text and a home path alone, so its syntax cases need no
 * files, while DocumentsFolder adds the environment, the file and a fallback. The resource folder
 * test creates folders between calls, so the order of its steps matters.
 */
#include "platform/xdg_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform_test_support.h"

TEST(XdgFolders, DocumentsFolderFromUserDirs) {
    struct Case {
        const char* name;
        const char* text;
        // Empty means that the text names no usable folder. Trailing slashes are dropped, so
        // "$HOME/" gives "/home/u".
        const char* expected;
    } cases[] = {
        {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/u/Documents"},
        {"translated name", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/u/Dokumente"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs/\"", "/data/docs"},
        {"blanks around", "  XDG_DOCUMENTS_DIR = \"$HOME/Docs\"  # set by hand", "/home/u/Docs"},
        {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"", "/home/u/My \"Docs\""},
        {"non-ASCII", "XDG_DOCUMENTS_DIR=\"$HOME/文書\"", "/home/u/文書"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/u"},
        {"last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"", "/home/u/B"},
        {"comment only", "# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", ""},
        {"relative path refused", "XDG_DOCUMENTS_DIR=\"Documents\"", ""},
        {"$HOMEX is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEX/Documents\"", ""},
        {"unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/Documents", ""},
        {"another key", "XDG_DOCUMENTS_DIRS=\"$HOME/x\"", ""},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentsFolderFromUserDirs(c.text, "/home/u"), c.expected);
    }
    EXPECT_EQ(DocumentsFolderFromUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/D\"", ""), "") << "no home to expand";
}

TEST(XdgFolders, DocumentsFolderReadsTheUserDirsFile) {
    TempFolder folder;
    ScopedEnv home("HOME", folder.Path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // Without a user-dirs.dirs file the answer is Documents under HOME, even though that folder
    // does not exist here.
    EXPECT_EQ(DocumentsFolder(), folder / "Documents");
    std::filesystem::create_directories(folder / ".config");
    WriteFileBytes(folder / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    EXPECT_EQ(DocumentsFolder(), folder / "Papiers");
    ScopedEnv elsewhere("XDG_CONFIG_HOME", (folder / "other").c_str());
    // The new config folder holds no user-dirs.dirs, and the one still in .config is not
    // consulted, so the fallback returns.
    EXPECT_EQ(DocumentsFolder(), folder / "Documents");
}

TEST(XdgFolders, ResourceFolderOrder) {
    TempFolder folder;
    std::string bin = folder / "prefix/bin";
    std::string share = folder / "prefix/share/kovaldi";
    std::string source = folder / "src/resources";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(source);

    // The override is taken without looking for it on disk, apart from dropping the trailing
    // slash.
    EXPECT_EQ(ResolveResourceFolder("/opt/res/", bin, source), "/opt/res") << "override wins";
    EXPECT_EQ(ResolveResourceFolder("", bin, source), source) << "empty override is no override";
    EXPECT_EQ(ResolveResourceFolder(nullptr, bin, source), source) << "not installed: source tree";
    // Must come after the calls above: with the same arguments, this folder's existence alone
    // moves the answer from the source tree to the installed one.
    std::filesystem::create_directories(share);
    EXPECT_EQ(ResolveResourceFolder(nullptr, bin, source), share) << "installed beside the executable";
    EXPECT_EQ(ResolveResourceFolder(nullptr, folder / "elsewhere", folder / "missing"),
              folder / "elsewhere/../share/kovaldi")
        << "neither: where an installation would put them";
    // With no executable folder there is nothing to build an installed path from, so the result is
    // empty.
    EXPECT_EQ(ResolveResourceFolder(nullptr, "", folder / "missing"), "");
}

TEST(XdgFolders, ExecutableFolderHoldsThisTest) {
    std::string exe = ExecutableFolder();
    ASSERT_FALSE(exe.empty());
    // Depends on the test program being named platform_tests.
    EXPECT_TRUE(std::filesystem::exists(exe + "/platform_tests"));
}
