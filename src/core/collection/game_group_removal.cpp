// Games leaving the list: removed from their files, a file's games going, deleting games
// from their files, and saving the selected games elsewhere.

#include <unordered_set>

#include "core/base/progress_dialog.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kPathHeldAlert = 562;

int FileIndexField(const Node* root) { return root->AsRoot()->GetIntField(kIdFI); }

}  // namespace

void GameGroup::TakeOutGames(const ListOf<Node>& roots, bool notify) {
    if (roots.IsEmpty() || games.Count() == 0) return;
    std::unordered_set<const Node*> leaving;
    for (Node* root : roots) leaving.insert(root);
    // One pass over the list instead of a search per game.
    List rows;
    for (int i = 0; i < games.Count(); ++i)
        if (leaving.count(games.At(i)->Root()) != 0) rows.Append(i);
    if (rows.IsEmpty()) return;
    // A game left out as a duplicate has no row and was never counted.
    ListOf<Node> listed;
    games.GamesOf(rows, listed);
    for (Node* root : listed) {
        CountPlayers(root, true, notify);
        m_matchedGames.erase(root);
    }
    if (rows.Count() == 1) {
        games.RemoveAt(int(rows.Head()));
    } else {
        games.RemoveList(rows, false, false);
    }
}

void GameGroup::RemoveGame(Node* root) {
    duplicates.reset();
    ForgetRememberedNodeIn(root);
    TakeOutGames(ListOf<Node>::InitWithValue(root), true);
    TellGameFileChanged(root);
}

void GameGroup::RemoveGames(const ListOf<Node>& roots) {
    duplicates.reset();
    List fileIndices;
    for (Node* root : roots) {
        ForgetRememberedNodeIn(root);
        int index = store->FileIndexOfGame(root);
        if (index >= 0 && !fileIndices.Contains(index)) fileIndices.Append(index);
    }
    TakeOutGames(roots, false);
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
    RecountIfYearsDirty();
    for (int64_t index : fileIndices) TellFileChanged(store->At(int(index)));
}

void GameGroup::FileGamesRemoved(FileInfo* file) {
    if (file == nullptr) return;
    if (rememberedNode != nullptr && file->HoldsGameOf(rememberedNode)) rememberedNode = nullptr;
    if (IsBusy()) {
        // The list is rebuilt when the bracket closes; until then no entry may point
        // below a root of the file.
        for (int i = 0; i < games.Count(); ++i) {
            Node* entry = games.At(i);
            Node* root = entry->Root();
            if (entry != root && FileIndexField(root) == file->index) games.SetAt(i, root);
        }
        return;
    }
    duplicates.reset();
    TakeOutGames(file->games, true);
}

void GameGroup::DeleteGames(const List& entries) {
    ListOf<Node> roots;
    List wholeFiles;
    // Sets, not list searches: a selection of tens of thousands of games stays linear.
    std::unordered_set<const Node*> taken;
    std::unordered_set<int> takenFiles;
    for (int64_t value : entries) {
        int entry = int(value);
        if (entry < 0 || entry >= games.Count()) continue;
        Node* root = games.At(entry)->Root();
        FileInfo* file = store->At(store->FileIndexOfGame(root));
        if (file == nullptr) continue;
        if (file->games.CountUpTo(2) == 1) {
            if (takenFiles.insert(file->index).second) wholeFiles.Append(file->index);
        } else if (taken.insert(root).second) {
            roots.Append(root);
        }
    }

    if (roots.CountUpTo(kBulkGames) < kBulkGames) {
        for (Node* root : roots) {
            // The file tells the lists that show its games, but a matching list shows
            // games of files it does not hold: its rows go here, before the tree does.
            RemoveGame(root);
            store->RemoveGamesAt(FileIndexField(root), ListOf<Node>::InitWithValue(root));
        }
    } else {
        store->ClearMarks();
        ListOf<FileInfo> touched;
        ListOf<FileInfoObserver> others;
        const std::unordered_set<const Node*>& deleted = taken;
        for (Node* root : roots) {
            FileInfo* file = store->At(FileIndexField(root));
            if (file->mark) continue;
            file->mark = true;
            touched.Append(file);
            ListOf<FileInfoObserver> observers;
            file->CollectObservers(observers, this);
            for (FileInfoObserver* observer : observers)
                if (!others.Contains(observer)) others.Append(observer);
            file->SetModified(true);
        }
        // Every row of a game goes before its tree does (a matching list may show it in
        // several), and the tree goes once.
        TakeOutGames(roots, false);
        for (Node* root : roots) ReleaseGameTree(root);
        // Only the deleted games leave their files: a game this list does not show (a
        // copy left out as a duplicate) stays with its file.
        for (FileInfo* file : touched) {
            ListOf<Node> kept;
            for (Node* root : file->games)
                if (deleted.count(root) == 0) kept.Append(root);
            file->games = std::move(kept);
        }
        if (games.HasMatchRecords()) {
            // A matching list holds the games a search found, not its files' games: a
            // rebuild would empty it.
            NotifyPlayersCountAndRange();
            FilterAndSortPlayers();
        } else {
            Rebuild(nullptr);
        }
        for (FileInfoObserver* observer : others) observer->Rebuild(nullptr);
    }

    for (int64_t index : wholeFiles) fileGroup->RemoveFileAt(int(index));
    for (int index = 0; index < store->Capacity(); ++index) {
        const FileInfo* file = store->At(index);
        if (file != nullptr && file->loaded && file->games.IsEmpty() && fileGroup->HasFile(index))
            fileGroup->RemoveFileAt(index);
    }
    RecountIfYearsDirty();
}

bool GameGroup::SaveSelectedAs(const String8& path, int fileFormat, ProgressDialog* progress) {
    if (store->IndexOfPath(path) >= 0) {
        // Told also without a progress object: the caller would otherwise see nothing.
        PostAlertWithText(kPathHeldAlert, path, 1, true);
        return false;
    }
    List selected;
    for (int i = 0; i < games.VisibleCount(); ++i)
        if (games.IsGameSelected(i)) selected.Append(i);
    // A matching list may show a game in several rows; the file holds it once.
    ListOf<Node> roots;
    games.GamesOf(selected, roots);
    for (Node* root : roots) {
        // A game of an index pair has its moves read only when it is shown: without them
        // it would be saved as its header alone.
        if (root->HasStoredMoveCount() && !root->LoadStoredMoves(false)) {
            PostAlertWithText(kAlertCannotSave, path, kAlertError, true);
            return false;
        }
    }
    int index = store->Add(path, false);
    FileInfo* file = store->At(index);
    file->AddGames(roots);
    file->fileFormat = fileFormat;
    bool saved = file->Save(progress, false);
    store->DeleteAt(index);
    return saved;
}
