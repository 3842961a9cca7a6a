// Moves and rules of the full board: legality by rule set, ko and superko, suicide,
// coupons, the colour to play and the end of the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_test_support.h"
#include "core/board/go_board.h"

namespace {

// Plays "B C3", "W pass", "W resign", "B tenuki", "W special" (384) in turn; answers the
// results joined as "1" and "0".
std::string PlaySequence(GoBoard& board, const std::vector<std::string>& moves) {
    std::string results;
    for (const std::string& m : moves) {
        const int col = m[0] == 'B' ? 1 : 2;
        const std::string where = m.substr(2);
        Point p;
        if (where == "pass") {
            p = kPass;
        } else if (where == "resign") {
            p = kResign;
        } else if (where == "tenuki") {
            p = kTenuki;
        } else if (where == "special") {
            p = kSpecialPass;
        } else {
            p = At(where.c_str(), board.boardSize);
        }
        results += board.Play(p, col) ? '1' : '0';
    }
    return results;
}

constexpr const char* kKo =
    ". . . . .\n"
    ". X O . .\n"
    "X O . O .\n"
    ". X O . .\n"
    ". . . . .";

struct LegalCase {
    const char* name;
    const char* diagram;
    const char* move;
    int rules;
    bool legal;
    bool suicide;
    bool illegalSuicide;
    bool captured;
};

const LegalCase kLegalCases[] = {
    {"a stone left with one liberty", "X . .\n. X .\n. . .", "W A2", Rules::simple, true, false, false, false},
    {"corner suicide of one stone, simple rules", ". X .\nX . .\n. . .", "W A3", Rules::simple, false, true, true, false},
    {"corner suicide of one stone, japanese", ". X .\nX . .\n. . .", "W A3", Rules::japanese, false, true, true, false},
    {"capture is not suicide", ". O X . .\nO X . . .\n. . . . .\n. . . . .\n. . . . .", "B A5", Rules::japanese,
     true, false, false, true},
    {"two-stone suicide allowed with self-removal", ". X O . .\nO O . . .\n. . . . .\n. . . . .\n. . . . .",
     "B A5", Rules::simple, true, true, false, false},
    {"two-stone suicide allowed under Ing", ". X O . .\nO O . . .\n. . . . .\n. . . . .\n. . . . .", "B A5",
     Rules::ing, true, true, false, false},
    {"two-stone suicide refused under Chinese rules", ". X O . .\nO O . . .\n. . . . .\n. . . . .\n. . . . .",
     "B A5", Rules::chinese, false, true, true, false},
    {"occupied point", "X . .\n. . .\n. . .", "W A3", Rules::japanese, false, false, false, false},
    {"ko capture", kKo, "B C3", Rules::japanese, true, false, false, true},
};

}  // namespace

class GoBoardRules : public ::testing::Test {
protected:
    void SetUp() override { StartBoardModules(); }
};

TEST_F(GoBoardRules, LegalityAndMoveInfo) {
    for (const LegalCase& c : kLegalCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.diagram, c.rules);
        const BoardSnapshot before(*board);
        const int col = c.move[0] == 'B' ? 1 : 2;
        const Point p = At(c.move + 2, board->boardSize);
        EXPECT_EQ(board->IsLegal(p, col), c.legal);
        EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");  // IsLegal changes nothing
        EXPECT_EQ(board->Play(p, col), c.legal);
        EXPECT_EQ(board->moveInfo.suicide, c.suicide);
        EXPECT_EQ(board->moveInfo.illegalSuicide, c.illegalSuicide);
        EXPECT_EQ(board->moveInfo.captured, c.captured);
        if (!c.legal) {
            EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
        }
        EXPECT_EQ(CheckBoardConsistency(*board), "");
    }
}

TEST_F(GoBoardRules, SuicideOfOneStoneIsRefusedUnderEveryRuleSet) {
    for (int rules = 0; rules <= 8; ++rules) {
        SCOPED_TRACE(rules);
        auto board = BoardFromDiagram(". X .\nX . .\n. . .", rules);
        EXPECT_FALSE(board->Play(1, 2));
        EXPECT_TRUE(board->moveInfo.illegalSuicide);
    }
}

TEST_F(GoBoardRules, SuicideCreditsTheOpponent) {
    auto board = BoardFromDiagram(". X O . .\nO O . . .\n. . . . .\n. . . . .\n. . . . .", Rules::simple);
    ASSERT_TRUE(board->Play(At("A5", 5), 1));
    EXPECT_EQ(board->numCaptured[1], 2);
    EXPECT_EQ(board->numCaptured[0], 0);
    EXPECT_EQ(board->GetColor(At("A5", 5)), 0);
    EXPECT_EQ(board->GetColor(At("B5", 5)), 0);
    EXPECT_EQ(board->capturedStones.Count(), 2);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
}

TEST_F(GoBoardRules, BasicKo) {
    auto board = BoardFromDiagram(kKo);
    const BoardSnapshot start(*board);
    EXPECT_EQ(PlaySequence(*board, {"B C3"}), "1");
    EXPECT_EQ(board->koPoint, At("B3", 5));
    EXPECT_EQ(board->koColor, 2);
    EXPECT_EQ(board->numCaptured[0], 1);
    const BoardSnapshot afterCapture(*board);
    EXPECT_FALSE(board->IsLegal(At("B3", 5), 2));
    EXPECT_EQ(PlaySequence(*board, {"W B3"}), "0");
    EXPECT_TRUE(board->moveInfo.koViolation);
    EXPECT_EQ(BoardSnapshot(*board).Difference(afterCapture), "");
    EXPECT_EQ(PlaySequence(*board, {"W E5", "B E1", "W B3"}), "111");
    EXPECT_EQ(board->koPoint, At("C3", 5));
    EXPECT_EQ(board->koColor, 1);
    for (int i = 0; i < 4; ++i) board->Undo();
    EXPECT_EQ(BoardSnapshot(*board).Difference(start), "");
}

struct RepetitionCase {
    const char* name;
    bool whiteToPlayFirst;
    std::vector<std::string> moves;
    int rules;
    bool lastLegal;
};

// After Black takes the ko, two passes clear the ko point; White's retake then repeats
// the position from before the capture, with the same colour to play, or (when White
// was to play before Black's capture) with the other colour.
const RepetitionCase kRepetitionCases[] = {
    {"retake after passes, japanese", false, {"B C3", "W pass", "B pass", "W B3"}, Rules::japanese, true},
    {"retake after passes, positional superko", false, {"B C3", "W pass", "B pass", "W B3"}, Rules::chinese, false},
    {"retake after passes, situational superko", false, {"B C3", "W pass", "B pass", "W B3"}, Rules::agaArea, false},
    {"other side to play, japanese", true, {"B C3", "W pass", "B pass", "W B3"}, Rules::japanese, true},
    {"other side to play, positional superko", true, {"B C3", "W pass", "B pass", "W B3"}, Rules::chinese, false},
    {"other side to play, situational superko", true, {"B C3", "W pass", "B pass", "W B3"}, Rules::agaTerr, true},
    {"immediate retake is ko for every rule", false, {"B C3", "W B3"}, Rules::nz, false},
};

TEST_F(GoBoardRules, RepetitionByRuleSet) {
    for (const RepetitionCase& c : kRepetitionCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(kKo, c.rules);
        if (c.whiteToPlayFirst) board->SetToPlay(2);
        std::vector<std::string> first(c.moves.begin(), c.moves.end() - 1);
        EXPECT_EQ(PlaySequence(*board, first), std::string(first.size(), '1'));
        const BoardSnapshot before(*board);
        EXPECT_EQ(PlaySequence(*board, {c.moves.back()}), c.lastLegal ? "1" : "0");
        if (!c.lastLegal) {
            EXPECT_TRUE(board->moveInfo.koViolation);
            EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
        }
    }
}

// Three kos: Black can take the first and the third, White the second. Six captures
// in turn bring the whole position back with the same colour to play.
TEST_F(GoBoardRules, TripleKoCycle) {
    const char* diagram =
        ". X O . . . X O .\n"
        "X O . O . X . X O\n"
        ". X O . . . X O .\n"
        ". . . . . . . . .\n"
        ". X O . . . . . .\n"
        "X O . O . . . . .\n"
        ". X O . . . . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .";
    const std::vector<std::string> cycle = {"B C8", "W G8", "B C4", "W B8", "B H8", "W B4"};
    for (int rules : {Rules::japanese, Rules::igs, Rules::chinese, Rules::agaArea, Rules::simple}) {
        SCOPED_TRACE(rules);
        auto board = BoardFromDiagram(diagram, rules);
        const BoardSnapshot start(*board);
        const bool superko = rules != Rules::japanese && rules != Rules::igs;
        EXPECT_EQ(PlaySequence(*board, cycle), superko ? "111110" : "111111");
        EXPECT_EQ(CheckBoardConsistency(*board), "");
        if (!superko) {
            EXPECT_TRUE(board->stones[0] == start.black && board->stones[1] == start.white);
        } else {
            EXPECT_TRUE(board->moveInfo.koViolation);
        }
    }
}

TEST_F(GoBoardRules, NeverUsedPointIsNeverRepetition) {
    auto board = BoardFromDiagram(kKo, Rules::chinese);
    for (Point p : {At("E5", 5), At("E4", 5), At("A1", 5)}) {
        EXPECT_TRUE(board->Play(p, board->toPlay));
        EXPECT_FALSE(board->moveInfo.koViolation);
    }
}

TEST_F(GoBoardRules, AllowAnyMove) {
    auto board = BoardFromDiagram(kKo);
    board->allowAnyMove = true;
    // A move on an occupied point replaces the stone.
    EXPECT_TRUE(board->Play(At("B4", 5), 2));
    EXPECT_EQ(board->GetColor(At("B4", 5)), 2);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    board->Undo();
    // A ko retake stands, flagged.
    EXPECT_TRUE(board->Play(At("C3", 5), 1));
    EXPECT_TRUE(board->Play(At("B3", 5), 2));
    EXPECT_TRUE(board->moveInfo.koViolation);
    EXPECT_EQ(board->GetColor(At("C3", 5)), 0);
    // A single-stone suicide removes the stone.
    auto corner = BoardFromDiagram(". X .\nX . .\n. . .");
    corner->allowAnyMove = true;
    EXPECT_TRUE(corner->Play(1, 2));
    EXPECT_TRUE(corner->moveInfo.suicide);
    EXPECT_EQ(corner->GetColor(1), 0);
    EXPECT_EQ(corner->numCaptured[0], 1);
    EXPECT_EQ(CheckBoardConsistency(*corner), "");
}

TEST_F(GoBoardRules, KnownMoveSkipsTheLegalityTests) {
    auto board = BoardFromDiagram(kKo);
    ASSERT_TRUE(board->Play(At("C3", 5), 1));
    board->knownMove = true;
    EXPECT_TRUE(board->Play(At("B3", 5), 2));
    EXPECT_FALSE(board->moveInfo.koViolation);
    EXPECT_FALSE(board->Play(At("B4", 5), 2));  // an occupied point is still refused
    board->knownMove = false;
    EXPECT_EQ(CheckBoardConsistency(*board), "");
}

TEST_F(GoBoardRules, ColourToPlay) {
    auto board = BoardFromDiagram(". . .\n. . .\n. . .");
    EXPECT_EQ(board->toPlay, 1);
    EXPECT_TRUE(board->Play(kPass, 2));  // White passes out of turn
    EXPECT_EQ(board->toPlay, 1);
    EXPECT_TRUE(board->Play(kResign, 1));
    EXPECT_EQ(board->toPlay, 1);
    EXPECT_TRUE(board->Play(kPass, 1));
    EXPECT_EQ(board->toPlay, 2);
    board->Undo();
    EXPECT_EQ(board->toPlay, 1);
    board->Undo();
    board->Undo();
    EXPECT_EQ(board->toPlay, 1);
    EXPECT_EQ(board->moveCount, 0);
    EXPECT_EQ(board->NumMovesOf(1), 0);
    EXPECT_EQ(PlaySequence(*board, {"B A1", "W pass", "B B1"}), "111");
    EXPECT_EQ(board->NumMovesOf(1), 2);
    EXPECT_EQ(board->NumMovesOf(2), 1);
}

TEST_F(GoBoardRules, SpecialPassesChangeTheHash) {
    auto board = BoardFromDiagram(". . .\n. . .\n. . .");
    const HashCode empty = board->hashCode;
    EXPECT_EQ(PlaySequence(*board, {"B special", "W special"}), "11");
    EXPECT_EQ(board->koPassCount, 2);
    EXPECT_EQ(board->koPassColor, 1);
    EXPECT_NE(board->hashCode, empty);
    board->Undo();
    EXPECT_EQ(board->koPassCount, 1);
    board->Undo();
    EXPECT_EQ(board->koPassCount, 0);
    EXPECT_EQ(board->koPassColor, GoBoard::kNoColor);
    EXPECT_EQ(board->hashCode, empty);
}

TEST_F(GoBoardRules, CouponsTakenByPasses) {
    GoBoardParam param(9, 0, Rules::japanese, CouponStack(320, 8, 0), 0);
    GoBoard board(param);
    EXPECT_EQ(board.couponState, CouponState(320, 0, 0));
    EXPECT_TRUE(board.Play(kPass, 1));
    EXPECT_EQ(board.couponState, CouponState(312, 320, 0));
    EXPECT_TRUE(board.Play(kPass, 2));
    EXPECT_EQ(board.couponState, CouponState(304, 8, 0));
    EXPECT_FALSE(board.IsGameOver(true));  // coupons are left
    board.Undo();
    EXPECT_EQ(board.couponState, CouponState(312, 320, 0));
    // Once the coupons are worth nothing, passes end the game.
    board.SetCouponState(CouponState(-1, 0, 0));
    EXPECT_TRUE(board.Play(kPass, 2));
    EXPECT_TRUE(board.IsGameOver(true));
}

struct GameOverCase {
    const char* name;
    int rules;
    std::vector<std::string> moves;
    bool twoSuffice;
    bool over;
};

const GameOverCase kGameOverCases[] = {
    {"two passes", Rules::japanese, {"B A1", "W pass", "B pass"}, false, true},
    {"a pass and a move", Rules::japanese, {"B pass", "W A1"}, false, false},
    {"resignation", Rules::japanese, {"B A1", "W resign"}, false, true},
    {"IGS needs three passes", Rules::igs, {"B A1", "W pass", "B pass"}, false, false},
    {"IGS three passes", Rules::igs, {"B pass", "W pass", "B pass"}, false, true},
    {"IGS with two sufficing", Rules::igs, {"B A1", "W pass", "B pass"}, true, true},
    {"Ing needs four", Rules::ing, {"B pass", "W pass", "B pass"}, false, false},
    {"Ing four passes", Rules::ing, {"W pass", "B pass", "W pass", "B special"}, false, true},
    {"White plays last: Black's pass last", Rules::agaArea, {"W pass", "B pass"}, false, false},
    {"White plays last: White's pass last", Rules::agaArea, {"B pass", "W pass"}, false, true},
    {"AGA: Black's pass after White's goes on", Rules::agaTerr, {"B A1", "W pass", "B pass"}, false, false},
    {"AGA: White's pass after Black's ends", Rules::agaTerr, {"B A1", "W pass", "B pass", "W pass"}, false, true},
    {"tenuki counts as a pass", Rules::japanese, {"B tenuki", "W pass"}, false, true},
    {"no moves", Rules::japanese, {}, false, false},
};

TEST_F(GoBoardRules, GameOver) {
    for (const GameOverCase& c : kGameOverCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(". . .\n. . .\n. . .", c.rules);
        const int setupRecords = board->moveCount;
        PlaySequence(*board, c.moves);
        EXPECT_EQ(board->moveCount, setupRecords + int(c.moves.size()));
        EXPECT_EQ(board->IsGameOver(c.twoSuffice), c.over);
    }
}

TEST_F(GoBoardRules, PassCountsAndRecentMoves) {
    auto board = BoardFromDiagram(". . .\n. . .\n. . .");
    PlaySequence(*board, {"B A1", "W pass", "B tenuki", "W special", "B pass"});
    EXPECT_EQ(board->PassBalance(), 0);  // two by White, two by Black
    const BWArray<int> passes = board->CountPasses();
    EXPECT_EQ(passes[0], 1);
    EXPECT_EQ(passes[1], 1);
    EXPECT_EQ(board->GetRecentMove(1), kPass + 1024);
    EXPECT_EQ(board->GetRecentMove(5), At("A1", 3) + 1024);
    EXPECT_EQ(board->GetRecentMove(6), kNullPoint);
    List recent;
    board->RecentMovePoints(2, recent);
    ASSERT_EQ(recent.Count(), 2);
    EXPECT_EQ(recent.GetAt(0), kSpecialPass + 2048);
    EXPECT_EQ(recent.GetAt(1), kPass + 1024);
    board->AddStone(At("C3", 3), 2);
    EXPECT_EQ(board->GetRecentMove(1), kNullPoint);  // a set-up change is no move
}

TEST_F(GoBoardRules, HandicapPhase) {
    GoBoard board(GoBoardParam(9, 2, Rules::japanese, CouponStack(), 0));
    EXPECT_TRUE(board.IsPlacingHandicap());
    board.AddStone(At("C3", 9), 1);
    EXPECT_TRUE(board.IsPlacingHandicap());
    board.AddStone(At("G7", 9), 1);
    EXPECT_FALSE(board.IsPlacingHandicap());
}

TEST_F(GoBoardRules, BarredPointIsIllegalForItsColourOnly) {
    auto board = BoardFromDiagram(". . . .\n. . . .\n. . . .\n. . . .");
    const Point p = At("B2", 4);
    board->SetIllegalPoint(p, 1);
    // The point never held a stone and has empty neighbours: the quick answer must
    // still see the bar.
    EXPECT_FALSE(board->IsLegal(p, 1));
    EXPECT_TRUE(board->IsLegal(p, 2));
    EXPECT_FALSE(board->Play(p, 1));
    EXPECT_TRUE(board->moveInfo.koViolation);
    EXPECT_TRUE(board->Play(At("D4", 4), 1));  // any move lifts the bar
    EXPECT_TRUE(board->IsLegal(p, 1));
}

TEST_F(GoBoardRules, PointsOffTheBoardAreRefused) {
    auto board = BoardFromDiagram(". . .\n. . .\n. . .");
    const BoardSnapshot before(*board);
    for (Point p : {0, 4, 20, 379, 380, 386, -5}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(board->Play(p, 1));
        EXPECT_FALSE(board->IsLegal(p, 1));
    }
    EXPECT_FALSE(board->Play(At("A1", 3), 0));
    EXPECT_FALSE(board->Play(At("A1", 3), 3));
    EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
}
