// Finding the son that plays a move, the colour of a node's move and move numbers.

#include "core/tree/node.h"
#include "core/tree/property_ids.h"

// The caller's son is written only on a match. A son with a different move is not searched below,
// whatever lookThrough says.
bool Node::FindSonWithMove(GoMove move, bool lookThrough, Node*& son) const {
    for (Node* candidate = FirstSon(); candidate != nullptr; candidate = candidate->NextBrother()) {
        if (candidate->HasMove()) {
            if (candidate->Move() == move) {
                son = candidate;
                return true;
            }
        } else if (lookThrough && candidate->FindSonWithMove(move, true, son)) {
            return true;
        }
    }
    return false;
}

int Node::MoveColor() const {
    if (HasMove()) return Move().GetPlayer();
    if (IsRoot()) return kBlack;
    Node* father = Father();
    return father != nullptr ? father->ToPlay() : kBlack;
}

int Node::MoveNumber(bool skipTrailingPasses, bool honourMN) const {
    int count = 0;
    bool skipping = skipTrailingPasses;
    for (const Node* node = this; node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
        if (node->HasMove()) {
            bool trailingPass = skipping && node->MovePoint() == kPass;
            if (!trailingPass) {
                skipping = false;
                ++count;
            }
        }
        if (honourMN && count > 0) {
            // The count must be above zero, so an MN beside passes left out so far is not used.
            // The value numbers the earliest move counted so far: with MN 5 on a move node two
            // moves above this one, count is 3 there and the answer is 5 + 3 - 1 = 7.
            int value = node->GetInt(kIdMN);
            if (value != 0) return value + count - 1;
        }
    }
    return count;
}
