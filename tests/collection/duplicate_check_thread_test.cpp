// The duplicate check of a games list computes signatures while the library's workers may
// be computing the same roots: both take the root's guard, so each root is filled once
// and the check finds what it finds after the workers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "collection/signature_test_support.h"
#include "core/board/hash_code.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/record/games_array.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_registry.h"

namespace {

using signature_test::GameOf;
using signature_test::RandomMoves;

TEST(DuplicateCheckThreads, ListingWhileTheLibraryIsPreparedTakesTheRootGuard) {
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    if (!HashCodeTablesFilled()) InitHashCodeTables();
    constexpr int kGames = 3000;
    constexpr int kDistinct = 1000;  // every game has two copies under other symmetries
    ListOf<Node> roots;
    GamesArray library(false);
    for (int i = 0; i < kGames; ++i) {
        Node* root = GameOf(RandomMoves(unsigned(i % kDistinct + 1), 40), 19, i / kDistinct);
        roots.Append(root);
        library.Append(root);
    }
    FileStore store;
    FileGroup files(&store);
    GameGroup group(&files);
    group.duplicateMode = GameGroup::kDuplicatesDiscard;
    files.AddGamesToFile(roots, -1, nullptr);  // the file owns the roots from here
    {
        CgLibMatcher preparation(library, 4);
        preparation.PreProcessGames();
        group.Rebuild(nullptr);  // the duplicate check, under the workers
        preparation.WaitUntilAllGamesHaveBeenProcessed();
    }
    EXPECT_EQ(group.games.Count(), kDistinct);
    library.Clear();
}

}  // namespace
