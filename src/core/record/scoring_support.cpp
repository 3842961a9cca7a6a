// Counting a position on a game record and the score track of the main line.

#include "core/record/game_record.h"

#include "core/board/go_board.h"
#include "core/count/scoring.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

// The node scored is the current one, which may be null here; the result says whether score was
// set.
bool GameRecord::ScoreFromTerritory(bool force, int& score, bool& fromTerritory) {
    return ScoreOfNode(*Board(), m_current, force, score, fromTerritory);
}

int GameRecord::AnalyzeRegions(int point, bool wide, PointSet& out) {
    return AnalyzeRegionsOn(*Board(), point, wide, out);
}

void GameRecord::UpdateScoringAt(bool estimate, bool inherit) {
    if (m_current) UpdateScoringOn(*Board(), m_current, estimate, inherit);
}

int GameRecord::UpdateScoreTrack() {
    // Runs before any scoring, whichever source the score below comes from.
    m_gameScore.TrackMainLine(m_current);
    int score = 0;
    bool fromTerritory = false;
    if (!ScoreFromTerritory(false, score, fromTerritory)) {
        score = 0;
        if (m_current) {
            double margin = 0;
            bool byResignation = false;
            // Without a territory score, the result held by the root decides.
            int winner = m_current->Root()->AsRoot()->Winner(margin, byResignation);
            if (winner != 0) {
                // Scores count sixteenths of a point, positive for Black: White winning by 6.5
                // gives 104, then -104.
                score = int(margin * 16);
                // A win whose margin truncates to 0 would otherwise read as no result.
                if (score == 0) score = Value::kWinWithoutMargin;
                if (winner == kWhite) score = -score;
            }
        }
    }
    // Replaces whatever was found above.
    if (GetIntOption(kOptShowPrisonerDiff)) score = (Board()->numCaptured[0] - Board()->numCaptured[1]) * 16;
    m_gameScore.finalScore = score;
    return score;
}
