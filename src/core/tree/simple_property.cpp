/*
 * Implements properties whose presence is their whole meaning, and the one that sets the side to
 * play. PlayerProperty's Execute saves the board's side and the last move record's note before
 * changing them, and Undo restores both. Undo therefore has to run with the board at the same move
 * count as Execute did.
 */
#include "core/tree/simple_property.h"

#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/tree/property_ids.h"

void SimpleProperty::Execute(GameRecord& record) {
    if (Id() == kIdLT) record.clock.loseOnTime = true;
}

bool SimpleProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    return true;
}

bool SimpleProperty::ReadValue(const String8&, int, int, TextEncoding) { return true; }

void PlayerProperty::Execute(GameRecord& record) {
    GoBoard& board = *record.board;
    m_previousToPlay = board.toPlay;
    // Must be read before SetToPlay, which overwrites this field.
    m_previousRecordToPlay = int(board.LastMoveRecord().toPlayAfterMove);
    board.SetToPlay(m_color);
}

void PlayerProperty::Undo(GameRecord& record) {
    if (m_previousToPlay == 0) return;
    GoBoard& board = *record.board;
    board.SetToPlay(m_previousToPlay);
    // SetToPlay also noted the colour in the last move record, which may have said
    // nothing before; give the record back its own value.
    board.moves[size_t(board.moveCount)].toPlayAfterMove = uint32_t(m_previousRecordToPlay);
    // Marks the property as not executed, so a second Undo does nothing.
    m_previousToPlay = 0;
}

bool PlayerProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.AssignText(m_color == 2 ? "W" : "B");
    return true;
}

bool PlayerProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    char first = text.IsEmpty() ? 0 : text[0];
    m_color = (first == 'w' || first == 'W' || first == '2') ? 2 : 1;
    return true;
}

// The id is the same for both colours, so it is returned unchanged; a colour other than 1 or 2 is
// left alone.
int PlayerProperty::SwapColors() {
    m_color = m_color == 1 ? 2 : (m_color == 2 ? 1 : m_color);
    return Id();
}
