// The view data of the shown position, rebuilt from the board and the current node each
// time the position changes.
//
// Placeholder: the derived node state (stones, markup, labels, move numbers, variation
// letters, caption and watermark) is being built separately and replaces this body.

#include "core/record/game_record.h"

void GameRecord::RebuildNodeState() {}
