/*
 * Plays one move on a game record's board and takes it back, and carries the same move through
 * file text, colour swaps and board transformations. Undo mirrors Execute: it steps the board back
 * once and lowers the same counters, so moves must be undone in reverse order and with
 * variationDepth as it was when they were played.
 */
#include "core/tree/move_property.h"

#include <stdexcept>

#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/record/game_record.h"
#include "core/tree/board_transform.h"
#include "core/tree/property_registry.h"
#include "core/tree/property_values.h"

void MoveProperty::Execute(GameRecord& record) {
    GoBoard& board = *record.board;
    Point p = m_move.GetPoint();
    if (!IsOnBoard(p, board.BoardSize()) && !IsSpecialPoint(p)) p = kPass;
    bool allowed = board.allowAnyMove;
    board.allowAnyMove = true;
    bool played = board.Play(p, m_move.GetPlayer());
    // Restored before the result is tested, so the throw below leaves the rule setting as it was
    // and both counters unchanged.
    board.allowAnyMove = allowed;
    if (!played) throw std::runtime_error("GoBoard::Play");
    ++record.moveCount;
    if (record.variationDepth > 0) ++record.variationMoveCount;
}

void MoveProperty::Undo(GameRecord& record) {
    record.board->Undo();
    --record.moveCount;
    if (record.variationDepth > 0) --record.variationMoveCount;
}

bool MoveProperty::WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding) const {
    out.Clear();
    AppendPointForFile(out, m_move.GetPoint(), fileFormat, boardSize);
    return true;
}

bool MoveProperty::ReadValue(const String8& text, int, int boardSize, TextEncoding) {
    int color = ColorOfId(Id());
    if (text.IsEmpty()) {
        m_move = GoMove(kPass, color);
        return true;
    }
    Point p = ParsePoint(text, boardSize, nullptr, false, false);
    // The range test comes before the assignment, so a refused text leaves the old move in place.
    if (p != kPass && !IsOnBoard(p, boardSize)) return false;
    m_move = GoMove(p, color);
    return true;
}

int MoveProperty::SwapColors() {
    if (IsSpecialPoint(m_move.GetPoint())) return Id();
    int id = Property::SwapColors();
    StoneColor color = m_move.GetPlayer();
    // A colour that is neither Black nor White is stored back as it was.
    m_move = GoMove(m_move.GetPoint(), color == kBlack ? kWhite : (color == kWhite ? kBlack : color));
    return id;
}

void MoveProperty::Transform(const BoardTransform& transform) {
    Point p = m_move.GetPoint();
    if (IsSpecialPoint(p)) return;
    m_move = GoMove(transform.Apply(p), m_move.GetPlayer());
}
