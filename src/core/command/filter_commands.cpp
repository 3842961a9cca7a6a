#include "core/command/filter_commands.h"

#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"

namespace {

// A condition of the player field that equals the name.
bool IsPlayerCondition(const KvGameFilterBase* node, const String8& name) {
    const auto* cond = dynamic_cast<const KvGameFilterCond*>(node);
    return cond != nullptr && cond->Field() == kFilterFieldPlayer && cond->Operator() == kFilterEquals &&
           cond->Value() == name;
}

bool IsPlayerCondition(const KvGameFilterBase* node) {
    const auto* cond = dynamic_cast<const KvGameFilterCond*>(node);
    return cond != nullptr && cond->Field() == kFilterFieldPlayer && cond->Operator() == kFilterEquals;
}

KvGameFilterCond* NewPlayerCondition(const String8& name) {
    return new KvGameFilterCond(kFilterFieldPlayer, kFilterEquals, name);
}

bool IsPairFilter(KvGameFilter& filter, const String8& a, const String8& b) {
    if (!filter.IsActive()) return false;
    const auto* comb = dynamic_cast<const KvGameFilterComb*>(filter.Root());
    if (comb == nullptr || comb->IsOr() || comb->ChildCount() < 2) return false;
    const KvGameFilterBase* first = comb->ChildAt(0);
    const KvGameFilterBase* second = comb->ChildAt(1);
    if (!IsPlayerCondition(first) || !IsPlayerCondition(second)) return false;
    return (IsPlayerCondition(first, a) && IsPlayerCondition(second, b)) ||
           (IsPlayerCondition(first, b) && IsPlayerCondition(second, a));
}

}  // namespace

// ----- FilterPlayerCmd -----

FilterPlayerCmd::FilterPlayerCmd(GamesTab* tab, uint32_t flags, const String8& name)
    : Command(tab, flags), m_name(name) {}

bool FilterPlayerCmd::IsChecked() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    return filter.IsActive() && IsPlayerCondition(filter.Root(), m_name);
}

bool FilterPlayerCmd::Perform() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    if (!m_name.IsEmpty() && !IsChecked()) {
        filter.SetRoot(NewPlayerCondition(m_name));
        filter.SetName(String8());
        filter.SetActive(true);
    } else {
        filter.SetActive(false);
    }
    return true;
}

void FilterPlayerCmd::GetName(String8& name) const { name.AssignText("FilterPlayerCmd"); }

// ----- FilterPlayersCmd -----

FilterPlayersCmd::FilterPlayersCmd(GamesTab* tab, uint32_t flags, const String8& first, const String8& second)
    : Command(tab, flags), m_first(first), m_second(second) {}

bool FilterPlayersCmd::IsChecked() {
    return m_tab != nullptr && IsPairFilter(m_tab->ActiveFilter(), m_first, m_second);
}

bool FilterPlayersCmd::Perform() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    if (m_first.IsEmpty() || m_second.IsEmpty() || IsChecked()) {
        filter.SetActive(false);
        return true;
    }
    auto* pair = new KvGameFilterComb(false);
    pair->Add(NewPlayerCondition(m_first));
    pair->Add(NewPlayerCondition(m_second));
    filter.SetRoot(pair);
    filter.SetActive(true);
    return true;
}

void FilterPlayersCmd::GetName(String8& name) const { name.AssignText("FilterPlayersCmd"); }

// ----- FilterGamesCmd -----

FilterGamesCmd::FilterGamesCmd(GamesTab* tab, uint32_t flags, bool on, bool store)
    : Command(tab, flags), m_on(on), m_store(store) {}

bool FilterGamesCmd::IsChecked() { return m_tab != nullptr && m_tab->ActiveFilter().IsActive(); }

bool FilterGamesCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->ActiveFilter().SetActive(m_on);
    m_tab->StoreNamedFilter(m_store);
    return true;
}

void FilterGamesCmd::GetName(String8& name) const { name.AssignText("FilterGamesCmd"); }

void RegisterFilterCommands() {
    SetCommandBuilder(CommandClass::FilterPlayerCmd, [](const CommandBuild& build) -> Command* {
        return new FilterPlayerCmd(build.Tab(), build.Flags(), String8());
    });
}
