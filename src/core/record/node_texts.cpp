// The texts a game record shows for its current node: comments, old markup and player
// names.
//
// Placeholder: the node texts are being built separately and replace these bodies.

#include "core/record/game_record.h"

void GameRecord::PropertyText(int, String8&) {}
