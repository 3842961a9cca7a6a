#pragma once
// A game record of the second core's model: set-up, tree, players, state and result.
// Nothing outside this core builds or reads one; it reads and writes no files.

#include <cstdint>
#include <string>

#include "gen2/move_tree.h"
#include "gen2/point_set.h"

namespace Gen2 {

enum class PlayerKind : uint8_t { regular, local, remote, computer };
enum class PlayerStatus : uint8_t { active, invited, declined, matching, done };
enum class GameState : uint8_t { inProgress, finalScore, lostOnTime, lostByQuit, lostByResign };

// Declared for records that carry an identity; nothing implements it yet.
class ElementWithID {
public:
    virtual ~ElementWithID() = default;
};

class GoGameRecord {
public:
    GoBoardBits initialSetup;
    BlackWhite initialPlayer = BlackWhite::black;
    MoveTree tree;
    BWArray<std::string> playerName;
    BWArray<std::string> playerID;
    BWArray<PlayerKind> playerKind;
    BWArray<PlayerStatus> playerStatus;
    BWArray<int64_t> computerLevel;
    GameState state = GameState::inProgress;
    BWArray<int64_t> result;
    EmptyBlackWhite perfectWinner = EmptyBlackWhite::empty;
    std::string opening;
    std::string matchState;
    double lastModification = 0;  // absolute time in seconds
    bool isDeleted = false;
    std::string matchID;
    int64_t year = 0;
    std::string event;
    std::string place;
    std::string date;
    std::string round;

    // Field by field, texts by canonical equivalence; `year` and `perfectWinner` play no part.
    friend bool operator==(const GoGameRecord& a, const GoGameRecord& b);
};

// Two UTF-8 texts are canonically equivalent ("e" + U+0301 and U+00E9 are). A text that is
// not valid UTF-8 equals only the same bytes.
bool canonicallyEqual(const std::string& a, const std::string& b);

}  // namespace Gen2
