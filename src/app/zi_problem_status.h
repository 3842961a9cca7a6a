#pragma once
// ZIvProblemStatus: the to-play view of a problem window. It shows the side to play as a
// stone and the outcome of the attempt with the "right" and "wrong" images, and redraws
// only when one of its stored values changes.

#include "kit/nsui_view.h"

class ZIvProblemStatus : public NSUIView {
public:
    // The attempt states it draws (the problem tab's status of the current node).
    static constexpr int kStatusRight = 2;
    static constexpr int kStatusWrong = 3;
    static constexpr int kStatusBoth = 4;
    static constexpr int kStoneInset = 5;

    explicit ZIvProblemStatus(const QRect& frame, QWidget* parent = nullptr);

    // Stores the three and redraws when any differs from the stored value.
    void setToPlay(int toPlay, int status, int mouseMode);
    int toPlay() const { return m_toPlay; }
    int status() const { return m_status; }
    int mouseMode() const { return m_mouseMode; }
    // Setting it does not redraw.
    bool thinBox() const { return m_thinBox; }
    void setThinBox(bool thinBox) { m_thinBox = thinBox; }
    // How often the view was marked for drawing (each change of a value).
    int displayRequests() const { return m_displayRequests; }

    void drawThinBox(QPainter& painter, const QRectF& rect);

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    int m_toPlay = 0;
    int m_status = 0;
    int m_mouseMode = 0;
    bool m_thinBox = false;
    int m_displayRequests = 0;
};
