#pragma once
// Commands of the document layer that work on the tab's files.

#include "core/command/command.h"

// Reads the current game's file again from disk, dropping unsaved changes, and comes back
// to the node that was current when the same place exists in the file read.
class FileRevertCmd : public Command {
public:
    FileRevertCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // False without a current game or when the file could not be read; the games then
    // stay as they were.
    bool Perform() override;
    void GetName(String8& name) const override;
};
