/*
 * Keeps the string tables of one index pass and, for each table, two helpers: the entries' texts,
 * fetched on first use, and a map from store index back to entry. TableNumber turns an id into a
 * slot, so both colours of a property share one table, text list and map. Both helpers mirror the
 * order of the table, so code that reorders entries has to renew the map and call ClearEntryTexts.
 */
#include "core/collection/game_index_tables.h"

#include "core/settings/game_info_dictionary.h"
#include "core/tree/property.h"

namespace {

const String8 kNoText;

// The key of a store entry: the text before its first tab (the rest are translations).
String8 KeyText(StringStore* store, int index) {
    String8 entry = store != nullptr ? store->GetEntry(index) : String8();
    int tab = entry.FindChar('\t');
    if (tab >= 0) entry.Truncate(tab);
    return entry;
}

}  // namespace

GameIndexTables::GameIndexTables() { ResetTables(); }

GameIndexTables::~GameIndexTables() = default;

void GameIndexTables::ResetTables() {
    StringStore* store = GetGameInfoStore();
    for (int i = 0; i < kTableCount; ++i) {
        tables[i].Reset(store);
        entryTexts[i].clear();
        entryOfStoreIndex[i].clear();
    }
    damage = IndexDamage::kNone;
}

bool GameIndexTables::HasTable(int id) {
    int table = Property::HasColor(id) ? Property::IdForColor(id, 1) : id;
    return table >= kFirstId && table <= kLastId;
}

int GameIndexTables::TableNumber(int id) {
    int table = Property::HasColor(id) ? Property::IdForColor(id, 1) : id;
    // No range check here: an id for which HasTable is false gives a slot outside the arrays.
    // Table id 116 gives slot 17.
    return table - kFirstId;
}

const String8& GameIndexTables::EntryText(int id, int entry) {
    int number = TableNumber(id);
    const IndexStringTable& table = tables[number];
    if (entry <= 0 || entry >= table.Count()) return kNoText;
    std::vector<String8>& texts = entryTexts[number];
    // Only a changed count triggers a new fetch; entries reordered in place go unnoticed. The
    // returned reference lasts until the texts are cleared or fetched again.
    if (texts.size() != size_t(table.Count())) {
        texts.clear();
        texts.reserve(size_t(table.Count()));
        for (int i = 0; i < table.Count(); ++i) texts.push_back(KeyText(table.Store(), table.StoreIndexAt(i)));
    }
    return texts[size_t(entry)];
}

int GameIndexTables::EntryOfStoreIndex(int id, int storeIndex) const {
    const auto& map = entryOfStoreIndex[TableNumber(id)];
    auto it = map.find(storeIndex);
    return it == map.end() ? -1 : it->second;
}

void GameIndexTables::MapStoreIndex(int id, int storeIndex, int entry) {
    entryOfStoreIndex[TableNumber(id)][storeIndex] = entry;
}

void GameIndexTables::ClearStoreIndexMaps() {
    for (auto& map : entryOfStoreIndex) map.clear();
}

void GameIndexTables::ClearEntryTexts() {
    for (auto& texts : entryTexts) texts.clear();
}
