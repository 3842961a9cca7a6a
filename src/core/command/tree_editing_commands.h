#pragma once
// Commands that change the shape of the current game's tree: promoting a variation,
// deleting moves and nodes, inserting empty nodes, the insert-moves counter, variation
// diagrams, and the helpers nothing builds by id (removing a property from nodes,
// restoring a game to its stored form, reordering a son).

#include "core/base/list_of.h"
#include "core/command/command.h"

class Node;

class MakeMainBranchCmd : public Command {
public:
    MakeMainBranchCmd(GamesTab* tab, uint32_t flags, bool nearestOnly);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_nearestOnly;
};

class DeleteMoveCmd : public Command {
public:
    DeleteMoveCmd(GamesTab* tab, uint32_t flags, int count);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    // Frees the node, stepping back first when it is current; last: the final deletion.
    void DeleteOne(Node* node, bool last);

    int m_count;
};

class DeleteLastMoveCmd : public Command {
public:
    DeleteLastMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class InsertNodeCmd : public Command {
public:
    // kind 0: a new father, 1: a new brother after the node, 2: a new last son.
    InsertNodeCmd(GamesTab* tab, uint32_t flags, int kind);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int m_kind;
};

class InsertMoveCmd : public Command {
public:
    InsertMoveCmd(GamesTab* tab, uint32_t flags, int count);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int m_count;
};

class DeleteNodesCmd : public Command {
public:
    // kind 0: variations below, 1: every node below, 2: the current variation.
    DeleteNodesCmd(GamesTab* tab, uint32_t flags, int kind);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int m_kind;
};

class InsertVariationDiagramCmd : public Command {
public:
    InsertVariationDiagramCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class DeletePropsCmd : public Command {
public:
    // Takes the nodes over (the list, not the nodes).
    DeletePropsCmd(GamesTab* tab, uint32_t flags, int propertyId, const ListOf<Node>& nodes);
    ~DeletePropsCmd() override;
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    int m_propertyId;
    ListOf<Node> m_nodes;
};

class RestoreProGameCmd : public Command {
public:
    RestoreProGameCmd(GamesTab* tab, uint32_t flags, Node* root);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    void GetName(String8& name) const override;

private:
    Node* m_root;  // not owned
};

class MoveNodeCmd : public Command {
public:
    MoveNodeCmd(GamesTab* tab, uint32_t flags, Node* node, int sonIndex);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    void GetName(String8& name) const override;

private:
    Node* m_node;  // not owned
    int m_sonIndex;
};

// Makes the current variation the main line when the game has no result yet and the
// variation reaches at least two moves beyond the main line from their branch point.
bool PromoteLongerVariation(GamesTab* tab);

// Installs the builders of the classes above.
void RegisterTreeEditingCommands();
