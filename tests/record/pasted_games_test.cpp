#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/record/games_array.h"
#include "core/record/pasted_games.h"
#include "core/record/unique_game_name.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

std::string Name(Node* root) {
    String8 name;
    root->GetText(kIdGN, name);
    return name.Text();
}

// A games tab over a file store, as far as pasting sees it: what it was handed is kept
// and freed at the end.
class FakeTarget : public PasteTarget {
public:
    FakeTarget() : games(false) {}
    ~FakeTarget() override {
        for (Node* root : taken) root->DeleteGameTree();
    }
    bool SavesFileList() override { return savesFileList; }
    const GamesArray& Games() override { return games; }
    int FileCount() override { return fileCount; }
    int CurrentGameFileIndex() override { return currentFile; }
    int FirstFileIndex() override { return 0; }
    int IndexOfPath(const String8& path) override {
        for (size_t i = 0; i < storePaths.size(); ++i)
            if (storePaths[i] == path.Text()) return int(i);
        return -1;
    }
    void SetFileGames(const ListOf<Node>& roots, int fileIndex) override {
        Take(roots);
        setFile = fileIndex;
    }
    int AddGamesToNewFile(const ListOf<Node>& roots) override {
        if (refuseNewFile) return -1;
        Take(roots);
        return 7;
    }
    bool FileHasPath(int) override { return false; }
    bool SaveFileAs(int fileIndex, const String8& path) override {
        savedIndex = fileIndex;
        savedPath = path.Text();
        return true;
    }

    void Take(const ListOf<Node>& roots) {
        for (Node* root : roots) taken.push_back(root);
    }

    GamesArray games;
    bool savesFileList = false;
    bool refuseNewFile = false;
    int fileCount = 0;
    int currentFile = -1;
    std::vector<std::string> storePaths;
    std::vector<Node*> taken;
    int setFile = -1;
    int savedIndex = -1;
    std::string savedPath;
};

class PastedGamesTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        core.files.documentsFolder.AssignText(documents.Path().c_str());
    }
    // A root of the list that the target's games array holds (the test owns it).
    Node* ListedGame(FakeTarget& target, const std::string& sgf) {
        Node* root = ReadOne(sgf);
        Node* entry = root;
        target.games.Append(entry);
        return root;
    }
    TempFolder documents;
};

TEST_F(PastedGamesTest, UniqueNamesFromTheDate) {
    FakeTarget target;
    Node* root = ReadOne("(;DT[2024-01-05])");
    MakeUniqueGameName(target.games, root);
    EXPECT_EQ(Name(root), "2024-01-05a");

    ListedGame(target, "(;GN[2024-01-05A])");
    ListedGame(target, "(;GN[2024-01-05c])");
    Node* next = ReadOne("(;DT[2024-01-05])");
    MakeUniqueGameName(target.games, next);
    EXPECT_EQ(Name(next), "2024-01-05b");

    Node* named = ReadOne("(;GN[mine]DT[2024-01-05])");
    MakeUniqueGameName(target.games, named);
    EXPECT_EQ(Name(named), "mine");

    Node* unsafe = ReadOne("(;DT[2024/01/05])");
    MakeUniqueGameName(target.games, unsafe);
    EXPECT_EQ(Name(unsafe), "2024_01_05a");

    Node* undated = ReadOne("(;)");
    MakeUniqueGameName(target.games, undated);
    String8 today;
    GetTodayDate(today);
    EXPECT_EQ(Name(undated), std::string(today.Text()) + "a");

    // After "z" comes "aa"; names given in one go count for the games after them.
    for (char c = 'a'; c <= 'z'; ++c) ListedGame(target, std::string("(;GN[x") + c + "])");
    Node* first = ReadOne("(;DT[x])");
    Node* second = ReadOne("(;DT[x])");
    UniqueGameNamer namer(target.games);
    namer.Name(first);
    namer.Name(second);
    EXPECT_EQ(Name(first), "xaa");
    EXPECT_EQ(Name(second), "xab");

    const std::pair<int, const char*> suffixes[] = {{1, "a"}, {26, "z"}, {27, "aa"}, {28, "ab"}, {702, "zz"},
                                                    {703, "aaa"}, {99999, "eqxc"}};
    for (const auto& [n, text] : suffixes) {
        String8 suffix;
        UniqueGameNamer::AppendSuffix(n, suffix);
        EXPECT_STREQ(suffix.Text(), text) << n;
    }
}

TEST_F(PastedGamesTest, TextBeforeTheGamesStopsThePaste) {
    FakeTarget target;
    target.fileCount = 1;
    target.currentFile = 0;
    EXPECT_EQ(PasteSgfText(String8("notes (;GN[a])"), target), 0);
    EXPECT_EQ(PasteSgfText(String8(""), target), 0);
    EXPECT_EQ(PasteSgfText(String8("no game here"), target), 0);
    target.savesFileList = true;
    EXPECT_EQ(PasteSgfText(String8("(;GN[a])"), target), 0);
    EXPECT_TRUE(target.taken.empty());
}

TEST_F(PastedGamesTest, GamesJoinTheFileOfTheCurrentGame) {
    FakeTarget target;
    target.fileCount = 2;
    target.currentFile = 1;
    Node* first = nullptr;
    EXPECT_EQ(PasteSgfText(String8("\r\n  (;DT[2020-02-02])\n(;GN[named]AP[Lumerix:1]FG[])(;DT[2020-02-02]AP[x]FG[])"),
                           target, &first),
              3);
    ASSERT_EQ(target.taken.size(), 3u);
    EXPECT_EQ(target.setFile, 1);
    EXPECT_EQ(first, target.taken[0]);
    EXPECT_EQ(Name(target.taken[0]), "2020-02-02a");
    EXPECT_EQ(Name(target.taken[1]), "named");
    EXPECT_EQ(Name(target.taken[2]), "2020-02-02b");
    // Book figures come without their figure mark.
    EXPECT_FALSE(target.taken[1]->HasProperty(kIdFG));
    EXPECT_TRUE(target.taken[2]->HasProperty(kIdFG));
    EXPECT_TRUE(std::filesystem::is_empty(documents.Path()));
}

TEST_F(PastedGamesTest, ANewFileInTheDocumentsFolder) {
    struct Case {
        const char* name;
        std::string gameName;
        std::string file;  // in the documents folder
    };
    std::string longName;
    for (int i = 0; i < 2500; ++i) longName += "\xC3\xA9";  // 5,000 bytes
    const Case cases[] = {
        {"a plain name", "game", "game.sgf"},
        {"separators", "../../x", ".._.._x.sgf"},
        {"a name of dots", "..", "_.sgf"},
        {"a long name is cut at a character", longName, longName.substr(0, 200) + ".sgf"},
        {"a name with a dot keeps it", "v1.2", "v1.2.sgf"},
        {"an existing file is never replaced", "game", "game-2.sgf"},
        {"nor the next one", "game", "game-3.sgf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTarget target;
        std::string sgf = "(;GN[" + c.gameName + "])";
        EXPECT_EQ(PasteSgfText(String8(sgf.c_str()), target), 1);
        std::string expected = documents.Path() + "/" + c.file;
        EXPECT_EQ(target.savedPath, expected);
        EXPECT_EQ(target.savedIndex, 7);
        EXPECT_TRUE(std::filesystem::exists(expected));
    }
    // Nothing was written outside the folder.
    EXPECT_FALSE(std::filesystem::exists(documents.Path() + "/../x.sgf"));
}

TEST_F(PastedGamesTest, PathsTheFileStoreHolds) {
    std::string path = documents.Path() + "/held.sgf";
    {
        // The group has files: the games join its first file, as when the path is open.
        FakeTarget target;
        target.fileCount = 1;
        target.storePaths = {path};
        EXPECT_EQ(PasteSgfText(String8("(;GN[held])"), target), 1);
        EXPECT_EQ(target.setFile, 0);
        EXPECT_TRUE(target.savedPath.empty());
    }
    {
        // No file in the group: a path that the store holds is never taken.
        FakeTarget target;
        target.storePaths = {path};
        EXPECT_EQ(PasteSgfText(String8("(;GN[held])"), target), 1);
        EXPECT_EQ(target.savedPath, documents.Path() + "/held-2.sgf");
    }
}

TEST_F(PastedGamesTest, NothingIsAddedWhenNoFileResults) {
    FakeTarget target;
    target.refuseNewFile = true;
    EXPECT_EQ(PasteSgfText(String8("(;GN[refused])(;GN[too])"), target), 0);
    EXPECT_FALSE(std::filesystem::exists(documents.Path() + "/refused.sgf"));
    // A documents folder that is not there.
    core.files.documentsFolder.AssignText((documents.Path() + "/missing").c_str());
    FakeTarget other;
    EXPECT_EQ(PasteSgfText(String8("(;GN[lost])"), other), 0);
    EXPECT_TRUE(other.taken.empty());
}

TEST_F(PastedGamesTest, FromTheClipboard) {
    FakeTarget target;
    target.fileCount = 1;
    target.currentFile = 0;
    EXPECT_EQ(PasteGamesFromClipboard(target), 0);
    core.ui.clipboard = "(;GN[clip];B[dd])";
    Node* first = nullptr;
    EXPECT_EQ(PasteGamesFromClipboard(target, &first), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Name(first), "clip");
}

}  // namespace
