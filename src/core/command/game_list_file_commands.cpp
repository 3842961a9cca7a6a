/*
 * Runs two commands that take a tab to other games. GoToFileCmd maps its position through the
 * table to a store index, looks for the first visible game of that file and hands the move to a
 * navigation command. GoToMatchingGamesCmd passes its request straight to the interface.
 */
#include "core/command/game_list_file_commands.h"

#include "core/base/string8.h"
#include "core/collection/file_array.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

GoToFileCmd::GoToFileCmd(GamesTab* tab, uint32_t flags, const FileArray* files, int position)
    : Command(tab, flags), m_files(files), m_position(position) {}

bool GoToFileCmd::Perform() {
    if (m_files == nullptr || m_position < 0 || m_position >= m_files->Count()) {
        String8 message("GoToFileCmd::Perform(");
        message.AppendInt(m_position);
        message.Append(")");
        ReportError(0, message.Text(), __FILE__, __LINE__);
        return true;
    }
    int fileIndex = m_files->At(m_position);
    const FileStore* store = m_tab->Files().store;
    if (store == nullptr) return false;
    // Tested before the search, so a current game further down in the file is kept instead of
    // giving way to the file's first one.
    if (store->FileIndexOfGame(m_tab->Record().CurrentNode()) == fileIndex) return true;
    GamesArray& games = m_tab->Games();
    // The loop ends at VisibleCount(), so a file whose games are all filtered out counts as having
    // none.
    for (int i = 0; i < games.VisibleCount(); ++i) {
        if (store->FileIndexOfGame(games.At(i)) != fileIndex) continue;
        GoToGameCmd go(m_tab, kWorksWithoutGame, nullptr, i, GetIntOption(kOptShowEndOfGame) != 0, false, true);
        return PerformThrough(m_interface, go);
    }
    GoToNodeCmd none(m_tab, kWorksWithoutGame, nullptr);
    return PerformThrough(m_interface, none);
}

void GoToFileCmd::GetName(String8& name) const { name.AssignText("GoToFileCmd"); }

bool GoToMatchingGamesCmd::Perform() {
    // Without an interface of its own the command uses the default one; with neither, nothing
    // opens and the answer is still true.
    UserInterface* ui = m_interface != nullptr ? m_interface : UserInterface::Default();
    if (ui != nullptr) ui->NewMatchingTab();
    return true;
}

void GoToMatchingGamesCmd::GetName(String8& name) const { name.AssignText("GoToMatchingGamesCmd"); }
