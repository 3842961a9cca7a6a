/*
 * Tests the code that drawers share by giving it a subclass whose own drawing does nothing but
 * take notes. The bar and square helpers have to end in FillArea or FillRect, which append their
 * arguments to a log in call order. For labels, DrawText passes the width of its box to
 * PrepareLabel, which decides on the visible text, the colour role and the shortened flag from the
 * measured widths. Notes are not cleared between calls, so each test or case makes a new drawer.
 */
#include "core/view/drawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the primitive fills the shared operations reduce to, and measures every
// character as 10 pixels wide, so that label shortening can be followed exactly.
class CallRecordingDrawer : public Drawer {
public:
    void InvalidateRect(int, int, int, int) override {}
    void FillArea(int x1, int y1, int x2, int y2, int role, int lineWidth) override {
        // The first word of an entry tells the two fills apart: "area" carries a colour role,
        // "rect" a finished colour.
        log.push_back("area " + Rect(x1, y1, x2, y2) + " role " + std::to_string(role) + " w " +
                      std::to_string(lineWidth));
    }
    void FillRect(int x1, int y1, int x2, int y2, PackedColor color, int lineWidth) override {
        log.push_back("rect " + Rect(x1, y1, x2, y2) + " colour " + std::to_string(color) + " w " +
                      std::to_string(lineWidth));
    }
    void DrawEllipse(int, int, int, int, int, int) override {}
    void FrameRect(int, int, int, int, int, int) override {}
    void FillShaded(int, int, int, int, int) override {}
    void DrawHalfStone(int, int, int, int, int, int, int) override {}
    void DrawLine(int, int, int, int, int, int) override {}
    void DrawText(int x1, int, int x2, int, const String8& text, int mode, int, int colourRole, int,
                  bool* shortened, int* width) override {
        bool s = false;
        int w = 0;
        String8 visible;
        int role = colourRole;
        // PrepareLabel may change role and answers false when there is nothing to draw. The text
        // is copied into a std::string because visible ends with this call.
        drawn = PrepareLabel(text, x2 - x1, mode, visible, role, s, w) ? std::string(visible.Text()) : "<nothing>";
        drawnRole = role;
        if (shortened) *shortened = s;
        if (width) *width = w;
    }
    void MeasureText(const String8& text, int& width, int& height) override {
        width = 10 * text.Length();
        height = 12;
    }
    void SetFont(int, int, bool) override {}
    void SetFontSize(int) override {}
    bool IsPrinting() override { return false; }
    void SetColorParams(bool, bool) override {}
    Bitmap* CreateBitmap(int, int, int, int) override { return nullptr; }
    void DrawBitmap(int, int, Bitmap*) override {}
    void DrawBitmapOnBoard(int, int, Bitmap*) override {}
    void PushClip(int, int, int, int) override {}
    void PopClip() override {}
    int PrintCellSize(int printSize) override { return printSize / 20; }
    void SetCellOffset(int, int) override {}
    PackedColor GetColor(int role) override { return ColorForRole(role, false, false); }

    static std::string Rect(int x1, int y1, int x2, int y2) {
        return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2);
    }

    std::vector<std::string> log;
    std::string drawn;
    int drawnRole = -1;
};

// A bar takes its length before the colour and its thickness last: from (5, 6), length 20 and
// thickness 2 end at (25, 8) lying and (7, 26) standing. The two Spare calls must leave no entry,
// which comparing the whole log proves.
TEST(DrawerShapes, BarsAndSquaresReduceToFills) {
    CallRecordingDrawer d;
    d.FillSquare(3, 4, 10, 7, 2);
    d.FillAreaPlain(1, 2, 3, 4, 9);
    d.FillRectPlain(1, 2, 3, 4, 0x11223344);
    d.HorizontalBar(5, 6, 20, 0, 2);
    d.HorizontalBarColour(5, 6, 20, 7, 3);
    d.VerticalBar(5, 6, 20, 0, 2);
    d.VerticalBarColour(5, 6, 20, 7, 3);
    d.Spare1();
    d.Spare2();
    const std::vector<std::string> expected = {
        "area 3,4-13,14 role 7 w 2",
        "area 1,2-3,4 role 9 w 0",
        "rect 1,2-3,4 colour 287454020 w 0",
        "area 5,6-25,8 role 0 w 0",
        "rect 5,6-25,9 colour 7 w 0",
        "area 5,6-7,26 role 0 w 0",
        "rect 5,6-8,26 colour 7 w 0",
    };
    EXPECT_EQ(d.log, expected);
}

TEST(DrawerLabels, MarkersShorteningAndWidth) {
    struct Case {
        const char* name;
        const char* text;
        int rectWidth;
        int mode;
        const char* drawn;
        int role;
        bool shortened;
        int width;
    };
    // In mode 0 a label that starts with exactly three digits loses leading ones while it is at
    // least as wide as the box, but keeps the last: "123a" is 40 wide in 30, "23a" still 30, so
    // "3a" remains. A marker is taken off before the digits are counted. Mode 1 also reports other
    // labels as shortened, without changing them, once they are wider than the box.
    const Case cases[] = {
        {"fits", "123", 40, 0, "123", 0, false, 30},
        {"exactly as wide drops a digit", "123", 30, 0, "23", 0, true, 20},
        {"drops two digits when one is not enough", "123", 20, 0, "3", 0, true, 10},
        {"keeps the last digit even when too wide", "123", 5, 0, "3", 0, true, 10},
        {"four digits are not shortened", "1234", 20, 0, "1234", 0, false, 40},
        {"four digits wider in mode 1", "1234", 20, 1, "1234", 0, true, 40},
        {"mode 1 exactly as wide is not shortened", "ab", 20, 1, "ab", 0, false, 20},
        {"three digits then a letter", "123a", 30, 0, "3a", 0, true, 20},
        {"two digits", "12", 10, 0, "12", 0, false, 20},
        {"star marker", "*A", 40, 0, "A", 24, false, 10},
        {"dash marker", "-B", 40, 0, "B", 48, false, 10},
        {"grave marker", "`C", 40, 0, "C", 47, false, 10},
        {"marker then three digits", "*123", 25, 0, "23", 24, true, 20},
        {"empty", "", 40, 1, "<nothing>", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallRecordingDrawer d;
        // Both outputs start with wrong values, so a path that forgets to write them fails.
        bool shortened = !c.shortened;
        int width = -1;
        d.DrawText(0, 0, c.rectWidth, 20, String8(c.text), c.mode, 0, 0, 0, &shortened, &width);
        EXPECT_EQ(d.drawn, c.drawn);
        // When nothing is drawn the role has no meaning and is not compared.
        if (std::string(c.drawn) != "<nothing>") {
            EXPECT_EQ(d.drawnRole, c.role);
        }
        EXPECT_EQ(shortened, c.shortened);
        EXPECT_EQ(width, c.width);
    }
}

// 30 and then 20 are not below 10, so two digits go. The shortening must work the same when nobody
// asks for the flag or the width.
TEST(DrawerLabels, OutputsMayBeNull) {
    CallRecordingDrawer d;
    d.DrawText(0, 0, 10, 10, String8("123"), 1, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(d.drawn, "3");
}

}  // namespace
