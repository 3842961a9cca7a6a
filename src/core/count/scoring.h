#pragma once
// Counting a position: the score of a node from its territory marks or its V value, the
// owner of the region around a point, and the recomputation of a node's territory marks
// (TB, TW) and dead stones (DS) against the stones on the board. The game record's
// scoring operations work through these on its board and current node.

#include "core/base/point_set.h"
#include "core/board/point.h"

class GoBoard;
class Node;

// The score of the node in sixteenths of a point, positive for Black. Its territory
// marks count when it has no V (or when forced); otherwise the V of the node or of its
// father. False when neither gives a score.
bool ScoreOfNode(GoBoard& board, const Node* node, bool force, int& score, bool& fromTerritory);

// Which colour owns the region around p: 1 Black, 2 White, 0 undecided. The owner's
// region may hold at most 2/3 (wide) or 2/5 of its border's count in dead opponent
// stones and fewer than the other colour's would; those stones go into dead.
int AnalyzeRegionsOn(GoBoard& board, Point p, bool wide, PointSet& dead);

// Recomputes TB, TW and DS of the node (shown on the board) from its marks and, with
// estimate, from the board's regions and weak blocks. With inherit, a node without TB
// and TW first copies them from the nearest ancestor that holds them. The eyes of groups
// in seki belong to nobody, and so does an empty point that no region gives a colour,
// whatever the marks held there.
void UpdateScoringOn(GoBoard& board, Node* node, bool estimate, bool inherit);
