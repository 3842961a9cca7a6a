/*
 * Picks the node a game opens at. GoToGameTarget lets the tab type decide first; types without a
 * case of their own then weigh toEnd and toRoot against whether the entry is a root.
 */
#include "core/command/game_target.h"

#include <algorithm>

#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

namespace {

// The main-line node of the match's move number, handicap stones not counted as moves.
Node* MatchPosition(const GamesArray& games, int index, Node* entry) {
    if (!entry->IsRoot() || !games.HasMatchRecords()) return entry;
    int moveNumber = games.MatchAt(index).SignedCount();
    if (moveNumber == 0) return entry;
    int handicap = 0;
    entry->TryGetInt(kIdHA, handicap);
    // Move number 30 with HA 4 looks up move 26; a number below the handicap is held at 0.
    Node* node = entry->NodeAtMove(std::max(0, moveNumber - handicap));
    return node != nullptr ? node : entry;
}

Node* MainLineEnd(Node* node) {
    Node* leaf = node->Step(kStepNextLeaf);
    return leaf != nullptr ? leaf : node;
}

}  // namespace

Node* GoToGameTarget(int tabType, const GamesArray& games, int index, bool toEnd, bool toRoot) {
    if (index < 0 || index >= games.Count()) return nullptr;
    Node* entry = games.At(index);
    if (entry == nullptr) return nullptr;
    switch (tabType) {
        case kTabProblems:
        case kTabTutorial: return toRoot ? entry->Root() : entry;
        case kTabMatching: return MatchPosition(games, index, entry);
        case kTabServer: return MainLineEnd(entry);
        default: break;
    }
    // For a root entry toEnd wins over toRoot; an entry inside the tree ignores toEnd.
    if (!entry->IsRoot() || !toEnd) {
        if (toRoot) return entry->Root();
        if (!entry->IsRoot() || IsPositionRecord(entry)) return entry;
        return GameStartNode(entry);
    }
    // Moves still held in stored form are loaded first, or the walk to the leaf would miss them.
    if (entry->HasStoredMoveCount()) entry->LoadStoredMoves(false);
    return MainLineEnd(entry);
}
