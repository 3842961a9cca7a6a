// Scoring a game that GNU Go played against itself on 9x9 to two passes: the stones GNU Go
// calls dead are marked as a user marks them, and "Done" (4627) writes the result GNU Go
// scores under the same rules and komi, and ends the game in play.

#include <set>
#include <string>

#include "command/command_fixture.h"
#include "core/command/board_commands.h"
#include "core/command/user_interface.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

constexpr int kScoringDoneId = 4627;
constexpr int kScoringUndoId = 4628;
constexpr int kGnuGoMoveLimit = 200;

Point PointOfVertex(const std::string& vertex, int size) {
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            if (GtpVertex(MakePoint(row, column), size) == vertex) return MakePoint(row, column);
        }
    }
    return kNullPoint;
}

using ScoringGnuGoTest = CommandTest;

TEST_F(ScoringGnuGoTest, DoneScoresAGnuGoGameAsGnuGoDoes) {
    int deadStones = 0;
    for (const char* seed : {"1", "7", "23"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        ProbeTab* tab = NewTab();
        Load(tab, "(;GM[1]FF[4]SZ[9]KM[6.5]RU[Japanese])");
        GameContest& record = tab->Record();
        Node* root = record.CurrentNode()->Root();
        GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--seed", seed});
        ASSERT_TRUE(gnugo.IsRunning());
        ASSERT_TRUE(gnugo.Ask("boardsize 9").ok);
        ASSERT_TRUE(gnugo.Ask("clear_board").ok);
        ASSERT_TRUE(gnugo.Ask("komi 6.5").ok);
        // The game is in play, as a game against an engine is.
        tab->SetContestMode(kModePlaying, true);
        record.AddGameInPlay(root, 1);
        ASSERT_TRUE(root->HasProperty(kIdInPlay));

        int passes = 0;
        for (int moves = 0; passes < 2 && moves < kGnuGoMoveLimit; ++moves) {
            const int color = record.ToPlay();
            GtpProcess::Response answer = gnugo.Ask(color == 1 ? "genmove black" : "genmove white");
            ASSERT_TRUE(answer.ok);
            ASSERT_NE(answer.text, "resign");
            const bool pass = answer.text == "PASS";
            passes = pass ? passes + 1 : 0;
            const Point point = pass ? kPass : PointOfVertex(answer.text, 9);
            ASSERT_NE(point, kNullPoint) << answer.text;
            // The engine's colour: added as the document adds an engine's answer.
            ASSERT_TRUE(pass || tab->Board().IsLegal(point, color)) << answer.text;
            ASSERT_TRUE(record.PlayMoveIfAllowed(point, color, true, false, nullptr, false)) << answer.text;
        }
        ASSERT_EQ(passes, 2);

        // The user scores: analysis mode estimates the dead stones; a click on a block
        // whose status differs from GNU Go's turns it over.
        tab->EnterAnalysisMode();
        ASSERT_TRUE(ui->IsCommandIdEnabled(kScoringUndoId, tab, false, nullptr));
        GtpProcess::Response dead = gnugo.Ask("final_status_list dead");
        ASSERT_TRUE(dead.ok);
        const std::set<std::string> gnugoDead = AnswerVertices(dead.text);
        deadStones += int(gnugoDead.size());
        Node* scored = record.CurrentNode();
        auto ourDead = [&] {
            std::set<std::string> vertices;
            PointSet marked;
            scored->GetPointSet(kIdDS, marked);
            for (int row = 0; row < 9; ++row) {
                for (int column = 0; column < 9; ++column) {
                    if (marked.Contains(MakePoint(row, column))) vertices.insert(GtpVertex(MakePoint(row, column), 9));
                }
            }
            return vertices;
        };
        for (int i = 0; i < 81; ++i) {
            const Point point = MakePoint(i / 9, i % 9);
            const std::string vertex = GtpVertex(point, 9);
            if (tab->Board().GetColor(point) == 0) continue;
            if ((gnugoDead.count(vertex) != 0) == (ourDead().count(vertex) != 0)) continue;
            MarkPointCmd mark(tab, 0, point, kNullPoint, true, false, true, false, false, kIdDS);
            ASSERT_TRUE(ui->Perform(&mark)) << vertex;
        }
        EXPECT_EQ(ourDead(), gnugoDead);
        ASSERT_EQ(record.CurrentNode(), scored);

        GtpProcess::Response score = gnugo.Ask("final_score");
        ASSERT_TRUE(score.ok);
        EXPECT_TRUE(ui->PerformCommandId(kScoringDoneId, tab, false));
        String8 result;
        root->GetText(kIdRE, result);
        EXPECT_EQ(result.Text(), score.text == "0" ? std::string("0") : score.text);
        // The game is over: no longer in play, the side to move has the mouse again.
        EXPECT_TRUE(record.GamesInPlay().IsEmpty());
        EXPECT_FALSE(root->HasProperty(kIdInPlay));
        EXPECT_EQ(tab->MouseMode(), record.ToPlay() == 1 ? 0 : 1);
    }
    // The seeds were chosen so that some stones are left dead on the board.
    EXPECT_GT(deadStones, 0);
}

}  // namespace
