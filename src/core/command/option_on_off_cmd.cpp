/*
 * Turns an option id known only at run time into a toggle command of the matching class. A fold
 * over a fixed list of ids picks the template instance, and an id outside the list falls back to
 * the plain toggle. The builder for command rows goes through the same choice, while
 * FindAllGamesCmd has its own builder and adds a condition on the tab's game count.
 */
#include "core/command/option_on_off_cmd.h"

#include "core/base/string8.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/record/games_array.h"
#include "core/settings/options.h"

namespace {

// The options the menus toggle, each with its own class.
template <int... Ns>
struct ToggledOptions {
    static Command* New(GamesTab* tab, uint32_t flags, int option, bool fixed, bool value) {
        // The || fold stops at the first match, so at most one command is allocated: for 22 it
        // tests 1, 4 and 22, then ends. An id not listed leaves null.
        Command* made = nullptr;
        (void)((option == Ns ? (made = new OptionOnOffCmd<Ns>(tab, flags, fixed, value), true) : false) || ...);
        return made;
    }
};
using MenuToggles = ToggledOptions<1, 4, 22, 34, 35, 43, 44, 45, 46, 47, 48, 50, 53, 54, 55, 63, 65, 66, 67, 68, 69,
                                   74, 77, 78, 79, 80, 81, 222, 229, 232, 241, 242, 251, 257, 275, 339, 340, 341,
                                   342, 343, 344, 345, 355, 356, 384, 385, 386, 387, 389, 390, 391, 392, 440>;

}  // namespace

Command* NewOptionOnOffCmd(GamesTab* tab, uint32_t flags, int option, bool fixed, bool value) {
    Command* made = MenuToggles::New(tab, flags, option, fixed, value);
    return made != nullptr ? made : new ToggleOptionCmd(tab, flags, option, fixed, value);
}

bool FindAllGamesCmd::IsEnabled() { return m_tab != nullptr && m_tab->Games().VisibleCount() > 1; }

// The list is tested before the option, so with no tab or a single game the item stays unchecked
// even while the option is on.
bool FindAllGamesCmd::IsChecked() { return FindAllGamesCmd::IsEnabled() && GetIntOption(m_option) != 0; }

void FindAllGamesCmd::GetName(String8& name) const { name.AssignText("FindAllGamesCmd"); }

void RegisterOptionToggleCommands() {
    // Rows give the option, and for a fixed value two more: the fixed flag and the value.
    SetCommandBuilder(CommandClass::OptionOnOffCmd, [](const CommandBuild& b) -> Command* {
        // The third argument is read only when the second makes the value fixed: a row of 34, 1, 0
        // always sets false, a row of 34 alone toggles.
        const bool fixed = b.ArgCount() >= 3 && b.Bool(1);
        return NewOptionOnOffCmd(b.Tab(), b.Flags(), b.Int(0), fixed, fixed && b.Bool(2));
    });
    SetCommandBuilder(CommandClass::FindAllGamesCmd, [](const CommandBuild& b) -> Command* {
        return new FindAllGamesCmd(b.Tab(), b.Flags());
    });
}
