#pragma once
// ZIvWinningStats: the win shares of Black and White among the library games of a
// position, drawn as a pie: the black sector faces right, white fills the rest. Shares
// are fractions of one; the view redraws only when one changes.

#include "kit/nsui_view.h"

class ZIvWinningStats : public NSUIView {
public:
    explicit ZIvWinningStats(const QRect& frame, QWidget* parent = nullptr);

    double whitePercent() const { return m_whitePercent; }
    double blackPercent() const { return m_blackPercent; }
    void setWhitePercent(double share);
    void setBlackPercent(double share);

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    double m_whitePercent = 0;
    double m_blackPercent = 0;
};
