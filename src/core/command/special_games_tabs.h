#pragma once
// The tabs of the special documents: the professional game library, the games a
// position search found in it, and problem collections (also the tutorial and the other
// problem-like types) with solve mode and the history of visited problems.

#include <memory>

#include "core/base/list_of.h"
#include "core/command/games_tab.h"

class LibraryObserver;

class LibraryGamesTab : public GamesTab {
public:
    LibraryGamesTab();
    bool SavesFileList(bool arg) const override { return !arg; }
    bool HasFixedFiles() const override { return true; }
    // The library's collection among the resources, always.
    void OpenDefaultFiles() override;
    // Exactly the six default filters of the library.
    void AddDefaultFilters() override;
};

class MatchingGamesTab : public GamesTab {
public:
    MatchingGamesTab();
    ~MatchingGamesTab() override;
    // Watches the library tab's games once there is a library tab.
    void AttachLibraryObserver(GamesTab* libraryTab);
    LibraryObserver* LibraryObserverOf() const { return m_libraryObserver.get(); }
    bool SavesFileList(bool) const override { return false; }
    // Adds the games list; never the files pane.
    uint64_t DefaultPaneMask() const override { return 0x20000004617ULL; }
    uint64_t AllowedPaneMask() const override { return 0x3fffffffff7ULL; }
    bool CanDeleteGame(int) const override { return false; }

private:
    std::unique_ptr<LibraryObserver> m_libraryObserver;
};

class ProblemGamesTab : public GamesTab {
public:
    explicit ProblemGamesTab(int tabType);
    ~ProblemGamesTab() override;

    bool SavesFileList(bool arg) const override { return !arg; }
    bool SaveAndCloseFiles() override;
    void GameRemoving() override;
    void UpdateGamesList() override;
    uint64_t DefaultPaneMask() const override { return 0x20001004607ULL; }
    // No navigate pane (12), no find pane (16).
    uint64_t AllowedPaneMask() const override { return 0x3fffffeefffULL; }
    bool HasFixedFiles() const override { return false; }
    // The tab type's collection among the resources, when the tab has no file.
    void OpenDefaultFiles() override;
    // The problem filters, unless filters were read from the settings.
    void AddDefaultFilters() override;
    int CurrentProblemStatus() const override { return ProblemStatus(m_record->CurrentNode()); }
    // The attempt's state at the node (GetProblemStatus): 0 none, 1 right so far, 2 solved,
    // 3 wrong.
    int ProblemStatus(const Node* node) const override;
    bool IsSolving() const override { return m_solving; }
    // Solve mode shows markup 2 and keeps the record's style to restore on leaving.
    void SetSolving(bool on) override;

    // ----- History of visited problems (roots), most recent first -----
    // Only problem collections (types 1 and 11) keep a history.
    void PushHistory(Node* root);
    bool HasHistory() const { return m_back.Count() >= 2; }
    // The previous problem; null, moving nothing, with fewer than two in the history.
    Node* PopHistory();
    bool HasForward() const { return !m_forward.IsEmpty(); }
    Node* PopForward();
    void ClearHistory();
    const ListOf<Node>& BackHistory() const { return m_back; }
    const ListOf<Node>& ForwardHistory() const { return m_forward; }

private:
    bool m_solving = true;
    ListOf<Node> m_back;
    ListOf<Node> m_forward;
};
