// Opening the first listed game of one of the tab's files, and a new matching document.

#include <string>

#include "command/command_fixture.h"
#include "core/command/game_list_file_commands.h"
#include "core/settings/option_ids.h"
#include "support/temp_folder.h"

namespace {

class GameListFileTest : public CommandTest {
protected:
    // Returns the file's index in the tab's table, or a negative number on failure, which callers
    // assert against.
    int AddFile(GamesTab& tab, const char* name, const std::string& sgf) {
        std::string path = folder.Write(name, sgf);
        return tab.Files().AddFile(String8(path.c_str()), nullptr, true);
    }
    // "none" stands for a record without a current node, which the filtered case expects.
    static std::string CurrentName(GamesTab* tab) {
        Node* current = tab->Record().CurrentNode();
        if (current == nullptr) return "none";
        String8 name;
        current->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    TempFolder folder;
};

TEST_F(GameListFileTest, GoToFileOpensTheFilesFirstListedGame) {
    // Each case starts deep inside "a1". The two flags tell apart a real change of file, a
    // position where nothing moves, and one that is reported as an error.
    struct Case {
        const char* name;
        int position;
        const char* filter;  // a text the game names must contain; empty: every game
        const char* expected;  // "b": the first listed game of the second file
        bool atStart;   // at the game's root, else still at the node it was
        bool reported;  // an error report names the position
    };
    const Case cases[] = {
        {"another file", 1, "", "b", true, false},
        {"the current game's file", 0, "", "a1", false, false},
        {"past the table", 2, "", "a1", false, true},
        {"before the table", -1, "", "a1", false, true},
        {"a file none of whose games is listed", 1, "a", "none", false, false},
    };
    SetIntOption(kOptShowEndOfGame, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = NewTab();
        // All cases share one folder, so the case name is part of the file name and keeps a later
        // case from overwriting the files of an earlier one.
        ASSERT_GE(AddFile(*tab, (std::string(c.name) + "-a.sgf").c_str(), "(;GN[a1];B[aa];W[bb])(;GN[a2];B[cc])"), 0);
        ASSERT_GE(AddFile(*tab, (std::string(c.name) + "-b.sgf").c_str(), "(;GN[b1];B[dd])(;GN[b2];B[ee])"), 0);
        ASSERT_TRUE(tab->OpenFilesAndPosition(false));
        if (*c.filter != '\0') {
            tab->SetFilterFromText(String8(c.filter));
            tab->UpdateGamesList();
        }
        Node* a1 = nullptr;
        // The first game of the second file is taken from the visible list, since the list may put
        // "b2" before "b1". It stays empty when the filter "a" hides both.
        std::string firstOfB;
        for (int i = 0; i < tab->Games().VisibleCount(); ++i) {
            String8 name;
            tab->Games().At(i)->Root()->GetText(kIdGN, name);
            std::string text = name.Text();
            if (text == "a1") a1 = tab->Games().At(i)->Root();
            if (text[0] == 'b' && firstOfB.empty()) firstOfB = text;
        }
        ASSERT_NE(a1, nullptr);
        // This is W[bb], two moves below the root. Starting there shows whether the command left
        // the position alone or jumped to the start of the same game.
        Node* deep = a1->FirstSon()->FirstSon();
        tab->GoToNode(deep, true, -1);
        // Alerts raised during the preparation are discarded, so that the reports read below come
        // from the command alone.
        TakeAlerts();

        GoToFileCmd go(tab, kWorksWithoutGame, &tab->Files().files, c.position);
        // Perform gives true in all the cases, even for a position outside the table; the failure
        // shows only in the report.
        EXPECT_TRUE(ui->Perform(&go));
        EXPECT_EQ(CurrentName(tab), std::string(c.expected) == "b" ? firstOfB : c.expected);
        Node* current = tab->Record().CurrentNode();
        // With no listed game in the chosen file the record ends up empty, so there is no position
        // to compare and atStart is not used.
        if (current != nullptr) {
            EXPECT_EQ(current == current->Root(), c.atStart);
            if (!c.atStart) {
                EXPECT_EQ(current, deep);
            }
        }
        std::vector<std::string> reports = TakeAlerts();
        // For position 2 this is "GoToFileCmd::Perform(2)". It is searched for within each report,
        // so other text around it does no harm.
        std::string expectedReport = "GoToFileCmd::Perform(" + std::to_string(c.position) + ")";
        bool found = false;
        for (const std::string& text : reports) found = found || text.find(expectedReport) != std::string::npos;
        EXPECT_EQ(found, c.reported);
    }
}

TEST_F(GameListFileTest, GoToMatchingGamesOpensAMatchingDocument) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;GN[a];B[aa])");
    GoToMatchingGamesCmd open(tab, 0);
    // Calls recorded while the tab was set up are dropped, so the single NewMatchingTab must come
    // from this command.
    ui->Clear();
    EXPECT_TRUE(ui->Perform(&open));
    EXPECT_EQ(ui->CountOf("NewMatchingTab"), 1);
}

}  // namespace
