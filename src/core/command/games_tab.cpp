#include "core/command/games_tab.h"

#include "core/command/user_interface.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

GamesTab::GamesTab(int tabType, bool keepsPosition)
    : m_interface(UserInterface::Default()),
      m_board(GoBoardParam()),
      m_tabType(tabType),
      m_keepsPosition(keepsPosition),
      m_markerMode(GetIntOption(kOptMarkBoardMode) != 0 ? GetIntOption(kOptMarkBoardMode) : 5),
      m_areaMode(GetIntOption(kOptMarkTerrMode) != 0 ? GetIntOption(kOptMarkTerrMode) : 12),
      m_record(std::make_unique<GameRecord>(&m_board, &m_games)) {}

GamesTab::~GamesTab() = default;

void GamesTab::UpdateGamesList() { m_games.ApplyFilter(); }

bool GamesTab::IsSolving() const { return false; }

void GamesTab::SetSolving(bool) {}

void GamesTab::OpenDefaultFiles() {}

bool GamesTab::SetFilterFromText(const String8&) { return false; }

void GamesTab::TranslateFilterNames(int) {}

bool GamesTab::OpenFilesAndPosition(bool) { return true; }

void GamesTab::LoadStoredMoves(bool) {}

void GamesTab::KeepCurrentGameVisible() {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return;
    if (m_games.IndexOf(current, false, m_record->GameIndex()) >= 0) return;
    if (m_games.VisibleCount() > 0) {
        m_record->SelectNode(m_games.At(0), true, 0);
    } else {
        m_record->SelectNode(nullptr, true, -1);
    }
}

void GamesTab::RememberCurrentNode() { m_rememberedNode = m_record->CurrentNode(); }

int GamesTab::SetContestMode(int mode, bool) {
    m_contestMode = mode;
    if (m_tabType == kTabProblems || m_tabType == kTabTutorial) {
        if (mode == kModeReplaying) SetSolving(false);
        if (mode == kModePlaying) SetSolving(true);
    }
    return mode;
}

int GamesTab::MouseMode() const {
    if (m_mouseMode == 0 || m_mouseMode == 1) return m_record->ToPlay() == 1 ? 0 : 1;
    return m_mouseMode;
}
