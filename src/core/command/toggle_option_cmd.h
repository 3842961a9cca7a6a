#pragma once
// ToggleOptionCmd: a menu item that switches one int option: it flips the option (or
// stores a fixed value), shows a check mark while the option is on (or while it holds the
// fixed value), and then applies the options so that every view picks the change up.
// Toggles keep auto replay running and need no game: they work without a tab.

#include <cstdint>

#include "core/command/command.h"

class ToggleOptionCmd : public Command {
public:
    ToggleOptionCmd(GamesTab* tab, uint32_t flags, int option, bool fixed = false, bool value = false)
        : Command(tab, flags), m_option(option), m_fixed(fixed), m_value(value) {}

    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    // "ToggleOptionCmd_" and the option id.
    void GetName(String8& name) const override;

    int Option() const { return m_option; }
    bool Fixed() const { return m_fixed; }
    bool Value() const { return m_value; }

protected:
    int32_t m_option;
    bool m_fixed;
    bool m_value;
};
