// The answers to the core's questions as the application gives them: the message timer
// shows the question on the document's window, the user's button goes back through the
// document to the core, and the answer performs its command. Also the commands that end
// a game: resigning (by the user or by an engine) and the end of scoring.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>

#include <string>
#include <vector>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/mac_menu.h"
#include "app_test_fixture.h"
#include "core/collection/file_group.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/engine/player_levels.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/board/point.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

constexpr int kResignItem = 4083;
constexpr int kComputerPlaysBlackItem = 4254;
constexpr int kDeleteGameItem = 4437;
constexpr int kScoringDone = 4627;
constexpr int kStopThinkingItem = 4084;

class AlertAnswersTest : public AppTest {
protected:
    KovaldiDocument* OpenText(const char* name, const std::string& sgf) { return Open(m_files.Write(name, sgf)); }
    std::string Path(const char* name) const { return m_files.File(name); }

    // The item of the menus, on the document in front.
    void Choose(KovaldiDocument* document, int id) { ASSERT_TRUE(ChooseMenuItemIn(document, id)) << id; }

    // The running message timer shows the next message; the user answers it with OK or
    // Cancel. Answers the text that was shown (empty when nothing came).
    std::string Answer(bool ok) {
        delegate().startTimer();
        QDeadlineTimer deadline(10000);
        QMessageBox* box = nullptr;
        while ((box = VisibleMessageBox()) == nullptr && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        delegate().stopTimer();
        if (box == nullptr) return std::string();
        const std::string text = box->text().toStdString();
        for (QAbstractButton* button : box->buttons()) {
            if ((box->buttonRole(button) == QMessageBox::AcceptRole) == ok) {
                button->click();
                break;
            }
        }
        Settle();
        return text;
    }

    static Node* Current(KovaldiDocument* document) { return document->tab()->Record().CurrentNode(); }
    static std::string Result(KovaldiDocument* document) {
        String8 text;
        Current(document)->Root()->GetText(kIdRE, text);
        return text.Text();
    }
    static bool InPlay(KovaldiDocument* document) {
        Node* root = Current(document)->Root();
        return document->tab()->Record().GamesInPlay().Contains(root) || root->HasProperty(kIdInPlay);
    }
    static int GamesInFile(const std::string& path) {
        std::vector<Node*> games = record_test::ReadFile(path);
        const int count = int(games.size());
        record_test::FreeGames(games);
        return count;
    }

    TempFolder m_files;
};

// Resign... asks first; OK resigns for the colour to play and ends play, Cancel leaves
// the game as it was.
TEST_F(AlertAnswersTest, ResignAsksAndTheAnswerEndsTheGame) {
    struct Case {
        const char* name;
        const char* sgf;
        bool played;  // the program plays Black, the user White
        bool ok;
        const char* result;
        bool resignMove;
    };
    const Case cases[] = {
        {"the user resigns as White in a played game", "(;GM[1]FF[4]SZ[9];B[ee])", true, true, "B+R", true},
        {"Black to play resigns", "(;GM[1]FF[4]SZ[9];B[ee];W[cc])", false, true, "W+R", true},
        {"a result already there stays", "(;GM[1]FF[4]SZ[9]RE[B+3.5];B[ee])", false, true, "B+3.5", true},
        {"Cancel keeps playing", "(;GM[1]FF[4]SZ[9];B[ee])", true, false, "", false},
    };
    const std::string question = GetLangText(545).c_str();
    ASSERT_FALSE(question.empty());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "resign" + std::to_string(n++) + ".sgf";
        KovaldiDocument* document = OpenText(name.c_str(), c.sgf);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* last = Current(document)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        tab->GoToNode(last, true, -1);
        if (c.played) {
            Choose(document, kComputerPlaysBlackItem);
            ASSERT_TRUE(InPlay(document));
            ASSERT_NE(tab->Record().GetPlayer(1), nullptr);
        }
        Node* before = Current(document);
        document->setDirty(false);
        Choose(document, kResignItem);
        EXPECT_EQ(Answer(c.ok), question);
        EXPECT_EQ(Result(document), c.result);
        Node* now = Current(document);
        EXPECT_EQ(now != before && now->MovePoint() == kResign, c.resignMove);
        EXPECT_EQ(document->isDocumentEdited(), c.ok) << "the resignation is written into the game";
        if (c.ok) {
            EXPECT_FALSE(InPlay(document));
            EXPECT_EQ(tab->ContestMode(), kModeReplaying);
            EXPECT_EQ(tab->Record().GetPlayer(1), nullptr) << "the program's player went with the game";
            EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
        } else {
            EXPECT_EQ(InPlay(document), c.played);
        }
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

// Delete Game with the default confirmation: OK deletes the game, Cancel keeps it.
TEST_F(AlertAnswersTest, DeleteGameDeletesOnlyWhenConfirmed) {
    const std::string three = "(;GM[1]FF[4]SZ[9]GN[one];B[ee])(;GM[1]FF[4]SZ[9]GN[two];B[cc])"
                              "(;GM[1]FF[4]SZ[9]GN[three];B[gg])";
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const char* name = ok ? "delete_ok.sgf" : "delete_cancel.sgf";
        KovaldiDocument* document = OpenText(name, three);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->tab()->ConfirmsDelete());
        ASSERT_EQ(document->tab()->Games().Count(), 3);
        Choose(document, kDeleteGameItem);
        EXPECT_EQ(document->tab()->Games().Count(), 3) << "nothing goes before the answer";
        EXPECT_EQ(Answer(ok), GetLangText(596).c_str());
        EXPECT_EQ(document->tab()->Games().Count(), ok ? 2 : 3);
        ASSERT_TRUE(document->saveDocument());
        EXPECT_EQ(GamesInFile(Path(name)), ok ? 2 : 3);
        document->documentWindow()->close();
        Settle();
    }
}

// The next-game question goes on to the next game at its start; a file changed on disk
// is read again when the user agrees.
TEST_F(AlertAnswersTest, NextGameAndReloadAnswers) {
    KovaldiDocument* document = OpenText("two.sgf", "(;GM[1]FF[4]SZ[9]GN[first];B[ee];W[cc])"
                                                    "(;GM[1]FF[4]SZ[9]GN[second];B[dd];W[ff])");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    auto name = [&] {
        String8 text;
        Current(document)->Root()->GetText(kIdGN, text);
        return std::string(text.Text());
    };
    const std::string shown = name();
    const std::string other = shown == "first" ? "second" : "first";
    tab->GoToNode(Current(document)->FirstSon(), true, -1);

    const std::string question = GetLangText(597).c_str();
    PostDocumentAlertKind3(tab, 597, String8(), 0, true);
    EXPECT_EQ(Answer(false), question);
    EXPECT_EQ(name(), shown);
    PostDocumentAlertKind3(tab, 597, String8(), 0, true);
    EXPECT_EQ(Answer(true), question);
    EXPECT_EQ(name(), other);
    EXPECT_TRUE(Current(document)->IsRoot());
    for (int i = 0; i < tab->Games().Count() && name() != "second"; ++i) {
        tab->GoToNode(tab->Games().At(i)->Root(), true, i);
    }
    ASSERT_EQ(name(), "second");

    // The file changes on disk: a third move in the second game.
    m_files.Write("two.sgf", "(;GM[1]FF[4]SZ[9]GN[first];B[ee];W[cc])"
                             "(;GM[1]FF[4]SZ[9]GN[second];B[dd];W[ff];B[gg])");
    const int index = tab->Files().FileIndexAt(0);
    PostDocumentAlertKind3(tab, 583, String8(), index, true);
    EXPECT_EQ(Answer(false), GetLangText(583).c_str());
    EXPECT_EQ(Current(document)->Root()->GameMoveCount(), 2);
    PostDocumentAlertKind3(tab, 583, String8(), index, true);
    EXPECT_EQ(Answer(true), GetLangText(583).c_str());
    ASSERT_NE(Current(document), nullptr);
    EXPECT_EQ(name(), "second") << "the reloaded file shows the same game";
    EXPECT_EQ(Current(document)->Root()->GameMoveCount(), 3);
}

// Done after scoring: the result from the territory marks, the game out of play with its
// players, and the side to move's playing mode back.
TEST_F(AlertAnswersTest, ScoringDoneEndsAPlayedGame) {
    struct Case {
        const char* name;
        const char* sgf;
        bool variation;  // the scored node is off the main line
        const char* result;
    };
    // Black's territory: 4 points, White's: 1; komi 0.5.
    const Case cases[] = {
        {"at the end of the main line the territory replaces RE",
         "(;GM[1]FF[4]SZ[9]KM[0.5]RE[W+R];B[aa];W[ii]TB[ab][ba][bb][ca]TW[hh])", false, "B+2.5"},
        {"in a variation RE stays", "(;GM[1]FF[4]SZ[9]KM[0.5]RE[W+R];B[aa](;W[ii])(;W[hi]TB[ab][ba][bb][ca]TW[hh]))",
         true, "W+R"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "scored" + std::to_string(n++) + ".sgf";
        KovaldiDocument* document = OpenText(file.c_str(), c.sgf);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* scored = Current(document)->Root();
        while (scored->FirstSon() != nullptr) scored = scored->FirstSon();
        if (c.variation) scored = scored->Father()->FirstSon()->NextBrother();
        tab->GoToNode(scored, true, -1);
        Choose(document, kComputerPlaysBlackItem);
        ASSERT_TRUE(InPlay(document));
        tab->SetMouseMode(3);
        // While the computer's clock runs the game is not over: Done waits for it.
        ASSERT_TRUE(tab->Record().ComputerGameRunning());
        EXPECT_FALSE(UserInterface::Default()->PerformCommandId(kScoringDone, tab, false));
        EXPECT_EQ(Result(document), "W+R");
        EXPECT_TRUE(InPlay(document));
        // Stopped, as a game's last pass stops it, the game is scored.
        Choose(document, kStopThinkingItem);
        ASSERT_FALSE(tab->Record().ComputerGameRunning());

        document->setDirty(false);
        EXPECT_TRUE(UserInterface::Default()->PerformCommandId(kScoringDone, tab, false));
        EXPECT_EQ(Result(document), c.result);
        EXPECT_TRUE(document->isDocumentEdited()) << "the score is written into the game";
        EXPECT_FALSE(InPlay(document));
        EXPECT_EQ(tab->Record().GetPlayer(1), nullptr);
        EXPECT_EQ(tab->MouseMode(), 0) << "Black to play: Black's playing mode";
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

// An engine that resigns ends the game as the user's resignation does.
TEST_F(AlertAnswersTest, AnEngineResignsThroughTheResignCommand) {
    const std::string engine = TestDataPath("gtp_engines/fake_engine.sh");
    SetGTPEngine(0, String8("Resigner"), String8(engine.c_str()), String8("resign"));
    UserInterface::Default()->StartUp();
    // The user's level against the program, which the finished game moves.
    SetIntOption(kOptAutoNewGame, 1);
    String8 levels;
    GetPlayerLevels(levels);
    AddPlayerLevelRecord(levels, String8("Me"));
    GetPlayerLevels(levels);
    const int me = FindPlayerLevelRecord(levels, String8("Me"));
    ASSERT_GE(me, 0);
    const int levelBefore = GetPlayerLevel(levels, me, 9);
    KovaldiDocument* document = OpenText("engine.sgf", "(;GM[1]FF[4]SZ[9]PB[Resigner]PW[Me])");
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    // Choosing the program puts the game into play and asks the engine at once; its
    // answer comes through the event loop, so the game is looked at before that runs.
    QApplication::setActiveWindow(document->documentWindow());
    Settle();
    ASSERT_EQ(delegate().activeDocument(), document);
    delegate().validateAllMenuItems();
    QAction* item = MacMenu::actionForCommand(kComputerPlaysBlackItem);
    ASSERT_TRUE(item != nullptr && item->isEnabled());
    item->trigger();
    ASSERT_TRUE(InPlay(document));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    QDeadlineTimer deadline(20000);
    while (Result(document).empty() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Result(document), "W+R");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(Current(document)->MovePoint(), kResign);
    EXPECT_EQ(Current(document)->MoveColor(), 1);
    EXPECT_FALSE(InPlay(document));
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_EQ(tab->Record().GetPlayer(1), nullptr);
    EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
    GetPlayerLevels(levels);
    EXPECT_GT(GetPlayerLevel(levels, me, 9), levelBefore) << "the user won";
}

}  // namespace
