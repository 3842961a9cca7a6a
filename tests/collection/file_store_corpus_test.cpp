// The collection code over real input: the SGF corpus of scripts/fetch-sgf-corpus and
// the big collection made from it (scripts/big-collection).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/record_stream.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_index_record.h"
#include "core/collection/index_pair.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "platform/file_hooks_linux.h"
#include "support/recording_file_observer.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

// IndexedHeader joins the fields in this order. GC is left out because it needs its own handling
// of line breaks and blanks there.
constexpr int kIndexedIds[] = {kIdGN, kIdPB, kIdBR, kIdPW, kIdWR, kIdEV, kIdRO, kIdDT, kIdPC, kIdKM, kIdRE, kIdRU};

// An unset variable gives an empty string, which the folder walk rejects with an assertion before
// it adds any path.
std::string CorpusFolder() {
    const char* dir = std::getenv("KV_SGF_CORPUS");
    return dir != nullptr ? dir : "";
}

// Stones and up to 500 moves of the main line: what a move list keeps of a game.
std::string StoredPart(const Node* root) {
    std::ostringstream out;
    for (int id : {kIdAB, kIdAW}) {
        List stones;
        root->GetPointList(id, stones);
        // The points are sorted so that two games with the same stones listed in another order
        // give the same text.
        std::vector<int64_t> sorted;
        for (int64_t p : stones) sorted.push_back(p);
        std::sort(sorted.begin(), sorted.end());
        out << (id == kIdAB ? "AB" : "AW");
        for (int64_t p : sorted) out << ' ' << p;
        out << '\n';
    }
    // Only nodes with a move count towards the 500. Nodes without one are passed over, so comments
    // or setup between moves do not shorten what is compared.
    int moves = 0;
    // A move in the root (beside the game information) is the game's first.
    for (const Node* n = root; n != nullptr && moves < 500; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        out << (n->Move().GetPlayer() == kWhite ? 'W' : 'B') << n->MovePoint() << ' ';
        ++moves;
    }
    return out.str();
}

// The indexed header of a game as the index writes it (a GC with its line breaks as
// blanks).
std::string IndexedHeader(const Node* root) {
    std::string out;
    String8 text;
    for (int id : kIndexedIds) {
        IndexValueText(root, id, text);
        // What follows the first tab is dropped, so "Foo\tBar" compares as "Foo". Both games of a
        // comparison go through the same cut.
        int tab = text.FindChar('\t');
        if (tab >= 0) text.Truncate(tab);
        out += std::string(text.Text()) + "|";
    }
    root->GetText(kIdGC, text);
    // Line breaks must turn into blanks before double blanks are merged: "a\n b" first becomes "a
    // b" and then "a b".
    text.ReplaceChar('\n', ' ');
    text.ReplaceAll("  ", " ");
    int tab = text.FindChar('\t');
    if (tab >= 0) text.Truncate(tab);
    // A GC of nothing but blanks counts as no GC at all.
    if (text.IsBlank()) text.Clear();
    return out + text.Text();
}

// The alert queue is reached through free functions and not through the fixture, so it is emptied
// before each test. The folder walk takes every queued alert for a failure of its own.
class FileStoreCorpusTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        ClearAlerts();
    }
};

// The walk over the corpus takes its .sgf and .mgt files and nothing else; a file it
// cannot load is named in the alert.
TEST_F(FileStoreCorpusTest, FolderWalkOverTheCorpus) {
    ASSERT_FALSE(CorpusFolder().empty());
    FileHooksLinux hooks(String8(folder.Path().c_str()), String8(folder.File("resources").c_str()));
    std::set<std::string> expected;
    for (const std::string& path : record_test::CorpusFiles()) expected.insert(path);
    // A missing or tiny corpus must fail here, since the loops below would pass with nothing to
    // check.
    ASSERT_GT(expected.size(), 500u);

    FileStore store;
    FileGroup group(&store);
    RecordingFileObserver list(&group);
    // The observer is set before the paths are added, so that its list can be compared with the
    // games in the store at the end.
    group.SetObserver(&list);
    List added;
    group.AddPaths(String8(CorpusFolder().c_str()), false, String8(), nullptr, added);
    std::string failures;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        failures += alert.text.Text();
        RemoveFirstAlert();
    }
    std::set<std::string> seen;
    for (int position = 0; position < group.FileCount(); ++position) {
        std::string path = store.At(group.FileIndexAt(position))->path.Text();
        EXPECT_EQ(expected.count(path), 1u) << path;
        seen.insert(path);
    }
    // The reverse check: a file may be absent from the group only if an alert names its path.
    for (const std::string& path : expected) {
        if (seen.count(path) == 0) {
            EXPECT_NE(failures.find(path), std::string::npos) << path << " vanished";
        }
    }
    // Alerts alone could excuse every file, so more than nine tenths must load. With 501 files the
    // bound is 4509 / 10 = 450, and at least 451 are needed.
    EXPECT_GT(seen.size(), expected.size() * 9 / 10);
    size_t games = 0;
    for (int position = 0; position < group.FileCount(); ++position)
        games += size_t(store.At(group.FileIndexAt(position))->games.Count());
    EXPECT_EQ(list.listed.size(), games);
    group.Clear();
}

// Every corpus file loads, saves into a scratch folder and loads back alike.
TEST_F(FileStoreCorpusTest, EachFileLoadsSavesAndReloads) {
    int files = 0;
    for (const std::string& path : record_test::CorpusFiles()) {
        SCOPED_TRACE(path);
        FileStore store;
        bool found = false;
        int index = store.OpenFile(String8(path.c_str()), nullptr, found);
        if (index < 0) continue;  // the walk above names these
        FileInfo* file = store.At(index);
        std::string copy = folder.File("copy.sgf");
        ASSERT_TRUE(file->SaveAs(String8(copy.c_str()), nullptr));
        std::vector<std::string> saved;
        // The dumps come from the games in memory after the save, so the reload is compared with
        // the loaded tree and not with the source text.
        for (Node* root : file->games) saved.push_back(record_test::Dump(root));
        // The copy is read through a second store. The first one would be no test of the written
        // bytes if it answered from a record it already holds.
        FileStore again;
        int reread = again.OpenFile(String8(copy.c_str()), nullptr, found);
        ASSERT_GE(reread, 0);
        std::vector<std::string> reloaded;
        for (Node* root : again.At(reread)->games) reloaded.push_back(record_test::Dump(root));
        EXPECT_EQ(reloaded, saved);
        ++files;
    }
    EXPECT_GT(files, 500);
    ClearAlerts();
}

// A pair made from each corpus file holds its 19x19 games' headers and moves.
TEST_F(FileStoreCorpusTest, PairsMadeFromTheCorpusReadBackHeadersAndMoves) {
    int games = 0;
    for (const std::string& path : record_test::CorpusFiles()) {
        SCOPED_TRACE(path);
        std::vector<Node*> originals = record_test::ReadFile(path);
        // These pointers are borrowed from originals, so FreeGames is called on originals alone,
        // and only once nothing below reads them any more.
        std::vector<Node*> boards19;
        for (Node* root : originals)
            if (root->GetInt(kIdSZ) == 19) boards19.push_back(root);
        if (boards19.empty()) {
            record_test::FreeGames(originals);
            continue;
        }
        std::string index = folder.File("corpus.index.kvd");
        String8 problem;
        ASSERT_TRUE(BuildIndexPair(String8(path.c_str()), String8(index.c_str()), nullptr, &problem)) << problem.Text();
        FileStore store;
        bool found = false;
        int slot = store.OpenFile(String8(index.c_str()), nullptr, found);
        ASSERT_GE(slot, 0);
        FileInfo* file = store.At(slot);
        // Equal counts show that games of other sizes were left out. The loop then pairs games by
        // position, so the index must also keep their order.
        ASSERT_EQ(file->games.Count(), int(boards19.size()));
        int i = 0;
        for (Node* root : file->games) {
            // The header is compared before the moves are loaded, while the root holds only what
            // opening the index gave it.
            EXPECT_EQ(IndexedHeader(root), IndexedHeader(boards19[size_t(i)]));
            // FO tells the loader which game to fetch. The moves must go into the root passed in,
            // since the loop and the file's list go on using that node.
            ASSERT_EQ(file->LoadSingleGame(root->GetInt(kIdFO), root, false), root);
            EXPECT_EQ(StoredPart(root), StoredPart(boards19[size_t(i)]));
            ++i;
            ++games;
        }
        record_test::FreeGames(originals);
    }
    EXPECT_GT(games, 500);
}

// The big collection: its pair holds the games of its SGF file, and each planted
// duplicate repeats its original's moves under the noted symmetry.
TEST_F(FileStoreCorpusTest, TheBigPairHoldsTheGamesOfItsRecords) {
    std::string dir = BigCollectionFolder();
    std::vector<Node*> originals = record_test::ReadFile(dir + "/big.sgf");
    ASSERT_GE(originals.size(), 10000u);
    FileStore store;
    bool found = false;
    int slot = store.OpenFile(String8((dir + "/big.index.kvd").c_str()), nullptr, found);
    ASSERT_GE(slot, 0);
    FileInfo* file = store.At(slot);
    ASSERT_EQ(file->games.Count(), int(originals.size()));
    // One open stream serves all the ReadGameAt calls below, whereas LoadSingleGame is called
    // without a stream.
    std::unique_ptr<RecordStream> moves = file->OpenMovesFile();
    ASSERT_NE(moves, nullptr);
    int i = 0;
    for (Node* root : file->games) {
        // Games 0, 7, 14 and so on are sampled to keep the run short; i still advances for every
        // game to stay in step with originals.
        if (i % 7 == 0) {
            SCOPED_TRACE(i);
            EXPECT_EQ(IndexedHeader(root), IndexedHeader(originals[size_t(i)]));
            ASSERT_NE(file->ReadGameAt(*moves, root->GetInt(kIdFO), root), nullptr);
            EXPECT_GT(root->AsRoot()->FirstMoves()[0], 0);
        }
        ++i;
    }
    Node* first = file->games.Head();
    ASSERT_EQ(file->LoadSingleGame(first->GetInt(kIdFO), first, false), first);
    EXPECT_EQ(StoredPart(first), StoredPart(originals[0]));

    std::ifstream planted(dir + "/big.duplicates.txt");
    int game = 0, original = 0, symmetry = 0, lines = 0;
    // Each record is a game number, the number of its earlier original and the symmetry bits. Both
    // numbers count from 1, hence the subtraction below.
    while (planted >> game >> original >> symmetry) {
        ASSERT_LT(original, game);
        const Node* a = originals[size_t(game - 1)];
        const Node* b = originals[size_t(original - 1)];
        const Node* x = a->FirstSon();
        const Node* y = b->FirstSon();
        int compared = 0;
        for (; x != nullptr && y != nullptr; x = x->FirstSon(), y = y->FirstSon(), ++compared) {
            int p = y->MovePoint();
            // Rows are 20 points apart, so 19 rows cover 1 to 380. Any other value is no point to
            // mirror and must match unchanged.
            if (p >= 1 && p <= 380) {
                int row = (p - 1) / 20, col = (p - 1) % 20;
                // The mirrors come before the swap, and the order matters. Point 64 is row 3,
                // column 3; symmetry 5 moves it to column 15 and then swaps to row 15, column 3,
                // which is 304. Swapping first would give 76.
                if (symmetry & 1) col = 18 - col;
                if (symmetry & 2) row = 18 - row;
                if (symmetry & 4) std::swap(row, col);
                p = 20 * row + col + 1;
            }
            ASSERT_EQ(x->MovePoint(), p) << "game " << game << " move " << compared;
        }
        // The loop stops at the end of the shorter line, so a minimum length is needed to make the
        // match mean something.
        EXPECT_GE(compared, 80);
        ++lines;
    }
    // One duplicate is expected per 200 games, so 10000 games need 50 lines. An unreadable list
    // leaves the count at 0 and fails here.
    EXPECT_EQ(lines, int(originals.size()) / 200);
    record_test::FreeGames(originals);
}

}  // namespace
