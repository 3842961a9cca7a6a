#pragma once
// GamesTab: the model behind one document window: the games list, the game played
// through on the tab's own board, the modes and flags that commands read, and the tab
// type that selects the special behaviour of library, matching and problem tabs.
//
// This is the part of the tab that the user interface and the command layer rely on:
// its interface, board, record and games array, the auto-replay and solve-mode flags,
// the mouse modes the factory reads, and the hooks the interface calls (refreshing the
// list, keeping the current game visible, remembering the current node). Panes,
// settings, files and filters, navigation, play and the timer extend this class.

#include <cstdint>

#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"

class Node;
class String8;
class UserInterface;

// Tab types.
constexpr int kTabGames = 0;
constexpr int kTabProblems = 1;
constexpr int kTabLibrary = 2;
constexpr int kTabMatching = 3;
constexpr int kTabServer = 4;
constexpr int kTabTourney = 5;
constexpr int kTabTutorial = 6;
constexpr int kTabAnnotated = 7;
constexpr int kTabHelp = 8;
constexpr int kTabLumerix = 9;
constexpr int kTabMyProblems = 10;
constexpr int kTabUnnamed = 11;

// Contest modes of a tab and its record.
constexpr int kModeNone = 0;
constexpr int kModePlaying = 1;   // a game in play; solve mode in problem tabs
constexpr int kModeReplaying = 2;
constexpr int kModeAnalysis = 3;
constexpr int kModeGuessing = 4;
constexpr int kModeEditing = 5;
constexpr int kModeJoseki = 6;

class GamesTab {
public:
    // The interface is the default user interface at the time of construction.
    // keepsPosition: on removal from the registry the tab deselects its game and
    // remembers the node first (false only for the matching tab).
    GamesTab(int tabType, bool keepsPosition);
    GamesTab(const GamesTab&) = delete;
    GamesTab& operator=(const GamesTab&) = delete;
    virtual ~GamesTab();

    // ----- Virtual operations -----
    // Re-applies the list's filter (and rebuilds the players list once there is one).
    virtual void UpdateGamesList();
    // Problem tabs solve; every other tab answers false and ignores SetSolving.
    virtual bool IsSolving() const;
    virtual void SetSolving(bool on);
    // Opens the files a tab of this type opens by itself; none here.
    virtual void OpenDefaultFiles();
    // Makes a filter text the list's active filter, read as data; false when the text
    // names no filter and the filter was left as it was. No filter parser is installed
    // in a plain tab, so it answers false.
    virtual bool SetFilterFromText(const String8& text);
    // Tells the tab that the user-interface language changed, so that the default
    // filter names follow it; a plain tab has none.
    virtual void TranslateFilterNames(int previousLanguage);

    // ----- Games and position -----
    // Loads the group's files and restores the saved position; true when done.
    bool OpenFilesAndPosition(bool refresh);
    // Loads the moves of the games kept in index files (limit: skip games whose first
    // moves are already held); a list without index files has nothing to load.
    void LoadStoredMoves(bool limit);
    // When the current node's game is not among the visible games, the first visible
    // game becomes current, or no game when none is visible.
    void KeepCurrentGameVisible();
    // The list remembers the record's current node.
    void RememberCurrentNode();
    Node* RememberedNode() const { return m_rememberedNode; }
    void ForgetRememberedNode() { m_rememberedNode = nullptr; }

    // ----- Modes -----
    int ContestMode() const { return m_contestMode; }
    // Stores the mode; problem tabs switch solve mode with modes 1 and 2. Answers the mode.
    int SetContestMode(int mode, bool quiet);
    // Play modes 0 and 1 follow the side to move.
    int MouseMode() const;
    int MarkerMode() const { return m_markerMode; }
    // The library search mode the tab returns to in library mode (contest mode 6).
    int JosekiMode() const { return m_josekiMode; }
    void SetJosekiMode(int mode) { m_josekiMode = mode; }
    int AreaMode() const { return m_areaMode; }

    // ----- Flags the user interface reads and clears -----
    bool AutoReplayOn() const { return m_autoReplayOn; }
    void SetAutoReplayOn(bool on) { m_autoReplayOn = on; }
    bool SolutionReplay() const { return m_solutionReplay; }
    void SetSolutionReplay(bool on) { m_solutionReplay = on; }
    // Set while the user steps through the tree in solve mode; the program then plays
    // no answer moves.
    bool& BrowsingInSolveMode() { return m_browsingInSolveMode; }

    // ----- Parts -----
    UserInterface* Interface() const { return m_interface; }
    GoBoard& Board() { return m_board; }
    int TabType() const { return m_tabType; }
    bool KeepsPosition() const { return m_keepsPosition; }
    GameRecord& Record() { return *m_record; }
    GamesArray& Games() { return m_games; }
    // The platform document that shows the tab; opaque to the core.
    void* Document() const { return m_document; }
    void SetDocument(void* document) { m_document = document; }

protected:
    UserInterface* m_interface;  // not owned
    GoBoard m_board;
    int m_tabType;
    bool m_keepsPosition;
    int m_mouseMode = 0;
    int m_markerMode;
    int m_areaMode;
    int m_contestMode = kModeReplaying;
    int m_josekiMode = 0;
    bool m_autoReplayOn = false;
    bool m_browsingInSolveMode = false;
    bool m_solutionReplay = false;
    void* m_document = nullptr;
    // The games of the list; the trees belong to their files, not to the list.
    GamesArray m_games{false};
    Node* m_rememberedNode = nullptr;
    std::unique_ptr<GameRecord> m_record;  // on m_board and m_games; goes first
};
