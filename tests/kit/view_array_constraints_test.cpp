// Constraints over arrays of views: which are made, that none is active on return, and
// what activating them does to the views.

#include <gtest/gtest.h>

#include <QWidget>

#include "kit/view_array_constraints.h"
#include "kit_test_app.h"

namespace {

// A view that prefers a height.
class PreferringView : public QWidget {
public:
    explicit PreferringView(int height, QWidget* parent = nullptr) : QWidget(parent), m_height(height) {}
    QSize sizeHint() const override { return QSize(50, m_height); }
    // Public so that a test can change the preferred height after the constraints are active.
    int m_height;
};

TEST(ViewArrayConstraintsTest, HowManyAndNoneActive) {
    TestApp();
    QWidget a, b, c;
    struct Case {
        const char* name;
        ViewConstraints made;
        size_t count;
    };
    // Ties between views need one constraint fewer than there are views: three give 2, one gives
    // 0. Limits against a constant need one for each view, so a single view already gives 1.
    const Case cases[] = {
        {"equal heights of one", NSViewArray::equalHeights({&a}), 0},
        {"align tops of none", NSViewArray::alignTops({}), 0},
        {"equal heights of three", NSViewArray::equalHeights({&a, &b, &c}), 2},
        {"align lefts of two", NSViewArray::alignLefts({&a, &b}), 1},
        {"widths of one", NSViewArray::widthConstraints({&a}, 10), 1},
        {"heights of none", NSViewArray::heightConstraints({}, 10), 0},
        {"max heights of one", NSViewArray::maxHeightConstraints({&a}, 10), 1},
        {"max heights of three", NSViewArray::maxHeightConstraints({&a, &b, &c}, 10), 3},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(cs.made.size(), cs.count);
        for (const ViewConstraint& made : cs.made) {
            EXPECT_FALSE(made.active);
            // No constraint may tie a view to itself; this covers the ones against a constant too.
            EXPECT_NE(made.first, made.second);
            EXPECT_EQ(made.priority, kLayoutPriorityRequired);
        }
    }
    const ViewConstraints equal = NSViewArray::equalHeights({&a, &b, &c});
    EXPECT_EQ(equal[0].first, &a);
    EXPECT_EQ(equal[1].second, &c);
    const ViewConstraints most = NSViewArray::maxHeightConstraints({&a, &b}, 7);
    EXPECT_EQ(most[1].first, &b);
    EXPECT_EQ(most[1].relation, LayoutRelation::kLessThanOrEqual);
    EXPECT_EQ(most[1].constant, 7);
}

TEST(ViewArrayConstraintsTest, AFollowedHeightStaysUnderTheLimit) {
    TestApp();
    QWidget outer;
    outer.resize(100, 10);
    PreferringView inner(300, &outer);
    ViewConstraints constraints = NSViewArray::equalHeights({&outer, &inner});
    // Below the required priority the equality yields to the limit: the inner view asks for 300,
    // the limit allows 200, and the outer view ends at 200.
    for (ViewConstraint& c : constraints) c.priority = 750;
    ViewConstraints limit = NSViewArray::maxHeightConstraints({&outer}, 200);
    constraints.insert(constraints.end(), limit.begin(), limit.end());
    // Nothing happens before activation.
    EXPECT_EQ(outer.height(), 10);
    ActivateConstraints(constraints);
    for (const ViewConstraint& c : constraints) EXPECT_TRUE(c.active);
    EXPECT_EQ(outer.height(), 200);
    // Setting the field alone moves nothing; the constraints have to be applied again. 120 is
    // under the limit of 200, so this time the equality holds in full, and the width stays as it
    // was.
    inner.m_height = 120;
    ApplyConstraints(constraints);
    EXPECT_EQ(outer.height(), 120);
    EXPECT_EQ(outer.width(), 100);
}

TEST(ViewArrayConstraintsTest, EdgesAndConstants) {
    TestApp();
    QWidget parent;
    QWidget first(&parent), second(&parent);
    first.setGeometry(10, 20, 30, 40);
    second.setGeometry(0, 0, 5, 5);
    // The first view is the reference and the second one moves, from y 0 to 20.
    ViewConstraints tops = NSViewArray::alignTops({&first, &second});
    ActivateConstraints(tops);
    EXPECT_EQ(second.y(), 20);
    ViewConstraints rights = NSViewArray::alignRights({&first, &second});
    ActivateConstraints(rights);
    // QRect::right() is x + width - 1, so the first view's 10 and 30 give 39 as the edge to meet.
    EXPECT_EQ(second.geometry().right(), first.geometry().right());
    // Each view gets its own constraint, so the first one changes as well, from 30 to 12.
    ViewConstraints widths = NSViewArray::widthConstraints({&first, &second}, 12);
    ActivateConstraints(widths);
    EXPECT_EQ(first.width(), 12);
    EXPECT_EQ(second.width(), 12);
}

}  // namespace
