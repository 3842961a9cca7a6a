#pragma once
// Moves: B, W, RB, RW. The value is a GoMove whose colour follows the id. Node moves are
// kept in the node's flag word; a MoveProperty is built on the stack to execute them.

#include "core/board/go_move.h"
#include "core/tree/property.h"

class MoveProperty : public Property {
public:
    MoveProperty(int id, int extraFlags, GoMove move = GoMove(kNullPoint, 0)) : Property(id, extraFlags), m_move(move) {}
    Property* Clone() const override { return new MoveProperty(*this); }

    GoMove Move() const { return m_move; }
    void SetMove(GoMove move) { m_move = move; }

    // Plays the move on the record's board even where the rules would refuse it; a point
    // off the board (not a special point) is played as a pass of the move's colour.
    void Execute(GameRecord& record) override;
    void Undo(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // Empty: a pass. Any other point but a pass must lie on the board.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    int SwapColors() override;
    void Transform(const BoardTransform& transform) override;

private:
    GoMove m_move;
};
