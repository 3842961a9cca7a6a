/*
 * Shortens each column title while the header prepares its style option, so the style paints text
 * that already fits.
 */
#include "kit/eliding_header_view.h"

#include <QStyle>
#include <QStyleOptionHeader>

ElidingHeaderView::ElidingHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {}

QString ElidingHeaderView::shownTitle(const QString& title, int sectionWidth, bool sortIndicator) const {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With width 100, margin 4 and mark size 12, a plain title gets 92 pixels and a sorted one 76.
    int room = sectionWidth - 2 * margin;
    if (sortIndicator) room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) + margin;
    return fontMetrics().elidedText(title, Qt::ElideRight, std::max(0, room));
}

void ElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    // The base call must come first, as it fills in the text shortened below.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    option->text = shownTitle(option->text, sectionSize(logicalIndex), sorted);
}
