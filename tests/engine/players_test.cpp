/*
 * Checks how player names and kind numbers turn into players, and how the stored strength levels
 * of named players move after results. A factory turns a name into a kind with ParseKindName and a
 * kind into a player with CreatePlayer; a list of factories is asked in order until one makes a
 * player. The level tests keep their state in one text with a record per player, which the helpers
 * edit in place and read back. PlayersTest prepares the board tables before each test, and
 * LevelsTest adds its helpers on top of that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/board/go_board.h"
#include "core/engine/player.h"
#include "core/engine/player_factory.h"
#include "core/engine/player_levels.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "record/game_record_fixture.h"
#include "record/record_core.h"

namespace {

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override { StartBoardTables(); }
    RecordCore core;
};

TEST_F(PlayersTest, KindsOfNames) {
    // Slot 0 holds an engine named "Mirror", yet the table below expects kind 19 for that name, so
    // the mirror player's own name is matched ahead of the configured engines.
    SetGTPEngine(0, String8("Mirror"), String8("/usr/games/gnugo"), String8("--mode gtp"));
    SetGTPEngine(1, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp"));
    KovaldiPlayerFactory factory;
    struct Case {
        const char* name;
        bool found;
        int kind;
    };
    // The names of kinds 1 and 19 match anywhere in the text and in either case: "the mirror man"
    // gives 19. An engine name must match as a whole, so "GNU Go" gives 3 but "GNU Go 3.8" is not
    // found. The empty name finds nothing.
    const Case cases[] = {
        {"kOvAlDi x", true, 1},        {"Kovaldi 1.0 (strong)", true, 1}, {"vurevivev", true, 1},
        {"Mirror", true, 19},          {"the mirror man", true, 19},     {"GNU Go", true, 3},
        {"GNU Go 3.8", false, 0},      {"Human", false, 0},              {"", false, 0},
    };
    for (const Case& c : cases) {
        int kind = 0;
        EXPECT_EQ(factory.ParseKindName(String8(c.name), kind), c.found) << c.name;
        // The kind is compared only after a hit; what a failed lookup leaves in it is not part of
        // the contract tested here.
        if (c.found) {
            EXPECT_EQ(kind, c.kind) << c.name;
        }
    }
    // The mirror factory knows its own name alone, and the base factory knows none, so it can
    // stand in a list without claiming a player.
    MirrorPlayerFactory mirror;
    int kind = 0;
    EXPECT_TRUE(mirror.ParseKindName(String8("MIRROR"), kind));
    EXPECT_FALSE(mirror.ParseKindName(String8("Kovaldi"), kind));
    PlayerFactory base;
    EXPECT_FALSE(base.ParseKindName(String8("Kovaldi"), kind));
}

// CreatePlayer hands out a raw pointer that the caller must delete, hence the unique_ptr around
// each result. An unknown kind gives null instead of a default player. Kinds 1, 3 and 19 all come
// out as a MirrorPlayer here and differ only in the kind they report, and the board size of 13
// reaches the player through the board passed in.
TEST_F(PlayersTest, FactoriesMakeMirrorPlayersOfTheKindsTheyKnow) {
    GoBoard board(GoBoardParam(13, 0, 1, CouponStack(), 6.5));
    KovaldiPlayerFactory factory;
    for (int kind : {0, 2, 5, 20}) {
        EXPECT_EQ(factory.CreatePlayer(&board, nullptr, 1, kind, String8("x")), nullptr) << kind;
    }
    for (int kind : {1, 3, 19}) {
        std::unique_ptr<Player> player(factory.CreatePlayer(&board, nullptr, 2, kind, String8("Engine")));
        ASSERT_NE(player, nullptr) << kind;
        EXPECT_NE(dynamic_cast<MirrorPlayer*>(player.get()), nullptr);
        EXPECT_EQ(player->Kind(), kind);
        EXPECT_EQ(player->Color(), 2);
        EXPECT_EQ(player->Param().boardSize, 13);
        String8 name;
        player->GetName(name);
        EXPECT_STREQ(name.Text(), "Engine");
        EXPECT_FALSE(player->OnTurn(nullptr));
    }
    MirrorPlayerFactory mirror;
    EXPECT_EQ(mirror.CreatePlayer(&board, nullptr, 1, 1, String8("x")), nullptr);
    std::unique_ptr<Player> m(mirror.CreatePlayer(&board, nullptr, 1, 19, String8("x")));
    ASSERT_NE(m, nullptr);

    String8 name;
    EXPECT_TRUE(factory.GetKindName(3, name));
    EXPECT_STREQ(name.Text(), "Leela GTP");
    EXPECT_FALSE(factory.GetKindName(2, name));
    // A kind can be creatable and still not be listed: this factory makes 1, 3 and 19 but lists
    // none of them, while the base factory lists kind 1 although it makes no player.
    for (int kind : {1, 3, 19}) EXPECT_FALSE(factory.IsListedKind(kind));
    EXPECT_TRUE(PlayerFactory().IsListedKind(1));
}

// A null from one factory passes the request to the next. Kind 1 is refused by the first two and
// made by the third; kind 2 is refused by all three, so the whole call gives null.
TEST_F(PlayersTest, TheFirstFactoryThatMakesAPlayerWins) {
    GoBoard board(GoBoardParam(9, 0, 1, CouponStack(), 6.5));
    PlayerFactoryList factories;
    factories.push_back(std::make_unique<PlayerFactory>());
    factories.push_back(std::make_unique<MirrorPlayerFactory>());
    factories.push_back(std::make_unique<KovaldiPlayerFactory>());
    std::unique_ptr<Player> mirror(CreatePlayerFromFactories(factories, &board, nullptr, 1, 19, String8("M")));
    ASSERT_NE(mirror, nullptr);
    std::unique_ptr<Player> engine(CreatePlayerFromFactories(factories, &board, nullptr, 2, 1, String8("K")));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Kind(), 1);
    EXPECT_EQ(CreatePlayerFromFactories(factories, &board, nullptr, 2, 2, String8("K")), nullptr);
}

// The player has no board of its own until StartGame, which sets one up in the size of the game's
// board, and EndGame drops it again. Code that reads Board() must therefore expect null outside a
// game.
TEST_F(PlayersTest, MirrorPlayerBoardLivesBetweenStartAndEnd) {
    GoBoard board(GoBoardParam(9, 0, 1, CouponStack(), 6.5));
    MirrorPlayer player(&board, nullptr, 1, 19, String8("Mirror"));
    EXPECT_EQ(player.Board(), nullptr);
    player.StartGame();
    ASSERT_NE(player.Board(), nullptr);
    EXPECT_EQ(player.Board()->boardSize, 9);
    player.OnMovePlayed();
    player.EndGame();
    EXPECT_EQ(player.Board(), nullptr);
}

class LevelsTest : public PlayersTest {
protected:
    // Plays results for a fresh record and answers the stored levels after each.
    std::vector<int> Results(int start, int boardSize, std::initializer_list<bool> wins) {
        String8 levels("Ann");
        levels.Append("|66|66|66");
        SetPlayerLevel(levels, 0, boardSize, (start + 3) / 10, start - 10 * ((start + 3) / 10));
        std::vector<int> out;
        for (bool won : wins) {
            UpdatePlayerLevel(levels, 0, boardSize, won);
            out.push_back(GetPlayerLevel(levels, 0, boardSize));
        }
        return out;
    }
    static std::string Text(const String8& levels, int size, int record = 0) {
        String8 text;
        FormatPlayerLevel(levels, record, size, text);
        return text.Text();
    }
};

// Starting from 10, two wins only add marks (11, 12) and the third lifts the shown level to 2,
// stored as 22. Starting from 22, two losses give 19 and 18, both still shown as 2, and the third
// falls to 10. A level such as 66 changes at once either way: a win jumps to 106 and a loss drops
// to 55.
TEST_F(LevelsTest, PromotionAndDemotion) {
    EXPECT_EQ(Results(66, 9, {true}), std::vector<int>{106});
    EXPECT_EQ(Results(66, 9, {false}), std::vector<int>{55});
    EXPECT_EQ(Results(10, 9, {true, true, true}), (std::vector<int>{11, 12, 22}));
    EXPECT_EQ(Results(22, 9, {false, false, false}), (std::vector<int>{19, 18, 10}));
    EXPECT_EQ(Results(8, 9, {false}), std::vector<int>{10}) << "shown level 1 is the floor";
    EXPECT_EQ(Results(122, 9, {true}), std::vector<int>{131});
    EXPECT_EQ(Results(325, 19, {true}), std::vector<int>{325}) << "shown level 32 is the ceiling";
}

TEST_F(LevelsTest, RecordsTextsAndGameSettings) {
    String8 levels;
    // The name ends at the first bar, since the bar separates the fields of a record and a tab
    // separates records. Blank names and names containing Kovaldi add nothing, so just Ann and Bob
    // remain.
    AddPlayerLevelRecord(levels, String8("Ann|ignored"));
    AddPlayerLevelRecord(levels, String8("  \t"));
    AddPlayerLevelRecord(levels, String8("my KOVALDI"));
    AddPlayerLevelRecord(levels, String8("Bob"));
    EXPECT_STREQ(levels.Text(), "Ann|66|66|66\tBob|66|66|66");
    String8 stored;
    GetPlayerLevels(stored);
    EXPECT_STREQ(stored.Text(), levels.Text()) << "stored in the option at once";
    // The search ignores case and whatever follows a bar, but compares whole names: "Bo" does not
    // find Bob.
    EXPECT_EQ(FindPlayerLevelRecord(levels, String8("aNN")), 0);
    EXPECT_EQ(FindPlayerLevelRecord(levels, String8("bob|x")), 1);
    EXPECT_EQ(FindPlayerLevelRecord(levels, String8("Bo")), -1);

    EXPECT_EQ(Text(levels, 9), "6");
    int handicap = 0;
    double komi = 0;
    bool white = true;
    GetLevelGameSettings(levels, 0, 9, handicap, komi, white);
    EXPECT_EQ(handicap, 4);
    EXPECT_EQ(komi, 0.5);
    EXPECT_FALSE(white);
    GetLevelGameSettings(levels, 0, 19, handicap, komi, white);
    EXPECT_EQ(handicap, 0);
    EXPECT_EQ(komi, 6.5);

    // The level for 19 lines is the sixth field. Bob has only three, so the two in between are
    // filled with 106 before 150 is written.
    SetPlayerLevel(levels, 1, 19, 15, 0);
    EXPECT_STREQ(levels.Text(), "Ann|66|66|66\tBob|66|66|66|106|106|150");
    EXPECT_EQ(Text(levels, 19, 1), "15");
    // A sign appears when one more result would change the shown level: 12 is a win away from 22,
    // so "1+"; 18 is a loss away from 10, so "2-".
    SetPlayerLevel(levels, 0, 9, 1, 2);
    EXPECT_EQ(Text(levels, 9), "1+");
    SetPlayerLevel(levels, 0, 9, 2, -2);
    EXPECT_EQ(Text(levels, 9), "2-");
    SetPlayerLevel(levels, 0, 9, 5, 3);
    EXPECT_EQ(Text(levels, 9), "5") << "both a win and a loss would change it";

    SetPlayerLevel(levels, 0, 9, 8, 6);  // 86: 89 stays on 9 lines
    EXPECT_EQ(ChooseBoardSizeForLevel(levels, 0), 9);
    // Shown level 9 begins at 87, because 9 * 10 - 3 = 87; that is where the choice moves up to 11
    // lines. In the same way 107 is the start of shown level 11 and moves it to 13.
    SetPlayerLevel(levels, 0, 9, 9, -3);  // 87
    EXPECT_EQ(ChooseBoardSizeForLevel(levels, 0), 11);
    SetPlayerLevel(levels, 0, 11, 11, -3);  // 107
    EXPECT_EQ(ChooseBoardSizeForLevel(levels, 0), 13);

    String8 marks;
    FormatLevelWithMarks(7, -2, marks);
    EXPECT_STREQ(marks.Text(), "7 - -");
    EXPECT_EQ(ParseLevelWithMarks(marks), 5);
    // Four marks print as only two signs, so the text loses some: parsing gives 7 + 2 = 9, not 11.
    FormatLevelWithMarks(7, 4, marks);
    EXPECT_STREQ(marks.Text(), "7 + +");
    EXPECT_EQ(ParseLevelWithMarks(marks), 9);
}

}  // namespace
