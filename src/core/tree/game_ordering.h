#pragma once
// A game's header as the games list shows, sorts and filters it: dates, rank classes and
// the order of two games by one property or by a list of sort keys. Every operation
// starts from any node of a game and reads the game's root.

#include "core/base/list.h"
#include "core/base/string8.h"

class GameInfoNode;
class Node;

// DT as YYYY-MM-DD; false when DT is absent or holds no year.
bool NormalizeDateText(const Node* node, String8& out);
// The class of the rank of the colour's player (see RankClassOfText).
int PlayerRankClass(const Node* node, int color, bool amateurUnlessMarked);

// -1, 0 or 1: games without the property first, then by the property's own order;
// reversed when not ascending. The margin column (167) orders RE by margin.
int CompareGamesByProperty(const Node* a, const Node* b, int id, bool ascending, int sortId);
// The property idA of the first game against idB of the second.
int CompareGamesByTwoProperties(const Node* a, const Node* b, int idA, int idB, bool ascending);
// Each key a property id, negative for descending; the first key that tells the games
// apart decides.
int CompareGamesBySortKeys(const Node* a, const Node* b, const List& keys);
// Games without a date sort by their name (GN) in the date column.
int SortIdWithoutDate(const Node* game, int sortId);

// The pieces of the order of a root field, for a sort that reads each game's value once:
// the text a header column reads, the property whose text order applies, an int
// field's value, and two RE texts in the result order (sortId 167: by margin alone).
int SortTextIdOf(int id);
int SortCompareIdOf(int id);
int SortIntFieldOf(const GameInfoNode* root, int id);
int CompareResultTexts(const String8& a, const String8& b, bool ascending, int sortId);
