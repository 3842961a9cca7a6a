// Playouts allocate nothing: a search of three times as many playouts makes exactly the
// allocations of a short one (its node array, children and answer).

#include <gtest/gtest.h>

#include <memory>

#include "gen2/mc_search.h"
#include "gen2/pmc_random.h"
#include "support/allocation_count.h"

namespace {

using namespace Gen2;

long AllocationsOfSearch(int64_t size, int64_t playouts) {
    auto search = std::make_unique<MCSearch>(size);
    search->numPlayouts = playouts;
    search->statisticsOut = nullptr;
    BitBoard board(size);
    board.play(GoPoint(2 * 20 + 3), BlackWhite::black, false);
    PMC_RandomGenerator::seed(77);
    AllocationCount count;
    search->search(board);
    return count.Stop();
}

TEST(Gen2SearchAllocations, NonePerPlayout) {
    for (int64_t size : {9, 19}) {
        const long few = AllocationsOfSearch(size, 40);
        const long many = AllocationsOfSearch(size, 120);
        EXPECT_EQ(many, few) << size;
        EXPECT_LT(few, 100) << size;  // the children of the searched position and the answer
    }
}

}  // namespace
