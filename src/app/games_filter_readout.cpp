/*
 * Shows a game count in one of two overlapping labels: a bold one for the accepted games when they
 * differ from the total, a regular one for the total when they are equal. Setting the counts
 * updates texts and visibility first, then compares the preferred width with the actual one and
 * asks the parent for a new layout if they differ.
 */
#include "app/games_filter_readout.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/base/string8.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"
#include "kit/nsui_label.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kTextColorIndex = 13;
constexpr int kLeftGap = 8;

void StyleReadoutLabel(NSUILabel* label, bool bold) {
    label->setFont(SystemFontOfSize(GamesFilterReadout::kFontSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColorFromRGBA(ColorForIndex(kTextColorIndex)));
    label->setPalette(palette);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

GamesFilterReadout::GamesFilterReadout(const QRect& frame, QWidget* parent) : NSUIView(frame, parent) {
    m_labelAccepted = new NSUILabel(this);
    StyleReadoutLabel(m_labelAccepted, true);
    m_labelTotal = new NSUILabel(this);
    StyleReadoutLabel(m_labelTotal, false);
    setupAllConstraints();
}

void GamesFilterReadout::setupAllConstraints() {
    // Both labels cover the same area, right edges and baselines together; one shows.
    layoutSubviews();
}

void GamesFilterReadout::layoutSubviews() {
    // A standard gap on the left; flush right; the full height, so the text stays inside a
    // bar of any height.
    const int left = std::min(kLeftGap, width());
    m_labelAccepted->setGeometry(left, 0, width() - left, height());
    m_labelTotal->setGeometry(left, 0, width() - left, height());
}

void GamesFilterReadout::manualLayoutSubviews() {
    const int x = int((width() - 58) * 0.5);
    const double half = 0.5 * height();
    if (m_showTotalOnly) {
        m_labelAccepted->setGeometry(QRect());
        m_labelAccepted->hide();
        m_labelTotal->setGeometry(x, int(half * 0.5), 50, int(half));
    } else {
        m_labelAccepted->setGeometry(x, 2, 50, int(half));
        m_labelAccepted->show();
        m_labelTotal->setGeometry(x, int(half - 1), 50, int(half));
    }
}

// Measures with the shown label's own font, as bold and regular digits can differ in width. A text
// 50 wide gives 8 + 50 + 1 = 59; one of 20 gives 29, raised to 40.
int GamesFilterReadout::preferredWidth() const {
    const NSUILabel* shown = m_showTotalOnly ? m_labelTotal : m_labelAccepted;
    const int text = QFontMetrics(shown->font()).horizontalAdvance(shown->text());
    return std::max(kMinLabelWidth, kLeftGap + text + 1);
}

void GamesFilterReadout::setNumAccepted(int accepted, int total) {
    m_numAccepted = accepted;
    m_numTotal = total;
    // Equality decides, not whether a filter is set: 300 of 300 shows the total, and so does 0 of
    // 0. preferredWidth reads this flag and the label texts, so they are set before it is called.
    m_showTotalOnly = accepted == total;
    m_labelAccepted->setText(m_showTotalOnly ? QString() : QString::number(accepted));
    m_labelTotal->setText(QString::number(total));
    m_labelAccepted->setVisible(!m_showTotalOnly);
    m_labelTotal->setVisible(m_showTotalOnly);
    setNeedsDisplay();
    // A longer count needs a wider readout (10,000 games were cut to "0000").
    if (auto* bar = dynamic_cast<NSUIView*>(parentWidget()); bar != nullptr && preferredWidth() != width()) {
        bar->setNeedsLayout();
    }
    String8 spoken;
    // Speaks both counts when filtered, although only the accepted one is visible.
    spoken.AppendGameCount(accepted);
    if (!m_showTotalOnly) {
        spoken.Append(" / ");
        spoken.AppendGameCount(total);
    }
    setAccessibleName(QStringFromString8(spoken));
}
