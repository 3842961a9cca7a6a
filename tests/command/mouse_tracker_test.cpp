#include "core/command/mouse_tracker.h"

#include <algorithm>
#include <sstream>

#include "command/command_test_text.h"
#include "command_fixture.h"
#include "core/board/go_board.h"
#include "core/command/board_commands.h"
#include "core/command/move_entry_commands.h"
#include "core/engine/game_contest.h"
#include "core/engine/player.h"
#include "core/record/game_record.h"

namespace {

// Logs every command performed with the fields the board fills in.
class TrackingInterface : public RecordingUserInterface {
public:
    using RecordingUserInterface::RecordingUserInterface;
    bool Perform(Command* command) override {
        std::ostringstream out;
        if (auto* c = dynamic_cast<PlayMoveCmd*>(command)) {
            out << "PlayMoveCmd " << c->point() << " c" << c->color() << " known" << c->knownMove() << " stone"
                << c->onStone() << " father" << c->fromFather() << " refuse" << c->refuseIllegal();
        } else if (auto* c = dynamic_cast<MarkPointCmd*>(command)) {
            out << "MarkPointCmd " << c->point << "/" << c->secondPoint << " add" << c->add << " other"
                << c->otherColor << " block" << c->wholeBlock << " rect" << c->rectangle;
        } else if (auto* c = dynamic_cast<GoToMoveCmd*>(command)) {
            out << "GoToMoveCmd " << c->point << " search" << c->search;
        } else if (auto* c = dynamic_cast<SelectRectCmd*>(command)) {
            out << "SelectRectCmd " << c->from << "-" << c->to << " p" << c->property;
        } else if (dynamic_cast<PartialBoardCmd*>(command) != nullptr) {
            out << "PartialBoardCmd";
        }
        out << " flags" << command->Flags();
        performed.push_back(out.str());
        return RecordingUserInterface::Perform(command);
    }
    std::vector<std::string> performed;
};

class ModeTab : public ProbeTab {
public:
    using ProbeTab::ProbeTab;
    void SetMode(int mode) { m_mouseMode = mode; }
    void SetContest(int mode) { m_contestMode = mode; }
};

class MouseTrackerTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        ui.reset();
        auto tracking = std::make_unique<TrackingInterface>(global.get());
        tracked = tracking.get();
        ui = std::move(tracking);
        tabs.push_back(std::make_unique<ModeTab>(kTabGames, &log));
        tab = static_cast<ModeTab*>(tabs.back().get());
        // B at C7, W at D6 (points (2,2) and (3,3)); the last move is current.
        Load(tab, "(;SZ[9];B[cc];W[dd])");
        GoToLast();
    }
    void GoToLast() {
        Node* node = tab->Record().CurrentNode();
        while (node != nullptr && node->FirstSon() != nullptr) node = node->FirstSon();
        tab->Record().SelectNode(node, true, -1);
    }
    std::string Performed() const {
        std::string all;
        for (const std::string& p : tracked->performed) all += p + "; ";
        return all;
    }
    int StoneAt(Point p) { return tab->Board().GetColor(p); }

    TrackingInterface* tracked = nullptr;
    ModeTab* tab = nullptr;
};

constexpr Point kB = MakePoint(2, 2);   // black stone
constexpr Point kW = MakePoint(3, 3);   // white stone, the current move
constexpr Point kE = MakePoint(5, 5);   // empty
constexpr Point kE2 = MakePoint(6, 1);  // empty

TEST_F(MouseTrackerTest, ClicksInPlayMode) {
    struct Case {
        const char* name;
        Point point;
        bool shift, control;
        const char* expected;
    };
    const Case cases[] = {
        {"empty point", kE, false, false, "PlayMoveCmd 106 c1 known0 stone0 father0 refuse1 flags32; "},
        {"shift plays the other colour", kE, true, false, "PlayMoveCmd 106 c2 known0 stone0 father0 refuse1 flags32; "},
        {"control on empty: opponent from the father", kE, false, true,
         "PlayMoveCmd 106 c2 known0 stone0 father1 refuse1 flags32; "},
        // A move refused on a stone toggles a triangle there.
        {"control on a stone", kB, false, true,
         "PlayMoveCmd 43 c1 known0 stone1 father0 refuse1 flags32; MarkPointCmd 43/43 add1 other0 block0 rect0 flags0; "},
        {"the current move's stone: the move for it", kW, false, false,
         "PlayMoveCmd 64 c2 known0 stone0 father0 refuse1 flags32; MarkPointCmd 64/64 add1 other0 block0 rect0 flags0; "},
    };
    Node* last = tab->Record().CurrentNode();
    for (const Case& c : cases) {
        tab->Record().SelectNode(last, true, -1);
        tracked->performed.clear();
        MouseTracker tracker(tab);
        tracker.MouseDown(c.point, c.shift, c.control, false, false);
        tracker.MouseUp(c.point, c.shift, c.control, false, false);
        EXPECT_EQ(Performed(), c.expected) << c.name;
    }
}

TEST_F(MouseTrackerTest, ClickPlaysTheMoveOnTheRecord) {
    MouseTracker tracker(tab);
    tracker.MouseDown(kE, false, false, false, false);
    EXPECT_EQ(StoneAt(kE), 1) << "the preview stone";
    tracker.MouseDragged(kE2, false, false, false, false);
    EXPECT_EQ(StoneAt(kE), 0);
    EXPECT_EQ(StoneAt(kE2), 1);
    tracker.MouseUp(kE2, false, false, false, false);
    Node* current = tab->Record().CurrentNode();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->MovePoint(), kE2);
    EXPECT_EQ(StoneAt(kE2), 1);
    EXPECT_EQ(StoneAt(kE), 0);
}

TEST_F(MouseTrackerTest, LeavingTheBoardTakesThePreviewBack) {
    MouseTracker tracker(tab);
    tracker.MouseDown(kE, false, false, false, false);
    tracker.MouseDragged(kNullPoint, false, false, false, false);
    EXPECT_EQ(StoneAt(kE), 0);
    tracker.MouseUp(kNullPoint, false, false, false, false);
    EXPECT_EQ(Performed(), "");
    EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), kW);
}

TEST_F(MouseTrackerTest, DraggingTheCurrentMove) {
    Node* moved = tab->Record().CurrentNode();
    {
        // Onto the black stone: illegal, the move stays where it was.
        MouseTracker tracker(tab);
        tracker.MouseDown(kW, false, false, false, false);
        EXPECT_EQ(StoneAt(kW), 2) << "previewed where it stands";
        tracker.MouseDragged(kB, false, false, false, false);
        tracker.MouseUp(kB, false, false, false, false);
        EXPECT_EQ(moved->MovePoint(), kW);
        EXPECT_EQ(tab->Record().CurrentNode(), moved);
        EXPECT_EQ(StoneAt(kW), 2);
        EXPECT_EQ(StoneAt(kB), 1);
    }
    {
        MouseTracker tracker(tab);
        tracker.MouseDown(kW, false, false, false, false);
        tracker.MouseDragged(kE, false, false, false, false);
        tracker.MouseUp(kE, false, false, false, false);
        EXPECT_EQ(moved->MovePoint(), kE);
        EXPECT_EQ(moved->Move().GetPlayer(), 2);
        EXPECT_EQ(tab->Record().CurrentNode(), moved);
        EXPECT_EQ(StoneAt(kE), 2);
        EXPECT_EQ(StoneAt(kW), 0);
        List selection;
        EXPECT_FALSE(moved->GetPointList(64, selection) && !selection.IsEmpty());
    }
    EXPECT_EQ(Performed(), "");
}

TEST_F(MouseTrackerTest, OptionPressGoesToTheMoveOnly) {
    for (const int mode : {0, 16, 17}) {
        tab->SetMode(mode);
        tracked->performed.clear();
        MouseTracker tracker(tab);
        tracker.MouseDown(kB, false, false, true, false);
        EXPECT_FALSE(tab->Record().Selecting()) << mode;
        // Option let go before the drag and the release: still nothing.
        tracker.MouseDragged(kE, false, false, false, false);
        tracker.MouseUp(kE, false, false, false, false);
        EXPECT_EQ(Performed(), "GoToMoveCmd 43 search1 flags0; ") << mode;
        EXPECT_FALSE(tab->Record().Selecting()) << mode;
        EXPECT_EQ(StoneAt(kE), 0) << mode;
    }
}

TEST_F(MouseTrackerTest, MarkupDrags) {
    tab->SetMode(5);  // triangles
    List marked;
    marked.Append(kE);
    struct Case {
        const char* name;
        Point from;
        bool control;
        const char* expected;
    };
    const Case cases[] = {
        {"from an unmarked point adds", kE2, false,
         "MarkPointCmd 122/122 add1 other0 block0 rect0 flags0; MarkPointCmd 142/122 add1 other0 block0 rect0 flags0; "},
        {"from a mark removes", kE, false,
         "MarkPointCmd 106/106 add0 other0 block0 rect0 flags0; MarkPointCmd 142/106 add0 other0 block0 rect0 flags0; "},
        {"control marks the rectangle", kE2, true,
         "MarkPointCmd 122/122 add1 other0 block1 rect1 flags0; MarkPointCmd 142/122 add1 other0 block1 rect1 flags0; "},
    };
    for (const Case& c : cases) {
        tab->Record().CurrentNode()->SetPointList(54, marked);
        tracked->performed.clear();
        MouseTracker tracker(tab);
        tracker.MouseDown(c.from, false, c.control, false, false);
        tracker.MouseDragged(MakePoint(7, 1), false, c.control, false, false);
        tracker.MouseUp(MakePoint(7, 1), false, c.control, false, false);
        EXPECT_EQ(Performed(), c.expected) << c.name;
    }
}

TEST_F(MouseTrackerTest, PartialBoardSelection) {
    tab->SetMode(17);
    MouseTracker tracker(tab);
    tracker.MouseDown(kB, false, false, false, false);
    EXPECT_TRUE(tab->Record().Selecting());
    tracker.MouseDragged(kE, false, false, false, false);
    tracker.MouseUp(kE, false, false, false, false);
    EXPECT_FALSE(tab->Record().Selecting());
    EXPECT_EQ(Performed(), "SelectRectCmd 43-43 p64 flags0; SelectRectCmd 43-106 p64 flags0; PartialBoardCmd flags64; ");
}

// A drag that leaves the board (point 381) acts at no point: no mark, rectangle or move
// reaches past the board, and letting go outside it changes nothing.
TEST_F(MouseTrackerTest, DragsOffTheBoard) {
    struct Case {
        const char* name;
        int mode;
        Point from;
        const char* performed;  // the press's own command only
    };
    const Case cases[] = {
        {"a triangle", 5, kE2, "MarkPointCmd 122/122 add1 other0 block0 rect0 flags0; "},
        {"a partial board", 17, kB, "SelectRectCmd 43-43 p64 flags0; "},
        {"the current move", 0, kW, ""},
        {"a new stone", 0, kE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->SetMode(c.mode);
        tracked->performed.clear();
        Node* current = tab->Record().CurrentNode();
        {
            MouseTracker tracker(tab);
            tracker.MouseDown(c.from, false, false, false, false);
            tracker.MouseDragged(kE2, false, false, false, false);
            tracked->performed.resize(std::min<size_t>(tracked->performed.size(), 1));
            tracker.MouseDragged(kNullPoint, false, false, false, false);
            tracker.MouseUp(kNullPoint, false, false, false, false);
        }
        EXPECT_EQ(Performed(), c.performed);
        EXPECT_EQ(tab->Record().CurrentNode(), current);
        EXPECT_EQ(current->MovePoint(), kW);
        EXPECT_EQ(StoneAt(kW), 2);
        EXPECT_EQ(StoneAt(kE), 0);
        if (c.mode == 0) {
            EXPECT_EQ(StoneAt(kE2), 0) << "the preview is taken back";
            List selection;
            EXPECT_FALSE(current->GetPointList(64, selection) && !selection.IsEmpty()) << "the drag's mark goes";
        }
        EXPECT_FALSE(tab->Record().Selecting());
        current->RemovePropertyId(54);
        current->RemovePropertyId(64);
    }
}

TEST_F(MouseTrackerTest, ModeTable) {
    EXPECT_EQ(MouseModeProperty(4), 59);
    EXPECT_EQ(MouseModeProperty(17), 0);
    EXPECT_EQ(MouseModeProperty(18), 42);
    EXPECT_EQ(MouseModeProperty(1), 0);
    EXPECT_EQ(MouseModeStoneColor(12), 2);
    EXPECT_EQ(MouseModeStoneColor(13), 0);
    EXPECT_TRUE(IsMarkerMouseMode(16));
    EXPECT_TRUE(IsAreaMouseMode(18));
    EXPECT_FALSE(IsAreaMouseMode(15));
}

TEST_F(MouseTrackerTest, GuessClasses) {
    // Game: B C7, W D6, then B at (7,7) and W at (1,7); current is the first move.
    Load(tab, "(;SZ[9];B[cc];W[dd];B[hh];W[hb])");
    Node* root = tab->Record().CurrentNode();
    while (root->Father() != nullptr) root = root->Father();
    tab->Record().SelectNode(root->FirstSon(), true, -1);
    SetIntOption(357, 2);
    tab->SetContest(kModeGuessing);
    MouseTracker tracker(tab);
    EXPECT_EQ(tracker.ClassifyGuess(CodedMove(MakePoint(3, 3), StoneColor(2))), 65) << "the next move";
    EXPECT_EQ(tracker.ClassifyGuess(CodedMove(MakePoint(3, 4), StoneColor(2))), 250) << "near the next move";
    EXPECT_EQ(tracker.ClassifyGuess(CodedMove(MakePoint(7, 7), StoneColor(1))), 251) << "a later move";
    EXPECT_EQ(tracker.ClassifyGuess(CodedMove(MakePoint(8, 0), StoneColor(2))), 249) << "far away";
    EXPECT_TRUE(tracker.IsUnknownTry(CodedMove(MakePoint(8, 0), StoneColor(2))));

    // A wrong guess counts once per point; GuessMinus stops at 10.
    SetIntOption(349, 0);
    SetIntOption(352, 9);
    tracker.MouseDown(MakePoint(8, 0), false, false, false, false);
    tracker.MouseUp(MakePoint(8, 0), false, false, false, false);
    tracker.MouseDown(MakePoint(8, 0), false, false, false, false);
    tracker.MouseUp(MakePoint(8, 0), false, false, false, false);
    EXPECT_EQ(GetIntOption(349), 1);
    EXPECT_EQ(GetIntOption(352), 10);
}

// A game against the computer being played, at White's D6 with Black to move: the
// computer plays White (the user's turn) or Black (its own turn). Only a plain click on
// an empty point in the user's turn plays; every other click (Option going to the move
// played at the point among them) leaves the game as it was (node, record, board, mode
// and clock), previews nothing while the button is held, and tells why unless it was a
// plain click on a stone in the user's turn.
TEST_F(MouseTrackerTest, AgainstTheComputerOnlyAPlainClickInTurnPlays) {
    constexpr int kYourTurn = 6764;
    constexpr int kComputersTurn = 6780;
    struct Case {
        const char* name;
        int computer;
        Point point;
        bool shift, control, option;
        int notice;  // 0 none
    };
    const Case cases[] = {
        {"user's turn: plain on an empty point plays", 2, kE, false, false, false, 0},
        {"user's turn: shift on an empty point", 2, kE, true, false, false, kYourTurn},
        {"user's turn: control on an empty point", 2, kE, false, true, false, kYourTurn},
        {"user's turn: plain on a stone", 2, kB, false, false, false, 0},
        {"user's turn: shift on a stone", 2, kB, true, false, false, kYourTurn},
        {"user's turn: control on a stone", 2, kB, false, true, false, kYourTurn},
        {"user's turn: plain on the computer's last move", 2, kW, false, false, false, 0},
        {"user's turn: control on the computer's last move", 2, kW, false, true, false, kYourTurn},
        {"user's turn: option on an earlier move", 2, kB, false, false, true, kYourTurn},
        {"user's turn: option on the computer's last move", 2, kW, false, false, true, kYourTurn},
        {"user's turn: option on an empty point", 2, kE, false, false, true, kYourTurn},
        {"computer's turn: plain on an empty point", 1, kE, false, false, false, kComputersTurn},
        {"computer's turn: shift on an empty point", 1, kE, true, false, false, kComputersTurn},
        {"computer's turn: control on an empty point", 1, kE, false, true, false, kComputersTurn},
        {"computer's turn: plain on a stone", 1, kB, false, false, false, kComputersTurn},
        {"computer's turn: control on the last move", 1, kW, false, true, false, kComputersTurn},
        {"computer's turn: option on an earlier move", 1, kB, false, false, true, kComputersTurn},
    };
    const std::string sgf = "(;SZ[9];B[cc];W[dd])";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(tab, sgf);
        GoToLast();
        GameContest& record = tab->Record();
        record.SetPlayer(c.computer, new MirrorPlayer(&tab->Board(), &record, c.computer, kPlayerKovaldi,
                                                      String8("Kovaldi")));
        tab->SetContestMode(kModePlaying, true);
        ASSERT_TRUE(record.ComputerGameRunning());
        Node* last = record.CurrentNode();
        const std::string before = record_test::WriteText(last->Root());
        const HashCode position = tab->Board().hashCode;
        const bool plays = c.computer == 2 && c.point == kE && !c.shift && !c.control && !c.option;

        MouseTracker tracker(tab);
        tracker.MouseDown(c.point, c.shift, c.control, c.option, false);
        if (!plays) {
            EXPECT_TRUE(tab->Board().hashCode == position) << "a preview while the button is held";
            EXPECT_EQ(record_test::WriteText(last->Root()), before) << "a preview mark";
            EXPECT_EQ(record.CurrentNode(), last) << "the press moved in the game";
        }
        tracker.MouseDragged(c.point, c.shift, c.control, c.option, false);
        tracker.MouseUp(c.point, c.shift, c.control, c.option, false);

        std::vector<int> notices;
        TakeAlerts(&notices);
        EXPECT_EQ(notices, c.notice != 0 ? std::vector<int>{c.notice} : std::vector<int>{});
        EXPECT_EQ(tab->ContestMode(), kModePlaying);
        EXPECT_EQ(record.clock.GetClockState(), 1);
        if (plays) {
            ASSERT_EQ(record.CurrentNode()->Father(), last);
            EXPECT_EQ(record.CurrentNode()->MovePoint(), kE);
            EXPECT_EQ(StoneAt(kE), 1);
        } else {
            EXPECT_EQ(record.CurrentNode(), last);
            EXPECT_EQ(record_test::WriteText(last->Root()), before);
            EXPECT_TRUE(tab->Board().hashCode == position);
        }
        record.StopClock();
        record.SetPlayer(c.computer, nullptr);
        tab->SetContestMode(kModeReplaying, true);
    }
}

// The commands that act at the board's context point (the ids a menu on the board
// performs) keep to the same rule while a game against the computer is played: a move of
// the side to move, the user's colour and legal, or nothing and the notice; never a step
// back. Out of such a game they keep their meaning. The game: B C7, W A8, B E5, W B9,
// Black to move, where A9 is against the rules for Black.
TEST_F(MouseTrackerTest, AgainstTheComputerThePointCommandsKeepToTheClickRule) {
    constexpr int kPlayHere = 4324;
    constexpr int kOtherColorFromFather = 4326;
    constexpr int kGoToMoveHere = 4223;
    constexpr int kGoodMoveHere = 4220;
    constexpr int kYourTurn = 6764;
    constexpr int kComputersTurn = 6780;
    constexpr int kAgainstTheRules = 6781;
    const Point suicide = command_test::At("aa");
    enum Outcome { kNothing, kPlayed, kWentToTheMove };
    struct Case {
        const char* name;
        int id;
        int computer;  // 0: no game against the computer
        Point point;
        int notice;  // 0 none
        Outcome outcome;
    };
    const Case cases[] = {
        {"play here, the user's turn", kPlayHere, 2, kE, 0, kPlayed},
        {"play here against the rules, the user's turn", kPlayHere, 2, suicide, kAgainstTheRules, kNothing},
        {"play here on a stone, the user's turn", kPlayHere, 2, kB, 0, kNothing},
        {"play here, the computer's turn", kPlayHere, 1, kE, kComputersTurn, kNothing},
        {"the other colour from the father, the user's turn", kOtherColorFromFather, 2, kE, kYourTurn, kNothing},
        {"go to the move, the user's turn", kGoToMoveHere, 2, kB, kYourTurn, kNothing},
        {"go to the move, the computer's turn", kGoToMoveHere, 1, kB, kComputersTurn, kNothing},
        {"good move on an empty point, the user's turn", kGoodMoveHere, 2, kE, 0, kPlayed},
        {"good move on an empty point, the computer's turn", kGoodMoveHere, 1, kE, kComputersTurn, kNothing},
        {"replay: play here", kPlayHere, 0, kE, 0, kPlayed},
        {"replay: go to the move", kGoToMoveHere, 0, kB, 0, kWentToTheMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(tab, "(;SZ[9];B[cc];W[ab];B[ee];W[ba])");
        GoToLast();
        GameContest& record = tab->Record();
        if (c.computer != 0) {
            record.SetPlayer(c.computer, new MirrorPlayer(&tab->Board(), &record, c.computer, kPlayerKovaldi,
                                                          String8("Kovaldi")));
            tab->SetContestMode(kModePlaying, true);
            ASSERT_TRUE(record.ComputerGameRunning());
        }
        const int mode = tab->ContestMode();
        Node* last = record.CurrentNode();
        const std::string before = record_test::WriteText(last->Root());
        const HashCode position = tab->Board().hashCode;

        SetContextPoint(1, c.point, 0);
        ui->PerformCommandId(c.id, tab, false);
        ClearContextPoint();

        std::vector<int> notices;
        TakeAlerts(&notices);
        EXPECT_EQ(notices, c.notice != 0 ? std::vector<int>{c.notice} : std::vector<int>{});
        Node* current = record.CurrentNode();
        switch (c.outcome) {
            case kNothing:
                EXPECT_EQ(current, last);
                EXPECT_EQ(record_test::WriteText(last->Root()), before);
                EXPECT_TRUE(tab->Board().hashCode == position);
                break;
            case kPlayed:
                ASSERT_EQ(current->Father(), last);
                EXPECT_EQ(current->MovePoint(), c.point);
                EXPECT_EQ(int(current->Move().GetPlayer()), 1);
                break;
            case kWentToTheMove: EXPECT_EQ(current->MovePoint(), c.point); break;
        }
        if (c.computer != 0) {
            EXPECT_EQ(tab->ContestMode(), kModePlaying);
            EXPECT_EQ(record.clock.GetClockState(), 1);
            record.StopClock();
            record.SetPlayer(c.computer, nullptr);
            tab->SetContestMode(kModeReplaying, true);
        } else {
            EXPECT_EQ(tab->ContestMode(), mode);
        }
    }
}

// The computer's own move comes as a move command without refuse-illegal, and is played.
TEST_F(MouseTrackerTest, TheComputersOwnMoveIsPlayed) {
    GameContest& record = tab->Record();
    record.SetPlayer(1, new MirrorPlayer(&tab->Board(), &record, 1, kPlayerKovaldi, String8("Kovaldi")));
    tab->SetContestMode(kModePlaying, true);
    Node* last = record.CurrentNode();
    PlayMoveCmd move(tab, kAsksEnabled, kE, 1, true, false, false, false);
    EXPECT_TRUE(ui->Perform(&move));
    EXPECT_EQ(record.CurrentNode()->Father(), last);
    EXPECT_EQ(StoneAt(kE), 1);
    EXPECT_TRUE(TakeAlerts().empty());
    record.StopClock();
}

// Out of a game being played the modifiers keep their meaning: a control-click on an
// empty point is a variation of the other colour from the father, even with a computer
// named for that colour.
TEST_F(MouseTrackerTest, InReplayControlStillPlaysAVariation) {
    GameContest& record = tab->Record();
    record.SetPlayer(2, new MirrorPlayer(&tab->Board(), &record, 2, kPlayerKovaldi, String8("Kovaldi")));
    Node* last = record.CurrentNode();
    MouseTracker tracker(tab);
    tracker.MouseDown(kE, false, true, false, false);
    tracker.MouseUp(kE, false, true, false, false);
    Node* variation = record.CurrentNode();
    EXPECT_EQ(variation->Father(), last->Father());
    EXPECT_EQ(variation->MovePoint(), kE);
    EXPECT_EQ(int(variation->Move().GetPlayer()), 2);
    EXPECT_TRUE(TakeAlerts().empty());
}


// Play here, and its form for the other colour from the father, at a point against the
// rules, in every mode of the tab: refused as a click there is refused, leaving node,
// record and board as they were, with the refusal sound and (but in guess mode, which
// has its own feedback) the notice why. Black A9 between White's A8 and B9 is a suicide:
// Play here at W B9 with Black to move, the other colour from the father at B D6.
TEST_F(MouseTrackerTest, PlayHereRefusesAPointAgainstTheRulesInEveryMode) {
    constexpr int kPlayHere = 4324;
    constexpr int kOtherColorFromFather = 4326;
    constexpr int kAgainstTheRules = 6781;
    const Point suicide = command_test::At("aa");
    struct Command {
        const char* name;
        int id;
        const char* game;
        bool control;  // the click that asks for the same move
    };
    const Command commands[] = {
        {"play here", kPlayHere, "(;SZ[9];B[cc];W[ab];B[ee];W[ba])", false},
        {"the other colour from the father", kOtherColorFromFather, "(;SZ[9];B[cc];W[ab];B[ee];W[ba];B[dd])", true},
    };
    struct Mode {
        const char* name;
        int mode;
        bool clicks;  // a click asks for the move (in guess mode it is a guess)
    };
    const Mode modes[] = {
        {"replay", kModeReplaying, true},  {"a game between two players", kModePlaying, true},
        {"analysis", kModeAnalysis, true}, {"editing", kModeEditing, true},
        {"joseki", kModeJoseki, true},     {"guessing", kModeGuessing, false},
    };
    for (const Command& command : commands) {
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(command.name) + " in " + mode.name);
            // The command, then a click at the same point.
            for (bool click : {false, true}) {
                if (click && !mode.clicks) continue;
                SCOPED_TRACE(click ? "the click" : "the command");
                Load(tab, command.game);
                GoToLast();
                GameContest& record = tab->Record();
                tab->SetContestMode(mode.mode, true);
                Node* last = record.CurrentNode();
                const std::string before = record_test::WriteText(last->Root());
                const HashCode position = tab->Board().hashCode;
                tracked->Clear();
                if (click) {
                    MouseTracker tracker(tab);
                    tracker.MouseDown(suicide, false, command.control, false, false);
                    tracker.MouseUp(suicide, false, command.control, false, false);
                } else {
                    SetContextPoint(1, suicide, 0);
                    ui->PerformCommandId(command.id, tab, false);
                    ClearContextPoint();
                }
                std::vector<int> notices;
                TakeAlerts(&notices);
                EXPECT_EQ(notices, mode.mode != kModeGuessing ? std::vector<int>{kAgainstTheRules} : std::vector<int>{});
                EXPECT_EQ(std::count(tracked->calls.begin(), tracked->calls.end(), "PlaySound(0)"), 1) << "the refusal sound";
                EXPECT_EQ(record.CurrentNode(), last);
                EXPECT_EQ(record_test::WriteText(last->Root()), before);
                EXPECT_TRUE(tab->Board().hashCode == position);
                EXPECT_EQ(tab->Board().GetColor(suicide), 0);
                EXPECT_EQ(tab->ContestMode(), mode.mode);
                record.StopClock();
                tab->SetContestMode(kModeReplaying, true);
            }
        }
    }
    // A record may hold the move the rules refuse: Play here goes to it, as a click does.
    Load(tab, "(;SZ[9];B[cc];W[ab];B[ee];W[ba];B[aa])");
    GoToLast();
    Node* recorded = tab->Record().CurrentNode();
    Node* before = recorded->Father();
    tab->Record().SelectNode(before, true, -1);
    SetContextPoint(1, suicide, 0);
    ui->PerformCommandId(kPlayHere, tab, false);
    ClearContextPoint();
    EXPECT_EQ(tab->Record().CurrentNode(), recorded);
    EXPECT_EQ(before->NumSons(), 1);
    EXPECT_TRUE(TakeAlerts().empty());
}

}  // namespace
