// A full 19x19 board drawn through the drawer on QPainter into an offscreen image at 40-pixel
// cells, cell by cell as the board view draws: each cell shows its part of the board
// texture stretched over the whole grid, then its grid lines, star point and stone.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "kit/board_texture.h"
#include "kit/cg_drawer.h"
#include "kit/painter_scope.h"

namespace {

constexpr int kCell = 40;
constexpr int kLines = 19;
constexpr int kOrigin = 20;

void EnsureApp() {
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "board_drawing_bench";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    SetIntOption(kOptBoardColorHue, 35);
    SetIntOption(kOptBoardColorSat, 147);
    SetIntOption(kOptBoardColorVal, 3);
    SetIntOption(kOptBoardFontSize, 16);
}

struct Stones {
    std::unique_ptr<Bitmap> black, white, star;
};

void DrawBoard(QImage& image, Stones& stones, bool labels) {
    QPainter painter(&image);
    PainterScope scope(&painter);
    CgDrawer d;
    const int grid = kLines * kCell - 1;
    if (!stones.black) {
        stones.black.reset(d.CreateBitmap(2, 0, kCell, kCell));
        stones.white.reset(d.CreateBitmap(3, 0, kCell, kCell));
        stones.star.reset(d.CreateBitmap(1, 0, kCell, kCell));
    }
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) {
            const int x = kOrigin + col * kCell, y = kOrigin + row * kCell, mid = kCell / 2;
            d.PushClip(x, y, x + kCell, y + kCell);
            d.FillArea(kOrigin - 1, kOrigin - 1, kOrigin + grid + 1, kOrigin + grid + 1, 7, 0);
            d.PopClip();
            const int stone = (row * 7 + col * 3) % 5;  // about three cells in five hold a stone
            if (stone >= 2) {
                d.DrawBitmapOnBoard(x, y, stone % 2 ? stones.black.get() : stones.white.get());
                if (labels) {
                    String8 number;
                    number.AppendInt(row * kLines + col + 1);
                    d.DrawText(x, y, x + kCell, y + kCell, number, 1, 0, stone % 2 ? 1 : 0, 0, nullptr, nullptr);
                }
                continue;
            }
            d.HorizontalBar(col == 0 ? x + mid : x, y + mid, col == 0 || col == kLines - 1 ? mid + 1 : kCell, 0, 1);
            d.VerticalBar(x + mid, row == 0 ? y + mid : y, row == 0 || row == kLines - 1 ? mid + 1 : kCell, 0, 1);
            if ((row == 3 || row == 9 || row == 15) && (col == 3 || col == 9 || col == 15))
                d.DrawBitmapOnBoard(x, y, stones.star.get());
        }
    }
}

QImage BoardImage() {
    const int side = 2 * kOrigin + kLines * kCell;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The scaled texture is kept from pass to pass: the normal case of redrawing a board.
void BM_FullBoard(benchmark::State& state) {
    EnsureApp();
    QImage image = BoardImage();
    Stones stones;
    DrawBoard(image, stones, false);
    for (auto _ : state) {
        DrawBoard(image, stones, false);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullBoard)->Unit(benchmark::kMillisecond);

// Every stone carries its move number.
void BM_FullBoardWithNumbers(benchmark::State& state) {
    EnsureApp();
    QImage image = BoardImage();
    Stones stones;
    DrawBoard(image, stones, true);
    for (auto _ : state) {
        DrawBoard(image, stones, true);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullBoardWithNumbers)->Unit(benchmark::kMillisecond);

// The first pass after a new layout: the texture is scaled to the new grid once.
void BM_FullBoardAfterNewLayout(benchmark::State& state) {
    EnsureApp();
    QImage image = BoardImage();
    Stones stones;
    for (auto _ : state) {
        ForgetScaledBoardTextures();
        DrawBoard(image, stones, false);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullBoardAfterNewLayout)->Unit(benchmark::kMillisecond);

}  // namespace
