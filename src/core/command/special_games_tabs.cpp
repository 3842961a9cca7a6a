#include "core/command/special_games_tabs.h"

#include "core/tree/node.h"

LibraryGamesTab::LibraryGamesTab() : GamesTab(kTabLibrary, true) {}

MatchingGamesTab::MatchingGamesTab() : GamesTab(kTabMatching, false) { m_games.SetMatchingList(true); }

ProblemGamesTab::ProblemGamesTab(int tabType) : GamesTab(tabType, true) {
    // Solve mode from the start.
    m_markupStyle = 2;
    m_record->markupStyle = 2;
    m_contestMode = kModePlaying;
    m_record->SetContestMode(kModePlaying);
    m_record->SetWatermark(false);
}

ProblemGamesTab::~ProblemGamesTab() { ClearHistory(); }

void ProblemGamesTab::GameRemoving() {
    GamesTab::GameRemoving();
    ClearHistory();
}

void ProblemGamesTab::UpdateGamesList() {
    ClearHistory();
    GamesTab::UpdateGamesList();
}

void ProblemGamesTab::SetSolving(bool on) {
    if (on == m_solving) return;
    m_solving = on;
    if (on) {
        SaveMarkupForSolving();
    } else {
        m_markupStyle = m_savedMarkup;
        m_record->markupStyle = m_savedMarkup;
    }
}

void ProblemGamesTab::PushHistory(Node* root) {
    if (m_tabType != kTabProblems && m_tabType != kTabUnnamed) return;
    m_back.Prepend(root);
}

Node* ProblemGamesTab::PopHistory() {
    if (m_back.Count() < 2) return nullptr;
    Node* left = m_back.PopFront();
    if (m_forward.IsEmpty() || m_forward.Head() != left) m_forward.Prepend(left);
    return m_back.Head();
}

Node* ProblemGamesTab::PopForward() {
    if (m_forward.IsEmpty()) return nullptr;
    Node* next = m_forward.PopFront();
    PushHistory(next);
    return next;
}

void ProblemGamesTab::ClearHistory() {
    m_back.Clear();
    m_forward.Clear();
}
