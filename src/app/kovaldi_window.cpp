/*
 * Builds a window around a document's main view and takes it down again in a fixed order. The
 * controller makes the window on the first call of window(), where windowDidLoad joins view, tab
 * and document; the first showWindow then places it on the screen. Focus and activation changes
 * run from the window to the shared menus and on to the controller's view. A close runs from
 * closeEvent to windowWillClose, which deletes the view, closes the document and gives up the
 * controller's hold on the core, once only.
 */
#include "app/kovaldi_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/mac_menu.h"
#include "app/window_placement.h"
#include "core/command/games_tab.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/kit_popover.h"
#include "kit/string_bridge.h"
#include "platform/core_context.h"

namespace {

constexpr int kMinimumContentSide = 200;
// A window manager's title bar and borders, until a shown window tells their size.
constexpr QMargins kAssumedFrame(1, 32, 1, 1);

constexpr int kWindowBackgroundColour = 2;
constexpr int kGamesListPaneMask = 16;
constexpr int kGameInfoId = 4072;

// The toolbar's items: new game, open, save, game information, back and forward.
constexpr int kToolbarItems[] = {4800, 4910, 4911, 0, 4072, 0, 4089, 4090};

// What the window manager adds around a shown window's content; null before it is known.
QMargins FrameOf(const QWidget* window) {
    // With the frame's left edge at 100 and the content's at 101, the left margin is 1. QRect's
    // right and bottom lie one pixel inside the true edge, but they do so in both rectangles, so
    // the differences come out right.
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

}  // namespace

// ----- KovaldiWindowController -----

KovaldiWindowController::KovaldiWindowController() = default;

KovaldiWindowController::~KovaldiWindowController() {
    if (m_window) delete m_window.data();
    // Still held only if windowWillClose did not run; that function clears the flag when it
    // releases, so the hold is never given back twice.
    if (m_coreHeld) ReleaseCore();
}

bool KovaldiWindowController::init() {
    if (!AcquireCore()) {
        // The failed acquire is paired with its release here, and m_coreHeld stays false so that
        // the destructor does not release again.
        ReleaseCore();
        return false;
    }
    m_coreHeld = true;
    return true;
}

KovaldiWindow* KovaldiWindowController::window() {
    if (!m_window) {
        // m_window must be set before windowDidLoad runs: that function and the title update it
        // calls both read the member and return early when it is null.
        m_window = new KovaldiWindow(this);
        windowDidLoad();
    }
    return m_window;
}

void KovaldiWindowController::showWindow() {
    KovaldiWindow* shown = window();
    // Only the first show places the window; later ones leave it where the user put it.
    const bool place = !m_placed;
    m_placed = true;
    if (place) placeNewWindow(shown, kAssumedFrame);
    shown->show();
    // Placed again when the frame turned out to be another than assumed.
    if (place && FrameOf(shown) != kAssumedFrame && !FrameOf(shown).isNull()) placeNewWindow(shown, FrameOf(shown));
    shown->raise();
    shown->activateWindow();
}

void KovaldiWindowController::placeNewWindow(KovaldiWindow* window, QMargins frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The top-level widgets include dialogs and menus, so only other visible windows of this
        // class are counted. A real frame found on one of them is a better guess than the assumed
        // one and replaces it.
        if (widget == window || !widget->isVisible() || dynamic_cast<KovaldiWindow*>(widget) == nullptr) continue;
        ++open;
        if (!FrameOf(widget).isNull()) frame = FrameOf(widget);
    }
    const QRect placed = PlaceNewWindow(screen->availableGeometry(),
                                        QSize(kDefaultWindowWidth, kDefaultWindowHeight), frame, open);
    // The placed rectangle includes the frame, whereas resize takes the content's size: 1000 by
    // 800 with margins of 1, 32, 1 and 1 leaves 998 by 767. For a top-level window, move takes the
    // frame's corner, so the position needs no correction.
    window->resize(placed.size().shrunkBy(frame));
    window->move(placed.topLeft());
}

void KovaldiWindowController::windowDidLoad() {
    KovaldiWindow* win = m_window;
    if (win == nullptr) return;
    win->setMinimumSize(kMinimumContentSide, kMinimumContentSide);
    QPalette palette = win->palette();
    palette.setColor(QPalette::Window, QColorFromRGBA(ColorForIndex(kWindowBackgroundColour)));
    win->setPalette(palette);
    const QRect frame(QPoint(0, 0), win->size());
    auto* view = new MainView(frame, m_document);
    m_gamesWithBoard = view;
    win->setCentralWidget(view);
    GamesTab* tab = m_document != nullptr ? m_document->tab() : nullptr;
    if (tab != nullptr) {
        // The games list shows when there is more than one game to choose from.
        tab->SetPaneFlags(kGamesListPaneMask, tab->Games().Count() > 1, true);
    }
    if (m_document != nullptr) {
        // The document gets the view before the refresh, so that the refresh has a view to work
        // on.
        m_document->setGamesWithBoard(view);
        m_document->refresh();
    }
    // Without a tab the window is treated as an ordinary games window and shows its toolbar.
    const int type = tab != nullptr ? tab->TabType() : kTabGames;
    const bool toolbarShown = !(type == kTabProblems || type == kTabLibrary || type == kTabMatching ||
                                type == kTabTutorial);
    win->toolbar()->setVisible(toolbarShown);
    synchronizeWindowTitleWithDocumentName();
    if (QWidget* board = view->viewOfPane(14)) board->setFocus(Qt::OtherFocusReason);
}

QString KovaldiWindowController::windowTitleForDocumentDisplayName(const QString& displayName) const {
    GamesTab* tab = m_document != nullptr ? m_document->tab() : nullptr;
    if (tab != nullptr) {
        // These tabs carry a fixed, translated title, so the name of the file behind them does not
        // appear.
        switch (tab->TabType()) {
            case kTabProblems:
            case kTabTutorial: return LocalizedQString(3208);
            case kTabLibrary: return LocalizedQString(3209);
            case kTabMatching: return LocalizedQString(3210);
            default: break;
        }
    }
    return displayName;
}

void KovaldiWindowController::synchronizeWindowTitleWithDocumentName() {
    if (!m_window || m_document == nullptr) return;
    QString title = windowTitleForDocumentDisplayName(m_document->displayName());
    // Qt takes "[*]" in a title as the place for its mark of unsaved changes. One inside a file's
    // name is altered first: "a[*]b" becomes "a[**]b[*]", with a single real placeholder at the
    // end. The title is set before the modified state because Qt expects the placeholder to be
    // there by then.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[**]"));
    m_window->setWindowTitle(title + QStringLiteral("[*]"));
    m_window->setWindowModified(m_document->isDocumentEdited());
}

void KovaldiWindowController::afterFocusChange() {
    // Focus can move before windowDidLoad has made the view.
    if (m_gamesWithBoard) m_gamesWithBoard->refreshAfterWindowGetsFocus();
}

void KovaldiWindowController::windowWillClose() {
    if (m_closed) return;
    // Set before anything is taken down, so a call that comes back here while the document closes
    // returns at once.
    m_closed = true;
    // The view first: its observers sit in the rings of the tab's games and record.
    if (m_gamesWithBoard) {
        m_gamesWithBoard->windowWillClose();
        delete m_gamesWithBoard.data();
    }
    KovaldiDocument* document = m_document;
    if (document != nullptr) {
        document->setGamesWithBoard(nullptr);
        // Then the tab goes, with the document; the cores' holds go last.
        if (shouldCloseDocument()) document->close();
    }
    if (m_coreHeld) {
        // Cleared so that the destructor does not release the same hold again.
        m_coreHeld = false;
        ReleaseCore();
    }
}

// ----- KovaldiWindow -----

KovaldiWindow::KovaldiWindow(KovaldiWindowController* controller) : m_controller(controller) {
    resize(kDefaultWindowWidth, kDefaultWindowHeight);
    MacMenu::installMenus(menuBar());
    buildToolbar();
    // The signal is sent for the whole application, so changes in other windows are filtered out
    // here. The new widget is null when the focus leaves the application.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() == this) makeFirstResponder(now);
    });
}

// The child widgets are destroyed later, by the base classes, and can move the focus as they go.
// Qt would drop the connection only at the very end, so without this line the handler could run on
// a window whose own part is already gone.
KovaldiWindow::~KovaldiWindow() { disconnect(m_focusConnection); }

void KovaldiWindow::buildToolbar() {
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int id : kToolbarItems) {
        if (id == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* item = m_toolbar->addAction(MacMenu::escapedMenuText(LocalizedQStringForControl(id)));
        item->setData(id);
        item->setProperty("kvToolbar", true);
        // Game Information shows and closes its popover.
        if (id == kGameInfoId) m_toolbar->widgetForAction(item)->setProperty(kTogglesPopoverProperty, true);
        connect(item, &QAction::triggered, this, [this, item] {
            // Looked up at each click and not captured, so the item acts on the document the
            // controller has at that moment.
            KovaldiDocument* document = m_controller != nullptr ? m_controller->document() : nullptr;
            if (document != nullptr) document->menuCommand(item);
        });
    }
}

QList<QAction*> KovaldiWindow::toolbarActions() const {
    QList<QAction*> items;
    for (QAction* action : m_toolbar->actions()) {
        // Leaves out the separators, which were given no id.
        if (CommandIdOfAction(action) != 0) items.append(action);
    }
    return items;
}

bool KovaldiWindow::isTextResponder(const QWidget* widget) {
    // Subclasses count as well. A null widget casts to null and answers false, so becomeKeyWindow
    // can pass on the focus widget of a window that has none.
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

bool KovaldiWindow::isTableResponder(const QWidget* widget) {
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

bool KovaldiWindow::makeFirstResponder(QWidget* responder) {
    // Focus on the window itself leaves the menu keys as they are.
    if (responder != nullptr && responder != this) {
        MacMenu::updateArrowKeyEquivalentsForText(isTextResponder(responder), isTableResponder(responder));
        notifyWindowControllerAfterFocusChange();
    }
    return true;
}

void KovaldiWindow::notifyWindowControllerAfterFocusChange() {
    if (m_controller != nullptr) m_controller->afterFocusChange();
}

void KovaldiWindow::becomeKeyWindow() {
    // The menus are shared: the keys follow the focus of the window that is now in front.
    QWidget* focus = focusWidget();
    MacMenu::updateArrowKeyEquivalentsForText(isTextResponder(focus), isTableResponder(focus));
    notifyWindowControllerAfterFocusChange();
    if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->validateAllMenuItems();
}

void KovaldiWindow::toggleToolbarShown() { m_toolbar->setVisible(!m_toolbar->isVisible()); }

void KovaldiWindow::toggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

void KovaldiWindow::closeEvent(QCloseEvent* event) {
    KovaldiDocument* document = m_controller != nullptr ? m_controller->document() : nullptr;
    // The question comes before anything is taken down, so a cancel leaves the window fully
    // working. A document that is already closed is not asked about again.
    if (document != nullptr && !document->isClosed() && !document->canCloseDocument()) {
        event->ignore();
        return;
    }
    event->accept();
    // The window goes before its document lets go of the tab: freeing a large collection's
    // games takes the better part of a second.
    hide();
    if (m_controller != nullptr) m_controller->windowWillClose();
}

void KovaldiWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event both when a window gains activation and when it loses it; only the gain
    // matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) becomeKeyWindow();
}
