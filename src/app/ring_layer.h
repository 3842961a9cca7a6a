#pragma once
// The ring of a to-play indicator, kept the way a layer would keep it: a frame, an image,
// a hidden flag, an anchor point and a scale that animations keyed by name drive. Its
// owner draws it and hears which part of itself to repaint.

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <map>

class QVariantAnimation;

class RingLayer : public QObject {
public:
    explicit RingLayer(QImage image, QObject* parent = nullptr);
    ~RingLayer() override;

    const QImage& image() const { return m_image; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    QPointF anchorPoint() const { return m_anchor; }
    void setAnchorPoint(const QPointF& anchor) { m_anchor = anchor; }
    // The scale in x and y the running animation gives; 1 without one.
    double scale() const { return m_scale; }

    // Scales between the two factors, to and back, for ever, each way in the duration with
    // ease in and out. A second animation under the same key replaces the first.
    void addScaleAnimation(const char* key, float from, float to, int milliseconds);
    // Removes it; the ring is at its natural size again. Nothing when there is none.
    void removeAnimationForKey(const char* key);
    QVariantAnimation* animationForKey(const char* key) const;

    // The rectangle the ring is drawn in at the scale.
    QRectF drawnRect() const;
    // Whatever the ring may cover at any scale an animation gives it.
    QRectF extentRect() const;
    // Told which rectangle to repaint when the scale changes.
    void setRepaint(std::function<void(const QRectF&)> repaint) { m_repaint = std::move(repaint); }

private:
    void setScale(double scale);

    QImage m_image;
    QRectF m_frame;
    bool m_hidden = false;
    QPointF m_anchor{0.5, 0.5};
    double m_scale = 1;
    double m_largestScale = 1;
    std::map<QByteArray, QVariantAnimation*> m_animations;
    std::function<void(const QRectF&)> m_repaint;
};
