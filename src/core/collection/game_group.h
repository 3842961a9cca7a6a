#pragma once
// GameGroup: the games list of one games tab: the games of the enabled files of the tab's
// FileGroup in a GamesArray that the list views show, filter and sort, and the PlayerArray
// that sums up their players. It is the observer the file store tells of every file event
// and game change of the group's files, and keeps both lists in step. While listing it
// can leave out or mark games whose opening an earlier listed game has, rotated or
// mirrored too. Main thread only.

#include <memory>
#include <unordered_set>

#include "core/base/list.h"
#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/collection/file_info_observer.h"
#include "core/collection/player_array.h"
#include "core/record/games_array.h"

class DuplicateGameDetector;
class FileGroup;
class FileInfo;
class FileStore;
class Node;
class ProgressDialog;
struct MatchInGame;

class GameGroup : public FileInfoObserver {
public:
    enum DuplicateMode { kDuplicatesOff = 0, kDuplicatesDiscard = 1, kDuplicatesMark = 2 };
    // From this many games on, removals take one pass over the games list.
    static constexpr int kBulkGames = 12;

    // Becomes the file group's observer.
    explicit GameGroup(FileGroup* fileGroup);
    // Leaves every file of the file group; files nobody observes any more leave the store.
    ~GameGroup() override;
    GameGroup(const GameGroup&) = delete;
    GameGroup& operator=(const GameGroup&) = delete;

    // ----- FileInfoObserver -----
    void FileModifiedChanged(FileInfo* file, bool modified) override;
    // Enabling lists the file's games; disabling drops them, or in discard mode rebuilds
    // the list so that copies left out for them come back.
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
    void GameInfoChanged(Node* node) override;
    void GameChanged(Node* node) override;
    void AllGamesChanged() override;
    void Rebuild(ProgressDialog* progress) override;
    void RefilterAndSort() override;
    void BeginUpdate(ProgressDialog* progress) override;
    void EndUpdate(ProgressDialog* progress) override;
    bool IsBusy() override { return busy > 0; }
    bool ChangeBusy(int delta) override;
    bool SaveEnabled() override { return saveFlag; }

    // ----- The list -----
    // Empties the games list and the players list, drops the detector and forgets the
    // remembered node.
    void Clear();
    void SetDuplicateMode(int mode, ProgressDialog* progress);
    // Lists the file's games (in a duplicate mode, checked against every game listed
    // before them) and refilters and resorts both lists.
    void AddFileGames(FileInfo* file, ProgressDialog* progress);
    // Appends roots in order, leaving out or marking duplicates by the mode; true when
    // any game was appended.
    bool AppendGames(const ListOf<Node>& roots, ProgressDialog* progress);
    // Appends a game found by a pattern search with its match record; the array takes
    // the node matched. The players list counts a game matched at its root, once however
    // many rows it has.
    void AddMatchedGame(Node* root, const MatchInGame& match);
    // Deletes the games of the entries from their files. A file that held only such a
    // game leaves the group instead (it keeps its game on disk).
    void DeleteGames(const List& entries);
    // Writes the selected visible games into a new file at the path, a game shown in
    // several rows once; false (alert 562) when a file of that path is open.
    bool SaveSelectedAs(const String8& path, int fileFormat, ProgressDialog* progress);

    // ----- The players list -----
    // Recounts the players from the visible games or from all; nothing when the players
    // list is off, or unless forced when the choice is unchanged.
    void RebuildPlayers(bool fromVisible, bool force);
    // Whether a game root counts for the players list: players on, and when counting from
    // the visible games, the games list's filter accepts it; in a matching list, only a
    // game matched at its root (a search that found nodes inside games lists them without
    // counting their players).
    bool PassesPlayers(const Node* root) const;
    // Counts a root in (remove false) or out when it passes.
    void CountPlayers(const Node* root, bool remove, bool notify);
    // Counts a root out when it passes, with notification.
    void RemovePlayersOf(const Node* root) { CountPlayers(root, true, true); }
    // ----- Operations nothing calls yet -----
    void SetPlayersOn(bool on) { playersOn = on; }
    // The store indices of the files of the selected games, each once.
    void SelectedFileIndices(List& out) const;
    int FirstSelectedPlayerRow() const { return players.FirstSelectedRow(); }
    bool IsPlayerRowSelected(int row) const { return players.IsRowSelected(row); }
    void NotifyPlayersCountAndRange();
    void FilterAndSortPlayers();
    // Recounts when forced or when the players list's years are dirty.
    void RecountPlayersIfNeeded(bool force);
    void ResetPlayersLookup() { players.ResetLookup(); }
    // Empties one player's numbers.
    void ClearPlayerStats(int entry);

    // ----- Fields -----
    FileStore* store;
    FileGroup* fileGroup;
    GamesArray games{false};
    PlayerArray players;
    Node* rememberedNode = nullptr;
    int duplicateMode = kDuplicatesOff;
    bool saveFlag = true;
    bool deleteFlag = true;
    bool playersOn = true;
    bool playersFromVisible = true;
    std::unique_ptr<DuplicateGameDetector> duplicates;
    int busy = 0;

private:
    // A detector exactly while a duplicate mode is on.
    void MatchDetectorToMode();
    void ForgetRememberedNodeIn(const Node* root);
    // The file array's FileChanged for the file of a game (or the file itself).
    void TellFileChanged(const FileInfo* file);
    void TellGameFileChanged(const Node* root);
    void AfterListing();
    // Counts listed roots into the players list (only those that pass) in one batch.
    void CountListedPlayers(const ListOf<Node>& roots);
    // Counts every entry in again when the players list's years are dirty.
    void RecountIfYearsDirty();
    // Lists in the detector or tags a game that duplicates an earlier one.
    void TagDuplicatePair(Node* game, Node* earlier);
    // Takes every row of the games out of the list (a matching list has a row per
    // match): each game listed is counted out of the players list once and forgotten as
    // matched. The trees stay.
    void TakeOutGames(const ListOf<Node>& roots, bool notify);

    // The games matched at their root, the games of a matching list that count for its
    // players (each once); a game leaves it with its last row, so that nothing here
    // outlives its tree.
    std::unordered_set<const Node*> m_matchedGames;
};
