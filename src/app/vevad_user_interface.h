#pragma once
// The user interface of the desktop application: the core's requests mapped onto the
// documents, their windows, panes and toolbars, and the system's links. A null tab, or a
// tab without a document, makes an operation do nothing or answer false. The frames of
// this platform do almost nothing: documents and their windows hold the tabs.

#include <functional>
#include <memory>
#include <string>

#include "core/collection/fuseki_annotator.h"
#include "core/command/frame.h"
#include "core/command/user_interface.h"

class CgLibMatcher;
class VevAdUserInterface;

class VevAdFrameList : public FrameList {
public:
    explicit VevAdFrameList(VevAdUserInterface* ui);
    void Set(void* platformData) override;
    Frame* NewFrame(int flag) override;

private:
    std::vector<std::unique_ptr<Frame>> m_made;
};

class VevAdFrame : public Frame {
public:
    explicit VevAdFrame(VevAdUserInterface* ui);
    void ShowMessage() override;
    void ShowInfoText(const String8& text) override;
    // (0, 0, 480, 320).
    void GetRect(int& x, int& y, int& width, int& height) override;
    bool IsMaximized() override;
    void SetRect(int x, int y, int width, int height) override;
    void SetMaximized(bool maximized) override;

private:
    VevAdUserInterface* m_ui;
};

// Also the library the fuseki annotators search: the library tab's games and the
// matching tab's list.
class VevAdUserInterface : public UserInterface, public FusekiLibrarySource {
public:
    explicit VevAdUserInterface(KvGlobalData* globalData);
    ~VevAdUserInterface() override;

    FrameList* GetFrameList() override;
    FrameList* GetMainFrameList() override;
    GoBoardView* FrontBoardView() override;
    // The base Perform; a performed command of a tab then lays the tab's window out again.
    bool Perform(Command* command) override;
    void FileOpened(const String8& path) override;
    bool OpenTabOfType(int tabType, TabCallback callback) override;
    GamesTab* NewMatchingTab() override;
    void SetFullScreen(GamesTab* tab, bool on) override;
    bool IsFullScreen(GamesTab* tab) override;
    void SetToolbarShown(GamesTab* tab, bool shown) override;
    bool IsToolbarShown(GamesTab* tab) override;
    void ComputeHint(GamesTab* tab) override;
    void PlayOneMove(GamesTab* tab, int milliseconds) override;
    int Ask(Frame* frame, const PendingAlert& alert) override;
    void PlaySound(int kind) override;
    void ShowNode(GamesTab* tab, bool flag) override;
    void MouseModeChanged(GamesTab* tab, int point, const String8& text, int flag) override;
    void RefreshBoard(GamesTab* tab) override;
    void RefreshLayout(GamesTab* tab) override;
    void RefreshPane(GamesTab* tab, int pane, int flags) override;
    void LayoutPanes(GamesTab* tab, uint64_t paneFlags) override;
    void FocusPane(GamesTab* tab, int pane) override;
    bool IsPaneFocused(GamesTab* tab, int pane) override;
    bool IsPaneVisible(GamesTab* tab, int pane) override;
    void SetDocumentDirty(GamesTab* tab, bool dirty) override;
    bool SaveFile(GamesTab* tab, int fileIndex) override;
    // Links of the application's own scheme ("kovaldi://", as written) go to the link
    // handler, from the event loop; of the rest only links of the web (http, https) and
    // of mail (mailto) leave the application, to the desktop.
    void OpenURL(const String8& link) override;
    void GetFrames(std::vector<Frame*>& frames) override;
    void ShowHelp() override;
    void AfterNewGame() override;
    void LanguageChanged(int previousLanguage) override;
    // Opens the library and matching tabs when missing, loads the library and starts a new
    // preparation of its games (the previous one is cancelled first). Serves the
    // annotators as well.
    bool PrepareLibrary() override;
    // The preparation's workers stop before any tree goes away.
    void ForgetNode(Node* node) override;
    // A current tab that goes is current no more.
    void ForgetTab(GamesTab* tab) override;

    // ----- FusekiLibrarySource -----
    const GamesArray* LibraryGames() override;
    GameGroup* MatchingGroup() override;
    CgLibMatcher* LibMatcher() const { return m_libMatcher.get(); }

    // Where links of the application's own scheme go: the application's link handler,
    // which reads them as data. Without one they open nothing.
    using LinkHandler = std::function<void(const std::string& link)>;
    void SetLinkHandler(LinkHandler handler) { m_linkHandler = std::move(handler); }
    bool HasLinkHandler() const { return static_cast<bool>(m_linkHandler); }

    // The tab whose position the application shows; nothing calls it on this platform. It
    // is forgotten when the tab is deleted.
    void SetCurrentTab(GamesTab* tab);
    GamesTab* CurrentTab() const { return m_currentTab; }

private:
    // After a search into the matching tab: its first game at the matched move when the
    // tab shows none of the games found.
    void ShowFirstMatchLater(GamesTab* matching);

    String8 m_text1;
    String8 m_text2;
    VevAdFrameList m_frameList;
    GamesTab* m_currentTab = nullptr;  // not owned
    LinkHandler m_linkHandler;
    std::unique_ptr<CgLibMatcher> m_libMatcher;
};

// The help page the help command opens.
extern const char* const kHelpPageAddress;
