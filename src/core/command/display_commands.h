#pragma once
// Commands that change what a document window shows rather than the game: the contest's
// display mode, panes shown or collapsed, the status bar, move numbers on the board, the
// markup style and the tab's colour and layout flags.

#include <cstdint>

#include "core/command/command.h"
#include "core/command/games_tab.h"

// Switches bits of the contest's display mode.
class SetDisplayModeCmd : public Command {
public:
    SetDisplayModeCmd(GamesTab* tab, uint32_t flags, int bits) : Command(tab, flags), m_bits(bits) {}
    bool Perform() override;
    // Only while lookahead is shown ("ShowLookahead").
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    int32_t m_bits;
};

// Shows the panes of the mask (showOnly) or switches each of them.
class ShowPaneCmd : public Command {
public:
    ShowPaneCmd(GamesTab* tab, uint32_t flags, uint64_t panes, bool showOnly)
        : Command(tab, flags), m_panes(panes), m_showOnly(showOnly) {}
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    uint64_t m_panes;
    bool m_showOnly;
};

// Collapses the panes of the mask, or expands them when any of them is collapsed.
class CollapsePaneCmd : public Command {
public:
    CollapsePaneCmd(GamesTab* tab, uint32_t flags, uint64_t panes) : Command(tab, flags), m_panes(panes) {}
    bool Perform() override;
    // None of the panes is collapsed.
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    uint64_t m_panes;
};

// Switches the status bar ("ShowStatusBar").
class StatusBarCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

// Move numbers on the board. mode: -1 switches them, 0 off, 1 to 3 number the last one,
// two or all moves, 4 marks the last move; mark: the last move is marked, not numbered.
class ShowMoveNumberCmd : public Command {
public:
    ShowMoveNumberCmd(GamesTab* tab, uint32_t flags, int mode, bool mark)
        : Command(tab, flags), m_mode(mode), m_mark(mark) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_mode;
    bool m_mark;
};

// The markup options and the tab's markup style; with "SaveMarkup" on the game's root
// keeps the style (ST).
class MarkupStyleCmd : public Command {
public:
    MarkupStyleCmd(GamesTab* tab, uint32_t flags, bool automatic, bool alternate, bool upperCase, bool read,
                   bool save);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    bool m_automatic;
    bool m_alternate;
    bool m_upperCase;
    bool m_read;
    bool m_save;
};

class TabColorCmd : public Command {
public:
    TabColorCmd(GamesTab* tab, uint32_t flags, KvColor color) : Command(tab, flags), m_color(color) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    KvColor m_color;
};

class PortraitLayoutCmd : public Command {
public:
    PortraitLayoutCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    bool m_on;
};

class CenterNavigationCmd : public Command {
public:
    CenterNavigationCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    bool m_on;
};

// Installs the builders of the classes above.
void RegisterDisplayCommands();
