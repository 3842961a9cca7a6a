// The first move of a game against the computer, set up as a user sets it up: File ▸ New
// Game, the players and the board size chosen in the sheet's pop-ups with the keyboard (the
// list opened by a click, Home and Down to the entry, Return), OK clicked, then clicks on
// the board of the new window. Whichever colour the computer plays, the first move of the
// player is the player's colour: against White the click is Black's first move and the
// computer answers it; against Black the computer moves first and the click answers with
// White. A click with Shift held (a stone of the other colour, the computer's) or with
// Control (the other colour as a variation; Control is also the key of File ▸ New Game
// here) is refused with the notice that it is the player's move, also while the clock
// still waits for the game's first move. The settings list ten GTP
// engines, so the player pop-ups are long. Each case runs many times, with and without
// pauses between the keys and with waits of different lengths before the clicks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <string>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"
#include "new_game_sheet_keys.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kNewGameCommand = 4800;
constexpr const char* kGnuGo = "/usr/games/gnugo";
constexpr int kRunsPerCase = 8;
constexpr int kTextYourTurnPlainClick = 6764;

// Points a player might choose on nine lines, in order of preference.
const Point kChoices[] = {MakePoint(2, 2), MakePoint(6, 6), MakePoint(2, 6), MakePoint(6, 2), MakePoint(4, 4)};

int MoveColor(const Node* node) { return node != nullptr && node->HasMove() ? int(node->Move().GetPlayer()) : 0; }

std::string Text(Node* node, int id) {
    String8 text;
    node->GetText(id, text);
    return text.Text();
}

class NewGameFirstMoveTest : public AppTest, public testing::WithParamInterface<ComputerPlayerCase> {};

TEST_P(NewGameFirstMoveTest, TheFirstClickIsThePlayersColour) {
    const ComputerPlayerCase& c = GetParam();
    // Ten engines in the settings: GNU Go first, then nine that would not start.
    SetGTPEngine(0, String8("GNU Go"), String8(kGnuGo), String8("--mode gtp --level 1"));
    for (int slot = 1; slot < 10; ++slot) {
        SetGTPEngine(slot, String8(("Engine " + std::to_string(slot)).c_str()), String8("/bin/false"), String8());
    }
    // The built-in engine answers quickly; how well it plays is not the point here.
    SetIntOption(kOptEngineMSec, 200);
    SetIntOption(kOptComputerMayResign, 0);
    ASSERT_NE(Launch(), nullptr);

    const int player = c.engineColor ^ 3;
    const std::string engineName = c.engine;
    for (int run = 0; run < kRunsPerCase; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int before = controller().documents().size();
        // Keys in a quick burst, or now and then 400 ms apart.
        AnswerNewGameSheetByKeyboard(c, run % 4 == 1 ? 400 : 0);
        ASSERT_TRUE(ChooseMenuItem(kNewGameCommand));
        ASSERT_TRUE(RunUntil([&] { return controller().documents().size() == before + 1; }, 10000))
            << "no new window";
        KovaldiDocument* document = controller().documents().last();
        GamesTab* tab = document->tab();
        GameContest& record = tab->Record();
        Node* root = record.CurrentNode()->Root();
        ASSERT_EQ(Text(root, c.engineColor == 2 ? kIdPW : kIdPB), engineName);
        ASSERT_EQ(Text(root, player == 2 ? kIdPW : kIdPB), "Human");
        ASSERT_EQ(tab->Board().BoardSize(), 9);

        // The computer's first move when it plays Black (it may have come already).
        Node* start = root;
        if (c.engineColor == 1) {
            ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != root; })) << "Black's engine never moved";
            start = record.CurrentNode();
            ASSERT_EQ(start->Father(), root);
            ASSERT_EQ(MoveColor(start), 1);
        }
        ASSERT_EQ(record.CurrentNode(), start);
        // A while later the player clicks a free point.
        RunUntil([] { return false; }, (run % 4) * 500);
        Point chosen = kNullPoint;
        for (Point p : kChoices) {
            if (tab->Board().IsEmpty(p)) {
                chosen = p;
                break;
            }
        }
        ASSERT_NE(chosen, kNullPoint);
        // A click with Shift held, or Control, is a stone of the other colour: the computer's,
        // which the game refuses, on the player's own turn.
        const Qt::KeyboardModifier otherColour = run % 2 == 0 ? Qt::ControlModifier : Qt::ShiftModifier;
        Click(document, chosen, otherColour);
        EXPECT_EQ(record.CurrentNode(), start) << "a click played the computer's colour";
        EXPECT_EQ(tab->ContestMode(), kModePlaying) << "the click paused the game";
        EXPECT_TRUE(tab->Board().IsEmpty(chosen));
        const QString notice = AnswerNextMessage();
        EXPECT_TRUE(notice.startsWith(LocalizedQString(kTextYourTurnPlainClick))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("Wait for its move"))) << "it is the player's move";

        Click(document, chosen);
        Node* clicked = record.CurrentNode();
        ASSERT_NE(clicked, start) << "the click played nothing";
        EXPECT_EQ(clicked->Father(), start) << "the click did not follow the game";
        EXPECT_EQ(clicked->MovePoint(), chosen);
        EXPECT_EQ(MoveColor(clicked), player) << "the click played the computer's colour";
        EXPECT_EQ(tab->Board().GetColor(chosen), player);
        // The computer's clock runs, and it answers.
        EXPECT_EQ(record.clock.GetClockState(), 1);
        EXPECT_EQ(record.ToPlay(), c.engineColor);
        EXPECT_TRUE(RunUntil([&] { return record.CurrentNode() != clicked; })) << "the computer never answered";
        EXPECT_EQ(record.CurrentNode()->Father(), clicked);
        EXPECT_EQ(MoveColor(record.CurrentNode()), c.engineColor);

        record.StopClock();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NewGameFirstMoveTest, testing::ValuesIn(kComputerPlayerCases),
                         [](const testing::TestParamInfo<ComputerPlayerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
