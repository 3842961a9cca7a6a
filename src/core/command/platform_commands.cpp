#include "core/command/platform_commands.h"

#include "core/base/string8.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"

bool FileRevertCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameRecord& record = m_tab->Record();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    FileGroup& files = m_tab->Files();
    // The reference is text: it outlives the nodes the reload frees.
    String8 reference;
    files.PositionReference(current, reference);
    const int index = files.store->FileIndexOfGame(current);
    if (index < 0) return false;
    record.SelectNode(nullptr, true, -1);
    if (!files.RevertFile(index, nullptr)) {
        // The games were kept: so is the place in them.
        record.SelectNode(current, true, -1);
        return false;
    }
    GoToNodeCmd show(m_tab, kWorksWithoutGame, files.FindPositionReference(reference));
    PerformThrough(m_interface, show);
    m_tab->SetDirty(false);
    return true;
}

void FileRevertCmd::GetName(String8& name) const { name.AssignText("FileRevertCmd"); }
