// Finished games with groups in seki, counted against GNU Go's count of the same moves
// under the matching rules (scoring_gnugo_fixture.h): territory counting against GNU
// Go's Japanese rules, area counting against its Chinese rules. GNU Go counts the eyes of
// groups in seki for nobody under both. One game looks like a seki and is not: a
// throw-in kills the ring of stones around the two stones inside it.

#include <string>

#include "count/scoring_gnugo_fixture.h"

namespace {

using namespace scoring_gnugo;

struct Game {
    const char* name;
    const char* moves;  // the SGF's nodes after the root, two passes at the end
    bool seki;          // whether GNU Go finds stones in seki
};

const Game kGames[] = {
    // Black's four stones at the top left share C9 with White's group around them, each
    // side with one eye; White's group at the left lives by an eye it shares with it.
    {"people at play, the seki of the report",
     ";B[gd];W[cc];B[ec];W[gg];B[cf];W[dd];B[eg];W[he];B[hd];W[db];B[hf];W[hg];B[ge];W[fb];B[hb];W[ff];B[ef];W[fh];B["
     "eh];W[hi];B[fe];W[ih];B[eb];W[ea];B[ed];W[dc];B[de];W[bd];B[bb];W[bf];B[bg];W[ce];B[bc];W[cg];B[ch];W[df];B[dg];"
     "W[cf];B[bh];W[ae];B[if];W[ee];B[gf];W[fc];B[de];W[fg];B[ee];W[ei];B[di];W[fi];B[gc];W[ag];B[ah];W[af];B[gb];W["
     "ga];B[ha];W[ig];B[fa];W[da];B[ba];W[ac];B[ab];W[cb];B[ad];W[ci];B[dh];W[ac];B[bi];W[ad];B[fd];W[];B[]",
     true},
    // The position set up stone by stone: Black's three stones in the corner with the eye
    // A9 and White's wall with the eye E9 share C9.
    {"an eye each in the corner",
     ";B[ba];W[da];B[ga];W[fa];B[ab];W[cb];B[bb];W[db];B[gb];W[eb];B[dc];W[fb];B[ec];W[ac];B[fc];W[bc];B[gc];W[cc];B["
     "hc];W[gd];B[ic];W[hd];B[ad];W[id];B[bd];W[ge];B[cd];W[ie];B[dd];W[ef];B[fd];W[ff];B[be];W[gf];B[de];W[hf];B[ee];"
     "W[if];B[fe];W[eg];B[af];W[gg];B[bf];W[eh];B[cf];W[fh];B[df];W[gh];B[bg];W[hh];B[dg];W[ih];B[ah];W[ei];B[bh];W["
     "gi];B[ch];W[];B[dh];W[];B[bi];W[];B[di];W[];B[]",
     true},
    // GNU Go against itself, at levels from 1 to 10.
    {"GNU Go's game with a seki at the lower right",
     ";B[fd];W[ee];B[cg];W[ed];B[fc];W[fe];B[ec];W[cc];B[gg];W[ge];B[eh];W[hc];B[dc];W[cd];B[cb];W[bb];B[gb];W[ce];B["
     "da];W[hb];B[ba];W[ab];B[eb];W[hf];B[hg];W[bf];B[bg];W[ag];B[ah];W[af];B[cf];W[ad];B[if];W[ie];B[ig];W[bh];B[bi]"
     ";W[ch];B[ci];W[ai];B[eg];W[di];B[dh];W[gf];B[df];W[ga];B[fa];W[ha];B[ei];W[ef];B[ci];W[gc];B[fb];W[gd];B[fg];W["
     "de];B[dg];W[aa];B[ca];W[ah];B[di];W[dd];B[bi];W[ac];B[ff];W[gh];B[hi];W[hh];B[ih];W[fi];B[ii];W[];B[]",
     true},
    {"GNU Go's game with a seki at the upper right, two black stones against one white",
     ";B[fd];W[cf];B[fg];W[gc];B[gd];W[fc];B[ec];W[eb];B[dc];W[db];B[cc];W[hd];B[he];W[hc];B[fe];W[dg];B[cb];W[eh];B["
     "be];W[ch];B[fh];W[bf];B[af];W[ag];B[ae];W[bh];B[ei];W[di];B[fi];W[ie];B[if];W[id];B[hf];W[de];B[ee];W[bd];B[bc]"
     ";W[ad];B[ac];W[ce];B[da];W[fa];B[eg];W[dh];B[ef];W[dd];B[ed];W[cd];B[ca];W[fb];B[df];W[ea];B[hb];W[ib];B[ha];W["
     "ga];B[];W[]",
     true},
    {"GNU Go's game with a seki at the upper right, two black stones apart",
     ";B[ee];W[cf];B[cc];W[gc];B[dg];W[cg];B[fg];W[ge];B[hf];W[he];B[gf];W[ed];B[eb];W[dd];B[de];W[ce];B[cd];W[fe];B[d"
     "f];W[dh];B[eh];W[ch];B[ff];W[fb];B[ec];W[fc];B[ie];W[id];B[if];W[hc];B[bd];W[be];B[dc];W[fd];B[ae];W[af];B[ad];W"
     "[ei];B[fi];W[bg];B[di];W[ci];B[fa];W[ga];B[ea];W[ei];B[hd];W[ic];B[ha];W[gb];B[ib];W[di];B[];W[gd];B[];W[]",
     true},
    {"GNU Go's game with a seki at the upper right, three black stones",
     ";B[ee];W[cf];B[cd];W[gd];B[eg];W[dh];B[fd];W[gc];B[eh];W[bf];B[ge];W[he];B[eb];W[gf];B[fe];W[gb];B[hg];W[hf];B[g"
     "g];W[ac];B[bc];W[ad];B[bh];W[ch];B[bg];W[cg];B[bd];W[bi];B[ae];W[af];B[ab];W[ei];B[fi];W[di];B[gh];W[fb];B[ea];W"
     "[de];B[dd];W[fc];B[ec];W[ig];B[ih];W[ef];B[ff];W[df];B[if];W[id];B[be];W[fa];B[ig];W[hd];B[dg];W[ie];B[hb];W[ha]"
     ";B[ib];W[ic];B[ce];W[ah];B[];W[]",
     true},
    {"GNU Go's game with a seki at the lower left",
     ";B[ee];W[cg];B[eg];W[gd];B[gf];W[cd];B[ec];W[fb];B[eb];W[hb];B[bc];W[ce];B[cc];W[bd];B[dh];W[ch];B[ad];W[ae];B[a"
     "c];W[he];B[hf];W[fc];B[fa];W[ga];B[ea];W[di];B[ei];W[ci];B[ie];W[id];B[if];W[ge];B[ff];W[dg];B[eh];W[df];B[dd];W"
     "[de];B[ef];W[fd];B[ed];W[fe];B[bf];W[be];B[ah];W[bg];B[ag];W[af];B[bi];W[cf];B[];W[]",
     true},
    // Black's ring at the top left has no eye and shares A9 and D9 with White's two
    // stones inside: White throws in at A9, and Black, having captured three stones, has
    // no room for two eyes.
    {"a throw-in kills a ring that looks like a seki",
     ";B[ea];W[ba];B[ab];W[ca];B[bb];W[fa];B[cb];W[ha];B[db];W[fb];B[eb];W[gb];B[gc];W[hb];B[hc];W[ib];B[ic];W[ac];B["
     "ed];W[bc];B[fd];W[cc];B[gd];W[dc];B[id];W[ec];B[ee];W[fc];B[ge];W[bd];B[he];W[dd];B[ie];W[ae];B[af];W[be];B[bf]"
     ";W[ce];B[cf];W[de];B[df];W[];B[ef];W[];B[ff];W[];B[gf];W[];B[hf];W[];B[if];W[];B[bg];W[];B[dg];W[];B[fg];W[];B["
     "hg];W[];B[ah];W[];B[bh];W[];B[ch];W[];B[dh];W[];B[eh];W[];B[fh];W[];B[gh];W[];B[hh];W[];B[ih];W[];B[bi];W[];B["
     "di];W[];B[fi];W[];B[hi];W[];B[]",
     false},
};

TEST_F(ScoringGnuGoTest, GroupsInSekiCountAsGnuGoCountsThem) {
    for (const Game& game : kGames) {
        // GNU Go's count once for each way of counting: Simple rules count area as its
        // Chinese rules do.
        std::string gnugoScore[2], gnugoDead[2];
        for (const bool areaCounting : {false, true}) {
            SCOPED_TRACE(std::string(game.name) + ", GNU Go's " + (areaCounting ? "Chinese" : "Japanese") + " rules");
            const std::string sgf = std::string("(;GM[1]FF[4]SZ[9]KM[6.5]") + game.moves + ")";
            std::unique_ptr<GtpProcess> gnugo = StartGnuGo(1, areaCounting, "6.5");
            ASSERT_NE(gnugo, nullptr);
            ASSERT_TRUE(ReplayInto(*gnugo, sgf));
            EXPECT_EQ(!gnugo->Ask("final_status_list seki").text.empty(), game.seki);
            gnugoScore[areaCounting] = gnugo->Ask("final_score").text;
            ASSERT_FALSE(gnugoScore[areaCounting].empty());
            gnugoDead[areaCounting] = gnugo->Ask("final_status_list dead").text;
        }
        for (const char* rules : {"Japanese", "Chinese", "Simple"}) {
            SCOPED_TRACE(std::string(game.name) + ", " + rules);
            const std::string sgf = std::string("(;GM[1]FF[4]SZ[9]KM[6.5]RU[") + rules + "]" + game.moves + ")";
            int score = 0;
            ASSERT_NO_FATAL_FAILURE(Count(sgf, score));
            const bool area = Board().param.useAreaCounting;
            EXPECT_EQ(score, Sixteenths(gnugoScore[area]))
                << "GNU Go " << gnugoScore[area] << ", dead " << gnugoDead[area] << "; ours dead " << OurDeadText();
        }
    }
}

}  // namespace
