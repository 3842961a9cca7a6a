#include "app/cg_popovers.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "app/tools_panel_controller.h"
#include "kit/kit_view_controller.h"
#include "kit/nsui_view.h"

namespace {

CgPopovers* gSharedPopovers = nullptr;

}  // namespace

CgPopovers::CgPopovers() {
    clear();
    gSharedPopovers = this;
}

CgPopovers::~CgPopovers() {
    if (gSharedPopovers == this) gSharedPopovers = nullptr;
    if (m_detachedHUDPanel) m_detachedHUDPanel->removeEventFilter(this);
    // Popovers still shown are children and go with the manager; they must not call back.
    for (KitPopover* child : findChildren<KitPopover*>(Qt::FindDirectChildrenOnly)) child->setDelegate(nullptr);
}

CgPopovers* CgPopovers::popovers() { return gSharedPopovers; }

void CgPopovers::presentPopoverWith(KitViewController* controller, NSUIView* view, const QRect& rect, bool horiArrows,
                                    bool vertArrows, bool animated, std::shared_ptr<CgPopoversDelegate> delegate,
                                    const QString& popoverID) {
    m_delegate = std::move(delegate);
    m_popoverID = popoverID;
    m_prevSenderView = view;
    if (controller == nullptr) return;
    if (dynamic_cast<ToolsPanelController*>(controller) != nullptr && m_tearOffWindowVisible) {
        // The torn-off panel stands for it; the caller brings that forward instead.
        controller->deleteLater();
        return;
    }
    // An earlier popover is not closed here: callers dismiss before they present.
    auto* popover = new KitPopover();
    popover->setParent(this);
    controller->setParent(popover);
    popover->setContentViewController(controller);
    popover->setAnimates(animated);
    popover->setDelegate(this);
    popover->setBehavior(PopoverBehavior::Semitransient);
    m_popover = popover;
    const PopoverEdge edge = horiArrows ? PopoverEdge::MinX : vertArrows ? PopoverEdge::MaxY : PopoverEdge::MinX;
    popover->showRelativeToRect(rect, view, edge);
}

bool CgPopovers::dismissPopoverAnimated(bool animated) {
    KitPopover* shown = m_popover;
    if (shown != nullptr) {
        shown->setAnimates(animated);
        shown->performClose();
    }
    m_popover = nullptr;
    clear();
    return shown != nullptr;
}

KitViewController* CgPopovers::currentViewControllerInPopover() const {
    return m_popover ? m_popover->contentViewController() : nullptr;
}

QWidget* CgPopovers::currentViewInPopoverOrDetachedWindow() const {
    if (m_popover) {
        KitViewController* controller = m_popover->contentViewController();
        return controller != nullptr ? controller->view() : nullptr;
    }
    if (m_detachedHUDPanel && m_detachedHUDPanel->isVisible()) {
        auto* controller = m_detachedHUDPanel->findChild<KitViewController*>(QString(), Qt::FindDirectChildrenOnly);
        return controller != nullptr ? controller->view() : nullptr;
    }
    return nullptr;
}

bool CgPopovers::switchToDetachedWindow() {
    if (!m_detachedHUDPanel || !m_detachedHUDPanel->isVisible()) return false;
    m_detachedHUDPanel->raise();
    m_detachedHUDPanel->activateWindow();
    return true;
}

bool CgPopovers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_detachedHUDPanel.get() && event->type() == QEvent::Hide) m_tearOffWindowVisible = false;
    return QObject::eventFilter(watched, event);
}

NSUIView* CgPopovers::prevSenderView() const { return m_prevSenderView; }

void CgPopovers::clear() {
    m_prevSenderView = nullptr;
    m_controllerWithPopover = nullptr;
    m_delegate.reset();
    m_popoverID = QString();
}

void CgPopovers::popoverDidShow(KitPopover*) {}

bool CgPopovers::popoverShouldDetach(KitPopover*) { return true; }

void CgPopovers::popoverDidDetach(KitPopover* popover) {
    m_tearOffWindowVisible = true;
    // Torn off, it lives on by itself; closing it later still reaches popoverDidClose.
    if (popover == m_popover) m_popover = nullptr;
}

void CgPopovers::popoverDidClose(KitPopover* popover, PopoverCloseReason reason) {
    if (CgPopovers* shared = popovers()) shared->clear();
    if (reason == PopoverCloseReason::Standard) m_tearOffWindowVisible = false;
    m_popover = nullptr;
    // A closed popover is not shown again; it goes once its close has unwound.
    if (popover != nullptr) popover->deleteLater();
}

QWidget* CgPopovers::detachableWindowForPopover(KitPopover* popover) {
    auto* source = popover != nullptr ? dynamic_cast<ToolsPanelController*>(popover->contentViewController()) : nullptr;
    if (source == nullptr) return nullptr;
    // The panel's content fills the whole window, title bar included, so the content
    // rectangle is the view's bounds.
    const QRect content = source->isViewLoaded() ? source->view()->rect() : QRect();
    auto* controller = new ToolsPanelController();
    controller->setGamesTab(source->gamesTab());
    controller->setTarget(source->target());
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    panel->setAttribute(Qt::WA_ShowWithoutActivating, true);
    controller->setParent(panel.get());
    auto* layout = new QVBoxLayout(panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    panel->resize(content.size());
    // Without this the torn-off flag would outlive the panel, and the tools button would
    // then show nothing until some other popover closed.
    panel->installEventFilter(this);
    m_detachedHUDPanel = std::move(panel);
    return m_detachedHUDPanel.get();
}
