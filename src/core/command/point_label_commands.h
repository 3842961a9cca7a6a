#pragma once
// Marks and labels put on single points from the board's context menu: the marking mode's
// shape, a label, the good or bad move mark of the move played there, and a label that
// shows that move's number. A point off the board changes nothing and answers false.

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/command/command.h"

class Node;

// The remembered marker mode's shape on the point (a triangle on a stone, a cross on an
// empty point in the triangle mode), or off it again; whole blocks at once.
class MarkStonesCmd : public Command {
public:
    MarkStonesCmd(GamesTab* tab, uint32_t flags, Point point);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    Point point;
};

// The next label on the point, or the point's label off.
class EditLabelCmd : public Command {
public:
    EditLabelCmd(GamesTab* tab, uint32_t flags, Point point);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    Point point;
};

// TE (or BM) on the node that played the point, played first when no node did; a second
// use takes the mark off.
class MarkMoveCmd : public Command {
public:
    MarkMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool badMove);
    // Refreshes the views itself, before it shows the mark on the board.
    void UpdateViews() override {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    Point point;
    bool badMove;
};

// Sets (or with an empty text removes) the label of a point on a node; a single label
// left is remembered as where the next labels start.
class TextLabelCmd : public Command {
public:
    TextLabelCmd(GamesTab* tab, uint32_t flags, Point point, const String8& text, Node* node);
    bool Perform() override;
    void GetName(String8& name) const override;

    Point point;
    String8 text;
    Node* node;  // not owned
};

// Labels the point, on the current node, with the number of the move played there.
class LabelAsNumberCmd : public Command {
public:
    LabelAsNumberCmd(GamesTab* tab, uint32_t flags, Point point);
    bool Perform() override;
    // The menu title with the move number; empty when no move numbers the point.
    void GetText(bool shortForm, String8& text) const override;
    void GetName(String8& name) const override;

    Point point;
};
