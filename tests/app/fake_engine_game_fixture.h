#pragma once
// Games against fake GTP engines (sh scripts) and stand-in searches in a launched
// application, set up as a user sets them up: the New Game sheet, the Play menu, clicks on
// the board.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTableView>
#include <QTest>

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/games_and_board_view.h"
#include "app/mg_list_view.h"
#include "app/mac_menu.h"
#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/settings/option_entries.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace fake_engine_game {

constexpr int kNewGameInNewWindow = 4800;
constexpr int kComputerPlaysWhite = 4255;
constexpr int kResumePlay = 4079;

// Points on nine lines.
constexpr Point kC3 = MakePoint(6, 2);
constexpr Point kC5 = MakePoint(4, 2);
constexpr Point kC7 = MakePoint(2, 2);
constexpr Point kE5 = MakePoint(4, 4);
constexpr Point kG3 = MakePoint(6, 6);
constexpr Point kG7 = MakePoint(2, 6);

class FakeEngineGameTest : public AppTest {
protected:
    // A new game from the New Game sheet: Human against the player for White on nine
    // lines (or as many as asked), with the sheet's other settings as they stand (a timed
    // game).
    KovaldiDocument* NewGameAgainst(const QString& white, int lines = 9) {
        const int before = controller().documents().size();
        AnswerNextNewGameSheet(true, [white, lines](MgNewGameSheet* sheet) {
            sheet->blackPlayer()->setCurrentIndex(sheet->blackPlayer()->findText(QStringLiteral("Human")));
            sheet->whitePlayer()->setCurrentIndex(sheet->whitePlayer()->findText(white));
            const QString size = QStringLiteral("%1 x %1").arg(lines);
            sheet->boardSize()->setCurrentIndex(sheet->boardSize()->findText(size, Qt::MatchEndsWith));
            EXPECT_EQ(sheet->whitePlayer()->currentText(), white);
            EXPECT_EQ(sheet->boardSize()->currentText().trimmed(), size);
        });
        if (!ChooseMenuItem(kNewGameInNewWindow) || controller().documents().size() != before + 1) return nullptr;
        return controller().documents().last();
    }
    // The script written beside a log, made executable and listed as the GTP engine of the
    // name with the options; its path.
    static std::string ListEngine(const TempFolder& folder, const char* name, const char* script,
                                  const char* options) {
        const std::string path = folder.Write("engine.sh", script);
        EXPECT_EQ(chmod(path.c_str(), 0755), 0);
        SetGTPEngine(0, String8(name), String8(path.c_str()), String8(options));
        return path;
    }
    // How often the engine's log holds a command.
    static int CountCommands(const std::string& enginePath, const std::string& command) {
        const std::string log = TempFolder::Read(enginePath + ".log");
        int count = 0;
        for (size_t at = log.find(command); at != std::string::npos; at = log.find(command, at + 1)) {
            if (at == 0 || log[at - 1] == '\n') ++count;
        }
        return count;
    }
    static int MoveColor(Node* node) { return node != nullptr && node->HasMove() ? int(node->Move().GetPlayer()) : 0; }
    // Whether the menu item of the document's window shows its check mark.
    bool Checked(KovaldiDocument* document, int id) {
        QApplication::setActiveWindow(document->documentWindow());
        Settle();
        EXPECT_EQ(delegate().activeDocument(), document);
        delegate().validateAllMenuItems();
        QAction* item = MacMenu::actionForCommand(id);
        return item != nullptr && item->isChecked();
    }
    // White handed back to the user: a click at p plays White there, and nothing is said.
    // White keeps the time it has left, less what its engine spent.
    void ClickPlaysWhite(KovaldiDocument* document, Point p) {
        GameContest& record = document->tab()->Record();
        Node* before = record.CurrentNode();
        const int whiteLeft = record.clock.TimeLeftOf(2);
        Click(document, p);
        Node* white = record.CurrentNode();
        ASSERT_EQ(white->Father(), before);
        ASSERT_EQ(white->MovePoint(), p) << "the click on White's turn played nothing";
        EXPECT_EQ(MoveColor(white), 2);
        EXPECT_EQ(document->tab()->Board().GetColor(p), 2);
        EXPECT_EQ(record.clock.TimeLeftOf(2), whiteLeft) << "White got back the time its engine spent";
        Settle();
        TakeExpectedAlerts({});
    }
    // Computer Plays > White gives White back to an engine, with the clock running: Black's
    // click at black gets its answer at answer, written with no more time than White had.
    void EngineAnswersAgain(KovaldiDocument* document, Point black, Point answer) {
        GameContest& record = document->tab()->Record();
        const int whiteLeft = record.clock.TimeLeftOf(2);
        ASSERT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
        EXPECT_TRUE(Checked(document, kComputerPlaysWhite));
        EXPECT_EQ(record.clock.GetClockState(), 1);
        Node* before = record.CurrentNode();
        Click(document, black);
        Node* blackAgain = record.CurrentNode();
        ASSERT_EQ(blackAgain->Father(), before);
        ASSERT_EQ(blackAgain->MovePoint(), black);
        ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != blackAgain; }, 30000)) << "White never answered";
        EXPECT_EQ(record.CurrentNode()->Father(), blackAgain);
        EXPECT_EQ(record.CurrentNode()->MovePoint(), answer);
        EXPECT_EQ(document->tab()->Board().GetColor(answer), 2);
        if (whiteLeft != -1) {
            ASSERT_TRUE(record.CurrentNode()->HasProperty(kIdWL));
            EXPECT_LE(record.CurrentNode()->GetInt(kIdWL), whiteLeft) << "the engine started on a fresh clock";
        }
    }
    // The game put away: what it still had to tell answered, its clock stopped, its window
    // closed without saving.
    static void CloseGame(KovaldiDocument* document) {
        Settle();
        TakeExpectedAlerts({});
        document->tab()->Record().StopClock();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
    // The key pressed in the document's window, brought to the front first.
    static void Key(KovaldiDocument* document, Qt::Key key) {
        QApplication::setActiveWindow(document->documentWindow());
        Settle();
        QTest::keyClick(document->documentWindow(), key);
        Settle();
    }
    // The row of the games list clicked as the user clicks it.
    static void ClickGameRow(KovaldiDocument* document, int row) {
        QTableView* table = document->gamesWithBoard()->gamesList()->tableView();
        ASSERT_GT(table->model()->rowCount(), row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, 0)).center());
        Settle();
    }
    static QString Text(int id) { return QStringFromString8(GetLangText(id)); }
    // A message as it is shown: the text of the id, then the words.
    static QString Shown(int id, const QString& words) { return Text(id) + QLatin1Char('\n') + words; }
    // The process has no child left, running or unreaped.
    static bool NoChildLeft() {
        errno = 0;
        return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
    }
};

}  // namespace fake_engine_game
