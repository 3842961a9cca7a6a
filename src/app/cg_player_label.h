#pragma once
// A player's name in the player bar, with the winner's mark; a press goes to the bar.

#include "app/cg_bar_label.h"

class Node;

class CgPlayerLabel : public CgBarLabel {
public:
    explicit CgPlayerLabel(QWidget* parent = nullptr);
    // The name of the colour's player at the node's root and its result mark.
    void setToNameForNode(const Node* node, int color);

protected:
    // Handed to the bar, in the bar's coordinates.
    void mousePressEvent(QMouseEvent* event) override;
};
