#pragma once
// The SGF reader: the game tree that follows a "(", read leniently (FF 1 to 4, long
// property names, stray text, a missing final ")"). Property values go to their classes
// decoded to UTF-8 from the encoding in force (CA, else option "DefaultEncoding").

#include "core/base/record_stream.h"
#include "core/board/point.h"

class Node;
class Property;

// What a property id hands the values that follow it.
struct SgfTarget {
    enum Kind : uint8_t { kNone, kMove, kResign, kSequence, kRootField, kObject };
    Kind kind = kNone;
    int id = 0;
    StoneColor color = kEmpty;
    Property* property = nullptr;  // kObject
    bool pending = false;          // kObject not held by any node yet: the reader owns it
};

// Reads a game tree after its "(" was read. Without a father it reads a whole game and
// answers the node where reading stopped (null when no ";" came); with a father it reads
// a variation below it. Nesting is followed with an explicit stack, never by recursion.
Node* ReadSgfTree(RecordStream& stream, Node* father, String8& scratch);
// Reads an id that starts with firstLetter; kNone when no "[" follows. The first
// character after the id (and its blanks) is pushed back.
SgfTarget ReadSgfPropertyId(RecordStream& stream, int firstLetter, Node* node);
// Reads one value after its "[" and applies it; answers what stays current. A sequence
// value may move `node` to a new son.
SgfTarget ReadSgfValue(RecordStream& stream, Node*& node, const SgfTarget& target, String8& scratch);
// "!" adds TE 1 and "?" BM 1 at the position, which then moves on; false otherwise.
bool ReadMoveMarkSuffix(Node* node, const String8& text, int& position);
// Characters up to "]" or a line break; true when it stopped at "]".
bool ReadSgfValueToLineEnd(RecordStream& stream, String8& text);
