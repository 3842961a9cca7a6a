#pragma once
// A popover: a small frameless window that shows a controller's view next to a rectangle
// of a view. With the semi-transient behaviour it closes when the user presses the mouse
// in the window that holds that view, or Escape there or in the popover. Dragging its
// margin tears it off: the delegate may give a window of its own to show instead;
// otherwise the popover becomes a tool window that stays until it is closed. Main thread
// only.

#include <QObject>
#include <QPointer>
#include <QRect>

#include "kit/kit_view_controller.h"

class KitPopover;
class QWidget;

enum class PopoverBehavior { ApplicationDefined = 0, Transient = 1, Semitransient = 2 };
// Preferred edges; y grows downward, so MaxY is the side below the rectangle.
enum class PopoverEdge { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };
enum class PopoverCloseReason { Standard, DetachToWindow };

// A widget with this property set to true toggles popovers by its own action: a press on
// it leaves a shown popover to that action instead of closing it.
constexpr const char* kTogglesPopoverProperty = "kvTogglesPopover";

class KitPopoverDelegate {
public:
    virtual ~KitPopoverDelegate() = default;
    virtual void popoverDidShow(KitPopover* popover) = 0;
    virtual bool popoverShouldDetach(KitPopover* popover) = 0;
    virtual void popoverDidDetach(KitPopover* popover) = 0;
    virtual void popoverDidClose(KitPopover* popover, PopoverCloseReason reason) = 0;
    // A window to show in place of the torn-off popover, or null.
    virtual QWidget* detachableWindowForPopover(KitPopover* popover) = 0;
};

class KitPopover : public QObject {
public:
    KitPopover();
    ~KitPopover() override;

    void setContentViewController(KitViewController* controller);
    KitViewController* contentViewController() const { return m_controller; }
    // This platform shows and closes popovers without animation; the flag is kept.
    void setAnimates(bool animates) { m_animates = animates; }
    bool animates() const { return m_animates; }
    void setBehavior(PopoverBehavior behavior) { m_behavior = behavior; }
    PopoverBehavior behavior() const { return m_behavior; }
    void setDelegate(KitPopoverDelegate* delegate) { m_delegate = delegate; }

    // Shows the content next to the rectangle (in the view's coordinates), on the
    // preferred side when the screen leaves room.
    void showRelativeToRect(const QRect& rect, QWidget* view, PopoverEdge edge);
    // Closes a shown popover; a detached one closes too.
    void performClose();
    bool isShown() const;
    bool isDetached() const { return m_detached; }
    // The window the content lives in while shown; null otherwise.
    QWidget* window() const { return m_frame; }
    // What a drag on the popover's margin does.
    void detach();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeWithReason(PopoverCloseReason reason);
    QPoint placement(const QRect& anchor, const QSize& size, PopoverEdge edge) const;

    QPointer<KitViewController> m_controller;
    bool m_animates = true;
    PopoverBehavior m_behavior = PopoverBehavior::ApplicationDefined;
    KitPopoverDelegate* m_delegate = nullptr;
    QWidget* m_frame = nullptr;  // the shown window; it may go with the view's window
    QPointer<QWidget> m_watchedWindow;
    // The rectangle the popover points at, in its view: a press there is left to the
    // control under it, which toggles the popover itself.
    QPointer<QWidget> m_anchorView;
    QRect m_anchorRect;
    bool m_detached = false;
};
