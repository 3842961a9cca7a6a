/*
 * Builds the preferences window and swaps the panes inside it. A toolbar click reaches
 * viewSelected, which hands the action's object name to loadViewWithIdentifier; there a
 * short-lived PreferencesViewController builds the pane, and the window adopts it and resizes
 * around it. The identifier string ties the parts together: it names the action, picks the icon
 * and the pane class, and is remembered in m_currentView. Code that opens the window takes the
 * same path as a click, so the toolbar's check mark is set there too.
 */
#include "app/preferences_window.h"

#include "app/player_dict_view.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <cstdio>

#include "app/player_dict_view.h"
#include "app/preferences_gtp_view.h"
#include "kit/named_images.h"

namespace {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 350;
constexpr int kPlaceholderWidth = 320;
constexpr int kGTPWidth = 620;
constexpr int kPaneHeight = 240;

// Becomes null by itself when the window is deleted, so current() never returns a dangling
// pointer. A second window overwrites it; closing that one gives null even while the first is
// still open.
QPointer<PreferencesWindow> gNewestWindow;

QString ImageNameOf(const QString& identifier) {
    if (identifier == QLatin1String("General")) return QStringLiteral("740-gear");
    if (identifier == QLatin1String("GTP")) return QStringLiteral("850-calculator");
    if (identifier == QLatin1String("Other")) return QStringLiteral("mac-score");
    return QString();
}

void TraceRect(const QRect& r) { std::printf("window frame %d %d %d %d\n", r.x(), r.y(), r.width(), r.height()); }

}  // namespace

// ----- The window -----

PreferencesWindow::PreferencesWindow(const QRect& contentRect) {
    // Closing deletes the window, so it has to be created with new, as showPreferencesWindow does.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(contentRect);
    setWindowTitle(QStringLiteral("Preferences"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    centerOnScreen();
    m_toolbar = new QToolBar(QStringLiteral("PreferencesToolbarIdentifier"), this);
    m_toolbar->setObjectName(QStringLiteral("PreferencesToolbarIdentifier"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->toggleViewAction()->setEnabled(false);
    // Must exist before the loop below, because toolbarItemForItemIdentifier joins an item to the
    // group only when there is one. Being exclusive, the group keeps one pane checked at a time.
    m_items = new QActionGroup(this);
    m_items->setExclusive(true);
    for (const QString& identifier : toolbarDefaultItemIdentifiers()) {
        m_toolbar->addAction(toolbarItemForItemIdentifier(identifier));
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    // Close Window's key, as in every other window; this one has no menu bar of its own.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence::Close);
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // A shortcut works only once its action belongs to a widget; being a child of the window is
    // not enough.
    addAction(close);
}

void PreferencesWindow::centerOnScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QSize area = screen->geometry().size();
    const QSize size = frameGeometry().size();
    // A 600 by 350 window on a 1920 by 1080 screen goes to x = 660, y = 365.
    move((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

const QStringList& PreferencesWindow::toolbarAllowedItemIdentifiers() {
    static const QStringList identifiers{QStringLiteral("General"), QStringLiteral("GTP"), QStringLiteral("Other")};
    return identifiers;
}

QAction* PreferencesWindow::toolbarItemForItemIdentifier(const QString& identifier) {
    auto* item = new QAction(identifier, this);
    item->setObjectName(identifier);
    item->setIcon(QIcon(QPixmap::fromImage(NamedImage(ImageNameOf(identifier)))));
    item->setCheckable(true);
    if (m_items != nullptr) m_items->addAction(item);
    // The triggered signal comes from a user's click and not from setChecked, so the check marks
    // set in loadViewWithIdentifier do not call back into it.
    connect(item, &QAction::triggered, this, [this, item] { viewSelected(item); });
    return item;
}

QString PreferencesWindow::selectedItemIdentifier() const {
    QAction* checked = m_items != nullptr ? m_items->checkedAction() : nullptr;
    return checked != nullptr ? checked->objectName() : QString();
}

void PreferencesWindow::viewSelected(QAction* sender) {
    if (sender != nullptr) loadViewWithIdentifier(sender->objectName());
}

void PreferencesWindow::loadViewWithIdentifier(const QString& identifier) {
    std::printf("loadViewWithIdentifier\n%s\n", identifier.toUtf8().constData());
    // Clicking the selected item again ends here, which keeps the pane and any edit in it instead
    // of building a new one.
    if (identifier == m_currentView) return;
    if (!toolbarAllowedItemIdentifiers().contains(identifier)) return;
    m_currentView = identifier;
    // The controller dies at the end of this call but does not delete its view; from
    // setCentralWidget on, the window owns the pane.
    PreferencesViewController controller(identifier);
    if (m_toolbar != nullptr) {
        for (QAction* item : m_items->actions()) item->setChecked(item->objectName() == identifier);
    }
    QWidget* pane = controller.view();
    const QRect f0 = frameGeometry();
    // Read before the pane is installed, since the window's layout resizes its central widget and
    // the size the pane was built with would be lost.
    const QSize size = pane->size();
    TraceRect(f0);
    setCentralWidget(pane);  // the pane shown before goes with it
    const QRect f1 = frameGeometry();
    // The pane gets its size below the toolbar (a frame of the pane's size left the engine
    // table a row high, cut); the frame's top edge stays.
    const QMargins margins(geometry().left() - f1.left(), geometry().top() - f1.top(),
                           f1.right() - geometry().right(), f1.bottom() - geometry().bottom());
    const int toolbar = m_toolbar != nullptr && !m_toolbar->isHidden() ? m_toolbar->sizeHint().height() : 0;
    // For the GTP pane, 620 by 240, and a toolbar 60 high, the content becomes 620 by 300.
    setGeometry(QRect(f0.x() + margins.left(), f1.y() + margins.top(), size.width(), size.height() + toolbar));
}

void PreferencesWindow::showPreferencesWindow() {
    auto* window = new PreferencesWindow(QRect(0, 0, kWindowWidth, kWindowHeight));
    gNewestWindow = window;
    // Shown before the pane is loaded, so that the frame measured while loading can include the
    // title bar.
    window->show();
    window->loadViewWithIdentifier(QStringLiteral("GTP"));
}

PreferencesWindow* PreferencesWindow::current() { return gNewestWindow; }

// ----- The panes -----

QWidget* PreferencesViewController::view() {
    // Later calls return the same widget. loadView has to come first, since viewDidLoad looks at
    // the type of the widget it made.
    if (m_view == nullptr) {
        loadView();
        viewDidLoad();
    }
    return m_view;
}

void PreferencesViewController::loadView() {
    if (m_prefTab == QLatin1String("GTP")) {
        m_view = new PreferencesGTPView(QRect(0, 0, kGTPWidth, kPaneHeight));
    } else {
        m_view = new PreferencesView(QRect(0, 0, kPlaceholderWidth, kPaneHeight));
    }
}

void PreferencesViewController::viewDidLoad() {
    if (auto* gtp = dynamic_cast<PreferencesGTPView*>(m_view)) {
        // The lists are filled without launching an engine, so the table has its rows at once;
        // testAllEngines then works through those listed engines in the background. The
        // placeholder fails the cast and needs neither step.
        gtp->loadEngines(false);
        gtp->testAllEngines();
    }
}

PreferencesView::PreferencesView(const QRect& frame, QWidget* parent) : QScrollArea(parent), m_maxHeight(frame.height()) {
    m_labelView = new QTextEdit();
    m_labelView->setReadOnly(true);
    m_labelView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_labelView->setFrameShape(QFrame::NoFrame);
    m_labelView->viewport()->setAutoFillBackground(false);
    m_labelView->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // The player-dictionary text of an entry whose only field is its name.
    PlayerDictInfo info;
    info.setNameEnglish(QStringLiteral("(not yet implemented)"));
    // The copy is a child of the text edit and is freed with it.
    m_labelView->setDocument(PlayerDictView::styledStringOfInfo(info).attrString()->clone(m_labelView));
    // Lower than the pane's 240, so the text needs no scroll bar at the initial size, while
    // setWidgetResizable lets its width follow the pane.
    m_labelView->setFixedHeight(200);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(m_labelView);
    setGeometry(frame);
    setMaximumHeight(m_maxHeight);
    setMinimumSize(1, 1);
}
