/*
 * Checks how text in the Ishi Press format becomes game trees, mostly by comparing a dump of the
 * trees read with a dump of equal SGF. Text can go straight to a reader, which fills a list of
 * roots and ends with a status, or through ReadGames, which first probes the stream for a keyword
 * and reads it as before when none is found. Roots that a test receives go into the fixture's list
 * of games or are deleted by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/progress_dialog.h"
#include "core/record/ishi_press_reader.h"
#include "core/record/record_reader.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "record/format_test_support.h"
#include "support/temp_folder.h"

namespace {

struct IshiCase {
    const char* name;
    const char* text;
    const char* sgf;
};

class IshiPressReaderTest : public FormatTest {
protected:
    // Ishi Press games join the list as they are read, without the tidying of the other
    // formats: the SGF side is compared without its added CA.
    std::string DumpOfSgfWithoutCA(const char* sgf) {
        std::string dump = DumpOfSgf(sgf);
        size_t ca = dump.find("CA[UTF-8]");
        // Nine is the length of CA[UTF-8].
        if (ca != std::string::npos) dump.erase(ca, 9);
        return dump;
    }
    // Reads the text with a reader of its own; the status it ended with.
    int Status(const char* text, int* count = nullptr) {
        RecordStream stream(text);
        ListOf<Node> list;
        IshiPressReader reader(nullptr);
        reader.ReadGames(stream, list);
        for (Node* root : list) games.push_back(root);
        if (count != nullptr) *count = list.Count();
        return reader.GetStatus();
    }
};

TEST_F(IshiPressReaderTest, ReadsAsTheSameSgf) {
    const IshiCase cases[] = {
        {"a 13 by 13 game", "EVENT Cup\nBOARDSIZE 13\nB 1 D4\nW 2 K10\n", "(;SZ[13];B[dj];W[jd])"},
        {"a lower-case column letter", "EVENT\nB 1 d4\nW 2 pass\n", "(;;B[dp];W[])"},
        {"komi with a half", "EVENT\nKomi 5 1/2\n", "(;KM[5.5])"},
        {"komi 0 stores nothing", "EVENT\nKomi 0\n", "(;)"},
        {"texts of the header, the first value counting",
         "EVENT\nPlace Tokyo\nPlace Osaka\nDate 1986-01-10\nResult B+R\nRules Japanese\nSource book\n"
         "Timelimit 8h\nRecorder Me\nAnalysis someone\nHandicap 2\n",
         "(;DT[1986-01-10]PC[Tokyo]HA[2]RE[B+R]US[Me]RU[Japanese]SO[book]OT[8h]AN[someone])"},
        {"players and ranks", "EVENT\nBlack Takemiya Masaki 9 dan\nWhite Cho Chikun, 9p\nWhite Kato\n",
         "(;PB[Takemiya Masaki]BR[9 dan]PW[Kato]WR[9p])"},
        {"a comment after a move", "EVENT\nB 1 D4\nCOM\nfirst line\n  second\n\n\nnext part\nENDCOM\n",
         "(;;B[dp]C[first line second\n next part])"},
        {"a comment block before the first move",
         "EVENT\nCOM\nBlack: Takemiya 5d\nDate: 1990\nabout the game\nENDCOM\nB 1 D4\nCOM\nBlack: x 1d\nENDCOM\n",
         "(;DT[1990]PB[Takemiya]BR[5d]GC[about the game];B[dp]C[Black: x 1d])"},
        {"two comment blocks on one node", "EVENT\nB 1 D4\nCOM\none\nENDCOM\nCOM\ntwo\nENDCOM\n",
         "(;;B[dp]C[one\ntwo])"},
        {"a variation", "EVENT\nB 1 D4\nW 2 Q16\nVAR\nW 2 C3\nB 3 D3\nENDVAR\nB 3 R4\n",
         "(;;B[dp](;W[pd];B[qp])(;W[cq];B[dq]))"},
        {"setup stones, hidden points, marks and labels",
         "EVENT\nSETUP x B D4 Q16 W R3 pass\nB 1 C3\nHIDE D4 D4 Z9\n"
         "MARK A@D5 ab@C5 \\T@Q16 \\c@Q16 \\t@Q16 \\x@D6 x Z@Z99 abc@D7\n",
         "(;AB[dp][pd]AW[qq];B[cq]AE[dp]TR[pd]MA[pd]LB[do:A][co:ab])"},
        {"a second mark line replaces the labels", "EVENT\nB 1 C3\nMARK A@D5\nMARK B@D6\n",
         "(;;B[cq]LB[dn:B])"},
        {"user blocks, remarks and unknown words are ignored",
         "EVENT\nUSER\nB 1 D4\nENDUSER\nRemark B 1 D5\nFoo bar\nB 1 Q16\n", "(;;B[pd])"},
        {"an empty node", "EVENT\nB 1 D4\nDIAGRAM\nW 2 Q16\n", "(;;B[dp];;W[pd])"},
        {"moves before any EVENT", "B 1 D4\n", "(;;B[dp])"},
        {"sizes above 19 are limited", "EVENT\nBOARDSIZE 25\nB 1 T19\n", "(;SZ[19];B[sa])"},
        {"CR LF lines", "EVENT\r\nB 1 D4\r\nCOM\r\none\r\ntwo\r\nENDCOM\r\n", "(;;B[dp]C[one two])"},
    };
    for (const IshiCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> read = Dumps(c.text, true);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], DumpOfSgfWithoutCA(c.sgf));
    }
}

TEST_F(IshiPressReaderTest, EachEventStartsAGame) {
    // The board size does not carry over: D4 of the second game is dp, as 19 - 4 = 15 rows lie
    // above it, where a 9 by 9 board would give df.
    std::vector<std::string> read = Dumps("EVENT one\nBOARDSIZE 9\nB 1 E5\nEVENT two\nW 1 D4\n", true);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], DumpOfSgfWithoutCA("(;SZ[9];B[ee])"));
    EXPECT_EQ(read[1], DumpOfSgfWithoutCA("(;;W[dp])"));
}

TEST_F(IshiPressReaderTest, StatusAtTheFirstError) {
    struct Case {
        const char* name;
        const char* text;
        int status;
        int games;
    };
    // Reading stops at the first error and keeps the game it was in, so an EVENT after the bad
    // line adds no second game and the count stays 1. A second COM does not close the first, and
    // K10 is off a 9 by 9 board because K is column 10.
    const Case cases[] = {
        {"all is well", "EVENT\nB 1 D4\n", IshiPressReader::kOk, 1},
        {"a move without its number", "EVENT\nB 1 D4\nW Q16\nEVENT\n", IshiPressReader::kBadMove, 1},
        {"a point beyond the board", "EVENT\nBOARDSIZE 9\nB 1 K10\n", IshiPressReader::kBadMove, 1},
        {"the input ends inside a comment", "EVENT\nCOM\ntext\nCOM\n", IshiPressReader::kCommentNotClosed, 1},
        {"ENDVAR without VAR", "EVENT\nENDVAR\nEVENT\n", IshiPressReader::kEndVariationOutside, 1},
        {"a variation left open", "EVENT\nB 1 D4\nW 2 Q16\nVAR\nW 2 C3\n", IshiPressReader::kVariationNotClosed, 1},
        {"a user block left open", "EVENT\nUSER\n", IshiPressReader::kUserNotClosed, 1},
        {"ENDUSER outside", "EVENT\nENDUSER\n", IshiPressReader::kEndUserOutside, 1},
        {"no game at all", "Remark\n", IshiPressReader::kOk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        EXPECT_EQ(Status(c.text, &count), c.status);
        EXPECT_EQ(count, c.games);
    }
}

TEST_F(IshiPressReaderTest, AnErrorIsShownOnceWhenLoading) {
    struct Progress : ProgressDialog {
        void SetFilePercent(int) override {}
        bool IsCancelled() override { return false; }
    } progress;
    TempFolder folder;
    // W Q16 lacks its move number. The move before it is kept and B 3 C3 after it is not read,
    // which leaves a game with one move.
    std::string path = folder.Write("game.ishi", "EVENT\nB 1 D4\nW Q16\nB 3 C3\n");
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, true);
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, true, &progress);
    for (Node* root : list) games.push_back(root);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(record_test::Dump(list.Head()), DumpOfSgfWithoutCA("(;;B[dp])"));
    PendingAlert alert;
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(std::string(alert.text.Text()), path + "\n\n" + GetLangText(512).Text());
    EXPECT_FALSE(TakeNextAlert(alert));

    // Without a progress object (a paste, a check) nothing is shown.
    EXPECT_EQ(Status("EVENT\nW Q16\n"), IshiPressReader::kBadMove);
    EXPECT_FALSE(TakeNextAlert(alert));
}

TEST_F(IshiPressReaderTest, TheProbeLeavesTheStreamWhereItWas) {
    // A first word that is no keyword: the text is read on as before.
    String8 prefix;
    std::string text = "Notes on the game (;GN[a])";
    RecordStream stream(text.c_str());
    // Asks ReadGames to probe for the format. The flag is false afterwards because the first word,
    // Notes, is no keyword, and the text up to the bracket comes back whole as the prefix.
    stream.readIshiPress = true;
    ListOf<Node> list;
    ReadGames(stream, list, &prefix, true, nullptr);
    for (Node* root : list) games.push_back(root);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_STREQ(prefix.Text(), "Notes on the game ");
    EXPECT_FALSE(stream.readIshiPress);

    // In a file, across the boundary of the stream's blocks.
    TempFolder folder;
    // The spaces leave six bytes of the first block, so "Notes " ends exactly at the boundary and
    // the probe has to go back from there to return what it read. The prefix then holds the file
    // but for its last 8 bytes, the length of (;GN[b]).
    std::string bytes(FileStream::kBufferSize - 6, ' ');
    bytes += "Notes on the game (;GN[b])";
    std::string path = folder.Write("notes.sgf", bytes);
    RecordStream file(String8(path.c_str()), FileStream::kModeRead, true);
    ReadGames(file, list, &prefix, true, nullptr);
    for (Node* root : list) games.push_back(root);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(record_test::Dump(list.Head()), DumpOfSgf("(;GN[b])"));
    EXPECT_EQ(std::string(prefix.Text()), bytes.substr(0, bytes.size() - 8));

    IshiPressReader reader(nullptr);
    RecordStream probe("  Komi 5\nEVENT");
    EXPECT_TRUE(reader.IsIshiPressText(probe));
    EXPECT_EQ(probe.GetChar(), ' ');
}

TEST_F(IshiPressReaderTest, AGameAtAnOffsetIsTheFirstOfTheFile) {
    // The reader gives every game of the file at once: asked for one, the others are
    // given back to the pool, not lost.
    auto rootsInUse = [] {
        NodePool& roots = NodePools::Roots();
        return roots.BlockCount() * NodeBlock::kEntryCount - roots.FreeCount();
    };
    TempFolder folder;
    std::string path = folder.Write("two.ishi", "EVENT One\nB 1 D4\nEVENT Two\nB 1 Q16\n");
    RecordStream file(String8(path.c_str()), FileStream::kModeRead, true);
    std::string first = DumpOfSgfWithoutCA("(;GM[1];B[dp])");
    // Taken after the expected dump is made, so the roots used for that stay out of the
    // difference. Had the second game not gone back to the pool, the count at the end would be one
    // higher.
    int before = rootsInUse();
    Node* root = ReadGameAt(file, 0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(record_test::Dump(root), first);
    root->DeleteGameTree();
    EXPECT_EQ(rootsInUse(), before);
}

TEST_F(IshiPressReaderTest, Keywords) {
    IshiPressReader reader(nullptr);
    // Case does not matter and 0 means no keyword; a mere beginning such as Bl does not count. The
    // second argument selects the set of words: Black is 5 with 0 and 6 with 1, and its form with
    // a colon is known with 1 but not with 0.
    EXPECT_EQ(reader.FindKeyword(String8("komi"), 0), 17);
    EXPECT_EQ(reader.FindKeyword(String8("Black"), 0), 5);
    EXPECT_EQ(reader.FindKeyword(String8("Black"), 1), 6);
    EXPECT_EQ(reader.FindKeyword(String8("BLACK:"), 1), 7);
    EXPECT_EQ(reader.FindKeyword(String8("Black:"), 0), 0);
    EXPECT_EQ(reader.FindKeyword(String8("Bl"), 0), 0);
    RecordStream stream("EVENT\n\nB 1 D4");
    ListOf<Node> list;
    EXPECT_TRUE(reader.ReadGames(stream, list));
    for (Node* root : list) games.push_back(root);
    ProbeIshiPress(stream);
    DeleteIshiPressReader();
}

}  // namespace
