/*
 * Connects the running application to its documents, menus, settings, links and pending alerts.
 * Launching comes in two steps: the first creates the document controller and the menus and hooks
 * up the settings observer and link handler, the second starts the message timer and the user
 * interface. Menu actions arrive in one place and are routed by the selector of their command id,
 * either to standard actions, to the active document or to the application itself, and validation
 * follows the same routing. Termination undoes the launch, and the flags it clears keep the core
 * from being released twice.
 */
#include "app/kovaldi_app_delegate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QClipboard>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

#include "app/cg_popovers.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/preferences_window.h"
#include "app/vevad_user_interface.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/gtp/gtp_connection_closer.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/text_lookup.h"
#include "kit/modal_loop.h"
#include "kit/string_bridge.h"
#include "platform/core_context.h"
#include "platform/system_hooks_linux.h"

namespace {

// Set by the first instance constructed and cleared only by that one's destructor; a further
// instance would leave it alone.
KovaldiAppDelegate* gShared = nullptr;

// The timer takes at most one alert at each tick, so no more than about four a second.
constexpr int kMessageIntervalMs = 250;
constexpr int kMergeMessage = 578;
// The two answers handed to the document's alertDidEnd: 1000 for the accepting button, 1001 for
// anything else.
constexpr int kAlertFirstButton = 1000;
constexpr int kAlertSecondButton = 1001;

constexpr int kPreferencesCommand = 493;
// The panes of the preferences window.
constexpr int kBoardDisplayCommand = 368;
constexpr int kMoveInputCommand = 369;
constexpr int kProblemSettingsCommand = 370;
constexpr int kOpenFolderCommand = 4320;
constexpr int kJosekiCommand = 4529;
constexpr int kProblemsCommand = 4530;
constexpr int kLibraryCommand = 4531;
constexpr int kNewGameInNewWindow = 4800;
constexpr int kPasteCommand = 4923;

UserInterface* Interface() { return UserInterface::Default(); }

KovaldiWindow* ActiveKovaldiWindow() { return dynamic_cast<KovaldiWindow*>(QApplication::activeWindow()); }

// The focused widget when it offers the slot (a text field's cut, copy, paste...).
QWidget* FocusOffering(const char* slot) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !KovaldiWindow::isTextResponder(focus)) return nullptr;
    // The slot is looked up by its full signature, so "paste" is searched as "paste()" and only a
    // form without arguments counts. A widget that lacks it yields null, and the command is then
    // treated as if no text field had the focus.
    const QByteArray signature = QByteArray(slot) + "()";
    return focus->metaObject()->indexOfMethod(signature.constData()) >= 0 ? focus : nullptr;
}

// Null also serves as the test for ids that are not text editing commands; validation and
// execution both branch on it.
const char* SlotOfStandardEdit(int id) {
    switch (id) {
        case 4919: return "undo";
        case 4920: return "redo";
        case 4921: return "cut";
        case 4922: return "copy";
        case kPasteCommand: return "paste";
        case 4926: return "selectAll";
        default: return nullptr;
    }
}

// A file argument: a path, or a file: URL as the desktop passes it.
QString LocalPath(const std::string& item) {
    const QString text = QString::fromStdString(item);
    if (text.startsWith(QLatin1String("file:"))) {
        QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(item), QUrl::StrictMode);
        return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
    }
    if (text.contains(QLatin1String("://"))) return QString();  // another scheme: not a file
    // A relative path is resolved against this process's current directory.
    return QFileInfo(text).absoluteFilePath();
}

}  // namespace

KovaldiAppDelegate::KovaldiAppDelegate() {
    if (gShared == nullptr) gShared = this;
    // The hold on the core is taken here and given back in applicationWillTerminate, with
    // m_coreHeld recording that it is still owed.
    m_coreStarted = AcquireCore();
    m_coreHeld = true;
}

KovaldiAppDelegate::~KovaldiAppDelegate() {
    // Runs the termination steps even when nobody called them before. On a second pass the
    // observer id is already 0 and the core no longer held, so neither is let go twice.
    applicationWillTerminate();
    m_documentController.reset();
    MacMenu::setDispatcher(nullptr);
    MacMenu::destroyMenus();
    if (m_coreHeld) {
        m_coreHeld = false;
        ReleaseCore();
    }
    if (gShared == this) gShared = nullptr;
}

KovaldiAppDelegate* KovaldiAppDelegate::shared() { return gShared; }

// ----- Launching and terminating -----

void KovaldiAppDelegate::applicationWillFinishLaunching() {
    m_documentController = std::make_unique<KovaldiDocumentController>();
    // The menus must exist before the loop below, which connects only to those MacMenu lists at
    // this moment.
    MacMenu::createApplicationMenus();
    MacMenu::setDispatcher(this);
    for (QMenu* menu : MacMenu::menus()) {
        connect(menu, &QMenu::aboutToShow, this, [this] { validateAllMenuItems(); });
    }
    // The engine options follow every change of the settings, once per turn of the loop.
    if (auto* system = dynamic_cast<SystemHooksLinux*>(gSystemHooks)) {
        m_defaultsObserver = system->AddSettingsObserver([this](const char*) {
            // Further changes before the queued call runs are absorbed: ten settings written in
            // one go cause a single reload.
            if (m_defaultsReloadQueued) return;
            m_defaultsReloadQueued = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the reload, so that a setting changed during it queues another
                // reload instead of being lost.
                m_defaultsReloadQueued = false;
                DefaultsChanged();
            });
        });
    }
    // Links of the application's scheme arrive through the command line and the instance
    // socket (openItems), and from inside the program (a link typed into the search field).
    if (auto* ui = dynamic_cast<VevAdUserInterface*>(Interface())) {
        // The handler is held by the user interface, which may call it when this object is gone;
        // the guarded pointer then turns the call into nothing.
        QPointer<KovaldiAppDelegate> self(this);
        ui->SetLinkHandler([self](const std::string& link) {
            if (self) self->openKovaldiLink(link);
        });
    }
}

void KovaldiAppDelegate::applicationDidFinishLaunching() {
    startTimer();
    m_popovers = std::make_unique<CgPopovers>();
    if (UserInterface* ui = Interface()) ui->StartUp();
    // Deferred to the event loop, so a document opened in the meantime is counted and no needless
    // untitled one appears beside it.
    QTimer::singleShot(0, this, [this] { openNewDocumentIfNeeded(); });
}

void KovaldiAppDelegate::openNewDocumentIfNeeded() {
    if (m_documentController && m_documentController->documents().isEmpty()) {
        m_documentController->openUntitledDocumentAndDisplay(true, nullptr);
    }
}

void KovaldiAppDelegate::applicationWillTerminate() {
    stopTimer();
    // An id of 0 means no observer. It is removed before the core is released, so no settings
    // change can reach this object during the rest of the shutdown.
    if (m_defaultsObserver != 0) {
        if (auto* system = dynamic_cast<SystemHooksLinux*>(gSystemHooks)) system->RemoveSettingsObserver(m_defaultsObserver);
        m_defaultsObserver = 0;
    }
    // Documents still open clean up on the same notice; the core goes with the last hold.
    if (m_documentController) {
        // Iterates over a copy of the list, because a document may leave the controller while it
        // handles the notice.
        const QList<KovaldiDocument*> documents = m_documentController->documents();
        for (KovaldiDocument* document : documents) document->appWillTerminateNotification();
    }
    // The windows are gone: no engine they let go may outlive the application, and each
    // ends within its short bound.
    WaitForClosedGtpConnections();
    // Comes last, since the documents and engine connections above are still cleaning up until
    // here.
    if (m_coreHeld) {
        m_coreHeld = false;
        ReleaseCore();
    }
}

bool KovaldiAppDelegate::terminate() {
    // A closing window deletes the pop-ups it owns, which are in the list too.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget>& window : windows) {
        auto* documentWindow = dynamic_cast<KovaldiWindow*>(window.data());
        // Hidden document windows are not asked to close and cannot stop the program from
        // quitting.
        if (documentWindow == nullptr || !documentWindow->isVisible()) continue;
        // The first refusal ends the attempt. With three windows where the second refuses, the
        // first is already closed, the third is never asked and the program goes on running.
        if (!documentWindow->close()) return false;
    }
    QApplication::quit();
    return true;
}

void KovaldiAppDelegate::DefaultsChanged() { ReloadGTPEngineOptions(); }

// ----- Files and links -----

void KovaldiAppDelegate::openItems(const std::vector<std::string>& items) {
    bool any = false;
    for (const std::string& item : items) {
        // Links are tested first, because LocalPath returns an empty string for text with a
        // foreign scheme and the item would be dropped.
        if (LooksLikeKovaldiLink(item)) {
            openKovaldiLink(item);
            any = true;
            continue;
        }
        QString path = LocalPath(item);
        // A skipped item does not count as handled: if every argument is rejected, the call ends
        // like a start without files and raises a window.
        if (path.isEmpty() || !m_documentController) continue;
        if (QFileInfo(path).isDir()) {
            // A folder opens as one collection, as the Open Folder item does.
            KovaldiAppCommands::OpenFolderPanelEnded(path);
        } else {
            m_documentController->openDocumentWithContentsOfURL(path, true, nullptr);
        }
        // Set once opening was tried, whatever its outcome, so a file that fails to open does not
        // also raise another window.
        any = true;
    }
    if (!any && m_documentController) {
        // A second start without files: the front window comes forward.
        const QList<KovaldiDocument*>& documents = m_documentController->documents();
        if (!documents.isEmpty()) {
            if (QWidget* window = documents.last()->documentWindow()) {
                window->show();
                window->raise();
                window->activateWindow();
            }
        }
    }
}

void KovaldiAppDelegate::openKovaldiLink(const std::string& text) {
    KovaldiLink link;
    if (!ParseKovaldiLink(text, link)) return;
    UserInterface* ui = Interface();
    if (ui == nullptr) return;
    // The parts travel with this link's callback: a later link cannot change them.
    QPointer<KovaldiAppDelegate> self(this);
    // The rest happens in the callback, which receives the tab; both the link and the guarded
    // pointer are captured by value because this function may have returned by then.
    ui->OpenNamedTab(link.host, [self, link](GamesTab* tab) {
        if (self) self->URLTabOpened(tab, link);
    });
}

void KovaldiAppDelegate::URLTabOpened(GamesTab* tab, const KovaldiLink& link) {
    UserInterface* ui = Interface();
    if (ui == nullptr || tab == nullptr) return;
    Node* node = ui->OpenGameReference(tab, link.host, link.query, link.fragment);
    // A link whose game or node is not found still brings its tab forward below; only the move to
    // the node is left out.
    if (node != nullptr) {
        GoToNodeCmd show(tab, kWorksWithoutGame, node);
        ui->Perform(&show);
    }
    if (m_documentController) m_documentController->bringDocumentToFrontForTab(tab);
}

// ----- The message timer -----

void KovaldiAppDelegate::startTimer() {
    // The timer is created once and kept. Calling this again only restarts the interval and queues
    // one more early tick.
    if (m_timer == nullptr) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kMessageIntervalMs);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (!PeriodicWorkSuspended()) MessageTimerCallback();
        });
    }
    m_timer->start();
    // Gives the first look at the queue right away instead of after 250 ms. The state is checked
    // when the call runs, as the timer may have been stopped in between.
    QTimer::singleShot(0, this, [this] {
        if (timerRunning() && !PeriodicWorkSuspended()) MessageTimerCallback();
    });
}

void KovaldiAppDelegate::stopTimer() {
    if (m_timer != nullptr) m_timer->stop();
}

bool KovaldiAppDelegate::timerRunning() const { return m_timer != nullptr && m_timer->isActive(); }

QMessageBox* KovaldiAppDelegate::MakeAlert(const PendingAlert& alert, QWidget* parent) {
    // The message has up to two parts, the text looked up by id and the alert's own text. The line
    // break goes in only when both are present; an id of 0 means there is no looked-up part.
    QString text = alert.textId != 0 ? QStringFromString8(GetLangText(alert.textId)) : QString();
    const QString extra = QStringFromString8(alert.text);
    if (!extra.isEmpty()) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += extra;
    }
    QMessageBox::Icon icon = QMessageBox::Information;
    if (alert.kind == kAlertWarning) icon = QMessageBox::Warning;
    if (alert.kind == kAlertError) icon = QMessageBox::Critical;
    auto* box = new QMessageBox(icon, QString(), text, QMessageBox::NoButton, parent);
    QPushButton* first = box->addButton(alert.textId == kMergeMessage ? QStringLiteral("Merge") : QStringLiteral("OK"),
                                        QMessageBox::AcceptRole);
    box->setDefaultButton(first);
    // Only the two question kinds offer a choice. The reject role matters, since the sheet's
    // answer is judged by role and not by label.
    if (alert.kind == kAlertDocumentQuestion || alert.kind == kAlertDocumentQuestionKind3) {
        box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    }
    return box;
}

void KovaldiAppDelegate::MessageTimerCallback() {
    PendingAlert alert;
    // Takes one alert and returns at once when there is none; the rest wait for later ticks.
    if (!TakeNextAlert(alert)) return;
    KovaldiDocument* document = DocumentOfTab(alert.document);
    QWidget* window = document != nullptr ? document->windowForSheet() : nullptr;
    if (window != nullptr) {
        // A sheet on the document's window; later ticks find the message shown.
        QMessageBox* box = MakeAlert(alert, window);
        box->setWindowModality(Qt::WindowModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Only the window waits for the answer: the application's own commands (a new
        // game in a new window, the preferences) keep their keys while the sheet has them.
        for (QAction* item : MacMenu::allActions()) {
            // Adding an action to the sheet makes its shortcut work there too. Actions without a
            // shortcut would gain nothing, and those meant for the document stay blocked with its
            // window.
            if (MacMenu::getSelectorForCommand(CommandIdOfAction(item)) == MenuSelector::AppMenuCommand &&
                !item->shortcut().isEmpty()) {
                box->addAction(item);
            }
        }
        // The document may close while its sheet is open. The answer is then dropped, but the
        // alert is still removed from the queue.
        QPointer<KovaldiDocument> target(document);
        // The alert is local to this call and gone when the sheet ends, so its id is copied for
        // the handler.
        const uint64_t id = alert.id;
        connect(box, &QMessageBox::finished, box, [box, target, id] {
            // Anything but the accepting button counts as the second, including an end with no
            // clicked button, whose role is not AcceptRole either.
            const int code = box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole ? kAlertFirstButton
                                                                                               : kAlertSecondButton;
            if (target) target->alertDidEnd(code, id);
            RemoveAlert(id);
        });
        // Returns without waiting, so the timer keeps running and the answer arrives through the
        // finished signal.
        box->open();
        return;
    }
    // No window to hold it (no tab, or a tab without a document): the whole application
    // waits for the answer, which goes nowhere.
    QMessageBox* box = MakeAlert(alert, nullptr);
    box->setWindowModality(Qt::ApplicationModal);
    {
        // The scope covers just the nested event loop of exec and ends before the box is deleted.
        ModalLoopScope modal;
        box->exec();
    }
    delete box;
    RemoveAlert(alert.id);
}

// ----- Menu commands -----

KovaldiDocument* KovaldiAppDelegate::activeDocument() const {
    // Null when a dialog or another kind of window is active, so commands then fall back to the
    // application. A document that is already closed counts as none.
    KovaldiWindow* window = ActiveKovaldiWindow();
    if (window == nullptr || window->controller() == nullptr) return nullptr;
    KovaldiDocument* document = window->controller()->document();
    return document != nullptr && !document->isClosed() ? document : nullptr;
}

void KovaldiAppDelegate::MenuActionTriggered(QAction* action) {
    const int id = CommandIdOfAction(action);
    // Quit is handled ahead of the routing and returns without validating, as the windows may be
    // gone by then.
    if (id == kQuitCommand) {
        terminate();
        return;
    }
    switch (MacMenu::getSelectorForCommand(id)) {
        case MenuSelector::Standard:
            // The state may have changed since the menus were last brought up to date.
            if (validateStandardAction(action)) performStandardAction(id, action);
            break;
        case MenuSelector::AppMenuCommand: appMenuCommand(action); break;
        case MenuSelector::MenuCommand:
            if (KovaldiDocument* document = activeDocument()) {
                document->menuCommand(action);
            } else {
                menuCommand(action);
            }
            break;
    }
    // A command can change what others may do, so enabled states and check marks are refreshed
    // straight after it.
    validateAllMenuItems();
}

void KovaldiAppDelegate::appMenuCommand(QAction* sender) { menuCommand(sender); }

void KovaldiAppDelegate::menuCommand(QAction* sender) {
    if (sender == nullptr) return;
    const int id = CommandIdOfAction(sender);
    switch (id) {
        // Four command ids lead to the same window; no pane is passed along.
        case kPreferencesCommand:
        case kBoardDisplayCommand:
        case kMoveInputCommand:
        case kProblemSettingsCommand: showPreferencesDialog(); break;
        case kOpenFolderCommand: KovaldiAppCommands::openFolder(); break;
        case kJosekiCommand: KovaldiAppCommands::openJosekiDictionary(); break;
        case kProblemsCommand: KovaldiAppCommands::openProblems(); break;
        case kLibraryCommand: KovaldiAppCommands::openProLibrary(); break;
        case kNewGameInNewWindow: KovaldiAppCommands::newGameInNewWindow(sender); break;
        default:
            // Commands not listed here run without a tab, which is what the null argument stands
            // for.
            if (UserInterface* ui = Interface()) ui->PerformCommandId(id, nullptr, false);
            break;
    }
}

bool KovaldiAppDelegate::validateMenuItem(QAction* item) {
    const int id = CommandIdOfAction(item);
    // An item without a command id, such as a plain submenu title, stays enabled.
    if (id == 0) return true;
    bool checked = false;
    UserInterface* ui = Interface();
    const bool enabled = ui == nullptr || ui->IsCommandIdEnabled(id, nullptr, false, &checked);
    // Once checkable, an item stays so, which lets a later pass clear its mark; an item that was
    // never checked does not become checkable.
    item->setCheckable(checked || item->isCheckable());
    item->setChecked(checked);
    // An item that holds a submenu stays enabled even if its command is not, or the submenu could
    // not be opened.
    return enabled || item->menu() != nullptr;
}

void KovaldiAppDelegate::documentTicked(KovaldiDocument* document) {
    KovaldiDocument* front = activeDocument();
    // With no active document the first in the list stands in, so when several documents tick,
    // just one of them triggers a validation of the menus.
    if (front == nullptr && m_documentController && !m_documentController->documents().isEmpty()) {
        front = m_documentController->documents().first();
    }
    if (document == front) validateAllMenuItems();
}

void KovaldiAppDelegate::validateAllMenuItems() {
    ++m_menuValidations;
    KovaldiDocument* document = activeDocument();
    // The choice of validator mirrors the routing in MenuActionTriggered. Change both together, or
    // an item could be enabled by one object and carried out by another.
    for (QAction* item : MacMenu::allActions()) {
        const int id = CommandIdOfAction(item);
        bool enabled;
        if (id == kQuitCommand) {
            enabled = true;
        } else if (MacMenu::getSelectorForCommand(id) == MenuSelector::Standard) {
            enabled = validateStandardAction(item);
        } else if (MacMenu::getSelectorForCommand(id) == MenuSelector::MenuCommand && document != nullptr) {
            enabled = document->validateMenuItem(item);
        } else {
            enabled = validateMenuItem(item);
        }
        item->setEnabled(enabled);
    }
    if (KovaldiWindow* window = ActiveKovaldiWindow()) {
        if (document != nullptr) {
            for (QAction* item : window->toolbarActions()) document->validateToolbarItem(item);
        }
    }
}

bool KovaldiAppDelegate::validateStandardAction(QAction* item) {
    return validateStandardAction(item, ActiveKovaldiWindow(), activeDocument());
}

// Takes the window and document as arguments, so the answer depends on those passed in and not on
// which window is active; the focus widget and clipboard are still read globally.
bool KovaldiAppDelegate::validateStandardAction(QAction* item, KovaldiWindow* window, KovaldiDocument* document) {
    const int id = CommandIdOfAction(item);
    if (const char* slot = SlotOfStandardEdit(id)) {
        if (FocusOffering(slot) != nullptr) return true;
        // Outside a text field, Paste adds the clipboard's games to the window's tab.
        return id == kPasteCommand && document != nullptr && !QGuiApplication::clipboard()->text().isEmpty();
    }
    switch (id) {
        case 4910: return true;
        case 4535: return window != nullptr;
        case 4911: return document != nullptr && document->documentCanBeSaved();
        case 4912: return document != nullptr && document->documentCanBeSavedAs();
        // Reverting needs both unsaved changes and a file to go back to, so an untitled document
        // never offers it.
        case 4250: return document != nullptr && document->isDocumentEdited() && !document->fileURL().isEmpty();
        case 4913:
        case 4915: return document != nullptr;
        case 4282:
        case 4032: {
            // The check follows the window through the core's command.
            bool checked = false;
            UserInterface* ui = Interface();
            GamesTab* tab = document != nullptr ? document->tab() : nullptr;
            // The call is made only for the check state it writes; its result is ignored because
            // the presence of a window alone decides whether the item is enabled.
            if (ui != nullptr && id == 4282) ui->IsCommandIdEnabled(id, tab, false, &checked);
            // The toolbar's item asks no check of its command: the interface tells.
            if (ui != nullptr && id == 4032) checked = ui->IsToolbarShown(tab);
            item->setCheckable(true);
            item->setChecked(checked);
            return window != nullptr;
        }
        default: return false;  // customising the toolbar and the recent documents: none here
    }
}

void KovaldiAppDelegate::performStandardAction(int id, QAction*) {
    performStandardAction(id, ActiveKovaldiWindow(), activeDocument());
}

void KovaldiAppDelegate::performStandardAction(int id, KovaldiWindow* window, KovaldiDocument* document) {
    if (const char* slot = SlotOfStandardEdit(id)) {
        if (QWidget* focus = FocusOffering(slot)) {
            // Invoked by name, which works for any widget that passed the lookup of the same slot
            // without arguments. A focused text field comes before the document, so Paste there
            // never adds games.
            QMetaObject::invokeMethod(focus, slot);
        } else if (id == kPasteCommand && document != nullptr) {
            document->pasteGames();
        }
        return;
    }
    switch (id) {
        case 4910:
            if (m_documentController) m_documentController->openDocument(window);
            break;
        case 4535:
            if (window != nullptr) window->close();
            break;
        case 4911:
            if (document != nullptr) document->saveDocument();
            break;
        case 4912:
            if (document != nullptr) document->saveDocumentAs();
            break;
        case 4250:
            if (document != nullptr) document->revertDocumentToSaved();
            break;
        case 4913:
            if (document != nullptr) document->runPageLayout();
            break;
        case 4915:
            if (document != nullptr) document->printDocument();
            break;
        case 4282:
        case 4032: {
            UserInterface* ui = Interface();
            GamesTab* tab = document != nullptr ? document->tab() : nullptr;
            // A window whose tab shows no game still switches, without the command.
            if (ui != nullptr && ui->PerformCommandId(id, tab, false)) break;
            // Reached only when the command was not performed; running both would switch the
            // window twice and leave it as it was.
            if (window != nullptr) id == 4282 ? window->toggleFullScreen() : window->toggleToolbarShown();
            break;
        }
        default: break;
    }
}

void KovaldiAppDelegate::showPreferencesDialog() { PreferencesWindow::showPreferencesWindow(); }

void KovaldiAppDelegate::openFolder() { KovaldiAppCommands::openFolder(); }

void KovaldiAppDelegate::openProLibrary() { KovaldiAppCommands::openProLibrary(); }

void KovaldiAppDelegate::openProblems() { KovaldiAppCommands::openProblems(); }

void KovaldiAppDelegate::newGameInNewWindow(QAction* sender) { KovaldiAppCommands::newGameInNewWindow(sender); }

void KovaldiAppDelegate::showAboutPanel(QWidget* parent) {
    // The message box detects the tags and shows the text as rich text; the placeholder takes the
    // version string.
    const QString text = QStringLiteral("<b>Kovaldi</b> %1<br>A program for studying and playing Go.")
                             .arg(QStringLiteral(KV_VERSION_TEXT));
    QMessageBox about(QMessageBox::Information, QStringLiteral("About Kovaldi"), text, QMessageBox::Ok, parent);
    ModalLoopScope modal;
    about.exec();
}
