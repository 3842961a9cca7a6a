#pragma once
// Help, web pages, the tutorial, the language titles and the items whose work the
// application's windows do themselves (the preferences panes, the annotated games, the
// book store).

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

// Does nothing and answers false: an item whose work lies with the application's windows.
class PlaceholderSettingsCmd : public Command {
public:
    PlaceholderSettingsCmd(GamesTab* tab, uint32_t flags, const char* name) : Command(tab, flags), m_name(name) {}
    bool Perform() override { return false; }
    void GetName(String8& name) const override;

private:
    const char* m_name;
};

// The title of the interface language; performs nothing.
class SetLanguageCmd : public PlaceholderSettingsCmd {
public:
    SetLanguageCmd(GamesTab* tab, uint32_t flags) : PlaceholderSettingsCmd(tab, flags, "SetLanguageCmd") {}
    void GetText(bool shortForm, String8& text) const override;
};

// The title of the language of names in game information; performs nothing.
class LanguageNamesCmd : public PlaceholderSettingsCmd {
public:
    LanguageNamesCmd(GamesTab* tab, uint32_t flags) : PlaceholderSettingsCmd(tab, flags, "LanguageNamesCmd") {}
    void GetText(bool shortForm, String8& text) const override;
};

// Opens the tutorial in a window of its own.
class TutorialCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    void GetName(String8& name) const override;
};

// Opens a fixed web page. The interface decides which links may leave the application.
class LaunchUrlCmd : public Command {
public:
    LaunchUrlCmd(GamesTab* tab, uint32_t flags, const String8& address) : Command(tab, flags), m_address(address) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    const String8& Address() const { return m_address; }

private:
    String8 m_address;
};

// Opens the program's help page (UserInterface::ShowHelp).
class ProgramHelpCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    void GetName(String8& name) const override;
};

// Items with nothing behind them in this application: disabled, so that the menu does
// not offer them.
class UnavailableItemCmd : public PlaceholderSettingsCmd {
public:
    UnavailableItemCmd(GamesTab* tab, uint32_t flags, const char* name);
    bool IsEnabled() override { return false; }
};

class AnnotatedGamesCmd : public UnavailableItemCmd {
public:
    AnnotatedGamesCmd(GamesTab* tab, uint32_t flags) : UnavailableItemCmd(tab, flags, "AnnotatedGamesCmd") {}
};

class LumerixCmd : public UnavailableItemCmd {
public:
    LumerixCmd(GamesTab* tab, uint32_t flags) : UnavailableItemCmd(tab, flags, "LumerixCmd") {}
};

// The preferences panes; the application opens its preferences window for these ids.
class BoardDisplayCmd : public PlaceholderSettingsCmd {
public:
    BoardDisplayCmd(GamesTab* tab, uint32_t flags) : PlaceholderSettingsCmd(tab, flags, "BoardDisplayCmd") {}
};

class MoveInputCmd : public PlaceholderSettingsCmd {
public:
    MoveInputCmd(GamesTab* tab, uint32_t flags) : PlaceholderSettingsCmd(tab, flags, "MoveInputCmd") {}
};

class ProblemSettingsCmd : public PlaceholderSettingsCmd {
public:
    ProblemSettingsCmd(GamesTab* tab, uint32_t flags) : PlaceholderSettingsCmd(tab, flags, "ProblemSettingsCmd") {}
};

// Installs the builders of the classes above.
void RegisterHelpCommands();
