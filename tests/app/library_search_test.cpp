// Library searches on the shipped library through the real menus, checked against a scan
// of the records it was made of: the continuations of a real opening, the corner of the
// last move, joseki matching mode, every game of an opening stone, the years of the games.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTableView>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "core/base/point_set.h"
#include "core/board/point.h"
#include "core/collection/fuseki_annotator.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"
#include "shipped_data_fixture.h"

namespace {

TEST_F(ShippedDataTest, JosekiLibraryListsTheContinuationsOfARealOpening) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, kOpeningMoves);
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    std::map<std::pair<int, int>, int> position;
    for (Node* n = tab->Record().CurrentNode(); n != nullptr && n->HasMove(); n = n->Father())
        position[{PointRow(n->MovePoint()), PointColumn(n->MovePoint())}] = n->Move().GetPlayer();
    ASSERT_EQ(position.size(), size_t(kOpeningMoves));
    ASSERT_EQ(GetIntOption(kOptLibMinRank), 0);
    Continuations expected = ScanRecords(ReadRecordGames(), position, kWhite, GetIntOption(kOptLibSwapColorFuseki) != 0);
    ASSERT_GE(expected.matches, 5) << "the opening is a common one";

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
    RecordProperty("first_search_ms", int(clock.elapsed()));

    // The game's board: a letter on every continuation with its games and winning share.
    ExpectLabelsOfTheScan(tab->Record().View(), expected);

    // The search opens no window; Tools > Matching Window shows the games found, the first
    // at the matched move.
    EXPECT_EQ(DocumentOfType(controller(), kTabMatching), nullptr);
    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    GamesTab* matched = matching->tab();
    ASSERT_EQ(matched->Games().VisibleCount(), expected.matches);
    EXPECT_EQ(ShownGameCount(matching), QString::number(expected.matches));
    QTableView* table = GamesTable(matching);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), expected.matches);
    Node* shown = matched->Record().CurrentNode();
    ASSERT_NE(shown, nullptr) << "the matching window's board shows nothing";
    EXPECT_EQ(shown->MoveNumber(false, false), kOpeningMoves);

    // Clicking another listed game shows that game at its matched move; a double click
    // keeps it there.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    Settle();
    shown = matched->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Root(), matched->Games().At(1)->Root());
    EXPECT_EQ(shown->MoveNumber(false, false), kOpeningMoves);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    Settle();
    ASSERT_NE(matched->Record().CurrentNode(), nullptr);
    EXPECT_EQ(matched->Record().CurrentNode()->MoveNumber(false, false), kOpeningMoves);
}

// B Q16 and W R14 clicked in the window of a new game, then Tools > Joseki Library Around
// Last Move: no game of the records opens so, and the search covers the corner of the last
// move, where many games of the library have these two stones.
TEST_F(ShippedDataTest, AroundLastMoveSearchesTheCornerOfTheLastMove) {
    const Point q16 = MakePoint(3, 15), r14 = MakePoint(5, 16);
    const std::vector<RecordGame> records = ReadRecordGames();
    const std::map<std::pair<int, int>, int> position = {{{3, 15}, kBlack}, {{5, 16}, kWhite}};
    ASSERT_EQ(ScanRecords(records, position, kBlack, true).matches, 0) << "a game of the records opens so";

    KovaldiDocument* game = Launch();
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    for (Point p : {q16, r14}) {
        Click(game, p);
        Settle();
        ASSERT_EQ(tab->Record().CurrentNode()->MovePoint(), p) << "the click played nothing";
    }
    ASSERT_TRUE(ChooseMenuItemIn(game, kAroundLastMoveItem));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Match(), 2);
    auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr);
    EXPECT_EQ(annotator->Mode(), 2) << "not the area of the last move";
    // The area searched: both stones, in the top right corner, marked on the board.
    const PointSet region = annotator->CachedPattern().Region();
    EXPECT_TRUE(region.Contains(q16));
    EXPECT_TRUE(region.Contains(r14));
    const ViewData& view = tab->Record().View();
    int outside = 0, unmarked = 0;
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (!region.Contains(p)) continue;
        if (PointRow(p) >= 10 || PointColumn(p) <= 8) ++outside;
        if ((view.Flags(p) & 0x800000) == 0) ++unmarked;
    }
    EXPECT_EQ(outside, 0) << "points searched outside the top right corner";
    EXPECT_EQ(unmarked, 0) << "points searched but not marked on the board";
    EXPECT_EQ(view.Flags(MakePoint(15, 3)) & 0x800000, 0u);
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(view);
    EXPECT_FALSE(labels.empty()) << "no continuation marked";

    ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
    KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
    ASSERT_NE(matching, nullptr);
    GamesArray& listed = matching->tab()->Games();
    RecordProperty("around_last_move_games", listed.VisibleCount());
    EXPECT_GT(listed.VisibleCount(), 100);
    EXPECT_EQ(ShownGameCount(matching), QString::number(listed.VisibleCount()));
    // Every game listed holds, at its matched move, the two stones (in some corner, either
    // colour) and no other stone in the area searched.
    for (int i = 0; i < listed.VisibleCount(); ++i) {
        Node* root = listed.At(i)->Root();
        if (root->FirstSon() == nullptr) root->LoadStoredMoves(false);
        std::map<std::pair<int, int>, int> stones;
        for (int colour : {kBlack, kWhite}) {
            List setup;
            root->GetPointList(colour == kBlack ? kIdAB : kIdAW, setup);
            for (int64_t p : setup) stones[{PointRow(Point(p)), PointColumn(Point(p))}] = colour;
        }
        int moves = 0;
        for (Node* n = root->FirstSon(); n != nullptr && moves < listed.MatchAt(i).SignedCount(); n = n->FirstSon()) {
            if (!n->HasMove()) continue;
            ++moves;
            const Point p = n->MovePoint();
            if (PointRow(p) < 19 && PointColumn(p) >= 0 && PointColumn(p) < 19)
                stones[{PointRow(p), PointColumn(p)}] = n->Move().GetPlayer();
        }
        bool found = false;
        for (int symmetry = 0; symmetry < 8 && !found; ++symmetry) {
            const auto a = Turned(3, 15, symmetry), b = Turned(5, 16, symmetry);
            const auto first = stones.find({a[0], a[1]}), second = stones.find({b[0], b[1]});
            found = first != stones.end() && second != stones.end() && first->second != second->second;
            for (Point p = 0; p < kPointTableSize && found; ++p) {
                if (!region.Contains(p) || p == q16 || p == r14) continue;
                const auto t = Turned(PointRow(p), PointColumn(p), symmetry);
                found = stones.count({t[0], t[1]}) == 0;
            }
        }
        EXPECT_TRUE(found) << "game " << i << " at move " << listed.MatchAt(i).SignedCount();
    }
}

TEST_F(ShippedDataTest, JosekiMatchingModeMatchesTheLibrary) {
    KovaldiDocument* game = OpenAtMove(kOpeningGame, 4);
    ASSERT_NE(game, nullptr);
    GamesTab* tab = game->tab();
    ASSERT_EQ(tab->Match(), 2) << "a fresh tab searches around the last move";
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiMatchingModeItem));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki) << "entering the mode must not leave it at once";
    auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
    ASSERT_NE(annotator, nullptr) << "joseki mode without the library's annotator";
    EXPECT_EQ(annotator->Mode(), tab->Match()) << "the tab's match value decides the region";
    std::map<int, std::pair<int, int>> labels = ContinuationLabels(tab->Record().View());
    int games = 0;
    for (const auto& [point, label] : labels) games += label.first;
    EXPECT_GT(games, 0) << "the board marks no continuation of the opening";
    KvGlobalData* global = UserInterface::Default()->GlobalData();
    GamesTab* matching = global != nullptr ? global->Tabs().TabOfType(kTabMatching) : nullptr;
    ASSERT_NE(matching, nullptr);
    EXPECT_GE(matching->Games().VisibleCount(), games) << "the matching list holds the games found";
    // The same item again leaves the mode and the annotator.
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiMatchingModeItem));
    EXPECT_NE(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Record().GetFusekiAnnotator(), nullptr);
}

// A first stone on an empty board (B Q16 on a 4-4 point, B R16 on a 3-4 point), searched
// on the whole board: every game of the records that opens on such a point is found,
// those that keep their first move in the root with the game information among them,
// and each continuation shows its games and the share its side won, results without a
// margin counted. The games found, all selected and saved, come out whole.
TEST_F(ShippedDataTest, JosekiLibraryFindsEveryGameOfAnOpeningStone) {
    const std::vector<RecordGame> records = ReadRecordGames();
    int rootOpenings = 0;
    for (const RecordGame& record : records) rootOpenings += record.moveInRoot ? 1 : 0;
    RecordProperty("records_with_their_first_move_in_the_root", rootOpenings);
    ASSERT_GT(rootOpenings, 0) << "the records hold games with their first move in the root";
    int withoutMargin = 0;
    for (const char* point : {"pd", "qd"}) {
        SCOPED_TRACE(point);
        const std::string path = m_files.Write((std::string(point) + ".sgf").c_str(),
                                               std::string("(;GM[1]FF[4]SZ[19];B[") + point + "])");
        KovaldiDocument* game = OpenAtMove(path.c_str(), 1);
        ASSERT_NE(game, nullptr);
        Node* stone = game->tab()->Record().CurrentNode();
        ASSERT_TRUE(stone != nullptr && stone->HasMove());
        std::map<std::pair<int, int>, int> position{
            {{PointRow(stone->MovePoint()), PointColumn(stone->MovePoint())}, kBlack}};
        Continuations expected = ScanRecords(records, position, kWhite, GetIntOption(kOptLibSwapColorFuseki) != 0);
        withoutMargin += expected.withoutMargin;
        RecordProperty(std::string("records_opening_") + point, expected.matches);

        ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
        ExpectLabelsOfTheScan(game->tab()->Record().View(), expected);
        ASSERT_TRUE(ChooseMenuItemIn(game, kMatchingWindowItem));
        KovaldiDocument* matching = DocumentOfType(controller(), kTabMatching);
        ASSERT_NE(matching, nullptr);
        RecordProperty(std::string("games_listed_") + point, matching->tab()->Games().VisibleCount());
        EXPECT_EQ(matching->tab()->Games().VisibleCount(), expected.matches);
        EXPECT_EQ(ShownGameCount(matching), QString::number(expected.matches));

        std::vector<RecordGame> saved = SaveEveryListedGame(matching);
        EXPECT_EQ(int(saved.size()), expected.matches);
        ExpectGamesOfTheRecords(saved, records);
    }
    EXPECT_GT(withoutMargin, 0) << "no game found has a result without a margin";
}

// The years of a search, read from every date: the first two moves of a title game of
// 1997 (dated "12/13 May 1997") searched on the whole board; the header gives the first
// and the last year of the games found, and each continuation played in several games
// the years of its games, as the records' dates give them.
TEST_F(ShippedDataTest, JosekiLibraryShowsTheYearsOfTheGamesFound) {
    const std::vector<RecordGame> records = ReadRecordGames();
    KovaldiDocument* game = OpenAtMove("/usr/share/goban/Hon-97-1.mgt", 2);
    ASSERT_NE(game, nullptr);
    std::map<std::pair<int, int>, int> position;
    for (Node* n = game->tab()->Record().CurrentNode(); n != nullptr && n->HasMove(); n = n->Father())
        position[{PointRow(n->MovePoint()), PointColumn(n->MovePoint())}] = n->Move().GetPlayer();
    ASSERT_EQ(position.size(), 2u);
    Continuations expected = ScanRecords(records, position, kBlack, GetIntOption(kOptLibSwapColorFuseki) != 0);
    ASSERT_GT(expected.matches, 20);
    ASSERT_EQ(expected.years.second, 1997) << "the game itself is among those found";
    ASSERT_TRUE(ChooseMenuItemIn(game, kJosekiLibraryItem));
    const ViewData& view = game->tab()->Record().View();
    auto yearsText = [](std::pair<int, int> years) {
        std::string text = " (" + std::to_string(years.first);
        if (years.second != years.first) text += "-" + std::to_string(years.second);
        return text + ")";
    };
    const std::string caption = Text(view.Caption());
    RecordProperty("caption", caption);
    EXPECT_NE(caption.find(yearsText(expected.years)), std::string::npos) << caption;
    int labelled = 0;
    for (const auto& [point, games] : expected.games) {
        if (games < 2 || expected.yearsAt[point].first == 0) continue;
        const std::string label = Text(view.Label(point));
        const std::string years = yearsText(expected.yearsAt[point]);
        const size_t percent = label.find('%');
        ASSERT_NE(percent, std::string::npos) << label;
        EXPECT_EQ(label.substr(percent + 1, years.size()), years) << label;
        ++labelled;
    }
    EXPECT_GT(labelled, 1);
}

}  // namespace
