// The library search over every 19 x 19 game of the real corpus, prepared as the
// application prepares it (signatures and the whole-board position index): whole-board
// and corner searches, with and without colour exchange, find exactly the games that a
// plain replay of every opening, compared with every symmetric image of the searched
// stones, finds, each at the same first move; and a whole-board search through the index
// gives the same result as the scan of every game.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/library_search_result.h"
#include "core/board/hash_code.h"
#include "core/board/playout_board.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/library_opening_replay.h"
#include "core/collection/library_position_index.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

using library_test::SearchLibrary;
using library_test::SearchResult;
using library_test::SearchSettings;

// Every tested position of a game's opening: the stones and the colour of the next move.
struct Opening {
    // The three vectors run in parallel: entry k of each describes the same position. The index k
    // is not the move number, because positions can be left out; moveNumber[k] holds the number
    // the replay reported.
    std::vector<BWSet> stones;
    std::vector<int> nextColour;
    std::vector<int> moveNumber;
};

// Replays the opening on a board of its own and copies the position at each callback, so the
// result stays valid after the board has moved on.
Opening ReplayedOpening(const Node* root) {
    Opening opening;
    PlayoutBoard board(19);
    board.Clear(19);
    ReplayLibraryOpening(
        root, 19, board, [] {},
        [&](int n, int nextMove) {
            // A position whose next move is not a point of the board, such as a pass, is not
            // recorded, so the plain matcher can never report a match there.
            if (IsOnBoard(MovePoint(nextMove), 19)) {
                opening.stones.push_back(board.stones);
                opening.nextColour.push_back(MoveColor(nextMove));
                opening.moveNumber.push_back(n);
            }
            return false;
        });
    return opening;
}

// The searched stones and region under a symmetry, colours exchanged or not.
struct Image {
    // Region and stones are both in the coordinates of the image, so they can be laid on a game's
    // board without further mapping.
    PointSet region;
    BWSet stones;
    bool swapped;
};

// Builds the image point by point instead of using the search's own transforms, which keeps the
// expected result independent of the code under test.
Image ImageOf(const PointSet& region, const BWSet& stones, int symmetry, bool swap) {
    Image image;
    image.swapped = swap;
    for (int r = 0; r < 19; ++r) {
        for (int c = 0; c < 19; ++c) {
            const Point p = MakePoint(r, c);
            // Stones outside the region are dropped here, so they have no influence on a match.
            if (!region.Contains(p)) continue;
            // MapPoint changes its arguments in place; the copies keep r and c intact for the
            // loops.
            int rr = r, cc = c;
            signature_test::MapPoint(symmetry, 19, rr, cc);
            const Point q = MakePoint(rr, cc);
            image.region.Add(q);
            // With swap, a stone from set 0 lands in set 1 of the image and the other way round;
            // its mapped point is the same in both cases.
            for (int colour = 0; colour < 2; ++colour)
                if (stones[colour].Contains(p)) image.stones[swap ? 1 - colour : colour].Add(q);
        }
    }
    return image;
}

// Game -> the first move number at which an image of the searched stones stands on its
// board with the side to move (exchanged with the colours) to play.
std::map<const Node*, int> PlainMatches(const std::vector<const Node*>& roots, const std::vector<Opening>& openings,
                                        const PointSet& region, const BWSet& stones, int toPlay, bool exchange) {
    // Eight images, or sixteen with colour exchange. A symmetric pattern gives equal images, which
    // does no harm because a game is recorded once only.
    std::vector<Image> images;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        images.push_back(ImageOf(region, stones, symmetry, false));
        if (exchange) images.push_back(ImageOf(region, stones, symmetry, true));
    }
    std::map<const Node*, int> found;
    for (size_t g = 0; g < roots.size(); ++g) {
        const Opening& opening = openings[g];
        // The count test ends the walk through a game once it has a match, so the earliest
        // matching position is the one kept.
        for (size_t k = 0; k < opening.stones.size() && found.count(roots[g]) == 0; ++k) {
            const BWSet& board = opening.stones[k];
            for (const Image& image : images) {
                // Colours are 1 and 2, so 3 - toPlay gives the other one: a swapped image of a
                // search with 1 to play needs 2 to play in the game.
                if (opening.nextColour[k] != (image.swapped ? 3 - toPlay : toPlay)) continue;
                // Equality of the masked sets also demands that the region's empty points are
                // empty in the game; an extra stone inside the region rules the match out.
                if ((board[0] & image.region) == image.stones[0] && (board[1] & image.region) == image.stones[1]) {
                    found[roots[g]] = opening.moveNumber[k];
                    break;
                }
            }
        }
    }
    return found;
}

// Game -> the move number of its first listed match.
std::map<const Node*, int> FirstMatches(const SearchResult& result) {
    std::map<const Node*, int> found;
    for (size_t i = 0; i < result.listed.size(); ++i) {
        // The move number is the signed low 11 bits of the record. Shifting left by 21 drops the
        // upper bits and shifting back extends the sign: 20 stays 20, while 0x7FF becomes -1.
        const int count = int(uint32_t(result.records[i]) << 21) >> 21;
        // emplace leaves an existing entry alone, so a game listed several times keeps its first
        // listed match.
        found.emplace(result.listed[i]->Root(), count);
    }
    return found;
}

// Loads the corpus, prepares the library and replays each opening once per test. library, roots
// and openings are filled in the same order, so one index g means the same game in each.
class LibraryIndexCorpusTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
        ASSERT_NE(std::getenv("KV_SGF_CORPUS"), nullptr) << "KV_SGF_CORPUS is not set; run scripts/fetch-sgf-corpus";
        for (const std::string& path : record_test::CorpusFiles()) {
            for (Node* root : record_test::ReadFile(path)) {
                // Roots of every board size go into games, but only the 19 x 19 ones into library
                // and roots.
                games.push_back(root);
                if (root->GetInt(kIdSZ) != 19) continue;
                Node* entry = root;
                library.Append(entry);
                roots.push_back(root);
            }
        }
        ASSERT_GE(library.Count(), 600);
        CgLibMatcher preparation(library, 3);
        preparation.PreProcessGames();
        // The index may be read only after this wait; the count check below then confirms that it
        // covers the whole library.
        preparation.WaitUntilAllGamesHaveBeenProcessed();
        ASSERT_EQ(LibraryPositionIndex::Shared().GameCount(), library.Count());
        for (const Node* root : roots) openings.push_back(ReplayedOpening(root));
    }
    void TearDown() override {
        // The index is shared beyond this fixture, so it is emptied before the games it was built
        // from go away.
        LibraryPositionIndex::Shared().Clear();
        library.Clear();
        RecordTest::TearDown();
    }

    GamesArray library{false};
    std::vector<const Node*> roots;
    std::vector<Opening> openings;
};

TEST_F(LibraryIndexCorpusTest, SearchesFindWhatAPlainReplayFinds) {
    library_test::MatchingGroup matching;
    const PointSet board = PointSet::BoardMask(19);
    int searches = 0;
    int matched = 0;
    for (size_t g = 0; g < roots.size(); g += 9) {
        const Opening& opening = openings[g];
        // These are indices into the recorded positions, not move numbers; short games skip those
        // they don't reach.
        for (size_t at : {size_t(12), size_t(35), size_t(64)}) {
            if (at >= opening.stones.size()) continue;
            const BWSet& stones = opening.stones[at];
            const int toPlay = opening.nextColour[at];
            // The whole board, and the 7 x 7 corner holding the most stones.
            PointSet corner;
            // Starting at -1 lets even a corner without stones be chosen, so the region is never
            // left empty. On a tie the earlier corner stays.
            int most = -1;
            // Bit 0 of c mirrors the rows and bit 1 the columns: c = 1 covers rows 12 to 18 and
            // columns 0 to 6.
            for (int c = 0; c < 4; ++c) {
                PointSet region;
                for (int r = 0; r < 7; ++r)
                    for (int q = 0; q < 7; ++q) region.Add(MakePoint(c & 1 ? 18 - r : r, c & 2 ? 18 - q : q));
                const int count = (region & stones[0]).Count() + (region & stones[1]).Count();
                if (count > most) {
                    most = count;
                    corner = region;
                }
            }
            for (const PointSet* region : {static_cast<const PointSet*>(&board), static_cast<const PointSet*>(&corner)}) {
                // g / 9 is the sample's number, so exchange alternates between samples and between
                // depths: for g = 9, index 12 gives 13 and no exchange, index 35 gives 36 and
                // exchange.
                const bool exchange = (g / 9 + at) % 2 == 0;
                SCOPED_TRACE(testing::Message() << "game " << g << " at " << at << (region == &board ? " whole" : " corner")
                                                << (exchange ? " exchanged" : ""));
                SearchSettings settings;
                settings.toPlay = toPlay;
                settings.exchangeColours = exchange;
                const StonePattern pattern = StonePattern::FromStonesInRegion(stones[0], stones[1], 19, *region);
                const SearchResult result = SearchLibrary(library, pattern, stones, settings, matching);
                // A search cut short may lack games, which would make the comparison below
                // meaningless.
                ASSERT_FALSE(result.partial);
                EXPECT_EQ(FirstMatches(result), PlainMatches(roots, openings, *region, stones, toPlay, exchange));
                EXPECT_EQ(FirstMatches(result).count(roots[g]), 1u) << "the game finds itself";
                ++searches;
                if (result.matchCount > 1) ++matched;
            }
        }
    }
    // These floors keep the test from passing on a corpus that gives it almost nothing to compare.
    EXPECT_GE(searches, 150);
    EXPECT_GE(matched, 10) << "some positions are found in other games too";
}

// Runs every search while the index is filled, then empties it and repeats them in the same order,
// so result k of both rounds belongs to the same search.
TEST_F(LibraryIndexCorpusTest, WholeBoardThroughTheIndexEqualsTheScan) {
    library_test::MatchingGroup matching;
    struct Search {
        BWSet stones;
        SearchSettings settings;
    };
    std::vector<Search> searches;
    for (size_t g = 0; g < roots.size(); g += 7) {
        const Opening& opening = openings[g];
        for (size_t at : {size_t(0), size_t(5), size_t(20), size_t(50)}) {
            if (at >= opening.stones.size()) continue;
            Search s{opening.stones[at], {}};
            s.settings.toPlay = opening.nextColour[at];
            // Steps of 7 mix the two settings: game 0 has both, 7 neither, 14 only the exchange
            // and 21 only followUp.
            s.settings.exchangeColours = g % 2 == 0;
            s.settings.followUp = g % 3 == 0;
            searches.push_back(s);
        }
    }
    std::vector<SearchResult> indexed;
    for (const Search& s : searches)
        indexed.push_back(SearchLibrary(library, StonePattern::FromStones(s.stones[0], s.stones[1], 19), s.stones,
                                        s.settings, matching));
    // This must come after the last indexed search, since nothing in the test fills the index
    // again.
    LibraryPositionIndex::Shared().Clear();
    for (size_t k = 0; k < searches.size(); ++k) {
        const Search& s = searches[k];
        const SearchResult scanned =
            SearchLibrary(library, StonePattern::FromStones(s.stones[0], s.stones[1], 19), s.stones, s.settings, matching);
        EXPECT_TRUE(indexed[k] == scanned) << "search " << k;
    }
    EXPECT_GE(searches.size(), 200u);
}

}  // namespace
