// The property-info table: every entry abstract, unlabelled and without flags except the
// ids that a record of the second core can carry.

#include "gen2/prop_id.h"

namespace Gen2 {

namespace {

// One row of the source table. The label is a plain literal here and is copied into a string when
// the shared table is built, so it must not be null.
struct Listed {
    PropID id;
    const char* label;
    PropertyType type;
    int64_t flags;
};

using T = PropertyType;
// Rows are placed by id, so their order is free, but a repeated id would overwrite the earlier
// row. The six abstract rows have empty labels and still differ from unlisted ids by their nonzero
// flags. Where a black and a white row form a pair, their flags differ only in the two lowest
// bits: 1 for black, 2 for white.
const Listed kListed[] = {
    {PropID::move, "", T::abstractProp, 0x900},
    {PropID::moveBlack, "B", T::moveProp, 0x101},
    {PropID::moveWhite, "W", T::moveProp, 0x102},
    {PropID::setup, "", T::abstractProp, 0x40800},
    {PropID::addBlack, "AB", T::addStoneProp, 0x50001},
    {PropID::addWhite, "AW", T::addStoneProp, 0x50002},
    {PropID::addEmpty, "AE", T::addStoneProp, 0x50000},
    {PropID::player, "PL", T::playerProp, 0x10000},
    {PropID::illegal, "IL", T::illegalProp, 0x14E000},
    {PropID::root, "", T::abstractProp, 0x820},
    {PropID::format, "FF", T::intProp, 0x20},
    {PropID::size, "SZ", T::intProp, 0x20},
    {PropID::game, "GM", T::intProp, 0x20},
    {PropID::applic, "AP", T::stringProp, 0x8001020},
    {PropID::encoding, "CA", T::stringProp, 0x8001020},
    {PropID::style, "ST", T::intProp, 0x1020},
    {PropID::speciesBlack, "BS", T::intProp, 0x3021},
    {PropID::speciesWhite, "WS", T::intProp, 0x3022},
    {PropID::view, "VW", T::listProp, 0x2300000},
    {PropID::info, "", T::abstractProp, 0x804},
    {PropID::gameName, "GN", T::stringProp, 0x8010004},
    {PropID::gameComment, "GC", T::stringProp, 0x4010004},
    {PropID::event, "EV", T::stringProp, 0x8010004},
    {PropID::round, "RO", T::stringProp, 0x8000004},
    {PropID::date, "DT", T::stringProp, 0x8010004},
    {PropID::place, "PC", T::stringProp, 0x8010004},
    {PropID::playerBlack, "PB", T::stringProp, 0x8010005},
    {PropID::playerWhite, "PW", T::stringProp, 0x8010006},
    {PropID::result, "RE", T::resultProp, 0x8010004},
    {PropID::user, "US", T::stringProp, 0x8010004},
    {PropID::time, "TM", T::timeTextProp, 0x10004},
    {PropID::overtime, "OT", T::stringProp, 0x8000004},
    {PropID::source, "SO", T::stringProp, 0x8010004},
    {PropID::copyright, "CP", T::stringProp, 0x8010004},
    {PropID::analysis, "AN", T::stringProp, 0x8010004},
    {PropID::rankBlack, "BR", T::stringProp, 0x8000005},
    {PropID::rankWhite, "WR", T::stringProp, 0x8000006},
    {PropID::teamBlack, "BT", T::stringProp, 0x8000005},
    {PropID::teamWhite, "WT", T::stringProp, 0x8000006},
    {PropID::opening, "ON", T::stringProp, 0x8010004},
    {PropID::rules, "RU", T::stringProp, 0x8010004},
    {PropID::handicap, "HA", T::intProp, 0x10004},
    {PropID::komi, "KM", T::valueProp, 0x10004},
    {PropID::oldHand, "OH", T::stringProp, 0x801E004},
    {PropID::fileOffset, "FO", T::intProp, 0xE004},
    {PropID::nameRankB, "", T::abstractProp, 0x805},
    {PropID::nameRankW, "", T::abstractProp, 0x806},
    {PropID::autoLevel, "AU", T::stringProp, 0xE004},
    {PropID::playerIDBlack, "BD", T::stringProp, 0x800E005},
    {PropID::playerIDWhite, "WD", T::stringProp, 0x800E006},
    {PropID::lastMod, "LM", T::stringProp, 0x8012020},
    {PropID::deleted, "DL", T::simpleProp, 0x2020},
    {PropID::tripleScore, "TS", T::stringProp, 0x2020},
    {PropID::numWins, "WI", T::stringProp, 0x2020},
    {PropID::matchState, "MS", T::stringProp, 0x2020},
};
// Stops the build when a row is lost or added without changing this count; it does not notice a
// repeated id.
static_assert(std::size(kListed) == 55);

// Answered by reference for ids outside the table, so it has to outlive the call. It equals the
// entry of an unlisted id, and callers cannot tell the two apart.
const PropertyInfo kEmpty{};

}  // namespace

std::optional<PropID> propIDFromRawValue(int64_t raw) {
    // Guards the cast across the gap in the numbering: 20 answers none, 21 is move, 241 is last
    // and 242 answers none again. An accepted id need not have a table entry, as last shows.
    if (raw == 0 || raw == 1 || (raw >= rawValue(PropID::move) && raw <= rawValue(PropID::last)))
        return PropID(raw);
    return std::nullopt;
}

const AllPropInfo& AllPropInfo::shared() {
    // A local static is initialised once even if several threads arrive together, and references
    // into it stay valid until the program exits.
    static const AllPropInfo table = [] {
        AllPropInfo all;
        // Entries not named here keep their defaults. The id is used directly as the index, so
        // moveBlack fills slot 22, and last must not be listed because 241 is one past the end.
        for (const Listed& entry : kListed)
            all.propInfo[size_t(rawValue(entry.id))] = PropertyInfo{entry.type, entry.label, PropertyFlags{entry.flags}};
        return all;
    }();
    return table;
}

const PropertyInfo& AllPropInfo::info(int64_t raw) const {
    // The sign is tested before the cast below, which would turn -1 into a huge index. The highest
    // index let through is 240.
    if (raw < 0 || raw >= int64_t(propInfo.size())) return kEmpty;
    return propInfo[size_t(raw)];
}

// Goes through the checked form because an enum value can hold a number that names no id.
const PropertyInfo& AllPropInfo::info(PropID id) const { return info(rawValue(id)); }

}  // namespace Gen2
