// The replay bar over real records: every mode drawn at four widths against stored
// images, every shown button pressed and its effect on the tab checked, the slider through
// every line of a commented professional game, and a nine-line game against GNU Go in
// play mode with the flag image following passes and resignation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <functional>
#include <set>
#include <string>

#include "../kit/golden_image.h"
#include "app/cg_popovers.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/replay_bar.h"
#include "app/tools_button.h"
#include "app_test_fixture.h"
#include "core/collection/library_matcher.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/play_commands.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "kit/image_button.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "support/temp_folder.h"

namespace {

class ReplayBarCorpusTest : public AppTest {
protected:
    KovaldiDocument* OpenAt(const std::string& path, int moves) {
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        if (CgPopovers::popovers() == nullptr) delegate().applicationDidFinishLaunching();
        GamesTab* tab = document->tab();
        Node* node = tab->Games().At(0)->Root();
        for (int i = 0; i < moves && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
        tab->GoToNode(node, true, 0);
        document->gamesWithBoard()->window()->resize(1100, 800);
        Settle();
        return document;
    }
    static ReplayBar* Bar(KovaldiDocument* document) { return document->gamesWithBoard()->replayBar(); }
    static int CountNodes(Node* root) {
        int count = 0;
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) ++count;
        return count;
    }

    TempFolder m_files;
};

// What the tab looks like before a press, to tell the press's effect.
struct TabBefore {
    Node* node;
    Node* root;
    int contestMode;
    int mouseMode;
    bool autoReplay;
    int speedDelay;
    int nodes;
};

// The effect each command's press must have; ids missing here are not pressed.
bool PressDidItsWork(int id, const TabBefore& before, GamesTab* tab, int nodes) {
    Node* now = tab->Record().CurrentNode();
    const int speedDelay = GetIntOption(238 + tab->ReplaySpeed());
    switch (id) {
        case 4090: return now == before.node->FirstSon();
        case 4089: return now == before.node->Father();
        case 4095: return now != before.node && now->Father() == before.node->Father();
        case 4088: return now->IsOnMainLine() && !before.node->IsOnMainLine();
        case 4162: return tab->AutoReplayOn() != before.autoReplay;
        case 4166: return speedDelay < before.speedDelay;
        case 4167: return speedDelay > before.speedDelay;
        case 4145:
        case 4073: return nodes < before.nodes;
        // Inserting is a state the next moves go by: the press turns it on.
        case 4074:
        case 4075: return IsCommandIdChecked(id, tab);
        case 4080: return now->Father() == before.node && now->MovePoint() == 382;
        case 4339:
        case 4312: return tab->ContestMode() != before.contestMode;
        case 4224: return tab->MouseMode() != before.mouseMode;
        case 4100: return tab->MouseMode() == 4;
        case 4101: return tab->MouseMode() == 5;
        case 4102: return tab->MouseMode() == 8;
        case 4103: return tab->MouseMode() == 6;
        case 4104: return tab->MouseMode() == 7;
        case 4107: return tab->MouseMode() == 11;
        case 4108: return tab->MouseMode() == 12;
        case 4271: return tab->MouseMode() == 2;
        case 4272: return tab->MouseMode() == 3;
        case 4354:
        case 4355:
        case 4385:
        case 4386: return now->Root() != before.root;
        case 4356:
        case 4357: return now != before.node;
        default: return true;
    }
}

// "These files could not be opened:", with the library's path.
constexpr int kLibraryNotOpened = 594;

// Hints come from an engine later, and the count button ends the scoring of a played game
// (the game tests press it): neither is pressed here.
bool PressedHere(int id) { return id != 4930 && id != 4330 && id != 4342; }

struct ModeCase {
    const char* name;
    std::function<void(GamesTab*)> enter;
};

TEST_F(ReplayBarCorpusTest, EveryModeAtFourWidthsAndEveryButtonPressed) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    auto perform = [](int id) { return [id](GamesTab* tab) { tab->Interface()->PerformCommandId(id, tab, false); }; };
    const ModeCase modes[] = {
        {"edit", perform(4430)},
        {"play", perform(4431)},
        {"replay", perform(4432)},
        {"autoreplay",
         [](GamesTab* tab) {
             tab->Interface()->PerformCommandId(4432, tab, false);
             tab->Interface()->PerformCommandId(4162, tab, false);
         }},
        {"score", perform(4339)},
        {"markup", perform(4427)},
        {"guess", perform(4433)},
        {"matching",
         [](GamesTab* tab) {
             // The library's last statistics are global: an earlier test's search must not
             // show here (no library is open in this test).
             const int none[3] = {0, 0, 0};
             SetLibraryMatchStatistics(0, 0, false);
             SetLibraryMoveStatistics(none, 0, 0);
             tab->Interface()->PerformCommandId(4425, tab, false);
         }},
    };
    // The source tree's resources hold no library: joseki mode tells that it could not be
    // loaded, in a message of the whole application, answered each time it comes up. The
    // last entry into joseki mode may post it just before the end: the test waits for it.
    ExpectedMessage noLibrary(kLibraryNotOpened, QStringLiteral("kovaldi.index.kvd"));
    const std::string game = CorpusPath("cgoban/seigen-minoru.sgf");
    const std::string problem =
        m_files.Write("p.prb", "(;GM[1]FF[4]SZ[9]GN[one]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])"
                               "(;GM[1]FF[4]SZ[9]GN[two]AB[cd]AW[dc]PL[B];B[ef]C[RIGHT])");
    int pressed = 0;
    std::set<int> idsPressed;
    auto check = [&](KovaldiDocument* document, const char* name, const std::function<void(GamesTab*)>& enter,
                     int moves) {
        SCOPED_TRACE(name);
        GamesTab* tab = document->tab();
        ReplayBar* bar = Bar(document);
        // Presses delete and insert nodes: the start is found again from the first game.
        auto reset = [&] {
            if (tab->AutoReplayOn()) tab->StopAutoReplay();
            tab->Record().SetInsertMoves(0);
            if (tab->ContestMode() != kModeReplaying) tab->Interface()->PerformCommandId(4432, tab, false);
            Node* base = tab->Games().At(0)->Root();
            for (int i = 0; i < moves && base->FirstSon() != nullptr; ++i) base = base->FirstSon();
            tab->GoToNode(base, true, 0);
            enter(tab);
            Settle();
        };
        reset();
        for (int width : {330, 499, 500, 900}) {
            bar->resize(width, 40);
            bar->setNeedsLayout();
            bar->layoutIfNeeded();
            const std::string golden = std::string("replay_bar_") + name + "_" + std::to_string(width);
            EXPECT_TRUE(MatchesGolden(bar->grab().toImage(), golden.c_str()));
        }
        // Each shown, enabled button does what its command says to the real tab.
        for (int i = 0; i < kRbControlCount; ++i) {
            ImageButton* button = bar->button(ReplayBarControl(i));
            if (button == nullptr) continue;
            bar->resize(900, 40);
            bar->setNeedsLayout();
            bar->layoutIfNeeded();
            if (!button->isVisible() || !button->isEnabled() || !PressedHere(button->tag())) continue;
            const TabBefore before{tab->Record().CurrentNode(),
                                   tab->Record().CurrentNode()->Root(),
                                   tab->ContestMode(),
                                   tab->MouseMode(),
                                   tab->AutoReplayOn(),
                                   GetIntOption(238 + tab->ReplaySpeed()),
                                   CountNodes(tab->Record().CurrentNode()->Root())};
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            Settle();
            const int nodes = CountNodes(tab->Record().CurrentNode()->Root());
            EXPECT_TRUE(PressDidItsWork(button->tag(), before, tab, nodes)) << "button " << button->tag();
            // A checked command shows it in its image (its own selected image, or tinted).
            if (IsCommandIdChecked(button->tag(), tab) && button->tag() != 4162 && !ToolsButton::nameOfSelectedImage(button->tag()).isEmpty()) {
                EXPECT_EQ(button->imageName(), ToolsButton::nameOfSelectedImage(button->tag()));
            }
            ++pressed;
            idsPressed.insert(button->tag());
            reset();
        }
        if (tab->AutoReplayOn()) tab->StopAutoReplay();
    };
    for (const ModeCase& mode : modes) {
        KovaldiDocument* document = OpenAt(game, 60);
        ASSERT_NE(document, nullptr);
        check(document, mode.name, mode.enter, 60);
        document->setDirty(false);
        document->close();
        Settle();
    }
    KovaldiDocument* problems = OpenAt(problem, 0);
    ASSERT_NE(problems, nullptr);
    ASSERT_EQ(problems->tab()->TabType(), kTabProblems);
    check(problems, "problems", perform(4431), 0);
    // The modes between them show these buttons, enabled.
    for (int id : {4090, 4089, 4162, 4166, 4167, 4080, 4339, 4312, 4073, 4074, 4075, 4100, 4101, 4103, 4271, 4272,
                   4107, 4108, 4355}) {
        EXPECT_EQ(idsPressed.count(id), 1u) << "never pressed: " << id;
    }
    EXPECT_GT(pressed, 25);
    EXPECT_TRUE(noLibrary.Wait());
}

TEST_F(ReplayBarCorpusTest, TheSliderReachesEveryNodeOfACommentedGame) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenAt(CorpusPath("cgoban/seigen-minoru.sgf"), 0);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    Node* root = tab->Record().CurrentNode()->Root();
    // The main line's positions count moves: a node without a move there (a closing
    // comment) shares its father's position and is reached through the father.
    int all = 0;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        all += !(node != root && node->IsOnMainLine() && !node->HasMove());
    }
    ASSERT_GT(all, 200);
    // Every line (the main line and each variation) from its first node: each of its
    // nodes has a slider position that leads to it, through the slider's integer steps.
    std::set<Node*> reached;
    int lines = 0;
    for (Node* start = root; start != nullptr; start = start->NextInSubtree(root)) {
        if (start != root && !start->StartsVariation()) continue;
        ++lines;
        for (Node* node = start; node != nullptr; node = node->FirstSon()) {
            const int steps = int(ReplayBar::sliderFractionAtNode(node) * float(ReplayBar::kSliderSteps) + 0.5f);
            const float fraction = float(steps) / float(ReplayBar::kSliderSteps);
            reached.insert(ReplayBar::nodeAtSliderFraction(start, fraction));
        }
    }
    EXPECT_GT(lines, 20);
    EXPECT_EQ(int(reached.size()), all);
    // The real slider, dragged along the main line from its start, visits each move.
    tab->GoToNode(root, true, 0);
    document->gamesWithBoard()->setNode(root);
    QSlider* slider = bar->slider();
    const int total = root->LineMoveCount();
    for (int move = 0; move <= total; move += 7) {
        slider->setValue(int(float(move) / float(total) * float(ReplayBar::kSliderSteps) + 0.5f));
        Settle();
        ASSERT_EQ(tab->Record().CurrentNode(), root->NodeAtMove(move)) << move;
        EXPECT_EQ(bar->node(), root->NodeAtMove(move));
    }
}

// GNU Go's move for the colour on a board kept in step with the tab.
std::string Genmove(GtpProcess& engine, char color) {
    return engine.Ask(std::string("genmove ") + color).text;
}

// GTP counts rows from the bottom and skips the letter I.
Point PointOfVertex(const std::string& vertex, int size) {
    const int column = vertex[0] - 'A' - (vertex[0] > 'I' ? 1 : 0);
    return MakePoint(size - std::stoi(vertex.substr(1)), column);
}

TEST_F(ReplayBarCorpusTest, AGameAgainstGnuGoMovesTheFlag) {
    // Neither side resigns, so that the game ends in passes, whoever is ahead: which side
    // that is varies with the clock's time GNU Go is told.
    GtpProcess engine({"/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--never-resign", "--boardsize", "9"});
    ASSERT_TRUE(engine.IsRunning());
    // The first window's new game, as launched with GNU Go chosen for White on nine lines;
    // new games keep their default clocks.
    SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1 --never-resign"));
    SetIntOption(kOptBoardSize, 9);
    SetStringOption(kOptWhitePlayer, String8("GNU Go"));
    delegate().applicationDidFinishLaunching();
    Settle();
    ASSERT_FALSE(controller().documents().isEmpty());
    KovaldiDocument* document = controller().documents().last();
    GamesTab* tab = document->tab();
    ReplayBar* bar = Bar(document);
    ASSERT_EQ(tab->ContestMode(), kModePlaying);
    engine.Ask("komi 6.5");

    auto flag = [&] { return bar->button(kRbFlag)->imageName(); };
    auto commandsAgree = [&] {
        EXPECT_EQ(bar->button(kRbHint)->isEnabled(), IsCommandIdEnabledFor(4930, tab));
        EXPECT_EQ(bar->button(kRbScore)->isEnabled(), IsCommandIdEnabledFor(4339, tab));
        PlayingUndoCmd undo(tab, kAsksEnabled, 2);
        EXPECT_EQ(bar->canDeleteLastMove(), UserInterface::IsEnabled(&undo));
    };
    EXPECT_EQ(flag(), QStringLiteral("tabmenu-pass"));
    commandsAgree();
    // After a pass the flag counts it; after two the game is over and the flag shows two
    // passes, or the result once the finished game names a winner.
    auto hasWinner = [&] {
        double score = 0;
        bool byResignation = false;
        return tab->Record().CurrentNode()->Root()->AsRoot()->Winner(score, byResignation) != 0;
    };
    auto afterPass = [&](bool both) {
        if (!both) return QStringLiteral("tabmenu-pass1");
        return hasWinner() ? QStringLiteral("tabmenu-resign") : QStringLiteral("tabmenu-pass2");
    };
    bool sawOnePass = false, sawTwoPasses = false, whitePassed = false;
    for (int turn = 0; turn < 120 && !sawTwoPasses; ++turn) {
        ASSERT_EQ(tab->Record().ToPlay(), 1);
        const std::string move = Genmove(engine, 'b');
        ASSERT_FALSE(move.empty());
        if (move == "resign") break;
        // GNU Go in the document answers for White as soon as events run, so Black's node
        // is taken before they do.
        Node* asked = nullptr;
        if (move == "PASS" || move == "pass") {
            // The user's pass goes through the bar's own flag button.
            ASSERT_TRUE(bar->button(kRbFlag)->isVisible());
            ASSERT_TRUE(bar->button(kRbFlag)->isEnabled());
            QTest::mouseClick(bar->button(kRbFlag), Qt::LeftButton);
            // A finished game may go on to a node of its count.
            asked = tab->Record().CurrentNode();
            while (!asked->HasMove() && asked->Father() != nullptr) asked = asked->Father();
            ASSERT_EQ(asked->MovePoint(), 382) << "turn " << turn;
            Settle();
            // The flag counts Black's pass while White has not answered yet.
            if (whitePassed || tab->Record().CurrentNode() == asked) EXPECT_EQ(flag(), afterPass(whitePassed)) << turn;
            sawOnePass = true;
            if (whitePassed) {
                sawTwoPasses = true;
                break;
            }
        } else {
            ASSERT_EQ(GtpVertex(PointOfVertex(move, 9), 9), move);
            PlayMoveCmd play(tab, kAsksEnabled, PointOfVertex(move, 9), 1, false, false, false, true);
            ASSERT_TRUE(tab->Interface()->Perform(&play)) << move;
            asked = tab->Record().CurrentNode();
            Settle();
        }
        // GNU Go in the document answers for White.
        QDeadlineTimer deadline(60000);
        while (tab->Record().CurrentNode() == asked && !hasWinner() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        Settle();
        if (tab->Record().CurrentNode() == asked && hasWinner()) break;  // White resigned
        ASSERT_NE(tab->Record().CurrentNode(), asked) << "GNU Go did not answer Black's " << move << " at turn " << turn;
        Node* answer = tab->Record().CurrentNode();
        whitePassed = answer->MovePoint() == 382;
        if (whitePassed) {
            engine.Ask("play w pass");
            const bool both = asked->MovePoint() == 382;
            EXPECT_EQ(flag(), afterPass(both)) << turn;
            sawOnePass = true;
            sawTwoPasses = both;
        } else if (!IsSpecialPoint(answer->MovePoint())) {
            engine.Ask(std::string("play w ") + GtpVertex(answer->MovePoint(), 9));
            EXPECT_EQ(flag(), QStringLiteral("tabmenu-pass"));
        } else {
            break;  // White resigned
        }
        if (tab->ContestMode() == kModePlaying && !tab->Record().IsGameOver()) commandsAgree();
    }
    EXPECT_TRUE(sawOnePass);
    EXPECT_GT(tab->Record().CurrentNode()->MoveNumber(false, false), 20);
    // Resigning names a winner at the root: the flag shows it. A count that the engine
    // finishes later names one without a new node: the next refresh shows it.
    if (!hasWinner()) {
        ResignCmd resign(tab, 0, false, true, true);
        tab->Interface()->Perform(&resign);
        Settle();
    } else {
        document->gamesWithBoard()->refreshState();
    }
    ASSERT_TRUE(hasWinner());
    EXPECT_EQ(ToolsButton::nameOfImage(4080, tab), QStringLiteral("tabmenu-resign"));
    EXPECT_EQ(flag(), QStringLiteral("tabmenu-resign"));
}

}  // namespace
