// SCRATCH - not for commit
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "board/board_test_support.h"
#include "core/record/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

class ScratchTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }
};

TEST_F(ScratchTest, Count) {
    const char* path = std::getenv("KV_SCRATCH");
    if (!path) GTEST_SKIP();
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    // positions separated by blank lines
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\n\n", start);
        if (end == std::string::npos) end = all.size();
        std::string diagram = all.substr(start, end - start) + "\n";
        start = end + 2;
        if (diagram.find_first_of("XO.") == std::string::npos) continue;
        auto board = BoardFromDiagram(diagram.c_str(), Rules::japanese);
        board->Play(kPass, 1);
        board->Play(kPass, 2);
        Node* node = NewRoot()->NewFirstSon(false);
        auto t0 = std::chrono::steady_clock::now();
        UpdateScoringOn(*board, node, true, false);
        auto t1 = std::chrono::steady_clock::now();
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        const int size = board->boardSize;
        std::printf("time %.1f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                const Point p = MakePoint(r, c);
                const int color = board->stones[0].Contains(p) ? 1 : board->stones[1].Contains(p) ? 2 : 0;
                char ch = color == 1 ? 'X' : color == 2 ? 'O' : '.';
                if (dead.Contains(p)) ch = color == 1 ? 'x' : 'o';
                std::printf("%c ", ch);
            }
            std::printf("\n");
        }
        std::printf("\n");
    }
}

}  // namespace
