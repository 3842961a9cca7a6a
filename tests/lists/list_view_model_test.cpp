// The list models of a document window without a platform: column-list texts, sort
// keys from header clicks, the games list following and changing the current game, the
// players list filtering the games, and the filter commands they perform.

#include <memory>
#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "core/command/filter_commands.h"
#include "core/command/game_list_commands.h"
#include "core/lists/kv_games_view.h"
#include "core/record/game_record.h"
#include "core/settings/game_info_dictionary.h"
#include "core/lists/kv_player_view.h"
#include "core/tree/step_direction.h"
#include "lists/recording_native_list_view.h"

namespace {

class ListModelTest : public CommandTest {
protected:
    // The players list reads names from the store that exists when the file store is made:
    // make it before any test's tab, whatever ran before in this process.
    static void SetUpTestSuite() { EnsureGameInfoStore(); }
    // Loads the games and then brings the games list up to date, because the tests read its rows
    // right after this call.
    ProbeTab* TabWith(const std::string& sgf, int type = kTabGames) {
        ProbeTab* tab = NewTab(type);
        Load(tab, sgf);
        tab->UpdateGamesList();
        return tab;
    }
    // Cells of one column down the rows.
    static std::vector<std::string> Column(KvListView& model, int columnId) {
        std::vector<std::string> cells;
        for (int row = 0; row < model.RowCount(); ++row) {
            String8 text;
            model.CellText(row, columnId, text);
            cells.push_back(text.Text());
        }
        return cells;
    }
    // The current node can lie anywhere in its game, while the name is stored at the root, so the
    // name is read there. Without a current node the result is an empty string.
    static std::string CurrentName(GamesTab* tab) {
        Node* current = tab->Record().CurrentNode();
        if (current == nullptr) return "";
        String8 name;
        current->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    // The row must be a visible one: the entry is used without a check.
    static std::string NameAt(GamesTab* tab, int row) {
        String8 name;
        tab->Games().At(row)->Root()->GetText(kIdGN, name);
        return name.Text();
    }
    // Looks through the visible rows only, so a game hidden by a filter gives -1. Tests find games
    // by name this way because their rows depend on the sort order.
    static int RowOf(GamesTab* tab, const std::string& name) {
        for (int row = 0; row < tab->Games().VisibleCount(); ++row) {
            if (NameAt(tab, row) == name) return row;
        }
        return -1;
    }
    // Sort keys as plain numbers, the most important first: a column id for ascending order, the
    // negated id for descending.
    static std::vector<int> Keys(const List& keys) {
        std::vector<int> out;
        for (int i = 0; i < keys.Count(); ++i) out.push_back(int(keys.GetAt(i)));
        return out;
    }
};

// The games stand in the order b, c, a, so sorting by name visibly moves them; by date they run a,
// b, c. Each of the three players takes part in two games and each pair meets once, so a filter
// for one player leaves two games and a filter for a pair leaves one. Game a has no result and
// counts as neither a win nor a loss.
constexpr const char* kGames =
    "(;GN[b]PB[Ann]PW[Cid]DT[1990]RE[B+R];B[aa];W[bb])"
    "(;GN[c]PB[Bob]PW[Ann]DT[2001]RE[W+3.5];B[cc])"
    "(;GN[a]PB[Cid]PW[Bob]DT[1985];B[dd];W[ee];B[ff])";

TEST_F(ListModelTest, ColumnListTexts) {
    ProbeTab* tab = NewTab();
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    std::vector<RecordingNativeListView::Column> fifty;
    std::string many;
    // One entry more than the fifty columns that are accepted.
    for (int i = 0; i < 51; ++i) many += ",GN,10;";
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> ids;
        std::vector<int> widths;
    };
    // An entry is title, code and width, separated by commas and ended by a semicolon; the title
    // may be empty, which leaves a leading comma. In the first case "_K" stands where the title
    // belongs, so the second entry adds no column.
    const Case cases[] = {
        {"the second entry lacks its leading comma", ",_Z,45;_K,45;", {177}, {45}},
        {"a title and a one-letter code", "Mv#,@,40;", {168}, {40}},
        {"the file columns", ",_N,160;,_P,90;,_D,45;", {172, 173, 174}, {160, 90, 45}},
        {"an unknown code adds nothing, the next is read", ",Q9,30;,GN,20;", {116}, {20}},
        {"width 0 and no digits give 100", ",GN,0;,PB,x;", {116, 122}, {100, 100}},
        {"a last entry without semicolon", ",GN,20;,PW,30", {116, 123}, {20, 30}},
        {"a missing second comma ends the reading", ",GN,20;,PW;", {116}, {20}},
        {"a code runs up to the next comma", ",GN,20;,PW;,PB,30;", {116, 123, 122}, {20, 100, 30}},
        {"the matching tab's defaults", ",_#,60;,GN,90;,$,90;,~,90;,^,50;,DT,90;,RE,66;,+,90;Mv#,@,40;",
         {166, 116, 170, 171, 169, 120, 124, 164, 168}, {60, 90, 90, 90, 50, 90, 66, 90, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading replaces the former columns in the model and in the table alike, so each case
        // starts afresh although all share one model.
        model.Columns().ReadColumns(String8(c.text.c_str()));
        std::vector<int> ids, widths;
        for (const auto& column : table.columns) {
            ids.push_back(column.id);
            widths.push_back(column.width);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(widths, c.widths);
        // Has to stop the test on a mismatch, because the loop below indexes the expected ids by
        // the model's count.
        ASSERT_EQ(model.Columns().Count(), int(c.ids.size()));
        for (int i = 0; i < model.Columns().Count(); ++i) EXPECT_EQ(model.Columns().IdAt(i), c.ids[i]);
    }
    // The header is the title, or the column's own name without one.
    model.Columns().ReadColumns(String8("Mv#,@,40;,@,40;"));
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[0].title, "Mv#");
    EXPECT_EQ(table.columns[1].title, std::string(Property::Name(168).Text()));
    EXPECT_FALSE(table.columns[1].title.empty());
    // At most fifty columns.
    model.Columns().ReadColumns(String8(many.c_str()));
    EXPECT_EQ(model.Columns().Count(), 50);
    EXPECT_EQ(table.columns.size(), 50u);
    // A tag column named by its title, and by its code.
    model.Columns().ReadColumns(String8("Dup,T:,50;,T:Fav,50;"));
    ASSERT_EQ(model.Columns().Count(), 2);
    EXPECT_EQ(model.Columns().IdAt(0), Property::DynamicId(String8("Dup")));
    EXPECT_EQ(model.Columns().IdAt(1), Property::DynamicId(String8("Fav")));
    // Tag columns get their ids by name through DynamicId, at 260 or above, so the checks look the
    // ids up instead of writing fixed numbers.
    EXPECT_GE(model.Columns().IdAt(0), 260);
    // The table is declared after the model and so is destroyed first; detaching it keeps the
    // model from holding a pointer to a dead table. The other tests that attach a table end the
    // same way.
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, HeaderClicksMakeSortKeys) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    const int a = 116, b = 120;
    struct Step {
        int column;
        std::vector<int> keys;
    };
    // A newly clicked column becomes the first key and the earlier ones move back. Clicking a
    // column further back brings it to the front, so {b, a} becomes {a, b}; clicking the one
    // already in front reverses its direction, so {a, b} becomes {-a, b}.
    const Step steps[] = {{a, {a}}, {b, {b, a}}, {a, {a, b}}, {a, {-a, b}}};
    for (const Step& step : steps) {
        model.HeaderClicked(step.column);
        EXPECT_EQ(Keys(model.Columns().SortKeys()), step.keys);
    }
    // The list follows the first key: GN descending.
    EXPECT_EQ(Column(model, 116), (std::vector<std::string>{"c", "b", "a"}));
    // Another click on the first key turns -116 back into 116, and the names ascend again.
    model.HeaderClicked(a);
    EXPECT_EQ(Column(model, 116), (std::vector<std::string>{"a", "b", "c"}));
    // "_#" counts rows whatever the order.
    EXPECT_EQ(Column(model, 166), (std::vector<std::string>{"1", "2", "3"}));
    // Reading the columns again clears the keys.
    model.ReadColumns();
    EXPECT_TRUE(model.Columns().SortKeys().IsEmpty());
    // Sort texts read and written.
    model.Columns().ParseSortKeys(String8("+_^;-DT"));
    EXPECT_EQ(Keys(model.Columns().SortKeys()), (std::vector<int>{169, -120}));
    String8 text;
    model.Columns().SortKeysText(text);
    // The semicolon is accepted when reading but not written, since the next sign already marks
    // where a key begins.
    EXPECT_STREQ(text.Text(), "+_^-DT");
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, InsertPositionKeepsThePreferredOrder) {
    ProbeTab* tab = NewTab();
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    model.Columns().ReadColumns(String8(",_#,60;,PB,90;,DT,90;"));
    EXPECT_EQ(model.Columns().InsertPosition(116), 1);  // GN after _#
    EXPECT_EQ(model.Columns().InsertPosition(124), 2);  // RE after _# and PB
    // This id yields 100, which lies past the limit of fifty columns, so the result is not always
    // a usable index.
    EXPECT_EQ(model.Columns().InsertPosition(999), 100);
    // Comma, semicolon and colon have a meaning of their own in the column-list text, so a title
    // that kept them could not be read back; each becomes an underscore.
    model.Columns().SetTitle(0, String8("a,b;c:d"));
    EXPECT_STREQ(model.Columns().TitleAt(0).Text(), "a_b_c_d");
    // An index past the three columns gives 0.
    EXPECT_EQ(model.Columns().IdAt(7), 0);
    EXPECT_EQ(model.Columns().IndexOf(120), 2);
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, SelectingARowShowsItsGameAtTheEnd) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    // Each row differs from the one before it, so every selection has to change the game.
    for (int row : {2, 0, 1}) {
        model.SelectRow(row);
        Node* entry = tab->Games().At(row)->Root();
        ASSERT_NE(tab->Record().CurrentNode(), nullptr);
        // A selection goes to the end of the game, the leaf reached from its root, and not to its
        // first position.
        EXPECT_EQ(tab->Record().CurrentNode(), entry->Step(kStepNextLeaf));
        EXPECT_EQ(model.CurrentRow(), row);
    }
    // The current game's row again: nothing changes.
    Node* before = tab->Record().CurrentNode();
    // Steps back from the last move, so that selecting the same row again would show if it jumped
    // to the end once more.
    tab->Record().SelectNode(before->Father(), true, -1);
    Node* inside = tab->Record().CurrentNode();
    model.SelectRow(1);
    EXPECT_EQ(tab->Record().CurrentNode(), inside);
    // Rows outside the list select nothing and give empty cells.
    model.SelectRow(3);
    model.SelectRow(-1);
    EXPECT_EQ(tab->Record().CurrentNode(), inside);
    // Preset so that the cell outside the rows is seen to be cleared, not just left alone.
    String8 cell("x");
    model.CellText(3, 116, cell);
    EXPECT_TRUE(cell.IsEmpty());
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, TheTableFollowsTheCurrentGame) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    // Another command changes the game: the row is selected and shown.
    GoToGameCmd go(tab, kWorksWithoutGame, nullptr, 2, false, false, false);
    // The command goes through ui and never calls the model directly, so the selection below can
    // only come from the model following the change of the current game.
    ASSERT_TRUE(ui->Perform(&go));
    EXPECT_EQ(table.selected, std::set<int>{2});
    EXPECT_EQ(model.CurrentRow(), 2);
    EXPECT_NE(std::find(table.calls.begin(), table.calls.end(), "ScrollRowToVisible(2)"), table.calls.end());
    // A re-sort moves the game: the selection moves with it.
    const std::string shown = CurrentName(tab);
    // Name ascending gives a, b, c, name descending c, b, a, and date ascending a, b, c again. A
    // game at either end changes its row between these orders, so the expected row is looked up
    // anew after each click.
    for (int column : {116, 116, 120}) {
        model.HeaderClicked(column);
        const int row = tab->Games().IndexOf(tab->Record().CurrentNode(), false, -1);
        EXPECT_EQ(table.selected, std::set<int>{row});
        EXPECT_EQ(model.CurrentRow(), row);
        EXPECT_EQ(CurrentName(tab), shown);
    }
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, AFilterHidingTheCurrentGameMakesTheFirstVisibleCurrent) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    model.SelectRow(RowOf(tab, "a"));
    ASSERT_EQ(CurrentName(tab), "a");
    // Double click on game "b" (Ann against Cid): the list keeps the games of that pair.
    model.RowDoubleClicked(RowOf(tab, "b"));
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    ASSERT_EQ(model.RowCount(), 1);
    EXPECT_EQ(CurrentName(tab), "b");
    EXPECT_EQ(table.selected, std::set<int>{0});
    // The same pair again lifts the filter; the game shown stays.
    model.RowDoubleClicked(0);
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(model.RowCount(), 3);
    EXPECT_EQ(CurrentName(tab), "b");
    model.SetNativeListView(nullptr);
}

// A player filter hides the current game and leaves two: the first of them, not the
// last nor none, becomes current and selected.
TEST_F(ListModelTest, AFilterHidingTheCurrentGameFallsBackToTheFirstVisibleGame) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    model.SelectRow(RowOf(tab, "c"));  // Bob against Ann
    ASSERT_EQ(CurrentName(tab), "c");
    // Cid plays in games a and b but not in c, so it is the current game that disappears.
    FilterPlayerCmd cid(tab, 0x4c, String8("Cid"));
    ASSERT_TRUE(ui->Perform(&cid));
    ASSERT_EQ(model.RowCount(), 2);
    ASSERT_EQ(RowOf(tab, "c"), -1);
    EXPECT_EQ(CurrentName(tab), NameAt(tab, 0));
    // If both rows had the same name, the check above could not tell the first game from the last.
    EXPECT_NE(NameAt(tab, 0), NameAt(tab, 1));
    EXPECT_EQ(model.CurrentRow(), 0);
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, RemovingTheCurrentLastGameShowsTheNewLastGame) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    RecordingNativeListView table(&model);
    model.SetNativeListView(&table);
    // Makes the last of the three games current, so that its removal leaves no game at the old
    // index 2.
    model.SelectRow(2);
    const std::string newLast = NameAt(tab, 1);
    List last;
    last.Append(2);
    tab->Games().RemoveList(last, false, false);
    EXPECT_EQ(model.RowCount(), 2);
    EXPECT_EQ(CurrentName(tab), newLast);
    // The fallback lands on the game's start node, whereas selecting a row goes to the end of the
    // game.
    EXPECT_EQ(tab->Record().CurrentNode(), GameStartNode(tab->Games().At(1)->Root()));
    EXPECT_EQ(model.PendingIndex(), -1);
    // A game that is not current leaves the current game alone.
    Node* current = tab->Record().CurrentNode();
    List first;
    first.Append(0);
    tab->Games().RemoveList(first, false, false);
    // The current game moves up from row 1 to row 0, yet the node shown stays the same.
    EXPECT_EQ(tab->Record().CurrentNode(), current);
    model.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, AddedNodesBecomeCurrentOnlyBelowTheCurrentNode) {
    ProbeTab* tab = TabWith(kGames);
    // No table is attached here, so the model has to handle the selection and the added nodes
    // without one.
    KvGamesView model(tab);
    model.SelectRow(0);
    Node* end = tab->Record().CurrentNode();
    // Selecting the row went to the game's last node, so the new son lies directly below the
    // current node.
    Node* made = end->AddSon(false);
    model.NodeAdded(made, false);
    EXPECT_EQ(tab->Record().CurrentNode(), made);
    // Elsewhere, not created by the user: the current node stays.
    Node* root = made->Root();
    // A second branch at the root: the same game, but not below the current node.
    Node* elsewhere = root->AddSon(false);
    model.NodeAdded(elsewhere, false);
    EXPECT_EQ(tab->Record().CurrentNode(), made);
}

TEST_F(ListModelTest, MatchColumns) {
    ProbeTab* tab = TabWith(kGames);
    KvGamesView model(tab);
    std::vector<Node*> roots;
    std::vector<std::string> black, white;
    // Names are taken in the order the rows have now, which is the order the columns below are
    // compared in.
    for (int i = 0; i < 3; ++i) {
        roots.push_back(tab->Games().At(i)->Root());
        String8 b, w;
        roots.back()->GetText(kIdPB, b);
        roots.back()->GetText(kIdPW, w);
        black.push_back(b.Text());
        white.push_back(w.Text());
    }
    // Without match records: 0, "-", Black and White.
    EXPECT_EQ(Column(model, 168), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Column(model, 169), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Column(model, 170), black);
    EXPECT_EQ(Column(model, 171), white);
    // With records: the move count, the next point (none; none and marked; a point) and
    // the player by the colour flag.
    tab->Games().Clear();
    const int d4 = 20 * 15 + 3 + 1;
    // The low 11 bits hold the move count as a signed number: 0x7FF & -3 is 2045 and is shown as
    // -3. Without the mask the high bits of -3 would overwrite everything above. The next point
    // starts at bit 11, and bits 21 and 22 carry the mark and the colour flag, both set only in
    // the second record.
    const MatchInGame matches[] = {
        {int32_t((0 << 11) | 12), LocalCoord()},
        {int32_t((381 << 11) | (1 << 21) | (1 << 22) | 5), LocalCoord()},
        {int32_t((d4 << 11) | (0x7FF & -3)), LocalCoord()},
    };
    for (int i = 0; i < 3; ++i) tab->Games().AppendWithMatch(roots[i], matches[i]);
    // Without sort keys the rows keep the order of appending, so row i shows matches[i].
    tab->Games().SetSortKeys(List());
    tab->Games().ApplyFilter();
    ASSERT_EQ(model.RowCount(), 3);
    EXPECT_EQ(Column(model, 168), (std::vector<std::string>{"12", "5", "-3"}));
    const std::vector<std::string> points = Column(model, 169);
    EXPECT_EQ(points[0], "-");
    EXPECT_EQ(points[1], "--");
    // Asks only for some character other than a dash and leaves open how the point is spelled.
    EXPECT_NE(points[2].find_first_not_of('-'), std::string::npos);
    // Only the second record has the colour flag set, so only its row shows the two players
    // exchanged.
    EXPECT_EQ(Column(model, 170), (std::vector<std::string>{black[0], white[1], black[2]}));
    EXPECT_EQ(Column(model, 171), (std::vector<std::string>{white[0], black[1], white[2]}));
}

TEST_F(ListModelTest, PlayersListSortsAndFiltersTheGames) {
    ProbeTab* tab = TabWith(kGames);
    KvPlayerView players(tab);
    // A second model on the same tab, without a table; its row count shows what a double click in
    // the players list does to the games.
    KvGamesView games(tab);
    RecordingNativeListView table(&players);
    players.SetNativeListView(&table);
    // Six player entries in three games come down to three different names.
    ASSERT_EQ(players.RowCount(), 3);
    players.HeaderClicked(182);
    EXPECT_EQ(Column(players, 182), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    // The descending order puts Ann at row 2, which the statistics and the first double click
    // below rely on.
    players.HeaderClicked(182);
    EXPECT_EQ(Column(players, 182), (std::vector<std::string>{"Cid", "Bob", "Ann"}));
    EXPECT_EQ(Column(players, 166), (std::vector<std::string>{"1", "2", "3"}));
    // Ann won both her games (B+R as Black, W+3.5 as White); Bob lost one.
    EXPECT_EQ(Column(players, 184), (std::vector<std::string>{"0", "0", "2"}));
    EXPECT_EQ(Column(players, 185), (std::vector<std::string>{"1", "1", "0"}));
    // Double-clicking Ann twice: her two games, then all three.
    players.RowDoubleClicked(2);
    EXPECT_EQ(games.RowCount(), 2);
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    // Ann's row may differ once the filter is on, so she is found by name. The loop must end after
    // the double click, because that changes the rows it walks through.
    for (int row = 0; row < players.RowCount(); ++row) {
        String8 name;
        players.CellText(row, 182, name);
        if (name.EqualsText("Ann")) {
            players.RowDoubleClicked(row);
            break;
        }
    }
    EXPECT_EQ(games.RowCount(), 3);
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    // Outside the rows nothing happens.
    players.RowDoubleClicked(7);
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(players.ListKind(), 3);
    EXPECT_EQ(games.ListKind(), 2);
    players.SetNativeListView(nullptr);
}

TEST_F(ListModelTest, FilterCommandsToggle) {
    ProbeTab* tab = TabWith(kGames);
    // Performs the command and returns how many games are left visible, so that a case can check
    // the effect in one step.
    auto player = [&](const char* name) {
        FilterPlayerCmd command(tab, 0x4c, String8(name));
        ui->Perform(&command);
        return tab->Games().VisibleCount();
    };
    auto pair = [&](const char* a, const char* b) {
        FilterPlayersCmd command(tab, 0x4c, String8(a), String8(b));
        ui->Perform(&command);
        return tab->Games().VisibleCount();
    };
    struct Case {
        const char* name;
        std::function<int()> act;
        int visible;
        bool active;
    };
    // The cases run in order on one tab, and some need the filter that the one before left: "Cid"
    // turns the filter off only because "Cid" was set just before, and the reversed pair only
    // because Ann and Bob were.
    const Case cases[] = {
        {"one player", [&] { return player("Bob"); }, 2, true},
        {"another player replaces the condition", [&] { return player("Cid"); }, 2, true},
        {"the same player again turns it off", [&] { return player("Cid"); }, 3, false},
        {"an empty name turns it off", [&] { player("Ann"); return player(""); }, 3, false},
        {"a pair", [&] { return pair("Ann", "Bob"); }, 1, true},
        {"the pair the other way round turns it off", [&] { return pair("Bob", "Ann"); }, 3, false},
        {"a pair with an empty name turns it off", [&] { pair("Ann", "Cid"); return pair("Ann", ""); }, 3, false},
        {"the switch on", [&] { pair("Ann", "Cid"); FilterGamesCmd off(tab, 0x4c, false, false); ui->Perform(&off);
                                // Switching on brings back the pair Ann and Cid and with it the
                                // single game, so switching off must have kept the condition.
                                FilterGamesCmd on(tab, 0x4c, true, false); ui->Perform(&on);
                                return tab->Games().VisibleCount(); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.act(), c.visible);
        EXPECT_EQ(tab->ActiveFilter().IsActive(), c.active);
    }
    // Id 4512 is the player filter with no name: it turns the filter off.
    EXPECT_TRUE(ui->PerformCommandId(4512, tab, false));
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
}

}  // namespace
