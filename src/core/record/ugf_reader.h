#pragma once
// The UGF/UGI reader: sections whose names stand in square brackets, a [Header] section
// of KEY=VALUE lines and a [Data] section of one move per line. One game per header
// section; the moves form a single line of play. Called after the "[" was read.

#include "core/base/record_stream.h"

class GameInfoNode;
class Node;

// The new root, or null when the section is not a header section.
Node* ReadUgfGame(RecordStream& stream, String8& scratch);
// Reads one header line into the scratch text and applies it; false at a line that
// starts with "[" (left in the scratch text) or at the end of the input.
bool ReadUgfHeaderLine(RecordStream& stream, GameInfoNode* root, String8& scratch);
// One header key (upper case) and its value, already decoded to UTF-8.
void ApplyUgfHeader(RecordStream& stream, const String8& key, const String8& value, GameInfoNode* root);
// A new son carrying the line's move, or the node itself when the line holds no move.
Node* AddUgfMove(RecordStream& stream, const String8& line, Node* node);
// The data lines below the node up to the next section or the end of the input.
void ReadUgfData(RecordStream& stream, Node* node, String8& scratch);
// The characters up to CR, LF or the end of the input; false at the end with nothing read.
bool ReadTextLine(RecordStream& stream, String8& text);
