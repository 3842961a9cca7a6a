// A large record file opens behind a progress dialog: on screen before the reading ends,
// answering meanwhile (timers run), and with a Cancel that ends the open without a window
// or an error message. A small file opens without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/open_progress_dialog.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"

namespace {

QProgressDialog* VisibleProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

class OpenProgressTest : public AppTest {
protected:
    // A kept file of 60 games again and again, past the size that shows the dialog.
    std::string LargeFile(int& games) {
        const std::string sixty = TempFolder::Read(TestDataPath("record/seeds/several_games.sgf"));
        std::string text;
        games = 0;
        while (int64_t(text.size()) < OpenProgressDialog::kShownFromBytes + (int64_t(1) << 20)) {
            text += sixty;
            text += '\n';
            games += 60;
        }
        return folder.Write("large.sgf", text);
    }
    TempFolder folder;
};

TEST_F(OpenProgressTest, ALargeFileOpensBehindAProgressDialog) {
    int games = 0;
    const std::string path = LargeFile(games);
    // Fires only while the event loop runs: during the reading when the dialog pumps it.
    int ticksWithDialog = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] { ticksWithDialog += VisibleProgressDialog() != nullptr; });
    watch.start();
    KovaldiDocument* document = Open(path);
    watch.stop();
    ASSERT_NE(document, nullptr);
    EXPECT_GT(ticksWithDialog, 0) << "nothing was shown while the file was read";
    EXPECT_EQ(VisibleProgressDialog(), nullptr) << "the dialog stays after the open";
    EXPECT_EQ(OpenProgressDialog::Active(), nullptr);
    EXPECT_EQ(document->tab()->Record().Games()->Count(), games);

    // A small file opens without one.
    ticksWithDialog = 0;
    watch.start();
    KovaldiDocument* small = Open(TestDataPath("app/two_games.sgf"));
    watch.stop();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(ticksWithDialog, 0);
}

// The bar follows the reading of a file of many games: it starts low, takes values
// between, never goes back, and the reading ends at 100 %.
TEST_F(OpenProgressTest, TheBarMovesWithTheReading) {
    int games = 0;
    const std::string path = LargeFile(games);
    std::vector<int> values;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        OpenProgressDialog* open = OpenProgressDialog::Active();
        if (open != nullptr && open->dialog() != nullptr) values.push_back(open->dialog()->value());
    });
    watch.start();
    KovaldiDocument* document = Open(path);
    watch.stop();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->tab()->Record().Games()->Count(), games);
    ASSERT_FALSE(values.empty()) << "nothing was shown while the file was read";
    EXPECT_LT(values.front(), 50) << "the first frames show the reading barely begun";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    const int between = int(std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }));
    EXPECT_GE(between, 2) << "no step between the start and the end";
}

TEST_F(OpenProgressTest, CancellingEndsTheOpenWithoutAWindowOrAMessage) {
    int games = 0;
    const std::string path = LargeFile(games);
    const int before = int(controller().documents().size());
    bool cancelled = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QProgressDialog* dialog = VisibleProgressDialog(); dialog != nullptr && !cancelled) {
            cancelled = true;
            dialog->cancel();
        }
    });
    watch.start();
    KovaldiDocument* document = Open(path);
    watch.stop();
    ASSERT_TRUE(cancelled) << "no dialog to cancel";
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(int(controller().documents().size()), before);
    EXPECT_EQ(VisibleMessageBox(), nullptr) << "a cancelled open is no error";
    EXPECT_EQ(VisibleProgressDialog(), nullptr);
    // The file opens whole afterwards.
    KovaldiDocument* again = Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tab()->Record().Games()->Count(), games);
}

}  // namespace
