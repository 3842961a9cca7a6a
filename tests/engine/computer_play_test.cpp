/*
 * Tests the engine controllers and the document side that takes their answers. The first fixture
 * sets CgComputerPlay against a fake document whose log shows which calls were made and in what
 * order. The second runs DocumentComputerPlay on a real game contest and hands it answers
 * directly, then reads the resulting node, properties and alerts. Controllers search on a worker
 * and hand results to a main queue that runs only when a test pumps it, so each test chooses when
 * a result is taken.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/engine/cg_computer_play.h"
#include "core/command/document_computer_play.h"
#include "core/engine/player.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "engine/contest_fixture.h"
#include "platform/pumped_main_queue.h"

namespace {

// A document that answers from fields and logs what the controllers tell it.
class FakeDocument : public CgComputerPlayDelegate {
public:
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return toMove; }
    // Logs before it compares, so a refused engine leaves its "ask" line too. The colour is
    // written only together with true.
    bool ShouldGenerateComputerMove(const char* engineName, int& color) override {
        log.push_back(std::string("ask ") + engineName);
        if (engine != engineName) return false;
        color = toMove;
        return true;
    }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    // The snapshot is an empty board with toMove to play, whatever node the controller was given.
    // Positions therefore never influence these searches; only the colour does.
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        GoBoard board(ParamOfSize(9));
        board.SetToPlay(toMove);
        return std::make_unique<GoBoardParamAndMoves>(board);
    }
    // Copies the result, so tests can read it after the call has returned.
    void AfterComputingMove(const CgMoveForPosition* result, bool isHint) override {
        results.push_back(*result);
        log.push_back(isHint ? "hint" : "move");
    }
    void StartActivityIndicatorFor(int color) override { log.push_back("start " + std::to_string(color)); }
    void StopActivityIndicators() override { log.push_back("stop"); }
    const KvTimeRecord* TimeRecord() override { return nullptr; }
    void SetFinalScore(const EngineScore&) override {}

    int toMove = 1;
    std::string engine = "kovaldi";
    std::vector<std::string> log;
    std::vector<CgMoveForPosition> results;
};

// A search that answers at once.
int QuickSearch(GoBoard& board, int, Territory*, AbortController*) { return board.toPlay << 10 | MakePoint(4, 4); }

// A search that thinks until it is aborted.
int UntilAborted(GoBoard& board, int, Territory*, AbortController* abort) {
    while (!abort->IsAborted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The colour sits above ten bits of point: for Black this is 1 << 10 = 1024, combined with
    // kPass. QuickSearch packs its answer the same way.
    return board.toPlay << 10 | kPass;
}

class ComputerPlayTest : public ContestTest {
protected:
    // Player 1 is Black, 2 White and 0 the hint controller. The search is set before the
    // controller gets a node, because the first SetNode may already start it. The controller keeps
    // pointers to the fixture's members; as a local of the test it is destroyed before them.
    std::unique_ptr<CgComputerPlay> Make(int player, EngineMoveSearch search = QuickSearch) {
        auto controller = std::make_unique<CgComputerPlay>(&document, player, &mainQueue, OperationQueue::Make);
        controller->SetSearch(search);
        return controller;
    }
    FakeDocument document;
    PumpedMainQueue mainQueue;
};

TEST_F(ComputerPlayTest, SearchTimeGrowsWithTheBoard) {
    const std::pair<long, long> expected[] = {{9, 3500}, {10, 3500}, {11, 4375}, {13, 5250},
                                              {15, 5833}, {17, 6125}, {19, 7000}};
    for (auto [size, time] : expected) EXPECT_EQ(CgComputerPlay::TimeForBoardSize(3500, size), time) << size;
    // A second base time shows that the growth is a factor and not a fixed addition: 2000 doubles
    // to 4000, where adding 3500 would give 5500.
    EXPECT_EQ(CgComputerPlay::TimeForBoardSize(2000, 19), 4000);
}

TEST_F(ComputerPlayTest, OnlyTheColourToMoveComputesOncePerNodeAndMode) {
    Node* root = Load("(;SZ[9];B[cc];W[dd])");
    Node* a = root->FirstSon();
    auto black = Make(1);
    auto white = Make(2);
    auto hint = Make(0);
    // All three get the same node and mode, so only their player number can make them differ. The
    // fake has Black to move.
    for (CgComputerPlay* c : {black.get(), white.get(), hint.get()}) c->SetNode(a, 1, false);
    EXPECT_TRUE(black->IsComputing());
    EXPECT_FALSE(white->IsComputing());
    EXPECT_FALSE(hint->IsComputing()) << "hints are asked for, never started by a node";
    // The search ends on a worker, but its result reaches the document only while the main queue
    // is pumped. The limit makes a lost result fail the test instead of hanging it.
    ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 10000));
    EXPECT_EQ(document.results[0].move.GetPoint(), MakePoint(4, 4));
    EXPECT_EQ(document.results[0].move.GetPlayer(), 1);
    EXPECT_TRUE(black->IsComputing()) << "a result does not clear it";

    // Cleared before each step, so that the comparisons below see only the calls that step caused.
    document.log.clear();
    black->SetNode(a, 1, false);
    EXPECT_TRUE(document.log.empty()) << "same node and mode: nothing happens";
    // Not even an "ask" may appear: the controller has to turn back before it consults the
    // document.
    black->CheckComputerPlay();
    EXPECT_TRUE(document.log.empty()) << "computes once per node and mode";
    // The exact log also shows that in mode 2 no engine is asked for.
    black->SetNode(a, 2, false);
    EXPECT_FALSE(black->IsComputing());
    EXPECT_EQ(document.log, std::vector<std::string>{"stop"});
    document.log.clear();
    document.engine = "vurevivev";
    // A new node in mode 1 opens the way for another computation. Engines are tried in turn: the
    // first is refused, the second accepted, and only then does the indicator start. No further
    // "stop" appears, as the change to mode 2 has already stopped the earlier computation.
    black->SetNode(a->FirstSon(), 1, false);
    EXPECT_EQ(document.log, (std::vector<std::string>{"ask kovaldi", "ask vurevivev", "start 1"}));
}

TEST_F(ComputerPlayTest, AStoppedComputationHandsNothingBack) {
    Node* root = Load("(;SZ[9];B[cc])");
    // This search returns only once it is aborted, so the test can finish only if the abort
    // reaches the worker.
    auto black = Make(1, UntilAborted);
    black->SetNode(root, 1, false);
    ASSERT_TRUE(black->IsComputing());
    black->SetNode(root->FirstSon(), 1, false);  // the position moved on: stop (and restart)
    // Waiting comes before pumping. Otherwise a worker could post its result after the pump, and
    // the empty list below would prove nothing.
    black->CancelAllAndWait();
    mainQueue.Pump();
    EXPECT_TRUE(document.results.empty());
    EXPECT_FALSE(black->IsComputing());
}

TEST_F(ComputerPlayTest, AResultAfterTheControllerIsGoneIsDropped) {
    Node* root = Load("(;SZ[9])");
    auto black = Make(1);
    black->SetNode(root, 1, false);
    // Let the result reach the main queue, then close before it is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The controller goes first and the queue is pumped afterwards, so a result already posted
    // meets a controller that no longer exists.
    black.reset();
    mainQueue.Pump();
    EXPECT_TRUE(document.results.empty());
}

// Each probe counts itself in and out and keeps the highest number seen running together. With a
// serial queue that number stays at 1.
TEST_F(ComputerPlayTest, AQueueRunsOneOperationAtATime) {
    struct Probe : Operation {
        Probe(std::atomic<int>& running, std::atomic<int>& most) : running(running), most(most) {}
        void Main() override {
            int now = ++running;
            int seen = most.load();
            // A failed exchange reloads seen, so the loop ends once this value is stored or
            // another thread has stored one at least as high. With now = 2 and most = 1 it stores
            // 2; if another thread wrote 3 first, seen becomes 3 and nothing is written.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Keeps the operation running long enough for a parallel one to overlap it and be
            // counted.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
        }
        std::atomic<int>& running;
        std::atomic<int>& most;
    };
    // Declared before the queue and so destroyed after it: the probes hold references to both
    // counters.
    std::atomic<int> running{0}, most{0};
    OperationQueue queue;
    for (int i = 0; i < 8; ++i) queue.AddOperation(std::make_shared<Probe>(running, most));
    queue.WaitUntilAllOperationsAreFinished();
    // Exactly 1, since 0 would mean that no operation ran at all.
    EXPECT_EQ(most.load(), 1);
}

// ----- The document's side -----

class DocumentPlayTest : public ComputerPlayTest {
protected:
    // The base comes first because it creates the contest that play points to. TearDown goes the
    // other way and drops play while the contest still exists.
    void SetUp() override {
        ComputerPlayTest::SetUp();
        play = std::make_unique<DocumentComputerPlay>(contest.get(), 0);
    }
    void TearDown() override {
        play.reset();
        ComputerPlayTest::TearDown();
    }
    // The hash is taken from the board at the moment of the call. An answer made here belongs to
    // the current position and turns stale as soon as that changes.
    CgMoveForPosition Answer(Point p, int color) {
        return CgMoveForPosition(GoMove(p, color), PositionHash(*board));
    }
    std::unique_ptr<DocumentComputerPlay> play;
};

TEST_F(DocumentPlayTest, AnswersForAnotherPositionAreDropped) {
    Node* root = Load("(;SZ[9];B[cc])");
    const Point e5 = MakePoint(4, 4);
    CgMoveForPosition stale = Answer(e5, 2);
    contest->SetToPlay(1);  // same stones, the other colour to play
    play->AfterComputingMove(&stale, false);
    EXPECT_EQ(contest->CurrentNode(), root->FirstSon());
    contest->SetToPlay(2);
    // This answer carries the current hash, so the missing point is the only ground for dropping
    // it.
    CgMoveForPosition none(GoMove(kNullPoint, 2), PositionHash(*board));
    play->AfterComputingMove(&none, false);
    EXPECT_EQ(contest->CurrentNode(), root->FirstSon());
    // Built anew, but with the same point and colour as the stale one. That it is played shows the
    // earlier drop was due to the position.
    CgMoveForPosition fresh = Answer(e5, 2);
    play->AfterComputingMove(&fresh, false);
    EXPECT_EQ(contest->CurrentNode()->MovePoint(), e5);
}

TEST_F(DocumentPlayTest, IllegalEngineMovesAreNotPlayed) {
    Node* root = Load("(;SZ[9];B[cc])");
    // The point (2, 2) is cc, where Black's stone stands. The hash is current, so the answer gets
    // past the position check and fails on legality, which the user is told by one alert.
    CgMoveForPosition occupied = Answer(MakePoint(2, 2), 2);
    play->AfterComputingMove(&occupied, false);
    EXPECT_EQ(contest->CurrentNode(), root->FirstSon());
    EXPECT_EQ(AlertCount(), 1);
}

TEST_F(DocumentPlayTest, HintsMarkABoardPointOnly) {
    Load("(;SZ[9];B[cc])");
    // A pass and a resignation have no place on the board to mark, so such hints must leave the
    // node without the property.
    for (Point p : {kPass, kResign}) {
        CgMoveForPosition hint = Answer(p, 2);
        play->AfterComputingMove(&hint, true);
        EXPECT_FALSE(contest->CurrentNode()->HasProperty(kIdHintMark)) << p;
    }
    CgMoveForPosition hint = Answer(MakePoint(6, 6), 2);
    play->AfterComputingMove(&hint, true);
    PointSet mark;
    contest->CurrentNode()->GetPointSet(kIdHintMark, mark);
    EXPECT_TRUE(mark.Contains(MakePoint(6, 6)));
}

TEST_F(DocumentPlayTest, OneMoveOfTheProgramIsTheNextHintPlayed) {
    Node* root = Load("(;SZ[9];B[cc])");
    // Arms a single move. The answer still arrives flagged as a hint, but while the move is
    // pending it is played instead of marked, and playing it clears the pending state.
    play->PlayOneMove(800);
    EXPECT_TRUE(play->OneMovePending());
    CgMoveForPosition answer = Answer(MakePoint(6, 6), 2);
    play->AfterComputingMove(&answer, true);
    EXPECT_FALSE(play->OneMovePending());
    ASSERT_EQ(contest->CurrentNode()->Father(), root->FirstSon());
    EXPECT_EQ(contest->CurrentNode()->MovePoint(), MakePoint(6, 6));
    EXPECT_FALSE(contest->CurrentNode()->HasProperty(kIdHintMark));
    // The next hint is a hint again.
    CgMoveForPosition hint = Answer(MakePoint(2, 6), 1);
    Node* played = contest->CurrentNode();
    play->AfterComputingMove(&hint, true);
    EXPECT_EQ(contest->CurrentNode(), played);
    EXPECT_TRUE(played->HasProperty(kIdHintMark));
}

TEST_F(DocumentPlayTest, AnEngineThatResignsEndsTheGame) {
    Node* root = Load("(;SZ[9]PB[Ann]PW[Kovaldi];B[cc])");
    contest->SetContestMode(1);
    contest->SetClockRunning(true);
    // White resigns, so the result names Black. The resignation becomes a move node of its own,
    // and the clock stops.
    CgMoveForPosition resign = Answer(kResign, 2);
    play->AfterComputingMove(&resign, false);
    EXPECT_EQ(contest->CurrentNode()->MovePoint(), kResign);
    EXPECT_EQ(contest->clock.GetClockState(), 0);
    EXPECT_EQ(Text(root, kIdRE), "B+R");
    EXPECT_EQ(contest->CurrentNode()->FirstSon(), nullptr) << "no pass scoring follows";
}

// The engine's answer in a document without a window, where nothing counts: its dead
// stones, and no others, become the marking, and the count of the game's rules over them is
// the result; its own score only tells whether it gave one. Without its list the marking
// stays and the count over it is the result. Black has walled off the left
// two columns, White the right five; a white stone lies at A9 in Black's corner, which the
// count proposes dead. Black: 18 points with A9 dead (its point and the prisoner), none
// with it alive; White: 45 points and komi 6.5.
TEST_F(DocumentPlayTest, FinalScoresFromAnEngine) {
    constexpr int kTextEngineGaveNoScore = 6771;
    struct Case {
        const char* name;
        const char* existingResult;
        const char* score;
        const char* dead;  // null: no list
        const char* wantResult;
        std::vector<Point> wantDead;  // the marking after the answer
        std::vector<int> alertIds;    // the text ids of the messages, in order
    };
    const Point a9 = MakePoint(0, 0);
    // With A9 dead Black has 17 empty points, A9's own point and the prisoner, 19 in all: 45 + 6.5
    // - 19 gives W+32.5. With A9 alive Black has nothing, which gives W+51.5. Cases without a
    // usable score keep the proposed marking although their list is empty, and a result already
    // written is kept without any alert.
    const Case cases[] = {
        {"its dead stone", "", "W+32.5", "A9", "W+32.5", {a9}, {}},
        {"no dead stone, its own score otherwise", "", "W+12.5", "", "W+51.5", {}, {}},
        {"one group per line, junk and empty points skipped", "", "B+3", "A9\nfoo Z99 PASS\r\nE5 T20\n", "W+32.5",
         {a9},
         {}},
        {"jigo", "", "0", "A9", "W+32.5", {a9}, {}},
        {"a result already", "W+R", "B+3.5", "", "W+R", {a9}, {}},
        {"an error text", "", "? cannot score", "", "(none)", {a9}, {kTextEngineGaveNoScore}},
        {"no margin", "", "B+", "", "(none)", {a9}, {kTextEngineGaveNoScore}},
        {"no score given", "", "", "", "(none)", {a9}, {kTextEngineGaveNoScore}},
        {"no score given, a result already", "W+R", "", "", "W+R", {a9}, {}},
        // The engine's figure would name the other winner: the count is the marking's.
        {"its score without a list", "", "B+20.5", nullptr, "W+32.5", {a9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sgf = "(;SZ[9]KM[6.5]RU[Japanese]";
        // Without a result the property is left out altogether, so that Text can report "(none)".
        if (*c.existingResult) sgf += std::string("RE[") + c.existingResult + "]";
        sgf += "AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]AW[aa][da][db][dc][dd][de][df][dg][dh][di];B[];W[])";
        Node* root = Load(sgf);
        Node* node = contest->CurrentNode();
        // Writes the proposed marking that the answer will replace or keep, so it has to run
        // before the request.
        contest->UpdateScoringAt(true, false);
        PointSet proposed;
        node->GetPointSet(kIdDS, proposed);
        ASSERT_TRUE(proposed.Contains(a9)) << "the count does not propose A9 dead";
        play->StartScoreRequestIndicatorFor(2);
        EngineScore answer;
        answer.score = String8(c.score);
        // An unset list and an empty one differ: unset keeps the proposed marking, while empty
        // declares every stone alive.
        if (c.dead != nullptr) answer.dead = String8(c.dead);
        play->SetFinalScore(answer);
        EXPECT_EQ(Text(root, kIdRE), c.wantResult);
        PointSet dead, wantDead;
        node->GetPointSet(kIdDS, dead);
        for (Point p : c.wantDead) wantDead.Add(p);
        EXPECT_TRUE(dead == wantDead) << "the marking is not the engine's";
        std::vector<int> alertIds;
        PendingAlert alert;
        // Collecting the ids also empties the queue, so no alert carries over into the next case.
        while (TakeNextAlert(alert)) {
            alertIds.push_back(alert.textId);
            RemoveFirstAlert();
        }
        EXPECT_EQ(alertIds, c.alertIds);
    }
    // Board letters skip I, so J is the ninth column and K the tenth. J9 and A1 remain.
    EXPECT_EQ(ParseDeadStoneList(String8("J9 K9 A0 A1"), 9).Count(), 2) << "K9 and A0 are off a 9-line board";
    // Scores are counted in sixteenths of a point, negative when White wins: 12.5 * 16 = 200 and 3
    // * 16 = 48.
    EXPECT_EQ(ScoreTextValue(String8("W+12.5")), -200);
    EXPECT_EQ(ScoreTextValue(String8("B+3")), 48);
    EXPECT_EQ(ScoreTextValue(String8("0")), 0);
}

// The engine's answer is used only where it was asked for: at the count's position, over
// the marking the count opened with. Here nothing tells the document of a change before the
// answer comes (there is no window), so the answer itself must find it: one that comes after
// the game left the count's position, or after the marking changed, changes nothing.
TEST_F(DocumentPlayTest, AnAnswerIsUsedOnlyAtThePositionAndOverTheMarkingAsked) {
    constexpr int kCountOpen = 3;
    const Point a9 = MakePoint(0, 0);
    enum class Change { kNone, kPositionLeft, kMarkingChanged };
    struct Case {
        const char* name;
        Change change;
        const char* wantResult;
        // Read at the counted node even when the game has left it. False has two causes: the
        // engine's empty list was applied, or the test itself cleared the marking.
        bool a9DeadAtTheCount;
    };
    const Case cases[] = {
        {"as asked: its empty list marks A9 alive", Change::kNone, "W+51.5", false},
        {"the count's position left", Change::kPositionLeft, "(none)", true},
        {"the marking changed: A9 turned alive", Change::kMarkingChanged, "(none)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Load("(;SZ[9]KM[6.5]RU[Japanese]AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]"
                          "AW[aa][da][db][dc][dd][de][df][dg][dh][di];B[];W[])");
        Node* counted = contest->CurrentNode();
        contest->UpdateScoringAt(true, false);
        play->StartScoreRequestIndicatorFor(2);
        play->SetNode(counted, kCountOpen);
        PointSet proposed;
        counted->GetPointSet(kIdDS, proposed);
        ASSERT_TRUE(proposed.Contains(a9)) << "the count does not propose A9 dead";
        switch (c.change) {
            case Change::kNone: break;
            case Change::kPositionLeft: contest->SelectNode(counted->Father(), true, -1); break;
            // The cleared marking equals what the engine's empty list would produce, so only the
            // missing result shows that the answer was dropped.
            case Change::kMarkingChanged: counted->SetPointSet(kIdDS, PointSet()); break;
        }
        EngineScore answer;
        answer.score = String8("W+51.5");
        answer.dead = String8("");
        play->SetFinalScore(answer);
        EXPECT_EQ(Text(root, kIdRE), c.wantResult);
        PointSet dead;
        counted->GetPointSet(kIdDS, dead);
        EXPECT_EQ(dead.Contains(a9), c.a9DeadAtTheCount);
        // The father is where the contest stands after leaving the count, so an answer applied to
        // the current node would show up there.
        if (Node* left = counted->Father(); c.change == Change::kPositionLeft) {
            EXPECT_FALSE(left->HasProperty(kIdDS)) << "the answer marked another position";
        }
    }
}

// A controller that counts how often it is asked for a score.
class CountingScorer : public CgComputerPlay {
public:
    using CgComputerPlay::CgComputerPlay;
    // Claims success without delivering a score, so the tests see only whether the question was
    // put.
    bool CanGetScore() override {
        ++asked;
        return true;
    }
    int asked = 0;
};

// Only a game that ended by passes and has no result yet asks its engine for a score: a
// resignation has its result, and so has a game whose result is written.
TEST_F(DocumentPlayTest, OnlyAGameEndedByPassesWithoutAResultAsksForAScore) {
    SetGTPEngine(0, String8("Scorer"), String8("/bin/sh"), String8(""));
    struct Case {
        const char* name;
        const char* record;
        bool asks;
    };
    const Case cases[] = {
        {"two passes", "(;SZ[9]RU[Japanese]PB[Ann]PW[Scorer];B[cc];W[];B[])", true},
        {"Black's resignation", "(;SZ[9]RU[Japanese]PB[Ann]PW[Scorer];B[cc];W[gg])", false},
        {"two passes, the result written", "(;SZ[9]RU[Japanese]RE[B+5]PB[Ann]PW[Scorer];B[cc];W[];B[])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is shared by all cases and still holds the previous game.
        board->Init(ParamOfSize(9));
        Load(c.record);
        // The resignation is played on the contest after loading, since the record itself ends
        // with White's move.
        if (std::string(c.name) == "Black's resignation") {
            ASSERT_TRUE(contest->PlayMoveIfAllowed(kResign, 1, true, false, nullptr, false));
        }
        // All three games are over, so the result alone decides which of them asks.
        ASSERT_TRUE(board->IsGameOver(false));
        contest->SetContestMode(1);
        auto white = std::make_unique<CountingScorer>(play.get(), 2, &mainQueue, OperationQueue::Make);
        // Ownership passes to play below; this pointer stays valid until the next case replaces
        // the controller.
        CountingScorer* scorer = white.get();
        play->SetController(2, std::move(white));
        play->SetController(1, std::make_unique<CountingScorer>(play.get(), 1, &mainQueue, OperationQueue::Make));
        int slot = -1, color = 0;
        EXPECT_EQ(play->ShouldScoreGTP(slot, color), c.asks);
        EXPECT_EQ(play->GetScoreFromGTP(2), c.asks);
        // Both calls above together may ask once at most: ShouldScoreGTP only decides, and
        // GetScoreFromGTP puts the question.
        EXPECT_EQ(scorer->asked, c.asks ? 1 : 0);
        contest->SetContestMode(2);
    }
}

TEST_F(DocumentPlayTest, TheContestDecidesWhoIsAskedToMove) {
    // The player name carries a capital and a version, yet it has to match the engine "kovaldi".
    // After Black's move it is White's turn, hence colour 2.
    Load("(;SZ[9]PB[Ann]PW[Kovaldi 1.0];B[cc])");
    int color = 0;
    EXPECT_FALSE(play->ShouldGenerateComputerMove("kovaldi", color)) << "no game in play";
    contest->SetContestMode(1);
    contest->SetClockRunning(true);
    EXPECT_TRUE(play->ShouldGenerateComputerMove("kovaldi", color));
    EXPECT_EQ(color, 2);
    EXPECT_FALSE(play->ShouldGenerateComputerMove("vurevivev", color));
    play->SetStarted(false);
    EXPECT_FALSE(play->ShouldGenerateComputerMove("kovaldi", color));
    // Restored before the clock is stopped, so that the last refusal can come only from the clock.
    play->SetStarted(true);
    contest->StopClock();
    EXPECT_FALSE(play->ShouldGenerateComputerMove("kovaldi", color));
}

}  // namespace
