// The filter commands on a small games list: quick text and links, one player, a pair,
// named filters, favourites and the players list's switches.
#include <gtest/gtest.h>

#include <string>

#include "command/command_fixture.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/command/filter_commands.h"
#include "core/record/game_record.h"

namespace {

// Runs the filter commands on four tiny games whose expected counts can be worked out by hand.
// Each command changes the tab's single active filter, and the tests read the result from the
// number of visible games, the filter's root condition and the command's check mark. Most filters
// toggle, so performing the same one twice ends with all four games visible; a different one
// replaces the filter instead of narrowing it.
constexpr uint32_t kQuickFlags = kWorksWithoutGame | kUpdatesGamesList;

// Counts used below: Ann plays in games 1, 2 and 3, Bob in 1 and 2, Cy in 3 and 4, Dee in 4 only,
// and game 3 alone has FA. Changing a game here changes the numbers expected in every test.
const char* const kFilterGames =
    "(;GN[1]PB[Ann]PW[Bob])(;GN[2]PB[Bob]PW[Ann])(;GN[3]PB[Ann]PW[Cy]FA[1])(;GN[4]PB[Cy]PW[Dee])";

class FilterCommandsTest : public CommandTest {
protected:
    GamesTab* NewFilterTab() {
        GamesTab* tab = NewTab();
        Load(tab, kFilterGames);
        return tab;
    }
    bool Quick(GamesTab* tab, const std::string& text) {
        QuickFilterCmd quick(tab, kQuickFlags, String8(text.c_str()));
        return ui->Perform(&quick);
    }
    static int Visible(GamesTab* tab) { return tab->Games().VisibleCount(); }
    // Null when there is no filter or when its root is not a single condition, so callers assert
    // on the result before using it.
    static const KvGameFilterCond* RootCondition(GamesTab* tab) {
        return dynamic_cast<const KvGameFilterCond*>(tab->ActiveFilter().Root());
    }
};

}  // namespace

TEST_F(FilterCommandsTest, QuickTextFiltersAndLinksOpen) {
    GamesTab* tab = NewFilterTab();
    EXPECT_TRUE(Quick(tab, "Dee"));
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 1);
    // Clears the record so that the first call found afterwards is the one made by the link.
    ui->Clear();
    EXPECT_TRUE(Quick(tab, "kovaldi://games?Ann#3"));
    ASSERT_FALSE(ui->calls.empty());
    EXPECT_EQ(ui->calls.front(), "OpenURL(kovaldi://games?Ann#3)");
    EXPECT_EQ(Visible(tab), 1) << "the link leaves the filter";
    ui->Clear();
    // The scheme in capitals is not taken as a link. It becomes ordinary filter text, which no
    // game contains, so the list is empty.
    EXPECT_TRUE(Quick(tab, "KOVALDI://games"));
    EXPECT_EQ(ui->CountOf("OpenURL"), 0);
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 0) << "filtered as text";
    EXPECT_TRUE(Quick(tab, ""));
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 4);
}

TEST_F(FilterCommandsTest, QuickTextIsBounded) {
    GamesTab* tab = NewFilterTab();
    struct Case {
        const char* name;
        std::string text;
        int maxConditions;
    };
    std::string manyParts;
    // The 200 parts take 890 bytes together, less than the 1024 bytes of 512 two-byte characters,
    // so here the cap on parts has to do the limiting and not the cut of the text.
    for (int i = 0; i < 200; ++i) manyParts += "a" + std::to_string(i) + "|";
    std::string manyWords;
    for (int i = 0; i < 300; ++i) manyWords += "w" + std::to_string(i) + " ";
    std::string longUtf8;
    // 700 characters of two bytes make 1400 bytes, more than the limit.
    for (int i = 0; i < 700; ++i) longUtf8 += "\xC3\xA9";  // é, two bytes each
    const Case cases[] = {
        {"parts beyond the cap are dropped", manyParts, QuickFilterCmd::kMaxQuickParts},
        {"words beyond ten in a part are dropped", manyWords, 10},
        {"a long text is cut on a character boundary", longUtf8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Quick(tab, c.text));
        ASSERT_NE(tab->ActiveFilter().Root(), nullptr);
        EXPECT_LE(tab->ActiveFilter().Root()->ConditionCount(), c.maxConditions);
        // The lower bound matters too: dropping the excess must leave at least one condition.
        EXPECT_GE(tab->ActiveFilter().Root()->ConditionCount(), 1);
    }
    // Reads the filter left by the last row, so the long text has to stay last in the table.
    const KvGameFilterCond* cond = RootCondition(tab);
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->Value().Length(), QuickFilterCmd::kMaxQuickTextBytes) << "512 whole characters";
}

TEST_F(FilterCommandsTest, OnePlayerTogglesAndReplaces) {
    GamesTab* tab = NewFilterTab();
    FilterPlayerCmd ann(tab, 0x4c, String8("Ann"));
    EXPECT_TRUE(ui->Perform(&ann));
    const KvGameFilterCond* cond = RootCondition(tab);
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->Field(), 179);
    EXPECT_EQ(cond->Operator(), 2);
    EXPECT_EQ(Visible(tab), 3);
    FilterPlayerCmd cy(tab, 0x4c, String8("Cy"));
    EXPECT_TRUE(ui->Perform(&cy));
    // Cy replaces Ann, leaving games 3 and 4. Had the two filters been combined, only game 3 would
    // remain.
    EXPECT_EQ(Visible(tab), 2);
    FilterPlayerCmd again(tab, 0x4c, String8("Cy"));
    // This is a new object with the same name, so the check mark must come from comparing with the
    // active filter.
    EXPECT_TRUE(ui->UserInterface::IsChecked(&again));
    EXPECT_TRUE(ui->Perform(&again));
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 4);
}

TEST_F(FilterCommandsTest, APairInEitherOrderIsTheSameFilter) {
    GamesTab* tab = NewFilterTab();
    FilterPlayersCmd annBob(tab, 0x4c, String8("Ann"), String8("Bob"));
    EXPECT_TRUE(ui->Perform(&annBob));
    EXPECT_EQ(Visible(tab), 2);
    FilterPlayersCmd bobAnn(tab, 0x4c, String8("Bob"), String8("Ann"));
    // The order of the names is reversed, yet the command must recognise the active filter;
    // otherwise performing it would set the pair again and not switch it off.
    EXPECT_TRUE(UserInterface::IsChecked(&bobAnn));
    EXPECT_TRUE(ui->Perform(&bobAnn));
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 4);
}

TEST_F(FilterCommandsTest, NamedFiltersFavouritesAndClearing) {
    GamesTab* tab = NewFilterTab();
    EXPECT_FALSE(ui->PerformCommandId(4680, tab, false)) << "no named filter yet";
    ASSERT_TRUE(Quick(tab, "Cy"));
    tab->ActiveFilter().SetName(String8("Cy's games"));
    tab->StoreNamedFilter(false);
    ASSERT_EQ(tab->NamedFilters().Count(), 1);
    // Turns the filter off first, or choosing it by id below would toggle it off instead of on.
    ASSERT_TRUE(Quick(tab, ""));
    // Id 4680 stands for the first stored filter and 4681 for the second, which doesn't exist
    // here.
    EXPECT_FALSE(ui->PerformCommandId(4681, tab, false)) << "past the last";
    EXPECT_TRUE(ui->PerformCommandId(4680, tab, false));
    EXPECT_TRUE(tab->ActiveFilter().IsActive());
    EXPECT_EQ(Visible(tab), 2);
    bool checked = false;
    ui->IsCommandIdEnabled(4680, tab, false, &checked);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(ui->PerformCommandId(4680, tab, false));
    EXPECT_FALSE(tab->ActiveFilter().IsActive()) << "chosen again: off";
    NamedGameFilterCmd forced(tab, 0x4c, 0, true);
    EXPECT_TRUE(ui->Perform(&forced));
    // The second run would switch an ordinary named filter off; the last argument prevents that.
    EXPECT_TRUE(ui->Perform(&forced));
    EXPECT_TRUE(tab->ActiveFilter().IsActive()) << "forced stays on";

    FavoriteFilterCmd favourites(tab, 0x4c);
    EXPECT_TRUE(ui->Perform(&favourites));
    const KvGameFilterCond* cond = RootCondition(tab);
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->Field(), kIdFA);
    EXPECT_EQ(cond->Operator(), 4);
    // The stored filter was active until now, so its name must not stay on the favourites filter
    // that replaces it.
    EXPECT_TRUE(tab->ActiveFilter().Name().IsEmpty());
    EXPECT_EQ(Visible(tab), 1);
    ClearGameFilterCmd clear(tab, 0x4c);
    EXPECT_TRUE(ui->Perform(&clear));
    EXPECT_EQ(Visible(tab), 4);
}

TEST_F(FilterCommandsTest, PlayersListSwitches) {
    GamesTab* tab = NewFilterTab();
    ASSERT_TRUE(Quick(tab, "Dee"));
    GameGroup& group = tab->Group();
    const bool fromVisible = group.playersFromVisible;
    EXPECT_TRUE(ui->PerformCommandId(4509, tab, false));
    EXPECT_NE(group.playersFromVisible, fromVisible);
    EXPECT_TRUE(ui->PerformCommandId(4509, tab, false));
    EXPECT_EQ(group.playersFromVisible, fromVisible);
    group.RebuildPlayers(true, true);
    // The first argument limits the list to players of visible games. "Dee" leaves only game 4,
    // with Cy and Dee; without the limit all four players are listed.
    EXPECT_EQ(group.players.Count(), 2) << "Cy and Dee";
    group.RebuildPlayers(false, true);
    EXPECT_EQ(group.players.Count(), 4);

    struct Case {
        int id;
        // Points to the getter for each switch, so one loop can check all three.
        bool (KvPlayerFilter::*value)() const;
    };
    const Case cases[] = {{4510, &KvPlayerFilter::AvailableOnly},
                          {4511, &KvPlayerFilter::ByStrength},
                          {4513, &KvPlayerFilter::FriendsOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts as true, so the false expected next proves that the call really wrote the value.
        bool checked = true;
        ui->IsCommandIdEnabled(c.id, tab, false, &checked);
        EXPECT_FALSE(checked);
        EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_TRUE((tab->PlayerFilterOf().*c.value)());
        ui->IsCommandIdEnabled(c.id, tab, false, &checked);
        EXPECT_TRUE(checked);
    }
}
