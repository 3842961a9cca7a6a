/*
 * Ties one tab of the core to its window, view, engines and files on disk. init takes a hold on
 * the core, finds or creates the tab and starts the idle timer; makeWindowControllers and
 * setGamesWithBoard attach the visible side later, so most code here tolerates a null view or
 * window. Menu and toolbar commands enter through menuCommand and go on to the application
 * delegate, the view or the core, with this tab as their target. Position changes pass through
 * setNode, which informs the view and then the engines. cleanup undoes init in a fixed order and
 * may run more than once.
 */
#include "app/kovaldi_document.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "app/document_engines.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app/mg_new_game_sheet.h"
#include "app/open_progress_dialog.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/book_settings_commands.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/games_tab_paste.h"
#include "core/command/global_data.h"
#include "core/command/platform_commands.h"
#include "core/command/settings_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "kit/file_panels.h"
#include "kit/font_panel.h"
#include "kit/modal_loop.h"
#include "kit/string_bridge.h"
#include "platform/core_context.h"
#include "platform/free_heap_memory.h"

namespace {

constexpr int kIdleIntervalMs = 250;
constexpr int kPreferencesCommand = 493;
constexpr int kIgnoredCommand = 4532;
constexpr int kFontPanelCommand = 4335;
constexpr int kNewGameInNewWindow = 4800;
constexpr int kNewGameInCollection = 4804;
constexpr int kOpenCommand = 4910;
constexpr int kAboutCommand = 4916;
constexpr int kSaveCommand = 4911;
constexpr int kSaveAsCommand = 4912;
constexpr int kPrintPane = 39;
constexpr int kBoardPane = 14;
// Return code of an alert's first button; alertDidEnd turns it into answer 1 and every other code
// into answer 2.
constexpr int kAlertFirstButton = 1000;

const QString kSgfFilter = QStringLiteral("Go games (*.sgf *.SGF);;All files (*)");

UserInterface* Interface() { return UserInterface::Default(); }

// A question about a document's unsaved changes, as a sheet on its window.
struct ChangesQuestion {
    QString text;
    QString detail;
    QMessageBox::StandardButtons buttons;
    // Where Enter must not throw the changes away; NoButton leaves the platform's choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The title of the button that throws the changes away, when not the standard one.
    QString discardTitle;
};

// Runs the question as a window-modal box and returns the button chosen. The box creates its
// standard buttons in the constructor, so the default and the discard title can only be set
// afterwards; button() gives null when Discard was not offered.
QMessageBox::StandardButton AskAboutChanges(QWidget* window, const ChangesQuestion& asked) {
    QMessageBox question(QMessageBox::Warning, QString(), asked.text, asked.buttons, window);
    question.setInformativeText(asked.detail);
    if (asked.defaultButton != QMessageBox::NoButton) question.setDefaultButton(asked.defaultButton);
    if (!asked.discardTitle.isEmpty()) {
        if (QAbstractButton* discard = question.button(QMessageBox::Discard)) discard->setText(asked.discardTitle);
    }
    question.setWindowModality(Qt::WindowModal);
    // Must outlive exec, whose nested event loop still delivers timer ticks; the idle timer asks
    // PeriodicWorkSuspended before it does any work.
    ModalLoopScope modal;
    return QMessageBox::StandardButton(question.exec());
}

// The font panel sets the font of the comment and book texts, which their views follow.
void showFontPanel(QWidget* window) {
    QFont font(QStringFromString8(GetStringOption(kOptBookFontFace)));
    font.setPointSize(GetIntOption(kOptBookFontSize));
    FontPanel::orderFront(window, font, [](const QFont& chosen) {
        String8 family;
        String8FromQString(chosen.family(), family);
        SetStringOption(kOptBookFontFace, family);
        // Qt reports a point size of -1 for a font that was set in pixels, so a font of 18 pixels
        // is stored as 18 instead of -1. The clamp then keeps the stored size within the book font
        // limits.
        const int size = chosen.pointSize() > 0 ? chosen.pointSize() : chosen.pixelSize();
        SetIntOption(kOptBookFontSize, std::clamp(size, kSmallestBookFont, kLargestBookFont));
        SaveOptions();
    });
}

// After a tab's trees are gone: the node pools' blocks left without a live node go, and
// once a large collection's worth went, the heap gives its free pages back to the system
// (that takes a few hundred milliseconds, too long for every small file's window).
void ReleaseFreedNodes() {
    // 64 shifted left by 20 is 67,108,864 bytes, or 64 MB; below that only the pools are
    // compacted.
    constexpr size_t kReturnFromBytes = size_t(64) << 20;
    if (NodePools::Compact() >= kReturnFromBytes) ReturnFreeHeapMemory();
}

// After a large collection both take the better part of a second: they run on the event
// loop's next turn, once the window has gone, and once for all the windows closed in it.
void ReleaseFreedNodesLater() {
    // Non-null while a release is queued, so closing five windows in one turn of the loop queues a
    // single run. It is a plain static without a lock, which relies on use from one thread.
    static QPointer<QObject> pending;
    if (pending) return;
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application there is no event loop to deliver the queued call, so the work is
    // done at once.
    if (application == nullptr) {
        ReleaseFreedNodes();
        return;
    }
    // The object is the context of the queued call and a child of the application: if the
    // application is destroyed first, the call is dropped with it.
    pending = new QObject(application);
    QMetaObject::invokeMethod(
        pending.data(),
        [] {
            // deleteLater needs the pointer, so it comes before clear. Clearing before the release
            // lets a document closed after this point queue a new run.
            pending->deleteLater();
            pending.clear();
            ReleaseFreedNodes();
        },
        Qt::QueuedConnection);
}

}  // namespace

// Follows the back pointer that setTab stores in the tab. The cast is unchecked, so only a
// KovaldiDocument may ever be set as a tab's document. The result is null for a null tab and for a
// tab that cleanup has let go.
KovaldiDocument* DocumentOfTab(const GamesTab* tab) {
    return tab != nullptr ? static_cast<KovaldiDocument*>(tab->Document()) : nullptr;
}

KovaldiDocument::KovaldiDocument() = default;

// cleanup comes first, while the window controller still exists, because it has the main view
// detach from the tab. After an earlier close it finds nothing left to do.
KovaldiDocument::~KovaldiDocument() {
    cleanup();
    delete m_windowController;
}

// The kind of tab init looks for or creates. Once a tab is held, documentCanBeSaved asks the tab
// for its type and uses this only as a fallback.
int KovaldiDocument::tabType() const { return kTabGames; }

int KovaldiDocument_Problems::tabType() const { return kTabProblems; }

int KovaldiDocument_Library::tabType() const { return kTabLibrary; }

int KovaldiDocument_Matching::tabType() const { return kTabMatching; }

// Returns false when the core, its global data or a usable tab cannot be had. Each failure after
// the hold is recorded goes through cleanup, which gives the hold back, so a caller has nothing to
// undo.
bool KovaldiDocument::init() {
    if (!AcquireCore()) {
        // The hold would otherwise never be given back.
        ReleaseCore();
        return false;
    }
    // Set before the next step that can fail, since cleanup releases the core only when this flag
    // is set.
    m_coreHeld = true;
    m_initialised = true;
    UserInterface* ui = Interface();
    KvGlobalData* data = ui != nullptr ? ui->GlobalData() : nullptr;
    if (data == nullptr) {
        cleanup();
        return false;
    }
    GameTabs& tabs = data->Tabs();
    const int type = tabType();
    // Types from kTabLibrary upwards are looked up first, and an existing tab that no other
    // document shows is reused. Lower types go straight to creation, so every such document gets a
    // tab of its own.
    if (type >= kTabLibrary) {
        if (GamesTab* existing = tabs.TabOfType(type)) {
            // A tab that another document shows is never taken over: closing either
            // document would delete it under the other.
            if (existing->Document() != nullptr && existing->Document() != this) {
                cleanup();
                return false;
            }
            setTab(existing);
        }
    }
    if (m_tab == nullptr) {
        GamesTab* created = GameTabs::CreateTab(type);
        if (created == nullptr) {
            cleanup();
            return false;
        }
        // Linked before it is added, so the tab already knows its document when it enters the
        // list.
        setTab(created);
        tabs.Add(created);
    }
    m_engines = std::make_unique<DocumentEngines>(*this, *m_tab);
    // Covers documents still open when the application quits. With this as the context object, the
    // connection ends when the document is destroyed.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { appWillTerminateNotification(); });
    startTimer();
    m_playerToStartActivityIndicatorFor = 0;
    return true;
}

// Sets both directions of the link. cleanup compares the tab's back pointer with this document
// before it removes the tab.
void KovaldiDocument::setTab(GamesTab* tab) {
    m_tab = tab;
    if (tab != nullptr) tab->SetDocument(this);
}

void KovaldiDocument::setGamesWithBoard(MainView* view) {
    m_gamesWithBoard = view;
    if (view != nullptr) view->setDocument(this);
}

// ----- Life -----

void KovaldiDocument::makeWindowControllers() {
    // A second call changes nothing, and without a tab there is nothing to show.
    if (m_windowController != nullptr || m_tab == nullptr) return;
    auto* controller = new KovaldiWindowController();
    // On failure m_windowController stays null, so the other methods behave as for a document
    // without a window.
    if (!controller->init()) {
        delete controller;
        return;
    }
    controller->setDocument(this);
    m_windowController = controller;
    // An empty tab gets a new game, so that the window has a position to show. A tab that already
    // holds games, for instance from an earlier readFromURL, keeps them, and a matching tab may
    // stay empty.
    if (m_tab->Games().Count() == 0 && m_tab->TabType() != kTabMatching) {
        Node* node = m_tab->StartNewGame(false);
        m_tab->Record().SelectNode(node, true, -1);
    }
}

void KovaldiDocument::showWindows() {
    if (m_windowController != nullptr) m_windowController->showWindow();
}

// Removal from the controller's list is the last step; nothing here touches the document after it.
void KovaldiDocument::close() {
    cleanup();
    if (KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController()) {
        controller->removeDocument(this);
    }
}

// Reached from close, the quit notification, the destructor and init's failures. The first full
// run nulls m_tab and clears m_coreHeld, so later runs fall through the short path and the core is
// released once per hold.
void KovaldiDocument::cleanup() {
    if (m_tab == nullptr) {
        if (m_coreHeld) {
            m_coreHeld = false;
            ReleaseCore();
        }
        return;
    }
    // Stopped first, so that no tick starts new work on a tab being taken apart.
    stopTimer();
    // Black, White, then hints; none of them may still think about the tab's games.
    if (m_engines) m_engines->CancelAllAndWait();
    // Destroyed only after the wait above, and before the tab that was handed to them in init.
    m_engines.reset();
    GamesTab* tab = m_tab;
    // The view's observers and its board's hold on the tab's view data go before the tab.
    if (m_gamesWithBoard) m_gamesWithBoard->detachFromTab();
    // Only a tab that still points here is removed; one linked to another document stays in the
    // list. The back pointer is cleared before the removal, so DocumentOfTab already gives null
    // while the tab goes.
    if (tab->Document() == this) {
        tab->SetDocument(nullptr);
        if (UserInterface* ui = Interface()) {
            // The library's games go with its tab: the matching list and board, which
            // show them, and the preparation's workers, which read them, let go first.
            if (tab->TabType() == kTabLibrary) ui->ForgetNode(nullptr);
            if (ui->GlobalData() != nullptr) ui->GlobalData()->Tabs().Remove(tab);
        }
        // Queued after the removal, because compacting frees only blocks without a live node.
        ReleaseFreedNodesLater();
    }
    m_tab = nullptr;
    // Last, since the interface and the tab list used above belong to the core.
    if (m_coreHeld) {
        m_coreHeld = false;
        ReleaseCore();
    }
}

void KovaldiDocument::appWillTerminateNotification() { cleanup(); }

// ----- Files -----

bool KovaldiDocument::readFromURL(const QString& path, const QString&) {
    if (m_tab == nullptr) return false;
    String8 file;
    String8FromQString(path, file);
    FileStore* store = FileStore::Global();
    if (store == nullptr) return true;
    if (m_tab->TabType() == kTabLibrary) {
        if (UserInterface* ui = Interface()) ui->ResourceFilePath(kTabLibrary, file);
    }
    std::unique_ptr<OpenProgressDialog> progress;
    // Smaller files leave progress null, and AddFile then runs without a dialog to report to.
    if (QFileInfo(path).size() >= OpenProgressDialog::kShownFromBytes)
        progress = std::make_unique<OpenProgressDialog>(QFileInfo(path).fileName());
    const int index = m_tab->Files().AddFile(file, progress.get(), true);
    // Tested before the index, so that m_openCancelled sets the user's own cancel apart from a
    // file that could not be read; both return false.
    if (progress != nullptr && progress->IsCancelled()) {
        m_openCancelled = true;
        return false;
    }
    // The progress dialog goes away before the tab opens its position.
    progress.reset();
    m_tab->OpenFilesAndPosition(true);
    if (index < 0) return false;
    const FileInfo* opened = store->At(index);
    // A file without games gives a null node, which setNode passes on to the view and the engines.
    setNode(opened != nullptr && !opened->games.IsEmpty() ? opened->games.Head() : nullptr);
    GoToGameCmd show(m_tab, kWorksWithoutGame, nullptr, 0, GetIntOption(kOptShowEndOfGame) != 0, false, true);
    if (UserInterface* ui = Interface()) ui->Perform(&show);
    return true;
}

bool KovaldiDocument::writeToURL(const QString& path, const QString&) {
    if (FileStore::Global() == nullptr || m_tab == nullptr || !documentCanBeSaved()) return false;
    String8 file;
    String8FromQString(path, file);
    return m_tab->Files().SaveFileAs(file, 4, nullptr);
}

// The order matters: text still in the editor and the running clock time must reach the game
// before writeToURL writes it. On failure the file URL stays as it was.
bool KovaldiDocument::writeToURLForSaveOperation(const QString& path, const QString& type, SaveOperation,
                                                 const QString&) {
    beforeFileSave();
    // A game in play is saved with what its side to move has spent so far.
    if (m_tab != nullptr) m_tab->KeepClockTime();
    if (!writeToURL(path, type)) return false;
    FileStore* store = FileStore::Global();
    if (m_tab != nullptr && store != nullptr) {
        // Later saves and reverts go to the file the current game now lives in.
        if (const FileInfo* file = store->At(store->FileIndexOfGame(m_tab->Record().CurrentNode()))) {
            setFileURL(QStringFromString8(file->path));
        }
    }
    return true;
}

// Both arguments are ignored: the revert is a core command on the tab and finds the files through
// it.
bool KovaldiDocument::revertToContentsOfURL(const QString&, const QString&) {
    if (m_tab == nullptr) return false;
    FileRevertCmd revert(m_tab, kWorksWithoutGame);
    UserInterface* ui = Interface();
    return ui != nullptr && ui->Perform(&revert);
}

// Documents are written by path, through writeToURL; this form yields no bytes and reports -4.
QByteArray KovaldiDocument::dataOfType(const QString&, int* error) {
    if (error != nullptr) *error = -4;
    return QByteArray();
}

bool KovaldiDocument::readFromData(const QByteArray&, const QString&, int* error) {
    if (error != nullptr) *error = -4;
    return true;
}

// Problem collections, the library and the tutorial are read-only on disk. writeToURL asks this
// again, so a caller that skipped the check still cannot write them.
bool KovaldiDocument::documentCanBeSaved() const {
    const int type = m_tab != nullptr ? m_tab->TabType() : tabType();
    return type != kTabProblems && type != kTabLibrary && type != kTabTutorial;
}

bool KovaldiDocument::documentCanBeSavedAs() const { return documentCanBeSaved(); }

void KovaldiDocument::beforeFileSave() {
    if (m_gamesWithBoard) m_gamesWithBoard->beforeFileSave();
}

void KovaldiDocument::setDirty(bool dirty) {
    m_changed = dirty;
    if (m_windowController != nullptr) m_windowController->synchronizeWindowTitleWithDocumentName();
}

void KovaldiDocument::setFileURL(const QString& path) {
    m_fileURL = path;
    if (m_windowController != nullptr) m_windowController->synchronizeWindowTitleWithDocumentName();
}

// A file shows its name without the folder. Untitled numbers 0 and 1 both give "Untitled", and 2
// gives "Untitled 2".
QString KovaldiDocument::displayName() const {
    if (!m_fileURL.isEmpty()) return QFileInfo(m_fileURL).fileName();
    return m_untitledNumber <= 1 ? QStringLiteral("Untitled") : QStringLiteral("Untitled %1").arg(m_untitledNumber);
}

// A document without a file goes to saveDocumentAs. The changed mark is cleared only after a
// successful write, so a failed save still makes canCloseDocument ask.
bool KovaldiDocument::saveDocument() {
    if (!documentCanBeSaved()) return false;
    if (m_fileURL.isEmpty()) return saveDocumentAs();
    if (!writeToURLForSaveOperation(m_fileURL, m_fileType, SaveOperation::Save, m_fileURL)) {
        QMessageBox::warning(documentWindow(), QString(), QStringLiteral("The document could not be saved."));
        return false;
    }
    setDirty(false);
    return true;
}

bool KovaldiDocument::saveDocumentAs() {
    if (!documentCanBeSavedAs()) return false;
    // An untitled document numbered 2 suggests "Untitled 2.sgf"; one with a file suggests its
    // present path.
    QString suggested = m_fileURL.isEmpty() ? displayName() + QStringLiteral(".sgf") : m_fileURL;
    QString path = CurrentFilePanels().ChooseSavePath(documentWindow(), QString(), suggested, kSgfFilter);
    if (path.isEmpty()) return false;
    // Only a name with no suffix is extended: "match" becomes "match.sgf", while "match.txt" and
    // "game.v2" stay as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".sgf");
    const QString original = m_fileURL;
    if (!writeToURLForSaveOperation(path, QString::fromUtf8(kTypeKovaldiFormat), SaveOperation::SaveAs, original)) {
        QMessageBox::warning(documentWindow(), QString(), QStringLiteral("The document could not be saved."));
        return false;
    }
    setFileType(QString::fromUtf8(kTypeKovaldiFormat));
    // Set after the write, which may have moved the URL to the file holding the current game.
    setFileURL(path);
    setDirty(false);
    return true;
}

bool KovaldiDocument::revertDocumentToSaved() {
    if (m_fileURL.isEmpty() || !m_changed) return false;
    // Every unsaved edit goes at once, past what Undo can bring back.
    const ChangesQuestion revert{QStringLiteral("Revert to the saved version?"),
                                 QStringLiteral("Your changes will be lost."),
                                 QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
                                 QStringLiteral("Revert")};
    // Anything but Discard leaves the document as it is, including Escape, which a message box
    // with a Cancel button answers as Cancel.
    if (AskAboutChanges(documentWindow(), revert) != QMessageBox::Discard) return false;
    if (!revertToContentsOfURL(m_fileURL, m_fileType)) return false;
    setDirty(false);
    return true;
}

// True means the document may close. Discard returns true without clearing the changed mark; the
// caller does the closing.
bool KovaldiDocument::canCloseDocument() {
    // Text still being typed in the comment editor is a change the question must know of.
    beforeFileSave();
    if (!m_changed) return true;
    // The library and the problem collections are never written: their question offers
    // no Save that could not save.
    const bool savable = documentCanBeSaved();
    // Named as its window is: "Pro Library", not the index file's name.
    const QString name = !savable && m_windowController != nullptr
                             ? m_windowController->windowTitleForDocumentDisplayName(displayName())
                             : displayName();
    ChangesQuestion question;
    if (savable) {
        question = {QStringLiteral("Do you want to save the changes made to the document “%1”?").arg(name),
                    QStringLiteral("Your changes will be lost if you don’t save them."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton,
                    QString()};
    } else {
        // Enter must not throw the changes away.
        question = {QStringLiteral("The changes made to “%1” cannot be saved.").arg(name),
                    QStringLiteral("Your changes will be lost when it closes. To keep games with your changes, "
                                   "cancel and save them with File ▸ Save Selected Games."),
                    QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel, QString()};
    }
    const QMessageBox::StandardButton answer = AskAboutChanges(documentWindow(), question);
    if (answer == QMessageBox::Cancel) return false;
    // The result of the save decides: a failed write or a cancelled save panel keeps the document
    // open, so the changes are not lost.
    if (answer == QMessageBox::Save) return saveDocument();
    return true;
}

// ----- Timer -----

void KovaldiDocument::DocumentTimerCallback(KovaldiDocument* document) {
    if (document != nullptr) document->onIdle();
}

void KovaldiDocument::startTimer() {
    // Created once and kept; after stopTimer, a further call restarts the same timer without
    // connecting it twice.
    if (m_timer == nullptr) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kIdleIntervalMs);
        connect(m_timer, &QTimer::timeout, this, [this] {
            if (!PeriodicWorkSuspended()) DocumentTimerCallback(this);
        });
    }
    m_timer->start();
    // A first fire date in the past: the first tick comes at the next pass of the loop.
    QTimer::singleShot(0, this, [this] {
        // cleanup may stop the timer before this first tick arrives, so it checks again. The
        // context object drops the call if the document is destroyed.
        if (timerRunning() && !PeriodicWorkSuspended()) onIdle();
    });
}

void KovaldiDocument::stopTimer() {
    if (m_timer != nullptr) m_timer->stop();
}

bool KovaldiDocument::timerRunning() const { return m_timer != nullptr && m_timer->isActive(); }

// Runs on each tick, four times a second. The delegate is told last, so the menus are validated
// against the state the tick has left behind. Each member is tested on its own because the view
// and engines may be absent.
void KovaldiDocument::onIdle() {
    // The tab's periodic work first (an auto-replay step, the answer move in problem
    // mode), then the main view; none of it while a modal loop waits for the user.
    if (m_tab != nullptr && !PeriodicWorkSuspended()) m_tab->OnTimer();
    if (m_gamesWithBoard) m_gamesWithBoard->onIdle();
    if (m_engines) m_engines->ScheduleClock();
    if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->documentTicked(this);
}

// ----- Current node -----

void KovaldiDocument::setNode(Node* node) {
    if (m_gamesWithBoard) m_gamesWithBoard->setNode(node);
    if (m_engines && m_tab != nullptr) m_engines->SetNode(node, m_tab->ContestMode());
    if (m_playerToStartActivityIndicatorFor != 0 && m_gamesWithBoard) {
        m_gamesWithBoard->startActivityIndicatorFor(m_playerToStartActivityIndicatorFor);
        m_playerToStartActivityIndicatorFor = 0;
    }
}

void KovaldiDocument::refresh() {
    if (m_tab != nullptr) setNode(m_tab->Record().CurrentNode());
}

// Returns how many were added. The view and engines are refreshed only when something came in, so
// an empty paste disturbs nothing.
int KovaldiDocument::pasteGames() {
    if (m_tab == nullptr) return 0;
    const int added = PasteGamesIntoTab(*m_tab);
    if (added > 0) refresh();
    return added;
}

// ----- The main view -----

void KovaldiDocument::refreshBoard() {
    if (m_gamesWithBoard) m_gamesWithBoard->refreshBoard();
}

void KovaldiDocument::refreshLayout() { layoutPanes(0); }

void KovaldiDocument::layoutPanes(long flags) {
    if (m_gamesWithBoard) m_gamesWithBoard->layoutPanes(flags);
}

bool KovaldiDocument::isPaneVisible(int pane) const { return m_gamesWithBoard && m_gamesWithBoard->isPaneVisible(pane); }

QWidget* KovaldiDocument::viewOfPane(int pane) const {
    return m_gamesWithBoard ? m_gamesWithBoard->viewOfPane(pane) : nullptr;
}

// Null until the window is loaded. As the parent of a dialog, null simply gives a dialog without a
// parent.
QWidget* KovaldiDocument::documentWindow() const {
    if (m_windowController == nullptr || !m_windowController->isWindowLoaded()) return nullptr;
    return m_windowController->window();
}

// ----- Commands -----

// The preferences, and the board-display, move-input and problem panes, which the
// preferences window holds.
bool KovaldiDocument::isAppCommand(int id) { return id == kPreferencesCommand || (id >= 368 && id <= 370); }

void KovaldiDocument::executeAppCmd(int, QAction* sender) {
    if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->menuCommand(sender);
}

bool KovaldiDocument::isUICommand(int id) { return id == 4072 || id == 4248 || id == 4908; }

bool KovaldiDocument::isBookViewCommand(int id) { return id == 359; }

// The first matching route wins: the delegate, the ignored id, the view, the commands handled
// here, the standard items, and finally the core with this tab. Moving a route changes who
// receives ids that more than one would accept.
void KovaldiDocument::menuCommand(QAction* sender) {
    int id = CommandIdOfAction(sender);
    if (isAppCommand(id)) {
        executeAppCmd(id, sender);
        return;
    }
    if (id == kIgnoredCommand) return;
    if (isUICommand(id) || isBookViewCommand(id)) {
        if (m_gamesWithBoard) m_gamesWithBoard->executeUICmd(id);
        return;
    }
    // From the toolbar, a new game with Alt held goes into this collection.
    if (sender != nullptr && sender->property("kvToolbar").toBool() && id == kNewGameInNewWindow &&
        (QApplication::queryKeyboardModifiers() & Qt::AltModifier)) {
        id = kNewGameInCollection;
    }
    if (performStandardMacCommand(id, sender)) return;
    // Save, Close, Print and the other standard items go where their menu items go, for
    // this document's window (the toolbar's Save among them).
    if (MacMenu::getSelectorForCommand(id) == MenuSelector::Standard) {
        KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
        // Null when the window is not loaded or is of another class; the delegate receives it as
        // it is.
        auto* window = dynamic_cast<KovaldiWindow*>(documentWindow());
        // Checked again at the moment of use, as the button's enabled state dates from its last
        // validation.
        if (delegate != nullptr && delegate->validateStandardAction(sender, window, this))
            delegate->performStandardAction(id, window, this);
        return;
    }
    if (UserInterface* ui = Interface()) ui->PerformCommandId(id, m_tab, false);
}

// True means the id was dealt with, even when the delegate or controller it needs is absent;
// menuCommand then stops and does not pass it to the core.
bool KovaldiDocument::performStandardMacCommand(int id, QAction* sender) {
    switch (id) {
        case kFontPanelCommand: showFontPanel(documentWindow()); return true;
        case kNewGameInNewWindow:
            if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->newGameInNewWindow(sender);
            return true;
        case kNewGameInCollection: startNewGameInCollection(sender); return true;
        case kOpenCommand:
            if (KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController()) {
                controller->openDocument(documentWindow());
            }
            return true;
        case kAboutCommand: performAbout(); return true;
        default: return false;
    }
}

// Updates the item's check mark and title but only returns the enabled state, which the caller
// must apply. An action without a command id counts as enabled.
bool KovaldiDocument::validateMenuItem(QAction* item) {
    const int id = CommandIdOfAction(item);
    if (id == 0) return true;
    if (id == kSaveCommand && !documentCanBeSaved()) return false;
    if (id == kSaveAsCommand && !documentCanBeSavedAs()) return false;
    bool checked = false;
    UserInterface* ui = Interface();
    bool enabled = ui == nullptr || ui->IsCommandIdEnabled(id, m_tab, false, &checked);
    // Comes before setChecked, which has no effect on an action that is not checkable. Once
    // checkable, an item stays so, even when its mark goes off.
    item->setCheckable(checked || item->isCheckable());
    item->setChecked(checked);
    String8 title;
    if (ui != nullptr && ui->MenuTitleForCommand(id, m_tab, title)) {
        item->setText(MacMenu::escapedMenuText(MacMenu::itemTitle(title)));
    }
    // An item with a submenu stays enabled whatever the core says, so the submenu can still be
    // opened.
    return enabled || item->menu() != nullptr;
}

// Unlike validateMenuItem, this applies the enabled state itself. Standard items are judged for
// this document's own window, not the one in front, to match what menuCommand does with them.
bool KovaldiDocument::validateToolbarItem(QAction* item) {
    const int id = CommandIdOfAction(item);
    if (id == 0) return true;
    UserInterface* ui = Interface();
    KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared();
    bool enabled;
    if (MacMenu::getSelectorForCommand(id) == MenuSelector::Standard && delegate != nullptr) {
        enabled = delegate->validateStandardAction(item, dynamic_cast<KovaldiWindow*>(documentWindow()), this);
    } else {
        enabled = ui == nullptr || ui->IsCommandIdEnabled(id, m_tab, false, nullptr);
    }
    item->setEnabled(enabled);
    return enabled;
}

// Returns as soon as the sheet is open; the game is started later, in the finished handler. The
// sheet may hang on another active window, yet the game goes into this document's tab.
bool KovaldiDocument::startNewGameInCollection(QAction*) {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr) window = documentWindow();
    auto* sheet = new MgNewGameSheet(QRect(0, 0, 400, 300), window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    QPointer<KovaldiDocument> document(this);
    connect(sheet, &QDialog::finished, this, [document](int answer) {
        // The document can be closed while the sheet is up: the pointer covers its deletion, and
        // the null tab covers a cleanup that left the object alive.
        if (answer != MgNewGameSheet::kContinue || !document || document->m_tab == nullptr) return;
        Node* node = document->m_tab->StartNewGame(false);
        document->m_tab->GoToNode(node, true, -1);
    });
    sheet->open();
    return true;
}

void KovaldiDocument::performAbout() {
    if (KovaldiAppDelegate* delegate = KovaldiAppDelegate::shared()) delegate->showAboutPanel(documentWindow());
}

bool KovaldiDocument::printOperationWithSettings(QPrinter* printer) {
    // The print pane is preferred; the board pane stands in when there is none.
    QWidget* view = viewOfPane(kPrintPane);
    if (view == nullptr) view = viewOfPane(kBoardPane);
    if (view == nullptr || printer == nullptr) return false;
    QPainter painter;
    if (!painter.begin(printer)) return false;
    const QRect page = painter.viewport();
    const QSize size = view->size();
    // The smaller ratio fits the whole view on the page without distortion. For a page of 4800 by
    // 6600 and a view of 800 by 600 the ratios are 6 and 11; 6 is used, and the print covers 4800
    // by 3600.
    const double scale = std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    painter.scale(scale, scale);
    view->render(&painter);
    return painter.end();
}

bool KovaldiDocument::runPageLayout() {
    // The same printer object serves printDocument, so the page setup chosen here applies to the
    // next print.
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(m_printer.get(), documentWindow());
    ModalLoopScope modal;
    return dialog.exec() == QDialog::Accepted;
}

bool KovaldiDocument::printDocument() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    QPrintDialog dialog(m_printer.get(), documentWindow());
    {
        // The inner block ends the modal scope once the dialog is answered, so printing itself
        // runs outside it.
        ModalLoopScope modal;
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    return printOperationWithSettings(m_printer.get());
}

// ----- Alerts and engines -----

void KovaldiDocument::alertDidEnd(int returnCode, uint64_t alertId) {
    PendingAlert shown;
    // An answer counts only while the alert is still known and marked as shown; a late one for an
    // alert already gone is dropped.
    if (!GetAlert(alertId, shown) || !shown.shown) return;
    if (UserInterface* ui = Interface()) ui->AlertEnded(shown, returnCode == kAlertFirstButton ? 1 : 2);
}

void KovaldiDocument::computeHint() {
    if (m_engines) m_engines->ComputeHint();
}

// The engines' controllers are numbered 1 for Black, 2 for White and 0 for hints. These getters
// give null before init and after cleanup.
CgComputerPlay* KovaldiDocument::computerPlayBlack() const { return m_engines ? m_engines->Controller(1) : nullptr; }

CgComputerPlay* KovaldiDocument::computerPlayWhite() const { return m_engines ? m_engines->Controller(2) : nullptr; }

CgComputerPlay* KovaldiDocument::computerPlayHint() const { return m_engines ? m_engines->Controller(0) : nullptr; }

// Without a view the request is remembered for setNode. A later request replaces the waiting one.
void KovaldiDocument::startActivityIndicatorFor(int player) {
    if (m_gamesWithBoard) {
        m_gamesWithBoard->startActivityIndicatorFor(player);
        m_playerToStartActivityIndicatorFor = 0;
    } else {
        m_playerToStartActivityIndicatorFor = player;
    }
}

void KovaldiDocument::stopActivityIndicators() {
    if (m_gamesWithBoard) m_gamesWithBoard->stopActivityIndicators();
    // Also forgets a waiting request; otherwise the next setNode would start an indicator that had
    // already been stopped.
    m_playerToStartActivityIndicatorFor = 0;
}

// Unlike an indicator request, a status that arrives without a view is dropped, not kept for
// later.
void KovaldiDocument::showScoreStatusFor(int color, const QString& text) {
    if (m_gamesWithBoard) m_gamesWithBoard->showScoreStatusFor(color, text);
}
