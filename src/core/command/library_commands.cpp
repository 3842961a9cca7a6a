/*
 * Switches a tab in and out of searching a game library for the position on its board, and chooses
 * the part of the board searched. LibraryJosekiCmd does the switching; the corner, marking and
 * clearing commands work out a mode number and pass it to a new LibraryJosekiCmd, so the toggle
 * rule lives in one place. Mode 3 goes with a region kept as SL in the nodes, and gRememberedMode
 * carries the earlier mode from marking to clearing. CreateJosekiTreeCmd stands apart: it runs the
 * matcher itself and writes the continuations as a game tree.
 */
#include "core/command/library_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/base/hooks.h"
#include "core/base/record_stream.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/library_matcher.h"
#include "core/collection/stone_pattern.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/sgf_writer.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// One value shared by all tabs. MarkJosekiCmd sets it and ClearSelectedCmd reads it; 3 means there
// is no other mode to return to.
int gRememberedMode = 3;

constexpr int kMatchingTab = kTabMatching;

// Runs a follow-up command at once. The interface gets a raw pointer and the command is deleted on
// return from here, so it must not be kept. Classes call this as ::Perform, because their own
// Perform hides it.
bool Perform(GamesTab* tab, std::unique_ptr<Command> command) {
    UserInterface* ui = tab != nullptr ? tab->Interface() : UserInterface::Default();
    return ui != nullptr && command != nullptr && ui->Perform(command.get());
}

Node* CurrentNodeOf(GamesTab* tab) { return tab != nullptr ? tab->Record().CurrentNode() : nullptr; }

}  // namespace

int RememberedJosekiMode() { return gRememberedMode; }
void SetRememberedJosekiMode(int mode) { gRememberedMode = mode; }

bool MarkRegionFromAnnotator(GamesTab* tab) {
    Node* node = CurrentNodeOf(tab);
    if (node == nullptr || node->HasProperty(kIdSL)) return false;
    PointSet region;
    if (const auto* annotator = dynamic_cast<const FusekiAnnotator*>(tab->Record().GetFusekiAnnotator()))
        region = annotator->CachedPattern().Region();
    // The whole board counts as no selection and is stored as an empty set, which
    // ClearSelectedCmd::IsEnabled also takes as none.
    if (region == PointSet::BoardMask(tab->Board().boardSize)) region = PointSet();
    node->SetPointSet(kIdSL, region);
    return true;
}

// ----- LibraryJosekiCmd -----

bool LibraryJosekiCmd::Perform() {
    if (m_tab == nullptr) return false;
    // With Match() at 5, a value of 5 or 1 leaves the mode, while 6 goes on below and changes the
    // search. m_entering blocks this exit, as the tab is then already in joseki mode.
    if (!m_entering && m_tab->ContestMode() == kModeJoseki && (m_value == 1 || m_value == m_tab->Match())) {
        // The same mode again leaves the library mode for the mode the tab came from.
        m_tab->RestoreContestMode();
        // If the restored mode is joseki again, the tab would not have left, so replaying is
        // forced.
        if (m_tab->ContestMode() == kModeJoseki) m_tab->SetContestMode(kModeReplaying, false);
        m_tab->Record().ClearFusekiAnnotator();
        return true;
    }
    const int mode = m_value == 1 ? m_tab->Match() : m_value;
    // Mode 3 needs its region written to the node before the search is set up. Another mode ends
    // region marking, by choosing the active mouse mode a second time.
    if (mode == 3)
        MarkRegionFromAnnotator(m_tab);
    else if (m_tab->MouseMode() == kMarkJosekiMouseMode)
        ::Perform(m_tab, std::make_unique<SetMouseModeCmd>(m_tab, 0x60, kMarkJosekiMouseMode));
    m_tab->SetMatch(mode);
    m_tab->SetContestMode(kModeJoseki, true);
    EnableFusekiAnnotator(true, mode, m_tab->Record());
    if (gOptions != nullptr) gOptions->Save();
    if (m_interface != nullptr) {
        KvGlobalData* global = m_interface->GlobalData();
        GamesTab* library = global != nullptr ? global->Tabs().TabOfType(kTabLibrary) : nullptr;
        if (m_tab->ContestMode() == kModeJoseki && GetIntOption(kOptPlayerUsesLibrary) != 0 && library != nullptr) {
            library->OpenFilesAndPosition(false);
            m_interface->LibraryForPlayer(m_tab->Board().boardSize, true);
        }
        m_interface->PrepareLibrary();
    }
    return true;
}

bool LibraryJosekiCmd::IsEnabled() {
    if (m_tab == nullptr || m_tab->TabType() == kMatchingTab) return false;
    const int size = m_tab->Board().boardSize;
    if (size <= 12) return false;
    return m_value != 0 || size == 19;
}

bool LibraryJosekiCmd::IsChecked() {
    if (m_tab == nullptr || m_tab->ContestMode() != kModeJoseki) return false;
    // Value 1 stands for library mode in general, so it is ticked for every mode but 0, beside the
    // entry of the exact mode.
    return m_tab->Match() == m_value || (m_tab->Match() != 0 && m_value == 1);
}

void LibraryJosekiCmd::GetName(String8& name) const { name.AssignText("LibraryJosekiCmd"); }

// ----- JosekiCornerCmd -----

int JosekiCornerCmd::Mode() const {
    // The point is mapped to its corner, whose class picks the mode: 1, 2 and 3 give 5, 6 and 7,
    // any other class 4. No tab or a point off the board also gives 4.
    if (m_tab == nullptr) return 4;
    const GoBoard& board = m_tab->Board();
    if (!IsOnBoard(m_point, board.boardSize)) return 4;
    const Point corner = JosekiCornerOf(board, m_point);
    const int zone = GoBoardConst::TablesOfSize(board.boardSize).pointClass[corner];
    return zone >= 1 && zone <= 3 ? zone + 4 : 4;
}

bool JosekiCornerCmd::Perform() {
    return ::Perform(m_tab, std::make_unique<LibraryJosekiCmd>(m_tab, 0x60, Mode()));
}

bool JosekiCornerCmd::IsEnabled() {
    if (m_tab == nullptr || m_tab->TabType() == kMatchingTab) return false;
    return m_tab->Match() == 0 || m_tab->Board().boardSize > 12;
}

bool JosekiCornerCmd::IsChecked() { return m_tab != nullptr && m_tab->Match() == Mode(); }

void JosekiCornerCmd::GetName(String8& name) const { name.AssignText("JosekiCornerCmd"); }

// ----- MarkJosekiCmd -----

bool MarkJosekiCmd::Perform() {
    if (m_tab == nullptr) return false;
    // A marking mouse mode puts the tab into board editing, which drops the library
    // search: its region and mode are taken before.
    const bool inLibrary = m_tab->ContestMode() == kModeJoseki;
    const int josekiMode = m_tab->Match();
    if (m_tab->MouseMode() != kMarkJosekiMouseMode) MarkRegionFromAnnotator(m_tab);
    if (!SetMouseModeCmd::Perform()) return false;
    gRememberedMode = 3;
    if (m_tab->MouseMode() != kMarkJosekiMouseMode) return true;
    // The marked region is already being searched: LibraryJosekiCmd with 3 would take this as the
    // same mode again and leave the library.
    if (inLibrary && josekiMode == 3 && m_tab->ContestMode() == kModeJoseki) return true;
    // A tab that was searching in mode 5 goes to 3 below, and ClearSelectedCmd later brings it
    // back to 5.
    if (inLibrary && josekiMode != 3) gRememberedMode = josekiMode;
    ::Perform(m_tab, std::make_unique<LibraryJosekiCmd>(m_tab, 0x60, 3));
    return true;
}

bool MarkJosekiCmd::IsEnabled() {
    if (m_tab == nullptr || m_tab->TabType() == kMatchingTab) return false;
    return m_tab->Board().boardSize > 12;
}

void MarkJosekiCmd::GetName(String8& name) const { name.AssignText("MarkJosekiCmd"); }

// ----- ClearSelectedCmd -----

bool ClearSelectedCmd::Perform() {
    // Takes SL off the node and its ancestors, starting again from the node after each removal. A
    // failed removal must end the loop, or it would find the same node for ever.
    Node* node = CurrentNodeOf(m_tab);
    // The search ends at the root, with or without a selection there.
    for (Node* marked = node != nullptr ? node->UpToProperty(kIdSL) : nullptr;
         marked != nullptr && marked->HasProperty(kIdSL); marked = node->UpToProperty(kIdSL))
        if (!marked->RemovePropertyId(kIdSL)) break;
    // The search followed the selection just removed, so it returns to the mode noted when marking
    // began.
    if (m_tab != nullptr && m_tab->ContestMode() == kModeJoseki && m_tab->Match() == 3 && gRememberedMode != 3)
        ::Perform(m_tab, std::make_unique<LibraryJosekiCmd>(m_tab, 0x60, gRememberedMode));
    return true;
}

bool ClearSelectedCmd::IsEnabled() {
    Node* node = CurrentNodeOf(m_tab);
    if (node == nullptr) return false;
    // The walk may end at a root without SL, so the property is read as well. The nearest SL
    // decides: an empty one disables the command even if a node further up holds points.
    Node* marked = node->UpToProperty(kIdSL);
    PointSet set;
    return marked != nullptr && marked->GetPointSet(kIdSL, set) && !set.IsEmpty();
}

void ClearSelectedCmd::GetName(String8& name) const { name.AssignText("ClearSelectedCmd"); }

// ----- The library's option toggles -----

bool LibraryOptionEnabled(GamesTab* tab) {
    if (tab == nullptr || tab->TabType() == kMatchingTab) return false;
    return tab->Match() != 0 && tab->Board().boardSize > 12;
}

// ----- CreateJosekiTreeCmd -----

void CreateJosekiTreeCmd::JosekiTreeContinuations(const GoBoard& board, LibraryMatcher& matcher,
                                                  List& points) const {
    // Cleared before the early returns, so a missing library or a failed match gives no
    // continuations and the node stays a leaf.
    points.Clear();
    FusekiLibrarySource* source = GetFusekiLibrarySource();
    const GamesArray* games = source != nullptr ? source->LibraryGames() : nullptr;
    if (games == nullptr) return;
    if (!matcher.Match(*games, StonePattern::FromBoard(board), board.stones[0], board.stones[1], board.boardSize,
                       board.toPlay, false, false, false, true, GetIntOption(kOptLibMinRank),
                       LibraryMaxTimeMs(), nullptr))
        return;
    // With a minimum of 5, counts 5, 9, 4 and 5 in board order give the second point, then the
    // first, then the fourth.
    std::vector<std::pair<int, Point>> found;
    for (Point p = 0; p < kPointTableSize; ++p)
        if (IsOnBoard(p, board.boardSize) && matcher.moveCounts[p] >= m_minCount) found.push_back({matcher.moveCounts[p], p});
    // Most games first; equal counts keep the board order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, p] : found) points.Append(p);
}

bool CreateJosekiTreeCmd::Perform() {
    const int size = m_tab != nullptr ? m_tab->Board().boardSize : 19;
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, size);
    LibraryMatcher matcher;
    // Depth first; each node's sons are its continuations, the first one first and the
    // others, each inserted right after the first, in reverse.
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        GoBoardParam param;
        param.boardSize = size;
        // A fresh board for each node: its moves are gathered from the node up to the root and
        // played in reverse, so nothing has to be undone when the walk jumps to another branch.
        GoBoard board(param);
        std::vector<const Node*> line;
        for (const Node* n = node; n != root; n = n->Father()) line.push_back(n);
        for (auto it = line.rbegin(); it != line.rend(); ++it) board.Play((*it)->MovePoint(), (*it)->Move().GetPlayer());
        List points;
        JosekiTreeContinuations(board, matcher, points);
        std::vector<Node*> sons;
        Node* first = nullptr;
        for (int64_t p : points) {
            Node* son = first == nullptr ? node->AddSon(true) : first->InsertBrotherAfter();
            son->StoreMove(GoMove(Point(p), board.toPlay));
            if (first == nullptr) first = son;
        }
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) sons.push_back(son);
        // The stack returns the last entry first, so pushing in reverse finishes the first son's
        // whole branch before the next son starts.
        for (auto it = sons.rbegin(); it != sons.rend(); ++it) pending.push_back(*it);
    }
    bool written = false;
    if (gFileHooks != nullptr) {
        String8 path = gFileHooks->GetDocumentsFolder();
        path.AppendPathComponent(String8("joseki_tree.sgf"));
        RecordStream stream(path, FileStream::kModeWrite, false);
        if (stream.IsOpen()) {
            WriteGame(stream, root, 0, false, true, false);
            written = stream.Close();
        }
    }
    // The tree belongs to this command and is freed whether or not it was written.
    root->DeleteGameTree();
    return written;
}

void CreateJosekiTreeCmd::GetName(String8& name) const { name.AssignText("CreateJosekiTreeCmd"); }

void RegisterLibraryCommands() {
    SetCommandBuilder(CommandClass::LibraryJosekiCmd, [](const CommandBuild& b) -> Command* {
        return new LibraryJosekiCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::JosekiCornerCmd, [](const CommandBuild& b) -> Command* {
        return new JosekiCornerCmd(b.Tab(), b.Flags(), b.Int(0));
    });
    SetCommandBuilder(CommandClass::MarkJosekiCmd,
                      [](const CommandBuild& b) -> Command* { return new MarkJosekiCmd(b.Tab(), b.Flags(), b.Int(0)); });
    SetCommandBuilder(CommandClass::ClearSelectedCmd,
                      [](const CommandBuild& b) -> Command* { return new ClearSelectedCmd(b.Tab(), b.Flags()); });
    SetCommandBuilder(CommandClass::LibFollowUpMovesCmd,
                      [](const CommandBuild& b) -> Command* { return new LibFollowUpMovesCmd(b.Tab(), b.Flags()); });
    SetCommandBuilder(CommandClass::LibShowContextCmd,
                      [](const CommandBuild& b) -> Command* { return new LibShowContextCmd(b.Tab(), b.Flags()); });
    SetCommandBuilder(CommandClass::LibSortByContextCmd,
                      [](const CommandBuild& b) -> Command* { return new LibSortByContextCmd(b.Tab(), b.Flags()); });
}
