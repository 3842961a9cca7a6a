#pragma once
// What a games list hears of the files it shows: loads, saves, changes of state, games
// added and removed, and changes of single games. The file store calls these on the main
// thread, in the order the observers registered.

class FileInfo;
class Node;
class ProgressDialog;
template <typename T>
class ListOf;

class FileInfoObserver {
public:
    virtual ~FileInfoObserver() = default;

    virtual void FileModifiedChanged(FileInfo* file, bool modified) = 0;
    virtual void FileEnabledChanged(FileInfo* file, bool enabled, ProgressDialog* progress) = 0;
    virtual void FileSaved(FileInfo* file) = 0;
    // The file's games are loaded and can be listed.
    virtual void FileGamesReady(FileInfo* file, ProgressDialog* progress) = 0;
    // The file's games leave the lists.
    virtual void FileGamesRemoved(FileInfo* file) = 0;
    virtual bool IsGameSelected(int entry) = 0;
    virtual void NodeAdded(Node* node, bool flag) = 0;
    virtual void GameAdded(bool flag, Node* root) = 0;
    virtual void GameEditing(Node* node, bool begin) = 0;
    virtual void RemoveGame(Node* root) = 0;
    virtual void AddGame(Node* root) = 0;
    virtual void RemoveGames(const ListOf<Node>& roots) = 0;
    virtual void AddGames(const ListOf<Node>& roots) = 0;
    virtual void NodeInserted(Node* node) = 0;
    // The subtree at the node goes away.
    virtual void TreeReset(Node* node) = 0;
    virtual void GameInfoWillChange(Node* root) = 0;
    virtual void GameInfoChanged(Node* root) = 0;
    virtual void GameChanged(Node* node) = 0;
    virtual void AllGamesChanged() = 0;
    virtual void Rebuild(ProgressDialog* progress) = 0;
    virtual void RefilterAndSort() = 0;
    // The update bracket of long file work: the first BeginUpdate clears the list, the
    // last EndUpdate rebuilds it from every enabled file.
    virtual void BeginUpdate(ProgressDialog* progress) = 0;
    virtual void EndUpdate(ProgressDialog* progress) = 0;
    virtual bool IsBusy() = 0;
    // Adds delta to the busy count; true when that changed whether the observer is busy.
    virtual bool ChangeBusy(int delta) = 0;
    virtual bool SaveEnabled() = 0;
};
