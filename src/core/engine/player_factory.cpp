#include "core/engine/player_factory.h"

#include "core/base/string8.h"

PlayerFactory::~PlayerFactory() = default;

Player* PlayerFactory::CreatePlayer(GoBoard*, GameContest*, int, int, const String8&) { return nullptr; }

bool PlayerFactory::GetKindName(int, String8&) { return false; }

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
