#pragma once
// DocumentComputerPlay: what a document does for its three engine controllers (Black,
// White, hints), without any widget. It answers their questions about the games tab's
// contest (position, clock, whose turn, which engine), decides whether an answer still
// fits the position (same hash with the same colour to play) and applies it, writes a
// final score a GTP engine reports, and forwards the activity-indicator requests to the
// main view once there is one.
//
// Engine answers are checked before they touch the game: a move must be legal on the
// board and for the colour to play, a score text must read "B+n", "W+n" or "0", and a
// dead-stone list is read as GTP vertices on the board, anything else skipped. An engine
// whose move is refused is asked once more; refused again, its colour goes back to the
// user with the clock stopped, so that the game never waits for a move that cannot come.
// An engine that failed (ended, broke the protocol, ran out of time) gives its colour
// back at once. Either way the time the engine spent stays charged to its colour, on the
// clock and in the record.
//
// An engine is asked for a score only when the game ended by passes and has no result yet.
// Its answer comes later, while the window counts, and one rule holds for it, so that the
// count on the screen is always the result Done writes: an answer that comes before the
// player has changed the marking, at the position it was asked for, with the engine's list
// of dead stones (an empty list is a list), marks exactly those stones, and the count of the
// game's rules over that marking is shown (Done writes it); the engine's own score is only
// told when it differs. A score without a list changes no marking: the count stays as
// marked, and the bar tells the engine's figure beside it. Once the player has changed the
// marking, left the position, resumed play or chosen Done, the answer can no longer be used:
// the request ends at once (the engine let go, the bar no longer says that it is asked), and
// the bar says why when the marking changed. An engine that gives no score is told in the
// bar. Two checks decide, both where the node or the mode changes and where the answer
// comes: the position (the count's node, or before the count opens the position asked
// about) and the marking (the count's, as it was when the count opened).
//
// Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/point_set.h"
#include "core/engine/cg_computer_play.h"

class GameContest;
class GamesTab;
class GoBoard;

// The part of the main view that shows that an engine is thinking, or what became of the
// score of a finished game it is asked for.
class ActivityIndicatorView {
public:
    virtual ~ActivityIndicatorView() = default;
    virtual void StartActivityIndicatorFor(int color) = 0;
    virtual void StopActivityIndicators() = 0;
    // The text in the place of the colour's clock; an empty text or colour 0: none.
    virtual void ShowScoreStatusFor(int color, const String8& text) {
        (void)color;
        (void)text;
    }
};

// Makes one controller of a document; the application's makes the one with a GTP connection.
using ComputerPlayMaker = std::function<std::unique_ptr<CgComputerPlay>(
    CgComputerPlayDelegate* delegate, int player, MainThreadPoster* poster, const OperationQueueMaker& makeQueue)>;

class DocumentComputerPlay : public CgComputerPlayDelegate {
public:
    // The contest is the games tab's record, on its board; tabType selects the special
    // behaviour of library (2) and problem tabs (1, 6). With the tab, engine moves are
    // played as commands, as the user's are, and every change marks the file modified.
    DocumentComputerPlay(GameContest* contest, int tabType, GamesTab* tab = nullptr);
    ~DocumentComputerPlay() override;

    // Makes the three controllers (players 1, 2 and 0) over the poster and the queues;
    // without a maker they are plain CgComputerPlay.
    void CreateControllers(MainThreadPoster* poster, const OperationQueueMaker& makeQueue,
                           const ComputerPlayMaker& make = {});
    // Takes over a controller made elsewhere (a test's or one with a GTP connection).
    void SetController(int player, std::unique_ptr<CgComputerPlay> controller);
    CgComputerPlay* Controller(int player) const;
    // After every change of the node: the node and the contest mode to all three.
    void SetNode();
    // The same with the node and the mode the games tab shows. When who plays changed
    // since the last call (a colour given to the program, the clock started or stopped),
    // the controllers look again even at the same node and mode.
    void SetNode(Node* node, int mode);
    // On close: Black, White and the hint controller are cancelled and awaited.
    void CancelAllAndWait();
    // Until the application has started, no engine is asked to act.
    void SetStarted(bool started) { m_started = started; }
    // The main view, when it exists; a pending indicator request goes to it at once.
    void SetMainView(ActivityIndicatorView* view);
    // What an engine's resignation does: the document's tab resigns for the colour to
    // play. Without one the move and the result are written here.
    void SetResignAction(std::function<void()> resign) { m_resign = std::move(resign); }

    // ----- Answers to the controllers -----
    long BoardSize() override;
    int CurrentPlayer() override;
    bool ShouldGenerateComputerMove(const char* engineName, int& color) override;
    bool ShouldGenerateGTPMove(int& slot, int& color) override;
    bool ShouldScoreGTP(int& slot, int& color) override;
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override;
    const KvTimeRecord* TimeRecord() override;

    // ----- Results from the controllers -----
    // Dropped without a move, without a contest, or when the position's hash (with the
    // colour to play) differs from the answer's.
    void AfterComputingMove(const CgMoveForPosition* result, bool isHint) override;
    // The engine's answer under the rule above: its dead stones (the stones of the board it
    // lists) become the count's marking, and the count's regions and score follow. An
    // empty score, or one that reads as no score, is an engine that gave none. An answer
    // to no request, or to one dropped, changes nothing. Without a tab (no window counts)
    // the count is written as the result at once.
    void SetFinalScore(const EngineScore& answer) override;
    void StartActivityIndicatorFor(int color) override;
    void StopActivityIndicators() override;
    void StartScoreRequestIndicatorFor(int color) override;
    void StopScoreRequestIndicator() override;

    // ----- The document's own steps -----
    // words: what the engine said for the move, shown if it is refused (the built-in
    // engines say nothing; their move is written out).
    void HandleComputedMove(GoMove move, bool isHint, const String8& words = String8());
    void ClearComputingMove() {}
    // False without asking when no score is wanted (a resignation, a result written).
    bool GetScoreFromGTP(int color);
    void ComputeHint();
    // The hint controller thinks for the milliseconds and its next answer is played as
    // the move of the side to move (not in problem tabs, which answer from the problem).
    void PlayOneMove(int milliseconds);
    bool OneMovePending() const { return m_oneMovePending; }
    int PendingIndicator() const { return m_playerToStartActivityIndicatorFor; }

private:
    // After each change of node or mode: a score asked for that can no longer be used is
    // dropped with its engine, and what the bar says of it goes.
    void CheckScoreRequest(Node* node, int mode);
    // The marking of the count at the node: its dead stones and both territories.
    struct Marking {
        PointSet dead, black, white;
        bool operator==(const Marking&) const = default;
    };
    static Marking MarkingAt(Node* node);
    struct ScoreRequest;
    // The position check: the node is the count's the request was asked into, or, before
    // the count opens, of the game and the position asked about.
    bool AtAskedPosition(const ScoreRequest& asked, Node* node) const;
    // The marking check: the count's marking is as it was when the count opened (true
    // before it opens). Asked only once the position check has passed: the count's node is
    // then the current one.
    static bool MarkingKept(const ScoreRequest& asked);
    // The engine's dead stones (none given: the marking as it stands) become the marking at
    // the node; the count's regions and score follow. The count, in sixteenths of a point
    // for Black.
    int MarkEngineDeadStones(Node* node, const PointSet* dead);
    // The bar's text for the colour's engine; empty: none.
    void ShowScoreStatus(int color, const String8& text);
    // The name of the player to move when a game is being played with the clock running
    // and is not over (or, with ended, is over).
    bool PlayerToMoveName(bool ended, String8& name, int& color);
    // The game ended by passes and has no result yet: an engine may be asked to count it.
    bool ScoreWanted() const;
    // The tab's own count of the finished game is open.
    bool CountOpen() const;
    // An answer that cannot be played (the engine's words given): the colour's engine is
    // asked again, then the colour is the user's; other answers are only reported.
    void RefuseEngineAnswer(const String8& answer, bool isHint);
    // An engine that failed: its colour is the user's at once, with the clock stopped and
    // one message naming the engine and what happened; a hint's failure is only reported.
    void EngineFailed(const String8& report, bool reportOnly);
    // A message over the tab's window, or for the application without a tab.
    void PostNotice(int textId, const String8& text);
    // The engine's move on the tab's record.
    void PlayEngineMove(Point point, int color);
    // The hint mark at the point, through a mark command with a tab.
    void ShowHintMark(Point point);
    // The hint in a problem: the problem's own answer for the side to move.
    void ProblemHint();
    // The record holds a change the file must be saved for.
    void MarkChanged();

    GameContest* m_contest;  // not owned
    int m_tabType;
    GamesTab* m_tab;  // not owned; null without a tab
    // The player kinds of Black and White, the clock state and the colours the computer
    // was taken off, at the last SetNode.
    std::array<int, 5> m_players{};
    bool m_started = true;
    std::array<std::unique_ptr<CgComputerPlay>, 3> m_controllers;  // by player: hint, Black, White
    ActivityIndicatorView* m_mainView = nullptr;  // not owned
    int m_playerToStartActivityIndicatorFor = 0;
    std::function<void()> m_resign;
    bool m_oneMovePending = false;  // the next hint answer is played
    // The last refused answer: the colour asked, the position and how often in a row.
    struct Refusal {
        int color = 0;
        HashCode position;
        int count = 0;
    };
    Refusal m_refusal;
    // The score asked for: the engine's colour (0: none asked), the game and the position
    // it was asked about, and the node where the count opened on it with its marking then.
    struct ScoreRequest {
        int color = 0;
        Node* root = nullptr;
        HashCode position;
        Node* countNode = nullptr;
        Marking marking;
    };
    ScoreRequest m_scoreAsked;
    // What the bar says of the score, for the engine's colour (0: nothing), at the node of
    // the count; after the engine's dead stones were marked, the marking they made.
    int m_scoreStatusColor = 0;
    Node* m_scoreStatusNode = nullptr;
    std::optional<Marking> m_scoreStatusMarking;
};

// A built-in engine's move as an engine would say it: "C3", "pass", with the colour
// ("B C3") when it is not the colour to play.
String8 BuiltInEngineWords(GoMove move, int toPlay, int boardSize);
// Whether a score text is one an engine may give: "B+n", "W+n" (n a number) or "0".
bool IsAcceptableScoreText(const String8& text);
// The score of such a text in sixteenths of a point for Black.
int ScoreTextValue(const String8& text);
// The points of a dead-stone list: GTP vertices on a board of the size, separated by
// blanks and line breaks; any other token is skipped.
PointSet ParseDeadStoneList(const String8& text, int boardSize);
