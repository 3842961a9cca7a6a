/*
 * Creates games in the tab's collection and fills in their game information. NewGameCmd first
 * quiets the tab (pending moves, clock, guessing mode, games filter), then creates the root,
 * writes rules, event, place and name, and makes the root current. Only for a game that is not
 * bare does SetUpPlayers follow, with players, date and clocks; its answer decides between playing
 * and replaying mode. AddProblemCmd is simpler: it can mark the current node and start a game with
 * the parameters of the tab's board.
 */
#include "core/command/new_game_command.h"

#include <algorithm>

#include "core/base/bw_array.h"
#include "core/base/clock.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/command/command_factory.h"
#include "core/command/filter_commands.h"
#include "core/command/games_tab.h"
#include "core/command/guess_commands.h"
#include "core/command/user_interface.h"
#include "core/record/kv_time_record.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/unique_game_name.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// The factory's rules text: one character of code 3, which names no rules.
const char kUnsettledRules[] = "\x03";

// A rules text holding a control character names no rules and must not reach RU.
bool IsRulesName(const String8& text) {
    // The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 text, would
    // otherwise be negative and pass for a control character. The factory's text fails here
    // because 3 is below 0x20.
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.Length(); ++i) {
        if (static_cast<unsigned char>(text.Text()[i]) < 0x20) return false;
    }
    return true;
}

// "Name|x/5d" gives the name "Name" and the rank "5d".
void SplitPlayerText(const String8& text, String8& name, String8& rank) {
    text.GetFirstField(name, '/');
    name.GetFirstField(name, '|');
    text.GetSecondField(rank, '/');
}

}  // namespace

// ----- NewGameCmd -----

NewGameCmd::NewGameCmd(GamesTab* tab, uint32_t flags)
    : Command(tab, flags), m_param(19, 0, 0, CouponStack(), 0), m_rules(kUnsettledRules) {}

NewGameCmd::NewGameCmd(GamesTab* tab, uint32_t flags, const GoBoardParam& param, const String8& black,
                       const String8& white, const TimePreset& blackTime, const TimePreset& whiteTime,
                       const String8& rules, const String8& event, const String8& place, bool clockForProgramsOnly,
                       bool bareGame, bool newFile)
    : Command(tab, flags),
      m_param(param),
      m_black(black),
      m_white(white),
      m_blackTime(blackTime),
      m_whiteTime(whiteTime),
      m_rules(rules),
      m_event(event),
      m_place(place),
      m_clockForProgramsOnly(clockForProgramsOnly),
      m_bareGame(bareGame),
      m_newFile(newFile) {}

// The new game joins the file of the current game, or the first file when there is no current
// node. The first file's index is asked for and not taken to be 0.
int NewGameCmd::ChooseFile() const {
    FileGroup& files = m_tab->Files();
    if (m_newFile || files.FileCount() == 0) return -1;
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr) return files.FileIndexAt(0);
    return files.store->FileIndexOfGame(current);
}

bool NewGameCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameContest& record = m_tab->Record();
    if (m_interface != nullptr) m_interface->ClearPendingMoves();
    // Stopped before the current game is left. SetUpPlayers turns it on again only if it has set a
    // clock.
    record.SetClockRunning(false);
    if (m_tab->ContestMode() == kModeGuessing) {
        GuessNextMoveCmd leave(m_tab, kAsksChecked);
        PerformThrough(m_interface, leave);
    }
    // Every game is listed again, so the new game is among the visible ones.
    FilterGamesCmd filterOff(m_tab, kAsksChecked | kWorksWithoutGame | kUpdatesGamesList, false, false);
    PerformThrough(m_interface, filterOff);
    m_tab->UpdateGamesList();

    int fileIndex = ChooseFile();
    Node* root = m_tab->Files().NewGameInFile(m_param, fileIndex);
    if (root == nullptr || fileIndex < 0) return false;
    {
        // The braces end this scope before the tab moves to the root; SetUpPlayers opens one of
        // its own.
        GameInfoChangeScope scope(root);
        // A text that names no rules is replaced by an empty one, so the control character never
        // gets into the record.
        root->SetText(kIdRU, IsRulesName(m_rules) ? m_rules : String8());
        root->SetText(kIdEV, m_event);
        root->SetText(kIdPC, m_place);
        MakeUniqueGameName(*m_tab, root);
    }
    // The root has to be current before SetUpPlayers runs, since that reads the time left at the
    // record's current node.
    m_tab->GoToNode(root, true, -1);
    if (!m_bareGame) {
        const bool clockSet = SetUpPlayers(root, fileIndex);
        m_tab->SetContestMode(clockSet ? kModePlaying : kModeReplaying, false);
    }
    m_tab->AfterNodeChanged();
    return true;
}

// Works in a fixed order: names and ranks, player kinds, date, clocks, then the time properties.
// The clock loop needs the kinds that SetPlayer stored before it. Color 1 is black and 2 is white,
// so names are kept at color - 1.
bool NewGameCmd::SetUpPlayers(Node* root, int fileIndex) {
    GameInfoChangeScope scope(root);
    GameContest& record = m_tab->Record();
    BWArray<String8> names;
    for (int color = 1; color <= 2; ++color) {
        String8 rank;
        SplitPlayerText(color == 1 ? m_black : m_white, names[color - 1], rank);
        root->SetText(color == 1 ? kIdPB : kIdPW, names[color - 1]);
        root->SetText(color == 1 ? kIdBR : kIdWR, rank);
    }
    for (int color = 1; color <= 2; ++color) {
        const String8& name = names[color - 1];
        // Without an interface both players get kind 0, the kind that the clock loop passes over
        // when clocks are for programs only.
        const int kind = m_interface != nullptr ? m_interface->PlayerKindForName(name) : 0;
        m_tab->SetPlayer(color, kind, name);
    }
    // A date already on the root is kept.
    if (!root->HasProperty(kIdDT)) {
        String8 today;
        GetTodayDate(today);
        root->SetText(kIdDT, today);
    }
    bool clockSet = false;
    for (int color = 1; color <= 2; ++color) {
        if (m_clockForProgramsOnly && m_tab->PlayerKind(color) == 0) continue;
        const TimePreset& preset = color == 1 ? m_blackTime : m_whiteTime;
        // The tab sets no clock from a preset without main time and overtime moves.
        if (preset.mainMinutes == 0 && preset.overtimeMoves == 0) continue;
        // One clock is enough to make this a timed game: with 30 main minutes for black and an
        // all-zero preset for white, only black's clock is set, yet clockSet becomes true.
        m_tab->SetClockFromPreset(color, preset.mainMinutes, preset.overtimeMoves, preset.overtimeMinutes);
        clockSet = true;
    }
    if (GetIntOption(kOptSaveEachMove) != 0 && m_tab->IsProgramPlayer(3) && m_interface != nullptr) {
        m_interface->SaveFile(m_tab, fileIndex);
    }
    record.AfterNodeChange(false);
    // The clock starts with the first move, or now when the computer is to play first.
    if (clockSet) record.AwaitFirstMove(root);
    record.SetClockRunning(clockSet);
    // An untimed game is not listed as a game in play and gets neither TM nor OT.
    if (!clockSet) return false;

    record.AddGameInPlay(root, 0);
    const BWArray<int> left = GetTimeLeftAtNode(record.CurrentNode());
    // There is one TM for both players, so the longer time is written: 600 and 900 left give 900.
    // If both are -1, the test below fails and TM is not set.
    const int longest = std::max(left[0], left[1]);
    // -1 is no limit, which TM cannot say.
    if (longest > 0) root->SetInt(kIdTM, longest);
    // A preset without overtime moves has no overtime to describe.
    if (m_blackTime.overtimeMoves == m_whiteTime.overtimeMoves &&
        m_blackTime.overtimeMinutes == m_whiteTime.overtimeMinutes && m_blackTime.overtimeMoves > 0) {
        // OT also speaks for both players, so it is written only when their overtime agrees. Ten
        // moves in 5 minutes give "10 / 5".
        String8 overtime;
        overtime.AppendInt(m_blackTime.overtimeMoves);
        overtime.Append(" / ");
        overtime.AppendInt(m_blackTime.overtimeMinutes);
        root->SetText(kIdOT, overtime);
    }
    return true;
}

bool NewGameCmd::IsEnabled() { return m_newFile || (m_tab != nullptr && m_tab->TabType() != kTabLibrary); }

void NewGameCmd::GetName(String8& name) const { name.AssignText("NewGameCmd"); }

// ----- AddProblemCmd -----

AddProblemCmd::AddProblemCmd(GamesTab* tab, uint32_t flags, const String8& first, const String8& second,
                             const String8& third, bool startNewGame, bool mark, bool markFailed)
    : Command(tab, flags),
      m_texts{first, second, third},
      m_startNewGame(startNewGame),
      m_mark(mark),
      m_markFailed(markFailed) {}

bool AddProblemCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // Without a current node the mark is skipped, but a new game can still start. The change scope
    // ends with this block, before NewGame is called.
    if (m_mark && current != nullptr) {
        GameInfoChangeScope scope(current);
        current->SetInt(m_markFailed ? kIdHO : kIdCH, 1);
    }
    if (m_startNewGame) record.NewGame(m_tab->Board().param, true);
    return true;
}

void AddProblemCmd::GetName(String8& name) const { name.AssignText("AddProblemCmd"); }

// Passes the tab's games list to the overload that does the work.
void MakeUniqueGameName(GamesTab& tab, Node* root) { MakeUniqueGameName(tab.Games(), root); }

// ----- Builders -----

namespace {

// Uses the short constructor, so a command from the factory makes a bare game and never reaches
// SetUpPlayers.
Command* BuildNewGame(const CommandBuild& b) { return new NewGameCmd(b.Tab(), b.Flags()); }

}  // namespace

void RegisterNewGameCommands() { SetCommandBuilder(CommandClass::NewGameCmd, BuildNewGame); }
