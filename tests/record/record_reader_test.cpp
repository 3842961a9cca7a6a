/*
 * Checks how SGF text becomes a list of game trees, from a file and from memory. Most tests build
 * a small text, read it through Read or a temporary file and look at the fields of the roots; the
 * roots are collected in the games member of the fixture. The cases cover values that cross the
 * end of the read buffer, games of other kinds, the tidying of game information, text around the
 * games and byte order marks. The last two read single games at an offset and cancel halfway
 * through a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/file_stream.h"
#include "core/base/progress_dialog.h"
#include "core/record/record_reader.h"
#include "core/record/root_fields.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_property.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

// Asks for the text of the field first and falls back on the appended value. The string is cleared
// in between, so that nothing from the failed attempt stands in front of it.
std::string Field(Node* root, int id) {
    String8 out;
    if (!GetRootFieldText(root->AsRoot(), id, out)) {
        out.Clear();
        AppendRootFieldValue(root->AsRoot(), id, out);
    }
    return out.Text();
}

class RecordReaderTest : public RecordTest {
protected:
    std::vector<Node*> Read(const std::string& text, String8* prefix = nullptr) {
        std::vector<Node*> read = record_test::ReadText(text, prefix);
        // The caller gets the same pointers that games holds, so a test must not free the returned
        // roots itself.
        games.insert(games.end(), read.begin(), read.end());
        return read;
    }
    // Each test writes into a folder of its own: CTest runs the tests side by side.
    std::string TempFile(const std::string& bytes) { return m_folder.Write("record.sgf", bytes); }

private:
    TempFolder m_folder;
};

// A comment is taken from the read buffer a run of plain bytes at a time: escapes, line
// breaks and tabs read the same wherever the buffer's 32 KB end falls, from a file as
// from a text in memory.
TEST_F(RecordReaderTest, ValuesReadTheSameAcrossTheReadBuffersEnd) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string value[3];  // under line-break styles 0, 1 and 2
    };
    const Case cases[] = {
        {"escaped bracket", "\\]", {"]", "]", "]"}},
        {"escaped backslash", "\\\\", {"\\", "\\", "\\"}},
        {"CR LF", "\r\n", {"\n", "\n", " "}},
        {"soft line break", "\\\r\n", {"", "", ""}},
        {"space before a break", " \n", {" \n", " ", " "}},
        {"tab", "\t", {" ", " ", " "}},
        {"UTF-8 letter", "\xC3\xA9", {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
    };
    const std::string head = "(;CA[UTF-8]C[";
    for (int style = 0; style <= 2; ++style) {
        SetIntOption(kOptLineBreakStyle, style);
        for (const Case& c : cases) {
            // Moves the bytes under test from three before the end of the buffer to one behind it,
            // so that each sequence is read whole on either side and also cut in two.
            for (int shift = -3; shift <= 1; ++shift) {
                SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(shift) + ", style " + std::to_string(style));
                // The 13 characters of head count too. With a shift of -1 and a buffer of 32768
                // bytes there are 32754 fillers, so the tested bytes start at offset 32767: the CR
                // is the last byte of one buffer and the LF the first of the next.
                const size_t filler = size_t(FileStream::kBufferSize + shift) - head.size();
                // The "tail" shows that reading goes on correctly behind the tested bytes.
                const std::string sgf = head + std::string(filler, 'a') + c.bytes + "tail])";
                const std::string expected = std::string(filler, 'a') + c.value[style] + "tail";
                std::vector<Node*> fromFile = record_test::ReadFile(TempFile(sgf));
                games.insert(games.end(), fromFile.begin(), fromFile.end());
                std::vector<Node*> fromText = Read(sgf);
                ASSERT_EQ(fromFile.size(), 1u);
                ASSERT_EQ(fromText.size(), 1u);
                auto* fileComment = dynamic_cast<TextProperty*>(record_test::FindProperty(fromFile[0], kIdC));
                auto* textComment = dynamic_cast<TextProperty*>(record_test::FindProperty(fromText[0], kIdC));
                ASSERT_NE(fileComment, nullptr);
                ASSERT_NE(textComment, nullptr);
                // Compared as a plain condition, so a failure does not print two texts of 32 KB.
                EXPECT_TRUE(fileComment->Text().Text() == expected);
                EXPECT_TRUE(textComment->Text().Text() == expected);
            }
        }
    }
    // The loop leaves the style at 2, so it is set back to 0.
    SetIntOption(kOptLineBreakStyle, 0);
}

TEST_F(RecordReaderTest, GamesOfOtherKindsAreDroppedQuietly) {
    std::vector<Node*> read = Read("(;GN[a])(;GM[2]GN[chess])(;GN[b])");
    // The game with GM[2] is missing from the list without leaving a gap: "b" follows "a"
    // directly.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(Field(read[0], kIdGN), "a");
    EXPECT_EQ(Field(read[1], kIdGN), "b");
}

TEST_F(RecordReaderTest, EachGameIsTidied) {
    std::vector<Node*> read = Read("(;SZ[0])(;GN[x];PB[p]GC[about];B[aa])(;GC[root];GC[son])(;;GC[one])(;;GC[two];C[x])");
    ASSERT_EQ(read.size(), 5u);
    // A board size of 0 is replaced by 19.
    EXPECT_EQ(Field(read[0], kIdSZ), "19");
    // GN counts as the root's own game information: GC stays on the son.
    ASSERT_NE(read[1]->FirstSon(), nullptr);
    EXPECT_NE(read[1]->FirstSon()->Record()->m_properties.Find(kIdGC), nullptr);
    // The root has a GC of its own here, so the son keeps the other one.
    EXPECT_EQ(read[2]->FirstSon()->Record()->m_properties.Find(kIdGC) != nullptr, true);
    // A bare root with one son: the son's game information moves up.
    EXPECT_NE(read[3]->Record()->m_properties.Find(kIdGC), nullptr);
    // The information is moved, not copied: the son is left without properties.
    EXPECT_FALSE(read[3]->FirstSon()->HasProperties());
    // A further node below the son does not prevent the move.
    EXPECT_NE(read[4]->Record()->m_properties.Find(kIdGC), nullptr);
}

TEST_F(RecordReaderTest, TextBeforeTheFirstGame) {
    String8 prefix;
    std::vector<Node*> read = Read("Notes on the game\r\n(;GN[a])between(;GN[b])", &prefix);
    ASSERT_EQ(read.size(), 2u);
    // The prefix is kept to the byte, line break included; "between" turns up in neither the
    // prefix nor the list of games.
    EXPECT_STREQ(prefix.Text(), "Notes on the game\r\n");
    // Text that starts no record of another format is skipped, and SGF after it is read
    // (a line that starts no NGF record goes with it).
    std::vector<Node*> mixed = Read("[GoBoard]\r\n$$ x\r\nFOR\r\n(;GN[c])", &prefix);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(Field(mixed[0], kIdGN), "c");
    EXPECT_TRUE(Read("").empty());
    // Brackets and a semicolon without an opening parenthesis start no game, and the result is an
    // empty list.
    EXPECT_TRUE(Read("no game here ; [x] )").empty());
}

TEST_F(RecordReaderTest, ByteOrderMarks) {
    std::string utf8 = "\xEF\xBB\xBF(;PB[\xE5\x8F\xA4];B[aa])";
    std::vector<Node*> read = record_test::ReadFile(TempFile(utf8));
    games.insert(games.end(), read.begin(), read.end());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(Field(read[0], kIdPB), "\xE5\x8F\xA4");

    // UTF-16 little-endian with its mark; the CA naming UTF-16 becomes UTF-8.
    std::u16string text = u"(;CA[UTF-16LE]PB[\u53E4\u529B];W[bb])";
    std::string bytes = "\xFF\xFE";
    // Little-endian: the low byte of each unit goes first, as the mark FF FE announces.
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    read = record_test::ReadFile(TempFile(bytes));
    games.insert(games.end(), read.begin(), read.end());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(Field(read[0], kIdPB), "\xE5\x8F\xA4\xE5\x8A\x9B");
    EXPECT_EQ(Field(read[0], kIdCA), "UTF-8");
    // "bb" is row 1, column 1: 20 + 1 + 1 = 22.
    EXPECT_EQ(read[0]->FirstSon()->MovePoint(), 22);
}

TEST_F(RecordReaderTest, GameAtAnOffset) {
    std::string bytes(40000, ' ');
    bytes += "(;GN[far])";
    bytes.replace(100, 10, "(;GN[near])");
    std::string path = TempFile(bytes);
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
    // The far game lies beyond the first 32 KB and is read first, so the next call has to go back
    // in the same stream to a part that was passed.
    Node* far = ReadGameAt(stream, 40000);
    ASSERT_NE(far, nullptr);
    games.push_back(far);
    EXPECT_EQ(Field(far, kIdGN), "far");
    Node* near = ReadGameAt(stream, 100);
    ASSERT_NE(near, nullptr);
    games.push_back(near);
    EXPECT_EQ(Field(near, kIdGN), "near");
    // The same offset in a text in memory must lead to the same game.
    RecordStream text(bytes.c_str());
    Node* inText = ReadGameAt(text, 40000);
    ASSERT_NE(inText, nullptr);
    games.push_back(inText);
    EXPECT_EQ(Field(inText, kIdGN), "far");
}

TEST_F(RecordReaderTest, CancellingKeepsTheGamesRead) {
    struct Progress : ProgressDialog {
        void SetFilePercent(int) override {}
        // Answers yes once two games are done, with the count kept by the base class.
        bool IsCancelled() override { return gamesDone >= 2; }
    } progress;
    std::string text = "(;GN[1])(;GN[2])(;GN[3])(;GN[4])";
    RecordStream stream(text.c_str());
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, false, &progress);
    for (Node* g : list) games.push_back(g);
    // The game after the second is still read and kept, and the fourth is not: cancelling ends the
    // reading but throws nothing away.
    EXPECT_EQ(games.size(), 3u);
    EXPECT_TRUE(stream.cancelled);
}

}  // namespace
