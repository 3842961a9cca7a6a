#pragma once
// The toolbar items with a title that follows the tab: the games, players and files
// counts, the tree's move count and the move-number readout. Performing one collapses or
// expands its pane (the readout switches the find pane).

#include <cstdint>

#include "core/command/command.h"

// The move number of the current node, "p+" in front when a variation counts from 1.
class MoveNumberReadoutCmd : public Command {
public:
    using Command::Command;
    // Switches the find pane; answers false.
    bool Perform() override;
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;
};

// Collapses or expands one pane of the tab.
class ToolbarTitleCmd : public Command {
public:
    ToolbarTitleCmd(GamesTab* tab, uint32_t flags, uint64_t pane, const char* name)
        : Command(tab, flags), m_pane(pane), m_name(name) {}
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    uint64_t m_pane;
    const char* m_name;
};

// Shown and all games; compact: only "of " and the total when some are hidden.
class ToolbarTitleGamesCmd : public ToolbarTitleCmd {
public:
    ToolbarTitleGamesCmd(GamesTab* tab, uint32_t flags, bool compact);
    void GetText(bool shortForm, String8& text) const override;

private:
    bool m_compact;
};

class ToolbarTitlePlayersCmd : public ToolbarTitleCmd {
public:
    ToolbarTitlePlayersCmd(GamesTab* tab, uint32_t flags, bool compact);
    void GetText(bool shortForm, String8& text) const override;

private:
    bool m_compact;
};

// The files count, or with path the name of the current game's file.
class ToolbarTitleFilesCmd : public ToolbarTitleCmd {
public:
    ToolbarTitleFilesCmd(GamesTab* tab, uint32_t flags, bool compact, bool path);
    void GetText(bool shortForm, String8& text) const override;

private:
    bool m_compact;
    bool m_path;
};

// The number of moves of the main line.
class ToolbarTitleTreeCmd : public ToolbarTitleCmd {
public:
    ToolbarTitleTreeCmd(GamesTab* tab, uint32_t flags);
    void GetText(bool shortForm, String8& text) const override;
};

// Installs the builders of the classes above.
void RegisterToolbarTitleCommands();
