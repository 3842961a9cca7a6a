#pragma once
// The property registry: per property id (0 to 259) its flags, SGF code, prototype and
// the text id of its display name. Ids 1 to 258 are handed out once, in a fixed order,
// by RegisterProperties at core start-up; afterwards the tables are only read. Codes
// the registry does not know get dynamic ids from 260 (the unknown-tag table).

#include <cstdint>

#include "core/tree/property.h"
#include "core/tree/property_ids.h"

// Registry flag bits.
constexpr uint32_t kPropBlack = 0x1;
constexpr uint32_t kPropWhite = 0x2;
constexpr uint32_t kPropGameInfo = 0x4;
constexpr uint32_t kPropNodeAnnotation = 0x8;
constexpr uint32_t kPropGroup76 = 0x10;
constexpr uint32_t kPropRootOnly = 0x20;
constexpr uint32_t kPropMoveAnnotation = 0x40;
constexpr uint32_t kPropPositionAnnotation = 0x80;
constexpr uint32_t kPropMove = 0x100;
constexpr uint32_t kPropMarkup = 0x200;
constexpr uint32_t kPropTiming = 0x400;
constexpr uint32_t kPropGroup = 0x800;
constexpr uint32_t kPropNotInFF3 = 0x8000;
constexpr uint32_t kPropNewLine = 0x10000;
constexpr uint32_t kPropSetup = 0x40000;
constexpr uint32_t kPropInternal = 0x80000;
constexpr uint32_t kPropEmptyValueMeaningful = 0x100000;
constexpr uint32_t kPropInherited = 0x200000;
constexpr uint32_t kPropWrittenAsSC = 0x400000;
constexpr uint32_t kPropPointMark = 0x800000;
constexpr uint32_t kPropFigure = 0x2000000;
constexpr uint32_t kPropOneLineDisplay = 0x4000000;
constexpr uint32_t kPropSingleLine = 0x8000000;
constexpr uint32_t kPropTerritory = 0x10000000;
constexpr uint32_t kPropEmphasis = 0x20000000;
constexpr uint32_t kPropSubgroup = 0x40000000;
constexpr uint32_t kPropListColumn = 0x80000000;

constexpr int kRegistrySize = 260;      // ids 0 to 259
constexpr int kFirstDynamicId = 260;

// Fills the registry (emptied first when it was filled before); true.
bool RegisterProperties();
// Deletes the prototypes and forgets them; a later RegisterProperties starts afresh.
void UnregisterProperties();
// RegisterProperties unless it already ran (for tests and tools that skip the start-up chain).
void EnsurePropertiesRegistered();

// Table lookups; ids outside 0 to 259 answer 0 or null.
uint32_t PropertyFlags(int id);
PropertyCode RegisteredCode(int id);
int PropertyTextId(int id);
const Property* PropertyPrototype(int id);
// The highest id handed out so far.
int RegisteredPropertyCount();
// The group mask of a group id (flags without 0x800 and 0x40000000); 0 for other ids.
uint32_t GroupMask(int id);

// The players-list field that a column id of 204 to 239 shows; 0 for other ids.
int PlayerColumnField(int columnId);

// The row of one registered id as the registration table gives it.
struct PropertyTableRow {
    int id;
    const char* code;   // null: no code
    int prototypeId;    // 1 to 20, the id of the class's prototype; 0: a group id
    int textId;
    uint32_t flags;
};
// The rows of ids 21 to 258, in registration order.
const PropertyTableRow* PropertyTableRows(int& count);
