#pragma once
// The New Game sheet answered from the keyboard as a user answers it: each player pop-up
// opened by a click and its entry chosen with Home, Down and Return, nine lines chosen
// the same way, then OK clicked. The menu commands show the sheet modally, so the answer
// is queued before the command and runs from inside the sheet's own loop.

#include <Qt>

// A key where the keyboard's keys go: into the open pop-up list, else to the focus.
void PressKeyWhereItGoes(Qt::Key key);
// whiteDowns, blackDowns: the entry's place below "Human" in the player pop-ups; the keys
// come gapMs apart (0: as fast as the event loop runs).
void AnswerNewGameSheetByKeyboard(int whiteDowns, int blackDowns, int gapMs);
