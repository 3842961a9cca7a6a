/*
 * Checks how FileStore and its FileInfo records open, reload, change and save small SGF files in a
 * temporary folder. A typical test writes a file, opens it to get a store index, attaches
 * recording observers to the record at that index and then compares their logs, the queued alerts
 * or the bytes on disk. Attaching an observer already writes to its log, and alerts stay queued
 * until taken, so tests clear either one before the step they measure. The last tests cover the
 * date counter and the steps at which progress is redrawn.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/progress_dialog.h"
#include "core/collection/date_table.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/recording_file_observer.h"

namespace {

// A copy of the parts of a PendingAlert that the tests compare, kept after the alert itself has
// left the queue.
struct Alert {
    int id;
    std::string text;
};

// Empties the queue and returns its alerts in order. A test can therefore also call it just to
// discard earlier alerts, and a later call returns only what was posted since.
std::vector<Alert> TakeAlertTexts() {
    std::vector<Alert> all;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        all.push_back({alert.textId, alert.text.Text()});
        RemoveFirstAlert();
    }
    return all;
}

std::string Name(const Node* root) {
    String8 name;
    root->GetText(kIdGN, name);
    return name.Text();
}

// Gives each test an empty store, with the resource and documents folders placed inside the test's
// own temporary folder. They are set before any file is opened, because a path under the resources
// is treated differently when it is opened and saved.
class FileStoreTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        std::filesystem::create_directories(folder.File("resources"));
        std::filesystem::create_directories(folder.File("documents"));
        core.files.resourceFolder.AssignText(folder.File("resources").c_str());
        core.files.documentsFolder.AssignText(folder.File("documents").c_str());
    }

    // Writing the same name again replaces the file's text, which the reload test uses to change a
    // file behind the store's back.
    String8 Write(const char* name, const std::string& text) { return String8(folder.Write(name, text).c_str()); }

    // For tests that do not care whether the path was already in the store. The result is the
    // store index, or -1 when the file has no game to load.
    int Open(const String8& path) {
        bool found = false;
        return store.OpenFile(path, nullptr, found);
    }

    FileStore store;
};

TEST_F(FileStoreTest, OnePathInAnyLetterCaseIsOneRecordReadOnce) {
    String8 path = Write("Kisei.sgf", "(;GN[one])(;GN[two])");
    // Starts as true so that the check below proves OpenFile sets it to false for a new path.
    bool found = true;
    int index = store.OpenFile(path, nullptr, found);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(found);
    Node* first = store.At(index)->games.Head();
    // The root carries its file's store index in FI. The notices further down find the file of a
    // game through it.
    EXPECT_EQ(first->GetInt(kIdFI), index);

    String8 shouted = path;
    shouted.ToUpper();
    EXPECT_EQ(store.IndexOfPath(shouted), index);
    EXPECT_EQ(store.OpenFile(shouted, nullptr, found), index);
    EXPECT_TRUE(found);
    // The same node pointer, and not just an equal game, shows that the second open kept the
    // loaded tree.
    EXPECT_EQ(store.At(index)->games.Head(), first) << "not read again";
}

TEST_F(FileStoreTest, AFileWithoutGamesFailsAndFreesOnlyTheSlotItMade) {
    String8 empty = Write("empty.sgf", "no game here");
    EXPECT_EQ(Open(empty), -1);
    // The store was empty, so slot 0 is the one the failed open took and must have given back.
    EXPECT_EQ(store.At(0), nullptr);
    EXPECT_EQ(store.IndexOfPath(empty), -1);

    // A record that another group already holds stays when opening it fails.
    bool found = false;
    // The record is made without reading the file, which does not exist. The open that follows
    // finds this record, fails, and may only mark it.
    int held = store.FindOrAdd(String8(folder.File("gone.sgf").c_str()), true, found);
    ASSERT_NE(store.At(held), nullptr);
    EXPECT_EQ(Open(String8(folder.File("gone.sgf").c_str())), -1);
    EXPECT_NE(store.At(held), nullptr);
    EXPECT_TRUE(store.At(held)->loadFailed);
}

TEST_F(FileStoreTest, AFreeSlotIsReusedOnlyOnceTheStoreIsFull) {
    // Fills the first 128 slots completely. With none left at the end, the next Add takes the
    // freed slot 5, and the one after it has to double the capacity to 256.
    for (int i = 0; i < 128; ++i) store.Add(String8(), true);
    store.DeleteAt(5);
    EXPECT_EQ(store.Add(String8(), true), 5);
    EXPECT_EQ(store.Add(String8(), true), 128);
    EXPECT_EQ(store.Capacity(), 256);

    FileStore fresh;
    // With 100 of the slots used there is still room at the end, so the next Add takes slot 100
    // and leaves the freed slot 5 alone.
    for (int i = 0; i < 100; ++i) fresh.Add(String8(), true);
    fresh.DeleteAt(5);
    EXPECT_EQ(fresh.Add(String8(), true), 100);
}

// A file among the resources takes the user's additions from its overlay in the
// documents folder, and is never rewritten: only the overlay is.
TEST_F(FileStoreTest, ResourceFilesKeepTheUsersAdditionsInTheirOverlay) {
    String8 library = Write("resources/library.sgf", "(;GN[Joseki];B[pd];W[dd])(;GN[Other];B[aa])");
    // The overlay repeats the path B[pd] of the game with the same name, so its comment lands on
    // the library's own node. The second game has no counterpart here and must stay as it was.
    folder.Write("documents/library.sgf.user", "(;GN[Joseki];B[pd]C[mine])");
    int index = Open(library);
    ASSERT_GE(index, 0);
    FileInfo* file = store.At(index);
    EXPECT_TRUE(file->underResources);
    String8 overlay;
    file->OverlayPath(overlay);
    EXPECT_EQ(std::string(overlay.Text()), folder.File("documents/library.sgf.user"));
    Node* joseki = file->games.Head();
    ASSERT_NE(joseki->FirstSon(), nullptr);
    String8 comment;
    joseki->FirstSon()->GetText(kIdC, comment);
    EXPECT_EQ(std::string(comment.Text()), "mine") << "the overlay's comment joined the game";
    EXPECT_TRUE(joseki->FirstSon()->HasFlag(Node::kUserSubtree));
    EXPECT_EQ(file->games.GetAt(1)->FirstSon()->NextBrother(), nullptr);

    std::string before = TempFolder::Read(library.Text());
    EXPECT_TRUE(file->Save(nullptr, false));
    EXPECT_EQ(TempFolder::Read(library.Text()), before);
    // With the overlay gone from disk, the text found after the next save can only come from the
    // user's layer held in memory.
    std::filesystem::remove(overlay.Text());
    EXPECT_TRUE(file->Save(nullptr, true));
    EXPECT_NE(TempFolder::Read(overlay.Text()).find("C[mine]"), std::string::npos) << "the user's layer is saved";
    EXPECT_EQ(TempFolder::Read(library.Text()), before);
}

TEST_F(FileStoreTest, ReloadKeepsTheTextBeforeWhenItIsNowEmptyAndTellsEveryObserver) {
    String8 path = Write("notes.sgf", "Some notes\n(;GN[a])");
    int index = Open(path);
    ASSERT_GE(index, 0);
    RecordingFileObserver one, two;
    FileInfo* file = store.At(index);
    file->AddObserver(&one, nullptr);
    file->AddObserver(&two, nullptr);
    // The new text has no notes before its first game. The reload must then keep the old notes,
    // while the games are replaced.
    Write("notes.sgf", "(;GN[b])(;GN[c])");
    ASSERT_TRUE(store.ReloadFile(index, &one, nullptr));
    ASSERT_TRUE(file->textBefore);
    EXPECT_EQ(std::string(file->textBefore->Text()), "Some notes\n");
    EXPECT_EQ(Name(file->games.Head()), "b");
    EXPECT_EQ(file->games.Tail()->GetInt(kIdFI), index);
    // The first observer is also the one passed to ReloadFile, and it still gets the same notices
    // as the other. Each ends with the two new games listed and none of the old.
    for (RecordingFileObserver* o : {&one, &two}) {
        EXPECT_TRUE(o->LogHas("removed notes.sgf"));
        EXPECT_EQ(o->log.back(), "ready notes.sgf");
        EXPECT_EQ(o->listed.size(), 2u);
    }
}

TEST_F(FileStoreTest, ReloadOfAVanishedFileKeepsTheGames) {
    String8 path = Write("gone.sgf", "(;GN[kept])");
    int index = Open(path);
    RecordingFileObserver observer;
    store.At(index)->AddObserver(&observer, nullptr);
    observer.log.clear();
    std::filesystem::remove(path.Text());
    EXPECT_FALSE(store.ReloadFile(index, &observer, nullptr));
    ASSERT_FALSE(store.At(index)->games.IsEmpty());
    EXPECT_EQ(Name(store.At(index)->games.Head()), "kept");
    // A failed reload must be found out before anything is taken away: no notice is sent, and the
    // one listed game stays.
    EXPECT_TRUE(observer.log.empty());
    EXPECT_EQ(observer.listed.size(), 1u);
}

TEST_F(FileStoreTest, NoticesReachTheObserversOfTheGamesFile) {
    int index = Open(Write("a.sgf", "(;GN[a])"));
    RecordingFileObserver observer;
    store.At(index)->AddObserver(&observer, nullptr);
    Node* root = store.At(index)->games.Head();
    // The notices below pass this child and not the root, so the store has to go from any node of
    // a game to the root's FI.
    Node* move = root->NewFirstSon(false);
    store.NotifyGameInfoWillChange(root);
    store.NotifyGameInfoChanged(root);
    store.NotifyNodeInserted(move);
    store.NotifyTreeReset(move);
    store.NotifyGameChanged(move);
    EXPECT_EQ(store.FileIndexOfGame(move), index);
    // A game whose FI names a free slot reaches nobody.
    Node* stray = GameInfoNode::New();
    // The stray game is in no file, so it is handed to the fixture's list.
    games.push_back(stray);
    stray->SetInt(kIdFI, 77);
    store.NotifyGameChanged(stray);
    EXPECT_EQ(store.FileIndexOfGame(stray), -1);
    EXPECT_EQ(store.FileIndexOfGame(nullptr), -1);
    std::vector<std::string> expected = {"ready a.sgf",  "info will change", "info changed",
                                         "node inserted", "tree reset",       "game changed"};
    // The first entry comes from attaching the observer. Nothing follows "game changed", since the
    // stray game's notice reached nobody.
    EXPECT_EQ(observer.log, expected);

    int other = Open(Write("b.sgf", "(;GN[b])"));
    store.At(other)->AddObserver(&observer, nullptr);
    observer.log.clear();
    store.NotifyAllGamesChanged();
    // The observer now watches two files but is told once, not once per file.
    EXPECT_EQ(observer.log, std::vector<std::string>{"all changed"});
}

TEST_F(FileStoreTest, AddingAndRemovingGamesMarkTheFileAndSwitchToBulkAtTwelve) {
    int index = Open(Write("many.sgf", std::string(30, ' ') + [] {
                         std::string text;
                         for (int i = 0; i < 20; ++i) text += "(;GN[g" + std::to_string(i) + "])";
                         return text;
                     }()));
    FileInfo* file = store.At(index);
    RecordingFileObserver observer;
    file->AddObserver(&observer, nullptr);
    observer.log.clear();

    ListOf<Node> few;
    // Eleven games are still removed one by one: eleven "remove game" entries and a closing
    // "modified" make the 12 counted below, and 20 - 11 leaves 9 games.
    for (int i = 0; i < 11; ++i) few.Append(file->games.GetAt(i));
    store.RemoveGamesAt(index, few);
    EXPECT_EQ(observer.log.front(), "remove game");
    EXPECT_EQ(observer.log.size(), 12u);
    EXPECT_EQ(observer.log.back(), "modified many.sgf");
    EXPECT_EQ(file->games.Count(), 9);

    // The modified notice is sent only when the file turns from unmodified to modified, so the
    // flag is reset to see it again.
    file->SetModified(false);
    observer.log.clear();
    Node* added = GameInfoNode::New();
    file->AddGames(ListOf<Node>::InitWithValue(added));
    // On adding, the modified notice comes first; in the removal above it came last.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"modified many.sgf", "add game"}));
    EXPECT_EQ(observer.TimesListed(added), 1);

    // Brings the count to 9 + 1 + 3 = 13, enough for the removal of all to be reported in bulk.
    for (int i = 0; i < 3; ++i) file->AddGames(ListOf<Node>::InitWithValue(GameInfoNode::New()));
    observer.log.clear();
    ListOf<Node> all;
    // The roots are gathered in a list of their own, since RemoveGames empties the file's list.
    for (Node* root : file->games) all.Append(root);
    file->RemoveGames(all);
    // One bulk notice stands for all 13 games. No "modified" entry follows because the additions
    // had already set the flag.
    EXPECT_EQ(observer.log, std::vector<std::string>{"remove games"});
    EXPECT_TRUE(file->games.IsEmpty());
    EXPECT_TRUE(observer.listed.empty());
}

TEST_F(FileStoreTest, TakingGamesMovesThemFromTheOnlyObserverAndCopiesOtherwise) {
    int index = Open(Write("t.sgf", "(;GN[x];B[aa];W[bb])"));
    RecordingFileObserver one, two;
    FileInfo* file = store.At(index);
    file->AddObserver(&one, nullptr);
    file->AddObserver(&two, nullptr);
    ListOf<Node> out;
    store.TakeGames(index, &one, out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_NE(out.Head(), file->games.Head()) << "copied while another list shows the file";
    EXPECT_EQ(record_test::Dump(out.Head()), record_test::Dump(file->games.Head()));
    // Games handed out belong to the caller, so the copy goes to the fixture's list, as do the
    // originals taken further down.
    games.push_back(out.Head());
    file->RemoveObserver(&two);
    // With one observer left the games themselves are moved out and the file is empty. A count of
    // 1 also shows that out is refilled, not appended to.
    store.TakeGames(index, &one, out);
    EXPECT_TRUE(file->games.IsEmpty());
    ASSERT_EQ(out.Count(), 1);
    games.push_back(out.Head());
}

// A failed save always reaches the user, whoever asked, and the file stays modified.
TEST_F(FileStoreTest, FailedSavesArePostedAndKeepTheFileModified) {
    int index = Open(Write("a.sgf", "(;GN[a])"));
    FileInfo* file = store.At(index);
    file->SetModified(true);
    TakeAlertTexts();

    // The parent folder does not exist, so the file cannot be created there.
    file->SetPath(String8(folder.File("no-such-folder/a.sgf").c_str()));
    EXPECT_FALSE(file->Save(nullptr, false));
    auto alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].id, 532);
    EXPECT_TRUE(file->saveFailed);
    EXPECT_TRUE(file->modified);

    // The device is full at the close: the save fails there.
    file->SetPath(String8("/dev/full"));
    EXPECT_FALSE(file->Save(nullptr, false));
    alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].id, 532);
    EXPECT_TRUE(file->modified);

    // A save that succeeds clears both flags and posts no alert.
    file->SetPath(String8(folder.File("a.sgf").c_str()));
    EXPECT_TRUE(file->Save(nullptr, false));
    EXPECT_FALSE(file->saveFailed);
    EXPECT_FALSE(file->modified);
    EXPECT_TRUE(TakeAlertTexts().empty());

    // A file without games is refused as well, with an alert id of its own, so that it can be told
    // from a failed write.
    ListOf<Node> all;
    for (Node* root : file->games) all.Append(root);
    file->RemoveGames(all);
    EXPECT_FALSE(file->Save(nullptr, false));
    alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].id, 598);
}

TEST_F(FileStoreTest, ASizeLimitFailsTheSaveAndKeepsTheOldFile) {
    std::string text;
    // Each game takes 32 to 34 bytes, so the 400 games come to about 13 KB, well above the limit
    // of 4000 bytes set below.
    for (int i = 0; i < 400; ++i) text += "(;GN[game " + std::to_string(i) + "];B[aa];W[bb];B[cc])\n";
    String8 path = Write("big.sgf", text);
    int index = Open(path);
    FileInfo* file = store.At(index);
    file->SetModified(true);
    std::string before = TempFolder::Read(path.Text());
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // By default, writing past the limit raises SIGXFSZ and ends the process. With the signal
    // ignored the write returns an error instead, which the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = file->Save(nullptr, false);
    // The limit holds for every file the process writes, so it and the handler are restored before
    // any check can fail and leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(file->modified);
    EXPECT_EQ(TempFolder::Read(path.Text()), before);
    auto alerts = TakeAlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].id, 532);
}

TEST_F(FileStoreTest, NodeToShowIsForgottenWhenTwoDiffer) {
    Node* a = GameInfoNode::New();
    Node* b = GameInfoNode::New();
    games.push_back(a);
    games.push_back(b);
    Node* shown = nullptr;
    EXPECT_FALSE(store.TakeNodeToShow(shown));
    store.RememberNodeToShow(a);
    store.RememberNodeToShow(a);
    ASSERT_TRUE(store.TakeNodeToShow(shown));
    EXPECT_EQ(shown, a);
    store.RememberNodeToShow(a);
    store.RememberNodeToShow(b);
    // Once two nodes have differed, remembering the first again does not bring it back. The take
    // still answers true, but with a null node, and after that nothing is remembered.
    store.RememberNodeToShow(a);
    ASSERT_TRUE(store.TakeNodeToShow(shown));
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(store.TakeNodeToShow(shown));
}

TEST(DateTable, CountsEachDateAcrossTheRunUpToFiftyThousandDates) {
    DateTable table;
    int first = DateTable::KeyOf(String8("2001-03-04"));
    // The key packs year, month and day with 32 values for the day and 16 for the month: 2001 *
    // 512 + 3 * 32 + 4 = 1024612. Later dates therefore have larger keys.
    EXPECT_EQ(first, 2001 * 512 + 3 * 32 + 4);
    EXPECT_EQ(table.Count(first), 1);
    EXPECT_EQ(table.Count(first), 2);
    int other = DateTable::KeyOf(String8("1999-12-31"));
    EXPECT_EQ(table.Count(other), 1);
    EXPECT_EQ(table.Count(first), 3);
    // Two dates are in the table already, so the loop starts at 2 to fill exactly the remaining
    // slots. Its keys stay far below those of the two real dates and cannot meet them.
    for (int i = 2; i < DateTable::kSlots; ++i) EXPECT_EQ(table.Count(100000 + i), 1);
    EXPECT_EQ(table.Lookup(first), 3);
    // The 50,001st date finds no slot: nothing is counted, the last count is answered.
    EXPECT_EQ(table.Count(99), 1);
    EXPECT_EQ(table.Lookup(99), 0);
    EXPECT_EQ(table.Count(first), 4);
    // The full table still counts dates it knows, so the answer for the unknown one has moved on
    // to 4.
    EXPECT_EQ(table.Count(99), 4);
}

// One state of the counters and whether a redraw is due in it; the name labels a failing case.
struct StepCase {
    const char* name;
    int filesTotal, filesDone, gamesTotal, gamesDone;
    bool due;
};

// Records what would be drawn instead of drawing it, so an empty shown means that no redraw took
// place.
struct CountingProgress : ProgressDialog {
    void SetFilePercent(int percent) override { filePercent = percent; }
    bool IsCancelled() override { return false; }
    void SetStatus(const String8& text) override { status = text.Text(); }
    void ShowProgress(int done, int total, int) override { shown.push_back({done, total}); }
    std::string status;
    std::vector<std::pair<int, int>> shown;
};

TEST_F(FileStoreTest, ProgressRedrawsOnlyAtItsSteps) {
    // Files step by a fiftieth: 500 files give 10, so 10 is due and 11 is not. Games step by a
    // hundredth: 2000 give 20. Larger steps are rounded down to tens: 1550 games give 15 and then
    // 10, so 15 is not due but 30 is. The last file is due even off the step, as with 537.
    const StepCase cases[] = {
        {"few files are never due by files", 50, 7, 0, 0, false},
        {"a fiftieth of 500 files", 500, 10, 0, 0, true},
        {"between two steps of 500 files", 500, 11, 0, 0, false},
        {"the last file", 537, 537, 0, 0, true},
        {"tens above 550 files", 1200, 20, 0, 0, true},
        {"not a multiple of the step", 1200, 25, 0, 0, false},
        {"a hundredth of the games", 0, 0, 2000, 20, true},
        {"between game steps", 0, 0, 2000, 25, false},
        {"steps of games rounded to tens", 0, 0, 1550, 15, false},
        {"steps of games rounded to tens, due", 0, 0, 1550, 30, true},
        {"every hundredth game without a total", 0, 0, 0, 200, true},
        {"no game done yet", 0, 0, 200, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps the redraws of one from counting for the next.
        CountingProgress progress;
        progress.filesTotal = c.filesTotal;
        progress.filesDone = c.filesDone;
        progress.gamesTotal = c.gamesTotal;
        progress.gamesDone = c.gamesDone;
        progress.StepIfDue();
        EXPECT_EQ(!progress.shown.empty(), c.due);
    }
    CountingProgress progress;
    progress.filesTotal = 12;
    progress.filesDone = 3;
    progress.gamesTotal = 2000;
    progress.gamesDone = 150;
    String8 line;
    progress.FormatProgress(line);
    EXPECT_EQ(std::string(line.Text()), "3 / 12 files,  150 / 2000 games");
    progress.duplicates = 4;
    progress.FormatProgress(line);
    EXPECT_EQ(std::string(line.Text()), "3 / 12 files,  150 / 2000 games (4 duplicates)");
    // 160 is a multiple of the step of 20 games, while 150 was not. With only 12 files the redraw
    // is due by games alone, so the game counts are shown.
    progress.gamesDone = 160;
    progress.StepIfDue();
    ASSERT_EQ(progress.shown.size(), 1u);
    EXPECT_EQ(progress.shown[0], std::make_pair(160, 2000)) << "games shown while files are few";
    EXPECT_EQ(progress.status, "3 / 12 files,  160 / 2000 games (4 duplicates)");
}

}  // namespace
