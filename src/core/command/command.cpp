/*
 * Supplies the defaults commands inherit, the refresh after a command, and the pairing of two
 * commands. UpdateViews settles the file store's notice first, then refreshes the record, and
 * shows the node last. Command2 adds little of its own: it asks its two parts and combines their
 * answers.
 */
#include "core/command/command.h"

#include "core/base/string8.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"

Command::Command(GamesTab* tab, uint32_t flags)
    : m_interface(tab != nullptr ? tab->Interface() : UserInterface::Default()), m_tab(tab), m_flags(flags) {}

Command::~Command() = default;

void Command::UpdateViews() {
    // The file store's pending game-row notice first: the rows of the games the command
    // changed are drawn again, and their marks are spent.
    FileStore* store = m_tab != nullptr ? m_tab->Files().store : nullptr;
    // Without a tab, or with a tab that has no store, the shared store of the global data is used.
    if (store == nullptr && m_interface != nullptr && m_interface->GlobalData() != nullptr) {
        store = &m_interface->GlobalData()->Tabs().Store();
    }
    Node* shown = nullptr;
    // True with a node concerns that node's game alone; true with null concerns all games.
    if (store != nullptr && store->TakeNodeToShow(shown)) {
        if (shown != nullptr) {
            if (Node* marked = shown->RootMark()) {
                // The store is told before the mark is cleared, because the mark is what it is
                // given.
                store->NotifyGameChanged(marked);
                shown->ClearRootMark();
            }
        } else {
            store->NotifyAllGamesChanged();
            if (m_tab != nullptr) {
                GamesArray& games = m_tab->Games();
                for (int i = 0; i < games.Count(); ++i) {
                    Node* entry = games.At(i);
                    if (entry != nullptr && entry->RootMark() != nullptr) entry->ClearRootMark();
                }
            }
        }
    }
    if (m_tab != nullptr) m_tab->Record().Refresh();
    if (m_interface != nullptr) m_interface->ShowNode(m_tab, false);
}

bool Command::IsEnabled() { return true; }

bool Command::IsChecked() { return false; }

bool Command::KeepsAutoReplay() const { return false; }

void Command::PrepareTab(bool* browsing) {
    if (browsing != nullptr) *browsing = false;
}

void Command::GetName(String8&) const {}

void Command::GetText(bool, String8&) const {}

bool Command::ChangesGameInPlay() const { return false; }

bool Command::SwapsColors() const { return false; }

// Neither part may be null. The base is initialised before the members, so both pointers are still
// readable here and are moved only afterwards. Joining the flags means that kLacksContextPoint on
// either part marks the whole pair.
Command2::Command2(std::unique_ptr<Command> first, std::unique_ptr<Command> second)
    : Command(first->Tab(), first->Flags() | second->Flags()), m_first(std::move(first)), m_second(std::move(second)) {
    // The first part's interface, which the base took from its tab as well.
    m_interface = m_first->Interface();
}

Command2::~Command2() {
    m_second.reset();
    m_first.reset();
}

// If the second part fails, the first part's work stays done.
bool Command2::Perform() {
    if (!m_first->Interface()->Perform(m_first.get())) return false;
    return m_second->Interface()->Perform(m_second.get());
}

// Both parts are asked before either has run, so a second part that only the first would make
// possible keeps the pair disabled.
bool Command2::IsEnabled() {
    return UserInterface::IsEnabled(m_first.get()) && UserInterface::IsEnabled(m_second.get());
}

bool Command2::IsChecked() {
    return m_first->Interface()->IsChecked(m_first.get()) && m_second->Interface()->IsChecked(m_second.get());
}

bool Command2::ChangesGameInPlay() const { return m_first->ChangesGameInPlay() || m_second->ChangesGameInPlay(); }

bool Command2::SwapsColors() const { return m_first->SwapsColors() || m_second->SwapsColors(); }

void Command2::GetName(String8& name) const {
    String8 part;
    m_first->GetName(part);
    name = part;
    name.Append(" & ");
    // Command::GetName leaves the text alone, so without clearing, a second part that writes no
    // name would repeat the first's.
    part.Clear();
    m_second->GetName(part);
    name.Append(part);
}
