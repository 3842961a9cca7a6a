#pragma once
// OptionOnOffCmd<N>: the toggle of option N under a class of its own; all behaviour is
// ToggleOptionCmd's.

#include <cstdint>

#include "core/command/toggle_option_cmd.h"

template <int N>
class OptionOnOffCmd : public ToggleOptionCmd {
public:
    explicit OptionOnOffCmd(GamesTab* tab, uint32_t flags, bool fixed = false, bool value = false)
        : ToggleOptionCmd(tab, flags, N, fixed, value) {}
};

// "FindAllGames": enabled and checked only while the tab's list shows more than one game.
class FindAllGamesCmd : public OptionOnOffCmd<259> {
public:
    using OptionOnOffCmd<259>::OptionOnOffCmd;
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

// The option toggle of an option id: its OptionOnOffCmd<N> for the toggled options of the
// menus, a ToggleOptionCmd for any other id.
Command* NewOptionOnOffCmd(GamesTab* tab, uint32_t flags, int option, bool fixed, bool value);

// Installs the builders of the option toggles.
void RegisterOptionToggleCommands();
