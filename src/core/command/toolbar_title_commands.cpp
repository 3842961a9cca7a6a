/*
 * Builds the toolbar texts afresh from the tab's current state on each call and turns a click into
 * a pane command. The pane titles share one Perform, which collapses or expands the pane whose bit
 * the subclass handed to its constructor; the readout has its own Perform for the find pane. Each
 * text method clears the string first, so without a tab or a figure to show no old text stays
 * behind. Registration unpacks the flags of a command row into constructor arguments.
 */
#include "core/command/toolbar_title_commands.h"

#include "core/base/string8.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/command_factory.h"
#include "core/command/display_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/diagram_nodes.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Pane masks with one bit each; a title passes its bit unchanged to CollapsePaneCmd, the readout
// to ShowPaneCmd.
constexpr uint64_t kFilesPane = 0x8;
constexpr uint64_t kGamesPane = 0x10;
constexpr uint64_t kPlayersPane = 0x20;
constexpr uint64_t kTreePane = 0x80;
constexpr uint64_t kFindPane = 0x10000;

bool IsProblemTab(const GamesTab* tab) { return tab->TabType() == kTabProblems || tab->TabType() == kTabTutorial; }

// Problem and tutorial tabs get a bare count in the current language, the other tabs a count of
// games.
void AppendCount(const GamesTab* tab, int count, String8& text) {
    if (IsProblemTab(tab)) {
        text.AppendCountNoBreak(count, CurrentLanguage());
    } else {
        text.AppendGameCount(count);
    }
}

}  // namespace

// ----- MoveNumberReadoutCmd -----

bool MoveNumberReadoutCmd::Perform() {
    ShowPaneCmd find(m_tab, kWorksWithoutGame | kAsksEnabled | kAsksChecked, kFindPane, false);
    // The inner command's answer is dropped: the readout answers false whether or not the pane
    // switched.
    PerformThrough(m_interface, find);
    return false;
}

void MoveNumberReadoutCmd::GetName(String8& name) const { name.AssignText("MoveNumberReadoutCmd"); }

void MoveNumberReadoutCmd::GetText(bool, String8& text) const {
    text.Clear();
    if (m_tab == nullptr) return;
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // On a node that starts a figure, the range of moves in the diagram replaces the single move
    // number.
    if (current != nullptr && current->HasProperty(kIdFG)) {
        AppendDiagramMoveRange(current, text, false, false);
        return;
    }
    const bool fromBranch = GetIntOption(kOptStartBranchesAt1) != 0;
    bool fromMN = false;
    const int branch = record.MoveNumber(fromBranch, &fromMN);
    const int plain = record.MoveNumber(false, nullptr);
    // Example: a variation leaves after move 30 and its third move is current. The plain number is
    // 33 and the branch number 3, so the text becomes "30+3". A number that comes from an MN
    // property stands alone, since the difference would then not be the branch point.
    if (!fromMN && fromBranch && !record.IsOnMainLine() && branch < plain) {
        text.AppendInt(plain - branch);
        text.Append("+");
    }
    text.AppendInt(branch);
}

// ----- The pane titles -----

bool ToolbarTitleCmd::Perform() {
    CollapsePaneCmd collapse(m_tab, kWorksWithoutGame | kAsksChecked, m_pane);
    return PerformThrough(m_interface, collapse);
}

void ToolbarTitleCmd::GetName(String8& name) const { name.AssignText(m_name); }

ToolbarTitleGamesCmd::ToolbarTitleGamesCmd(GamesTab* tab, uint32_t flags, bool compact)
    : ToolbarTitleCmd(tab, flags, kGamesPane, "ToolbarTitleGamesCmd"), m_compact(compact) {}

void ToolbarTitleGamesCmd::GetText(bool shortForm, String8& text) const {
    text.Clear();
    if (m_tab == nullptr) return;
    const int visible = m_tab->Games().VisibleCount();
    const int total = m_tab->Games().Count();
    // With 12 of 40 games visible, the short form starts with "12/" and ends with the count of 40;
    // compact gives nothing here. The long form counts the 12, and compact gives "of 40".
    if (shortForm) {
        if (m_compact) return;
        if (total != visible) {
            text.AppendInt(visible);
            text.Append("/");
        }
        AppendCount(m_tab, total, text);
    } else if (m_compact) {
        if (total == visible) return;
        text.Append("of ");
        text.AppendInt(total);
    } else {
        AppendCount(m_tab, visible, text);
    }
}

ToolbarTitlePlayersCmd::ToolbarTitlePlayersCmd(GamesTab* tab, uint32_t flags, bool compact)
    : ToolbarTitleCmd(tab, flags, kPlayersPane, "ToolbarTitlePlayersCmd"), m_compact(compact) {}

void ToolbarTitlePlayersCmd::GetText(bool, String8& text) const {
    text.Clear();
    if (m_tab == nullptr) return;
    const PlayerArray& players = m_tab->Group().players;
    if (!m_compact) {
        text.AppendPlayerCount(players.VisibleCount());
    } else if (players.VisibleCount() != players.Count()) {
        text.Append("of ");
        text.AppendInt(players.Count());
    }
}

ToolbarTitleFilesCmd::ToolbarTitleFilesCmd(GamesTab* tab, uint32_t flags, bool compact, bool path)
    : ToolbarTitleCmd(tab, flags, kFilesPane, "ToolbarTitleFilesCmd"), m_compact(compact), m_path(path) {}

void ToolbarTitleFilesCmd::GetText(bool, String8& text) const {
    text.Clear();
    if (m_tab == nullptr) return;
    // The file name wins over the count and ignores compact. When the store, the current node or
    // its file is missing, control falls through to the count below, which compact leaves empty.
    if (m_path) {
        FileStore* store = m_tab->Files().store;
        Node* current = m_tab->Record().CurrentNode();
        if (store != nullptr && current != nullptr) {
            if (FileInfo* file = store->At(store->FileIndexOfGame(current))) {
                file->GetFileName(text);
                return;
            }
        }
    }
    if (!m_compact) text.AppendFileCount(m_tab->Files().FileCount());
}

ToolbarTitleTreeCmd::ToolbarTitleTreeCmd(GamesTab* tab, uint32_t flags)
    : ToolbarTitleCmd(tab, flags, kTreePane, "ToolbarTitleTreeCmd") {}

void ToolbarTitleTreeCmd::GetText(bool shortForm, String8& text) const {
    text.Clear();
    // The long form is a single space even without a tab, so it is never an empty string.
    if (!shortForm) {
        text.Append(" ");
        return;
    }
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    // Counting starts at the root, so the figure stays the same wherever in the tree the current
    // node is.
    if (current != nullptr) text.AppendMoveCount(current->Root()->LineMoveCount());
}

void RegisterToolbarTitleCommands() {
    SetCommandBuilder(CommandClass::MoveNumberReadoutCmd, [](const CommandBuild& b) -> Command* {
        return new MoveNumberReadoutCmd(b.Tab(), b.Flags());
    });
    SetCommandBuilder(CommandClass::ToolbarTitleGamesCmd, [](const CommandBuild& b) -> Command* {
        return new ToolbarTitleGamesCmd(b.Tab(), b.Flags(), b.Bool(0));
    });
    SetCommandBuilder(CommandClass::ToolbarTitlePlayersCmd, [](const CommandBuild& b) -> Command* {
        return new ToolbarTitlePlayersCmd(b.Tab(), b.Flags(), b.Bool(0));
    });
    // The row packs both flags into one value: compact in the low byte, path above it.
    SetCommandBuilder(CommandClass::ToolbarTitleFilesCmd, [](const CommandBuild& b) -> Command* {
        // Example: 0x0101 sets both flags, 0x0100 only path, and 0x0001 only compact.
        const int value = b.Int(0);
        return new ToolbarTitleFilesCmd(b.Tab(), b.Flags(), (value & 0xff) != 0, (value & 0xff00) != 0);
    });
}
