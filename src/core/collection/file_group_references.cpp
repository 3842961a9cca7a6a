// Position references ("file:2 game:15 node:0+12#2+3"), the group's files in the tab's
// settings, and the cells of a files table.

#include "core/base/hooks.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"

namespace {

// Text id shown in the name column for a file that has no path.
constexpr int kNewFileText = 3038;

// "word" then ':' then (unless rest) a number; false when the text differs.
bool ReadLabel(const String8& text, int& pos, const char* label) {
    String8 word;
    // Leaves pos just after the colon; the caller reads the number or the remaining text from
    // there. The labels must therefore be read in their written order.
    return text.ReadToken(pos, word) && word.EqualsText(label) && text.SkipPastChar(pos, ':');
}

}  // namespace

// The file number is the position in this group plus one, not the store index. `out` is cleared
// first and filled only after every check has passed, so a caller never sees half a reference.
void FileGroup::PositionReference(Node* node, String8& out) const {
    out.Clear();
    if (node == nullptr) return;
    int index = store->FileIndexOfGame(node);
    int position = index < 0 ? -1 : files.PositionOf(index);
    if (position < 0) return;
    Node* root = node->Root();
    int game = store->At(index)->games.IndexOf(root);
    // The game number is written as IndexOf returns it, counted from one; zero or less means the
    // root is not listed in the file.
    if (game <= 0) return;
    String8 path;
    node->PathText(path);
    out.Append("file:");
    out.AppendInt(position + 1);
    out.Append(" game:");
    out.AppendInt(game);
    out.Append(" node:");
    out.Append(path);
}

// Reads back what PositionReference wrote and gives null at the first part that does not fit. Both
// numbers count from one: "file:2 game:15" means files.At(1) and GetAt(14).
Node* FileGroup::FindPositionReference(const String8& text) const {
    int pos = 0;
    if (!ReadLabel(text, pos, "file")) return nullptr;
    int file = text.ToInt(pos);
    if (file < 1 || file > files.Count()) return nullptr;
    if (!ReadLabel(text, pos, "game")) return nullptr;
    int game = text.ToInt(pos);
    FileInfo* info = store->At(files.At(file - 1));
    // CountUpTo stops at the number wanted, so a long list is not counted to its end just to check
    // the range.
    if (info == nullptr || game < 1 || info->games.CountUpTo(game) < game) return nullptr;
    if (!ReadLabel(text, pos, "node")) return nullptr;
    String8 path;
    text.ReadRest(pos, path);
    Node* root = info->games.GetAt(game - 1);
    // An indexed game may still have its moves on disk. They are loaded before the path is
    // followed, since the path can lead to nodes that do not exist until then.
    if (root->HasStoredMoveCount()) root->LoadStoredMoves(false);
    return root->FromPathText(path);
}

void FileGroup::WriteSettings(XMLFileWriter& writer) const {
    String8 documents = gFileHooks != nullptr ? gFileHooks->GetDocumentsFolder() : String8();
    for (int position = 0; position < files.Count(); ++position) {
        FileInfo* file = store->At(files.At(position));
        // Files without a path cannot be found again from settings, and files that failed to load
        // are left out too.
        if (file == nullptr || file->loadFailed || file->path.IsEmpty()) continue;
        XMLElement element("file", writer);
        // Written only for a disabled file; ReadSettings takes a missing attribute as enabled.
        if (!file->enabled) writer.WriteAttribute(String8("enabled"), String8("0"));
        if (file->observers.Count() != 1) writer.WriteAttribute(String8("multiple"), String8("1"));
        String8 path = file->path;
        // Paths below the documents folder are stored relative to it, so they still fit when that
        // folder moves. With documents at "/home/docs", "/home/docs/a.sgf" is written as
        // "^/a.sgf".
        if (!documents.IsEmpty() && path.StartsWith(documents.Text(), true)) {
            path.Delete(0, documents.Length());
            path.Insert(0, "^");
        }
        writer.WriteText(path);
    }
}

// Takes in one path per call and adds it to the group without loading its games here.
void FileGroup::ReadSettings(XMLReader& reader) {
    bool enabled = reader.GetAttributeBool("enabled", true);
    while (reader.NextChild("file")) {
    }
    String8 path = reader.GetText();
    if (path.IsEmpty()) return;
    // Undoes the shortening in WriteSettings: the mark is dropped and the rest is put behind the
    // present documents folder.
    if (path[0] == '^' && gFileHooks != nullptr) {
        String8 full = gFileHooks->GetDocumentsFolder();
        full.AppendChars(path.Text() + 1, path.Length() - 1);
        path = full;
    }
    // An open file of that path is taken whether or not the settings say another tab
    // shows it: a second record of one path would be saved over the first.
    int index = store->IndexOfPath(path);
    if (index < 0) index = store->Add(path, true);
    // Set before the membership test, so a file that is already in the group takes over the flag
    // as well. The record is shared through the store, so other groups holding the file see the
    // change too.
    store->At(index)->SetEnabled(enabled);
    if (files.Contains(index)) return;
    Join(index, nullptr, false);
}

// False means there is no such cell: a bad position, no file record or an unknown column. True
// with an empty text is a valid cell, for example the mark of an unmodified file.
bool FileGroup::CellText(int position, int columnId, String8& out) const {
    out.Clear();
    if (position < 0 || position >= files.Count()) return false;
    FileInfo* file = store->At(files.At(position));
    if (file == nullptr) return false;
    switch (columnId) {
        case 172:
            if (file->path.IsEmpty()) {
                out.Append("<");
                out.Append(GetLangText(kNewFileText));
                out.Append(">");
            } else {
                file->GetFileName(out);
            }
            return true;
        case 173:
            out = file->path;
            return true;
        case 174:
            if (file->modified) out.Append("*");
            return true;
        case 175:
            if (file->loaded) {
                out.AppendInt(file->games.Count());
            } else {
                // Until the file is loaded its number of games is unknown, and a zero would read
                // as an empty file.
                out.AppendChar('?');
            }
            return true;
        case 176:
            if (file->collection) out.Append("*");
            return true;
        default:
            return false;
    }
}
