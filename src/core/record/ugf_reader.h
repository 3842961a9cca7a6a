#pragma once
// The UGF/UGI reader, called after the "[" that starts such a record was read.

#include "core/base/record_stream.h"

class Node;

// The new root, or null when the text holds no UGF or UGI game.
Node* ReadUgfGame(RecordStream& stream, String8& scratch);
