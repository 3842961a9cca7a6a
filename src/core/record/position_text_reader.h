#pragma once
// The position text: "$", a blank and a title line starting with "P", a board of
// three-character items (kind, column, row), then solution lines. Each "$" starts the
// next position. Called after the "$" was read.

#include "core/base/record_stream.h"

class Node;

// The new root, or null when the text is not a position.
Node* ReadPositionText(RecordStream& stream);
// True unless the column and the row are letters A to S and the kind is one of "A",
// "?", "K" and "[": true means the three characters are no board item.
bool IsBadPositionItem(int kind, int column, int row);
