#pragma once
// Commands of the tree pane and the player names: compression, icon size, whether the
// tree is shown and whether the players' names are.

#include <cstdint>

#include "core/command/command.h"

class TreeCompressCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

// Icons grow or shrink by 2, within 2 and 48.
class TreeIconSizeCmd : public Command {
public:
    TreeIconSizeCmd(GamesTab* tab, uint32_t flags, bool smaller) : Command(tab, flags), m_smaller(smaller) {}
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    bool m_smaller;
};

// Shows or hides the tree pane through the option of the tab's situation: solving or
// replaying problems, portrait or landscape.
class ToggleTreeViewCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
    // The option the command switches for the tab; -1 without a tab.
    int TreeOption() const;
};

class ShowPlayerNamesCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

// Installs the builders of the classes above.
void RegisterTreeViewCommands();
