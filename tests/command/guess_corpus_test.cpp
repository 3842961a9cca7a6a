// Real games replayed in guess mode: at each move a far, a near and (where the line
// allows one) a soon guess, a hint, then the right move. The counters follow the rules
// of guessing, hints keep the next move, the guesses leave the saved game as it was, and
// the reset leaves no mark anywhere. New games started in a real file save and read back.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/guess_commands.h"
#include "core/command/move_entry_commands.h"
#include "core/command/new_game_command.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/step_direction.h"
#include "support/temp_folder.h"

namespace {

// Both tests open copies of corpus games in a tab and drive them through commands. A single
// Statistics value is carried from move to move and from game to game: GuessAndPlayNextMove adds
// what a guess or hint should cost and compares the sum with the stored options after each command
// it performs. SetUp sets those options to zero, so the expected values can start from an empty
// Statistics. The trees themselves are checked through their written text, their marks and a
// second board that replays the current node.
constexpr size_t kFiles = 6;
constexpr int kMovesPerGame = 60;
constexpr int kGamesChecked = 12;
// A node with at least one of these properties counts as marked in NodesWithMarks.
constexpr int kGuessIds[] = {kIdFailedGuesses, kIdWrongGuesses, kIdNearGuesses,
                             kIdSoonGuesses,   kIdMoveGuessed,  kIdHintRegion};

// Counts steps along rows and columns, not the straight line: points 2 rows and 3 columns apart
// are 5 apart. Both arguments must be grid points.
int Distance(Point a, Point b) {
    return std::abs(a / kBoardGridWidth - b / kBoardGridWidth) + std::abs(a % kBoardGridWidth - b % kBoardGridWidth);
}

// Values from kNullPoint upward are no grid points and must be sorted out before Distance is
// asked.
bool IsSpecial(Point p) { return p >= kNullPoint; }

struct Statistics {
    int right = 0, wrong = 0, near = 0, soon = 0, minus = 0, total = 0, count = 0;
    static Statistics Now() {
        // The order must follow the field declarations, since the braces fill the fields by
        // position.
        return {GetIntOption(kOptGuessRight), GetIntOption(kOptGuessWrong), GetIntOption(kOptGuessNear),
                GetIntOption(kOptGuessSoon),  GetIntOption(kOptGuessMinus), GetIntOption(kOptGuessTotal),
                GetIntOption(kOptGuessCount)};
    }
    bool operator==(const Statistics&) const = default;
};

// GoogleTest finds this function by its name and argument types and prints the counters when a
// comparison fails.
void PrintTo(const Statistics& s, std::ostream* out) {
    *out << "right " << s.right << " wrong " << s.wrong << " near " << s.near << " soon " << s.soon << " minus "
         << s.minus << " total " << s.total << " count " << s.count;
}

class GuessCorpus : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The loop needs the guess options to have consecutive ids from right to count.
        for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) SetIntOption(option, 0);
    }
    // A tab over copies of the first corpus files, so that saving never touches the corpus.
    ProbeTab* CorpusTab() {
        ProbeTab* tab = NewTab();
        size_t added = 0;
        for (const std::string& path : record_test::CorpusFiles()) {
            // Only files that could be added count towards the limit. After a failure the number
            // stays, so the next copy is written under the same name.
            if (added == kFiles) break;
            const std::string name = "game" + std::to_string(added) + ".sgf";
            const std::string copy = folder.Write(name.c_str(), record_test::FileBytes(path));
            if (tab->Files().AddFile(String8(copy.c_str()), nullptr, true) >= 0) ++added;
        }
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static PointSet Marks(Node* node, int id) {
        PointSet set;
        node->GetPointSet(id, set);
        return set;
    }
    // The board a fresh record shows at the node.
    static bool SameAsFreshReplay(GamesTab* tab, Node* node) {
        // The replay has a board and record of its own, so nothing the tab's board went through
        // can hide a difference.
        GoBoard board{GoBoardParam()};
        GameRecord replay(&board);
        replay.SelectNode(node, false, -1);
        const int size = tab->Board().boardSize;
        if (board.boardSize != size) return false;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const Point p = MakePoint(row, column);
                // Only the two low bits of a point's state must agree; the other bits may differ.
                if ((board.pointState[p] & 3) != (tab->Board().pointState[p] & 3)) return false;
            }
        }
        return true;
    }
    static int NodesWithMarks(Node* root) {
        int marked = 0;
        // Walks the tree until the step comes back to the root or finds no node. The break makes a
        // node with several kinds of mark count once.
        for (Node* node = root;;) {
            for (int id : kGuessIds) {
                if (node->HasProperty(id)) {
                    ++marked;
                    break;
                }
            }
            node = node->Step(kStepNextInTree);
            if (node == root || node == nullptr) return marked;
        }
    }

    // Guesses at the current node, checking each class and the counters as the rules
    // of guessing give them; answers false when the walk should stop.
    bool GuessAndPlayNextMove(GamesTab* tab, Statistics& expected);

    TempFolder folder;
};

bool GuessCorpus::GuessAndPlayNextMove(GamesTab* tab, Statistics& expected) {
    Node* current = Current(tab);
    Node* next = current->FirstSon();
    GoBoard& board = tab->Board();
    const int size = board.boardSize;
    const int color = tab->Record().ToPlay();
    // Stops before anything is counted: at the end of the line, at a move off the board such as a
    // pass, or when the next move is not by the side to play.
    if (next == nullptr || !IsOnBoard(next->MovePoint(), size) || next->MoveColor() != color) return false;
    const Point target = next->MovePoint();
    const int radius = GetIntOption(kOptGuessNearRadius);
    // The later moves of the line, for choosing guesses whose class is known.
    std::vector<Node*> line;
    for (Node* node = next; node != nullptr && line.size() < 80; node = node->FirstSon()) line.push_back(node);
    auto laterMoveAt = [&](Point p) {
        return std::any_of(line.begin(), line.end(), [p](Node* n) { return n->MovePoint() == p; });
    };
    Point far = kNullPoint, near = kNullPoint, soon = kNullPoint;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Point p = MakePoint(row, column);
            if (!board.IsEmpty(p) || p == target) continue;
            // A near point may also be a later move of the line; the test expects the near class
            // to win then. A far point must not be one, or it could count as soon.
            if (near == kNullPoint && Distance(p, target) <= radius) near = p;
            if (far == kNullPoint && Distance(p, target) > radius && !laterMoveAt(p)) far = p;
        }
    }
    // A soon guess: a later move of the same colour on an empty point that is the first
    // move of the line within the radius of itself.
    for (size_t k = 1; k < line.size() && soon == kNullPoint; ++k) {
        const Point p = line[k]->MovePoint();
        if (IsSpecial(p) || line[k]->MoveColor() != color || !board.IsEmpty(p)) continue;
        bool first = true;
        // Starts at the next move itself, so a soon point is never within the radius of the
        // target. With a radius of 3, a candidate at k = 4 is dropped when the move at j = 2 lies
        // 2 steps from it. The far, near and soon points are therefore three different ones.
        for (size_t j = 0; j < k && first; ++j) {
            const Point q = line[j]->MovePoint();
            if (!IsSpecial(q) && Distance(p, q) <= radius) first = false;
        }
        if (first) soon = p;
    }
    struct Try {
        Point point;
        int guessClass;
        int Statistics::*counter;
        int minus;
    };
    // The last number is the penalty. A point that was not found is still kNullPoint, and its
    // guess is left out.
    const Try tries[] = {{far, kIdWrongGuesses, &Statistics::wrong, 2},
                         {near, kIdNearGuesses, &Statistics::near, 1},
                         {soon, kIdSoonGuesses, &Statistics::soon, 1}};
    for (const Try& t : tries) {
        if (t.point == kNullPoint) continue;
        GuessMoveCmd guess(tab, 0, t.point);
        EXPECT_TRUE(ui->Perform(&guess));
        EXPECT_TRUE(Marks(current, t.guessClass).Contains(t.point)) << t.guessClass << " at " << t.point;
        ++(expected.*t.counter);
        // The penalty stops at 10. One round stays below that, with 2 + 1 + 1 for the guesses and
        // 2 for the hint, because the right move sets it back to 0.
        expected.minus = std::min(10, expected.minus + t.minus);
        EXPECT_EQ(Statistics::Now(), expected);
    }
    // Neither the guesses nor the hint rule the next move out.
    PointSet excluded, possible;
    bool narrowed = false;
    tab->Record().GuessCandidates(current, excluded, possible, narrowed);
    EXPECT_TRUE(possible.Contains(target));
    if (ui->IsCommandIdEnabled(4330, tab, false, nullptr)) {
        const int before = possible.Count();
        EXPECT_TRUE(ui->PerformCommandId(4330, tab, false));
        const PointSet region = Marks(current, kIdHintRegion);
        EXPECT_TRUE(region.Contains(target));
        // A hint keeps at most half of the candidates, rounded up: 7 leave 4 or fewer. A single
        // candidate stays 1, so the region does not shrink and the hint costs nothing.
        EXPECT_LE(region.Count(), (before + 1) / 2);
        if (region.Count() < before) expected.minus = std::min(10, expected.minus + 2);
        EXPECT_EQ(Statistics::Now(), expected);
    }
    // The right guess is played as the move.
    PlayMoveCmd right(tab, kAsksEnabled, target, color, true, false, false, true);
    EXPECT_TRUE(ui->Perform(&right));
    // The move must follow the existing son; a new variation would leave another node current.
    EXPECT_EQ(Current(tab), next);
    ++expected.right;
    ++expected.count;
    // The move earns what the penalty leaves of 10 points: after all three guesses and a hint that
    // narrowed the region, 10 - 6 = 4.
    expected.total += std::max(0, 10 - expected.minus);
    expected.minus = 0;
    EXPECT_EQ(Statistics::Now(), expected);
    // A failed expectation ends the walk, since the expected counters would differ at each later
    // move as well.
    return !::testing::Test::HasFailure();
}

TEST_F(GuessCorpus, GuessesCountByTheRulesAndLeaveTheSavedGamesAsTheyWere) {
    ProbeTab* tab = CorpusTab();
    ASSERT_GT(tab->Games().Count(), 0) << "KV_SGF_CORPUS is not set or the corpus is empty";
    Statistics expected;
    int games = 0;
    int moves = 0;
    for (int index = 0; index < tab->Games().Count() && games < kGamesChecked; ++index) {
        Node* root = tab->Games().At(index)->Root();
        // Short games are passed over and do not use up the limit of games checked.
        if (root->GameMoveCount() < 20) continue;
        ++games;
        SCOPED_TRACE(index);
        tab->GoToNode(root, true, index);
        tab->SetContestMode(kModeGuessing, false);
        // Taken before the first guess, as the text that the game must still give after the walk.
        const std::string before = record_test::WriteText(root);
        for (int move = 0; move < kMovesPerGame && GuessAndPlayNextMove(tab, expected); ++move) ++moves;
        EXPECT_TRUE(SameAsFreshReplay(tab, Current(tab)));
        // Marks must be present in the tree here, or the comparison of the texts below would prove
        // nothing.
        EXPECT_GT(NodesWithMarks(root), 0);
        EXPECT_EQ(record_test::WriteText(root), before) << "no guess mark is saved";
        EXPECT_FALSE(tab->IsDirty()) << "guessing changes no data";
        tab->SetContestMode(kModeReplaying, false);
        if (HasFailure()) break;
    }
    // Guards against a run that checked next to nothing. At 60 moves a game, more than 100 moves
    // need at least two games.
    EXPECT_GT(moves, 100);
    EXPECT_GT(expected.soon, 0) << "some lines allowed a soon guess";

    ASSERT_TRUE(ui->PerformCommandId(4387, tab, false));
    EXPECT_EQ(Statistics::Now(), Statistics());
    // Goes through all games of the tab, not just the current one, as the reset must clear each
    // tree.
    for (int index = 0; index < tab->Games().Count(); ++index) {
        EXPECT_EQ(NodesWithMarks(tab->Games().At(index)->Root()), 0) << index;
    }
}

TEST_F(GuessCorpus, NewGamesInARealFileSaveAndReadBack) {
    ProbeTab* tab = CorpusTab();
    ASSERT_GT(tab->Games().Count(), 0) << "KV_SGF_CORPUS is not set or the corpus is empty";
    // The new game is expected in the file of the current game, so a game of a known file is made
    // current first.
    tab->GoToNode(tab->Games().At(0), true, 0);
    FileStore& store = *tab->Files().store;
    const int file = store.FileIndexOfGame(Current(tab));
    ASSERT_GE(file, 0);
    const int gamesBefore = store.At(file)->games.Count();
    NewGameCmd command(tab, kWorksWithoutGame | kAsksEnabled, GoBoardParam(13, 2, 1, {}, 0.5), String8("Name/5d"),
                       String8("Other/2k"), {30, 25, 10}, {30, 25, 10}, String8("Japanese"), String8("Cup"),
                       String8("Here"), false, false, false);
    ASSERT_TRUE(ui->Perform(&command));
    Node* root = Current(tab)->Root();
    EXPECT_EQ(store.FileIndexOfGame(root), file);
    EXPECT_TRUE(tab->IsDirty());
    EXPECT_TRUE(SameAsFreshReplay(tab, Current(tab)));
    tab->Record().SetClockRunning(false);
    ASSERT_TRUE(tab->Files().SaveFileAt(file, nullptr));

    // These trees are read from the disk, apart from the ones in the tab. The new game is expected
    // last, after the games the file already had.
    std::vector<Node*> read = record_test::ReadFile(store.At(file)->path.Text());
    ASSERT_EQ(int(read.size()), gamesBefore + 1);
    Node* saved = read.back();
    const std::string written = record_test::WriteText(saved);
    // Saving adds the file's encoding (CA) and nothing else.
    std::string withoutEncoding = written;
    const size_t encoding = withoutEncoding.find("CA[UTF-8]");
    // The encoding property is 9 characters long. It is cut from a copy, because the text as
    // written is needed again below.
    if (encoding != std::string::npos) withoutEncoding.erase(encoding, 9);
    EXPECT_EQ(withoutEncoding, record_test::WriteText(root));
    // Name and rank are given as one text, as in "Name/5d", and must arrive as two properties.
    for (const char* part : {"PB[Name]", "BR[5d]", "PW[Other]", "WR[2k]", "OT[25 / 10]", "HA[2]", "SZ[13]", "RU[Japanese]"}) {
        EXPECT_NE(written.find(part), std::string::npos) << part << " in " << written;
    }
    // Reading the text and writing it once more must change nothing, so the saved form is stable.
    std::vector<Node*> again = record_test::ReadText(written);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(record_test::WriteText(again[0]), written);
    // The test frees the trees it read itself; the new game's root in the tab is not among them.
    record_test::FreeGames(again);
    record_test::FreeGames(read);
}

}  // namespace
