/*
 * Pulses an image's scale about an anchor point and reports the area to redraw. Each keyed
 * animation feeds its values to setScale, which stores the one shared scale and passes the changed
 * rectangle to the repaint callback. Drawing itself is left to the owner, which can take its
 * geometry from drawnRect.
 */
#include "app/ring_layer.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <algorithm>

namespace {

// Ease in and out, there and back: the animation's one loop holds both halves.
qreal EaseThereAndBack(qreal progress) {
    static const QEasingCurve ease = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    // The second half runs the curve backwards: progress 0.75 gives the ease at 0.5, the same as
    // progress 0.25, so the loop ends where it began and repeats without a jump.
    return progress < 0.5 ? ease.valueForProgress(2 * progress) : ease.valueForProgress(2 - 2 * progress);
}

}  // namespace

RingLayer::RingLayer(QImage image, QObject* parent) : QObject(parent), m_image(std::move(image)) {}

RingLayer::~RingLayer() {
    // Deleting a child also takes it off this object's child list, so the QObject destructor does
    // not delete it again.
    for (auto& [key, animation] : m_animations) {
        animation->disconnect(this);
        delete animation;
    }
}

void RingLayer::addScaleAnimation(const char* key, float from, float to, int milliseconds) {
    removeAnimationForKey(key);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(double(from));
    animation->setEndValue(double(to));
    // One loop is both ways: 500 ms each way makes a loop of 1000 ms.
    animation->setDuration(2 * milliseconds);
    animation->setLoopCount(-1);
    QEasingCurve curve;
    curve.setCustomType(&EaseThereAndBack);
    animation->setEasingCurve(curve);
    m_largestScale = std::max({1.0, double(from), double(to)});
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setScale(value.toDouble()); });
    m_animations[QByteArray(key)] = animation;
    animation->start();
}

void RingLayer::removeAnimationForKey(const char* key) {
    auto found = m_animations.find(QByteArray(key));
    if (found == m_animations.end()) return;
    QVariantAnimation* animation = found->second;
    m_animations.erase(found);
    animation->disconnect(this);
    animation->stop();
    delete animation;
    setScale(1);
}

QVariantAnimation* RingLayer::animationForKey(const char* key) const {
    auto found = m_animations.find(QByteArray(key));
    return found == m_animations.end() ? nullptr : found->second;
}

QRectF RingLayer::drawnRect() const {
    const QPointF anchor(m_frame.left() + m_anchor.x() * m_frame.width(),
                         m_frame.top() + m_anchor.y() * m_frame.height());
    // With a frame at (10, 10) of 20 by 20, a centred anchor and scale 1.5, the result starts at
    // (5, 5) and is 30 by 30.
    return QRectF(anchor + (m_frame.topLeft() - anchor) * m_scale, m_frame.size() * m_scale);
}

QRectF RingLayer::extentRect() const {
    const QPointF anchor(m_frame.left() + m_anchor.x() * m_frame.width(),
                         m_frame.top() + m_anchor.y() * m_frame.height());
    const double scale = m_animations.empty() ? std::max(1.0, m_scale) : m_largestScale;
    return QRectF(anchor + (m_frame.topLeft() - anchor) * scale, m_frame.size() * scale);
}

void RingLayer::setScale(double scale) {
    if (scale == m_scale) return;
    const QRectF before = drawnRect();
    m_scale = scale;
    // The old rectangle is included so that a shrinking ring leaves no stale edge behind.
    if (m_repaint && !m_hidden) m_repaint(before.united(drawnRect()));
}
