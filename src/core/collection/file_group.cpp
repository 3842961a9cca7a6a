/*
 * Manages a group of files held as indices into a file store: adding, removing, loading, saving
 * and merging them. Join enters an index in the array and registers the group's observer with the
 * file; Leave undoes the registration and deletes a file nobody observes any more. Games move
 * between files by being taken from one, stamped with the new index and added to the other. Work
 * on many files runs inside an UpdateScope bracket, and LoadAll must have run to its end before
 * UnloadAll does anything.
 */
#include "core/collection/file_group.h"

#include <vector>

#include "core/base/progress_dialog.h"
#include "core/collection/file_info.h"
#include "core/collection/file_info_observer.h"
#include "core/collection/file_store.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kAlertPathInUse = 562;
constexpr int kAlertLoadFailed = 594;
constexpr int kLoadingTitle = 3041;
// Limits only the paths named in the alert; failed files beyond it are removed as well.
constexpr int kMostListedFailures = 11;

void StampRoots(const ListOf<Node>& roots, int index) {
    for (Node* root : roots) FileStore::StampRoot(root, index);
}

}  // namespace

FileGroup::FileGroup(FileStore* fileStore) : store(fileStore) {}

FileGroup::~FileGroup() = default;

void FileGroup::OpenBracket(ProgressDialog* progress) {
    // The observer keeps a busy count, so each +1 here needs the -1 of CloseBracket.
    if (observer != nullptr && observer->ChangeBusy(+1)) observer->BeginUpdate(progress);
}

void FileGroup::CloseBracket(ProgressDialog* progress) {
    if (observer != nullptr && observer->ChangeBusy(-1)) observer->EndUpdate(progress);
}

// Does not look whether the index is already held; callers that care check first.
void FileGroup::Join(int index, ProgressDialog* progress, bool notify) {
    files.Append(index, notify);
    FileInfo* file = store->At(index);
    if (file != nullptr && observer != nullptr) file->AddObserver(observer, progress);
}

// Leaves the file array alone, so callers take the index out themselves. The file may be deleted
// here: pointers to it must not be used afterwards.
void FileGroup::Leave(int index) {
    FileInfo* file = store->At(index);
    if (file == nullptr) return;
    if (observer != nullptr) file->RemoveObserver(observer);
    if (file->observers.IsEmpty()) store->DeleteAt(index);
}

// ----- Membership -----

void FileGroup::Clear() {
    for (int position = 0; position < files.Count(); ++position) Leave(files.At(position));
    files.Clear();
    // With both flags reset, files added later can be loaded by a new LoadAll.
    loading = false;
    allLoaded = false;
}

void FileGroup::AddFileIndex(int index, ProgressDialog* progress, bool notify, bool checkPresent) {
    if (checkPresent && files.Contains(index)) return;
    Join(index, progress, notify);
}

int FileGroup::AddFile(const String8& path, ProgressDialog* progress, bool notify) {
    bool found = false;
    int index = store->OpenFile(path, progress, found);
    if (index < 0) return -1;
    // A file already in the group is answered as it is, without naming its games or joining it
    // twice.
    if (files.Contains(index)) return index;
    String8 name;
    store->At(index)->GetFileName(name);
    // Done before Join, so the names are settled when the observer is added.
    NameUnnamedGames(index, name, false);
    Join(index, progress, notify);
    return index;
}

// Takes a store index, not a position; an index outside the group answers false.
bool FileGroup::RemoveFileAt(int index) {
    int position = files.PositionOf(index);
    if (position < 0) return false;
    files.RemovePosition(position);
    if (observer != nullptr && !observer->IsBusy()) {
        for (FileArrayObserver* o : files.observers) o->CountChanged(files.Count());
        // Entries before the position have not moved. Removing position 1 of 4 reports the count 3
        // and the range 1 to 2; removing the last entry reports an empty range.
        files.NotifyRange(position, files.Count() - 1);
    }
    FileInfo* file = store->At(index);
    if (file != nullptr) {
        // The observer must hear this while the file still exists, as Leave may delete it.
        if (observer != nullptr) observer->FileGamesRemoved(file);
        Leave(index);
    }
    return true;
}

// ----- Games -----

int FileGroup::AddGamesToFile(const ListOf<Node>& roots, int index, ProgressDialog* progress) {
    // An index that is -1, outside the group or without a file leads to a new file, so callers
    // must go on with the index answered.
    if (index == -1 || !files.Contains(index) || store->At(index) == nullptr) {
        index = store->Add(String8(), true);
        Join(index, progress, true);
    }
    // Stamped only now, when the index the games really go to is known.
    StampRoots(roots, index);
    store->At(index)->AddGames(roots);
    return index;
}

// Unlike AddGamesToFile, this asks for no membership and makes no file: without a file at the
// index the roots are not taken.
void FileGroup::SetFileGames(const ListOf<Node>& roots, int index) {
    FileInfo* file = store->At(index);
    if (file == nullptr) return;
    StampRoots(roots, index);
    file->AddGames(roots);
}

// The index is read and written: afterwards it names the file that took the game, which may be a
// new one.
Node* FileGroup::NewGameInFile(const GoBoardParam& param, int& index) {
    Node* root = GameInfoNode::New();
    root->SetupRoot(param);
    ListOf<Node> roots;
    roots.Append(root);
    index = AddGamesToFile(roots, index, nullptr);
    return root;
}

void FileGroup::MergeFileInto(int sourceIndex, int targetIndex) {
    FileInfo* source = store->At(sourceIndex);
    FileInfo* target = store->At(targetIndex);
    if (source == nullptr || target == nullptr || sourceIndex == targetIndex) return;
    // The games leave the list while the source still holds them, then come back once
    // as games of the target: the list never holds one twice.
    source->LoadStoredMoves();
    int position = files.PositionOf(sourceIndex);
    if (position >= 0) files.RemovePosition(position);
    if (observer != nullptr) observer->FileGamesRemoved(source);
    ListOf<Node> moved;
    store->TakeGames(sourceIndex, observer, moved);
    // May delete the source, so its games are taken out first and only the target is used from
    // here on.
    Leave(sourceIndex);
    StampRoots(moved, targetIndex);
    target->AddGames(moved);
}

// ----- Loading and saving -----

bool FileGroup::LoadAll(ProgressDialog* progress, List* keep) {
    // False here means that there was nothing to do or that a load is already running, not that a
    // file failed.
    if (loading || allLoaded) return false;
    loading = true;
    bool anyLoaded = false;
    {
        UpdateScope bracket(*this, progress);
        if (progress != nullptr) {
            progress->Reset();
            progress->filesTotal = progress->gamesTotal = progress->filesDone = progress->gamesDone = 0;
            progress->duplicates = 0;
            progress->SetTitle(GetLangText(kLoadingTitle));
            progress->filesTotal = files.Count();
        }
        std::vector<int> failed;
        bool stopped = false;
        // Failed files are only noted during the walk. Removing one at once would move the last
        // entry into its place: with A, B, C and A failing, C would land at position 0 while the
        // walk went on to 1, and C would be missed.
        for (int position = 0; position < files.Count(); ++position) {
            int index = files.At(position);
            bool ok = store->LoadIfNeeded(index, progress, true);
            FileInfo* file = store->At(index);
            if (file == nullptr) continue;
            if (ok && file->fromFolder) {
                String8 name;
                file->GetFileName(name);
                NameUnnamedGames(index, name, GetIntOption(kOptOpenFolderDateID) != 0);
            }
            if (file->cancelled) {
                // A cancel leaves allLoaded unset, so a later LoadAll walks the files again.
                // Failures noted so far are neither reported nor removed in this run. The answer
                // is true, since part of the games may have come in.
                stopped = true;
                anyLoaded = true;
                break;
            }
            if (file->loadFailed) {
                failed.push_back(index);
            } else if (ok) {
                anyLoaded = true;
            }
        }
        if (!stopped) {
            allLoaded = true;
            if (!failed.empty()) {
                // Posted whoever asked: a file that silently leaves the tab is lost work.
                String8 text = GetLangText(kAlertLoadFailed);
                text.Append("\n\n");
                for (size_t i = 0; i < failed.size() && i < size_t(kMostListedFailures); ++i) {
                    // The paths are read before the removal below, which may delete the files from
                    // the store.
                    text.Append(store->At(failed[i])->path);
                    text.Append("\n");
                }
                PostAlertText(text, kAlertError, true);
                for (int index : failed) {
                    RemoveFileAt(index);
                    // The caller's list must not keep an index whose file has left the group.
                    if (keep != nullptr) keep->Remove(index);
                }
            }
        }
    }
    // Cleared after the block above has closed its bracket, so a LoadAll set off by the bracket's
    // end returns at once.
    loading = false;
    return anyLoaded;
}

bool FileGroup::SaveAll(ProgressDialog* progress) {
    if (progress != nullptr) progress->filesTotal = files.Count();
    bool all = true;
    for (int position = 0; position < files.Count(); ++position) {
        FileInfo* file = store->At(files.At(position));
        if (file == nullptr) continue;
        // A cancelled file is not written and makes the answer false; the files after it are still
        // saved.
        if (file->cancelled) {
            all = false;
            continue;
        }
        if (file->Save(progress, file->underResources)) {
            if (progress != nullptr) ++progress->filesDone;
        } else {
            all = false;
        }
    }
    return all;
}

bool FileGroup::SaveFileAt(int index, ProgressDialog* progress) {
    FileInfo* file = store->At(index);
    return file != nullptr && file->Save(progress, file->underResources);
}

// The file at except may hold the path itself, so saving a file under its present path is allowed.
bool FileGroup::PathHeldElsewhere(const String8& path, int except) const {
    int holder = store->IndexOfPath(path);
    return holder >= 0 && holder != except;
}

bool FileGroup::SaveFileAs(const String8& path, int fileFormat, ProgressDialog* progress) {
    // A single file keeps its place and only changes path and format. Otherwise SaveGamesAs
    // replaces the group's files by one new file.
    if (files.Count() == 1) return SaveFileAtPositionAs(0, path, fileFormat, path.EndsWith(".kvc", false), progress);
    return SaveGamesAs(path, fileFormat, path.EndsWith(".kvc", false), progress);
}

bool FileGroup::SaveGamesAs(const String8& path, int fileFormat, bool asCollection, ProgressDialog* progress) {
    int holder = store->IndexOfPath(path);
    // A file of this group may hold the path, as it is dissolved below, but not when it has
    // further observers, which would lose its games.
    if (holder >= 0 && (!files.Contains(holder) || store->At(holder)->observers.Count() > 1)) {
        PostAlertWithText(kAlertPathInUse, path, kAlertError, true);
        return false;
    }
    // Games whose moves could not be read would be written as headers alone.
    for (int position = 0; position < files.Count(); ++position) {
        // All files are checked before any is touched, so a refusal leaves the group's membership
        // as it was.
        FileInfo* file = store->At(files.At(position));
        if (file != nullptr && !file->LoadStoredMoves()) {
            PostAlertWithText(kAlertCannotSave, path, kAlertError, true);
            return false;
        }
    }
    // Inside the bracket the list is rebuilt once at the end, from the new file only.
    UpdateScope bracket(*this, progress);
    ListOf<Node> combined;
    for (int position = 0; position < files.Count(); ++position) {
        int index = files.At(position);
        FileInfo* file = store->At(index);
        if (file == nullptr) continue;
        ListOf<Node> taken;
        // The games must be out before Leave, which may delete the file that held them.
        store->TakeGames(index, observer, taken);
        for (Node* root : taken) combined.Append(root);
        Leave(index);
    }
    // Each file has already left, so only the array is emptied, not the group through Clear.
    files.Clear();
    int index = store->Add(path, true);
    FileInfo* joined = store->At(index);
    StampRoots(combined, index);
    joined->AddGames(combined);
    joined->fileFormat = fileFormat;
    joined->collection = asCollection;
    joined->underResources = IsUnderResources(path);
    Join(index, progress, true);
    // The group has changed by now: when the save fails, the combined file stays its only member.
    return joined->Save(progress, joined->underResources);
}

bool FileGroup::RevertFile(int index, ProgressDialog* progress) { return store->ReloadFile(index, observer, progress); }

bool FileGroup::UnloadAll(ProgressDialog* progress) {
    // After a cancelled LoadAll the flag is unset and nothing is unloaded.
    if (!allLoaded) return false;
    {
        UpdateScope bracket(*this, progress);
        for (int position = 0; position < files.Count(); ++position) {
            FileInfo* file = store->At(files.At(position));
            if (file == nullptr) continue;
            // Unsaved work, a failed save and games another tab still lists stay.
            if (file->modified || file->saveFailed || file->observers.Count() > 1) continue;
            // Only the file's content goes; its index stays in the group for the next LoadAll.
            file->Unload();
        }
    }
    // Reset even when some files were kept; LoadAll then walks all of them and LoadIfNeeded sorts
    // out which need loading.
    allLoaded = false;
    return true;
}

// ----- Operations nothing calls yet -----

void FileGroup::AddHotspotToGamesNamed(const String8& name) {
    for (int position = 0; position < files.Count(); ++position) {
        FileInfo* file = store->At(files.At(position));
        if (file == nullptr) continue;
        // Looks only at the games the file holds at the moment and loads nothing.
        for (Node* root : file->games) {
            String8 gameName;
            root->GetText(kIdGN, gameName);
            if (gameName == name) root->SetInt(kIdHO, 1);
        }
    }
}

bool FileGroup::SaveFileAtPositionAs(int position, const String8& path, int fileFormat, bool asCollection,
                                     ProgressDialog* progress) {
    if (position < 0 || position >= files.Count()) return false;
    int index = files.At(position);
    FileInfo* file = store->At(index);
    if (file == nullptr) return false;
    if (PathHeldElsewhere(path, index)) {
        PostAlertWithText(kAlertPathInUse, path, kAlertError, true);
        return false;
    }
    // The moves of an indexed game come from beside the old path.
    if (!file->LoadStoredMoves()) {
        PostAlertWithText(kAlertCannotSave, path, kAlertError, true);
        return false;
    }
    // Nothing in the file's settings changes before the checks above have passed. A failed save,
    // however, leaves the new path and format set.
    file->fileFormat = fileFormat;
    file->SetPath(path);
    file->underResources = IsUnderResources(path);
    file->collection = asCollection;
    return file->Save(progress, false);
}

bool FileGroup::JoinAllInto(const String8& path, bool asCollection, ProgressDialog* progress) {
    return SaveGamesAs(path, 4, asCollection, progress);
}

bool FileGroup::IsEnabledAt(int position) const {
    if (position < 0 || position >= files.Count()) return false;
    FileInfo* file = store->At(files.At(position));
    return file != nullptr && file->enabled;
}

void FileGroup::SetEnabledAt(int position, bool enabled, ProgressDialog* progress) {
    if (position < 0 || position >= files.Count()) return;
    int index = files.At(position);
    FileInfo* file = store->At(index);
    if (file == nullptr) return;
    file->SetEnabledNotifying(enabled, progress);
    // Switching a file on also asks the store to load it; switching it off asks nothing of the
    // store.
    if (enabled) store->LoadIfNeeded(index, progress, true);
}

// Works on the array alone, unlike RemoveFileAt: Leave is not called, so the observer's
// registration and the store's entry stay.
bool FileGroup::RemovePositionNotifying(int position) {
    if (position < 0 || position >= files.Count()) return false;
    files.RemovePosition(position);
    files.NotifyCountAndRange();
    return true;
}
