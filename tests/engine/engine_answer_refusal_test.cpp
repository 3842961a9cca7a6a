// The document's side of an engine answer that cannot be played: the colour's engine is
// asked again, and only the same refusal twice in a row at the same position hands the
// colour back to the user, with the clock stopped and one message saying so. An engine
// that failed hands its colour back at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/document_computer_play.h"
#include "core/engine/cg_computer_play.h"
#include "engine/contest_fixture.h"

namespace {

constexpr int kTextEngineMoveRefused = 6782;
constexpr int kTextWhiteHandedBack = 6784;
constexpr int kTextWhiteEngineFailed = 6769;

const Point kC7 = MakePoint(2, 2);  // Black's first stone
const Point kG3 = MakePoint(6, 6);

class EngineAnswerRefusalTest : public ContestTest {
protected:
    // White, the built-in engine, is to play after Black's C7 in a game on the clock.
    void SetUp() override {
        ContestTest::SetUp();
        root = Load("(;SZ[9]KM[6.5]PB[Ann]PW[Kovaldi];B[cc];W[gg];B[ee])");
        afterC7 = root->FirstSon();
        contest->SelectNode(afterC7, true, -1);
        contest->SetContestMode(1);
        contest->SetClockRunning(true);
        ASSERT_TRUE(contest->IsComputerPlaying(2));
        play = std::make_unique<DocumentComputerPlay>(contest.get(), 0);
    }
    void TearDown() override {
        play.reset();
        ContestTest::TearDown();
    }
    // White's engine answers the point of Black's stone.
    void Refuse() {
        CgMoveForPosition occupied(GoMove(kC7, 2), PositionHash(*board));
        play->AfterComputingMove(&occupied, false);
    }
    // The text ids of the messages posted, taken out.
    static std::vector<int> Messages(std::string* lastText = nullptr) {
        std::vector<int> ids;
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            ids.push_back(alert.textId);
            if (lastText != nullptr) *lastText = alert.text.Text();
            RemoveFirstAlert();
        }
        return ids;
    }
    bool HandedBack() const { return contest->ComputerSwitchedOff(2) && contest->clock.GetClockState() == 0; }

    Node* root = nullptr;
    Node* afterC7 = nullptr;
    std::unique_ptr<DocumentComputerPlay> play;
};

TEST_F(EngineAnswerRefusalTest, TheSameRefusalTwiceHandsTheColourBack) {
    Refuse();
    EXPECT_FALSE(HandedBack());
    EXPECT_TRUE(Messages().empty()) << "asked again without a word";
    Refuse();
    EXPECT_TRUE(HandedBack());
    EXPECT_FALSE(contest->IsComputerPlaying(2));
    EXPECT_EQ(contest->CurrentNode(), afterC7);
    std::string words;
    EXPECT_EQ(Messages(&words), std::vector<int>{kTextWhiteHandedBack});
    EXPECT_EQ(words, "C7") << "the move as an engine says it";
}

// One refusal at a position, then one at another, or at the same one again after a move
// was played there meanwhile: each engine gets its second chance.
TEST_F(EngineAnswerRefusalTest, RefusalsCountOnlyInARowAtOnePosition) {
    Refuse();
    contest->SelectNode(root->FirstSon()->FirstSon()->FirstSon(), true, -1);
    ASSERT_EQ(contest->ToPlay(), 2);
    Refuse();
    EXPECT_FALSE(HandedBack()) << "refusals at two positions";

    contest->SelectNode(afterC7, true, -1);
    Refuse();
    CgMoveForPosition playable(GoMove(kG3, 2), PositionHash(*board));
    play->AfterComputingMove(&playable, false);
    ASSERT_EQ(contest->CurrentNode()->MovePoint(), kG3);
    contest->SelectNode(afterC7, true, -1);
    Refuse();
    EXPECT_FALSE(HandedBack()) << "a refusal before a played move still counted";
    EXPECT_TRUE(Messages().empty());
}

// A hint the user asked for holds up nothing: an engine's words that name no move are only
// reported.
TEST_F(EngineAnswerRefusalTest, AnUnplayableHintIsOnlyReported) {
    for (int i = 0; i < 2; ++i) {
        CgMoveForPosition words(GoMove(kNullPoint, 2), PositionHash(*board));
        words.unplayableAnswer = String8("genmove W: Z99");
        play->AfterComputingMove(&words, true);
    }
    EXPECT_FALSE(HandedBack());
    EXPECT_EQ(contest->CurrentNode(), afterC7);
    EXPECT_EQ(Messages(), (std::vector<int>{kTextEngineMoveRefused}));  // the same words once
}

// An engine that failed is not asked again: its colour is the user's at once, with the
// clock stopped and one message that carries what happened. A failure that comes late (the
// colour already the user's, or the game moved on) says nothing more.
TEST_F(EngineAnswerRefusalTest, AFailedEngineHandsItsColourBackAtOnce) {
    const String8 report("Refuser: the engine ended unexpectedly\nR stderr: out of memory");
    CgMoveForPosition failed(GoMove(kNullPoint, 2), PositionHash(*board));
    failed.engineFault = report;
    play->AfterComputingMove(&failed, false);
    EXPECT_TRUE(HandedBack());
    EXPECT_EQ(contest->CurrentNode(), afterC7);
    std::string text;
    EXPECT_EQ(Messages(&text), std::vector<int>{kTextWhiteEngineFailed});
    EXPECT_EQ(text, report.Text());

    play->AfterComputingMove(&failed, false);
    contest->SelectNode(root->FirstSon()->FirstSon()->FirstSon(), true, -1);
    play->AfterComputingMove(&failed, false);
    EXPECT_TRUE(Messages().empty());
}

// Any answer computed for an earlier position is dropped, a failure as well: the game has
// moved on with White still the engine's, and a new request for the position now shown
// (a new engine, where the old one failed) decides. Each comes twice, as a refusal would.
TEST_F(EngineAnswerRefusalTest, AnAnswerForAnEarlierPositionIsDropped) {
    struct Row {
        const char* name;
        Point point;
        const char* fault;
        const char* words;
    };
    const Row rows[] = {
        {"a failure", kNullPoint, "Refuser: the engine ended unexpectedly", ""},
        {"words that name no move", kNullPoint, "", "genmove W: Z99"},
        {"the point of a stone", kC7, "", ""},
        {"a playable move", kG3, "", ""},
    };
    const HashCode earlier = PositionHash(*board);
    Node* later = root->FirstSon()->FirstSon()->FirstSon();
    contest->SelectNode(later, true, -1);
    ASSERT_EQ(contest->ToPlay(), 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CgMoveForPosition answer(GoMove(row.point, 2), earlier);
        answer.engineFault = String8(row.fault);
        answer.unplayableAnswer = String8(row.words);
        for (int i = 0; i < 2; ++i) play->AfterComputingMove(&answer, false);
        EXPECT_EQ(contest->CurrentNode(), later);
        EXPECT_FALSE(contest->ComputerSwitchedOff(2)) << "White was handed back";
        EXPECT_TRUE(contest->IsComputerPlaying(2));
        EXPECT_TRUE(Messages().empty());
    }
}

// A hint's engine that failed holds up nothing: the failure is only reported.
TEST_F(EngineAnswerRefusalTest, AFailedHintEngineIsOnlyReported) {
    CgMoveForPosition failed(GoMove(kNullPoint, 2), PositionHash(*board));
    failed.engineFault = String8("Hinter: the engine ended unexpectedly");
    play->AfterComputingMove(&failed, true);
    EXPECT_FALSE(contest->ComputerSwitchedOff(2));
    EXPECT_EQ(contest->clock.GetClockState(), 1);
    EXPECT_EQ(Messages(), std::vector<int>{0});
}

}  // namespace
