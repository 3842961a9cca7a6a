#pragma once
// Records with set-up after the root, made from a corpus game for the book tests: the
// game's handicap stones (or its first ten moves) set up after the root, a stone taken
// away and one added on the main line, and a variation that takes a stone away and adds
// one of its own.

#include <algorithm>
#include <cstdlib>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/go_move.h"
#include "core/board/playout_board.h"
#include "core/board/point.h"
#include "core/book/go_data.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace game_book_test {

// The main line replayed with the setup of its nodes; after the node `after` the point
// `remove` is emptied and the point `add` gets a black stone (0: none). True when every
// move lands on an empty point and keeps a liberty.
inline bool MainLineStillPlays(Node* root, const Node* after, Point remove, Point add) {
    const int size = Book::ClampBoardSize(root->GetInt(kIdSZ));
    PlayoutBoard board(size);
    board.koPoint = 0;
    for (Node* n = root; n; n = n->FirstSon()) {
        if (n->HasMove()) {
            const Point p = n->MovePoint();
            const int move = PlayoutMove(IsOnBoard(p, size) ? p : kPass, n->Move().GetPlayer());
            board.koPoint = 0;  // the game kept its kos; a changed position may open others
            if (IsOnBoard(p, size) && (!board.IsEmpty(p) || !board.IsLegal(move))) return false;
            board.PlayIgnoringKo(move);
        }
        n->ApplySetupToPlayoutBoard(board);
        if (n != after) continue;
        PointSet one;
        if (remove != 0) {
            one.Add(remove);
            board.RemoveStones(one);
        }
        if (add != 0) {
            one.Clear();
            one.Add(add);
            board.AddStones(one, kBlack);
        }
    }
    return true;
}

inline Node* MainLineMove(Node* root, int number) {
    for (Node* n = root; n; n = n->FirstSon())
        if (n->HasMove() && n->MoveNumber(false, false) == number) return n;
    return nullptr;
}

// The larger of the column and row distances between two points.
inline int LineDistance(Point a, Point b) {
    return std::max(std::abs(int(a % kBoardGridWidth) - int(b % kBoardGridWidth)),
                    std::abs(int(a / kBoardGridWidth) - int(b / kBoardGridWidth)));
}

// A variation beside the main line's move after `number`: a move near that move, a
// commented node that takes away the stone farthest from it, a move near it again, an
// uncommented node that adds a black stone on the empty point farthest from it with no
// stone beside it, and a third move near it; the set-up lies away from the moves, as a
// commentator's removed or added stone often does. False when a step finds no point.
inline bool AddVariationWithSetup(Node* root, int number) {
    Node* branch = MainLineMove(root, number);
    if (!branch || !branch->FirstSon() || !branch->FirstSon()->HasMove()) return false;
    const int size = Book::ClampBoardSize(root->GetInt(kIdSZ));
    const Point centre = branch->FirstSon()->MovePoint();
    if (!IsOnBoard(centre, size)) return false;
    PlayoutBoard board(size);
    branch->SetupBoard(board);
    board.koPoint = 0;
    StoneColor mover = branch->FirstSon()->Move().GetPlayer();
    // The empty point nearest the centre where the side may play.
    auto near = [&](StoneColor color) {
        for (int distance = 1; distance < size; ++distance)
            for (Point p = 1; p <= LastPoint(size); ++p)
                if (IsOnBoard(p, size) && LineDistance(p, centre) == distance && board.IsEmpty(p) &&
                    board.IsLegal(PlayoutMove(p, color)))
                    return p;
        return Point(0);
    };
    // The point farthest from the centre that is a stone, or an empty point alone.
    auto farthest = [&](bool stone) {
        Point best = 0;
        for (Point p = 1; p <= LastPoint(size); ++p) {
            if (!IsOnBoard(p, size) || board.IsEmpty(p) != !stone) continue;
            bool alone = true;
            for (int d : {-1, 1, -kBoardGridWidth, kBoardGridWidth})
                alone = alone && (!IsOnBoard(Point(p + d), size) || board.IsEmpty(Point(p + d)));
            if ((stone || alone) && (best == 0 || LineDistance(p, centre) > LineDistance(best, centre))) best = p;
        }
        return best;
    };
    Node* last = branch;
    auto move = [&]() {
        const Point p = near(mover);
        if (p == 0) return false;
        last = last == branch ? branch->AddSon(false) : last->NewFirstSon(false);
        last->SetMove(GoMove(p, mover), false);
        board.PlayIgnoringKo(PlayoutMove(p, mover));
        mover = StoneColor(mover ^ 3);
        return true;
    };
    auto setup = [&](int id) {
        const Point p = farthest(id == kIdAE);
        if (p == 0) return false;
        last = last->NewFirstSon(false);
        List points;
        points.Append(p);
        last->SetPointList(id, points);
        PointSet one;
        one.Add(p);
        if (id == kIdAE) board.RemoveStones(one);
        else board.AddStones(one, kBlack);
        return true;
    };
    if (!move() || !setup(kIdAE)) return false;
    last->SetText(kIdC, String8("A stone far away is taken off."));
    return move() && setup(kIdAB) && move();
}

// The root's handicap stones, or for a game without them the position after its first
// ten moves (which are taken out), set up in a node of their own after the root.
inline bool SetUpAfterTheRoot(Node* root) {
    Node* first = root->FirstSon();
    if (!first) return false;
    Node* setup = first->InsertFather();
    if (root->HasProperty(kIdAB) || root->HasProperty(kIdAW)) {
        for (int id : {kIdAB, kIdAW}) {
            List points;
            if (!root->GetPointList(id, points)) continue;
            setup->SetPointList(id, points);
            root->RemovePropertyId(id);
        }
        return true;
    }
    Node* tenth = MainLineMove(root, 10);
    if (!tenth || !tenth->FirstSon()) return false;
    const int size = Book::ClampBoardSize(root->GetInt(kIdSZ));
    PlayoutBoard board(size);
    tenth->SetupBoard(board);
    for (Node* n = first;; n = n->FirstSon()) {
        n->SetMove(GoMove(kNullPoint, kEmpty), true);
        if (n->HasMove()) return false;
        if (n == tenth) break;
    }
    for (int c : {kBlack, kWhite}) {
        List points;
        for (Point p = 1; p <= LastPoint(size); ++p)
            if (IsOnBoard(p, size) && board.stones[c - 1].Contains(p)) points.Append(p);
        if (!points.IsEmpty()) setup->SetPointList(c == kBlack ? kIdAB : kIdAW, points);
    }
    return true;
}

// Set-up after the root, made from a corpus game: set-up in the node after the root, a
// stone taken away a third into the main line (a commented node; where there is one, a
// stone outside the lines of all the others) and one added two thirds into it (an
// uncommented one), each where every later move still lands on an empty point and keeps
// a liberty, and halfway a variation with set-up of its own (see AddVariationWithSetup).
// False when the main line is too short or nothing fits. The point taken away goes to
// `removedOut` when given.
inline bool MakeSetupAfterTheRoot(Node* root, Point* removedOut = nullptr) {
    if (!MainLineStillPlays(root, nullptr, 0, 0) || !SetUpAfterTheRoot(root)) return false;
    int moves = 0;
    for (Node* n = root; n; n = n->FirstSon()) moves += n->HasMove();
    Node* removeAfter = MainLineMove(root, moves / 3);
    Node* addAfter = MainLineMove(root, 2 * moves / 3);
    if (moves < 6 || !removeAfter || !addAfter || !addAfter->FirstSon()) return false;
    const int size = Book::ClampBoardSize(root->GetInt(kIdSZ));
    PlayoutBoard board(size);
    removeAfter->SetupBoard(board);
    // Rather a stone outside the lines of all the others, as a part of the board around
    // the position would leave it out once it is gone.
    auto outside = [&](Point p) {
        int left = size + 1, right = 0, top = size + 1, bottom = 0;
        for (Point q = 1; q <= LastPoint(size); ++q) {
            if (q == p || !IsOnBoard(q, size) || board.IsEmpty(q)) continue;
            const int column = q % kBoardGridWidth, row = q / kBoardGridWidth;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
        const int column = p % kBoardGridWidth, row = p / kBoardGridWidth;
        return column < left || column > right || row < top || row > bottom;
    };
    Point removed = 0;
    for (bool onlyOutside : {true, false})
        for (Point p = 1; p <= LastPoint(size) && removed == 0; ++p)
            if (IsOnBoard(p, size) && !board.IsEmpty(p) && (!onlyOutside || outside(p)) &&
                MainLineStillPlays(root, removeAfter, p, 0))
                removed = p;
    if (removed == 0) return false;
    Node* removal = removeAfter->FirstSon()->InsertFather();
    List points;
    points.Append(removed);
    removal->SetPointList(kIdAE, points);
    removal->SetText(kIdC, String8("A stone is taken away."));
    if (removedOut) *removedOut = removed;
    addAfter->SetupBoard(board);
    auto alone = [&](Point p) {
        for (int d : {-1, 1, -kBoardGridWidth, kBoardGridWidth})
            if (IsOnBoard(Point(p + d), size) && !board.IsEmpty(Point(p + d))) return false;
        return board.IsEmpty(p);
    };
    Point added = 0;
    for (Point p = 1; p <= LastPoint(size) && added == 0; ++p)
        if (IsOnBoard(p, size) && alone(p) && MainLineStillPlays(root, addAfter, 0, p)) added = p;
    if (added == 0) return false;
    points.Clear();
    points.Append(added);
    addAfter->FirstSon()->InsertFather()->SetPointList(kIdAB, points);
    return AddVariationWithSetup(root, moves / 2);
}

}  // namespace game_book_test
