#pragma once
// The board texture ("board-bg" among the images) scaled to the size of a board area. A
// board is drawn cell by cell, each cell showing its part of one texture stretched over the
// whole grid; the scaled texture is made once per size (per layout) and kept, so that no
// cell scales it again. Main thread only.

#include <QImage>

// Empty when the texture is missing from the resources or the size is empty.
const QImage& ScaledBoardTexture(int width, int height);
// Drops every scaled texture (the resources folder changed).
void ForgetScaledBoardTextures();
