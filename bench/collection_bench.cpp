// Collection speed on 100,000 games made here: filtering by a player's name, finding all
// duplicate games (with signatures present, and computing them), and building the
// players list.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/collection/duplicate_listing.h"
#include "core/collection/game_signature.h"
#include "core/collection/kv_game_filter.h"
#include "core/collection/player_array.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_tables.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace {

// KV_BIG_COLLECTION_GAMES makes another number, such as 10,000 for the growth to 100,000.
int GameCount() {
    const char* env = std::getenv("KV_BIG_COLLECTION_GAMES");
    const int games = env != nullptr ? std::atoi(env) : 0;
    // An unset variable, text that is no number, zero and negative values all give 100,000.
    return games > 0 ? games : 100000;
}
const int kGames = GameCount();
constexpr int kMovesPerGame = 100;
// Every 25th game repeats an earlier one, rotated or mirrored.
constexpr int kDuplicateEvery = 25;

const char* const kSurnames[] = {"Honinbo", "Yasui", "Inoue", "Hayashi", "Go", "Kitani", "Sakata", "Fujisawa",
                                 "Cho",     "Lee",   "Nie",   "Ma",      "Kobayashi", "Otake", "Kato", "Rin"};

// Fills the board tables, properties and text tables once. Games() calls it before it makes the
// first node, so whatever goes through Games() needs no call of its own.
void StartCore() {
    static bool started = false;
    if (started) return;
    started = true;
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    InitHashCodeTables();
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    const char* resources = std::getenv("KOVALDI_RESOURCES");
    std::string folder = resources != nullptr ? resources : KV_RESOURCES_DEFAULT;
    InitTextTables(kLanguageEnglish, String8((folder + "/language.tmx").c_str()), String8(),
                   String8((folder + "/onomasticon.xml").c_str()));
}

// The three bits of s choose one of the eight symmetries of the board, 0 being none. The swap
// comes first, then the mirrors: s = 3 takes row 2, column 5 to row 5, column 2, then to row 5,
// column 16.
Point Mapped(int s, int row, int column) {
    if (s & 1) std::swap(row, column);
    if (s & 2) column = 18 - column;
    if (s & 4) row = 18 - row;
    return MakePoint(row, column);
}

// Sixteen surnames with 300 numbers make at most 4,800 different names, so with 100,000 games the
// same players come back many times.
String8 PlayerName(std::mt19937& random) {
    String8 name(kSurnames[random() % 16]);
    name.AppendChar(' ');
    name.AppendInt(int(random() % 300));
    return name;
}

// The games, with headers and main lines of distinct random points; some repeat an
// earlier game under a symmetry. Made once and kept for every benchmark.
const std::vector<Node*>& Games() {
    static std::vector<Node*> games;
    if (!games.empty()) return games;
    StartCore();
    // The fixed seed makes the same games on each run, so that times and duplicate counts can be
    // compared. Adding, removing or moving a draw below changes all the games after it.
    std::mt19937 random(100000);
    std::vector<std::vector<std::pair<int, int>>> lines;
    for (int i = 0; i < kGames; ++i) {
        Node* root = GameInfoNode::New();
        root->SetText(kIdPB, PlayerName(random));
        root->SetText(kIdPW, PlayerName(random));
        String8 date;
        date.AppendInt(1700 + int(random() % 320));
        root->SetText(kIdDT, date);
        String8 result(random() % 2 ? "B+" : "W+");
        // About a third of the games end by resignation; the others are won by 0.5 to 29.5 points.
        if (random() % 3 == 0) {
            result.AppendChar('R');
        } else {
            result.AppendReal(0.5 + int(random() % 30), 1);
        }
        root->SetText(kIdRE, result);
        std::vector<std::pair<int, int>> line;
        int symmetry = 0;
        // Games 25, 50 and so on are the repeats: 3,999 of them in 100,000 games.
        if (i > 0 && i % kDuplicateEvery == 0) {
            line = lines[random() % lines.size()];
            symmetry = int(random() % 8);
        } else {
            // A cell drawn twice is drawn again, so no point comes up twice in a line. With 100
            // moves on 361 points there is always a free one left.
            bool used[361] = {};
            while (int(line.size()) < kMovesPerGame) {
                int cell = int(random() % 361);
                if (used[cell]) continue;
                used[cell] = true;
                // Cell 40 is row 2, column 2, since 40 = 2 * 19 + 2.
                line.emplace_back(cell / 19, cell % 19);
            }
        }
        Node* node = root;
        for (size_t m = 0; m < line.size(); ++m) {
            node = node->NewFirstSon(true);
            // Black plays the even moves, so Black begins. The symmetry is applied only here and
            // line keeps the unmapped points.
            node->StoreMove(GoMove(Mapped(symmetry, line[m].first, line[m].second), m % 2 ? kWhite : kBlack));
        }
        // Repeats are drawn from the first 2,000 games only, which bounds the memory held. A
        // repeat among them is stored unmapped, so a repeat of a repeat is still one symmetry away
        // from the first game.
        if (i < 2000) lines.push_back(line);
        games.push_back(root);
    }
    return games;
}

// The roots are shared by all benchmarks, so this changes what each later one finds.
void ClearSignatures() {
    for (Node* root : Games()) root->AsRoot()->SetSignatureFlag(false);
}

void ComputeSignatures() {
    for (Node* root : Games()) ComputeGameSignature(root);
}

// The games as one list, the way a file holds them.
const ListOf<Node>& GameList() {
    static ListOf<Node> list;
    if (list.IsEmpty()) {
        for (Node* root : Games()) list.Append(root);
    }
    return list;
}

// The games tab's own walk in "discard" mode, without the tab around it.
int FindAllDuplicates() {
    // A new detector for each search, so that it knows no games from the search before.
    DuplicateGameDetector detector;
    ListOf<Node> listed;
    int found = 0;
    ListCheckingDuplicates(
        GameList(), detector,
        [&found](Node*, Node*) {
            // Runs once for each duplicate reported, so found is the number of reports.
            ++found;
            return false;
        },
        nullptr, listed);
    return found;
}

void BM_FilterByPlayerName(benchmark::State& state) {
    GamesArray games(false);
    for (Node* root : Games()) {
        Node* entry = root;
        games.Append(entry);
    }
    KvGameFilter filter(&games);
    games.SetFilter(&filter);
    // Argument 0 filters by plain text, 1 by an expression on the player.
    String8 text(state.range(0) == 0 ? "Kitani 17" : "player ~~ Kitani 17");
    for (auto _ : state) {
        state.PauseTiming();
        filter.SetQuickText(String8());
        games.ApplyFilter();  // everything shown again: the next filtering is not narrower
        // Set while the clock is stopped, so that only the filtering itself is timed.
        filter.SetQuickText(text);
        state.ResumeTiming();
        games.ApplyFilter();
    }
    state.counters["shown"] = games.VisibleCount();
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_FilterByPlayerName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllDuplicatesSignaturesPresent(benchmark::State& state) {
    // Computed here and not taken for granted, as another benchmark may have cleared the flags on
    // the shared roots.
    ComputeSignatures();
    // Builds the shared list before the clock starts; otherwise the first search would pay for it.
    GameList();
    int found = 0;
    for (auto _ : state) found = FindAllDuplicates();
    state.counters["duplicates"] = found;
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_AllDuplicatesSignaturesPresent)->Unit(benchmark::kMillisecond);

void BM_AllDuplicatesWithSignatures(benchmark::State& state) {
    GameList();
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The search before left signatures behind, so they are cleared ahead of each pass, off
        // the clock.
        ClearSignatures();
        state.ResumeTiming();
        found = FindAllDuplicates();
    }
    state.counters["duplicates"] = found;
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_AllDuplicatesWithSignatures)->Unit(benchmark::kMillisecond);

void BM_PlayersList(benchmark::State& state) {
    ListOf<Node> roots;
    for (Node* root : Games()) roots.Append(root);
    int count = 0;
    for (auto _ : state) {
        // Made anew in each pass, so the list is built from nothing every time; destroying it is
        // timed too.
        PlayerArray players(GetGameInfoStore());
        players.AddGames(roots, true);
        players.ApplyFilter();
        players.Sort();
        count = players.Count();
    }
    state.counters["players"] = count;
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_PlayersList)->Unit(benchmark::kMillisecond);

// The dictionary columns of every player, twice: the first pass looks each player up,
// the second reads the cache.
void BM_PlayersDictionaryColumns(benchmark::State& state) {
    ListOf<Node> roots;
    for (Node* root : Games()) roots.Append(root);
    // Lives outside the loop, so what the first pass caches is there for the second.
    PlayerArray players(GetGameInfoStore());
    players.AddGames(roots, true);
    String8 text;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < players.Count(); ++i) {
                for (int column = PlayerArray::kColumnLifeDates; column <= PlayerArray::kColumnNote; ++column) {
                    benchmark::DoNotOptimize(players.CellText(i, column, text));
                }
            }
        }
    }
    state.counters["players"] = players.Count();
}
// One iteration only: in a second one both passes would read the cache, and the average would hide
// the cost of the look-ups.
BENCHMARK(BM_PlayersDictionaryColumns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
