/*
 * Turns file and game events into updates of the games array and of the player counts, and tells
 * the file array which entry changed. Single changes are applied in place, while switching the
 * duplicate mode or ending a bulk update goes through Rebuild. Player counts are adjusted by
 * difference, so a game must be counted out before its information changes and counted in again
 * afterwards. The duplicate detector lives only as long as the current listing and mode need it.
 */
#include "core/collection/game_group.h"

#include "core/collection/duplicate_game_detector.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

GameGroup::GameGroup(FileGroup* group)
    : store(group->store), fileGroup(group), players(group->store->gameInfoStore) {
    fileGroup->SetObserver(this);
}

GameGroup::~GameGroup() {
    // Walking down from the last position keeps the positions still to visit valid even if a
    // removal shortens the list. The file group must still be alive here.
    for (int position = fileGroup->FileCount() - 1; position >= 0; --position)
        store->RemoveObserverAt(fileGroup->FileIndexAt(position), this);
    fileGroup->SetObserver(nullptr);
    duplicates.reset();
}

// ----- File events -----

void GameGroup::TellFileChanged(const FileInfo* file) {
    if (file == nullptr) return;
    // A file has two numbers: its index in the store and its position in this group. A file
    // outside the group has no position and is skipped.
    int position = fileGroup->files.PositionOf(file->index);
    if (position >= 0) fileGroup->files.NotifyFileChanged(position, file->index);
}

void GameGroup::TellGameFileChanged(const Node* root) { TellFileChanged(store->At(store->FileIndexOfGame(root))); }

void GameGroup::FileModifiedChanged(FileInfo* file, bool) { TellFileChanged(file); }

// In discard mode, if files A and B share a game and B's copy was left out, disabling A must list
// B's copy, which removing A's rows alone cannot do.
void GameGroup::FileEnabledChanged(FileInfo* file, bool enabled, ProgressDialog* progress) {
    TellFileChanged(file);
    if (enabled) {
        AddFileGames(file, progress);
    } else if (duplicateMode == kDuplicatesDiscard) {
        // Copies left out for the file's games must come back.
        Rebuild(progress);
    } else {
        FileGamesRemoved(file);
    }
}

void GameGroup::FileSaved(FileInfo* file) { TellFileChanged(file); }

void GameGroup::FileGamesReady(FileInfo* file, ProgressDialog* progress) { AddFileGames(file, progress); }

// ----- Game events passed on to the games list -----

bool GameGroup::IsGameSelected(int entry) { return games.IsGameSelected(entry); }

void GameGroup::NodeAdded(Node* node, bool flag) { games.NotifyNodeAdded(node, flag); }

void GameGroup::GameAdded(bool flag, Node* root) { games.NotifyGameAdded(flag, root); }

void GameGroup::GameEditing(Node* node, bool begin) { games.NotifyGameEditing(node, begin); }

void GameGroup::NodeInserted(Node* node) { games.NotifyNodeInserted(node); }

// Appends without asking the duplicate detector, whatever the mode.
void GameGroup::AddGame(Node* root) {
    Node* taken = root;
    games.Append(taken);
    CountPlayers(root, false, true);
    TellGameFileChanged(root);
}

void GameGroup::AddGames(const ListOf<Node>& roots) {
    for (Node* root : roots) AddGame(root);
}

void GameGroup::TreeReset(Node* node) {
    if (node == nullptr) return;
    // Steps out to the parent of the reset node, so the remembered node is not left inside the
    // subtree.
    if (rememberedNode != nullptr && rememberedNode->IsInSubtreeOf(node)) rememberedNode = node->Father();
    games.ResetToRoot(node);
}

void GameGroup::GameInfoWillChange(Node* root) { CountPlayers(root, true, true); }

// Second half of the pair with GameInfoWillChange: the old players were counted out there, the new
// ones are counted in here. For a node that is not a root only the first notification is sent.
void GameGroup::GameInfoChanged(Node* node) {
    games.NotifyGameInfoChanged(node);
    if (node == nullptr || !node->IsRoot()) return;
    int index = games.IndexOf(node, false, -1);
    if (index >= 0) games.NotifyGameChanged(index);
    CountPlayers(node, false, true);
}

void GameGroup::GameChanged(Node* node) {
    int index = games.IndexOf(node, true, -1);
    if (index >= 0) games.NotifyGameChanged(index);
}

void GameGroup::AllGamesChanged() { games.NotifyAllChanged(); }

void GameGroup::RefilterAndSort() {
    games.ApplyFilter();
    games.SortIfNeeded();
}

void GameGroup::BeginUpdate(ProgressDialog*) { Clear(); }

void GameGroup::EndUpdate(ProgressDialog* progress) { Rebuild(progress); }

// True only when the busy state flips: with steps of one, 0 to 1 and 1 to 0 return true, 1 to 2
// and 2 to 1 return false.
bool GameGroup::ChangeBusy(int delta) {
    bool wasBusy = busy > 0;
    busy += delta;
    return wasBusy != (busy > 0);
}

// ----- The list -----

void GameGroup::Clear() {
    games.Clear();
    m_matchedGames.clear();
    players.Clear(true);
    // The detector goes even while a duplicate mode is on; MatchDetectorToMode makes an empty one
    // for the next listing.
    duplicates.reset();
    rememberedNode = nullptr;
}

void GameGroup::MatchDetectorToMode() {
    if (duplicateMode == kDuplicatesOff) {
        duplicates.reset();
    } else if (duplicates == nullptr) {
        duplicates = std::make_unique<DuplicateGameDetector>();
    }
}

void GameGroup::SetDuplicateMode(int mode, ProgressDialog* progress) {
    if (mode == duplicateMode) return;
    duplicateMode = mode;
    Rebuild(progress);
}

void GameGroup::ForgetRememberedNodeIn(const Node* root) {
    if (rememberedNode != nullptr && root != nullptr && rememberedNode->Root() == root) rememberedNode = nullptr;
}

void GameGroup::SelectedFileIndices(List& out) const {
    out.Clear();
    for (int i = 0; i < games.Count(); ++i) {
        if (!games.IsGameSelected(i)) continue;
        int index = store->FileIndexOfGame(games.At(i));
        // Games selected from files 4, 2 and 4 give 4, 2: first appearance sets the order.
        if (index >= 0 && !out.Contains(index)) out.Append(index);
    }
}
