/*
 * Keeps one document window's modes, mouse tool, markup and panes in step with the game record.
 * The constructor derives colour, panes, columns and sorting from the tab type. A move through the
 * tree goes to GoToNode, which selects on the record and runs CheckPlayMode; AfterNodeChanged then
 * passes on the side to move and times the replay. Mode changes meet in SetContestMode, which sets
 * the tab's mode and the record's together and is what analysis and scoring build on. The
 * interface may be null, so calls on it test the pointer first.
 */
#include "core/command/games_tab.h"

#include <algorithm>

#include "core/base/clock.h"
#include "core/base/hooks.h"
#include "core/base/list.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab_observer.h"
#include "core/command/library_commands.h"
#include "core/command/replay_commands.h"
#include "core/command/user_interface.h"
#include "core/record/annotator.h"
#include "core/settings/alert_queue.h"
#include "core/record/find_settings.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

bool IsProblemOrTutorial(int type) { return type == kTabProblems || type == kTabTutorial; }

// The one is 64 bits wide because pane numbers reach 41, more than a shifted int can hold.
constexpr uint64_t Bit(int n) { return uint64_t(1) << n; }

}  // namespace

KvColor DefaultTabColor(int tabType) {
    switch (tabType) {
        case kTabProblems:
        case kTabTutorial: return PackRGBA(0xF6, 0xB5, 0x9B);
        case kTabLibrary: return PackRGBA(0xE4, 0xF4, 0xCD);
        case kTabMatching: return PackRGBA(0xFF, 0xF0, 0xAE);
        case kTabServer: return PackRGBA(0xFC, 0xD9, 0xA2);
        case kTabTourney: return PackRGBA(0xE1, 0xC3, 0xA8);
        default: return PackRGBA(0xB8, 0xCC, 0xEC);
    }
}

GamesTab::GamesTab(int tabType, bool keepsPosition) : GamesTab(tabType, FileStore::Global(), keepsPosition) {}

// The parts are built from the files outwards: the game group takes the file group, the filters
// take the game group's lists, and the record takes the board and the games. Each of these
// receives a pointer to something made earlier, so the order must stay.
GamesTab::GamesTab(int tabType, FileStore* store, bool keepsPosition)
    : m_interface(UserInterface::Default()),
      m_board(GoBoardParam()),
      m_tabType(tabType),
      m_keepsPosition(keepsPosition),
      m_markerMode(GetIntOption(kOptMarkBoardMode) != 0 ? GetIntOption(kOptMarkBoardMode) : 5),
      m_areaMode(GetIntOption(kOptMarkTerrMode) != 0 ? GetIntOption(kOptMarkTerrMode) : 12),
      m_gamesWidth(tabType == kTabTourney ? 528 : GetIntOption(kOptMacGamesListWidth)),
      m_portrait(GetIntOption(kOptPortraitDefault) != 0),
      m_treeCompress(GetIntOption(kOptTreeCompress) != 0),
      m_treeSize(GetIntOption(kOptTreeIconSize)),
      m_replaySpeed(ClampedReplaySetting(GetIntOption(kOptAutoReplaySetting))),
      m_findPropertyId(GetIntOption(kOptFindPropID)) {
    m_paneFlags = 0x2001000d6b7ULL;
    m_fileGroup = std::make_unique<FileGroup>(store);
    m_gameGroup = std::make_unique<GameGroup>(m_fileGroup.get());
    m_playerFilter = std::make_unique<KvPlayerFilter>(&m_gameGroup->players);
    m_activeFilter = std::make_unique<KvGameFilter>(&m_gameGroup->games);
    m_record = std::make_unique<GameContest>(&m_board, &m_gameGroup->games);
    m_observer = std::make_unique<GamesTabObserver>(this);
    InitPaneFlags();
    m_showPlayers = !(tabType == kTabProblems || tabType == kTabTutorial || tabType == kTabLumerix ||
                      tabType == kTabMyProblems);
    m_color = DefaultTabColor(tabType);
    m_gameGroup->saveFlag = tabType != kTabServer;
    m_gameGroup->deleteFlag = tabType != kTabServer;
    InitPaneSizes();
    SetColumnSpecs();
    m_gameGroup->games.SetFilter(m_activeFilter.get());
    m_gameGroup->players.SetFilter(m_playerFilter.get());
    m_record->SetDisplayMode(GetIntOption(kOptShowLookahead));
    FindSpec spec;
    FindScope scope;
    spec.Load();
    scope.Load();
    SetSearchCriteria(spec, nullptr, scope);
}

GamesTab::~GamesTab() {
    // A message still waiting for this tab's window must not reach it once it is freed,
    // nor may the interface keep it. The default interface is told: the tab's own
    // interface pointer may already be freed at the end of the run.
    ForgetAlertsOf(this);
    if (UserInterface* ui = UserInterface::Default()) ui->ForgetTab(this);
}

// Adjusts the mask the constructor has just set; bits a case does not name stay as they are. The
// result is not yet what shows: PaneMask() adds DefaultPaneMask() back and then limits it to
// AllowedPaneMask(). The base default holds bit 14, for example, so clearing kPaneBoard here would
// have no effect.
void GamesTab::InitPaneFlags() {
    m_paneFlags &= ~Bit(29);
    switch (m_tabType) {
        case kTabProblems:
        case kTabTutorial:
        case kTabLumerix:
        case kTabMyProblems:
        case kTabUnnamed: m_paneFlags &= ~(Bit(kPanePlayers) | Bit(kPaneTree)); break;
        case kTabLibrary:
            m_paneFlags &= ~(Bit(kPaneFiles) | Bit(kPaneTree) | Bit(kPaneComment));
            m_paneFlags |= Bit(kPaneFiles);
            break;
        case kTabMatching: m_paneFlags &= ~(Bit(kPaneTree) | Bit(kPaneComment)); break;
        case kTabServer:
            m_paneFlags &= ~Bit(kPaneComment);
            m_paneFlags |= Bit(11);
            break;
        case kTabTourney: m_paneFlags |= Bit(6) | Bit(7) | Bit(8) | Bit(11); break;
        default:
            if (GetIntOption(kOptShowComments) == 0) m_paneFlags &= ~Bit(kPaneComment);
            if (GetIntOption(kOptShowGamesList) == 0) m_paneFlags &= ~Bit(kPaneGames);
            if (GetIntOption(kOptShowPlayersList) == 0) m_paneFlags &= ~Bit(kPanePlayers);
            if (GetIntOption(kOptShowTreeInLandscape) == 0) m_paneFlags &= ~Bit(kPaneTree);
            break;
    }
}

void GamesTab::InitPaneSizes() {
    m_paneSizes[3] = 100;
    m_paneSizes[4] = 100;
    m_paneSizes[5] = m_tabType == kTabTourney ? 100 : 300;
    // A setting of 20 gives 50; larger settings than 50 are taken as they are.
    m_paneSizes[7] = std::max(50, GetIntOption(kOptMacTreeHeight));
    m_paneSizes[14] = 1600;
    m_paneSizes[15] = m_tabType == kTabTourney ? 34 : 80;
    m_paneSizes[31] = 80;
}

void GamesTab::SetColumnSpecs() {
    switch (m_tabType) {
        case kTabProblems:
        case kTabTutorial:
        case kTabLumerix:
        case kTabMyProblems:
        case kTabUnnamed: m_gamesColumns.AssignText(",_#,60;,GN,90;,GE,100;,DI,70;,CO,70;"); break;
        case kTabLibrary:
            m_gamesColumns.AssignText(",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;,NM,40;");
            break;
        case kTabMatching:
            m_gamesColumns.AssignText(",_#,60;,GN,90;,$,90;,~,90;,^,50;,DT,90;,RE,66;,+,90;Mv#,@,40;");
            break;
        case kTabServer: m_gamesColumns.AssignText(",GN,70;,PW,95;,WR,45;,PB,95;,BR,45;,NM,40;,NO,40;"); break;
        case kTabTourney: m_gamesColumns.AssignText(",_#,45;,GN,90;,PW,90;,PB,90;,RE,66;,+,90;,NM,40;"); break;
        default: m_gamesColumns.AssignText(",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;"); break;
    }
    if (m_tabType == kTabTourney) {
        m_playersColumns.AssignText(",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_A,60;,_S,60;,_B,50;,_H,50;");
    } else if (m_tabType == kTabServer) {
        m_playersColumns.AssignText(
            ",_V,15;,_E,95;,_R,47;,_I,40;,_W,45;,_L,45;,_%,36;,_C,70;,_O,110;,_X,40;,_J,40;");
    } else {
        m_playersColumns.AssignText(",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_Y,55;,~F,55;,~L,55;");
    }
    // The library's extra columns are appended as they stand, without a comma before _K.
    m_filesColumns.AssignText(m_tabType == kTabLibrary ? ",_N,160;,_M,45;,_D,45;,_Z,45;_K,45;"
                                                       : ",_N,160;,_M,45;,_D,45;");
    if (IsProblemOrTutorial(m_tabType)) {
        m_gamesSort.AssignText("-DI");
    } else if (m_tabType == kTabMatching) {
        m_gamesSort.AssignText("+_^;-DT");
    } else {
        m_gamesSort.AssignText("-DT");
    }
    m_playersSort.AssignText("+_G");
    // Problem and tutorial tabs keep the "-DI" text but get no sort keys here. For the other types
    // text and keys are filled separately, so a new default order has to change both.
    if (IsProblemOrTutorial(m_tabType)) return;
    List keys;
    if (m_tabType == kTabMatching) {
        keys.Append(169);
        keys.Append(-116);
    } else {
        keys.Append(-120);
        if (m_tabType != kTabLibrary) keys.Append(-116);
    }
    m_gameGroup->games.SetSortKeys(keys);
}

// ----- Virtual operations -----

void GamesTab::UpdateGamesList() {
    // The filter runs first because the players may be rebuilt from the visible games, which it
    // determines.
    m_gameGroup->games.ApplyFilter();
    m_gameGroup->RebuildPlayers(m_gameGroup->playersFromVisible, true);
}

bool GamesTab::IsSolving() const { return false; }

void GamesTab::SetSolving(bool) {}

bool GamesTab::SetFilterFromText(const String8& text) {
    // Any answer but 0 means the text was not taken, and the list is left unfiltered by this call.
    // Unlike UpdateGamesList(), success does not rebuild the players.
    if (m_activeFilter->SetQuickText(text) != 0) return false;
    m_gameGroup->games.ApplyFilter();
    return true;
}

// Dropping the pointer keeps LeaveAnalysisMode() from writing to a node whose game is gone.
void GamesTab::GameRemoving() { m_analysisNode = nullptr; }

void GamesTab::SetDirty(bool changed) {
    Node* current = m_record->CurrentNode();
    if (current != nullptr) {
        FileStore* store = FileStore::Global();
        int index = store != nullptr ? store->FileIndexOfGame(current) : -1;
        if (FileInfo* file = store != nullptr ? store->At(index) : nullptr) file->SetModified(changed);
    }
    if (m_interface != nullptr) m_interface->SetDocumentDirty(this, changed);
}

void GamesTab::MarkClockTimeKept() {
    // SetDirty() would mark the current node's file, but the node whose time was kept may lie in
    // another one, so its file is looked up from the node itself.
    Node* kept = m_record->TakeClockKeptNode();
    if (kept == nullptr) return;
    FileStore* store = FileStore::Global();
    if (FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(kept)) : nullptr) {
        file->SetModified(true);
    }
    if (m_interface != nullptr) m_interface->SetDocumentDirty(this, true);
}

void GamesTab::KeepClockTime() {
    // The record has to store the time first; the node it leaves behind is what the next call
    // picks up.
    m_record->KeepClockTime();
    MarkClockTimeKept();
}

bool GamesTab::IsDirty() const {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return false;
    FileStore* store = FileStore::Global();
    FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(current)) : nullptr;
    return file == nullptr || file->modified;
}

void GamesTab::LayoutPanes(uint64_t changedBits) {
    if (m_interface != nullptr) m_interface->LayoutPanes(this, changedBits);
}

void GamesTab::FocusPane(int pane) {
    if (m_interface != nullptr) m_interface->FocusPane(this, pane);
}

bool GamesTab::IsPaneFocused(int pane) { return m_interface != nullptr && m_interface->IsPaneFocused(this, pane); }

// ----- Panes -----

void GamesTab::SetPaneFlags(uint64_t bits, bool on, bool notify) {
    // Starts from the effective mask and stores it back even when nothing changes, so default bits
    // become part of m_paneFlags.
    uint64_t before = PaneMask();
    uint64_t after = on ? (before | bits) : (before & ~bits);
    m_paneFlags = before;
    if (after == before) return;
    m_paneFlags = after;
    // The exclusive or leaves just the bits that differ: switching on 0011 over 0110 gives 0111,
    // and bit 0 alone is laid out.
    if (notify) LayoutPanes(after ^ before);
}

uint64_t GamesTab::ReplacePaneFlags(uint64_t flags, bool notify) {
    uint64_t before = PaneMask();
    m_paneFlags = before;
    if (flags != before) {
        m_paneFlags = flags;
        if (notify) LayoutPanes(flags ^ before);
    }
    // The answer is the effective mask from before, which a caller can pass back in to restore the
    // panes.
    return before;
}

void GamesTab::ExpandPanes(uint64_t bits) {
    m_collapsedPanes &= ~bits;
    LayoutPanes(kAllPanes);
}

void GamesTab::CollapsePanes(uint64_t bits) {
    // Collapsing is kept apart from the pane flags, so a collapsed pane still counts as switched
    // on in PaneMask().
    m_collapsedPanes |= bits;
    LayoutPanes(kAllPanes);
}

// ----- Games and position -----

void GamesTab::LoadStoredMoves(bool limit) {
    GamesArray& games = m_gameGroup->games;
    for (int i = 0; i < games.Count(); ++i) {
        Node* root = games.At(i)->Root();
        if (!root->HasStoredMoveCount()) continue;
        // A game whose opening is held already serves the library's matching.
        if (limit && root->AsRoot()->FirstMoves()[0] > 79) continue;
        root->LoadStoredMoves(false);
    }
}

void GamesTab::KeepCurrentGameVisible() {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return;
    GamesArray& games = m_gameGroup->games;
    if (games.IndexOf(current, false, m_record->GameIndex()) >= 0) return;
    // The game in play is left: it pauses rather than run on unseen, its clock going.
    if (m_contestMode == kModePlaying && !IsProblemOrTutorial(m_tabType)) SetContestMode(kModeReplaying, false);
    if (games.VisibleCount() > 0) {
        m_record->SelectNode(games.At(0), true, 0);
        CheckPlayMode();
        m_record->AfterNodeChange(false);
    } else {
        m_record->SelectNode(nullptr, true, -1);
    }
}

void GamesTab::RememberCurrentNode() { m_gameGroup->rememberedNode = m_record->CurrentNode(); }

// ----- Navigation -----

Node* GamesTab::GoToNode(Node* node, bool refresh, int indexHint) {
    m_record->SelectNode(node, refresh, indexHint);
    CheckPlayMode();
    return m_record->CurrentNode();
}

// A node that already has a son is not the end of its line, so play gives way to replaying there.
// Problem and tutorial tabs are exempt, as their trees hold the continuation while the user
// solves. A null node changes nothing, so deselecting leaves the remembered node in place.
void GamesTab::CheckPlayMode() {
    Node* current = m_record->CurrentNode();
    if (current != nullptr) {
        if (m_contestMode == kModePlaying && current->FirstSon() != nullptr && !IsProblemOrTutorial(m_tabType)) {
            SetContestMode(kModeReplaying, false);
        }
        m_gameGroup->rememberedNode = current;
    }
}

void GamesTab::GoToMoveNumber(int number) {
    Node* start = m_record->CurrentNode();
    bool announce = m_record->Tracking();
    // Tracking stays off during the walk so that the nodes passed on the way are not announced; it
    // is put back before the one notice at the end.
    m_record->SetTracking(false);
    Node* node = GoToNode(start != nullptr ? start->Root() : nullptr, false, -1);
    // The record's move number is compared, not a count of steps, so nodes that do not raise it
    // are simply passed. A number beyond the line ends at its last node.
    while (node != nullptr && m_record->MoveNumber(false, nullptr) < number) {
        Node* son = node->Step(1);
        if (son == nullptr || son == node) break;
        m_record->SelectNode(son, false, -1);
        node = son;
    }
    m_record->SetTracking(announce);
    if (announce && m_record->CurrentNode() != start) m_record->AfterNodeChange(true);
}

bool GamesTab::AfterNodeChanged() {
    // This also returns the mouse to playing stones, whatever tool was selected before.
    SetToPlay(m_record->ToPlay());
    if (m_autoReplayOn) {
        Node* current = m_record->CurrentNode();
        if (GetIntOption(kOptStopAtComment) != 0 && current != nullptr && current->HasProperty(kIdC)) {
            StopAutoReplay();
        } else {
            // The due time is absolute: at 10000 ms with a delay of 2000 the next step falls at
            // 12000. Counting restarts with each move, so a step made by hand also postpones the
            // next one.
            m_nextReplayStep = CurrentMSec() + uint64_t(AutoReplayDelay());
            if (gSystemHooks != nullptr) gSystemHooks->SetBusy(true);
        }
    }
    m_record->SetWatermark(GetIntOption(kOptShowWatermark) != 0 && m_contestMode != kModeGuessing && !IsSolving());
    if (IsPaneFocused(kPaneComment)) FocusPane(kPaneBoard);
    return true;
}

void GamesTab::StopAutoReplay() {
    m_autoReplayOn = false;
    // Left set, the flag would make AutoReplayDelay() go on answering the solution speed.
    m_solutionReplay = false;
    if (gSystemHooks != nullptr) gSystemHooks->SetBusy(false);
    if (m_interface != nullptr) m_interface->ShowNode(this, false);
}

int GamesTab::AutoReplayDelay() const {
    if (m_solutionReplay) return GetIntOption(kOptSolutionSpeed);
    switch (m_replaySpeed) {
        case 0: return GetIntOption(kOptAutoReplaySpeedSlow);
        case 2: return GetIntOption(kOptAutoReplaySpeedFast);
        // Speed 1 and any value out of range count as normal.
        default: return GetIntOption(kOptAutoReplaySpeedNormal);
    }
}

// ----- Modes -----

void GamesTab::SaveMarkupForSolving() {
    // The user's style must be read before 2 is written over it. Bit 2 clear means automatic
    // markup, and low bits equal to 1 mean alternating: style 1 sets both flags, style 3 neither.
    // The program gets the colour that is not to play, since 1 ^ 3 is 2 and 2 ^ 3 is 1.
    m_savedMarkup = m_record->markupStyle;
    m_autoMarkup = (m_savedMarkup & 2) == 0;
    m_alternateMarkup = (m_savedMarkup & 3) == 1;
    m_programColor = m_record->ToPlay() ^ 3;
    m_markupStyle = 2;
    m_record->markupStyle = 2;
}

// With quiet set, or when joseki mode is neither entered nor left, the answer is the mode.
// Otherwise it is 0 on leaving joseki mode, and on entering it 1 or 0 for the command's success.
int GamesTab::SetContestMode(int mode, bool quiet) {
    m_shownModeOverride = false;
    int old = m_contestMode;
    bool newIsPlayOrReplay = mode == kModePlaying || mode == kModeReplaying;
    bool oldIsPlayOrReplay = old == kModePlaying || old == kModeReplaying;
    // The previous mode is noted here just on leaving playing or replaying. Going from playing to
    // guessing and on to editing therefore still remembers playing.
    if (!newIsPlayOrReplay && mode != old && oldIsPlayOrReplay) {
        m_previousMode = old;
    } else if (newIsPlayOrReplay && !oldIsPlayOrReplay && MouseMode() > 1) {
        SetToPlay(m_record->ToPlay());
    }
    // A repeated request for guessing must not save the markup again: the style is 2 by then, and
    // the user's own would be lost.
    bool enteringGuess = mode == kModeGuessing && old != kModeGuessing;
    if (enteringGuess) {
        SaveMarkupForSolving();
        m_contestMode = kModeGuessing;
        m_record->SetContestMode(kModeGuessing);
    } else if (old == kModeGuessing && mode != kModeGuessing) {
        m_markupStyle = m_savedMarkup;
        m_record->markupStyle = m_savedMarkup;
    }
    if (!enteringGuess) {
        m_contestMode = mode;
        m_record->SetContestMode(mode);
        // Playing starts the clock and replaying stops it; the other modes leave it as it is.
        if (mode == kModePlaying) m_record->SetClockRunning(true);
        if (mode == kModeReplaying) m_record->SetClockRunning(false);
    }
    if (IsProblemOrTutorial(m_tabType)) {
        if (mode == kModeReplaying) SetSolving(false);
        if (mode == kModePlaying) SetSolving(true);
    }
    // Equal sides mean joseki mode is not involved: from 1 to 2 both comparisons are false.
    if (quiet || (old == kModeJoseki) == (mode == kModeJoseki)) return mode;
    if (old == kModeJoseki) {
        m_record->ClearFusekiAnnotator();
        return 0;
    }
    // The mode is already 6 here, where the command on its own would leave it again.
    LibraryJosekiCmd joseki(this, kAsksEnabled | kAsksChecked, m_match, true);
    return PerformThrough(m_interface, joseki) ? 1 : 0;
}

void GamesTab::EnterAnalysisMode() {
    // Set by hand because SetContestMode() notes the old mode for playing and replaying alone.
    m_previousMode = m_contestMode;
    SetContestMode(kModeAnalysis, false);
    m_analysisNode = m_record->CurrentNode();
    // The flag tells a missing V from a V of 0, so that leaving can remove the property instead of
    // writing 0.
    m_analysisHadV = m_analysisNode != nullptr && m_analysisNode->TryGetInt(kIdV, m_analysisV);
    if (!m_analysisHadV) m_analysisV = 0;
}

void GamesTab::LeaveAnalysisMode() {
    if (m_contestMode != kModeAnalysis) return;
    SetContestMode(m_previousMode, false);
    // The clean-up goes to the node where analysis began, even if another one is current by now.
    if (m_analysisNode != nullptr) {
        m_analysisNode->RemovePropertyId(kIdTerritoryGroup);
        if (m_analysisHadV) {
            m_analysisNode->SetInt(kIdV, m_analysisV);
        } else {
            m_analysisNode->RemovePropertyId(kIdV);
        }
    }
    m_analysisNode = nullptr;
    m_record->Refresh();
}

void GamesTab::EnterGameEndScoring() {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return;
    // Entered before the score is written, so the V kept for restoring is the one from before the
    // count.
    EnterAnalysisMode();
    int score = 0;
    bool fromTerritory = false;
    if (m_record->ScoreFromTerritory(true, score, fromTerritory)) current->SetInt(kIdV, score);
    // Mode 10 is an area mode, so this call counts the territory again and may rewrite V.
    SetMouseMode(kMouseDeadStones);
    m_record->Refresh();
}

void GamesTab::FinishScoring() {
    if (m_contestMode != kModeAnalysis) return;
    // The marks and the score stay on the node: they are the game's result now.
    m_analysisNode = nullptr;
    // Returning to m_previousMode could mean playing, which would start the clock again.
    SetContestMode(kModeReplaying, false);
}

void GamesTab::RefreshBoard() {
    if (m_interface != nullptr) m_interface->RefreshBoard(this);
}

void GamesTab::SetMarkupMode(int value) {
    // Three bits are kept: 10 becomes 2.
    m_markupStyle = value & 7;
    m_record->markupStyle = value & 7;
}

bool GamesTab::SetGuessMode(bool on) {
    // The test reads m_contestMode, which this method leaves alone. The caller has to change the
    // mode itself, since a second call with true would save style 2 as the user's own.
    if (on == (m_contestMode == kModeGuessing)) return false;
    if (on) {
        SaveMarkupForSolving();
    } else {
        m_markupStyle = m_savedMarkup;
        m_record->markupStyle = m_savedMarkup;
    }
    return true;
}

int GamesTab::MouseMode() const {
    // The stored 0 or 1 may be out of date: with 0 stored and colour 2 to play, the answer is 1.
    if (m_mouseMode == 0 || m_mouseMode == 1) return m_record->ToPlay() == 1 ? 0 : 1;
    return m_mouseMode;
}

namespace {
bool IsMarkerMode(int mode) { return (mode >= 5 && mode <= 9) || mode == 15 || mode == 16; }
bool IsAreaMode(int mode) { return (mode >= 10 && mode <= 14) || mode == 18; }
}  // namespace

void GamesTab::SetMouseMode(int mode) {
    int old = m_mouseMode;
    m_mouseMode = mode;
    if (mode != 4) {
        if (m_interface != nullptr) m_interface->MouseModeChanged(this, kNullPoint, String8(), 0);
        // Leaving label mode 4 just sets this flag; the conversion happens separately in
        // ConvertLabelsIfPending().
        if (old == 4) m_labelsPending = true;
    }
    if (IsMarkerMode(mode)) {
        m_markerMode = mode;
        // The last marker and area tools go to the settings, where the constructor finds them for
        // the next tab.
        SetIntOption(kOptMarkBoardMode, mode);
    } else if (IsAreaMode(mode)) {
        m_areaMode = mode;
        SetIntOption(kOptMarkTerrMode, mode);
        int score = 0;
        bool fromTerritory = false;
        Node* current = m_record->CurrentNode();
        if (current != nullptr && m_record->ScoreFromTerritory(false, score, fromTerritory)) {
            current->SetInt(kIdV, score);
        }
    }
    // Called for every mode, so choosing another tool also switches area markup and label editing
    // off.
    m_record->SetAreaMarkup(IsAreaMode(mode));
    m_record->SetLabelEditing(mode == 4);
}

void GamesTab::SetToPlay(int color) {
    // The file is marked when the record answers true; the mouse follows the colour in either
    // case.
    if (m_record->SetToPlay(color)) SetDirty(true);
    SetMouseMode(color == 1 ? 0 : 1);
}
