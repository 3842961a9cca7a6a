#pragma once
// Commands the application needs before their own families exist. Each stands in for the
// command of the same purpose and goes once the real one is there: the builders are
// installed only for classes that have none, and the direct command is replaced by
// the tree command when that lands.

#include "core/command/command.h"

class Node;

// Shows a node of the tab's games (the real one: GoToNodeCmd).
class StandInGoToNode : public Command {
public:
    StandInGoToNode(GamesTab* tab, Node* node, uint32_t flags);
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    Node* m_node;
};

// The builder for opening the library, problems and matching windows (NewMainWindowCmd),
// installed where the factory has none.
void InstallStandInCommandBuilders();
