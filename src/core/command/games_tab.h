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

#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/engine/game_contest.h"
#include "core/record/games_array.h"
#include "core/view/colors.h"

class Node;
class UserInterface;

// Red, green, blue and alpha bytes, red lowest.
using KvColor = PackedColor;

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

// Pane bits with a fixed role.
constexpr int kPaneFiles = 3;
constexpr int kPaneGames = 4;
constexpr int kPanePlayers = 5;
constexpr int kPaneTree = 7;
constexpr int kPaneBoard = 14;
constexpr int kPaneComment = 15;
constexpr int kPaneCount = 42;
constexpr uint64_t kAllPanes = 0x3ffffffffffULL;

// The mouse mode that selects part of the board.
constexpr int kMouseSelectPartialBoard = 17;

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
    // The tab's refresh after a command moved the current node: the side to move plays,
    // the auto replay follows, the watermark switch and the focus are set. True.
    virtual bool AfterNodeChanged();
    // Marks the current game's file modified (or saved) and tells the interface.
    virtual void SetDirty(bool changed);
    // False without a current node; true for a game of no file; else the file's flag.
    virtual bool IsDirty() const;
    // Forgets the analysis node.
    virtual void GameRemoving();
    // ----- Panes -----
    uint64_t PaneMask() const { return (m_paneFlags | DefaultPaneMask()) & AllowedPaneMask(); }
    virtual uint64_t DefaultPaneMask() const { return 0x20000004607ULL; }
    virtual uint64_t AllowedPaneMask() const { return kAllPanes; }
    virtual void LayoutPanes(uint64_t changedBits);
    virtual void FocusPane(int pane);
    virtual bool IsPaneFocused(int pane);
    // True: the tab keeps its own file list and position in the settings.
    virtual bool SavesFileList(bool arg) const { return arg; }
    virtual bool HasFixedFiles() const { return m_tabType == kTabHelp; }
    virtual bool CanDeleteGame(int index) const { (void)index; return true; }
    // Default named filters of the special tabs; none here.
    virtual void AddDefaultFilters() {}
    virtual int CurrentProblemStatus() const { return 0; }
    virtual int ProblemStatus(const Node* node) const { (void)node; return 0; }
    // ----- Problem mode (problem_mode.cpp): only a solving tab judges and marks -----
    // After a user move: solved marks CH, wrong marks HO.
    virtual void MarkProblemResult(bool feedback);
    // HO on the current game when it carries no mark yet.
    virtual void AddHotspotMark(bool feedback);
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

    // ----- Navigation -----
    // Selects the node; a game in play that is left for an earlier node goes to
    // replaying (not in problem and tutorial tabs); the list remembers the node.
    Node* GoToNode(Node* node, bool refresh, int indexHint);
    // GoToNode's steps after the selection, for commands that select by other means.
    void CheckPlayMode();
    // Steps from the root along first sons to the move number, announcing once.
    void GoToMoveNumber(int number);

    // ----- Modes -----
    int ContestMode() const { return m_contestMode; }
    int PreviousMode() const { return m_previousMode; }
    int ShownContestMode() const { return m_shownModeOverride ? m_shownMode : m_contestMode; }
    // Mode changes with their side effects on the previous mode, the markup of guess
    // mode, the clock and solve mode; answers the mode (see the .cpp for joseki mode).
    int SetContestMode(int mode, bool quiet);
    void RestoreContestMode() { SetContestMode(m_previousMode, false); }
    // Analysis mode 3 on the current node, keeping its V to give back on leaving.
    void EnterAnalysisMode();
    // Only in mode 3: the previous mode, the node's territory removed and its V restored.
    void LeaveAnalysisMode();
    Node* AnalysisNode() const { return m_analysisNode; }
    void RefreshBoard();
    int MarkupStyle() const { return m_markupStyle; }
    void SetMarkupMode(int value);
    // Guess mode's markup without a mode change; answers whether it changed anything.
    bool SetGuessMode(bool on);
    bool AutoMarkup() const { return m_autoMarkup; }
    bool AlternateMarkup() const { return m_alternateMarkup; }
    int SavedMarkup() const { return m_savedMarkup; }
    // The colour that answers in the current problem: the opponent of the colour to play
    // at a start node below the root or with setup, else the colour chosen on entering
    // solve mode; 1 without a current node.
    int ProgramColor() const;
    void MarkProblemSolved(Node* node);
    void AddHotspotMarkOn(Node* node);
    // Removes CH and HO; the root becomes the list's entry again.
    void ResetProblem(Node* node, int indexHint);
    // Over the visible games: roots with CH or HO, and those with HO.
    void CountAttemptedProblems(int& attempted, int& failed) const;
    // The last timer step: the program's answer in solve mode, then its judgement.
    void PlayComputerReplyIfDue();
    // ----- Timer (games_tab_timer.cpp) -----
    // The document's periodic call: at most one step per 100 ms.
    virtual void OnTimer();
    void AutoReplayStep(uint64_t now);
    void ConvertLabelsIfPending();
    void StartAutoReplay(bool solution);
    void SetAutoReplaySpeed(int speed);
    void ShortenAutoReplayWait();
    int AutoReplaySpeed() const { return m_replaySpeed; }
    uint64_t NextReplayStep() const { return m_nextReplayStep; }
    // ----- Games in play and finished games (games_tab_play.cpp) -----
    // The colour's player name names the program or a configured GTP engine.
    bool IsProgramPlayer(int color);
    // Remembers the root of a game whose RE names a winner.
    void NoteFinishedGame(Node* root);
    Node* LastFinishedGame() const { return m_lastFinishedGame; }
    // Once per game: notes it and, with automatic new games on, updates the user's level.
    void RecordFinishedGame(Node* root);
    // Visible games whose root carries no CH.
    void UnsolvedGameIndices(List& out) const;
    // The games at the list indices leave the list; their trees stay with their files.
    virtual void DeleteGames(const List& indices);
    // The "delete" setting: ask before deleting games.
    bool ConfirmsDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool on) { m_confirmDelete = on; }
    // The roots a waiting delete question is about.
    ListOf<Node>& PendingDeletion() { return m_pendingDeletion; }
    // Play modes 0 and 1 follow the side to move.
    int MouseMode() const;
    void SetMouseMode(int mode);
    // The colour plays next on the current node; the mouse plays that colour's stones.
    void SetToPlay(int color);
    bool LabelsPending() const { return m_labelsPending; }
    void SetLabelsPending(bool on) { m_labelsPending = on; }
    // The last problem feedback (3: an illegal move); problem mode reads it.
    int ProblemFeedback() const { return m_problemFeedback; }
    void SetProblemFeedback(int state) { m_problemFeedback = state; }
    int MarkerMode() const { return m_markerMode; }
    int AreaMode() const { return m_areaMode; }

    // ----- Flags the user interface reads and clears -----
    bool AutoReplayOn() const { return m_autoReplayOn; }
    void SetAutoReplayOn(bool on) { m_autoReplayOn = on; }
    void StopAutoReplay();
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
    GameContest& Record() { return *m_record; }

    // ----- Pane flags -----
    uint64_t PaneFlags() const { return m_paneFlags; }
    uint64_t CollapsedPanes() const { return m_collapsedPanes; }
    // The mask with the bits set (on) or cleared; notify lays out the changed bits.
    void SetPaneFlags(uint64_t bits, bool on, bool notify);
    void ShowPanes(uint64_t bits, bool notify) { SetPaneFlags(bits, true, notify); }
    void HidePanes(uint64_t bits, bool notify) { SetPaneFlags(bits, false, notify); }
    uint64_t ReplacePaneFlags(uint64_t flags, bool notify);
    void ExpandPanes(uint64_t bits);
    void CollapsePanes(uint64_t bits);
    int PaneSize(int pane) const { return pane >= 0 && pane < kPaneCount ? m_paneSizes[pane] : 0; }

    // ----- Column and sort texts of the lists -----
    void SetColumnSpecs();
    const String8& GamesColumns() const { return m_gamesColumns; }
    const String8& PlayersColumns() const { return m_playersColumns; }
    const String8& FilesColumns() const { return m_filesColumns; }
    const String8& GamesSort() const { return m_gamesSort; }
    const String8& PlayersSort() const { return m_playersSort; }
    KvColor Color() const { return m_color; }
    bool ShowPlayers() const { return m_showPlayers; }
    void SetShowPlayers(bool on) { m_showPlayers = on; }
    int Match() const { return m_match; }
    GamesArray& Games() { return m_games; }
    // The platform document that shows the tab; opaque to the core.
    void* Document() const { return m_document; }
    void SetDocument(void* document) { m_document = document; }

protected:
    void InitPaneFlags();
    void InitPaneSizes();
    // Guess and solve mode show markup 2 and keep the record's style to restore.
    void SaveMarkupForSolving();

    UserInterface* m_interface;  // not owned
    GoBoard m_board;
    int m_tabType;
    bool m_keepsPosition;
    int m_mouseMode = 0;
    int m_markerMode;
    int m_areaMode;
    int m_contestMode = kModeReplaying;
    int m_previousMode = kModeReplaying;
    int m_shownMode = kModeReplaying;
    bool m_shownModeOverride = false;
    int m_markupStyle = 0;
    int m_savedMarkup = 0;
    bool m_autoMarkup = true;
    bool m_alternateMarkup = false;
    int m_programColor = 2;
    bool m_labelsPending = false;
    int m_problemFeedback = 0;
    Node* m_analysisNode = nullptr;
    bool m_analysisHadV = false;
    int m_analysisV = 0;
    uint64_t m_paneFlags = 0;
    uint64_t m_collapsedPanes = 0;
    int m_paneSizes[kPaneCount] = {};
    String8 m_gamesColumns;
    String8 m_playersColumns;
    String8 m_filesColumns;
    String8 m_gamesSort;
    String8 m_playersSort;
    String8 m_filesSort;
    KvColor m_color{};
    bool m_showPlayers = true;
    int m_match = 2;
    bool m_autoReplayOn = false;
    bool m_browsingInSolveMode = false;
    bool m_solutionReplay = false;
    void* m_document = nullptr;
    // The games of the list; the trees belong to their files, not to the list.
    GamesArray m_games{false};
    Node* m_rememberedNode = nullptr;
    Node* m_lastFinishedGame = nullptr;  // compared with, never followed
    bool m_confirmDelete = true;
    uint64_t m_lastTick = 0;
    uint64_t m_nextReplayStep = 0;
    int m_replaySpeed = 1;
    bool m_inTimerStep = false;  // a question asked inside a step must not start another
    ListOf<Node> m_pendingDeletion;  // compared with, never followed
    std::unique_ptr<GameContest> m_record;  // on m_board and m_games; goes first
};
