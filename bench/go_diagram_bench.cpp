// Book diagrams: the ten figures of a real annotated game (scripts/fetch-sgf-corpus)
// built, filled, described and written as SVG, next to sgf2dg converting the same file;
// the view data of a 300-move figure; and the derivation test against a 300-move base.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_core.h"
#include "core/base/record_stream.h"
#include "core/board/playout_board.h"
#include "core/book/go_diagram.h"
#include "core/record/diagram_nodes.h"
#include "core/record/record_reader.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"

namespace {

using Book::GoData;
using Book::GoDiagram;

std::string CorpusFile(const char* name) {
    const char* env = std::getenv("KV_SGF_CORPUS");
    return std::string(env ? env : KV_SGF_CORPUS_DEFAULT) + "/" + name;
}

// The core, the shipped English texts and the game, once per program.
Node* HoninboGame() {
    StartBenchCore();
    static Translator texts((std::string(KV_SOURCE_RESOURCES) + "/language.tmx").c_str(), kLanguageEnglish);
    static Node* root = [] {
        SetGlobalTranslator(&texts);
        RecordStream stream(String8(CorpusFile("kigo/Honinbo-51-5.sgf").c_str()), FileStream::kModeRead, false);
        ListOf<Node> read;
        ReadGames(stream, read, nullptr, true, nullptr);
        return read.IsEmpty() ? nullptr : read.GetAt(0);
    }();
    return root;
}

LanguageSet English() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

void BM_TenFiguresOfAGameToSvg(benchmark::State& state) {
    Node* root = HoninboGame();
    if (root == nullptr) {
        state.SkipWithError("the corpus is missing (scripts/fetch-sgf-corpus)");
        return;
    }
    std::vector<Node*> figures;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        if (node->HasProperty(kIdFG)) figures.push_back(node);
    }
    const LanguageSet english = English();
    for (auto _ : state) {
        size_t bytes = 0;
        for (Node* figure : figures) {
            GoDiagram dia;
            dia.SetFromFigureNode(figure, LastNodeOfFigure(figure));
            ViewData view(dia.boardSize);
            dia.FillViewData(view, english, -1, nullptr);
            bytes += size_t(dia.GetDescription(english).Length());
            String8 svg;
            dia.WriteSvg(svg);
            bytes += size_t(svg.Length());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["figures"] = double(figures.size());
}
BENCHMARK(BM_TenFiguresOfAGameToSvg)->Unit(benchmark::kMillisecond);

// The same game converted by sgf2dg, Perl start and output included.
void BM_Sgf2dgSameGame(benchmark::State& state) {
    const std::string command =
        "sgf2dg -converter ASCII '" + CorpusFile("kigo/Honinbo-51-5.sgf") + "' -o /tmp/kv_go_diagram_bench >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sgf2dg failed");
            return;
        }
    }
    std::remove("/tmp/kv_go_diagram_bench.ascii");
}
BENCHMARK(BM_Sgf2dgSameGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// 300 legal moves of a seeded random game on 19x19, captures included.
List RandomGameMoves(int count) {
    PlayoutBoard board(19);
    board.koPoint = 0;
    board.toPlay = kBlack;
    List moves;
    uint32_t seed = 12345;
    while (moves.Count() < count) {
        seed = seed * 1103515245u + 12345u;
        const Point p = MakePoint(int((seed >> 8) % 19), int((seed >> 16) % 19));
        const int move = PlayoutMove(p, board.toPlay);
        if (!board.IsLegal(move)) continue;
        board.Play(move);
        moves.Append(move);
    }
    return moves;
}

void BM_FillViewData300Moves(benchmark::State& state) {
    HoninboGame();
    GoDiagram dia;
    dia.SetCodedMoves(RandomGameMoves(300), kBlack);
    const LanguageSet english = English();
    ViewData view(19);
    for (auto _ : state) {
        dia.FillViewData(view, english, -1, nullptr);
        benchmark::DoNotOptimize(view.m_caption.Length());
    }
}
BENCHMARK(BM_FillViewData300Moves)->Unit(benchmark::kMicrosecond);

// The worst case: the position first arises after the base's last move.
void BM_ArisesFrom300MoveBase(benchmark::State& state) {
    HoninboGame();
    GoData base;
    base.SetCodedMoves(RandomGameMoves(300), kBlack);
    GoData data;
    int color = 0, ko = 0;
    base.PositionAfter(301, nullptr, data.setup, color, ko);
    data.toPlay = color;
    for (auto _ : state) {
        int at = 0, to = 0;
        benchmark::DoNotOptimize(data.ArisesFrom(base, at, to));
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_ArisesFrom300MoveBase)->Unit(benchmark::kMicrosecond);

}  // namespace
