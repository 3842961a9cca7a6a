// The games tab's analysis display and the players, clocks and games it plays.
#include <algorithm>

#include "core/board/territory.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/new_game_command.h"
#include "core/command/user_interface.h"
#include "core/engine/mc_search.h"
#include "core/engine/player_factory.h"
#include "core/engine/player_levels.h"
#include "core/record/game_info_change_scope.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// StartNewGame writes this name for the program's side and IsProgramPlayer looks for it again, so
// both have to go on using the same constant.
constexpr const char* kProgramName = "Kovaldi";
// What the player is told when a clock runs out.
constexpr int kTextBlackOutOfTime = 6790;
constexpr int kTextWhiteOutOfTime = 6791;
// These two replace the pair above when the clock is set to lose on time; ClockRanOut chooses
// between the pairs.
constexpr int kTextBlackLostOnTime = 6792;
constexpr int kTextWhiteLostOnTime = 6793;

// Winner insists on handing out the score and the resignation flag; both are dropped here, since
// only a nonzero winner matters. A null root counts as having no winner.
bool HasWinner(const Node* root) {
    double score = 0;
    bool byResignation = false;
    return root != nullptr && root->AsRoot()->Winner(score, byResignation) != 0;
}

}  // namespace

// Writes the estimate into the current node itself, so it becomes part of the game tree. Without a
// current node nothing is written, the mode stays as it is and the result is null.
Node* GamesTab::ShowAnalysis(const Territory& territory) {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return nullptr;
    // The score is kept in sixteenths as a whole number: a difference of 3.5 is stored as 56, and
    // anything finer than a sixteenth is cut off.
    current->SetInt(kIdV, int(16 * territory.ScoreDifference(m_record->ToPlay(), false)));
    territory.WriteToNode(current);
    // The mode is set only when it differs, and the record is refreshed last, once the node holds
    // all the new properties.
    if (m_contestMode != kModeAnalysis) SetContestMode(kModeAnalysis, false);
    m_record->Refresh();
    return current;
}

// Fills the caller's territory from a search of the tab's board and then adds the stones to it.
// ShowAnalysis is the step that puts such a territory into the tree.
void GamesTab::AnalyzePosition(Territory& territory) {
    AnalyzePositionSearch(m_board, 1500, &territory);
    territory.AddStonesToArea();
}

// ----- Who moves -----

namespace {

// The common conditions of the engine questions: a running game of the tab.
bool GameRunning(GamesTab& tab) {
    GameContest& record = tab.Record();
    UserInterface* ui = tab.Interface();
    // The order matters: the interface is tested for null before it is asked whether it has
    // started. A tab without an interface therefore never has a running game in this sense.
    return record.CurrentNode() != nullptr && ui != nullptr && ui->HasStarted() && tab.ContestMode() == kModePlaying &&
           record.clock.running;
}

bool GameOver(GamesTab& tab) {
    GoBoard& board = tab.Board();
    // When a game ends depends on the rules, so the board is told whether it is played under rules
    // index 2.
    return board.IsGameOver(board.param.rules == 2);
}

// The user's GTP engine named as the player of the colour; only the engine's number
// leaves here, never the game's text.
int EngineOfPlayer(GameContest& record, int color) {
    // The colour itself, 1 for black or 2 for white, selects the text to fetch. An empty name
    // gives -1 without a lookup, and the callers take any negative number as "no engine".
    String8 name;
    record.PropertyText(color, name);
    return name.IsEmpty() ? -1 : FindGTPEngine(name);
}

}  // namespace

// True when the player called name is to move in a running game that is not over and whose
// computer side is not switched off. The colour is written only on success, so a caller must not
// read it after false.
bool GamesTab::ComputerShouldMove(const String8& name, int& color) {
    if (!GameRunning(*this)) return false;
    int toPlay = m_record->ToPlay();
    if (m_record->ComputerSwitchedOff(toPlay)) return false;
    // The match is a set of colour bits. If both players carry the name it has bits 1 and 2 set,
    // and masking with the side to move leaves just the question whether that side matches.
    if ((m_record->CurrentNode()->PlayerColorMatching(name.Text()) & toPlay) == 0) return false;
    if (GameOver(*this)) return false;
    color = toPlay;
    return true;
}

// Asks for a move, so the game must not be over yet; EngineKindForScoring is the counterpart once
// it is. Both outputs are left untouched when the answer is false.
bool GamesTab::EngineKindToMove(int& engine, int& color) {
    if (!GameRunning(*this) || GameOver(*this) || m_record->ComputerSwitchedOff(m_record->ToPlay())) return false;
    int found = EngineOfPlayer(*m_record, m_record->ToPlay());
    // Only engine numbers 0 to 9 are accepted; -1, for a player without an engine, fails here too.
    if (found < 0 || found > 9) return false;
    engine = found;
    color = m_record->ToPlay();
    return true;
}

// Same tests as EngineKindToMove except that the game must be over. For one position at most one
// of the two can therefore be true.
bool GamesTab::EngineKindForScoring(int& engine, int& color) {
    if (!GameRunning(*this) || !GameOver(*this) || m_record->ComputerSwitchedOff(m_record->ToPlay())) return false;
    int found = EngineOfPlayer(*m_record, m_record->ToPlay());
    if (found < 0 || found > 9) return false;
    engine = found;
    color = m_record->ToPlay();
    return true;
}

// colorBits may hold both colours, and one match is enough: with 3 and an engine playing only
// white, the loop passes over colour 1 and returns true at colour 2. The program's own name is
// tried first, then the user's engines.
bool GamesTab::IsProgramPlayer(int colorBits) {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return false;
    if ((current->PlayerColorMatching(kProgramName) & colorBits) != 0) return true;
    for (int color = 1; color <= 2; ++color) {
        if ((colorBits & color) != 0 && EngineOfPlayer(*m_record, color) >= 0) return true;
    }
    return false;
}

void GamesTab::SetPlayer(int color, int kind, const String8& name) {
    // For kinds 1 and 20 the library is requested before the player is created below, and for the
    // tab's present board size.
    if (GetIntOption(kOptPlayerUsesLibrary) != 0 && (kind == 1 || kind == 20) && m_interface != nullptr) {
        m_interface->LibraryForPlayer(m_board.param.boardSize, true);
    }
    String8 current;
    m_record->PropertyText(color, current);
    // An unchanged kind and name keep the player object that is already there. Otherwise the
    // factories are asked in order and the first one that returns a player wins.
    if (m_record->GetPlayerKind(color) != kind || !(current == name)) {
        Player* player = nullptr;
        if (m_interface != nullptr) {
            for (const auto& factory : m_interface->PlayerFactories()) {
                player = factory->CreatePlayer(&m_board, m_record.get(), color, kind, name);
                if (player != nullptr) break;
            }
        }
        // The player stays null when there is no interface or no factory takes the kind, and the
        // record is given that null.
        m_record->SetPlayer(color, player);
    }
    Node* node = m_record->CurrentNode();
    if (node == nullptr) return;
    Node* root = node->Root();
    int id = color == 1 ? kIdPB : kIdPW;
    // A name already in the root is kept, so choosing another player does not rewrite the game's
    // information. Only a missing PB or PW is filled in.
    if (root->HasProperty(id)) return;
    FileStore* store = m_fileGroup->store;
    // The store is notified on both sides of the change, so the two calls have to stay paired
    // around SetText.
    store->NotifyGameInfoWillChange(root);
    root->SetText(id, name);
    store->NotifyGameInfoChanged(root);
}

void GamesTab::SetClockFromPreset(int color, int mainMinutes, int overtimeMoves, int overtimeMinutes) {
    // A preset with neither main time nor overtime moves means no time setting, whatever the
    // overtime minutes say; the clock and the root then stay as they are.
    if (mainMinutes == 0 && overtimeMoves == 0) return;
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return;
    // The units differ from line to line: time left is in milliseconds, mainTime and TM in
    // seconds, OP in milliseconds. Ten minutes become 600000 here and 600 for mainTime and TM;
    // five overtime minutes become 300000 in OP.
    m_record->clock.SetTimeLeft(current, color, mainMinutes * 60000);
    m_record->clock.mainTime = mainMinutes * 60;
    Node* root = current->Root();
    root->SetInt(kIdOM, overtimeMoves);
    root->SetInt(kIdOP, overtimeMinutes * 60000);
    // With overtime only, TM is not written, and one already in the root stays.
    if (mainMinutes > 0) {
        String8 seconds;
        seconds.AppendInt(mainMinutes * 60);
        root->SetPropFromText(kIdTM, m_board.param.boardSize, seconds);
    }
}

// ----- New and finished games -----

Node* GamesTab::StartNewGame(bool even) {
    String8 white = GetStringOption(kOptWhitePlayer);
    String8 black = GetStringOption(kOptBlackPlayer);
    int size = GetIntOption(kOptBoardSize);
    int handicap = GetIntOption(kOptHandicap);
    double komi = GetRealOption(kOptKomi);
    // The rules index the new-game settings store; unset (-1) is the first rules, as they show it.
    int rules = std::max(0, GetIntOption(kOptRulesIndex));
    String8 levelText;
    // An even game takes the language's texts as names, no handicap, its own komi option and a 19
    // board, whatever the options read above say. The rules are still the chosen ones.
    if (even) {
        white = GetLangText(4148);
        black = GetLangText(4147);
        handicap = 0;
        komi = GetRealOption(kOptEvenGameKomi);
        size = 19;
    } else if (GetIntOption(kOptNewGameChoice) == 0) {
        // Colour option 1 gives the program white and any other value black. With automatic games
        // this is only a start, as the level record decides the colour further down.
        bool programBlack = GetIntOption(kOptNewGameColor) != 1;
        if (GetIntOption(kOptAutoNewGame) != 0) {
            String8 levels;
            GetPlayerLevels(levels);
            String8 user = GetStringOption(kOptPlayer);
            int record = FindPlayerLevelRecord(levels, user);
            // A player without a level record becomes "Human", in the option too, because the name
            // for the game is read from that option again below. The levels are fetched anew after
            // adding, so that the index found belongs to the text used from here on.
            if (record < 0) {
                user.AssignText("Human");
                AddPlayerLevelRecord(levels, user);
                SetStringOption(kOptPlayer, user);
                GetPlayerLevels(levels);
                record = FindPlayerLevelRecord(levels, user);
            }
            int largest = GetIntOption(kOptMaxAutoBoardSize);
            // The largest automatic board is held between 9 and 13: an option of 19 becomes 13 and
            // one of 7 becomes 9. The size chosen for the level is then cut down to it if larger.
            largest = largest < 9 ? 9 : largest > 13 ? 13 : largest;
            size = std::min(ChooseBoardSizeForLevel(levels, record), largest);
            SetIntOption(kOptBoardSize, size);
            bool userPlaysWhite = false;
            GetLevelGameSettings(levels, record, size, handicap, komi, userPlaysWhite);
            // The level record speaks of the user's colour, so the program takes black exactly
            // when the user plays white.
            programBlack = userPlaysWhite;
            FormatPlayerLevel(levels, record, size, levelText);
        }
        String8 program(kProgramName);
        const String8& user = GetStringOption(kOptPlayer);
        black = programBlack ? program : user;
        white = programBlack ? user : program;
    }
    GoBoardParam param(size, handicap, rules, CouponStack(), komi);
    String8 rulesName;
    RulesName(rules, rulesName);
    TimePreset preset;
    // The time preset depends on the board size, so this has to come after the branches above have
    // settled it.
    GetTimeSettingsOption(size, GetIntOption(kOptTimeSpeed), preset.mainMinutes, preset.overtimeMoves,
                          preset.overtimeMinutes);
    String8 event, place;
    if (GetIntOption(kOptNewGameChoice) != 0) {
        event = GetStringOption(kOptEvent);
        place = GetStringOption(kOptPlace);
    }
    NewGameCmd command(this, kWorksWithoutGame | kAsksEnabled, param, black, white, preset, preset, rulesName, event,
                       place, false, false, false);
    bool started = PerformThrough(m_interface, command);
    Node* current = started ? m_record->CurrentNode() : nullptr;
    if (current != nullptr && !levelText.IsEmpty()) current->SetText(kIdAU, levelText);
    // This reset and the filtering run even if the command did not start a game; only the null
    // result tells the caller so.
    m_lastCountedGame = nullptr;
    m_gameGroup->games.ApplyFilter();
    return current;
}

// Without loss on time the game goes on and the player is merely told. With it the result is
// recorded, the game is taken out of play and the tab goes over to replaying.
void GamesTab::ClockRanOut(int color) {
    if (color != 1 && color != 2) return;
    const bool loses = m_record->clock.loseOnTime;
    Node* current = m_record->CurrentNode();
    if (loses && current != nullptr) {
        Node* root = current->Root();
        String8 result;
        // A result already entered is not overwritten. Otherwise the other side wins: colour 1
        // running out gives "W+T", colour 2 "B+T".
        if (!root->GetText(kIdRE, result) || result.IsEmpty()) {
            result.AssignText(color == 1 ? "W+T" : "B+T");
            GameInfoChangeScope change(root);
            root->SetText(kIdRE, result);
        }
        m_record->RemoveGameInPlay(root);
        SetContestMode(kModeReplaying, false);
        SetDirty(true);
    }
    PostDocumentNotice(this, loses ? (color == 1 ? kTextBlackLostOnTime : kTextWhiteLostOnTime)
                                   : (color == 1 ? kTextBlackOutOfTime : kTextWhiteOutOfTime),
                       true);
    if (m_interface != nullptr) m_interface->ShowNode(this, false);
}

void GamesTab::UpdateClock() {
    const int outOfTime = m_record->UpdateClock();
    // The clock answers 0 while both sides have time, otherwise the colour that ran out.
    if (outOfTime != 0) ClockRanOut(outOfTime);
}

// Returns true once for a finished game: the root is remembered, so asking again about the same
// game gives false. Player levels are updated only with automatic new games on.
bool GamesTab::RecordFinishedGame() {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return false;
    Node* root = current->Root();
    if (root == m_lastCountedGame || !HasWinner(root)) return false;
    // Remembered before the option is tested, so that a game is reported once also when no levels
    // are kept.
    m_lastCountedGame = root;
    if (GetIntOption(kOptAutoNewGame) == 0) return true;
    int programColor = root->ProgramPlayerColor();
    String8 user;
    // The user is the side the program does not play: PB when the program is white, otherwise PW.
    root->GetText(programColor == 2 ? kIdPB : kIdPW, user);
    String8 levels;
    GetPlayerLevels(levels);
    int record = FindPlayerLevelRecord(levels, user);
    if (record < 0) return true;
    double score = 0;
    bool byResignation = false;
    int winner = root->AsRoot()->Winner(score, byResignation);
    int size = root->GetInt(kIdSZ);
    // A size that is not positive counts as 19. The last argument says whether the user won, that
    // is, whether the winner is not the program's colour.
    UpdatePlayerLevel(levels, record, size > 0 ? size : 19, winner != programColor);
    return true;
}

// Marks a game that already has a winner as counted, so that RecordFinishedGame will not report it
// or change a level for it.
void GamesTab::NoteFinishedGame(Node* node) {
    if (node != nullptr && HasWinner(node->Root())) m_lastCountedGame = node->Root();
}
