// Opening and closing one collection again and again in its window, by the real open path
// (behind its progress dialog), gives the collection's memory back each time. The node
// pools' own block counts are the measure that works under every build; the heap in use
// (the sanitizer's count, else malloc's) shows the same.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kovaldi_document.h"
#include "app/open_progress_dialog.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/games_array.h"
#include "core/tree/node_pool.h"
#include "heap_in_use.h"

namespace {

int NodePoolBlocks() {
    return NodePools::Small().BlockCount() + NodePools::Full().BlockCount() + NodePools::Roots().BlockCount();
}

// The professional records the shipped library is made of, one after the other, again
// and again until the file is opened behind the progress dialog.
std::string CollectionOfRecords(TempFolder& folder, int& count) {
    std::vector<std::string> records;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/goban", error)) {
        if (entry.is_regular_file()) records.push_back(entry.path().string());
    }
    std::sort(records.begin(), records.end());
    std::string text;
    count = 0;
    while (!records.empty() && int64_t(text.size()) < OpenProgressDialog::kShownFromBytes + (int64_t(1) << 20)) {
        for (const std::string& record : records) {
            text += TempFolder::Read(record);
            text += '\n';
            ++count;
        }
    }
    return folder.Write("records.sgf", text);
}

using CollectionMemoryTest = AppTest;

TEST_F(CollectionMemoryTest, OpeningAndClosingACollectionGivesItsMemoryBack) {
    TempFolder folder;
    int records = 0;
    const std::string path = CollectionOfRecords(folder, records);
    ASSERT_GT(records, 0) << "no records in /usr/share/goban (scripts/install-deps installs them)";
    // A window of the user's that stays open throughout: its nodes stay.
    ASSERT_NE(Open(TestDataPath("app/two_games.sgf")), nullptr);
    constexpr int kCycles = 10;
    std::vector<size_t> heap;
    std::vector<int> blocks;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        ASSERT_GE(document->tab()->Games().Count(), records);
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
        heap.push_back(HeapInUse());
        blocks.push_back(NodePoolBlocks());
        std::printf("cycle %d: heap %zu bytes, node pool blocks %d\n", cycle + 1, heap.back(), blocks.back());
        RecordProperty("heap_bytes_after_cycle_" + std::to_string(cycle + 1), std::to_string(heap.back()));
    }
    // Each cycle took new blocks for the same games (about 400 KB of them here), and kept
    // them after the close.
    for (int cycle = 1; cycle < kCycles; ++cycle) EXPECT_EQ(blocks[cycle], blocks[0]) << "after cycle " << cycle + 1;
    // What stays beyond that is Qt's own (a few KB a window); a collection's worth is not.
    constexpr double kBoundBytes = 256 * 1024;
    EXPECT_LT(double(heap.back()) - double(heap.front()), kBoundBytes)
        << "the heap grew from " << heap.front() << " to " << heap.back() << " bytes over " << kCycles << " cycles";
}

// Letting go of a large collection takes a second and more: the window goes first,
// through the menu's Close, and the tab with its games and the node pools' emptied
// blocks go only after that.
TEST_F(CollectionMemoryTest, AClosedCollectionsWindowGoesBeforeItsMemoryIsGivenBack) {
    TempFolder folder;
    int records = 0;
    const std::string path = CollectionOfRecords(folder, records);
    ASSERT_GT(records, 0) << "no records in /usr/share/goban (scripts/install-deps installs them)";
    KovaldiDocument* document = Open(path);
    ASSERT_NE(document, nullptr);
    document->setDirty(false);
    const int open = NodePoolBlocks();
    // The pools' blocks and the document's tab at the moment the window goes.
    struct HideWatch : QObject {
        QPointer<KovaldiDocument> document;
        int blocks = -1;
        bool tabThere = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Hide || blocks >= 0) return false;
            blocks = NodePoolBlocks();
            tabThere = document && document->tab() != nullptr;
            return false;
        }
    } watch;
    watch.document = document;
    QPointer<QWidget> window = document->documentWindow();
    window->installEventFilter(&watch);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4535));
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the window stayed after Close";
    Settle();
    const int closed = NodePoolBlocks();
    ASSERT_LT(closed, open) << "closing the collection gave no blocks back";
    ASSERT_GE(watch.blocks, 0) << "the window was never hidden";
    EXPECT_GT(watch.blocks, closed) << "the collection's memory was given back before its window went";
    EXPECT_TRUE(watch.tabThere) << "the collection's games were let go of before its window went";
}

}  // namespace
