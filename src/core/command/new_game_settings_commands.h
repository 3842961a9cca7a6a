#pragma once
// The settings a new game starts from, one command each: the sides, the board size, the
// handicap and komi, the rules, the event and the place. Each menu title shows the value
// the command sets, or the current setting for the command that stands for the menu.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

// Exchanges the players' names, or the colour of the user when no names are chosen.
class NewGameSwapSidesCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    void GetName(String8& name) const override;
};

// 2 to 19; 0 stands for the menu and changes nothing.
class NewGameBoardSizeCmd : public Command {
public:
    NewGameBoardSizeCmd(GamesTab* tab, uint32_t flags, int size) : Command(tab, flags), m_size(size) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    // "n x n".
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_size;
};

// A handicap below 0 stands for the menu: it changes nothing and its title shows the
// current handicap and komi.
class NewGameHandicapCmd : public Command {
public:
    NewGameHandicapCmd(GamesTab* tab, uint32_t flags, int handicap, double komi)
        : Command(tab, flags), m_handicap(handicap), m_komi(komi) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_handicap;
    double m_komi;
};

// A rules type below 0 stands for the menu.
class NewGameRulesCmd : public Command {
public:
    NewGameRulesCmd(GamesTab* tab, uint32_t flags, int rules) : Command(tab, flags), m_rules(rules) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_rules;
};

// The event or the place of new games (string option). An empty text stands for the
// menu: it keeps the stored text rather than erasing it.
class NewGameTextCmd : public Command {
public:
    NewGameTextCmd(GamesTab* tab, uint32_t flags, int option, const String8& text, const char* name)
        : Command(tab, flags), m_option(option), m_text(text), m_name(name) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    // The text, or the stored one for the menu.
    void GetText(bool shortForm, String8& text) const override;

private:
    int m_option;
    String8 m_text;
    const char* m_name;
};

class NewGameEventCmd : public NewGameTextCmd {
public:
    NewGameEventCmd(GamesTab* tab, uint32_t flags, const String8& text);
};

class NewGamePlaceCmd : public NewGameTextCmd {
public:
    NewGamePlaceCmd(GamesTab* tab, uint32_t flags, const String8& text);
};

// Installs the builders of the classes above.
void RegisterNewGameSettingsCommands();
