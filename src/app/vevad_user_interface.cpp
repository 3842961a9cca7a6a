#include "app/vevad_user_interface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QToolBar>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "app/document_engines.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mg_board_view.h"
#include "app/shipped_data_check.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/command.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/engine/player_factory.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "core/view/go_board_view.h"
#include "kit/string_bridge.h"
#include "kit/text_drawing.h"

const char* const kHelpPageAddress = "https://kovaldi.example/help";

namespace {

KovaldiWindow* KeyWindow() { return dynamic_cast<KovaldiWindow*>(QApplication::activeWindow()); }

// The window of the tab's document; the key window for commands of no tab.
KovaldiWindow* WindowOfTab(GamesTab* tab) {
    KovaldiDocument* document = tab != nullptr ? DocumentOfTab(tab) : nullptr;
    if (document == nullptr) return KeyWindow();
    KovaldiWindowController* controller = document->windowController();
    return controller != nullptr && controller->isWindowLoaded() ? controller->window() : nullptr;
}

// Only links that leave for the web or the mail program; every other scheme is refused.
constexpr char kOwnScheme[] = "kovaldi://";

bool IsOutgoingLink(const QByteArray& text) {
    return text.startsWith("http://") || text.startsWith("https://") || text.startsWith("mailto:");
}

}  // namespace

// ----- Frames -----

VevAdFrameList::VevAdFrameList(VevAdUserInterface* ui) : FrameList(ui) {}

void VevAdFrameList::Set(void* platformData) { FrameList::Set(platformData); }

Frame* VevAdFrameList::NewFrame(int) {
    m_made.push_back(std::make_unique<VevAdFrame>(static_cast<VevAdUserInterface*>(Interface())));
    return m_made.back().get();
}

VevAdFrame::VevAdFrame(VevAdUserInterface* ui) : Frame(ui, ui->GetFrameList()), m_ui(ui) {}

void VevAdFrame::ShowMessage() { Frame::ShowMessage(); }

void VevAdFrame::ShowInfoText(const String8&) {}

void VevAdFrame::GetRect(int& x, int& y, int& width, int& height) {
    x = 0;
    y = 0;
    width = 480;
    height = 320;
}

bool VevAdFrame::IsMaximized() { return true; }

void VevAdFrame::SetRect(int, int, int, int) {}

void VevAdFrame::SetMaximized(bool) {}

// ----- The user interface -----

namespace {

// The alerts that name a resource file the installation lacks, holds damaged, or holds
// without the checksum to check it by.
constexpr int kAlertMissingResource = 4963;
constexpr int kAlertDamagedResource = 4961;
constexpr int kAlertUncheckedResource = 4960;

}  // namespace

VevAdUserInterface::VevAdUserInterface(KvGlobalData* globalData) : UserInterface(globalData), m_frameList(this) {
    // People, then the program's own players (built-in engines, the listed GTP engines).
    AddProgramPlayerFactories();
    if (GetFusekiLibrarySource() == nullptr) SetFusekiLibrarySource(this);
}

VevAdUserInterface::~VevAdUserInterface() {
    if (GetFusekiLibrarySource() == this) SetFusekiLibrarySource(nullptr);
    m_libMatcher.reset();  // cancels and waits before the tabs' games can go
}

bool VevAdUserInterface::PrepareLibrary() {
    KvGlobalData* global = GlobalData();
    if (global == nullptr) return false;
    // The tabs without windows: a library or matching window opens only when asked for,
    // and then takes over its tab.
    for (int type : {kTabLibrary, kTabMatching}) {
        if (global->Tabs().TabOfType(type) != nullptr) continue;
        if (GamesTab* tab = GameTabs::CreateTab(type)) global->Tabs().Add(tab);
    }
    m_libMatcher.reset();  // its waiting ranges go, its running ones stop within a game
    if (!UserInterface::PrepareLibrary()) return false;
    GamesTab* library = global->Tabs().TabOfType(kTabLibrary);
    m_libMatcher = std::make_unique<CgLibMatcher>(library->Games());
    m_libMatcher->PreProcessGames();
    return true;
}

void VevAdUserInterface::ForgetNode(Node* node) {
    if (m_libMatcher) m_libMatcher->CancelAndWait();
    // The matching list holds library roots without watching their files.
    GamesTab* matching = GlobalData() != nullptr ? GlobalData()->Tabs().TabOfType(kTabMatching) : nullptr;
    if (matching != nullptr && (node == nullptr || matching->Games().IndexOf(node->Root(), true, 0) >= 0))
        matching->Games().Clear();
    // Nor may its board keep showing a node of a tree that goes (the library's, when the
    // library window closes).
    Node* shown = matching != nullptr ? matching->Record().CurrentNode() : nullptr;
    if (shown != nullptr && (node == nullptr || shown->IsInSubtreeOf(node)))
        matching->Record().SelectNode(nullptr, true, -1);
    UserInterface::ForgetNode(node);
}

const GamesArray* VevAdUserInterface::LibraryGames() {
    GamesTab* library = GlobalData() != nullptr ? GlobalData()->Tabs().TabOfType(kTabLibrary) : nullptr;
    return library != nullptr ? &library->Games() : nullptr;
}

GameGroup* VevAdUserInterface::MatchingGroup() {
    GamesTab* matching = GlobalData() != nullptr ? GlobalData()->Tabs().TabOfType(kTabMatching) : nullptr;
    if (matching == nullptr) return nullptr;
    // The list is about to be refilled: the node it remembers may belong to a game it drops.
    matching->ForgetRememberedNode();
    ShowFirstMatchLater(matching);
    return &matching->Group();
}

void VevAdUserInterface::ShowFirstMatchLater(GamesTab* matching) {
    KovaldiDocument* document = DocumentOfTab(matching);
    if (document == nullptr) return;
    // Once the search has filled the list: a board that shows none of the games found
    // (none at all after the window opened) shows the first one at its matched move,
    // so the window's board holds the position searched.
    QPointer<KovaldiDocument> target(document);
    QTimer::singleShot(0, document, [this, target] {
        if (!target || target->tab() == nullptr) return;
        GamesTab* tab = target->tab();
        GamesArray& games = tab->Games();
        if (games.VisibleCount() == 0) return;
        Node* shown = tab->Record().CurrentNode();
        if (shown != nullptr && games.IndexOf(shown->Root(), false, 0) >= 0) return;
        GoToGameCmd show(tab, kWorksWithoutGame, &games, 0, true, false, true);
        Perform(&show);
    });
}

FrameList* VevAdUserInterface::GetFrameList() { return &m_frameList; }

FrameList* VevAdUserInterface::GetMainFrameList() { return &m_frameList; }

GoBoardView* VevAdUserInterface::FrontBoardView() {
    KovaldiWindow* window = KeyWindow();
    if (window == nullptr || window->controller() == nullptr) return nullptr;
    KovaldiDocument* document = window->controller()->document();
    if (document == nullptr || document->tab() == nullptr) return nullptr;
    KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController();
    KovaldiDocument* shown = controller != nullptr ? controller->documentForGamesTab(document->tab()) : nullptr;
    if (shown == nullptr || shown->gamesWithBoard() == nullptr) return nullptr;
    MgBoardView* board = shown->gamesWithBoard()->boardView();
    return board != nullptr ? board->getTheBoardView() : nullptr;
}

bool VevAdUserInterface::Perform(Command* command) {
    bool performed = UserInterface::Perform(command);
    if (performed && command->Tab() != nullptr) RefreshLayout(command->Tab());
    return performed;
}

void VevAdUserInterface::FileOpened(const String8&) {}

bool VevAdUserInterface::OpenTabOfType(int tabType, TabCallback callback) {
    KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController();
    if (controller == nullptr) return false;
    if (tabType == kTabMatching) {
        if (controller->hasDocumentForMatching()) {
            controller->bringDocumentForMatchingToFront();
            return true;
        }
        controller->setCreateMatchingTab(true);
        KovaldiDocument* document = controller->openUntitledDocumentAndDisplay(true, nullptr);
        controller->setCreateMatchingTab(false);
        return document != nullptr;
    }
    String8 path;
    if (!ResourceFilePath(tabType, path)) return false;
    const QString file = QStringFromString8(path);
    // A resource the installation lacks is told, with the file's name, not passed over.
    if (!QFileInfo::exists(file)) {
        PostAlertWithText(kAlertMissingResource, path, kAlertError, true);
        return false;
    }
    // Nor is a damaged one: a cut or changed file would read as fewer or wrong games. One
    // that cannot be checked might be so, and is told too.
    switch (CheckShippedFile(file)) {
        case ShippedFileCheck::kDamaged:
            PostAlertWithText(kAlertDamagedResource, path, kAlertError, true);
            return false;
        case ShippedFileCheck::kCannotCheck:
            PostAlertWithText(kAlertUncheckedResource, path, kAlertError, true);
            return false;
        case ShippedFileCheck::kWhole:
        case ShippedFileCheck::kNotListed: break;
    }
    controller->openDocumentWithContentsOfURL(file, true, [callback](KovaldiDocument* document, bool, const QString&) {
        if (callback) callback(document != nullptr ? document->tab() : nullptr);
    });
    return true;
}

GamesTab* VevAdUserInterface::NewMatchingTab() {
    KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController();
    if (controller == nullptr) return nullptr;
    controller->setCreateMatchingTab(true);
    KovaldiDocument* document = controller->openUntitledDocumentAndDisplay(true, nullptr);
    controller->setCreateMatchingTab(false);
    return document != nullptr ? document->tab() : nullptr;
}

void VevAdUserInterface::SetFullScreen(GamesTab* tab, bool on) {
    KovaldiWindow* window = WindowOfTab(tab);
    if (window != nullptr && window->isFullScreen() != on) window->toggleFullScreen();
}

bool VevAdUserInterface::IsFullScreen(GamesTab* tab) {
    KovaldiWindow* window = WindowOfTab(tab);
    return window != nullptr && window->isFullScreen();
}

void VevAdUserInterface::SetToolbarShown(GamesTab* tab, bool shown) {
    KovaldiWindow* window = WindowOfTab(tab);
    if (window != nullptr && window->toolbar() != nullptr && !window->toolbar()->isHidden() != shown) {
        window->toggleToolbarShown();
    }
}

bool VevAdUserInterface::IsToolbarShown(GamesTab* tab) {
    KovaldiWindow* window = WindowOfTab(tab);
    return window != nullptr && window->toolbar() != nullptr && !window->toolbar()->isHidden();
}

void VevAdUserInterface::ComputeHint(GamesTab* tab) {
    KovaldiDocument* document = DocumentOfTab(tab);
    if (document == nullptr) return;
    // Started from the event loop: the refresh that ends the command would stop the
    // controllers' work on the node it shows again.
    QPointer<KovaldiDocument> target(document);
    QTimer::singleShot(0, document, [target] {
        if (target) target->computeHint();
    });
}

void VevAdUserInterface::PlayOneMove(GamesTab* tab, int milliseconds) {
    KovaldiDocument* document = DocumentOfTab(tab);
    if (document == nullptr) return;
    QPointer<KovaldiDocument> target(document);
    QTimer::singleShot(0, document, [target, milliseconds] {
        if (target && target->engines() != nullptr) target->engines()->Play().PlayOneMove(milliseconds);
    });
}

int VevAdUserInterface::Ask(Frame*, const PendingAlert&) { return 2; }

void VevAdUserInterface::PlaySound(int) {}

void VevAdUserInterface::ShowNode(GamesTab* tab, bool) {
    if (KovaldiDocument* document = DocumentOfTab(tab)) document->setNode(tab->Record().CurrentNode());
}

void VevAdUserInterface::MouseModeChanged(GamesTab*, int, const String8&, int) {}

void VevAdUserInterface::RefreshBoard(GamesTab* tab) {
    if (KovaldiDocument* document = DocumentOfTab(tab)) document->refreshBoard();
}

void VevAdUserInterface::RefreshLayout(GamesTab* tab) {
    KovaldiDocument* document = DocumentOfTab(tab);
    if (document == nullptr) return;
    document->refreshLayout();
    if (KovaldiWindow* window = KeyWindow()) {
        if (window->controller() != nullptr && window->controller()->document() != nullptr) {
            for (QAction* item : window->toolbarActions()) window->controller()->document()->validateToolbarItem(item);
        }
    }
}

void VevAdUserInterface::RefreshPane(GamesTab*, int, int) {}

void VevAdUserInterface::LayoutPanes(GamesTab* tab, uint64_t paneFlags) {
    if (KovaldiDocument* document = DocumentOfTab(tab)) document->layoutPanes(long(paneFlags));
}

void VevAdUserInterface::FocusPane(GamesTab* tab, int pane) {
    KovaldiDocument* document = DocumentOfTab(tab);
    QWidget* view = document != nullptr ? document->viewOfPane(pane) : nullptr;
    if (view != nullptr) view->setFocus(Qt::OtherFocusReason);
}

bool VevAdUserInterface::IsPaneFocused(GamesTab* tab, int pane) {
    KovaldiDocument* document = DocumentOfTab(tab);
    QWidget* view = document != nullptr ? document->viewOfPane(pane) : nullptr;
    return view != nullptr && view->window() != nullptr && view->window()->focusWidget() == view;
}

bool VevAdUserInterface::IsPaneVisible(GamesTab* tab, int pane) {
    KovaldiDocument* document = DocumentOfTab(tab);
    return document != nullptr && document->isPaneVisible(pane);
}

void VevAdUserInterface::SetDocumentDirty(GamesTab* tab, bool dirty) {
    KovaldiDocument* document = DocumentOfTab(tab);
    if (document == nullptr) return;
    // The library is never written, but a change made in it (a move, any edit of a game)
    // is lost when it closes: its window asks first, as for a typed comment.
    if (document->tabType() == kTabGames || document->tabType() == kTabLibrary) document->setDirty(dirty);
}

bool VevAdUserInterface::SaveFile(GamesTab* tab, int index) {
    if (tab == nullptr) return false;
    FileGroup& files = tab->Files();
    bool saved = false;
    if (index == -1) {
        saved = files.SaveAll(nullptr);
    } else {
        // A file that was never named has nowhere to go.
        const FileInfo* file = files.store->At(index);
        if (file == nullptr || file->path.IsEmpty()) return false;
        saved = files.SaveFileAt(index, nullptr);
    }
    // The modified marks of the windows follow their games' files.
    if (saved) {
        if (KovaldiDocumentController* controller = KovaldiDocumentController::sharedDocumentController()) {
            for (KovaldiDocument* document : controller->documents()) {
                if (document->tab() != nullptr) SetDocumentDirty(document->tab(), document->tab()->IsDirty());
            }
        }
    }
    return saved;
}

void VevAdUserInterface::OpenURL(const String8& link) {
    const QByteArray text(link.Text(), link.Length());
    if (text.startsWith(kOwnScheme)) {
        if (!m_linkHandler) return;
        // The link may open a window; the command that asked for it is still running.
        QTimer::singleShot(0, qApp, [handler = m_linkHandler, own = text.toStdString()] { handler(own); });
        return;
    }
    if (!IsOutgoingLink(text)) return;
    const QString encoded = AddingPercentEncodingForRFC3986(QString::fromUtf8(text));
    const QUrl url = QUrl::fromEncoded(encoded.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) return;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) return;
    QDesktopServices::openUrl(url);
}

void VevAdUserInterface::GetFrames(std::vector<Frame*>& frames) { frames = m_frameList.Frames(); }

void VevAdUserInterface::ShowHelp() { OpenURL(String8(kHelpPageAddress)); }

void VevAdUserInterface::AfterNewGame() {}

void VevAdUserInterface::LanguageChanged(int previousLanguage) { UserInterface::LanguageChanged(previousLanguage); }

void VevAdUserInterface::ForgetTab(GamesTab* tab) {
    if (tab == m_currentTab) m_currentTab = nullptr;
}

void VevAdUserInterface::SetCurrentTab(GamesTab* tab) {
    if (tab == nullptr || tab == m_currentTab) return;
    if (m_currentTab != nullptr) m_currentTab->RememberCurrentNode();
    tab->ReselectAfterLoad();
    m_currentTab = tab;
}
