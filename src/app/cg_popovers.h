#pragma once
// CgPopovers: the one manager through which the document windows show their popovers
// (tools panel, game information, player information). It tracks the popover shown now,
// shows every popover semi-transient, lets each be torn off, and gives a torn-off tools
// panel a floating panel of its own. Callers toggle a popover by asking
// currentViewControllerInPopover, dismissing, and presenting only when what was dismissed
// was not of the kind they show. Main thread only.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

#include "kit/kit_popover.h"
#include "kit/kit_view_controller.h"
#include "kit/nsui_view.h"

class QWidget;

// What a caller may give with a popover; the manager keeps it and sends it nothing.
class CgPopoversDelegate {
public:
    virtual ~CgPopoversDelegate() = default;
};

class CgPopovers : public QObject, public KitPopoverDelegate {
public:
    // The new manager becomes the shared one.
    CgPopovers();
    ~CgPopovers() override;

    // The manager made last; null when it is gone.
    static CgPopovers* popovers();

    // The horizontal-arrows flag puts the popover at the rectangle's left; else the
    // vertical-arrows flag puts it below; else at the left.
    void presentPopoverWith(KitViewController* controller, NSUIView* view, const QRect& rect, bool horiArrows,
                            bool vertArrows, bool animated, std::shared_ptr<CgPopoversDelegate> delegate,
                            const QString& popoverID);
    // True when a popover was shown; the presentation is forgotten either way.
    bool dismissPopoverAnimated(bool animated);
    KitViewController* currentViewControllerInPopover() const;
    // The popover's content view; without one, the content of a visible detached panel.
    QWidget* currentViewInPopoverOrDetachedWindow() const;
    // Brings a visible detached panel forward; false when there is none.
    bool switchToDetachedWindow();
    NSUIView* prevSenderView() const;
    void clear();

    // The popovers' delegate.
    void popoverDidShow(KitPopover* popover) override;
    bool popoverShouldDetach(KitPopover* popover) override;
    void popoverDidDetach(KitPopover* popover) override;
    void popoverDidClose(KitPopover* popover, PopoverCloseReason reason) override;
    QWidget* detachableWindowForPopover(KitPopover* popover) override;

    // State, for callers that must tell the three states apart.
    KitPopover* popover() const { return m_popover; }
    bool tearOffWindowVisible() const { return m_tearOffWindowVisible; }
    QWidget* detachedHUDPanel() const { return m_detachedHUDPanel.get(); }
    const QString& popoverID() const { return m_popoverID; }
    CgPopoversDelegate* delegate() const { return m_delegate.get(); }

protected:
    // A closed detached panel ends the torn-off state, as a popover's standard close does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<KitPopover> m_popover;
    bool m_tearOffWindowVisible = false;
    std::unique_ptr<QWidget> m_detachedHUDPanel;
    QPointer<NSUIView> m_prevSenderView;
    std::shared_ptr<CgPopoversDelegate> m_delegate;
    QString m_popoverID;
    QPointer<KitViewController> m_controllerWithPopover;
};
