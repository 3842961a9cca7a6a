#pragma once
// The drawer on QPainter. It draws through the kit's current painter (painter_scope.h) as
// it was when the drawer was made; without one it still measures text and makes bitmaps
// but draws nothing. Main thread only, one drawing pass.

#include <QFont>
#include <QPointer>

#include "core/view/drawer.h"

class QPainter;
class QWidget;

class CgDrawer : public Drawer {
public:
    // The view is asked to redraw invalidated rectangles; it may be null.
    explicit CgDrawer(QWidget* view);
    CgDrawer();
    ~CgDrawer() override;

    void InvalidateRect(int x1, int y1, int x2, int y2) override;
    void FillArea(int x1, int y1, int x2, int y2, int role, int lineWidth) override;
    void FillRect(int x1, int y1, int x2, int y2, PackedColor color, int lineWidth) override;
    void DrawEllipse(int x, int y, int size, int fillRole, int lineWidth, int lineRole) override;
    void FrameRect(int x1, int y1, int x2, int y2, int role, int lineWidth) override;
    void FillShaded(int x1, int y1, int x2, int y2, int shade) override;
    // Half stones are not drawn by this drawer.
    void DrawHalfStone(int x, int y, int size, int role, int lineWidth, int from, int to) override;
    void DrawLine(int x1, int y1, int x2, int y2, int role, int lineWidth) override;
    // flagA and flagB are not used.
    void DrawText(int x1, int y1, int x2, int y2, const String8& text, int mode, int flagA, int colourRole,
                  int flagB, bool* shortened, int* width) override;
    void MeasureText(const String8& text, int& width, int& height) override;
    // The face is not used: every text is in the system font.
    void SetFont(int face, int size, bool bold) override;
    void SetFontSize(int size) override;
    // Texts in this font (a font the caller measured its labels with).
    void SetFont(const QFont& font);
    bool IsPrinting() override { return m_printing; }
    void SetColorParams(bool lighten, bool darken) override;
    // Null when both sides exceed 200 pixels, or a side is empty.
    Bitmap* CreateBitmap(int kind, int role, int width, int height) override;
    void DrawBitmap(int x, int y, Bitmap* bitmap) override;
    void DrawBitmapOnBoard(int x, int y, Bitmap* bitmap) override;
    void PushClip(int x1, int y1, int x2, int y2) override;
    void PopClip() override;
    int PrintCellSize(int printSize) override { return printSize / 20; }
    void SetCellOffset(int, int) override {}
    PackedColor GetColor(int role) override;

    int FontSize() const { return m_fontSize; }
    bool FontIsBold() const { return m_bold; }

private:
    void DrawBoardTexture(int x1, int y1, int x2, int y2);

    QPointer<QWidget> m_view;
    QPainter* m_painter;
    bool m_lighten = false;
    bool m_darken = false;
    bool m_printing = false;
    QFont m_font;
    int m_fontSize = 0;
    bool m_bold = false;
    // Texts are drawn and measured in m_font exactly, else in the system font of m_fontSize
    // with letters a pixel closer.
    bool m_fontAsGiven = false;
    int m_clipDepth = 0;
};
