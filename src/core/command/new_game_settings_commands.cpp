/*
 * Stores the choices for the next new game in the options; no game is started here. Size,
 * handicap, rules, event and place commands come in two forms that share a class. One carries a
 * value, which Perform stores and GetText describes. The other carries a marker (size 0, a
 * negative handicap or rules number, an empty text), for which Perform returns false and GetText
 * shows the current setting instead.
 */
#include "core/command/new_game_settings_commands.h"

#include "core/board/go_board_param.h"
#include "core/command/command_factory.h"
#include "core/command/settings_commands.h"
#include "core/settings/derived_settings.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

// ----- NewGameSwapSidesCmd -----

bool NewGameSwapSidesCmd::Perform() {
    if (GetIntOption(kOptNewGameChoice) != 0) {
        // Both names are copied before either is written; otherwise the second write would put
        // back the name just stored.
        const String8 black = GetStringOption(kOptBlackPlayer);
        const String8 white = GetStringOption(kOptWhitePlayer);
        SetStringOption(kOptBlackPlayer, white);
        SetStringOption(kOptWhitePlayer, black);
    } else if (const int color = GetIntOption(kOptNewGameColor); color < 3) {
        // The exclusive or swaps the two colors: 1 ^ 3 is 2 and 2 ^ 3 is 1. A value of 3 or more
        // is left as it is.
        SetIntOption(kOptNewGameColor, color ^ 3);
    }
    SaveOptions();
    return true;
}

void NewGameSwapSidesCmd::GetName(String8& name) const { name.AssignText("NewGameSwapSidesCmd"); }

// ----- NewGameBoardSizeCmd -----

bool NewGameBoardSizeCmd::Perform() {
    // Boards from 2 to 19 lines are accepted. The marker 0 falls outside and is refused too.
    if (m_size < 2 || m_size > 19) return false;
    SetIntOption(kOptBoardSize, m_size);
    SaveOptions();
    return true;
}

void NewGameBoardSizeCmd::GetName(String8& name) const { name.AssignText("NewGameBoardSizeCmd"); }

void NewGameBoardSizeCmd::GetText(bool, String8& text) const {
    // With the marker 0 and a stored size of 13 the text is "13 x 13".
    const int size = m_size == 0 ? GetIntOption(kOptBoardSize) : m_size;
    text.Clear();
    text.AppendInt(size);
    text.Append(" x ");
    text.AppendInt(size);
}

// ----- NewGameHandicapCmd -----

bool NewGameHandicapCmd::Perform() {
    // Handicap 0 is a real choice, so only negative values act as the marker.
    if (m_handicap < 0) return false;
    SetIntOption(kOptHandicap, m_handicap);
    // Handicap and komi are stored together, so choosing a handicap also replaces the komi set
    // before.
    SetRealOption(kOptKomi, 2, m_komi);
    SaveOptions();
    return true;
}

void NewGameHandicapCmd::GetName(String8& name) const { name.AssignText("NewGameHandicapCmd"); }

// The marker form takes both handicap and komi from the options, the other form takes both from
// its own fields, so the two are never mixed.
void NewGameHandicapCmd::GetText(bool, String8& text) const {
    const bool menu = m_handicap < 0;
    const int handicap = menu ? GetIntOption(kOptHandicap) : m_handicap;
    const double komi = menu ? GetRealOption(kOptKomi) : m_komi;
    text.Clear();
    if (handicap <= 0) {
        // The comparison is exact. If the even game komi is 6.5, a komi of 6.5 gives the even game
        // text with the komi in brackets, while 0.5 goes to the branch below and replaces the '^'
        // there.
        if (komi == GetRealOption(kOptEvenGameKomi)) {
            text = GetLangText(43);
            if (komi != 0) {
                text.Append(" (");
                text.AppendFraction(komi);
                text.Append(")");
            }
        } else if (komi != 0) {
            text = GetLangText(41);
            text.ReplaceCharWithReal('^', komi);
        }
    } else if (handicap == 1) {
        // Handicap 1 has a text of its own without a number; from 2 on the number replaces the
        // '^', so 4 puts a 4 there.
        text = GetLangText(44);
    } else {
        text = GetLangText(42);
        text.ReplaceCharWithInt('^', handicap);
    }
}

// ----- NewGameRulesCmd -----

bool NewGameRulesCmd::Perform() {
    if (m_rules < 0) return false;
    SetIntOption(kOptRulesIndex, m_rules);
    SaveOptions();
    return true;
}

void NewGameRulesCmd::GetName(String8& name) const { name.AssignText("NewGameRulesCmd"); }

void NewGameRulesCmd::GetText(bool, String8& text) const {
    text.Clear();
    // The marker form shows what GetDefaultRules answers, not the option that Perform writes.
    RulesName(m_rules < 0 ? GetDefaultRules() : m_rules, text);
}

// ----- Event and place -----

bool NewGameTextCmd::Perform() {
    // Since an empty text is the marker, this command cannot clear a stored event or place.
    if (m_text.IsEmpty()) return false;
    SetStringOption(m_option, m_text);
    return true;
}

void NewGameTextCmd::GetName(String8& name) const { name.AssignText(m_name); }

void NewGameTextCmd::GetText(bool, String8& text) const { text = m_text.IsEmpty() ? GetStringOption(m_option) : m_text; }

// The event and place commands differ only in the option and the name they hand to the base class,
// which does all the work.
NewGameEventCmd::NewGameEventCmd(GamesTab* tab, uint32_t flags, const String8& text)
    : NewGameTextCmd(tab, flags, kOptEvent, text, "NewGameEventCmd") {}

NewGamePlaceCmd::NewGamePlaceCmd(GamesTab* tab, uint32_t flags, const String8& text)
    : NewGameTextCmd(tab, flags, kOptPlace, text, "NewGamePlaceCmd") {}

void RegisterNewGameSettingsCommands() {
    SetCommandBuilder(CommandClass::NewGameSwapSidesCmd, [](const CommandBuild& b) -> Command* {
        return new NewGameSwapSidesCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::NewGameBoardSizeCmd, [](const CommandBuild& b) -> Command* {
        return new NewGameBoardSizeCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::NewGameHandicapCmd, [](const CommandBuild& b) -> Command* {
        // The komi arrives as an integer, so a command built here carries a whole number; a komi
        // such as 6.5 needs the constructor.
        return new NewGameHandicapCmd(b.Tab(), b.Flags(), b.Int(0), double(b.Int(1)));
    });
    SetCommandBuilder(CommandClass::NewGameRulesCmd, [](const CommandBuild& b) -> Command* {
        return new NewGameRulesCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::NewGameEventCmd, [](const CommandBuild& b) -> Command* {
        return new NewGameEventCmd(b.Tab(), b.Flags(), b.Text(0));
    });
    SetCommandBuilder(CommandClass::NewGamePlaceCmd, [](const CommandBuild& b) -> Command* {
        return new NewGamePlaceCmd(b.Tab(), b.Flags(), b.Text(0));
    });
}
