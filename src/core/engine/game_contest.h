#pragma once
// GameContest: the game record of a games tab, which also runs a game being played: the
// player objects of the colours the computer plays, the games in play, the contest mode
// the tab mirrors into it, starting and stopping the clock, the territory handed in with
// a pass, and the result written when a game ends while the clock runs.
//
// Main thread only. The engines themselves are driven by the document's controllers,
// which read the contest mode, the clock and the colour to move.

#include <memory>
#include <vector>

#include "core/base/bw_array.h"
#include "core/base/list_of.h"
#include "core/board/territory.h"
#include "core/record/game_record.h"

class Player;

class GameContest : public GameRecord {
public:
    GameContest(GoBoard* playBoard, GamesArray* gamesArray);
    ~GameContest() override;

    // ----- The record's operations the contest replaces -----
    // dropPlayers: every player is stopped and deleted before the load.
    void LoadGames(const ListOf<Node>& roots, bool dropPlayers, bool keepGames) override;
    // The record's AddMove, then the new node becomes current; a pass keeps a territory
    // handed in with it. When the game ends while the clock runs, the clock stops and,
    // unless it ended by resignation, a scoring node follows with the result.
    Node* AddMove(CodedMove move, bool lookThrough, SearchStatistics* statistics, Territory* territory,
                  bool* created) override;
    bool RunGameAnnotator(Annotator& annotator, ViewData* context) override;
    // Tells the games array's observers the current node while tracking.
    void NotifyCurrentNode() override;

    // ----- Players -----
    // The old player of the colour is stopped and deleted; a new one (owned from now)
    // takes the display mode and the observers hear the current node.
    void SetPlayer(int color, Player* player);
    int GetPlayerKind(int color) const;
    Player* GetPlayer(int color) const { return color >= 0 && color <= 2 ? m_players[color] : nullptr; }
    void SwapPlayers();
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    int DisplayMode() const { return m_displayMode; }
    void StopAndDeletePlayers();
    void StopAndDeletePlayer(int color);

    // ----- Modes and games in play -----
    int GetContestMode() const { return m_contestMode; }
    void SetContestMode(int mode) { m_contestMode = mode; }
    // Answers whether the root was not listed before; a value other than 0 is kept on the
    // root as the in-play mark, 0 removes it.
    bool AddGameInPlay(Node* root, int value);
    // Drops the node's game from the list and the mark from its root; when it was listed,
    // all players go, and the colours they played stay the computer's in that game.
    // Answers whether it was listed.
    bool RemoveGameInPlay(Node* node);
    const ListOf<Node>& GamesInPlay() const { return m_gamesInPlay; }

    // ----- Clock -----
    // While the clock waits for a game's first move, starting it takes effect only when
    // the computer is to move; any stop ends the wait. Stopping a running clock keeps
    // what the side to move spent on the current node (as KeepClockTime), so that moves
    // played while the clock stands, going back and forth, saving or starting the clock
    // again never give it back.
    void SetClockRunning(bool run);
    // The clock of a new game waits for its first move (or for the computer's turn).
    void AwaitFirstMove(Node* root) { m_clockAwaitsRoot = root; }
    bool ClockAwaitsFirstMove() const { return m_clockAwaitsRoot != nullptr; }
    // Whether the colour to move is the computer's: a player of its own, or a GTP engine
    // named as the game's player.
    bool ComputerToMove() const;
    void StopClock() { SetClockRunning(false); }
    // StopClock; answers whether the current node holds a time kept and not yet taken
    // (TakeClockKeptNode), which it takes.
    bool StopClockKeepingTime();
    // Stops the clock of a game that has just ended, keeping nothing: its last move
    // holds the times.
    void StopClockAtGameEnd();
    // While the clock runs, charges the side to move up to now and keeps its time left on
    // the current node where that differs from what the node gives; answers whether the
    // node changed. A clock that does not run keeps nothing: every time stays as read.
    bool KeepClockTime();
    // Periodic: stops a clock whose game is over, else charges the side to move. Answers
    // the colour whose time ran out at this charge, or at an earlier one not yet told (the
    // time shown charges the clock too); 0 when none did. A clock that stops for it (loss
    // on time) keeps that colour's time on the current node.
    int UpdateClock();
    // Milliseconds until the clock's next event (a period starts, or time runs out), at
    // most kClockTickMSec; the periodic work should call UpdateClock that soon.
    int MSecUntilClockEvent() const;
    static constexpr int kClockTickMSec = 50;
    // With the clock running and the game not over, the player of the colour to move is
    // told its turn and its name goes into the game when PB/PW is missing.
    bool ConsultPlayerToMove();
    bool IsContestActive() const;
    // Whether the clock runs and the colour to move has a player.
    bool IsPlayerToMoveActive() const;

    // ----- Moves -----
    // A colour the computer controls is refused while the clock runs (or is interrupted),
    // or waits for the game's first move, in contest mode 1, and so is any colour out of
    // turn while such a game is played against the computer; otherwise the move's legality
    // decides (skipped on request).
    bool CanPlayMove(int point, int color, bool skipLegality);
    // A game against the computer is being played: contest mode 1, the clock running,
    // interrupted or waiting for this game's first move, and a colour is the computer's.
    bool ComputerGameRunning() const;
    // In such a game, whether the user's move is kept off the game: a colour out of turn
    // or the computer's, or a move from the father (a variation). Legality is not asked.
    bool RefusesUserMove(int color, bool fromFather) const;
    // Whether the computer plays the colour in the game shown, a game played against it in
    // this window: running or not (paused, ended by passes and not yet counted, shown at an
    // earlier move), and also once it has left play with its result written (resigned,
    // counted, lost on time) or adjourned. A colour given back to the user is the user's.
    bool ComputerHoldsColorInGameShown(int color) const;
    // Play goes on at the current position of a game that passes ended and that has no
    // result yet (Resume Play from its count): there they end it no more, until the next
    // move. Nothing at a resignation or once the result is written.
    void GoOnAfterEnd();
    // The game at the current position has ended, by passes or a resignation, and play was
    // not resumed there.
    bool PlayEnded() const;
    // A refused move is still added unless refuseIllegal; answers whether a node resulted.
    bool PlayMoveIfAllowed(int point, int color, bool skipLegality, bool lookThrough, SearchStatistics* extra,
                           bool refuseIllegal);
    // Scores from the territory of the current node, writes V there and RE on the game
    // (an RE already present stays unless forced).
    void RecordResult(bool force);

    // ----- Who plays -----
    // Whether the computer plays the colour in the current game: a player of its own, or,
    // in a game being played, an engine named as the colour's player; not once it was
    // switched off for this game.
    bool IsComputerPlaying(int color) const;
    // Takes the computer off the colour for the current game (or gives it back): the
    // engines then leave the colour to the user, whatever the game names.
    void SetComputerOff(int color, bool off);
    bool ComputerSwitchedOff(int color) const;

    // ----- Constant answers of this system -----
    bool GetComputerMove(bool& flag, int& point) const;
    int GetContestState() const { return 4; }
    void OnNewGame(Node*) {}

    const Territory* KeptTerritory() const { return m_keptTerritory.get(); }

private:
    bool IsControlled(int color) const;
    // Contest mode 1 with the clock running, interrupted or waiting for this game's first
    // move.
    bool PlayingWithClock() const;
    // The colour may not move now in the game in play (legality aside).
    bool TurnRefuses(int color) const;

    ZBWArray<Player*> m_players;
    int m_displayMode = 0;
    bool m_unusedFlag = false;
    std::unique_ptr<Territory> m_keptTerritory;
    ListOf<Node> m_gamesInPlay;
    int m_contestMode = 2;
    Node* m_clockAwaitsRoot = nullptr;  // compared with, never followed
    int m_computerOffColors = 0;         // colour bits, for the game below
    Node* m_computerOffRoot = nullptr;   // compared with, never followed
    // The games that left play with the colours the computer played in them (bits). A game
    // listed in play again, or games loaded in place of the window's, drop out.
    struct LeftComputerGame {
        const Node* root;  // compared with, never followed
        int colors;
    };
    std::vector<LeftComputerGame> m_leftComputerGames;
    Node* m_goesOnAfterEnd = nullptr;  // compared with, never followed
};
