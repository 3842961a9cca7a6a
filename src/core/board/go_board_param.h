#pragma once
// Everything that defines a game before its first move: board size, handicap, komi,
// the rule set with its nine rule fields, and coupons (a variant in which a player who
// passes takes a coupon of decreasing value). GoBoardParamAndMoves packs parameters and
// moves into one fixed-size value: the position snapshot handed to engine threads.

#include <cstdint>

#include "core/board/go_move.h"
#include "core/board/point.h"
#include "core/board/value.h"

class GoBoard;
class String8;
class UndoStack;

namespace Rules {
// Rules types as stored in GoBoardParam::rules.
enum Type : int {
    simple = 0,
    japanese = 1,
    chinese = 2,
    agaTerr = 3,  // AGA, territory counting
    agaArea = 4,  // AGA, area counting
    ing = 5,      // GOE / Ing
    igs = 6,
    nz = 7,
};
}  // namespace Rules

struct CouponStack {
    Value initial;  // the first coupon
    Value step;     // each coupon is worth this much less than the one before; 0: no coupons
    Value minimum;  // the floor

    CouponStack() = default;
    CouponStack(Value initialValue, Value stepValue, Value minimumValue)
        : initial(initialValue), step(stepValue), minimum(minimumValue) {}
    bool operator==(const CouponStack& other) const {
        return initial == other.initial && step == other.step && minimum == other.minimum;
    }

    bool InPlay() const { return step != 0; }
    // Recomputes coupons outside a board: total gains the current coupon for Black (loses it
    // for White) and current drops by step, not below the floor. False when none is left.
    bool TakeCoupon(int color, Value& current, Value& total) const;
};

struct CouponState {
    Value current;  // the coupon on top of the stack
    Value balance;  // sum of the coupons taken, positive for Black
    int count = 0;  // consecutive penalty coupons

    CouponState() = default;
    CouponState(Value currentValue, Value balanceValue, int penaltyCount)
        : current(currentValue), balance(balanceValue), count(penaltyCount) {}
    bool operator==(const CouponState& other) const {
        return current == other.current && balance == other.balance && count == other.count;
    }

    // A player passes in a game with coupons. Coupons worth less than a point become
    // penalties of one point. False, with nothing changed, when no coupon is left.
    bool TakeCoupon(int color, const CouponStack& stack);
    // Pushes the three fields on the undo trail before TakeCoupon changes them.
    void SaveOnTrail(UndoStack& undo);
    Value HalfCoupon(const CouponStack& stack) const;
};

struct GoBoardParam {
    int boardSize = 19;
    int handicap = 0;
    double komi = 0;  // points, for White
    int rules = Rules::simple;
    bool superKo = true;      // any earlier position may not be repeated
    bool situational = false; // with superKo: only repetitions with the same colour to play count
    bool selfRemoval = true;  // suicide of more than one stone is allowed
    bool freeHandicap = true;
    bool useAreaCounting = true;
    bool countPassStones = false;
    int countHandicap = 0;
    int passesToEndGame = 2;
    bool whitePlaysLastMove = false;
    CouponStack coupons;

    GoBoardParam() = default;
    GoBoardParam(int size, int handicapStones, int rulesType, const CouponStack& couponStack, double komiPoints);
    bool operator==(const GoBoardParam& other) const;

    // Stores the rules type and fills the nine rule fields from the rule table; types
    // outside 0 to 7 keep their number and get the fields of the simple rules.
    void SetRules(int rulesType);
};

// Name of a rules type; types outside 1 to 7 are "Simple".
void RulesName(int rulesType, String8& text);
// The rules type whose name occurs in the text (ASCII case ignored); 0 when none does.
int RulesFromName(const String8& text);

struct GoBoardParamAndMoves {
    static constexpr int kMaxMoves = 500;

    GoBoardParam param;
    int moveCount = 0;
    CodedMove moves[kMaxMoves];

    // Size 19, no handicap, no komi, simple rules, no coupons, no moves.
    GoBoardParamAndMoves();
    GoBoardParamAndMoves(const GoBoardParamAndMoves& other);
    // The snapshot of a board; the last move carries the board's colour to play. A game
    // longer than the snapshot holds is packed as set-up stones followed by its last moves.
    explicit GoBoardParamAndMoves(const GoBoard& board);
    // Copies parameters and move count and the moves in use; the other slots are left as
    // they were.
    GoBoardParamAndMoves& operator=(const GoBoardParamAndMoves& other);

    // Copies parameters and move count, empties every slot, then copies the moves in use.
    void CopyFrom(const GoBoardParamAndMoves& other);
    // The number of slots in use, whatever moveCount holds.
    int NumMovesInUse() const { return moveCount < 0 ? 0 : (moveCount > kMaxMoves ? kMaxMoves : moveCount); }
};
