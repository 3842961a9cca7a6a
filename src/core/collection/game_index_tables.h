#pragma once
// GameIndexTables: the state of one pass that reads or writes a game index file: one
// string table per property id from 99 to 152 (a colour's property uses the table of its
// black variant, so PW shares PB's and WR shares BR's), the games to write, and what the
// reader found wrong with the file. The texts stay in the game-information store.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/collection/index_string_table.h"

class Node;

// The first fault the reader met; a damaged file is read as far as it goes but its games
// are not to be trusted.
enum class IndexDamage : uint8_t {
    kNone,
    kStringsUnfinished,   // no "</strings>" line: the string section ran to the end
    kRelativeLineTooLong, // a relative value line longer than the value before it
    kRecordCutShort,      // bytes after the last whole record
    kFieldBeyondTable,    // a record names an entry its table does not have
    kOffsetTooLarge,      // the move-list offsets outgrow what a root can hold
};

class GameIndexTables {
public:
    static constexpr int kFirstId = 99;
    static constexpr int kLastId = 152;
    static constexpr int kTableCount = kLastId - kFirstId + 1;
    // The indexed properties, in the order the writer emits their sections.
    static constexpr int kIndexedIds[] = {116, 122, 131, 123, 132, 118, 119, 120, 121, 138, 124, 136, 99, 117};
    static constexpr int kIndexedCount = 14;

    // 54 empty tables on the game-information store.
    GameIndexTables();
    ~GameIndexTables();
    GameIndexTables(const GameIndexTables&) = delete;
    GameIndexTables& operator=(const GameIndexTables&) = delete;

    // All tables back to empty, caches and damage cleared.
    void ResetTables();
    // The id's table (its black variant's for a colour's property); ids outside 99 to 152
    // have none.
    static bool HasTable(int id);
    static int TableNumber(int id);
    IndexStringTable& Table(int id) { return tables[TableNumber(id)]; }
    const IndexStringTable& Table(int id) const { return tables[TableNumber(id)]; }

    // The text of an entry (its key in the store, up to the first tab); empty beyond the
    // table. The texts of a table are fetched once per pass.
    const String8& EntryText(int id, int entry);
    // The writer's lookup: the entry holding a store index, -1 when none.
    int EntryOfStoreIndex(int id, int storeIndex) const;
    void MapStoreIndex(int id, int storeIndex, int entry);
    void ClearStoreIndexMaps();
    // Forgets the fetched texts (after the entries of a table were reordered).
    void ClearEntryTexts();

    void NoteDamage(IndexDamage what) {
        if (damage == IndexDamage::kNone) damage = what;
    }

    ListOf<Node> source;    // the roots to write
    String8 notice;         // the text after "Data007 " on the first line
    IndexDamage damage = IndexDamage::kNone;

private:
    IndexStringTable tables[kTableCount];
    std::vector<String8> entryTexts[kTableCount];
    std::unordered_map<int32_t, int32_t> entryOfStoreIndex[kTableCount];
};
