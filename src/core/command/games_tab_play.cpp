// The games tab's knowledge of who plays a game and which games are finished or solved.

#include "core/base/list.h"
#include "core/command/games_tab.h"
#include "core/engine/player_levels.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

bool GamesTab::IsProgramPlayer(int color) {
    Node* current = m_record->CurrentNode();
    if (current == nullptr || (color != 1 && color != 2)) return false;
    Node* root = current->Root();
    if ((root->PlayerColorMatching("Kovaldi") & color) != 0) return true;
    String8 name;
    root->GetText(color == 1 ? kIdPB : kIdPW, name);
    return !name.IsEmpty() && FindGTPEngine(name) >= 0;
}

void GamesTab::NoteFinishedGame(Node* root) { m_lastFinishedGame = root; }

void GamesTab::RecordFinishedGame(Node* root) {
    if (root == nullptr || root == m_lastFinishedGame) return;
    double score = 0;
    bool byResignation = false;
    int winner = root->AsRoot()->Winner(score, byResignation);
    if (winner != 1 && winner != 2) return;
    NoteFinishedGame(root);
    if (GetIntOption(kOptAutoNewGame) == 0) return;
    int programColor = root->ProgramPlayerColor();
    String8 user;
    root->GetText(programColor == 2 ? kIdPB : kIdPW, user);
    String8 levels;
    GetPlayerLevels(levels);
    int record = FindPlayerLevelRecord(levels, user);
    if (record < 0) return;
    UpdatePlayerLevel(levels, record, root->BoardSize(), winner != programColor);
    SetStringOption(kOptPlayers, levels);
}

void GamesTab::UnsolvedGameIndices(List& out) const {
    out.Clear();
    for (int i = 0; i < m_games.VisibleCount(); ++i) {
        Node* entry = m_games.At(i);
        if (entry != nullptr && !entry->Root()->HasProperty(kIdCH)) out.Append(i);
    }
}

void GamesTab::DeleteGames(const List& indices) { m_games.RemoveList(indices, false, false); }
