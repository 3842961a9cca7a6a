#pragma once
// Edit › Copy as ASCII, Copy SGF and Copy position: the shown board as a text diagram,
// the moves of the current line and the current position as "::go" texts, each put on
// the clipboard through the user interface. Without a current node nothing is copied.

#include "core/command/command.h"

class EditCopyASCIICmd : public Command {
public:
    EditCopyASCIICmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // The diagram of the tab's view, in the wiki form when "CopyAsWiki" is on and with
    // coordinates when "ShowCoordSystem" is on; true.
    bool Perform() override;
    void GetName(String8& name) const override;
};

class EditCopySGFCmd : public Command {
public:
    EditCopySGFCmd(GamesTab* tab, uint32_t flags, bool coordinates)
        : Command(tab, flags), m_coordinates(coordinates) {}
    // The moves of the current line as coordinates ("::go mv=D4Q16") or as SGF move
    // properties ("::go mv=;B[dp];W[pd]"); true.
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    bool m_coordinates;
};

class EditCopyPositionCmd : public Command {
public:
    EditCopyPositionCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // The position at the start of the current line with its moves and marks; true.
    bool Perform() override;
    void GetName(String8& name) const override;
};

// Installs the builders of the classes above.
void RegisterCopyCommands();
