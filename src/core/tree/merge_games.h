#pragma once
// Merging the games of one list into the games of another by game name (GN): how a
// collection takes in the user's overlay of it.

#include "core/base/list_of.h"

class Node;

// For every game of `second` with a GN, the first game of `first` (in list order) with
// the same GN byte for byte is grafted onto it (Node::GraftSons with userMark and
// rootOnly). Games without GN or without a match are left alone; `first` never changes.
void MergeGamesByName(const ListOf<Node>& first, const ListOf<Node>& second, int userMark, bool rootOnly);
