#pragma once
// The order of a games array's sort keys as one rank per entry, read from each game once:
// two entries compare as their ranks do exactly when the comparison of the games by the
// keys answers so, and a sort then compares ints instead of reading two games each time.
// Texts are turned into byte keys that order as the texts' own comparison does (player
// names by their case-folded bytes); texts of other columns are ranked by that
// comparison itself, over each game's text read once.

#include <vector>

#include "core/base/list.h"

class GamesArray;
class Node;
struct MatchInGame;

// Ranks (lower sorts first, equal for equal games) of the roots by the keys, with the
// match records when given (one per root). False when a game's value cannot be read once
// and compared alone (a key on a non-root field, a field whose text is missing although
// the property is there): the caller then compares the games themselves.
bool ComputeSortRanks(const std::vector<const Node*>& roots, const MatchInGame* matches, const GamesArray& array,
                      const List& keys, std::vector<int>& ranks);
