#pragma once
// Numbered board labels turned into a sequence of moves: label k is the k-th move,
// colours alternating from the given colour. Checked first (nothing changes), then
// applied as a line of new sons below the node.

class GoBoard;
class List;
class Node;

// Labels numbered 1 to 380 count; every other text is ignored. False when fewer than two
// such labels exist or all carry the same number. The lists are emptied first; the board
// ends as it began. With apply, lastNode (may be null) gets the last son made.
bool ConvertLabelsToMoves(GoBoard& board, Node* node, int color, bool apply, bool infer, List& duplicates,
                          List& illegal, List& inferred, List& missing, Node** lastNode);
