#pragma once
// HO on the moves of the main line on which the players spent the most time, read from
// the time left (BL, WL) before and after each move.

#include "core/command/command.h"

class String8;

class MarkLongestMovesCmd : public Command {
public:
    MarkLongestMovesCmd(GamesTab* tab, uint32_t flags, int count);
    // Reports how many were marked; false when fewer moves than asked carry times.
    bool Perform() override;
    void GetName(String8& name) const override;

    int count;
};
