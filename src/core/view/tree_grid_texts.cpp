// Texts of the tree grid that no drawing of the view uses: a node's move, and the label
// of a move or a board point.

#include "core/board/point_text.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/view/tree_grid.h"
#include "core/view/view_data.h"

namespace {

constexpr int kTextNoMove = 3066;
constexpr int kTextPass = 3064;
constexpr int kTextSpecialPass = 3065;
constexpr int kTextBlackResigns = 3253;
constexpr int kTextWhiteResigns = 3254;

}  // namespace

// The text is cleared before the checks, so a caller that passes no flag, a null node or a node
// without a move gets an empty text and not its old contents.
void TreeGrid::MoveText(Node* node, String8& text, bool flag) const {
    text.Clear();
    if (!flag || node == nullptr || node->MovePoint() == kNullPoint) return;
    node->Move().AppendText(text, false, node->BoardSize());
}

// Appends to the text without clearing it. Passes, resignations and the missing move are settled
// from the move alone; a board move takes its point and board size from the node, so with a null
// node nothing is added.
void TreeGrid::MoveLabelText(CodedMove move, String8& text, int mode, int number, Node* node) const {
    switch (Point(move.point)) {
        case kNullPoint: text.Append(GetLangText(kTextNoMove)); return;
        case kPass: text.Append(GetLangText(kTextPass)); return;
        case kSpecialPass: text.Append(GetLangText(kTextSpecialPass)); return;
        case kResign:
            text.Append(GetLangText(move.player == kWhite ? kTextWhiteResigns : kTextBlackResigns));
            return;
        default: break;
    }
    if (node == nullptr) return;
    PointLabelText(node->MovePoint(), text, mode, number, node->BoardSize());
}

void TreeGrid::PointLabelText(int point, String8& text, int mode, int number, int boardSize) const {
    String8 label;
    // A label found at the point replaces both number and coordinates; mode 1 skips this lookup.
    if (mode != 1 && viewData != nullptr && viewData->GetLabelTextAt(point, label)) {
        text.Append(label);
        return;
    }
    if (point == kNullPoint) return;
    // Number 12 gives the point text in brackets after it, "12 (...)"; 0 means no number and
    // leaves the bare point text.
    if (number != 0) {
        text.AppendInt(number);
        text.Append(" (");
        AppendPointText(Point(point), text, boardSize);
        text.Append(")");
    } else {
        AppendPointText(Point(point), text, boardSize);
    }
}
