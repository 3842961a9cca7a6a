#pragma once
// Commands that put a move on the board of the current game or change the board's
// shown part: playing a move (from a click, a key or the menu), changing a node's move in
// place, and the partial board view. A click on a stone toggles a triangle there through
// MarkPointCmd.

#include "core/command/command.h"

// A click that a game being played against the computer keeps off: the refusal sound and
// why, the computer's turn, or on the user's own turn (when usersTurnNotice) how a move
// is played there.
void RefuseClickInComputerGame(GamesTab* tab, bool usersTurnNotice);

class PlayMoveCmd : public Command {
public:
    PlayMoveCmd(GamesTab* tab, uint32_t flags, int point, int color, bool knownMove, bool onStone, bool fromFather,
                bool refuseIllegal);
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    int point() const { return m_point; }
    int color() const { return m_color; }
    bool knownMove() const { return m_knownMove; }
    bool onStone() const { return m_onStone; }
    bool fromFather() const { return m_fromFather; }
    bool refuseIllegal() const { return m_refuseIllegal; }

private:
    // The refusal of a move the rules forbid at an empty point: feedback, sound and why.
    void RefuseAgainstTheRules();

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
    bool finish() const { return m_finish; }

private:
    bool m_finish;
};

