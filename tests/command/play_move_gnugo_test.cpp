// Moves the games tab refuses, confirmed by GNU Go over GTP: the game is saved as SGF,
// loaded into GNU Go with loadsgf, and each point is asked with is_legal.

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "support/gtp_process.h"
#include "support/gtp_stones.h"
#include "command/command_fixture.h"
#include "core/command/move_entry_commands.h"

namespace {

using PlayMoveGnuGoTest = CommandTest;

TEST_F(PlayMoveGnuGoTest, RefusedPointsAreIllegalForGnuGoToo) {
    // After B[dc] White to play: cc retakes the ko; cb and dc hold stones.
    const std::string sgf = "(;GM[1]FF[4]SZ[9]KM[0]AB[cb][bc][cd]AW[db][ec][dd][cc];B[dc])";
    ProbeTab* tab = NewTab();
    Load(tab, sgf);
    Node* after = tab->Record().CurrentNode()->FirstSon();
    tab->Record().SelectNode(after, true, -1);
    ASSERT_EQ(tab->Record().ToPlay(), 2);

    char path[] = "/tmp/kv_refused_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << sgf;
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp"});
    ASSERT_TRUE(gnugo.IsRunning());
    ASSERT_TRUE(gnugo.Ask(std::string("loadsgf ") + path).ok);
    std::remove(path);

    for (int point : {MakePoint(2, 2), MakePoint(1, 2), MakePoint(2, 3)}) {
        SCOPED_TRACE(GtpVertex(point, 9));
        GtpProcess::Response legal = gnugo.Ask("is_legal white " + GtpVertex(point, 9));
        ASSERT_TRUE(legal.ok);
        EXPECT_EQ(legal.text, "0");
        uint64_t hash = tab->Board().hashCode.m_code1;
        PlayMoveCmd cmd(tab, kAsksEnabled, point, 2, false, false, false, true);
        ui->Clear();
        bool empty = tab->Board().IsEmpty(point);
        EXPECT_EQ(ui->Perform(&cmd), !empty);
        EXPECT_EQ(after->NumSons(), 0);
        EXPECT_EQ(tab->Record().CurrentNode(), after);
        EXPECT_EQ(tab->Board().hashCode.m_code1, hash);
    }
    // A legal point for both.
    EXPECT_EQ(gnugo.Ask("is_legal white E5").text, "1");
}

}  // namespace
