#pragma once
// Commands that put a move on the board of the current game or change the board's
// shown part: playing a move (from a click, a key or the menu), changing a node's move in
// place, and the partial board view. MarkPointCmd here covers what move entry needs of
// it: the triangle that a click on a stone toggles.

#include "core/command/command.h"

class PlayMoveCmd : public Command {
public:
    PlayMoveCmd(GamesTab* tab, uint32_t flags, int point, int color, bool knownMove, bool onStone, bool fromFather,
                bool refuseIllegal);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    int m_point;
    int m_color;
    bool m_knownMove;
    bool m_onStone;
    bool m_fromFather;
    bool m_refuseIllegal;
};

class ModifyMoveCmd : public Command {
public:
    ModifyMoveCmd(GamesTab* tab, uint32_t flags, int point, int color);
    // Answers whether the point is legal on the father's board; only then is the move
    // changed.
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    int m_point;
    int m_color;
};

class PartialBoardCmd : public Command {
public:
    PartialBoardCmd(GamesTab* tab, uint32_t flags, bool finish);
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    bool m_finish;
};

// A mark at one point of the current node. Only the point-list marks on a single point
// are handled here; labels, setup, territory and rectangles come with the marking
// commands.
class MarkPointCmd : public Command {
public:
    MarkPointCmd(GamesTab* tab, uint32_t flags, int point, int propertyId, bool onStone);
    // The builders' toggle rule: add exactly when the node's list lacks the point.
    void ApplyToggleRule();
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
    bool Adds() const { return m_add; }

private:
    int m_point;
    int m_propertyId;
    bool m_add = true;
    bool m_onStone;
};
