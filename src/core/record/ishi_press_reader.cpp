#include "core/record/ishi_press_reader.h"

// Not read yet: no text is taken for this format.
bool ProbeIshiPress(RecordStream&) { return false; }
bool ReadIshiPressGames(RecordStream&, ListOf<Node>&) { return false; }
void DeleteIshiPressReader() {}
