#pragma once
// Our board's stones in the words GNU Go uses, so a test can compare them with its
// list_stones answers.

#include <set>
#include <string>

#include "core/board/point.h"

class GoBoard;
class Node;

// GTP's name of a board point (columns skip the letter I).
std::string GtpVertex(Point point, int size);
// The stones of a colour (1 black, 2 white) on the board.
std::set<std::string> BoardStones(const GoBoard& board, int color);
// The stones of a colour at the node, its game replayed on a board of its own.
std::set<std::string> StonesAtNode(Node* node, int color);
// The vertices of a GTP answer such as list_stones gives.
std::set<std::string> AnswerVertices(const std::string& text);
// GNU Go's score ("B+6.5", "W+2.5", "0") in sixteenths of a point, positive for Black.
int Sixteenths(const std::string& score);
