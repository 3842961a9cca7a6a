#pragma once
// What a divider drag does to the main view's sizes and options, apart from any widget:
// the value a drag sets, and what the end of a drag writes and switches.

#include <vector>

#include "app/main_view_layout.h"

// The constraint value for a dragged size: the size itself when it reaches the minimum,
// the minimum when it reaches half of it, else 0 (the pane closes).
double DividerDragValue(double value, double minimum);

// One row of the end-of-drag table: a size option to write (when sizeOption is not 0)
// and a pane to switch through the pane command (when togglePane is not 0).
struct DividerSaveStep {
    int sizeOption = 0;
    int sizeValue = 0;
    int togglePane = 0;
    bool operator==(const DividerSaveStep&) const = default;
};

// Reads the visibility options 74, 73, 288 and 381 by id.
using OptionReader = int (*)(int optionId);

// `saveCurrentValuesToOptions` without its side effects: for comment width, games width,
// players height and tree height in that order, then the comment height. A size at or
// above its minimum is written truncated; a pane whose visibility disagrees with its
// measured size is switched. The problem layout never measures the comment width, so its
// row is left out there (it would switch comments on at the end of any drag).
std::vector<DividerSaveStep> PlanDividerSave(MainLayoutKind kind, const MainViewSizes& measured,
                                             OptionReader readOption);
