// Game record and games array speed: selecting nodes across a long game and between
// distant variations, and sorting and filtering a list of 100,000 games.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/collection/game_filter.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/step_direction.h"

namespace {

void StartCore() {
    static bool started = false;
    if (started) return;
    started = true;
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    InitHashCodeTables();
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
}

// Appends `count` random legal moves below the node, replayed on the board (which must
// show the node's position); answers the last node.
Node* AppendRandomMoves(GoBoard& board, Node* node, int count, std::mt19937& random) {
    for (int played = 0; played < count;) {
        int color = board.toPlay;
        int point = 1 + int(random() % 379);
        if (!IsOnBoard(point, 19) || !board.IsEmpty(point) || !board.IsLegal(point, color)) continue;
        board.Play(point, color);
        node = node->NewFirstSon(true);
        node->StoreMove(GoMove(point, color));
        ++played;
    }
    return node;
}

// A 19-line game of 300 random legal moves with two long variations: one leaving the
// main line at move 20 (200 moves), one at move 250 (50 moves).
struct LongGame {
    Node* root;
    Node* end;
    Node* earlyLeaf;
    Node* lateLeaf;
};

LongGame MakeLongGame() {
    std::mt19937 random(300);
    LongGame game{};
    game.root = GameInfoNode::New();
    game.root->SetInt(kIdSZ, 19);
    GoBoard board{GoBoardParam()};
    Node* at20 = AppendRandomMoves(board, game.root, 20, random);
    Node* at250 = AppendRandomMoves(board, at20, 230, random);
    game.end = AppendRandomMoves(board, at250, 50, random);
    {
        GoBoard early{GoBoardParam()};
        GameRecord replay(&early);
        replay.SelectNode(at20, false, -1);
        Node* branch = at20->AddSon(false);
        for (int point = 1;; ++point) {  // the first legal point the main line does not take
            if (IsOnBoard(point, 19) && early.IsEmpty(point) && early.IsLegal(point, early.toPlay) &&
                at20->FirstSon()->MovePoint() != point) {
                branch->StoreMove(GoMove(point, early.toPlay));
                early.Play(point, early.toPlay);
                break;
            }
        }
        game.earlyLeaf = AppendRandomMoves(early, branch, 199, random);
    }
    {
        GoBoard late{GoBoardParam()};
        GameRecord replay(&late);
        replay.SelectNode(at250, false, -1);
        Node* branch = at250->AddSon(false);
        branch->StoreMove(GoMove(kPass, late.toPlay));
        late.Play(kPass, late.toPlay);
        game.lateLeaf = AppendRandomMoves(late, branch, 49, random);
    }
    return game;
}

void BM_SelectNodeAcrossLongGame(benchmark::State& state) {
    StartCore();
    LongGame game = MakeLongGame();
    GoBoard board{GoBoardParam()};
    GameRecord record(&board);
    for (auto _ : state) {
        record.SelectNode(game.end, false, -1);
        record.SelectNode(game.root, false, -1);
    }
    state.SetItemsProcessed(state.iterations() * 600);  // moves executed and undone
    record.SelectNode(nullptr, false, -1);
    game.root->DeleteGameTree();
}
BENCHMARK(BM_SelectNodeAcrossLongGame)->Unit(benchmark::kMicrosecond);

void BM_SelectNodeBetweenDistantVariations(benchmark::State& state) {
    StartCore();
    LongGame game = MakeLongGame();
    GoBoard board{GoBoardParam()};
    GameRecord record(&board);
    for (auto _ : state) {
        record.SelectNode(game.earlyLeaf, false, -1);  // 200 moves below move 20
        record.SelectNode(game.lateLeaf, false, -1);   // 50 moves below move 250
    }
    // Each pair undoes and executes 200 + 280 moves in each direction.
    state.SetItemsProcessed(state.iterations() * 2 * (200 + 280));
    record.SelectNode(nullptr, false, -1);
    game.root->DeleteGameTree();
}
BENCHMARK(BM_SelectNodeBetweenDistantVariations)->Unit(benchmark::kMicrosecond);

// ----- 100,000 games -----

constexpr int kGames = 100000;
const char* const kSurnames[] = {"Honinbo", "Yasui", "Inoue", "Hayashi", "Go", "Kitani", "Sakata", "Fujisawa",
                                 "Cho",     "Lee",   "Nie",   "Ma",      "Kobayashi", "Otake", "Kato", "Rin"};

void FillGames(GamesArray& games) {
    std::mt19937 random(100000);
    for (int i = 0; i < kGames; ++i) {
        Node* root = GameInfoNode::New();
        String8 black(kSurnames[random() % 16]);
        black.AppendChar(' ');
        black.AppendInt(int(random() % 500));
        String8 white(kSurnames[random() % 16]);
        white.AppendChar(' ');
        white.AppendInt(int(random() % 500));
        root->SetText(kIdPB, black);
        root->SetText(kIdPW, white);
        String8 date;
        date.AppendInt(1700 + int(random() % 320));
        date.Append(String8("-0"));
        date.AppendInt(1 + int(random() % 9));
        root->SetText(kIdDT, date);
        root->SetInt(kIdHA, int(random() % 5));
        games.Append(root);
    }
}

// Puts the entries in a fixed random order again (outside the timing).
void Shuffle(GamesArray& games, std::mt19937& random) {
    for (int i = games.Count() - 1; i > 0; --i) {
        int j = int(random() % uint32_t(i + 1));
        Node* a = games.At(i);
        games.SetAt(i, games.At(j));
        games.SetAt(j, a);
    }
    games.SetChanged();
}

void SortBench(benchmark::State& state, const List& keys) {
    StartCore();
    GamesArray games(true);
    FillGames(games);
    games.SetSortKeys(keys);
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        Shuffle(games, random);
        state.ResumeTiming();
        games.SortIfNeeded();
    }
    state.SetItemsProcessed(state.iterations() * kGames);
}

void BM_SortByPlayerText(benchmark::State& state) { SortBench(state, List::InitWithValue(kIdPB)); }
BENCHMARK(BM_SortByPlayerText)->Unit(benchmark::kMillisecond);

void BM_SortBySeveralKeys(benchmark::State& state) {
    List keys;
    keys.Append(kIdHA);
    keys.Append(-kIdDT);
    keys.Append(kIdPW);
    SortBench(state, keys);
}
BENCHMARK(BM_SortBySeveralKeys)->Unit(benchmark::kMillisecond);

// Passes the games whose Black or White player's name contains a text; a filter whose
// text contains the other's text is narrower.
class PlayerTextFilter : public GameFilter {
public:
    explicit PlayerTextFilter(const char* text) : m_text(text) {}
    GameFilter* Clone() const override { return new PlayerTextFilter(*this); }
    bool Accepts(const Node* root) const override {
        String8 name;
        if (root->GetText(kIdPB, name) && name.Contains(m_text.Text(), true)) return true;
        return root->GetText(kIdPW, name) && name.Contains(m_text.Text(), true);
    }
    bool IsNarrowingOf(const GameFilter& other) const override {
        const auto* o = dynamic_cast<const PlayerTextFilter*>(&other);
        return o != nullptr && m_text.Contains(o->m_text.Text(), true);
    }

private:
    String8 m_text;
};

// Passes the games with a handicap in a range whose date is in a century.
class KeysFilter : public GameFilter {
public:
    KeysFilter(int minHandicap, int century) : m_minHandicap(minHandicap), m_century(century) {}
    GameFilter* Clone() const override { return new KeysFilter(*this); }
    bool Accepts(const Node* root) const override {
        if (root->GetInt(kIdHA) < m_minHandicap) return false;
        String8 date;
        return root->GetText(kIdDT, date) && date.ToInt() / 100 == m_century;
    }
    bool IsNarrowingOf(const GameFilter&) const override { return false; }

private:
    int m_minHandicap;
    int m_century;
};

void BM_FilterByPlayerText(benchmark::State& state) {
    StartCore();
    GamesArray games(true);
    FillGames(games);
    PlayerTextFilter wide("Ho");
    PlayerTextFilter narrow("Honinbo 1");
    for (auto _ : state) {
        games.SetFilter(nullptr);
        games.ApplyFilter();  // all visible again
        games.SetFilter(&wide);
        games.ApplyFilter();  // tests every entry
        games.SetFilter(&narrow);
        games.ApplyFilter();  // narrows: tests the visible part only
    }
    state.counters["visible"] = games.VisibleCount();
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_FilterByPlayerText)->Unit(benchmark::kMillisecond);

void BM_FilterBySeveralKeysAndSort(benchmark::State& state) {
    StartCore();
    GamesArray games(true);
    FillGames(games);
    List keys;
    keys.Append(-kIdDT);
    keys.Append(kIdPB);
    games.SetSortKeys(keys);
    KeysFilter filter(2, 19);
    for (auto _ : state) {
        games.SetFilter(nullptr);
        games.ApplyFilter();
        games.SetFilter(&filter);
        games.ApplyFilter();  // filters every entry, then sorts the visible part
    }
    state.counters["visible"] = games.VisibleCount();
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_FilterBySeveralKeysAndSort)->Unit(benchmark::kMillisecond);

}  // namespace
