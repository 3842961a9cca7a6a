#pragma once
// Game list commands that take the tab to another set of games: to the first game of one
// of its files, or to a new matching document. Nothing in the menus builds them yet.

#include "core/command/command.h"

class FileArray;

class GoToFileCmd : public Command {
public:
    // files: the store indices to choose from (not owned); position: the entry to open.
    GoToFileCmd(GamesTab* tab, uint32_t flags, const FileArray* files, int position);
    // A position outside the table is reported and changes nothing. When the current
    // game lies in the file nothing happens; else the file's first listed game opens, or
    // no game at all when the list shows none of that file.
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

private:
    const FileArray* m_files;  // not owned
    int m_position;
};

class GoToMatchingGamesCmd : public Command {
public:
    GoToMatchingGamesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Opens a new matching document; true.
    bool Perform() override;
    void GetName(String8& name) const override;
};
