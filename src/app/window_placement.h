#pragma once
// Where a new document window goes: its default size, cut to the screen's free area, and
// its place, cascaded from the free area's top-left corner one step per window already
// open, starting again at the corner when the next step would leave the area.

#include <QRect>

// The content size of a new window: the board, the games list and the panes side by side
// on a 1366 by 768 screen.
constexpr int kDefaultWindowWidth = 1180;
constexpr int kDefaultWindowHeight = 660;
// How far each new window moves right and down from the last.
constexpr int kWindowCascadeStep = 24;

// The frame (title bar and borders included) of the `index`th new window (0 for the
// first) in the screen's free area. `frame` is how much the window manager adds around
// the content, each side.
QRect PlaceNewWindow(const QRect& area, const QSize& content, const QMargins& frame, int index);
