/*
 * Checks how a tab's group of open files takes, names, saves, merges, unloads and drops game
 * files. Paths go into a group, which keeps indices into a store that several groups can share;
 * the store holds the file records and their game roots. An observer attached to each group
 * records which games are listed, so most tests compare three things: the group, the store and the
 * recorded list. Folder walks read a file list set by the test, so a test must fill that list
 * before it adds a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/board/go_board_param.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/recording_file_observer.h"

namespace {

// The game's name property, which is either read from the file or given on opening when the file
// had none.
std::string Name(const Node* root) {
    String8 name;
    root->GetText(kIdGN, name);
    return name.Text();
}

// Empties the alert queue and returns what it held, in order. Each alert is copied before it is
// removed, and the removal is what lets the loop end. A test can call this midway to discard
// earlier alerts, so that a later count covers one action alone.
std::vector<PendingAlert> TakeAlerts() {
    std::vector<PendingAlert> all;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        all.push_back(alert);
        RemoveFirstAlert();
    }
    return all;
}

// Two groups over one store stand for two tabs, so a test can open the same file in both and see
// what is shared.
class FileGroupTest : public CollectionTest {
protected:
    // The documents and resource folders must exist and be set before a file is added, because the
    // tests on saved settings and on the resources flag depend on where a path lies relative to
    // them.
    void SetUp() override {
        CollectionTest::SetUp();
        std::filesystem::create_directories(folder.File("documents/games"));
        std::filesystem::create_directories(folder.File("resources"));
        core.files.documentsFolder.AssignText(folder.File("documents").c_str());
        core.files.resourceFolder.AssignText(folder.File("resources").c_str());
        group.SetObserver(&list);
        other.SetObserver(&otherList);
        // Alerts sit in a queue outside the fixture, so one left by an earlier test would spoil
        // the counts here.
        ClearAlerts();
    }
    // The groups are emptied while their observers and the store still exist, and before the base
    // class takes down the core they use.
    void TearDown() override {
        group.Clear();
        other.Clear();
        CollectionTest::TearDown();
    }

    // Creates the parent folders as well, so names such as "one/x.sgf" work, and returns the full
    // path in the form the group's methods take.
    String8 Write(const char* name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
        return String8(folder.Write(name, text).c_str());
    }
    // The folder walk sees exactly these files (full paths), in this order.
    void List(std::initializer_list<const char*> names) {
        // Replaces the previous list, so a second walk sees only the files named last. Nothing is
        // written to disk here; call Write first.
        core.files.files.clear();
        for (const char* n : names) core.files.files.push_back(folder.File(n));
    }
    // Goes from a position in the group to a store index and then to the record. The two numbers
    // differ as soon as another group has added files to the store.
    FileInfo* FileAt(int position) { return store.At(group.FileIndexAt(position)); }

    // Members are destroyed in reverse order: the observers go first, then the groups, and the
    // store last. Keep the store above the groups that point to it.
    FileStore store;
    FileGroup group{&store};
    FileGroup other{&store};
    RecordingFileObserver list{&group};
    RecordingFileObserver otherList{&other};
};

// Four files are offered and two taken: a known extension in capitals, and a name that starts with
// LV and a digit whatever its extension. "lvx.dat" has no digit after the letters and stays out.
TEST_F(FileGroupTest, FolderWalkTakesGameFilesOnly) {
    Write("a.SGF", "(;GN[a])");
    Write("notes.txt", "(;GN[n])");
    Write("LV3-problems.dat", "(;GN[p])");
    Write("lvx.dat", "(;GN[x])");
    List({"a.SGF", "notes.txt", "LV3-problems.dat", "lvx.dat"});
    ::List added;
    group.AddPaths(String8(folder.Path().c_str()), false, String8(), nullptr, added);
    ASSERT_EQ(group.FileCount(), 2);
    EXPECT_EQ(added.Count(), 2);
    String8 name;
    FileAt(0)->GetFileName(name);
    EXPECT_EQ(std::string(name.Text()), "a.SGF");
    FileAt(1)->GetFileName(name);
    EXPECT_EQ(std::string(name.Text()), "LV3-problems.dat");
    EXPECT_TRUE(FileAt(0)->fromFolder);
    EXPECT_EQ(list.listed.size(), 2u);
    // One bracket around the whole walk: the list is rebuilt once at its end.
    EXPECT_EQ(std::count(list.log.begin(), list.log.end(), "end update"), 1);

    struct NameCase {
        const char* name;
        bool taken;
    };
    // The rule without a walk: case does not matter, an extension must match whole ("x.gob" fails
    // although "x.go" passes), and "lv" needs a digit after it, so "Lv9" passes while "lv" and
    // "LVa" fail.
    const NameCase names[] = {{"x.ugi", true}, {"x.UGF", true}, {"x.kvc", true}, {"x.go", true},  {"x.mgt", true},
                              {"x.prb", true}, {"x.ngf", true}, {"Lv9", true},   {"lv", false},   {"x.gob", false},
                              {"LVa", false},  {"x.index.kvd", false}};
    for (const auto& c : names) EXPECT_EQ(IsGameFileName(String8(c.name)), c.taken) << c.name;
}

TEST_F(FileGroupTest, OpeningAFolderTwiceAddsNothingAndSharesFilesOfOtherTabs) {
    Write("a.sgf", "(;GN[a])");
    Write("b.sgf", "(;GN[b])");
    List({"a.sgf", "b.sgf"});
    // The other group opens b.sgf first, so the walk below has to find that record by its path
    // instead of making a second one.
    int shared = other.AddFile(String8(folder.File("b.sgf").c_str()), nullptr, true);
    ::List added;
    group.AddPaths(String8(folder.Path().c_str()), false, String8(), nullptr, added);
    group.AddPaths(String8(folder.Path().c_str()), false, String8(), nullptr, added);
    EXPECT_EQ(group.FileCount(), 2);
    EXPECT_TRUE(group.HasFile(shared));
    // One observer for each of the two groups; the second walk must not register the group again.
    EXPECT_EQ(store.At(shared)->observers.Count(), 2);
    EXPECT_EQ(list.listed.size(), 2u);
}

TEST_F(FileGroupTest, UnnamedGamesAreNamedAfterTheirFileOrDate) {
    // This option is global, so it is set back to 0 below, which the kisei.sgf check needs as
    // well.
    SetIntOption(kOptOpenFolderDateID, 1);
    Write("one/x.sgf", "(;DT[2001-03-04])(;DT[2001-03-04])");
    Write("one/y.sgf", "(;DT[2001-03-04])(;GN[Named]DT[2001-03-04])(;GN[  ])");
    Write("two/z.sgf", "(;DT[2001-03-04])");
    List({"one/x.sgf", "one/y.sgf"});
    ::List added;
    group.AddPaths(String8(folder.File("one").c_str()), false, String8(), nullptr, added);
    List({"two/z.sgf"});
    other.AddPaths(String8(folder.File("two").c_str()), false, String8(), nullptr, added);
    std::vector<std::string> names;
    for (FileInfo* file : {FileAt(0), FileAt(1), store.At(other.FileIndexAt(0))})
        for (Node* root : file->games) names.push_back(Name(root));
    // The letters run on from file to file and into the other group: x.sgf takes a and b, y.sgf
    // takes c, and z.sgf takes d. A name given in the file stays and uses up no letter. The game
    // whose name is only spaces has no date, so it gets its file's name, "y".
    std::vector<std::string> expected = {"2001-03-04a", "2001-03-04b", "2001-03-04c", "Named", "y", "2001-03-04d"};
    EXPECT_EQ(names, expected);
    SetIntOption(kOptOpenFolderDateID, 0);

    // With the option at 0 the file's name wins, although the game has a date.
    int single = group.AddFile(Write("kisei.sgf", "(;DT[1999-01-01])"), nullptr, true);
    EXPECT_EQ(Name(store.At(single)->games.Head()), "kisei");

    struct LetterCase {
        int n;
        const char* letters;
    };
    // Letters count like spreadsheet columns, with no zero digit: 26 is "z", 27 is 26 + 1 and
    // gives "aa", 702 is 26 * 26 + 26 and gives "zz", and 703 starts three letters.
    for (auto c : {LetterCase{1, "a"}, {26, "z"}, {27, "aa"}, {28, "ab"}, {52, "az"}, {53, "ba"}, {702, "zz"},
                   {703, "aaa"}}) {
        String8 out;
        AppendDateLetters(out, c.n);
        EXPECT_EQ(std::string(out.Text()), c.letters) << c.n;
    }
}

TEST_F(FileGroupTest, LoadAllRunsOnceUntilTheGroupChanges) {
    group.AddFile(Write("a.sgf", "(;GN[a])"), nullptr, true);
    // Adding a file has already loaded it, so the flag is cleared by hand to let LoadAll run. The
    // first call returns true and sets the flag again; the second finds it set and returns false.
    group.allLoaded = false;
    EXPECT_TRUE(group.LoadAll(nullptr, nullptr));
    EXPECT_FALSE(group.LoadAll(nullptr, nullptr));
    Write("b.sgf", "(;GN[b])");
    List({"b.sgf"});
    ::List added;
    group.AddPaths(String8(folder.Path().c_str()), false, String8(), nullptr, added);
    EXPECT_TRUE(group.allLoaded);
    // One entry for each file: LoadAll did not list the game of a.sgf a second time.
    EXPECT_EQ(list.listed.size(), 2u);
}

// Files that fail are listed in one alert, eleven paths at most, whoever asked.
TEST_F(FileGroupTest, FailedFilesLeaveTheGroupWithOneAlert) {
    // Twelve failing files, one more than the alert has room for, so f10 is the last path shown
    // and f11 is left out.
    std::vector<const char*> names = {"f00.sgf", "f01.sgf", "f02.sgf", "f03.sgf", "f04.sgf", "f05.sgf",
                                      "f06.sgf", "f07.sgf", "f08.sgf", "f09.sgf", "f10.sgf", "f11.sgf"};
    core.files.files.clear();
    for (const char* n : names) {
        Write(n, "not a game");
        core.files.files.push_back(folder.File(n));
    }
    Write("good.sgf", "(;GN[good])");
    core.files.files.push_back(folder.File("good.sgf"));
    ::List added;
    group.AddPaths(String8(folder.Path().c_str()), false, String8(), nullptr, added);
    EXPECT_EQ(group.FileCount(), 1);
    EXPECT_EQ(added.Count(), 1);
    auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    std::string text = alerts[0].text.Text();
    EXPECT_EQ(text.find("These files could not be opened:\n\n"), 0u) << text;
    EXPECT_NE(text.find("f10.sgf\n"), std::string::npos);
    EXPECT_EQ(text.find("f11.sgf"), std::string::npos);
    // A failed file leaves the store too, so its path is not taken for an open file later.
    EXPECT_EQ(store.IndexOfPath(String8(folder.File("f03.sgf").c_str())), -1);
}

TEST_F(FileGroupTest, PositionReferencesLeadBackToTheNode) {
    group.AddFile(Write("a.sgf", "(;GN[a])"), nullptr, true);
    std::string many;
    // Twelve moves down the first sons, then a second variation of four moves.
    std::string line;
    // Black plays on even steps and White on odd ones: B[aa], W[ba], B[ca] and so on, twelve moves
    // in all.
    for (int m = 0; m < 12; ++m) line += std::string(m % 2 ? ";W[" : ";B[") + char('a' + m) + "a]";
    for (int i = 1; i <= 15; ++i)
        many += "(;GN[g" + std::to_string(i) + "]" + line + "(;B[ac])(;B[ad];W[bd];B[cd];W[dd]))";
    int index = group.AddFile(Write("b.sgf", many), nullptr, true);
    // List positions start at 0 but references count from 1, so position 14 is "game:15". The file
    // is "file:2" because a.sgf was added first.
    Node* root = store.At(index)->games.GetAt(14);
    Node* node = root;
    // Twelve first sons lead to the last shared move, which gives "0+12". The second son there is
    // "#2", and three more first sons give "+3", ending on W[dd].
    for (int m = 0; m < 12; ++m) node = node->FirstSon();
    node = node->FirstSon()->NextBrother();
    for (int m = 0; m < 3; ++m) node = node->FirstSon();
    String8 reference;
    group.PositionReference(node, reference);
    EXPECT_EQ(std::string(reference.Text()), "file:2 game:15 node:0+12#2+3");
    EXPECT_EQ(group.FindPositionReference(reference), node);
    // Numbers below 1 or past the end find nothing: there are two files and fifteen games. The
    // parts must also come in the order file, game, node.
    for (const char* bad : {"file:0 game:1 node:0", "file:2 game:0 node:0", "file:3 game:1 node:0",
                            "file:2 game:16 node:0", "game:1 file:2 node:0", "file:2 game:1 node:0#9+9+9"}) {
        Node* found = group.FindPositionReference(String8(bad));
        if (std::string(bad) == "file:2 game:1 node:0#9+9+9") {
            EXPECT_NE(found, nullptr) << "a path beyond the tree stops at its end";
        } else {
            EXPECT_EQ(found, nullptr) << bad;
        }
    }
    // A root that belongs to no file has no reference. The string still holds the earlier
    // reference, so this also shows that the method clears it.
    Node* stray = GameInfoNode::New();
    games.push_back(stray);
    group.PositionReference(stray, reference);
    EXPECT_TRUE(reference.IsEmpty());
}

TEST_F(FileGroupTest, SettingsKeepThePathsAndFindOpenFiles) {
    int mine = group.AddFile(Write("documents/games/mine.sgf", "(;GN[m])"), nullptr, true);
    int shared = group.AddFile(Write("shared.sgf", "(;GN[s])"), nullptr, true);
    other.AddFileIndex(shared, nullptr, true, true);
    // Gives the shared file both attributes expected below: disabled here, and "multiple" because
    // the other group holds it too.
    store.At(shared)->SetEnabled(false);
    XMLFileWriter writer(FileStream::kTextOutput, false, true);
    group.WriteSettings(writer);
    writer.Close();
    std::string xml = writer.GetOutputString().Text();
    // A path under the documents folder is written with "^" in place of that folder, so the
    // settings still work if the folder moves. Other paths are written in full.
    EXPECT_NE(xml.find("<file>^/games/mine.sgf</file>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<file enabled=\"0\" multiple=\"1\">" + folder.File("shared.sgf") + "</file>"),
              std::string::npos)
        << xml;

    // Read back into a group of another tab while both files are still open: the
    // records are found, not made a second time, also without "multiple".
    FileGroup restored(&store);
    RecordingFileObserver restoredList(&restored);
    restored.SetObserver(&restoredList);
    std::string tab = "<tab>" + xml + "</tab>";  // the reader reads it in place
    auto reader = XMLReader::InitFromText(tab.c_str());
    while (reader->NextChild("tab"))
        if (reader->IsElement("file")) restored.ReadSettings(*reader);
    ASSERT_EQ(restored.FileCount(), 2);
    EXPECT_EQ(restored.FileIndexAt(0), mine);
    EXPECT_EQ(restored.FileIndexAt(1), shared);
    EXPECT_FALSE(store.At(shared)->enabled);
    // The local observer is destroyed before the group it watches, so the group is emptied while
    // the observer still exists.
    restored.Clear();

    // In a fresh run the same settings open the same paths.
    FileStore fresh;
    FileGroup later(&fresh);
    RecordingFileObserver laterList(&later);
    later.SetObserver(&laterList);
    reader = XMLReader::InitFromText(tab.c_str());
    while (reader->NextChild("tab"))
        if (reader->IsElement("file")) later.ReadSettings(*reader);
    ASSERT_EQ(later.FileCount(), 2);
    // Reading turns "^" back into the current documents folder.
    EXPECT_EQ(std::string(fresh.At(later.FileIndexAt(0))->path.Text()), folder.File("documents/games/mine.sgf"));
    later.Clear();
}

TEST_F(FileGroupTest, SavingOneFileUnderANewPathRecomputesItsKindAndRefusesOpenPaths) {
    int index = group.AddFile(Write("resources/lib.sgf", "(;GN[lib];B[aa])"), nullptr, true);
    FileInfo* file = store.At(index);
    ASSERT_TRUE(file->underResources);
    String8 copy(folder.File("copy.kvc").c_str());
    // The game was never edited, so this also shows that Save As writes an unmodified file.
    ASSERT_TRUE(group.SaveFileAs(copy, 4, nullptr));
    // Both flags follow the new path: it lies outside the resource folder, and its extension makes
    // it a collection.
    EXPECT_FALSE(file->underResources);
    EXPECT_TRUE(file->collection);
    EXPECT_NE(TempFolder::Read(copy.Text()).find("GN[lib]"), std::string::npos) << "written, not skipped";

    other.AddFile(Write("taken.sgf", "(;GN[t])"), nullptr, true);
    TakeAlerts();
    // The name differs from the open file's only in case and still counts as the same path. The
    // save is refused with one alert, and the file on disk keeps its text.
    EXPECT_FALSE(group.SaveFileAs(String8(folder.File("TAKEN.sgf").c_str()), 4, nullptr));
    auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].textId, 562);
    EXPECT_EQ(TempFolder::Read(folder.File("taken.sgf")), "(;GN[t])");
}

// Game information the file held comes out of Save As as it was read: a komi or handicap
// of 0 given in the file stays (other programs read a missing KM with their own komi),
// and none is added where the file had none.
TEST_F(FileGroupTest, SaveAsKeepsTheGameInformationValuesTheFileHeld) {
    struct Case {
        const char* name;
        const char* game;
        std::vector<std::string> kept;
        std::vector<std::string> absent;
    };
    // The expected pieces are in written form, not as typed: KM[0.0] comes out as KM[0].
    const Case cases[] = {
        {"komi and handicap of 0", "(;GM[1]FF[4]SZ[19]HA[0]KM[0.0]PB[A]PW[B];B[pd];W[dp])", {"HA[0]", "KM[0]"}, {}},
        {"komi of 0 as an integer", "(;GM[1]FF[4]SZ[19]KM[0];B[pd])", {"KM[0]"}, {"HA["}},
        {"values other than 0", "(;GM[1]FF[4]SZ[19]HA[2]KM[0.5]AB[dd][pp];W[pd])", {"HA[2]", "KM[0.5]"}, {}},
        {"none given", "(;GM[1]FF[4]SZ[19];B[pd])", {}, {"HA[", "KM["}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "held" + std::to_string(n) + ".sgf";
        std::string copyName = "copy" + std::to_string(n++) + ".sgf";
        FileStore files;
        FileGroup opened(&files);
        RecordingFileObserver openedList(&opened);
        opened.SetObserver(&openedList);
        ASSERT_GE(opened.AddFile(Write(name.c_str(), c.game), nullptr, true), 0);
        String8 copy(folder.File(copyName.c_str()).c_str());
        ASSERT_TRUE(opened.SaveFileAs(copy, 4, nullptr));
        std::string written = TempFolder::Read(copy.Text());
        for (const std::string& value : c.kept) EXPECT_NE(written.find(value), std::string::npos) << written;
        for (const std::string& value : c.absent) EXPECT_EQ(written.find(value), std::string::npos) << written;
        // Read back, the copy holds the same values as the original.
        std::vector<Node*> original = record_test::ReadText(c.game);
        std::vector<Node*> again = record_test::ReadFile(copy.Text());
        ASSERT_EQ(again.size(), 1u);
        // The number alone might not tell a komi of 0 from a missing one, so whether the value was
        // read from the file is compared as well.
        for (int id : {kIdKM, kIdHA}) {
            EXPECT_EQ(again[0]->GetInt(id), original[0]->GetInt(id)) << id;
            EXPECT_EQ(again[0]->AsRoot()->HoldsReadValue(id), original[0]->AsRoot()->HoldsReadValue(id)) << id;
        }
        // These roots were parsed apart from any group or store, so the test frees them itself.
        record_test::FreeGames(original);
        record_test::FreeGames(again);
        opened.Clear();
    }
}

TEST_F(FileGroupTest, SavingSeveralFilesAsOneListsEachGameOnce) {
    group.AddFile(Write("a.sgf", "(;GN[a1])(;GN[a2])"), nullptr, true);
    group.AddFile(Write("b.sgf", "(;GN[b1])"), nullptr, true);
    ASSERT_EQ(list.listed.size(), 3u);
    ASSERT_TRUE(group.SaveFileAs(String8(folder.File("all.sgf").c_str()), 4, nullptr));
    ASSERT_EQ(group.FileCount(), 1);
    FileInfo* joined = FileAt(0);
    EXPECT_EQ(joined->games.Count(), 3);
    // Still three and not six: the games move to the joined file without being listed again, and
    // each root's file index then points to the new record.
    EXPECT_EQ(list.listed.size(), 3u);
    for (Node* root : joined->games) {
        EXPECT_EQ(list.TimesListed(root), 1);
        EXPECT_EQ(root->GetInt(kIdFI), group.FileIndexAt(0));
    }
    EXPECT_FALSE(joined->modified);
    EXPECT_EQ(store.IndexOfPath(String8(folder.File("a.sgf").c_str())), -1);
}

TEST_F(FileGroupTest, UnloadingKeepsUnsavedAndSharedFiles) {
    int plain = group.AddFile(Write("plain.sgf", "(;GN[p])"), nullptr, true);
    int edited = group.AddFile(Write("edited.sgf", "(;GN[e])"), nullptr, true);
    int shared = group.AddFile(Write("shared.sgf", "(;GN[s])"), nullptr, true);
    other.AddFileIndex(shared, nullptr, true, true);
    EXPECT_FALSE(group.UnloadAll(nullptr)) << "nothing loaded through LoadAll yet";
    // Cleared so that LoadAll runs and sets it; UnloadAll does nothing until then.
    group.allLoaded = false;
    group.LoadAll(nullptr, nullptr);
    store.At(edited)->SetModified(true);
    // Of the three files only the plain one is emptied. The edited one would lose its change, and
    // the shared one is still listed in the other group.
    EXPECT_TRUE(group.UnloadAll(nullptr));
    EXPECT_TRUE(store.At(plain)->games.IsEmpty());
    EXPECT_FALSE(store.At(plain)->loaded);
    EXPECT_EQ(store.At(edited)->games.Count(), 1);
    EXPECT_EQ(store.At(shared)->games.Count(), 1);
    EXPECT_EQ(otherList.listed.size(), 1u);
}

TEST_F(FileGroupTest, MergingAFileIntoAnotherListsItsGamesOnceUnderTheTarget) {
    int target = group.AddFile(Write("target.sgf", "(;GN[t])"), nullptr, true);
    int source = group.AddFile(Write("source.sgf", "(;GN[s1])(;GN[s2])"), nullptr, true);
    group.MergeFileInto(source, target);
    EXPECT_FALSE(group.HasFile(source));
    // The source's slot in the store is now empty, so its old index must not be used again.
    EXPECT_EQ(store.At(source), nullptr);
    FileInfo* file = store.At(target);
    ASSERT_EQ(file->games.Count(), 3);
    // The target now holds games its file on disk lacks, so it counts as unsaved.
    EXPECT_TRUE(file->modified);
    EXPECT_EQ(list.listed.size(), 3u);
    for (Node* root : file->games) {
        EXPECT_EQ(list.TimesListed(root), 1);
        EXPECT_EQ(root->GetInt(kIdFI), target);
    }
}

TEST_F(FileGroupTest, NewGamesGoToTheirFileOrToANewOne) {
    GoBoardParam param;
    // A negative index asks for a new file, and the call puts the new file's store index in its
    // place.
    int index = -1;
    Node* first = group.NewGameInFile(param, index);
    ASSERT_GE(index, 0);
    FileInfo* file = store.At(index);
    EXPECT_TRUE(file->path.IsEmpty());
    EXPECT_TRUE(file->loaded);
    EXPECT_EQ(first->GetInt(kIdFI), index);
    // A copy goes in, because the method can change its argument; an unchanged value shows that
    // the second game joined the existing file.
    int same = index;
    Node* second = group.NewGameInFile(param, same);
    EXPECT_EQ(same, index);
    EXPECT_EQ(file->games.Count(), 2);
    EXPECT_EQ(list.TimesListed(first), 1);
    EXPECT_EQ(list.TimesListed(second), 1);
    String8 cell;
    group.CellText(0, 172, cell);
    EXPECT_EQ(std::string(cell.Text()), "<new file>");
    group.CellText(0, 175, cell);
    EXPECT_EQ(std::string(cell.Text()), "2");

    // Takes a store index, not a position in the group. Removal unlists both games and frees the
    // store's slot, so the second call finds nothing and returns false.
    EXPECT_TRUE(group.RemoveFileAt(index));
    EXPECT_FALSE(group.RemoveFileAt(index));
    EXPECT_EQ(store.At(index), nullptr);
    EXPECT_TRUE(list.listed.empty());
}

}  // namespace
