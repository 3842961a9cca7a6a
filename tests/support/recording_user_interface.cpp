#include "support/recording_user_interface.h"

#include "core/settings/alert_queue.h"

std::string RecordingUserInterface::Name(const GamesTab* tab) const {
    if (tab == nullptr) return "-";
    auto it = tabNames.find(tab);
    return it != tabNames.end() ? it->second : "tab";
}

void RecordingUserInterface::Log(const std::string& name, const GamesTab* tab, const std::string& args) {
    std::string entry = name + "(" + Name(tab);
    if (!args.empty()) entry += "," + args;
    calls.push_back(entry + ")");
}

int RecordingUserInterface::CountOf(const std::string& name) const {
    int count = 0;
    for (const std::string& call : calls) {
        if (call.compare(0, name.size() + 1, name + "(") == 0) ++count;
    }
    return count;
}

FrameList* RecordingUserInterface::GetFrameList() {
    calls.push_back("GetFrameList()");
    return nullptr;
}

FrameList* RecordingUserInterface::GetMainFrameList() {
    calls.push_back("GetMainFrameList()");
    return nullptr;
}

GoBoardView* RecordingUserInterface::FrontBoardView() {
    calls.push_back("FrontBoardView()");
    return nullptr;
}

void RecordingUserInterface::WriteStatistics(GamesArray*, const String8& path) {
    calls.push_back("WriteStatistics(" + std::string(path.Text()) + ")");
}

void RecordingUserInterface::FileOpened(const String8& path) {
    calls.push_back("FileOpened(" + std::string(path.Text()) + ")");
}

bool RecordingUserInterface::OpenTabOfType(int tabType, TabCallback callback) {
    calls.push_back("OpenTabOfType(" + std::to_string(tabType) + ")");
    if (opensTabs) openCallbacks.push_back(std::move(callback));
    return opensTabs;
}

GamesTab* RecordingUserInterface::NewMatchingTab() {
    calls.push_back("NewMatchingTab()");
    return nullptr;
}

GamesArray* RecordingUserInterface::LibraryForKind(int kind, int tabType) {
    calls.push_back("LibraryForKind(" + std::to_string(kind) + "," + std::to_string(tabType) + ")");
    return nullptr;
}

void RecordingUserInterface::SetFullScreen(GamesTab* tab, bool on) { Log("SetFullScreen", tab, std::to_string(on)); }

bool RecordingUserInterface::IsFullScreen(GamesTab* tab) {
    Log("IsFullScreen", tab);
    return false;
}

void RecordingUserInterface::SetToolbarShown(GamesTab* tab, bool shown) {
    Log("SetToolbarShown", tab, std::to_string(shown));
}

bool RecordingUserInterface::IsToolbarShown(GamesTab* tab) {
    Log("IsToolbarShown", tab);
    return false;
}

void RecordingUserInterface::ComputeHint(GamesTab* tab) { Log("ComputeHint", tab); }

void RecordingUserInterface::PlayOneMove(GamesTab* tab, int milliseconds) {
    Log("PlayOneMove", tab, std::to_string(milliseconds));
}

int RecordingUserInterface::Ask(Frame*, const PendingAlert& alert) {
    calls.push_back("Ask(" + std::to_string(alert.textId) + ")");
    if (askAnswers.empty()) return 2;
    int answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
}

void RecordingUserInterface::PlaySound(int kind) {
    calls.push_back("PlaySound(" + std::to_string(kind) + ")");
    UserInterface::PlaySound(kind);
}

void RecordingUserInterface::ShowNode(GamesTab* tab, bool flag) { Log("ShowNode", tab, std::to_string(flag)); }

void RecordingUserInterface::MouseModeChanged(GamesTab* tab, int point, const String8& text, int flag) {
    Log("MouseModeChanged", tab, std::to_string(point) + "," + text.Text() + "," + std::to_string(flag));
}

bool RecordingUserInterface::OpenBoardWindow(GamesTab* tab, Node*) {
    Log("OpenBoardWindow", tab);
    return false;
}

void RecordingUserInterface::RefreshBoard(GamesTab* tab) { Log("RefreshBoard", tab); }

void RecordingUserInterface::RefreshLayout(GamesTab* tab) { Log("RefreshLayout", tab); }

void RecordingUserInterface::RefreshPane(GamesTab* tab, int pane, int flags) {
    Log("RefreshPane", tab, std::to_string(pane) + "," + std::to_string(flags));
}

void RecordingUserInterface::LayoutPanes(GamesTab* tab, uint64_t paneFlags) {
    Log("LayoutPanes", tab, std::to_string(paneFlags));
}

void RecordingUserInterface::FocusPane(GamesTab* tab, int pane) { Log("FocusPane", tab, std::to_string(pane)); }

bool RecordingUserInterface::IsPaneFocused(GamesTab* tab, int pane) {
    Log("IsPaneFocused", tab, std::to_string(pane));
    return false;
}

bool RecordingUserInterface::IsPaneVisible(GamesTab* tab, int pane) {
    Log("IsPaneVisible", tab, std::to_string(pane));
    return false;
}

void RecordingUserInterface::SetDocumentDirty(GamesTab* tab, bool dirty) {
    Log("SetDocumentDirty", tab, std::to_string(dirty));
}

bool RecordingUserInterface::SaveFile(GamesTab* tab, int fileIndex) {
    Log("SaveFile", tab, std::to_string(fileIndex));
    return false;
}

void RecordingUserInterface::AfterCommand() { calls.push_back("AfterCommand()"); }

void RecordingUserInterface::OpenURL(const String8& link) {
    calls.push_back("OpenURL(" + std::string(link.Text()) + ")");
}

void RecordingUserInterface::ShowHelp() { calls.push_back("ShowHelp()"); }

void RecordingUserInterface::SetClipboardText(const String8& text) {
    calls.push_back("SetClipboardText()");
    clipboard = text.Text();
}

bool RecordingUserInterface::GetClipboardText(String8& text) {
    calls.push_back("GetClipboardText()");
    text.AssignText(clipboard.c_str());
    return !clipboard.empty();
}

void RecordingUserInterface::AfterNewGame() { calls.push_back("AfterNewGame()"); }
