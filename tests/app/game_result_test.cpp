// A game played to two passes in the launched application's window ends with its result:
// scoring shows the score, the dead stones are turned over by clicks on the board, and
// the replay bar's count button (Done) writes the result GNU Go gives the same record.

#include "engine_game_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cg_time_left.h"
#include "app/mac_menu.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"
#include "window_latency_probe.h"

namespace {

using engine_game::EngineGameTest;
using engine_game::Outcome;

constexpr int kScoringDone = 4627;

TEST_F(EngineGameTest, AGameToTwoPassesEndsWithGnuGosResult) {
    Outcome outcome;
    // Short thinking keeps the game quick; the seed gives a game that ends by passes.
    PlayAndScore(3, 400, true, outcome);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(outcome.scored) << "the game ended by resignation after " << outcome.moves << " moves";
    EXPECT_EQ(outcome.result, outcome.gnugoScore);
}

// Done is in the Play menu; enabled while a game is scored, it ends the scoring there too.
TEST_F(EngineGameTest, PlayMenuDoneEndsTheScoring) {
    delegate().applicationDidFinishLaunching();
    Settle();
    // Black walls off the left three columns, White the right five; Black has passed.
    TempFolder folder;
    KovaldiDocument* document = Open(folder.Write(
        "walls.sgf",
        "(;GM[1]FF[4]SZ[9]KM[6.5]AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]AW[da][db][dc][dd][de][df][dg][dh][di];B[tt])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    tab->GoToNode(root->FirstSon(), true, -1);
    document->refresh();
    // The game is played on: White's pass from the Play menu ends it.
    tab->SetContestMode(kModePlaying, false);
    ASSERT_EQ(tab->Record().clock.GetClockState(), 1);
    QAction* pass = MacMenu::actionForCommand(4080);
    ASSERT_NE(pass, nullptr);
    emit MacMenu::menus().first()->aboutToShow();
    ASSERT_TRUE(pass->isEnabled());
    pass->trigger();
    Settle();
    ASSERT_EQ(tab->ContestMode(), kModeAnalysis) << "two passes did not start the scoring";
    EXPECT_EQ(tab->MouseMode(), kMouseDeadStones) << "a click would not mark dead stones";
    Node* scored = tab->Record().CurrentNode();
    ASSERT_TRUE(scored->HasProperty(kIdV));
    EXPECT_EQ(scored->GetInt(kIdV), -16 * 33 - 8);

    QAction* done = MacMenu::actionForCommand(kScoringDone);
    ASSERT_NE(done, nullptr) << "no Done in the menus";
    emit MacMenu::menus().first()->aboutToShow();
    ASSERT_TRUE(done->isEnabled());
    done->trigger();
    Settle();
    String8 result;
    ASSERT_TRUE(root->GetText(kIdRE, result));
    // Black: 18 points of territory; White: 45, and komi.
    EXPECT_STREQ(result.Text(), "W+33.5");
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_EQ(tab->MouseMode(), 0) << "Black to play: Black's playing mode";
}

// GNU Go plays White in a record whose walls leave nothing to play (each side's territory
// is two strips of one line): it passes, the player's pass ends the game, and GNU Go is
// asked for the score while the count opens in the window, which keeps turning (a timer of
// 50 ms never half a second late). GNU Go's dead stones are marked, its own score the count
// of them, and Done writes that count.
TEST_F(EngineGameTest, GnuGosScoreComesWhileThePlayerCounts) {
    constexpr int kComputerPlaysWhite = 4255;
    constexpr int kPassCommand = 4080;
    SetGTPEngine(0, String8("GNU Go"), String8(engine_game::kGnuGo), String8("--mode gtp --level 1"));
    delegate().applicationDidFinishLaunching();
    Settle();
    TempFolder folder;
    KovaldiDocument* document = Open(folder.Write(
        "walls.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]RU[Japanese]PL[W]PB[Human]PW[GNU Go]TM[600]"
                     "AB[ba][bb][bc][bd][be][bf][bg][bh][bi][da][db][dc][dd][de][df][dg][dh][di]"
                     "[ea][eb][ec][ed][ee][ef][eg][eh][ei]"
                     "AW[fa][fb][fc][fd][fe][ff][fg][fh][fi][ha][hb][hc][hd][he][hf][hg][hh][hi])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    ASSERT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
    ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode()->MovePoint() == kPass; }, 60000))
        << "GNU Go did not pass";
    WindowLatencyProbe probe;
    ASSERT_TRUE(ChooseMenuItemIn(document, kPassCommand));
    ASSERT_EQ(tab->ContestMode(), kModeAnalysis) << "the count did not open";
    constexpr int kTextEngineDeadStonesMarked = 6774;
    const QString marked = QStringFromString8(GetLangText(kTextEngineDeadStonesMarked));
    CgTimeLeft* whiteStatus = document->gamesWithBoard()->playerView()->whiteTimeLeft();
    EXPECT_TRUE(RunUntil([&] { return whiteStatus->text() == marked; }, 60000))
        << "GNU Go gave no score: " << whiteStatus->text().toStdString();
    String8 result;
    EXPECT_FALSE(root->GetText(kIdRE, result)) << "a result before Done";
    std::printf("longest wait of the window's thread, GNU Go's score: %lld ms\n",
                static_cast<long long>(probe.LongestLateMs()));
    EXPECT_LE(probe.LongestLateMs(), 500);
    ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
    ASSERT_TRUE(root->GetText(kIdRE, result));
    // Black: 18 points; White: 18 points and komi.
    EXPECT_STREQ(result.Text(), "W+6.5");
    document->setDirty(false);
}

// A game between two people on nine lines, Simple rules (the defaults), that ends with
// Black's four stones at the top left in seki: they share C9 with White's group around
// them, each side with one eye (A9; White's C6, which its group at the left shares).
constexpr const char* kSekiGame =
    "gd cc ec gg cf dd eg he hd db hf hg ge fb hb ff ef fh eh hi fe ih eb ea ed dc de bd bb bf bg ce bc cg ch df "
    "dg cf bh ae if ee gf fc de fg ee ei di fi gc ag ah af gb ga ha ig fa da ba ac ab cb ad ci dh ac bi ad fd";

// The seki game as a record on file: the root's properties, the moves, and the end for
// the colour to move after them (Black's end, White's end).
std::string SekiRecord(const char* root, const char* blackEnd, const char* whiteEnd) {
    std::string sgf = std::string("(;GM[1]FF[4]SZ[9]KM[6.5]RU[Simple]") + root;
    const std::string moves = kSekiGame;
    bool black = true;
    for (size_t i = 0; i + 1 < moves.size(); i += 3, black = !black) {
        sgf += std::string(black ? ";B[" : ";W[") + moves.substr(i, 2) + "]";
    }
    return sgf + (black ? blackEnd : whiteEnd) + ")";
}

TEST_F(EngineGameTest, ASekiIsCountedAliveAndDoneWritesGnuGosResult) {
    SetIntOption(kOptBoardSize, 9);
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_EQ(tab->Board().param.rules, Rules::simple);
    Node* root = tab->Record().CurrentNode()->Root();
    const std::string moves = kSekiGame;
    for (size_t i = 0; i + 1 < moves.size(); i += 3) {
        const Point p = MakePoint(moves[i + 1] - 'a', moves[i] - 'a');
        Click(document, p);
        ASSERT_EQ(tab->Record().CurrentNode()->MovePoint(), p) << "move " << i / 3 + 1 << " was not played";
    }
    constexpr int kPassCommand = 4080;
    ASSERT_TRUE(ChooseMenuItem(kPassCommand));
    ASSERT_TRUE(ChooseMenuItem(kPassCommand));
    ASSERT_EQ(tab->ContestMode(), kModeAnalysis) << "two passes did not start the scoring";
    Node* scored = tab->Record().CurrentNode();

    // GNU Go, counting by area as Simple rules do, on the record as it stands.
    TempFolder folder;
    GtpProcess gnugo({engine_game::kGnuGo, "--mode", "gtp", "--chinese-rules"});
    ASSERT_TRUE(gnugo.IsRunning());
    ASSERT_TRUE(gnugo.Ask("loadsgf " + folder.Write("seki.sgf", record_test::WriteText(root))).ok);
    const std::set<std::string> seki = AnswerVertices(gnugo.Ask("final_status_list seki").text);
    ASSERT_TRUE(seki.count("B9") != 0 && seki.count("A8") != 0) << "GNU Go sees no seki in the game";
    EXPECT_EQ(OurDead(tab), AnswerVertices(gnugo.Ask("final_status_list dead").text));
    const std::string gnugoScore = gnugo.Ask("final_score").text;
    ASSERT_EQ(gnugoScore, "B+6.5");
    ASSERT_TRUE(scored->HasProperty(kIdV));
    EXPECT_EQ(scored->GetInt(kIdV), 16 * 6 + 8);

    // Turned dead by a click and alive again, the group counts as it did: no point keeps
    // the mark it had while the group was dead.
    Click(document, MakePoint(0, 1));
    EXPECT_EQ(OurDead(tab).count("B9"), 1u) << "the click did not mark the group dead";
    EXPECT_LT(scored->GetInt(kIdV), 0);
    Click(document, MakePoint(0, 1));
    EXPECT_EQ(OurDead(tab).count("B9"), 0u);
    EXPECT_EQ(scored->GetInt(kIdV), 16 * 6 + 8);

    ASSERT_TRUE(ChooseMenuItem(kScoringDone));
    String8 result;
    ASSERT_TRUE(root->GetText(kIdRE, result)) << "Done wrote no result";
    EXPECT_EQ(std::string(result.Text()), gnugoScore);
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    document->setDirty(false);
}

// The empty points the node marks as the colour's (1 Black, 2 White).
std::set<std::string> TerritoryMarks(GamesTab* tab, int color) {
    PointSet marked;
    tab->Record().CurrentNode()->GetPointSet(color == 1 ? kIdTB : kIdTW, marked);
    std::set<std::string> points;
    for (int i = 0; i < 81; ++i) {
        const Point p = MakePoint(i / 9, i % 9);
        if (marked.Contains(p) && tab->Board().GetColor(p) == 0) points.insert(GtpVertex(p, 9));
    }
    return points;
}

// The same game as a record on file that ends with the two passes, opened and shown at
// its end with the End key, counted with the Tools menu's Analyze Position and finished
// with the Play menu's Done or the count button under the board: each way counts it as
// the game played to its end is counted, which is GNU Go's count, and Done writes that
// count. Done at once, with nothing counted yet, counts the game too.
TEST_F(EngineGameTest, TheSekiRecordOnFileIsCountedAsThePlayedGameOnEveryPath) {
    TempFolder folder;
    const std::string path = folder.Write("seki.sgf", SekiRecord("", ";B[];W[]", ";W[];B[]"));

    // GNU Go, counting by area as Simple rules do, on the file.
    GtpProcess gnugo({engine_game::kGnuGo, "--mode", "gtp", "--chinese-rules"});
    ASSERT_TRUE(gnugo.IsRunning());
    ASSERT_TRUE(gnugo.Ask("loadsgf " + path).ok);
    const std::string gnugoScore = gnugo.Ask("final_score").text;
    const std::set<std::string> gnugoDead = AnswerVertices(gnugo.Ask("final_status_list dead").text);
    const std::set<std::string> gnugoBlack = AnswerVertices(gnugo.Ask("final_status_list black_territory").text);
    const std::set<std::string> gnugoWhite = AnswerVertices(gnugo.Ask("final_status_list white_territory").text);
    ASSERT_FALSE(AnswerVertices(gnugo.Ask("final_status_list seki").text).empty()) << "GNU Go sees no seki";

    delegate().applicationDidFinishLaunching();
    Settle();
    constexpr int kAnalyzePosition = 4153;
    struct Way {
        const char* name;
        int count;     // the menu item that counts, 0 for none
        bool button;   // Done by the count button, else by the Play menu
    };
    const Way ways[] = {
        {"Analyze Position, Play menu's Done", kAnalyzePosition, false},
        {"Analyze Position, count button", kAnalyzePosition, true},
        {"Play menu's Done at once", 0, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* root = tab->Record().CurrentNode()->Root();
        QApplication::setActiveWindow(document->documentWindow());
        MgBoardView* board = Board(document);
        board->setFocus();
        Settle();
        QTest::keyClick(board, Qt::Key_End);
        Settle();
        Node* last = tab->Record().CurrentNode();
        ASSERT_EQ(last->FirstSon(), nullptr) << "End did not show the end";
        ASSERT_TRUE(tab->Board().IsGameOver(true));
        ReplayBar* bar = document->gamesWithBoard()->replayBar();
        bar->layoutIfNeeded();
        if (way.count != 0) {
            ASSERT_TRUE(ChooseMenuItemIn(document, way.count));
            ASSERT_EQ(tab->ContestMode(), kModeAnalysis);
            Node* counted = tab->Record().CurrentNode();
            EXPECT_EQ(OurDead(tab), gnugoDead);
            EXPECT_EQ(TerritoryMarks(tab, 1), gnugoBlack) << "the seki's eyes are nobody's";
            EXPECT_EQ(TerritoryMarks(tab, 2), gnugoWhite);
            ASSERT_TRUE(counted->HasProperty(kIdV));
            EXPECT_EQ(counted->GetInt(kIdV), Sixteenths(gnugoScore)) << "GNU Go " << gnugoScore;
        }
        if (way.button) {
            bar->layoutIfNeeded();
            QAbstractButton* count = bar->button(kRbCount);
            ASSERT_NE(count, nullptr);
            ASSERT_TRUE(count->isVisible() && count->isEnabled());
            QTest::mouseClick(count, Qt::LeftButton, Qt::NoModifier, count->rect().center());
            Settle();
        } else {
            ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
        }
        String8 result;
        ASSERT_TRUE(root->GetText(kIdRE, result)) << "Done wrote no result";
        EXPECT_EQ(std::string(result.Text()), gnugoScore);
        EXPECT_EQ(OurDead(tab), gnugoDead);
        EXPECT_EQ(TerritoryMarks(tab, 1), gnugoBlack);
        EXPECT_EQ(TerritoryMarks(tab, 2), gnugoWhite);
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

// A game that ended by resignation keeps its result. The seki game on file, which a
// count gives to Black, ends with Black resigning (RE W+R): shown at its end, Analyze
// Position does not count it as a game's end (it proposes no dead stones; the search's
// estimate is shown), and Done, after it or at once, leaves the result as it was.
TEST_F(EngineGameTest, AResignedGameKeepsItsResult) {
    TempFolder folder;
    const std::string path = folder.Write("resigned.sgf", SekiRecord("RE[W+R]", ";RB[]", ";W[];RB[]"));
    delegate().applicationDidFinishLaunching();
    Settle();
    for (const bool analyzeFirst : {true, false}) {
        SCOPED_TRACE(analyzeFirst ? "Analyze Position, then Done" : "Done at once");
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* root = tab->Record().CurrentNode()->Root();
        QApplication::setActiveWindow(document->documentWindow());
        Board(document)->setFocus();
        Settle();
        QTest::keyClick(Board(document), Qt::Key_End);
        Settle();
        Node* last = tab->Record().CurrentNode();
        ASSERT_EQ(last->MovePoint(), kResign) << "End did not show the resignation";
        if (analyzeFirst) {
            ASSERT_TRUE(ChooseMenuItemIn(document, 4153));
            EXPECT_FALSE(last->HasProperty(kIdDS)) << "the game was counted";
        }
        ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
        String8 result;
        ASSERT_TRUE(root->GetText(kIdRE, result));
        EXPECT_EQ(std::string(result.Text()), "W+R");
        EXPECT_FALSE(last->HasProperty(kIdDS));
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

// Black's ring on the third line of 19 closes a 13 by 13 inside with open ground, where
// White's group has two eyes of its own; both sides have passed. Opened, shown at its end
// and counted with Analyze Position, the group lives under either counting and its eyes
// are White's; the inside around it is nobody's. Two groups: the block H9-M11 with the
// one-point eyes J10 and L10, and the hollow square H8-M12 around the empty three by
// three J9-L11, whose middle K10 is no liberty of it. By hand: Black has the 136 points
// outside the ring, White its eyes and komi 6.5; counting by area adds a point for each
// pass, one each here, and nothing for stones set up. Done writes B+127.5 and B+120.5.
TEST_F(EngineGameTest, AGroupWithTwoEyesInsideTheOpponentsRingLives) {
    struct Shape {
        const char* name;
        const char* rows[5];  // White's stones on H12-M8, rows from the top
        std::vector<Point> eyes;
        const char* result;
    };
    const Shape shapes[] = {
        {"two one-point eyes", {".....", "OOOOO", "O.O.O", "OOOOO", "....."},
         {MakePoint(9, 8), MakePoint(9, 10)}, "B+127.5"},
        {"a big eye", {"OOOOO", "O...O", "O...O", "O...O", "OOOOO"},
         {MakePoint(8, 8), MakePoint(8, 9), MakePoint(8, 10), MakePoint(9, 8), MakePoint(9, 9), MakePoint(9, 10),
          MakePoint(10, 8), MakePoint(10, 9), MakePoint(10, 10)},
         "B+120.5"},
    };
    std::string black;
    const char* letters = "abcdefghijklmnopqrs";
    for (int row = 2; row <= 16; ++row) {
        for (int column = 2; column <= 16; ++column) {
            if (row == 2 || row == 16 || column == 2 || column == 16)
                black += std::string("[") + letters[column] + letters[row] + "]";
        }
    }
    delegate().applicationDidFinishLaunching();
    Settle();
    TempFolder folder;
    int files = 0;
    for (const Shape& shape : shapes) {
        std::string white;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (shape.rows[row][column] == 'O')
                    white += std::string("[") + letters[7 + column] + letters[7 + row] + "]";
            }
        }
        for (const std::string rules : {"Japanese", "Chinese"}) {
            SCOPED_TRACE(std::string(shape.name) + ", " + rules);
            const std::string sgf = "(;GM[1]FF[4]SZ[19]KM[6.5]RU[" + rules + "]AB" + black + "AW" + white + ";B[];W[])";
            const std::string path = folder.Write(("ring" + std::to_string(++files) + ".sgf").c_str(), sgf);
            KovaldiDocument* document = Open(path);
            ASSERT_NE(document, nullptr);
            GamesTab* tab = document->tab();
            Node* root = tab->Record().CurrentNode()->Root();
            QApplication::setActiveWindow(document->documentWindow());
            Board(document)->setFocus();
            Settle();
            QTest::keyClick(Board(document), Qt::Key_End);
            Settle();
            ASSERT_TRUE(tab->Board().IsGameOver(true));
            ASSERT_TRUE(ChooseMenuItemIn(document, 4153));
            Node* counted = tab->Record().CurrentNode();
            EXPECT_FALSE(counted->HasProperty(kIdDS)) << "stones proposed dead";
            PointSet whiteArea;
            counted->GetPointSet(kIdTW, whiteArea);
            PointSet expected = tab->Board().stones[1];
            for (const Point eye : shape.eyes) expected.Add(eye);
            EXPECT_TRUE(whiteArea == expected) << "White's area is not its group and its eyes";
            ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
            String8 result;
            ASSERT_TRUE(root->GetText(kIdRE, result));
            EXPECT_EQ(std::string(result.Text()), shape.result);
            document->setDirty(false);
            document->documentWindow()->close();
            Settle();
        }
    }
}

}  // namespace
