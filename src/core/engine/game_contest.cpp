#include "core/engine/game_contest.h"

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/board/value.h"
#include "core/engine/player.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/games_array.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

GameContest::GameContest(GoBoard* playBoard, GamesArray* gamesArray) : GameRecord(playBoard, gamesArray) {
    (void)m_unusedFlag;
}

GameContest::~GameContest() { StopAndDeletePlayers(); }

void GameContest::StopAndDeletePlayer(int color) {
    if (color < 0 || color > 2 || m_players[color] == nullptr) return;
    Player* player = m_players[color];
    m_players[color] = nullptr;
    player->Stop();
    delete player;
}

void GameContest::StopAndDeletePlayers() {
    for (int color = 0; color <= 2; ++color) StopAndDeletePlayer(color);
}

void GameContest::LoadGames(const ListOf<Node>& roots, bool dropPlayers, bool keepGames) {
    if (dropPlayers) StopAndDeletePlayers();
    if (!keepGames) m_leftComputerGames.clear();
    m_goesOnAfterEnd = nullptr;
    m_clockAwaitsRoot = nullptr;
    // A territory handed in during another game must not score the games loaded now.
    m_keptTerritory.reset();
    GameRecord::LoadGames(roots, false, keepGames);
}

Node* GameContest::AddMove(CodedMove move, bool lookThrough, SearchStatistics* statistics, Territory* territory,
                           bool* created) {
    // The first move of a new game starts its clock; the wait before it is nobody's time.
    if (m_clockAwaitsRoot != nullptr && m_current != nullptr) {
        const bool starts = m_current->Root() == m_clockAwaitsRoot && m_contestMode == 1 && clock.GetClockState() == 0;
        m_clockAwaitsRoot = nullptr;
        if (starts) clock.SetRunning(true);
    }
    Node* node = GameRecord::AddMove(move, lookThrough, statistics, territory, created);
    if (node == nullptr) return nullptr;
    m_goesOnAfterEnd = nullptr;
    SelectNode(node, true, -1);
    const Point point = move.GetPoint();
    if (territory != nullptr && !(territory->territory[0].IsEmpty() && territory->territory[1].IsEmpty())) {
        if (point == kPass) {
            m_keptTerritory = std::make_unique<Territory>(*territory);
        } else {
            m_keptTerritory.reset();
        }
    }
    if (clock.GetClockState() != 1 || !board->IsGameOver(false)) return node;

    StopClockAtGameEnd();
    if (point == kResign) return node;

    Node* scoring = node->NewFirstSon(false);
    SelectNode(scoring, true, -1);
    if (m_keptTerritory != nullptr) {
        const Territory& kept = *m_keptTerritory;
        PointSet dead = (kept.territory[0] & kept.stones[1]) | (kept.territory[1] & kept.stones[0]);
        {
            GameInfoChangeScope change(scoring);
            scoring->SetPointSet(kIdDS, dead);
        }
        UpdateScoringAt(false, false);
        RecordResult(variationDepth == 0);
        // Used up: the next game must not be scored with this game's dead stones.
        m_keptTerritory.reset();
    } else {
        UpdateScoringAt(true, false);
    }
    return scoring;
}

bool GameContest::RunGameAnnotator(Annotator& annotator, ViewData* context) {
    return annotator.AnnotateGame(*this, context);
}

void GameContest::NotifyCurrentNode() {
    if (Tracking() && m_gamesArray != nullptr) m_gamesArray->NotifyCurrentNodeChanged(m_current);
}

void GameContest::SetPlayer(int color, Player* player) {
    if (color < 0 || color > 2) {
        delete player;
        return;
    }
    StopAndDeletePlayer(color);
    if (player == nullptr) return;
    player->SetDisplayMode(m_displayMode);
    m_players[color] = player;
    NotifyCurrentNode();
}

int GameContest::GetPlayerKind(int color) const {
    Player* player = GetPlayer(color);
    return player != nullptr ? player->Kind() : 0;
}

void GameContest::SwapPlayers() { std::swap(m_players[1], m_players[2]); }

bool GameContest::AddGameInPlay(Node* root, int value) {
    if (root == nullptr) return false;
    bool added = !m_gamesInPlay.Contains(root);
    if (added) m_gamesInPlay.Append(root);
    // In play, its players say which colours are the computer's.
    std::erase_if(m_leftComputerGames, [root](const LeftComputerGame& game) { return game.root == root; });
    if (value != 0) {
        root->SetInt(kIdInPlay, value);
    } else {
        root->RemovePropertyId(kIdInPlay);
    }
    return added;
}

bool GameContest::RemoveGameInPlay(Node* node) {
    if (node == nullptr) return false;
    Node* root = node->Root();
    root->RemovePropertyId(kIdInPlay);
    if (!m_gamesInPlay.Remove(root)) return false;
    int colors = 0;
    for (int color : {1, 2}) {
        if (m_players[color] != nullptr) colors |= color;
    }
    if (colors != 0) m_leftComputerGames.push_back({root, colors});
    StopAndDeletePlayers();
    return true;
}

void GameContest::SetClockRunning(bool run) {
    if (run && m_clockAwaitsRoot != nullptr && !ComputerToMove()) return;
    m_clockAwaitsRoot = nullptr;
    int before = clock.GetClockState();
    clock.SetRunning(run);
    int after = clock.GetClockState();
    // The time charged lives in the clock only: the next node change would load the
    // times last written instead.
    if (before == 1 && !run) KeepClockTimeOn(m_current);
    if (after != before && after == 1) ConsultPlayerToMove();
}

bool GameContest::StopClockKeepingTime() {
    StopClock();
    if (m_current == nullptr || m_clockKeptNode != m_current) return false;
    // Told here, the change is the caller's to mark.
    m_clockKeptNode = nullptr;
    return true;
}

void GameContest::StopClockAtGameEnd() {
    m_clockAwaitsRoot = nullptr;
    clock.SetRunning(false);
}

bool GameContest::KeepClockTime() {
    // A clock that stands holds what was read from the record, or what was kept when it
    // stopped: keeping that again would only write it back rounded.
    if (m_current == nullptr || clock.GetClockState() != 1) return false;
    clock.UpdateClock();
    return KeepClockTimeOn(m_current);
}

int GameContest::UpdateClock() {
    if (clock.GetClockState() == 1) {
        if (PlayEnded()) {
            StopClockAtGameEnd();
            return 0;
        }
        clock.UpdateClock();
    }
    // The time shown or a save may have charged the clock first and met the run-out
    // there: it is told here all the same. Overtime starts a fresh period instead.
    const int color = clock.TakeRanOut();
    // Lost on time, the clock has stopped itself with the time run out in it alone.
    if (color != 0 && clock.GetClockState() == 2) KeepClockTimeOn(m_current);
    return color;
}

bool GameContest::ComputerToMove() const {
    if (m_toPlay != 1 && m_toPlay != 2) return false;
    if (m_players[m_toPlay] != nullptr) return true;
    String8 name;
    const_cast<GameContest*>(this)->PropertyText(m_toPlay, name);
    return !name.IsEmpty() && FindGTPEngine(name) >= 0;
}

int GameContest::MSecUntilClockEvent() const {
    int wait = clock.MSecUntilNextEvent();
    return wait < 0 || wait > kClockTickMSec ? kClockTickMSec : wait;
}

bool GameContest::IsPlayerToMoveActive() const {
    return clock.GetClockState() == 1 && (m_toPlay == 1 || m_toPlay == 2) && m_players[m_toPlay] != nullptr;
}

bool GameContest::ConsultPlayerToMove() {
    if (!IsPlayerToMoveActive() || PlayEnded()) return false;
    const int color = m_toPlay;
    clock.overhead[color - 1] = GetIntOption(kOptMSecOverhead);
    clock.overhead[2 - color] = 0;
    Player* player = m_players[color];
    (void)player->OnTurn(m_current);
    String8 name;
    player->GetName(name);
    if (!name.IsEmpty() && m_current != nullptr) {
        Node* root = m_current->Root();
        const int id = color == 1 ? kIdPB : kIdPW;
        if (!root->HasProperty(id)) {
            GameInfoChangeScope change(root);
            root->SetText(id, name);
        }
    }
    return true;
}

bool GameContest::IsContestActive() const { return clock.GetClockState() != 0 || m_contestMode != 0; }

bool GameContest::IsControlled(int color) const {
    // Taken off the computer, the colour is the user's even while its player is kept.
    if (ComputerSwitchedOff(color)) return false;
    if (color >= 0 && color <= 2 && m_players[color] != nullptr) return true;
    if (m_current == nullptr) return true;
    int value = 0;
    return m_current->Root()->TryGetInt(kIdInPlay, value) && value == color;
}

bool GameContest::PlayingWithClock() const {
    // A game whose clock waits for its first move is being played all the same: the first
    // move is the player's, not one of the computer's colour.
    const bool awaitingFirstMove = m_clockAwaitsRoot != nullptr && m_current != nullptr &&
                                   m_current->Root() == m_clockAwaitsRoot;
    return m_contestMode == 1 && (clock.GetClockState() != 0 || awaitingFirstMove);
}

bool GameContest::ComputerGameRunning() const {
    return m_current != nullptr && PlayingWithClock() && (IsControlled(1) || IsControlled(2));
}

bool GameContest::TurnRefuses(int color) const {
    if (!PlayingWithClock()) return false;
    if (IsControlled(color)) return true;
    // Against the computer a stone out of turn would be a second move in a row, and the
    // computer's answer to the position before it would be dropped as stale.
    return color != m_toPlay && ComputerGameRunning();
}

bool GameContest::ComputerHoldsColorInGameShown(int color) const {
    if (m_current == nullptr || (color != 1 && color != 2) || ComputerSwitchedOff(color)) return false;
    Node* root = m_current->Root();
    if (m_gamesInPlay.Contains(root)) return m_players[color] != nullptr;
    for (const LeftComputerGame& game : m_leftComputerGames) {
        if (game.root == root) return (game.colors & color) != 0;
    }
    return false;
}

void GameContest::GoOnAfterEnd() {
    if (m_current == nullptr || !board->IsGameOver(false) || board->LastMoveRecord().point == kResign) return;
    // Counted with Done, the game has its result: it does not go on after it.
    String8 result;
    if (m_current->Root()->GetText(kIdRE, result) && !result.IsEmpty()) return;
    m_goesOnAfterEnd = m_current;
}

bool GameContest::PlayEnded() const {
    return board->IsGameOver(false) && (m_current == nullptr || m_current != m_goesOnAfterEnd);
}

bool GameContest::CanPlayMove(int point, int color, bool skipLegality) {
    if (TurnRefuses(color)) return false;
    if (skipLegality) return true;
    return board->IsLegal(Point(point), color);
}

bool GameContest::RefusesUserMove(int color, bool fromFather) const {
    return ComputerGameRunning() && (fromFather || TurnRefuses(color));
}

bool GameContest::PlayMoveIfAllowed(int point, int color, bool skipLegality, bool lookThrough,
                                    SearchStatistics* extra, bool refuseIllegal) {
    bool allowed = CanPlayMove(point, color, skipLegality);
    if (!allowed && refuseIllegal) return false;
    clock.overhead[0] = clock.overhead[1] = 0;
    Node* node = AddMove(CodedMove(Point(point), color), lookThrough, extra, nullptr, nullptr);
    if (node == nullptr) return false;
    SelectNode(node, true, -1);
    return true;
}

void GameContest::RecordResult(bool force) {
    int score = 0;
    bool fromTerritory = false;
    if (m_current == nullptr || !ScoreFromTerritory(false, score, fromTerritory)) return;
    m_current->SetInt(kIdV, score);
    Node* root = m_current->Root();
    if (root == nullptr) return;
    String8 result;
    if (!force && root->GetText(kIdRE, result) && !result.IsEmpty()) return;
    Value::ToText(Value(score), result, 16, true, false);
    GameInfoChangeScope change(root);
    root->SetText(kIdRE, result);
}

bool GameContest::GetComputerMove(bool& flag, int& point) const {
    flag = false;
    point = kNullPoint;
    return false;
}

bool GameContest::IsComputerPlaying(int color) const {
    if ((color != 1 && color != 2) || ComputerSwitchedOff(color)) return false;
    if (m_players[color] != nullptr) return true;
    if (m_contestMode != 1 || m_current == nullptr) return false;
    if ((m_current->PlayerColorMatching("kovaldi") & color) != 0) return true;
    if ((m_current->PlayerColorMatching("vurevivev") & color) != 0) return true;
    String8 name;
    const_cast<GameContest*>(this)->PropertyText(color, name);
    return !name.IsEmpty() && FindGTPEngine(name) >= 0;
}

void GameContest::SetComputerOff(int color, bool off) {
    if ((color != 1 && color != 2) || m_current == nullptr) return;
    Node* root = m_current->Root();
    if (m_computerOffRoot != root) {
        m_computerOffRoot = root;
        m_computerOffColors = 0;
    }
    if (off) {
        m_computerOffColors |= color;
    } else {
        m_computerOffColors &= ~color;
    }
}

bool GameContest::ComputerSwitchedOff(int color) const {
    return m_current != nullptr && m_current->Root() == m_computerOffRoot && (m_computerOffColors & color) != 0;
}
