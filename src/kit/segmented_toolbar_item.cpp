/*
 * The button group holds the selection, and a segment's index is its button's id there. Validating
 * an item pulls the segment from the delegate by command id and pushes it into the control.
 */
#include "kit/segmented_toolbar_item.h"

#include <QHBoxLayout>
#include <QToolButton>

KitSegmentedControl::KitSegmentedControl(const QStringList& labels, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_group.setExclusive(true);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(labels[i]);
        button->setCheckable(true);
        // The explicit id matters: without it the group would hand out negative ids of its own.
        m_group.addButton(button, int(i));
        row->addWidget(button);
    }
}

int KitSegmentedControl::segmentCount() const { return int(m_group.buttons().size()); }

int KitSegmentedControl::selectedSegment() const { return m_group.checkedId(); }

void KitSegmentedControl::setSelectedSegment(int segment) {
    if (QAbstractButton* button = m_group.button(segment)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_group.checkedButton()) {
        // An index past the segments selects none.
        m_group.setExclusive(false);
        // An exclusive group refuses to uncheck its checked button, hence the brief switch to
        // non-exclusive around this call.
        checked->setChecked(false);
        m_group.setExclusive(true);
    }
}

void ZIvSegmentedToolbarItem::validate() {
    auto* control = dynamic_cast<KitSegmentedControl*>(m_view.data());
    // Locking keeps the delegate alive until its answer is in.
    std::shared_ptr<ZIvSegmentedToolbarItemDelegate> delegate = m_delegate.lock();
    if (control == nullptr || !delegate) return;
    control->setSelectedSegment(delegate->selectedSegmentForCmd(m_tag));
}
