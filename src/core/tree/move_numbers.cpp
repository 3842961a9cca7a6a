// Moves of nodes and the move numbers of a game, whose count the root caches (NM); the
// root mark; the board size and the colour to play at a node.

#include "core/board/point_text.h"
#include "core/tree/game_info_node.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"
#include "core/tree/simple_property.h"

namespace {

// NM holds this while the count is not known; AdjustMoveCount then counts afresh instead of adding
// to it.
constexpr int kUnknownCount = -1;

bool IsPass(Point p) { return p == kPass || p == kSpecialPass; }

// A move that counts toward the game's move count: any move but a pass.
bool CountsAsMove(GoMove move) { return move.GetPoint() != kNullPoint && !IsPass(move.GetPoint()); }

GameInfoNode* RootRecord(const Node* node) {
    Node* root = node->Root();
    return root != nullptr ? root->AsRoot() : nullptr;
}

// Moves on a line; passes after the line's last other move are not counted.
struct LineCounter {
    // A pass counts once another move follows it: move, pass, move, pass, pass gives 5 moves with
    // 2 trailing, so Count is 3.
    int moves = 0;
    int trailingPasses = 0;
    void Add(const Node* node) {
        if (!node->HasMove()) return;
        ++moves;
        trailingPasses = IsPass(node->MovePoint()) ? trailingPasses + 1 : 0;
    }
    int Count() const { return moves - trailingPasses; }
};

int MultipleValue(const Node* node, int id, bool& present) {
    const auto* mark = dynamic_cast<const IntProperty*>(node->FindPropertyIfFull(id));
    present = mark != nullptr;
    return mark ? mark->Value() : 0;
}

}  // namespace

void Node::SetMove(GoMove move, bool keepCount) {
    // Taken before StoreMove replaces the move it looks at.
    bool countedBefore = CountsAsMove(Move());
    StoreMove(move);
    if (!keepCount || !IsOnMainLine()) return;
    bool countsAfter = CountsAsMove(move);
    if (countedBefore && !countsAfter) {
        AdjustMoveCount(-1);
    } else if (!countedBefore && countsAfter) {
        Node* father = IsRoot() ? nullptr : Father();
        // Adding one would be too little here: a new move after a move and a pass takes the count
        // from 1 to 3.
        if (father != nullptr && IsPass(father->MovePoint())) {
            // That pass is no longer at the end of the line: count again.
            GameMoveCount();
        } else {
            AdjustMoveCount(+1);
        }
    }
}

int Node::LineMoveCount() const {
    ListOf<Node> path;
    AncestorList(path);
    LineCounter counter;
    for (Node* node : path) counter.Add(node);
    for (Node* son = FirstSon(); son != nullptr; son = son->FirstSon()) counter.Add(son);
    return counter.Count();
}

int Node::GameMoveCount() const {
    GameInfoNode* root = RootRecord(this);
    if (root == nullptr) return LineMoveCount();
    // A positive FO is where the game's moves lie in its moves file, not a count: until
    // they are loaded only a count read with the game (NM) is known.
    if (root->GetIntField(kIdFO) > 0) return root->GetIntField(kIdNM);
    int count = root->LineMoveCount();
    int cached = root->GetIntField(kIdNM);
    // Written only on a difference, so that asking for the count of an unchanged game leaves the
    // root's mark alone.
    if (cached == kUnknownCount || cached != count) {
        root->SetIntField(kIdNM, count);
        root->SetMark(root);
    }
    return count;
}

void Node::AdjustMoveCount(int delta) const {
    GameInfoNode* root = RootRecord(this);
    if (root == nullptr) return;
    int cached = root->GetIntField(kIdNM);
    // A fresh count already includes the change, since SetMove stores the move first; delta is
    // therefore added to a known count only.
    root->SetIntField(kIdNM, cached == kUnknownCount ? root->LineMoveCount() : cached + delta);
    root->SetMark(root);
}

bool Node::HasStoredMoveCount() const {
    GameInfoNode* root = RootRecord(this);
    return root != nullptr && root->GetIntField(kIdFO) > 0;
}

// Walks down the first sons from the root. Passes are stepped over without being counted, so
// number 2 in move, pass, move is the third node below the root. A number past the end gives the
// last node, and 0 or less gives the root.
Node* Node::NodeAtMove(int number) const {
    Node* node = Root();
    if (node == nullptr || number <= 0) return node;
    int count = 0;
    for (Node* son = node->FirstSon(); son != nullptr; son = son->FirstSon()) {
        node = son;
        if (CountsAsMove(son->Move()) && ++count >= number) break;
    }
    return node;
}

Node* Node::RootMark() const {
    GameInfoNode* root = RootRecord(this);
    return root != nullptr ? root->Mark() : nullptr;
}

void Node::ClearRootMark() const {
    if (GameInfoNode* root = RootRecord(this)) root->SetMark(nullptr);
}

// Widens the mark just enough to cover this node too: after one son is marked, marking its brother
// moves the mark to their father.
void Node::MarkInRoot() const {
    GameInfoNode* root = RootRecord(this);
    if (root == nullptr) return;
    Node* self = const_cast<Node*>(this);
    Node* mark = root->Mark();
    if (mark == nullptr) {
        root->SetMark(self);
        return;
    }
    Node* common = CommonAncestor(mark, self);
    root->SetMark(common != nullptr ? common : root);
}

void Node::SetRootMark(Node* root, Node* node) {
    if (root != nullptr && root->IsRoot()) root->AsRoot()->SetMark(node);
}

int Node::BoardSize() const {
    GameInfoNode* root = RootRecord(this);
    // 0 stands for a missing root as well, so a node without one gets the largest board.
    int size = root != nullptr ? root->GetIntField(kIdSZ) : 0;
    // SZ holds what the record said; boards run from 2 to 19.
    if (size == 0) return kMaxBoardSize;
    if (size < kMinBoardSize) return kMinBoardSize;
    return size > kMaxBoardSize ? kMaxBoardSize : size;
}

// Climbs towards the root until a node tells the colour. At each node PL goes first, then the
// node's own move, whose opponent is next, then the colour of the first son's move; with no hint
// at all it is Black's turn.
int Node::ToPlay() const {
    for (const Node* node = this; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
        if (const auto* player = dynamic_cast<const PlayerProperty*>(node->FindPropertyIfFull(kIdPL))) {
            return player->Color();
        }
        GoMove move = node->Move();
        // A resignation or a move without a colour says nothing about the next player, so the
        // search goes on.
        if (node->HasMove() && move.GetPoint() != kResign && move.GetPlayer() != kEmpty) {
            return Opponent(move.GetPlayer());
        }
        Node* son = node->FirstSon();
        if (son != nullptr && son->HasMove() && son->Move().GetPlayer() != kEmpty) return son->Move().GetPlayer();
        if (node->IsRoot()) break;
    }
    return kBlack;
}

// Colours alternate from the side to play here, and each new node becomes the father of the next.
// Reading stops at the first kNullPoint; a null return means that no node was added.
Node* Node::AppendMoves(const String8& text) {
    int size = BoardSize();
    int color = ToPlay();
    Node* last = nullptr;
    Node* father = this;
    int pos = 0;
    for (;;) {
        Point p = ParsePoint(text, size, &pos, false, false);
        if (p == kNullPoint) break;
        Node* son = father->AddSon(true);
        son->SetMove(GoMove(p, color), true);
        color = Opponent(color);
        last = father = son;
    }
    return last;
}

bool Node::HasTesujiMark() const {
    bool present = false;
    int value = MultipleValue(this, kIdTE, present);
    // 0, which an empty value gives, and 1 both count as the mark; only 2 does not.
    return present && value != 2;
}

bool Node::HasBadMoveMark() const {
    bool present = false;
    int value = MultipleValue(this, kIdBM, present);
    return present && value != 2;
}

bool Node::IsPlainOrMarkedMove() const {
    if (!HasMove()) return false;
    // The record's property list is looked at only once the node is known to have properties.
    if (!HasProperties()) return true;
    const PropertyList& properties = Record()->m_properties;
    if (properties.HoldsOnly(kIdTE)) return HasTesujiMark();
    if (properties.HoldsOnly(kIdBM)) return HasBadMoveMark();
    return false;
}
