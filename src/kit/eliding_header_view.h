#pragma once
// A table's column header whose titles end in an ellipsis when their column is too narrow
// for them; the plain header cut a centred title at both edges ("erage ye").

#include <QHeaderView>

class ElidingHeaderView : public QHeaderView {
public:
    explicit ElidingHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The title as drawn in a section of the given width.
    QString shownTitle(const QString& title, int sectionWidth, bool sortIndicator) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};
