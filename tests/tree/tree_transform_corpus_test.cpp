// Real games (scripts/fetch-sgf-corpus): every game through each of the eight board
// symmetries and back, and through two colour swaps, writes the bytes it wrote before;
// the light board set up at random nodes holds the position the game record shows.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "core/board/go_board.h"
#include "core/board/playout_board.h"
#include "core/record/game_record.h"
#include "core/tree/board_transform.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/record_test_support.h"

namespace {

using record_test::CorpusFiles;
using record_test::WriteText;

int InverseIndex(int index) { return index == 3 ? 5 : index == 5 ? 3 : index; }

class TransformCorpusTest : public RecordTest {
protected:
    // Every game of the corpus, handed to `check` with its file's path.
    template <class Check>
    int ForEveryGame(Check check) {
        std::vector<std::string> files = CorpusFiles();
        EXPECT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
        int count = 0;
        for (const std::string& path : files) {
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) {
                ++count;
                check(root, path);
            }
            record_test::FreeGames(read);
        }
        return count;
    }
    // The game as written, after a first write has settled AP, FF and CA.
    static std::string Settled(Node* root) {
        WriteText(root);
        return WriteText(root);
    }
};

TEST_F(TransformCorpusTest, EveryGameTurnsAndTurnsBackUnchanged) {
    int changed[8] = {};
    int games = ForEveryGame([&](Node* root, const std::string& path) {
        std::string original = Settled(root);
        int size = root->BoardSize();
        for (int index = 0; index < 8; ++index) {
            root->TransformTree(BoardTransform::Rotation(index, size));
            if (WriteText(root) != original) ++changed[index];
            root->TransformTree(BoardTransform::Rotation(InverseIndex(index), size));
            ASSERT_EQ(WriteText(root), original) << path << " index " << index;
        }
    });
    EXPECT_GE(games, 600);
    EXPECT_EQ(changed[0], 0);
    // Games with stones change under every other symmetry but for a few symmetric ones.
    for (int index = 1; index < 8; ++index) EXPECT_GT(changed[index], games * 9 / 10) << index;
}

TEST_F(TransformCorpusTest, EveryGameSwapsColoursTwiceUnchangedButForTheAddedPL) {
    int changed = 0;
    int addedPL = 0;
    int games = ForEveryGame([&](Node* root, const std::string& path) {
        std::string original = Settled(root);
        bool hadPL = root->HasProperty(kIdPL);
        root->SwapColorsInTree();
        if (WriteText(root) != original) ++changed;
        root->SwapColorsInTree();
        if (!hadPL && root->HasProperty(kIdPL)) {
            ++addedPL;
            EXPECT_EQ(root->GetInt(kIdPL), kBlack) << path;
            root->RemovePropertyId(kIdPL);
        }
        ASSERT_EQ(WriteText(root), original) << path;
    });
    EXPECT_GT(changed, games * 9 / 10);
    EXPECT_GT(addedPL, 0) << "the corpus has games that start without a move below the root";
}

// Whether every move on the way to the node can stand on the light board: no stone on
// an occupied point and no suicide. A few records skip a pass and so hold such moves;
// the game record's board plays them anyway, the light board cannot.
bool RegularPath(Node* target, PlayoutBoard& board) {
    ListOf<Node> path;
    target->AncestorList(path);
    board.Clear(target->BoardSize());
    board.koPoint = 0;
    for (Node* node : path) {
        Point p = node->MovePoint();
        if (node->HasMove() && IsOnBoard(p, board.BoardSize())) {
            board.koPoint = 0;
            if (!board.IsLegal(PlayoutMove(p, node->Move().GetPlayer()))) return false;
        }
        node->ApplyToBoard(board);
    }
    return true;
}

TEST_F(TransformCorpusTest, TheLightBoardAtRandomNodesHoldsTheRecordsPosition) {
    StartBoardModules();
    std::mt19937 random(2024);
    PlayoutBoard light(19);
    PlayoutBoard check(19);
    int compared = 0;
    int irregular = 0;
    ForEveryGame([&](Node* root, const std::string& path) {
        std::vector<Node*> nodes;
        Node* node = root;
        do {
            nodes.push_back(node);
            node = node->Step(kStepNextInTree);
        } while (node != root);
        GoBoard board{GoBoardParam()};
        GameRecord record(&board);
        for (int i = 0; i < 6; ++i) {
            Node* target = i == 0 ? root->Step(kStepEndOfMainLine) : nodes[random() % nodes.size()];
            if (!RegularPath(target, check)) {
                ++irregular;
                continue;
            }
            record.SelectNode(target, false, -1);
            target->SetupBoard(light);
            ASSERT_EQ(light.BoardSize(), board.boardSize) << path;
            String8 where;
            target->PathText(where);
            for (int r = 0; r < board.boardSize; ++r) {
                for (int k = 0; k < board.boardSize; ++k) {
                    Point p = MakePoint(r, k);
                    ASSERT_EQ(light.GetColor(p), board.pointState[p] & 3)
                        << path << " at " << where.Text() << ", row " << r << " column " << k;
                }
            }
            ++compared;
        }
    });
    EXPECT_GT(compared, 3000);
    EXPECT_LT(irregular, compared / 100);
}

}  // namespace
