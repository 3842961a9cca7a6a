#pragma once
// The header fields of a game-information root by id: which ids a root keeps in its
// record, the 24-entry header table and its 13 text fields in table order, and the
// start-up hooks of the game-information module.

#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"

// The header table, in the order the list views and copies walk it.
constexpr int kInfoTableIds[] = {kIdGM, kIdFF, kIdSZ, kIdAP, kIdCA, kIdGN, kIdPW, kIdWR,
                                 kIdPB, kIdBR, kIdEV, kIdRO, kIdDT, kIdPC, kIdHA, kIdKM,
                                 kIdRE, kIdCP, kIdUS, kIdRU, kIdT,  kIdFI, kIdFO, kIdNM};
constexpr int kInfoTableCount = 24;
// Its fields that hold texts.
constexpr int kTextInfoIds[] = {kIdPW, kIdPB, kIdDT, kIdRE, kIdT, kIdEV, kIdRO, kIdPC, kIdCP, kIdRU, kIdBR, kIdWR, kIdGN};
constexpr int kTextInfoCount = 13;

// Ids a root never holds as property objects (header fields, player groups, computed
// columns, tags from 260).
inline bool IsGameInfoNodeField(int id) { return GameInfoNode::IsHeaderIdOfRoot(id); }
// FF, SZ, GM, FI, HA, KM, NM, FO.
bool IsGameInfoIntField(int id);
// The 15 texts kept as indices into the game-information pool.
bool IsGameInfoPooledField(int id);

class InfoPropIterator {
public:
    bool More() const { return m_index < kInfoTableCount; }
    int Id() const { return kInfoTableIds[m_index]; }
    void Next() { ++m_index; }

private:
    int m_index = 0;
};

class TextInfoPropIterator {
public:
    bool More() const { return m_index < kTextInfoCount; }
    int Id() const { return kTextInfoIds[m_index]; }
    void Next() { ++m_index; }

private:
    int m_index = 0;
};

// Module hooks of the core's start-up and shut-down chain.
struct GameInfoModule {
    static bool Init();
    static void Exit();
};
