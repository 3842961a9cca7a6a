#pragma once
// The position text that starts with "$", called after the "$" was read.

#include "core/base/record_stream.h"

class Node;

// The new root, or null when the text is not a position.
Node* ReadPositionText(RecordStream& stream);
