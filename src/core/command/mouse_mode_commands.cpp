/*
 * Switches the tab's mouse mode and brings the current node into line with it. Perform sets the
 * mode first, then works out scoring for the dead-stones mode or removes DS for modes 11 and 12,
 * and last moves the tab to the editing contest mode for the tools that edit there. Changes to the
 * node's properties are made inside a GameInfoChangeScope.
 */
#include "core/command/mouse_mode_commands.h"

#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kModeDeadStones = 10;

// Covers the setup, label and marker modes. The area modes 10 to 14 and 18, and mode 17, leave the
// contest mode as it is.
bool EditsInEditingMode(int mode) {
    return (mode >= 2 && mode <= 9) || mode == 15 || mode == 16;
}

}  // namespace

SetMouseModeCmd::SetMouseModeCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), mode(mode) {}

bool SetMouseModeCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameContest& record = m_tab->Record();
    if (m_tab->MouseMode() == mode) {
        m_tab->SetToPlay(record.ToPlay());
        return true;
    }
    m_tab->SetMouseMode(mode);
    Node* node = record.CurrentNode();
    // Territory already on the node is kept: scoring runs only when neither TB nor TW is there.
    if (node != nullptr && mode == kModeDeadStones && !node->HasProperty(kIdTB) && !node->HasProperty(kIdTW)) {
        GameInfoChangeScope scope(node);
        record.UpdateScoringAt(true, false);
        int score = 0;
        bool fromTerritory = false;
        if (record.ScoreFromTerritory(false, score, fromTerritory)) node->SetInt(kIdV, score);
        if (node->HasProperty(kIdTB) || node->HasProperty(kIdTW) || node->HasProperty(kIdDS)) m_tab->SetDirty(true);
    }
    if (node != nullptr && (mode == 11 || mode == 12)) {
        bool removed = false;
        {
            GameInfoChangeScope scope(node);
            removed = node->RemovePropertyId(kIdDS);
        }
        if (removed) m_tab->SetDirty(true);
    }
    // A game against the computer stays in play: marks and labels change neither the
    // position nor the turn, and in the editing mode the engine would never be asked
    // while its clock ran.
    if (EditsInEditingMode(mode) && !record.ComputerGameRunning()) m_tab->SetContestMode(kModeEditing, false);
    return true;
}

bool SetMouseModeCmd::IsEnabled() {
    if (m_tab == nullptr || !IsSetupMouseMode(mode)) return true;
    // Setup mode 2 asks about colour 1, setup mode 3 about colour 2.
    return !m_tab->Record().ComputerHoldsColorInGameShown(MouseModeStoneColor(mode));
}

bool SetMouseModeCmd::ChangesGameInPlay() const { return IsSetupMouseMode(mode); }

bool SetMouseModeCmd::IsChecked() { return m_tab != nullptr && m_tab->MouseMode() == mode; }

void SetMouseModeCmd::GetName(String8& name) const { name.AssignText("SetMouseModeCmd"); }
