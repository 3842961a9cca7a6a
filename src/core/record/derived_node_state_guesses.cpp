// Guess-mode marks of the shown position: the user's wrong, near and soon guesses, the
// guessed move, and where the next move may still lie.

#include <algorithm>

#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/record/derived_node_state.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

namespace {

using namespace PointFlag;

// The guess properties the guess commands write.
constexpr int kIdWrongGuesses = 249;
constexpr int kIdNearGuesses = 250;
constexpr int kIdSoonGuesses = 251;
constexpr int kIdMoveGuessed = 252;
constexpr int kIdHintRegion = 253;

constexpr int kMaxRadius = 5;  // the board constants hold distances 1 to 5

// A missing list adds nothing, and points off the board are dropped.
void AddPoints(PointSet& set, const List* points, int size) {
    if (points == nullptr) return;
    for (int64_t p : *points) {
        if (IsOnBoard(Point(p), size)) set.Add(Point(p));
    }
}

}  // namespace

// Works out where the next move can be from the earlier guesses. It reads the board's empty
// points, so the board must stand at the node. When narrowed stays false, possible is merely every
// empty point outside excluded.
void GameRecord::GuessCandidates(Node* node, PointSet& excluded, PointSet& possible, bool& narrowed) {
    excluded.Clear();
    possible.Clear();
    narrowed = false;
    if (node == nullptr) return;
    const int size = board->boardSize;
    // The clamp keeps the index radius - 1 within the distance tables: an option of 3 reads index
    // 2, and 0 or 9 become radius 1 or 5.
    const int radius = std::clamp(GetIntOption(kOptGuessNearRadius), 1, kMaxRadius);
    const GoBoardConstTables& tables = board->Tables();
    const PointSet empty = board->emptyPoints & PointSet::BoardMask(size);

    // Wrong and soon guesses rule out their whole neighbourhood, and the neighbourhoods are
    // joined.
    for (int id : {kIdWrongGuesses, kIdSoonGuesses}) {
        if (const List* points = MarkupPoints(node, id)) {
            for (int64_t p : *points) {
                if (IsOnBoard(Point(p), size)) excluded |= tables.distanceSets[p][radius - 1];
            }
        }
    }
    excluded &= empty;

    possible = PointSet::BoardMask(size);
    if (const List* near = MarkupPoints(node, kIdNearGuesses)) {
        for (int64_t p : *near) {
            if (!IsOnBoard(Point(p), size)) continue;
            // Near guesses are intersected instead, because the move must be close to each of
            // them. Two that lie far apart can leave no point, with narrowed still true.
            possible &= tables.distanceSets[p][radius - 1];
            narrowed = true;
        }
    }
    possible &= empty;
    possible -= excluded;

    PointSet hint;
    AddPoints(hint, MarkupPoints(node, kIdHintRegion), size);
    // A hint region without a point on the board is ignored; intersecting with it would empty the
    // candidates.
    if (!hint.IsEmpty()) {
        possible &= hint;
        narrowed = true;
    }
}

void GameRecord::ShowGuessMarks(Node* node) {
    if (node == nullptr) return;
    PointFlags* flags = m_viewData.m_flags;
    OrFlagsOfProperty(flags, node, kIdWrongGuesses, RedDot | MarksAsCross);
    OrFlagsOfProperty(flags, node, kIdNearGuesses, GreenDot | Diamond | SmallCross | MarksAsDiamond);
    OrFlagsOfProperty(flags, node, kIdSoonGuesses, BlueDot | MarksAsCross);

    Node* next = node->FirstSon();
    // Once the move is guessed, its point loses the listed guess marks and gets a green diamond.
    // The early return leaves out the candidate area, which has no more use.
    if (node->HasProperty(kIdMoveGuessed) && next != nullptr && IsOnBoard(next->MovePoint(), board->boardSize)) {
        constexpr PointFlags kCleared = RedDot | BlueDot | GreenDot | YellowDot | BlackDot | WhiteDot | Cross |
                                        Diamond | OrangeDot | Circle | MarksAsCross;
        PointFlags& word = flags[next->MovePoint()];
        word = (word & ~kCleared) | GreenDot | Diamond;
        return;
    }

    PointSet excluded, possible;
    bool narrowed = false;
    GuessCandidates(node, excluded, possible, narrowed);
    // With a near guess or a hint the remaining candidates are shown in green; otherwise the area
    // ruled out is shown in red.
    const PointFlags bits = narrowed ? GreenDot : RedDot | MarksAsCross | SmallCross;
    PointSet& marked = narrowed ? possible : excluded;
    if (!narrowed) {
        PointSet wrong;
        AddPoints(wrong, MarkupPoints(node, kIdWrongGuesses), board->boardSize);
        // The wrong guesses already carry their own mark from above, so they are spared the small
        // cross of the area around them.
        marked -= wrong;
    }
    // Taking each point out of the set is what moves the loop on and ends it; the set is local and
    // is used up here.
    for (Point p = marked.FirstPoint(); p != kNullPoint; p = marked.FirstPoint()) {
        marked.Remove(p);
        flags[p] |= bits;
    }
}
