#pragma once
// A user interface that records every platform call, as "Name(tab,args)", and answers
// Ask from a script. Tabs show in the log under the names given in tabNames ("tab" when
// unnamed, "-" for none). The platform-neutral operations keep the base behaviour;
// PlaySound is logged and then runs the base sound rule.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/command/user_interface.h"

class RecordingUserInterface : public UserInterface {
public:
    explicit RecordingUserInterface(KvGlobalData* globalData) : UserInterface(globalData) {}

    FrameList* GetFrameList() override;
    FrameList* GetMainFrameList() override;
    GoBoardView* FrontBoardView() override;
    void WriteStatistics(GamesArray* games, const String8& path) override;
    void FileOpened(const String8& path) override;
    bool OpenTabOfType(int tabType, TabCallback callback) override;
    GamesTab* NewMatchingTab() override;
    GamesArray* LibraryForKind(int kind, int tabType) override;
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
    bool OpenBoardWindow(GamesTab* tab, Node* node) override;
    void RefreshBoard(GamesTab* tab) override;
    void RefreshLayout(GamesTab* tab) override;
    void RefreshPane(GamesTab* tab, int pane, int flags) override;
    void LayoutPanes(GamesTab* tab, uint64_t paneFlags) override;
    void FocusPane(GamesTab* tab, int pane) override;
    bool IsPaneFocused(GamesTab* tab, int pane) override;
    bool IsPaneVisible(GamesTab* tab, int pane) override;
    void SetDocumentDirty(GamesTab* tab, bool dirty) override;
    bool SaveFile(GamesTab* tab, int fileIndex) override;
    void AfterCommand() override;
    void OpenURL(const String8& link) override;
    void ShowHelp() override;
    void SetClipboardText(const String8& text) override;
    bool GetClipboardText(String8& text) override;
    void AfterNewGame() override;

    // The calls of one name ("ShowNode" matches "ShowNode(tab,0)").
    int CountOf(const std::string& name) const;
    // Empties the log.
    void Clear() { calls.clear(); }

    std::vector<std::string> calls;
    std::map<const GamesTab*, std::string> tabNames;
    // Answers of Ask, first first; 2 once the script is used up.
    std::deque<int> askAnswers;
    // What OpenTabOfType answers, and the callbacks it was given, for the test to run.
    bool opensTabs = true;
    std::vector<TabCallback> openCallbacks;
    std::string clipboard;

private:
    std::string Name(const GamesTab* tab) const;
    void Log(const std::string& name, const GamesTab* tab, const std::string& args = std::string());
};
