/*
 * Turns SGF text into games of a PasteTarget. PasteGamesFromClipboard hands its text to
 * PasteSgfText, which reads it into a list of roots; AddPastedGames then names the roots and gives
 * them to an existing file or to a new one saved under a path reserved on disk. The returned count
 * also settles ownership: after 0 from AddPastedGames the roots are still the caller's to free,
 * after any other count they belong to the target.
 */
#include "core/record/pasted_games.h"

#include <cerrno>
#include <cstdio>
#include <exception>

#include "core/base/hooks.h"
#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/record/unique_game_name.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kMaxNameAttempts = 9999;

// In UTF-8 the bytes after the first one of a character have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

// The name as a file name of at most 200 bytes, never cut inside a character.
void SafePastedName(const String8& gameName, String8& name) {
    name = gameName;
    name.MakeFileNameSafe();
    if (name.Length() > kMaxPastedNameBytes) {
        // Looks at the first byte to be dropped and steps back to the start of its character. If a
        // three-byte character fills bytes 199 to 201, the cut moves from 200 to 199 and the whole
        // character goes.
        int cut = kMaxPastedNameBytes;
        while (cut > 0 && IsContinuationByte(name[cut])) --cut;
        name.Truncate(cut);
        name.MakeFileNameSafe();  // a cut can leave only dots
    }
}

void FreeRoots(ListOf<Node>& roots) {
    for (Node* root : roots) root->DeleteGameTree();
    roots.Clear();
}

}  // namespace

PasteTarget::~PasteTarget() = default;

bool CreatePastedGamesFile(const String8& folder, const String8& gameName, PasteTarget* target, String8& path) {
    String8 name;
    SafePastedName(gameName, name);
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        String8 file = name;
        if (attempt > 1) {
            file.AppendChar('-');
            file.AppendInt(attempt);
        }
        // The added dot gives ReplaceExtension an empty extension to replace, so "Game 1.5"
        // becomes "Game 1.5.sgf" and keeps its ".5".
        file.AppendChar('.');
        file.ReplaceExtension(String8("sgf"));
        path = folder;
        path.AppendPathComponent(file);
        // The store may hold a path that has no file on disk yet, which the exclusive open below
        // would not notice.
        if (target != nullptr && target->IndexOfPath(path) >= 0) continue;
        errno = 0;
        // With "x" the open fails if the file exists, so testing and creating are one step and no
        // existing file is emptied.
        std::FILE* created = std::fopen(path.Text(), "wbx");
        if (created != nullptr) {
            std::fclose(created);
            return true;
        }
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the search.
        if (errno != EEXIST) break;
    }
    path.Clear();
    return false;
}

void DropBookFigureMark(const ListOf<Node>& roots) {
    String8 application;
    for (Node* root : roots) {
        if (root->GetText(kIdAP, application) && application.StartsWith("Lumerix", true)) root->RemovePropertyId(kIdFG);
    }
}

int AddPastedGames(const ListOf<Node>& roots, PasteTarget& target, Node** firstRoot) {
    if (firstRoot != nullptr) *firstRoot = nullptr;
    if (roots.IsEmpty() || target.SavesFileList()) return 0;
    int fileIndex = target.FileCount() > 0 ? target.CurrentGameFileIndex() : -1;

    // Naming comes before the choice of a file, because a new file takes its name from the first
    // root's GN.
    UniqueGameNamer namer(target.Games());
    for (Node* root : roots) namer.Name(root);
    Node* first = roots.Head();

    if (fileIndex >= 0) {
        target.SetFileGames(roots, fileIndex);
    } else {
        String8 gameName, path;
        first->GetText(kIdGN, gameName);
        String8 folder = gFileHooks != nullptr ? gFileHooks->GetDocumentsFolder() : String8();
        String8 plainPath = folder;
        String8 plainName;
        SafePastedName(gameName, plainName);
        plainName.AppendChar('.');
        plainName.ReplaceExtension(String8("sgf"));
        plainPath.AppendPathComponent(plainName);
        if (target.FileCount() > 0 && target.IndexOfPath(plainPath) >= 0) {
            fileIndex = target.FirstFileIndex();
            target.SetFileGames(roots, fileIndex);
        } else {
            // A new file in the documents folder: the pasted name never replaces a file.
            if (!CreatePastedGamesFile(folder, gameName, &target, path)) return 0;
            fileIndex = target.AddGamesToNewFile(roots);
            if (fileIndex < 0) {
                // The file was created only to reserve its name, so it is removed when the roots
                // are not taken.
                std::remove(path.Text());
                return 0;
            }
            // If saving fails, the empty file goes but the games stay in the target and are
            // counted as added.
            if (target.FileHasPath(fileIndex) || !target.SaveFileAs(fileIndex, path)) std::remove(path.Text());
        }
    }
    if (fileIndex < 0) return 0;
    const int count = roots.Count();
    if (firstRoot != nullptr) {
        *firstRoot = first;
        target.ShowPastedGame(first);
    }
    return count;
}

int PasteSgfText(const String8& text, PasteTarget& target, Node** firstRoot) {
    if (firstRoot != nullptr) *firstRoot = nullptr;
    ListOf<Node> games;
    String8 prefix;
    try {
        RecordStream stream(text.Text());
        ReadGames(stream, games, &prefix, true, nullptr);
        stream.Close();
    } catch (...) {
        // Games read before the failure are already in the list and must be freed.
        FreeRoots(games);
        return 0;
    }
    int count = 0;
    // Other text before the first game means this is no pasted record: the count stays 0 and the
    // games are freed below.
    if (prefix.IsWhiteSpace()) {
        try {
            DropBookFigureMark(games);
            count = AddPastedGames(games, target, firstRoot);
        } catch (...) {
            // The target may hold some of the games already: they are not freed here.
            return 0;
        }
    }
    if (count == 0) FreeRoots(games);
    return count;
}

int PasteGamesFromClipboard(PasteTarget& target, Node** firstRoot) {
    if (firstRoot != nullptr) *firstRoot = nullptr;
    String8 text;
    if (gUIHooks == nullptr || !gUIHooks->GetClipboardText(text)) return 0;
    return PasteSgfText(text, target, firstRoot);
}
