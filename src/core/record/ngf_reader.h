#pragma once
// The NGF reader, given the first character ("F", "O" or "R") of a possible record.

#include "core/base/record_stream.h"

class Node;

// The root, or null when the first line is not an NGF game type.
Node* ReadNgfGame(RecordStream& stream, String8& scratch, int firstChar);
