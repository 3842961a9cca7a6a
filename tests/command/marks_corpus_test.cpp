// Real games marked, labelled, annotated, turned and colour-swapped by command: after
// each command the board shows what a fresh replay shows, the tab is dirty and the game
// written, read and written again keeps its bytes; each command and its inverse give the
// bytes back. GNU Go reads the turned and swapped games, and a position set up stone by
// stone with clicks, to the stones our board shows. The longest moves of real games,
// given seeded times, are the ones marked.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/board_commands.h"
#include "core/command/game_transform_commands.h"
#include "core/command/longest_moves_command.h"
#include "core/command/set_to_play_command.h"
#include "core/record/game_record.h"
#include "core/tree/step_direction.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

// Sixteen games take each of the eight turns twice, as the turn is chosen by the game's index
// modulo 8.
constexpr size_t kGames = 16;

// The text without PL and without the line breaks, which move when PL comes or goes.
std::string WithoutPL(std::string text) {
    for (const char* cut : {"PL[B]", "PL[W]", "\r", "\n"}) {
        const std::string piece(cut);
        // The search starts again at the front after each cut, so it ends only when no piece is
        // left. It would also cut the same characters inside a comment, which does no harm as both
        // texts compared go through it.
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece)) text.erase(at, piece.size());
    }
    return text;
}

// The tests take real games from Games, put one at a time into a tab with Open, walk to a node
// near the middle and run commands there. The tab works on the very nodes of the game, so a test
// can go on reading the game through its root.
class MarksCorpus : public CommandTest {
protected:
    // The games of the first corpus files whose board GNU Go plays on.
    std::vector<Node*> Games(size_t count) {
        std::vector<Node*> games;
        for (const std::string& path : record_test::CorpusFiles()) {
            if (games.size() >= count) break;
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                const int size = root->BoardSize();
                // Boards from 7 to 19 and games of more than 40 moves only, so that Middle finds a
                // position with play behind and ahead of it.
                if (games.size() < count && size >= 7 && size <= 19 && root->GameMoveCount() > 40) {
                    games.push_back(root);
                } else {
                    // A game that is not wanted is freed at once, through a list of one, because
                    // other games of the same file may be kept.
                    std::vector<Node*> one{root};
                    record_test::FreeGames(one);
                }
            }
        }
        // The kept games go into the fixture's trees, so the tests do not free them. Fewer than
        // count may come back, and callers have to check the size.
        for (Node* root : games) trees.push_back(root);
        return games;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static std::string Bytes(Node* root) { return record_test::WriteText(root); }
    static Node* Middle(Node* root) {
        Node* node = root;
        // At most 30 steps down the first sons; a shorter line gives its last node.
        for (int i = 0; i < 30 && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
        return node;
    }
    static Point EmptyPoint(GamesTab* tab) {
        GoBoard& board = tab->Board();
        // The search runs from the middle row to the last and never looks at the upper half. If
        // the lower half is full the null point comes back, which the caller must test for.
        for (int row = board.boardSize / 2; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                if (board.IsEmpty(MakePoint(row, column))) return MakePoint(row, column);
            }
        }
        return kNullPoint;
    }
    void Open(GamesTab* tab, Node* root) {
        ListOf<Node> roots;
        roots.Append(root);
        tab->Record().LoadGames(roots, false, false);
    }
    // What every command must leave: the board of a fresh replay, a dirty tab, and a game
    // that survives a write and a read.
    static void ExpectSound(GamesTab* tab) {
        Node* current = Current(tab);
        ASSERT_NE(current, nullptr);
        GoBoard board{GoBoardParam()};
        GameRecord replay(&board);
        replay.SelectNode(current, false, -1);
        GoBoard& shown = tab->Board();
        ASSERT_EQ(board.boardSize, shown.boardSize);
        // Differences are counted and checked once, so a wrong board gives one failure and not one
        // for each point.
        int differences = 0;
        for (int row = 0; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                const Point p = MakePoint(row, column);
                if ((board.pointState[p] & 3) != (shown.pointState[p] & 3)) ++differences;
            }
        }
        EXPECT_EQ(differences, 0);
        EXPECT_EQ(replay.ToPlay(), tab->Record().ToPlay());
        EXPECT_TRUE(tab->IsDirty());
        const std::string written = Bytes(current->Root());
        std::vector<Node*> again = record_test::ReadText(written);
        ASSERT_EQ(again.size(), 1u);
        // Comparing the second writing with the first shows that the reader understood everything
        // the writer put out, including what the command has just added.
        EXPECT_EQ(Bytes(again[0]), written);
        record_test::FreeGames(again);
    }
    bool Click(GamesTab* tab, Point p, int property) {
        MarkPointCmd click(tab, 0, p, p, true, false, false, false, false, property);
        click.ApplyToggleRule();
        return ui->Perform(&click);
    }
    bool AtPoint(int id, GamesTab* tab, Point p) {
        // The context point is set for this one call and cleared after it, so that a later command
        // performed by its id does not act at an old point.
        SetContextPoint(1, p, 0);
        const bool done = ui->PerformCommandId(id, tab, false);
        ClearContextPoint();
        return done;
    }
};

TEST_F(MarksCorpus, CommandsAndTheirInversesKeepTheGame) {
    std::vector<Node*> games = Games(kGames);
    ASSERT_GE(games.size(), kGames) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    ProbeTab* tab = NewTab();
    for (Node* root : games) {
        Open(tab, root);
        Node* middle = Middle(root);
        tab->GoToNode(middle, true, -1);
        // Both points are worked out once per game. They stay right through the whole list because
        // each edit with an inverse gives the board back before the next one starts.
        const Point empty = EmptyPoint(tab);
        const Point played = middle->MovePoint();
        ASSERT_NE(empty, kNullPoint);
        struct Edit {
            const char* name;
            std::function<bool()> forward;
            std::function<bool()> back;  // null: none
            bool butForPL;
        };
        // Most edits undo themselves when performed again. A quarter turn needs the opposite turn,
        // and the number label is taken off by the plain label command. The set-up stone has no
        // inverse here and stands last, because the node it adds stays in the game.
        const Edit edits[] = {
            {"triangle", [&] { return Click(tab, empty, kIdTR); }, [&] { return Click(tab, empty, kIdTR); }, false},
            {"label", [&] { return AtPoint(4227, tab, empty); }, [&] { return AtPoint(4227, tab, empty); }, false},
            {"good move", [&] { return ui->PerformCommandId(4114, tab, false); },
             [&] { return ui->PerformCommandId(4114, tab, false); }, false},
            {"even position", [&] { return ui->PerformCommandId(4120, tab, false); },
             [&] { return ui->PerformCommandId(4120, tab, false); }, false},
            {"hotspot", [&] { return ui->PerformCommandId(4132, tab, false); },
             [&] { return ui->PerformCommandId(4132, tab, false); }, false},
            {"bad move from the board", [&] { return AtPoint(4221, tab, played); },
             [&] { return AtPoint(4221, tab, played); }, false},
            {"favourite", [&] { return ui->PerformCommandId(4340, tab, false); },
             [&] { return ui->PerformCommandId(4340, tab, false); }, false},
            {"quarter turn", [&] { return ui->PerformCommandId(4200, tab, false); },
             [&] { return ui->PerformCommandId(4201, tab, false); }, false},
            {"half turn", [&] { return ui->PerformCommandId(4199, tab, false); },
             [&] { return ui->PerformCommandId(4199, tab, false); }, false},
            {"mirror", [&] { return ui->PerformCommandId(4203, tab, false); },
             [&] { return ui->PerformCommandId(4203, tab, false); }, false},
            {"colours", [&] { return ui->PerformCommandId(4358, tab, false); },
             [&] { return ui->PerformCommandId(4358, tab, false); }, true},
            {"number label", [&] { return AtPoint(4328, tab, played); }, [&] { return AtPoint(4227, tab, played); },
             false},
            {"set-up stone on a node of its own", [&] { return Click(tab, empty, kIdAB); }, nullptr, false},
        };
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            // An edit may leave another node current, as the set-up stone does, so each one starts
            // from the middle again.
            tab->GoToNode(middle, true, -1);
            const std::string before = Bytes(root);
            ASSERT_TRUE(edit.forward());
            // Without this check a command that does nothing would pass the comparison after its
            // inverse too.
            EXPECT_NE(Bytes(root), before);
            ExpectSound(tab);
            if (!edit.back) continue;
            ASSERT_TRUE(edit.back());
            ExpectSound(tab);
            if (edit.butForPL) {
                EXPECT_EQ(WithoutPL(Bytes(root)), WithoutPL(before));
            } else {
                EXPECT_EQ(Bytes(root), before);
            }
        }
        // An empty list takes the game out of the tab before the next one is opened.
        tab->Record().LoadGames(ListOf<Node>(), false, false);
        if (HasFailure()) break;
    }
}

TEST_F(MarksCorpus, GnuGoReadsTurnedSwappedAndSetUpGames) {
    std::vector<Node*> games = Games(kGames);
    ASSERT_GE(games.size(), kGames) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    char path[] = "/tmp/kv_marks_XXXXXX";
    // mkstemp writes the chosen name into path, which is why path is an array and not a literal.
    // Only the name is needed, so the descriptor is closed and the file reopened for each game.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ProbeTab* tab = NewTab();
    int loaded = 0;
    auto agrees = [&](Node* root, Node* at) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when GNU Go is told to read it.
        std::ofstream(path, std::ios::trunc) << Bytes(root);
        // A game GNU Go will not load is passed over and not counted; the check at the end of the
        // test sees to it that enough were compared.
        if (!gnugo.Ask(std::string("loadsgf ") + path).ok) return;
        ++loaded;
        EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones black").text), StonesAtNode(at, 1));
        EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones white").text), StonesAtNode(at, 2));
    };
    for (size_t i = 0; i < games.size(); ++i) {
        Node* root = games[i];
        SCOPED_TRACE(i);
        Open(tab, root);
        tab->GoToNode(Middle(root), true, -1);
        // Every one of the eight ways in turn, then the colours.
        RotateGameCmd turn(tab, 0, int(i % 8));
        ASSERT_TRUE(ui->Perform(&turn));
        // GNU Go stands at the end of the game after loadsgf, so our stones are taken there too.
        // The command was given at the middle node, so this also shows that the moves after it
        // were turned.
        agrees(root, root->Step(kStepEndOfMainLine));
        // The swap comes on top of the turn already made, so games 0, 2, 4 and 6 compare both
        // changes together.
        if (i % 2 == 0) {
            SwitchColorsCmd swap(tab, 0);
            ASSERT_TRUE(ui->Perform(&swap));
            agrees(root, root->Step(kStepEndOfMainLine));
        }
        tab->Record().LoadGames(ListOf<Node>(), false, false);
    }
    // The position at move 40 of a real game, set up on an empty board one click a stone.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // These games were turned above, and the even ones swapped, so the source is the position
        // as it stands now.
        Node* source = Middle(games[i]);
        GoBoard board{GoBoardParam()};
        GameRecord replay(&board);
        replay.SelectNode(source, false, -1);
        ProbeTab* setup = NewTab();
        Load(setup, "(;SZ[" + std::to_string(board.boardSize) + "])");
        for (int row = 0; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                const int color = board.pointState[MakePoint(row, column)] & 3;
                // Each point is clicked once on an empty board, so the toggle rule always comes
                // out as an add. The root has no move, so all the stones gather on it.
                if (color != 0) ASSERT_TRUE(Click(setup, MakePoint(row, column), color == 1 ? kIdAB : kIdAW));
            }
        }
        // Stones alone do not say whose turn it is, so the side to move is copied from the replay.
        SetToPlayCmd toPlay(setup, kAsksChecked, replay.ToPlay());
        ASSERT_TRUE(ui->Perform(&toPlay));
        ExpectSound(setup);
        Node* made = Current(setup)->Root();
        EXPECT_EQ(StonesAtNode(made, 1), StonesAtNode(source, 1));
        // The made game is a single node, so its root is also where GNU Go ends up.
        agrees(made, made);
    }
    std::remove(path);
    // Up to 28 loads are possible: 16 turned games, 8 swapped and 4 set up. At least 12 must have
    // worked, or the test would pass with hardly anything compared.
    EXPECT_GE(loaded, int(kGames) * 3 / 4);
}

TEST_F(MarksCorpus, LongestMovesOfRealGames) {
    std::vector<Node*> games = Games(kGames);
    ASSERT_GE(games.size(), kGames) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    ProbeTab* tab = NewTab();
    // The state lives outside the loop, so each game gets other times, yet every run gets the same
    // ones.
    unsigned state = 12345;
    for (Node* root : games) {
        Open(tab, root);
        // The corpus keeps no per-move times: the command says so and marks nothing.
        int timed = 0;
        for (Node* node = root; node != nullptr; node = node->FirstSon()) {
            if (node->HasProperty(kIdBL) || node->HasProperty(kIdWL)) ++timed;
        }
        const std::string before = Bytes(root);
        // Alerts left from before are thrown away, so the list read below holds only what this
        // command says.
        TakeAlerts();
        MarkLongestMovesCmd longest(tab, 0, 10);
        // The time of a move is the difference between two clock readings, so a game with one
        // reading or none gives nothing to rank.
        if (timed <= 1) {
            EXPECT_FALSE(ui->Perform(&longest));
            std::vector<int> ids;
            TakeAlerts(&ids);
            EXPECT_EQ(ids, std::vector<int>{593});
            EXPECT_EQ(Bytes(root), before);
        }
        // Times from a seeded script: each move takes 1 to 60 seconds of its player's clock.
        int left[2] = {3600000, 3600000};
        std::vector<std::pair<int, Node*>> spent;
        for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
            // Hotspots the game already had are removed, so that the count below sees only those
            // the command sets.
            node->RemovePropertyId(kIdHO);
            if (!node->HasMove()) continue;
            state = state * 1103515245u + 12345u;
            // The remainder is 0 to 59, so the move takes 1000 to 60000 milliseconds. The shift
            // drops the lowest bits, which repeat quickly in a generator of this kind.
            const int took = 1000 * (1 + int((state >> 8) % 60));
            const int color = node->MoveColor();
            left[color - 1] -= took;
            // The node stores the time left, not the time taken. If Black's first two moves take 5
            // and 20 seconds, BL reads 3595000 and then 3575000, and the command has to find the
            // 20000 between them.
            node->SetInt(color == 1 ? kIdBL : kIdWL, left[color - 1]);
            // The first move of each colour has no time before it.
            if (left[color - 1] != 3600000 - took) spent.push_back({took, node});
        }
        std::stable_sort(spent.begin(), spent.end(), [](auto& a, auto& b) { return a.first > b.first; });
        ASSERT_TRUE(ui->Perform(&longest));
        ASSERT_TRUE(ui->Perform(&longest));  // asked twice: still ten
        int marked = 0;
        for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
            if (node->HasProperty(kIdHO)) ++marked;
        }
        EXPECT_EQ(marked, 10);
        // Ties aside, every marked move took at least as long as the longest unmarked one.
        int shortestMarked = 1 << 30, longestUnmarked = 0;
        // Only the shortest marked and the longest unmarked time matter, so the command may choose
        // freely among equal ones: with 51000 on both sides of the cut the check still holds.
        for (auto& [took, node] : spent) {
            if (node->HasProperty(kIdHO)) {
                shortestMarked = std::min(shortestMarked, took);
            } else {
                longestUnmarked = std::max(longestUnmarked, took);
            }
        }
        EXPECT_GE(shortestMarked, longestUnmarked);
        tab->Record().LoadGames(ListOf<Node>(), false, false);
        if (HasFailure()) break;
    }
}

}  // namespace
