// Replaying a node, or the whole path to it, onto the light playout board, and the
// coupon stack of a game with coupons at a node.

#include "core/board/go_board_param.h"
#include "core/board/playout_board.h"
#include "core/tree/coupon_property.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/simple_property.h"

namespace {

PointSet PointsOf(const Property* property, int boardSize) {
    PointSet set;
    for (int64_t value : static_cast<const ListProperty*>(property)->Points()) {
        Point p = Point(value);
        if (IsOnBoard(p, boardSize)) set.Add(p);
    }
    return set;
}

// The node's move as a playout move word, when it is to be played: a special point, or a
// point of the board that is empty. A move on an occupied point is skipped.
bool PlayableMove(const Node* node, PlayoutBoard& board, int& move) {
    if (!node->HasMove()) return false;
    GoMove m = node->Move();
    Point p = m.GetPoint();
    bool special = p >= kNullPoint && p <= kResign;
    if (!special && !(IsOnBoard(p, board.BoardSize()) && board.IsEmpty(p))) return false;
    move = PlayoutMove(p, m.GetPlayer());
    // A record replays what was played: the ko point binds only the side that moves next
    // in a game, and records skip passes, so a stone on it is played all the same.
    if (p == board.koPoint) board.koPoint = 0;
    return true;
}

}  // namespace

void Node::ApplySetupToPlayoutBoard(PlayoutBoard& board) const {
    if (!HasProperties()) return;
    int size = board.BoardSize();
    for (const Property* property : Record()->m_properties) {
        switch (property->Id()) {
            case kIdAB: board.AddStones(PointsOf(property, size), kBlack); break;
            case kIdAW: board.AddStones(PointsOf(property, size), kWhite); break;
            case kIdAE: board.RemoveStones(PointsOf(property, size)); break;
            case kIdPL: board.toPlay = static_cast<const PlayerProperty*>(property)->Color(); break;
            default: break;
        }
    }
}

void Node::ApplyToBoard(PlayoutBoard& board, int* captured, int* capturedCount) const {
    int move = 0;
    if (PlayableMove(this, board, move)) board.Play(move, captured, capturedCount);
    ApplySetupToPlayoutBoard(board);
}

void Node::ApplyToFastBoard(PlayoutBoard& board, PointSet& captured) const {
    int move = 0;
    if (PlayableMove(this, board, move)) board.PlayCollectingCaptures(move, captured);
    ApplySetupToPlayoutBoard(board);
}

void Node::SetupBoard(PlayoutBoard& board) const {
    ListOf<Node> path;
    AncestorList(path);
    board.Clear(BoardSize());
    // Clearing keeps the ko point and the side to play of the board's last use; a replay
    // starts without either.
    board.koPoint = 0;
    board.toPlay = kBlack;
    for (Node* node : path) node->ApplyToBoard(board);
}

bool Node::CouponStateAt(Value& current, Value& total) const {
    current = 0;
    total = 0;
    Node* root = Root();
    const auto* eg = root != nullptr ? dynamic_cast<const CouponProperty*>(root->FindPropertyIfFull(kIdEG)) : nullptr;
    if (eg == nullptr) return false;
    CouponStack stack(eg->ValueAt(0), eg->ValueAt(1), eg->ValueAt(2));
    current = stack.initial;
    ListOf<Node> path;
    AncestorList(path);
    for (Node* node : path) {
        if (node->MovePoint() != kPass) continue;
        if (!stack.TakeCoupon(node->Move().GetPlayer(), current, total)) return false;
    }
    return true;
}
