// GameRecord: construction, loading and starting games, refreshing the shown position,
// the history and the small queries. Selecting nodes: game_record_select.cpp.

#include "core/record/game_record.h"

#include "core/board/go_board.h"
#include "core/record/annotator.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
#include "core/record/node_execution.h"
#include "core/settings/alert_queue.h"
#include "core/settings/derived_settings.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kTextNoGame = 3133;

}  // namespace

// A null board is allowed for here, with side 1 and size 19 as stand-bys; loading and starting
// games need a real one.
GameRecord::GameRecord(GoBoard* playBoard, GamesArray* gamesArray)
    : board(playBoard),
      m_gamesArray(gamesArray),
      m_toPlay(playBoard != nullptr ? playBoard->toPlay : 1),
      m_viewData(playBoard != nullptr ? playBoard->boardSize : 19) {
    markupStyle = GetAutoLabelKind();
    m_watermark = GetIntOption(kOptShowWatermark) != 0;
}

// Defined here, where Annotator is a complete type, as deleting an owned one requires.
GameRecord::~GameRecord() = default;

void GameRecord::ClearPathCounters() {
    moveCount = 0;
    variationMoveCount = 0;
    variationDepth = 0;
    moveNumberResets = 0;
}

void GameRecord::ClearCommentEdit() {
    m_commentNode = nullptr;
    m_commentEditing = false;
    m_commentNodes.Clear();
}

void GameRecord::SetCommentEdit(Node* node, bool editing) {
    m_commentNode = node;
    m_commentEditing = editing;
}

void GameRecord::ClearHistory() {
    m_backList.Clear();
    m_forwardList.Clear();
}

// Leaves the current node first, while its game is still in the array, then drops the stored node
// pointers and only then empties the array. With keepGames the array, the game index and the
// history stay as they are.
void GameRecord::Reset(bool keepGames) {
    SelectNode(nullptr, false, -1);
    if (!keepGames) {
        ForgetNodesIn(nullptr);
        if (m_gamesArray != nullptr) m_gamesArray->Clear();
        m_gameIndex = -1;
    }
    m_current = nullptr;
    ClearCommentEdit();
    ClearPathCounters();
    m_lastNode = nullptr;
    m_clockInterruptedNode = nullptr;
}

// Shows the first of the given games, or a fresh empty one of the present board size when the list
// is empty.
void GameRecord::LoadGames(const ListOf<Node>& roots, bool, bool keepGames) {
    Reset(keepGames);
    Node* target = nullptr;
    if (!roots.IsEmpty()) {
        if (m_gamesArray != nullptr) m_gamesArray->AppendList(roots);
        markupStyle = GetAutoLabelKind();
        target = roots.Head();
        // Comes before the selection, so that the node is entered on a board set up for its game.
        ApplyGameParameters(ReadGameParam(target), false);
    } else {
        Node* root = GameInfoNode::New();
        root->SetInt(kIdSZ, board->boardSize);
        target = root;
        if (m_gamesArray != nullptr) m_gamesArray->Append(root);
    }
    SelectNode(target, false, -1);
    UpdateScoreTrack();
}

void GameRecord::NewGame(const GoBoardParam& param, bool keepGames) {
    Reset(keepGames);
    // Forced, so the board is set up again even when the new game has the same parameters as the
    // last.
    ApplyGameParameters(param, true);
    Node* root = GameInfoNode::New();
    Node* target = root;
    if (m_gamesArray != nullptr) m_gamesArray->Append(root);
    target->SetupRoot(param);
    markupStyle = GetAutoLabelKind();
    SelectNode(target, false, -1);
}

// Board and view data are set up together because their sizes must agree. Unless forced, equal
// parameters leave both alone. The size is compared separately, since boardSize is a field apart
// from param.
void GameRecord::ApplyGameParameters(const GoBoardParam& param, bool force) {
    if (force || !(param == board->param) || param.boardSize != board->boardSize) {
        board->Init(param);
        m_viewData.Reset(param.boardSize);
    }
}

void GameRecord::ApplyRootParameters(const Node* node) {
    if (node != nullptr) ApplyGameParameters(ReadGameParam(node), false);
}

// Does nothing while tracking is off. With a current node it rebuilds the node's state, then the
// view and the score track; without one it empties the view, shows the no-game text and resets the
// clock.
void GameRecord::Refresh() {
    if (!m_tracking) return;
    if (m_current != nullptr) {
        RebuildNodeState();
        if (m_indexSync && m_gamesArray != nullptr) {
            if (m_gameIndex >= 0) {
                m_viewData.m_matchCoord = m_gamesArray->MatchAt(m_gameIndex).transform;
                m_viewData.m_patternCoord = m_gamesArray->ListTransform();
                // A region covering the whole board marks nothing out, so pattern points are set
                // only for a smaller one.
                if (!(m_gamesArray->MatchRegion() == PointSet::BoardMask(board->boardSize))) {
                    m_viewData.m_patternPoints = m_gamesArray->MatchRegion();
                }
            }
            m_viewData.RefreshBoardView();
        }
        UpdateScoreTrack();
        return;
    }
    m_viewData.ClearPoints();
    m_viewData.m_caption = GetLangText(kTextNoGame);
    if (m_indexSync) m_viewData.RefreshBoardView();
    m_gameScore.ClearTrack();
    clock.Reset();
}

// ----- History -----

bool GameRecord::GoBack() {
    if (m_backList.IsEmpty()) return false;
    Node* node = m_backList.PopFront();
    if (node == m_current) return false;
    m_forwardList.Prepend(m_current);
    if (node == nullptr) return false;
    bool navigating = m_navigating;
    // Marks the visit as a move through the history. The former value is put back, also when the
    // visit throws, because the call may come while the flag is already set.
    m_navigating = true;
    try {
        SelectNode(node, false, -1);
    } catch (...) {
        m_navigating = navigating;
        throw;
    }
    m_navigating = navigating;
    return true;
}

bool GameRecord::GoForward() {
    if (m_forwardList.IsEmpty()) return false;
    // The entry is only read here and not taken off, unlike in GoBack.
    Node* node = m_forwardList.Head();
    if (node == nullptr || node == m_current) return false;
    SelectNode(node, false, -1);
    return true;
}

// Changes both lists as GoBack does but leaves the visit to the caller. The lists have changed
// even when null comes back because the entry is the current node.
Node* GameRecord::PopBack() {
    if (m_backList.IsEmpty()) return nullptr;
    Node* node = m_backList.PopFront();
    m_forwardList.Prepend(m_current);
    return node == m_current ? nullptr : node;
}

Node* GameRecord::PeekForward() const {
    if (m_forwardList.IsEmpty()) return nullptr;
    Node* node = m_forwardList.Head();
    return node == m_current ? nullptr : node;
}

// ----- Moving in the tree -----

void GameRecord::GoInDirection(int direction) {
    if (m_current == nullptr) return;
    Node* node = m_current->Step(direction);
    if (node != nullptr && node != m_current) SelectNode(node, false, -1);
}

// Uses the same test as GoInDirection, so a command is enabled exactly when it would move.
bool GameRecord::CanGoInDirection(int direction) const {
    if (m_current == nullptr) return false;
    Node* node = m_current->Step(direction);
    return node != nullptr && node != m_current;
}

void GameRecord::MakeMainLine(bool nearestOnly) {
    Node* node = m_current;
    if (node == nullptr || node->IsOnMainLine()) return;
    // Opened before the tree changes and closed on return, so listeners hear of the change once
    // the node is selected again.
    GameInfoChangeScope scope(node->Root());
    // No node is current while the branches change places.
    SelectNode(nullptr, false, -1);
    node->PromoteVariation(nearestOnly);
    SelectNode(node, false, -1);
}

// Clears the record's own pointers into a subtree that is about to go; null stands for all games.
// It must run while the nodes still exist, since the test walks the tree.
void GameRecord::ForgetNodesIn(Node* top) {
    auto inside = [top](const Node* node) { return node != nullptr && node->IsInSubtreeOf(top); };
    // One hit clears all of these together with the comment edit, while the kept clock node is
    // judged by itself.
    if (top == nullptr || inside(m_commentNode) || inside(m_clockInterruptedNode) || inside(m_lastNode)) {
        ClearCommentEdit();
        m_lastNode = nullptr;
        m_clockInterruptedNode = nullptr;
    }
    if (top == nullptr || inside(m_clockKeptNode)) m_clockKeptNode = nullptr;
    // The remembered variation is only compared, but a later node at the same address
    // must not inherit it.
    if (top == nullptr || inside(m_rememberedNode)) {
        m_rememberedNode = nullptr;
        m_rememberedVariation = 0;
    }
    // The history is dropped whole, because its entries are not checked one by one against the
    // subtree.
    ClearHistory();
}

void GameRecord::DeleteCurrentNode() {
    Node* node = m_current;
    if (node == nullptr || node->IsRoot()) return;
    // The order matters: step off the node, forget pointers into its subtree, take it out of the
    // games array, and only then free it. Otherwise the record could still be standing on freed
    // nodes.
    SelectNode(node->Step(0), false, -1);
    ForgetNodesIn(node);
    if (m_gamesArray != nullptr) m_gamesArray->ResetToRoot(node);
    node->Free();
    Refresh();
}

void GameRecord::DeleteTrees() {
    try {
        SelectNode(nullptr, false, -1);
        ForgetNodesIn(nullptr);
        if (m_gamesArray != nullptr) m_gamesArray->Clear();
        m_gameIndex = -1;
    } catch (...) {
        ReportError(0, "DeleteTrees", __FILE__, __LINE__);
    }
}

bool GameRecord::CanDeleteCurrentNode() const { return m_current != nullptr && !m_current->IsRoot(); }

// ----- Queries -----

int GameRecord::MoveNumber(bool inVariation, bool* fromMN) const {
    int n = inVariation && variationDepth > 0 ? variationMoveCount : moveCount;
    if (fromMN != nullptr) *fromMN = false;
    if (moveNumberResets > 0 && m_current != nullptr) {
        Node* anchor = m_current->UpToPropertyAlt(kIdMN);
        if (anchor == nullptr) anchor = m_current->Root();
        int v = anchor != nullptr ? anchor->GetInt(kIdMN) : 0;
        // A value of 0 means no restart, and the counter's number stands.
        if (v != 0) {
            int m = 0;
            for (const Node* node = m_current; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
                // Counted before the anchor test, so the anchor's own move is included.
                if (node->HasMove()) ++m;
                if (node == anchor) break;
            }
            if (m > 0) {
                if (fromMN != nullptr) *fromMN = true;
                // The anchor's move has the number v itself: with MN 1 and four moves after it, m
                // is 5 and the result is 1 + 5 - 1 = 5.
                return v + m - 1;
            }
        }
    }
    return n;
}

CodedMove GameRecord::CurrentMovePoint() const {
    if (m_current == nullptr) return CodedMove();
    GoMove move = m_current->Move();
    return CodedMove(move.GetPoint(), move.GetPlayer());
}

bool GameRecord::IsGameOver() const { return board->IsGameOver(false); }

int GameRecord::PrisonerDifference() const { return board->numCaptured[0] - board->numCaptured[1]; }

void GameRecord::MarkAllGamesChanged() {
    if (m_gamesArray == nullptr) return;
    m_gamesArray->SetChanged();
    m_gamesArray->NotifyRangeChanged(0, m_gamesArray->Count() - 1);
}

// There is room for one node only: remembering another replaces it, and LastVariationAt then
// answers 0 for the first. The index counts from 1.
void GameRecord::RememberVariation(Node* node, int index) {
    m_rememberedNode = node;
    m_rememberedVariation = index;
}

int GameRecord::LastVariationAt(const Node* node) const {
    return node != nullptr && node == m_rememberedNode ? m_rememberedVariation : 0;
}

// ----- Annotators the record owns -----

void GameRecord::SetFusekiAnnotator(Annotator* annotator) {
    // Resetting the owner to the pointer it already holds would delete the annotator and keep its
    // address.
    if (annotator == m_fusekiAnnotator.get()) return;
    m_fusekiAnnotator.reset(annotator);
}

bool GameRecord::RunGameAnnotator(Annotator&, ViewData*) { return false; }
