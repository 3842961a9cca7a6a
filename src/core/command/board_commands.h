#pragma once
// The commands the board, the divider drags and the quick-filter field build. Their
// fields are fixed here so that the builders can fill them; the actions of most arrive
// with the command families they belong to: until then Perform answers false and
// changes nothing. MarkPointCmd already marks single points with the point-list marks.

#include <cstdint>

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/command/command.h"

// Marks or unmarks a point (or a rectangle or block) with the property of the mouse mode.
// Only single points with the point-list marks (SL, MA, TR, SQ, CR) are acted on yet:
// labels, setup, territory, blocks and rectangles come with the marking commands.
class MarkPointCmd : public Command {
public:
    MarkPointCmd(GamesTab* tab, uint32_t flags, Point point, Point secondPoint, bool add, bool otherColor,
                 bool wholeBlock, bool spare, bool rectangle, int property);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    // Whether the command adds: its property (the mouse mode's when 0) on the current
    // node does not list the point yet; labels and no property always add; set-up stones
    // remove a stone of their own colour.
    bool ComputeAdd() const;
    // The builders' toggle rule: add := ComputeAdd().
    void ApplyToggleRule() { add = ComputeAdd(); }

    Point point;
    Point secondPoint;
    bool add;
    bool otherColor;
    bool wholeBlock;
    bool spare;
    bool rectangle;
    int property;
};

// Selects the rectangle between two points as a point list property.
class SelectRectCmd : public Command {
public:
    SelectRectCmd(GamesTab* tab, uint32_t flags, Point from, Point to, int property);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    Point from;
    Point to;
    int property;
};

// Goes to the move played at a point.
class GoToMoveCmd : public Command {
public:
    GoToMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool search);
    bool Perform() override;
    void GetName(String8& name) const override;

    Point point;
    bool search;
};

// Switches a pane of the tab on or off and keeps the pane's visibility option in step.
class ShowToolsCmd : public Command {
public:
    ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane);
    bool Perform() override;
    // The pane is shown.
    bool IsChecked() override;
    void GetName(String8& name) const override;

    int pane;
};

// Filters the tab's games list by a text typed into the search field.
class QuickFilterCmd : public Command {
public:
    QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text);
    bool Perform() override;
    void GetName(String8& name) const override;

    String8 text;
};
