#pragma once
// Figure marks for turning games into a book: before the conversion every node where a
// diagram is to begin gets a temporary FG (and MN and PM when it lacks them); afterwards
// exactly the added properties go again, so the games are left as they were.
//
// A figure begins at the first move, every DiagramSplitMoves moves on the main line,
// after a commented node, at the move range a comment names ("51-100"), at variations,
// at setup positions and at GE nodes.

#include "core/base/list_of.h"

class Node;

namespace Book {

// FG values given here.
constexpr int kFigureMainLine = 0x1103;
constexpr int kFigureMainLineRange = 0x1503;
constexpr int kFigureMainLineRangeFromFather = 0x3503;
constexpr int kFigureVariationSetup = 0x0101;
constexpr int kFigureVariation = 0x0901;
// Read on a father: its comment already names the range of the moves below it.
constexpr int kFigureBitRangeComment = 0x0400;

struct FigureMarkContext {
    ListOf<Node> games;
    ListOf<Node> markedNodes;
    ListOf<Node> numberedNodes;
    ListOf<Node> printNodes;
};

void MarkFiguresInGames(FigureMarkContext& context, const ListOf<Node>& games);
void MarkFigures(FigureMarkContext& context, Node* root);
void MarkVariationFigures(FigureMarkContext& context, Node* start);
void ClearFigureMarks(FigureMarkContext& context);
void FreeFigureMarkContext(FigureMarkContext& context);

bool StartsFigure(const Node* node);
bool FollowsCommentedFather(const Node* node);
bool FatherIsFigureMarker(const Node* node);
bool CommentedBelowFigure(const Node* node);
// The move range on the first comment line that starts with one.
bool FindMoveRangeInComment(const Node* node, int& first, int& last);

bool HasCommentOrFigureBelow(const Node* node);
bool CommentOpensFigure(const Node* node);
bool IsSetupOrGenreFigure(const Node* node);
bool HasFigureOnLine(const Node* node);
// The node adds or removes stones (AB, AW or AE): no figure may run across it, or the
// moves after it are drawn on a position that lacks the change.
bool ChangesSetup(const Node* node);
bool IsSplitMove(int moveNumber, int movesSinceFigure);

}  // namespace Book
