// Game signatures and the duplicate detector on games made move by move: rotated and
// mirrored copies are duplicates, colour-exchanged ones are not, short games never are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/collection/game_signature.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::Move;
using signature_test::RandomMoves;

class GameSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
    void TearDown() override {
        for (Node* root : roots) root->DeleteGameTree();
    }
    Node* Keep(Node* root) {
        roots.push_back(root);
        return root;
    }
    const GameSignature& SignatureOf(Node* root) {
        ComputeGameSignature(root);
        return root->AsRoot()->Signature();
    }
    // Whether b is found as a duplicate of a (a listed first).
    bool Duplicates(Node* a, Node* b) {
        SignatureOf(a);
        SignatureOf(b);
        DuplicateGameDetector detector;
        detector.Add(a);
        Node* found = nullptr;
        bool answer = detector.FindDuplicate(b, found);
        EXPECT_EQ(found, answer ? a : nullptr);
        return answer;
    }

    std::vector<Node*> roots;
};

TEST_F(GameSignatureTest, CopiesThatAreAndAreNotDuplicates) {
    std::vector<Move> game = RandomMoves(1, 120);
    std::vector<Move> laterDifference = game;
    laterDifference[100] = {laterDifference[100].row, 18 - laterDifference[100].row, kBlack};
    std::vector<Move> difference40 = game;
    std::swap(difference40[39], difference40[41]);  // same points and colours, other order
    std::vector<Move> difference35 = game;
    difference35[34].row = (difference35[34].row + 9) % 19;
    std::vector<Move> withPasses = game;
    withPasses.insert(withPasses.begin() + 4, Move{-1, 0, kWhite});
    withPasses.insert(withPasses.begin() + 5, Move{-1, 0, kBlack});
    struct Case {
        const char* name;
        Node* copy;
        bool duplicate;
        bool sameHash;
    };
    const Case cases[] = {
        {"the same game", GameOf(game), true, true},
        {"mirrored left to right", GameOf(game, 19, 2), true, true},
        {"mirrored top to bottom", GameOf(game, 19, 4), true, true},
        {"mirrored on the diagonal", GameOf(game, 19, 1), true, true},
        {"rotated", GameOf(game, 19, 3), true, true},
        {"rotated half a turn", GameOf(game, 19, 6), true, true},
        {"colours exchanged", GameOf(game, 19, 0, true), false, true},
        {"mirrored with colours exchanged", GameOf(game, 19, 2, true), false, true},
        {"differs after move 80", GameOf(laterDifference), true, true},
        {"a transposition within the 80 moves", GameOf(difference40), true, true},
        {"differs at move 35", GameOf(difference35), false, true},
        {"first 40 moves only", GameOf(std::vector<Move>(game.begin(), game.begin() + 40)), false, true},
        {"passes between the moves", GameOf(withPasses), true, true},
        {"another game", GameOf(RandomMoves(2, 120)), false, false},
    };
    Node* original = Keep(GameOf(game));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keep(c.copy);
        EXPECT_EQ(Duplicates(original, c.copy), c.duplicate);
        EXPECT_EQ(SignatureOf(c.copy).hash == SignatureOf(original).hash, c.sameHash);
    }
    EXPECT_NE(SignatureOf(original).hash, 0);
}

// Fewer than three board moves form no hash: such games are never duplicates, not even
// of each other.
TEST_F(GameSignatureTest, ShortGamesAreNeverDuplicates) {
    std::vector<Move> two = {{3, 3, kBlack}, {15, 15, kWhite}};
    std::vector<Move> twoAndPasses = {{3, 3, kBlack}, {-1, 0, kWhite}, {15, 15, kBlack}, {-1, 0, kWhite}};
    for (const auto& moves : {two, twoAndPasses, std::vector<Move>{}}) {
        Node* a = Keep(GameOf(moves));
        Node* b = Keep(GameOf(moves));
        EXPECT_EQ(SignatureOf(a).hash, 0);
        EXPECT_FALSE(Duplicates(a, b));
    }
    Node* three = Keep(GameOf({{3, 3, kBlack}, {15, 15, kWhite}, {3, 15, kBlack}}));
    EXPECT_EQ(SignatureOf(three).hash, int(HashKey1(MakePoint(3, 3)) & 0x3FFFFFFF))
        << "the third move, by the smallest of its images";
}

TEST_F(GameSignatureTest, TheSetsOfTheOpening) {
    // Black captures a white stone at move 5; the stone at a1 and the captured point.
    std::vector<Move> capture = {{0, 1, kBlack}, {0, 0, kWhite}, {10, 10, kBlack}, {5, 5, kWhite}, {1, 0, kBlack}};
    Node* root = Keep(GameOf(capture));
    root->FirstSon()->InsertFather();  // a node without a move: the root's set-up applies
    const GameSignature& s = SignatureOf(root);
    EXPECT_FALSE(s.neverBlack.Contains(MakePoint(0, 1)));
    EXPECT_TRUE(s.neverBlack.Contains(MakePoint(0, 0)));
    EXPECT_FALSE(s.neverWhite.Contains(MakePoint(0, 0)));
    EXPECT_FALSE(s.neverCaptured.Contains(MakePoint(0, 0)));
    EXPECT_TRUE(s.neverCaptured.Contains(MakePoint(0, 1)));
    EXPECT_EQ(s.neverBlack.Count() + 3, 361);
    EXPECT_FALSE(s.neverBlack.Contains(381)) << "only points of the 19 x 19 board";

    Node* setup = Keep(GameOf(RandomMoves(5, 10)));
    List stones;
    stones.Append(MakePoint(9, 9));
    setup->SetPointList(kIdAB, stones);
    EXPECT_FALSE(SignatureOf(setup).neverBlack.Contains(MakePoint(9, 9))) << "set-up stones count";
}

// A game replayed from stored first moves (an indexed library game) forms no hash.
TEST_F(GameSignatureTest, StoredFirstMovesFormNoHash) {
    Node* root = Keep(GameInfoNode::New());
    int32_t* first = root->AsRoot()->FirstMoves();
    std::vector<Move> moves = RandomMoves(3, 40);
    first[0] = 41;
    for (int i = 0; i < 40; ++i) first[1 + i] = MakePoint(moves[i].row, moves[i].column) | (moves[i].color << 10);
    first[41] = MakePoint(moves[0].row, moves[0].column) | (kWhite << 10);  // an occupied point: marked only
    const GameSignature& s = SignatureOf(root);
    EXPECT_EQ(s.hash, 0);
    EXPECT_FALSE(s.neverBlack.Contains(MakePoint(moves[0].row, moves[0].column)));
    EXPECT_FALSE(s.neverWhite.Contains(MakePoint(moves[0].row, moves[0].column)));
    EXPECT_FALSE(s.neverWhite.Contains(MakePoint(moves[1].row, moves[1].column)));
    EXPECT_EQ(root->AsRoot()->GetIntField(kIdNM), -1) << "the count is not known";
    Node* copy = Keep(GameOf(moves));
    EXPECT_FALSE(Duplicates(copy, root));
}

// The move count is cached only when the walk saw the whole line, and counts passes as
// every other count of moves does.
TEST_F(GameSignatureTest, TheMoveCountOnlyFromAWholeLine) {
    std::vector<Move> moves = RandomMoves(4, 30);
    moves.insert(moves.begin() + 10, Move{-1, 0, kWhite});
    Node* shortGame = Keep(GameOf(moves));
    SignatureOf(shortGame);
    EXPECT_EQ(shortGame->AsRoot()->GetIntField(kIdNM), 31);
    Node* longGame = Keep(GameOf(RandomMoves(4, 200)));
    SignatureOf(longGame);
    EXPECT_EQ(longGame->AsRoot()->GetIntField(kIdNM), -1);
    Node* eighty = Keep(GameOf(RandomMoves(4, 80)));
    SignatureOf(eighty);
    EXPECT_EQ(eighty->AsRoot()->GetIntField(kIdNM), 80);
}

TEST_F(GameSignatureTest, ComputedOnceAndKept) {
    Node* root = Keep(GameOf(RandomMoves(6, 60)));
    EXPECT_TRUE(ComputeGameSignature(root));
    GameSignature first = root->AsRoot()->Signature();
    Node* last = root;
    while (last->FirstSon() != nullptr) last = last->FirstSon();
    last->Father()->DeleteAllSons();
    EXPECT_FALSE(ComputeGameSignature(root)) << "later edits do not change it";
    EXPECT_TRUE(root->AsRoot()->Signature().neverBlack == first.neverBlack);
    EXPECT_FALSE(ComputeGameSignature(root->FirstSon())) << "not a root";

    GamesArray games(false);
    std::vector<Node*> listed;
    for (int seed = 10; seed < 14; ++seed) listed.push_back(Keep(GameOf(RandomMoves(unsigned(seed), 20))));
    for (Node* game : listed) {
        Node* entry = game;
        games.Append(entry);
    }
    games.SetAt(1, listed[1]->FirstSon()->FirstSon());  // an entry inside its game
    EXPECT_TRUE(ComputeGameSignatures(games, -5, 1));
    EXPECT_TRUE(listed[1]->AsRoot()->HasSignature());
    EXPECT_FALSE(listed[2]->AsRoot()->HasSignature());
    EXPECT_TRUE(ComputeGameSignatures(games, 2, 99));
    EXPECT_FALSE(ComputeGameSignatures(games, 0, 3)) << "all computed already";
}

// On a smaller board the frames are laid out from that board's corners while the sets
// keep to the 19 x 19 board: a mirrored small game is not found, and nothing is read
// outside the sets.
TEST_F(GameSignatureTest, SmallBoards) {
    std::vector<Move> game = RandomMoves(8, 40, 9);
    Node* original = Keep(GameOf(game, 9));
    EXPECT_TRUE(Duplicates(original, Keep(GameOf(game, 9))));
    EXPECT_FALSE(Duplicates(original, Keep(GameOf(game, 9, 2))));
    EXPECT_FALSE(Duplicates(original, Keep(GameOf(game, 9, 6))));
    EXPECT_FALSE(SignaturesEqual(SignatureOf(original), SignatureOf(Keep(GameOf(game, 9, 4))), true, 9));
    EXPECT_FALSE(SignaturesEqual(SignatureOf(original), SignatureOf(Keep(GameOf(game, 9, 4))), true, -3));
}

TEST_F(GameSignatureTest, TheDetectorAnswersTheFirstOfItsBucket) {
    std::vector<Move> game = RandomMoves(9, 90);
    Node* first = Keep(GameOf(game));
    Node* second = Keep(GameOf(game, 19, 5));
    Node* third = Keep(GameOf(game, 19, 7));
    Node* other = Keep(GameOf(RandomMoves(10, 90)));
    for (Node* root : {first, second, third, other}) ComputeGameSignature(root);
    DuplicateGameDetector detector;
    Node* found = nullptr;
    EXPECT_FALSE(detector.FindDuplicate(first, found));
    detector.Add(first);
    detector.Add(other);
    EXPECT_TRUE(detector.FindDuplicate(second, found));
    EXPECT_EQ(found, first);
    detector.Add(second);
    EXPECT_TRUE(detector.FindDuplicate(third, found));
    EXPECT_EQ(found, first);
    EXPECT_TRUE(detector.FindDuplicate(first, found)) << "a listed game finds itself";
}

// Copies of one game whose slots wrap round the end of a small table stay in the order
// added when the table grows.
TEST_F(GameSignatureTest, TheFirstCopyStaysFirstWhenCopiesWrapRoundTheTable) {
    constexpr size_t kSlots = 16;
    std::vector<Move> game;
    for (unsigned seed = 1; game.empty(); ++seed) {
        std::vector<Move> tried = RandomMoves(500 + seed, 60);
        if ((uint32_t(SignatureOf(Keep(GameOf(tried))).hash) & (kSlots - 1)) == kSlots - 1) game = tried;
    }
    Node* first = Keep(GameOf(game));
    Node* second = Keep(GameOf(game, 19, 3));  // past the last slot, into slot 0
    Node* third = Keep(GameOf(game, 19, 6));
    DuplicateGameDetector detector(kSlots);
    for (Node* root : {first, second, third}) SignatureOf(root);
    detector.Add(first);
    detector.Add(second);
    // Other games to grow the table once (a table is at most half full).
    for (unsigned seed = 0; seed < kSlots / 2 - 1; ++seed) {
        Node* other = Keep(GameOf(RandomMoves(700 + seed, 60)));
        SignatureOf(other);
        detector.Add(other);
    }
    Node* found = nullptr;
    ASSERT_TRUE(detector.FindDuplicate(third, found));
    EXPECT_EQ(found, first);
}

// A list of thousands of games, as a games list in "discard" mode runs the detector,
// against a plain walk over every kept game: mirrored copies, games whose hashed moves
// agree but whose other moves do not (equal hashes, unequal sets), colour-exchanged
// copies and short games, many more than the detector's first table holds, with the
// table in ordinary memory and in huge pages.
TEST_F(GameSignatureTest, TheDetectorAgreesWithAPlainWalkOverManyGames) {
    std::vector<Node*> list;
    std::vector<std::vector<Move>> lines;
    for (unsigned i = 0; i < 3000; ++i) {
        std::vector<Move> line;
        Node* root = nullptr;
        switch (i % 6) {
        case 0:
        case 1:
        case 2:
            line = RandomMoves(1000 + i, 40 + int(i % 50));
            root = GameOf(line);
            lines.push_back(line);
            break;
        case 3:  // an earlier game mirrored or rotated
            root = GameOf(lines[(i * 7) % lines.size()], 19, int(i % 8));
            break;
        case 4: {  // an earlier game with one unhashed move elsewhere: the same hash
            line = lines[(i * 13) % lines.size()];
            const Move moved = line[3];
            for (int r = 0; r < 19; ++r) {
                const bool used = std::any_of(line.begin(), line.end(), [&](const Move& m) {
                    return m.row == r && m.column == (moved.column + 5) % 19;
                });
                if (!used) {
                    line[3].row = r;
                    line[3].column = (moved.column + 5) % 19;
                    break;
                }
            }
            root = GameOf(line);
            break;
        }
        default:  // colours exchanged, or too short for a hash
            root = i % 12 == 5 ? GameOf(lines[(i * 3) % lines.size()], 19, 0, true) : GameOf(RandomMoves(i, 2));
            break;
        }
        list.push_back(Keep(root));
    }

    // A small table, which grows several times (and is laid out again half-way), and one
    // of 2 MB, in huge pages.
    for (const size_t firstSlots : {size_t(16), size_t(1) << 17}) {
        SCOPED_TRACE(firstSlots);
        DuplicateGameDetector detector(firstSlots);
        std::vector<Node*> kept;
        int found = 0;
        int collisions = 0;
        for (Node* root : list) {
            // Room made half-way: the table is laid out again, keeping the order added.
            if (kept.size() == 300) detector.Reserve(list.size());
            const GameSignature& signature = SignatureOf(root);
            Node* expected = nullptr;
            for (Node* other : kept) {
                const GameSignature& theirs = other->AsRoot()->Signature();
                if (signature.hash != 0 && theirs.hash == signature.hash) {
                    if (SignaturesEqual(signature, theirs, true, 19)) {
                        expected = other;
                        break;
                    }
                    ++collisions;
                }
            }
            Node* duplicate = nullptr;
            ASSERT_EQ(detector.FindDuplicate(root, duplicate), expected != nullptr);
            ASSERT_EQ(duplicate, expected);
            if (duplicate != nullptr) ++found;
            // Every third duplicate is listed all the same (as a games tab may): later
            // copies must still find the first game of their signature.
            if (duplicate == nullptr || found % 3 == 0) {
                detector.Add(root);
                kept.push_back(root);
            }
        }
        EXPECT_GE(found, 400);
        EXPECT_GE(collisions, 200) << "equal hashes with unequal sets are walked past";
    }
}

TEST_F(GameSignatureTest, CanonicalPointsAndSmallHelpers) {
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(0, 0)), MakePoint(0, 0));
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(18, 18)), MakePoint(0, 0));
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(15, 3)), MakePoint(3, 3));
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(16, 2)), MakePoint(2, 2));
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(9, 9)), MakePoint(9, 9));
    EXPECT_EQ(CanonicalSignaturePoint(MakePoint(9, 16)), MakePoint(2, 9));
    EXPECT_EQ(CanonicalSignaturePoint(380), 380) << "off the board: itself";
    std::vector<int> block(4096, 7);
    ZeroFill16K(block.data());
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), 4096);
    EXPECT_TRUE(InitPatternModule());
}

}  // namespace
