// Background layouts of sections on a worker thread while the owning thread changes the
// format, lays out what it shows and swaps results in. Built for ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "book/book_layout_test_support.h"
#include "core/book/flow_diagram.h"
#include "core/book/lumbook_section.h"

namespace {

using namespace book_layout_test;
using Book::LumbookFormat;

std::string ThreadSource() {
    std::string source = "::book(#threads)\n\n";
    for (int c = 1; c <= 8; ++c) {
        source += "::chapter(#ch" + std::to_string(c) + ")\n\n::h1\nChapter " + std::to_string(c) +
                  "\n\n::go mv=pd,dp,qp,dd,fq,cn,jp,qj,nc,pf,kc\n\n";
        for (int i = 0; i < 25; ++i) {
            source += (i % 7 == 3 ? "::p box=1\n" : "") + Words(20 + i * 3) + "\n\n";
            // Diagram elements, some beside the text: their sizes come from the elements.
            if (i % 10 == 4) source += i % 20 == 4 ? "::fig at=1 to=11 width=half align=left\n\n" : "::dia at=5\n\n";
        }
    }
    return source;
}

TEST(BookLayoutThreadTest, BackgroundLayoutsWhileTheFormatChanges) {
    LaidOutBook b(ThreadSource());
    FixedMetricsBookLayout& layout = *b.layout;
    layout.SetRecording(false);
    ASSERT_EQ(layout.SectionCount(), 8);
    int diagrams = 0;
    for (Book::BookBlock* block : b.Blocks()) {
        auto* diagram = dynamic_cast<Book::BookBlockDiagram*>(block);
        if (!diagram) continue;
        ++diagrams;
        ASSERT_NE(diagram->GetFlowDiagram(), nullptr);
        EXPECT_STREQ(diagram->GetFlowDiagram()->element.messages.Text(), "");
    }
    EXPECT_EQ(diagrams, 8 * 3);
    const LumbookFormat formats[] = {Format(3, 12), Format(4, 12), Format(2, 20), Format(1, 36)};

    int ran = 0;
    for (int round = 0; round < 12; ++round) {
        // The sections to lay out in the background, as the formats ask for them.
        std::mutex queueMutex;
        std::deque<int> queue;
        bool allQueued = false;
        auto enqueue = [&](const List& serials) {
            std::lock_guard<std::mutex> lock(queueMutex);
            for (int64_t serial : serials) queue.push_back(int(serial));
        };
        List serials;
        layout.SetFormat(formats[(2 * round) % 4], serials);
        ASSERT_FALSE(serials.IsEmpty());
        enqueue(serials);
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (;;) {
                int serial = 0;
                {
                    std::lock_guard<std::mutex> lock(queueMutex);
                    if (queue.empty()) {
                        if (allQueued) break;
                        continue;
                    }
                    serial = queue.front();
                    queue.pop_front();
                }
                layout.RunBackground(serial);
                ++ran;
            }
            done = true;
        });
        // Meanwhile: the next format, the pages shown, and whatever is ready.
        layout.SetFormat(formats[(2 * round + 1) % 4], serials);
        enqueue(serials);
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            allQueued = true;
        }
        List frames;
        layout.GetPageFrames(1, 7, frames);
        EXPECT_FALSE(frames.IsEmpty());
        while (!done) {
            layout.SwapInAllBackground();
            layout.PageCount();
            std::this_thread::yield();
        }
        worker.join();
        layout.SwapInAllBackground();
    }
    EXPECT_GT(ran, 12);

    // Whatever ran in the background, the pages end as a plain layout makes them.
    const LumbookFormat& last = formats[0];
    List serials;
    layout.SetFormat(last, serials);
    layout.RelayoutAll();
    LaidOutBook fresh(ThreadSource());
    fresh.layout->SetFormat(last, serials);
    fresh.layout->RelayoutAll();
    ASSERT_EQ(layout.PageCount(), fresh.layout->PageCount());
    for (int s = 0; s < layout.SectionCount(); ++s) {
        Book::LumbookSection* mine = layout.SectionAt(s);
        EXPECT_TRUE(mine->IsCurrentFor(last));
        EXPECT_EQ(mine->pages.size(), fresh.layout->SectionAt(s)->pages.size());
    }
}

}  // namespace
