/*
 * Keeps the settings of a game: board size, handicap, komi, the flags that follow from the rules
 * type, and the coupon values. A rules name is turned into a number by RulesFromName, and SetRules
 * uses that number to copy a table row into the parameters. Coupon taking moves a running value
 * down by a step while crediting or debiting a balance. The parameters can be copied together with
 * a list of moves.
 */
#include "core/board/go_board_param.h"

#include "core/base/string8.h"
#include "core/board/undo_stack.h"

namespace {

struct RuleRow {
    bool superKo;
    bool situational;
    bool selfRemoval;
    bool freeHandicap;
    bool useAreaCounting;
    bool countPassStones;
    int countHandicap;
    int passesToEndGame;
    bool whitePlaysLastMove;
};

// Indexed by rules type.
constexpr RuleRow kRuleTable[] = {
    {true, false, true, true, true, false, 0, 2, false},       // simple
    {false, false, false, false, false, false, 0, 2, false},   // japanese
    {true, false, false, false, true, false, 1, 2, false},     // chinese
    {true, true, false, false, false, true, 0, 2, true},       // agaTerr
    {true, true, false, false, true, false, -1, 2, true},      // agaArea
    {true, true, true, true, true, false, 0, 4, false},        // ing
    {false, false, false, false, false, false, 0, 3, false},   // igs
    {true, true, true, true, true, false, 0, 3, false},        // nz
};
constexpr int kNumRuleRows = int(sizeof(kRuleTable) / sizeof(kRuleTable[0]));

}  // namespace

// A minimum of 0 or more can refuse the take; a negative one acts as a floor. With minimum 32,
// step 16 and current 40, colour 1 gains 40, current drops to 24 and is set to 0, and the next
// call is refused.
bool CouponStack::TakeCoupon(int color, Value& current, Value& total) const {
    if (minimum >= 0 && current < minimum) return false;
    if (color == 1) {
        total += current;
    } else {
        total -= current;
    }
    current -= step;
    if (current < minimum) current = minimum < 0 ? minimum : Value(0);
    return true;
}

bool CouponState::TakeCoupon(int color, const CouponStack& stack) {
    if (stack.minimum >= 0 && current < stack.minimum) return false;
    const Value taken = current >= 16 ? current : Value(-16);
    // Counts takes in a row at -16, the amount used once `current` is below 16. A larger coupon
    // sets it back to 0.
    count = taken == -16 ? count + 1 : 0;
    if (color == 1) {
        balance += taken;
    } else {
        balance -= taken;
    }
    current -= stack.step;
    if (current < stack.minimum) current = stack.minimum < 0 ? stack.minimum : Value(0);
    return true;
}

// Covers the three fields TakeCoupon changes, so it must run before that call for undo to bring
// back the old values.
void CouponState::SaveOnTrail(UndoStack& undo) {
    undo.Save(current.Address());
    undo.Save(balance.Address());
    undo.Save(&count);
}

Value CouponState::HalfCoupon(const CouponStack& stack) const {
    if (current < 16 || stack.step == 0) return 0;
    // Takes half the number of steps, rounded up, times the step: 48 with step 16 gives (3 + 1) /
    // 2 = 2, so 32. A zero step has returned above, before the division.
    return int32_t(stack.step) * ((int32_t(current) / int32_t(stack.step) + 1) / 2);
}

GoBoardParam::GoBoardParam(int size, int handicapStones, int rulesType, const CouponStack& couponStack,
                           double komiPoints)
    : boardSize(size), handicap(handicapStones), komi(komiPoints), coupons(couponStack) {
    SetRules(rulesType);
}

void GoBoardParam::SetRules(int rulesType) {
    rules = rulesType;
    const RuleRow& row = kRuleTable[rulesType >= 0 && rulesType < kNumRuleRows ? rulesType : 0];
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

// The flags are compared besides the rules type, so a difference in one flag is enough to make two
// settings unequal.
bool GoBoardParam::operator==(const GoBoardParam& other) const {
    return boardSize == other.boardSize && handicap == other.handicap && komi == other.komi &&
           rules == other.rules && superKo == other.superKo && situational == other.situational &&
           selfRemoval == other.selfRemoval && freeHandicap == other.freeHandicap &&
           useAreaCounting == other.useAreaCounting && countPassStones == other.countPassStones &&
           countHandicap == other.countHandicap && passesToEndGame == other.passesToEndGame &&
           whitePlaysLastMove == other.whitePlaysLastMove && coupons == other.coupons;
}

// The first match wins, so the order decides for text that fits several names. Unmatched text
// gives the simple rules.
int RulesFromName(const String8& text) {
    if (text.ContainsNoCase("NZ")) return Rules::nz;
    if (text.ContainsNoCase("IGS")) return Rules::igs;
    if (text.ContainsNoCase("GOE") || text.ContainsNoCase("Ing")) return Rules::ing;
    if (text.ContainsNoCase("AGA")) return text.ContainsNoCase("Area") ? Rules::agaArea : Rules::agaTerr;
    if (text.ContainsNoCase("Chinese")) return Rules::chinese;
    if (text.ContainsNoCase("Japanese")) return Rules::japanese;
    return Rules::simple;
}

GoBoardParamAndMoves::GoBoardParamAndMoves() : param(19, 0, Rules::simple, CouponStack(0, 0, 0), 0) {}

GoBoardParamAndMoves::GoBoardParamAndMoves(const GoBoardParamAndMoves& other) { CopyFrom(other); }

GoBoardParamAndMoves& GoBoardParamAndMoves::operator=(const GoBoardParamAndMoves& other) {
    param = other.param;
    moveCount = other.moveCount;
    const int n = other.NumMovesInUse();
    // Copies the moves in use; later entries keep their old contents, unlike in CopyFrom.
    for (int i = 0; i < n; ++i) moves[i] = other.moves[i];
    return *this;
}

void GoBoardParamAndMoves::CopyFrom(const GoBoardParamAndMoves& other) {
    // Without this check, copying an object to itself would clear its moves before they are read.
    if (&other == this) return;
    param = other.param;
    moveCount = other.moveCount;
    for (CodedMove& m : moves) m = CodedMove();
    const int n = other.NumMovesInUse();
    for (int i = 0; i < n; ++i) moves[i] = other.moves[i];
}
