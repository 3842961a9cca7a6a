// Adding a folder's game files to a group, and naming the games that have no name.

#include "core/base/hooks.h"
#include "core/base/progress_dialog.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_info_observer.h"
#include "core/collection/file_store.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_ordering.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Text ids for the two phases of AddPaths: counting the files, then adding them.
constexpr int kCountingTitle = 3035;
constexpr int kAddingTitle = 3036;
// The adding phase asks about cancelling after files 64, 128 and so on; the counting phase asks at
// every file.
constexpr int kCancelAskInterval = 64;
constexpr const char* kGameFileEndings[] = {".sgf", ".ugi", ".ugf", ".kvc", ".go", ".mgt", ".prb", ".ngf"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The name filter looks at the last path component alone, so a folder whose name holds the text
// does not let its files through.
bool Accepted(const String8& path, bool filterByName, const String8& nameText) {
    String8 name;
    path.GetLastPathComponent(name);
    if (!IsGameFileName(name)) return false;
    return !filterByName || name.Contains(nameText.Text(), false);
}

// Cuts at the last dot: "a.b.sgf" gives "a.b", a name without a dot stays whole, and ".sgf" gives
// an empty name.
void NameWithoutExtension(const String8& fileName, String8& out) {
    out = fileName;
    int dot = out.FindLastChar('.');
    if (dot >= 0) out.Truncate(dot);
}

}  // namespace

bool IsGameFileName(const String8& name) {
    for (const char* ending : kGameFileEndings)
        if (name.EndsWith(ending, false)) return true;
    // Besides the known endings, a name starting with "lv" in either case and then a digit is
    // taken whatever follows, as in "LV3" or "lv12.txt". The length test comes first because three
    // characters are read.
    return name.Length() >= 3 && (name[0] == 'l' || name[0] == 'L') && (name[1] == 'v' || name[1] == 'V') &&
           IsDigit(name[2]);
}

// Letters come out last one first, so they are collected in a buffer and appended backwards.
// Taking 1 off n before the division makes z a digit of its own: 28 gives k = 27, letter b, then n
// = 1, letter a, so "ab". A count of zero or less appends nothing. Sixteen places are ample, as a
// 32-bit int needs at most seven letters.
void AppendDateLetters(String8& out, int n) {
    if (n <= 0) return;
    char letters[16];
    int count = 0;
    for (;;) {
        int k = n - 1;
        letters[count++] = char('a' + k % 26);
        if (k <= 25) break;
        n = k / 26;
    }
    while (count > 0) out.AppendChar(letters[--count]);
}

void FileGroup::AddPaths(const String8& folder, bool filterByName, const String8& nameText, ProgressDialog* progress,
                         List& added) {
    // Without file hooks there is no way to walk a folder: the group and `added` stay as they were
    // and no bracket is opened.
    if (gFileHooks == nullptr) return;
    // Asked once before the walk: when no path in the store starts with the folder, the lookup by
    // path can be skipped for every file found.
    bool checkExisting = store->AnyPathStartsWith(folder);
    // The bracket stays open to the end of the method, so the joins and the LoadAll below fall
    // into one update.
    UpdateScope bracket(*this, progress);
    String8 path;
    int found = 0;
    if (progress != nullptr) {
        String8 title = GetLangText(kCountingTitle);
        title.Append(": ");
        title.Append(folder);
        progress->SetTitle(title);
    }
    // The first walk only counts, to give the progress dialog a total. Both walks must use the
    // same Accepted test, or the total would not fit the files handled later.
    gFileHooks->BeginFolderEnumeration(folder);
    while (gFileHooks->NextFile(path)) {
        if (progress != nullptr) {
            if (progress->IsCancelled()) break;
            progress->filesDone = found;
        }
        if (!Accepted(path, filterByName, nameText)) continue;
        ++found;
        if (progress != nullptr) {
            progress->filesDone = found;
            progress->StepIfDue();
        }
    }
    if (progress != nullptr) {
        progress->Reset();
        progress->filesTotal = progress->gamesTotal = progress->filesDone = progress->gamesDone = 0;
        progress->duplicates = 0;
        progress->filesTotal = found;
        progress->SetTitle(GetLangText(kAddingTitle));
    }
    int processed = 0;
    gFileHooks->BeginFolderEnumeration(folder);
    while (gFileHooks->NextFile(path)) {
        if (!Accepted(path, filterByName, nameText)) continue;
        // A path the store already has keeps its record; a second record for the same path must
        // not arise.
        int index = checkExisting ? store->IndexOfPath(path) : -1;
        if (index < 0) index = store->Add(path, true);
        store->At(index)->fromFolder = true;
        // `added` gets only files that are new to this group. A file that was already a member is
        // still counted as processed, which keeps filesDone in step with the total.
        if (!files.Contains(index)) {
            Join(index, progress, false);
            added.Append(index);
        }
        ++processed;
        if (progress != nullptr) {
            progress->filesDone = processed;
            progress->StepIfDue();
            if (processed % kCancelAskInterval == 0 && progress->IsCancelled()) break;
        }
    }
    // The group may now hold files whose games are not read yet, so the flag is dropped before
    // LoadAll gets the list of new files.
    allLoaded = false;
    LoadAll(progress, &added);
}

void FileGroup::NameUnnamedGames(int index, const String8& fileName, bool multiple) {
    FileInfo* file = store->At(index);
    if (file == nullptr) return;
    String8 prefix;
    if (GetIntOption(kOptOpenFolderAddPrefix) != 0) CopyStringOption(kOptOpenFolderPrefix, prefix);
    String8 bareName;
    NameWithoutExtension(fileName, bareName);
    String8 name;
    if (!multiple) {
        // An empty file has no head game to name.
        if (file->games.CountUpTo(1) != 1) return;
        Node* root = file->games.Head();
        root->GetText(kIdGN, name);
        // A name the game already has is kept, so naming a file twice changes nothing the second
        // time.
        if (!name.IsBlank()) return;
        name = prefix;
        name.Append(bareName);
        root->SetText(kIdGN, name);
        return;
    }
    String8 date;
    for (Node* root : file->games) {
        root->GetText(kIdGN, name);
        if (!name.IsBlank()) continue;
        // Ten characters is the length of a full date such as 2023-04-05; a shorter one, for
        // example a bare year, falls through to the file name.
        if (NormalizeDateText(root, date) && date.Length() == 10) {
            // The count is taken only for games that get a date name. With a count of 2 and no
            // prefix the name becomes "2023-04-05b".
            int n = store->CountGameDate(date);
            name = prefix;
            name.Append(date);
            AppendDateLetters(name, n);
        } else if (!fileName.IsEmpty()) {
            name = prefix;
            name.Append(bareName);
        } else {
            // With neither a full date nor a file name to go by, the game stays unnamed.
            continue;
        }
        root->SetText(kIdGN, name);
    }
}

void FileGroup::NameAllFiles() {
    store->ResetDateTable();
    String8 date;
    String8 name;
    // First every dated game without a name is counted, so that the letters of a date
    // run across all files; then every file is named.
    for (int position = 0; position < files.Count(); ++position) {
        FileInfo* file = store->At(files.At(position));
        if (file == nullptr) continue;
        for (Node* root : file->games) {
            root->GetText(kIdGN, name);
            if (name.IsBlank() && NormalizeDateText(root, date) && date.Length() == 10) store->CountGameDate(date);
        }
    }
    for (int position = 0; position < files.Count(); ++position) {
        FileInfo* file = store->At(files.At(position));
        if (file == nullptr) continue;
        String8 fileName;
        file->GetFileName(fileName);
        NameUnnamedGames(files.At(position), fileName, true);
    }
}
