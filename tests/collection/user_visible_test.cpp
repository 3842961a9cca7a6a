// What a user does with a games tab, end to end on real files: the corpus folder and the
// big index pair open into one tab, a game is edited and saved, and after a restart the
// tab's settings lead back to the same positions. Saving into a read-only folder, past a
// size limit, and a file gone while open fail visibly and lose nothing.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "platform/file_hooks_linux.h"
#include "support/recording_file_observer.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

// Empties the alert queue and returns its alerts in order. Each one is copied before it is
// removed, and a second call returns only what was raised in between.
std::vector<PendingAlert> TakeAlerts() {
    std::vector<PendingAlert> all;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        all.push_back(alert);
        RemoveFirstAlert();
    }
    return all;
}

// Runs body in a child process without the right to override file permissions; the
// child's exit code is the number of failed checks.
int RunUnprivileged(const std::function<int()>& body) {
    // The child works on a copy of the memory. Whatever body changes, such as file flags or queued
    // alerts, is lost to the parent, so body has to check it itself and report through its result.
    pid_t pid = fork();
    if (pid == 0) {
        // The group is dropped first, because without root's user id the process could no longer
        // change it. Exit code 100 marks a failed drop and stays apart from the small counts of
        // failed checks.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit leaves without running exit handlers, so the child does not repeat the test
        // program's own shutdown.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code; 200 makes that count as a failure too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Opens a copy of the corpus and the big index pair in one group, with an observer that records
// the listed games. Each test gets fresh folders, a fresh store and an empty alert queue.
class UserVisibleTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The variable has to name the corpus folder. Without it the setup fails and the test body
        // does not run; TearDown still does, and copes with hooks that were never created.
        const char* corpus = std::getenv("KV_SGF_CORPUS");
        ASSERT_NE(corpus, nullptr);
        games = folder.File("documents/games");
        fs::create_directories(games);
        fs::create_directories(folder.File("resources"));
        // The tests edit, remove and rename files, so they work on a copy.
        fs::copy(corpus, games, fs::copy_options::recursive);
        hooks = std::make_unique<FileHooksLinux>(String8(folder.File("documents").c_str()),
                                                 String8(folder.File("resources").c_str()));
        // The observer is attached before the files are added, so that their games reach the list.
        group.SetObserver(&list);
        List added;
        group.AddPaths(String8(games.c_str()), false, String8(), nullptr, added);
        bigIndex = group.AddFile(String8((std::string(BigCollectionFolder()) + "/big.index.kvd").c_str()), nullptr,
                                 true);
        // Drop alerts raised during loading, because the tests count exactly the alerts they
        // cause.
        ClearAlerts();
    }
    void TearDown() override {
        // The group is cleared while the hooks and the folders still exist.
        group.Clear();
        hooks.reset();
        CollectionTest::TearDown();
    }

    // The first file of the group with a game of at least 20 moves, and that game.
    FileInfo* FileWithLongGame(Node*& root) {
        for (int position = 0; position < group.FileCount(); ++position) {
            FileInfo* file = store.At(group.FileIndexAt(position));
            // Only files below a folder named kigo qualify, and no index files. If no game is long
            // enough, the result is null and root stays as it was.
            if (file->IsIndexFile() || file->path.Find("/kigo/") < 0) continue;
            for (Node* game : file->games) {
                int moves = 0;
                // Length is counted along the first sons, without the root: these are the nodes
                // the tests later walk.
                for (Node* n = game->FirstSon(); n != nullptr; n = n->FirstSon()) ++moves;
                if (moves >= 20) {
                    root = game;
                    return file;
                }
            }
        }
        return nullptr;
    }

    std::string games;
    std::unique_ptr<FileHooksLinux> hooks;
    // The order of these members matters: the group points to the store and the observer to the
    // group, so each is constructed after what it uses and destroyed before it.
    FileStore store;
    FileGroup group{&store};
    RecordingFileObserver list{&group};
    int bigIndex = -1;
};

TEST_F(UserVisibleTest, AnEditedGameAndAnIndexedGameAreFoundAgainAfterARestart) {
    ASSERT_GE(bigIndex, 0);
    size_t listed = 0;
    for (int position = 0; position < group.FileCount(); ++position)
        listed += size_t(store.At(group.FileIndexAt(position))->games.Count());
    EXPECT_EQ(list.listed.size(), listed) << "corpus and pair in one list";
    EXPECT_GE(store.At(bigIndex)->games.Count(), 10000);

    Node* root = nullptr;
    FileInfo* file = FileWithLongGame(root);
    ASSERT_NE(file, nullptr);
    Node* at = root->FirstSon();
    // This reaches the tenth node of the main line. With at least 20 there is already a next move,
    // so the added node becomes a second branch and its reference has to tell the two apart.
    for (int i = 0; i < 9; ++i) at = at->FirstSon();
    Node* variation = at->AddSon(false);
    variation->SetMove(GoMove(Point(181), kBlack), false);
    variation->AppendComment(String8("Tried in the study group"));
    file->SetModified(true);
    ASSERT_TRUE(group.SaveFileAt(file->index, nullptr));
    EXPECT_FALSE(file->modified);
    EXPECT_NE(TempFolder::Read(file->path.Text()).find("Tried in the study group"), std::string::npos);

    String8 edited, indexed;
    // References are kept as text because the nodes themselves do not survive the Clear below.
    group.PositionReference(variation, edited);
    // File numbers in a reference count from 1, positions in the group from 0.
    int pairPosition = group.files.PositionOf(bigIndex) + 1;
    String8 text("file:");
    text.AppendInt(pairPosition);
    text.Append(" game:123 node:0+30");
    Node* deep = group.FindPositionReference(text);
    ASSERT_NE(deep, nullptr);
    group.PositionReference(deep, indexed);
    // Writing the reference of the node found must give back the text that was searched for.
    EXPECT_EQ(std::string(indexed.Text()), text.Text());
    // The move is copied here, to be compared after the group and its nodes are gone.
    GoMove deepMove = deep->Move();

    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    {
        // The inner block ends the element's lifetime before the writer is closed.
        XMLElement tab("tab", writer);
        group.WriteSettings(writer);
    }
    writer.Close();
    std::string settings = writer.GetOutputString().Text();
    // The documents folder is stored as ^, so the path of the games folder begins with ^/games/.
    EXPECT_NE(settings.find("<file>^/games/"), std::string::npos);
    group.Clear();

    // The next run: a fresh store reads the tab's settings and loads its files.
    FileStore next;
    FileGroup restored(&next);
    RecordingFileObserver restoredList(&restored);
    restored.SetObserver(&restoredList);
    auto reader = XMLReader::InitFromText(settings.c_str());
    while (reader->NextChild("tab"))
        if (reader->IsElement("file")) restored.ReadSettings(*reader);
    // Reading the settings comes first, then LoadAll; only after that can references be looked up.
    ASSERT_TRUE(restored.LoadAll(nullptr, nullptr));
    Node* found = restored.FindPositionReference(edited);
    ASSERT_NE(found, nullptr) << edited.Text();
    String8 comment;
    found->GetText(kIdC, comment);
    EXPECT_EQ(std::string(comment.Text()), "Tried in the study group");
    EXPECT_EQ(found->MovePoint(), 181);
    Node* again = restored.FindPositionReference(indexed);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Move() == deepMove);
    EXPECT_TRUE(TakeAlerts().empty());
    restored.Clear();
}

TEST_F(UserVisibleTest, SavingIntoAReadOnlyFolderFailsVisibly) {
    Node* root = nullptr;
    FileInfo* file = FileWithLongGame(root);
    ASSERT_NE(file, nullptr);
    std::string path = file->path.Text();
    std::string before = TempFolder::Read(path);
    root->FirstSon()->AppendComment(String8("not to be lost"));
    file->SetModified(true);
    // The child needs to pass through these folders as another user, whatever mode they were
    // created with.
    for (const std::string& dir : {folder.Path(), folder.File("documents"), games})
        fs::permissions(dir, fs::perms(0755));
    std::string parent = fs::path(path).parent_path().string();
    // Folder and file are given to the user the child becomes, so the write permission missing
    // from the folder is what stops the save.
    chown(parent.c_str(), 65534, 65534);
    chown(path.c_str(), 65534, 65534);
    fs::permissions(parent, fs::perms(0555));
    // Three checks, each adding 1 on failure: the save reports false, exactly one alert with text
    // 531 is queued, and the file stays modified and is marked as failed.
    int failures = RunUnprivileged([&] {
        int failed = 0;
        failed += group.SaveFileAt(file->index, nullptr) ? 1 : 0;
        auto alerts = TakeAlerts();
        failed += alerts.size() == 1 && alerts[0].textId == 531 ? 0 : 1;
        failed += file->modified && file->saveFailed ? 0 : 1;
        return failed;
    });
    // Write permission returns before the expectations, so the folder can be cleaned up whatever
    // their outcome.
    fs::permissions(parent, fs::perms(0755));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(TempFolder::Read(path), before);
}

TEST_F(UserVisibleTest, ASizeLimitFailsTheSaveOfEveryFileItStops) {
    Node* root = nullptr;
    FileInfo* file = FileWithLongGame(root);
    ASSERT_NE(file, nullptr);
    std::string before = TempFolder::Read(file->path.Text());
    // The comment alone is longer than the limit of 8000 bytes set below, so the save must exceed
    // it whatever the game's size.
    root->FirstSon()->AppendComment(String8(std::string(9000, 'x').c_str()));
    file->SetModified(true);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // returns an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
    // without privileges.
    small.rlim_cur = 8000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = group.SaveFileAt(file->index, nullptr);
    // The limit holds for every file the process writes, so it is lifted before any expectation
    // can print.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(file->modified);
    // The failed save must leave the old contents complete, not a file cut off at the limit.
    EXPECT_EQ(TempFolder::Read(file->path.Text()), before);
    auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].textId, 532);
}

TEST_F(UserVisibleTest, AFileGoneWhileOpenKeepsItsGames) {
    Node* root = nullptr;
    FileInfo* file = FileWithLongGame(root);
    ASSERT_NE(file, nullptr);
    int games = file->games.Count();
    fs::remove(file->path.Text());
    EXPECT_FALSE(group.RevertFile(file->index, nullptr));
    EXPECT_EQ(file->games.Count(), games);
    // The failed revert must neither drop the game from the list nor enter it a second time.
    EXPECT_EQ(list.TimesListed(root), 1);

    // Its whole folder gone: saving fails and says so.
    std::string parent = fs::path(file->path.Text()).parent_path().string();
    // With the folder renamed, the file's path leads nowhere and a save cannot simply create the
    // file again.
    fs::rename(parent, parent + "-moved");
    file->SetModified(true);
    EXPECT_FALSE(group.SaveFileAt(file->index, nullptr));
    EXPECT_TRUE(file->modified);
    auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].textId, 532);
    // An unloading tab keeps the file's unsaved games.
    group.allLoaded = true;
    group.UnloadAll(nullptr);
    EXPECT_EQ(file->games.Count(), games);
}

}  // namespace
