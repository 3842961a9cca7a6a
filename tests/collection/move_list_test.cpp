/*
 * Checks the packed move list format in both directions. Lists built bit by bit in the test, apart
 * from the production encoder, go through a temporary file into a game root, and the resulting
 * moves, setup stones and flags are compared as short strings. Other tests pack single steps or
 * whole random games with the production writer and read them back. Size limits, refused input and
 * the stored fuzz inputs are covered as well. Because the hand-made lists never touch the writer,
 * an error shared by writer and reader still shows up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "collection/collection_test_support.h"
#include "collection/index_input_check.h"
#include "core/base/record_stream.h"
#include "core/board/random.h"
#include "core/collection/move_list.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Codes packed by hand, least significant bit first, as the format describes them.
struct Code {
    int value;
    // Bits taken from value, lowest first. A value too large for the width loses its high bits
    // silently, so Step2 takes 0 to 3 and Step4 takes 0 to 15.
    int width;
};
// A leading 1 bit marks a full 9-bit value, 10 bits in all, which reaches board points and the
// special values above them alike.
std::vector<Code> Abs(int v) { return {{1, 1}, {v, 9}}; }
// Two 0 bits and a 2-bit index, 4 bits in all, move to a direct neighbour of the previous value:
// index 2 adds 1 and index 3 adds 20, one row.
std::vector<Code> Step2(int k) { return {{0, 1}, {0, 1}, {k, 2}}; }
// Bits 0 and 1, then a 4-bit index, 6 bits in all, for slightly farther steps: index 3 adds 21, so
// 81 becomes 102.
std::vector<Code> Step4(int k) { return {{0, 1}, {1, 1}, {k, 4}}; }

// A move list: the bit count (high byte first, given or counted) and the packed bytes.
std::string ListBytes(const std::vector<std::vector<Code>>& codes, int count = -1) {
    std::vector<int> bits;
    for (const auto& code : codes)
        for (const Code& part : code)
            for (int i = 0; i < part.width; ++i) bits.push_back((part.value >> i) & 1);
    // A count passed in replaces the true one without changing the body, which is how the bad
    // cases make header and data disagree.
    if (count < 0) count = int(bits.size());
    std::string bytes;
    bytes.push_back(char(count >> 8));
    bytes.push_back(char(count & 0xFF));
    // Rounded up to whole bytes with zero padding. Abs(61) has 10 bits and gives the header 00 0A
    // and the body 7B 00.
    std::string body((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) body[i / 8] = char(body[i / 8] | (1 << (i % 8)));
    return bytes + body;
}

// The main line as "B1 W2 ..." (colour letter and point).
std::string Line(const Node* root) {
    std::string out;
    for (const Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        // Nodes without a move are skipped, so an empty node in the main line would not show in
        // the result.
        if (!node->HasMove()) continue;
        if (!out.empty()) out += ' ';
        out += node->Move().GetPlayer() == kWhite ? 'W' : 'B';
        out += std::to_string(node->MovePoint());
    }
    return out;
}

std::string Stones(const Node* root, int id) {
    List points;
    root->GetPointList(id, points);
    std::string out;
    for (int64_t p : points) out += (out.empty() ? "" : " ") + std::to_string(p);
    return out;
}

// Counts the root and every variation below it, so a duplicated branch that Line cannot see still
// changes the number.
int CountNodes(const Node* root) {
    int n = 0;
    for (const Node* node = root; node != nullptr; node = node->NextInSubtree(root)) ++n;
    return n;
}

class MoveListTest : public CollectionTest {
protected:
    static constexpr int kOffset = 10;  // lists never start at offset 0

    // The list written at kOffset of a file; read into root.
    Node* ReadList(const std::string& list, Node* root, bool firstMovesOnly = false) {
        std::string path = folder.Write("games.moves.kvd", std::string(kOffset, 'x') + list);
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        return ReadMoveListAt(stream, kOffset, root, firstMovesOnly);
    }
    Node* NewRoot() {
        Node* root = GameInfoNode::New();
        games.push_back(root);
        return root;
    }
};

// The last four fields are the expected results: main line, black and white setup stones in stored
// order, and the root's side to move, where 0 is what a root shows when the list sets none.
struct ListCase {
    const char* name;
    std::vector<std::vector<Code>> codes;
    const char* line;
    const char* black;
    const char* white;
    int toPlay;
};

TEST_F(MoveListTest, ListsBecomeMovesAndStones) {
    // Value 387 opens black stones, 388 white stones, 386 ends the setup and 389 swaps the colour
    // of the next move. Colours otherwise alternate from Black, or from White when only black
    // stones were set. After B61 White is due, so 389 makes 62 black and 63 white again. The
    // meaningless 400 and 511 use up no turn.
    const ListCase cases[] = {
        {"empty list", {}, "", "", "", 0},
        {"first code a two-bit step", {Step2(2)}, "B1", "", "", 0},
        {"neighbours and far points", {Abs(61), Step2(3), Step4(3), Abs(301)}, "B61 W81 B102 W301", "", "", 0},
        {"handicap stones leave White to play",
         {Abs(387), Abs(64), Abs(76), Abs(386), Abs(301)}, "W301", "64 76", "", 2},
        {"black and white stones", {Abs(387), Abs(64), Abs(388), Abs(76), Abs(386), Abs(301)}, "B301", "64", "76", 0},
        {"colour change before a move", {Abs(61), Abs(389), Abs(62), Abs(63)}, "B61 B62 W63", "", "", 0},
        {"values without meaning are passed over", {Abs(61), Abs(400), Abs(511), Abs(62)}, "B61 W62", "", "", 0},
        {"pass and resignation are moves", {Abs(382), Abs(385)}, "B382 W385", "", "", 0},
        {"a stone given twice is kept once", {Abs(387), Abs(64), Abs(64), Abs(386)}, "", "64", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = NewRoot();
        ASSERT_EQ(ReadList(ListBytes(c.codes), root), root);
        EXPECT_EQ(Line(root), c.line);
        EXPECT_EQ(Stones(root, kIdAB), c.black);
        EXPECT_EQ(Stones(root, kIdAW), c.white);
        EXPECT_EQ(root->GetInt(kIdPL), c.toPlay);
        EXPECT_TRUE(root->HasFlag(Node::kUserSubtree));
        // Nodes made by the reader carry the subtree flag but not the layer flag, all the way down
        // the main line.
        for (const Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) {
            EXPECT_TRUE(n->HasFlag(Node::kUserSubtree));
            EXPECT_FALSE(n->HasFlag(Node::kUserLayer));
        }
    }
}

struct BadCase {
    const char* name;
    std::string bytes;
};

// A bad list is refused before anything of the root changes.
TEST_F(MoveListTest, BadListsLeaveTheRootAlone) {
    // 503 codes make 5030 bits, so the bytes for the claimed 5025 are all present and the count
    // itself, above the limit of 5024, must cause the refusal.
    std::vector<std::vector<Code>> longList(503, Abs(61));
    // Points are 20 * row + column with columns 1 to 19, so 20 and 40 fall between rows. The case
    // with good stones and a good move before point 40 matters most: a reader that applied codes
    // as it decoded them would already have changed the root.
    const BadCase cases[] = {
        {"count beyond the buffer", ListBytes(longList, 5025)},
        {"bytes missing at the end", ListBytes({Abs(61), Abs(62)}).substr(0, 3)},
        {"count missing", std::string(1, '\0')},
        {"step below the first point", ListBytes({Abs(1), Step2(0)})},
        {"no point", ListBytes({Abs(381)})},
        {"point zero", ListBytes({Abs(0)})},
        {"column beyond the board", ListBytes({Abs(20)})},
        {"bad point after good ones", ListBytes({Abs(387), Abs(64), Abs(386), Abs(61), Abs(40)})},
        {"code cut off by the count", ListBytes({Abs(61)}, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = NewRoot();
        // The root starts with a white stone and a move of its own, so both lost old content and
        // leaked new content would be noticed.
        List stones;
        stones.Append(4);
        root->SetPointList(kIdAW, stones);
        root->NewFirstSon(false)->SetMove(GoMove(100, kBlack), false);
        EXPECT_EQ(ReadList(c.bytes, root), nullptr);
        EXPECT_EQ(Line(root), "B100");
        EXPECT_EQ(Stones(root, kIdAW), "4");
        EXPECT_EQ(Stones(root, kIdAB), "");
        EXPECT_FALSE(root->HasFlag(Node::kUserSubtree));
        EXPECT_EQ(root->AsRoot()->FirstMoves()[0], 0);
    }
}

TEST_F(MoveListTest, ReadingTwiceReusesTheMoves) {
    std::string list = ListBytes({Abs(61), Abs(62), Abs(63)});
    Node* root = NewRoot();
    ReadList(list, root);
    ReadList(list, root);
    EXPECT_EQ(Line(root), "B61 W62 B63");
    // The root and three moves. A second copy added as a variation would give 7, while Line would
    // look the same.
    EXPECT_EQ(CountNodes(root), 4);

    // A tree whose first move differs gets the list as a new first variation.
    Node* other = NewRoot();
    other->NewFirstSon(false)->SetMove(GoMove(100, kBlack), false);
    ReadList(list, other);
    EXPECT_EQ(Line(other), "B61 W62 B63");
    // The older move is kept, pushed back to second variation.
    EXPECT_EQ(other->FirstSon()->NextBrother()->MovePoint(), 100);
}

TEST_F(MoveListTest, FirstMovesKeepEightyEntriesCountingStonesFirst) {
    std::vector<std::vector<Code>> codes = {Abs(387), Abs(64), Abs(76), Abs(386)};
    // Points run from 21 to 39 and repeat. With two stones in front, only 78 of these 200 moves
    // fit into the 80 entries.
    for (int i = 0; i < 200; ++i) codes.push_back(Abs(21 + i % 19));
    std::string list = ListBytes(codes);
    Node* root = NewRoot();
    ASSERT_EQ(ReadList(list, root, true), root);
    // Entry 0 holds the number of entries. Each later one packs the colour above ten bits of
    // point, so black 64 is 1024 + 64 = 1088.
    const int32_t* first = root->AsRoot()->FirstMoves();
    ASSERT_EQ(first[0], 80);
    EXPECT_EQ(first[1], (kBlack << 10) | 64);
    EXPECT_EQ(first[2], (kBlack << 10) | 76);
    EXPECT_EQ(first[3], (kWhite << 10) | 21);
    EXPECT_EQ(first[4], (kBlack << 10) | 22);
    // Reading only the first moves fills the table and builds no nodes.
    EXPECT_EQ(root->FirstSon(), nullptr);

    // A second read starts afresh instead of appending.
    Node* shortGame = NewRoot();
    std::string three = ListBytes({Abs(61), Abs(62), Abs(63)});
    ReadList(three, shortGame, true);
    ReadList(three, shortGame, true);
    EXPECT_EQ(shortGame->AsRoot()->FirstMoves()[0], 3);
}

struct StepCase {
    int previous;
    int value;
    int width;
};

TEST_F(MoveListTest, EachStepGetsItsShortestCode) {
    // From 61 the four steps of 1 and 20 take 4 bits, and sixteen others (2, 18, 19, 21, 22, 39,
    // 40 and 41 either way) take 6, filling the 4-bit index exactly. Special values need the full
    // 10 bits even when they differ by 1, as 381 to 382 does. The first code counts from 0, so
    // point 1 is a short step.
    const StepCase cases[] = {
        {0, 1, 4},     {61, 41, 4},  {61, 60, 4},   {61, 62, 4},  {61, 81, 4},  {61, 40, 6},  {61, 42, 6},
        {61, 80, 6},   {61, 82, 6},  {61, 21, 6},   {61, 59, 6},  {61, 63, 6},  {61, 101, 6}, {61, 20, 6},
        {61, 22, 6},   {61, 39, 6},  {61, 43, 6},   {61, 79, 6},  {61, 83, 6},  {61, 100, 6}, {61, 102, 6},
        {61, 301, 10}, {381, 382, 10}, {381, 383, 10}, {386, 387, 10}, {389, 388, 10}, {61, 389, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " to " + std::to_string(c.value));
        MoveStepCode code = ClassifyMoveStep(c.previous, c.value);
        EXPECT_EQ(code.width, c.width);
        MoveListBits bits;
        bits.Clear();
        int previous = c.previous;
        ASSERT_TRUE(bits.WritePoint(c.value, previous));
        int position = 0;
        EXPECT_EQ(bits.ReadPoint(c.previous, position), c.value);
        // The reader must consume exactly the bits written, or every following code in a list
        // would be read out of place.
        EXPECT_EQ(position, c.width);
    }
}

// Seeded random games with stones, passes and irregular colours come back move for move.
TEST_F(MoveListTest, WrittenGamesReadBackAlike) {
    SeedRandom(false);
    for (int game = 0; game < 200; ++game) {
        SCOPED_TRACE(game);
        Node* source = NewRoot();
        List black, white;
        // Each stone gets its own row, black in rows 1 to 3 and white in 11 and 12, so no stone
        // repeats and the reader's dropping of duplicates cannot alter the comparison.
        for (int i = RandomInt(4); i > 0; --i) black.Append(20 * i + RandomInt(19) + 1);
        for (int i = RandomInt(3); i > 0; --i) white.Append(20 * (10 + i) + RandomInt(19) + 1);
        source->SetPointList(kIdAB, black);
        source->SetPointList(kIdAW, white);
        Node* node = source;
        int colour = kBlack;
        for (int i = RandomInt(300); i > 0; --i) {
            node = node->NewFirstSon(true);
            // About one move in ten breaks the alternation, which forces colour changes into the
            // list. A game with only black stones needs one too if Black moves first.
            if (RandomInt(10) == 0) colour = 3 - colour;
            int point = RandomInt(30) == 0 ? 382 : 20 * RandomInt(19) + RandomInt(19) + 1;
            node->SetMove(GoMove(point, colour), false);
            colour = 3 - colour;
        }
        RecordStream out(FileStream::kTextOutput);
        ASSERT_TRUE(WriteMoveList(out, source));
        out.Close();
        Node* copy = NewRoot();
        // The length is passed explicitly because packed bytes may contain zeros, which would end
        // a plain C string early.
        ASSERT_EQ(ReadList(std::string(out.outputText.Text(), size_t(out.outputText.Length())), copy), copy);
        EXPECT_EQ(Line(copy), Line(source));
        EXPECT_EQ(Stones(copy, kIdAB), Stones(source, kIdAB));
        EXPECT_EQ(Stones(copy, kIdAW), Stones(source, kIdAW));
    }
}

TEST_F(MoveListTest, WriterRefusesWhatTheReaderCannotTakeBack) {
    Node* longGame = NewRoot();
    Node* node = longGame;
    for (int i = 0; i < 600; ++i) {
        node = node->NewFirstSon(true);
        // Alternating between 361 and 21, a distance of 340, rules out short codes: 500 kept moves
        // at 10 bits give exactly 5000.
        node->SetMove(GoMove(i % 2 ? 21 : 361, i % 2 ? kWhite : kBlack), false);
    }
    MoveListBits bits;
    EXPECT_TRUE(EncodeMoveList(bits, longGame)) << "only the first 500 moves are kept";
    EXPECT_EQ(bits.bitCount, 5000);

    List stones;
    // Only 24 bits remain below the limit, and ten stones need at least 40 even at 4 bits each.
    for (int p = 2; p <= 11; ++p) stones.Append(p);
    longGame->SetPointList(kIdAB, stones);
    EXPECT_FALSE(EncodeMoveList(bits, longGame)) << "setup stones push it past 5024 bits";
    RecordStream out(FileStream::kTextOutput);
    EXPECT_FALSE(WriteMoveList(out, longGame));
    out.Close();
    // A refused list writes nothing, not even its bit count, so the output stays usable for
    // whatever comes next.
    EXPECT_EQ(out.outputText.Length(), 0);

    Node* offBoard = NewRoot();
    offBoard->NewFirstSon(false)->SetMove(GoMove(40, kBlack), false);
    EXPECT_FALSE(EncodeMoveList(bits, offBoard));
}

}  // namespace

namespace {

// The inputs the fuzz target starts from and every input it once found failing.
TEST_F(MoveListTest, FuzzSeedsAndKeptInputsPassTheFuzzCheck) {
    std::string data = std::string(std::getenv("KV_TEST_DATA")) + "/collection";
    std::vector<std::string> inputs;
    for (const char* dir : {"", "/fuzz"}) {
        std::error_code ec;
        // With the error code a missing folder gives an empty loop instead of an exception.
        // Subfolders are not entered, hence the separate pass for fuzz.
        for (const auto& entry : std::filesystem::directory_iterator(data + dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".kvd") inputs.push_back(entry.path().string());
    }
    // Guards against the test passing because no inputs were found.
    ASSERT_GE(inputs.size(), 2u);
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        std::string bytes = TempFolder::Read(path);
        EXPECT_TRUE(CheckIndexInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    folder.File("scratch.kvd")));
    }
}

}  // namespace
