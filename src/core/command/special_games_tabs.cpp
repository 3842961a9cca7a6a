/*
 * Sets up the library, matching and problem tabs: the files they open, their default filters and,
 * for problems, solve mode and a history. A default file goes from a resource number to a path,
 * then to an index in the file store, which the tab's file group takes in. The history is two
 * lists of roots, m_back with the latest visit at its head and m_forward with those left by going
 * back. Closing the files, removing a game or updating the games list empties both.
 */
#include "core/command/special_games_tabs.h"

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/command/games_tab_observer.h"
#include "core/command/problem_rules.h"
#include "core/command/user_interface.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

KvGameFilterCond* Cond(int field, int op, const char* value) { return new KvGameFilterCond(field, op, String8(value)); }

// A default filter named by a language text, active, on the tab's games.
void AddFilter(OwnerListOf<KvGameFilter>& filters, GamesArray* games, int textId, KvGameFilterBase* tree) {
    auto* filter = new KvGameFilter(games);
    filter->SetName(GetLangText(textId));
    filter->SetRoot(tree);
    filter->SetActive(true);
    filters.Append(filter);
}

KvGameFilterBase* And(KvGameFilterBase* a, KvGameFilterBase* b) {
    auto* both = new KvGameFilterComb(false);
    both->Add(a);
    both->Add(b);
    return both;
}

// Finds or adds the resource file of the number; -1 when there is none. found tells
// whether the store held the path before.
int ResourceFile(GamesTab& tab, int number, bool& found) {
    found = false;
    UserInterface* ui = tab.Interface();
    String8 path;
    if (ui == nullptr || !ui->ResourceFilePath(number, path)) return -1;
    FileStore* store = tab.Files().store;
    int index = store->FindOrAdd(path, true, found);
    // An index is returned only if the store has an entry there, which lets callers use At(index)
    // without a check of their own.
    return store->At(index) != nullptr ? index : -1;
}

}  // namespace

LibraryGamesTab::LibraryGamesTab() : GamesTab(kTabLibrary, true) {
    // Each game once, even when the library's files repeat one.
    m_gameGroup->SetDuplicateMode(GameGroup::kDuplicatesDiscard, nullptr);
}

void LibraryGamesTab::OpenDefaultFiles() {
    bool found = false;
    // found is ignored here: unlike a problem tab, the library opens its collection even when the
    // store already held the path.
    int index = ResourceFile(*this, kResourceLibrary, found);
    if (index < 0) return;
    m_fileGroup->store->At(index)->enabled = true;
    m_fileGroup->AddFileIndex(index, nullptr, false, true);
}

void LibraryGamesTab::AddDefaultFilters() {
    // The library's files are fixed, and so are its filters.
    m_namedFilters.Clear();
    GamesArray* games = &Games();
    AddFilter(m_namedFilters, games, 3023, Cond(kIdKM, kFilterAtLeast, "4.5"));
    AddFilter(m_namedFilters, games, 3024, Cond(kIdHA, kFilterAtLeast, "2"));
    AddFilter(m_namedFilters, games, 3025, Cond(kIdDT, kFilterAtLeast, "2006"));
    AddFilter(m_namedFilters, games, 3027, Cond(kIdRE, kFilterContains, "+0.5"));
    // Both conditions must hold: a result such as "B+R" or "W+Resign", which contains "+R", and at
    // most 100 moves.
    AddFilter(m_namedFilters, games, 3028,
              And(Cond(kIdRE, kFilterContains, "+R"), Cond(kIdNM, kFilterAtMost, "100")));
    AddFilter(m_namedFilters, games, 3026,
              And(Cond(kFilterFieldPlayer, kFilterContains, "Cho Chikun"), Cond(kIdEV, kFilterContains, "Kisei")));
}

MatchingGamesTab::MatchingGamesTab() : GamesTab(kTabMatching, false) { Games().SetMatchingList(true); }

// The observer was built with a pointer to this tab, so it goes first, while the tab is still
// whole.
MatchingGamesTab::~MatchingGamesTab() { m_libraryObserver.reset(); }

void MatchingGamesTab::AttachLibraryObserver(GamesTab* libraryTab) {
    // Only the first library tab is attached; a null tab or a later call changes nothing, so the
    // call may be repeated.
    if (libraryTab == nullptr || m_libraryObserver != nullptr) return;
    m_libraryObserver = std::make_unique<LibraryObserver>(this, &libraryTab->Games());
}

void ProblemGamesTab::OpenDefaultFiles() {
    if (m_fileGroup->FileCount() != 0) return;
    bool found = false;
    int index = ResourceFile(*this, m_tabType, found);
    // A collection another tab holds already stays that tab's.
    if (index < 0 || found) return;
    m_fileGroup->store->At(index)->enabled = true;
    m_fileGroup->AddFileIndex(index, nullptr, false, false);
}

void ProblemGamesTab::AddDefaultFilters() {
    if (m_namedFilters.Count() != 0) return;
    GamesArray* games = &Games();
    AddFilter(m_namedFilters, games, 3009, Cond(kIdDI, kFilterBetween, "30k 10k"));
    AddFilter(m_namedFilters, games, 3011, Cond(kIdDI, kFilterBetween, "9k 1k"));
    AddFilter(m_namedFilters, games, 3013, Cond(kIdDI, kFilterBetween, "1d 6d"));
    AddFilter(m_namedFilters, games, 3008, Cond(kIdCO, kFilterAtLeast, "9"));
    AddFilter(m_namedFilters, games, 3010, Cond(kIdGE, kFilterContains, "life and death"));
}

bool ProblemGamesTab::SaveAndCloseFiles() {
    // Emptied first, while the files that the visited problems came from are still open.
    ClearHistory();
    return GamesTab::SaveAndCloseFiles();
}

// m_solving is true by its initializer, so SetSolving(true) would return at once; the solve state
// is set directly instead. The tab and the record each hold a markup style and a contest mode, and
// both copies are set together.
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
    // A repeated switch-on must not run SaveMarkupForSolving again, as solve mode is already in
    // force by then.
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
    // Two are needed because the head is the problem being left; the one below it is returned and
    // stays in the list. With C, B, A in m_back, C moves to m_forward, B is returned and B, A
    // remain.
    if (m_back.Count() < 2) return nullptr;
    Node* left = m_back.PopFront();
    if (m_forward.IsEmpty() || m_forward.Head() != left) m_forward.Prepend(left);
    return m_back.Head();
}

Node* ProblemGamesTab::PopForward() {
    if (m_forward.IsEmpty()) return nullptr;
    Node* next = m_forward.PopFront();
    // Reverses PopHistory: with B, A in m_back and C in m_forward, m_back becomes C, B, A and C is
    // returned.
    PushHistory(next);
    return next;
}

void ProblemGamesTab::ClearHistory() {
    m_back.Clear();
    m_forward.Clear();
}

int ProblemGamesTab::ProblemStatus(const Node* node) const {
    // The rules only read the tree.
    return GetProblemStatus(const_cast<Node*>(node));
}
