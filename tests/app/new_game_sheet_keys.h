#pragma once
// The New Game sheet answered from the keyboard as a user answers it: each player pop-up
// opened by a click and its entry chosen with Home, Down and Return, nine lines chosen
// the same way, then OK clicked. The menu commands show the sheet modally, so the answer
// is queued before the command and runs from inside the sheet's own loop.

#include <Qt>

#include <iosfwd>

// A key where the keyboard's keys go: into the open pop-up list, else to the focus.
void PressKeyWhereItGoes(Qt::Key key);
// whiteDowns, blackDowns: the entry's place below "Human" in the player pop-ups; the keys
// come gapMs apart (0: as fast as the event loop runs).
void AnswerNewGameSheetByKeyboard(int whiteDowns, int blackDowns, int gapMs);

// A computer player as the player pop-ups list it, playing one colour against "Human".
struct ComputerPlayerCase {
    const char* name;
    const char* engine;  // the pop-up entry of the computer
    int engineDowns;     // its place in the player pop-ups below "Human"
    int engineColor;     // 1 Black, 2 White
};
void PrintTo(const ComputerPlayerCase& c, std::ostream* out);
// The built-in engine and GNU Go (listed first among the GTP engines), each as White and
// as Black.
extern const ComputerPlayerCase kComputerPlayerCases[4];
// The sheet answered for a game of the case: the computer's colour set to it, the other
// left "Human".
void AnswerNewGameSheetByKeyboard(const ComputerPlayerCase& c, int gapMs);
