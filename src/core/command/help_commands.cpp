/*
 * Supplies titles for the language items, opens the tutorial, a web page or the help page through
 * the interface, and installs command builders. Items that do their work elsewhere derive from a
 * placeholder that performs nothing and answers false. The commands that need the interface check
 * it for null first, but they report its absence differently. Until RegisterHelpCommands has run,
 * the factory has none of these builders.
 */
#include "core/command/help_commands.h"

#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/language.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

// m_name is a plain pointer that the command does not own, so the text passed to the constructor
// must outlive the command; the derived classes pass string literals.
void PlaceholderSettingsCmd::GetName(String8& name) const { name.AssignText(m_name); }

void SetLanguageCmd::GetText(bool, String8& text) const {
    const int language = GetIntOption(kOptLanguage);
    text.Clear();
    if (language == 0) {
        text = GetLangText(30);
    } else if (!GetLanguageName(language, text)) {
        // A language without a name is shown by its code; this second Clear drops whatever the
        // failed lookup may have left in the text.
        text.Clear();
        LanguageCode(language, text);
    }
}

void LanguageNamesCmd::GetText(bool, String8& text) const {
    text.Clear();
    switch (GetIntOption(kOptLanguageNames)) {
        case 0: text = GetLangText(33); break;
        case 4: text = GetLangText(3502); break;
        case 17: text = GetLangText(3814); break;
        case 18: text = GetLangText(3815); break;
        case 23: text = GetLangText(3503); break;
        // A setting without a case of its own shows the name of language 9.
        default: GetLanguageName(9, text); break;
    }
}

bool TutorialCmd::Perform() {
    return m_interface != nullptr && m_interface->OpenTabOfType(kTabTutorial, [](GamesTab*) {});
}

void TutorialCmd::GetName(String8& name) const { name.AssignText("TutorialCmd"); }

bool LaunchUrlCmd::Perform() {
    if (m_interface != nullptr) m_interface->OpenURL(m_address);
    // Answers true even without an interface, unlike the tutorial and help commands, so the result
    // does not tell whether a page was opened.
    return true;
}

void LaunchUrlCmd::GetName(String8& name) const { name.AssignText("LaunchUrlCmd"); }

bool ProgramHelpCmd::Perform() {
    if (m_interface == nullptr) return false;
    m_interface->ShowHelp();
    return true;
}

void ProgramHelpCmd::GetName(String8& name) const { name.AssignText("ProgramHelpCmd"); }

// kAsksEnabled is added whatever flags the builder passes, to go with the IsEnabled override that
// answers false.
UnavailableItemCmd::UnavailableItemCmd(GamesTab* tab, uint32_t flags, const char* name)
    : PlaceholderSettingsCmd(tab, flags | kAsksEnabled, name) {}

void RegisterHelpCommands() {
    SetCommandBuilder(CommandClass::LanguageNamesCmd, [](const CommandBuild& b) -> Command* {
        return new LanguageNamesCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::TutorialCmd, [](const CommandBuild& b) -> Command* {
        return new TutorialCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::LaunchUrlCmd, [](const CommandBuild& b) -> Command* {
        return new LaunchUrlCmd(b.Tab(), b.Flags(), b.Text(0));
    });
    SetCommandBuilder(CommandClass::ProgramHelpCmd, [](const CommandBuild& b) -> Command* {
        return new ProgramHelpCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::AnnotatedGamesCmd, [](const CommandBuild& b) -> Command* {
        return new AnnotatedGamesCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::LumerixCmd, [](const CommandBuild& b) -> Command* {
        return new LumerixCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::BoardDisplayCmd, [](const CommandBuild& b) -> Command* {
        return new BoardDisplayCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::MoveInputCmd, [](const CommandBuild& b) -> Command* {
        return new MoveInputCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ProblemSettingsCmd, [](const CommandBuild& b) -> Command* {
        return new ProblemSettingsCmd(b.Tab(), b.Flags());
    });
}
