/*
 * Hands a chosen colour, or the opposite of the record's, to the tab's SetToPlay.
 */
#include "core/command/set_to_play_command.h"

#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"

SetToPlayCmd::SetToPlayCmd(GamesTab* tab, uint32_t flags, int color) : Command(tab, flags), color(color) {}

bool SetToPlayCmd::Perform() {
    // Only 1 and 2 reach the tab; another colour fails and changes nothing.
    if (m_tab == nullptr || (color != 1 && color != 2)) return false;
    m_tab->SetToPlay(color);
    return true;
}

bool SetToPlayCmd::IsChecked() { return m_tab != nullptr && m_tab->Record().ToPlay() == color; }

bool SetToPlayCmd::ChangesGameInPlay() const { return m_tab != nullptr && m_tab->Record().ToPlay() != color; }

void SetToPlayCmd::GetName(String8& name) const { name.AssignText("SetToPlayCmd"); }

OpponentToPlayCmd::OpponentToPlayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

bool OpponentToPlayCmd::Perform() {
    if (m_tab == nullptr) return false;
    // XOR with 3 swaps the colours: 1 ^ 3 is 2 and 2 ^ 3 is 1.
    m_tab->SetToPlay(m_tab->Record().ToPlay() ^ 3);
    return true;
}

void OpponentToPlayCmd::GetName(String8& name) const { name.AssignText("OpponentToPlayCmd"); }
