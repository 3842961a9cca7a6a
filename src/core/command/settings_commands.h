#pragma once
// Commands that read and write settings: the saving step every option command ends with,
// one option from a text, the shown coordinates, the default encoding, the diagram split
// and the drawing quality. Most have a menu title that shows the current value.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

// Saves the changed options; with a tab, its contest shows the plain position again.
class OptionsCmd : public Command {
public:
    using Command::Command;
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

// What every command that only changes options does last: performs an OptionsCmd on the
// tab (the options are saved and the tab's contest shows the plain position again),
// through the given interface or, without one, the command's own.
bool PerformOptionsCmd(GamesTab* tab, UserInterface* ui = nullptr);

// Sets one option from its text form.
class SetOptionTextCmd : public Command {
public:
    SetOptionTextCmd(GamesTab* tab, uint32_t flags, int option, const String8& text)
        : Command(tab, flags), m_option(option), m_text(text) {}
    bool Perform() override;
    bool KeepsAutoReplay() const override { return true; }
    // "SetOptionTextCmd_" and the option id.
    void GetName(String8& name) const override;
    // The option's text; empty when it has none.
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_option;
    String8 m_text;
};

// -1 switches the coordinates on or off; 0 switches them off; 1 to 5 shows that system.
class BoardCoordTypeCmd : public Command {
public:
    BoardCoordTypeCmd(GamesTab* tab, uint32_t flags, int type) : Command(tab, flags), m_type(type) {}
    // The toggle (-1) answers false.
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
    // The name of the type, for -1 of the type shown now.
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_type;
};

// The encoding of records that name none; -1 stands for the menu of encodings.
class DefaultEncodingCmd : public Command {
public:
    DefaultEncodingCmd(GamesTab* tab, uint32_t flags, int encoding) : Command(tab, flags), m_encoding(encoding) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;
    // The encoding's display name; as a view label followed by ": " and its charset.
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_encoding;
};

// Moves per diagram; -1 stands for the menu and changes nothing.
class FigureSplitCmd : public Command {
public:
    FigureSplitCmd(GamesTab* tab, uint32_t flags, int moves) : Command(tab, flags), m_moves(moves) {}
    bool Perform() override;
    void GetName(String8& name) const override;
    void GetText(bool shortForm, String8& text) const override;

private:
    int32_t m_moves;
};

// Flips one drawing-quality option and saves.
class QualityToggleCmd : public Command {
public:
    QualityToggleCmd(GamesTab* tab, uint32_t flags, int option, const char* name)
        : Command(tab, flags), m_option(option), m_name(name) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int m_option;
    const char* m_name;
};

class StoneQualityToggleCmd : public QualityToggleCmd {
public:
    StoneQualityToggleCmd(GamesTab* tab, uint32_t flags);
};

class BoardQualityToggleCmd : public QualityToggleCmd {
public:
    BoardQualityToggleCmd(GamesTab* tab, uint32_t flags);
};

// Writes the changed options to the settings store (nothing before options exist).
void SaveOptions();

// Installs the builders of the classes above.
void RegisterSettingsCommands();
