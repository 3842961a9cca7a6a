#pragma once
// The SGF writer: one game at a time into a record stream, with the root's header in a
// fixed order, compressed move runs on request, lines of at most 72 columns (but for
// long values) ending in CR LF, and an empty line after every game.

#include "core/base/record_stream.h"

class Node;
class Property;

// Writes one game. A file format of 0 keeps the root's FF. compress asks for S runs;
// withAP sets the application's AP on the root (otherwise AP is removed); userLayerOnly
// writes only what the user added. Changes AP, FF, GM and possibly CA of the root.
void WriteGame(RecordStream& stream, Node* root, int fileFormat, bool compress, bool withAP, bool userLayerOnly);
// The tree from a node, with its variations; nesting is followed without recursion.
void WriteTree(RecordStream& stream, Node* node, String8& scratch, bool compress, bool userLayerOnly);
// The properties of one node (the ";" is the caller's).
void WriteNode(RecordStream& stream, Node* node, String8& scratch, bool userLayerOnly);
// A compressed run of plain alternating moves from the node as one S value; moves the
// node past the run. False, with nothing written, when no run starts there.
bool WriteMoveRun(RecordStream& stream, Node*& node, String8& scratch);
// One id with one value text (UTF-8, converted to the stream's encoding).
void WriteProperty(RecordStream& stream, int id, const String8& value, const Property* property);
// The leave-out rules of the writer as separate tests.
bool ShouldWriteProperty(RecordStream& stream, int id);
bool IsWrittenWithMove(RecordStream& stream, int id, Node* node);
void EndLineIfNotEmpty(RecordStream& stream);
void EndLine(RecordStream& stream);
// True when the node or one of its first sons down the line holds user-layer data.
bool HasUserLayerOnMainChain(Node* node);
