// GoData: positions of book figures replayed on the playout board.

#include "core/book/go_data.h"

#include "core/board/playout_board.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace Book {

// Builds the positions that figures show, from game nodes, plain point lists or another position,
// and answers questions about them by replaying moves. Every query starts from a temporary
// PlayoutBoard filled by StartBoard, feeds the coded moves through Replay and reads the result, so
// queries leave the stored data unchanged. The setters fill setup, toPlay and moves, and these
// must agree: setup is the position before the first move and toPlay the colour expected first.
// Move indices count from 1, and an index names the position before that move.
int ClampBoardSize(int size) {
    if (size <= 0) return kMaxBoardSize;
    return size < kMinBoardSize ? kMinBoardSize : size > kMaxBoardSize ? kMaxBoardSize : size;
}

GoData& GoData::operator=(const GoData& other) {
    GoData copy(other);
    Swap(copy);
    return *this;
}

// Assignment goes through this swap, so a new field must be added here too, or an assigned object
// keeps its old value.
void GoData::Swap(GoData& other) {
    std::swap(boardSize, other.boardSize);
    setup.Swap(other.setup);
    std::swap(toPlay, other.toPlay);
    std::swap(moves, other.moves);
    std::swap(koPoint, other.koPoint);
    std::swap(firstMoveNumber, other.firstMoveNumber);
}

int GoData::BoardSizeForPlay() const { return ClampBoardSize(boardSize); }

void GoData::SetPositionAndMoves(int size, const BWSet& stones, int color, const List& points) {
    boardSize = ClampBoardSize(size);
    setup = stones;
    koPoint = 0;
    firstMoveNumber = 1;
    SetMovesFromPoints(color, points);
}

// A pass is dropped but still flips the colour (3 ^ 1 = 2, 3 ^ 2 = 1). With colour 1 the points p,
// pass, q become p and q, both of colour 1; GetMovePoints sees the repeated colour and puts the
// pass back. A pass after the last move leaves no trace.
void GoData::SetMovesFromPoints(int color, const List& points) {
    moves.Clear();
    toPlay = color;
    int c = color;
    for (int64_t p : points) {
        if (p != kPass) moves.Append(PlayoutMove(Point(p), c));
        c ^= 3;
    }
}

void GoData::SetCodedMoves(const List& codedMoves, int color) {
    moves = codedMoves;
    toPlay = color;
}

void GoData::SetFromNodes(Node* start, Node* end) {
    if (start == nullptr) return;
    const Node* root = start->Root();
    int size = root != nullptr ? root->GetInt(kIdSZ) : 0;
    boardSize = ClampBoardSize(size);

    Node* first = start;
    // With this flag the figure begins at the father, so the father's move becomes the first of
    // the moves when the path is built from end.
    if (start->HasProperty(kIdFG) && (start->FigureFlags() & 0x2000) && !start->IsRoot() && start->Father() != nullptr)
        first = start->Father();
    Node* position = first;
    // The position has to be the one before the first move, hence one node further up. A node that
    // also carries setup stays the position itself, since its stones would otherwise be missing.
    if (first->HasMove() && !first->HasProperty(kIdSetupGroup) && !first->IsRoot() && first->Father() != nullptr)
        position = first->Father();

    PlayoutBoard board(boardSize);
    position->SetupBoard(board);
    setup = board.stones;
    toPlay = board.toPlay;
    koPoint = board.koPoint;
    firstMoveNumber = 1;

    moves.Clear();
    if (end != nullptr) {
        List path;  // the nodes from first down to end
        // Walking up from end and prepending gives the moves in playing order. The walk also ends
        // at the root, in case first is not among the fathers of end.
        for (Node* n = end; n != nullptr; n = n->Father()) {
            path.Prepend(reinterpret_cast<int64_t>(n));
            if (n == first || n->IsRoot()) break;
        }
        for (int64_t value : path) {
            const Node* n = reinterpret_cast<const Node*>(value);
            // The mask keeps the 12 bits of colour << 10 | point and drops whatever else the
            // node's move word holds.
            if (n->HasMove() && n->MovePoint() != kPass) moves.Append(n->Move().m_packed & 0xFFF);
        }
    }
    if (!moves.IsEmpty()) {
        const int move = int(moves.Head());
        toPlay = MoveColor(move);
        // When the position was taken from the node that holds the first move, its stone may
        // already stand in setup. Replay skips a move on an occupied point, so the stone has to go
        // for the move to be played.
        setup[toPlay - 1].Remove(MovePoint(move));
    }
}

namespace {

// The listed stones of a colour, each replacing a stone of the other colour there: a
// point in both colours is no board position.
void AddSetupStones(BWSet& setup, const List& points, int color, int size) {
    for (int64_t p : points) {
        if (!IsOnBoard(Point(p), size)) continue;
        setup[color - 1].Add(Point(p));
        setup[Opponent(color) - 1].Remove(Point(p));
    }
}

}  // namespace

void GoData::SetFromBase(const GoData& base, int at, const List& blacks, const List& whites, const List& movePoints,
                         int color) {
    // An end of 0 gives an empty range, so only the base's position is taken over; toPlay is then
    // the base's side to play, which colour 0 keeps.
    SetFromBaseRange(base, at, blacks, whites, 0);
    if (color != 0) toPlay = color;
    SetMovesFromPoints(toPlay, movePoints);
}

void GoData::SetFromBaseRange(const GoData& base, int at, const List& blacks, const List& whites, int to) {
    List range = base.GetMoveRange(at, to);  // before anything changes: the base may be this data
    BWSet stones;
    int color = kBlack, ko = 0;
    base.PositionAfter(at, nullptr, stones, color, ko);
    boardSize = base.BoardSizeForPlay();
    setup = stones;
    toPlay = color;
    koPoint = ko;
    AddSetupStones(setup, blacks, kBlack, boardSize);
    // Whites come after blacks, so a point in both lists ends up white.
    AddSetupStones(setup, whites, kWhite, boardSize);
    moves = std::move(range);
}

void GoData::RemoveSetupPoints(const List& points) {
    if (points.IsEmpty()) return;
    setup.RemovePoints(PointSet::InitFromList(points));
}

bool GoData::RestrictSetup(const PointSet& mask) {
    const BWSet before = setup;
    setup[0] &= mask;
    setup[1] &= mask;
    return !(setup == before);
}

void GoData::GetMovePoints(List& out) const {
    out.Clear();
    int expected = toPlay;
    for (int64_t move : moves) {
        // A move of the unexpected colour means a turn was skipped: the pass is added and the
        // expected colour flipped before the move itself flips it again.
        if (MoveColor(int(move)) != expected) {
            out.Append(kPass);
            expected ^= 3;
        }
        out.Append(MovePoint(int(move)));
        expected ^= 3;
    }
}

List GoData::GetMoveRange(int from, int to) const {
    List range;
    int index = 0;
    for (int64_t move : moves) {
        ++index;
        if (index > to) break;
        if (index >= from) range.Append(move);
    }
    return range;
}

void GoData::GetMovePointSet(PointSet& out) const {
    out.Clear();
    for (int64_t move : moves) {
        const Point p = MovePoint(int(move));
        if (IsOnBoard(p, BoardSizeForPlay())) out.Add(p);
    }
}

void GoData::StartBoard(PlayoutBoard& board) const {
    board.Clear(BoardSizeForPlay());
    board.koPoint = 0;
    // Works on a copy, so points outside the board or in both colours are filtered for the replay
    // only; a point in both counts as black.
    BWSet stones = setup;
    const PointSet& mask = PointSet::BoardMask(BoardSizeForPlay());
    stones[0] &= mask;
    stones[1] &= mask;
    stones[1] -= stones[0];  // a point in both colours is no position
    board.SetPosition(stones, IsOnBoard(koPoint, BoardSizeForPlay()) ? koPoint : 0);
    board.toPlay = toPlay == kWhite ? kWhite : kBlack;
}

void GoData::Replay(PlayoutBoard& board, int codedMove) {
    const Point p = MovePoint(codedMove);
    const StoneColor color = MoveColor(codedMove);
    if (color != kBlack && color != kWhite) return;
    if (IsSpecialPoint(p) || (IsOnBoard(p, board.BoardSize()) && board.IsEmpty(p))) {
        // Ko is ignored because the moves are a record to be shown, not moves to be judged;
        // IsLegalAfter does the judging with IsLegal.
        board.PlayIgnoringKo(codedMove);
    }
}

int GoData::PositionAfter(int count, const List* extra, BWSet& stones, int& color, int& ko) const {
    PlayoutBoard board(BoardSizeForPlay());
    StartBoard(board);
    int counter = 0;
    for (int64_t move : moves) {
        // The counter is raised before the test, so count 3 plays two moves, and a count of 1 or
        // less plays none.
        if (++counter >= count) break;
        Replay(board, int(move));
    }
    if (extra != nullptr) {
        for (int64_t move : *extra) Replay(board, int(move));
    }
    stones = board.stones;
    color = board.toPlay;
    ko = board.koPoint;
    return color;
}

int GoData::ToPlayAfter(int count, const List* extra) const {
    BWSet stones;
    int color = kBlack, ko = 0;
    return PositionAfter(count, extra, stones, color, ko);
}

bool GoData::IsLegalAfter(int codedMove, int count, const List* extra) const {
    PlayoutBoard board(BoardSizeForPlay());
    StartBoard(board);
    int counter = 0;
    for (int64_t move : moves) {
        if (++counter >= count) break;
        Replay(board, int(move));
    }
    if (extra != nullptr) {
        for (int64_t move : *extra) Replay(board, int(move));
    }
    const Point p = MovePoint(codedMove);
    // Points off the board are turned away before the board is asked; special points go on to
    // IsLegal.
    if (!IsSpecialPoint(p) && !IsOnBoard(p, board.BoardSize())) return false;
    return board.IsLegal(codedMove);
}

bool GoData::SameStonesAs(const PlayoutBoard& board, int index, int& at, int& to) const {
    if (!(board.stones == setup)) return false;
    at = index;
    to = 0;
    return true;
}

// Only the first base position with equal stones is considered. If the base plays A B C D and this
// setup is the position after A with moves B C, at is 2 and to is 3. With moves B X the result is
// still true, but to is 0.
bool GoData::ArisesFrom(const GoData& base, int& at, int& to) const {
    if (base.BoardSizeForPlay() != BoardSizeForPlay()) return false;
    PlayoutBoard board(base.BoardSizeForPlay());
    base.StartBoard(board);
    int index = 0;
    for (ListIterator it(base.moves); !it.IsDone();) {
        ++index;
        if (SameStonesAs(board, index, at, to)) {
            if (moves.IsEmpty()) return true;
            ListIterator mine(moves);
            // The copied iterator stands at base move number index, the first one played from the
            // matching position, so last starts one lower.
            ListIterator theirs = it;
            int last = index - 1;
            while (!mine.IsDone()) {
                if (theirs.IsDone()) return false;  // the base ends while this data goes on
                if (mine.Step() != theirs.Step()) {
                    to = 0;
                    return true;  // this data's moves are its own
                }
                ++last;
            }
            to = last;
            return true;
        }
        Replay(board, int(it.Step()));
    }
    // The position after the whole base is compared too; for a base of four moves at becomes 5,
    // and any moves here are this data's own.
    return SameStonesAs(board, index + 1, at, to);
}

bool GoData::ContainsWithExtra(const PlayoutBoard& board, BWSet& extra) const {
    for (int c = 0; c < 2; ++c) {
        // One stone on the board that this setup lacks rules the position out; extra is left
        // untouched then.
        if (!setup[c].Includes(board.stones[c])) return false;
    }
    extra[0] = setup[0] - board.stones[0];
    extra[1] = setup[1] - board.stones[1];
    return true;
}

bool GoData::NearlyArisesFrom(const GoData& base, int limit, int& at, BWSet& extra) const {
    if (base.BoardSizeForPlay() != BoardSizeForPlay() || base.moves.IsEmpty()) return false;
    PlayoutBoard board(base.BoardSizeForPlay());
    base.StartBoard(board);
    int best = limit + 1;
    bool found = false;
    int index = 0;
    BWSet candidate;
    for (int64_t move : base.moves) {
        ++index;
        if (ContainsWithExtra(board, candidate)) {
            const int count = candidate[0].Count() + candidate[1].Count();
            // The strict comparison keeps the earliest index among equal counts, while a later
            // position with fewer missing stones replaces it. With limit 2 and counts 2, 1, 1 the
            // second index wins. The outputs at and extra change only when a position qualifies.
            if (count <= limit && count < best) {
                best = count;
                at = index;
                extra = candidate;
                found = true;
            }
        }
        Replay(board, int(move));
    }
    return found;
}

}  // namespace Book
