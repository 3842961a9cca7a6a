/*
 * Commands that change which games the tab shows, or which players its group lists. The game
 * filter commands work on one shared object, the tab's ActiveFilter(): a Perform that sets a
 * condition replaces its root and then switches it on, and switching off goes through
 * SetActive(false) without replacing the root. The IsChecked methods recompute their answer from
 * that live filter, and several Perform methods call them to decide between applying and switching
 * off. The player-list switches change PlayerFilterOf() instead and then reapply it to the group's
 * players. Without a tab every Perform returns false, except for a quick text that is a link.
 */
#include "core/command/filter_commands.h"

#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/tree/property_ids.h"

namespace {

constexpr char kLinkPrefix[] = "kovaldi://";

// The text up to the byte limit, cut before a partial UTF-8 character, and up to the
// last part allowed.
String8 BoundedQuickText(const String8& text) {
    // p[length] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut falls
    // inside a character, so the length moves back to that character's lead byte and the whole
    // character goes. For a three-byte character starting one byte before the limit, the length
    // drops by one.
    const char* p = text.Text();
    int length = text.Length() < QuickFilterCmd::kMaxQuickTextBytes ? text.Length() : QuickFilterCmd::kMaxQuickTextBytes;
    if (length < text.Length()) {
        while (length > 0 && (static_cast<unsigned char>(p[length]) & 0xC0) == 0x80) --length;
    }
    // The separator that reaches kMaxQuickParts ends the text and is itself dropped, so at most
    // that many parts remain. With a limit of 3, "a|b&c|d" becomes "a|b&c". Comparing single bytes
    // is enough, because '|' and '&' are ASCII and never occur inside a multi-byte UTF-8
    // character.
    int separators = 0;
    for (int i = 0; i < length; ++i) {
        if ((p[i] == '|' || p[i] == '&') && ++separators == QuickFilterCmd::kMaxQuickParts) {
            length = i;
            break;
        }
    }
    String8 bounded;
    bounded.AssignChars(p, length);
    return bounded;
}

// A condition of the player field that equals the name.
bool IsPlayerCondition(const KvGameFilterBase* node, const String8& name) {
    // A null node, such as the root of a filter without conditions, makes the cast give null and
    // the answer false, so callers need no check of their own.
    const auto* cond = dynamic_cast<const KvGameFilterCond*>(node);
    return cond != nullptr && cond->Field() == kFilterFieldPlayer && cond->Operator() == kFilterEquals &&
           cond->Value() == name;
}

bool IsPlayerCondition(const KvGameFilterBase* node) {
    const auto* cond = dynamic_cast<const KvGameFilterCond*>(node);
    return cond != nullptr && cond->Field() == kFilterFieldPlayer && cond->Operator() == kFilterEquals;
}

// Returns a raw new object; the callers here pass it straight to SetRoot or Add and do not delete
// it.
KvGameFilterCond* NewPlayerCondition(const String8& name) {
    return new KvGameFilterCond(kFilterFieldPlayer, kFilterEquals, name);
}

// True when the active filter is an "and" combination whose first two conditions name a and b in
// either order, so the same two players given the other way round still count as this pair.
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

// ----- QuickFilterCmd -----

QuickFilterCmd::QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text) : Command(tab, flags), text(text) {}

bool QuickFilterCmd::Perform() {
    // Links are handled before the tab check, so they work without a tab. The command then reports
    // success even if there is no interface to open the link.
    if (text.StartsWith(kLinkPrefix, true)) {
        if (m_interface != nullptr) m_interface->OpenURL(text);
        return true;
    }
    if (m_tab == nullptr) return false;
    // A refusal does not make Perform fail: it still returns true, and the caller has to read
    // refusedTextId to learn what SetQuickText answered.
    refusedTextId = m_tab->ActiveFilter().SetQuickText(BoundedQuickText(text));
    return true;
}

void QuickFilterCmd::GetName(String8& name) const { name.AssignText("QuickFilterCmd"); }

// ----- FilterPlayerCmd -----

FilterPlayerCmd::FilterPlayerCmd(GamesTab* tab, uint32_t flags, const String8& name)
    : Command(tab, flags), m_name(name) {}

bool FilterPlayerCmd::IsChecked() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    // The root itself must be the condition; the same name inside a combination, as
    // FilterPlayersCmd builds, does not count.
    return filter.IsActive() && IsPlayerCondition(filter.Root(), m_name);
}

bool FilterPlayerCmd::Perform() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    // Works as a toggle: choosing the player already filtered for switches the filter off, and so
    // does an empty name.
    if (!m_name.IsEmpty() && !IsChecked()) {
        filter.SetRoot(NewPlayerCondition(m_name));
        // NamedGameFilterCmd::IsChecked compares names, so a name left from an earlier named
        // filter must not stay on this new condition.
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
    // An empty name on either side cannot form a pair, so it switches the filter off, as does
    // repeating the pair already in force.
    if (m_first.IsEmpty() || m_second.IsEmpty() || IsChecked()) {
        filter.SetActive(false);
        return true;
    }
    // false makes the "and" combination; IsPairFilter rejects an "or", so with true the command
    // would never show as checked or toggle off.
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
    // Sets the state given at construction rather than toggling, so repeating the command has the
    // same effect. StoreNamedFilter is called in either case, with m_store passed on, after the
    // active state has changed.
    m_tab->ActiveFilter().SetActive(m_on);
    m_tab->StoreNamedFilter(m_store);
    return true;
}

void FilterGamesCmd::GetName(String8& name) const { name.AssignText("FilterGamesCmd"); }

// ----- UseFilteredGamesCmd -----

UseFilteredGamesCmd::UseFilteredGamesCmd(GamesTab* tab, uint32_t flags)
    : Command(tab, flags), m_on(!(tab != nullptr && tab->Group().playersFromVisible)) {}

bool UseFilteredGamesCmd::Perform() {
    if (m_tab == nullptr) return false;
    // m_on was fixed in the constructor as the opposite of playersFromVisible at that moment. The
    // toggle is therefore decided when the command is made, not when it runs, and performing the
    // same object twice does not switch back.
    m_tab->Group().RebuildPlayers(m_on, false);
    return true;
}

bool UseFilteredGamesCmd::IsChecked() { return m_tab != nullptr && m_tab->Group().playersFromVisible; }

void UseFilteredGamesCmd::GetName(String8& name) const { name.AssignText("UseFilteredGamesCmd"); }

// ----- NamedGameFilterCmd -----

bool NamedGameFilterCmd::Perform() {
    // An index for which the tab has no named filter gives null, and the command fails without
    // touching the active filter.
    KvGameFilter* named = m_tab != nullptr ? m_tab->NamedFilter(m_index) : nullptr;
    if (named == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    // With m_force the named filter is applied again even when it is already in force; without it,
    // a second use switches the filter off.
    if (!IsChecked() || m_force) {
        filter.Assign(*named);
        filter.SetActive(true);
    } else {
        filter.SetActive(false);
    }
    return true;
}

bool NamedGameFilterCmd::IsChecked() {
    KvGameFilter* named = m_tab != nullptr ? m_tab->NamedFilter(m_index) : nullptr;
    if (named == nullptr) return false;
    const KvGameFilter& filter = m_tab->ActiveFilter();
    // The name alone is not enough: the conditions are compared too, so an active filter that kept
    // the name but got other conditions is not shown as checked.
    if (!filter.IsActive() || filter.Name() != named->Name()) return false;
    // Equals needs two roots; if either is missing, the filters match only when both are.
    if (filter.Root() == nullptr || named->Root() == nullptr) return filter.Root() == named->Root();
    return filter.Root()->Equals(*named->Root());
}

void NamedGameFilterCmd::GetName(String8& name) const { name.AssignText("NamedGameFilterCmd"); }

// ----- ClearGameFilterCmd, FavoriteFilterCmd -----

bool ClearGameFilterCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->ActiveFilter().SetActive(false);
    return true;
}

void ClearGameFilterCmd::GetName(String8& name) const { name.AssignText("ClearGameFilterCmd"); }

bool FavoriteFilterCmd::Perform() {
    if (m_tab == nullptr) return false;
    KvGameFilter& filter = m_tab->ActiveFilter();
    // Replaces whatever root was there and always switches on; unlike the player commands, a
    // second use does not toggle the filter off.
    filter.SetRoot(new KvGameFilterCond(kIdFA, kFilterContains, String8()));
    filter.SetName(String8());
    filter.SetActive(true);
    return true;
}

void FavoriteFilterCmd::GetName(String8& name) const { name.AssignText("FavoriteFilterCmd"); }

// ----- The players filter's switches -----

bool FilterAvailCmd::Perform() {
    if (m_tab == nullptr) return false;
    // The switch has to change before ApplyFilter runs, or the list would be filtered by the old
    // setting. The strength and friends commands below keep the same order.
    m_tab->PlayerFilterOf().ToggleAvailable();
    m_tab->Group().players.ApplyFilter();
    return true;
}

bool FilterAvailCmd::IsChecked() { return m_tab != nullptr && m_tab->PlayerFilterOf().AvailableOnly(); }

void FilterAvailCmd::GetName(String8& name) const { name.AssignText("FilterAvailCmd"); }

bool FilterStrengthCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->PlayerFilterOf().ToggleStrength();
    m_tab->Group().players.ApplyFilter();
    return true;
}

bool FilterStrengthCmd::IsChecked() { return m_tab != nullptr && m_tab->PlayerFilterOf().ByStrength(); }

void FilterStrengthCmd::GetName(String8& name) const { name.AssignText("FilterStrengthCmd"); }

bool FilterFriendsCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->PlayerFilterOf().ToggleFriends();
    m_tab->Group().players.ApplyFilter();
    return true;
}

bool FilterFriendsCmd::IsChecked() { return m_tab != nullptr && m_tab->PlayerFilterOf().FriendsOnly(); }

void FilterFriendsCmd::GetName(String8& name) const { name.AssignText("FilterFriendsCmd"); }

// Only the commands registered here get a builder from this function; the rest, such as
// QuickFilterCmd or FilterPlayersCmd, are not registered by it.
void RegisterFilterCommands() {
    SetCommandBuilder(CommandClass::FilterPlayerCmd, [](const CommandBuild& build) -> Command* {
        // Built with an empty name, so Perform takes the branch that switches the filter off.
        return new FilterPlayerCmd(build.Tab(), build.Flags(), String8());
    });
    SetCommandBuilder(CommandClass::UseFilteredGamesCmd, [](const CommandBuild& build) -> Command* {
        return new UseFilteredGamesCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::NamedGameFilterCmd, [](const CommandBuild& build) -> Command* {
        return new NamedGameFilterCmd(build.Tab(), build.Flags(), build.Int(0), build.Bool(1));
    });
    SetCommandBuilder(CommandClass::FilterAvailCmd, [](const CommandBuild& build) -> Command* {
        return new FilterAvailCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FilterStrengthCmd, [](const CommandBuild& build) -> Command* {
        return new FilterStrengthCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::FilterFriendsCmd, [](const CommandBuild& build) -> Command* {
        return new FilterFriendsCmd(build.Tab(), build.Flags());
    });
}
