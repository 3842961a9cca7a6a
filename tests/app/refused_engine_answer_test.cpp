// An engine whose answer cannot be played never keeps the turn: asked once more and
// refused again, its colour is the user's with the clock stopped, a message says so, a
// click plays that colour, and Play > Computer Plays gives it back to the engine. Played
// as a user plays: a new game from the New Game sheet with the default (timed) settings,
// clicks on the board, the real menus, and the answers coming back through the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <string>

#include <sys/stat.h>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/cg_computer_play.h"
#include "core/engine/game_contest.h"
#include "core/settings/option_entries.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

namespace {

constexpr int kNewGameInNewWindow = 4800;
constexpr int kComputerPlaysWhite = 4255;
constexpr int kResumePlay = 4079;
constexpr int kTextWhiteHandedBack = 6784;
constexpr int kTextComputersColor = 6780;

// A GTP engine that answers its genmoves with its arguments in turn, the last one from
// then on; "_" in an argument stands for a blank, FAIL for a failure reply. Every command
// it reads goes to a log beside it.
const char* const kEngineScript = R"sh(#!/bin/sh
n=0
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Refuser\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$((n + 1)); i=0; answer=
      for a in "$@"; do i=$((i + 1)); answer=$a; [ $i -ge $n ] && break; done
      if [ "$answer" = FAIL ]; then
        printf '?%s cannot\n\n' "$id"
      else
        printf '=%s %s\n\n' "$id" "$(echo "$answer" | tr _ ' ')"
      fi ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

const Point kC3 = MakePoint(6, 2);
const Point kG7 = MakePoint(2, 6);
const Point kE5 = MakePoint(4, 4);
const Point kG3 = MakePoint(6, 6);

class RefusedEngineAnswerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Every message is taken down and answered with OK as soon as it shows.
        QObject::connect(&m_answerer, &QTimer::timeout, [this] {
            if (QMessageBox* box = VisibleMessageBox()) {
                m_messages << box->text();
                box->defaultButton()->click();
            }
        });
        m_answerer.start(20);
    }
    void TearDown() override {
        m_answerer.stop();
        AppTest::TearDown();
    }

    // A new game from the New Game sheet: Human against the player for White on nine
    // lines, with the sheet's other settings as they stand (a timed game).
    KovaldiDocument* NewGameAgainst(const QString& white) {
        const int before = controller().documents().size();
        AnswerNextNewGameSheet(true, [white](MgNewGameSheet* sheet) {
            sheet->blackPlayer()->setCurrentIndex(sheet->blackPlayer()->findText(QStringLiteral("Human")));
            sheet->whitePlayer()->setCurrentIndex(sheet->whitePlayer()->findText(white));
            sheet->boardSize()->setCurrentIndex(sheet->boardSize()->findText(QStringLiteral("  9 x 9")));
            EXPECT_EQ(sheet->whitePlayer()->currentText(), white);
        });
        if (!ChooseMenuItem(kNewGameInNewWindow) || controller().documents().size() != before + 1) return nullptr;
        return controller().documents().last();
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
    // The messages shown so far, taken out.
    QStringList TakeMessages() {
        Settle();
        QStringList taken = m_messages;
        m_messages.clear();
        return taken;
    }
    static QString Text(int id) { return QStringFromString8(GetLangText(id)); }

    // Black plays C3; White's engine answers twice with what cannot be played and White is
    // handed back: the message says so with the engine's words, the clock stands, and a
    // click plays White. Computer Plays > White gives it back, and after Black's next
    // move the engine's playable answer is on the board.
    void PlayAgainstARefusingWhite(KovaldiDocument* document, const QString& words,
                                   const std::function<int()>& answersAsked) {
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        GameContest& record = tab->Record();
        Click(document, kC3);
        Node* black = record.CurrentNode();
        ASSERT_EQ(black->MovePoint(), kC3) << "the click played nothing";
        ASSERT_TRUE(RunUntil([&] { return !m_messages.isEmpty(); }, 30000)) << "White's engine kept the turn";
        const QStringList messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(Text(kTextWhiteHandedBack))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Computer Plays"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(words)) << messages[0].toStdString();
        EXPECT_EQ(answersAsked(), 2) << "asked once more before White was handed back";
        EXPECT_EQ(record.CurrentNode(), black);
        EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs for a colour nobody plays";
        EXPECT_FALSE(Checked(document, kComputerPlaysWhite));

        // White is the user's: the click plays it, and no engine answers for White.
        Click(document, kG7);
        Node* white = record.CurrentNode();
        ASSERT_EQ(white->Father(), black);
        ASSERT_EQ(white->MovePoint(), kG7) << "the click on White's turn played nothing";
        EXPECT_EQ(MoveColor(white), 2);
        EXPECT_EQ(tab->Board().GetColor(kG7), 2);
        EXPECT_TRUE(TakeMessages().isEmpty()) << "the click was refused";

        // Given back, White's engine plays again: Black's next move gets its answer.
        ASSERT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
        EXPECT_TRUE(Checked(document, kComputerPlaysWhite));
        EXPECT_EQ(record.clock.GetClockState(), 1);
        Click(document, kE5);
        Node* blackAgain = record.CurrentNode();
        ASSERT_EQ(blackAgain->MovePoint(), kE5);
        ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != blackAgain; }, 30000)) << "White never answered";
        EXPECT_EQ(record.CurrentNode()->Father(), blackAgain);
        EXPECT_EQ(record.CurrentNode()->MovePoint(), kG3);
        EXPECT_EQ(tab->Board().GetColor(kG3), 2);
        EXPECT_EQ(answersAsked(), 3);
        EXPECT_TRUE(TakeMessages().isEmpty());
        record.StopClock();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }

    QTimer m_answerer;
    QStringList m_messages;
};

int CountGenmoves(const std::string& log) {
    int count = 0;
    for (size_t at = log.find("genmove"); at != std::string::npos; at = log.find("genmove", at + 1)) ++count;
    return count;
}

// Each kind of answer a GTP engine can give that is no move here, refused twice; its third
// answer, G3, is played.
TEST_F(RefusedEngineAnswerTest, AGtpEngineThatAnswersNoMoveHereGivesItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    TakeMessages();
    struct Row {
        const char* name;
        const char* answers;
        const char* words;  // of the engine, in the message
    };
    const Row rows[] = {
        {"the point of a stone", "C3 C3 G3", "C3"},
        {"points off the board", "K5 Z99 G3", "Z99"},
        {"a move of the other colour", "B_C7 B_C7 G3", "B C7"},
        {"a failure", "FAIL FAIL G3", "cannot"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = folder.Write("refuser.sh", kEngineScript);
        ASSERT_EQ(chmod(engine.c_str(), 0755), 0);
        SetGTPEngine(0, String8("Refuser"), String8(engine.c_str()), String8(row.answers));
        PlayAgainstARefusingWhite(NewGameAgainst(QStringLiteral("Refuser")), QString::fromUtf8(row.words),
                                  [&engine] { return CountGenmoves(TempFolder::Read(engine + ".log")); });
    }
}

// The built-in engine's answers go the same way. Its search stands in for one that answers
// the point of Black's stone, or a move of Black, twice and then G3.
std::atomic<int> gSearches{0};

int OnTheStone(GoBoard& board, int, Territory*, AbortController*) {
    return board.toPlay << 10 | (++gSearches <= 2 ? kC3 : kG3);
}

int ForTheOtherColour(GoBoard& board, int, Territory*, AbortController*) {
    return ++gSearches <= 2 ? (3 - board.toPlay) << 10 | MakePoint(2, 2) : board.toPlay << 10 | kG3;
}

TEST_F(RefusedEngineAnswerTest, TheBuiltInEnginesRefusedAnswersGiveItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    TakeMessages();
    struct Row {
        const char* name;
        EngineMoveSearch search;
        const char* words;
    };
    const Row rows[] = {
        {"the point of a stone", OnTheStone, "C3"},
        {"a move of the other colour", ForTheOtherColour, "C7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gSearches = 0;
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
        ASSERT_NE(document, nullptr);
        document->computerPlayWhite()->SetSearch(row.search);
        PlayAgainstARefusingWhite(document, QString::fromUtf8(row.words), [] { return gSearches.load(); });
    }
}

// Handed back, White stays the user's when play is resumed instead: the engine is not
// asked, and a click still plays White rather than being told to wait.
TEST_F(RefusedEngineAnswerTest, ResumingPlayKeepsTheHandedBackColourTheUsers) {
    ASSERT_NE(Launch(), nullptr);
    TakeMessages();
    gSearches = 0;
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
    ASSERT_NE(document, nullptr);
    document->computerPlayWhite()->SetSearch(OnTheStone);
    GameContest& record = document->tab()->Record();
    Click(document, kC3);
    ASSERT_TRUE(RunUntil([&] { return !m_messages.isEmpty(); }, 30000));
    TakeMessages();
    ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
    ASSERT_EQ(record.clock.GetClockState(), 1);
    EXPECT_FALSE(document->computerPlayWhite()->IsComputing()) << "White's engine was asked";
    Node* black = record.CurrentNode();
    Click(document, kG7);
    ASSERT_EQ(record.CurrentNode()->Father(), black);
    EXPECT_EQ(record.CurrentNode()->MovePoint(), kG7);
    EXPECT_EQ(MoveColor(record.CurrentNode()), 2);
    const QStringList messages = TakeMessages();
    EXPECT_FALSE(!messages.isEmpty() && messages[0].startsWith(Text(kTextComputersColor)))
        << "told to wait for a computer that is not asked";
    EXPECT_EQ(gSearches.load(), 2);
    record.StopClock();
}

// The message that White is handed back is a sheet on the game's window; while it waits
// for its answer, the key of New Game still opens the New Game sheet.
TEST_F(RefusedEngineAnswerTest, NewGamesKeyWorksWhileTheMessageWaits) {
    ASSERT_NE(Launch(), nullptr);
    TakeMessages();
    gSearches = 0;
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
    ASSERT_NE(document, nullptr);
    document->computerPlayWhite()->SetSearch(OnTheStone);
    m_answerer.stop();
    Click(document, kC3);
    QMessageBox* message = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (message = VisibleMessageBox()) != nullptr; }, 30000));
    EXPECT_TRUE(message->text().startsWith(Text(kTextWhiteHandedBack))) << message->text().toStdString();
    EXPECT_EQ(message->windowModality(), Qt::WindowModal) << "a sheet on the game's window";
    // The sheet has the keys, as it has once the window manager has brought it up.
    QApplication::setActiveWindow(message);
    Settle();
    bool sheetCame = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&sheetCame] {
        if (MgNewGameSheet* sheet = VisibleNewGameSheet()) {
            sheetCame = true;
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        }
    });
    cancel.start(20);
    QAction* newGame = MacMenu::actionForCommand(kNewGameInNewWindow);
    ASSERT_NE(newGame, nullptr);
    ASSERT_FALSE(newGame->shortcut().isEmpty());
    QTest::keySequence(message, newGame->shortcut());
    RunUntil([&sheetCame] { return sheetCame; }, 5000);
    cancel.stop();
    EXPECT_TRUE(sheetCame) << "no New Game sheet while the message waits";
    m_answerer.start(20);
    ASSERT_TRUE(RunUntil([] { return VisibleMessageBox() == nullptr; }, 5000));
    TakeMessages();
    document->tab()->Record().StopClock();
}

}  // namespace
