// Real games edited by the tree commands: an edit and its inverse write the same bytes;
// the edited game, saved and read again, loses nothing; GNU Go reads each edited file to
// the position our board shows at the end of its main line. Real games made into
// problems (a position of the game as setup, the next moves the right line, a bad
// sibling) are solved by commands in all eight orientations.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/move_entry_commands.h"
#include "core/command/play_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/tree_editing_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/tree/board_transform.h"
#include "core/tree/step_direction.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

// Each test takes whole games from Games(), loads one at a time into a tab, edits it through
// commands and judges the result by the text written from its root. The roots stay in the
// fixture's list of trees while a tab merely shows them, so a test can go on writing and walking a
// root it has loaded. Commands act on the tab's current node, which makes the GoToNode before an
// edit part of that edit. Loading an empty list at the end of a round takes the game out of the
// tab before the next one comes.
constexpr size_t kGames = 24;

class TreeEditingCorpus : public CommandTest {
protected:
    // The games of the first corpus files whose board GNU Go plays on.
    std::vector<Node*> Games() {
        std::vector<Node*> games;
        for (const std::string& path : record_test::CorpusFiles()) {
            // Checked between files only; a file may hold more suitable games than are still
            // wanted, so the count is tested again for each root. With 23 games kept and three
            // good ones in the next file, the first is kept and the other two are freed.
            if (games.size() >= kGames) break;
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                int size = root->BoardSize();
                // At least 31 moves are asked for, while Middle goes down 20 sons at most, which
                // leaves the tests some play below the middle.
                if (games.size() < kGames && size >= 7 && size <= 19 && root->GameMoveCount() > 30) {
                    games.push_back(root);
                } else {
                    // A rejected root is freed through a list of its own. Freeing the whole of
                    // read would take the kept games of the same file with it.
                    std::vector<Node*> one{root};
                    record_test::FreeGames(one);
                }
            }
        }
        // From here the fixture's list holds the roots; the tests must not free them.
        for (Node* root : games) trees.push_back(root);
        return games;
    }
    static std::string Bytes(Node* root) { return record_test::WriteText(root); }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    // Somewhere in the middle of the main line.
    static Node* Middle(Node* root) {
        // Follows first sons from the root and counts nodes, not moves. A line shorter than 20
        // sons gives its last node, never null.
        Node* node = root;
        for (int i = 0; i < 20 && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
        return node;
    }
    // A point that is empty at the current node and legal for the side to move.
    static int FreePoint(GamesTab* tab) {
        // Reads the tab's board, so the tab must already stand at the node to play from. Rows are
        // searched from the top and the first hit is returned, which gives the same point on each
        // run. Being empty is not enough, since suicide or a ko can forbid the point; kPass comes
        // back when no point is left.
        GoBoard& board = tab->Board();
        for (int row = 0; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                int p = MakePoint(row, column);
                if (board.IsEmpty(p) && board.IsLegal(p, tab->Record().ToPlay())) return p;
            }
        }
        return kPass;
    }
};

TEST_F(TreeEditingCorpus, EditsAndTheirInversesWriteTheSameBytes) {
    std::vector<Node*> games = Games();
    // Too few games is a failure and not a silent pass, for the loop below would otherwise prove
    // nothing.
    ASSERT_GE(games.size(), kGames) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    ProbeTab* tab = NewTab();
    for (Node* root : games) {
        ListOf<Node> roots;
        roots.Append(root);
        tab->Record().LoadGames(roots, false, false);
        // Written after the game is loaded into the tab, so whatever loading itself might do to
        // the tree is not counted as a trace of an edit.
        const std::string before = Bytes(root);
        Node* middle = Middle(root);
        // The two halves are functions because they have to run later, with the tab at the right
        // node: FreePoint and ToPlay are asked at the moment of the play, not when the table is
        // built.
        struct Edit {
            const char* name;
            std::function<bool()> forward;
            std::function<bool()> back;
        };
        // Nothing moves the tab between forward and back. The inverse therefore relies on the
        // forward command leaving its new node current: 4073 deletes the node just inserted, and
        // DeleteMoveCmd takes back the one move just played.
        const Edit edits[] = {
            {"inserted empty son, deleted", [&] { return ui->PerformCommandId(4423, tab, false); },
             [&] { return ui->PerformCommandId(4073, tab, false); }},
            {"inserted empty father, deleted", [&] { return ui->PerformCommandId(4421, tab, false); },
             [&] { return ui->PerformCommandId(4073, tab, false); }},
            {"new variation, taken back", [&] {
                 PlayMoveCmd play(tab, kAsksEnabled, FreePoint(tab), tab->Record().ToPlay(), false, false, false, true);
                 return ui->Perform(&play);
             },
             [&] {
                 DeleteMoveCmd undo(tab, kAsksEnabled, 1);
                 return ui->Perform(&undo);
             }},
        };
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            // The edit before may have left another node current, so each one starts again from
            // the middle.
            tab->GoToNode(middle, true, -1);
            // Has to stop the test on failure: an inverse run without its edit would delete a node
            // of the real game.
            ASSERT_TRUE(edit.forward());
            // Guards against two commands that both do nothing, which would pass the comparison
            // after the inverse.
            EXPECT_NE(Bytes(root), before);
            ASSERT_TRUE(edit.back());
            EXPECT_EQ(Bytes(root), before);
        }
        // At the end of the main line: a move taken back by the play and the last-move
        // commands.
        for (int id : {4145, 4629}) {
            SCOPED_TRACE(id);
            // The played move becomes a leaf here, with no son or sibling, and taking it back must
            // leave the old last node as it was.
            tab->GoToNode(root->Step(kStepEndOfMainLine), true, -1);
            PlayMoveCmd play(tab, kAsksEnabled, FreePoint(tab), tab->Record().ToPlay(), false, false, false, true);
            ASSERT_TRUE(ui->Perform(&play));
            // 4629 is performed as a command object built here, 4145 by its number through the
            // interface.
            if (id == 4629) {
                PlayingUndoCmd undo(tab, kAsksEnabled, 1);
                EXPECT_TRUE(ui->Perform(&undo));
            } else {
                EXPECT_TRUE(ui->PerformCommandId(id, tab, false));
            }
            EXPECT_EQ(Bytes(root), before);
        }
        tab->Record().LoadGames(ListOf<Node>(), false, false);
        // One failing game is enough to report; the remaining ones would likely repeat the same
        // messages.
        if (HasFailure()) break;
    }
}

TEST_F(TreeEditingCorpus, EditedGamesSurviveSavingAndGnuGoReadsTheirPosition) {
    std::vector<Node*> games = Games();
    ASSERT_GE(games.size(), kGames) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    // One GNU Go process serves all the games; each loadsgf replaces the position of the game
    // before.
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    char path[] = "/tmp/kv_edited_XXXXXX";
    // mkstemp creates the file and writes its final name into path. The descriptor is closed at
    // once because the file is later opened by name, the same one for each game.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ProbeTab* tab = NewTab();
    int checked = 0;
    for (Node* root : games) {
        ListOf<Node> roots;
        roots.Append(root);
        tab->Record().LoadGames(roots, false, false);
        // Each tree command once: a new variation made the main line, the variations
        // below the root deleted, an empty node inserted, the last two moves taken back.
        Node* middle = Middle(root);
        tab->GoToNode(middle, true, -1);
        PlayMoveCmd play(tab, kAsksEnabled, FreePoint(tab), tab->Record().ToPlay(), false, false, false, true);
        ASSERT_TRUE(ui->Perform(&play));
        // Works on the move just played, which is still current. Once it is on the main line, the
        // old continuation below the middle is a variation.
        EXPECT_TRUE(ui->PerformCommandId(4077, tab, false));
        EXPECT_TRUE(Current(tab)->IsOnMainLine());
        tab->GoToNode(root, true, -1);
        // Asked first whether the command is enabled, as it is performed only where it applies.
        if (ui->IsCommandIdEnabled(1753, tab, false, nullptr)) EXPECT_TRUE(ui->PerformCommandId(1753, tab, false));
        // The middle node is the father of the new main-line move, so it is still in the tree
        // after the variations were deleted.
        tab->GoToNode(middle, true, -1);
        EXPECT_TRUE(ui->PerformCommandId(4422, tab, false));
        // The main line now ends at the new move. Two moves taken back reach past it into the
        // original game, so the middle node is not used after this.
        tab->GoToNode(root->Step(kStepEndOfMainLine), true, -1);
        DeleteMoveCmd takeBack(tab, kAsksEnabled, 2);
        EXPECT_TRUE(ui->Perform(&takeBack));

        // The text is read into a second tree and compared twice: the dumps show whether the
        // content came through, and writing the copy again must give the same bytes.
        const std::string written = Bytes(root);
        std::vector<Node*> again = record_test::ReadText(written);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(record_test::Dump(again[0]), record_test::Dump(root));
        EXPECT_EQ(Bytes(again[0]), written);
        // These games were never put into the fixture's list, so they are freed here.
        record_test::FreeGames(again);

        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before GNU Go is told to load it.
        std::ofstream(path, std::ios::trunc) << written;
        GtpProcess::Response loaded = gnugo.Ask(std::string("loadsgf ") + path);
        // A file GNU Go refuses is not a failure by itself. It is only left out of the count,
        // which must reach 24 * 3 / 4 = 18 at the end.
        if (loaded.ok) {
            ++checked;
            EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones black").text), StonesAtNode(root->Step(kStepEndOfMainLine), 1));
            EXPECT_EQ(AnswerVertices(gnugo.Ask("list_stones white").text), StonesAtNode(root->Step(kStepEndOfMainLine), 2));
        }
        tab->Record().LoadGames(ListOf<Node>(), false, false);
        if (HasFailure()) break;
    }
    std::remove(path);
    EXPECT_GE(checked, int(kGames) * 3 / 4);
}

TEST_F(TreeEditingCorpus, GamesMadeIntoProblemsAreSolvedInEveryOrientation) {
    std::vector<Node*> games = Games();
    // Orientation 0 to 7 picks the game of the same index, hence at least eight.
    ASSERT_GE(games.size(), 8u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    SetIntOption(kOptRandomChoice, 0);
    for (int orientation = 0; orientation < 8; ++orientation) {
        SCOPED_TRACE(orientation);
        Node* game = games[size_t(orientation)];
        // The position after move 20 as setup, the next three moves the right line, a
        // bad first move beside it.
        GoBoard board{GoBoardParam()};
        // The record plays on the board it is given, so selecting a node sets up that node's
        // position there without any tab.
        GameRecord replay(&board);
        Node* at = Middle(game);
        replay.SelectNode(at, false, -1);
        std::string sgf = "(;GM[1]FF[4]SZ[" + std::to_string(board.boardSize) + "]GN[problem]";
        std::string black, white;
        for (int row = 0; row < board.boardSize; ++row) {
            for (int column = 0; column < board.boardSize; ++column) {
                // The two low bits hold the colour, 1 for black and 2 for white; the other bits
                // are masked off.
                int state = board.pointState[MakePoint(row, column)] & 3;
                // SGF writes the column before the row, both counted from 'a': column 2, row 3
                // becomes [cd].
                std::string point = "[" + std::string(1, char('a' + column)) + char('a' + row) + "]";
                if (state == 1) black += point;
                if (state == 2) white += point;
            }
        }
        // A property without a value is not valid SGF, so a colour with no stones is left out.
        if (!black.empty()) sgf += "AB" + black;
        if (!white.empty()) sgf += "AW" + white;
        sgf += "PL[" + std::string(replay.ToPlay() == 1 ? "B" : "W") + "]";
        std::string line;
        Node* move = at;
        for (int i = 0; i < 3; ++i) {
            // Steps down at least one node per move and passes over nodes that hold none, such as
            // a comment alone.
            move = move->FirstSon();
            while (move != nullptr && !move->HasMove()) move = move->FirstSon();
            ASSERT_NE(move, nullptr);
            int p = move->MovePoint();
            line += std::string(";") + (move->Move().GetPlayer() == 1 ? "B" : "W") + "[" +
                    char('a' + PointColumn(p)) + char('a' + PointRow(p)) + "]";
        }
        ProbeTab* tab = NewTab(kTabProblems, true);
        // The line starts like ;B[dd], so the two letters from index 3 are the first move's point.
        // The comment RIGHT lands on the last of the three moves, the one that solves the problem.
        sgf += "(" + line + "C[RIGHT])(;" + std::string(replay.ToPlay() == 1 ? "B" : "W") + "[" +
               line.substr(3, 2) + "]BM[1])";
        sgf += ")";
        // The bad sibling first repeats the right point; it gets an empty point of its own.
        std::vector<Node*> read = record_test::ReadText(sgf);
        ASSERT_EQ(read.size(), 1u) << sgf;
        Node* problem = read[0];
        trees.push_back(problem);
        // Sons are counted from 1 here: the first is the right move, the second the bad one.
        Node* bad = problem->NthSon(2);
        GoBoard setup{GoBoardParam()};
        GameRecord at2(&setup);
        at2.SelectNode(problem, false, -1);
        for (int p = 1; p < kPointTableSize; ++p) {
            if (IsOnBoard(p, setup.boardSize) && setup.IsEmpty(p) && p != problem->FirstSon()->MovePoint()) {
                // Done before the tree is turned, so that this point is turned together with the
                // setup and the right line.
                bad->SetMove(GoMove(p, StoneColor(at2.ToPlay())), false);
                break;
            }
        }
        // The nodes carry turned points from here on. The plays below read their points from the
        // nodes and need no conversion.
        problem->TransformTree(BoardTransform::Rotation(orientation, problem->BoardSize()));
        ListOf<Node> roots;
        roots.Append(problem);
        tab->Record().LoadGames(roots, false, false);
        tab->GoToNode(problem, true, 0);

        // Wrong first: failed.
        PlayMoveCmd wrong(tab, kAsksEnabled, bad->MovePoint(), tab->Record().ToPlay(), false, false, false, true);
        ASSERT_TRUE(ui->Perform(&wrong));
        EXPECT_EQ(GetProblemStatus(Current(tab)), kProblemWrong);
        EXPECT_TRUE(problem->HasProperty(kIdHO));
        // The wrong move is still on the board; the right line can only be played once this
        // command has brought the tab back to the start.
        ASSERT_TRUE(ui->PerformCommandId(4356, tab, false));
        // The right line, the program answering on the timer.
        Node* right = problem->FirstSon();
        PlayMoveCmd first(tab, kAsksEnabled, right->MovePoint(), tab->Record().ToPlay(), false, false, false, true);
        ASSERT_TRUE(ui->Perform(&first));
        // The test moves the fixture's clock by a second and calls the timer itself, so the
        // program's answer comes without real waiting.
        system.milliseconds += 1000;
        tab->OnTimer();
        // The answer must be the second move of the line; the third is then the solver's again.
        ASSERT_EQ(Current(tab), right->FirstSon());
        Node* last = right->FirstSon()->FirstSon();
        PlayMoveCmd third(tab, kAsksEnabled, last->MovePoint(), tab->Record().ToPlay(), false, false, false, true);
        ASSERT_TRUE(ui->Perform(&third));
        EXPECT_EQ(GetProblemStatus(Current(tab)), kProblemSolved);
        EXPECT_TRUE(problem->HasProperty(kIdCH));
        tab->Record().LoadGames(ListOf<Node>(), false, false);
    }
}

}  // namespace
