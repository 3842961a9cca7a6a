/*
 * Writes the notices it receives to `log` and mirrors in `listed` the roots a games list would
 * show. Ready and add notices append roots, removal notices take them out, and Rebuild refills the
 * list from the group. Inside an update bracket the list starts empty and is settled by the
 * Rebuild that EndUpdate calls.
 */
#include "support/recording_file_observer.h"

#include <algorithm>

#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"

// A file without a name is logged as "(new)"; without a file the line is the bare notice.
void RecordingFileObserver::Note(const char* what, FileInfo* file) {
    std::string line = what;
    if (file != nullptr) {
        String8 name;
        file->GetFileName(name);
        line += " ";
        line += name.IsEmpty() ? "(new)" : name.Text();
    }
    log.push_back(line);
}

// Drops every occurrence of the root. Only the pointer is compared, so the node itself is not
// touched.
void RecordingFileObserver::Unlist(Node* root) {
    listed.erase(std::remove(listed.begin(), listed.end(), root), listed.end());
}

// The list may hold a root twice, so a result above 1 reveals a game added again without being
// removed.
int RecordingFileObserver::TimesListed(const Node* root) const {
    return int(std::count(listed.begin(), listed.end(), root));
}

// Compares whole lines: "ready" does not match "ready a.sgf".
bool RecordingFileObserver::LogHas(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

void RecordingFileObserver::FileModifiedChanged(FileInfo* file, bool modified) {
    Note(modified ? "modified" : "unmodified", file);
}
void RecordingFileObserver::FileEnabledChanged(FileInfo* file, bool enabled, ProgressDialog*) {
    Note(enabled ? "enabled" : "disabled", file);
}
void RecordingFileObserver::FileSaved(FileInfo* file) { Note("saved", file); }

void RecordingFileObserver::FileGamesReady(FileInfo* file, ProgressDialog*) {
    Note("ready", file);
    // Appended without a check for duplicates, so that TimesListed can show a repeated notice.
    for (Node* root : file->games) listed.push_back(root);
}

void RecordingFileObserver::FileGamesRemoved(FileInfo* file) {
    Note("removed", file);
    // The roots are taken from the file, so it must still hold its games when this notice arrives.
    for (Node* root : file->games) Unlist(root);
}

bool RecordingFileObserver::IsGameSelected(int) { return false; }
// This and the other purely logging notices leave `listed` alone.
void RecordingFileObserver::NodeAdded(Node*, bool) { log.push_back("node added"); }
void RecordingFileObserver::GameAdded(bool, Node*) { log.push_back("game added"); }
void RecordingFileObserver::GameEditing(Node*, bool) { log.push_back("game editing"); }

void RecordingFileObserver::RemoveGame(Node* root) {
    log.push_back("remove game");
    Unlist(root);
}

void RecordingFileObserver::AddGame(Node* root) {
    log.push_back("add game");
    listed.push_back(root);
}

void RecordingFileObserver::RemoveGames(const ListOf<Node>& roots) {
    log.push_back("remove games");
    for (Node* root : roots) Unlist(root);
}

void RecordingFileObserver::AddGames(const ListOf<Node>& roots) {
    log.push_back("add games");
    for (Node* root : roots) listed.push_back(root);
}

void RecordingFileObserver::NodeInserted(Node*) { log.push_back("node inserted"); }
void RecordingFileObserver::TreeReset(Node*) { log.push_back("tree reset"); }
void RecordingFileObserver::GameInfoWillChange(Node*) { log.push_back("info will change"); }
void RecordingFileObserver::GameInfoChanged(Node*) { log.push_back("info changed"); }
void RecordingFileObserver::GameChanged(Node*) { log.push_back("game changed"); }
void RecordingFileObserver::AllGamesChanged() { log.push_back("all changed"); }

// Follows the order of the group's positions, each mapped to an index in the store; null and
// disabled files are passed over. Without a group the list stays empty.
void RecordingFileObserver::Rebuild(ProgressDialog*) {
    log.push_back("rebuild");
    listed.clear();
    if (group == nullptr) return;
    for (int position = 0; position < group->FileCount(); ++position) {
        FileInfo* file = group->store->At(group->FileIndexAt(position));
        if (file == nullptr || !file->enabled) continue;
        for (Node* root : file->games) listed.push_back(root);
    }
}

void RecordingFileObserver::RefilterAndSort() { log.push_back("refilter"); }

void RecordingFileObserver::BeginUpdate(ProgressDialog*) {
    log.push_back("begin update");
    listed.clear();
}

void RecordingFileObserver::EndUpdate(ProgressDialog* progress) {
    log.push_back("end update");
    // Rebuild clears the list again, so games that arrived during the bracket are not doubled. The
    // log shows "end update" before "rebuild".
    Rebuild(progress);
}

// Returns true only when the state flips: going from 0 to 1 or back does, going from 1 to 2 does
// not, so nested brackets report just their outer edges.
bool RecordingFileObserver::ChangeBusy(int delta) {
    bool before = busy > 0;
    busy += delta;
    return before != (busy > 0);
}
