// The games of an index pair written elsewhere: the selected games of its list, the pair
// saved as a record file and a list's files joined into one come out whole, each equal to
// the record it was made of (a first move kept in the root, the moves still waiting in the
// move list, the game information as the record gave it), with no offset into the move
// list; a pair whose moves cannot be read is written by none of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/collection/index_pair.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/selected_games.h"

namespace {

// Records as the library's sources hold them: a year alone as "1941-", a result without
// a margin, a first move in the root beside the game information, handicap stones.
const char kRecords[] =
    "(;GM[1]FF[3]SZ[19]PW[Sekiyama Riichi]PB[Kato Shin]KM[0]RE[B+R]DT[1941-];B[pd];W[dc];B[pp];W[fp];B[de])\n"
    "(;GM[1]FF[4]SZ[19]KM[4.5]PB[Sakata Eio]PW[Rin Kaiho]RE[W+]DT[1968-]EV[Honinbo]RO[5]B[qd];W[dd];B[pq];W[oc])\n"
    "(;GM[1]FF[4]SZ[19]GN[2001-05-06 Kisei]PB[Cho U]BR[9p]PW[Iyama Yuta]WR[9p]DT[2001-05-06]PC[Tokyo]KM[6.5]"
    "RE[B+2.5]RU[Japanese];B[pd];W[dp];B[qp];W[dd];B[fq];W[cn])\n"
    "(;GM[1]FF[4]SZ[19]PB[Ann]PW[Bo]HA[2]AB[pd][dp]PL[W]DT[1987-4-5]RE[W+R];W[dd];B[pp];W[qq])\n";

constexpr int kInfoIds[] = {kIdGN, kIdPB, kIdBR, kIdPW, kIdWR, kIdEV, kIdRO, kIdDT, kIdPC, kIdRE, kIdRU};

// The main line's moves from the root on, a move in the root first.
std::vector<int> Moves(const Node* root) {
    std::vector<int> moves;
    for (const Node* n = root; n != nullptr; n = n->FirstSon())
        if (n->HasMove()) moves.push_back(n->Move().GetPlayer() << 10 | n->MovePoint());
    return moves;
}

std::string Info(const Node* root, int id) {
    String8 text;
    root->AsRoot()->GetText(id, text, true);
    return text.Text() != nullptr ? text.Text() : "";
}

void ExpectSameGame(const Node* written, const Node* record) {
    EXPECT_EQ(Moves(written), Moves(record));
    for (int id : kInfoIds) EXPECT_EQ(Info(written, id), Info(record, id)) << "property " << id;
    for (int id : {kIdKM, kIdHA, kIdSZ}) EXPECT_EQ(written->GetInt(id), record->GetInt(id)) << "property " << id;
    for (int id : {kIdAB, kIdAW}) {
        List a, b;
        written->GetPointList(id, a);
        record->GetPointList(id, b);
        EXPECT_EQ(a.Count(), b.Count()) << "property " << id;
    }
}

class IndexPairGamesTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        ClearAlerts();
        source = folder.Write("records.sgf", kRecords);
        index = folder.File("records.index.kvd");
        String8 problem;
        ASSERT_TRUE(BuildIndexPair(String8(source.c_str()), String8(index.c_str()), nullptr, &problem))
            << problem.Text();
        std::string otherSource = folder.Write("more.sgf", kRecords);
        other = folder.File("more.index.kvd");
        ASSERT_TRUE(BuildIndexPair(String8(otherSource.c_str()), String8(other.c_str()), nullptr, &problem))
            << problem.Text();
    }
    void TearDown() override {
        ClearAlerts();
        CollectionTest::TearDown();
    }

    // The same records in a second pair, for a list of two files.
    std::string source, index, other;
};

// A way of writing the games of a list out; the list holds the pair in slot `slot`, and
// `other` names a second pair that a way over two files adds to the list.
struct Way {
    const char* name;
    std::function<bool(FileStore&, FileGroup&, GameGroup&, int, const String8&, const std::string&)> write;
    int copies;  // how often the records come out
};

const Way kWays[] = {
    {"save selected games",
     [](FileStore&, FileGroup&, GameGroup& list, int, const String8& path, const std::string&) {
         SelectedGames all(&list.games, true);
         return list.SaveSelectedAs(path, 4, nullptr);
     },
     1},
    {"save the list as",
     [](FileStore&, FileGroup& files, GameGroup&, int, const String8& path, const std::string&) {
         return files.SaveFileAs(path, 4, nullptr);
     },
     1},
    {"save the file as",
     [](FileStore& store, FileGroup&, GameGroup&, int slot, const String8& path, const std::string&) {
         return store.SaveAtAs(slot, path, nullptr);
     },
     1},
    {"join the list's files",
     [](FileStore&, FileGroup& files, GameGroup&, int, const String8& path, const std::string&) {
         return files.JoinAllInto(path, false, nullptr);
     },
     1},
    {"save a list of two pairs as",
     [](FileStore&, FileGroup& files, GameGroup&, int, const String8& path, const std::string& other) {
         if (files.AddFile(String8(other.c_str()), nullptr, true) < 0) return false;
         return files.SaveFileAs(path, 4, nullptr);
     },
     2},
};

// Each way of writing the games out, on a pair freshly opened in a list of its own: only
// the first game has been shown (its moves read), as in a library window.
TEST_F(IndexPairGamesTest, GamesWrittenElsewhereEqualTheirRecords) {
    std::vector<Node*> records = record_test::ReadText(kRecords);
    ASSERT_EQ(records.size(), 4u);
    ASSERT_TRUE(records[1]->HasMove()) << "the second record keeps its first move in the root";
    int n = 0;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::string written = folder.File(("written" + std::to_string(n++) + ".sgf").c_str());
        {
            FileStore store;
            FileGroup files(&store);
            GameGroup list(&files);
            int slot = files.AddFile(String8(index.c_str()), nullptr, true);
            ASSERT_GE(slot, 0);
            ASSERT_EQ(list.games.Count(), 4);
            Node* shown = store.At(slot)->games.Head();
            ASSERT_TRUE(shown->LoadStoredMoves(false));
            ASSERT_TRUE(way.write(store, files, list, slot, String8(written.c_str()), other));
            PendingAlert alert;
            EXPECT_FALSE(TakeNextAlert(alert)) << "alert " << alert.textId;
            files.Clear();
        }
        std::string text = TempFolder::Read(written);
        EXPECT_EQ(text.find("FO["), std::string::npos) << text;
        std::vector<Node*> back = record_test::ReadFile(written);
        ASSERT_EQ(back.size(), records.size() * size_t(way.copies));
        for (size_t i = 0; i < back.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameGame(back[i], records[i % records.size()]);
        }
        record_test::FreeGames(back);
    }
    record_test::FreeGames(records);
}

// A game whose moves cannot be read (its move list gone) is not written as its header
// alone, whichever way the games are written: the save fails, says so, leaves no file and
// keeps the games in the list.
TEST_F(IndexPairGamesTest, AGameWithoutItsMovesIsNotSaved) {
    int n = 0;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::string written = folder.File(("written" + std::to_string(n++) + ".sgf").c_str());
        std::string moves = folder.File("records.moves.kvd");
        std::string kept = TempFolder::Read(moves);
        ASSERT_FALSE(kept.empty());
        {
            FileStore store;
            FileGroup files(&store);
            GameGroup list(&files);
            int slot = files.AddFile(String8(index.c_str()), nullptr, true);
            ASSERT_GE(slot, 0);
            ASSERT_TRUE(std::filesystem::remove(moves));
            EXPECT_FALSE(way.write(store, files, list, slot, String8(written.c_str()), other));
            PendingAlert alert;
            const bool told = TakeNextAlert(alert);
            EXPECT_TRUE(told) << "no message";
            if (told) EXPECT_EQ(alert.textId, kAlertCannotSave);
            EXPECT_FALSE(std::filesystem::exists(written));
            EXPECT_EQ(list.games.Count(), 4 * way.copies) << "the games left the list";
            ClearAlerts();
            files.Clear();
        }
        folder.Write("records.moves.kvd", kept);
    }
}

}  // namespace
