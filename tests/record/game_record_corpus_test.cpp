// Real games (scripts/fetch-sgf-corpus): a record jumps back and forth at random between
// the nodes of every game of the corpus, across variations and games, and after every
// jump the board equals a fresh replay of the same node from the empty board.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"

namespace {

using record_test::CorpusFiles;

using CorpusReplay = GameRecordTest;

TEST_F(CorpusReplay, RandomJumpsInRealGamesLandOnTheFreshReplayPosition) {
    std::vector<std::string> files = CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::mt19937 random(2026);
    int jumps = 0;
    int variationJumps = 0;
    int gamesSeen = 0;
    GoBoard fresh{GoBoardParam()};
    for (const std::string& path : files) {
        std::vector<Node*> read = record_test::ReadFile(path);
        if (read.empty()) continue;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
        std::vector<Node*> nodes = AllNodes(games);
        gamesSeen += games.Count();
        std::vector<Node*> inVariations;
        for (Node* node : nodes) {
            if (!node->IsOnMainLine()) inVariations.push_back(node);
        }
        // The last node of the main line first, then random nodes anywhere, every third
        // one in a variation when the file has any.
        std::vector<Node*> targets = {games.At(0)->Root()->Step(kStepEndOfMainLine)};
        for (int i = 0; i < 24; ++i) {
            bool variation = i % 3 == 0 && !inVariations.empty();
            targets.push_back(variation ? inVariations[random() % inVariations.size()] : nodes[random() % nodes.size()]);
        }
        for (Node* target : targets) {
            record->SelectNode(target, false, -1);
            // Init empties the board as construction does; a board made per jump cost
            // over a megabyte of fresh undo space each, most of this test's time.
            fresh.Init(GoBoardParam());
            GameRecord replay(&fresh);
            replay.SelectNode(target, false, -1);
            ASSERT_EQ(Position(Board()), Position(fresh)) << path << " " << PathOf(target);
            ASSERT_EQ(record->moveCount, replay.moveCount) << path;
            ASSERT_EQ(record->variationDepth, replay.variationDepth) << path;
            ++jumps;
            if (!target->IsOnMainLine()) ++variationJumps;
        }
    }
    EXPECT_GE(gamesSeen, 600);
    EXPECT_GT(variationJumps, 100);  // the corpus has variations and they were visited
    EXPECT_TRUE(Reports().empty());
    RecordProperty("jumps", jumps);
}

}  // namespace
