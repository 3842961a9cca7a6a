// The small views: the layout rule of wrapping text fields and the segmented toolbar
// item that follows its delegate.

#include <gtest/gtest.h>

#include <QApplication>

#include "kit/auto_layout_text_field.h"
#include "kit/segmented_toolbar_item.h"
#include "kit_test_app.h"

namespace {

TEST(SmallViewsTest, AWrappingFieldMadeNarrowerGrows) {
    TestApp();
    KitTextField field(QStringLiteral("A long line of words that must wrap when the field is made narrow enough."));
    field.setWordWrap(true);
    field.resize(400, 20);
    field.layout();
    EXPECT_EQ(field.preferredMaxLayoutWidth(), 400);
    const int wide = field.height();
    field.resize(120, wide);
    EXPECT_EQ(field.height(), wide);
    field.layout();
    EXPECT_EQ(field.preferredMaxLayoutWidth(), 120);
    EXPECT_GT(field.height(), wide);
    EXPECT_EQ(field.sizeHint(), QSize(120, field.height()));
    // A shown field lays itself out again after a resize.
    field.show();
    const int narrow = field.height();
    field.resize(60, narrow);
    QApplication::processEvents();
    EXPECT_EQ(field.preferredMaxLayoutWidth(), 60);
    EXPECT_GT(field.height(), narrow);

    KitTextField single(QStringLiteral("One line"));
    single.setPreferredMaxLayoutWidth(77);
    single.resize(50, 20);
    single.layout();
    EXPECT_EQ(single.preferredMaxLayoutWidth(), 77);
    EXPECT_EQ(single.height(), 20);
}

class SegmentForCommand : public ZIvSegmentedToolbarItemDelegate {
public:
    int selectedSegmentForCmd(int commandId) override {
        asked = commandId;
        return answer;
    }
    int asked = 0;
    int answer = 2;
};

TEST(SmallViewsTest, ValidateFollowsTheDelegate) {
    TestApp();
    KitSegmentedControl control({"a", "b", "c"});
    control.setSelectedSegment(0);
    auto delegate = std::make_shared<SegmentForCommand>();

    // No delegate, or a view that is no segmented control: nothing changes.
    ZIvSegmentedToolbarItem item(4430);
    item.setView(&control);
    item.validate();
    EXPECT_EQ(control.selectedSegment(), 0);
    QWidget plain;
    ZIvSegmentedToolbarItem other(4430);
    other.setView(&plain);
    other.setDelegate(delegate);
    other.validate();
    EXPECT_EQ(delegate->asked, 0);

    item.setDelegate(delegate);
    item.validate();
    EXPECT_EQ(delegate->asked, 4430);
    EXPECT_EQ(control.selectedSegment(), 2);
    // The reference is weak: a delegate that has gone is not asked.
    delegate->answer = 1;
    std::weak_ptr<SegmentForCommand> gone = delegate;
    delegate.reset();
    EXPECT_TRUE(gone.expired());
    item.validate();
    EXPECT_EQ(control.selectedSegment(), 2);
}

}  // namespace
