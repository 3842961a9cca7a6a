/*
 * Runs SGF texts through the reader and the writer and looks for exact pieces of what comes out.
 * Rewrite is the usual path: ReadOne builds the tree and WriteText turns it back into text. Where
 * nothing may get lost, the written text is read again and compared as text or as a dump. A save
 * option set with SetIntOption holds for the writes that follow it in the test, so the order of
 * option lines and Rewrite calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/record/root_fields.h"
#include "core/record/sgf_writer.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

using record_test::WriteText;

class SgfWriterTest : public RecordTest {
protected:
    // Reads, writes, and answers the written text.
    std::string Rewrite(const std::string& sgf, bool compress = false) {
        Node* root = ReadOne(sgf);
        return root ? WriteText(root, compress) : std::string();
    }
};

TEST_F(SgfWriterTest, SmallGameAsWritten) {
    std::string out = Rewrite("(;GN[Game]PB[Black]PW[White]KM[6.5]SZ[19];B[pd]C[A comment];W[dd])");
    // GM, FF, AP and CA are added though the input has none, and PW comes before PB although the
    // input has them the other way round.
    EXPECT_EQ(out,
              "(;GM[1]FF[4]SZ[19]AP[Kovaldi:1.2]CA[UTF-8]\r\n"
              "GN[Game]\r\n"
              "PW[White]\r\n"
              "PB[Black]\r\n"
              "KM[6.5]\r\n"
              ";B[pd]\r\n"
              "C[A comment];W[dd])\r\n"
              "\r\n");
}

// A row of either table below: the first table requires the text in contains, the second forbids
// it.
struct Expect {
    const char* what;
    const char* sgf;
    const char* contains;
};

TEST_F(SgfWriterTest, ValuesAndLeaveOutRules) {
    // Inputs that begin "(;;" have an empty root, so the property under test sits in the second
    // node. In the list row, aa, ba, ca, ab, bb and cb fill three columns by two rows and shrink
    // to aa:cb; jj stands apart and stays single.
    const Expect cases[] = {
        {"bracket escaped", "(;PB[a\\]b])", "PB[a\\]b]"},
        {"backslash doubled", "(;;C[a\\\\b])", "C[a\\\\b]"},
        {"resignation of White", "(;;RW[])", ";RW[])"},
        {"pass", "(;;B[])", ";B[])"},
        {"FF3 kept and SQ as SC", "(;FF[3];SQ[aa])", "SC[aa]"},
        {"FF3 pass as tt", "(;FF[3];B[])", ";B[tt])"},
        {"no FF becomes 4", "(;GN[x])", "FF[4]"},
        {"unknown property kept", "(;XY[1][2])", "XY[1][2]"},
        {"list in compressed form", "(;AB[aa][ba][ca][ab][bb][cb][jj])", "AB[aa:cb][jj]"},
        {"empty E written", "(;;E[])", "E[]"},
        {"colon in a label escaped", "(;LB[dd:a\\:b])", "LB[dd:a\\:b]"},
        {"time text keeps its escapes", "(;TM[1h \\] x])", "TM[1h \\] x]"},
    };
    for (const Expect& c : cases) {
        SetIntOption(kOptSaveCapturedStones, 1);
        SetIntOption(kOptWriteCompressed, 1);
        std::string out = Rewrite(c.sgf);
        EXPECT_NE(out.find(c.contains), std::string::npos) << c.what << "\n" << out;
    }
    const Expect absent[] = {
        {"captured stones off", "(;;E[aa])", "E["},
        {"AP replaced", "(;AP[Other:1])", "Other"},
        {"empty mark list", "(;;MA[])", "MA"},
    };
    SetIntOption(kOptSaveCapturedStones, 0);
    for (const Expect& c : absent) {
        std::string out = Rewrite(c.sgf);
        EXPECT_EQ(out.find(c.contains), std::string::npos) << c.what << "\n" << out;
    }
    SetIntOption(kOptSkipUnknownProps, 1);
    EXPECT_EQ(Rewrite("(;XY[1])").find("XY"), std::string::npos);
    SetIntOption(kOptSkipUnknownProps, 0);
}

TEST_F(SgfWriterTest, RootHeaderComesFirstInItsOrder) {
    std::string out = Rewrite("(;C[c]AB[aa]PB[b]ST[2]SZ[9]GC[g]HA[2]RE[B+R])");
    // The input has C first and no GM at all, so the order found here is the writer's. The comment
    // is sought as C[c] because "C[" would also match inside GC[.
    size_t gm = out.find("GM["), sz = out.find("SZ["), pb = out.find("PB["), ha = out.find("HA["),
           re = out.find("RE["), st = out.find("ST["), ab = out.find("AB["), gc = out.find("GC["),
           c = out.find("C[c]");
    EXPECT_LT(gm, sz);
    EXPECT_LT(sz, pb);
    EXPECT_LT(pb, ha);
    EXPECT_LT(ha, re);
    EXPECT_LT(re, st);
    EXPECT_LT(st, ab);
    EXPECT_LT(ab, gc);
    EXPECT_LT(gc, c);
}

TEST_F(SgfWriterTest, MoveMarksTravelWithTheMove) {
    SetIntOption(kOptWriteAnnoWithMove, 1);
    // With the option on, TE[1] becomes "!" and BM[1] "?" inside the move's brackets, in place of
    // the property; TE[2] has no such sign and stays a property.
    std::string out = Rewrite("(;;B[pd]TE[1];W[dd]TE[2];B[pp]BM[1])");
    EXPECT_NE(out.find("B[pd!]"), std::string::npos) << out;
    EXPECT_NE(out.find("W[dd]TE[2]"), std::string::npos) << out;
    EXPECT_NE(out.find("B[pp?]"), std::string::npos) << out;
    EXPECT_EQ(out.find("TE[1]"), std::string::npos) << out;
    SetIntOption(kOptWriteAnnoWithMove, 0);
    out = Rewrite("(;;B[pd]TE[1])");
    EXPECT_NE(out.find("B[pd]TE[1]"), std::string::npos) << out;
}

TEST_F(SgfWriterTest, VariationsStartOnLinesOfTheirOwn) {
    std::string out = Rewrite("(;GN[v];B[aa](;W[bb])(;W[cc];B[dd]))");
    // B[aa] has two sons, so each gets brackets and a line; B[dd], an only son, goes on behind
    // W[cc].
    EXPECT_NE(out.find(";B[aa]\r\n(;W[bb])\r\n(;W[cc];B[dd]))\r\n\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 5), ")\r\n\r\n");
}

TEST_F(SgfWriterTest, CompressedMoveRuns) {
    std::string moves;
    const char* letters = "abcdefghijklmnopqrs";
    // The column is i % 19 and the row i / 19: move 0 is aa, move 19 ab, move 59 cd. No point
    // repeats, and 60 points of two letters are too long for one line.
    for (int i = 0; i < 60; ++i) moves += std::string(";") + (i % 2 ? "W[" : "B[") + letters[i % 19] + letters[i / 19] + "]";
    std::string out = Rewrite("(;GN[r]" + moves + ")", true);
    EXPECT_NE(out.find(";S[aaba"), std::string::npos) << out;
    // Lines end after 72 columns or one point later, inside the value.
    size_t start = 0;
    for (size_t end = out.find("\r\n"); end != std::string::npos; end = out.find("\r\n", start)) {
        EXPECT_LE(end - start, 74u) << out.substr(start, end - start);
        start = end + 2;
    }
    // Read back, the same moves.
    std::string plain = Rewrite("(;GN[r]" + moves + ")", false);
    Node* again = ReadOne(out);
    ASSERT_NE(again, nullptr);
    // Both sides are written uncompressed, so a move lost or changed in the S form shows as a
    // difference.
    EXPECT_EQ(WriteText(again, false), plain);

    // A comment interrupts the run; a new run starts only at a Black move.
    std::string cut = Rewrite("(;;B[aa];W[bb];B[cc]C[x];W[dd];B[ee];W[ff];B[gg])", true);
    // B[cc] carries a comment and stands alone, and W[dd] cannot open a run, so the next one
    // begins at B[ee]. The S value names points without colours, and a run may end with either
    // player.
    EXPECT_NE(cut.find(";S[aabb];B[cc]"), std::string::npos) << cut;
    EXPECT_NE(cut.find(";W[dd];S[eeffgg]"), std::string::npos) << cut;
    SetIntOption(kOptWriteAnnoWithMove, 1);
    std::string marked = Rewrite("(;;B[aa];W[bb]TE[1];B[cc])", true);
    // As "!" fits behind the point, the marked move does not cut the run.
    EXPECT_NE(marked.find("S[aabb!cc]"), std::string::npos) << marked;
    SetIntOption(kOptWriteAnnoWithMove, 0);
}

TEST_F(SgfWriterTest, EncodingOfTheSavedFile) {
    // UTF-8 wanted: a game with a non-ASCII comment and no CA says UTF-8.
    SetIntOption(kOptDefaultEncoding, int(kEncodingLatin1));
    EXPECT_NE(Rewrite("(;;C[caf\xE9])").find("CA[UTF-8]"), std::string::npos);
    // Not wanted: the comment goes out in Latin-1 without CA.
    SetIntOption(kOptSaveAsUTF8, 0);
    std::string latin = Rewrite("(;;C[caf\xE9])");
    EXPECT_EQ(latin.find("CA["), std::string::npos) << latin;
    EXPECT_NE(latin.find("C[caf\xE9]"), std::string::npos) << latin;
    // A text Latin-1 cannot hold makes the file UTF-8, and the file says so.
    std::string hangul = Rewrite("(;AP[Kovaldi Studio1]C[\xEB\xB0\x94\xEB\x91\x91])");
    EXPECT_NE(hangul.find("CA[UTF-8]"), std::string::npos) << hangul;
    EXPECT_NE(hangul.find("C[\xEB\xB0\x94\xEB\x91\x91]"), std::string::npos) << hangul;
    SetIntOption(kOptDefaultEncoding, int(kEncodingUTF8));

    // A file in GB2312 stays GB2312, its values converted back, and reads back the same.
    const std::string gb = "(;CA[GB2312]PB[\xB9\xC5\xC1\xA6];C[\xCE\xA7\xC6\xE5])";
    // This relies on kOptSaveAsUTF8 still being 0; once it is 1 again, the same record goes out as
    // UTF-8, as the last check shows.
    std::string out = Rewrite(gb);
    EXPECT_NE(out.find("CA[GB2312]"), std::string::npos) << out;
    EXPECT_NE(out.find("PB[\xB9\xC5\xC1\xA6]"), std::string::npos) << out;
    EXPECT_NE(out.find("C[\xCE\xA7\xC6\xE5]"), std::string::npos) << out;
    // Shift_JIS bytes whose second byte is a backslash survive writing and reading.
    Node* sjis = ReadOne("(;CA[Shift_JIS]C[\x83\x5C\x5C\x83\x5C\x5C])");
    ASSERT_NE(sjis, nullptr);
    std::string sjisText = record_test::Dump(sjis);
    std::string sjisOut = WriteText(sjis);
    Node* back = ReadOne(sjisOut);
    EXPECT_EQ(record_test::Dump(back), record_test::Dump(sjis)) << sjisOut;
    EXPECT_NE(sjisText.find("\xE3\x82\xBD\xE3\x82\xBD"), std::string::npos) << sjisText;
    SetIntOption(kOptSaveAsUTF8, 1);
    EXPECT_NE(Rewrite(gb).find("CA[UTF-8]"), std::string::npos);
}

TEST_F(SgfWriterTest, UserLayerOnly) {
    Node* root = ReadOne("(;GN[u];B[aa](;W[bb];B[cc])(;W[dd]))");
    ASSERT_NE(root, nullptr);
    // Nothing of the user's: nothing is written.
    {
        RecordStream stream(FileStream::kTextOutput);
        WriteGame(stream, root, 0, false, true, true);
        stream.Close();
        EXPECT_EQ(stream.outputText.Length(), 0);
    }
    // NthSon counts from 1, so this is W[dd]. The tree is the one that just wrote nothing; the
    // mark and the root's flag are what bring output.
    Node* user = root->FirstSon()->NthSon(2);
    Property* mark = Property::New(kIdTE, 1);
    ASSERT_TRUE(user->AddProperty(mark));
    root->SetFlag(Node::kUserLayer, true);
    RecordStream stream(FileStream::kTextOutput);
    WriteGame(stream, root, 0, false, true, true);
    stream.Close();
    std::string out(stream.outputText.Text());
    EXPECT_NE(out.find("(;)"), std::string::npos) << out;
    EXPECT_NE(out.find("TE[1]"), std::string::npos) << out;
    EXPECT_EQ(out.find("B[cc]"), std::string::npos) << out;
}

TEST_F(SgfWriterTest, DeepTreesNeedNoDeepStack) {
    const int depth = 100000;
    std::string text;
    // Each step adds a closed leaf and leaves its own bracket open, so the next step becomes the
    // second son. The tree is 100000 levels deep through second sons, and one stack frame per
    // level in the reader or writer could exhaust the stack.
    for (int i = 0; i < depth; ++i) text += i % 2 ? "(;W[bb](;W[cc])" : "(;B[aa](;B[dd])";
    for (int i = 0; i < depth; ++i) text += ")";
    Node* root = ReadOne(text);
    ASSERT_NE(root, nullptr);
    std::string out = WriteText(root);
    Node* again = ReadOne(out);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WriteText(again), out);
}

}  // namespace
