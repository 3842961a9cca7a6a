#pragma once
// The whole result of a library search, as the matcher and the matching list hold it, so
// that two searches can be compared field by field and entry by entry (order included).

#include <cstdint>
#include <vector>

#include "collection/library_test_support.h"
#include "core/collection/library_matcher.h"
#include "core/collection/stone_pattern.h"
#include "core/record/games_array.h"

namespace library_test {

struct SearchResult {
    int matchCount = 0;
    int elsewhereCount = 0;
    bool partial = false;
    bool wholeBoard = false;
    int firstYear = 0;
    int lastYear = 0;
    std::vector<std::vector<int64_t>> continuations;
    std::vector<int> moveCounts;
    std::vector<int> contextCounts;
    std::vector<int> contextScores;
    std::vector<const Node*> listed;
    std::vector<int32_t> records;
    std::vector<int> frames;
    bool operator==(const SearchResult&) const = default;
};

struct SearchSettings {
    int toPlay = 1;
    bool exchangeColours = false;
    bool followUp = false;
    bool showContext = false;
};

// The matching group is emptied by the search, so one serves many.
inline SearchResult SearchLibrary(const GamesArray& library, const StonePattern& pattern, const BWSet& position,
                                  const SearchSettings& settings, MatchingGroup& matching) {
    LibraryMatcher matcher;
    matcher.Match(library, pattern, position[0], position[1], 19, settings.toPlay, settings.exchangeColours,
                  settings.followUp, settings.showContext, true, 0, 0, &matching.group);
    SearchResult r;
    r.matchCount = matcher.matchCount;
    r.elsewhereCount = matcher.elsewhereCount;
    r.partial = matcher.partial;
    r.wholeBoard = matcher.wholeBoard;
    r.firstYear = matcher.firstYear;
    r.lastYear = matcher.lastYear;
    for (int p = 0; p < kPointTableSize; ++p) {
        std::vector<int64_t> games;
        for (int64_t tagged : matcher.continuations[p]) games.push_back(tagged);
        r.continuations.push_back(std::move(games));
        r.moveCounts.push_back(matcher.moveCounts[p]);
        r.contextCounts.push_back(matcher.contextCounts[p][0]);
        r.contextCounts.push_back(matcher.contextCounts[p][1]);
        r.contextScores.push_back(matcher.contextScores[p]);
    }
    const GamesArray& listed = matching.group.games;
    for (int i = 0; i < listed.Count(); ++i) {
        r.listed.push_back(listed.At(i));
        const MatchInGame m = listed.MatchAt(i);
        r.records.push_back(m.value);
        r.frames.push_back(int(m.transform.Packed()));
    }
    return r;
}

}  // namespace library_test
