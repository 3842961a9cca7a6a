#include "core/command/document_computer_play.h"

#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/board/value.h"
#include "core/command/board_commands.h"
#include "core/command/games_tab.h"
#include "core/command/problem_rules.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/record/game_info_change_scope.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"

namespace {

constexpr int kTabLibraryType = 2;
constexpr int kAlertNotice = 0;
// An engine's answer that cannot be played here; the engine's words follow.
constexpr int kTextEngineMoveRefused = 6782;
// The same answer twice: the colour goes back to the user, the clock stopped.
constexpr int kTextBlackHandedBack = 6783;
constexpr int kTextWhiteHandedBack = 6784;
// An engine that failed (ended, broke the protocol, ran out of time): the colour goes back
// to the user at once, the clock stopped; what happened follows.
constexpr int kTextBlackEngineFailed = 6768;
constexpr int kTextWhiteEngineFailed = 6769;
// How often a colour's engine may answer the same position unplayably.
constexpr int kEngineAnswerTries = 2;
// An engine asked for the score of a finished game gave none.
constexpr int kTextEngineGaveNoScore = 6771;
// In the player bar, in the place of the engine's clock: the engine is asked for the score,
// gave none, was overtaken by the player's own marking, or had its dead stones marked (and
// counts otherwise itself: its score follows).
constexpr int kTextAskedForTheScore = 6770;
constexpr int kTextNoScoreCame = 6772;
constexpr int kTextMarkingChangedFirst = 6773;
constexpr int kTextEngineDeadStonesMarked = 6774;
constexpr int kTextEngineDeadStonesMarkedItsScore = 6775;
// A score without the engine's dead stones: the count stays as marked; its score follows.
constexpr int kTextEngineScoreWithoutDeadStones = 6777;

bool IsProblemTab(int type) { return type == 1 || type == 6; }

bool SamePosition(const HashCode& a, const HashCode& b) { return a.m_code1 == b.m_code1 && a.m_code2 == b.m_code2; }

// The root's result text, empty when it has none.
String8 ResultOf(Node* root) {
    String8 text;
    if (root != nullptr) root->GetText(kIdRE, text);
    return text;
}

bool IsNumberText(const char* s) {
    bool digits = false, point = false;
    for (; *s != 0; ++s) {
        if (*s >= '0' && *s <= '9') {
            digits = true;
        } else if (*s == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

String8 BuiltInEngineWords(GoMove move, int toPlay, int boardSize) {
    String8 words;
    const Point point = move.GetPoint();
    const int color = move.GetPlayer();
    if (color != toPlay) words.Append(color == 1 ? "B " : color == 2 ? "W " : "? ");
    if (point == kPass) {
        words.Append("pass");
    } else if (point >= 1 && point < kNullPoint && PointColumn(point) < 19 && PointRow(point) < boardSize) {
        // Also off the board beside it, as an engine would name it ("K5" on nine lines).
        AppendPointText(point, words, boardSize);
    } else {
        words.AppendInt(point);
    }
    return words;
}

bool IsAcceptableScoreText(const String8& text) {
    const char* s = text.Text();
    if (text.Length() == 1 && s[0] == '0') return true;
    if (text.Length() < 3 || (s[0] != 'B' && s[0] != 'W') || s[1] != '+') return false;
    return IsNumberText(s + 2);
}

int ScoreTextValue(const String8& text) {
    if (!IsAcceptableScoreText(text) || text.Length() == 1) return 0;
    const int sixteenths = SixteenthsFromText(String8(text.Text() + 2));
    return text[0] == 'B' ? sixteenths : -sixteenths;
}

PointSet ParseDeadStoneList(const String8& text, int boardSize) {
    PointSet set;
    const int length = text.Length();
    int pos = 0;
    while (pos < length) {
        while (pos < length && (IsBlankChar(text[pos]) || text[pos] == '\n' || text[pos] == '\r')) ++pos;
        int end = pos;
        while (end < length && !IsBlankChar(text[end]) && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == pos) break;
        String8 token;
        text.GetSubstring(pos, end - 1, token);
        int read = 0;
        Point p = Point(token.ParsePoint(read, boardSize, true, true));
        // A token that is not exactly one vertex on the board is skipped, never re-read.
        if (read == token.Length() && IsOnBoard(p, boardSize)) set.Add(p);
        pos = end;
    }
    return set;
}

DocumentComputerPlay::DocumentComputerPlay(GameContest* contest, int tabType, GamesTab* tab)
    : m_contest(contest), m_tabType(tabType), m_tab(tab) {}

DocumentComputerPlay::~DocumentComputerPlay() { CancelAllAndWait(); }

void DocumentComputerPlay::CreateControllers(MainThreadPoster* poster, const OperationQueueMaker& makeQueue,
                                             const ComputerPlayMaker& make) {
    for (int player = 0; player <= 2; ++player) {
        m_controllers[size_t(player)] = make ? make(this, player, poster, makeQueue)
                                             : std::make_unique<CgComputerPlay>(this, player, poster, makeQueue);
    }
}

void DocumentComputerPlay::SetController(int player, std::unique_ptr<CgComputerPlay> controller) {
    if (player < 0 || player > 2) return;
    m_controllers[size_t(player)] = std::move(controller);
}

CgComputerPlay* DocumentComputerPlay::Controller(int player) const {
    return player >= 0 && player <= 2 ? m_controllers[size_t(player)].get() : nullptr;
}

void DocumentComputerPlay::SetNode() {
    if (m_contest == nullptr) return;
    SetNode(m_contest->CurrentNode(), m_contest->GetContestMode());
}

void DocumentComputerPlay::SetNode(Node* node, int mode) {
    std::array<int, 5> players{};
    if (m_contest != nullptr) {
        players = {m_contest->GetPlayerKind(1),
                   m_contest->GetPlayerKind(2),
                   m_contest->clock.GetClockState(),
                   m_contest->ComputerSwitchedOff(1) ? 1 : 0,
                   m_contest->ComputerSwitchedOff(2) ? 1 : 0};
    }
    // The program given the colour to move at this very node must start thinking.
    const bool force = players != m_players;
    m_players = players;
    for (int player : {1, 2, 0}) {
        if (CgComputerPlay* controller = Controller(player)) controller->SetNode(node, mode, force);
    }
    CheckScoreRequest(node, mode);
    // The move asked of the hint engine was for a position left: it is not played, and the
    // next hint is shown rather than played.
    CgComputerPlay* hint = Controller(0);
    if (m_oneMovePending && (hint == nullptr || !hint->IsComputing())) m_oneMovePending = false;
}

void DocumentComputerPlay::CancelAllAndWait() {
    for (int player : {1, 2, 0}) {
        if (CgComputerPlay* controller = Controller(player)) controller->CancelAllAndWait();
    }
}

void DocumentComputerPlay::SetMainView(ActivityIndicatorView* view) {
    m_mainView = view;
    if (m_mainView != nullptr && m_playerToStartActivityIndicatorFor != 0) {
        m_mainView->StartActivityIndicatorFor(m_playerToStartActivityIndicatorFor);
        m_playerToStartActivityIndicatorFor = 0;
    }
}

// ----- Answers -----

long DocumentComputerPlay::BoardSize() { return m_contest != nullptr ? m_contest->board->boardSize : 19; }

int DocumentComputerPlay::CurrentPlayer() { return m_contest != nullptr ? m_contest->ToPlay() : 1; }

const KvTimeRecord* DocumentComputerPlay::TimeRecord() { return m_contest != nullptr ? &m_contest->clock : nullptr; }

std::unique_ptr<GoBoardParamAndMoves> DocumentComputerPlay::GetCurrentParamAndMoves() {
    if (m_contest == nullptr) return std::make_unique<GoBoardParamAndMoves>();
    GoBoard& board = *m_contest->board;
    board.SetToPlay(m_contest->ToPlay());
    return std::make_unique<GoBoardParamAndMoves>(board);
}

bool DocumentComputerPlay::PlayerToMoveName(bool ended, String8& name, int& color) {
    if (!m_started || m_contest == nullptr || m_contest->CurrentNode() == nullptr) return false;
    if (m_contest->GetContestMode() != 1) return false;
    const bool over = m_contest->PlayEnded();
    if (ended) {
        if (!over) return false;
    } else if (over || m_contest->clock.GetClockState() != 1) {
        return false;
    }
    color = m_contest->ToPlay();
    if (color != 1 && color != 2) return false;
    // A colour the computer was taken off is the user's, whatever the game names.
    if (m_contest->ComputerSwitchedOff(color)) return false;
    return m_contest->CurrentNode()->Root()->GetText(color == 1 ? kIdPB : kIdPW, name) && !name.IsEmpty();
}

bool DocumentComputerPlay::ShouldGenerateComputerMove(const char* engineName, int& color) {
    String8 name;
    int toMove = 0;
    if (!PlayerToMoveName(false, name, toMove) || !name.ContainsNoCase(engineName)) return false;
    color = toMove;
    return true;
}

bool DocumentComputerPlay::ShouldGenerateGTPMove(int& slot, int& color) {
    String8 name;
    int toMove = 0;
    if (!PlayerToMoveName(false, name, toMove)) return false;
    int found = FindGTPEngine(name);
    if (found < 0) return false;
    slot = found;
    color = toMove;
    return true;
}

bool DocumentComputerPlay::ShouldScoreGTP(int& slot, int& color) {
    String8 name;
    int toMove = 0;
    if (!PlayerToMoveName(true, name, toMove) || !ScoreWanted()) return false;
    int found = FindGTPEngine(name);
    if (found < 0) return false;
    slot = found;
    color = toMove;
    return true;
}

// ----- Results -----

void DocumentComputerPlay::AfterComputingMove(const CgMoveForPosition* result, bool isHint) {
    bool oneMove = false;
    if (isHint && m_oneMovePending) {
        m_oneMovePending = false;
        isHint = false;
        oneMove = true;
    }
    // An answer for a colour the computer was taken off while it thought is not played.
    if (!isHint && !oneMove && result != nullptr && m_contest != nullptr &&
        m_contest->ComputerSwitchedOff(result->move.GetPlayer())) {
        return ClearComputingMove();
    }
    const bool unplayable = result != nullptr && !result->unplayableAnswer.IsEmpty();
    const bool failed = result != nullptr && !result->engineFault.IsEmpty();
    if (result != nullptr && result->move.GetPoint() == kNullPoint && !unplayable && !failed) {
        return ClearComputingMove();
    }
    if (m_contest == nullptr) return ClearComputingMove();
    const GoMove move = result != nullptr ? result->move : GoMove::FromPacked(0);
    const HashCode hash = result != nullptr ? result->hash : HashCode();
    const HashCode current = PositionHash(*m_contest->board);
    if (current.m_code1 != hash.m_code1 || current.m_code2 != hash.m_code2) return ClearComputingMove();
    if (failed) {
        EngineFailed(result->engineFault, isHint || oneMove);
        return ClearComputingMove();
    }
    if (unplayable) {
        RefuseEngineAnswer(result->unplayableAnswer, isHint);
        return ClearComputingMove();
    }
    HandleComputedMove(move, isHint, result != nullptr ? result->engineWords : String8());
}

void DocumentComputerPlay::HandleComputedMove(GoMove move, bool isHint, const String8& words) {
    GameContest& contest = *m_contest;
    GoBoard& board = *contest.board;
    const Point point = move.GetPoint();
    const int color = move.GetPlayer();
    if (isHint) {
        Node* node = contest.CurrentNode();
        if (!IsSpecialPoint(point) && node != nullptr && IsOnBoard(point, board.boardSize)) ShowHintMark(point);
        return ClearComputingMove();
    }
    Node* root = contest.CurrentNode() != nullptr ? contest.CurrentNode()->Root() : nullptr;
    double margin = 0;
    bool byResignation = false;
    const int winner = root != nullptr ? root->AsRoot()->Winner(margin, byResignation) : 0;
    if (point == kNullPoint) return ClearComputingMove();
    if (point == kResign) {
        if (m_resign) {
            m_resign();
            return ClearComputingMove();
        }
        // Without a tab: the move ends the game and names the winner.
        if (contest.PlayMoveIfAllowed(kResign, color, true, false, nullptr, false) && root != nullptr &&
            ResultOf(root).IsEmpty()) {
            String8 text(color == 1 ? "W+R" : "B+R");
            GameInfoChangeScope change(root);
            root->SetText(kIdRE, text);
        }
        MarkChanged();
        return ClearComputingMove();
    }
    // An engine's answer is outside input: a failure text may have read as a point, and
    // an answer for the other colour would give one side two moves in a row.
    const bool boardPoint = !IsSpecialPoint(point);
    if ((color != 1 && color != 2) || color != contest.ToPlay() ||
        (boardPoint && !board.IsLegal(point, color))) {
        RefuseEngineAnswer(words.IsEmpty() ? BuiltInEngineWords(move, contest.ToPlay(), board.boardSize) : words,
                           false);
        return ClearComputingMove();
    }
    m_refusal = Refusal();
    PlayEngineMove(point, color);

    if (point == kPass && (winner != 0 || !board.IsGameOver(true))) {
        if (board.IsGameOver(true)) (void)GetScoreFromGTP(color);
    } else if (contest.IsGameOver() && !GetScoreFromGTP(color)) {
        int score = 0;
        bool fromTerritory = false;
        Node* gameRoot = contest.CurrentNode() != nullptr ? contest.CurrentNode()->Root() : nullptr;
        if (contest.ScoreFromTerritory(true, score, fromTerritory) && gameRoot != nullptr &&
            ResultOf(gameRoot).IsEmpty()) {
            String8 text;
            Value::ToText(Value(score), text, 16, true, false);
            GameInfoChangeScope change(gameRoot);
            gameRoot->SetText(kIdRE, text);
            MarkChanged();
        }
    }
    if (m_tabType != kTabLibraryType && GetIntOption(kOptPromoteVariationToMain) != 0) contest.MakeMainLine(false);
    ClearComputingMove();
}

void DocumentComputerPlay::RefuseEngineAnswer(const String8& answer, bool isHint) {
    GameContest& contest = *m_contest;
    const int color = contest.ToPlay();
    // Only the engine that plays the colour to move holds the game up; a hint or one move
    // asked for the user's colour is only reported.
    if (isHint || (color != 1 && color != 2) || !contest.IsComputerPlaying(color)) {
        m_refusal = Refusal();
        return PostNotice(kTextEngineMoveRefused, answer);
    }
    const HashCode position = PositionHash(*contest.board);
    if (m_refusal.color == color && m_refusal.position.m_code1 == position.m_code1 &&
        m_refusal.position.m_code2 == position.m_code2) {
        ++m_refusal.count;
    } else {
        m_refusal = Refusal{color, position, 1};
    }
    if (m_refusal.count < kEngineAnswerTries) {
        // Asked once more: an engine may think better of it.
        if (CgComputerPlay* controller = Controller(color)) {
            controller->SetNode(contest.CurrentNode(), contest.GetContestMode(), true);
        }
        return;
    }
    m_refusal = Refusal();
    // The engine would never take its turn: the colour is the user's now, with the clock
    // stopped, until Computer Plays gives it back.
    contest.SetComputerOff(color, true);
    if (contest.StopClockKeepingTime()) MarkChanged();
    PostNotice(color == 1 ? kTextBlackHandedBack : kTextWhiteHandedBack, answer);
    SetNode();
}

void DocumentComputerPlay::EngineFailed(const String8& report, bool reportOnly) {
    GameContest& contest = *m_contest;
    const int color = contest.ToPlay();
    // A hint or one move asked for holds up nothing: the failure is only reported.
    if (reportOnly || (color != 1 && color != 2) || !contest.IsComputerPlaying(color)) {
        return PostAlertText(report, kAlertError, true);
    }
    // Not asked again: a dead engine would only fail again, once per turn. Computer Plays
    // starts a new one.
    m_refusal = Refusal();
    contest.SetComputerOff(color, true);
    if (contest.StopClockKeepingTime()) MarkChanged();
    PostNotice(color == 1 ? kTextBlackEngineFailed : kTextWhiteEngineFailed, report);
    SetNode();
}

void DocumentComputerPlay::PostNotice(int textId, const String8& text) {
    if (m_tab != nullptr) {
        PostDocumentNoticeWithText(m_tab, textId, text, true);
    } else {
        PostAlertWithText(textId, text, kAlertNotice, true);
    }
}

bool DocumentComputerPlay::ScoreWanted() const {
    if (m_contest == nullptr || m_contest->CurrentNode() == nullptr) return false;
    if (m_contest->board->LastMoveRecord().point == kResign) return false;
    return ResultOf(m_contest->CurrentNode()->Root()).IsEmpty();
}

bool DocumentComputerPlay::CountOpen() const { return m_tab != nullptr && m_tab->ContestMode() == kModeAnalysis; }

bool DocumentComputerPlay::GetScoreFromGTP(int color) {
    if (!ScoreWanted()) return false;
    CgComputerPlay* controller = Controller(color == 1 ? 1 : 2);
    return controller != nullptr && controller->CanGetScore();
}

DocumentComputerPlay::Marking DocumentComputerPlay::MarkingAt(Node* node) {
    Marking marking;
    if (node == nullptr) return marking;
    node->GetPointSet(kIdDS, marking.dead);
    node->GetPointSet(kIdTB, marking.black);
    node->GetPointSet(kIdTW, marking.white);
    return marking;
}

bool DocumentComputerPlay::AtAskedPosition(const ScoreRequest& asked, Node* node) const {
    if (node == nullptr || m_contest == nullptr || node->Root() != asked.root) return false;
    if (asked.countNode != nullptr) return node == asked.countNode;
    return SamePosition(PositionHash(*m_contest->board), asked.position);
}

bool DocumentComputerPlay::MarkingKept(const ScoreRequest& asked) {
    return asked.countNode == nullptr || MarkingAt(asked.countNode) == asked.marking;
}

void DocumentComputerPlay::CheckScoreRequest(Node* node, int mode) {
    if (m_scoreAsked.color != 0) {
        ScoreRequest& asked = m_scoreAsked;
        const bool atPosition = AtAskedPosition(asked, node);
        // The count opens on the position asked about, once: its marking then is the one
        // the engine's answer may replace.
        if (atPosition && mode == kModeAnalysis && asked.countNode == nullptr) {
            asked.countNode = node;
            asked.marking = MarkingAt(node);
        }
        // Until the count opens the game may still show its last move; once open, leaving
        // it (Resume Play, Replay) and Done end the request.
        const bool counting = atPosition && ResultOf(node->Root()).IsEmpty() &&
                              (mode == kModeAnalysis || (mode == kModePlaying && asked.countNode == nullptr));
        const bool markingChanged = counting && !MarkingKept(asked);
        if (counting && !markingChanged) return;
        const int color = asked.color;
        m_scoreAsked = ScoreRequest();
        // Let go before the bar is set: the end of the request clears the bar.
        if (CgComputerPlay* controller = Controller(color)) controller->DropScoreRequest();
        ShowScoreStatus(markingChanged ? color : 0, markingChanged ? GetLangText(kTextMarkingChangedFirst) : String8());
        return;
    }
    // What the bar said of the score belongs to the count it was said in, and that the
    // engine's dead stones are marked only as long as they are.
    if (m_scoreStatusColor != 0 && (node != m_scoreStatusNode || mode != kModeAnalysis ||
                                    (m_scoreStatusMarking && !(MarkingAt(node) == *m_scoreStatusMarking)))) {
        ShowScoreStatus(0, String8());
    }
}

int DocumentComputerPlay::MarkEngineDeadStones(Node* node, const PointSet* dead) {
    const GoBoard& board = *m_contest->board;
    {
        GameInfoChangeScope change(node);
        if (dead != nullptr) {
            // Exactly the engine's: the count's own proposals and the player's marks go.
            node->RemovePropertyId(kIdTB);
            node->RemovePropertyId(kIdTW);
            node->SetPointSet(kIdDS, *dead & (board.stones[0] | board.stones[1]));
        }
        m_contest->UpdateScoringAt(false, false);
        int value = 0;
        bool fromTerritory = false;
        if (m_contest->ScoreFromTerritory(true, value, fromTerritory)) node->SetInt(kIdV, value);
    }
    m_contest->Refresh();
    MarkChanged();
    int value = 0;
    return node->TryGetInt(kIdV, value) ? value : 0;
}

void DocumentComputerPlay::SetFinalScore(const EngineScore& answer) {
    const ScoreRequest asked = m_scoreAsked;
    m_scoreAsked = ScoreRequest();
    // An answer nobody waits for any more: the request was dropped, or never made.
    if (asked.color == 0 || m_contest == nullptr || m_contest->CurrentNode() == nullptr) return;
    Node* node = m_contest->CurrentNode();
    Node* root = node->Root();
    // Done came first: the result is the count the player saw.
    if (!ResultOf(root).IsEmpty()) return;
    // Only into the count of the position it was asked about.
    if (m_tab != nullptr && !CountOpen()) return;
    if (!AtAskedPosition(asked, node)) return;
    const int color = asked.color;
    if (!MarkingKept(asked)) {
        ShowScoreStatus(color, GetLangText(kTextMarkingChangedFirst));
        return;
    }
    const String8& score = answer.score;
    if (score.IsEmpty() || !IsAcceptableScoreText(score)) {
        if (m_tab != nullptr) {
            ShowScoreStatus(color, GetLangText(kTextNoScoreCame));
        } else {
            PostNotice(kTextEngineGaveNoScore, String8());
        }
        return;
    }
    // Without its dead stones the engine's score is only its figure: the marking stays, and
    // so does the count over it.
    std::optional<PointSet> dead;
    if (answer.dead) dead = ParseDeadStoneList(*answer.dead, m_contest->board->boardSize);
    if (m_tab == nullptr) {
        // No window counts: the count is the result now.
        const int count = MarkEngineDeadStones(node, dead ? &*dead : nullptr);
        String8 text;
        Value::ToText(Value(count), text, 16, true, false);
        GameInfoChangeScope change(root);
        root->SetText(kIdRE, text);
        return;
    }
    if (!dead) {
        String8 text = GetLangText(kTextEngineScoreWithoutDeadStones);
        text.Append(" ");
        text.Append(score);
        ShowScoreStatus(color, text);
        return;
    }
    const int count = MarkEngineDeadStones(node, &*dead);
    if (count == ScoreTextValue(score)) {
        ShowScoreStatus(color, GetLangText(kTextEngineDeadStonesMarked));
    } else {
        String8 text = GetLangText(kTextEngineDeadStonesMarkedItsScore);
        text.Append(" ");
        text.Append(score);
        ShowScoreStatus(color, text);
    }
    m_scoreStatusMarking = MarkingAt(node);
}

void DocumentComputerPlay::PlayEngineMove(Point point, int color) {
    if (m_tab == nullptr) {
        m_contest->PlayMoveIfAllowed(point, color, true, false, nullptr, false);
        return;
    }
    // As a user's move: the command marks the file modified and shows the new node to the
    // views and to the engine of the other colour. The engine's own colour is the one the
    // contest refuses to the user, so the move is not refused.
    PlayMoveCmd move(m_tab, kAsksEnabled, point, color, true, false, false, false);
    PerformThrough(m_tab->Interface(), move);
}

void DocumentComputerPlay::MarkChanged() {
    if (m_tab != nullptr) m_tab->SetDirty(true);
}

void DocumentComputerPlay::ShowHintMark(Point point) {
    if (m_tab == nullptr) {
        PointSet mark;
        mark.Add(point);
        m_contest->CurrentNode()->SetPointSet(kIdHintMark, mark);
        m_contest->RebuildNodeState();
        return;
    }
    // As a command, so that the views show the mark at once.
    MarkPointCmd mark(m_tab, 0, point, point, true, false, false, false, false, kIdHintMark);
    PerformThrough(m_tab->Interface(), mark);
}

void DocumentComputerPlay::ComputeHint() {
    // Problem tabs give their hints from the problem's own answers (with the problem
    // mode's response moves); other tabs ask the hint controller.
    if (IsProblemTab(m_tabType)) return ProblemHint();
    if (CgComputerPlay* hint = Controller(0)) hint->ComputeHint();
}

void DocumentComputerPlay::ProblemHint() {
    if (m_tab == nullptr || m_contest == nullptr) return;
    Node* node = m_contest->CurrentNode();
    if (node == nullptr) return;
    CodedMove answer;
    if (!PickResponseMove(node, m_contest->ToPlay(), GetIntOption(kOptRandomChoice) != 0, answer)) return;
    // A problem solved with a hint counts as not solved alone.
    m_tab->AddHotspotMark(node);
    const Point point = answer.GetPoint();
    if (IsSpecialPoint(point) || !IsOnBoard(point, m_contest->board->boardSize)) return;
    ShowHintMark(point);
}

void DocumentComputerPlay::PlayOneMove(int milliseconds) {
    if (IsProblemTab(m_tabType)) return;
    CgComputerPlay* hint = Controller(0);
    m_oneMovePending = true;
    if (hint != nullptr) hint->ComputeHintIn(milliseconds);
}

void DocumentComputerPlay::StartActivityIndicatorFor(int color) {
    if (m_mainView != nullptr) {
        m_mainView->StartActivityIndicatorFor(color);
        m_playerToStartActivityIndicatorFor = 0;
    } else {
        m_playerToStartActivityIndicatorFor = color;
    }
}

void DocumentComputerPlay::StopActivityIndicators() {
    if (m_mainView != nullptr) m_mainView->StopActivityIndicators();
    m_playerToStartActivityIndicatorFor = 0;
}

void DocumentComputerPlay::StartScoreRequestIndicatorFor(int color) {
    Node* node = m_contest != nullptr ? m_contest->CurrentNode() : nullptr;
    m_scoreAsked = ScoreRequest();
    m_scoreAsked.color = color;
    m_scoreAsked.root = node != nullptr ? node->Root() : nullptr;
    if (m_contest != nullptr) m_scoreAsked.position = PositionHash(*m_contest->board);
    // Already in the count (the engine's own pass ended the game): its marking is the one.
    if (CountOpen()) {
        m_scoreAsked.countNode = node;
        m_scoreAsked.marking = MarkingAt(node);
    }
    ShowScoreStatus(color, GetLangText(kTextAskedForTheScore));
}

void DocumentComputerPlay::StopScoreRequestIndicator() {
    // The answer, if it is to be used, says what became of it.
    if (m_scoreStatusColor != 0) ShowScoreStatus(0, String8());
}

void DocumentComputerPlay::ShowScoreStatus(int color, const String8& text) {
    m_scoreStatusMarking.reset();
    m_scoreStatusColor = text.IsEmpty() ? 0 : color;
    m_scoreStatusNode = m_scoreStatusColor != 0 && m_contest != nullptr ? m_contest->CurrentNode() : nullptr;
    if (m_mainView != nullptr) m_mainView->ShowScoreStatusFor(m_scoreStatusColor, text);
}
