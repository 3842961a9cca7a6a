#pragma once
// Reading a fight on a few points, for the count of a finished game: can the side around
// a group (the attacker) capture it, the two sides playing it out on the points given?
// The points are the nodes of a small graph: a point of the board, or a block of the
// group's side taken whole where its capture ends the fight. What lies beyond the points
// is summed up on them: where a block of either side joins stones that cannot be
// captured, where a region is open to the attacker's ground, the liberties a block of the
// group has beyond them (a number, which the caller caps), and an eye beyond them that
// the group may be given.
// A ko is not taken back at once; a position met again on the way (kos taken in turn)
// leaves the group standing. The group's side may pass; the attacker, who wants the capture, does not.
// The reading is bounded by the positions it looks at, never by time: the same question
// gets the same answer on every machine.

#include <cstdint>

constexpr int kFightNodes = 64;
// Nodes that may carry liberties beyond the points, and the most each may carry.
constexpr int kFightCounters = 16;
constexpr int kMostOutsideLiberties = 15;

struct LocalFight {
    int count = 0;                       // nodes 0 to count - 1
    uint64_t adjacent[kFightNodes] = {};
    uint64_t stones[2] = {};             // by side: the group's side, then the attacker
    uint64_t target = 0;                 // nodes of the group's side: the capture of a block holding one kills it
    uint64_t safe[2] = {};               // a block of that side holding one of these nodes cannot be captured
    uint64_t open = 0;                   // nodes beside the attacker's ground: a region holding one is no eye
    uint64_t eye = 0;                    // nodes of the group's side whose blocks share one eye beyond the points
    // Nodes of the attacker's that must stand: the group's side wins by taking a block
    // holding one, as the attacker does by taking the target (a race won for good).
    uint64_t keep = 0;
    // A capture of the target counts only for good: not where the group's side, moving first
    // after it, takes every block of the attacker's beside the stones taken (stones that
    // cannot be captured never fall), each asked on its own with every capture counting.
    bool lastingCaptures = false;
    // Liberties beyond the points that only the block holding the node has: the attacker
    // fills them one by one, the group's side never, and a block taken loses them. Only
    // stones of the group's side carry them, on at most kFightCounters nodes.
    uint8_t outside[kFightNodes] = {};
    // A closed space of this many empty points, without the attacker's stones, is taken
    // for two eyes unread: a shortcut where the surroundings of a space are summed up
    // (the square nine in the corner without outside liberties dies all the same).
    int closedTwoEyes = 9;
    // The stones each node stands for, where a capture answered at once by the recapture
    // of more stones (a snapback) decides nothing: every node a single point but the
    // target's. All 0 where nodes stand for whole blocks whose room the points do not hold:
    // a capture is a capture.
    uint8_t stonesAt[kFightNodes] = {};
    // Whether the points hold every way the group's blocks join: blocks that do not touch on
    // them do not touch beyond them either, so that a point between them is no eye.
    bool joinsOnThePoints = false;
};

enum class ReadResult { lives, dies, unknown };

// Whether the attacker captures a block of the target whatever the group's side answers:
// dies when it does, lives when it cannot (two eyes, a seki, or kos taken in turn),
// unknown when telling would take more than `budget` positions. attackerFirst: which side
// moves first.
ReadResult ReadFight(const LocalFight& fight, bool attackerFirst, int budget);

// The positions the last ReadFight of this thread looked at.
int LastFightPositions();
