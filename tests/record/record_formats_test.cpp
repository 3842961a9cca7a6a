// The fixtures of the other record formats, read from files as the file loader reads
// them (the Ishi Press probe allowed), each game compared with the same game in SGF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "record/format_test_support.h"

namespace {

struct FixtureCase {
    const char* file;
    std::vector<std::string> sgf;
    bool tidied;  // Ishi Press games join the list without the CA the others get
};

class RecordFormatsTest : public FormatTest {
protected:
    // Reads all games of one fixture file and returns their dumps in list order, so index i of the
    // result belongs to game i. The roots also go into games, because the local list ends with
    // this call.
    std::vector<std::string> ReadFixture(const char* file) {
        std::string path = record_test::FormatFixture(file);
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, true);
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, true, nullptr);
        std::vector<std::string> dumps;
        for (Node* root : list) {
            games.push_back(root);
            dumps.push_back(record_test::Dump(root));
        }
        return dumps;
    }
};

TEST_F(RecordFormatsTest, Fixtures) {
    // Each string is the SGF game that the fixture game at the same position must equal. The mixed
    // file gives three games from three formats in one list, so it also checks that their order
    // survives the change of format.
    const FixtureCase cases[] = {
        {"game.ugf",
         {"(;GN[\xE5\x90\x8D\xE4\xBA\xBA\xE6\x88\xA6 \xE7\xAC\xAC\xE4\xB8\x80\xE5\xB1\x80]PC[Tokyo]"
          "DT[2003/05/01,10:00]RU[JPN]SZ[9]KM[6.5]RE[B+R]PB[\xE9\xBB\x92\xE7\x94\xB0]BR[5d]BT[Team K]"
          "PW[White Name]WR[4d]WT[Team S]GC[A short game]AP[GameMaker]CP[none];B[ee];W[cc];B[gg];W[cg])",
          "(;GN[Second]SZ[19]HA[2]KM[0.5]RE[W+2.5];B[dd];W[pp])"},
         true},
        {"game.ngf",
         {"(;SZ[19]PW[Kitani]WR[9D]PB[Seigen]BR[9D]SO[kgs.example.org]HA[2]AB[pd][dp]PL[W]KM[5.5]"
          "DT[1935-01-01]RE[W+R];B[pp];W[dd];B[pe];W[ep];B[jj])"},
         true},
        {"problems.txt",
         {"(;SZ[19]N[P001 Black to live]AB[ar][br][cr][ds]AW[aq][bq][cq][dq][dr][es]IL[as]TR[bs]"
          "(;B[bs]TE[1];W[as])(;B[as]BM[1];W[bs]))",
          "(;SZ[19]N[P002 White to kill]AB[cq]AW[dp];W[]TE[1];B[eo])"},
         true},
        {"game.ishi",
         {"(;PC[Tokyo]DT[1986-05-14]PB[Takemiya Masaki]BR[9 dan]PW[Cho Chikun]WR[9 dan]KM[5.5]"
          "RE[Black wins by resignation]US[a friend]GC[A game over two days.\n The first day was quiet.]AB[pd]"
          ";B[dp];W[pp]C[The usual answer.](;B[cd]TR[cd]LB[ec:A];W[ed];B[])(;B[qp];W[qo]))",
          "(;SZ[9];B[ee];W[cg])"},
         false},
        {"mixed.txt",
         {"(;GN[From UGF]SZ[9];B[ee])", "(;GN[From SGF];B[dd])",
          "(;SZ[9]PW[Black]WR[1d]PB[White]BR[2d]SO[site]DT[2020-02-02]RE[B+R];B[ee])"},
         true},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> read = ReadFixture(c.file);
        // A wrong count has to stop here, because the loop below uses one index for both lists.
        ASSERT_EQ(read.size(), c.sgf.size());
        for (size_t i = 0; i < read.size(); ++i) {
            // The expected game is read and dumped as well, so two dumps are compared and the
            // spelling of the SGF above does not matter.
            std::string sgf = DumpOfSgf(c.sgf[i]);
            // "CA[UTF-8]" is 9 characters long. The dump has to contain it, since erase throws
            // when find returns npos.
            if (!c.tidied) sgf.erase(sgf.find("CA[UTF-8]"), 9);
            EXPECT_EQ(read[i], sgf) << "game " << i;
        }
    }
}

}  // namespace
