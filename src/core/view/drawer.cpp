/*
 * Reduces squares, plain fills and bars to the two abstract fills, FillArea and FillRect, and
 * prepares label text for the drawers. Bars go through the plain variants, so overriding one of
 * those changes the bars as well. PrepareLabel measures through the drawer's own MeasureText.
 */
#include "core/view/drawer.h"

Bitmap::~Bitmap() = default;
Drawer::~Drawer() = default;

void Drawer::FillSquare(int x, int y, int size, int role, int lineWidth) {
    FillArea(x, y, x + size, y + size, role, lineWidth);
}

void Drawer::FillAreaPlain(int x1, int y1, int x2, int y2, int role) { FillArea(x1, y1, x2, y2, role, 0); }

void Drawer::FillRectPlain(int x1, int y1, int x2, int y2, PackedColor color) {
    FillRect(x1, y1, x2, y2, color, 0);
}

void Drawer::HorizontalBar(int x, int y, int length, int role, int thickness) {
    FillAreaPlain(x, y, x + length, y + thickness, role);
}

void Drawer::HorizontalBarColour(int x, int y, int length, PackedColor color, int thickness) {
    FillRectPlain(x, y, x + length, y + thickness, color);
}

void Drawer::VerticalBar(int x, int y, int length, int role, int thickness) {
    FillAreaPlain(x, y, x + thickness, y + length, role);
}

void Drawer::VerticalBarColour(int x, int y, int length, PackedColor color, int thickness) {
    FillRectPlain(x, y, x + thickness, y + length, color);
}

namespace {

bool StartsWithExactlyThreeDigits(const String8& text) {
    // "123" and "123a" pass, "1234" does not.
    return text.Length() >= 3 && IsDigitChar(text[0]) && IsDigitChar(text[1]) && IsDigitChar(text[2]) &&
           (text.Length() == 3 || !IsDigitChar(text[3]));
}

}  // namespace

bool Drawer::PrepareLabel(const String8& text, int rectWidth, int mode, String8& visible, int& role,
                          bool& shortened, int& width) {
    shortened = false;
    width = 0;
    if (text.IsEmpty()) return false;
    int skip = 0;
    // Without a marker role keeps the caller's value, so it must be set before the call.
    switch (text[0]) {
        case '*': role = 24; skip = 1; break;
        case '-': role = 48; skip = 1; break;
        case '`': role = 47; skip = 1; break;
        default: break;
    }
    visible.AssignChars(text.Text() + skip, text.Length() - skip);
    int height = 0;
    MeasureText(visible, width, height);
    // A text exactly as wide as the rectangle is shortened here, whereas the mode 1 test below
    // needs it to be wider. With widths 30, 20 and 10 in a rectangle of 20, "123" goes past "23"
    // to "3".
    if (width >= rectWidth && StartsWithExactlyThreeDigits(visible)) {
        shortened = true;
        String8 shorter;
        shorter.AssignChars(visible.Text() + 1, visible.Length() - 1);
        MeasureText(shorter, width, height);
        if (width >= rectWidth) {
            shorter.AssignChars(visible.Text() + 2, visible.Length() - 2);
            MeasureText(shorter, width, height);
        }
        // The last measurement was of this same text, so width matches what will be drawn.
        visible = shorter;
    }
    if (mode == 1 && width > rectWidth) shortened = true;
    return true;
}
