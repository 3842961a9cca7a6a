#pragma once
// A stand-in for a games list: records every notice the file store sends as a line of
// text and keeps the list of game roots it would show, the way a games list does (the
// games of a file arrive when it is ready, leave when it is removed, and the whole list
// is rebuilt from the group's enabled files when the last update bracket closes).

#include <string>
#include <vector>

#include "core/collection/file_info_observer.h"

class FileGroup;
class FileInfo;
class Node;

class RecordingFileObserver : public FileInfoObserver {
public:
    explicit RecordingFileObserver(FileGroup* group = nullptr) : group(group) {}

    void FileModifiedChanged(FileInfo* file, bool modified) override;
    void FileEnabledChanged(FileInfo* file, bool enabled, ProgressDialog* progress) override;
    void FileSaved(FileInfo* file) override;
    void FileGamesReady(FileInfo* file, ProgressDialog* progress) override;
    void FileGamesRemoved(FileInfo* file) override;
    bool IsGameSelected(int entry) override;
    void NodeAdded(Node* node, bool flag) override;
    void GameAdded(bool flag, Node* root) override;
    void GameEditing(Node* node, bool begin) override;
    void RemoveGame(Node* root) override;
    void AddGame(Node* root) override;
    void RemoveGames(const ListOf<Node>& roots) override;
    void AddGames(const ListOf<Node>& roots) override;
    void NodeInserted(Node* node) override;
    void TreeReset(Node* node) override;
    void GameInfoWillChange(Node* root) override;
    void GameInfoChanged(Node* root) override;
    void GameChanged(Node* node) override;
    void AllGamesChanged() override;
    void Rebuild(ProgressDialog* progress) override;
    void RefilterAndSort() override;
    void BeginUpdate(ProgressDialog* progress) override;
    void EndUpdate(ProgressDialog* progress) override;
    bool IsBusy() override { return busy > 0; }
    bool ChangeBusy(int delta) override;
    bool SaveEnabled() override { return true; }

    // The notices with the name of the file they concern, e.g. "ready a.sgf".
    std::vector<std::string> log;
    // What the list shows.
    std::vector<Node*> listed;
    FileGroup* group;
    int busy = 0;

    // How often each of the roots is listed (0 when not at all).
    int TimesListed(const Node* root) const;
    bool LogHas(const std::string& line) const;

private:
    void Note(const char* what, FileInfo* file);
    void Unlist(Node* root);
};
