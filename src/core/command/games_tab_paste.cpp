/*
 * Connects the clipboard paste to a games tab: the paste routine asks the target about files and
 * games and hands the pasted roots back through it, while the target forwards to the tab's file
 * group and the store. File indexes here are positions in the store, not in the tab's own list,
 * and -1 means there is no such file.
 */
#include "core/command/games_tab_paste.h"

#include <memory>

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/command_factory.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/replay_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

GamesTabPasteTarget::GamesTabPasteTarget(GamesTab& tab) : m_tab(tab), m_store(tab.Files().store) {}

bool GamesTabPasteTarget::SavesFileList() { return m_tab.SavesFileList(false); }

const GamesArray& GamesTabPasteTarget::Games() { return m_tab.Games(); }

int GamesTabPasteTarget::FileCount() { return m_tab.Files().FileCount(); }

int GamesTabPasteTarget::CurrentGameFileIndex() {
    Node* current = m_tab.Record().CurrentNode();
    return current != nullptr ? m_store->FileIndexOfGame(current) : -1;
}

// Translates the tab's first file, entry 0 of its own list, into its store index.
int GamesTabPasteTarget::FirstFileIndex() { return FileCount() > 0 ? m_tab.Files().FileIndexAt(0) : -1; }

int GamesTabPasteTarget::IndexOfPath(const String8& path) { return m_store->IndexOfPath(path); }

void GamesTabPasteTarget::SetFileGames(const ListOf<Node>& roots, int fileIndex) {
    m_tab.Files().SetFileGames(roots, fileIndex);
}

// Passing -1 as the file index asks for a new file instead of an existing one.
int GamesTabPasteTarget::AddGamesToNewFile(const ListOf<Node>& roots) {
    return m_tab.Files().AddGamesToFile(roots, -1, nullptr);
}

// False both for an index the store has no file for and for a file without a path yet.
bool GamesTabPasteTarget::FileHasPath(int fileIndex) {
    const FileInfo* file = m_store->At(fileIndex);
    return file != nullptr && !file->path.IsEmpty();
}

bool GamesTabPasteTarget::SaveFileAs(int fileIndex, const String8& path) {
    FileInfo* file = m_store->At(fileIndex);
    return file != nullptr && file->SaveAs(path, nullptr);
}

// Does nothing if the game isn't in the tab's list. The move to the game comes before the switch
// to replaying, so that the mode starts on the pasted game.
void GamesTabPasteTarget::ShowPastedGame(Node* first) {
    const int index = m_tab.Games().IndexOf(first, false, -1);
    if (index < 0) return;
    UserInterface* ui = m_tab.Interface();
    GoToGameCmd goTo(&m_tab, kWorksWithoutGame, &m_tab.Games(), index, GetIntOption(kOptShowEndOfGame) != 0, false,
                     true);
    PerformThrough(ui, goTo);
    GameModeCmd replay(&m_tab, kAsksChecked, kModeReplaying);
    PerformThrough(ui, replay);
}

int PasteGamesIntoTab(GamesTab& tab) {
    GamesTabPasteTarget target(tab);
    Node* first = nullptr;
    const int added = PasteGamesFromClipboard(target, &first);
    // The file that took the games is modified unless it was just saved under a new
    // name; the document must know, or closing it would drop the pasted games unasked.
    if (added > 0 && tab.IsDirty()) tab.SetDirty(true);
    return added;
}
