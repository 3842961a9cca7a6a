/*
 * Expands a rule set into separate rule fields by copying one row of a constant table. The
 * constructor maps a raw number to a rule set and then goes through the same setter.
 */
#include "gen2/game_param.h"

namespace Gen2 {

namespace {

// The rows below are filled by position, so their values must follow this field order, and the
// rows themselves the numeric order of GoRules.
struct RuleRow {
    bool superKo, situational, selfRemoval, freeHandicap, useAreaCounting, countPassStones;
    int64_t countHandicap, passesToEndGame;
    bool whitePlaysLastMove;
};

// The same table as the first-generation board's rule sets.
constexpr RuleRow kRuleRows[8] = {
    {true, false, true, true, true, false, 0, 2, false},      // simple
    {false, false, false, false, false, false, 0, 2, false},  // japanese
    {true, false, false, false, true, false, 1, 2, false},    // chinese
    {true, true, false, false, false, true, 0, 2, true},      // agaTerr
    {true, true, false, false, true, false, -1, 2, true},     // agaArea
    {true, true, true, true, true, false, 0, 4, false},       // ing
    {false, false, false, false, false, false, 0, 3, false},  // igs
    {true, true, true, true, true, false, 0, 3, false},       // nz
};

}  // namespace

GoGameParam::GoGameParam(int64_t size, int64_t handicapStones, int64_t rawRules, double komiPoints)
    : boardSize(size), handicap(handicapStones), komi(komiPoints) {
    // The range is tested before the cast, which keeps only the low eight bits: a raw 258 would
    // otherwise become 2, chinese.
    setRules(rawRules >= 0 && rawRules <= 7 ? GoRules(rawRules) : GoRules::simple);
}

void GoGameParam::setRules(GoRules newRules) {
    const RuleRow& row = kRuleRows[uint8_t(newRules) & 7];
    rules = newRules;
    superKo = row.superKo;
    situational = row.situational;
    selfRemoval = row.selfRemoval;
    freeHandicap = row.freeHandicap;
    useAreaCounting = row.useAreaCounting;
    countPassStones = row.countPassStones;
    countHandicap = row.countHandicap;
    passesToEndGame = row.passesToEndGame;
    whitePlaysLastMove = row.whitePlaysLastMove;
}

}  // namespace Gen2
