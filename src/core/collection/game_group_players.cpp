// The players list of a games list: which games count, and recounting.

#include <unordered_set>

#include "core/collection/game_group.h"
#include "core/tree/node.h"

bool GameGroup::PassesPlayers(const Node* root) const {
    return root != nullptr && root->IsRoot() && playersOn && (!playersFromVisible || games.PassesFilter(root));
}

void GameGroup::CountPlayers(const Node* root, bool remove, bool notify) {
    if (PassesPlayers(root)) players.CountGame(root, remove, notify);
}

void GameGroup::CountListedPlayers(const ListOf<Node>& roots) {
    if (!playersOn) return;
    if (!playersFromVisible || games.Filter() == nullptr) {
        players.AddGames(roots, games.IsBatch());
        return;
    }
    // A game the filter hides does not count for its players.
    ListOf<Node> passing;
    for (Node* root : roots)
        if (PassesPlayers(root)) passing.Append(root);
    players.AddGames(passing, games.IsBatch());
}

void GameGroup::NotifyPlayersCountAndRange() {
    players.NotifyCountChanged();
    players.NotifyRowsChanged(0, players.Count() - 1);
}

void GameGroup::FilterAndSortPlayers() {
    players.ApplyFilter();
    players.Sort();
}

template <typename Visit>
void GameGroup::ForEachListedGame(int count, Visit visit) const {
    if (!games.HasMatchRecords()) {
        for (int i = 0; i < count; ++i) visit(games.At(i)->Root());
        return;
    }
    // A matching list has a row per match: a game counts once however often it matched.
    std::unordered_set<const Node*> seen;
    for (int i = 0; i < count; ++i) {
        const Node* root = games.At(i)->Root();
        if (seen.insert(root).second) visit(root);
    }
}

void GameGroup::RebuildPlayers(bool fromVisible, bool force) {
    if (!playersOn) return;
    if (!force && fromVisible == playersFromVisible) return;
    playersFromVisible = fromVisible;
    players.Clear(false);
    players.BuildLookup();
    const int count = fromVisible ? games.VisibleCount() : games.Count();
    ForEachListedGame(count, [this](const Node* root) { players.CountGame(root, false, false); });
    players.SetYearsDirty(false);
    players.SetNeedsSorting();
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
}

void GameGroup::RecountPlayersIfNeeded(bool force) {
    if (!force && !players.YearsDirty()) return;
    players.Clear(false);
    players.BuildLookup();
    ForEachListedGame(games.Count(), [this](const Node* root) { CountPlayers(root, false, false); });
    players.SetYearsDirty(false);
    players.SetNeedsSorting();
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
}

void GameGroup::RecountIfYearsDirty() { RecountPlayersIfNeeded(false); }

void GameGroup::ClearPlayerStats(int entry) {
    if (entry >= 0 && entry < players.Count()) players.StatsAt(entry) = PlayerStats();
}
