// The program's moves in a real document: the hint from the menu marks a point, and one
// move for the side to move is the hint controller's answer played instead of marked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <fstream>
#include <string>

#include "app/kovaldi_document.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/temp_folder.h"

namespace {

class ProgramMoveTest : public AppTest {
protected:
    // A document at the last move of a short 9 x 9 game.
    KovaldiDocument* OpenAtLastMove(Node*& last) {
        const std::string path = m_files.File("one.sgf");
        std::ofstream(path) << "(;GM[1]SZ[9]KM[6.5];B[ee];W[cc])";
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        GamesTab* tab = document->tab();
        last = tab->Games().At(0)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, 0);
        return document;
    }
    TempFolder m_files;
};

TEST_F(ProgramMoveTest, TheHintFromTheMenuMarksAPoint) {
    Node* last = nullptr;
    KovaldiDocument* document = OpenAtLastMove(last);
    ASSERT_NE(document, nullptr);
    SetIntOption(kOptMSecHint, 300);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4930));
    QElapsedTimer deadline;
    deadline.start();
    while (!last->HasProperty(kIdHintMark) && deadline.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(last->HasProperty(kIdHintMark)) << "no hint came";
    EXPECT_EQ(last->FirstSon(), nullptr);
}

TEST_F(ProgramMoveTest, TheProgramPlaysForTheSideToMove) {
    Node* last = nullptr;
    KovaldiDocument* document = OpenAtLastMove(last);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    SetIntOption(kOptMSecOneMove, 300);
    ASSERT_TRUE(tab->Interface()->PerformCommandId(4154, tab, false));
    QElapsedTimer deadline;
    deadline.start();
    while (last->FirstSon() == nullptr && deadline.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_NE(last->FirstSon(), nullptr) << "no move was played";
    EXPECT_EQ(last->FirstSon()->MoveColor(), 1) << "Black was to move";
    EXPECT_EQ(tab->Record().CurrentNode(), last->FirstSon());
}

}  // namespace
