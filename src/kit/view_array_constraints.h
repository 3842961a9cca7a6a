#pragma once
// Layout constraints over arrays of views, made for all views of an array at once and
// returned inactive, so that callers may change their priority before they activate them.
// A constraint is a record; ActivateConstraints marks them active and applies them as
// size limits and edge moves: a required constant sets the size (or its maximum), an
// equal size follows the second view's preferred size up to the first view's maximum,
// an equal edge moves the second view to the first view's edge.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

enum class LayoutAttribute { kTop, kBottom, kLeft, kRight, kWidth, kHeight };
enum class LayoutRelation { kEqual, kLessThanOrEqual };

constexpr float kLayoutPriorityRequired = 1000;

struct ViewConstraint {
    QPointer<QWidget> first;
    QPointer<QWidget> second;  // null: a constant constraint on first
    LayoutAttribute attribute = LayoutAttribute::kHeight;
    LayoutRelation relation = LayoutRelation::kEqual;
    double constant = 0;
    float priority = kLayoutPriorityRequired;
    bool active = false;
};

using ViewConstraints = std::vector<ViewConstraint>;

namespace NSViewArray {

// For every view after the first: the first view's anchor equals that view's.
ViewConstraints equalAnchorConstraints(const QList<QWidget*>& views, LayoutAttribute anchor);
// For every view: its anchor in the relation to the constant.
ViewConstraints constantConstraints(const QList<QWidget*>& views, LayoutAttribute anchor, LayoutRelation relation,
                                    double constant);

ViewConstraints equalHeights(const QList<QWidget*>& views);
ViewConstraints alignTops(const QList<QWidget*>& views);
ViewConstraints alignBottoms(const QList<QWidget*>& views);
ViewConstraints alignLefts(const QList<QWidget*>& views);
ViewConstraints alignRights(const QList<QWidget*>& views);
ViewConstraints widthConstraints(const QList<QWidget*>& views, double constant);
ViewConstraints heightConstraints(const QList<QWidget*>& views, double constant);
ViewConstraints maxHeightConstraints(const QList<QWidget*>& views, double constant);

}  // namespace NSViewArray

// Marks every constraint active and applies them in order: constants first, then the
// rest, so that followed sizes respect the limits.
void ActivateConstraints(ViewConstraints& constraints);
// Applies the active constraints again (after the followed views changed).
void ApplyConstraints(const ViewConstraints& constraints);
