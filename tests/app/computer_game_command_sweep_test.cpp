// Every command a menu item, a key, a toolbar or panel button reaches (the command
// factory's table and the items the windows handle themselves), chosen in a game against
// the computer as the user chooses it: once on the player's turn and once while the
// computer thinks, against the built-in engine (only its search stood in, by one that
// thinks a set time) and against a GTP engine (a script that answers after a set time).
// The game is set up with File ▸ New Game and played with clicks, on the document's own
// timer. Windows, sheets and questions that a command brings up are cancelled, or answered
// where OK is all they offer.
//
// After each command either the game runs on (the clock of the side to move runs, the
// engine is asked when it is its turn and its answer comes) or it is paused where the user
// sees it (Replay, both clocks stopped) and Play ▸ Resume Play goes on with it. Either way
// the game's line keeps every move it had and alternates from Black's first move, with no
// setup stones and no colour to play written into it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cg_popovers.h"
#include "app/document_engines.h"
#include "app/games_and_board_view.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/mg_new_game_sheet.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/command_id_table.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/command/performance_check_command.h"
#include "core/command/user_interface.h"
#include "core/engine/abort_controller.h"
#include "core/engine/cg_computer_play.h"
#include "core/engine/game_contest.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"
#include "kit/file_panels.h"
#include "kit/string_bridge.h"
#include "support/temp_folder.h"

// Receives the web links that help commands open, so that nothing opens on the desktop.
class SweepLinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

using namespace fake_engine_game;

constexpr int kThinkMSec = 120;
// The library's joseki commands want a large board, those of the whole board nineteen lines.
constexpr int kLines = 19;
constexpr int kParts = 4;

constexpr int kBlackToPlay = 4081;
constexpr int kGoToEndOfLine = 4092;
constexpr int kPreviousGame = 4385;
constexpr int kComputerPlaysWhiteOnly = 4255;
constexpr int kReplayMode = 2;

// The engine thinks the set time (as long as it is not cancelled) and answers the first
// legal point from the lower right that is no eye of its own, or a pass.
int ThinkingEngine(GoBoard& board, int, Territory*, AbortController* abort) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kThinkMSec);
    while (std::chrono::steady_clock::now() < end) {
        if (abort != nullptr && abort->IsAborted()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const int color = board.toPlay;
    const int size = board.boardSize;
    for (int i = size * size - 1; i >= 0; --i) {
        const Point p = MakePoint(i / size, i % size);
        if (board.IsEmpty(p) && !board.IsEye(p, color) && board.IsLegal(p, color)) return (color << 10) | p;
    }
    return (color << 10) | kPass;
}

// A GTP engine that answers every move after the set time with a pass.
const char* const kPassingEngine = R"sh(#!/bin/sh
while read -r id cmd rest; do
  case "$cmd" in
    name) printf '=%s Passer\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s false\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove) sleep 0.12; printf '=%s pass\n\n' "$id" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

// A game on the clipboard, as after Edit ▸ Copy in another window.
const char* const kCopiedGame = "(;GM[1]FF[4]SZ[9]PB[Anna]PW[Ben];B[ee];W[cc];B[gc])";

enum class Engine { kBuiltIn, kGtp };

struct SweepPart {
    Engine engine;
    int part;  // the ids whose place in the sorted list is this, counted modulo kParts
};

std::string PartName(const testing::TestParamInfo<SweepPart>& info) {
    return std::string(info.param.engine == Engine::kBuiltIn ? "BuiltIn" : "Gtp") + "Part" +
           std::to_string(info.param.part);
}

// Open and save panels answered as cancelled.
class CancelledPanels : public FilePanels {
public:
    CancelledPanels() { SetFilePanels(this); }
    ~CancelledPanels() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }
};

// What the user answers to whatever comes up modally while a command runs: a question is
// cancelled, a message that offers only OK gets OK, the New Game sheet and any other
// dialog are cancelled. The texts of the messages are kept.
class ModalAnswerer {
public:
    ModalAnswerer() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Answer(); });
        m_poll.start(15);
    }
    void SetActive(bool active) { m_active = active; }
    bool Active() const { return m_active; }
    std::vector<std::string> TakeTexts() { return std::exchange(m_texts, {}); }

private:
    void Answer() {
        if (!m_active) return;
        if (MgNewGameSheet* sheet = VisibleNewGameSheet()) {
            m_texts.push_back("the New Game sheet");
            sheet->cancelButton()->click();
            return;
        }
        if (QMessageBox* box = VisibleMessageBox()) {
            m_texts.push_back(box->text().toStdString());
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::RejectRole) {
                    button->click();
                    return;
                }
            }
            if (QPushButton* ok = box->defaultButton()) {
                ok->click();
            } else {
                box->accept();
            }
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            m_texts.push_back(std::string("a dialog: ") + dialog->metaObject()->className());
            dialog->reject();
        }
    }

    QTimer m_poll;
    bool m_active = true;
    std::vector<std::string> m_texts;
};

// The ids the sweep runs: every row of the command factory's table, and every menu and
// toolbar item the windows handle themselves (files, printing, the clipboard, windows).
std::vector<int> SweptIds(const QList<QAction*>& toolbar) {
    std::set<int> ids;
    const CommandIdRow* rows = CommandIdRows();
    for (int i = 0; i < CommandIdRowCount(); ++i) ids.insert(rows[i].id);
    for (QAction* action : MacMenu::allActions()) {
        if (action->menu() == nullptr) ids.insert(CommandIdOfAction(action));
    }
    for (QAction* action : toolbar) ids.insert(CommandIdOfAction(action));
    ids.erase(0);
    return std::vector<int>(ids.begin(), ids.end());
}

// A menu item of the id that is no submenu; null when none.
QAction* MenuItem(int id) {
    for (QAction* action : MacMenu::allActions()) {
        if (CommandIdOfAction(action) == id && action->menu() == nullptr) return action;
    }
    return nullptr;
}

std::string DescribeNode(const Node* node) {
    std::ostringstream out;
    if (node->HasMove()) {
        out << (node->Move().GetPlayer() == 1 ? "B" : "W") << int(node->MovePoint());
    } else {
        out << "(no move)";
    }
    return out.str();
}

class ComputerGameCommandSweepTest : public FakeEngineGameTest, public testing::WithParamInterface<SweepPart> {
protected:
    void SetUp() override {
        FakeEngineGameTest::SetUp();
        if (HasFatalFailure()) return;
        SetIntOption(kOptEngineMSec, kThinkMSec);
        SetIntOption(kOptComputerMayResign, 0);
        PerformanceCheckCmd::SetGameCountForTesting(1);
        m_answerer = std::make_unique<ModalAnswerer>();
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_links, "open");
        }
        if (GetParam().engine == Engine::kGtp) {
            ListEngine(m_folder, "Passer", kPassingEngine, "");
            m_engineName = QStringLiteral("Passer");
        } else {
            m_engineName = QStringLiteral("Kovaldi");
        }
    }

    void TearDown() override {
        for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        PerformanceCheckCmd::SetGameCountForTesting(0);
        m_answerer.reset();
        FakeEngineGameTest::TearDown();
    }

    CgComputerPlay* Controller(int color) const { return document->engines()->Controller(color); }
    bool Running() const { return tab->ContestMode() == kModePlaying && record->clock.GetClockState() == 1; }
    bool ComputerToMove() const { return record->IsComputerPlaying(record->ToPlay()); }
    bool Over() const { return tab->Board().IsGameOver(false) || root->HasProperty(kIdRE); }

    // The first point from the upper left where Black may play without filling an eye.
    Point FreePoint() const {
        GoBoard& board = tab->Board();
        const int size = board.boardSize;
        for (int i = 0; i < size * size; ++i) {
            const Point p = MakePoint(i / size, i % size);
            if (board.IsEmpty(p) && !board.IsEye(p, 1) && board.IsLegal(p, 1)) return p;
        }
        return kNullPoint;
    }

    // The game's line: the way from the root to the current node, then on by first sons.
    std::vector<Node*> GameLine() const {
        std::vector<Node*> line;
        for (Node* node = record->CurrentNode(); node != nullptr && node != root; node = node->Father()) {
            line.insert(line.begin(), node);
        }
        for (Node* node = line.empty() ? root->FirstSon() : line.back()->FirstSon(); node != nullptr;
             node = node->FirstSon()) {
            line.push_back(node);
        }
        return line;
    }

    std::vector<std::string> LineMoves() const {
        std::vector<std::string> moves;
        for (Node* node : GameLine()) moves.push_back(DescribeNode(node));
        return moves;
    }

    // The line keeps every move it had and alternates from Black's first move; no node of
    // it holds setup stones or a colour to play. A game over may end in its scoring node.
    void ExpectSoundLine(const std::vector<std::string>& before) {
        const std::vector<std::string> after = LineMoves();
        for (int id : {kIdPL, kIdAB, kIdAW, kIdAE}) {
            EXPECT_FALSE(root->HasProperty(id)) << "property " << id << " on the root";
        }
        const std::vector<Node*> line = GameLine();
        int expected = 1;
        for (size_t i = 0; i < line.size(); ++i) {
            Node* node = line[i];
            for (int id : {kIdPL, kIdAB, kIdAW, kIdAE}) {
                EXPECT_FALSE(node->HasProperty(id)) << "property " << id << " at node " << i + 1;
            }
            if (!node->HasMove()) {
                EXPECT_TRUE(i + 1 == line.size() && Over()) << "a node without a move at " << i + 1;
                continue;
            }
            EXPECT_EQ(int(node->Move().GetPlayer()), expected) << "a move out of turn at " << i + 1;
            expected ^= 3;
        }
        ASSERT_GE(after.size(), before.size()) << "the game lost moves";
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i], before[i]) << "the move at " << i + 1 << " changed";
        }
    }

    // The engine of the side to move was asked and its answer comes.
    void ExpectComputerAnswers(const char* when) {
        SCOPED_TRACE(when);
        const int color = record->ToPlay();
        ASSERT_TRUE(Controller(color)->IsComputing()) << "the engine was not asked";
        Node* asked = record->CurrentNode();
        ASSERT_TRUE(RunUntil([&] { return record->CurrentNode() != asked || !Running(); }, 30000))
            << "the engine's answer never came";
        ASSERT_TRUE(Running()) << "the game stopped while the engine thought";
        EXPECT_EQ(record->CurrentNode()->Father(), asked);
        EXPECT_EQ(MoveColor(record->CurrentNode()), color);
    }

    // The game runs: the clock of the side to move runs; when that side is the computer's,
    // its engine answers.
    void ExpectRunning(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(record->clock.colorToMove, record->ToPlay()) << "the other side's clock runs";
        if (ComputerToMove()) ExpectComputerAnswers("the engine's turn");
        // A move the hint engine plays for the user may still be on its way.
        ASSERT_TRUE(RunUntil([&] { return !document->engines()->Play().OneMovePending(); }, 30000));
        if (Running() && ComputerToMove()) ExpectComputerAnswers("the engine's turn after the user's move");
    }

    // After a command: the game runs, or it is paused in Replay with both clocks stopped and
    // Resume Play goes on with it; or it is over by the rules.
    void ExpectRunningOrPaused(const std::vector<std::string>& before) {
        Settle();
        if (document->isClosed()) FAIL() << "the game's window closed";
        if (Over()) {
            EXPECT_FALSE(Running()) << "the clock runs in a game that is over";
            ExpectSoundLine(before);
            return;
        }
        if (tab->ContestMode() == kModePlaying && record->clock.GetClockState() == 1) {
            ASSERT_EQ(record->CurrentNode()->Root(), root) << "another game runs";
            ExpectRunning("the game runs on");
            ExpectSoundLine(before);
            return;
        }
        ASSERT_EQ(tab->ContestMode(), kReplayMode)
            << "neither running nor paused: mode " << tab->ContestMode() << ", clock " << record->clock.GetClockState();
        ASSERT_EQ(record->clock.GetClockState(), 0) << "paused with a clock running";
        ASSERT_FALSE(record->ComputerGameRunning());
        // Back to the game and to its last move, as the user goes, then Resume Play.
        for (int i = 0; i < tab->Games().Count() && record->CurrentNode()->Root() != root; ++i) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kPreviousGame));
        }
        ASSERT_EQ(record->CurrentNode()->Root(), root) << "the game is gone from the list";
        if (record->CurrentNode()->FirstSon() != nullptr) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kGoToEndOfLine));
        }
        ExpectSoundLine(before);
        if (Over()) return;
        // A game that names the built-in engine goes on when it is shown again.
        if (!Running()) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay)) << "Resume Play is not there for the paused game";
            ASSERT_TRUE(Running()) << "Resume Play did not resume";
        }
        ExpectRunning("resumed");
        ExpectSoundLine(before);
    }

    // Only the game's window stays: other documents, panels and popovers close, and the
    // messages a command left are shown and answered.
    void CloseOtherWindows() {
        if (m_answerer->Active()) {
            EXPECT_TRUE(RunUntil([] { return CountAlerts() == 0 && VisibleMessageBox() == nullptr; }, 20000))
                << "a message stays unanswered";
        }
        if (CgPopovers* popovers = CgPopovers::popovers()) popovers->dismissPopoverAnimated(false);
        QWidget* ours = document != nullptr ? document->documentWindow() : nullptr;
        for (KovaldiDocument* other : controller().documents()) {
            if (other == document) continue;
            other->setDirty(false);
            if (QWidget* window = other->documentWindow()) window->close();
        }
        Settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != ours && widget->isVisible() && qobject_cast<QMessageBox*>(widget) == nullptr) widget->close();
        }
        Settle();
        if (ours != nullptr) QApplication::setActiveWindow(ours);
        Settle();
    }

    // A new game against the engine, with Black's first move answered.
    void StartGame() {
        if (document != nullptr) {
            document->setDirty(false);
            if (QWidget* window = document->documentWindow()) window->close();
            Settle();
        }
        // The sheet of this new game is answered with OK.
        const bool answering = m_answerer->Active();
        m_answerer->SetActive(false);
        document = NewGameAgainst(m_engineName, kLines);
        m_answerer->SetActive(answering);
        ASSERT_NE(document, nullptr);
        for (int player : {0, 1, 2}) Controller(player)->SetSearch(ThinkingEngine);
        tab = document->tab();
        record = &tab->Record();
        root = record->CurrentNode()->Root();
        ASSERT_EQ(tab->ContestMode(), kModePlaying);
        Click(document, FreePoint());
        ASSERT_TRUE(Running());
        ExpectComputerAnswers("Black's first move");
    }

    // The game runs with the computer playing White, on Black's turn, the mouse playing
    // stones; a new game when the last one is over or full.
    void ReadyForPlayersTurn() {
        CloseOtherWindows();
        if (document == nullptr || document->isClosed() || Over() || !Running() || FreePoint() == kNullPoint) {
            StartGame();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(delegate().activeDocument(), document)
            << "the active window: "
            << (QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->metaObject()->className() : "none")
            << ", modal: "
            << (QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget()->metaObject()->className()
                                                             : "none");
        if (!record->IsComputerPlaying(2) || record->IsComputerPlaying(1)) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhiteOnly));
            ASSERT_TRUE(Running());
            if (ComputerToMove()) ExpectComputerAnswers("White given back to the engine");
        }
        ASSERT_TRUE(Running());
        ASSERT_EQ(record->ToPlay(), 1);
        if (!IsPlayMouseMode(tab->MouseMode())) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kBlackToPlay));
        }
        if (FreePoint() == kNullPoint) StartGame();
    }

    // Black's move: the computer thinks about White's answer.
    void ReadyForEnginesTurn() {
        ReadyForPlayersTurn();
        if (HasFatalFailure()) return;
        Node* before = record->CurrentNode();
        Click(document, FreePoint());
        ASSERT_EQ(record->CurrentNode()->Father(), before) << "Black's click played nothing";
        ASSERT_EQ(record->ToPlay(), 2);
        ASSERT_TRUE(Controller(2)->IsComputing()) << "the engine does not think";
    }
    void ReadyFor(bool enginesTurn) {
        if (enginesTurn) {
            ReadyForEnginesTurn();
        } else {
            ReadyForPlayersTurn();
        }
    }

    // The id chosen as the user chooses it: its menu item when it has one (greyed, it does
    // nothing), else as the panels' buttons perform it.
    void Choose(int id) {
        if (QAction* item = MenuItem(id)) {
            delegate().validateAllMenuItems();
            if (item->isEnabled()) item->trigger();
            return;
        }
        UserInterface::Default()->PerformCommandId(id, tab, false);
    }

    void RunCommand(int id, bool enginesTurn) {
        ReadyFor(enginesTurn);
        if (HasFatalFailure()) return;
        const std::vector<std::string> before = LineMoves();
        // The quit and close questions must have changes to ask about, and Paste a game.
        document->setDirty(true);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(kCopiedGame));
        if (enginesTurn) {
            ASSERT_EQ(record->ToPlay(), 2) << "the engine's answer came before the command";
        }
        Choose(id);
        Settle();
        CloseOtherWindows();
        ExpectRunningOrPaused(before);
        // An error report names a source file and its line: "file.cpp(12) ...".
        for (const std::string& text : m_answerer->TakeTexts()) {
            EXPECT_TRUE(text.find(".cpp(") == std::string::npos && text.find(".h(") == std::string::npos)
                << "an error was reported: " << text;
        }
    }

    TempFolder m_folder;
    QString m_engineName;
    CancelledPanels m_panels;
    SweepLinkCatcher m_links;
    std::unique_ptr<ModalAnswerer> m_answerer;
    KovaldiDocument* document = nullptr;
    GamesTab* tab = nullptr;
    GameContest* record = nullptr;
    Node* root = nullptr;
};

TEST_P(ComputerGameCommandSweepTest, NoCommandMovesTheGameOutOfTurnOrStallsIt) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    const std::vector<int> ids = SweptIds(dynamic_cast<KovaldiWindow*>(document->documentWindow())->toolbarActions());
    for (size_t i = size_t(GetParam().part); i < ids.size(); i += kParts) {
        const int id = ids[i];
        for (bool enginesTurn : {false, true}) {
            SCOPED_TRACE("id " + std::to_string(id) + " \"" + GetLangText(id).c_str() + "\" " +
                         (enginesTurn ? "while the engine thinks" : "on the player's turn"));
            RunCommand(id, enginesTurn);
            if (HasFatalFailure()) return;
        }
    }
    // The messages still waiting are shown and answered before the windows close.
    ASSERT_TRUE(RunUntil([] { return CountAlerts() == 0; }, 20000));
    if (document != nullptr && !document->isClosed()) record->StopClock();
}

// The keys of the issue's faults, pressed as the user presses them: Opponent to Play and
// the two setup modes, on the player's turn and while the computer thinks. None of them
// does anything while the game runs: the turn stays, no stone is set up, the computer
// answers, and the player's next click plays the player's stone.
class ComputerGameKeysTest : public ComputerGameCommandSweepTest {};

TEST_P(ComputerGameKeysTest, ColourToPlayAndSetupKeysDoNothingWhileTheGameRuns) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    // Every message here is one the test expects.
    m_answerer->SetActive(false);
    constexpr int kTextComputersTurn = 6780;
    const int keys[] = {4247, 4271, 4272};  // Opponent to Play, Set Up Black and White Stones
    for (int id : keys) {
        for (bool enginesTurn : {false, true}) {
            SCOPED_TRACE(std::string(GetLangText(id).c_str()) + (enginesTurn ? ", the engine's turn" : ", the player's turn"));
            ReadyFor(enginesTurn);
            if (HasFatalFailure()) return;
            const std::vector<std::string> before = LineMoves();
            Node* node = record->CurrentNode();
            const int toPlay = record->ToPlay();
            QWidget* window = document->documentWindow();
            const QKeySequence key = MacMenu::keySequenceForCommand(id);
            ASSERT_FALSE(key.isEmpty());
            delegate().validateAllMenuItems();
            EXPECT_FALSE(MenuItem(id)->isEnabled()) << "the item is not greyed";
            QTest::keySequence(window, key);
            EXPECT_EQ(record->CurrentNode(), node);
            EXPECT_EQ(record->ToPlay(), toPlay) << "the key changed whose turn it is";
            EXPECT_TRUE(IsPlayMouseMode(tab->MouseMode())) << "the board left playing stones";
            EXPECT_TRUE(Running());
            EXPECT_EQ(record->clock.colorToMove, toPlay);
            if (enginesTurn) {
                // A click in the computer's turn is told to wait, and plays nothing.
                Click(document, FreePoint());
                EXPECT_EQ(record->CurrentNode(), node);
                Settle();
                TakeExpectedAlerts({kTextComputersTurn}, ShownMessage::kAnswerDefault);
                ExpectComputerAnswers("after the key");
            }
            if (HasFatalFailure()) return;
            Node* answered = record->CurrentNode();
            const Point p = FreePoint();
            Click(document, p);
            ASSERT_EQ(record->CurrentNode()->Father(), answered) << "the player's click played nothing";
            EXPECT_EQ(record->CurrentNode()->MovePoint(), p);
            EXPECT_EQ(MoveColor(record->CurrentNode()), 1);
            ExpectSoundLine(before);
            ExpectComputerAnswers("after the player's move");
            Settle();
            TakeExpectedAlerts({});
        }
    }
    record->StopClock();
}

// A search typed into the games list's field that no game of the window matches takes the
// game from the board: it pauses there, its clocks stopped, instead of running on unseen.
TEST_P(ComputerGameKeysTest, ASearchThatHidesTheGamePausesIt) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    for (bool enginesTurn : {false, true}) {
        SCOPED_TRACE(enginesTurn ? "the engine's turn" : "the player's turn");
        ReadyFor(enginesTurn);
        if (HasFatalFailure()) return;
        QLineEdit* field = document->gamesWithBoard()->searchBar()->searchField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Nobody Of That Name"));
        Settle();
        EXPECT_EQ(tab->Games().VisibleCount(), 0);
        EXPECT_EQ(tab->ContestMode(), kReplayMode) << "the hidden game is still played";
        EXPECT_EQ(record->clock.GetClockState(), 0) << "the clock runs for a game nobody sees";
        EXPECT_FALSE(Controller(2)->IsComputing());
        EXPECT_TRUE(RunUntil([&] { return !document->engines()->ClockTicking(); }, 5000)) << "the clock still ticks";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ComputerGameKeysTest,
                         testing::Values(SweepPart{Engine::kBuiltIn, 0}, SweepPart{Engine::kGtp, 0}),
                         [](const testing::TestParamInfo<SweepPart>& info) {
                             return std::string(info.param.engine == Engine::kBuiltIn ? "BuiltIn" : "Gtp");
                         });

std::vector<SweepPart> AllParts() {
    std::vector<SweepPart> parts;
    for (Engine engine : {Engine::kBuiltIn, Engine::kGtp}) {
        for (int part = 0; part < kParts; ++part) parts.push_back({engine, part});
    }
    return parts;
}

INSTANTIATE_TEST_SUITE_P(Engines, ComputerGameCommandSweepTest, testing::ValuesIn(AllParts()), PartName);

}  // namespace

#include "computer_game_command_sweep_test.moc"
