// The SVG diagram of a busy 19x19 position: 250 stones, each with its move number (the
// numbers run past 100, so the hundreds are dropped), and 20 marks. The writer alone,
// and the copy from a view's content through the writer as the copy command does it
// (short of the clipboard). The text's size is reported as a counter.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/view/board_view_data.h"
#include "core/view/svg_writer.h"
#include "core/view/view_data.h"

#ifdef KV_BENCH_CLIPBOARD
#include <QGuiApplication>
#include <cstdlib>

#include "kit/ui_hooks_qt.h"
#endif

namespace {

std::unique_ptr<ViewData> BusyPosition() {
    static const bool tables = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        return true;
    }();
    (void)tables;
    auto view = std::make_unique<ViewData>(19);
    int number = 1;
    for (const int16_t* p = GoBoardConst::TablesOfSize(19).allPoints; *p != 0; ++p) {
        PointFlags flags = PointFlag::Empty;
        if (number <= 250 && (*p * 7) % 19 < 13) {
            flags = number % 2 == 1 ? PointFlag::Black : PointFlag::White;
            view->m_labels[*p].AssignText(std::to_string(number).c_str());
            if (number % 12 == 0) flags |= number % 24 == 0 ? PointFlag::Triangle : PointFlag::Square;
            ++number;
        } else if (*p % 17 == 0) {
            flags |= PointFlag::Cross;
        }
        view->m_flags[*p] = flags;
    }
    return view;
}

void BM_GetSvg(benchmark::State& state) {
    const std::unique_ptr<ViewData> view = BusyPosition();
    auto data = std::make_unique<BoardViewData>();
    CopyBoardForDiagram(*view, *data);
    const SVG writer(*data);
    size_t size = 0;
    for (auto _ : state) {
        const String8 text = writer.getSVG();
        size = text.Length();
        benchmark::DoNotOptimize(text.Text());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_GetSvg)->Unit(benchmark::kMicrosecond);

void BM_CopyViewAsSvg(benchmark::State& state) {
    const std::unique_ptr<ViewData> view = BusyPosition();
    for (auto _ : state) {
        auto data = std::make_unique<BoardViewData>();
        CopyBoardForDiagram(*view, *data);
        const String8 text = SVG(*data).getSVG();
        benchmark::DoNotOptimize(text.Text());
    }
}
BENCHMARK(BM_CopyViewAsSvg)->Unit(benchmark::kMicrosecond);

#ifdef KV_BENCH_CLIPBOARD
// The whole copy: view content, writer, and the clipboard (text and SVG image) of an
// offscreen application.
void BM_CopyViewAsSvgToClipboard(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "svg_writer_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);  // Qt's globals outlive it
    (void)app;
    static UIHooksQt hooks;
    const std::unique_ptr<ViewData> view = BusyPosition();
    for (auto _ : state) {
        auto data = std::make_unique<BoardViewData>();
        CopyBoardForDiagram(*view, *data);
        hooks.SetClipboardSVG(SVG(*data).getSVG());
    }
}
BENCHMARK(BM_CopyViewAsSvgToClipboard)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
