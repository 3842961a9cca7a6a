#pragma once
// FileStore: every game file that any games list shows, held once. A file's index is its
// slot and never changes while the file is in the store; the index is stamped on every
// root of the file as FI, so any node leads back to its file.
//
// Paths are looked up ignoring ASCII letter case through a table kept beside the slots,
// and free slots through an ordered set, so that neither grows with a scan per file.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/tree/stored_moves.h"

class DateTable;
class FileInfo;
class FileInfoObserver;
class Node;
class ProgressDialog;
class StringStore;

class FileStore {
public:
    static constexpr int kInitialCapacity = 128;

    // Becomes the global store and the loader of indexed games' stored moves.
    FileStore();
    // Deletes every record (with the games it owns) and the date table; the store made
    // before it becomes the global one again.
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    static FileStore* Global();

    int Count() const { return count; }
    int Capacity() const { return int(items.size()); }
    // The slot's record; null for a free slot or an index outside the store.
    FileInfo* At(int index) const;
    bool IsValidIndex(int index) const { return At(index) != nullptr; }

    // The first slot whose path equals the text ignoring ASCII letter case; -1 when none.
    int IndexOfPath(const String8& path) const;
    int FindOrAdd(const String8& path, bool search, bool& found);
    // A new record in the first free place: slot count while the store has room, else
    // the first free slot, else after the store doubled.
    int Add(const String8& path, bool ownsGames);
    // Finds or adds, then loads when needed. -1 when the load fails; the record is then
    // deleted only when this call made it (a file other groups hold stays theirs).
    int OpenFile(const String8& path, ProgressDialog* progress, bool& found);
    bool LoadIfNeeded(int index, ProgressDialog* progress, bool notify);
    // Reads the file again. The new games are read first: when that fails the old games
    // stay. Then every observer hears the old games go, and the new ones arrive.
    bool ReloadFile(int index, FileInfoObserver* observer, ProgressDialog* progress);
    void RemoveGamesAt(int index, const ListOf<Node>& roots);
    // The file's games for one observer: moved out when it is the file's only observer,
    // else copied.
    void TakeGames(int index, FileInfoObserver* observer, ListOf<Node>& out);
    // The FI of the node's root when it names a record of the store; -1 otherwise.
    int FileIndexOfGame(const Node* node) const;

    // Game-level notices to every observer of the node's file.
    void NotifyNodeInserted(Node* node);
    void NotifyTreeReset(Node* node);
    void NotifyGameInfoWillChange(Node* node);
    void NotifyGameInfoChanged(Node* node);
    void NotifyGameChanged(Node* node);
    void NotifyNodeAdded(Node* node, bool flag);
    void NotifyGameAdded(bool flag, Node* node);
    void NotifyGameEditing(Node* node, bool begin);
    void NotifyRefilterAndSort(Node* node);
    // Every distinct observer of all files once.
    void NotifyAllGamesChanged();

    void RememberNodeToShow(Node* node);
    bool TakeNodeToShow(Node*& node);
    void ClearNodeToShow();

    // Counts one more game of the date "YYYY-MM-DD" for the whole run; answers its count.
    int CountGameDate(const String8& date);

    // ----- Operations nothing calls yet -----
    void AddObserverAt(int index, FileInfoObserver* observer, ProgressDialog* progress);
    // Removes the observer; a record nobody observes any more is deleted.
    void RemoveObserverAt(int index, FileInfoObserver* observer);
    // As RemoveObserverAt, telling the observer first that the games leave.
    void RemoveObserverNotifying(int index, FileInfoObserver* observer);
    void DeleteAt(int index);
    int GameCountAt(int index) const;
    bool SaveAt(int index, ProgressDialog* progress);
    bool SaveAtAs(int index, const String8& path, ProgressDialog* progress);
    void AddRootsAt(int index, const ListOf<Node>& roots);
    static void StampRoot(Node* root, int index);
    bool AnyPathStartsWith(const String8& text) const;
    void ClearMarks();
    void ResetDateTable();
    static int DateKey(const String8& date);
    int LookUpDateCount(int key) const;

    StringStore* gameInfoStore = nullptr;

private:
    friend class FileInfo;
    // Node::LoadStoredMoves reads an indexed game through the file that holds it. The
    // store is the collection stored moves come from whenever it exists.
    class GameLoader : public StoredGameLoader {
    public:
        explicit GameLoader(FileStore& store) : m_store(store) {}
        bool IsLibraryOpen() const override { return true; }
        Node* LoadSingleGame(int fileIndex, int offset, Node* root, bool firstMovesOnly) override;

    private:
        FileStore& m_store;
    };

    // Keeps the path table in step when a record's path changes.
    void PathChanging(FileInfo* file, const String8& newPath);
    void Place(FileInfo* file, int slot);
    FileInfo* FileOfNode(const Node* node) const;
    static std::string PathKey(const String8& path);

    int count = 0;
    std::vector<FileInfo*> items;
    std::set<int> freeSlots;  // null slots below count
    std::unordered_map<std::string, std::set<int>> slotsOfPath;
    std::unique_ptr<DateTable> dateTable;
    Node* nodeToShow = nullptr;
    bool nodeConflict = false;
    GameLoader gameLoader{*this};
    FileStore* previousStore = nullptr;
    StoredGameLoader* previousLoader = nullptr;
};

// The game-file module's start-up and shut-down steps (nothing to do).
bool InitGameFileModule();
void ExitGameFileModule();
