#pragma once
// GameSignature: a compact summary of a game's opening (its first 80 moves), kept in the
// game's root. The duplicate check of a games list finds games with the same opening by
// it, rotated and mirrored ones too; the library search rejects most games by it alone.
// The sets always refer to the 19 x 19 board, whatever the size of the game.
//
// Threads: signatures are computed on the main thread and on the library preparation's
// workers; a computation uses only its own scratch.

#include "core/base/point_set.h"

class GamesArray;
class Node;

struct GameSignature {
    int hash = 0;            // 30 bits; 0: no hash was formed (first: a lookup reads it alone)
    PointSet neverBlack;     // no black stone stood here during the opening
    PointSet neverWhite;     // no white stone stood here
    PointSet neverCaptured;  // no stone was captured here
};

// Moves of the opening that enter a signature.
constexpr int kSignatureMoves = 80;

// Computes the signature of a game root and stores it in the root; false (nothing done)
// when the root has one already or is no root. The hash is formed from the 3rd, 6th, ...
// 30th board moves of the main line, each by the smallest of its eight symmetric images,
// so it does not depend on rotation, mirroring or colour; a root that replays stored
// first moves gets hash 0. When the walk reaches the end of the main line the root's
// move count (NM) is set to the line's count.
bool ComputeGameSignature(Node* root);
// ComputeGameSignature for the roots of the entries first to last of the array (indices
// outside it skipped); true when any signature was computed.
bool ComputeGameSignatures(const GamesArray& games, int first, int last);

// Equal hashes and equal sets; with allowSymmetries also sets equal under one of the
// eight symmetries of a board of the size, laid out from its corners.
bool SignaturesEqual(const GameSignature& a, const GameSignature& b, bool allowSymmetries, int size);

// The smallest of the eight images of a point of the 19 x 19 board under its symmetries.
int CanonicalSignaturePoint(int point);

// Clears 16384 bytes.
void ZeroFill16K(void* block);

// The module's start-up and shut-down steps (nothing to set up; both succeed).
bool InitPatternModule();
void ExitPatternModule();
