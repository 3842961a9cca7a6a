// A whole timed game through the document's path, against real GNU Go output: GNU Go 3.8
// plays itself at level 1 first; then both colours are a GTP engine named "GNU Go" whose
// operations replay that game's moves (thinking 100 ms each, cancellable) through the
// engine controllers, the document's callbacks and the game contest, under main time 2 s
// and overtime of 5 moves in 5 s. The recording GNU Go scores the final position for the
// document. The saved record is then loaded into a fresh GNU Go, which must agree on the
// colour to play and on the result.

#include <chrono>
#include <fstream>
#include <thread>

#include "support/gtp_process.h"
#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/engine/cg_computer_play.h"
#include "core/command/document_computer_play.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "engine/contest_fixture.h"
#include "platform/pumped_main_queue.h"
#include "support/temp_folder.h"

namespace {

const char* kGnuGo = "/usr/games/gnugo";

// The recording hooks with the real monotonic clock: the game runs in real time.
class RealClockHooks : public RecordingSystemHooks {
public:
    uint64_t GetMilliseconds() override {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
                            .count());
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

struct RecordedGame {
    std::vector<GoMove> moves;
    GtpProcess* scorer = nullptr;  // the engine that played it, at its final position
};

// Answers the recorded move that follows the snapshot's moves.
class ReplayOperation : public CgEngineOperation {
public:
    ReplayOperation(const GoBoardParamAndMoves& snapshot, MainThreadPoster* poster,
                    std::weak_ptr<CgComputerPlay*> delegate, const RecordedGame* game)
        : CgEngineOperation(snapshot, poster, std::move(delegate)), m_game(game) {}
    void Main() override {
        if (IsCancelled() || !m_paramAndMoves) return;
        std::unique_ptr<GoBoard> board = GoBoard::NewFromParamAndMoves(*m_paramAndMoves);
        const size_t index = size_t(m_paramAndMoves->moveCount);
        GoMove move(kNullPoint, board->toPlay);
        if (index < m_game->moves.size()) move = m_game->moves[index];
        for (int ms = 0; ms < 100 && !IsCancelled(); ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        HandBack(CgMoveForPosition(move, PositionHash(*board)));
        m_paramAndMoves.reset();
    }

private:
    const RecordedGame* m_game;
};

// A controller whose GTP engine is the scripted replay.
class ScriptedGtpPlay : public CgComputerPlay {
public:
    ScriptedGtpPlay(CgComputerPlayDelegate* delegate, int player, MainThreadPoster* poster, const RecordedGame* game)
        : CgComputerPlay(delegate, player, poster, OperationQueue::Make), m_game(game) {}
    bool CreateGTPConnectionForEngine(int slot) override {
        m_currentEngine = slot;
        return true;
    }
    void StartComputingGTPMoveInTime(const KvTimeRecord*) override {
        m_isComputing = true;
        std::unique_ptr<GoBoardParamAndMoves> snapshot = Snapshot();
        StartOperation(std::make_shared<ReplayOperation>(*snapshot, Poster(), Token(), m_game));
    }
    bool CanGetScore() override {
        GtpProcess::Response score = m_game->scorer->Ask("final_score");
        GtpProcess::Response dead = m_game->scorer->Ask("final_status_list dead");
        if (!score.ok) return false;
        CgComputerPlayDelegate* document = Delegate();
        // Asked as the GTP controller asks it: the document hears of the request first.
        document->StartScoreRequestIndicatorFor(ThisPlayer());
        EngineScore answer;
        answer.score = String8(score.text.c_str());
        if (dead.ok) answer.dead = String8(dead.text.c_str());
        Poster()->PerformOnMainThread([document, answer] { document->SetFinalScore(answer); });
        return true;
    }

private:
    const RecordedGame* m_game;
};

// GNU Go against itself on 9 lines until two passes in a row; false when it resigned.
bool RecordSelfPlay(GtpProcess& gnugo, RecordedGame& game) {
    for (const char* command : {"boardsize 9", "clear_board", "komi 6.5"}) {
        if (!gnugo.Ask(command).ok) return false;
    }
    int passes = 0;
    for (int color = 1; passes < 2 && game.moves.size() < 200; color ^= 3) {
        GtpProcess::Response answer = gnugo.Ask(color == 1 ? "genmove b" : "genmove w");
        if (!answer.ok) return false;
        String8 vertex(answer.text.c_str());
        int pos = 0;
        Point p = Point(vertex.ParsePoint(pos, 9, true, true));
        if (p == kResign || p == kNullPoint) return false;
        passes = p == kPass ? passes + 1 : 0;
        game.moves.emplace_back(p, color);
    }
    game.scorer = &gnugo;
    return passes == 2;
}

using ContestGnuGoTest = ContestTestOf<RealClockHooks>;

TEST_F(ContestGnuGoTest, ATimedGameThroughTheDocumentAgreesWithGnuGo) {
    GtpProcess recorder({kGnuGo, "--mode", "gtp", "--level", "1", "--seed", "7"});
    ASSERT_TRUE(recorder.IsRunning());
    RecordedGame game;
    ASSERT_TRUE(RecordSelfPlay(recorder, game));

    SetGTPEngine(0, String8("GNU Go"), String8(kGnuGo), String8("--mode gtp --level 1"));
    SetIntOption(kOptComputerMayResign, 0);
    Node* root = Load("(;SZ[9]KM[6.5]RU[Japanese]TM[2]OM[5]OP[5]PB[GNU Go]PW[GNU Go])");
    contest->clock.SetTimeLeft(root, 1, 2000);
    contest->clock.SetTimeLeft(root, 2, 2000);
    contest->SetContestMode(1);
    contest->SetClockRunning(true);

    PumpedMainQueue mainQueue;
    DocumentComputerPlay play(contest.get(), 0);
    play.SetController(1, std::make_unique<ScriptedGtpPlay>(&play, 1, &mainQueue, &game));
    play.SetController(2, std::make_unique<ScriptedGtpPlay>(&play, 2, &mainQueue, &game));
    play.SetController(0, std::make_unique<CgComputerPlay>(&play, 0, &mainQueue, OperationQueue::Make));
    play.SetNode();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    String8 result;
    while (!root->GetText(kIdRE, result) && std::chrono::steady_clock::now() < end) {
        int wait = contest->MSecUntilClockEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(wait < 5 ? wait : 5));
        Node* before = contest->CurrentNode();
        mainQueue.Pump();
        contest->UpdateClock();
        if (contest->CurrentNode() != before) play.SetNode();
    }
    play.CancelAllAndWait();
    ASSERT_FALSE(result.IsEmpty()) << "the game did not end";
    EXPECT_EQ(contest->clock.GetClockState(), 0);

    // The moves as played, and the clock's marks on them.
    std::vector<GoMove> played;
    std::vector<int> blackTimes, blackPeriods;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        if (!node->HasMove()) continue;
        played.push_back(node->Move());
        if (node->Move().GetPlayer() != 1) continue;
        if (node->HasProperty(kIdBL)) blackTimes.push_back(node->GetInt(kIdBL));
        if (node->HasProperty(kIdOB)) blackPeriods.push_back(node->GetInt(kIdOB));
    }
    ASSERT_EQ(played.size(), game.moves.size());
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], game.moves[i]) << "move " << i;
    ASSERT_GE(blackTimes.size(), 3u);
    EXPECT_LT(blackTimes[1], blackTimes[0]) << "main time falls";
    bool restarted = false;
    for (size_t i = 1; i < blackPeriods.size(); ++i) {
        if (blackPeriods[i - 1] == 1 && blackPeriods[i] == 5) restarted = true;
        if (blackPeriods[i - 1] > 1) {
            EXPECT_EQ(blackPeriods[i], blackPeriods[i - 1] - 1) << "counts down";
        }
    }
    EXPECT_TRUE(restarted) << "an overtime period restarted after its fifth move";

    TempFolder folder;
    const std::string path = folder.Write("game.sgf", record_test::WriteText(root));
    GtpProcess fresh({kGnuGo, "--mode", "gtp", "--level", "1"});
    GtpProcess::Response loaded = fresh.Ask("loadsgf " + path);
    ASSERT_TRUE(loaded.ok) << loaded.text;
    EXPECT_EQ(loaded.text, played.back().GetPlayer() == 1 ? "white" : "black");
    GtpProcess::Response score = fresh.Ask("final_score");
    ASSERT_TRUE(score.ok);
    EXPECT_EQ(std::string(result.Text()), score.text);
}

}  // namespace
