#pragma once
// What is written on the current node or game: move and position annotations, the
// favourite mark, removing an annotation group, node counts and node names. The commands
// that act on a game as a whole, on single points and on the longest moves have files of
// their own (game_transform_commands.h, point_label_commands.h, longest_moves_command.h).

#include "core/base/string8.h"
#include "core/command/command.h"

class Node;

// TE, BM, IT, DO, GB, GW, DM, UC, HO and CH: value 0 toggles whatever value, 1 and 2 set
// that value or take it off again; the doubled TE and BM cycle through IT and DO.
class AnnotationCmd : public Command {
public:
    AnnotationCmd(GamesTab* tab, uint32_t flags, int propertyId, int value, bool exclusive);
    bool Perform() override;
    // Move annotations need a move on the current node.
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    int propertyId;
    int value;       // 0 any value, 1 plain, 2 doubled
    bool exclusive;  // HO and CH replace each other
};

// The favourite flag FA on a game's root.
class FavoriteCmd : public Command {
public:
    FavoriteCmd(GamesTab* tab, uint32_t flags, Node* node);
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    Node* node;  // null: the tab's current node
};

// Removes a property, or every member of a group, from the current node.
class DeletePropCmd : public Command {
public:
    DeletePropCmd(GamesTab* tab, uint32_t flags, int propertyId);
    bool Perform() override;
    void GetName(String8& name) const override;

    int propertyId;
};

// NN on the current node and on each variation start below it; a second use removes them.
class CountNodesCmd : public Command {
public:
    CountNodesCmd(GamesTab* tab, uint32_t flags);
    bool Perform() override;
    void GetName(String8& name) const override;
};

// The name N of the current node; an empty name removes it.
class NodeNameCmd : public Command {
public:
    NodeNameCmd(GamesTab* tab, uint32_t flags, const String8& name);
    bool Perform() override;
    void GetName(String8& name) const override;

    String8 name;
};

// Installs the builders of the annotation, transformation and point-label commands.
void RegisterAnnotationCommands();
