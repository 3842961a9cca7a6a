#pragma once
// The eight orientations of a board view: the symmetries of the square board, each given
// by the corner the top-left cell shows and the steps that a content column and a
// content row take on the 20-wide grid.
//
//   0 origin 1 (top left)              steps  1,  20     4 origin 20 size - 19 (bottom left)   1, -20
//   1 origin 1                                20,   1     5 origin 20 size - 19               -20,   1
//   2 origin size (top right)                 -1,  20     6 origin 21 size - 20 (bottom right) -1, -20
//   3 origin size                             20,  -1     7 origin 21 size - 20               -20,  -1
//
// Values above 7 carry a colour swap in bit 3; the functions here use the value modulo 8.

#include "core/board/point.h"

constexpr int kOrientationCount = 8;

Point OrientationOrigin(int orientation, int size);
int OrientationColumnStep(int orientation);
int OrientationRowStep(int orientation);
// Every orientation is its own inverse except 3 and 5, which undo each other. The
// colour-swap bit is kept.
int InverseOrientation(int orientation);
// Where the orientation shows board point p (column p mod 20, row p div 20 + 1).
Point OrientPoint(int orientation, int size, Point p);
// The orientation with these column and row steps; -1 when none has them.
int OrientationWithSteps(int columnStep, int rowStep);
