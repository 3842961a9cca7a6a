#include <gtest/gtest.h>

#include <string>

#include "core/record/ngf_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/format_test_support.h"

namespace {

struct NgfHeader {
    std::string type = "Rated game";
    std::string size = "19";
    std::string white = "White 3d";
    std::string black = "Black 2d";
    std::string source = "www.example.net";
    std::string handicap = "0";
    std::string komi = "0";
    std::string date = "20040315 [10:00]";
    std::string result = "B+3.5";
};

std::string Ngf(const NgfHeader& h, const std::string& moves = "") {
    return h.type + "\r\n" + h.size + "\r\n" + h.white + "\r\n" + h.black + "\r\n" + h.source + "\r\n" +
           h.handicap + "\r\n0\r\n" + h.komi + "\r\n" + h.date + "\r\n0\r\n" + h.result + "\r\n0\r\n" + moves;
}

// The SGF root of the default header with the given extra properties.
std::string Root(const std::string& extra, const std::string& moves = "") {
    return "(;SZ[19]PW[White]WR[3d]PB[Black]BR[2d]DT[2004-03-15]RE[B+3.5]SO[www.example.net]" + extra + moves +
           ")";
}

struct NgfCase {
    const char* name;
    std::string ngf;
    std::string sgf;
};

NgfHeader With(void (*change)(NgfHeader&)) {
    NgfHeader h;
    change(h);
    return h;
}

class NgfReaderTest : public FormatTest {};

TEST_F(NgfReaderTest, ReadsAsTheSameSgf) {
    const NgfCase cases[] = {
        {"the header as it stands", Ngf(NgfHeader()), Root("")},
        {"komi 6 is six and a half", Ngf(With([](NgfHeader& h) { h.komi = "6"; })), Root("KM[6.5]")},
        {"a result by resignation", Ngf(With([](NgfHeader& h) { h.result = "White wins by resignation"; })),
         "(;SZ[19]PW[White]WR[3d]PB[Black]BR[2d]DT[2004-03-15]RE[W+R]SO[www.example.net])"},
        {"a loss on time", Ngf(With([](NgfHeader& h) { h.result = "Black loses on time"; })),
         "(;SZ[19]PW[White]WR[3d]PB[Black]BR[2d]DT[2004-03-15]RE[W+T]SO[www.example.net])"},
        {"a one-word player", Ngf(With([](NgfHeader& h) { h.black = "Alone"; })),
         "(;SZ[19]PW[White]WR[3d]PB[Alone]DT[2004-03-15]RE[B+3.5]SO[www.example.net])"},
        {"two words before the rank: the second is taken as the rank",
         Ngf(With([](NgfHeader& h) { h.white = "Cho Chikun 9p"; })),
         "(;SZ[19]PW[Cho]WR[Chikun]PB[Black]BR[2d]DT[2004-03-15]RE[B+3.5]SO[www.example.net])"},
        {"three handicap stones and White to play", Ngf(With([](NgfHeader& h) { h.handicap = "3"; })),
         Root("HA[3]AB[pd][dp][dd]PL[W]")},
        {"a short date line", Ngf(With([](NgfHeader& h) { h.date = "2004"; })),
         "(;SZ[19]PW[White]WR[3d]PB[Black]BR[2d]DT[2004]RE[B+3.5]SO[www.example.net])"},
        {"moves from the top-left, B the first line",
         Ngf(NgfHeader(), "PMAABDDDD\r\nPMABWCBCB\r\nPMACBTTTT\r\n"), Root("", ";B[cc];W[ba];B[ss]")},
        {"a letter outside B to T is a pass", Ngf(NgfHeader(), "PMAABADAD\r\nPMABWDUDU\r\n"), Root("", ";B[];W[]")},
        {"other lengths are skipped, the first other line ends the moves",
         Ngf(NgfHeader(), "PMAABDD\r\n\r\nPMAABDDDDX\r\nPMAABEEEE\r\nEND\r\nPMABWFFFF\r\n"), Root("", ";B[dd]")},
        {"sizes are limited, and points beyond the board are a pass",
         Ngf(With([](NgfHeader& h) { h.size = "9"; }), "PMAABJJJJ\r\nPMABWKKKK\r\n"),
         "(;SZ[9]PW[White]WR[3d]PB[Black]BR[2d]DT[2004-03-15]RE[B+3.5]SO[www.example.net];B[ii];W[])"},
        {"a size above 19", Ngf(With([](NgfHeader& h) { h.size = "52"; })), Root("")},
        {"other game types", Ngf(With([](NgfHeader& h) { h.type = "Free game, Oro2000"; })), Root("")},
    };
    for (const NgfCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> read = Dumps(c.ngf);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], DumpOfSgf(c.sgf));
    }
}

TEST_F(NgfReaderTest, OneGameAStream) {
    std::string two = Ngf(NgfHeader(), "PMAABDDDD\r\n") + Ngf(NgfHeader(), "PMAABEEEE\r\n");
    std::vector<std::string> read = Dumps(two + "(;GN[after])");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], DumpOfSgf(Root("", ";B[cc]")));
}

TEST_F(NgfReaderTest, OtherFirstLinesAreNoGame) {
    // The line is read and dropped; scanning goes on after it.
    std::vector<std::string> read = Dumps("Rating is high (;GN[lost])\r\nFree text\r\n(;GN[kept])");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], DumpOfSgf("(;GN[kept])"));
    // The header ends with the input: what was there is kept.
    read = Dumps("Free game\n13\nWhite");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], DumpOfSgf("(;SZ[13]PW[White])"));
}

TEST_F(NgfReaderTest, TextsAreDecodedFromTheRecordsEncoding) {
    // With ISO Latin-1 as the default encoding, bytes of it become UTF-8 in every text;
    // letters beyond ASCII belong to the words of a player's line.
    struct DefaultEncoding {
        DefaultEncoding() { SetIntOption(kOptDefaultEncoding, int(kEncodingLatin1)); }
        ~DefaultEncoding() { SetIntOption(kOptDefaultEncoding, int(kEncodingUTF8)); }
    } latin1;
    NgfHeader h;
    h.black = "Jos\xE9 1d";
    h.white = "\xC9mile";
    h.source = "Caf\xE9";
    h.result = "Gagn\xE9";
    std::vector<Node*> read = record_test::ReadText(Ngf(h));
    games.insert(games.end(), read.begin(), read.end());
    ASSERT_EQ(read.size(), 1u);
    auto text = [&](int id) {
        String8 out;
        read[0]->GetText(id, out);
        return std::string(out.Text());
    };
    EXPECT_EQ(text(kIdPB), "Jos\xC3\xA9");
    EXPECT_EQ(text(kIdBR), "1d");
    EXPECT_EQ(text(kIdPW), "\xC3\x89mile");
    EXPECT_EQ(text(kIdSO), "Caf\xC3\xA9");
    EXPECT_EQ(text(kIdRE), "Gagn\xC3\xA9");
}

TEST_F(NgfReaderTest, LineHelpers) {
    RecordStream stream("\r\nab\n");
    EXPECT_TRUE(SkipLineBreak(stream));
    EXPECT_TRUE(SkipLineBreak(stream));
    EXPECT_FALSE(SkipLineBreak(stream));
    String8 line;
    ReadNgfLine(stream, line);
    EXPECT_STREQ(line.Text(), "ab");
    EXPECT_TRUE(SkipLineBreak(stream));
}

}  // namespace
