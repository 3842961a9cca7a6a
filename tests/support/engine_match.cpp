/*
 * Plays and scores matches between our engine and GNU Go. PlayMatchGame keeps three positions in
 * step: the engine's, GNU Go's, and a board of its own that checks each move before it is passed
 * on. Its result is then classed by OutcomeOf, and WilsonInterval turns win counts into a range
 * for the win rate.
 */
#include "support/engine_match.h"

#include <chrono>
#include <cmath>

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/engine/mc_search.h"
#include "support/gtp_process.h"

namespace {

const char* const kGnuGo = "/usr/games/gnugo";

const char* ColorName(StoneColor color) { return color == kBlack ? "black" : "white"; }

std::string Vertex(Point p, int size) {
    if (p == kPass) return "pass";
    if (p == kResign) return "resign";
    String8 text;
    PointToText(p, text, size);
    return text.Text();
}

// Pass and resign are matched in lower case, so PASS works too; ParsePoint gets the text as
// received. The cast matters because std::tolower is undefined for negative char values. The
// caller treats kNullPoint as an unusable answer.
Point ParseVertex(const std::string& text, int size) {
    String8 lower;
    for (char ch : text) lower.AppendChar(char(std::tolower(static_cast<unsigned char>(ch))));
    if (lower.EqualsText("pass")) return kPass;
    if (lower.EqualsText("resign")) return kResign;
    String8 upper(text.c_str());
    return ParsePoint(upper, size, nullptr, true, false);
}

// Used for both the engine's board and the checking board, so they judge moves by the same rules.
// Komi is set after SetRules, so the caller's value stands.
GoBoardParam ChineseParam(int size, double komi) {
    GoBoardParam param;
    param.boardSize = size;
    param.SetRules(Rules::chinese);
    param.komi = komi;
    return param;
}

// There is no board until NewGame is called, so it must come before Play and GenMove. Each call
// replaces the board, which lets one engine play several games.
class MonteCarloMatchEngine : public MatchEngine {
public:
    explicit MonteCarloMatchEngine(int playouts) : m_playouts(playouts) {}
    std::string Name() const override { return "kovaldi-mc"; }
    void NewGame(int size, double komi) override { m_board = std::make_unique<GoBoard>(ChineseParam(size, komi)); }
    void Play(StoneColor color, Point p) override { m_board->Play(p, color); }
    Point GenMove(StoneColor color, EngineMoveStats& stats) override {
        // The search takes no colour argument; it has only the board to learn it from.
        m_board->SetToPlay(color);
        MonteCarloMoveInfo info;
        // The budget decides, not the clock: an hour is never reached.
        const int move = MonteCarloMove(*m_board, m_playouts, 3600 * 1000, nullptr, nullptr, &info);
        stats.playouts = info.playouts;
        // Keeps the low ten bits, 0 to 1023, which leaves 382 for a pass and 385 for resignation
        // intact.
        return move & 0x3FF;
    }

private:
    int m_playouts;
    std::unique_ptr<GoBoard> m_board;
};

}  // namespace

std::unique_ptr<MatchEngine> MakeMonteCarloMatchEngine(int playoutsPerMove) {
    return std::make_unique<MonteCarloMatchEngine>(playoutsPerMove);
}

std::vector<std::string> GnuGoArguments(int level, int seed) {
    return {kGnuGo, "--mode", "gtp", "--level", std::to_string(level), "--chinese-rules", "--seed",
            std::to_string(seed)};
}

MatchGameResult PlayMatchGame(MatchEngine& ours, GtpProcess& gnugo, int size, double komi, StoneColor ourColor,
                              int maxMoves) {
    MatchGameResult r;
    std::vector<GtpProcess::Response> answers;
    char komiText[32];
    std::snprintf(komiText, sizeof komiText, "%.1f", komi);
    if (!gnugo.Ask({"boardsize " + std::to_string(size), "clear_board", std::string("komi ") + komiText}, answers)) {
        r.fault = "GNU Go did not start the game";
        return r;
    }
    ours.NewGame(size, komi);
    GoBoard game(ChineseParam(size, komi));
    StoneColor color = kBlack;
    int passesInRow = 0;
    while (r.moves < maxMoves) {
        Point p = kNullPoint;
        if (color == ourColor) {
            EngineMoveStats stats;
            // Only GenMove is timed, and the steady clock is not affected by changes to the system
            // time.
            const auto started = std::chrono::steady_clock::now();
            p = ours.GenMove(color, stats);
            r.ourSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            r.ourPlayouts += stats.playouts;
            ++r.ourMoves;
            // Resignation is exempt because it is never played on a board; a pass does go through
            // IsLegal.
            if (p != kResign && !game.IsLegal(p, color)) {
                r.ourMoveIllegal = true;
                r.fault = "our move " + Vertex(p, size) + " is illegal";
                r.record += " " + Vertex(p, size) + "?";
                return r;
            }
        } else {
            // In GTP, genmove also plays the move on GNU Go's own board, so only our moves are
            // sent with play below.
            const GtpProcess::Response answer = gnugo.Ask(std::string("genmove ") + ColorName(color));
            if (!answer.ok) {
                r.gnuGoTimedOut = gnugo.TimedOut();
                r.fault = r.gnuGoTimedOut ? "GNU Go did not answer genmove in time" : "GNU Go did not answer genmove";
                return r;
            }
            p = ParseVertex(answer.text, size);
            // The null check comes first so that an unreadable answer never reaches IsLegal.
            if (p != kResign && (p == kNullPoint || !game.IsLegal(p, color))) {
                r.fault = "GNU Go's move " + answer.text + " does not stand on our board";
                return r;
            }
        }
        // Recorded before the resignation test, so a resignation also appears in the record and
        // counts as a move.
        r.record += std::string(color == kBlack ? " B " : " W ") + Vertex(p, size);
        ++r.moves;
        if (p == kResign) {
            r.finished = true;
            r.winner = Opponent(color);
            r.score = r.winner == kBlack ? "B+R" : "W+R";
            return r;
        }
        game.Play(p, color);
        if (color == ourColor) {
            if (!gnugo.Ask(std::string("play ") + ColorName(color) + " " + Vertex(p, size)).ok) {
                r.fault = "GNU Go refused our move " + Vertex(p, size);
                return r;
            }
        }
        // Our engine is told of both colours' moves, its own included, because GenMove does not
        // play them.
        ours.Play(color, p);
        // Any other move resets the count: pass, move, pass gives 1, 0, 1, and the game goes on.
        passesInRow = p == kPass ? passesInRow + 1 : 0;
        if (passesInRow == 2) {
            r.finished = true;
            break;
        }
        color = Opponent(color);
    }
    // Reached after two passes or when maxMoves runs out; in the second case finished stays false.
    const GtpProcess::Response score = gnugo.Ask("final_score");
    r.score = score.ok ? score.text : "?";
    // The first letter names the winner: W+3.5 means White. A score of 0 or the question mark
    // leaves winner at 0.
    if (!r.score.empty() && r.score[0] == 'B') r.winner = kBlack;
    if (!r.score.empty() && r.score[0] == 'W') r.winner = kWhite;
    return r;
}

MatchOutcome OutcomeOf(const MatchGameResult& result, StoneColor ourColor) {
    // Tested first because a time-out also fills in fault and would otherwise be classed as
    // kFault.
    if (result.gnuGoTimedOut) return MatchOutcome::kTimeOut;
    if (!result.fault.empty()) return MatchOutcome::kFault;
    return result.winner == ourColor ? MatchOutcome::kWin : MatchOutcome::kLoss;
}

const char* OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::kWin: return "win";
        case MatchOutcome::kLoss: return "loss";
        case MatchOutcome::kTimeOut: return "time-out";
        case MatchOutcome::kFault: return "fault";
    }
    return "?";
}

void WilsonInterval(int wins, int games, double& low, double& high) {
    // Without games the rate could be anything, so the whole range is returned and the division by
    // zero avoided.
    if (games == 0) {
        low = 0;
        high = 1;
        return;
    }
    const double z = 1.959963984540054;
    const double n = games;
    const double p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    // For 5 wins in 10 games the centre is 0.5 and half about 0.263, giving roughly 0.237 to
    // 0.763. Even 10 wins in 10 keep a real width, about 0.722 to 1.
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    low = centre - half;
    high = centre + half;
}
