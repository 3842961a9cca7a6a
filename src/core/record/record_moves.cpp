// Moves and tree editing at the current node of a game record, and the tests commands
// make before editing.

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/record/search_statistics.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"

namespace {

constexpr int kTextPlaceholderName = 3045;

// A first son that may take the move itself: no move, and no property but a name.
bool IsPlaceholder(Node* son) {
    if (son->HasMove()) return false;
    return !son->HasProperties() || son->Properties().HoldsOnly(kIdN);
}

}  // namespace

Node* GameRecord::AddMove(CodedMove move, bool lookThrough, SearchStatistics* statistics, Territory*, bool* created) {
    if (m_current == nullptr) {
        ReportError(0, "AddMove", __FILE__, __LINE__);
        return nullptr;
    }
    bool added = false;
    GoMove goMove = move.ToGoMove();
    Node* node = nullptr;
    if (!m_current->FindSonWithMove(goMove, lookThrough, node)) {
        Node* firstSon = m_current->FirstSon();
        if (firstSon != nullptr && m_insertMoves > 0) {
            node = firstSon->InsertFather();
            --m_insertMoves;
        } else if (firstSon == nullptr || !IsPlaceholder(firstSon)) {
            node = m_current->AddSon(true);
            m_insertMoves = 0;
        } else {
            node = firstSon;
            String8 name;
            String8 placeholder = GetLangText(kTextPlaceholderName);
            placeholder.RemoveChar('^');
            if (node->GetText(kIdN, name) && name.Contains(placeholder.Text(), true)) node->RemovePropertyId(kIdN);
        }
        node->SetMove(goMove, true);
        added = true;
    }
    if (node != nullptr) {
        if (statistics != nullptr) {
            added = true;
            statistics->WriteToNode(node, true, *board);
        }
        if (clock.GetClockState() != 0) {
            clock.AfterMove(node, move.GetPlayer());
            added = true;
        }
        if (m_gamesArray != nullptr) m_gamesArray->NotifyNodeAdded(node, false);
    }
    if (created != nullptr) *created = added;
    return node;
}

bool GameRecord::SetToPlay(int color) {
    if (color == m_toPlay) return false;
    board->SetToPlay(color);
    m_toPlay = color;
    if (m_current == nullptr) return false;
    m_current->RemovePropertyId(kIdHintMark);
    if (m_current->HasProperty(kIdPL) && m_current->GetInt(kIdPL) == color) return false;
    m_current->SetInt(kIdPL, color);
    clock.SetCurrentNode(m_current, color);
    NotifyCurrentNode();
    return true;
}

Node* GameStartNode(Node* node) {
    if (node == nullptr) return nullptr;
    Node* root = node->Root();
    if (root->HasMove() || root->HasProperty(kIdN) || root->HasProperty(kIdSetupGroup) || root->NumSons() != 1) {
        return root;
    }
    Node* son = root->FirstSon();
    return son->HasProperty(kIdSetupGroup) ? son : root;
}

Node* ProblemStartNode(Node* node) {
    if (node == nullptr) return nullptr;
    Node* root = node->Root();
    if (root->HasProperty(kIdSetupGroup)) return root;
    Node* son = root->FirstSon();
    return son != nullptr && son->HasProperty(kIdSetupGroup) ? son : root;
}

bool IsPositionRecord(const Node* node) {
    if (node == nullptr) return false;
    const Node* root = node->Root();
    return root->HasProperty(kIdAB) && root->HasProperty(kIdAW) && root->GetInt(kIdHA) == 0 &&
           !root->HasProperty(kIdPB) && !root->HasProperty(kIdPW);
}

void CollectVariations(Node* node, bool atNode, bool addSelf, bool addFirstSon, ListOf<Node>& out) {
    out.Clear();
    if (node == nullptr) return;
    if (addSelf) out.Append(node);
    Node* branch = atNode ? node : (node->IsRoot() ? nullptr : node->Father());
    if (branch == nullptr || branch->NumSons() < 2) return;
    Node* first = branch->FirstSon();
    if (addFirstSon) out.Append(first);
    for (Node* son = first->NextBrother(); son != nullptr; son = son->NextBrother()) out.Append(son);
}
