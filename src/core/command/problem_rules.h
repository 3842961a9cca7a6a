#pragma once
// The rules that judge a problem's tree: which continuations are right or wrong for a
// colour, the program's answer move, and the status of a node (0 no problem, 1 right so
// far, 2 solved, 3 wrong). Nodes without a move are passed through: their sons count as
// continuations of their father. Every walk keeps its own stack, so a deep line does not
// exhaust the call stack.

#include "core/base/list_of.h"
#include "core/board/go_move.h"

class GoBoard;
class Node;

constexpr int kProblemNone = 0;
constexpr int kProblemRight = 1;
constexpr int kProblemSolved = 2;
constexpr int kProblemWrong = 3;

// TE on the node, or a comment marking a correct end ("RIGHT", "Correct" in any case,
// "CHOICE") on the node or down its first sons.
bool IsCorrectAnswerNode(const Node* node);
// The node or any node below it is a correct answer node.
bool HasCorrectAnswer(const Node* node);
// Appends the continuations of the colour at the node to right or wrong.
void CollectAnswers(Node* node, int color, ListOf<Node>& right, ListOf<Node>& wrong);
// Whether the colour has any continuation at the node: PickResponseMove would find a
// move (without looking for the right ones).
bool HasAnyAnswer(const Node* node, int color);
// CollectAnswers into emptied lists.
void CollectAnswersAfresh(Node* node, int color, ListOf<Node>& right, ListOf<Node>& wrong);
// The marks of a problem's root: 0 none, 2 CH only, 3 HO only, 4 both.
int ProblemMarkState(const Node* root);
// Right continuations first, else wrong ones; the first or (random) any. Without any the
// move is a pass and the answer false. With a board, a continuation the board's rules
// refuse there (a problem file may hold one) is not among them.
bool PickResponseMove(Node* node, int color, bool random, CodedMove& move, GoBoard* legalOn = nullptr);
int GetProblemStatus(Node* node);
