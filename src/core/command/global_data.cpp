/*
 * Keeps the tabs that are shared between documents in three owning slots, creates tabs by type,
 * and tells observers when tabs come and go. Add fills a slot according to the tab's type; Remove
 * empties the slot when it finds the tab there, and otherwise tells the observers and, where the
 * tab keeps its position, saves that before deleting it. Observers enter the list in their
 * constructor and leave it in their destructor through the stored registry pointer, so a registry
 * has to outlive its observers.
 */
#include "core/command/global_data.h"

#include "core/command/games_tab.h"
#include "core/command/special_games_tabs.h"
#include "core/tree/node.h"

GameTabsObserver::GameTabsObserver(GameTabs* registry) : m_registry(registry) {
    if (m_registry != nullptr) m_registry->AddObserver(this);
}

GameTabsObserver::~GameTabsObserver() {
    if (m_registry != nullptr) m_registry->RemoveObserver(this);
}

namespace {

bool IsProblemsType(int type) { return type == kTabProblems || type == kTabTutorial; }

}  // namespace

GameTabs::~GameTabs() {
    delete m_problemsTab;
    delete m_matchingTab;
    delete m_libraryTab;
}

int GameTabs::Add(GamesTab* tab) {
    if (tab == nullptr) return -1;
    int type = tab->TabType();
    if (IsProblemsType(type)) {
        // A further problems tab is not stored: it stays with its caller, and Remove treats it as
        // an unregistered tab.
        if (m_problemsTab == nullptr) m_problemsTab = tab;
    } else if (type == kTabLibrary || type == kTabMatching) {
        GamesTab*& slot = type == kTabLibrary ? m_libraryTab : m_matchingTab;
        // A registered tab that a document shows stays; the new one is its caller's.
        if (slot != nullptr && slot != tab && slot->Document() != nullptr) return -1;
        // Adding the registered tab again must not delete it, or the slot would point to a freed
        // object.
        if (slot != tab) delete slot;
        slot = tab;
    }
    return -1;
}

bool GameTabs::Remove(GamesTab* tab) {
    if (tab == nullptr) return false;
    for (GamesTab** slot : {&m_problemsTab, &m_libraryTab, &m_matchingTab}) {
        if (*slot == tab) {
            *slot = nullptr;
            delete tab;
            return true;
        }
    }
    // A tab of its document alone. A copy of the observer list: an observer may leave.
    ListOf<GameTabsObserver> observers(m_observers);
    for (GameTabsObserver* observer : observers) observer->TabRemoved(tab);
    if (tab->KeepsPosition()) {
        GameRecord& record = tab->Record();
        // Runs before CurrentNode is read, so the check and the remembered node use the position
        // left after deselecting.
        record.SelectNode(nullptr, true, -1);
        Node* current = record.CurrentNode();
        // A game in playing mode that has moves after the current node is put into replaying mode
        // before the node is remembered; problem and tutorial tabs keep their mode.
        if (current != nullptr && tab->ContestMode() == kModePlaying && current->FirstSon() != nullptr &&
            !IsProblemsType(tab->TabType())) {
            tab->SetContestMode(kModeReplaying, false);
        }
        tab->RememberCurrentNode();
    }
    delete tab;
    return true;
}

GamesTab* GameTabs::TabOfType(int type) const {
    switch (type) {
        case kTabProblems: return m_problemsTab;
        case kTabLibrary: return m_libraryTab;
        case kTabMatching: return m_matchingTab;
        default: return nullptr;
    }
}

void GameTabs::SpecialTabs(ListOf<GamesTab>& tabs) const {
    tabs.Clear();
    if (m_problemsTab != nullptr) tabs.Append(m_problemsTab);
    if (m_libraryTab != nullptr) tabs.Append(m_libraryTab);
    if (m_matchingTab != nullptr) tabs.Append(m_matchingTab);
}

void GameTabs::NotifyTabAdded(int key, Frame* frame) {
    ListOf<GameTabsObserver> observers(m_observers);
    for (GameTabsObserver* observer : observers) observer->TabAdded(key, frame);
}

GamesTab* GameTabs::CreateTab(int type) {
    switch (type) {
        case kTabServer:
        case kTabTourney: return nullptr;
        case kTabProblems:
        case kTabTutorial:
        case kTabLumerix:
        case kTabMyProblems:
        case kTabUnnamed: return new ProblemGamesTab(type);
        case kTabLibrary: return new LibraryGamesTab();
        case kTabMatching: return new MatchingGamesTab();
        default: return new GamesTab(type, true);
    }
}

void GameTabs::AddObserver(GameTabsObserver* observer) {
    // An observer listed twice would hear each event twice.
    if (!m_observers.Contains(observer)) m_observers.Append(observer);
}

void GameTabs::RemoveObserver(GameTabsObserver* observer) { m_observers.Remove(observer); }

KvGlobalData::KvGlobalData() = default;

KvGlobalData::~KvGlobalData() = default;
