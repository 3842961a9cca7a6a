// The fuseki annotator on a bare position: the search region of each mode, the labels
// and header it writes, the cache that keeps an unchanged position from searching again,
// and the search's time limit.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../board/board_test_support.h"
#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/game_group.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/property_registry.h"
#include "core/base/point_rect.h"
#include "core/view/view_data.h"
#include "support/recording_hooks.h"

namespace {

using signature_test::GameOf;
using signature_test::RandomMoves;

class TestLibrary : public FusekiLibrarySource {
public:
    bool PrepareLibrary() override {
        ++prepared;
        return true;
    }
    const GamesArray* LibraryGames() override { return &games; }
    GameGroup* MatchingGroup() override { return matching.get(); }
    // After the game-information store exists: the players list is built on it.
    void MakeMatchingGroup() {
        store = std::make_unique<FileStore>();
        files = std::make_unique<FileGroup>(store.get());
        matching = std::make_unique<GameGroup>(files.get());
    }
    GamesArray games{true};
    std::unique_ptr<FileStore> store;
    std::unique_ptr<FileGroup> files;
    std::unique_ptr<GameGroup> matching;
    int prepared = 0;
};

class FusekiAnnotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        library.MakeMatchingGroup();
        SetFusekiLibrarySource(&library);
    }
    void TearDown() override { SetFusekiLibrarySource(nullptr); }
    TestLibrary library;
};

TEST_F(FusekiAnnotatorTest, WholeBoardLabelsAndCache) {
    const auto moves = RandomMoves(5, 60);
    for (int copy = 0; copy < 3; ++copy) {
        Node* root = GameOf(moves, 19, copy);
        root->SetText(kIdPB, String8("Cho Chikun"));
        root->SetText(kIdPW, String8(("Player " + std::to_string(copy)).c_str()));
        library.games.Append(root);
    }
    GoBoard board(ParamFor(19, Rules::japanese));
    for (int i = 0; i < 20; ++i) board.Play(MakePoint(moves[i].row, moves[i].column), moves[i].color);
    SetIntOption(kOptLibShowGoodBad, 0);
    FusekiAnnotator annotator(0);
    ViewData view(19);
    EXPECT_TRUE(annotator.AnnotatePosition(board, nullptr, &view));
    EXPECT_EQ(annotator.Matcher().matchCount, 3);
    EXPECT_EQ(library.matching->games.Count(), 3);
    // The matches went through the group: its players list counts them.
    std::map<std::string, int> players;
    for (int i = 0; i < library.matching->players.Count(); ++i) {
        String8 name;
        library.matching->players.PlayerName(i, name);
        players[name.Text()] = library.matching->players.StatsAt(i).games;
    }
    EXPECT_EQ(players, (std::map<std::string, int>{
                           {"Cho Chikun", 3}, {"Player 0", 1}, {"Player 1", 1}, {"Player 2", 1}}));
    EXPECT_EQ(LibraryMatchCount(), 3);
    EXPECT_EQ(LibraryMoveACount(), 3);
    const Point next = MakePoint(moves[20].row, moves[20].column);
    EXPECT_EQ(view.m_labels[next].Text()[1], 'A');
    EXPECT_FALSE(view.m_caption.IsEmpty());

    // The same position again searches nothing; a changed option searches again.
    annotator.AnnotatePosition(board, nullptr, &view);
    EXPECT_EQ(annotator.SearchCount(), 1);
    SetIntOption(kOptLibShowGoodBad, 1);
    annotator.AnnotatePosition(board, nullptr, &view);
    EXPECT_EQ(annotator.SearchCount(), 2);
    SetIntOption(kOptLibShowGoodBad, 0);
    EXPECT_EQ(library.prepared, 3);
}

// A clock that jumps three seconds at every reading.
class JumpingClock : public RecordingSystemHooks {
public:
    uint64_t GetMilliseconds() override { return milliseconds += 3000; }
};

// The search stops at option "LibMaxTime", a text of seconds ("2.5" by default): with a
// clock that jumps past it between two readings a long search ends early and says so;
// with a limit of an hour it runs through every game.
TEST_F(FusekiAnnotatorTest, TheSearchStopsAtTheLibraryTimeLimit) {
    const auto moves = RandomMoves(9, 60);
    // Enough games for several clock readings, too few to split the scan among threads.
    constexpr int kGames = 1000;
    for (int copy = 0; copy < kGames; ++copy) {
        Node* root = GameOf(moves, 19, copy % 8);
        library.games.Append(root);
    }
    GoBoard board(ParamFor(19, Rules::japanese));
    for (int i = 0; i < 20; ++i) board.Play(MakePoint(moves[i].row, moves[i].column), moves[i].color);
    SetIntOption(kOptLibShowGoodBad, 0);
    struct Case {
        const char* limit;
        int expectedMs;
        bool partial;
    };
    const Case cases[] = {{"2.5", 2500, true}, {"0.75", 750, true}, {"3600", 3600000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        JumpingClock clock;
        SetStringOption(kOptLibMaxTime, String8(c.limit));
        EXPECT_EQ(LibraryMaxTimeMs(), c.expectedMs);
        FusekiAnnotator annotator(0);
        ViewData view(19);
        annotator.AnnotatePosition(board, nullptr, &view);
        EXPECT_EQ(annotator.Matcher().partial, c.partial);
        if (c.partial) {
            EXPECT_LT(annotator.Matcher().matchCount, kGames);
        } else {
            EXPECT_EQ(annotator.Matcher().matchCount, kGames);
        }
    }
    SetStringOption(kOptLibMaxTime, String8("2.5"));
}

TEST_F(FusekiAnnotatorTest, RegionsOfTheModes) {
    GoBoard board(ParamFor(19, Rules::japanese));
    board.Play(MakePoint(0, 0), kBlack);  // a 1-1 stone
    ViewData view(19);
    struct Case {
        const char* name;
        int mode;
        int top, left, bottom, right;  // bounding rectangle, from 1
    } cases[] = {
        {"top rows", 8, 1, 1, 11, 19},
        {"left columns", 9, 1, 1, 19, 10},
        {"right columns", 10, 1, 9, 19, 19},
        {"bottom rows", 11, 9, 1, 19, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FusekiAnnotator annotator(c.mode);
        annotator.AnnotatePosition(board, nullptr, &view);
        const PointRect rect(annotator.CachedPattern().Region());
        EXPECT_EQ(rect.m_top, c.top);
        EXPECT_EQ(rect.m_left, c.left);
        EXPECT_EQ(rect.m_bottom, c.bottom);
        EXPECT_EQ(rect.m_right, c.right);
    }
    // Mode 2 after a 1-1 move starts from that corner's 4-4 point: the top-left area.
    FusekiAnnotator lastMove(2);
    lastMove.AnnotatePosition(board, nullptr, &view);
    const PointSet region = lastMove.CachedPattern().Region();
    EXPECT_TRUE(region.Contains(MakePoint(0, 0)));
    EXPECT_TRUE(region.Contains(MakePoint(3, 3)));
    EXPECT_FALSE(region.Contains(MakePoint(18, 18)));
    EXPECT_NE(view.m_flags[MakePoint(0, 0)] & kSearchedRegionFlag, 0u);
    // Mode 3 without a selection searches the whole board.
    FusekiAnnotator selection(3);
    selection.AnnotatePosition(board, nullptr, &view);
    EXPECT_EQ(selection.CachedPattern().Region(), PointSet::BoardMask(19));
}

}  // namespace
