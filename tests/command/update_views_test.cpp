// After every command the file store's pending game-row notice is handed out: the row of
// the game a command changed is drawn again and its mark spent, and a conflict redraws
// every row and spends the marks of the tab's games.

#include <gtest/gtest.h>

#include <algorithm>

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/move_entry_commands.h"
#include "support/recording_file_observer.h"
#include "support/temp_folder.h"

namespace {

class UpdateViewsTest : public CommandTest {
protected:
    // A tab over one file of two games, its observer listening, the first game's last move current.
    ProbeTab* TabOverFile() {
        ProbeTab* tab = NewTab();
        const std::string path = folder.Write("two.sgf", "(;GM[1]FF[4]SZ[9]GN[a];B[ee];W[cc])(;GM[1]FF[4]SZ[9]GN[b];B[gg])");
        const int index = tab->Files().AddFile(String8(path.c_str()), nullptr, true);
        EXPECT_GE(index, 0);
        tab->Files().store->At(index)->AddObserver(&observer, nullptr);
        Node* last = tab->Games().At(0);
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, 0);
        observer.log.clear();
        return tab;
    }
    int Count(const char* line) const { return int(std::count(observer.log.begin(), observer.log.end(), line)); }

    TempFolder folder;
    RecordingFileObserver observer;
};

TEST_F(UpdateViewsTest, APlayedMoveRedrawsItsGamesRow) {
    ProbeTab* tab = TabOverFile();
    Node* root = tab->Record().CurrentNode()->Root();
    PlayMoveCmd move(tab, kAsksEnabled, MakePoint(2, 6), 1, false, false, false, true);
    ASSERT_TRUE(ui->Perform(&move));
    EXPECT_EQ(Count("game changed"), 1);
    EXPECT_EQ(root->RootMark(), nullptr) << "the mark is spent";
    // A command that changes no game leaves the rows alone.
    observer.log.clear();
    ProbeCmd nothing(tab, 0, nullptr);
    ASSERT_TRUE(ui->Perform(&nothing));
    EXPECT_EQ(Count("game changed"), 0);
    EXPECT_EQ(Count("all changed"), 0);
}

TEST_F(UpdateViewsTest, TwoGamesToShowRedrawEveryRow) {
    ProbeTab* tab = TabOverFile();
    Node* first = tab->Games().At(0);
    Node* second = tab->Games().At(1);
    ProbeCmd both(tab, 0, nullptr);
    both.onPerform = [&] {
        for (Node* root : {first, second}) {
            root->MarkInRoot();
            tab->Files().store->RememberNodeToShow(root);
        }
    };
    ASSERT_TRUE(ui->Perform(&both));
    EXPECT_EQ(Count("all changed"), 1);
    EXPECT_EQ(first->RootMark(), nullptr);
    EXPECT_EQ(second->RootMark(), nullptr);
}

// A notice left in the store outside a command is not the next command's: it is dropped
// before that command runs, so no row is drawn for it and its node, which may be freed by
// then, is not reached.
TEST_F(UpdateViewsTest, ANoticeLeftOutsideACommandIsDropped) {
    struct Case {
        const char* name;
        int games;   // of the tab's list remembered
        bool freed;  // a game of no list, freed after it was remembered
    };
    const Case cases[] = {
        {"one game", 1, false},
        {"two games", 2, false},
        {"a game freed since", 0, true},
    };
    ProbeTab* tab = TabOverFile();
    FileStore* store = tab->Files().store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer.log.clear();
        for (int i = 0; i < c.games; ++i) {
            Node* root = tab->Games().At(i);
            root->MarkInRoot();
            ASSERT_NE(root->RootMark(), nullptr);
            store->RememberNodeToShow(root);
        }
        if (c.freed) {
            std::vector<Node*> loose = record_test::ReadText("(;GM[1]FF[4]SZ[9];B[ee])");
            ASSERT_EQ(loose.size(), 1u);
            loose[0]->MarkInRoot();
            store->RememberNodeToShow(loose[0]);
            record_test::FreeGames(loose);
        }
        ProbeCmd nothing(tab, 0, nullptr);
        ASSERT_TRUE(ui->Perform(&nothing));
        EXPECT_EQ(Count("game changed"), 0);
        EXPECT_EQ(Count("all changed"), 0);
        for (int i = 0; i < c.games; ++i) EXPECT_NE(tab->Games().At(i)->RootMark(), nullptr) << "a mark spent";
        for (int i = 0; i < c.games; ++i) tab->Games().At(i)->ClearRootMark();
    }
}

}  // namespace
