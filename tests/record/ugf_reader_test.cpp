/*
 * Feeds small UGF texts to the reader and compares the dump of each game with the dump of an SGF
 * text that says the same, so expected results can be written as SGF. Ugf puts header and data
 * lines under their section names, and Dumps answers one entry per game, none if the text holds no
 * game. The last test calls the line readers directly and checks what they leave in the stream and
 * the scratch text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/record/ugf_reader.h"
#include "core/tree/node.h"
#include "record/format_test_support.h"

namespace {

// The header must end with its own line break, or "[Data]" would run on from its last line.
std::string Ugf(const std::string& header, const std::string& data) {
    return "[Header]\r\n" + header + "[Data]\r\n" + data;
}

struct UgfCase {
    const char* name;
    std::string ugf;
    const char* sgf;
};

class UgfReaderTest : public FormatTest {};

TEST_F(UgfReaderTest, ReadsAsTheSameSgf) {
    // The first letter is the column from the left, the second the row from the bottom. On 9 by 9,
    // CC is column c and row 8 - 2 = 6 from the top, so cg; IH gives row 8 - 7 = 1, so ib. SS lies
    // off that board and is a pass, while TA, a lone A and lower-case aa add no move.
    const UgfCase cases[] = {
        {"AA is the bottom-left point of a 9 by 9 board",
         Ugf("SIZE=9\r\n", "AA,B1,1,0\r\nCC,W2,2,0\r\nIH,B3,3,0\r\n"), "(;SZ[9];B[ai];W[cg];B[ib])"},
        {"sizes are limited to 2..19", Ugf("SIZE=25\r\n", ""), "(;SZ[19])"},
        {"a size of 1 gives 2", Ugf("SIZE=1\r\n", ""), "(;SZ[2])"},
        {"handicap and half a point of komi", Ugf("HDCP=2,0.5\r\n", ""), "(;HA[2]KM[0.5])"},
        {"no handicap, komi 6.5", Ugf("HDCP=0,6.5\r\n", ""), "(;KM[6.5])"},
        {"a win by resignation", Ugf("WINNER=B,C\r\n", ""), "(;RE[B+R])"},
        {"a win by points", Ugf("WINNER=W,2.5\r\n", ""), "(;RE[W+2.5])"},
        {"no winner named", Ugf("WINNER=X,2.5\r\n", ""), "(;)"},
        {"players with rank and team", Ugf("PLAYERB=Name,5d,x,Team\r\nPLAYERW=Other,3k,y,Club,dropped\r\n", ""),
         "(;PB[Name]BR[5d]BT[Team]PW[Other]WR[3k]WT[Club])"},
        {"texts of the header",
         Ugf("TITLE=Cup, final\r\nPLACE=Tokyo\r\nDATE=2003/05/01\r\nRULE=Japanese\r\nCOMMENT=quiet\r\n"
             "WRITER=Prog\r\nCOPYRIGHT=none\r\n",
             ""),
         "(;GN[Cup, final]PC[Tokyo]DT[2003/05/01]RU[Japanese]GC[quiet]AP[Prog]CP[none])"},
        {"keys in any case, lines without a key ignored",
         Ugf("title=lower\r\n=5\r\nno key here\r\n\r\nVER=1\r\nUNKNOWN=x\r\n", ""), "(;GN[lower])"},
        {"White by its letter, anything else Black", Ugf("SIZE=5\r\n", "AA,W1\r\nBB,x\r\nCC\r\n"),
         "(;SZ[5];W[ae];B[bd];B[cc])"},
        {"lines without a point add nothing", Ugf("SIZE=5\r\n", ",B1\r\nA,B1\r\naa,B1\r\nTA,B1\r\nBB,B2\r\n"),
         "(;SZ[5];B[bd])"},
        {"letters beyond a smaller board are a pass", Ugf("SIZE=9\r\n", "SS,B1\r\nAJ,W2\r\n"),
         "(;SZ[9];B[];W[])"},
        {"sections between the header and the data are skipped",
         "[HEADER]\r\nSIZE=9\r\n[Figure]\r\nAA,B1\r\n[data]\r\nBB,B1\r\n", "(;SZ[9];B[bh])"},
        {"the data ends at the next section", Ugf("SIZE=9\r\n", "AA,B1\r\n[Remark]\r\nBB,W2\r\n"), "(;SZ[9];B[ai])"},
        {"a header without data", "[Header]\r\nTITLE=only\r\n", "(;GN[only])"},
    };
    for (const UgfCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> read = Dumps(c.ugf);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], DumpOfSgf(c.sgf));
    }
}

TEST_F(UgfReaderTest, OtherSectionsHoldNoGame) {
    EXPECT_TRUE(Dumps("[Remark]\r\nSIZE=9\r\n[Data]\r\nAA,B1\r\n").empty());
    EXPECT_TRUE(Dumps("[Headers are here\r\n]").empty());
    EXPECT_TRUE(Dumps("[Header").empty());
    // The UGI form of the header name counts as well.
    EXPECT_EQ(Dumps("[HeaderEx]\r\nSIZE=9\r\n").size(), 1u);
}

TEST_F(UgfReaderTest, ShiftJisAfterTheLanguageLine) {
    // "Kuro" in kanji (U+9ED2) and a katakana name, as Shift_JIS bytes.
    std::string ugf = Ugf(
        "PLACE=\xE9\xBB\x92\r\nLANG=SJIS\r\nPLAYERB=\x8D\x95,1p\r\nPLAYERW=\x83\x4A\x83\x8B,2p\r\n", "");
    std::vector<std::string> read = Dumps(ugf);
    ASSERT_EQ(read.size(), 1u);
    // The line before LANG was read as UTF-8 (the default encoding).
    EXPECT_EQ(read[0], DumpOfSgf("(;CA[UTF-8]PC[\xE9\xBB\x92]PB[\xE9\xBB\x92]BR[1p]PW[\xE3\x82\xAB\xE3\x83\xAB]WR[2p])"));
}

TEST_F(UgfReaderTest, LineHelpers) {
    RecordStream stream("one\r\ntwo");
    String8 line;
    EXPECT_TRUE(ReadTextLine(stream, line));
    EXPECT_STREQ(line.Text(), "one");
    // The carriage return and the line feed each end a line, so a CRLF yields an empty line in
    // between. A last line without an end still answers true.
    EXPECT_TRUE(ReadTextLine(stream, line));
    EXPECT_STREQ(line.Text(), "");
    EXPECT_TRUE(ReadTextLine(stream, line));
    EXPECT_STREQ(line.Text(), "two");
    EXPECT_FALSE(ReadTextLine(stream, line));

    // The header loop leaves the line that ends it in the scratch text.
    RecordStream header("SIZE=13\n[Data]\n");
    String8 scratch;
    Node* root = ReadOne("(;)");
    // True means a header line was taken in, false that a section line was met. SIZE is also kept
    // in the stream's boardSize.
    EXPECT_TRUE(ReadUgfHeaderLine(header, root->AsRoot(), scratch));
    EXPECT_EQ(header.boardSize, 13);
    EXPECT_FALSE(ReadUgfHeaderLine(header, root->AsRoot(), scratch));
    EXPECT_STREQ(scratch.Text(), "[Data]");
}

}  // namespace
