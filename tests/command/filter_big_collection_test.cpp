// The big made collection (10,000 games) in a games tab: the games the player, pair and
// named filters leave visible are exactly those a scan of PB and PW picks.

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "command/command_fixture.h"
#include "core/command/filter_commands.h"
#include "core/tree/game_info_node.h"
#include "support/test_folders.h"

namespace {

// Checks the filters against an independent count on a collection of at least 10,000 games. The
// black and white names of each game are read straight from the tree, the busiest player and one
// opponent are chosen from them, and the expected numbers are counted by plain comparison. The
// filter commands then run on the same tab and their visible counts must match. The scan goes over
// all games of the tab, not just the visible ones.
struct Players {
    std::string black;
    std::string white;
};

class FilterBigCollection : public CommandTest {
protected:
    // Returns null when the file can't be opened or the tab refuses it, so the test can stop with
    // a message instead of working on an empty list.
    GamesTab* BigTab() {
        const std::string path = std::string(BigCollectionFolder()) + "/big.sgf";
        if (!std::ifstream(path).good()) return nullptr;
        GamesTab* tab = NewTab();
        if (tab->Files().AddFile(String8(path.c_str()), nullptr, true) < 0) return nullptr;
        return tab;
    }
    static std::vector<Players> Scan(GamesTab* tab) {
        std::vector<Players> games;
        for (int i = 0; i < tab->Games().Count(); ++i) {
            const GameInfoNode* info = tab->Games().At(i)->Root()->AsRoot();
            String8 black, white;
            info->GetText(kIdPB, black, true);
            info->GetText(kIdPW, white, true);
            games.push_back({black.Text(), white.Text()});
        }
        return games;
    }
};

}  // namespace

TEST_F(FilterBigCollection, PlayerPairAndNamedFilterCountsEqualAScan) {
    GamesTab* tab = BigTab();
    ASSERT_NE(tab, nullptr) << "the big collection is made by the make_big_collection test";
    const std::vector<Players> games = Scan(tab);
    ASSERT_GE(games.size(), 10000u);
    std::map<std::string, int> seen;
    for (const Players& p : games) {
        if (!p.black.empty()) ++seen[p.black];
        // A game with the same name on both sides counts once, because a filter shows that game
        // once.
        if (!p.white.empty() && p.white != p.black) ++seen[p.white];
    }
    std::pair<std::string, int> busiest{"", 0};
    for (const auto& entry : seen) {
        // Only a strictly larger count replaces the leader, so on a tie the first name in the
        // map's order wins and the choice is the same on every run.
        if (entry.second > busiest.second) busiest = entry;
    }
    ASSERT_GT(busiest.second, 1);
    const std::string& name = busiest.first;
    // The busiest player's first opponent.
    std::string other;
    for (const Players& p : games) {
        // Games against an empty name or the player's own name are skipped; with one name twice,
        // the pair would be no pair.
        if (p.black == name && !p.white.empty() && p.white != name) {
            other = p.white;
            break;
        }
        if (p.white == name && !p.black.empty() && p.black != name) {
            other = p.black;
            break;
        }
    }
    ASSERT_FALSE(other.empty());
    int pairGames = 0;
    int asBlack = 0;
    for (const Players& p : games) {
        const bool hasName = p.black == name || p.white == name;
        const bool hasOther = p.black == other || p.white == other;
        // Colours don't matter for the pair, while asBlack below counts only one side; the three
        // expected numbers therefore test different conditions.
        if (hasName && hasOther) ++pairGames;
        if (p.black == name) ++asBlack;
    }

    FilterPlayerCmd player(tab, 0x4c, String8(name.c_str()));
    ASSERT_TRUE(ui->Perform(&player));
    EXPECT_EQ(tab->Games().VisibleCount(), busiest.second) << name;
    // The opponent is passed first, the reverse of the order in which the names were found.
    FilterPlayersCmd pair(tab, 0x4c, String8(other.c_str()), String8(name.c_str()));
    ASSERT_TRUE(ui->Perform(&pair));
    EXPECT_EQ(tab->Games().VisibleCount(), pairGames) << name << " and " << other;

    // A named filter of the games the player had Black in, chosen from its menu id.
    QuickFilterCmd typed(tab, kWorksWithoutGame | kUpdatesGamesList, String8(("black==" + name).c_str()));
    ASSERT_TRUE(ui->Perform(&typed));
    // The name is set before storing, since it is the active filter that is stored.
    tab->ActiveFilter().SetName(String8("busiest as Black"));
    tab->StoreNamedFilter(false);
    QuickFilterCmd cleared(tab, kWorksWithoutGame | kUpdatesGamesList, String8());
    // The filter must be off before its menu id is used, because choosing a filter that is already
    // active turns it off.
    ASSERT_TRUE(ui->Perform(&cleared));
    EXPECT_EQ(tab->Games().VisibleCount(), int(games.size()));
    ASSERT_TRUE(ui->PerformCommandId(4680, tab, false));
    EXPECT_EQ(tab->Games().VisibleCount(), asBlack);
    ASSERT_TRUE(ui->PerformCommandId(4680, tab, false));
    EXPECT_EQ(tab->Games().VisibleCount(), int(games.size())) << "chosen again: off";
}
