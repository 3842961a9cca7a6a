/*
 * Writes options and produces the menu texts and check marks that go with them. Perform stores a
 * command's value, and the check marks are worked out from the options when asked, not remembered.
 * The text and quality commands then call SaveOptions directly; PerformOptionsCmd reaches the same
 * save through an OptionsCmd, which also resets the tab's display mode. For the encoding and the
 * diagram split a negative value stores nothing, but for the coordinates it is a working toggle.
 */
#include "core/command/settings_commands.h"

#include "core/base/hooks.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/settings/derived_settings.h"
#include "core/settings/option_ids.h"
#include "core/command/user_interface.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

void SaveOptions() {
    if (gOptions != nullptr) gOptions->Save();
}

// ----- OptionsCmd -----

bool PerformOptionsCmd(GamesTab* tab, UserInterface* ui) {
    OptionsCmd options(tab, kWorksWithoutGame);
    // The command is built before the interface is chosen, since its own Interface() is the
    // fallback when ui is null.
    return PerformThrough(ui != nullptr ? ui : options.Interface(), options);
}

bool OptionsCmd::Perform() {
    SaveOptions();
    if (m_tab != nullptr) m_tab->Record().SetDisplayMode(0);
    return true;
}

void OptionsCmd::GetName(String8& name) const { name.AssignText("OptionsCmd"); }

// ----- SetOptionTextCmd -----

bool SetOptionTextCmd::Perform() {
    SetOptionFromText(m_option, m_text);
    SaveOptions();
    return true;
}

void SetOptionTextCmd::GetName(String8& name) const {
    name.AssignText("SetOptionTextCmd_");
    name.AppendInt(m_option);
}

void SetOptionTextCmd::GetText(bool, String8& text) const {
    // This is the option's present text, not m_text, so the two may differ until Perform has run.
    if (!GetOptionText(m_option, text)) text.Clear();
}

// ----- BoardCoordTypeCmd -----

bool BoardCoordTypeCmd::Perform() {
    if (m_type < 0) {
        // The toggle flips only the show flag and leaves kOptBoardCoordType alone, so with 3
        // stored, switching off and on again still finds 3.
        SetIntOption(kOptShowCoordSystem, GetIntOption(kOptShowCoordSystem) == 0 ? 1 : 0);
        return false;
    }
    SetIntOption(kOptShowCoordSystem, m_type != 0 ? 1 : 0);
    // Type 0 only hides the coordinates; storing it here would lose the system that the toggle
    // comes back to.
    if (m_type != 0) SetIntOption(kOptBoardCoordType, m_type);
    return true;
}

bool BoardCoordTypeCmd::IsChecked() {
    const int shown = GetShownCoordType();
    return m_type < 0 ? shown != 0 : shown == m_type;
}

void BoardCoordTypeCmd::GetName(String8& name) const { name.AssignText("BoardCoordTypeCmd"); }

void BoardCoordTypeCmd::GetText(bool, String8& text) const {
    const int type = m_type < 0 ? GetShownCoordType() : m_type;
    text.Clear();
    switch (type) {
        case 0: text = GetLangText(324); break;
        case 1: text.AssignText("A1 \xE2\x80\xA6 T19"); break;
        case 2:
        case 4:
        case 5:
            // Types 2, 4 and 5 share one language text and are numbered 1, 2 and 3 in the title,
            // so type 4 ends in " 2".
            text = GetLangText(3566);
            text.Append(type == 2 ? " 1" : type == 4 ? " 2" : " 3");
            break;
        case 3: text.AssignText("SGF"); break;
        default: break;
    }
}

// ----- DefaultEncodingCmd -----

bool DefaultEncodingCmd::Perform() {
    if (m_encoding < 0) return false;
    SetIntOption(kOptDefaultEncoding, m_encoding);
    return true;
}

bool DefaultEncodingCmd::IsChecked() { return GetIntOption(kOptDefaultEncoding) == m_encoding; }

void DefaultEncodingCmd::GetName(String8& name) const { name.AssignText("DefaultEncodingCmd"); }

void DefaultEncodingCmd::GetText(bool shortForm, String8& text) const {
    const TextEncoding encoding = TextEncoding(m_encoding < 0 ? GetIntOption(kOptDefaultEncoding) : m_encoding);
    text.Clear();
    // Without text hooks the name stays empty and the long form begins with ": ".
    if (gTextHooks != nullptr) gTextHooks->EncodingDisplayName(encoding, text);
    if (!shortForm) {
        String8 charset;
        text.Append(": ");
        text.Append(CharsetForEncoding(encoding, charset));
    }
}

// ----- FigureSplitCmd -----

bool FigureSplitCmd::Perform() {
    if (m_moves < 0) return false;
    SetIntOption(kOptDiagramSplitMoves, m_moves);
    return true;
}

void FigureSplitCmd::GetName(String8& name) const { name.AssignText("FigureSplitCmd"); }

void FigureSplitCmd::GetText(bool, String8& text) const {
    const int moves = m_moves < 0 ? GetIntOption(kOptDiagramSplitMoves) : m_moves;
    text.Clear();
    // 0 is a setting of its own: Perform stores it, and the title uses a language text instead of
    // a move count.
    if (moves != 0) {
        text.AppendMoveCount(moves);
    } else {
        text = GetLangText(4208);
    }
}

// ----- Quality toggles -----

bool QualityToggleCmd::Perform() {
    // Any non-zero value counts as on, so 2 becomes 0 and the next flip gives 1, not 2.
    SetIntOption(m_option, GetIntOption(m_option) == 0 ? 1 : 0);
    SaveOptions();
    return true;
}

bool QualityToggleCmd::IsChecked() { return GetIntOption(m_option) != 0; }

// m_name is a bare pointer, so the text given to the constructor must outlive the command; the two
// subclasses pass string literals.
void QualityToggleCmd::GetName(String8& name) const { name.AssignText(m_name); }

StoneQualityToggleCmd::StoneQualityToggleCmd(GamesTab* tab, uint32_t flags)
    : QualityToggleCmd(tab, flags, kOptStoneQuality, "StoneQualityToggleCmd") {}

BoardQualityToggleCmd::BoardQualityToggleCmd(GamesTab* tab, uint32_t flags)
    : QualityToggleCmd(tab, flags, kOptBoardQuality, "BoardQualityToggleCmd") {}

void RegisterSettingsCommands() {
    SetCommandBuilder(CommandClass::BoardCoordTypeCmd, [](const CommandBuild& b) -> Command* {
        return new BoardCoordTypeCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::DefaultEncodingCmd, [](const CommandBuild& b) -> Command* {
        return new DefaultEncodingCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::FigureSplitCmd, [](const CommandBuild& b) -> Command* {
        return new FigureSplitCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::StoneQualityToggleCmd, [](const CommandBuild& b) -> Command* {
        return new StoneQualityToggleCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::BoardQualityToggleCmd, [](const CommandBuild& b) -> Command* {
        return new BoardQualityToggleCmd(b.Tab(), b.Flags());
    });
}
