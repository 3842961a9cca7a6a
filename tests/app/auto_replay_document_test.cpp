// Auto replay in a real document window under the document's own timer, chosen from the
// real menus, and links typed into the games search field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_document.h"
#include "app/vevad_user_interface.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/find_settings.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "support/temp_folder.h"

namespace {

// Each test drives one document from outside: OpenGame writes the record to the temporary folder
// and opens it, a menu choice or key clicks start the work, and RunUntil pumps the event loop so
// that the document's timer can fire.
class AutoReplayDocumentTest : public AppTest {
protected:
    // A document over one game of the text, shown at its root.
    KovaldiDocument* OpenGame(const std::string& sgf) {
        const std::string path = m_files.File("replay.sgf");
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before Open reads it.
        std::ofstream(path) << sgf;
        KovaldiDocument* document = Open(path);
        if (document != nullptr) {
            GamesTab* tab = document->tab();
            // Move numbers below count from the root, so the start is set here and not left to
            // where a document opens.
            tab->GoToNode(tab->Games().At(0)->Root(), true, 0);
        }
        return document;
    }
    // Runs the event loop until the condition holds or a generous deadline passes.
    template <typename Condition>
    static bool RunUntil(Condition condition) {
        QElapsedTimer deadline;
        deadline.start();
        while (!condition()) {
            // The deadline is looked at only after the condition failed, and false makes the
            // calling expectation fail instead of hanging the run.
            if (deadline.elapsed() > 30000) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }
    static int MoveNumber(GamesTab* tab) {
        Node* current = tab->Record().CurrentNode();
        // With no current node the answer is -1, which satisfies none of the thresholds or numbers
        // the tests compare with.
        return current != nullptr ? current->MoveNumber(false, false) : -1;
    }

    TempFolder m_files;
};

}  // namespace

TEST_F(AutoReplayDocumentTest, FastReplayStepsUnderTheDocumentTimer) {
    KovaldiDocument* document = OpenGame("(;GM[1]SZ[9]GN[r];B[ee];W[cc];B[gg];W[cg])");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_TRUE(document->timerRunning());
    ASSERT_EQ(MoveNumber(tab), 0);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4165));
    EXPECT_TRUE(tab->AutoReplayOn());
    // At least 2, not exactly 2: the condition is polled between passes of the event loop, and one
    // pass may hold more than one step.
    EXPECT_TRUE(RunUntil([&] { return MoveNumber(tab) >= 2; })) << "the replay did not step";
    // At the end of the game the replay stops by itself.
    EXPECT_TRUE(RunUntil([&] { return !tab->AutoReplayOn(); }));
    // The record has four moves after the root, B, W, B, W, so the last node is move 4.
    EXPECT_EQ(MoveNumber(tab), 4);
}

TEST_F(AutoReplayDocumentTest, ReplayWithFindGoesFromMatchToMatch) {
    // The comment "here" stands on W[cc], move 2, and on B[dd], move 5; the nodes between and
    // after them must be passed over.
    KovaldiDocument* document = OpenGame("(;GM[1]SZ[9]GN[f];B[ee];W[cc]C[here];B[gg];W[cg];B[dd]C[here];W[fc])");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    FindSpec spec;
    spec.propertyId = FindSpec::kTextSearchId;
    spec.text = String8("here");
    tab->SetSearchCriteria(spec, nullptr, FindScope());
    SetIntOption(kOptAutoReplayFind, 1);
    std::vector<int> visited;
    ASSERT_TRUE(ChooseMenuItemIn(document, 4165));
    EXPECT_TRUE(RunUntil([&] {
        const int number = MoveNumber(tab);
        // Only changes are recorded. The first poll comes before any event is processed and takes
        // the starting number, so a replay from the root gives 0, 2, 5, and the matches are
        // entries 1 and 2.
        if (visited.empty() || visited.back() != number) visited.push_back(number);
        // A replay that ends early also ends the wait; the size check after it then tells the two
        // outcomes apart.
        return visited.size() >= 3 || !tab->AutoReplayOn();
    }));
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited[1], 2);
    EXPECT_EQ(visited[2], 5);
    ChooseMenuItemIn(document, 4162);
    EXPECT_FALSE(tab->AutoReplayOn());
}

TEST_F(AutoReplayDocumentTest, LinksInTheSearchFieldGoToTheLinkHandler) {
    KovaldiDocument* document = OpenGame("(;GM[1]SZ[9]GN[l]PB[Ann]PW[Bob];B[ee])");
    ASSERT_NE(document, nullptr);
    auto* ui = dynamic_cast<VevAdUserInterface*>(document->tab()->Interface());
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->HasLinkHandler()) << "the application installs its handler";
    std::vector<std::string> handled;
    // The recorder takes the place of the application's handler, so links are collected and not
    // followed.
    ui->SetLinkHandler([&handled](const std::string& link) { handled.push_back(link); });
    GamesAndBoardView* view = document->gamesWithBoard();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = document->tab();
    QLineEdit* field = view->searchBar()->searchField();
    QApplication::setActiveWindow(document->documentWindow());
    field->setFocus();
    // With everything selected, the first key typed replaces what the field holds.
    field->selectAll();

    // Typed key by key: nothing opens while the link grows, once when editing ends.
    QTest::keyClicks(field, QStringLiteral("kovaldi://games?Ann#1"));
    Settle();
    EXPECT_TRUE(handled.empty()) << "a link opens only when editing ends";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(handled.empty()) << "not inside the command";
    // The handler is expected to run from the event loop, after the Return key has been dealt
    // with; this call gives it that turn.
    Settle();
    EXPECT_EQ(handled, std::vector<std::string>{"kovaldi://games?Ann#1"});
    String8 filterText;
    tab->ActiveFilter().ReadoutText(filterText);
    EXPECT_STRNE(filterText.Text(), "kovaldi://games?Ann#1") << "a link is no filter";

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("KOVALDI://games"));
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_TRUE(tab->ActiveFilter().IsActive()) << "the capitals make it text";
    // As plain text the capitals match nothing in the one game, so the list is empty.
    EXPECT_EQ(tab->Games().VisibleCount(), 0);

    // Other schemes never reach the handler; the desktop gets only web and mail links.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)"}) {
        ui->OpenURL(String8(link));
    }
    Settle();
    EXPECT_EQ(handled.size(), 1u);
    field->selectAll();
    // Deleting the selected text empties the field, and the game is back without Return.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(tab->Games().VisibleCount(), 1);
}
