// Counting a position on a game record and the score track of the main line.
//
// Placeholder: scoring from territory marks, the region analysis, the recomputation of
// TB, TW and DS and the score track are being built separately and replace these bodies.

#include "core/record/game_record.h"

bool GameRecord::ScoreFromTerritory(bool, int&, bool&) { return false; }

int GameRecord::AnalyzeRegions(int, bool, PointSet&) { return 0; }

void GameRecord::UpdateScoringAt(bool, bool) {}

int GameRecord::UpdateScoreTrack() { return m_gameScore.finalScore; }
