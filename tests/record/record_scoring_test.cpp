// Scoring on a game record: the score of the current node, the recomputation of its
// marks, and the final score of the score track.

#include "core/settings/option_ids.h"
#include "record/game_record_fixture.h"

namespace {

using RecordScoringTest = GameRecordTest;

TEST_F(RecordScoringTest, ScoreOfTheCurrentNode) {
    Load("(;GM[1]FF[4]SZ[5]KM[0.5];B[cc]V[6.5];W[dd];B[aa]TB[ab][ba])");
    int score = 0;
    bool fromTerritory = true;
    Select(At("0"));
    EXPECT_FALSE(record->ScoreFromTerritory(false, score, fromTerritory));
    Select(At("0+1"));
    ASSERT_TRUE(record->ScoreFromTerritory(false, score, fromTerritory));
    EXPECT_EQ(score, 104);
    EXPECT_FALSE(fromTerritory);
    Select(At("0+2"));
    ASSERT_TRUE(record->ScoreFromTerritory(true, score, fromTerritory)) << "the father's V";
    EXPECT_EQ(score, 104);
    Select(At("0+3"));
    ASSERT_TRUE(record->ScoreFromTerritory(false, score, fromTerritory));
    EXPECT_TRUE(fromTerritory);
    // Two points, and one more for Black with White to play under AGA rules; komi 0.5.
    EXPECT_EQ(score, 16 * 3 - 8);
    record->SelectNode(nullptr, false, -1);
    EXPECT_FALSE(record->ScoreFromTerritory(true, score, fromTerritory));
}

TEST_F(RecordScoringTest, FinalScoreOfTheTrack) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* path;
        int prisonerOption;
        int finalScore;
    };
    const Case cases[] = {
        {"black wins by resignation", "(;GM[1]FF[4]SZ[9]RE[B+R];B[cc];W[dd])", "0+2", 0, 32000},
        {"white wins by a margin", "(;GM[1]FF[4]SZ[9]RE[W+3.5];B[cc];W[dd])", "0+2", 0, -56},
        {"a win without a margin", "(;GM[1]FF[4]SZ[9]RE[W+];B[cc])", "0+1", 0, -32000},
        {"no result", "(;GM[1]FF[4]SZ[9];B[cc])", "0+1", 0, 0},
        {"the node's own V wins over the result", "(;GM[1]FF[4]SZ[9]RE[B+R];B[cc]V[-2])", "0+1", 0, -32},
        {"prisoners instead", "(;GM[1]FF[4]SZ[9]RE[B+R];B[ba];W[aa];B[ab])", "0+3", 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptShowPrisonerDiff, c.prisonerOption);
        Load(c.sgf);
        Select(At(c.path));
        EXPECT_EQ(record->UpdateScoreTrack(), c.finalScore);
        EXPECT_EQ(int(record->Score().finalScore), c.finalScore);
    }
}

TEST_F(RecordScoringTest, TheTrackFollowsTheMainLineAsTheRecordMoves) {
    Load("(;GM[1]FF[4]SZ[9];B[cc]V[1];W[dd]V[2](;B[ee]V[3])(;B[ff]V[9]))");
    Select(At("0+2#2"));
    EXPECT_EQ(record->Score().moveCount, 3);
    EXPECT_EQ(int(record->Score().values[3]), 3 * 16) << "the main line, not the variation shown";
    EXPECT_EQ(int(record->Score().finalScore), 9 * 16);
}

TEST_F(RecordScoringTest, RecomputingTheCurrentNode) {
    Load("(;GM[1]FF[4]SZ[5]AB[bc][bb][ba][bd][be]AW[dc][db][da][dd][de];B[tt])");
    Select(At("0+1"));
    record->UpdateScoringAt(false, false);
    PointSet black, white;
    ASSERT_TRUE(At("0+1")->GetPointSet(kIdTB, black));
    ASSERT_TRUE(At("0+1")->GetPointSet(kIdTW, white));
    EXPECT_EQ(black.Count(), 10);
    EXPECT_EQ(white.Count(), 10);
    PointSet dead;
    EXPECT_EQ(record->AnalyzeRegions(MakePoint(0, 0), true, dead), 1);
    record->SelectNode(nullptr, false, -1);
    record->UpdateScoringAt(true, true);  // nothing to do without a node
}

}  // namespace
