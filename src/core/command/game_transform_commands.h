#pragma once
// Commands that change a whole game: turning or mirroring the board, and exchanging the
// colours of the stones and the players.

#include "core/command/command.h"

class String8;

// One of the eight symmetries of the board on every move and point of the game.
class RotateGameCmd : public Command {
public:
    RotateGameCmd(GamesTab* tab, uint32_t flags, int transformation);
    bool Perform() override;
    // Every stone of the game moves.
    bool ChangesGameInPlay() const override { return true; }
    void GetName(String8& name) const override;

    int transformation;  // taken modulo 8 (BoardTransform::Rotation)
};

// Black and White exchanged throughout the game; the side to play first stays the
// other colour, so PL on the root says who starts.
class SwitchColorsCmd : public Command {
public:
    SwitchColorsCmd(GamesTab* tab, uint32_t flags);
    bool Perform() override;
    // Every stone and the colour to play change sides.
    bool ChangesGameInPlay() const override { return true; }
    bool SwapsColors() const override { return true; }
    void GetName(String8& name) const override;
};
