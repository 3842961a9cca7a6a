#include "core/record/ngf_reader.h"

// Not read yet: such a record reads as no game and scanning goes on.
Node* ReadNgfGame(RecordStream&, String8&, int) { return nullptr; }
