/*
 * Builds lists of layout constraints and applies them directly to widget sizes and positions. The
 * named helpers choose an attribute and a relation and pass them to one of two builders, whose
 * records stay inactive until ActivateConstraints. Applying takes two passes: constant sizes
 * first, then relations between two views. Nothing here watches the widgets, so a later change
 * takes effect only when ApplyConstraints is called again. The priority is not consulted when
 * applying.
 */
#include "kit/view_array_constraints.h"

#include <algorithm>

namespace NSViewArray {

// Pairs the first view with each later one, so n views give n - 1 constraints, and an empty or
// single-element list gives none.
ViewConstraints equalAnchorConstraints(const QList<QWidget*>& views, LayoutAttribute anchor) {
    ViewConstraints result;
    for (qsizetype i = 1; i < views.size(); ++i) {
        ViewConstraint constraint;
        constraint.first = views[0];
        constraint.second = views[i];
        constraint.attribute = anchor;
        result.push_back(constraint);
    }
    return result;
}

ViewConstraints constantConstraints(const QList<QWidget*>& views, LayoutAttribute anchor, LayoutRelation relation,
                                    double constant) {
    ViewConstraints result;
    for (QWidget* view : views) {
        // The second view stays null, which is what sends the record to the constant pass.
        ViewConstraint constraint;
        constraint.first = view;
        constraint.attribute = anchor;
        constraint.relation = relation;
        constraint.constant = constant;
        result.push_back(constraint);
    }
    return result;
}

ViewConstraints equalHeights(const QList<QWidget*>& views) {
    return equalAnchorConstraints(views, LayoutAttribute::kHeight);
}
ViewConstraints alignTops(const QList<QWidget*>& views) { return equalAnchorConstraints(views, LayoutAttribute::kTop); }
ViewConstraints alignBottoms(const QList<QWidget*>& views) {
    return equalAnchorConstraints(views, LayoutAttribute::kBottom);
}
ViewConstraints alignLefts(const QList<QWidget*>& views) { return equalAnchorConstraints(views, LayoutAttribute::kLeft); }
ViewConstraints alignRights(const QList<QWidget*>& views) {
    return equalAnchorConstraints(views, LayoutAttribute::kRight);
}
ViewConstraints widthConstraints(const QList<QWidget*>& views, double constant) {
    return constantConstraints(views, LayoutAttribute::kWidth, LayoutRelation::kEqual, constant);
}
ViewConstraints heightConstraints(const QList<QWidget*>& views, double constant) {
    return constantConstraints(views, LayoutAttribute::kHeight, LayoutRelation::kEqual, constant);
}
ViewConstraints maxHeightConstraints(const QList<QWidget*>& views, double constant) {
    return constantConstraints(views, LayoutAttribute::kHeight, LayoutRelation::kLessThanOrEqual, constant);
}

}  // namespace NSViewArray

namespace {

void ApplyConstant(const ViewConstraint& c) {
    QWidget* view = c.first;
    // The fraction is cut off: 20.7 becomes 20.
    const int value = int(c.constant);
    const bool height = c.attribute == LayoutAttribute::kHeight;
    // A constant applies only to a width or height; for an edge attribute the record is ignored.
    if (!height && c.attribute != LayoutAttribute::kWidth) return;
    if (c.relation == LayoutRelation::kLessThanOrEqual) {
        if (height) {
            view->setMaximumHeight(value);
            // A maximum only shrinks: with a limit of 24, a height of 30 becomes 24 and a height
            // of 18 stays.
            if (view->height() > value) view->resize(view->width(), value);
        } else {
            view->setMaximumWidth(value);
            if (view->width() > value) view->resize(value, view->height());
        }
    } else if (height) {
        view->setFixedHeight(value);
    } else {
        view->setFixedWidth(value);
    }
}

// The second view's preferred size, kept within the first view's limits.
void ApplyEqualSize(const ViewConstraint& c) {
    QWidget* first = c.first;
    const QSize hint = c.second->sizeHint();
    if (c.attribute == LayoutAttribute::kHeight) {
        // A preferred height of 30 under a maximum of 24 gives 24, and an invalid hint of -1 rises
        // to the minimum. Only the first view is resized. If several constraints share it, the
        // last one applied decides.
        const int h = std::clamp(hint.height(), first->minimumHeight(), first->maximumHeight());
        first->resize(first->width(), h);
    } else {
        const int w = std::clamp(hint.width(), first->minimumWidth(), first->maximumWidth());
        first->resize(w, first->height());
    }
}

void ApplyEqualEdge(const ViewConstraint& c) {
    QWidget* first = c.first;
    QWidget* second = c.second;
    // Geometry is relative to the parent, so edges under different parents cannot be compared.
    if (first->parentWidget() != second->parentWidget()) return;
    QRect frame = second->geometry();
    switch (c.attribute) {
        case LayoutAttribute::kTop: frame.moveTop(first->geometry().top()); break;
        // Moving an edge keeps the size. Qt's bottom is top + height - 1: a first view at 10 with
        // height 20 ends at 29, and a second view of height 10 then starts at 20.
        case LayoutAttribute::kBottom: frame.moveBottom(first->geometry().bottom()); break;
        case LayoutAttribute::kLeft: frame.moveLeft(first->geometry().left()); break;
        case LayoutAttribute::kRight: frame.moveRight(first->geometry().right()); break;
        default: return;
    }
    second->setGeometry(frame);
}

}  // namespace

// The constant pass must finish first because equal sizes are clamped to the limits it sets. The
// second pass keeps list order, which matters: an equal bottom listed before an equal height on
// the same first view uses the bottom from before the resize.
void ApplyConstraints(const ViewConstraints& constraints) {
    for (const ViewConstraint& c : constraints) {
        if (c.active && c.first && !c.second) ApplyConstant(c);
    }
    for (const ViewConstraint& c : constraints) {
        if (!c.active || !c.first || !c.second) continue;
        if (c.attribute == LayoutAttribute::kHeight || c.attribute == LayoutAttribute::kWidth) {
            ApplyEqualSize(c);
        } else {
            ApplyEqualEdge(c);
        }
    }
}

// Marks records that were already active as well, then applies the whole list, not just the newly
// activated part.
void ActivateConstraints(ViewConstraints& constraints) {
    for (ViewConstraint& c : constraints) c.active = true;
    ApplyConstraints(constraints);
}
