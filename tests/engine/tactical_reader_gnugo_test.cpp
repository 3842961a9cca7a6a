// The ladder reading against GNU Go's own reading: seeded ladders in every orientation
// with stones of either colour on their path, read by both with the attacker to move
// (GNU Go's attack) and with the defender to move (defend).
//
// The reader follows one ladder and answers the one net move a ladder step allows; GNU Go
// also finds nets and ladders in the other direction around a breaker. So: a plain
// ladder must agree exactly, a capture we read must be one GNU Go reads too, and the
// captures only GNU Go sees stay a small share.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "board/board_test_support.h"
#include "core/base/string8.h"
#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/engine/tactical_reader.h"
#include "support/engine_match.h"
#include "support/gtp_process.h"

namespace {

constexpr int kSize = 19;

std::string Vertex(Point p) {
    String8 text;
    PointToText(p, text, kSize);
    return text.Text();
}

// (row, column) turned by one of the eight symmetries about the ladder's start.
struct Frame {
    int r0, c0, dr, dc;
    bool swap;
    Point At(int r, int c) const {
        const int a = swap ? c : r;
        const int b = swap ? r : c;
        const int row = r0 + dr * a;
        const int col = c0 + dc * b;
        if (row < 0 || row >= kSize || col < 0 || col >= kSize) return 0;
        return MakePoint(row, col);
    }
};

// The first integer of a GTP answer ("1 E5" gives 1).
int ResultCode(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

TEST(TacticalReaderGnuGo, LaddersAgreeWithGnuGo) {
    StartBoardModules();
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "10"});
    ASSERT_TRUE(gnugo.IsRunning());
    ASSERT_TRUE(gnugo.Ask("boardsize 19").ok);
    std::mt19937 rng(1234);
    int compared = 0, captured = 0, escaped = 0, onlyTheirs = 0;
    std::string disagreements;
    for (int k = 0; k < 120; ++k) {
        Frame f;
        f.dr = rng() % 2 ? 1 : -1;
        f.dc = rng() % 2 ? 1 : -1;
        f.swap = rng() % 2;
        f.r0 = f.dr > 0 ? 2 + int(rng() % 6u) : 16 - int(rng() % 6u);
        f.c0 = f.dc > 0 ? 2 + int(rng() % 6u) : 16 - int(rng() % 6u);
        const StoneColor defender = rng() % 2 ? kBlack : kWhite;
        const StoneColor attacker = Opponent(defender);
        const bool inAtari = k % 2 == 0;
        BWSet stones;
        const Point target = f.At(0, 0);
        stones[defender - 1].Add(target);
        stones[attacker - 1].Add(f.At(-1, 0));
        stones[attacker - 1].Add(f.At(-1, 1));
        stones[attacker - 1].Add(f.At(0, -1));
        if (inAtari) stones[attacker - 1].Add(f.At(1, 0));
        // Breakers and makers on the ladder's path, the points (k, k) and (k, k + 1).
        const int extras = int(rng() % 3u);
        for (int e = 0; e < extras; ++e) {
            const int step = 3 + int(rng() % 8u);
            const Point p = f.At(step, step + int(rng() % 2u));
            if (p == 0 || stones[0].Contains(p) || stones[1].Contains(p)) continue;
            stones[rng() % 2].Add(p);
        }
        PlayoutBoard board(kSize);
        board.SetPosition(stones, 0);
        if (!board.AllBlocksHaveLiberties() || board.stones[0].Count() + board.stones[1].Count() !=
                                                    stones[0].Count() + stones[1].Count())
            continue;

        std::vector<std::string> setup = {"clear_board"};
        for (int c = 0; c < 2; ++c) {
            for (const short* q = board.boardConst->allPoints; *q != 0; ++q)
                if (stones[c].Contains(*q)) setup.push_back(std::string(c == 0 ? "play black " : "play white ") + Vertex(*q));
        }
        std::vector<GtpProcess::Response> answers;
        ASSERT_TRUE(gnugo.Ask(setup, answers));
        const StoneColor toMove = inAtari ? defender : attacker;
        const GtpProcess::Response theirs = gnugo.Ask((inAtari ? "defend " : "attack ") + Vertex(target));
        ASSERT_TRUE(theirs.ok);
        const int code = ResultCode(theirs.text);
        if (code == 2 || code == 3) continue;  // a ko: our reading has no ko results
        const bool theirCapture = inAtari ? code == 0 : code != 0;
        const bool ourCapture = IsCapturedByReading(board, target, toMove);
        ++compared;
        captured += theirCapture;
        escaped += !theirCapture;
        if (theirCapture && !ourCapture && extras > 0) {
            ++onlyTheirs;
        } else if (ourCapture != theirCapture) {
            std::ostringstream line;
            line << "\n" << (inAtari ? "defend " : "attack ") << Vertex(target) << ": GNU Go " << theirs.text
                 << ", ours " << (ourCapture ? "captured" : "lives") << ", stones";
            for (size_t i = 1; i < setup.size(); ++i) line << " " << setup[i].substr(5);
            disagreements += line.str();
        }
    }
    EXPECT_EQ(disagreements, "");
    EXPECT_LT(onlyTheirs * 6, compared) << onlyTheirs << " of " << compared;
    EXPECT_GT(compared, 80);
    EXPECT_GT(captured, 15);
    EXPECT_GT(escaped, 15);
}
