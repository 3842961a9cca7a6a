/*
 * Loads, saves and reloads the games of one file and tells the file's observers what happens to
 * them. A load reads into a separate list and replaces the old games only once that has worked;
 * for resource files and index pairs it then marks the base nodes and merges the user's overlay on
 * top. A save goes to the file itself or to that overlay, and clears the modified flag only after
 * the stream has closed well. Observers must drop a game before its tree is deleted, so removal
 * notices come before the deletion. Indexed games can have their moves still on disk, and these
 * are fetched before a full save.
 */
#include "core/collection/file_info.h"

#include <unordered_set>
#include <vector>

#include "core/base/hooks.h"
#include "core/base/progress_dialog.h"
#include "core/base/record_stream.h"
#include "core/collection/file_info_observer.h"
#include "core/collection/file_store.h"
#include "core/collection/index_pair.h"
#include "core/collection/move_list.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/merge_games.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kAlertNotWritable = 531;
constexpr int kAlertNoGames = 598;
constexpr int kSavingTitle = 3047;
// From this many removed games on, an observer gets one call with the whole list instead of a call
// for each game.
constexpr int kBulkRemoval = 12;

// The observers as they are now: a notification may make one leave the list.
std::vector<FileInfoObserver*> Snapshot(const ListOf<FileInfoObserver>& observers) {
    std::vector<FileInfoObserver*> all;
    for (FileInfoObserver* o : observers) all.push_back(o);
    return all;
}

}  // namespace

bool IsUnderResources(const String8& path) {
    if (gFileHooks == nullptr) return false;
    // The folder may stand anywhere in the path, not just at its start. An empty folder name
    // counts as no match.
    const String8& resources = gFileHooks->GetResourceFolder();
    return !resources.IsEmpty() && path.Contains(resources.Text(), false);
}

// A file without a path has nothing to read, so it starts out as loaded and AddObserver reports it
// ready at once.
FileInfo::FileInfo(const String8& filePath, bool owns) : path(filePath), ownsGames(owns), loaded(filePath.IsEmpty()) {}

FileInfo::~FileInfo() { DeleteOwnedGames(); }

// Trees are deleted only when this record owns them; otherwise just the list is emptied and the
// trees stay with their owner.
void FileInfo::DeleteOwnedGames() {
    if (ownsGames) {
        for (Node* root : games) root->DeleteGameTree();
    }
    games.Clear();
}

void FileInfo::SetPath(const String8& newPath) {
    if (store != nullptr) {
        // A record in a store hands the change to the store, which finds files by path and has to
        // know of it. Only a record outside a store sets the field directly.
        store->PathChanging(this, newPath);
    } else {
        path = newPath;
    }
}

// ----- Loading -----

bool FileInfo::LoadGames(ProgressDialog* progress, bool armWarnings, String8& before) {
    // Opening the stream also serves as the test that the file can be read; for an index pair it
    // is then closed, as LoadIndexPair works from the path.
    RecordStream stream(path, FileStream::kModeRead, true);
    if (!stream.IsOpen()) return false;
    ListOf<Node> read;
    if (IsIndexFile()) {
        stream.Close();
        if (!LoadIndexPair(path, read, progress)) return false;
    } else {
        ReadGames(stream, read, &before, armWarnings, progress);
        stream.Close();
    }
    // A file that yields no games counts as a failed load. This test comes before the old games
    // are touched, so a failure leaves them listed and alive.
    if (read.IsEmpty()) return false;
    if (!games.IsEmpty()) {
        // Games of an earlier load are still listed somewhere: they leave before they go.
        for (FileInfoObserver* o : Snapshot(observers)) o->FileGamesRemoved(this);
        DeleteOwnedGames();
    }
    games = std::move(read);
    return true;
}

// Gives false and sets loadFailed when nothing could be read or when anything throws; no exception
// leaves this method. A fileIndex of -1 means the games get no index stamp, as in Reload.
bool FileInfo::Load(ProgressDialog* progress, bool notify, bool armWarnings, int fileIndex) {
    try {
        String8 before;
        bool read = LoadGames(progress, armWarnings, before);
        // Cancelling is recorded in a flag of its own and does not by itself make the load fail;
        // what counts for that is whether LoadGames got games.
        if (progress != nullptr && progress->IsCancelled()) cancelled = true;
        if (!before.IsEmpty()) textBefore = std::make_unique<String8>(before);
        if (!read) {
            loadFailed = true;
            return false;
        }
        underResources = IsUnderResources(path);
        // A collection's own nodes carry the base-layer mark, so that what the user adds
        // later is told apart and goes to the overlay.
        if (underResources || IsIndexFile()) {
            for (Node* root : games) root->MarkSubtreeBit19();
            MergeOverlay(progress, armWarnings);
        }
        // The games now match what is stored, so an earlier modified mark is dropped. Observers
        // hear of it only if the mark was set.
        if (modified) SetModifiedNotifying(false);
        loadFailed = false;
        collection = path.EndsWith(".kvc", false);
        if (store != nullptr && fileIndex >= 0 && fileIndex < store->Count()) {
            if (FileInfo* slot = store->At(fileIndex)) slot->StampFileIndex(fileIndex);
        }
        // Set before the observers are told, so that one asking this file about its state already
        // finds it loaded.
        loaded = true;
        if (notify) TellReady(progress);
        return true;
    } catch (...) {
        loadFailed = true;
        return false;
    }
}

void FileInfo::MergeOverlay(ProgressDialog* progress, bool armWarnings) {
    String8 overlayPath;
    // Runs after the base nodes were marked, so nodes coming from the overlay do not get that mark
    // here and remain the user's own layer.
    OverlayPath(overlayPath);
    RecordStream stream(overlayPath, FileStream::kModeRead, false);
    if (!stream.IsOpen()) return;  // no overlay yet
    ListOf<Node> overlay;
    ReadGames(stream, overlay, nullptr, armWarnings, progress);
    stream.Close();
    MergeGamesByName(overlay, games, 1, IsProblemCollection());
    // The overlay trees were needed only for the merge. They are freed here, so `games` must not
    // hold on to nodes of theirs.
    for (Node* root : overlay) root->DeleteGameTree();
}

// Resources are not written to, so the overlay of a resource file lies at the matching place in
// the documents folder. With resources at "/app/res" and documents at "/home/docs",
// "/app/res/x/a.kvc" becomes "/home/docs/x/a.kvc.user". Any other file has its overlay right
// beside it.
void FileInfo::OverlayPath(String8& out) const {
    out = path;
    if (gFileHooks != nullptr) {
        const String8& resources = gFileHooks->GetResourceFolder();
        if (!resources.IsEmpty() && out.Contains(resources.Text(), true))
            out.ReplaceAll(resources.Text(), gFileHooks->GetDocumentsFolder().Text());
    }
    out.Append(".user");
}

// An observer that is busy is passed over and gets no later call from here.
void FileInfo::TellReady(ProgressDialog* progress) {
    for (FileInfoObserver* o : Snapshot(observers))
        if (!o->IsBusy()) o->FileGamesReady(this, progress);
}

// ----- Saving -----

void FileInfo::PostSaveFailure(const String8& target, bool readOnly) const {
    if (readOnly) {
        PostAlertWithText(kAlertNotWritable, target, kAlertWarning, true);
    } else {
        PostAlertWithText(kAlertCannotSave, target, kAlertError, true);
    }
}

// Writes the games in list order to a stream that is already open. The result comes from the
// stream's own failure flag, so a write error in the middle shows only at the end.
bool FileInfo::WriteGames(RecordStream& stream, ProgressDialog* progress, bool userLayerOnly) {
    if (GetIntOption(kOptKeepTextBeforeSGF) != 0 && textBefore && !textBefore->IsEmpty())
        stream.PutText(textBefore->Text());
    if (progress != nullptr) {
        progress->SetTitle(GetLangText(kSavingTitle));
        progress->gamesDone = 0;
        progress->gamesTotal = games.Count();
    }
    int format = fileFormat;
    int option = GetIntOption(kOptFileFormat);
    // Options 0 and -2 keep the format of the file; other values are shifted by two, so option 2
    // writes format 4.
    if (option != -2 && option != 0) format = option + 2;
    bool first = true;
    for (Node* root : games) {
        // In a collection only the first game gets true for the fifth argument; in an ordinary
        // file every game does.
        WriteGame(stream, root, format, collection && !userLayerOnly, first || !collection, userLayerOnly);
        first = false;
        if (progress != nullptr) {
            ++progress->gamesDone;
            progress->StepIfDue();
        }
    }
    return !stream.writeFailed;
}

bool FileInfo::Save(ProgressDialog* progress, bool userLayerOnly) {
    // An index pair is never rewritten as a record file: like a file among the
    // resources, what the user adds to it goes to its overlay.
    if (IsIndexFile()) userLayerOnly = true;
    // A plain save of a resource file succeeds without writing anything and leaves the modified
    // flag alone. Index pairs do not end here, because the line above has already turned their
    // save into an overlay save.
    if (underResources && !userLayerOnly) return true;
    // Refused before the target is opened, so an emptied list cannot replace a file that still has
    // games.
    if (games.IsEmpty()) {
        PostAlertWithText(kAlertNoGames, path, kAlertError, true);
        saveFailed = true;
        return false;
    }
    String8 target = path;
    if (userLayerOnly) {
        OverlayPath(target);
        // The user-layer marks are brought up to date just before writing, because the overlay is
        // written with userLayerOnly set.
        for (Node* root : games) root->UpdateUserLayerMark();
    } else if (!LoadStoredMoves()) {
        // Writing games whose moves are missing would lose them.
        PostSaveFailure(target, false);
        saveFailed = true;
        return false;
    }
    RecordStream stream(target, FileStream::kModeWrite, false);
    if (!stream.IsOpen()) {
        PostSaveFailure(target, stream.readOnly);
        saveFailed = true;
        return false;
    }
    bool written = false;
    try {
        written = WriteGames(stream, progress, userLayerOnly);
    } catch (...) {
        written = false;
    }
    if (!written) {
        // Close is the step that puts the new file in place, so after a failed write only the
        // handle is closed and the old file stays.
        stream.CloseHandle();
        PostSaveFailure(target, false);
        saveFailed = true;
        return false;
    }
    // A save that fails at its close (a full disk, the rename) keeps the old file and
    // is as much a failure as one that could not start.
    if (!stream.Close()) {
        PostSaveFailure(target, false);
        saveFailed = true;
        return false;
    }
    // Reached only after a good close: until then the changes exist in memory alone and the file
    // has to stay marked as modified.
    if (modified) SetModifiedNotifying(false);
    loaded = true;
    for (FileInfoObserver* o : Snapshot(observers))
        if (!o->IsBusy()) o->FileSaved(this);
    saveFailed = false;
    return true;
}

bool FileInfo::SaveAs(const String8& newPath, ProgressDialog* progress) {
    // The moves of an indexed game come from beside the old path.
    if (!LoadStoredMoves()) {
        PostSaveFailure(newPath, false);
        saveFailed = true;
        return false;
    }
    // Save takes its target from the path, so the path has to change first.
    SetPath(newPath);
    return Save(progress, false);
}

// ----- Observers and games -----

void FileInfo::AddObserver(FileInfoObserver* observer, ProgressDialog* progress) {
    // An observer is listed once however often it is added, but each call on a loaded file reports
    // the games to it again.
    if (!observers.Contains(observer)) observers.Append(observer);
    if (loaded) observer->FileGamesReady(this, progress);
}

bool FileInfo::RemoveObserver(FileInfoObserver* observer) { return observers.Remove(observer); }

// Tells the observers even when the flag keeps its value; SetModified is the variant that stays
// quiet then.
void FileInfo::SetModifiedNotifying(bool flag) {
    modified = flag;
    for (FileInfoObserver* o : Snapshot(observers)) o->FileModifiedChanged(this, flag);
}

void FileInfo::SetModified(bool flag) {
    if (modified != flag) SetModifiedNotifying(flag);
}

void FileInfo::SetEnabledNotifying(bool flag, ProgressDialog* progress) {
    if (enabled == flag) return;
    enabled = flag;
    for (FileInfoObserver* o : Snapshot(observers)) o->FileEnabledChanged(this, flag, progress);
}

void FileInfo::AddGames(const ListOf<Node>& roots) {
    // The games are in the list before anyone is told, so an observer that looks into the file
    // during AddGame finds them all. From here on their trees are deleted along with the file's
    // own if it owns its games.
    for (Node* root : roots) games.Append(root);
    if (!modified) SetModifiedNotifying(true);
    for (FileInfoObserver* o : Snapshot(observers))
        for (Node* root : roots) o->AddGame(root);
}

void FileInfo::NotifyGamesRemoved(const ListOf<Node>& roots) {
    if (roots.IsEmpty()) return;
    // Counting stops at 12, so a huge list costs no more than a short one: 11 games make 11 calls
    // to each observer, 12 make a single one.
    bool bulk = roots.CountUpTo(kBulkRemoval) >= kBulkRemoval;
    for (FileInfoObserver* o : Snapshot(observers)) {
        if (bulk) {
            o->RemoveGames(roots);
        } else {
            for (Node* root : roots) o->RemoveGame(root);
        }
    }
}

void FileInfo::RemoveGames(const ListOf<Node>& roots) {
    if (roots.IsEmpty()) return;
    // Comes first because the observers still need live trees to take the games off their lists.
    NotifyGamesRemoved(roots);
    // The set keeps the pass over all games linear, even when many are removed. Roots that are not
    // in this file are neither deleted nor kept. The pointers in `roots` to deleted games are dead
    // once this returns.
    std::unordered_set<Node*> gone;
    for (Node* root : roots) gone.insert(root);
    ListOf<Node> kept;
    for (Node* root : games) {
        if (gone.count(root) != 0) {
            root->DeleteGameTree();
        } else {
            kept.Append(root);
        }
    }
    games = std::move(kept);
    if (!modified) SetModifiedNotifying(true);
}

void FileInfo::GetFileName(String8& out) const { path.GetLastPathComponent(out); }

// ----- Indexed single games -----

std::unique_ptr<RecordStream> FileInfo::OpenMovesFile() const {
    // The moves of an index pair lie in its partner file: "a.index.kvd" leads to "a.moves.kvd". A
    // path without ".index." is opened as it is. Null means the file could not be opened.
    String8 movesPath = path;
    if (movesPath.Find(".index.") >= 0) movesPath.ReplaceAll(".index.", ".moves.");
    auto stream = std::make_unique<RecordStream>(movesPath, FileStream::kModeRead, false);
    if (!stream->IsOpen()) return nullptr;
    return stream;
}

// Reads from a stream the caller keeps open, which suits reading several games in a row. For
// ".kvd" files it fetches just the first moves into the given root; other files are read from the
// offset without using the root.
Node* FileInfo::ReadGameAt(RecordStream& stream, int offset, Node* root) const {
    if (path.EndsWith(".kvd", true)) return ReadMoveListAt(stream, offset, root, true);
    return ::ReadGameAt(stream, offset);
}

Node* FileInfo::LoadSingleGame(int offset, Node* root, bool firstMovesOnly) const {
    std::unique_ptr<RecordStream> stream = OpenMovesFile();
    if (!stream) return nullptr;
    Node* read = path.EndsWith(".kvd", true) ? ReadMoveListAt(*stream, offset, root, firstMovesOnly)
                                             : ::ReadGameAt(*stream, offset);
    stream->Close();
    // Games read singly from the resources get the same base-layer mark as in Load, so that later
    // additions can be told apart from them.
    if (read != nullptr && IsUnderResources(path)) read->MarkSubtreeBit19();
    return read;
}

// True also when there is nothing to do: no game is waiting for moves, or the file is not a
// ".kvd". One game that fails does not stop the others, but the result is then false and a full
// save must not go ahead.
bool FileInfo::LoadStoredMoves() {
    bool waiting = false;
    for (Node* root : games) waiting = waiting || root->HasStoredMoveCount();
    if (!waiting || !path.EndsWith(".kvd", true)) return true;
    std::unique_ptr<RecordStream> stream = OpenMovesFile();
    if (!stream) return false;
    bool ok = true;
    for (Node* root : games) {
        // Library preparation may be loading the same game on another thread.
        GameInfoNode* info = root->AsRoot();
        info->ClaimStoredMoves();
        // The offset is read only after the claim, since another thread may have finished the game
        // in the meantime. Its sign tells what is done: 480 means the moves are still to be read,
        // -480 that they are in the tree. A failed read leaves it positive, so a later call tries
        // again.
        int offset = info->GetIntField(kIdFO);
        if (offset > 0) {
            if (ReadMoveListAt(*stream, offset, root, false) != nullptr) {
                info->SetIntField(kIdFO, -offset);
            } else {
                ok = false;
            }
        }
        info->ReleaseStoredMoves();
    }
    return ok;
}

// ----- Operations nothing calls yet -----

void FileInfo::StampFileIndex(int fileIndex) {
    for (Node* root : games) root->SetInt(kIdFI, fileIndex);
}

void FileInfo::NotifyGamesRemovedTo(FileInfoObserver* observer) {
    if (observer != nullptr) observer->FileGamesRemoved(this);
}

bool FileInfo::ReloadFor(FileInfoObserver* observer, ProgressDialog* progress) {
    (void)observer;  // every observer hears of the reload
    return Reload(progress);
}

bool FileInfo::Reload(ProgressDialog* progress) {
    // Loads into a record of its own, without store or observers, so that a failed load leaves the
    // present games and their changes untouched.
    FileInfo fresh(path, true);
    if (!fresh.Load(progress, false, true, -1)) return false;
    // From here the reload can no longer fail on reading, so the observers let go of the old games
    // before these are deleted.
    for (FileInfoObserver* o : Snapshot(observers)) o->FileGamesRemoved(this);
    DeleteOwnedGames();
    // The list is moved, not copied: `fresh` owns its games and would otherwise delete the trees
    // when it is destroyed.
    games = std::move(fresh.games);
    if (fresh.textBefore) textBefore = std::move(fresh.textBefore);
    underResources = fresh.underResources;
    collection = fresh.collection;
    cancelled = fresh.cancelled;
    loadFailed = false;
    loaded = true;
    SetModified(false);
    // The load above ran with index -1 and stamped nothing, so the new roots get their store index
    // here, before observers see them.
    if (index >= 0) StampFileIndex(index);
    TellReady(progress);
    return true;
}

void FileInfo::MoveGamesOut(ListOf<Node>& out) {
    // An exchange of the two lists: whatever `out` held becomes the games of this file. No
    // observer is told and the modified flag does not change.
    ListOf<Node> taken = std::move(games);
    games = std::move(out);
    out = std::move(taken);
}

void FileInfo::CopyGamesOut(ListOf<Node>& out) const {
    // The copies are whole trees that this file does not list or delete; they come after anything
    // already in `out`.
    for (Node* root : games) out.Append(root->CopyTree());
}

void FileInfo::NotifyGamesAdded(const ListOf<Node>& roots) {
    // Only announces the games; adding them to the list and marking the file as modified is left
    // to the caller, unlike in AddGames.
    for (FileInfoObserver* o : Snapshot(observers))
        for (Node* root : roots) o->AddGame(root);
}

void FileInfo::Unload() {
    // No observer is told here, so they must have dropped the games beforehand. The path, the
    // observers and the text before the games stay, which lets the file be loaded again later.
    DeleteOwnedGames();
    modified = loaded = loadFailed = cancelled = saveFailed = false;
}

// The first setting that is not zero wins: the file's own format, then that of its first game,
// then the option plus two. Zero means none is given; option -2 also ends there, as -2 + 2 is 0.
int FileInfo::FileFormatToWrite() const {
    if (fileFormat != 0) return fileFormat;
    if (!games.IsEmpty()) {
        int format = games.Head()->GetInt(kIdFF);
        if (format != 0) return format;
    }
    int option = GetIntOption(kOptFileFormat);
    return option != 0 ? option + 2 : 0;
}

void FileInfo::CollectObservers(ListOf<FileInfoObserver>& out, FileInfoObserver* except) const {
    // Skips observers already in `out`, so one list can be passed over several files and names
    // each observer once.
    for (FileInfoObserver* o : observers)
        if (o != except && !out.Contains(o)) out.Append(o);
}

bool FileInfo::AnyObserverSaveEnabled() const {
    for (FileInfoObserver* o : observers)
        if (o->SaveEnabled()) return true;
    return false;
}

bool FileInfo::HoldsGameOf(const Node* node) const {
    // Goes by the root, so a node deep inside a game counts as well; a null node gives false.
    Node* root = node != nullptr ? node->Root() : nullptr;
    return root != nullptr && games.Contains(root);
}

// This and the notifiers below pass one event on to every observer, busy ones included, and change
// nothing in the file itself. Each walks a snapshot, so an observer may leave the list while it is
// being told.
void FileInfo::NotifyNodeAdded(Node* node, bool flag) {
    for (FileInfoObserver* o : Snapshot(observers)) o->NodeAdded(node, flag);
}
void FileInfo::NotifyGameAdded(bool flag, Node* root) {
    for (FileInfoObserver* o : Snapshot(observers)) o->GameAdded(flag, root);
}
void FileInfo::NotifyGameEditing(Node* node, bool begin) {
    for (FileInfoObserver* o : Snapshot(observers)) o->GameEditing(node, begin);
}
void FileInfo::NotifyNodeInserted(Node* node) {
    for (FileInfoObserver* o : Snapshot(observers)) o->NodeInserted(node);
}
void FileInfo::NotifyTreeReset(Node* node) {
    for (FileInfoObserver* o : Snapshot(observers)) o->TreeReset(node);
}
void FileInfo::NotifyGameInfoWillChange(Node* root) {
    for (FileInfoObserver* o : Snapshot(observers)) o->GameInfoWillChange(root);
}
void FileInfo::NotifyGameInfoChanged(Node* root) {
    for (FileInfoObserver* o : Snapshot(observers)) o->GameInfoChanged(root);
}
void FileInfo::NotifyRefilterAndSort() {
    for (FileInfoObserver* o : Snapshot(observers)) o->RefilterAndSort();
}
void FileInfo::NotifyGameChanged(Node* node) {
    for (FileInfoObserver* o : Snapshot(observers)) o->GameChanged(node);
}
