// Real game records in real windows (offscreen): every corpus file opens in a document of
// its own, its board paints, and the window closes without leaving a tab or a hold on the
// core behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <filesystem>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/main_view.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "platform/core_context.h"

namespace {

using CorpusDocumentTest = AppTest;

TEST_F(CorpusDocumentTest, RecordsOfEverySourceOpenPaintAndClose) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    struct Case {
        const char* file;
        int games;
    };
    const Case cases[] = {
        {"goban/M-70-6.sgf", 1},        {"goban/Hon-45-1.sgf", 1},  {"cgoban/seigen-minoru.sgf", 1},
        {"kigo/Honinbo-51-5.sgf", 1},   {"sabaki/complex.sgf", 1},  {"sabaki/utf16le.sgf", 1},
        {"sabaki/korean.sgf", 1},       {"sabaki/utf8bom.sgf", 1},
    };
    const int before = CoreUserCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KovaldiDocument* document = Open(CorpusPath(c.file));
        ASSERT_NE(document, nullptr);
        EXPECT_GE(document->tab()->Games().Count(), c.games);
        QWidget* window = document->documentWindow();
        ASSERT_NE(window, nullptr);
        window->grab();  // one paint pass
        MainView* view = document->gamesWithBoard();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->boardView()->hasPainted());
        QPointer<KovaldiDocument> watched(document);
        EXPECT_TRUE(window->close());
        Settle();
        EXPECT_TRUE(watched.isNull());
        EXPECT_EQ(CoreUserCount(), before);
    }
}

TEST_F(CorpusDocumentTest, EveryCorpusFileOpensAndClosesCleanly) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusPath(""))) {
        if (entry.is_regular_file() && entry.path().extension() == ".sgf") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    int opened = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        KovaldiDocument* document = Open(file);
        if (document == nullptr) continue;
        ++opened;
        EXPECT_GE(document->tab()->Games().Count(), 1);
        document->documentWindow()->close();
        Settle();
    }
    // Files the reader refuses are allowed (the corpus holds deliberately broken ones);
    // nearly all must open.
    EXPECT_GE(opened, int(files.size()) - 5);
    EXPECT_TRUE(controller().documents().isEmpty());
}

}  // namespace
