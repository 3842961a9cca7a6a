// Running a game record's annotators on the shown position and searching with them.
//
// Placeholder: the annotators are being built separately and replace this body.

#include "core/record/game_record.h"

bool GameRecord::RunAnnotators() { return false; }
