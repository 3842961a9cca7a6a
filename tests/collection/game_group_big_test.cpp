// The big made collection in a games tab: every duplicate its maker planted (a game
// repeated under a board symmetry) is left out in "discard" mode and tagged in "mark"
// mode; the players list counts the listed games.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "collection/collection_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "support/test_folders.h"

namespace {

// The three objects are layers: the group is given the store's address and the tab the group's, so
// they are built from the store upwards.
class GameGroupBigTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        store = std::make_unique<FileStore>();
        files = std::make_unique<FileGroup>(store.get());
        tab = std::make_unique<GameGroup>(files.get());
    }
    void TearDown() override {
        // Taken down from the top, since the tab holds a plain pointer to the group and the group
        // one to the store.
        tab.reset();
        files.reset();
        store.reset();
        CollectionTest::TearDown();
    }

    std::unique_ptr<FileStore> store;
    std::unique_ptr<FileGroup> files;
    std::unique_ptr<GameGroup> tab;
};

TEST_F(GameGroupBigTest, PlantedDuplicatesAreLeftOutOrTagged) {
    std::string folder = BigCollectionFolder();
    std::ifstream planted(folder + "/big.duplicates.txt");
    ASSERT_TRUE(planted.good()) << "the big collection is made by the make_big_collection test";
    // Holds positions counted from 0, while the text file counts games from 1: a line "12 3 1"
    // stores 11. The other two numbers are read just to reach the next line.
    std::set<int> copies;
    int game = 0, original = 0, symmetry = 0;
    while (planted >> game >> original >> symmetry) copies.insert(game - 1);
    // Without a minimum, an empty or unreadable list would let the loops below pass with nothing
    // compared.
    ASSERT_GE(copies.size(), 10u);

    tab->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
    int index = files->AddFile(String8((folder + "/big.sgf").c_str()), nullptr, true);
    ASSERT_GE(index, 0);
    const ListOf<Node>& all = store->At(index)->games;
    std::set<const Node*> listed;
    // Listed entries are reduced to their roots, so they can be compared by address with the trees
    // the store holds.
    for (int i = 0; i < tab->games.Count(); ++i) listed.insert(tab->games.At(i)->Root());
    int position = 0;
    int leftOut = 0;
    for (const Node* root : all) {
        if (copies.count(position) != 0) EXPECT_EQ(listed.count(root), 0u) << "game " << position + 1;
        if (listed.count(root) == 0) ++leftOut;
        ++position;
    }
    // A lower bound, as games beyond the planted ones may also be found to repeat another.
    EXPECT_GE(leftOut, int(copies.size()));
    int counted = 0;
    for (int i = 0; i < tab->players.Count(); ++i) counted += tab->players.StatsAt(i).games;
    // Counts names, not games: a game with both PB and PW adds two here and one to each player's
    // row, so the two sums agree.
    int named = 0;
    for (const Node* root : listed) {
        for (int id : {kIdPB, kIdPW}) {
            String8 name;
            if (root->AsRoot()->GetText(id, name, true) && !name.IsEmpty()) ++named;
        }
    }
    EXPECT_EQ(counted, named);

    tab->SetDuplicateMode(GameGroup::kDuplicatesMark, nullptr);
    // After the loop above, position is the number of games in the file, so marking must bring
    // back those left out, without opening the file again.
    EXPECT_EQ(tab->games.Count(), position);
    int tag = Property::DynamicId(String8("Dup:"));
    position = 0;
    for (const Node* root : all) {
        String8 value;
        if (copies.count(position) != 0)
            EXPECT_TRUE(root->AsRoot()->GetText(tag, value, false) && !value.IsEmpty()) << "game " << position + 1;
        ++position;
    }
}

}  // namespace
