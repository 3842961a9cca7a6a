/*
 * Steps through and collects search matches using state the tab keeps: its criteria and its
 * move-number target. FindCmd replaces that state when it starts a new search, FindAgainCmd goes
 * on from the current node with whatever is there, and FindAllCmd walks the tree itself and hands
 * the matches to the matching tab. FindCmd uses the scope it was built with; the other two read
 * theirs from the options each time they run. The scope commands share three options, two for the
 * present choice and one that remembers which narrow scope FindWhereCmd returns to.
 */
#include "core/command/find_commands.h"

#include "core/base/local_coord.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/settings_commands.h"
#include "core/command/toggle_option_cmd.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"

namespace {

// Move numbers fill bits 0 to 10 of a match record.
constexpr int32_t kMatchNumberMask = 0x7FF;

// The scope of FindAgainCmd and FindAllCmd: over all games, moves 1 to 100, unless the
// options say otherwise.
FindScope ScopeFromOptions() {
    FindScope scope;
    scope.allGames = true;
    scope.from = 1;
    scope.to = 100;
    // Must come after the defaults: assigned later, they would overwrite what the options gave.
    scope.Load();
    return scope;
}

// Tests one node of a walk against the scope. Both ends of the range count as inside: with from 1
// and to 100, moves 1 and 100 pass while 0 and 101 fail. A scope with both mainLineOnly and
// variationsOnly set accepts no node.
bool InScope(const FindScope& scope, const GamesNodeIterator& it) {
    if (scope.mainLineOnly && !it.IsOnMainLine()) return false;
    if (scope.variationsOnly && it.IsOnMainLine()) return false;
    if (scope.inRange) {
        const int number = it.MoveNumber();
        if (number < scope.from || number > scope.to) return false;
    }
    return true;
}

bool OptionOn(int option) { return GetIntOption(option) != 0; }

}  // namespace

// ----- FindCmd -----

FindCmd::FindCmd(GamesTab* tab, uint32_t flags, Annotator* criteria, const FindSpec& spec, const FindScope& scope,
                 bool newSearch)
    : Command(tab, flags), m_criteria(criteria), m_spec(spec), m_scope(scope), m_newSearch(newSearch) {}

FindCmd::~FindCmd() = default;

bool FindCmd::Perform() {
    if (m_tab == nullptr) return false;
    if (m_newSearch) {
        FindSpec spec = m_spec;
        // The tab gets a clone, so m_criteria stays with this command and it can be performed
        // again.
        m_tab->SetSearchCriteria(spec, m_criteria != nullptr ? m_criteria->Clone() : nullptr, m_scope);
        SaveOptions();
    }
    // Searches with the tab's criteria, not m_criteria: they may have been built by the tab from a
    // null argument, or be left from an earlier search when m_newSearch is false.
    if (m_tab->FindNext(m_tab->Record().CurrentNode(), m_tab->SearchCriteria(), m_scope, false)) {
        m_tab->AfterNodeChanged();
        return true;
    }
    if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
    return false;
}

void FindCmd::GetName(String8& name) const { name.AssignText("FindCmd"); }

// ----- FindAgainCmd -----

bool FindAgainCmd::Perform() {
    const FindScope scope = ScopeFromOptions();
    // A move-number target is a search too, so null criteria can still reach FindNext when the
    // target is not -1. The null test on the tab comes first because the rest of the condition,
    // and the call below, depend on it.
    const bool hasSearch =
        m_tab != nullptr && (m_tab->SearchCriteria() != nullptr || m_tab->MoveNumberTarget() != -1);
    if (hasSearch && m_tab->FindNext(m_tab->Record().CurrentNode(), m_tab->SearchCriteria(), scope, m_backward)) {
        m_tab->AfterNodeChanged();
        return true;
    }
    if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
    return false;
}

void FindAgainCmd::GetName(String8& name) const { name.AssignText("FindAgainCmd"); }

// ----- GoToMoveNumberCmd -----

bool GoToMoveNumberCmd::Perform() {
    if (m_tab == nullptr) return false;
    // The result does not depend on whether the move was reached: with a tab, the node change is
    // announced and the command returns true.
    m_tab->GoToMoveNumber(m_number);
    m_tab->AfterNodeChanged();
    return true;
}

void GoToMoveNumberCmd::GetName(String8& name) const { name.AssignText("GoToMoveNumberCmd"); }

// ----- FindAllCmd -----

void CollectMatches(GamesTab& tab, Annotator& criteria, const FindScope& scope, ListOf<Node>& out) {
    // The current node serves only to find the root where the walk starts; without one, out is
    // left as it was. Matches are appended, so anything already in out stays in front of them.
    Node* current = tab.Record().CurrentNode();
    if (current == nullptr) return;
    GamesNodeIterator it;
    for (it.Begin(&tab.Games(), -1, current->Root(), kStepNextInTree, scope.allGames, false); !it.AtEnd(); it.Next()) {
        Node* node = it.Current();
        // The scope is tested first, so the criteria never see a node outside it.
        if (InScope(scope, it) && criteria.AnnotateNode(node, nullptr)) out.Append(node);
    }
}

bool FindAllCmd::Perform() {
    if (m_tab == nullptr) return false;
    // Runs before the criteria are looked at, so the move target is gone even when the command
    // then returns false.
    m_tab->ClearMoveTarget();
    const FindScope scope = ScopeFromOptions();
    Annotator* criteria = m_tab->SearchCriteria();
    if (criteria == nullptr) return false;
    // Counts as done, with nothing collected. Since this comes before the lookup of the matching
    // tab, it returns true even where there is no such tab.
    if (criteria->Kind() == Annotator::kPositionKind) return true;
    KvGlobalData* global = m_interface != nullptr ? m_interface->GlobalData() : nullptr;
    GamesTab* matching = global != nullptr ? global->Tabs().TabOfType(kTabMatching) : nullptr;
    if (matching == nullptr) return false;
    // Collected first: the matching tab may be this tab, whose list the walk reads.
    ListOf<Node> found;
    CollectMatches(*m_tab, *criteria, scope, found);
    GameGroup& group = matching->Group();
    // One notice for all matches: told one by one, the list's observers would redo their
    // work for every match.
    const bool wasBatch = group.games.IsBatch();
    group.games.SetBatch(true);
    for (Node* node : found) {
        MatchInGame match;
        // Keeps the number inside its 11 bits, so it cannot spill into the rest of the record.
        // Move 37 stays 37; a number above 2047 wraps, so 2050 is stored as 2.
        match.value = int32_t(node->MoveNumber(false, false)) & kMatchNumberMask;
        match.transform = LocalCoord::Make(Point(1), 1, 20, false);
        group.AddMatchedGame(node, match);
    }
    group.games.SetBatch(wasBatch);
    // Batch mode has to be back off before the notices go out, and the players list is rebuilt
    // last, when all matches are in the group.
    if (!wasBatch) {
        group.games.NotifyAllChanged();
        group.NotifyPlayersCountAndRange();
        group.FilterAndSortPlayers();
    }
    return true;
}

void FindAllCmd::GetName(String8& name) const { name.AssignText("FindAllCmd"); }

// ----- Where a search looks -----

bool FindOnMainLineCmd::Perform() {
    // The other narrow option is cleared before this one is set, so the two are never on together
    // through these commands.
    SetIntOption(kOptFindInVariations, 0);
    SetIntOption(kOptFindOnMainLine, 1);
    // Remembered for FindWhereCmd: the next time it leaves the whole tree it picks the main line
    // again.
    SetIntOption(kOptFindWhereIsMain, 1);
    PerformOptionsCmd(m_tab);
    return true;
}

bool FindOnMainLineCmd::IsChecked() { return OptionOn(kOptFindOnMainLine); }

void FindOnMainLineCmd::GetName(String8& name) const { name.AssignText("FindOnMainLineCmd"); }

bool FindInVariationsCmd::Perform() {
    SetIntOption(kOptFindOnMainLine, 0);
    SetIntOption(kOptFindInVariations, 1);
    SetIntOption(kOptFindWhereIsMain, 0);
    PerformOptionsCmd(m_tab);
    return true;
}

bool FindInVariationsCmd::IsChecked() { return OptionOn(kOptFindInVariations); }

void FindInVariationsCmd::GetName(String8& name) const { name.AssignText("FindInVariationsCmd"); }

bool FindInWholeTreeCmd::Perform() {
    // Leaves kOptFindWhereIsMain alone, so the last narrow scope is still known when FindWhereCmd
    // switches back.
    SetIntOption(kOptFindOnMainLine, 0);
    SetIntOption(kOptFindInVariations, 0);
    PerformOptionsCmd(m_tab);
    return true;
}

bool FindInWholeTreeCmd::IsChecked() { return !OptionOn(kOptFindOnMainLine) && !OptionOn(kOptFindInVariations); }

void FindInWholeTreeCmd::GetName(String8& name) const { name.AssignText("FindInWholeTreeCmd"); }

// Chooses the next scope from the options and runs the command for it. After a choice of main line
// the remembered option is 1: the first call goes to the whole tree, the second back to the main
// line. After variations it is 0, and the same two calls end at variations.
bool FindWhereCmd::Perform() {
    constexpr uint32_t kScopeFlags = kWorksWithoutGame | kAsksChecked;
    std::unique_ptr<Command> next;
    if (IsChecked()) {
        next = std::make_unique<FindInWholeTreeCmd>(m_tab, kScopeFlags);
    } else if (OptionOn(kOptFindWhereIsMain)) {
        next = std::make_unique<FindOnMainLineCmd>(m_tab, kScopeFlags);
    } else {
        next = std::make_unique<FindInVariationsCmd>(m_tab, kScopeFlags);
    }
    // The chosen command is owned here and destroyed on return, so it must not be kept beyond this
    // call.
    return PerformThrough(m_interface, *next);
}

bool FindWhereCmd::IsChecked() { return OptionOn(kOptFindOnMainLine) || OptionOn(kOptFindInVariations); }

void FindWhereCmd::GetName(String8& name) const { name.AssignText("FindWhereCmd"); }

void RegisterFindCommands() {
    // Each builder returns a new object that its caller must take over. FindAgainCmd is the one
    // with a parameter: its first boolean means backward.
    SetCommandBuilder(CommandClass::FindAgainCmd, [](const CommandBuild& build) -> Command* {
        return new FindAgainCmd(build.Tab(), build.Flags(), build.Bool(0));
    });
    SetCommandBuilder(CommandClass::FindAllCmd, [](const CommandBuild& build) -> Command* {
        return new FindAllCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FindOnMainLineCmd, [](const CommandBuild& build) -> Command* {
        return new FindOnMainLineCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FindInVariationsCmd, [](const CommandBuild& build) -> Command* {
        return new FindInVariationsCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FindInWholeTreeCmd, [](const CommandBuild& build) -> Command* {
        return new FindInWholeTreeCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FindWhereCmd, [](const CommandBuild& build) -> Command* {
        return new FindWhereCmd(build.Tab(), build.Flags());
    });
}
