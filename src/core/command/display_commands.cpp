/*
 * Toggles and sets display state in two ways. Pane, display mode, colour and layout commands act
 * directly on the tab and return false without one. Status bar, move number and markup commands
 * write options first and then run PerformOptionsCmd, so they also work with no tab. Check marks
 * are computed from the current tab or option state on each call, so the command objects hold only
 * their arguments.
 */
#include "core/command/display_commands.h"

#include <algorithm>

#include "core/base/string8.h"
#include "core/command/alert_messages.h"
#include "core/command/command_factory.h"
#include "core/command/settings_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Stored as the count when all moves are to be numbered; IsChecked takes any stored count from
// this value up as that choice.
constexpr int kNumberAllMoves = 1000;

bool OptionOn(int option) { return GetIntOption(option) != 0; }

}  // namespace

// ----- SetDisplayModeCmd -----

bool SetDisplayModeCmd::Perform() {
    if (m_tab == nullptr) return false;
    // XOR flips each bit of the mask on its own: mode 1 with mask 3 becomes 2, which IsChecked
    // still reports as checked because one bit of the mask remains.
    m_tab->Record().SetDisplayMode(m_tab->Record().DisplayMode() ^ m_bits);
    return true;
}

bool SetDisplayModeCmd::IsEnabled() { return OptionOn(kOptShowLookahead); }

bool SetDisplayModeCmd::IsChecked() { return m_tab != nullptr && (m_tab->Record().DisplayMode() & m_bits) != 0; }

void SetDisplayModeCmd::GetName(String8& name) const { name.AssignText("SetDisplayModeCmd"); }

// ----- ShowPaneCmd -----

bool ShowPaneCmd::Perform() {
    if (m_tab == nullptr) return false;
    const uint64_t visible = m_tab->PaneMask();
    // OR can only add panes, so repeating a showOnly command hides nothing. XOR flips each pane
    // separately, so a mask with one pane visible and one hidden swaps the two.
    m_tab->ReplacePaneFlags(m_showOnly ? visible | m_panes : visible ^ m_panes, true);
    return true;
}

// One allowed pane in the mask is enough; Perform does not filter out the others.
bool ShowPaneCmd::IsEnabled() { return m_tab != nullptr && (m_panes & m_tab->AllowedPaneMask()) != 0; }

bool ShowPaneCmd::IsChecked() { return m_tab != nullptr && (m_panes & m_tab->PaneMask()) != 0; }

void ShowPaneCmd::GetName(String8& name) const { name.AssignText("ShowPaneCmd"); }

// ----- CollapsePaneCmd -----

bool CollapsePaneCmd::Perform() {
    if (m_tab == nullptr) return false;
    // The whole mask goes one way: with one of two panes collapsed, both are passed to
    // ExpandPanes, so a mixed state becomes uniform.
    if ((m_panes & m_tab->CollapsedPanes()) != 0) {
        m_tab->ExpandPanes(m_panes);
    } else {
        m_tab->CollapsePanes(m_panes);
    }
    return true;
}

bool CollapsePaneCmd::IsChecked() { return m_tab != nullptr && (m_panes & m_tab->CollapsedPanes()) == 0; }

void CollapsePaneCmd::GetName(String8& name) const { name.AssignText("CollapsePaneCmd"); }

// ----- StatusBarCmd -----

bool StatusBarCmd::Perform() {
    SetIntOption(kOptShowStatusBar, OptionOn(kOptShowStatusBar) ? 0 : 1);
    PerformOptionsCmd(m_tab, m_interface);
    // Comes after the option is stored and PerformOptionsCmd has run, so the panes are laid out
    // with the new setting in place.
    if (m_tab != nullptr) m_tab->LayoutPanes(kAllPanes);
    return true;
}

bool StatusBarCmd::IsChecked() { return OptionOn(kOptShowStatusBar); }

void StatusBarCmd::GetName(String8& name) const { name.AssignText("StatusBarCmd"); }

// ----- ShowMoveNumberCmd -----

bool ShowMoveNumberCmd::Perform() {
    // Modes 0 and below touch only the on/off option. The count and the mark choice stay stored,
    // so switching numbers back on brings back the previous style.
    if (m_mode == 0) {
        SetIntOption(kOptShowMoveNumber, 0);
    } else if (m_mode < 0) {
        SetIntOption(kOptShowMoveNumber, OptionOn(kOptShowMoveNumber) ? 0 : 1);
    } else {
        SetIntOption(kOptShowMoveNumber, 1);
        // Mode 2 stores 2, mode 3 stores 1000, and mode 4 stores 1 together with the mark option,
        // the same state as mode 1 with mark set.
        SetIntOption(kOptMoveNumbersToShow, m_mode == 3 ? kNumberAllMoves : m_mode == 4 ? 1 : m_mode);
        SetIntOption(kOptMarkNotNumber, m_mark || m_mode == 4 ? 1 : 0);
        if (m_mode == 3 && OptionOn(kOptWarnNumberAllMoves)) {
            PostDocumentAlertKind3(m_tab, kMessageNumberAllMoves, String8(), 0, true);
        }
    }
    PerformOptionsCmd(m_tab, m_interface);
    return true;
}

bool ShowMoveNumberCmd::IsChecked() {
    const bool on = OptionOn(kOptShowMoveNumber);
    if (m_mode < 0) return on;
    if (m_mode == 0) return !on;
    // Mode 4 implies marking whatever m_mark says, mirroring what Perform stores.
    if (!on || OptionOn(kOptMarkNotNumber) != (m_mode == 4 ? true : m_mark)) return false;
    // A stored count below 1 is treated as 1. With 1000 stored, mode 2 compares 2 with 1000 and
    // fails, while mode 3 passes through the second test.
    const int shown = GetIntOption(kOptMoveNumbersToShow);
    return (m_mode == 4 ? 1 : m_mode) == std::max(1, shown) || (m_mode == 3 && shown > kNumberAllMoves - 1);
}

void ShowMoveNumberCmd::GetName(String8& name) const { name.AssignText("ShowMoveNumberCmd"); }

void ShowMoveNumberCmd::GetText(bool, String8& text) const {
    text.Clear();
    // The mark flag wins over the mode and shares its text with mode 4. Without it, a mode outside
    // 0 to 4, such as -1, leaves the text empty.
    if (m_mark) {
        text = GetLangText(4327);
        return;
    }
    switch (m_mode) {
        case 0: text = GetLangText(324); break;
        case 1: text = GetLangText(4206); break;
        case 2: text = GetLangText(4207); break;
        case 3: text = GetLangText(4208); break;
        case 4: text = GetLangText(4327); break;
        default: break;
    }
}

// ----- MarkupStyleCmd -----

MarkupStyleCmd::MarkupStyleCmd(GamesTab* tab, uint32_t flags, bool automatic, bool alternate, bool upperCase,
                               bool read, bool save)
    : Command(tab, flags),
      m_automatic(automatic),
      m_alternate(alternate),
      m_upperCase(upperCase),
      m_read(read),
      m_save(save) {}

bool MarkupStyleCmd::Perform() {
    SetIntOption(kOptAutoMarkup, m_automatic ? 1 : 0);
    SetIntOption(kOptMarkupAlternate, m_alternate ? 1 : 0);
    SetIntOption(kOptMarkupUppercase, m_upperCase ? 1 : 0);
    SetIntOption(kOptReadMarkup, m_read ? 1 : 0);
    SetIntOption(kOptSaveMarkup, m_save ? 1 : 0);
    // Bit 1 is alternate, bit 2 is set when automatic is off, bit 4 is upper case. Alternate and
    // upper case without automatic give 1 + 2 + 4 = 7; automatic alone gives 0. The read and save
    // choices are not part of the style.
    const int style = (m_alternate ? 1 : 0) | (m_automatic ? 0 : 2) | (m_upperCase ? 4 : 0);
    if (m_tab != nullptr) {
        m_tab->SetMarkupMode(style);
        Node* current = m_tab->Record().CurrentNode();
        if (current != nullptr) {
            Node* root = current->Root();
            int stored = 0;
            const bool has = root->TryGetInt(kIdST, stored);
            // Reads back the option written above, so the options must be stored before this
            // point. The tab is marked dirty only when ST is added, altered or removed; choosing
            // the same style again leaves the game unmodified.
            if (OptionOn(kOptSaveMarkup)) {
                if (!has || stored != style) {
                    root->SetInt(kIdST, style);
                    m_tab->SetDirty(true);
                }
            } else if (has) {
                root->RemovePropertyId(kIdST);
                m_tab->SetDirty(true);
            }
        }
    }
    return PerformOptionsCmd(m_tab, m_interface);
}

void MarkupStyleCmd::GetName(String8& name) const { name.AssignText("MarkupStyleCmd"); }

// ----- Tab colour and layout flags -----

bool TabColorCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->SetColor(m_color);
    return true;
}

bool TabColorCmd::IsChecked() { return m_tab != nullptr && m_tab->Color() == m_color; }

void TabColorCmd::GetName(String8& name) const { name.AssignText("TabColorCmd"); }

bool PortraitLayoutCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->SetPortrait(m_on);
    return true;
}

// Reports the tab's state without comparing it with m_on, so a command built with false is also
// checked while portrait is on.
bool PortraitLayoutCmd::IsChecked() { return m_tab != nullptr && m_tab->Portrait(); }

void PortraitLayoutCmd::GetName(String8& name) const { name.AssignText("PortraitLayoutCmd"); }

bool CenterNavigationCmd::Perform() {
    if (m_tab == nullptr) return false;
    m_tab->SetCenterNavigation(m_on);
    return true;
}

bool CenterNavigationCmd::IsChecked() { return m_tab != nullptr && m_tab->CenterNavigation(); }

void CenterNavigationCmd::GetName(String8& name) const { name.AssignText("CenterNavigationCmd"); }

void RegisterDisplayCommands() {
    // Argument 0 is the mode and argument 1 the mark flag; whatever supplies the build arguments
    // must keep that order.
    SetCommandBuilder(CommandClass::ShowMoveNumberCmd, [](const CommandBuild& b) -> Command* {
        return new ShowMoveNumberCmd(b.Tab(), b.Flags(), b.Int(0), b.Bool(1));
    });
}
