#pragma once
// The Ishi Press text format: a probe on the first line, then every game of the stream.

#include "core/base/list_of.h"
#include "core/base/record_stream.h"

class Node;

// True when the stream's first line starts with a keyword of the format; the stream is
// left where it was.
bool ProbeIshiPress(RecordStream& stream);
// Reads every game of the rest of the stream into the list; true when one was created.
bool ReadIshiPressGames(RecordStream& stream, ListOf<Node>& games);
void DeleteIshiPressReader();
