// Executing and undoing nodes: game parameters from the root, moves the rules would
// refuse, handicap placement, and properties that fail.

#include <stdexcept>

#include "core/board/board_observers.h"
#include "core/record/node_execution.h"
#include "core/settings/alert_queue.h"
#include "core/tree/coupon_property.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"
#include "record/game_record_fixture.h"

namespace {

// Counts the resets of a board.
class ResetCounter : public MoveObserver {
public:
    explicit ResetCounter(GoBoard& board) : MoveObserver(board) {}
    void OnReset() override { ++resets; }
    void OnMove(const CodedMove&) override {}
    void OnUndo() override {}
    void OnToPlayChanged() override {}
    int resets = 0;
};

// A comment whose execution or undo fails.
class FailingComment : public TextProperty {
public:
    FailingComment(bool failExecute, bool failUndo)
        : TextProperty(kIdC, 0), m_failExecute(failExecute), m_failUndo(failUndo) {}
    Property* Clone() const override { return new FailingComment(*this); }
    void Execute(GameRecord&) override {
        if (m_failExecute) throw std::runtime_error("execute");
    }
    void Undo(GameRecord&) override {
        if (m_failUndo) throw std::runtime_error("undo");
    }

private:
    bool m_failExecute;
    bool m_failUndo;
};

TEST(RulesFromText, FirstWordThatOccursDecides) {
    struct Case {
        const char* text;
        int rules;
    };
    const Case cases[] = {
        {"Japanese", Rules::japanese},   {"japanese", Rules::japanese}, {"AGA", Rules::agaTerr},
        {"AGA Area", Rules::agaArea},    {"aga area", Rules::agaArea},  {"Chinese", Rules::chinese},
        {"Ing", Rules::ing},             {"GOE", Rules::ing},           {"IGS", Rules::igs},
        {"NZ", Rules::nz},               {"New Zealand", Rules::agaTerr}, {"Simple", Rules::simple},
        {"Japanese (Chinese komi)", Rules::japanese},                     {"", Rules::agaTerr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RulesTypeFromText(c.text), c.rules);
    }
}

using NodeExecution = GameRecordTest;

TEST_F(NodeExecution, GameParametersReadFromARoot) {
    struct Case {
        const char* name;
        int size;           // SZ to store; 0 leaves it absent
        const char* rules;  // RU; null leaves it absent
        int komi16;
        int handicap;
        int expectedSize;
        int expectedRules;
    };
    const Case cases[] = {
        {"no SZ and no RU", 0, nullptr, 0, 0, 19, Rules::agaTerr},
        {"SZ 25 gives 19", 25, "Japanese", 0, 0, 19, Rules::japanese},
        {"SZ 1 gives 2", 1, "Chinese", 0, 0, 2, Rules::chinese},
        {"komi 6.5 and three stones", 9, "AGA Area", 104, 3, 9, Rules::agaArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = GameInfoNode::New();
        if (c.size != 0) root->SetInt(kIdSZ, c.size);
        if (c.rules != nullptr) root->SetText(kIdRU, String8(c.rules));
        root->SetInt(kIdKM, c.komi16);
        root->SetInt(kIdHA, c.handicap);
        GoBoardParam param = ReadGameParam(root);
        EXPECT_EQ(param.boardSize, c.expectedSize);
        EXPECT_EQ(param.rules, c.expectedRules);
        EXPECT_DOUBLE_EQ(param.komi, c.komi16 / 16.0);
        EXPECT_EQ(param.handicap, c.handicap);
        root->DeleteGameTree();
    }
}

TEST_F(NodeExecution, CouponsComeFromEG) {
    Node* root = GameInfoNode::New();
    auto* eg = new CouponProperty(kIdEG, 0);
    eg->SetValueAt(0, 16);
    eg->SetValueAt(1, 8);
    eg->SetValueAt(2, 4);
    ASSERT_TRUE(root->AddProperty(eg));
    GoBoardParam param = ReadGameParam(root);
    EXPECT_EQ(int(param.coupons.initial), 16);
    EXPECT_EQ(int(param.coupons.step), 8);
    EXPECT_EQ(int(param.coupons.minimum), 4);
    root->DeleteGameTree();
}

TEST_F(NodeExecution, AMoveOffTheBoardIsAPassOfItsColour) {
    Load("(;SZ[9];B[ee];W[cc])");
    Node* second = At("0+2");
    second->SetMove(GoMove(15 * 20 + 16, kWhite), false);  // a point of a 19 board
    Select(second);
    EXPECT_EQ(Board().boardSize, 9);
    EXPECT_EQ(record->moveCount, 2);
    EXPECT_EQ(Board().GetRecentMove(1) & 0x3FF, kPass);
    EXPECT_EQ(Board().toPlay, kBlack);
}

TEST_F(NodeExecution, ARecordedMoveTheRulesRefuseIsPlayedAndTakenBackExactly) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* path;  // the refused move
    };
    const Case cases[] = {
        {"onto an occupied point", "(;SZ[9];B[ee];W[ee];B[cc])", "0+2"},
        {"suicide", "(;SZ[9]AB[ba][ab];W[aa];B[cc])", "0+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.sgf);
        Node* refused = At(c.path);
        Select(refused->Father());
        std::string before = Position(Board());
        Select(refused);
        EXPECT_NE(Position(Board()), before);
        Select(refused->FirstSon());
        Select(refused->Father());
        EXPECT_EQ(Position(Board()), before);
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            EXPECT_NE(alert.kind, kAlertErrorReport) << alert.text.Text();
            RemoveFirstAlert();
        }
    }
}

// A move onto a stone replaces it; the user is told once per game, not at every visit.
TEST_F(NodeExecution, AMoveOntoAStoneIsAnnouncedOncePerGame) {
    auto occupiedAlerts = [] {
        int count = 0;
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            if (alert.textId == kOccupiedPointAlert && alert.kind == kAlertWarning) ++count;
            RemoveFirstAlert();
        }
        return count;
    };
    Load("(;SZ[9];B[ee];W[ee];B[cc];W[cc])(;SZ[9];B[ee];W[dd])(;SZ[9];B[aa];W[aa])");
    ClearAlerts();
    Select(At("0+1"));
    EXPECT_EQ(occupiedAlerts(), 0);
    Select(At("0+4"));
    EXPECT_EQ(occupiedAlerts(), 1) << "two such moves on the way, one alert";
    Select(At("0"));
    Select(At("0+4"));
    EXPECT_EQ(occupiedAlerts(), 0) << "the same game again";
    Select(At(1, "0+2"));
    EXPECT_EQ(occupiedAlerts(), 0) << "a sound game";
    Select(At(2, "0+2"));
    EXPECT_EQ(occupiedAlerts(), 1) << "the next damaged game";
}

TEST_F(NodeExecution, BlackPlacesTheHandicapStonesFirst) {
    Load("(;SZ[19]HA[3];B[pd];B[dp];B[pp];W[dd];B[jj])");
    const int expected[] = {kBlack, kBlack, kWhite, kBlack};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        Select(At(("0+" + std::to_string(i)).c_str()));
        EXPECT_EQ(Board().toPlay, expected[i - 1]);
        EXPECT_EQ(record->ToPlay(), expected[i - 1]);
    }
}

TEST_F(NodeExecution, RootsWithEqualParametersKeepTheBoard) {
    Load("(;SZ[9]KM[6.5];B[ee])(;SZ[9]KM[6.5];B[cc])(;SZ[13];B[cc])");
    ResetCounter resets(Board());
    Select(At(0, "0+1"));
    Select(At(1, "0+1"));
    EXPECT_EQ(resets.resets, 0);
    Select(At(2, "0+1"));
    EXPECT_EQ(resets.resets, 1);
    EXPECT_EQ(Board().boardSize, 13);
}

TEST_F(NodeExecution, AFailingPropertyIsReportedAndSkipped) {
    Load("(;SZ[9];B[ee];W[cc];B[gg])");
    Node* node = At("0+2");
    node->AddProperty(new FailingComment(true, true));
    node->AddProperty(Property::New(kIdAB, 0));
    node->SetPointList(kIdAB, List::InitWithValue(3 * 20 + 3));
    Select(node);
    EXPECT_EQ(Reports(), std::vector<std::string>{"ExecuteProp"});
    EXPECT_EQ(record->CurrentNode(), node);
    EXPECT_EQ(record->moveCount, 2);
    EXPECT_EQ(Board().GetColor(3 * 20 + 3), kBlack);  // the property after it still ran

    Select(At("0+1"));
    EXPECT_EQ(Reports(), std::vector<std::string>{"UndoProp"});
    EXPECT_EQ(record->moveCount, 1);
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+1")));
}

TEST_F(NodeExecution, ExecuteAndUndoKeepThePathCounters) {
    Load("(;SZ[9];B[ee](;W[cc];B[gg])(;W[gc]MN[50];B[cg];W[dd]))");
    GoBoard other{GoBoardParam()};
    GameRecord bare(&other);
    Node* root = At("0");
    ExecuteNode(bare, root);
    ExecuteNode(bare, At("0+1"));
    ExecuteNode(bare, At("0+1#2"));
    ExecuteNode(bare, At("0+1#2+1"));
    EXPECT_EQ(bare.moveCount, 3);
    EXPECT_EQ(bare.variationMoveCount, 2);
    EXPECT_EQ(bare.variationDepth, 1);
    EXPECT_EQ(bare.moveNumberResets, 1);
    EXPECT_EQ(bare.CurrentNode(), At("0+1#2+1"));
    UndoNode(bare);
    UndoNode(bare);
    EXPECT_EQ(bare.moveCount, 1);
    EXPECT_EQ(bare.variationMoveCount, 0);
    EXPECT_EQ(bare.variationDepth, 0);
    EXPECT_EQ(bare.moveNumberResets, 0);
    UndoNode(bare);
    UndoNode(bare);
    EXPECT_EQ(bare.CurrentNode(), nullptr);
    EXPECT_EQ(bare.moveCount, 0);
    EXPECT_EQ(other.boardSize, 9);
    EXPECT_TRUE(other.emptyPoints == PointSet::BoardMask(9));
}

// An MN added to the node the record stands on was never executed: going back must not
// take it off the count, which would leave the count below zero and hide other MNs.
TEST_F(NodeExecution, AnMNAddedToTheShownNodeKeepsTheCountRight) {
    Load("(;SZ[9];B[ee]MN[10];W[cc];B[gg])");
    Select(At("0+3"));
    EXPECT_EQ(record->moveNumberResets, 1);
    At("0+3")->SetInt(kIdMN, 50);
    Select(At("0+2"));
    EXPECT_EQ(record->moveNumberResets, 1) << "the first MN is still on the path";
    bool fromMN = false;
    EXPECT_EQ(record->MoveNumber(false, &fromMN), 11);
    EXPECT_TRUE(fromMN);
    Select(At("0"));
    EXPECT_EQ(record->moveNumberResets, 0);
    Select(At("0+3"));
    EXPECT_EQ(record->moveNumberResets, 2);
    EXPECT_EQ(record->MoveNumber(false, &fromMN), 50);
    Select(At("0"));
    EXPECT_EQ(record->moveNumberResets, 0);
}

}  // namespace
