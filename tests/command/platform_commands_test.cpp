// Reverting a file: the games come back as the file holds them, at the node that was
// current as far as its game still leads there.

#include <fstream>
#include <string>

#include "command/command_fixture.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/navigation_commands.h"
#include "core/command/platform_commands.h"
#include "core/record/game_record.h"
#include "support/temp_folder.h"

namespace {

// Opens a two-game file, walks two moves into the second game, edits it in memory, changes or
// removes the file on disk and then reverts. The result is judged by the name and depth of the
// current node, never by comparing node pointers, because a successful revert frees the old trees.
// Each case therefore looks up its nodes anew and uses them only before the revert.
class FileRevertTest : public CommandTest {
protected:
    // A null node gives "none", which is how the case table writes that no game is current. The
    // text is returned as a std::string copy, since the local String8 ends with the call.
    static std::string NameOf(const Node* node) {
        if (node == nullptr) return "none";
        String8 name;
        node->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    // Counts the steps up to the root, so a root and a null node both give 0. The name is compared
    // as well to tell these apart.
    static int Depth(const Node* node) {
        int depth = 0;
        for (; node != nullptr && node->Father() != nullptr; node = node->Father()) ++depth;
        return depth;
    }
    // Returns the root, from which the test steps down with FirstSon.
    static Node* GameNamed(GamesTab& tab, const char* name) {
        for (int i = 0; i < tab.Games().Count(); ++i) {
            if (NameOf(tab.Games().At(i)) == name) return tab.Games().At(i)->Root();
        }
        return nullptr;
    }
    TempFolder folder;
};

TEST_F(FileRevertTest, TheFileComesBackFromDiskAtTheSamePlace) {
    struct Case {
        const char* name;
        // Three meanings in one field: null removes the file, an empty text leaves it as first
        // written, and anything else replaces it.
        const char* onDisk;        // the file's text at the revert; null: removed
        bool reverted;
        const char* currentGame;   // after the revert
        // The place before the revert is W[dd], two steps below the root. When the file on disk
        // ends at B[cc], the path can be followed for one step only, hence depth 1.
        int currentDepth;
        bool commentKept;
        int games;
    };
    const Case cases[] = {
        {"unchanged on disk", "", true, "b", 2, false, 2},
        {"the game is shorter now", "(;GN[a];B[aa])(;GN[b];B[cc])", true, "b", 1, false, 2},
        {"the game is gone", "(;GN[a];B[aa])", true, "none", 0, false, 1},
        {"the file cannot be read", nullptr, false, "b", 2, true, 2},
    };
    const std::string original = "(;GN[a];B[aa])(;GN[b];B[cc];W[dd];B[ee])";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named after the case, so one case's changed or removed file does not affect the next.
        const std::string path = folder.Write((std::string(c.name) + ".sgf").c_str(), original);
        ProbeTab* tab = NewTab();
        const int index = tab->Files().AddFile(String8(path.c_str()), nullptr, true);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(tab->OpenFilesAndPosition(false));
        Node* b = GameNamed(*tab, "b");
        ASSERT_NE(b, nullptr);
        // Two steps through the interface, so that the record's history holds nodes
        // of the game the revert frees.
        GoToNodeCmd first(tab, kWorksWithoutGame, b->FirstSon());
        ASSERT_TRUE(ui->Perform(&first));
        Node* place = b->FirstSon()->FirstSon();
        GoToNodeCmd second(tab, kWorksWithoutGame, place);
        ASSERT_TRUE(ui->Perform(&second));
        // The edit exists in memory only. It survives exactly when the revert fails, which is what
        // commentKept checks.
        place->SetText(kIdC, String8("changed"));
        tab->SetDirty(true);
        FileInfo* file = FileStore::Global()->At(index);
        // The file has to count as modified beforehand; otherwise the check after the revert could
        // pass without the command having cleared anything.
        ASSERT_TRUE(file->modified);
        if (c.onDisk == nullptr) {
            std::remove(path.c_str());
        } else if (*c.onDisk != '\0') {
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before the revert reads it. Binary mode keeps line ends from being translated.
            std::ofstream(path, std::ios::binary) << c.onDisk;
        }

        FileRevertCmd revert(tab, kWorksWithoutGame);
        EXPECT_EQ(ui->Perform(&revert), c.reverted);
        // Fetched again, because b and place may point into freed trees from here on.
        Node* current = tab->Record().CurrentNode();
        EXPECT_EQ(NameOf(current), c.currentGame);
        EXPECT_EQ(Depth(current), c.currentDepth);
        EXPECT_EQ(current != nullptr && current->HasProperty(kIdC), c.commentKept);
        EXPECT_EQ(file->modified, !c.reverted);
        EXPECT_EQ(tab->Games().Count(), c.games);
        // Going back through the history reaches no freed node.
        UndoGoToCmd back(tab, kWorksWithoutGame);
        // The result is ignored on purpose: whether there is a place to go back to differs by
        // case, and what counts is that the history can be walked.
        ui->Perform(&back);
        // Empties the collected alerts, so those of one case do not carry over into the next.
        TakeAlerts();
    }
}

// The tab is new and has neither file nor game, so the command has to refuse.
TEST_F(FileRevertTest, NothingToRevertWithoutACurrentGameOfAFile) {
    ProbeTab* tab = NewTab();
    FileRevertCmd withoutGame(tab, kWorksWithoutGame);
    EXPECT_FALSE(ui->Perform(&withoutGame));
    String8 name;
    withoutGame.GetName(name);
    EXPECT_EQ(std::string(name.Text()), "FileRevertCmd");
    TakeAlerts();
}

}  // namespace
