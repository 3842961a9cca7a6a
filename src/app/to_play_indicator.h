#pragma once
// The orange ring around the stone of the side to move, a button lying over the stone
// button with the same action. It pulses while a computer player computes that colour's
// move.

#include <QAbstractButton>
#include <memory>

#include "app/ring_layer.h"

class ToPlayIndicator : public QAbstractButton {
public:
    explicit ToPlayIndicator(QWidget* parent = nullptr);
    ~ToPlayIndicator() override;

    bool isToPlay() const { return m_isToPlay; }
    // The ring shows at the next redraw while the flag is on.
    void setIsToPlay(bool isToPlay);
    RingLayer* circleView() const { return m_circleView.get(); }
    void setCircleView(std::unique_ptr<RingLayer> circleView);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeRing();

    bool m_isToPlay = false;
    std::unique_ptr<RingLayer> m_circleView;
};
