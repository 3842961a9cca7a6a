#pragma once
// Executing and undoing the nodes of a path on a game record's board. ExecuteNode
// applies one node (the game parameters when it holds SZ, then its move, then its
// properties in list order) and makes it current; UndoNode takes the current node back
// and makes its father current. A failing property is reported (ReportError) and
// skipped: the board stays as far as it got and the path counters stay consistent.
//
// A node's move lives packed in its flag word; it is executed through a property
// object built on the stack, so walking long games allocates nothing. A recorded move
// onto a stone is played (the stone is replaced) and announced once per game with the
// warning below: the record is damaged.

#include "core/board/go_board_param.h"

class GameRecord;
class Node;

constexpr int kOccupiedPointAlert = 523;

// The node is a son of the current node, or a root when there is no current node.
void ExecuteNode(GameRecord& record, Node* node);
void UndoNode(GameRecord& record);

// The game parameters a node (normally a root) holds: SZ (19 when absent, within 2 to
// 19), HA, KM, the rules from RU and the coupons of EG.
GoBoardParam ReadGameParam(const Node* node);
// The rules type an RU text names; AGA (3) when it names none.
int RulesTypeFromText(const char* text);
