#pragma once
// GamesTab: the model behind one document window: the games list, the game played
// through on the tab's own board, the modes and flags that commands read, and the tab
// type that selects the special behaviour of library, matching and problem tabs.
//
// The tab owns its files (a FileGroup on the global file store), the games list and
// players list over them (a GameGroup), the active and the named game filters, the
// search state of the find commands and the layout of the window's panes, which it
// writes to and reads from the settings as one "tab" element.

#include <cstdint>
#include <memory>

#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/collection/file_group.h"
#include "core/collection/game_group.h"
#include "core/collection/kv_game_filter.h"
#include "core/collection/player_filter.h"
#include "core/engine/game_contest.h"
#include "core/record/games_array.h"
#include "core/view/colors.h"

class Annotator;
class FileStore;
class GamesTabObserver;
class Node;
class Territory;
class UserInterface;
class XMLFileWriter;
class XMLReader;
struct FindScope;
struct FindSpec;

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

// The library search regions run from 0 (the whole board) to 11 (the bottom half).
constexpr int kLastJosekiRegion = 11;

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
// The mouse mode whose click turns a block dead or alive (DS).
constexpr int kMouseDeadStones = 10;

class GamesTab {
public:
    // The interface is the default user interface at the time of construction; the
    // files live in the store, which must outlive the tab.
    // keepsPosition: on removal from the registry the tab deselects its game and
    // remembers the node first (false only for the matching tab).
    GamesTab(int tabType, FileStore* store, bool keepsPosition);
    // On the global file store.
    GamesTab(int tabType, bool keepsPosition);
    GamesTab(const GamesTab&) = delete;
    GamesTab& operator=(const GamesTab&) = delete;
    virtual ~GamesTab();

    // ----- Virtual operations -----
    // Reads one child element of "tab"; true only for a "file" element.
    virtual bool ReadPanes(XMLReader& reader);
    // Reads the "tab" element the reader stands on (its "type" already chose the tab).
    virtual void ReadSettings(XMLReader& reader);
    // Saves the modified files, lets every node go and unloads the files; true.
    virtual bool SaveAndCloseFiles();
    // True: the tab keeps its own file list and position in the settings.
    virtual bool SavesFileList(bool arg) const { return arg; }
    // Re-applies the list's filter and rebuilds the players list.
    virtual void UpdateGamesList();
    // The tab's refresh after a command moved the current node: the side to move plays,
    // the auto replay follows, the watermark switch and the focus are set. True.
    virtual bool AfterNodeChanged();
    // Marks the current game's file modified (or saved) and tells the interface.
    virtual void SetDirty(bool changed);
    // False without a current node; true for a game of no file; else the file's flag.
    virtual bool IsDirty() const;
    // A time the clock kept on a node (the record's TakeClockKeptNode) changed that
    // node's file: it is marked modified and the interface is told.
    void MarkClockTimeKept();
    // Before a save: what the side to move has spent so far while the clock runs is kept
    // on the current node, its file marked, so that the file holds it.
    void KeepClockTime();
    // Forgets the analysis node.
    virtual void GameRemoving();
    // ----- Panes -----
    uint64_t PaneMask() const { return (m_paneFlags | DefaultPaneMask()) & AllowedPaneMask(); }
    virtual uint64_t DefaultPaneMask() const { return 0x20000004607ULL; }
    virtual uint64_t AllowedPaneMask() const { return kAllPanes; }
    virtual void LayoutPanes(uint64_t changedBits);
    virtual void FocusPane(int pane);
    virtual bool IsPaneFocused(int pane);
    // Writes the "tab" element with its panes, filters and files.
    virtual void WriteSettings(XMLFileWriter& writer);
    // Settings of a subclass inside "tab", after the panes; none here.
    virtual void WriteExtraSettings(XMLFileWriter& writer) { (void)writer; }
    virtual bool HasFixedFiles() const { return m_tabType == kTabHelp; }
    virtual bool CanDeleteGame(int index) const { (void)index; return true; }
    // Default named filters of the special tabs; none here.
    virtual void AddDefaultFilters() {}
    virtual int CurrentProblemStatus() const { return 0; }
    virtual int ProblemStatus(const Node* node) const { (void)node; return 0; }
    // ----- Problem mode hooks: problem tabs judge and mark; a plain tab does nothing -----
    // Only a solving tab judges and marks (games_tab_problems.cpp).
    // After a user move: solved marks CH, wrong marks HO.
    virtual void MarkProblemResult(bool feedback);
    // HO on the current game when it carries no mark yet.
    virtual void AddHotspotMark(bool feedback);
    // Problem tabs solve; every other tab answers false and ignores SetSolving.
    virtual bool IsSolving() const;
    virtual void SetSolving(bool on);
    // Opens the files a tab of this type opens by itself: the help files (types 8 and
    // 9) when the group has none.
    virtual void OpenDefaultFiles();
    // Makes a filter text the list's active filter, read as data; false when the text
    // names no filter and the filter was left as it was.
    virtual bool SetFilterFromText(const String8& text);
    // A named filter whose name is a default filter's name in the previous language
    // takes that name in the current language.
    virtual void TranslateFilterNames(int previousLanguage);

    // ----- Files, filters and position -----
    FileGroup& Files() { return *m_fileGroup; }
    GameGroup& Group() { return *m_gameGroup; }
    KvGameFilter& ActiveFilter() { return *m_activeFilter; }
    KvPlayerFilter& PlayerFilterOf() { return *m_playerFilter; }
    const OwnerListOf<KvGameFilter>& NamedFilters() const { return m_namedFilters; }
    // Null for an index outside the list.
    KvGameFilter* NamedFilter(int index) const;
    // Keeps the named filters in step with the active one: the entry with an equal tree
    // or name is removed (remove, or an active filter without name), renamed, or a
    // copy of the active filter is appended when there is none.
    void StoreNamedFilter(bool remove);
    // Deselects, reopens the files and selects the remembered node, or the target of the
    // list's first game; true.
    bool ReselectAfterLoad();
    // Loads the group's files and restores the saved position; false for the types
    // whose files are not the tab's (7 and above 11).
    bool OpenFilesAndPosition(bool refresh);
    const String8& PositionText() const { return m_positionText; }
    // The games count: the list's when the files are loaded, else the stored one.
    int NumberOfGames();
    // The title of a tab type in the language (0: the current language).
    static void TitleText(int tabType, String8& out, int language);
    // Loads the moves of the listed games kept in index files, in list order (limit:
    // skip games whose first moves already hold more than 79 moves).
    void LoadStoredMoves(bool limit);
    // When the current node's game is not among the visible games, the first visible
    // game becomes current, or no game when none is visible.
    void KeepCurrentGameVisible();
    // The list remembers the record's current node.
    void RememberCurrentNode();
    Node* RememberedNode() const { return m_gameGroup->rememberedNode; }
    void ForgetRememberedNode() { m_gameGroup->rememberedNode = nullptr; }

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
    // Writes the territory's score as V and its marks on the current node, in mode 3.
    Node* ShowAnalysis(const Territory& territory);
    // The timed territory search on the tab's board, stones added to the areas.
    void AnalyzePosition(Territory& territory);
    // Only in mode 3: the previous mode, the node's territory removed and its V restored.
    void LeaveAnalysisMode();
    // A game in play ended by passes: mode 3 on its scoring node, the score counted from
    // the territory shown as V, and clicks on stones mark them dead or alive.
    void EnterGameEndScoring();
    // Done: a scoring in mode 3 ends with its marks and V kept; the game is replayed.
    void FinishScoring();
    Node* AnalysisNode() const { return m_analysisNode; }
    void RefreshBoard();
    int MarkupStyle() const { return m_markupStyle; }
    void SetMarkupMode(int value);
    // Guess mode's markup without a mode change; answers whether it changed anything.
    bool SetGuessMode(bool on);
    bool AutoMarkup() const { return m_autoMarkup; }
    bool AlternateMarkup() const { return m_alternateMarkup; }
    int SavedMarkup() const { return m_savedMarkup; }
    // ----- Problem mode (games_tab_problems.cpp) -----
    // The colour that answers in the current problem: the opponent of the colour to play
    // at a start node below the root or with setup, else the colour chosen on entering
    // solve mode; 1 without a current node.
    int ProgramColor() const;
    void MarkProblemSolved(Node* node);
    // HO on the node's root when it carries neither mark.
    void AddHotspotMark(Node* node);
    // Removes CH and HO; the root becomes the list's entry again.
    void ResetProblem(Node* node, int indexHint);
    // Over the visible games: roots with CH or HO, and those with HO. Menus ask this on
    // every opening: the counts are kept until the list or some game's information
    // changes.
    void CountAttemptedProblems(int& attempted, int& failed) const;
    // The games list changed: the kept counts are stale.
    void ForgetProblemCounts() { m_problemCounts.valid = false; }
    // The last timer step: the program's answer in solve mode, then its judgement.
    void PlayComputerReplyIfDue();
    // Visible games whose root carries no CH; currentIndex (when asked) receives the
    // current game's place among the visible games, -1 when it is not one of them.
    void UnsolvedGameIndices(List& out, int* currentIndex = nullptr) const;
    // Among the games whose DI text equals the text: all of them, those with CH or HO,
    // and those with HO.
    void CountProblemsOfDifficulty(const String8& difficulty, int& all, int& attempted, int& failed) const;
    // ----- Deleting games (games_tab_problems.cpp) -----
    // The games at the list indices go from their files; games of no file leave the list.
    virtual void DeleteGames(const List& indices);
    // The "delete" setting: ask before deleting games.
    bool ConfirmsDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool on) { m_confirmDelete = on; }
    // The roots a waiting delete question is about.
    ListOf<Node>& PendingDeletion() { return m_pendingDeletion; }
    // ----- Timer (games_tab_timer.cpp) -----
    // The document's periodic call: at most one step per 100 ms.
    virtual void OnTimer();
    void AutoReplayStep(uint64_t now);
    void ConvertLabelsIfPending();
    void StartAutoReplay(bool solution);
    void SetAutoReplaySpeed(int speed);
    void ShortenAutoReplayWait();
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

    // ----- Players, clocks and games -----
    // Whether the named player is to move now in a running game that is not over;
    // colour is then the side to move.
    bool ComputerShouldMove(const String8& name, int& color);
    // The number (0 to 9) of the user's GTP engine whose name is the player of the side
    // to move, in a running game that is not over.
    bool EngineKindToMove(int& engine, int& color);
    // The same for a running game that is over: the engine asked to score it.
    bool EngineKindForScoring(int& engine, int& color);
    // The program or an engine of the list plays one of the colours.
    bool IsProgramPlayer(int colorBits);
    void SetPlayer(int color, int kind, const String8& name);
    int PlayerKind(int color) const { return m_record->GetPlayerKind(color); }
    void SetClockFromPreset(int color, int mainMinutes, int overtimeMoves, int overtimeMinutes);
    // A new game from the new-game settings (even: two humans on 19 lines); its node.
    Node* StartNewGame(bool even);
    // The clock says the colour's time ran out: the player is told, and with lose-on-time
    // the game ends, lost on time.
    void ClockRanOut(int color);
    // The record's periodic clock update, with what a clock that runs out brings.
    void UpdateClock();
    // After a resignation: counts the finished game once for the user's level.
    bool RecordFinishedGame();
    // A game that already has a winner is never counted.
    void NoteFinishedGame(Node* node);
    Node* LastCountedGame() const { return m_lastCountedGame; }

    // ----- Search state of the find commands -----
    // Takes the criteria over (may be null); a text search for a number up to 500 sets
    // the move number target instead.
    void SetSearchCriteria(FindSpec& spec, Annotator* criteria, const FindScope& scope);
    void UpdateSearchCriteria();
    void ClearMoveTarget();
    bool FindNext(Node* start, Annotator* criteria, const FindScope& scope, bool backwards);
    Annotator* SearchCriteria() const { return m_searchCriteria.get(); }
    int MoveNumberTarget() const { return m_moveNumberTarget; }
    const String8& MovePathText() const { return m_movePathText; }
    int FindPropertyId() const { return m_findPropertyId; }
    const String8& FindText() const { return m_findText; }

    // ----- Flags the user interface reads and clears -----
    bool AutoReplayOn() const { return m_autoReplayOn; }
    void SetAutoReplayOn(bool on) { m_autoReplayOn = on; }
    void StopAutoReplay();
    // Milliseconds between two replay steps: the solution's or the replay speed's.
    int AutoReplayDelay() const;
    uint64_t NextReplayStep() const { return m_nextReplayStep; }
    int ReplaySpeed() const { return m_replaySpeed; }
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
    void SetColor(KvColor color) { m_color = color; }
    bool Portrait() const { return m_portrait; }
    void SetPortrait(bool on) { m_portrait = on; }
    bool CenterNavigation() const { return m_centerNav; }
    void SetCenterNavigation(bool on) { m_centerNav = on; }
    // The tree pane's compression and icon size.
    bool TreeCompress() const { return m_treeCompress; }
    void SetTreeCompress(bool on) { m_treeCompress = on; }
    int TreeIconSize() const { return m_treeSize; }
    void SetTreeIconSize(int size) { m_treeSize = size; }
    // The region the library search covers in library mode (contest mode 6): the value of
    // the library command last chosen, 2 (the area of the last move) at first; saved.
    int Match() const { return m_match; }
    void SetMatch(int match) { m_match = match; }
    GamesArray& Games() { return m_gameGroup->games; }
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
    String8 m_positionText;
    int m_numberOfGames = -1;
    int m_gamesWidth = 0;
    int m_bookWidth = 600;
    bool m_portrait = false;
    bool m_centerNav = true;
    bool m_treeCompress = false;
    int m_treeSize = 0;
    uint64_t m_nextReplayStep = 0;
    int m_replaySpeed = 1;
    Node* m_lastCountedGame = nullptr;
    int m_findPropertyId = 0;
    String8 m_findText;
    String8 m_movePathText;
    int m_moveNumberTarget = -1;
    // Declared in the order they are built; destroyed the other way round.
    std::unique_ptr<FileGroup> m_fileGroup;
    std::unique_ptr<GameGroup> m_gameGroup;  // the games list: the trees belong to their files
    std::unique_ptr<KvPlayerFilter> m_playerFilter;
    std::unique_ptr<KvGameFilter> m_activeFilter;
    OwnerListOf<KvGameFilter> m_namedFilters;
    uint64_t m_lastTick = 0;
    bool m_inTimerStep = false;  // a question asked inside a step must not start another
    bool m_confirmDelete = true;
    ListOf<Node> m_pendingDeletion;  // compared with, never followed
    struct ProblemCounts {
        bool valid = false;
        uint64_t infoChanges = 0;  // GameInfoChangeScope::ChangeCount when counted
        int visible = 0;
        int attempted = 0;
        int failed = 0;
    };
    mutable ProblemCounts m_problemCounts;
    std::unique_ptr<GameContest> m_record;  // on m_board and the group's games
    std::unique_ptr<Annotator> m_searchCriteria;
    std::unique_ptr<GamesTabObserver> m_observer;  // goes first

private:
    void WritePane(XMLFileWriter& writer, int pane);
    void ReadPane(XMLReader& reader);
};

// The colour of a tab type when the settings give none.
KvColor DefaultTabColor(int tabType);
// The name of a pane bit (0 to 41) or, from 34 on, of tab type n - 34; empty when none.
const char* PaneOrTabName(int entry);
// The settings name of a tab type; empty for type 11 and unknown types.
const char* TabTypeName(int tabType);
