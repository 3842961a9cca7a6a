// Real games (scripts/fetch-sgf-corpus) walked by command id as a user walks them from the
// Go menu: forward to the end, back to the root, through every variation, to the end of
// a line, to the root, and back and forward through the visited nodes. After every step
// the tab's board equals a fresh replay of the current node.

#include <map>

#include "command/command_fixture.h"
#include "core/board/go_board.h"
#include "core/record/game_record.h"

namespace {

std::string Position(const GoBoard& board) {
    std::string text;
    for (int row = 1; row <= board.boardSize; ++row) {
        for (int column = 1; column <= board.boardSize; ++column) {
            text += ".XO"[board.pointState[(row - 1) * 20 + column] & 3];
        }
    }
    text += " " + std::to_string(board.toPlay) + " " + std::to_string(board.koPoint) + " " +
            std::to_string(board.hashCode.m_code1) + ":" + std::to_string(board.hashCode.m_code2);
    return text;
}

class CorpusWalk : public CommandTest {
protected:
    // The position of every node of the game, played through by a record of its own on a
    // board of its own (random jumps of such a record match replays from the empty board).
    void ReplayGame(Node* root) {
        expected.clear();
        GoBoard fresh{GoBoardParam()};
        GameRecord replay(&fresh);
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            replay.SelectNode(node, false, -1);
            expected[node] = Position(fresh);
        }
    }
    // One command; the board must then show the replayed position of the current node.
    Node* Step(GamesTab* tab, int id, const std::string& path) {
        ui->PerformCommandId(id, tab, false);
        Node* node = tab->Record().CurrentNode();
        EXPECT_EQ(Position(tab->Board()), expected[node]) << path << " after " << id;
        ++steps;
        return node;
    }
    std::map<Node*, std::string> expected;
    int steps = 0;
};

TEST_F(CorpusWalk, EveryGameWalkedByCommandIdShowsTheReplayedPosition) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    ProbeTab* tab = NewTab();
    int games = 0;
    int variations = 0;
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        if (read.empty()) continue;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        tab->Record().LoadGames(roots, false, false);
        for (Node* root : read) {
            ++games;
            ReplayGame(root);
            tab->GoToNode(root, true, -1);
            Node* node = root;
            for (Node* next = nullptr; (next = Step(tab, 4090, path)) != node;) node = next;
            ASSERT_EQ(node->FirstSon(), nullptr) << path;
            while (node != root) {
                Node* back = Step(tab, 4089, path);
                ASSERT_EQ(back, node->Father()) << path;
                node = back;
            }
            // Every branch point: round the brothers with 4095 and back with 4094, then to
            // the end of the line of the last one.
            for (Node* father = root; father != nullptr; father = father->NextInSubtree(root)) {
                int sons = father->NumSons();
                if (sons < 2) continue;
                tab->GoToNode(father->FirstSon(), true, -1);
                for (int i = 1; i <= sons; ++i) {
                    ASSERT_EQ(Step(tab, 4095, path), father->NthSon(i % sons + 1)) << path;
                }
                for (int i = sons; i >= 1; --i) {
                    ASSERT_EQ(Step(tab, 4094, path), father->NthSon(i)) << path;
                }
                Step(tab, 4092, path);
                ++variations;
            }
            Node* end = Step(tab, 4092, path);
            ASSERT_EQ(Step(tab, 4087, path), root) << path;
            if (end != root) {
                ASSERT_EQ(Step(tab, 4331, path), end) << path;
                ASSERT_EQ(Step(tab, 4332, path), root) << path;
            }
        }
        tab->Record().LoadGames(ListOf<Node>(), false, false);
        record_test::FreeGames(read);
        // The walk never reads the log of interface calls; kept, it grew by millions.
        ui->Clear();
        if (HasFailure()) break;
    }
    EXPECT_GE(games, 600);
    EXPECT_GT(variations, 50);  // the corpus has branch points and they were walked
    RecordProperty("steps", steps);
}

}  // namespace
