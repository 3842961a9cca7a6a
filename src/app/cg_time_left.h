#pragma once
// One player's clock in the player bar: the text of the clock command for the colour.

#include "app/cg_bar_label.h"

class GamesTab;

class CgTimeLeft : public CgBarLabel {
public:
    explicit CgTimeLeft(QWidget* parent = nullptr);
    // Empty without a tab; the command is only asked for its text.
    void setTimeLeftForTab(GamesTab* tab, int color);
};
