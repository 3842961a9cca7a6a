// Two windows over one file: the file on its own, and a folder collection that holds it.
// Nodes that one window frees must not stay current or listed in the other, where a new
// node from the pool would take their place.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <string>

#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app_test_fixture.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "support/temp_folder.h"

namespace {

constexpr int kDeleteMoveItem = 4073;
constexpr int kNextMoveItem = 4090;

class SharedFileWindowsTest : public AppTest {
protected:
    void Choose(KovaldiDocument* document, int id) { ASSERT_TRUE(ChooseMenuItemIn(document, id)) << id; }
    static Node* Current(KovaldiDocument* document) { return document->tab()->Record().CurrentNode(); }
    static Node* AtMove(Node* root, int move) {
        Node* node = root;
        for (int i = 0; i < move && node != nullptr; ++i) node = node->FirstSon();
        return node;
    }
    // Whether the node is one of the game's nodes now.
    static bool InTree(Node* root, Node* node) {
        for (Node* n = root; n != nullptr; n = n->NextInSubtree(root)) {
            if (n == node) return true;
        }
        return false;
    }
    TempFolder m_files;
};

TEST_F(SharedFileWindowsTest, ADeletedVariationLeavesTheOtherWindowToo) {
    std::filesystem::create_directory(m_files.File("games"));
    const std::string path =
        m_files.Write("games/a.sgf", "(;GM[1]FF[4]SZ[9]GN[a];B[ee];W[cc];B[gg];W[gc](;B[cg])(;B[dg]))");
    KovaldiDocument* single = Open(path);
    ASSERT_NE(single, nullptr);
    KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(m_files.File("games")));
    Settle();
    ASSERT_EQ(controller().documents().size(), 2);
    KovaldiDocument* folder = controller().documents()[1];
    ASSERT_NE(folder, single);
    Node* root = Current(single)->Root();
    ASSERT_EQ(Current(folder)->Root(), root) << "both windows show the one game of the file";

    // Both windows look at move 2; the file's window deletes it.
    Node* first = AtMove(root, 1);
    Node* third = AtMove(root, 3);
    folder->tab()->GoToNode(AtMove(root, 2), true, -1);
    single->tab()->GoToNode(AtMove(root, 2), true, -1);
    Choose(single, kDeleteMoveItem);
    ASSERT_EQ(Current(single), first);
    ASSERT_EQ(first->FirstSon(), third) << "the later moves took its place";

    EXPECT_EQ(Current(folder), first) << "the other window stepped out of the freed move";
    GamesArray& listed = folder->tab()->Games();
    for (int i = 0; i < listed.Count(); ++i) EXPECT_TRUE(InTree(listed.At(i)->Root(), listed.At(i))) << i;

    // A new move in the file's window takes a node from the pool, perhaps the freed one;
    // the folder's window stays where it is and walks on along the main line.
    PlayMoveCmd play(single->tab(), kAsksEnabled, MakePoint(2, 2), single->tab()->Record().ToPlay(), false, false,
                     false, true);
    ASSERT_TRUE(UserInterface::Default()->Perform(&play));
    ASSERT_NE(Current(single), first);
    EXPECT_EQ(Current(folder), first);
    Choose(folder, kNextMoveItem);
    EXPECT_EQ(Current(folder), third);
    folder->documentWindow()->grab();
    single->setDirty(false);
    folder->setDirty(false);
}

}  // namespace
