#pragma once
// Classes of players' ranks for the games list: kyu players by their kyu, amateur dans
// by their dan, professionals in three bands.

#include "core/base/string8.h"

// -n for "n k", n for an amateur "n d", 7 (1-4 p), 8 (5-7 p) or 9 (8 p and above) for a
// professional. A "d" counts as amateur when the text says "ama" (amateurUnlessMarked
// set) or does not say "pro" (clear). A text without a rank gives 7 when
// amateurUnlessMarked is set, else 0.
int RankClassOfText(const String8& rank, bool amateurUnlessMarked);
