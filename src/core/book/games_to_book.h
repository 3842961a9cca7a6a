#pragma once
// A list of games as a book: a chapter per game with its name, game comment and
// information, a diagram for every figure of the game with the comments of its nodes,
// diagrams of the variations showing only their part of the board, and a closing line
// with the number of moves and the result.

#include "core/base/list_of.h"
#include "core/base/point_rect.h"
#include "core/base/string8.h"

class Node;

namespace Book {

class FlowBook;
class FlowGoData;

// The caller owns the book; the games are unchanged afterwards.
FlowBook* ConvertGamesToBook(const ListOf<Node>& games, int language);
// The figures and comments of the line from start and, recursively, of its variations.
void AddGameTreeToBook(Node* start, FlowGoData* goElement, Node* stop, PointRect& area, FlowBook* book);
// "**White:** name" and a line feed, when the root has the property (KM: also when
// absent, after other lines, in a dated game).
void AppendInfoLine(const Node* root, int propertyId, String8& info, int language = 28);
// The part of the board a variation is played on (its moves, marks and the stones its
// set-up adds or takes away), pulled toward the edges its parent area touches.
PointRect VariationArea(Node* start, const PointRect& parentArea, int size);
// The text as a book ID: characters an ID may not hold become "_", leading ones go.
void BookIdFromName(const String8& name, String8& out);

}  // namespace Book
