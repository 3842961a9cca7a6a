#pragma once
// SetOptionCmd: sets one int option, then has the options saved through an OptionsCmd on
// the same tab. The new-game pop-ups store the time setting and the rules with it.

#include <cstdint>

#include "core/command/command.h"

class SetOptionCmd : public Command {
public:
    SetOptionCmd(GamesTab* tab, uint32_t flags, int option, int value)
        : Command(tab, flags), m_option(option), m_value(value) {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    // "SetOptionCmd_" and the option id.
    void GetName(String8& name) const override;

    int Option() const { return m_option; }
    int Value() const { return m_value; }

private:
    int32_t m_option;
    int32_t m_value;
};
