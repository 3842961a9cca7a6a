#pragma once
// The command factory: a command id becomes a command of its class with the values of
// its row in the id table (command_id_table.h). Each family of command classes
// registers one builder per class when the builders are installed; a row whose class
// has no builder builds nothing yet, which callers treat like an unknown id.

#include <cstdint>
#include <memory>

#include "core/base/string8.h"
#include "core/command/command_id_table.h"

class Command;
class GamesTab;
class Node;

// What a builder gets: the row, the tab and the values worked out for this build.
class CommandBuild {
public:
    CommandBuild(const CommandIdRow& row, GamesTab* tab, bool alternate, uint32_t flags)
        : m_row(row), m_tab(tab), m_alternate(alternate), m_flags(flags) {}

    int Id() const { return m_row.id; }
    const CommandIdRow& Row() const { return m_row; }
    GamesTab* Tab() const { return m_tab; }
    bool Alternate() const { return m_alternate; }
    // The row's flags, with kLacksContextPoint when the row takes the context point
    // and none is set.
    uint32_t Flags() const { return m_flags; }
    int ArgCount() const { return m_row.argCount; }
    CommandArgKind Kind(int index) const { return m_row.args[index].kind; }

    // The value as a number: kText gives its text id, kCurrentNode, kEmptyText,
    // kWebAddress, kNewGameSettings and kNotChecked give 0 (their builders handle them).
    int Int(int index) const;
    bool Bool(int index) const { return Int(index) != 0; }
    // The value as a text: kText the translated text, kWebAddress the address; empty
    // for every other kind.
    String8 Text(int index) const;
    // kCurrentNode: the tab's current node (null without a tab); null otherwise.
    Node* NodeValue(int index) const;

private:
    const CommandIdRow& m_row;
    GamesTab* m_tab;
    bool m_alternate;
    uint32_t m_flags;
};

// Builds the command of a row on the heap; the caller owns it.
using CommandBuilder = Command* (*)(const CommandBuild& build);

// Installs the builder of a class; answers the builder it replaces (null when none).
CommandBuilder SetCommandBuilder(CommandClass cls, CommandBuilder builder);
CommandBuilder GetCommandBuilder(CommandClass cls);
// Runs every family's registration once; CreateCommand calls it on first use.
void InstallCommandBuilders();

// The factory. tab may be null; alternate only changes the AnnotationCmd values marked
// kAlternateTwo. Null for an id without a row or whose class has no builder yet.
std::unique_ptr<Command> CreateCommand(int id, GamesTab* tab, bool alternate);

// ----- The context point: a point some ids take their point from -----
// Stores all three when marker is not 0; a marker of 0 changes nothing.
void SetContextPoint(int marker, int point, int extra);
void ClearContextPoint();
bool HasContextPoint();
int ContextPoint();
int ContextPointMarker();
int ContextPointExtra();

// The fixed web address of a LaunchUrlCmd id; empty for any other id.
void WebAddressForCommandId(int id, String8& address);
