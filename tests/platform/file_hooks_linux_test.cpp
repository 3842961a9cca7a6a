/*
 * Checks the Linux file hooks on real scratch folders: where the standard folders lie, how a tree
 * is listed and how folders are created. A listing is state kept in the hooks object:
 * BeginFolderEnumeration starts it and NextFile hands out one path per call until it returns
 * false.
 */
#include "platform/file_hooks_linux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform_test_support.h"
#include "support/string8_text.h"

namespace {


// Reads a listing to its end and sorts it, so the order in which the system returns entries does
// not matter. No listing may be under way on entry: the new start would be ignored and the rest of
// the old one returned.
std::vector<std::string> ListAll(FileHooks& hooks, const std::string& folder) {
    hooks.BeginFolderEnumeration(String8(folder.c_str()));
    std::vector<std::string> paths;
    String8 path;
    while (hooks.NextFile(path)) paths.push_back(Str(path));
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

TEST(FileHooksLinux, FoldersFromTheEnvironment) {
    TempFolder folder;
    ScopedEnv home("HOME", folder.Path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // The trailing slash is there on purpose; the folder must come back without it.
    ScopedEnv resources("KOVALDI_RESOURCES", (folder / "res/").c_str());
    {
        FileHooksLinux hooks;
        EXPECT_EQ(gFileHooks, &hooks);
        EXPECT_EQ(Str(hooks.GetDocumentsFolder()), folder / "Documents");
        EXPECT_EQ(Str(hooks.GetSettingsFolder()), folder / "Documents");
        EXPECT_EQ(Str(hooks.GetSpareFolder()), folder / "Documents");
        EXPECT_EQ(Str(hooks.GetResourceFolder()), folder / "res");
    }
    // The hooks object takes itself out of the global when it is destroyed.
    EXPECT_EQ(gFileHooks, nullptr);
}

TEST(FileHooksLinux, DeepListing) {
    TempFolder folder;
    std::string root = folder / "games";
    std::filesystem::create_directories(root + "/pro/1990s");
    std::filesystem::create_directories(root + "/empty");
    WriteFileBytes(root + "/a.sgf", "(;)");
    WriteFileBytes(root + "/pro/名人戦.sgf", "(;)");
    WriteFileBytes(root + "/pro/1990s/b c.sgf", "(;)");
    WriteFileBytes(root + "/.hidden", "");
    // The link is listed as an entry of its own but not entered, so nothing below root/link is
    // expected.
    std::filesystem::create_directory_symlink(root + "/pro", root + "/link");

    FileHooksLinux hooks(String8("/d"), String8("/r"));
    String8 path;
    EXPECT_FALSE(hooks.NextFile(path)) << "no listing yet";

    // Folders count as entries, as do hidden files; the root itself does not.
    std::vector<std::string> expected = {root + "/.hidden",         root + "/a.sgf",
                                         root + "/empty",           root + "/link",
                                         root + "/pro",             root + "/pro/1990s",
                                         root + "/pro/1990s/b c.sgf", root + "/pro/名人戦.sgf"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListAll(hooks, root), expected);
    EXPECT_FALSE(hooks.NextFile(path)) << "the listing has ended";
    EXPECT_EQ(ListAll(hooks, root + "/"), expected) << "a fresh listing after the end; no doubled '/'";

    // A second start while one runs is ignored: the first listing goes on.
    hooks.BeginFolderEnumeration(String8((root + "/pro").c_str()));
    ASSERT_TRUE(hooks.NextFile(path));
    hooks.BeginFolderEnumeration(String8((root + "/empty").c_str()));
    std::set<std::string> rest;
    while (hooks.NextFile(path)) rest.insert(Str(path));
    // The pro folder holds three entries at all depths and one was read above, so two remain. Had
    // the second start taken over, the empty folder would have given none.
    EXPECT_EQ(rest.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    for (const auto& p : rest) EXPECT_EQ(p.rfind(root + "/pro/", 0), 0u) << p;

    EXPECT_TRUE(ListAll(hooks, root + "/empty").empty());
    EXPECT_TRUE(ListAll(hooks, folder / "missing").empty());
    EXPECT_TRUE(ListAll(hooks, "").empty());
    EXPECT_EQ(ListAll(hooks, root).size(), expected.size()) << "failed starts leave no listing behind";
}

TEST(FileHooksLinux, CreateFolder) {
    TempFolder folder;
    FileHooksLinux hooks(String8("/d"), String8("/r"));
    hooks.CreateFolder(String8((folder / "a/b/c").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    WriteFileBytes(folder / "file", "keep");
    // A file already has this name; it must stay as it is.
    hooks.CreateFolder(String8((folder / "file").c_str()));
    EXPECT_EQ(ReadFileBytes(folder / "file"), "keep");
    hooks.CreateFolder(String8((folder / "file/below").c_str()));  // fails quietly
    hooks.CreateFolder(String8(""));
    EXPECT_EQ(ReadFileBytes(folder / "file"), "keep");
}
