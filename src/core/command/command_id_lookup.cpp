/*
 * Turns command ids into the values their commands work with, by switches, id ranges and two
 * constant tables. Nothing is stored here, and the lookups do not call each other. The walk
 * direction alone depends on more than the id: it also reads the tab's record and an option, so
 * the same id can give another direction later.
 */
#include "core/command/command_id_lookup.h"

#include "core/command/games_tab.h"
#include "core/settings/options.h"

int LibraryModeForCommandId(int id) {
    switch (id) {
        case 337:
        case 4503: return 0;
        case 4489: return 2;
        case 4490: return 4;
        case 4491: return 5;
        case 4492: return 6;
        case 4493: return 7;
        case 4881: return 8;
        case 4882: return 9;
        case 4883: return 10;
        case 4884: return 11;
        default: return 1;
    }
}

// Without a tab the markup counts as not alternate, so 4091 gives 10 and 4093 gives 15.
int DirectionForCommandId(GamesTab* tab, int id) {
    bool alternate = tab != nullptr && tab->Record().UsesAlternateMarkup();
    bool branchFirst = GetIntOption(kOptFindBranchFirst) != 0;
    switch (id) {
        case 4086: return 18;
        case 4088: return 19;
        case 4089: return 0;
        case 4090: return 1;
        case 4091: return alternate ? 20 : 10;
        case 4092: return 17;
        case 4093: return alternate ? 21 : 15;
        case 4094: return 13;
        case 4095: return 14;
        case 4096: return branchFirst ? 5 : 3;
        case 4097: return branchFirst ? 6 : 4;
        case 4098: return 11;
        case 4099: return 12;
        default: return 16;
    }
}

namespace {

// The id of each mouse mode 0 to 18.
constexpr int kModeIds[19] = {4081, 4082, 4271, 4272, 4100, 4101, 4103, 4104, 4102, 4105,
                              4106, 4107, 4108, 4109, 4110, 4111, 4112, 4224, 4143};

}  // namespace

// The two ids tested first are second ids of modes that the table lists under another id, so the
// way back can differ: 4499 gives 16, but CommandIdForMouseMode(16) gives 4112.
int MouseModeForCommandId(int id) {
    if (id == 4499) return 16;
    if (id == 4931) return 10;
    for (int mode = 0; mode < 19; ++mode) {
        if (kModeIds[mode] == id) return mode;
    }
    return -1;
}

// The range test keeps the index inside the table; mode 0 needs no case, because its entry is 4081
// too.
int CommandIdForMouseMode(int mode) { return mode >= 1 && mode <= 18 ? kModeIds[mode] : 4081; }

// Of 4489 to 4508 this leaves 4489 to 4493, 4498 to 4500, 4503 to 4505 and 4508.
bool IsLibraryCommandId(int id) {
    if (id == 4257 || id == 4258) return true;
    if (id >= 4881 && id <= 4884) return true;
    if (id < 4489 || id > 4508) return false;
    return !((id >= 4494 && id <= 4497) || id == 4501 || id == 4502 || id == 4506 || id == 4507);
}

bool IsToolsCommandId(int id) {
    return id == 4046 || id == 4047 || id == 4048 || id == 4050 || id == 4053;
}

int LanguageForCommandId(int id) {
    switch (id) {
        case 411: return 9;
        case 412: return 17;
        case 413: return 4;
        case 414: return 18;
        case 415: return 7;
        case 416: return 10;
        case 417: return 12;
        case 418: return 19;
        case 419: return 16;
        case 491: return 31;
        default: return 0;
    }
}

ListColor ColorForCommandId(int id) {
    static constexpr uint32_t kColors[19] = {0xAEF0FF, 0xCDF4E4, 0xD6D4FF, 0xF0D2F0, 0xF4D599, 0xA2D9FC, 0xE4C2FA,
                                             0xE6C08F, 0xCDBAC5, 0xC2E3F1, 0xA9FBF9, 0xBFF1CF, 0xD4D18D, 0x9BB5F6,
                                             0xD6D6D6, 0xFFFFFF, 0xD9E8BB, 0xA8C3E1, 0xA8C3B0};
    // Id 4702 is entry 0, whose 0xAEF0FF splits into red 174, green 240 and blue 255.
    if (id < 4702 || id > 4720) return ListColor{236, 204, 184, 255};
    uint32_t rgb = kColors[id - 4702];
    return ListColor{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}
