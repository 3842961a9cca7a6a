#pragma once
// The drawing surface of the portable views. Coordinates are integer pixels of the view,
// x to the right and y downward; a rectangle (x1, y1, x2, y2) has width x2 - x1 and
// height y2 - y1. Colours come as a role (see colors.h) or as a packed colour. A view
// makes one drawer per drawing pass and deletes it afterwards; bitmaps outlive drawers.

#include "core/base/string8.h"
#include "core/view/colors.h"

// A prepared image of one kind, made and drawn by a drawer at its own pixel size.
//   0 board (never drawn)       1 star-point dot          2 black stone   3 white stone
//   4 black ghost stone         5 white ghost stone       6, 7 triangle in black, in white
//   8, 9 diamond                10, 11 diagonal cross     12 mark of point-flag bit 33
//   13 small black stone        14 small white stone      15 mark of point-flag bit 42
//   16 stone shadow             17 caption band
class Bitmap {
public:
    virtual ~Bitmap();
};

class Drawer {
public:
    virtual ~Drawer();

    // Asks the platform to draw this rectangle of the drawer's view again.
    virtual void InvalidateRect(int x1, int y1, int x2, int y2) = 0;
    // Fills in the colour of the role; the board roles may show the board texture instead.
    virtual void FillArea(int x1, int y1, int x2, int y2, int role, int lineWidth) = 0;
    // Fills in the packed colour, its alpha honoured.
    virtual void FillRect(int x1, int y1, int x2, int y2, PackedColor color, int lineWidth) = 0;
    // The circle inscribed in (x, y, size, size) in fillRole, outlined inside the square
    // in lineRole when lineWidth is 1 or more. A size of 4 or less fills the square instead.
    virtual void DrawEllipse(int x, int y, int size, int fillRole, int lineWidth, int lineRole) = 0;
    virtual void FrameRect(int x1, int y1, int x2, int y2, int role, int lineWidth) = 0;
    // The board colour (role 7) lighter for a negative shade, darker for a positive one.
    virtual void FillShaded(int x1, int y1, int x2, int y2, int shade) = 0;
    virtual void Spare1() {}
    // The part of a stone from direction `from` counter-clockwise to `to`, directions as
    // steps on the 20-wide point grid (-19 upper right, 19 lower left, -1 left, 20 down).
    virtual void DrawHalfStone(int x, int y, int size, int role, int lineWidth, int from, int to) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int role, int lineWidth) = 0;
    // A label centred in the rectangle. A leading '*', '-' or '`' is a marker that is not
    // drawn and picks role 24, 48 or 47. A too-wide text of exactly three leading digits
    // loses its first digit, then its first two ("123" -> "23" -> "3"), setting shortened;
    // in mode 1 a text still wider than the rectangle sets shortened too. width receives
    // the measured width. shortened and width may be null.
    virtual void DrawText(int x1, int y1, int x2, int y2, const String8& text, int mode, int flagA,
                          int colourRole, int flagB, bool* shortened, int* width) = 0;
    virtual void MeasureText(const String8& text, int& width, int& height) = 0;
    virtual void SetFont(int face, int size, bool bold) = 0;
    // The plain (not bold) font of the absolute value of size.
    virtual void SetFontSize(int size) = 0;
    virtual bool IsPrinting() = 0;
    // Modifiers of every following role colour.
    virtual void SetColorParams(bool lighten, bool darken) = 0;

    virtual void FillSquare(int x, int y, int size, int role, int lineWidth);
    virtual void FillAreaPlain(int x1, int y1, int x2, int y2, int role);
    virtual void FillRectPlain(int x1, int y1, int x2, int y2, PackedColor color);
    virtual void HorizontalBar(int x, int y, int length, int role, int thickness);
    virtual void HorizontalBarColour(int x, int y, int length, PackedColor color, int thickness);
    virtual void VerticalBar(int x, int y, int length, int role, int thickness);
    virtual void VerticalBarColour(int x, int y, int length, PackedColor color, int thickness);

    // A new bitmap owned by the caller, or null when it cannot be made.
    virtual Bitmap* CreateBitmap(int kind, int role, int width, int height) = 0;
    // Draws a bitmap of this drawer's making with its top-left corner at (x, y).
    virtual void DrawBitmap(int x, int y, Bitmap* bitmap) = 0;
    virtual void DrawBitmapOnBoard(int x, int y, Bitmap* bitmap) = 0;
    virtual void Spare2() {}
    // Saves the drawing state and clips to the rectangle; PopClip restores it. Balanced
    // within a pass.
    virtual void PushClip(int x1, int y1, int x2, int y2) = 0;
    virtual void PopClip() = 0;
    // Cell size in pixels of a printed board for the print-size setting.
    virtual int PrintCellSize(int printSize) = 0;
    virtual void SetCellOffset(int dx, int dy) = 0;
    // The role's colour with the current lighten and darken modifiers.
    virtual PackedColor GetColor(int role) = 0;

protected:
    // The steps of DrawText that every drawer shares: marker, colour role, shortening and
    // measuring. Answers false for a text that draws nothing; otherwise `visible` holds
    // the text to draw and `role` its colour role.
    bool PrepareLabel(const String8& text, int rectWidth, int mode, String8& visible, int& role,
                      bool& shortened, int& width);
};
