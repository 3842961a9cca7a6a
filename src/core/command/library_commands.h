#pragma once
// The library commands: switching a tab's library mode and search region, clearing the
// marked selection, and building a tree of the library's frequent continuations.

#include <cstdint>

#include "core/base/list.h"
#include "core/command/command.h"
#include "core/command/mouse_mode_commands.h"
#include "core/command/option_on_off_cmd.h"

class GamesTab;
class GoBoard;
class LibraryMatcher;

// The mouse mode that marks the library's search region.
constexpr int kMarkJosekiMouseMode = 16;

// The joseki mode a cleared selection returns to (3 at start).
int RememberedJosekiMode();
void SetRememberedJosekiMode(int mode);

// Writes the searched region of the record's fuseki annotator as the current node's SL;
// false when the node already has one.
bool MarkRegionFromAnnotator(GamesTab* tab);

class LibraryJosekiCmd : public Command {
public:
    // entering: the tab is being put into library mode (already mode 6), so the command
    // sets the matching up instead of leaving the mode.
    LibraryJosekiCmd(GamesTab* tab, uint32_t flags, int value, bool entering = false)
        : Command(tab, flags), m_value(value), m_entering(entering) {}
    bool Perform() override;
    // Joseki matching is a mode in which nobody moves.
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int m_value;
    bool m_entering;
};

class JosekiCornerCmd : public Command {
public:
    JosekiCornerCmd(GamesTab* tab, uint32_t flags, int point) : Command(tab, flags), m_point(point) {}
    // The library mode of the command's point: 4 to 7 by its corner.
    int Mode() const;
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int m_point;
};

// Mouse mode 16: the board marks the region searched in the library. Entering it marks
// the current region as the selection and searches it; choosing it again returns the
// board to its default mouse mode.
class MarkJosekiCmd : public SetMouseModeCmd {
public:
    MarkJosekiCmd(GamesTab* tab, uint32_t flags, int mode = kMarkJosekiMouseMode) : SetMouseModeCmd(tab, flags, mode) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class ClearSelectedCmd : public Command {
public:
    ClearSelectedCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

// The library's option toggles: enabled outside the matching tab while a region of the
// board (not the whole board) is searched on a board larger than 12 x 12.
bool LibraryOptionEnabled(GamesTab* tab);

class LibFollowUpMovesCmd : public OptionOnOffCmd<373> {
public:
    using OptionOnOffCmd<373>::OptionOnOffCmd;
    bool IsEnabled() override { return LibraryOptionEnabled(m_tab); }
};

class LibShowContextCmd : public OptionOnOffCmd<376> {
public:
    using OptionOnOffCmd<376>::OptionOnOffCmd;
    bool IsEnabled() override { return LibraryOptionEnabled(m_tab); }
};

class LibSortByContextCmd : public OptionOnOffCmd<377> {
public:
    using OptionOnOffCmd<377>::OptionOnOffCmd;
    bool IsEnabled() override { return LibraryOptionEnabled(m_tab); }
};

// Builds the tree of continuations played in at least minCount library games, depth
// first from the empty board, and writes it to "joseki_tree.sgf" in the documents folder.
class CreateJosekiTreeCmd : public Command {
public:
    CreateJosekiTreeCmd(GamesTab* tab, uint32_t flags, int minCount) : Command(tab, flags), m_minCount(minCount) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    // The continuation points of the position with at least minCount games, most first.
    void JosekiTreeContinuations(const GoBoard& board, LibraryMatcher& matcher, List& points) const;

private:
    int m_minCount;
};

// Installs the builders of the library command classes.
void RegisterLibraryCommands();
