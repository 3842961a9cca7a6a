/*
 * Turns each drawing call into one line, a word, a space and the arguments, and appends it to a
 * shared log in call order. Points are written as "x,y" and areas as "x1,y1-x2,y2", so
 * InvalidateRect(1, 2, 3, 4) leaves "invalidate 1,2-3,4". Tests read the log whole, by exact line
 * or by leading word. Font changes, text measuring and bitmap creation leave no line; they show in
 * the public fields or the results instead. The public switches must be set before the view draws.
 */
#pragma once
// A drawer that draws nothing and writes every call down as a line of text, so that a
// test reads which layers a view drew, where and in which colour role. Texts measure 10
// pixels per character and 12 high.

#include <functional>
#include <string>
#include <vector>

#include "core/view/drawer.h"

// Keeps only the kind it was asked for, which is what DrawBitmap later writes to the log.
class RecordedBitmap : public Bitmap {
public:
    explicit RecordedBitmap(int kind) : kind(kind) {}
    int kind;
};

class RecordingDrawer : public Drawer {
public:
    void InvalidateRect(int x1, int y1, int x2, int y2) override { Log("invalidate", Rect(x1, y1, x2, y2)); }
    void FillArea(int x1, int y1, int x2, int y2, int role, int) override {
        Log("area", Rect(x1, y1, x2, y2) + " r" + std::to_string(role));
    }
    void FillRect(int x1, int y1, int x2, int y2, PackedColor color, int) override {
        Log("rect", Rect(x1, y1, x2, y2) + " c" + std::to_string(color));
    }
    void DrawEllipse(int x, int y, int size, int fillRole, int lineWidth, int lineRole) override {
        Log("ellipse", Pos(x, y) + " s" + std::to_string(size) + " r" + std::to_string(fillRole) + " w" +
                           std::to_string(lineWidth) + " l" + std::to_string(lineRole));
    }
    void FrameRect(int x1, int y1, int x2, int y2, int role, int lineWidth) override {
        Log("frame", Rect(x1, y1, x2, y2) + " r" + std::to_string(role) + " w" + std::to_string(lineWidth));
    }
    void FillShaded(int x1, int y1, int x2, int y2, int shade) override {
        Log("shaded", Rect(x1, y1, x2, y2) + " " + std::to_string(shade));
    }
    void DrawHalfStone(int x, int y, int size, int role, int, int from, int to) override {
        Log("half", Pos(x, y) + " s" + std::to_string(size) + " r" + std::to_string(role) + " " +
                        std::to_string(from) + "/" + std::to_string(to));
    }
    void DrawLine(int x1, int y1, int x2, int y2, int role, int lineWidth) override {
        Log("line", Rect(x1, y1, x2, y2) + " r" + std::to_string(role) + " w" + std::to_string(lineWidth));
    }
    void DrawText(int x1, int y1, int x2, int y2, const String8& text, int mode, int, int colourRole, int,
                  bool* shortened, int* width) override {
        // PrepareLabel gets the room x2 - x1 and reports the visible text, the role, the
        // shortening and the width through its references. The two out pointers may be null, and
        // they are filled even when nothing is to be drawn; only the log line depends on the
        // result.
        bool s = false;
        int w = 0;
        String8 visible;
        int role = colourRole;
        const bool draws = PrepareLabel(text, x2 - x1, mode, visible, role, s, w);
        if (shortened) *shortened = s;
        if (width) *width = w;
        if (draws) Log("text", Rect(x1, y1, x2, y2) + " '" + visible.Text() + "' r" + std::to_string(role));
    }
    void MeasureText(const String8& text, int& width, int& height) override {
        width = 10 * text.Length();
        height = 12;
    }
    void SetFont(int, int size, bool) override { fontSize = size; }
    // The sign is dropped here but kept by SetFont, so -12 is stored as 12 only on this path.
    void SetFontSize(int size) override { fontSize = size < 0 ? -size : size; }
    bool IsPrinting() override { return printing; }
    void SetColorParams(bool lighten, bool darken) override {
        // A call with both flags false leaves no line, so a reset to normal colours cannot be seen
        // in the log.
        if (lighten || darken) Log("colours", std::string(lighten ? "lighten" : "") + (darken ? "darken" : ""));
    }
    void HorizontalBar(int x, int y, int length, int role, int thickness) override {
        Log("hbar", Pos(x, y) + " l" + std::to_string(length) + " r" + std::to_string(role) + " t" +
                        std::to_string(thickness));
    }
    void VerticalBar(int x, int y, int length, int role, int thickness) override {
        Log("vbar", Pos(x, y) + " l" + std::to_string(length) + " r" + std::to_string(role) + " t" +
                        std::to_string(thickness));
    }
    Bitmap* CreateBitmap(int kind, int, int width, int height) override {
        // The callback runs first, so a test can change makeBitmaps in it and affect this very
        // request. The kind is recorded even when the answer is null.
        if (onCreateBitmap) onCreateBitmap(kind);
        created.push_back(kind);
        // Both sides must exceed 200 for a refusal: 201 by 201 gives null, 201 by 200 still gives
        // a bitmap.
        if (!makeBitmaps || (width > 200 && height > 200)) return nullptr;
        // The drawer keeps no pointer to the bitmap, so deleting it is up to the receiver.
        return new RecordedBitmap(kind);
    }
    void DrawBitmap(int x, int y, Bitmap* bitmap) override {
        // The cast is unchecked, so the bitmap must be a RecordedBitmap and not null.
        Log("bitmap", std::to_string(static_cast<RecordedBitmap*>(bitmap)->kind) + " " + Pos(x, y));
    }
    // Logged under the same word as DrawBitmap, so the log does not tell the two apart.
    void DrawBitmapOnBoard(int x, int y, Bitmap* bitmap) override { DrawBitmap(x, y, bitmap); }
    void PushClip(int x1, int y1, int x2, int y2) override { Log("clip", Rect(x1, y1, x2, y2)); }
    // The empty rest still follows a space, so the line is "unclip " and Has must be asked for it
    // with that trailing space.
    void PopClip() override { Log("unclip", ""); }
    // Whole division, so 250 gives 12.
    int PrintCellSize(int printSize) override { return printSize / 20; }
    void SetCellOffset(int, int) override {}
    PackedColor GetColor(int role) override { return ColorForRole(role, false, false); }

    static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string Rect(int x1, int y1, int x2, int y2) { return Pos(x1, y1) + "-" + Pos(x2, y2); }

    // The lines that start with the word.
    std::vector<std::string> Calls(const std::string& word) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            // Comparing the space as well keeps a word from matching a longer one that starts with
            // it. The word and the space are cut off the result.
            if (line.compare(0, word.size() + 1, word + " ") == 0) found.push_back(line.substr(word.size() + 1));
        }
        return found;
    }
    bool Has(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line) return true;
        }
        return false;
    }

    std::vector<std::string> log;
    std::vector<int> created;   // kinds asked of CreateBitmap
    bool makeBitmaps = true;    // false: CreateBitmap answers null
    bool printing = false;
    int fontSize = 0;
    std::function<void(int kind)> onCreateBitmap;
    std::function<void(const std::string& line)> onCall;

private:
    void Log(const char* word, const std::string& rest) {
        std::string line = std::string(word) + " " + rest;
        // The callback sees the log as it was before this line, since the line is added only
        // afterwards.
        if (onCall) onCall(line);
        log.push_back(line);
    }
};
