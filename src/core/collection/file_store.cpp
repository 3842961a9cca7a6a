/*
 * Holds the game files in an array of slots, together with a table from lower-cased path to slots
 * and an ordered set of freed slots; adding, deleting and renaming must keep the three in
 * agreement. Opening a file goes through path lookup, then a new record if none is found, then
 * loading, after which the slot number is stamped on the game roots. Game notices travel the other
 * way: from a node to its root, from the stamp to the record, and from there to the observers.
 * Deleting a file never moves the others, since stamped numbers must stay valid.
 */
#include "core/collection/file_store.h"

#include <algorithm>
#include <vector>

#include "core/base/progress_dialog.h"
#include "core/collection/date_table.h"
#include "core/collection/file_info.h"
#include "core/collection/file_info_observer.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// The store made last; each store remembers its predecessor, so nested stores unwind in reverse
// order of creation.
FileStore* gFileStore = nullptr;

// Copies only the pointers, so a loop over the result does not walk the list itself; the observers
// must outlive the loop.
std::vector<FileInfoObserver*> Snapshot(const ListOf<FileInfoObserver>& observers) {
    std::vector<FileInfoObserver*> all;
    for (FileInfoObserver* o : observers) all.push_back(o);
    return all;
}

}  // namespace

bool InitGameFileModule() { return true; }

void ExitGameFileModule() {}

// The loader member is already built when the body runs, so its address can be registered. It
// refers back to this store and must be unregistered before the store goes.
FileStore::FileStore() : items(kInitialCapacity, nullptr) {
    gameInfoStore = GetGameInfoStore();
    previousStore = gFileStore;
    previousLoader = GetStoredGameLoader();
    gFileStore = this;
    SetStoredGameLoader(&gameLoader);
}

// Each global is put back only if it still points here, so destroying this store does not displace
// one registered later. Both are restored before the records are deleted.
FileStore::~FileStore() {
    if (GetStoredGameLoader() == &gameLoader) SetStoredGameLoader(previousLoader);
    if (gFileStore == this) gFileStore = previousStore;
    for (FileInfo*& file : items) {
        delete file;
        file = nullptr;
    }
}

// An index that names no record gives null.
Node* FileStore::GameLoader::LoadSingleGame(int fileIndex, int offset, Node* root, bool firstMovesOnly) {
    FileInfo* file = m_store.At(fileIndex);
    return file != nullptr ? file->LoadSingleGame(offset, root, firstMovesOnly) : nullptr;
}

FileStore* FileStore::Global() { return gFileStore; }

FileInfo* FileStore::At(int index) const {
    return index >= 0 && index < count ? items[size_t(index)] : nullptr;
}

// Folds only the bytes A to Z, so "Games/A.SGF" and "games/a.sgf" share a key, while accented
// letters that differ in case do not. Every access to the path table must use this key.
std::string FileStore::PathKey(const String8& path) {
    std::string key(path.Text(), size_t(path.Length()));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

// One path can have several slots, because adding does not check for duplicates; the ordered set
// makes the lowest one the answer.
int FileStore::IndexOfPath(const String8& path) const {
    auto found = slotsOfPath.find(PathKey(path));
    return found == slotsOfPath.end() || found->second.empty() ? -1 : *found->second.begin();
}

// The old key is computed from the record's present path, so the table must be updated before the
// path is assigned. A record with a negative index is not in the table and only gets its new path.
void FileStore::PathChanging(FileInfo* file, const String8& newPath) {
    if (file->index >= 0) {
        auto found = slotsOfPath.find(PathKey(file->path));
        if (found != slotsOfPath.end()) {
            found->second.erase(file->index);
            if (found->second.empty()) slotsOfPath.erase(found);
        }
        slotsOfPath[PathKey(newPath)].insert(file->index);
    }
    file->path = newPath;
}

void FileStore::Place(FileInfo* file, int slot) {
    items[size_t(slot)] = file;
    file->index = slot;
    file->store = this;
    slotsOfPath[PathKey(file->path)].insert(slot);
}

// With 128 slots, the first 128 additions take 0 to 127 even if slot 5 was freed meanwhile. The
// next one reuses 5; had none been free, the array would grow to 256 and slot 128 be used.
int FileStore::Add(const String8& path, bool ownsGames) {
    auto* file = new FileInfo(path, ownsGames);
    int slot;
    if (count < Capacity()) {
        slot = count++;
    } else if (!freeSlots.empty()) {
        slot = *freeSlots.begin();
        freeSlots.erase(freeSlots.begin());
    } else {
        items.resize(items.size() * 2, nullptr);
        slot = count++;
    }
    Place(file, slot);
    return slot;
}

// The slot is emptied and its path entry removed before the record is deleted, so lookups no
// longer find it. The count stays as it is: it is the upper bound of used slots, not the number of
// live records.
void FileStore::DeleteAt(int index) {
    FileInfo* file = At(index);
    if (file == nullptr) return;
    auto found = slotsOfPath.find(PathKey(file->path));
    if (found != slotsOfPath.end()) {
        found->second.erase(index);
        if (found->second.empty()) slotsOfPath.erase(found);
    }
    items[size_t(index)] = nullptr;
    freeSlots.insert(index);
    delete file;
}

// Without the search a second record for the same path can arise.
int FileStore::FindOrAdd(const String8& path, bool search, bool& found) {
    if (search) {
        int index = IndexOfPath(path);
        if (index >= 0) {
            found = true;
            return index;
        }
    }
    found = false;
    return Add(path, true);
}

int FileStore::OpenFile(const String8& path, ProgressDialog* progress, bool& found) {
    int index = FindOrAdd(path, true, found);
    if (LoadIfNeeded(index, progress, true)) return index;
    if (!found) DeleteAt(index);
    return -1;
}

bool FileStore::LoadIfNeeded(int index, ProgressDialog* progress, bool notify) {
    FileInfo* file = At(index);
    if (file == nullptr) return false;
    // A disabled file is not read here; the answer only tells whether its last load failed.
    if (!file->enabled) return !file->loadFailed;
    // A file whose last load failed is tried again on each call.
    if (!file->loaded || file->loadFailed) {
        // Load gets -1, which names no slot, so the roots are stamped separately once it succeeds.
        if (file->Load(progress, notify, true, -1)) {
            file->StampFileIndex(index);
            if (progress != nullptr) {
                ++progress->filesDone;
                progress->StepIfDue();
            }
        }
    } else if (progress != nullptr) {
        // Nothing is read, but the file and its games still count towards the progress.
        ++progress->filesDone;
        progress->gamesDone += file->games.Count();
        progress->StepIfDue();
    }
    return !file->loadFailed;
}

bool FileStore::ReloadFile(int index, FileInfoObserver* observer, ProgressDialog* progress) {
    (void)observer;  // every observer of the file hears of the reload
    FileInfo* file = At(index);
    return file != nullptr && file->Reload(progress);
}

void FileStore::RemoveGamesAt(int index, const ListOf<Node>& roots) {
    if (FileInfo* file = At(index)) file->RemoveGames(roots);
}

void FileStore::TakeGames(int index, FileInfoObserver* observer, ListOf<Node>& out) {
    out.Clear();
    FileInfo* file = At(index);
    if (file == nullptr) return;
    // A sole observer takes the games themselves and leaves the record in the store with an empty
    // list; with other observers, the record must keep its games.
    if (file->observers.Count() == 1 && file->observers.Head() == observer) {
        out = std::move(file->games);
        file->games.Clear();
    } else {
        file->CopyGamesOut(out);
    }
}

// The stamp is checked against the slots, so an out-of-range number or a freed slot gives -1.
int FileStore::FileIndexOfGame(const Node* node) const {
    if (node == nullptr) return -1;
    const Node* root = node->Root();
    if (root == nullptr || !root->IsRoot()) return -1;
    int index = root->AsRoot()->GetIntField(kIdFI);
    return At(index) != nullptr ? index : -1;
}

FileInfo* FileStore::FileOfNode(const Node* node) const { return At(FileIndexOfGame(node)); }

// As in the notices below, a node that leads to no record is silently ignored, so the node must
// still hang under its stamped root when this is called.
void FileStore::NotifyNodeInserted(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyNodeInserted(node);
}
void FileStore::NotifyTreeReset(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyTreeReset(node);
}
void FileStore::NotifyGameInfoWillChange(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyGameInfoWillChange(node);
}
void FileStore::NotifyGameInfoChanged(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyGameInfoChanged(node);
}
void FileStore::NotifyGameChanged(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyGameChanged(node);
}
void FileStore::NotifyNodeAdded(Node* node, bool flag) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyNodeAdded(node, flag);
}
void FileStore::NotifyGameAdded(bool flag, Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyGameAdded(flag, node);
}
void FileStore::NotifyGameEditing(Node* node, bool begin) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyGameEditing(node, begin);
}
void FileStore::NotifyRefilterAndSort(Node* node) {
    if (FileInfo* file = FileOfNode(node)) file->NotifyRefilterAndSort();
}

void FileStore::NotifyAllGamesChanged() {
    // One list is passed through all files, so an observer of three files is told once, after the
    // collecting is done.
    ListOf<FileInfoObserver> all;
    for (int i = 0; i < count; ++i)
        if (FileInfo* file = items[size_t(i)]) file->CollectObservers(all, nullptr);
    for (FileInfoObserver* o : Snapshot(all)) o->AllGamesChanged();
}

// Remembers a node only while all requests agree: A then A keeps A, but A then B drops both, and
// later requests are ignored until the conflict is taken or cleared.
void FileStore::RememberNodeToShow(Node* node) {
    if (nodeConflict) return;
    if (nodeToShow == nullptr) {
        nodeToShow = node;
    } else if (nodeToShow != node) {
        nodeToShow = nullptr;
        nodeConflict = true;
    }
}

// True with a null node means that different nodes were asked for; false means that none was, and
// node is then left untouched. Taking the answer resets the state.
bool FileStore::TakeNodeToShow(Node*& node) {
    if (nodeConflict) {
        nodeConflict = false;
        node = nullptr;
        return true;
    }
    if (nodeToShow == nullptr) return false;
    node = nodeToShow;
    nodeToShow = nullptr;
    return true;
}

void FileStore::ClearNodeToShow() {
    nodeToShow = nullptr;
    nodeConflict = false;
}

// The table is created on the first count, so lookups before that answer 0.
int FileStore::CountGameDate(const String8& date) {
    if (!dateTable) dateTable = std::make_unique<DateTable>();
    return dateTable->Count(DateTable::KeyOf(date));
}

// ----- Operations nothing calls yet -----

void FileStore::AddObserverAt(int index, FileInfoObserver* observer, ProgressDialog* progress) {
    if (FileInfo* file = At(index)) file->AddObserver(observer, progress);
}

// The record goes whenever its observer list is empty afterwards, even if this observer was not in
// it; pointers to the record may be invalid after the call.
void FileStore::RemoveObserverAt(int index, FileInfoObserver* observer) {
    FileInfo* file = At(index);
    if (file == nullptr) return;
    file->RemoveObserver(observer);
    if (file->observers.IsEmpty()) DeleteAt(index);
}

// The notice must come first, because the removal can delete the record.
void FileStore::RemoveObserverNotifying(int index, FileInfoObserver* observer) {
    if (FileInfo* file = At(index)) file->NotifyGamesRemovedTo(observer);
    RemoveObserverAt(index, observer);
}

int FileStore::GameCountAt(int index) const {
    FileInfo* file = At(index);
    return file != nullptr ? file->games.Count() : 0;
}

// A file among the resources is saved with userLayerOnly set.
bool FileStore::SaveAt(int index, ProgressDialog* progress) {
    FileInfo* file = At(index);
    return file != nullptr && file->Save(progress, file->underResources);
}

bool FileStore::SaveAtAs(int index, const String8& path, ProgressDialog* progress) {
    FileInfo* file = At(index);
    return file != nullptr && file->SaveAs(path, progress);
}

// Roots are stamped before they are added, so they already lead back to this file while AddGames
// runs.
void FileStore::AddRootsAt(int index, const ListOf<Node>& roots) {
    FileInfo* file = At(index);
    if (file == nullptr) return;
    for (Node* root : roots) StampRoot(root, index);
    file->AddGames(roots);
}

void FileStore::StampRoot(Node* root, int index) {
    if (root != nullptr && root->IsRoot()) root->SetInt(kIdFI, index);
}

bool FileStore::AnyPathStartsWith(const String8& text) const {
    for (int i = 0; i < count; ++i) {
        FileInfo* file = items[size_t(i)];
        if (file != nullptr && file->path.StartsWith(text.Text(), false)) return true;
    }
    return false;
}

void FileStore::ClearMarks() {
    for (int i = 0; i < count; ++i)
        if (FileInfo* file = items[size_t(i)]) file->mark = false;
}

void FileStore::ResetDateTable() {
    if (dateTable) dateTable->Clear();
}

int FileStore::DateKey(const String8& date) { return DateTable::KeyOf(date); }

int FileStore::LookUpDateCount(int key) const { return dateTable ? dateTable->Lookup(key) : 0; }
