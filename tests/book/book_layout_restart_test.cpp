// The reading position survives a restart: saved through the real settings file of the
// Linux settings store, restored after the book was laid out again at another font size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "book/book_layout_test_support.h"
#include "core/book/flow_para.h"
#include "core/settings/options.h"
#include "platform/system_hooks_linux.h"
#include "support/recording_hooks.h"
#include "support/temp_folder.h"

namespace {

using namespace book_layout_test;
using Book::BookPosition;

std::string RestartSource() {
    std::string source = "::book(#restart)\n\n";
    for (int c = 1; c <= 3; ++c) {
        source += "::chapter(#ch" + std::to_string(c) + ")\n\n::h1\nChapter " + std::to_string(c) + "\n\n";
        for (int i = 1; i <= 20; ++i) source += "Chapter " + std::to_string(c) + " text " + std::to_string(i) + " " + Words(40) + "\n\n";
    }
    return source;
}

// One run of the program: the settings file read at the start, the book laid out at
// that font size, the settings written when everything goes.
struct ProgramRun {
    ProgramRun(const std::string& settings, int fontSize) : hooks(settings), book(RestartSource()) {
        options.Register();
        List serials;
        book.layout->SetFormat(Format(2, fontSize), serials);
        book.layout->RelayoutAll();
    }
    SystemHooksLinux hooks;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    Options options;
    LaidOutBook book;
};

TEST(BookLayoutRestartTest, ThePositionComesBackAtAnotherFontSize) {
    TempFolder folder;
    const std::string settings = folder.File("settings");
    int pageBefore = 0;
    {
        ProgramRun run(settings, 12);
        Book::BookBlockText* block = run.book.TextBlock("Chapter 2 text 7");
        ASSERT_NE(block, nullptr);
        BookPosition p = run.book.layout->PositionOfBlock(block);
        p.offset = 57;
        run.book.layout->GoTo(p, true);
        pageBefore = run.book.layout->CurrentPage();
    }
    ASSERT_NE(TempFolder::Read(settings).find("#ch2,8,57"), std::string::npos);
    {
        ProgramRun run(settings, 36);
        Book::LumbookLayout& layout = *run.book.layout;
        layout.RestorePosition();
        Book::BookBlock* block = layout.BlockAt(layout.position);
        ASSERT_NE(block, nullptr);
        auto* para = dynamic_cast<Book::FlowPara*>(block->element);
        ASSERT_NE(para, nullptr);
        EXPECT_TRUE(para->paragraph.Text().StartsWith("Chapter 2 text 7 ", true));
        EXPECT_EQ(layout.position.offset, 57);
        EXPECT_GT(layout.CurrentPage(), pageBefore);  // the larger font takes more pages
    }
}

}  // namespace
