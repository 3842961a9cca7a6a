// Every command a menu item, a key, a toolbar or panel button reaches (the command
// factory's table and the items the windows handle themselves), chosen in a game against
// the computer as the user chooses it: once on the player's turn and once while the
// computer thinks, against the built-in engine (only its search stood in, by one that
// thinks a set time) and against a GTP engine (a script that answers after a set time).
// The commands that act on a point of the board get one. The game is set up with File ▸
// New Game and played with clicks, on the document's own timer. Windows, sheets and
// questions that a command brings up are cancelled, or answered where OK is all they
// offer; Resign's question is also answered with Resign, once on each turn.
//
// An id is greyed exactly when the table of ids greyed while the game runs says so. After
// each command the player clicks an empty point once, and either the game runs on (the
// clock of the side to move runs, the engine is asked when it is its turn and its answer
// comes) or it is paused where the user sees it (Replay, both clocks stopped) and Play ▸
// Resume Play goes on with it, and the player's next click plays on. Either way the game's
// line keeps every move it had and alternates from Black's first move, with no setup
// stones and no colour to play written into it.
//
// Every id is also chosen in the game stopped on the engine's turn (paused while it thinks,
// paused at an earlier move, or counted with Done), and the player clicks an empty point
// after it: neither puts a move (a stone, a pass, a resignation) or a setup stone of the
// engine's colour into the game.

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
#include <cstdio>
#include <map>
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
#include "app/mg_board_view.h"
#include "app/mg_new_game_sheet.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/command_factory.h"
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
#include "record/record_test_support.h"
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
// A wait this long only fails a test that hangs, also on a loaded machine.
constexpr int kHungMs = 120000;
// The library's joseki commands want a large board, those of the whole board nineteen lines.
constexpr int kLines = 19;
constexpr int kParts = 4;

constexpr int kBlackToPlay = 4081;
constexpr int kResignQuestion = 4083;
constexpr int kGoToEndOfLine = 4092;
constexpr int kBackThroughVisited = 4331;
constexpr int kForwardThroughVisited = 4332;
constexpr int kPreviousGame = 4385;
constexpr int kComputerPlaysWhiteOnly = 4255;
constexpr int kReplayMode = 2;
constexpr int kTextResignQuestion = 545;
constexpr int kPlayPass = 4080;
constexpr int kStopThinking = 4084;
constexpr int kPreviousMove = 4089;
constexpr int kPlayDone = 4627;
constexpr int kWhiteToPlay = 4082;
constexpr int kReplayModeItem = 3465;
constexpr int kTextComputersTurn = 6780;

// Which turns of a running game an id is greyed on.
enum Turns : int { kOnPlayersTurn = 1, kOnEnginesTurn = 2, kOnBothTurns = 3 };
struct GreyedId {
    int id;
    Turns turns;
};

// The ids greyed while a game against the computer runs (the computer playing White, a
// game of a few moves on an untitled document): every other id can be chosen on either
// turn. They change the position or whose turn it is, or need what the game does not have
// then (a son to go to, a move to take back, the player's turn to pass in, a count, marks
// to delete, a file to revert to), or belong to other kinds of tab (problems, books, the
// library) or to a text field with the focus.
const GreyedId kGreyedWhileTheGameRuns[] = {
    {17, kOnBothTurns},  // AnnotatedGamesCmd
    {18, kOnBothTurns},  // AnnotatedGamesCmd
    {79, kOnBothTurns},  // Random Game
    {304, kOnBothTurns},  // AnnotatedGamesCmd
    {321, kOnBothTurns},  // BookFontSizeCmd
    {356, kOnBothTurns},  // LumerixCmd
    {1753, kOnBothTurns},  // Delete Variations Below
    {1754, kOnBothTurns},  // Delete Other Variations
    {3208, kOnBothTurns},  // Problems
    {3210, kOnBothTurns},  // Joseki Matching
    {4031, kOnBothTurns},  // Customize Toolbar...
    {4047, kOnBothTurns},  // Markup
    {4071, kOnEnginesTurn},  // PlayPassCmd
    {4073, kOnBothTurns},  // Delete Move
    {4074, kOnBothTurns},  // Insert One Move
    {4075, kOnBothTurns},  // Insert Two Moves
    {4077, kOnBothTurns},  // Make Main Line Up to Root
    {4079, kOnBothTurns},  // Resume Play
    {4080, kOnEnginesTurn},  // Pass
    {4081, kOnEnginesTurn},  // Black to Play
    {4082, kOnPlayersTurn},  // White to Play
    {4086, kOnBothTurns},  // End of Main Line
    {4088, kOnBothTurns},  // Back to Main Line
    {4090, kOnBothTurns},  // Next Move
    {4091, kOnBothTurns},  // Next Choice
    {4092, kOnBothTurns},  // End of Line
    {4093, kOnBothTurns},  // Main Line Departure
    {4094, kOnBothTurns},  // Previous Variation
    {4095, kOnBothTurns},  // Next Variation
    {4099, kOnBothTurns},  // Ten Moves Forward
    {4145, kOnBothTurns},  // DeleteLastMoveCmd
    {4153, kOnBothTurns},  // Analyze Position
    {4154, kOnEnginesTurn},  // PlayOneMoveCmd
    {4171, kOnBothTurns},  // Delete All Marks
    {4199, kOnBothTurns},  // Rotate Left
    {4200, kOnBothTurns},  // Rotate Right
    {4201, kOnBothTurns},  // Flip Horizontally
    {4202, kOnBothTurns},  // Flip Vertically
    {4203, kOnBothTurns},  // Rotate 180 Degrees
    {4229, kOnBothTurns},  // Insert Variation Diagram
    {4230, kOnBothTurns},  // New Diagram
    {4231, kOnBothTurns},  // Start Diagram One Move Earlier
    {4232, kOnBothTurns},  // Start Diagram One Move Later
    {4233, kOnBothTurns},  // End Diagram One Move Earlier
    {4234, kOnBothTurns},  // End Diagram One Move Later
    {4237, kOnBothTurns},  // FindAllGamesCmd
    {4241, kOnBothTurns},  // AnalyzePositionCmd
    {4247, kOnBothTurns},  // Opponent to Play
    {4250, kOnBothTurns},  // Revert to Saved
    {4264, kOnBothTurns},  // Make Main Line
    {4265, kOnBothTurns},  // Delete Node and Below
    {4271, kOnBothTurns},  // Set Up Black Stones
    {4272, kOnBothTurns},  // Set Up White Stones
    {4284, kOnBothTurns},  // DeleteLabelsCmd
    {4307, kOnBothTurns},  // Guess Moves
    {4312, kOnBothTurns},  // GameModeCmd
    {4330, kOnBothTurns},  // GuessMoveHintCmd
    {4332, kOnBothTurns},  // Forward
    {4339, kOnBothTurns},  // AnalyzePositionCmd
    {4342, kOnBothTurns},  // ScoringDoneCmd
    {4354, kOnBothTurns},  // PrevProblemCmd
    {4355, kOnBothTurns},  // NextProblemCmd
    {4356, kOnBothTurns},  // StartOfProblemCmd
    {4357, kOnBothTurns},  // BackToChoiceCmd
    {4358, kOnBothTurns},  // Switch Colors
    {4359, kOnBothTurns},  // ReplaySolutionCmd
    {4365, kOnBothTurns},  // SolveProblemsCmd
    {4367, kOnBothTurns},  // SolveProblemsCmd
    {4368, kOnBothTurns},  // Delete All Area Marks
    {4385, kOnBothTurns},  // Previous Game
    {4386, kOnBothTurns},  // Next Game
    {4421, kOnBothTurns},  // Insert Node Above
    {4422, kOnBothTurns},  // Insert Node Beside
    {4423, kOnBothTurns},  // Insert Node Below
    {4425, kOnBothTurns},  // GameModeCmd
    {4426, kOnBothTurns},  // LibraryJosekiCmd
    {4427, kOnBothTurns},  // GameModeCmd
    {4430, kOnBothTurns},  // GameModeCmd
    {4433, kOnBothTurns},  // Guess Next Move
    {4437, kOnBothTurns},  // Delete Game
    {4489, kOnBothTurns},  // LibraryJosekiCmd
    {4490, kOnBothTurns},  // LibraryJosekiCmd
    {4491, kOnBothTurns},  // LibraryJosekiCmd
    {4492, kOnBothTurns},  // LibraryJosekiCmd
    {4493, kOnBothTurns},  // LibraryJosekiCmd
    {4498, kOnBothTurns},  // LibraryJosekiCmd
    {4500, kOnBothTurns},  // ClearSelectedCmd
    {4503, kOnBothTurns},  // Joseki Library
    {4504, kOnBothTurns},  // Joseki Library Around Last Move
    {4627, kOnBothTurns},  // Done
    {4628, kOnBothTurns},  // Undo Scoring
    {4629, kOnBothTurns},  // PlayingUndoCmd
    {4815, kOnBothTurns},  // ExportBookDlgCmd
    {4881, kOnBothTurns},  // LibraryJosekiCmd
    {4882, kOnBothTurns},  // LibraryJosekiCmd
    {4883, kOnBothTurns},  // LibraryJosekiCmd
    {4884, kOnBothTurns},  // LibraryJosekiCmd
    {4919, kOnBothTurns},  // Undo
    {4920, kOnBothTurns},  // Redo
    {4921, kOnBothTurns},  // Cut
    {4922, kOnBothTurns},  // Copy
    {4926, kOnBothTurns},  // Select All
};

// Held, the engines think on until the test lets them answer: the player's click after a
// command chosen while the engine thinks comes while it still thinks.
std::atomic<bool> gHoldAnswers{false};
// How many stand-in searches are under way.
std::atomic<int> gSearches{0};

// The engine thinks the set time (as long as it is not cancelled, and while answers are
// held) and answers the first legal point from the lower right that is no eye of its own,
// or a pass.
int ThinkingEngine(GoBoard& board, int, Territory*, AbortController* abort) {
    ++gSearches;
    struct Done {
        ~Done() { --gSearches; }
    } done;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kThinkMSec);
    while (std::chrono::steady_clock::now() < end || gHoldAnswers.load()) {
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

// The built-in engine passing at once, or once its answers are let go.
int PassingSearch(GoBoard& board, int, Territory*, AbortController* abort) {
    ++gSearches;
    while (gHoldAnswers.load() && (abort == nullptr || !abort->IsAborted())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    --gSearches;
    return (board.toPlay << 10) | kPass;
}

// A GTP engine that answers every move after the set time with a pass, and not before
// the file of the path it is given is gone (the answers held).
std::string PassingEngine(const std::string& hold) {
    return R"sh(#!/bin/sh
while read -r id cmd rest; do
  case "$cmd" in
    name) printf '=%s Passer\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s false\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove) sleep 0.12; while [ -e ')sh" + hold + R"sh(' ]; do sleep 0.02; done; printf '=%s pass\n\n' "$id" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";
}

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
// cancelled (Resign's answered with Resign when asked to), a message that offers only OK
// gets OK, the New Game sheet and any other dialog are cancelled. The texts of the
// messages are kept.
class ModalAnswerer {
public:
    ModalAnswerer() {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Answer(); });
        m_poll.start(15);
    }
    void SetActive(bool active) { m_active = active; }
    bool Active() const { return m_active; }
    void ResignAtTheQuestion(bool resign) { m_resign = resign; }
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
            if (m_resign && box->text().contains(QStringFromString8(GetLangText(kTextResignQuestion)))) {
                m_resign = false;
                for (QAbstractButton* button : box->buttons()) {
                    if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                        button->click();
                        return;
                    }
                }
                ADD_FAILURE() << "Resign's question offers no answer that resigns";
            }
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
    bool m_resign = false;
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
            ListEngine(m_folder, "Passer", PassingEngine(m_folder.File("hold")).c_str(), "");
            m_engineName = QStringLiteral("Passer");
        } else {
            m_engineName = QStringLiteral("Kovaldi");
        }
    }

    void TearDown() override {
        ReleaseAnswers();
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

    // The engines' answers held, or let go.
    void HoldAnswers() {
        gHoldAnswers = true;
        m_folder.Write("hold", "");
    }
    void ReleaseAnswers() {
        gHoldAnswers = false;
        std::remove(m_folder.File("hold").c_str());
    }

    // The engine of the side to move was asked and its answer comes.
    void ExpectComputerAnswers(const char* when) {
        SCOPED_TRACE(when);
        ReleaseAnswers();
        const int color = record->ToPlay();
        ASSERT_TRUE(Controller(color)->IsComputing()) << "the engine was not asked";
        Node* asked = record->CurrentNode();
        ASSERT_TRUE(RunUntil([&] { return record->CurrentNode() != asked || !Running(); }, kHungMs))
            << "the engine's answer never came; searches under way: " << gSearches.load()
            << ", the engine asked: " << Controller(color)->IsComputing();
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
        ASSERT_TRUE(RunUntil([&] { return !document->engines()->Play().OneMovePending(); }, kHungMs));
        if (Running() && ComputerToMove()) ExpectComputerAnswers("the engine's turn after the user's move");
    }

    // After a command: the game runs, or it is paused in Replay with both clocks stopped and
    // Resume Play goes on with it (then resumed is set); or it is over by the rules.
    void ExpectRunningOrPaused(const std::vector<std::string>& before, bool* resumed = nullptr) {
        if (resumed != nullptr) *resumed = false;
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
        if (resumed != nullptr) *resumed = true;
    }

    // The messages the answerer answered since it was last asked, waited for until every
    // message queued is shown and answered.
    std::vector<std::string> AnsweredTexts() {
        EXPECT_TRUE(RunUntil([] { return CountAlerts() == 0 && VisibleMessageBox() == nullptr; }, kHungMs))
            << "a message stays unanswered";
        return m_answerer->TakeTexts();
    }

    // A plain click on an empty point, as the player clicks in a running game: on the
    // player's turn with the mouse on the stones it plays the player's stone there; while
    // the engine thinks it plays nothing and is told to wait; with a tool on (the marks,
    // say) it plays nothing and nothing is said. Never a box about anything else.
    void ClickAsThePlayer(const char* when) {
        SCOPED_TRACE(when);
        if (document->isClosed() || Over() || !Running()) return;
        const Point p = FreePoint();
        if (p == kNullPoint) return;
        const int toPlay = record->ToPlay();
        const bool thinks = ComputerToMove();
        if (thinks) ASSERT_TRUE(Controller(toPlay)->IsComputing()) << "the engine is not asked";
        const bool stones = IsPlayMouseMode(tab->MouseMode());
        Node* node = record->CurrentNode();
        Click(document, p);
        Settle();
        const std::vector<std::string> texts = AnsweredTexts();
        std::vector<std::string> expected;
        if (thinks) {
            // The engine's answer may have come since; nothing else.
            for (Node* after = record->CurrentNode(); after != nullptr && after != node; after = after->Father()) {
                EXPECT_NE(MoveColor(after), toPlay ^ 3) << "a click while the engine thinks played";
            }
            if (stones) expected.push_back(GetLangText(kTextComputersTurn).c_str());
        } else if (stones) {
            // The engine may have answered since.
            Node* played = record->CurrentNode();
            while (played != nullptr && played->Father() != node) played = played->Father();
            ASSERT_NE(played, nullptr) << "the player's click played nothing";
            EXPECT_EQ(played->MovePoint(), p);
            EXPECT_EQ(MoveColor(played), toPlay);
        } else {
            EXPECT_EQ(record->CurrentNode(), node) << "a click with mouse mode " << tab->MouseMode() << " played";
        }
        ASSERT_EQ(texts.size(), expected.size()) << "what the click brought up: " << Joined(texts);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_NE(texts[i].find(expected[i]), std::string::npos) << "the click brought up: " << texts[i];
        }
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string joined;
        for (const std::string& text : texts) joined += "\"" + text + "\" ";
        return joined.empty() ? "nothing" : joined;
    }

    // Only the game's window stays: other documents, panels and popovers close, and the
    // messages a command left are shown and answered.
    void CloseOtherWindows() {
        if (m_answerer->Active()) {
            EXPECT_TRUE(RunUntil([] { return CountAlerts() == 0 && VisibleMessageBox() == nullptr; }, kHungMs))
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
        ReleaseAnswers();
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

    // Black's move: the computer thinks about White's answer, and goes on thinking until the
    // test waits for its answer.
    void ReadyForEnginesTurn() {
        ReadyForPlayersTurn();
        if (HasFatalFailure()) return;
        Node* before = record->CurrentNode();
        HoldAnswers();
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

    // Whether the id can be chosen now: its menu item is enabled, else its command is.
    bool Enabled(int id) {
        if (QAction* item = MenuItem(id)) {
            delegate().validateAllMenuItems();
            return item->isEnabled();
        }
        return UserInterface::Default()->IsCommandIdEnabled(id, tab, false, nullptr);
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

    // The point a command that acts on a point gets: an empty one where it plays a stone,
    // else the player's last stone (the move it marks, labels or goes to).
    Point PointFor(const CommandIdRow& row) const {
        if (row.cls == CommandClass::PlayMoveCmd) return FreePoint();
        for (Node* node = record->CurrentNode(); node != nullptr; node = node->Father()) {
            if (MoveColor(node) == 1 && !IsSpecialPoint(node->MovePoint()) &&
                tab->Board().GetColor(node->MovePoint()) == 1) {
                return node->MovePoint();
            }
        }
        return kNullPoint;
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
        // A command of a point of the board gets it through the factory's context point, as a
        // menu over that point would give it; the board's own clicks with their keys, which
        // reach the same commands, are tried in the clicks test of games against the computer.
        const CommandIdRow* row = FindCommandIdRow(id);
        const bool takesPoint = row != nullptr && TakesPoint(*row);
        if (takesPoint) {
            const Point p = PointFor(*row);
            ASSERT_NE(p, kNullPoint);
            SetContextPoint(1, p, 0);
        }
        const bool greyed = !Enabled(id);
        EXPECT_EQ(greyed, MustBeGreyed(id, enginesTurn)) << (greyed ? "greyed" : "can be chosen");
        Choose(id);
        Settle();
        if (takesPoint) ClearContextPoint();
        CloseOtherWindows();
        ExpectNoErrorReported(m_answerer->TakeTexts());
        ClickAsThePlayer("the player's click after the command");
        ReleaseAnswers();
        if (HasFatalFailure()) return;
        bool resumed = false;
        ExpectRunningOrPaused(before, &resumed);
        if (HasFatalFailure() || !resumed) return;
        ClickAsThePlayer("the player's click after Resume Play");
        if (HasFatalFailure()) return;
        if (!Over()) ExpectRunning("after the player's click");
        ExpectSoundLine(before);
    }

    static bool TakesPoint(const CommandIdRow& row) {
        for (int i = 0; i < row.argCount; ++i) {
            if (row.args[i].kind == CommandArgKind::kContextPoint) return true;
        }
        return false;
    }

    static bool MustBeGreyed(int id, bool enginesTurn) {
        for (const GreyedId& greyed : kGreyedWhileTheGameRuns) {
            if (greyed.id == id) return (greyed.turns & (enginesTurn ? kOnEnginesTurn : kOnPlayersTurn)) != 0;
        }
        return false;
    }

    // An error report names a source file and its line: "file.cpp(12) ...".
    static void ExpectNoErrorReported(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            EXPECT_TRUE(text.find(".cpp(") == std::string::npos && text.find(".h(") == std::string::npos)
                << "an error was reported: " << text;
        }
    }

    // Resign's question answered with Resign: the game is over, the player's resignation its
    // result, the engine stopped and its late answer dropped.
    void Resign(bool enginesTurn) {
        SCOPED_TRACE(enginesTurn ? "Resign while the engine thinks" : "Resign on the player's turn");
        ReadyFor(enginesTurn);
        if (HasFatalFailure()) return;
        const std::vector<std::string> before = LineMoves();
        m_answerer->ResignAtTheQuestion(true);
        Choose(kResignQuestion);
        Settle();
        ExpectNoErrorReported(AnsweredTexts());
        m_answerer->ResignAtTheQuestion(false);
        Node* resigned = record->CurrentNode();
        EXPECT_TRUE(resigned->HasMove() && resigned->MovePoint() == kResign) << "no resignation in the game";
        EXPECT_EQ(MoveColor(resigned), 1) << "the resignation is not the player's";
        EXPECT_EQ(StringOf(root, kIdRE), "W+R");
        EXPECT_TRUE(Over());
        EXPECT_FALSE(Running());
        EXPECT_EQ(tab->ContestMode(), kReplayMode);
        EXPECT_FALSE(Controller(2)->IsComputing()) << "the engine still thinks";
        // Let go, the engine's late answer has nothing to go to: the search has returned, or
        // the engine's process has ended, and whatever it posted has been handled.
        ReleaseAnswers();
        if (GetParam().engine == Engine::kBuiltIn) {
            EXPECT_TRUE(RunUntil([] { return gSearches.load() == 0; }, kHungMs)) << "the search goes on";
        } else {
            EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, kHungMs)) << "the engine's process goes on";
        }
        Settle();
        EXPECT_EQ(record->CurrentNode(), resigned) << "a move came after the resignation";
        EXPECT_EQ(resigned->FirstSon(), nullptr) << "a move came after the resignation";
        EXPECT_EQ(StringOf(root, kIdRE), "W+R");
        std::vector<std::string> after = LineMoves();
        ASSERT_EQ(after.size(), before.size() + 1);
        after.pop_back();
        EXPECT_EQ(after, before);
    }
    // ----- The game stopped on the engine's turn -----

    enum class Stopped { kPausedWhileItThinks, kPausedAtAnEarlierMove, kCounted };
    static const char* Named(Stopped how) {
        switch (how) {
            case Stopped::kPausedWhileItThinks: return "paused while the engine thinks";
            case Stopped::kPausedAtAnEarlierMove: return "paused at an earlier move";
            case Stopped::kCounted: return "counted with Done";
        }
        return "";
    }

    // Each node's move colour (a stone, a pass, a resignation) and setup stones of each colour.
    struct NodeStones {
        int move = 0;
        int stones[3] = {0, 0, 0};
    };
    using GameStones = std::map<const Node*, NodeStones>;
    static void CollectStones(Node* node, GameStones& out) {
        NodeStones& stones = out[node];
        stones.move = MoveColor(node);
        for (int color : {1, 2}) {
            PointSet added;
            node->GetPointSet(color == 1 ? kIdAB : kIdAW, added);
            stones.stones[color] = added.Count();
        }
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) CollectStones(son, out);
    }
    static GameStones StonesOf(Node* root) {
        GameStones stones;
        CollectStones(root, stones);
        return stones;
    }
    // The game is still in the window's list (the list followed, not the game: it may be gone).
    bool GameListed() const {
        if (document == nullptr || document->isClosed()) return false;
        for (int i = 0; i < tab->Games().Count(); ++i) {
            const Node* entry = tab->Games().At(i);
            if (entry != nullptr && entry->Root() == root) return true;
        }
        return false;
    }
    // The messages queued and not yet shown, taken out: their texts.
    static std::vector<std::string> TakeQueuedMessages() {
        std::vector<std::string> texts;
        PendingAlert alert;
        while (GetFirstAlert(alert) && !alert.shown) {
            texts.push_back(std::string(GetLangText(alert.textId).c_str()) + alert.text.c_str());
            RemoveAlert(alert.id);
        }
        return texts;
    }
    // The game's tree as far as whose move and which stones go: each node's move and setup
    // stones, and its sons in brackets; marks, comments and times left out.
    static void AppendMoves(Node* node, std::string& out) {
        out += DescribeNode(node);
        for (int id : {kIdAB, kIdAW, kIdAE, kIdPL}) {
            if (node->HasProperty(id)) out += " " + std::to_string(id);
        }
        out += ";";
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
            out += "(";
            AppendMoves(son, out);
            out += ")";
        }
    }
    // What a command may have changed of the stopped game.
    struct StoppedGame {
        Node* node = nullptr;
        std::string moves;
        int mode = 0;
        int clock = 0;
        bool inPlay = false;
        bool result = false;
        bool operator==(const StoppedGame&) const = default;
    };
    StoppedGame StoppedGameNow() const {
        std::string moves;
        AppendMoves(root, moves);
        return {record->CurrentNode(), moves, tab->ContestMode(), record->clock.GetClockState(),
                record->GamesInPlay().Contains(root), root->HasProperty(kIdRE)};
    }

    // A new game stopped on the engine's turn: Stop Thinking while the engine thinks over
    // Black's second move; Black's two moves answered, then a step back to the second (the
    // game paused there, its answer after it); or the engine's pass after Black's second
    // move, Black's pass and Done. The engines' answers are held from then on.
    void StopAGame(Stopped how) {
        ReleaseAnswers();
        CloseOtherWindows();
        StartGame();
        if (HasFatalFailure()) return;
        if (how == Stopped::kCounted) Controller(2)->SetSearch(PassingSearch);
        if (how == Stopped::kPausedWhileItThinks) HoldAnswers();
        Click(document, FreePoint());
        if (how == Stopped::kPausedWhileItThinks) {
            ASSERT_TRUE(Controller(2)->IsComputing()) << "the engine does not think";
            ASSERT_TRUE(ChooseMenuItemIn(document, kStopThinking));
        } else {
            ExpectComputerAnswers("Black's second move");
        }
        if (HasFatalFailure()) return;
        if (how == Stopped::kCounted) {
            ASSERT_EQ(record->CurrentNode()->MovePoint(), kPass);
            ASSERT_TRUE(ChooseMenuItemIn(document, kPlayPass));
            ASSERT_EQ(tab->ContestMode(), kModeAnalysis) << "no count after the passes";
            ASSERT_TRUE(ChooseMenuItemIn(document, kPlayDone));
            ASSERT_TRUE(root->HasProperty(kIdRE));
        } else if (how == Stopped::kPausedAtAnEarlierMove) {
            ASSERT_TRUE(ChooseMenuItemIn(document, kPreviousMove));
            ASSERT_NE(record->CurrentNode()->FirstSon(), nullptr);
        }
        ASSERT_EQ(tab->ContestMode(), kReplayMode);
        ASSERT_EQ(record->ToPlay(), 2);
        HoldAnswers();
        m_stopped = StoppedGameNow();
    }

    // The id chosen in the stopped game, then the player's click on an empty point: no move
    // or setup stone of the engine's colour comes into the game, also from what an engine
    // was asked for meanwhile, unless the game runs again (its engine's move is then its own:
    // the game is paused again first). A command that changed the game leaves a new one for
    // the next.
    void RunCommandInStoppedGame(int id, Stopped how) {
        // A mode or a tool left on from the last id goes as the user leaves it: View ▸ Mode ▸
        // Replay, and the colour on turn for the mouse.
        if (GameListed() && tab->ContestMode() != kReplayMode) ChooseMenuItemIn(document, kReplayModeItem);
        if (GameListed() && !IsPlayMouseMode(tab->MouseMode()) && record->ToPlay() == 2) {
            ChooseMenuItemIn(document, kWhiteToPlay);
        }
        if (!GameListed() || StoppedGameNow() != m_stopped) {
            StopAGame(how);
            if (HasFatalFailure()) return;
        }
        // A greyed id does nothing: the click after it is the plain click tried first.
        if (id != 0 && !Enabled(id)) return;
        const GameStones before = StonesOf(root);
        document->setDirty(true);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(kCopiedGame));
        const CommandIdRow* row = FindCommandIdRow(id);
        const bool takesPoint = row != nullptr && TakesPoint(*row);
        if (takesPoint) SetContextPoint(1, PointFor(*row), 0);
        m_answerer->ResignAtTheQuestion(id == kResignQuestion);
        if (id != 0) Choose(id);
        Settle();
        if (takesPoint) ClearContextPoint();
        CloseOtherWindows();
        m_answerer->ResignAtTheQuestion(false);
        if (GameListed() && FreePoint() != kNullPoint) {
            Click(document, FreePoint());
            // Why the click plays nothing is told; taken before it is shown, as no box need
            // come up for it here.
            ExpectNoErrorReported(TakeQueuedMessages());
            Settle();
            CloseOtherWindows();
        }
        ExpectNoErrorReported(m_answerer->TakeTexts());
        if (!GameListed()) return;
        if (Running()) ASSERT_TRUE(ChooseMenuItemIn(document, kStopThinking));
        // A game given back to play that has nothing to play (over) is left for Replay too.
        if (tab->ContestMode() == kModePlaying) ASSERT_TRUE(ChooseMenuItemIn(document, kReplayModeItem));
        ReleaseAnswers();
        EXPECT_TRUE(RunUntil([&] { return !document->engines()->Play().OneMovePending(); }, kHungMs));
        Settle();
        HoldAnswers();
        if (!GameListed()) return;
        // White stays the engine's, unless the id was one of Play ▸ Computer Plays: then the
        // colours the computer plays now are, as the menu checks them.
        const bool shown = record->CurrentNode()->Root() == root;
        const bool handsColours = row != nullptr && (row->cls == CommandClass::ComputerPlayerCmd ||
                                                     row->cls == CommandClass::ToggleComputerPlayerCmd);
        bool engines[] = {false, false, true};
        if (handsColours && shown) {
            for (int color : {1, 2}) engines[color] = record->IsComputerPlaying(color);
        }
        for (const auto& [node, stones] : StonesOf(root)) {
            const auto was = before.find(node);
            const NodeStones old = was != before.end() ? was->second : NodeStones();
            for (int color : {1, 2}) {
                if (!engines[color]) continue;
                EXPECT_FALSE(stones.move == color && old.move != color)
                    << "a move of the engine's colour came into the game: " << record_test::WriteText(root);
                EXPECT_LE(stones.stones[color], old.stones[color])
                    << "a stone of the engine's colour was set up: " << record_test::WriteText(root);
            }
        }
    }

    static std::string StringOf(Node* node, int id) {
        String8 text;
        node->GetText(id, text);
        return text.c_str();
    }

    TempFolder m_folder;
    QString m_engineName;
    CancelledPanels m_panels;
    SweepLinkCatcher m_links;
    std::unique_ptr<ModalAnswerer> m_answerer;
    StoppedGame m_stopped;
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
        if (id == kResignQuestion) {
            for (bool enginesTurn : {false, true}) {
                Resign(enginesTurn);
                if (HasFatalFailure()) return;
            }
        }
    }
    // The messages still waiting are shown and answered before the windows close.
    ASSERT_TRUE(RunUntil([] { return CountAlerts() == 0; }, kHungMs));
    if (document != nullptr && !document->isClosed()) record->StopClock();
}

// Every id, and the player's click after it, in a game stopped on the engine's turn: paused
// while it thinks, paused at an earlier move, or counted with Done. Whatever is chosen and
// answered there (Resign's question with Resign), the game gets no move and no setup stone
// of the engine's colour.
TEST_P(ComputerGameCommandSweepTest, NoCommandPlaysTheEnginesColourInAGameStoppedOnItsTurn) {
    // Stopped, the game keeps its engine's colour whatever the engine: the GTP engine's parts
    // sweep every id.
    if (GetParam().engine != Engine::kGtp) GTEST_SKIP() << "swept with the GTP engine";
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    const std::vector<int> ids = SweptIds(dynamic_cast<KovaldiWindow*>(document->documentWindow())->toolbarActions());
    for (Stopped how : {Stopped::kPausedWhileItThinks, Stopped::kPausedAtAnEarlierMove, Stopped::kCounted}) {
        StopAGame(how);
        if (HasFatalFailure()) return;
        {
            SCOPED_TRACE(std::string("a click, ") + Named(how));
            RunCommandInStoppedGame(0, how);
            if (HasFatalFailure()) return;
        }
        for (size_t i = size_t(GetParam().part); i < ids.size(); i += kParts) {
            const int id = ids[i];
            SCOPED_TRACE("id " + std::to_string(id) + " \"" + GetLangText(id).c_str() + "\", " + Named(how));
            RunCommandInStoppedGame(id, how);
            if (HasFatalFailure()) return;
        }
    }
    ReleaseAnswers();
    ASSERT_TRUE(RunUntil([] { return CountAlerts() == 0; }, kHungMs));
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

// View ▸ Partial Board left on during the game: a click on one point gives the mouse back to
// the stones, with no box, on either turn; the next click plays. Black or White to Play
// (the colour on turn) gives the mouse back too, and a drag shows the part of the board.
TEST_P(ComputerGameKeysTest, PartialBoardNeverHoldsUpTheGame) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    constexpr int kPartialBoard = 4224;
    // Every message here is one the test expects.
    m_answerer->SetActive(false);
    for (bool enginesTurn : {false, true}) {
        SCOPED_TRACE(enginesTurn ? "the engine's turn" : "the player's turn");
        ReadyFor(enginesTurn);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ChooseMenuItemIn(document, kPartialBoard));
        ASSERT_EQ(tab->MouseMode(), kMouseSelectPartialBoard);
        ASSERT_TRUE(ChooseMenuItemIn(document, enginesTurn ? kWhiteToPlay : kBlackToPlay));
        EXPECT_TRUE(IsPlayMouseMode(tab->MouseMode())) << "the colour on turn did not give the mouse back";
        ASSERT_TRUE(ChooseMenuItemIn(document, kPartialBoard));
        ASSERT_EQ(tab->MouseMode(), kMouseSelectPartialBoard);
        Node* node = record->CurrentNode();
        Click(document, FreePoint());
        Settle();
        EXPECT_EQ(VisibleMessageBox(), nullptr);
        TakeExpectedAlerts({});
        EXPECT_EQ(record->CurrentNode(), node) << "the click played";
        EXPECT_TRUE(IsPlayMouseMode(tab->MouseMode())) << "the click did not give the mouse back";
        EXPECT_FALSE(node->HasProperty(kIdPartialBoard)) << "the one point stays selected";
        EXPECT_FALSE(node->HasProperty(kIdVW));
        EXPECT_TRUE(Running());
        if (enginesTurn) ExpectComputerAnswers("after the click");
        if (HasFatalFailure()) return;
        Node* answered = record->CurrentNode();
        const Point p = FreePoint();
        Click(document, p);
        ASSERT_EQ(record->CurrentNode()->Father(), answered) << "the player's next click played nothing";
        EXPECT_EQ(record->CurrentNode()->MovePoint(), p);
        ExpectComputerAnswers("after the player's move");
        Settle();
        TakeExpectedAlerts({});
    }
    // A drag over part of the board shows that part, and the mouse is back on the stones.
    ReadyFor(false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ChooseMenuItemIn(document, kPartialBoard));
    MgBoardView* board = document->gamesWithBoard()->boardView();
    KvRect from, to;
    ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(MakePoint(0, 0), from));
    ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(MakePoint(9, 9), to));
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(from.x + from.width / 2, from.y + from.height / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(to.x + to.width / 2, to.y + to.height / 2),
                     board->mapToGlobal(QPointF(to.x + to.width / 2, to.y + to.height / 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(to.x + to.width / 2, to.y + to.height / 2));
    Settle();
    EXPECT_EQ(VisibleMessageBox(), nullptr);
    TakeExpectedAlerts({});
    EXPECT_TRUE(record->CurrentNode()->HasProperty(kIdVW)) << "the part is not shown";
    EXPECT_TRUE(IsPlayMouseMode(tab->MouseMode()));
    EXPECT_TRUE(Running());
    record->StopClock();
}

// Back twice through the visited moves pauses the game; resumed there, at a move that has
// sons, Forward through the visited moves goes on to a move that has sons too: the game
// pauses again instead of running on with moves after the one shown.
TEST_P(ComputerGameKeysTest, ForwardThroughTheVisitedMovesPausesAResumedGame) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    ReadyFor(false);
    if (HasFatalFailure()) return;
    Click(document, FreePoint());
    ExpectComputerAnswers("Black's second move");
    if (HasFatalFailure()) return;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(ChooseMenuItemIn(document, kBackThroughVisited));
    ASSERT_EQ(tab->ContestMode(), kReplayMode);
    ASSERT_EQ(record->ToPlay(), 1);
    Node* resumedAt = record->CurrentNode();
    ASSERT_NE(resumedAt->FirstSon(), nullptr);
    ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
    ASSERT_TRUE(Running());
    ASSERT_EQ(record->CurrentNode(), resumedAt);
    ASSERT_TRUE(ChooseMenuItemIn(document, kForwardThroughVisited));
    Node* shown = record->CurrentNode();
    ASSERT_EQ(shown->Father(), resumedAt);
    ASSERT_NE(shown->FirstSon(), nullptr);
    EXPECT_EQ(tab->ContestMode(), kReplayMode) << "the game runs on at a move with moves after it";
    EXPECT_EQ(record->clock.GetClockState(), 0);
    EXPECT_FALSE(Controller(2)->IsComputing());
    Settle();
    EXPECT_EQ(record->CurrentNode(), shown);
}

// With a second game in the window's list, Play ▸ Next Game can be chosen on either turn of
// the running game: it pauses the game (Replay, both clocks stopped, the engine stopped),
// and back at it Resume Play goes on.
TEST_P(ComputerGameKeysTest, AnotherGameOfTheListPausesTheGame) {
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;
    constexpr int kPaste = 4923;
    constexpr int kNextGame = 4386;
    ReadyFor(false);
    if (HasFatalFailure()) return;
    const std::vector<std::string> played = LineMoves();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kCopiedGame));
    ASSERT_TRUE(ChooseMenuItemIn(document, kPaste));
    CloseOtherWindows();
    ASSERT_EQ(tab->Games().VisibleCount(), 2) << "the pasted game is not in the list";
    ExpectRunningOrPaused(played);
    for (bool enginesTurn : {false, true}) {
        SCOPED_TRACE(enginesTurn ? "the engine's turn" : "the player's turn");
        ReadyFor(enginesTurn);
        if (HasFatalFailure()) return;
        const std::vector<std::string> before = LineMoves();
        ASSERT_TRUE(ChooseMenuItemIn(document, kNextGame)) << "Next Game is greyed";
        EXPECT_NE(record->CurrentNode()->Root(), root) << "the game stays";
        EXPECT_EQ(tab->ContestMode(), kReplayMode);
        EXPECT_EQ(record->clock.GetClockState(), 0);
        EXPECT_FALSE(Controller(2)->IsComputing());
        ExpectRunningOrPaused(before);
        if (HasFatalFailure()) return;
    }
    record->StopClock();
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
