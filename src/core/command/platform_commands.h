#pragma once
// Commands of the platform layer: windows, panes, the toolbar, full screen, the keyboard
// focus, the interface scale, reverting a file, naming a node and the dialogs the
// application's windows show themselves. They derive from KvCommand, the platform's
// command base.

#include <cstdint>

#include "core/command/command.h"

class KvCommand : public Command {
public:
    using Command::Command;
};

// Reads the current game's file again from disk, dropping unsaved changes, and comes back
// to the node that was current when the same place exists in the file read.
class FileRevertCmd : public KvCommand {
public:
    FileRevertCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    // False without a current game or when the file could not be read; the games then
    // stay as they were.
    bool Perform() override;
    void GetName(String8& name) const override;
};

class ShowToolbarCmd : public KvCommand {
public:
    using KvCommand::KvCommand;
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

class ShowFullScreenCmd : public KvCommand {
public:
    using KvCommand::KvCommand;
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

// Gives the keyboard focus to one pane; checked while that pane has it.
class FocusOnPaneCmd : public KvCommand {
public:
    FocusOnPaneCmd(GamesTab* tab, uint32_t flags, int pane) : KvCommand(tab, flags), m_pane(pane) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
    int Pane() const { return m_pane; }

private:
    int32_t m_pane;
};

// The interface scale ("UIScale") in steps of 4, within 40 and 300.
class UIScaleCmd : public KvCommand {
public:
    UIScaleCmd(GamesTab* tab, uint32_t flags, bool larger) : KvCommand(tab, flags), m_larger(larger) {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    bool m_larger;
};

// Brings the tab's flags of the tree, tools and comment panes in line with what the
// window shows (mask 0: all three).
class UpdatePaneStatusCmd : public Command {
public:
    UpdatePaneStatusCmd(GamesTab* tab, uint32_t flags, uint64_t panes) : Command(tab, flags), m_panes(panes) {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    uint64_t m_panes;
};

// Opens the tab of a type (problems, library, matching) in a main window.
class NewMainWindowCmd : public KvCommand {
public:
    NewMainWindowCmd(GamesTab* tab, uint32_t flags, int tabType) : KvCommand(tab, flags), m_tabType(tabType) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    int TabType() const { return m_tabType; }

private:
    int32_t m_tabType;
};

class NewBoardWindowCmd : public KvCommand {
public:
    using KvCommand::KvCommand;
    bool Perform() override;
    void GetName(String8& name) const override;
};

// Removes the current node's name, or names it "Node Name n", n one more than the named
// nodes of its game.
class NodeNameDlgCmd : public KvCommand {
public:
    using KvCommand::KvCommand;
    bool Perform() override;
    void GetName(String8& name) const override;
};

// The document shows game information for this id itself; the core command does nothing.
class GameInfoDlgCmd : public KvCommand {
public:
    GameInfoDlgCmd(GamesTab* tab, uint32_t flags, int unused = 0) : KvCommand(tab, flags), m_unused(unused) {}
    bool Perform() override;
    // The tab has a current game.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int32_t m_unused;
};

// Commands whose work the application's windows do: Perform does nothing and answers
// the fixed value.
class PlatformPlaceholderCmd : public KvCommand {
public:
    PlatformPlaceholderCmd(GamesTab* tab, uint32_t flags, const char* name, bool answer)
        : KvCommand(tab, flags), m_name(name), m_answer(answer) {}
    bool Perform() override { return m_answer; }
    void GetName(String8& name) const override;

private:
    const char* m_name;
    bool m_answer;
};

class ExportBookDlgCmd : public PlatformPlaceholderCmd {
public:
    ExportBookDlgCmd(GamesTab* tab, uint32_t flags) : PlatformPlaceholderCmd(tab, flags, "ExportBookDlgCmd", false) {}
    bool IsEnabled() override { return false; }
};

class ExportStatisticsDlgCmd : public PlatformPlaceholderCmd {
public:
    ExportStatisticsDlgCmd(GamesTab* tab, uint32_t flags)
        : PlatformPlaceholderCmd(tab, flags, "ExportStatisticsDlgCmd", true) {}
    // The tab has a current game.
    bool IsEnabled() override;
};

// direction: -1 or 1, not read.
class ScrollByPageCmd : public PlatformPlaceholderCmd {
public:
    ScrollByPageCmd(GamesTab* tab, uint32_t flags, int direction)
        : PlatformPlaceholderCmd(tab, flags, "ScrollByPageCmd", false), m_direction(direction) {}

private:
    [[maybe_unused]] int32_t m_direction;
};

class OpenFolderDlgCmd : public PlatformPlaceholderCmd {
public:
    OpenFolderDlgCmd(GamesTab* tab, uint32_t flags) : PlatformPlaceholderCmd(tab, flags, "OpenFolderDlgCmd", false) {}
};

class AboutDlgCmd : public PlatformPlaceholderCmd {
public:
    AboutDlgCmd(GamesTab* tab, uint32_t flags) : PlatformPlaceholderCmd(tab, flags, "AboutDlgCmd", true) {}
};

class MoreOptionsDlgCmd : public PlatformPlaceholderCmd {
public:
    MoreOptionsDlgCmd(GamesTab* tab, uint32_t flags) : PlatformPlaceholderCmd(tab, flags, "MoreOptionsDlgCmd", true) {}
};

// Installs the builders of the platform commands, ShowToolsCmd's among them.
void RegisterPlatformCommands();
