/*
 * Turns player kinds into objects and names, and names back into kinds. CreatePlayerFromFactories
 * offers a request to each factory in list order until one returns a player, so a factory declines
 * a kind by returning null. The base class supplies declining defaults that the two derived
 * factories replace.
 */
#include "core/engine/player_factory.h"

#include "core/base/string8.h"
#include "core/engine/player.h"
#include "core/settings/option_entries.h"

PlayerFactory::~PlayerFactory() = default;

Player* PlayerFactory::CreatePlayer(GoBoard*, GameContest*, int, int, const String8&) { return nullptr; }

bool PlayerFactory::GetKindName(int, String8&) { return false; }

// Calls the virtual GetKindName, so a derived factory that names kinds 5 to 12 gets parsing
// without overriding this. The lowest matching kind wins, and a kind with an empty name is passed
// over.
bool PlayerFactory::ParseKindName(const String8& name, int& kind) {
    for (int candidate = 5; candidate <= 12; ++candidate) {
        String8 kindName;
        if (GetKindName(candidate, kindName) && kindName.Length() > 0 && name.ContainsNoCase(kindName.Text())) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

bool PlayerFactory::IsListedKind(int) { return true; }

Player* KovaldiPlayerFactory::CreatePlayer(GoBoard* board, GameContest* contest, int color, int kind,
                                           const String8& name) {
    // Declining other kinds lets the next factory in the list try them.
    if (kind != kPlayerKovaldi && kind != kPlayerGTP && kind != kPlayerMirror) return nullptr;
    // The three kinds share one class and differ in the kind number stored in the object.
    return new MirrorPlayer(board, contest, color, kind, name);
}

bool KovaldiPlayerFactory::GetKindName(int kind, String8& name) {
    switch (kind) {
        case kPlayerKovaldi: name.AssignText("Kovaldi Player"); return true;
        case kPlayerGTP: name.AssignText("Leela GTP"); return true;
        case kPlayerMirror: name.AssignText("Mirror"); return true;
        default: return false;
    }
}

bool KovaldiPlayerFactory::ParseKindName(const String8& name, int& kind) {
    // The order of the tests decides mixed names: "Kovaldi Mirror" gives 19, not 1. The engine
    // list is searched last, and kind stays untouched when nothing matches.
    if (name.ContainsNoCase("Mirror")) {
        kind = kPlayerMirror;
    } else if (name.ContainsNoCase("Kovaldi") || name.ContainsNoCase("VurevivEv")) {
        kind = kPlayerKovaldi;
    } else if (FindGTPEngine(name) >= 0) {
        kind = kPlayerGTP;
    } else {
        return false;
    }
    return true;
}

bool KovaldiPlayerFactory::IsListedKind(int) { return false; }

Player* MirrorPlayerFactory::CreatePlayer(GoBoard* board, GameContest* contest, int color, int kind,
                                          const String8& name) {
    return kind == kPlayerMirror ? new MirrorPlayer(board, contest, color, kind, name) : nullptr;
}

bool MirrorPlayerFactory::GetKindName(int kind, String8& name) {
    if (kind != kPlayerMirror) return false;
    name.AssignText("Mirror");
    return true;
}

bool MirrorPlayerFactory::ParseKindName(const String8& name, int& kind) {
    if (!name.ContainsNoCase("Mirror")) return false;
    kind = kPlayerMirror;
    return true;
}

bool MirrorPlayerFactory::IsListedKind(int) { return false; }

Player* CreatePlayerFromFactories(const PlayerFactoryList& factories, GoBoard* board, GameContest* contest,
                                  int color, int kind, const String8& name) {
    for (const auto& factory : factories) {
        // The first player made ends the search, so the order of the list settles which factory
        // serves a kind that several of them make.
        if (Player* player = factory->CreatePlayer(board, contest, color, kind, name)) return player;
    }
    return nullptr;
}
