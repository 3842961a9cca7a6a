#pragma once
// UserInterface: the core's view of the application's windows. Commands, tabs and frames
// reach windows, panes, documents, the clipboard, sounds and links only through its
// virtual operations; the base class gives a harmless answer (nothing, false, 0 or null)
// for every platform operation and implements the platform-neutral ones: performing
// commands, the enable and check tests, command ids, sounds, alert answers, the special
// tabs and the player factories.
//
// The first interface constructed becomes the default user interface, which commands
// built without a tab use; it stops being the default when it is destroyed.
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"

class Command;
class Frame;
class FrameList;
class GamesArray;
class GamesTab;
class GoBoardView;
class KvGlobalData;
class Node;
class PlayerFactory;
struct PendingAlert;

// Sound kinds of PlaySound.
constexpr int kSoundRefused = 0;
constexpr int kSoundStone = 1;
constexpr int kSoundStoneRefusing = 2;
constexpr int kSoundStep = 3;
constexpr int kSoundPass = 4;
constexpr int kSoundCapture = 7;

// The files among the application's resources (ResourceFilePath).
constexpr int kResourceProblems = 1;
constexpr int kResourceLibrary = 2;
constexpr int kResourceTutorial = 6;
constexpr int kResourceJoseki = 7;
constexpr int kResourceCommented = 8;
constexpr int kResourceHelp = 9;
constexpr int kResourceLumerixHelp = 10;

class UserInterface {
public:
    using TabCallback = std::function<void(GamesTab*)>;

    explicit UserInterface(KvGlobalData* globalData);
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;
    // Deletes the player factories; clears the default pointer when it is this object.
    virtual ~UserInterface();

    // The first interface constructed and not yet destroyed; null when none.
    static UserInterface* Default();

    // ----- Virtual operations, in slot order -----
    virtual FrameList* GetFrameList();
    virtual FrameList* GetMainFrameList();
    // Tells the problems, library and matching tabs, where registered, in this order.
    virtual void LanguageChanged(int previousLanguage);
    virtual GoBoardView* FrontBoardView();
    virtual void WriteStatistics(GamesArray* games, const String8& path);
    // Enable test, auto replay and solve mode, Perform, list refresh, current game kept
    // visible, AfterCommand, UpdateViews; an exception is reported and answers false.
    virtual bool Perform(Command* command);
    virtual void FileOpened(const String8& path);
    virtual bool OpenTabOfType(int tabType, TabCallback callback);
    virtual GamesTab* NewMatchingTab();
    virtual GamesArray* LibraryForKind(int kind, int tabType);
    // The resources folder joined with the file of the number; false for an unknown
    // number, the path then holding the folder alone.
    virtual bool ResourceFilePath(int number, String8& path);
    // False without a library tab; otherwise the library tab loads its collection and
    // prepares its games for matching.
    virtual bool PrepareLibrary();
    // The games a computer player draws its openings from for the board size: null when
    // the option is off or for sizes up to 12 other than 9; the global games for 9 lines,
    // the library tab's games from 13 lines on (prepare: filled or loaded first).
    GamesArray* LibraryForPlayer(int boardSize, bool prepare);
    virtual void SetFullScreen(GamesTab* tab, bool on);
    virtual bool IsFullScreen(GamesTab* tab);
    virtual void SetToolbarShown(GamesTab* tab, bool shown);
    virtual bool IsToolbarShown(GamesTab* tab);
    // Called by the application shell when launching has finished.
    virtual void StartUp();
    virtual void ComputeHint(GamesTab* tab);
    // The program plays one move for the side to move, thinking for the milliseconds.
    virtual void PlayOneMove(GamesTab* tab, int milliseconds);
    // Puts an alert to the user; answers the button (2 here).
    virtual int Ask(Frame* frame, const PendingAlert& alert);
    // Kinds 0-2 and 4-8 need options 53 and 54, kind 3 needs 53 and 55, others never sound.
    virtual void PlaySound(int kind);
    virtual void ShowNode(GamesTab* tab, bool flag);
    virtual void MouseModeChanged(GamesTab* tab, int point, const String8& text, int flag);
    virtual bool OpenBoardWindow(GamesTab* tab, Node* node);
    virtual void RefreshBoard(GamesTab* tab);
    virtual void RefreshLayout(GamesTab* tab);
    virtual void RefreshPane(GamesTab* tab, int pane, int flags);
    virtual void LayoutPanes(GamesTab* tab, uint64_t paneFlags);
    virtual void FocusPane(GamesTab* tab, int pane);
    virtual bool IsPaneFocused(GamesTab* tab, int pane);
    virtual bool IsPaneVisible(GamesTab* tab, int pane);
    virtual void SetDocumentDirty(GamesTab* tab, bool dirty);
    virtual bool SaveFile(GamesTab* tab, int fileIndex);
    // After every command that Perform ran.
    virtual void AfterCommand();
    virtual void OpenURL(const String8& link);
    virtual void GetFrames(std::vector<Frame*>& frames);
    virtual void ShowHelp();
    virtual void SetClipboardText(const String8& text);
    virtual bool GetClipboardText(String8& text);
    virtual void AfterNewGame();
    // Before a game tree goes away (null: every tree): the library and matching tabs
    // forget every node they remember inside it; both pending lists are emptied.
    virtual void ForgetNode(Node* node);
    // Before a tab is deleted: nothing may keep it.
    virtual void ForgetTab(GamesTab* tab);

    // ----- Commands -----
    // The enable test: without kWorksWithoutGame a command needs a tab with a current
    // node; without kAsksEnabled it is then enabled. Uses no state of an interface.
    static bool IsEnabled(Command* command);
    // The check test: only with kAsksChecked, and the game test as for IsEnabled.
    static bool IsChecked(Command* command);
    // An id without a command posts alert 607 and answers false.
    bool PerformCommandId(int id, GamesTab* tab, bool alternate);
    // An id without a command counts as enabled and unchecked.
    bool IsCommandIdEnabled(int id, GamesTab* tab, bool alternate, bool* checked);
    // Only id 4073 has a title of its own: text 4073 when the tab's current node is
    // null or holds a move (or there is no tab), else text 3006.
    bool MenuTitleForCommand(int id, GamesTab* tab, String8& title);
    bool CommandTextForId(int id, GamesTab* tab, String8& text);
    void CommandName(Command* command, String8& name);
    void CommandText(Command* command, bool shortForm, String8& text);

    // ----- Alerts and language -----
    // Acts on the user's answer to a core alert, by the alert's message.
    void AlertEnded(const PendingAlert& alert, int answer);
    // Switches the interface language (0: the default language) and tells the special
    // tabs when it changed.
    void SetLanguage(int language, int defaultLanguage);
    int PreviousLanguage() const { return m_previousLanguage; }

    // ----- Tabs and links -----
    // "games": the library tab, "problems": the problems tab, opened when needed; the
    // callback gets the tab. Other names do nothing.
    void OpenNamedTab(const String8& name, TabCallback callback);
    // A link into the games of a tab ("games", "mygames" or "problems"): the filter text
    // (bounded, read as data) filters the list; with exactly one game left, the node of
    // the move number (1 to 500) on its main line. Null otherwise.
    Node* OpenGameReference(GamesTab* tab, const String8& name, const String8& filterText, const String8& moveText);

    // ----- Player factories -----
    // Takes the factory over; factories are asked in the order they were added.
    void AddPlayerFactory(std::unique_ptr<PlayerFactory> factory);
    // The application's factories, in the order they are asked: a plain PlayerFactory,
    // then the program's own.
    void AddProgramPlayerFactories();
    const std::vector<std::unique_ptr<PlayerFactory>>& PlayerFactories() const { return m_playerFactories; }
    bool PlayerNameForKind(int kind, bool listedKindsOnly, String8& name);
    // 0 when no factory knows the name.
    int PlayerKindForName(const String8& name);

    // ----- Pending moves -----
    void ClearPendingMoves();
    void SetPendingMoves(int moveNumber, bool flag, const List& moves);
    int PendingMoveNumber() const { return m_pendingMoveNumber; }
    bool PendingFlag() const { return m_pendingFlag; }
    const List& PendingMoves() const { return m_pendingMoves; }
    const List& SecondPendingMoves() const { return m_secondPendingMoves; }

    KvGlobalData* GlobalData() const { return m_globalData; }
    bool HasStarted() const { return m_started; }

private:
    KvGlobalData* m_globalData;  // not owned
    int m_previousLanguage = 0;
    std::vector<std::unique_ptr<PlayerFactory>> m_playerFactories;
    int m_pendingMoveNumber = 0;
    bool m_pendingFlag = false;
    List m_pendingMoves;
    List m_secondPendingMoves;
    bool m_started = false;
};

// Acts on one message's answer (the alert's tab and value are in the alert). Families
// of commands register the answers that perform their commands.
using AlertAnswer = void (*)(UserInterface& ui, const PendingAlert& alert, int answer);
// Replaces the action of a message; answers the previous one (null when none).
AlertAnswer SetAlertAnswer(int textId, AlertAnswer action);

// Performs the command through the interface, which validates and refreshes, or on its
// own where a command runs without one (tests, nested commands of a headless tab).
bool PerformThrough(UserInterface* ui, Command& command);
