// The games tab's files, the position it restores after loading, and its named filters.
#include "core/base/string8.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_filter_tree.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/fuseki_annotator.h"
#include "core/command/game_target.h"
#include "core/command/games_tab.h"
#include "core/command/library_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"

namespace {

// The default filter names, in the order a language change compares them.
constexpr int kDefaultFilterTexts[] = {3023, 3024, 3025, 3027, 3028, 3029, 3026,
                                       3008, 3009, 3011, 3013, 3010, 0};

// A null node, or a root that carries no game info, counts as having no winner. The score and
// resignation flag are only there to satisfy the call and are dropped.
bool HasWinner(const Node* node) {
    if (node == nullptr) return false;
    const GameInfoNode* info = node->Root()->AsRoot();
    double score = 0;
    bool byResignation = false;
    return info != nullptr && info->Winner(score, byResignation) != 0;
}

}  // namespace

// Returns true on both paths, so the result doesn't tell whether anything was saved. While the
// group isn't fully loaded, nothing is written or unloaded.
bool GamesTab::SaveAndCloseFiles() {
    if (!m_fileGroup->allLoaded) return true;
    m_fileGroup->SaveAll(nullptr);
    // The interface, the remembered node and the record's current node let go of their games
    // before the unload, so that none of them keeps pointing into a game that is going away.
    // Saving comes earlier still, while the games are in memory.
    if (m_interface != nullptr) m_interface->ForgetNode(nullptr);
    m_gameGroup->rememberedNode = nullptr;
    m_record->SelectNode(nullptr, true, -1);
    m_fileGroup->UnloadAll(nullptr);
    NodePools::Compact();
    return true;
}

void GamesTab::OpenDefaultFiles() {
    if (m_tabType != kTabHelp && m_tabType != kTabLumerix) return;
    // A group that already has files is left alone, so calling this again doesn't add the resource
    // file twice.
    if (m_fileGroup->FileCount() != 0 || m_interface == nullptr) return;
    String8 path;
    if (!m_interface->ResourceFilePath(m_tabType, path)) return;
    bool found = false;
    // The index is a position in the store, not in the group. It is usable whether the path was
    // known or has just been added, which is why found isn't looked at.
    int index = m_fileGroup->store->FindOrAdd(path, true, found);
    FileInfo* file = m_fileGroup->store->At(index);
    if (file == nullptr) return;
    file->enabled = true;
    m_fileGroup->AddFileIndex(index, nullptr, false, false);
}

// The current node is cleared before loading, and a new one is selected only after the list has
// settled. The remembered node is used if it is still listed; otherwise the target picked from
// index 0 replaces it, and an empty list leaves no selection.
bool GamesTab::ReselectAfterLoad() {
    GoToNode(nullptr, true, -1);
    m_record->ApplyGameParameters(m_board.param, true);
    OpenFilesAndPosition(false);
    if (m_contestMode == kModeJoseki) {
        EnableFusekiAnnotator(true, m_match, *m_record);
    } else {
        m_record->ClearFusekiAnnotator();
    }
    GamesArray& games = m_gameGroup->games;
    // A reference, so the assignments below change the group's own remembered node.
    Node*& remembered = m_gameGroup->rememberedNode;
    if (games.Count() > 0) {
        bool listed = remembered != nullptr && games.IndexOf(remembered, true, -1) >= 0;
        if (!listed) {
            remembered = GoToGameTarget(m_tabType, games, 0, GetIntOption(kOptShowEndOfGame) != 0, false);
        }
    } else {
        remembered = nullptr;
    }
    m_record->SelectNode(remembered, true, -1);
    CheckPlayMode();
    if (m_interface != nullptr) m_interface->FocusPane(this, kPaneBoard);
    return true;
}

// True means the tab type is handled, not that games were loaded: a tab with no files also gets
// true. Only a type missing from the switch gives false.
bool GamesTab::OpenFilesAndPosition(bool refresh) {
    bool loaded = false;
    switch (m_tabType) {
        case kTabGames:
        case kTabProblems:
        case kTabLibrary:
        case kTabTourney:
        case kTabTutorial:
        case kTabHelp:
        case kTabLumerix:
        case kTabMyProblems:
        case kTabUnnamed:
            // Loading rebuilds the list from the files: a group without files has
            // nothing to load and leaves the games its document listed alone.
            loaded = m_fileGroup->FileCount() > 0 && m_fileGroup->LoadAll(nullptr, nullptr);
            // A node remembered earlier takes precedence over the saved position text, which is
            // looked up only when there is none.
            if (loaded && m_gameGroup->rememberedNode == nullptr) {
                m_gameGroup->rememberedNode = m_fileGroup->FindPositionReference(m_positionText);
                if (m_tabType == kTabGames && HasWinner(m_gameGroup->rememberedNode)) {
                    m_lastCountedGame = m_gameGroup->rememberedNode->Root();
                }
            }
            break;
        case kTabMatching: m_gameGroup->games.ApplyFilter(); break;
        case kTabServer: return true;
        default: return false;
    }
    if (m_tabType == kTabMatching && m_contestMode != kModeJoseki) {
        LibraryJosekiCmd joseki(this, kAsksEnabled | kAsksChecked, 2);
        PerformThrough(m_interface, joseki);
    }
    if (m_tabType == kTabLibrary && loaded) {
        m_record->InvalidateFusekiAnnotator();
        if (refresh) m_record->Refresh();
    }
    return true;
}

// The count is refreshed only while all files are loaded; after an unload the last one stands.
// With 40 games counted before the unload, 40 is still returned afterwards.
int GamesTab::NumberOfGames() {
    if (m_fileGroup->allLoaded) m_numberOfGames = m_gameGroup->games.Count();
    return m_numberOfGames;
}

// Tab types without a case, such as kTabGames, keep text 3207. Language 0 selects GetLangText,
// which takes no language argument.
void GamesTab::TitleText(int tabType, String8& out, int language) {
    int id = 3207;
    switch (tabType) {
        case kTabProblems: id = 3208; break;
        case kTabLibrary: id = 3209; break;
        case kTabMatching: id = 3210; break;
        case kTabServer: id = 3211; break;
        case kTabTourney: id = 3212; break;
        case kTabTutorial: id = 98; break;
        case kTabAnnotated: id = 3207; break;
        case kTabHelp: id = 304; break;
        case kTabLumerix: id = 99; break;
        case kTabMyProblems: id = 356; break;
        case kTabUnnamed: id = 308; break;
        default: break;
    }
    out = language == 0 ? GetLangText(id) : GetLangTextIn(id, language);
}

// ----- Named filters -----

KvGameFilter* GamesTab::NamedFilter(int index) const {
    if (index < 0 || index >= m_namedFilters.Count()) return nullptr;
    return m_namedFilters.GetAt(index);
}

// The list owns its filters: a new entry is a copy of the active filter, and a removed one is
// deleted here. The first entry with an equal tree or the same name counts as the match.
void GamesTab::StoreNamedFilter(bool remove) {
    const KvGameFilter& active = *m_activeFilter;
    KvGameFilter* entry = nullptr;
    for (KvGameFilter* filter : m_namedFilters) {
        bool sameTree = filter->Root() != nullptr && active.Root() != nullptr && filter->Root()->Equals(*active.Root());
        if (sameTree || filter->Name() == active.Name()) {
            entry = filter;
            break;
        }
    }
    // An empty name removes the match just as the remove flag does; without a match nothing
    // happens.
    if (active.Name().IsEmpty() || remove) {
        if (entry != nullptr) {
            m_namedFilters.Remove(entry);
            delete entry;
        }
    } else if (entry == nullptr) {
        m_namedFilters.Append(new KvGameFilter(active));
    } else {
        // If the active filter is called "B" and its tree equals that of stored "A", the stored
        // entry becomes "B" instead of gaining a twin.
        entry->SetName(active.Name());
    }
}

// Call this once the new language is in force, since GetLangText supplies the new names. Names
// that match no default text stay as they are.
void GamesTab::TranslateFilterNames(int previousLanguage) {
    for (KvGameFilter* filter : m_namedFilters) {
        for (int id : kDefaultFilterTexts) {
            if (filter->Name() == GetLangTextIn(id, previousLanguage)) {
                filter->SetName(GetLangText(id));
                // Stopping here keeps the freshly translated name from being compared with the
                // old-language texts of later ids and replaced again.
                break;
            }
        }
    }
}
