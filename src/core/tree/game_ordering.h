#pragma once
// A game's header as the games list shows, sorts and filters it: dates, rank classes and
// the order of two games by one property or by a list of sort keys. Every operation
// starts from any node of a game and reads the game's root.

#include "core/base/list.h"
#include "core/base/string8.h"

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
