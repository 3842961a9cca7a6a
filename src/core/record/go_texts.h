#pragma once
// The "::go" texts for the clipboard: the moves of the line through a node ("::go mv="
// and the coordinates of the moves, or SGF move properties), and a position with its
// stones, side to play, moves, marks and labels ("::go ab=D4 aw=Q16 pl=b mv=...").

#include "core/base/list.h"
#include "core/base/string8.h"

class Node;

// When the list is not empty: a blank, the name, "=" and the coordinates of the points
// in list order with nothing between them.
void AppendPointListField(const char* name, const List& points, int boardSize, String8& text);
// The node's point list of the id; when it is empty, that of the other node (when there
// is one and it is not the node). True when the list that came back is not empty.
bool PointListWithFallback(int id, const Node* node, const Node* other, List& points);
// The moves from the start of the node's line (up from the node while it is its
// father's first son and holds no FG) to the end of the line, as coordinates or as
// ";B[dd]" properties; false, with nothing appended, without a node.
bool AppendGoMoveText(const Node* current, bool coordinates, String8& text);
// The position at the start of the node's line (up from the node while it is a first
// son without setup stones or FG) with the moves to the end of the line; false, with
// nothing appended, without a node.
bool AppendGoPositionText(const Node* current, String8& text);
