#include "core/record/position_text_reader.h"

// Not read yet: such a text reads as no game and scanning goes on.
Node* ReadPositionText(RecordStream&) { return nullptr; }
