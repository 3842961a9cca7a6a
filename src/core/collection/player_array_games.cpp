/*
 * Counts a game's result into the numbers of its two players, or out of them, creating entries on
 * first sight and removing those left without games. AddGames prepares the lookup and room, then
 * counts each root.
 */
#include "core/collection/player_array.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

void PlayerArray::CountGame(const Node* root, bool remove, bool notify) {
    if (root == nullptr || !root->IsRoot()) return;
    const GameInfoNode* info = root->AsRoot();
    double margin = 0;
    bool byResignation = false;
    int winner = info->Winner(margin, byResignation);
    int year = root->GameYear();
    for (int color = 1; color <= 2; ++color) {
        int nameIndex = int(info->PooledIndex(color == 1 ? kIdPB : kIdPW));
        if (nameIndex == 0) continue;
        // Seen from this player: with winner 2, Black gets -1 and White 1; winner 0 gives both 0.
        int outcome = winner == 0 ? 0 : (winner == color ? 1 : -1);
        // Searched anew for each colour, since removing Black's entry shifts the later ones.
        int entry = IndexOfPlayer(nameIndex);
        if (entry < 0) {
            if (remove) continue;
            // A new player enters with this game counted, so that a notified insertion
            // lands at the place its numbers sort to.
            PlayerStats stats;
            stats.AddGame(outcome, margin, byResignation, year);
            entry = AddPlayer(nameIndex, false, notify, stats);
            if (notify) NotifyPlayerChanged(entry);
            continue;
        }
        PlayerStats& stats = m_stats[entry];
        if (remove) {
            if (stats.RemoveGame(outcome, margin, byResignation, year)) m_yearsDirty = true;
        } else {
            stats.AddGame(outcome, margin, byResignation, year);
        }
        if (notify) NotifyPlayerChanged(entry);
        // Comes last, because afterwards entry and stats refer to another player or to none.
        if (remove && stats.games <= 0) RemoveAt(entry, notify);
    }
}

void PlayerArray::AddGames(const ListOf<Node>& roots, bool batch) {
    // Spares a linear search for each player of each game.
    BuildLookup();
    if (m_names.Capacity() == 0) Reserve(roots);
    for (Node* root : roots) CountGame(root, false, !batch);
    m_needsSorting = true;
}
