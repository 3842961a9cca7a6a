#pragma once
// Games between one of our engines and GNU Go over GTP. The engine is reached through
// MatchEngine, so any engine of ours can play: it is told each move and asked for its
// own. Every move is checked on the game's own GoBoard (an illegal move of ours ends the
// game as a fault), and GNU Go's final_score scores the finished game.

#include <memory>
#include <string>
#include <vector>

#include "core/board/point.h"

class GtpProcess;

// What an engine tells about one of its moves.
struct EngineMoveStats {
    int playouts = 0;
};

class MatchEngine {
public:
    virtual ~MatchEngine() = default;
    virtual std::string Name() const = 0;
    // A new game on an empty board: Chinese rules, no handicap.
    virtual void NewGame(int size, double komi) = 0;
    // A move of either colour (a point, or 382 for a pass) that stands in the game.
    virtual void Play(StoneColor color, Point p) = 0;
    // The engine's move for the colour: a point, 382 pass or 385 resign. It is not
    // played yet; Play follows when it stands.
    virtual Point GenMove(StoneColor color, EngineMoveStats& stats) = 0;
};

// The built-in Monte Carlo engine with a fixed playout budget per move, through the
// timed entry's steps (resignation when the option allows it, pass re-check).
std::unique_ptr<MatchEngine> MakeMonteCarloMatchEngine(int playoutsPerMove);

struct MatchGameResult {
    bool finished = false;     // two passes in a row or a resignation
    bool ourMoveIllegal = false;
    std::string fault;         // what went wrong, empty when nothing did
    bool gnuGoTimedOut = false;  // GNU Go said nothing in time: a fault, not a result
    StoneColor winner = 0;     // 0 for a draw or when unscored
    std::string score;         // GNU Go's final_score, or "B+R"/"W+R"
    int moves = 0;             // moves of both players, passes included
    int ourMoves = 0;
    double ourSeconds = 0;
    long ourPlayouts = 0;
    std::string record;        // the moves as GTP vertices
};

// "gnugo --mode gtp --level L --chinese-rules --seed S", launched without a shell.
std::vector<std::string> GnuGoArguments(int level, int seed);

// Plays one game on an empty board; our engine has ourColor. Ends after two passes in
// a row, a resignation or maxMoves moves.
MatchGameResult PlayMatchGame(MatchEngine& ours, GtpProcess& gnugo, int size, double komi, StoneColor ourColor,
                              int maxMoves);

// How a game counts for our engine: only a game that was scored is a win or a loss; GNU
// Go's time-outs and other faults are counted apart.
enum class MatchOutcome { kWin, kLoss, kTimeOut, kFault };
MatchOutcome OutcomeOf(const MatchGameResult& result, StoneColor ourColor);
const char* OutcomeName(MatchOutcome outcome);

// The 95% Wilson score interval of a win rate.
void WilsonInterval(int wins, int games, double& low, double& high);
