// The players list of a games list: which games count, and recounting.

#include "core/collection/game_group.h"
#include "core/tree/node.h"

// Filter and match set are consulted only when in force. With match records a root has to be in
// m_matchedGames already, so AddMatchedGame inserts it before asking, and TakeOutGames uncounts a
// game before erasing it; the other order would leave its players counted.
bool GameGroup::PassesPlayers(const Node* root) const {
    return root != nullptr && root->IsRoot() && playersOn && (!playersFromVisible || games.PassesFilter(root)) &&
           (!games.HasMatchRecords() || m_matchedGames.count(root) != 0);
}

void GameGroup::CountPlayers(const Node* root, bool remove, bool notify) {
    if (PassesPlayers(root)) players.CountGame(root, remove, notify);
}

void GameGroup::CountListedPlayers(const ListOf<Node>& roots) {
    if (!playersOn) return;
    // With no filter to ask, the whole list goes over in one call instead of a test per game.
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
    // An empty list gives the range 0 to -1.
    players.NotifyRowsChanged(0, players.Count() - 1);
}

void GameGroup::FilterAndSortPlayers() {
    players.ApplyFilter();
    players.Sort();
}

void GameGroup::RebuildPlayers(bool fromVisible, bool force) {
    if (!playersOn) return;
    // The same source as before needs no recount unless forced.
    if (!force && fromVisible == playersFromVisible) return;
    playersFromVisible = fromVisible;
    players.Clear(false);
    players.BuildLookup();
    // A matching list has a row per match: a game counts once however often it matched.
    ListOf<Node> listed;
    games.GamesOf(fromVisible ? games.VisibleCount() : games.Count(), listed);
    // The filter is not asked again here, because the row count chosen above already settles which
    // games are taken.
    for (Node* root : listed)
        if (!games.HasMatchRecords() || m_matchedGames.count(root) != 0) players.CountGame(root, false, false);
    players.SetYearsDirty(false);
    players.SetNeedsSorting();
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
}

void GameGroup::RecountPlayersIfNeeded(bool force) {
    // Without force, this runs only while the years are marked dirty; the flag is cleared below,
    // so a second call does nothing.
    if (!force && !players.YearsDirty()) return;
    players.Clear(false);
    players.BuildLookup();
    ListOf<Node> listed;
    games.GamesOf(games.Count(), listed);
    // Each game is counted silently; one notification for the whole list follows, before filtering
    // and sorting.
    for (Node* root : listed) CountPlayers(root, false, false);
    players.SetYearsDirty(false);
    players.SetNeedsSorting();
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
}

void GameGroup::RecountIfYearsDirty() { RecountPlayersIfNeeded(false); }

void GameGroup::ClearPlayerStats(int entry) {
    if (entry >= 0 && entry < players.Count()) players.StatsAt(entry) = PlayerStats();
}
