#pragma once
// The colour to play at the current node, chosen from the menu: PL is written on the node
// when it changes, and the mouse then plays that colour's stones.

#include "core/command/command.h"

class String8;

class SetToPlayCmd : public Command {
public:
    SetToPlayCmd(GamesTab* tab, uint32_t flags, int color);
    bool Perform() override;
    // The record's colour to play is the command's.
    bool IsChecked() override;
    // Another colour than the one to play.
    bool ChangesGameInPlay() const override;
    void GetName(String8& name) const override;

    int color;  // 1 black, 2 white
};

// The opponent of the colour to play plays next.
class OpponentToPlayCmd : public Command {
public:
    OpponentToPlayCmd(GamesTab* tab, uint32_t flags);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    void GetName(String8& name) const override;
};
