// The new-game sheet driven as a user drives it: from the real menus, its pop-ups chosen
// and its buttons and keys pressed; the new game checked against GNU Go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <vector>

#include "../kit/golden_image.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"
#include "record/record_test_support.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace {

constexpr int kNewGameInNewWindow = 4800;
constexpr int kNewGameInCollection = 4804;

class NewGameSheetTest : public AppTest {
protected:
    static String8 Text(Node* node, int id) {
        String8 text;
        node->GetText(id, text);
        return text;
    }
    static void Choose(MgPopUpCommand* popUp, const QString& title) {
        const int index = popUp->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popUp->setCurrentIndex(index);
    }
    // The new-game options as one comparable text.
    static std::string NewGameOptions() {
        std::string text;
        for (int id : {kOptBlackPlayer, kOptWhitePlayer, kOptKomi}) text += std::string(GetStringOption(id).Text()) + "|";
        for (int id : {kOptBoardSize, kOptHandicap, kOptTimeSpeed, kOptRulesIndex}) {
            text += std::to_string(GetIntOption(id)) + "|";
        }
        return text;
    }
    // The sheet run as the new window's is run, answered by a key.
    static int AnswerByKey(Qt::Key key) {
        MgNewGameSheet sheet(QRect(0, 0, 400, 300));
        QTimer::singleShot(0, &sheet, [&sheet, key] { QTest::keyClick(&sheet, key); });
        return sheet.exec();
    }

    TempFolder folder;
};

TEST_F(NewGameSheetTest, ReturnIsOkAndEscapeIsCancel) {
    EXPECT_EQ(AnswerByKey(Qt::Key_Return), MgNewGameSheet::kContinue);
    EXPECT_EQ(AnswerByKey(Qt::Key_Escape), MgNewGameSheet::kStop);
}

TEST_F(NewGameSheetTest, LabelsEndInOneColon) {
    MgNewGameSheet sheet(QRect(0, 0, 400, 300));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("New Game"));
    EXPECT_EQ(sheet.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(sheet.cancelButton()->text(), QStringLiteral("Cancel"));
    const QLabel* labels[] = {sheet.whiteLabel(), sheet.blackLabel(), sheet.boardSizeLabel(),
                              sheet.handicapLabel(), sheet.rulesLabel(), sheet.timeLabel()};
    const char* texts[] = {"White:", "Black:", "Board size:", "Handicap:", "Rules:", "Time limit:"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(labels[i]->text().toStdString(), texts[i]);
    // Text 562 already ends in a colon.
    const QString ending = LocalizedQString(562);
    ASSERT_TRUE(ending.endsWith(QLatin1Char(':')));
    EXPECT_EQ(sheet.createLabelWithID(562)->text(), ending);
    // Pop-ups of one width, labels right-aligned against them, OK at the bottom right.
    EXPECT_EQ(sheet.whitePlayer()->width(), sheet.time()->width());
    EXPECT_EQ(sheet.whitePlayer()->x(), sheet.time()->x());
    EXPECT_EQ(sheet.whiteLabel()->geometry().right(), sheet.timeLabel()->geometry().right());
    EXPECT_EQ(sheet.okButton()->size(), sheet.cancelButton()->size());
    EXPECT_GT(sheet.okButton()->x(), sheet.cancelButton()->x());
    EXPECT_GT(sheet.okButton()->y(), sheet.time()->geometry().bottom());
}

TEST_F(NewGameSheetTest, CancelAfterChangingEverythingKeepsEveryOption) {
    const std::string before = NewGameOptions();
    MgNewGameSheet sheet(QRect(0, 0, 400, 300));
    for (MgPopUpCommand* popUp : {sheet.whitePlayer(), sheet.blackPlayer(), sheet.boardSize(), sheet.handicap(),
                                  sheet.rules(), sheet.time()}) {
        popUp->setCurrentIndex(1);
    }
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.cancelButton()->click(); });
    EXPECT_EQ(sheet.exec(), MgNewGameSheet::kStop);
    EXPECT_EQ(NewGameOptions(), before);
}

TEST_F(NewGameSheetTest, OkWithHandicapThreeStoresKomiOneHalf) {
    SetStringOption(kOptKomi, String8("6.50"));
    MgNewGameSheet sheet(QRect(0, 0, 400, 300));
    sheet.handicap()->setCurrentIndex(3);
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.okButton()->click(); });
    EXPECT_EQ(sheet.exec(), MgNewGameSheet::kContinue);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(GetIntOption(kOptHandicap), 3);
    EXPECT_STREQ(GetStringOption(kOptKomi).Text(), "0.50");
}

// Choosing another size retitles the time items for it; the chosen preset stays.
TEST_F(NewGameSheetTest, TheTimeItemsFollowTheChosenSize) {
    MgNewGameSheet sheet(QRect(0, 0, 400, 300));
    ASSERT_EQ(sheet.time()->currentIndex(), 2);
    EXPECT_EQ(sheet.time()->currentText(), MgPopUpCommand::stringForTimePreset(19, 2));
    struct Row {
        const char* size;
        int minutes;
    };
    for (const Row& row : {Row{"  9 x 9", 5}, Row{"13 x 13", 8}, Row{"19 x 19", 20}}) {
        SCOPED_TRACE(row.size);
        Choose(sheet.boardSize(), QString::fromLatin1(row.size));
        EXPECT_EQ(sheet.time()->currentIndex(), 2);
        EXPECT_TRUE(sheet.time()->currentText().contains(QStringLiteral("(%1 min +").arg(row.minutes)))
            << sheet.time()->currentText().toStdString();
    }
}

TEST_F(NewGameSheetTest, TheSheetDrawn) {
    SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp"));
    SetStringOption(kOptBlackPlayer, String8("Human"));
    SetStringOption(kOptWhitePlayer, String8("GNU Go"));
    MgNewGameSheet sheet(QRect(0, 0, 400, 300));
    QImage image(sheet.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    sheet.render(&image);
    EXPECT_TRUE(MatchesGolden(image, "new_game_sheet"));
}

// On fresh settings no player is stored. File > New Game shows "Human" in both player
// pop-ups, and OK starts what they show: a game between two human players of that name,
// which the computer plays no part in.
TEST_F(NewGameSheetTest, FreshSettingsShowHumanAndOkStartsIt) {
    ASSERT_TRUE(GetStringOption(kOptWhitePlayer).IsEmpty() && GetStringOption(kOptBlackPlayer).IsEmpty())
        << "the settings are not fresh";
    ASSERT_NE(Launch(), nullptr);
    const int before = controller().documents().size();
    QString white, black;
    AnswerNextNewGameSheet(true, [&white, &black](MgNewGameSheet* sheet) {
        white = sheet->whitePlayer()->currentText();
        black = sheet->blackPlayer()->currentText();
    });
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    EXPECT_EQ(white.toStdString(), "Human");
    EXPECT_EQ(black.toStdString(), "Human");
    ASSERT_EQ(controller().documents().size(), before + 1);
    GamesTab* tab = controller().documents().last()->tab();
    GameContest& record = tab->Record();
    Node* root = record.CurrentNode()->Root();
    EXPECT_STREQ(Text(root, kIdPW).Text(), "Human");
    EXPECT_STREQ(Text(root, kIdPB).Text(), "Human");
    EXPECT_FALSE(record.IsComputerPlaying(1) || record.IsComputerPlaying(2));
    EXPECT_STREQ(GetStringOption(kOptWhitePlayer).Text(), "Human");
    EXPECT_STREQ(GetStringOption(kOptBlackPlayer).Text(), "Human");
    record.StopClock();
}

// New Game in the current collection: the sheet over the window, its choices in the game,
// and GNU Go reads the same position from the game's record.
TEST_F(NewGameSheetTest, TheChoicesMakeTheGameAndGnuGoAgrees) {
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    const int games = tab->Games().Count();
    AnswerNextNewGameSheet(true, [](MgNewGameSheet* sheet) {
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal) << "a sheet on the window";
        // Chosen with the arrow keys, from 19 x 19, no handicap, the first rules and preset 2.
        auto press = [](QWidget* popUp, Qt::Key key, int times) {
            for (int i = 0; i < times; ++i) QTest::keyClick(popUp, key);
        };
        press(sheet->boardSize(), Qt::Key_Up, 3);
        press(sheet->handicap(), Qt::Key_Down, 3);
        press(sheet->rules(), Qt::Key_Down, 2);
        press(sheet->time(), Qt::Key_Up, 1);
        EXPECT_EQ(sheet->boardSize()->currentText(), QStringLiteral("13 x 13"));
        EXPECT_EQ(sheet->handicap()->currentIndex(), 3);
        EXPECT_EQ(sheet->rules()->currentIndex(), 2);
        EXPECT_EQ(sheet->time()->currentText(), MgPopUpCommand::stringForTimePreset(13, 1));
    });
    ASSERT_TRUE(ChooseMenuItemIn(document, kNewGameInCollection));
    ASSERT_TRUE(RunUntil([&] { return tab->Games().Count() == games + 1; }, 20000)) << "no new game";
    Node* root = tab->Record().CurrentNode()->Root();
    tab->Record().StopClock();
    EXPECT_EQ(root->BoardSize(), 13);
    int handicap = 0, tm = 0;  // TM is kept in milliseconds
    EXPECT_TRUE(root->TryGetInt(kIdHA, handicap));
    EXPECT_EQ(handicap, 3);
    EXPECT_EQ(StonesAtNode(root, 1).size(), 3u);
    EXPECT_EQ(Text(root, kIdKM), String8("0.5"));
    String8 rules;
    RulesName(3, rules);
    EXPECT_EQ(Text(root, kIdRU), rules);
    EXPECT_TRUE(root->TryGetInt(kIdTM, tm));
    EXPECT_EQ(Text(root, kIdOT), String8("20 / 2"));
    const std::string sgf = record_test::WriteText(root);
    EXPECT_NE(sgf.find("TM[300"), std::string::npos) << "five minutes for 13 x 13: " << sgf;

    const std::string path = folder.Write("new.sgf", sgf);
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    ASSERT_TRUE(gnugo.Ask("loadsgf " + path).ok);
    EXPECT_EQ(gnugo.Ask("query_boardsize").text, "13");
    EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones black").text), StonesAtNode(root, 1));
    EXPECT_TRUE(AnswerVertices(gnugo.Ask("list_stones white").text).empty());
    EXPECT_DOUBLE_EQ(std::stod(gnugo.Ask("get_komi").text), 0.5);

    // Cancelled, the sheet starts nothing.
    AnswerNextNewGameSheet(false);
    ASSERT_TRUE(ChooseMenuItemIn(document, kNewGameInCollection));
    RunUntil([] { return VisibleNewGameSheet() == nullptr; }, 5000);
    Settle();
    EXPECT_EQ(tab->Games().Count(), games + 1);
}

// Both new-game sheets open over the window they were chosen in, not in the screen's
// corner.
TEST_F(NewGameSheetTest, BothSheetsOpenOverTheirWindow) {
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    UntimedNewGames();
    QWidget* window = document->documentWindow();
    for (int id : {kNewGameInCollection, kNewGameInNewWindow}) {
        SCOPED_TRACE(id);
        QRect sheetFrame;
        AnswerNextNewGameSheet(false, [&sheetFrame](MgNewGameSheet* sheet) { sheetFrame = sheet->frameGeometry(); });
        ASSERT_TRUE(ChooseMenuItemIn(document, id));
        RunUntil([] { return VisibleNewGameSheet() == nullptr; }, 5000);
        Settle();
        ASSERT_FALSE(sheetFrame.isEmpty());
        const QRect windowFrame = window->frameGeometry();
        EXPECT_LE((sheetFrame.center() - windowFrame.center()).manhattanLength(), 40)
            << "sheet at " << sheetFrame.x() << "," << sheetFrame.y() << ", window at " << windowFrame.x() << ","
            << windowFrame.y() << " " << windowFrame.width() << "x" << windowFrame.height();
    }
}

TEST_F(NewGameSheetTest, TheNewWindowOpensOnOkOnly) {
    ASSERT_NE(Launch(), nullptr);
    UntimedNewGames();
    const int before = controller().documents().size();
    AnswerNextNewGameSheet(false);
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    EXPECT_EQ(controller().documents().size(), before) << "cancelled: none";
    AnswerNextNewGameSheet(true, [](MgNewGameSheet* sheet) {
        EXPECT_EQ(sheet->windowModality(), Qt::ApplicationModal);
        sheet->boardSize()->setCurrentIndex(2);
    });
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    ASSERT_EQ(controller().documents().size(), before + 1) << "accepted: exactly one";
    Node* current = controller().documents().last()->tab()->Record().CurrentNode();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Root()->BoardSize(), 9);
}

// From File > New Game to the new game by keys alone: the sheet opens with the keyboard in
// its first pop-up (White), Tab goes down the pop-ups and then to Cancel and OK, and the
// choices made with the keys and Return make the game.
TEST_F(NewGameSheetTest, TheKeyboardStartsAtWhiteAndTabGoesDownTheRows) {
    ASSERT_NE(Launch(), nullptr);
    UntimedNewGames();
    const int before = controller().documents().size();
    std::vector<QWidget*> visited;
    // The keys go to the sheet once it is the active window, as for a user.
    auto active = [](MgNewGameSheet* sheet) {
        return RunUntil([sheet] { return QApplication::activeWindow() == sheet; }, 10000);
    };
    AnswerNextNewGameSheet(false, [&visited, active](MgNewGameSheet* sheet) {
        ASSERT_TRUE(active(sheet));
        visited.push_back(QApplication::focusWidget());
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        const std::vector<QWidget*> expected = {sheet->whitePlayer(), sheet->blackPlayer(), sheet->boardSize(),
                                                sheet->handicap(),    sheet->rules(),       sheet->time(),
                                                sheet->cancelButton(), sheet->okButton(),   sheet->whitePlayer()};
        EXPECT_EQ(visited, expected);
        visited.clear();
    });
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    ASSERT_EQ(controller().documents().size(), before);

    // Opened again, it starts at White once more; the pop-ups are chosen with the keys.
    AnswerNextNewGameSheet(true, [active](MgNewGameSheet* sheet) {
        ASSERT_TRUE(active(sheet));
        ASSERT_EQ(QApplication::focusWidget(), sheet->whitePlayer());
        auto press = [](std::initializer_list<Qt::Key> keys) {
            for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
        };
        press({Qt::Key_Home, Qt::Key_Down, Qt::Key_Tab});                 // White: the built-in engine
        press({Qt::Key_Home, Qt::Key_Tab});                               // Black: Human
        press({Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});  // nine lines, and OK
    });
    // The key is pressed from inside the sheet's loop, before the test's click would come.
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    ASSERT_EQ(controller().documents().size(), before + 1) << "Return did not start the game";
    GamesTab* tab = controller().documents().last()->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    EXPECT_STREQ(Text(root, kIdPW).Text(), "Kovaldi");
    EXPECT_STREQ(Text(root, kIdPB).Text(), "Human");
    EXPECT_EQ(root->BoardSize(), 9);
    tab->Record().StopClock();
}

// GNU Go set up in slot 0 is offered; chosen for White it answers Black's first move. The
// new game keeps the default time setting, so Black's clock runs as the click comes.
TEST_F(NewGameSheetTest, GnuGoChosenForWhiteAnswersTheFirstMove) {
    SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1"));
    ASSERT_NE(Launch(), nullptr);
    AnswerNextNewGameSheet(true, [](MgNewGameSheet* sheet) {
        Choose(sheet->whitePlayer(), QStringLiteral("GNU Go"));
        Choose(sheet->blackPlayer(), QStringLiteral("Human"));
        Choose(sheet->boardSize(), QStringLiteral("  9 x 9"));
    });
    ASSERT_TRUE(ChooseMenuItem(kNewGameInNewWindow));
    KovaldiDocument* document = controller().documents().last();
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    EXPECT_STREQ(Text(root, kIdPW).Text(), "GNU Go");
    // The default game is timed; its clock waits for Black's first move.
    EXPECT_TRUE(tab->Record().ClockAwaitsFirstMove()) << "the default game is timed";
    EXPECT_EQ(tab->Record().clock.GetClockState(), 0) << "the clock runs before the first move";
    MgBoardView* board = document->gamesWithBoard()->boardView();
    KvRect cell;
    ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(MakePoint(2, 2), cell));
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    Node* black = tab->Record().CurrentNode();
    ASSERT_EQ(black->MovePoint(), MakePoint(2, 2)) << "the click played nothing";
    EXPECT_EQ(tab->Record().clock.GetClockState(), 1) << "the first move did not start the clock";
    ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() != black; })) << "GNU Go never answered";
    Node* white = tab->Record().CurrentNode();
    EXPECT_EQ(white->Father(), black);
    EXPECT_EQ(int(white->Move().GetPlayer()), 2);
    tab->Record().StopClock();
}

}  // namespace
