#pragma once
// GameIndexRecord: one game of a game index file, 24 bytes read as three little-endian
// 64-bit words whose bit fields are entries of the string tables (and the step from the
// previous game's move-list offset to this one's).

#include <cstdint>

#include "core/base/string8.h"

class FileStream;
class GameIndexTables;
class Node;

class GameIndexRecord {
public:
    static constexpr int kSize = 24;

    // The record's bit fields.
    enum Field { kRE, kGC, kRU, kPB, kRO, kPC, kGN, kPW, kDT, kKM, kStep, kEV, kBR, kWR, kFieldCount };
    struct Layout {
        int word;
        int shift;
        int width;
    };
    static const Layout kLayout[kFieldCount];
    // The field of an indexed property id; -1 for T and every other id.
    static int FieldOfId(int id);

    uint64_t Get(Field field) const;
    // False, with the record unchanged, when the value does not fit the field's width.
    bool Set(Field field, uint64_t value);

    // Sets a root's header from the record (steps of the format: FO from the running
    // offset sum, SZ 19, HA, KM, GN, GC, OH, then the pooled texts). Entries beyond their
    // table read as empty and mark the tables damaged.
    void ToRoot(GameIndexTables& tables, Node* root, int& offsetSum) const;
    // The KM table's value "komi|handicap|overtime" taken apart.
    double Komi(GameIndexTables& tables) const;
    int Handicap(GameIndexTables& tables) const;
    void Overtime(GameIndexTables& tables, String8& out) const;
    // GN with its "%YMD", "%YM" or "%Y" filled from a full date in DT.
    void GameName(GameIndexTables& tables, String8& out) const;

    // Accessors that need no root. An integer for SZ (19), HA, KM (sixteenths) and FO
    // (the move-list step); 0 for other ids.
    int IntValue(GameIndexTables& tables, int id) const;
    // The entry's text of an indexed property; false when empty.
    bool Text(GameIndexTables& tables, int id, String8& out) const;
    // The store index of an indexed property's entry (0 when none).
    int StoreIndex(const GameIndexTables& tables, int id) const;
    void SetRootPooledIndex(const GameIndexTables& tables, Node* root, int id) const;

    // Fills the record from a root with the entries of the root's value texts (see
    // IndexValueText); the step is the root's FO minus previousOffset. False when a text
    // is missing from its table, or an entry or the step does not fit its field: the
    // writer refuses rather than write a wrong game.
    bool FromRoot(GameIndexTables& tables, Node* root, int previousOffset, int& failedId);
    void Write(FileStream& stream) const;

    uint64_t words[3] = {0, 0, 0};

private:
    // The entry of a field, 0 (with the damage noted) when beyond its table.
    int Entry(const GameIndexTables& tables, Field field, int id) const;
    int CheckedEntry(GameIndexTables& tables, Field field, int id) const;
};

// Reads 24 bytes; false when the stream ends first.
bool ReadIndexRecord(GameIndexRecord& record, FileStream& stream);
// The text a root gives an indexed property in an index file (GN with its date as a
// placeholder, DT in full form, PB and PW cut at a tab, KM as "komi|HA[|OH]"); empty for
// a blank text.
void IndexValueText(const Node* root, int id, String8& out);
