#pragma once
// MouseTracker: turns presses, drags and releases on a tab's board into previews and
// commands. In the play modes it previews the stone under the pointer on the tab's board,
// lets the current move be dragged to another point and plays on release; in the markup
// modes every point passed is marked or unmarked; in the partial-board mode a rectangle
// is selected. One tracker per board view, main thread only.

#include "core/board/go_move.h"
#include "core/board/point.h"

class GamesTab;
class UserInterface;

// Mouse modes 0 to 18 and their classes.
int MouseModeProperty(int mode);
bool IsPlayMouseMode(int mode);
bool IsSetupMouseMode(int mode);
bool IsLabelMouseMode(int mode);
bool IsMarkerMouseMode(int mode);
bool IsAreaMouseMode(int mode);
int MouseModeStoneColor(int mode);

class MouseTracker {
public:
    explicit MouseTracker(GamesTab* tab);
    ~MouseTracker();
    MouseTracker(const MouseTracker&) = delete;
    MouseTracker& operator=(const MouseTracker&) = delete;

    // The board view calls MouseDown only for a point on the board and once per press;
    // drags and the release carry 381 off the board.
    void MouseDown(Point point, bool shift, bool control, bool option, bool caps);
    void MouseDragged(Point point, bool shift, bool control, bool option, bool caps);
    void MouseUp(Point point, bool shift, bool control, bool option, bool caps);

    // The class of a guess: 65 a plain failed try, 249 wrong, 250 near, 251 soon.
    int ClassifyGuess(CodedMove move);
    // In guess or solve mode: the current node has no son with the move.
    bool IsUnknownTry(CodedMove move);

private:
    void Preview(Point point, bool shift, bool control, bool option, bool caps);
    void ToggleMarkPreview(Point point, int property, bool block);
    // A move dragged off the board and let go there goes back where it stood, on the
    // board as on the record, without the drag's selection.
    void RestoreDraggedMove();
    bool GuessOrSolve() const;

    GamesTab* tab;              // not owned
    UserInterface* interface;   // the tab's
    Point point = kNullPoint;
    Point pressedPoint = kNullPoint;
    bool previewPlayed = false;
    bool shift = false, control = false, option = false, caps = false;
    bool add = true;
    bool markPreview = false;
    bool markPreviewBlock = false;
    bool draggingMove = false;
    bool rectangle = false;
    int markPreviewProperty = 0;
    int dragColor = 1;
    // The press was made with Option: it went to a move, so its drags and its release
    // must do nothing even when Option is let go in between.
    bool optionPress = false;
};
