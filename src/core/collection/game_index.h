#pragma once
// Game index files (".index.kvd"): a text part with one string table per property, then
// one 24-byte record per game. Reading makes one compact game-information root per record
// without any moves; each root's FO is where its moves lie in the move-list file.
//
//   Data007 <notice>
//   <strings>
//   <GN>            one section per property that has values
//   2               the number of values
//   %YMD Kisei      a value line, or a tab and the new end of the previous value
//   ...
//   </GN>
//   </strings>
//   <24-byte records up to the end of the file>

#include "core/base/list_of.h"
#include "core/collection/game_index_record.h"
#include "core/collection/game_index_tables.h"

class FileStream;
class Node;

// The string section; true at "</strings>" or at the end of the stream (then the tables
// note the damage). Never reads past what a table holds.
bool ReadIndexStrings(GameIndexTables& tables, FileStream& stream);
// The string section, then one new root per whole record appended to games (emptied
// first; the roots it held are the caller's). A short record at the end is dropped.
// Always true: what went wrong is left in tables.damage.
bool ReadGameIndex(GameIndexTables& tables, FileStream& stream, ListOf<Node>& games);

// Fills the tables from the roots of tables.source and sorts every table by bytes.
void CollectIndexStrings(GameIndexTables& tables);
// The header line, "<strings>", the sections and "</strings>".
void WriteIndexStrings(GameIndexTables& tables, FileStream& stream);
// The string section and one record per source root. False, with the game's position and
// the property that did not fit, when a record cannot hold a game; nothing sensible has
// then been written and the caller abandons the stream.
bool WriteGameIndex(GameIndexTables& tables, FileStream& stream, int* failedGame = nullptr, int* failedId = nullptr);
