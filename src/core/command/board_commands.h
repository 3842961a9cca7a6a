#pragma once
// The commands the board, the divider drags and the quick-filter field build. Their
// fields are fixed here so that the builders can fill them; a command whose action has
// not arrived yet answers false from Perform and changes nothing.

#include <cstdint>

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/command/command.h"

// Marks or unmarks a point (or a rectangle or block) with the property of the mouse mode:
// shapes, labels, set-up stones, areas and dead stones (mark_point_command.cpp). A point
// off the board changes nothing and answers false.
class MarkPointCmd : public Command {
public:
    MarkPointCmd(GamesTab* tab, uint32_t flags, Point point, Point secondPoint, bool add, bool otherColor,
                 bool wholeBlock, bool spare, bool rectangle, int property);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    // The property the click edits: the command's, else the mouse mode's; TK becomes KB,
    // and with the other colour KW, TC for TZ, TP for CR or the other colour's property.
    int PropertyToMark() const;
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

class Node;

// The node that plays or sets up the point, searched from the tab's current node: first
// the continuations the board marks (the sons, or with alternate markup the brothers),
// then the node and its ancestors, and with searchDown the node's line of first sons and
// the main line from where the node's line leaves it. color (optional): 1 or 2. Null for
// a point off the board.
Node* FindNodeOfPoint(GamesTab* tab, Point p, bool searchDown, int* color);
// The first son of the node that plays or sets up the point.
Node* FindSonWithPoint(Node* node, Point p, int* color);
// The found node's move number (as numbered labels count), the colour, and whether the
// node lies off the current node's line; false when none is found.
bool DescribeMoveAt(GamesTab* tab, Point p, int& number, int& color, bool& otherBranch);

// Goes to the move played at a point.
class GoToMoveCmd : public Command {
public:
    GoToMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool search);
    bool Perform() override;
    void GetName(String8& name) const override;

    Point point;
    bool search;
};

// Switches a pane of the tab on or off and keeps the pane's visibility option in step;
// saves the options even for a pane it cannot switch.
class ShowToolsCmd : public Command {
public:
    // second: carried from the command table (1), read by nothing.
    ShowToolsCmd(GamesTab* tab, uint32_t flags, int pane, int second = 1);
    bool Perform() override;
    // The pane is shown.
    bool IsChecked() override;
    void GetName(String8& name) const override;

    int pane;
    int second;
};

// Filters the tab's games list by a text typed into the search field.
class QuickFilterCmd : public Command {
public:
    QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text);
    bool Perform() override;
    void GetName(String8& name) const override;

    String8 text;
};
