// The real corpus (scripts/fetch-sgf-corpus) through the collection layer: duplicate
// detection against an oracle that compares the first 80 moves under the eight board
// symmetries, and typed filters against a plain scan of the decoded headers, with the
// players list counting the games they pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/board/hash_code.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/collection/game_signature.h"
#include "core/collection/kv_game_filter.h"
#include "core/collection/player_array.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/string_store.h"
#include "core/tree/game_info_node.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"
#include "record/record_test_support.h"

namespace {

struct Game {
    std::string name;  // the file below the corpus folder, or a made copy's description
    Node* root;
};

void MapPoint(int s, int& row, int& column) {
    if (s & 1) std::swap(row, column);
    if (s & 2) column = 18 - column;
    if (s & 4) row = 18 - row;
}

bool IsBoardPoint(Point p) { return p >= 1 && p < kNullPoint && PointColumn(p) >= 0 && PointColumn(p) < 19; }

Point Mapped(int s, Point p) {
    if (!IsBoardPoint(p)) return p;
    int row = PointRow(p), column = PointColumn(p);
    MapPoint(s, row, column);
    return MakePoint(row, column);
}

List MappedList(int s, const List& points) {
    List out;
    for (int64_t p : points) out.Append(Mapped(s, Point(p)));
    return out;
}

const List* SetupPoints(const Node* node, int id) {
    if (!node->HasProperties()) return nullptr;
    const auto* list = dynamic_cast<const ListProperty*>(node->Record()->m_properties.Find(id));
    return list != nullptr ? &list->Points() : nullptr;
}

// The main line of a game under a symmetry, colours exchanged when asked: moves and
// the set-up stones AB, AW, AE.
Node* CopyLine(const Node* root, int s, bool swapColors) {
    Node* copy = GameInfoNode::New();
    copy->SetInt(kIdSZ, 19);
    Node* to = copy;
    for (const Node* from = root; from != nullptr; from = from->FirstSon()) {
        if (from != root) to = to->AddSon(false);
        if (from->HasMove()) {
            GoMove move = from->Move();
            StoneColor color = swapColors ? Opponent(move.GetPlayer()) : move.GetPlayer();
            to->StoreMove(GoMove(Mapped(s, move.GetPoint()), color));
        }
        for (int id : {kIdAB, kIdAW, kIdAE}) {
            const List* points = SetupPoints(from, id);
            if (points == nullptr || points->IsEmpty()) continue;
            int target = id == kIdAE || !swapColors ? id : (id == kIdAB ? kIdAW : kIdAB);
            to->SetPointList(target, MappedList(s, *points));
        }
    }
    return copy;
}

// The opening as the oracle sees it, under one symmetry: the set-up points and the
// first 80 board moves of the main line, each with its colour, as a set: games that
// reach the same stones by another order of moves have the same opening (the corpus
// holds such a pair: goban/M-66-4 in its two formats).
std::vector<int> Opening(const Node* root, int s) {
    std::vector<int> tokens;
    int moves = 0;
    for (const Node* node = root; node != nullptr && moves < 80; node = node->FirstSon()) {
        for (int id : {kIdAB, kIdAW, kIdAE}) {
            const List* points = SetupPoints(node, id);
            if (points == nullptr) continue;
            for (int64_t p : *points) tokens.push_back(-(id * 1000 + Mapped(s, Point(p))));
        }
        if (!node->HasMove() || !IsBoardPoint(node->MovePoint())) continue;
        tokens.push_back(node->Move().GetPlayer() * 1000 + Mapped(s, node->MovePoint()));
        ++moves;
    }
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

std::vector<int> OracleKey(const Node* root) {
    std::vector<int> best = Opening(root, 0);
    for (int s = 1; s < 8; ++s) best = std::min(best, Opening(root, s));
    return best;
}

class CollectionCorpusTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        std::string folder = std::getenv("KV_SGF_CORPUS") ? std::getenv("KV_SGF_CORPUS") : "";
        ASSERT_FALSE(folder.empty()) << "KV_SGF_CORPUS is not set; run scripts/fetch-sgf-corpus";
        for (const std::string& path : record_test::CorpusFiles()) {
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) corpus.push_back({path.substr(folder.size() + 1), root});
            games.insert(games.end(), read.begin(), read.end());
        }
        ASSERT_GE(corpus.size(), 600u);
    }
    const Game* Named(const std::string& name) const {
        for (const Game& g : corpus) {
            if (g.name == name) return &g;
        }
        ADD_FAILURE() << "no game " << name;
        return nullptr;
    }

    std::vector<Game> corpus;
};

TEST_F(CollectionCorpusTest, DuplicatesAgreeWithTheOracle) {
    std::vector<Game> list;
    int copies = 0;
    for (size_t i = 0; i < corpus.size(); ++i) {
        const Game& g = corpus[i];
        if (g.root->GetInt(kIdSZ) != 19) continue;
        list.push_back(g);
        if (i % 40 != 7) continue;
        Node* mirrored = CopyLine(g.root, 1 + int(i / 40) % 7, false);
        Node* swapped = CopyLine(g.root, 0, true);
        games.push_back(mirrored);
        games.push_back(swapped);
        list.push_back({g.name + " mirrored", mirrored});
        list.push_back({g.name + " colours exchanged", swapped});
        ++copies;
    }
    ASSERT_GE(copies, 10);

    // The detector as a games list in "discard" mode runs it: a listed game is added, a
    // duplicate is left out.
    DuplicateGameDetector detector;
    std::vector<const Node*> found(list.size(), nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        ComputeGameSignature(list[i].root);
        Node* duplicate = nullptr;
        if (detector.FindDuplicate(list[i].root, duplicate)) {
            found[i] = duplicate;
        } else {
            detector.Add(list[i].root);
        }
    }

    std::map<std::vector<int>, const Node*> firstWithKey;
    int corpusPairs = 0;
    int mirroredFound = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Node* root = list[i].root;
        auto [it, isNew] = firstWithKey.emplace(OracleKey(root), root);
        const Node* expected = !isNew && root->AsRoot()->Signature().hash != 0 ? it->second : nullptr;
        EXPECT_EQ(found[i], expected) << list[i].name;
        if (expected == nullptr) continue;
        if (list[i].name.find(' ') == std::string::npos) ++corpusPairs;
        if (list[i].name.find(" mirrored") != std::string::npos) ++mirroredFound;
        EXPECT_EQ(list[i].name.find("colours"), std::string::npos) << list[i].name;
    }
    EXPECT_GE(corpusPairs, 10) << "the corpus holds a dozen true duplicates";
    EXPECT_EQ(mirroredFound, copies);

    struct Pair {
        const char* a;
        const char* b;
        bool duplicate;
    };
    const Pair pairs[] = {
        {"goban/M-66-3.sgf", "goban/M-66-3.mgt", true},
        {"kigo/Honinbo-51-5.sgf", "goban/Hon-96-5.sgf", true},
        {"goban/Hon-72-7.sgf", "goban/Hon-73-1.sgf", false},  // they part at move 32 or 33
        {"goban/T-06-2.mgt", "goban/Hon-71-6.mgt", false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " and " + p.b);
        const Game* a = Named(p.a);
        const Game* b = Named(p.b);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        const GameSignature& sa = a->root->AsRoot()->Signature();
        const GameSignature& sb = b->root->AsRoot()->Signature();
        EXPECT_NE(sa.hash, 0);
        EXPECT_EQ(sa.hash, sb.hash);
        EXPECT_EQ(SignaturesEqual(sa, sb, true, 19), p.duplicate);
        EXPECT_EQ(OracleKey(a->root) == OracleKey(b->root), p.duplicate);
    }
}

// The corpus folder opened into a games tab in both duplicate modes, with mirrored and
// colour-swapped copies in a file of their own after it: the games listed (discard) and
// the games tagged (mark) are exactly those the oracle picks among the 19 x 19 games, in
// the order the tab lists them.
TEST_F(CollectionCorpusTest, AGamesTabOpeningTheCorpusAgreesWithTheOracle) {
    EnsureGameInfoStore();
    std::string folder = std::getenv("KV_SGF_CORPUS");
    core.files.files = record_test::CorpusFiles();
    FileStore store;
    FileGroup files(&store);
    GameGroup tab(&files);
    tab.SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    List added;
    files.AddPaths(String8(folder.c_str()), false, String8(), nullptr, added);
    ASSERT_GE(files.FileCount(), 100);

    // Every game in the order the tab takes them: files in group order, games in file order.
    std::vector<Game> order;
    for (int position = 0; position < files.FileCount(); ++position) {
        const FileInfo* file = store.At(files.FileIndexAt(position));
        for (Node* root : file->games) order.push_back({file->path.Text(), root});
    }
    ListOf<Node> copies;
    size_t read = order.size();
    for (size_t i = 7; i < read; i += 60) {
        if (order[i].root->GetInt(kIdSZ) != 19) continue;
        Node* mirrored = CopyLine(order[i].root, 1 + int(i / 60) % 7, false);
        Node* swapped = CopyLine(order[i].root, 0, true);
        mirrored->SetText(kIdGN, String8((order[i].name + " mirrored").c_str()));
        swapped->SetText(kIdGN, String8((order[i].name + " swapped").c_str()));
        copies.Append(mirrored);
        copies.Append(swapped);
        order.push_back({order[i].name + " mirrored", mirrored});
        order.push_back({order[i].name + " swapped", swapped});
    }
    ASSERT_GE(copies.Count(), 10);
    // Games handed to a file are listed unchecked; the next rebuild checks them.
    files.AddGamesToFile(copies, -1, nullptr);
    tab.Rebuild(nullptr);

    // The oracle: a 19 x 19 game whose opening an earlier game has is a duplicate, unless
    // it has no hash (too few board moves).
    std::map<std::vector<int>, const Node*> firstWithKey;
    std::set<const Node*> expectedDuplicates;
    std::set<const Node*> larger;
    for (const Game& g : order) {
        int size = g.root->GetInt(kIdSZ);
        if (size >= 20) larger.insert(g.root);
        if (size != 19) continue;
        ComputeGameSignature(g.root);
        auto [it, isNew] = firstWithKey.emplace(OracleKey(g.root), g.root);
        if (!isNew && g.root->AsRoot()->Signature().hash != 0) expectedDuplicates.insert(g.root);
    }
    EXPECT_GE(expectedDuplicates.size(), 10u + copies.Count() / 2);

    std::set<const Node*> listed;
    for (int i = 0; i < tab.games.Count(); ++i) listed.insert(tab.games.At(i)->Root());
    for (const Game& g : order) {
        bool shouldList = expectedDuplicates.count(g.root) == 0 && larger.count(g.root) == 0;
        if (g.root->GetInt(kIdSZ) == 19 || larger.count(g.root) != 0) {
            EXPECT_EQ(listed.count(g.root) != 0, shouldList) << g.name;
        }
        if (g.name.find(" swapped") != std::string::npos) {
            EXPECT_TRUE(listed.count(g.root) != 0) << g.name;
        }
    }

    tab.SetDuplicateMode(GameGroup::kDuplicatesMark, nullptr);
    int tag = Property::DynamicId(String8("Dup:"));
    std::set<const Node*> tagged;
    for (int i = 0; i < tab.games.Count(); ++i) {
        const Node* root = tab.games.At(i)->Root();
        String8 value;
        if (root->AsRoot()->GetText(tag, value, false) && !value.IsEmpty()) tagged.insert(root);
    }
    for (const Node* root : expectedDuplicates) EXPECT_TRUE(tagged.count(root) != 0);
    EXPECT_EQ(tab.games.Count() + int(larger.size()), int(order.size()));
}

// --- Filters over the decoded headers ---

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Raw(const Node* root, int id) {
    String8 text;
    root->AsRoot()->GetText(id, text, true);
    return text.Text();
}

bool Holds(const std::string& text, const std::string& part) {
    return Lower(text).find(Lower(part)) != std::string::npos;
}

TEST_F(CollectionCorpusTest, EncodedNamesAreFoundByTheirDecodedText) {
    struct Case {
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        {"古力", "sabaki/chinese.sgf"},
        {"white==柯洁", "sabaki/chinese.sgf"},
        {"player ~~ 井山", "sabaki/japanese.sgf"},
        {"black==井山 裕太", "sabaki/japanese.sgf"},
        {"이세돌", "sabaki/korean.sgf"},
        {"player==박정환", "sabaki/korean.sgf"},
    };
    GamesArray array(false);
    for (const Game& g : corpus) {
        Node* root = g.root;
        array.Append(root);
    }
    KvGameFilter filter(&array);
    array.SetFilter(&filter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(filter.SetQuickText(String8(c.text)), 0);
        array.ApplyFilter();
        ASSERT_EQ(array.VisibleCount(), 1);
        EXPECT_EQ(array.At(0), Named(c.file)->root);
    }
}

// What a user sees: a typed text lists exactly the games a plain scan of the headers
// picks, and the players list counts exactly those games.
TEST_F(CollectionCorpusTest, TypedTextsListWhatAPlainScanPicks) {
    struct Case {
        const char* text;
        bool (*scan)(const Node*);
    };
    const Case cases[] = {
        {"player ~~ Rin Kaiho",
         [](const Node* r) { return Holds(Raw(r, kIdPB), "rin kaiho") || Holds(Raw(r, kIdPW), "rin kaiho"); }},
        {"black ~~ Cho & white !~ Kobayashi",
         [](const Node* r) { return Holds(Raw(r, kIdPB), "cho") && !Holds(Raw(r, kIdPW), "kobayashi"); }},
        {"event ~~ Meijin | event ~~ Kisei",
         [](const Node* r) { return Holds(Raw(r, kIdEV), "meijin") || Holds(Raw(r, kIdEV), "kisei"); }},
        {"1966-1970",
         [](const Node* r) {
             // The year of a date is its first number of three or four digits.
             static const std::regex year("(^|[^0-9])([0-9]{3,4})([^0-9]|$)");
             const std::string d = Raw(r, kIdDT);
             std::smatch found;
             if (!std::regex_search(d, found, year)) return false;
             const int y = std::stoi(found[2].str());
             return y >= 1966 && y <= 1970;
         }},
        {"Honinbo", [](const Node* r) {
             for (int id : {kIdPB, kIdPW, kIdEV, kIdRO, kIdPC, kIdDT, kIdRE, kIdRU, kIdBR, kIdWR, kIdGN, kIdT, kIdUS}) {
                 if (Holds(Raw(r, id), "honinbo")) return true;
             }
             return r->HasProperties() && r->Record()->m_properties.FindContainingText("Honinbo", false) != nullptr;
         }},
    };
    GamesArray array(false);
    for (const Game& g : corpus) {
        Node* root = g.root;
        array.Append(root);
    }
    KvGameFilter filter(&array);
    array.SetFilter(&filter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(filter.SetQuickText(String8(c.text)), 0);
        array.ApplyFilter();
        std::set<const Node*> shown, scanned;
        for (int i = 0; i < array.VisibleCount(); ++i) shown.insert(array.At(i));
        for (const Game& g : corpus) {
            if (c.scan(g.root)) scanned.insert(g.root);
        }
        EXPECT_GT(scanned.size(), 0u);
        EXPECT_LT(scanned.size(), corpus.size());
        EXPECT_EQ(shown, scanned);

        PlayerArray players(GetGameInfoStore());
        ListOf<Node> visible;
        std::map<std::string, int> counted;
        for (const Node* root : shown) {
            visible.Append(const_cast<Node*>(root));
            for (int id : {kIdPB, kIdPW}) {
                std::string name = Raw(root, id);
                if (!name.empty()) ++counted[name];
            }
        }
        players.AddGames(visible, true);
        EXPECT_EQ(players.Count(), int(counted.size()));
        for (int i = 0; i < players.Count(); ++i) {
            String8 name;
            players.PlayerName(i, name);
            EXPECT_EQ(players.StatsAt(i).games, counted[name.Text()]) << name.Text();
        }
    }
}

}  // namespace
