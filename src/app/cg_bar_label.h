#pragma once
// The labels of the player bar (names and clocks): plain text in the system font of one
// size, regular or bold, optionally underlined, measured at the bold weight.

#include "kit/nsui_label.h"

class CgBarLabel : public NSUILabel {
public:
    CgBarLabel(double fontSize, bool bold, QWidget* parent);

    bool underline() const { return m_underline; }
    // Neither setter asks for a redraw.
    void setUnderline(bool underline) { m_underline = underline; }
    bool bold() const { return m_bold; }
    void setBold(bool bold);

    // The width of the text in the bold font; the size's width bounds the layout only.
    float widthForSize(const QSizeF& size);
    float unconstrainedWidth();
    // Accepted and ignored.
    void limitToWidth(double) {}
    // The height of one line of text.
    double lineHeight() const;
    double fontSize() const { return m_fontSize; }
    // The text as drawn: elided at the end when the label is narrower than the text.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fontSize;
    bool m_underline = false;
    bool m_bold;
};
