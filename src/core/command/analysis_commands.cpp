/*
 * Commands that change how next moves are marked, switch a territory estimate on and off, have the
 * program play one move and ask for a hint. The markup style is a small set of bits:
 * ShowNextMoveCmd works out a new value, gives it to the tab and mirrors it in the options and on
 * the game's root, and its check marks are read back from the same bits. The analysis and the
 * single move share one condition, that the side to move could pass. RegisterAnalysisCommands
 * connects the classes to the command factory.
 */
#include "core/command/analysis_commands.h"

#include "core/board/territory.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/scoring_commands.h"
#include "core/command/settings_commands.h"
#include "core/command/toggle_option_cmd.h"
#include "core/command/user_interface.h"
#include "core/settings/derived_settings.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kMarkupBrothers = 1;   // bit 0
constexpr int kMarkupHidden = 2;     // bit 1
constexpr int kMarkupUppercase = 4;  // bit 2
// Brothers and uppercase together, 1 + 4, with the hidden bit clear.
constexpr int kShowBrothersMarkup = 5;
constexpr int kTextToggleNextMove = 324;

bool InGuessMode(const GamesTab* tab) { return tab != nullptr && tab->ContestMode() == kModeGuessing; }
bool InSolveMode(const GamesTab* tab) { return tab != nullptr && tab->IsSolving(); }

// Without a tab the style comes from the settings, so the markup commands also work with no game
// open.
int MarkupOf(GamesTab* tab) { return tab != nullptr ? tab->Record().markupStyle : GetAutoLabelKind(); }

// The side to move could pass: a position the program can judge.
bool CanAnalyze(GamesTab* tab) {
    if (tab == nullptr) return false;
    GameContest& record = tab->Record();
    return record.CanPlayMove(kPass, record.ToPlay(), false);
}

}  // namespace

// ----- ShowNextMoveCmd -----

bool ShowNextMoveCmd::Perform() {
    GamesTab* tab = m_tab;
    // Guess mode keeps its own markup; it comes back before anything is compared.
    if (InGuessMode(tab)) tab->SetGuessMode(false);
    // Read before solve mode is left below, so the comparison further down is with the style the
    // tab had on entry.
    const int s = MarkupOf(tab);
    int y = s;
    switch (m_mode) {
        case 1:
            y = s | kMarkupHidden;
            break;
        case 2:
            if (tab != nullptr) {
                if (InGuessMode(tab)) tab->SetGuessMode(false);
                tab->SetSolving(false);
            }
            y = 0;
            break;
        case 3:
            y = kShowBrothersMarkup;
            break;
        default:
            // While solving, the toggle ends that mode. Without the brothers bit it also flips the
            // hidden bit, so 2 becomes 0; with it the style stays, and the command returns at the
            // comparison below. Outside these modes only the hidden bit flips: 5 becomes 7, and 7
            // becomes 5 again.
            if (InGuessMode(tab) || InSolveMode(tab)) {
                if (InGuessMode(tab)) tab->SetGuessMode(false);
                tab->SetSolving(false);
                y = (s & kMarkupBrothers) != 0 ? s : s ^ kMarkupHidden;
            } else {
                y = s ^ kMarkupHidden;
            }
            break;
    }
    // An unchanged style leaves the options, the root and the dirty flag alone; guess or solve
    // mode may already have been ended above.
    if (y == s) return true;
    if (tab != nullptr) tab->SetMarkupMode(y);
    // The first option holds the opposite of the hidden bit. Style 5 writes 1, 1, 1 to the three
    // options, and style 2 writes 0, 0, 0.
    SetIntOption(kOptAutoMarkup, (y & kMarkupHidden) == 0 ? 1 : 0);
    SetIntOption(kOptMarkupAlternate, (y & kMarkupBrothers) != 0 ? 1 : 0);
    SetIntOption(kOptMarkupUppercase, (y & kMarkupUppercase) != 0 ? 1 : 0);
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    if (current != nullptr) {
        Node* root = current->Root();
        int stored = 0;
        // With saving off, a stored style is taken off the root. With it on, ST is written only
        // when missing or different, so setting the style the root already holds does not mark the
        // tab as changed.
        if (GetIntOption(kOptSaveMarkup) == 0) {
            root->RemovePropertyId(kIdST);
        } else if (!root->TryGetInt(kIdST, stored) || stored != y) {
            root->SetInt(kIdST, y);
            tab->SetDirty(true);
        }
    }
    PerformOptionsCmd(tab);
    if (tab != nullptr) tab->UpdateSearchCriteria();
    return true;
}

// While a problem is being solved only hiding stays available, since the other modes would show
// the next moves.
bool ShowNextMoveCmd::IsEnabled() { return m_tab == nullptr || m_mode == 1 || !m_tab->IsSolving(); }

// Solving counts as hidden, and guessing unchecks every mode. The mask 3 leaves out the uppercase
// bit: style 4 still checks the sons and style 5 the brothers. Mode 0 is checked whenever the
// marking is visible, so it can be checked together with mode 2 or 3.
bool ShowNextMoveCmd::IsChecked() {
    const bool guessing = InGuessMode(m_tab);
    const bool solving = InSolveMode(m_tab);
    const int y = MarkupOf(m_tab);
    switch (m_mode) {
        case 1: return !guessing && (solving || (y & kMarkupHidden) != 0);
        case 2: return !guessing && !solving && (y & 3) == 0;
        case 3: return !guessing && !solving && (y & 3) == kMarkupBrothers;
        default: return !guessing && !solving && (y & kMarkupHidden) == 0;
    }
}

void ShowNextMoveCmd::GetName(String8& name) const { name.AssignText("ShowNextMoveCmd"); }

void ShowNextMoveCmd::GetText(bool, String8& text) const {
    switch (m_mode) {
        case 1: text = GetLangText(4310); break;
        case 2: text = GetLangText(4309); break;
        case 3: text = GetLangText(4311); break;
        default: text = GetLangText(kTextToggleNextMove); break;
    }
}

// ----- AnalyzePositionCmd -----

bool AnalyzePositionCmd::Perform() {
    if (m_tab == nullptr) return false;
    if (m_tab->ContestMode() == kModeAnalysis) {
        m_tab->LeaveAnalysisMode();
        return true;
    }
    // A finished game gets the count of a game's end, not the search's estimate: the
    // result must not depend on whether the game was played here or opened from a file.
    if (CountFinishedGame(*m_tab)) return true;
    // The mode is entered before the estimate is computed, and the territory filled in by the one
    // call is what the next one shows. Performing the command again takes the branch at the top
    // and leaves the mode.
    m_tab->EnterAnalysisMode();
    Territory territory;
    m_tab->AnalyzePosition(territory);
    m_tab->ShowAnalysis(territory);
    return true;
}

bool AnalyzePositionCmd::IsEnabled() { return CanAnalyze(m_tab); }

bool AnalyzePositionCmd::IsChecked() { return m_tab != nullptr && m_tab->ContestMode() == kModeAnalysis; }

void AnalyzePositionCmd::GetName(String8& name) const { name.AssignText("AnalyzePositionCmd"); }

// ----- PlayOneMoveCmd -----

bool PlayOneMoveCmd::Perform() {
    // The hint form only reads its time, which the caller fetches with ThinkingTime; the other
    // form also starts the move.
    m_msec = GetIntOption(m_hint ? kOptMSecHint : kOptMSecOneMove);
    if (!m_hint && m_interface != nullptr) m_interface->PlayOneMove(m_tab, m_msec);
    return true;
}

bool PlayOneMoveCmd::IsEnabled() {
    // The move would be played for the colour to play: never for the computer's own colour
    // in its game, paused or over, where only its engine moves.
    if (!m_hint && m_tab != nullptr && m_tab->Record().ComputerHoldsColorInGameShown(m_tab->Record().ToPlay())) {
        return false;
    }
    return CanAnalyze(m_tab);
}

void PlayOneMoveCmd::GetName(String8& name) const { name.AssignText("PlayOneMoveCmd"); }

// ----- ShowHintCmd -----

bool ShowHintCmd::Perform() {
    if (m_interface != nullptr) m_interface->ComputeHint(m_tab);
    return true;
}

bool ShowHintCmd::IsEnabled() {
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    return current->FirstSon() != nullptr || !m_tab->IsSolving();
}

void ShowHintCmd::GetName(String8& name) const { name.AssignText("ShowHintCmd"); }

// The index given to Int or Bool is the place of the argument in the command's build data, so each
// must agree with how the command is specified: the mode, the hint flag and the hint's point all
// come first.
void RegisterAnalysisCommands() {
    SetCommandBuilder(CommandClass::ShowNextMoveCmd, [](const CommandBuild& build) -> Command* {
        return new ShowNextMoveCmd(build.Tab(), build.Flags(), build.Int(0));
    });
    SetCommandBuilder(CommandClass::AnalyzePositionCmd, [](const CommandBuild& build) -> Command* {
        return new AnalyzePositionCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::PlayOneMoveCmd, [](const CommandBuild& build) -> Command* {
        return new PlayOneMoveCmd(build.Tab(), build.Flags(), build.Bool(0));
    });
    SetCommandBuilder(CommandClass::ShowHintCmd, [](const CommandBuild& build) -> Command* {
        return new ShowHintCmd(build.Tab(), build.Flags(), Point(build.Int(0)));
    });
}
