#pragma once
// Commands that filter a games tab's list by its players: the games of one player, the
// games of a pair of players, and the filter's on switch. Choosing the same player or
// pair again switches the filter off.

#include "core/base/string8.h"
#include "core/command/command.h"

class FilterPlayerCmd : public Command {
public:
    FilterPlayerCmd(GamesTab* tab, uint32_t flags, const String8& name);
    bool Perform() override;
    // The filter is on and is exactly one player condition for this name.
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    String8 m_name;
};

class FilterPlayersCmd : public Command {
public:
    FilterPlayersCmd(GamesTab* tab, uint32_t flags, const String8& first, const String8& second);
    bool Perform() override;
    // The filter is on and its tree is "and" of player conditions for the two names, in
    // either order.
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    String8 m_first;
    String8 m_second;
};

class FilterGamesCmd : public Command {
public:
    // on: the filter's switch; store: kept among the named filters (false removes it).
    FilterGamesCmd(GamesTab* tab, uint32_t flags, bool on, bool store);
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    bool m_on;
    bool m_store;
};

// Installs the builder of id 4512 (the player filter off).
void RegisterFilterCommands();
