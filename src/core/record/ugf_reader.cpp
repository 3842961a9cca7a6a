#include "core/record/ugf_reader.h"

// Not read yet: such a record reads as no game and scanning goes on.
Node* ReadUgfGame(RecordStream&, String8&) { return nullptr; }
