#pragma once
// FileGroup: the game files behind one games tab, as indices into the file store. Its
// one observer, the tab's games list, is registered with each of its files. The group
// adds files by path, by index or by walking a folder, loads, saves, reverts and unloads
// them, makes new games in them, gives every node a text reference that survives a
// restart, and keeps its file list in the tab's settings.

#include "core/base/list.h"
#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/collection/file_array.h"

class FileInfo;
class FileInfoObserver;
class FileStore;
class Node;
class ProgressDialog;
class XMLFileWriter;
class XMLReader;
struct GoBoardParam;

class FileGroup {
public:
    explicit FileGroup(FileStore* store);
    // Every file stays in the store (the games list leaves them first).
    virtual ~FileGroup();
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;

    void SetObserver(FileInfoObserver* groupObserver) { observer = groupObserver; }
    int FileCount() const { return files.Count(); }
    // The store index of the file at a position.
    int FileIndexAt(int position) const { return files.At(position); }
    bool HasFile(int index) const { return files.Contains(index); }

    // ----- Membership -----
    // The observer leaves every file; files nobody observes any more leave the store.
    void Clear();
    void AddFileIndex(int index, ProgressDialog* progress, bool notify, bool checkPresent);
    // Opens (or finds) the file and puts it into the group; -1 when it cannot be loaded.
    int AddFile(const String8& path, ProgressDialog* progress, bool notify);
    // Every game file below the folder joins the group and is loaded; the indices added
    // go to `added`.
    void AddPaths(const String8& folder, bool filterByName, const String8& nameText, ProgressDialog* progress,
                  List& added);
    bool RemoveFileAt(int index);

    // ----- Games -----
    // Into the file at the index when it is in the group, else into a new file.
    int AddGamesToFile(const ListOf<Node>& roots, int index, ProgressDialog* progress);
    void SetFileGames(const ListOf<Node>& roots, int index);
    Node* NewGameInFile(const GoBoardParam& param, int& index);
    // The source file's games go to the target file (each listed once), and the source
    // file leaves the group.
    void MergeFileInto(int sourceIndex, int targetIndex);
    // Names the file's games without a name (GN missing or blank): the single game after
    // the file, or with multiple every dated game after its date and a letter.
    void NameUnnamedGames(int index, const String8& fileName, bool multiple);

    // ----- Loading and saving -----
    bool LoadAll(ProgressDialog* progress, List* keep);
    bool SaveAll(ProgressDialog* progress);
    bool SaveFileAt(int index, ProgressDialog* progress);
    bool SaveFileAs(const String8& path, int fileFormat, ProgressDialog* progress);
    bool RevertFile(int index, ProgressDialog* progress);
    // Frees the games of the group's files, except files that are modified, failed to
    // save, or that another tab shows too.
    bool UnloadAll(ProgressDialog* progress);

    // ----- References and settings -----
    // "file:2 game:15 node:0+12#2+3"; empty when the node is not a game of the group.
    void PositionReference(Node* node, String8& out) const;
    Node* FindPositionReference(const String8& text) const;
    void WriteSettings(XMLFileWriter& writer) const;
    void ReadSettings(XMLReader& reader);

    // ----- Operations nothing calls yet -----
    void AddHotspotToGamesNamed(const String8& name);
    void NameAllFiles();
    bool SaveFileAtPositionAs(int position, const String8& path, int fileFormat, bool asCollection,
                              ProgressDialog* progress);
    bool JoinAllInto(const String8& path, bool asCollection, ProgressDialog* progress);
    bool IsEnabledAt(int position) const;
    void SetEnabledAt(int position, bool enabled, ProgressDialog* progress);
    void NotifyFilesCountAndRange() { files.NotifyCountAndRange(); }
    bool RemovePositionNotifying(int position);
    void SortFiles() { files.Sort(); }
    // The files table's cells for the column ids 172 to 176.
    bool CellText(int position, int columnId, String8& out) const;

    // Opens the update bracket when built and closes it when destroyed.
    class UpdateScope {
    public:
        UpdateScope(FileGroup& group, ProgressDialog* progress) : m_group(group), m_progress(progress) {
            m_group.OpenBracket(m_progress);
        }
        ~UpdateScope() { m_group.CloseBracket(m_progress); }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

    private:
        FileGroup& m_group;
        ProgressDialog* m_progress;
    };

    FileStore* store;
    FileInfoObserver* observer = nullptr;
    FileArray files;
    bool loading = false;
    bool allLoaded = false;

private:
    void OpenBracket(ProgressDialog* progress);
    void CloseBracket(ProgressDialog* progress);
    // Appends the index and registers the observer (which hears a loaded file at once).
    void Join(int index, ProgressDialog* progress, bool notify);
    // The observer leaves the file; a file nobody observes leaves the store.
    void Leave(int index);
    bool SaveGamesAs(const String8& path, int fileFormat, bool asCollection, ProgressDialog* progress);
    bool PathHeldElsewhere(const String8& path, int except) const;
};

// Whether a folder walk takes a file of this name.
bool IsGameFileName(const String8& name);
// The bijective base-26 letters of a date's count: 1 a, 26 z, 27 aa.
void AppendDateLetters(String8& out, int n);
