// The platform user interface in real windows: saving the file the core names, a tab made
// current finding its position again, and preparing the library without any window.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/vevad_user_interface.h"
#include "app_test_fixture.h"
#include "core/board/point.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/tree/node.h"
#include "support/temp_folder.h"

namespace {

constexpr int kJosekiLibrary = 4504;
// "These files could not be opened:", with the file's path.
constexpr int kFilesNotOpenedMessage = 594;

class VevAdUserInterfaceTest : public AppTest {
protected:
    static VevAdUserInterface& Interface() { return *static_cast<VevAdUserInterface*>(UserInterface::Default()); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A move played in the window, as the user's click plays it.
    static void Play(KovaldiDocument* document, Point point) {
        GamesTab* tab = document->tab();
        Node* last = tab->Record().CurrentNode()->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, -1);
        PlayMoveCmd move(tab, kAsksEnabled, point, tab->Record().ToPlay(), false, false, false, true);
        ASSERT_TRUE(UserInterface::Default()->Perform(&move));
        Settle();
    }
    static int FileIndexOf(KovaldiDocument* document) {
        return document->tab()->Files().store->FileIndexOfGame(document->tab()->Record().CurrentNode());
    }
    TempFolder m_files;
};

TEST_F(VevAdUserInterfaceTest, SaveFileSavesTheFileAtTheIndexGiven) {
    const std::string pathA = m_files.Write("a.sgf", "(;GM[1]FF[4]SZ[9]GN[a];B[ee])");
    const std::string pathB = m_files.Write("b.sgf", "(;GM[1]FF[4]SZ[9]GN[b];B[cc])");
    KovaldiDocument* a = Open(pathA);
    KovaldiDocument* b = Open(pathB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Play(b, MakePoint(6, 6));
    ASSERT_TRUE(b->isDocumentEdited());
    // Asked through the other window's tab: the file named is the one saved.
    ASSERT_TRUE(Interface().SaveFile(a->tab(), FileIndexOf(b)));
    EXPECT_NE(Read(pathB).find("W[gg]"), std::string::npos) << Read(pathB);
    EXPECT_FALSE(b->isDocumentEdited());
    EXPECT_EQ(Read(pathA), "(;GM[1]FF[4]SZ[9]GN[a];B[ee])");
    // -1: every changed file of the tab.
    Play(a, MakePoint(2, 2));
    ASSERT_TRUE(Interface().SaveFile(a->tab(), -1));
    EXPECT_NE(Read(pathA).find("W[cc]"), std::string::npos) << Read(pathA);
    EXPECT_FALSE(a->isDocumentEdited());
}

TEST_F(VevAdUserInterfaceTest, ATabMadeCurrentFindsItsPositionAgain) {
    KovaldiDocument* document = Open(m_files.Write("game.sgf", "(;GM[1]FF[4]SZ[9];B[ee];W[cc];B[gg])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    Node* second = root->FirstSon()->FirstSon();
    tab->GoToNode(second, true, -1);
    ASSERT_EQ(tab->RememberedNode(), second);
    // The record wanders off without the tab remembering it.
    tab->Record().SelectNode(root, true, -1);
    Interface().SetCurrentTab(tab);
    EXPECT_EQ(tab->Record().CurrentNode(), second);
}

// The current tab's window closes: the tab is freed and current no more, and making
// another tab current does not reach the freed one.
TEST_F(VevAdUserInterfaceTest, AClosedTabIsCurrentNoMore) {
    KovaldiDocument* closing = Open(m_files.Write("a.sgf", "(;GM[1]FF[4]SZ[9];B[ee])"));
    KovaldiDocument* staying = Open(m_files.Write("b.sgf", "(;GM[1]FF[4]SZ[9];B[cc])"));
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(staying, nullptr);
    Interface().SetCurrentTab(closing->tab());
    ASSERT_EQ(Interface().CurrentTab(), closing->tab());
    closing->documentWindow()->close();
    Settle();
    ASSERT_EQ(controller().documents().size(), 1);
    EXPECT_EQ(Interface().CurrentTab(), nullptr);
    Interface().SetCurrentTab(staying->tab());
    EXPECT_EQ(Interface().CurrentTab(), staying->tab());
    EXPECT_NE(staying->tab()->Record().CurrentNode(), nullptr);
}

// Tools > Joseki Library prepares the library; no window opens for it, however often.
TEST_F(VevAdUserInterfaceTest, PreparingTheLibraryOpensNoWindow) {
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    // The source tree's resources hold no library: the message of the whole application
    // that says so comes up from the message timer and is answered; no other does.
    ExpectedMessage noLibrary(kFilesNotOpenedMessage, QStringLiteral("kovaldi.index.kvd"));
    ASSERT_EQ(controller().documents().size(), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ChooseMenuItemIn(document, kJosekiLibrary));
        Settle();
        EXPECT_EQ(controller().documents().size(), 1) << "a window opened";
        KvGlobalData* global = UserInterface::Default()->GlobalData();
        EXPECT_NE(global->Tabs().TabOfType(kTabLibrary), nullptr);
        EXPECT_NE(global->Tabs().TabOfType(kTabMatching), nullptr);
    }
    EXPECT_TRUE(noLibrary.Wait());
    EXPECT_EQ(controller().documents().size(), 1) << "a window opened";
}

}  // namespace
