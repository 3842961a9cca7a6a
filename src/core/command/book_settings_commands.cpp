/*
 * Carries out the book reader's settings, each command working on one option. Check marks compare
 * the stored option with the value the command was built with, so nothing has to be kept in step
 * between commands. Columns, face and languages are saved at once, while the font size is only
 * set.
 */
#include "core/command/book_settings_commands.h"

#include <algorithm>

#include "core/command/command_factory.h"
#include "core/command/settings_commands.h"
#include "core/settings/language_set.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

// ----- BookFontSizeCmd -----

bool BookFontSizeCmd::Perform() {
    const int size = GetIntOption(kOptBookFontSize);
    // The doubling depends on the size before the step: with step 1, 23 becomes 24 and 24 becomes
    // 26, but with step -1, 24 becomes 22. The clamp catches overshoot, so 35 with step 1 gives
    // 36, not 37.
    const int step = size > 23 ? 2 * m_step : m_step;
    // The comment view follows the option; the size is saved with the other options.
    SetIntOption(kOptBookFontSize, std::clamp(size + step, kSmallestBookFont, kLargestBookFont));
    return true;
}

// Stepping up is refused at 36 and stepping down at 12; step 0 fails both halves.
bool BookFontSizeCmd::IsEnabled() {
    const int size = GetIntOption(kOptBookFontSize);
    return (size <= kLargestBookFont - 1 && m_step >= 1) || (m_step < 0 && size > kSmallestBookFont);
}

void BookFontSizeCmd::GetName(String8& name) const { name.AssignText("BookFontSizeCmd"); }

// ----- BookNumColumnsCmd -----

bool BookNumColumnsCmd::Perform() {
    SetIntOption(kOptBookNumColumns, m_columns);
    SaveOptions();
    return true;
}

bool BookNumColumnsCmd::IsChecked() { return GetIntOption(kOptBookNumColumns) == m_columns; }

void BookNumColumnsCmd::GetName(String8& name) const { name.AssignText("BookNumColumnsCmd"); }

// ----- BookFontFaceCmd -----

bool BookFontFaceCmd::Perform() {
    if (m_font.IsEmpty()) return false;
    SetStringOption(kOptBookFontFace, m_font);
    SaveOptions();
    return true;
}

bool BookFontFaceCmd::IsChecked() { return GetStringOption(kOptBookFontFace) == m_font; }

void BookFontFaceCmd::GetName(String8& name) const {
    name.AssignText("BookFontFaceCmd_");
    name.Append(m_font);
}

// Writes the stored face, not m_font, so the title is the same whichever font the command carries.
void BookFontFaceCmd::GetText(bool, String8& text) const { text = GetStringOption(kOptBookFontFace); }

// ----- BookLanguageCmd -----

bool BookLanguageCmd::Perform() {
    const LanguageSet set(m_languages);
    String8 codes;
    set.FormatCodes(set.FirstPreferred(), codes);
    SetStringOption(kOptBookLanguages, codes);
    SaveOptions();
    return true;
}

bool BookLanguageCmd::IsChecked() {
    LanguageSet stored;
    // The stored codes are parsed back so that sets are compared, not strings.
    stored.ParseUnderscoreCodes(GetStringOption(kOptBookLanguages));
    return stored == LanguageSet(m_languages);
}

void BookLanguageCmd::GetName(String8& name) const { name.AssignText("BookLanguageCmd"); }

void RegisterBookSettingsCommands() {
    SetCommandBuilder(CommandClass::BookFontSizeCmd, [](const CommandBuild& b) -> Command* {
        return new BookFontSizeCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::BookNumColumnsCmd, [](const CommandBuild& b) -> Command* {
        return new BookNumColumnsCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::BookFontFaceCmd, [](const CommandBuild& b) -> Command* {
        return new BookFontFaceCmd(b.Tab(), b.Flags(), b.Text(0));
    });
    // The cast keeps the bit pattern, so a language in the top bit survives the signed argument.
    SetCommandBuilder(CommandClass::BookLanguageCmd, [](const CommandBuild& b) -> Command* {
        return new BookLanguageCmd(b.Tab(), b.Flags(), uint32_t(b.Int(0)));
    });
}
