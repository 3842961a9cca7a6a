/*
 * Turns the numbered labels of a node into a line of moves, or just reports what such a conversion
 * would give. Labels are first collected into tables by number and by point, then the numbers are
 * walked from the lowest to the highest, with the labelled moves tried on the caller's board. The
 * four lists receive the numbers that are duplicate, illegal, inferred or missing. With apply set,
 * the same walk also adds one node per number. The moves played are undone at the end, so the
 * board serves as scratch space in both modes.
 */
#include "core/command/label_conversion.h"

#include <array>
#include <cstdlib>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

constexpr int kMaxNumber = 380;
constexpr int kTextIllegalMove = 3043;
constexpr int kTextInferredMove = 3044;
constexpr int kTextMissingMove = 3045;

// The label's number when the whole text is one; 0 otherwise.
int LabelNumber(const String8& text) {
    const char* start = text.Text();
    if (start == nullptr || *start == 0) return 0;
    char* end = nullptr;
    long value = std::strtol(start, &end, 10);
    if (end == start || *end != 0) return 0;
    // Only move numbers of a board count; anything else would make a node per number.
    return value >= 1 && value <= kMaxNumber ? int(value) : 0;
}

void NameNode(Node* node, int textId, int number) {
    String8 name = GetLangText(textId);
    name.ReplaceCharWithInt('^', number);
    node->SetText(kIdN, name);
}

// The capture the last move threatens: its block touches exactly one opponent block in
// atari, which itself touches no block of the mover in atari; that block's liberty.
Point InferredPoint(GoBoard& board) {
    int last = board.GetRecentMove(1);
    Point p = Point(last & 0x3ff);
    if (!IsOnBoard(p, board.boardSize) || (board.pointState[p] & 3) == 0) return kNullPoint;
    if (board.NumAdjacentOpponentBlocksWithMaxLiberties(p, 1) != 1) return kNullPoint;
    Point opponent = board.FirstAdjacentOpponentBlockWithMaxLiberties(p, 1);
    if (opponent == kNullPoint || board.HasAdjacentOpponentBlockWithMaxLiberties(opponent, 1)) return kNullPoint;
    return board.GetFirstLiberty(opponent);
}

}  // namespace

bool ConvertLabelsToMoves(GoBoard& board, Node* node, int color, bool apply, bool infer, List& duplicates,
                          List& illegal, List& inferred, List& missing, Node** lastNode) {
    if (lastNode != nullptr) *lastNode = nullptr;
    const auto* labels = dynamic_cast<const TextListProperty*>(node->FindPropertyIfFull(kIdLB));
    if (labels == nullptr) return false;
    duplicates.Clear();
    illegal.Clear();
    inferred.Clear();
    missing.Clear();
    std::array<Point, kMaxNumber + 1> pointOf;
    pointOf.fill(kNullPoint);
    std::array<int, kPointTableSize> numberAt{};
    int count = 0;
    int minimum = kMaxNumber + 1;
    int maximum = 0;
    const int size = board.boardSize;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Point p = MakePoint(row, column);
            String8 text;
            if (!labels->GetText(p, text)) continue;
            int number = LabelNumber(text);
            if (number == 0) continue;
            numberAt[p] = number;
            ++count;
            minimum = std::min(minimum, number);
            maximum = std::max(maximum, number);
            // The first point in row and column order keeps the number; each further one adds the
            // number to the duplicates, so three labels 5 list 5 twice.
            if (pointOf[number] == kNullPoint) {
                pointOf[number] = p;
            } else {
                duplicates.Append(number);
            }
        }
    }
    // Two labels 7 are not enough: minimum and maximum are equal, and there is no sequence to
    // play.
    if (count < 2 || minimum >= maximum) return false;
    std::array<bool, kPointTableSize> emptyBefore{};
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Point p = MakePoint(row, column);
            // Taken before the walk, because the moves played below change pointState.
            emptyBefore[p] = (board.pointState[p] & 3) == 0;
        }
    }
    int played = 0;
    Node* at = node;
    int mover = color;
    // The colour changes with each number, also after an illegal or missing one, so parity is
    // kept: starting at 5 with colour 1, 6 is colour 2 and 7 is colour 1 again.
    for (int k = minimum; k <= maximum; ++k, mover ^= 3) {
        Node* son = nullptr;
        if (apply) {
            son = at->AddSon(false);
            at = son;
        }
        Point p = pointOf[k];
        if (p != kNullPoint) {
            if (apply) son->SetMove(GoMove(p, StoneColor(mover)), false);
            if (board.Play(p, mover)) {
                ++played;
            } else {
                illegal.Append(k);
                if (apply) NameNode(son, kTextIllegalMove, k);
            }
            continue;
        }
        Point candidate = infer ? InferredPoint(board) : kNullPoint;
        // An inferred point is accepted when it held a stone before the walk or carries a lower
        // number: for 9, a label 4 there is accepted and, on a point that was empty, a label 12 is
        // not.
        if (candidate != kNullPoint && IsOnBoard(candidate, size) &&
            (!emptyBefore[candidate] || (numberAt[candidate] != 0 && numberAt[candidate] < k))) {
            inferred.Append(k);
            if (apply) {
                son->SetMove(GoMove(candidate, StoneColor(mover)), false);
                NameNode(son, kTextInferredMove, k);
            }
        } else {
            missing.Append(k);
            if (apply) NameNode(son, kTextMissingMove, k);
        }
    }
    // Undoes as many moves as Play accepted; refused ones are not counted, and undoing for them
    // would take back moves made before the call.
    for (int i = 0; i < played; ++i) board.Undo();
    if (lastNode != nullptr && apply) *lastNode = at;
    return true;
}
