#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/record_stream.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/index_pair.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/recording_file_observer.h"

namespace fs = std::filesystem;

namespace {

const char kSource[] =
    "(;GN[2001-05-06 Kisei]PB[Cho U]PW[Iyama Yuta]DT[2001-05-06]KM[6.5]RE[B+R];B[pd];W[dp];B[pp];W[dd]"
    "(;B[fq];W[cn])(;B[qf]))\n"
    "(;SZ[9]GN[small];B[ee])\n"
    "(;GN[Handicap]PB[A]PW[B]HA[2]AB[pd][dp]PL[W];W[dd];B[pp];W[qq])\n"
    "(;GN[Empty]PB[C]PW[D])\n";

std::string MainLine(const Node* root) {
    std::string out;
    for (const Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        out += n->Move().GetPlayer() == kWhite ? "W" : "B";
        out += std::to_string(n->MovePoint()) + " ";
    }
    return out;
}

std::vector<PendingAlert> TakeAlerts() {
    std::vector<PendingAlert> all;
    PendingAlert alert;
    while (TakeNextAlert(alert)) {
        all.push_back(alert);
        RemoveFirstAlert();
    }
    return all;
}

class IndexPairTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        core.files.documentsFolder.AssignText(folder.File("documents").c_str());
        core.files.resourceFolder.AssignText(folder.File("resources").c_str());
        source = folder.Write("games.sgf", kSource);
        index = folder.File("games.index.kvd");
        moves = folder.File("games.moves.kvd");
        ClearAlerts();
    }

    bool Build(bool nameSource = true) {
        String8 problem;
        bool ok = BuildIndexPair(String8(source.c_str()), String8(index.c_str()), nullptr, &problem, nameSource);
        EXPECT_TRUE(ok) << problem.Text();
        return ok;
    }

    // Opens the index in a fresh store; the number of games (-1 when it fails).
    int OpenCount() {
        FileStore store;
        bool found = false;
        int slot = store.OpenFile(String8(index.c_str()), nullptr, found);
        return slot < 0 ? -1 : store.At(slot)->games.Count();
    }

    std::string source, index, moves;
};

TEST_F(IndexPairTest, APairMadeFromRecordsReadsBackHeadersAndMoves) {
    ASSERT_TRUE(Build());
    std::vector<Node*> originals = record_test::ReadText(kSource);
    FileStore store;
    bool found = false;
    int slot = store.OpenFile(String8(index.c_str()), nullptr, found);
    ASSERT_GE(slot, 0);
    FileInfo* file = store.At(slot);
    ASSERT_EQ(file->games.Count(), 3) << "the 9x9 game stays out";
    const Node* expected[] = {originals[0], originals[2], originals[3]};
    int i = 0;
    for (Node* root : file->games) {
        SCOPED_TRACE(i);
        EXPECT_EQ(root->FirstSon(), nullptr) << "moves stay in the move list until asked for";
        EXPECT_GT(root->GetInt(kIdFO), 0);
        EXPECT_EQ(root->GetInt(kIdFI), slot);
        for (int id : {kIdGN, kIdPB, kIdPW, kIdDT, kIdRE}) {
            String8 a, b;
            root->AsRoot()->GetText(id, a, true);
            expected[i]->AsRoot()->GetText(id, b, true);
            EXPECT_EQ(std::string(a.Text()), b.Text()) << id;
        }
        EXPECT_EQ(root->GetInt(kIdKM), expected[i]->GetInt(kIdKM));
        EXPECT_EQ(root->GetInt(kIdHA), expected[i]->GetInt(kIdHA));

        std::unique_ptr<RecordStream> stream = file->OpenMovesFile();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(file->ReadGameAt(*stream, root->GetInt(kIdFO), root), root);
        EXPECT_EQ(file->LoadSingleGame(root->GetInt(kIdFO), root, false), root);
        EXPECT_EQ(MainLine(root), MainLine(expected[i]));
        ++i;
    }
    Node* handicap = file->games.GetAt(1);
    EXPECT_EQ(handicap->GetInt(kIdPL), kWhite);
    EXPECT_EQ(handicap->AsRoot()->FirstMoves()[0], 5) << "two stones and three moves";
    record_test::FreeGames(originals);
}

TEST_F(IndexPairTest, TheNoticeNamesThePairAndItsSource) {
    ASSERT_TRUE(Build());
    std::string first = TempFolder::Read(index).substr(0, TempFolder::Read(index).find('\n'));
    EXPECT_EQ(first.rfind("Data007 kovaldi-index pair=", 0), 0u) << first;
    EXPECT_NE(first.find(" games=3 "), std::string::npos) << first;
    EXPECT_NE(first.find(" source=games.sgf"), std::string::npos) << first;
    IndexPairNotice notice;
    ASSERT_TRUE(notice.Parse(String8(first.c_str() + 8)));
    std::string movesHead = TempFolder::Read(moves).substr(0, TempFolder::Read(moves).find('\n'));
    String8 expected;
    MovesHeaderLine(notice.pairId, expected);
    EXPECT_EQ(movesHead, expected.Text());
    EXPECT_EQ(notice.movesBytes, int64_t(fs::file_size(moves)));

    notice.sourceName.AssignText("/a folder/with blanks.sgf");
    String8 text;
    notice.Format(text);
    IndexPairNotice again;
    ASSERT_TRUE(again.Parse(text));
    EXPECT_EQ(std::string(again.sourceName.Text()), "/a folder/with blanks.sgf");
    EXPECT_EQ(again.pairId, notice.pairId);
    EXPECT_FALSE(again.Parse(String8("kovaldi-index pair=12 games=3 moves=9")));
    EXPECT_FALSE(again.Parse(String8("something else")));
}

struct PairPaths {
    std::string index;
    std::string moves;
};

struct Damage {
    const char* name;
    std::function<void(const PairPaths&)> apply;
    int cause;  // the text id of the cause when the source is gone
};

void Truncate(const std::string& path, uintmax_t cut) { fs::resize_file(path, fs::file_size(path) - cut); }

void ReplaceFirst(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = TempFolder::Read(path);
    bytes.replace(bytes.find(from), from.size(), to);
    std::ofstream(path, std::ios::binary) << bytes;
}

// A pair that cannot be trusted is made again from its source; without the source the
// open fails with an alert naming the file and the cause.
TEST_F(IndexPairTest, UntrustedPairsAreRebuiltOrRefused) {
    const Damage damages[] = {
        {"index cut inside a record", [](const PairPaths& p) { Truncate(p.index, 5); }, 4954},
        {"index lost a whole record", [](const PairPaths& p) { Truncate(p.index, 24); }, 4954},
        {"move list cut short", [](const PairPaths& p) { Truncate(p.moves, 1); }, 4954},
        {"move list missing", [](const PairPaths& p) { fs::remove(p.moves); }, 4952},
        {"move list of another pair",
         [](const PairPaths& p) { ReplaceFirst(p.moves, "pair=", "pair=f"); }, 4953},
        {"another tag", [](const PairPaths& p) { ReplaceFirst(p.index, "Data007", "Data008"); }, 4951},
        {"index and move list exchanged",
         [](const PairPaths& p) {
             const std::string index = TempFolder::Read(p.index);
             const std::string moves = TempFolder::Read(p.moves);
             std::ofstream(p.index, std::ios::binary | std::ios::trunc) << moves;
             std::ofstream(p.moves, std::ios::binary | std::ios::trunc) << index;
         },
         4953},
        {"entry beyond its table",
         [](const PairPaths& p) {
             std::string bytes = TempFolder::Read(p.index);
             bytes[bytes.size() - 20] = char(0xFF);  // the PB field of the last record
             std::ofstream(p.index, std::ios::binary) << bytes;
         },
         4954},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        source = folder.Write("games.sgf", kSource);
        ASSERT_TRUE(Build());
        d.apply({index, moves});
        EXPECT_EQ(OpenCount(), 3) << "made again from the source";
        EXPECT_TRUE(TakeAlerts().empty());

        d.apply({index, moves});
        fs::remove(source);
        EXPECT_EQ(OpenCount(), -1);
        auto alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].textId, 4950);
        std::string text = alerts[0].text.Text();
        EXPECT_EQ(text.rfind(index, 0), 0u) << text;
        EXPECT_NE(text.find(GetLangText(d.cause).Text()), std::string::npos) << text;
    }
}

std::string FirstLineOf(const std::string& path) {
    std::string bytes = TempFolder::Read(path);
    return bytes.substr(0, bytes.find('\n'));
}

void KeepFirstLineUpTo(const std::string& path, const std::string& before) {
    std::string bytes = TempFolder::Read(path);
    const size_t end = bytes.find('\n');
    const size_t at = bytes.find(before);
    ASSERT_LT(at, end);
    bytes.erase(at, end - at);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Damage to the notice that names the source, or an index with no notice at all: the
// record file under the pair's own name beside it is the source the pair is made from.
TEST_F(IndexPairTest, APairWhoseNoticeCannotNameItsSourceIsMadeFromTheFileOfItsName) {
    struct Case {
        const char* name;
        std::function<void(const PairPaths&)> apply;
        const char* sourceName;
        int cause;  // without a source
    };
    const Case cases[] = {
        {"first line cut inside the checksums",
         [](const PairPaths& p) { KeepFirstLineUpTo(p.index, " moves-sum="); }, "games.sgf", 4951},
        {"first line cut before the source's name",
         [](const PairPaths& p) { KeepFirstLineUpTo(p.index, "source="); }, "games.sgf", 4951},
        {"first line cut inside the source's name",
         [](const PairPaths& p) { KeepFirstLineUpTo(p.index, "es.sgf"); }, "games.sgf", 4954},
        {"source's name damaged", [](const PairPaths& p) { ReplaceFirst(p.index, "source=games", "source=gamez"); },
         "games.sgf", 4954},
        {"first line gone",
         [](const PairPaths& p) {
             std::string bytes = TempFolder::Read(p.index);
             std::ofstream(p.index, std::ios::binary | std::ios::trunc) << bytes.substr(bytes.find('\n') + 1);
         },
         "games.sgf", 4951},
        {"index cut inside its first line", [](const PairPaths& p) { fs::resize_file(p.index, 30); }, "games.sgf",
         4951},
        {"index empty", [](const PairPaths& p) { fs::resize_file(p.index, 0); }, "games.sgf", 4951},
        {"index holds record text", [](const PairPaths& p) { std::ofstream(p.index, std::ios::trunc) << kSource; },
         "games.sgf", 4951},
        {"index empty, source under another record ending",
         [](const PairPaths& p) { fs::resize_file(p.index, 0); }, "games.ugf", 4951},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(source);
        source = folder.Write(c.sourceName, kSource);
        ASSERT_TRUE(Build());
        c.apply({index, moves});
        EXPECT_EQ(OpenCount(), 3) << "made again from the source";
        EXPECT_TRUE(TakeAlerts().empty());
        EXPECT_EQ(ReadIndexPair(String8(index.c_str()), *std::make_unique<ListOf<Node>>()), IndexPairTrouble::kNone);
        EXPECT_NE(FirstLineOf(index).find(std::string("source=") + c.sourceName), std::string::npos);

        c.apply({index, moves});
        fs::remove(source);
        EXPECT_EQ(OpenCount(), -1);
        auto alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].textId, 4950);
        EXPECT_NE(std::string(alerts[0].text.Text()).find(GetLangText(c.cause).Text()), std::string::npos)
            << alerts[0].text.Text();
    }
    source = folder.Write("games.sgf", kSource);
}

std::string Games(const char* name, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "(;GN[" + std::string(name) + " " + std::to_string(i) + "]PB[B" + std::to_string(i) + "]PW[W" +
                std::to_string(i) + "];B[pd];W[dp];B[" + char('a' + i % 19) + char('a' + i / 19) + "])\n";
    return text;
}

// A damaged name in the notice that names another record beside the pair: the notice
// cannot be trusted, so the pair is made from the file of its own name, not from that
// one; without that file it is refused and both files stay as they were.
TEST_F(IndexPairTest, ADamagedNoticeNamingAnotherRecordIsNotMadeFromIt) {
    const std::string own = Games("Own", 100), other = Games("Other", 40);
    struct Case {
        const char* name;
        bool ownRecord;
        int games;  // -1: refused
    };
    const Case cases[] = {
        {"with the record of its name", true, 100},
        {"without the record of its name", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source = folder.Write("games.sgf", own);
        ASSERT_TRUE(Build());
        const std::string gamez = folder.Write("gamez.sgf", other);
        ReplaceFirst(index, "source=games", "source=gamez");
        if (!c.ownRecord) fs::remove(source);
        const std::string damagedIndex = TempFolder::Read(index), damagedMoves = TempFolder::Read(moves);

        EXPECT_EQ(OpenCount(), c.games);
        auto alerts = TakeAlerts();
        EXPECT_EQ(TempFolder::Read(gamez), other);
        if (c.ownRecord) {
            EXPECT_TRUE(alerts.empty());
            EXPECT_NE(FirstLineOf(index).find("source=games.sgf"), std::string::npos);
            EXPECT_EQ(TempFolder::Read(source), own);
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].textId, 4950);
            EXPECT_NE(std::string(alerts[0].text.Text()).find(GetLangText(4954).Text()), std::string::npos)
                << alerts[0].text.Text();
            EXPECT_EQ(TempFolder::Read(index), damagedIndex);
            EXPECT_EQ(TempFolder::Read(moves), damagedMoves);
        }
    }
}

// A pair whose intact notice names a record of another name keeps it as its source: a
// record of the pair's own name beside it is neither read nor taken for it.
TEST_F(IndexPairTest, APairMadeFromARecordOfAnotherNameKeepsThatSource) {
    const std::string own = Games("Own", 100);
    folder.Write("games.sgf", own);
    source = folder.Write("collection.sgf", Games("Collection", 40));
    ASSERT_TRUE(Build());
    const std::string builtIndex = TempFolder::Read(index), builtMoves = TempFolder::Read(moves);
    EXPECT_EQ(OpenCount(), 40);
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(TempFolder::Read(index), builtIndex);
    EXPECT_EQ(TempFolder::Read(moves), builtMoves);

    folder.Write("collection.sgf", Games("Collection", 41));
    EXPECT_EQ(OpenCount(), 41) << "made again from its changed source";
    Truncate(moves, 1);
    EXPECT_EQ(OpenCount(), 41) << "made again from its source when damaged";
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_NE(FirstLineOf(index).find("source=collection.sgf"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(folder.File("games.sgf")), own);
    fs::remove(source);
    source = folder.Write("games.sgf", kSource);
}

// A pair made of a working file that went away (the library tool's) names no source: a
// record of its name beside it is not taken for its changed source, and the pair is read
// as it stands. Damaged, it is made from that record as any pair whose notice names no
// source, and refused without it.
TEST_F(IndexPairTest, APairWhoseNoticeNamesNoSourceStandsAlone) {
    ASSERT_TRUE(Build(false));
    EXPECT_EQ(FirstLineOf(index).find("source"), std::string::npos) << FirstLineOf(index);
    const std::string builtIndex = TempFolder::Read(index), builtMoves = TempFolder::Read(moves);
    const std::string other = "(;GN[Other];B[aa])";
    folder.Write("games.sgf", other);
    EXPECT_EQ(OpenCount(), 3);
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(TempFolder::Read(index), builtIndex);
    EXPECT_EQ(TempFolder::Read(moves), builtMoves);
    EXPECT_EQ(TempFolder::Read(source), other);

    Truncate(moves, 1);
    EXPECT_EQ(OpenCount(), 1) << "made from the record of its name";
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_NE(FirstLineOf(index).find("source=games.sgf"), std::string::npos);

    folder.Write("games.sgf", kSource);
    ASSERT_TRUE(Build(false));
    fs::remove(source);
    Truncate(moves, 1);
    const std::string damagedIndex = TempFolder::Read(index), damagedMoves = TempFolder::Read(moves);
    EXPECT_EQ(OpenCount(), -1);
    EXPECT_EQ(TakeAlerts().size(), 1u);
    EXPECT_EQ(TempFolder::Read(index), damagedIndex);
    EXPECT_EQ(TempFolder::Read(moves), damagedMoves);
    source = folder.Write("games.sgf", kSource);
}

TEST_F(IndexPairTest, AChangedSourceMakesThePairAgain) {
    ASSERT_TRUE(Build());
    folder.Write("games.sgf", std::string(kSource) + "(;GN[Added];B[aa])");
    EXPECT_EQ(OpenCount(), 4);
    EXPECT_EQ(ReadIndexPair(String8(index.c_str()), *std::make_unique<ListOf<Node>>()), IndexPairTrouble::kNone)
        << "the new pair is trusted";
}

// A stale pair that cannot be made again shows its source's games read directly; the
// alert names the source, not a file of the pair.
TEST_F(IndexPairTest, AStalePairThatCannotBeMadeAgainShowsItsSourceGames) {
    ASSERT_TRUE(Build());
    std::string before = TempFolder::Read(index);
    std::string many;
    for (int i = 0; i < 2100; ++i) many += "(;GN[Game " + std::to_string(i) + "];B[aa])";
    folder.Write("games.sgf", many);
    String8 problem;
    EXPECT_FALSE(BuildIndexPair(String8(source.c_str()), String8(index.c_str()), nullptr, &problem));
    EXPECT_NE(std::string(problem.Text()).find("GN"), std::string::npos) << problem.Text();
    EXPECT_EQ(TempFolder::Read(index), before);

    struct Case {
        const char* name;
        std::function<void()> apply;
        int games;
    };
    const Case cases[] = {
        {"the source does not fit the format", [] {}, 2100},
        // A folder where the move list goes cannot be written over, not even by root.
        {"the move list cannot be written",
         [this] {
             folder.Write("games.sgf", std::string(kSource) + "(;GN[Added];B[aa])");
             fs::remove(moves);
             fs::create_directory(moves);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(OpenCount(), c.games) << "the source's games, read directly";
        auto alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        std::string text = alerts[0].text.Text();
        EXPECT_NE(text.find(GetLangText(4955).Text() + std::string(" ") + source), std::string::npos) << text;
        EXPECT_NE(text.find(GetLangText(4956).Text()), std::string::npos) << text;
        EXPECT_EQ(text.find("moves.kvd"), std::string::npos) << text;
    }
}

// One flipped bit anywhere in either file is caught: without the source the pair is
// refused, with it the pair is made again and shows the source's games.
TEST_F(IndexPairTest, EveryFlippedBitIsCaught) {
    ASSERT_TRUE(Build());
    EXPECT_NE(FirstLineOf(index).find(" index-sum="), std::string::npos);
    EXPECT_NE(FirstLineOf(index).find(" moves-sum="), std::string::npos);
    const std::string kept = folder.File("kept.sgf");
    fs::rename(source, kept);
    std::mt19937 random(47);
    for (const std::string& path : {index, moves}) {
        const std::string original = TempFolder::Read(path);
        for (int trial = 0; trial < 25; ++trial) {
            size_t at = std::uniform_int_distribution<size_t>(0, original.size() - 1)(random);
            int bit = std::uniform_int_distribution<int>(0, 7)(random);
            std::string bytes = original;
            bytes[at] = char(bytes[at] ^ (1 << bit));
            std::ofstream(path, std::ios::binary) << bytes;
            SCOPED_TRACE(path + " byte " + std::to_string(at) + " bit " + std::to_string(bit) + " " + FirstLineOf(index));
            ListOf<Node> games;
            EXPECT_NE(ReadIndexPair(String8(index.c_str()), games), IndexPairTrouble::kNone);
            EXPECT_TRUE(games.IsEmpty());
        }
        // The last flip, with the source back: made again.
        fs::rename(kept, source);
        EXPECT_EQ(OpenCount(), 3);
        EXPECT_TRUE(TakeAlerts().empty());
        EXPECT_EQ(TempFolder::Read(path), original);
        fs::rename(source, kept);
    }
    std::string bytes = TempFolder::Read(index);
    bytes[bytes.size() - 1] ^= 1;
    std::ofstream(index, std::ios::binary) << bytes;
    EXPECT_EQ(OpenCount(), -1);
    auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(std::string(alerts[0].text.Text()).find(GetLangText(4954).Text()), std::string::npos);
}

// A pair written before the checksums still opens; with its source there it is made
// again once, with checksums.
TEST_F(IndexPairTest, APairWithoutChecksumsIsReadAndMadeAgainOnce) {
    ASSERT_TRUE(Build());
    std::string bytes = TempFolder::Read(index);
    size_t from = bytes.find(" strings=");
    size_t to = bytes.find(" source-size=");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    bytes.erase(from, to - from);
    std::ofstream(index, std::ios::binary) << bytes;
    const std::string kept = folder.File("kept.sgf");
    fs::rename(source, kept);
    EXPECT_EQ(OpenCount(), 3) << "read as it is";
    EXPECT_EQ(TempFolder::Read(index), bytes);
    fs::rename(kept, source);
    EXPECT_EQ(OpenCount(), 3);
    EXPECT_NE(FirstLineOf(index).find(" index-sum="), std::string::npos) << "made again";
    EXPECT_TRUE(TakeAlerts().empty());
}

// The games of a pair are never written over the index; an edit goes to the overlay,
// and a save under a record path writes every game with its moves.
TEST_F(IndexPairTest, SavingAnIndexWritesItsOverlayOrWholeGames) {
    ASSERT_TRUE(Build());
    FileStore store;
    FileGroup group(&store);
    RecordingFileObserver list(&group);
    group.SetObserver(&list);
    int slot = group.AddFile(String8(index.c_str()), nullptr, true);
    ASSERT_GE(slot, 0);
    std::string indexBytes = TempFolder::Read(index);
    FileInfo* file = store.At(slot);
    Node* first = file->games.Head();
    Node* reached = group.FindPositionReference(String8("file:1 game:1 node:0+3"));
    ASSERT_NE(reached, nullptr) << "the reference loads the game's moves";
    EXPECT_EQ(first->GetInt(kIdFO), -1 * std::abs(first->GetInt(kIdFO)));
    reached->AppendComment(String8("my note"));
    reached->SetFlag(Node::kUserLayer, true);
    EXPECT_TRUE(group.SaveFileAt(slot, nullptr));
    EXPECT_EQ(TempFolder::Read(index), indexBytes);
    EXPECT_NE(TempFolder::Read(index + ".user").find("my note"), std::string::npos);

    String8 copy(folder.File("copy.sgf").c_str());
    ASSERT_TRUE(group.SaveFileAs(copy, 4, nullptr));
    std::vector<Node*> written = record_test::ReadFile(copy.Text());
    ASSERT_EQ(written.size(), 3u);
    std::vector<Node*> originals = record_test::ReadText(kSource);
    EXPECT_EQ(MainLine(written[0]), MainLine(originals[0]));
    EXPECT_EQ(MainLine(written[1]), MainLine(originals[2]));
    record_test::FreeGames(written);
    record_test::FreeGames(originals);
    group.Clear();
}

}  // namespace
