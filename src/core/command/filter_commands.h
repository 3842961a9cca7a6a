#pragma once
// Commands that filter a games tab's list and its players list: the quick-search text,
// the games of one player or of a pair of players, the tab's named filters, favourites,
// the filter's on switch, and the players filter's switches. Choosing the same player,
// pair or named filter again switches the filter off.

#include "core/base/string8.h"
#include "core/command/command.h"

// The text typed or pasted into the games search field. A text that starts with
// "kovaldi://" is a link the interface opens; any other text becomes the filter, read
// as data: at most kMaxQuickTextBytes bytes and kMaxQuickParts parts between "|" and "&"
// are read, the rest is dropped.
class QuickFilterCmd : public Command {
public:
    static constexpr int kMaxQuickTextBytes = 1024;
    static constexpr int kMaxQuickParts = 16;

    QuickFilterCmd(GamesTab* tab, uint32_t flags, const String8& text);
    // True; a text the filter refuses leaves the filter as it was.
    bool Perform() override;
    void GetName(String8& name) const override;

    String8 text;
    // After Perform: the text id of the message for a text the filter refused, else 0.
    int refusedTextId = 0;
};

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

// Builds the players list from the visible games (on) or from all games.
class UseFilteredGamesCmd : public Command {
public:
    // on: the opposite of what the players list does now.
    UseFilteredGamesCmd(GamesTab* tab, uint32_t flags);
    UseFilteredGamesCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

    bool On() const { return m_on; }

private:
    bool m_on;
};

// One of the tab's named filters (index 0 to 19) becomes the active filter; chosen again
// it switches the filter off unless forced.
class NamedGameFilterCmd : public Command {
public:
    NamedGameFilterCmd(GamesTab* tab, uint32_t flags, int index, bool force)
        : Command(tab, flags), m_index(index), m_force(force) {}
    // False when there is no named filter at the index.
    bool Perform() override;
    // The active filter is on and equals the named one in name and conditions.
    bool IsChecked() override;
    void GetName(String8& name) const override;

    int Index() const { return m_index; }
    bool Force() const { return m_force; }

private:
    int m_index;
    bool m_force;
};

class ClearGameFilterCmd : public Command {
public:
    ClearGameFilterCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

// The games marked as favourites (FA).
class FavoriteFilterCmd : public Command {
public:
    FavoriteFilterCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

// The three switches of the players filter; each re-applies the players filter.
class FilterAvailCmd : public Command {
public:
    FilterAvailCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

class FilterStrengthCmd : public Command {
public:
    FilterStrengthCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

class FilterFriendsCmd : public Command {
public:
    FilterFriendsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
};

// Installs the builders of the filter commands.
void RegisterFilterCommands();
