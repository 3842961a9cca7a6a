#pragma once
// FileInfo: one game file of the file store: its path, the game roots read from it, the
// text before its first game, its state flags and the games lists (observers) that show
// its games. The store owns every record; a record lives until its last observer leaves.

#include <memory>

#include "core/base/list_of.h"
#include "core/base/string8.h"

// The alert that a file could not be saved; its extra text names the file.
constexpr int kAlertCannotSave = 532;

class FileInfoObserver;
class FileStore;
class Node;
class ProgressDialog;
class RecordStream;

class FileInfo {
public:
    FileInfo(const String8& path, bool ownsGames);
    // Deletes the game trees when it owns them.
    ~FileInfo();
    FileInfo(const FileInfo&) = delete;
    FileInfo& operator=(const FileInfo&) = delete;

    // Reads the file (an index pair through its reader, any other file through the record
    // readers), merges the ".user" overlay of a file among the resources, stamps FI with
    // fileIndex when that names a slot, and with notify tells the observers that are not
    // busy. False, with loadFailed set, when nothing could be read.
    bool Load(ProgressDialog* progress, bool notify, bool armWarnings, int fileIndex);
    // Writes every game; a file among the resources (and an index pair) only as its
    // overlay. A failure is always posted (531, 532 or 598), sets saveFailed and keeps
    // the file modified.
    bool Save(ProgressDialog* progress, bool userLayerOnly);
    bool SaveAs(const String8& newPath, ProgressDialog* progress);
    // The path plus ".user"; for a file among the resources in the documents folder.
    void OverlayPath(String8& out) const;

    void AddObserver(FileInfoObserver* observer, ProgressDialog* progress);
    // True when the observer was there; the caller deletes the record when none is left.
    bool RemoveObserver(FileInfoObserver* observer);
    void AddGames(const ListOf<Node>& roots);
    void RemoveGames(const ListOf<Node>& roots);
    void SetModified(bool flag);
    void SetEnabled(bool flag) { enabled = flag; }
    void SetEnabledNotifying(bool flag, ProgressDialog* progress);
    void GetFileName(String8& out) const;
    // Changes the path, keeping the store's lookup by path in step.
    void SetPath(const String8& newPath);

    // The move-list file of an index (".index." becomes ".moves."), else the file itself.
    std::unique_ptr<RecordStream> OpenMovesFile() const;
    // One game's moves from an open moves stream: the first moves of an indexed game, or
    // the SGF game that starts at the offset.
    Node* ReadGameAt(RecordStream& stream, int offset, Node* root) const;
    Node* LoadSingleGame(int offset, Node* root, bool firstMovesOnly) const;
    // Reads the moves of every indexed game still without them, through one stream (before
    // the games are written as records or leave the pair). False when a list could not
    // be read.
    bool LoadStoredMoves();

    // ----- Operations nothing calls yet -----
    void DeleteOwnedGames();
    void StampFileIndex(int fileIndex);
    bool IsProblemCollection() const { return path.Find("problems.") >= 0; }
    bool IsIndexFile() const { return path.Find(".index.kvd") >= 0; }
    void NotifyGamesRemovedTo(FileInfoObserver* observer);
    bool ReloadFor(FileInfoObserver* observer, ProgressDialog* progress);
    // Reads the file again into a record of its own first; only when that worked do the
    // observers hear the old games go (all of them) and the new ones arrive. The games
    // stay when the file cannot be read any more.
    bool Reload(ProgressDialog* progress);
    void MoveGamesOut(ListOf<Node>& out);
    void CopyGamesOut(ListOf<Node>& out) const;
    void NotifyGamesAdded(const ListOf<Node>& roots);
    void NotifyGamesRemoved(const ListOf<Node>& roots);
    // Owned games deleted, list emptied, every state flag but enabled cleared.
    void Unload();
    int FileFormatToWrite() const;
    // Every observer once, but `except`.
    void CollectObservers(ListOf<FileInfoObserver>& out, FileInfoObserver* except) const;
    bool AnyObserverSaveEnabled() const;
    bool HoldsGameOf(const Node* node) const;
    void NotifyNodeAdded(Node* node, bool flag);
    void NotifyGameAdded(bool flag, Node* root);
    void NotifyGameEditing(Node* node, bool begin);
    void NotifyNodeInserted(Node* node);
    void NotifyTreeReset(Node* node);
    void NotifyGameInfoWillChange(Node* root);
    void NotifyGameInfoChanged(Node* root);
    void NotifyRefilterAndSort();
    void NotifyGameChanged(Node* node);

    int index = -1;
    String8 path;
    int fileFormat = 0;
    bool ownsGames = true;
    bool modified = false;
    bool enabled = true;
    bool collection = false;
    bool underResources = false;
    bool loaded = false;
    bool loadFailed = false;
    bool cancelled = false;
    bool saveFailed = false;
    bool mark = false;
    bool fromFolder = false;
    ListOf<FileInfoObserver> observers;
    ListOf<Node> games;
    ListOf<Node> scratch;
    std::unique_ptr<String8> textBefore;
    FileStore* store = nullptr;  // the store that holds the record, once placed

private:
    void SetModifiedNotifying(bool flag);
    void TellReady(ProgressDialog* progress);
    bool LoadGames(ProgressDialog* progress, bool armWarnings, String8& before);
    void MergeOverlay(ProgressDialog* progress, bool armWarnings);
    bool WriteGames(RecordStream& stream, ProgressDialog* progress, bool userLayerOnly);
    void PostSaveFailure(const String8& target, bool readOnly) const;
};

// Whether a path lies among the application's resources (ignoring letter case).
bool IsUnderResources(const String8& path);
