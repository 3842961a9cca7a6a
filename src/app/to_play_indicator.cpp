/*
 * Paints a tinted mask image as a ring and lets it pulse. The layer in m_circleView holds image,
 * frame, hidden flag and animation, and the widget draws that image itself. Each paint first runs
 * placeRing(), which carries the current size and the to-play flag into the layer, so setters only
 * need to ask for a repaint.
 */
#include "app/to_play_indicator.h"

#include <QPainter>

#include "app/player_bar_layout.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/image_helpers.h"
#include "kit/named_images.h"

namespace {

constexpr int kRingRole = 51;
constexpr const char* kPulseKey = "computing";
constexpr float kPulseSmallest = 0.86f;
constexpr float kPulseLargest = 1.02f;
constexpr int kPulseMilliseconds = 500;

QImage TintedRing() {
    const PackedColor orange = ColorForRole(kRingRole, false, false);
    return TintWithColor(NamedImage(QStringLiteral("stone_selection_mask")),
                         QColorFromRGB(RedOf(orange) / 255.0, GreenOf(orange) / 255.0, BlueOf(orange) / 255.0));
}

}  // namespace

ToPlayIndicator::ToPlayIndicator(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCircleView(std::make_unique<RingLayer>(TintedRing()));
}

ToPlayIndicator::~ToPlayIndicator() = default;

void ToPlayIndicator::setCircleView(std::unique_ptr<RingLayer> circleView) {
    m_circleView = std::move(circleView);
    if (!m_circleView) return;
    m_circleView->setHidden(!m_isToPlay);
    // The callback captures this, which holds because the widget owns the layer. Aligning outwards
    // and adding one pixel on each side covers the smoothed edge of the scaled image.
    m_circleView->setRepaint([this](const QRectF& rect) { update(rect.toAlignedRect().adjusted(-1, -1, 1, 1)); });
}

void ToPlayIndicator::setIsToPlay(bool isToPlay) {
    m_isToPlay = isToPlay;
    update();
}

void ToPlayIndicator::placeRing() {
    if (!m_circleView) return;
    m_circleView->setFrame(RingRect(QRectF(rect())));
    m_circleView->setHidden(!m_isToPlay);
    m_circleView->setAnchorPoint(QPointF(0.5, 0.5));
}

void ToPlayIndicator::startAnimation() {
    if (!m_circleView) return;
    // The layer gets its frame here because the pulse may start before the first paint has placed
    // it.
    placeRing();
    m_circleView->addScaleAnimation(kPulseKey, kPulseSmallest, kPulseLargest, kPulseMilliseconds);
}

void ToPlayIndicator::stopAnimation() {
    if (m_circleView) m_circleView->removeAnimationForKey(kPulseKey);
}

bool ToPlayIndicator::isAnimating() const {
    return m_circleView && m_circleView->animationForKey(kPulseKey) != nullptr;
}

void ToPlayIndicator::paintEvent(QPaintEvent*) {
    placeRing();
    if (!m_circleView || m_circleView->isHidden()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_circleView->drawnRect(), m_circleView->image());
}
