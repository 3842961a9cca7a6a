// Opening and closing a game window again and again leaves the heap about as it was: what
// a window's widgets put in the style's pixmap cache goes with it, instead of piling up
// window after window until the cache's limit.
#include <gtest/gtest.h>

#include <QWidget>

#include <cstdio>
#include <string>

#include "app/kovaldi_document.h"
#include "app_test_fixture.h"
#include "heap_in_use.h"

namespace {

using WindowMemoryTest = AppTest;

TEST_F(WindowMemoryTest, OpeningAndClosingWindowsLeavesTheHeapAsItWas) {
    const std::string path = TestDataPath("app/two_games.sgf");
    auto cycle = [&] {
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    };
    // The first windows fill what lives as long as the program (fonts, icons, tables).
    for (int i = 0; i < 10; ++i) cycle();
    constexpr int kWindows = 100;
    const size_t before = HeapInUse();
    for (int i = 0; i < kWindows; ++i) cycle();
    const size_t after = HeapInUse();
    const double perWindow = (double(after) - double(before)) / kWindows;
    std::printf("heap %zu -> %zu bytes: %.0f bytes per window\n", before, after, perWindow);
    RecordProperty("heap_bytes_per_window", std::to_string(perWindow));
    // Each window left about 30 KB of styled drawings behind; a little remains (Qt's own).
    EXPECT_LT(perWindow, 8 * 1024.0);
}

}  // namespace
