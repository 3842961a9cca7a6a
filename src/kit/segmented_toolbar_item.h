#pragma once
// A toolbar item whose view is a segmented control: when validated it asks its delegate
// which segment the state of the application selects for the item's command and selects
// it. Nothing of the application's own makes one; window descriptions may.

#include <QButtonGroup>
#include <QPointer>
#include <QWidget>
#include <memory>

// A row of exclusive buttons, one selected at a time.
class KitSegmentedControl : public QWidget {
public:
    explicit KitSegmentedControl(const QStringList& labels, QWidget* parent = nullptr);
    int segmentCount() const;
    // -1: none selected.
    int selectedSegment() const;
    void setSelectedSegment(int segment);

private:
    QButtonGroup m_group;
};

class ZIvSegmentedToolbarItemDelegate {
public:
    virtual ~ZIvSegmentedToolbarItemDelegate() = default;
    virtual int selectedSegmentForCmd(int commandId) = 0;
};

class ZIvSegmentedToolbarItem {
public:
    // The tag is the command id.
    explicit ZIvSegmentedToolbarItem(int tag) : m_tag(tag) {}

    int tag() const { return m_tag; }
    QWidget* view() const { return m_view; }
    void setView(QWidget* view) { m_view = view; }
    // A weak reference: a delegate that has gone is no delegate.
    std::shared_ptr<ZIvSegmentedToolbarItemDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ZIvSegmentedToolbarItemDelegate>& delegate) { m_delegate = delegate; }

    // With a segmented control as view and a delegate: selects the delegate's segment for
    // the tag. Otherwise nothing; there is no further validation.
    void validate();

private:
    int m_tag;
    QPointer<QWidget> m_view;
    std::weak_ptr<ZIvSegmentedToolbarItemDelegate> m_delegate;
};
