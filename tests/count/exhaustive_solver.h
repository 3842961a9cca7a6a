#pragma once
// An exhaustive solver of small local fights, the referee of the count's generated
// comparison. It knows Go's rules on its own bitboard and nothing of the count or the
// board classes: a result of the count that it contradicts is not an echo of the same
// reading. Play happens on the points of a region; every stone outside the region stands
// for good and every empty point outside it stays empty. The attacker wins when it removes
// any stone of the target; the defender wins when both pass in a row or a position comes
// back on the line of play (without ko threats from elsewhere, a ko goes to whoever takes
// it first, and only several kos together can cycle). Captures, suicide is illegal, and a
// single stone that has just captured a single stone cannot be taken back at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fightcheck {

constexpr int kNone = 0;
constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int OtherColour(int colour) { return 3 - colour; }

// A board of size × size points, indexed row × size + column from the top left; each
// point kNone, kBlack or kWhite.
struct Position {
    int size = 0;
    std::vector<int8_t> stones;

    Position() = default;
    explicit Position(int boardSize) : size(boardSize), stones(size_t(boardSize * boardSize), int8_t(kNone)) {}
    int At(int row, int column) const { return stones[size_t(row * size + column)]; }
    void Set(int row, int column, int colour) { stones[size_t(row * size + column)] = int8_t(colour); }
    bool OnBoard(int row, int column) const { return row >= 0 && column >= 0 && row < size && column < size; }
    // The orthogonal neighbours of a point on the board.
    struct Adjacent {
        int count = 0;
        int points[4] = {};
        const int* begin() const { return points; }
        const int* end() const { return points + count; }
    };
    Adjacent Neighbours(int index) const;
    // The stones connected to the stone at index (empty for an empty point).
    std::vector<int> BlockOf(int index) const;
    // Rows from the top: 'X' black, 'O' white, '.' empty, points separated by blanks.
    std::string Diagram() const;
};

// The question put to the solver.
struct FightQuestion {
    Position position;
    std::vector<bool> region;  // where play happens, size × size
    std::vector<int> target;   // the stones to capture (indices); any one removed is a capture
    int attacker = kBlack;
    int first = kBlack;  // who moves first
    int ko = -1;         // a point of the region that `first` may not play at once (a ko just taken), or -1
    // Stones of the attacker's that must stand (a race): the defender wins as soon as it
    // captures one of them, and the attacker's capture of the target counts only where,
    // after it, the defender moving first cannot capture any of them. Empty: none.
    std::vector<int> keep;
};

// How the search is made. With everything off it is plain minimax over every legal move
// and the defender's pass; each speed-up must leave every answer as it is.
struct SolverOptions {
    bool table = true;          // remember positions already decided (a transposition table)
    bool staticLife = true;     // stop where the target lives unconditionally (Benson)
    bool atariShortcut = true;  // the attacker to move takes a target in atari at once
    bool twinLiberties = true;  // of the target's liberties that only it touches, one stands for all
    uint64_t nodeLimit = 0;     // give up after so many positions (0: never)
    // Where the search gives up, a proof-number search (the shortcuts above as set, a table
    // of its own) reads the question again, up to so many positions more (0: never), and
    // where that gives up too, the search once more, as long. The proof numbers follow the
    // lines that end soonest: the fights of large spaces that the search cannot finish,
    // where one side's answers are few, they finish in a fraction of the positions.
    uint64_t proofNumberLimit = 0;
    // A capture counts only for good: not where the defender takes back at once the block
    // that made it, of more stones than it took (a snapback), nor where the defender moving
    // first after it captures every block of the attacker's beside the stones taken (a
    // block joined to stones outside the region never falls): a capture by stones that die
    // in turn decides nothing. Each such block is a question of its own, read plainly
    // (every capture counts) with the same shortcuts and limits. A rule of the game asked,
    // not a speed-up.
    bool lastingCaptures = false;
};

struct SolveResult {
    bool captured = false;
    bool complete = true;  // false when the limits cut the reading short (no answer)
    uint64_t nodes = 0;
};

class ExhaustiveSolver {
public:
    explicit ExhaustiveSolver(SolverOptions options = {});
    ~ExhaustiveSolver();
    ExhaustiveSolver(const ExhaustiveSolver&) = delete;
    ExhaustiveSolver& operator=(const ExhaustiveSolver&) = delete;

    // Whether the attacker captures the target with `first` to move. A region of more than
    // 64 points, or a target with a point outside the region or without a stone of the
    // defender, is a fault of the caller (it throws std::invalid_argument).
    SolveResult Solve(const FightQuestion& question);
    uint64_t TotalNodes() const { return m_totalNodes; }
    const SolverOptions& Options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint64_t m_totalNodes = 0;
};

// The stones of `colour` on the board that live unconditionally (Benson's algorithm on the
// whole board: no sequence of the opponent's moves captures them, even if their owner
// always passes). Written apart from the solver's own, on plain arrays.
std::vector<bool> UnconditionallyAlive(const Position& position, int colour);

}  // namespace fightcheck
