#pragma once
// PlayerFactory: makes the player objects of a game contest. The user interface keeps a
// list of factories and asks them in turn; this base class makes no player and names no
// kind. KovaldiPlayerFactory is the program's own (the built-in engine, GTP engines and
// the mirror player); MirrorPlayerFactory knows the mirror player alone. No factory
// looks at the board size.

#include <memory>
#include <vector>

class GameContest;
class GoBoard;
class Player;
class String8;

class PlayerFactory {
public:
    PlayerFactory() = default;
    PlayerFactory(const PlayerFactory&) = delete;
    PlayerFactory& operator=(const PlayerFactory&) = delete;
    virtual ~PlayerFactory();

    // A new player owned by the caller, or null when this factory makes none of the kind.
    virtual Player* CreatePlayer(GoBoard* board, GameContest* contest, int color, int kind, const String8& name);
    // The display name of a kind; false when the factory does not know it.
    virtual bool GetKindName(int kind, String8& name);
    // The first kind of 5 to 12 whose name the text contains (ASCII case ignored).
    virtual bool ParseKindName(const String8& name, int& kind);
    // Whether the kind is offered in the lists of players.
    virtual bool IsListedKind(int kind);
};

class KovaldiPlayerFactory : public PlayerFactory {
public:
    // A mirror player object of kind 1, 3 or 19 for those kinds.
    Player* CreatePlayer(GoBoard* board, GameContest* contest, int color, int kind, const String8& name) override;
    // 1 "Kovaldi Player", 3 "Leela GTP", 19 "Mirror".
    bool GetKindName(int kind, String8& name) override;
    // "Mirror" in the name: 19; "Kovaldi" or "VurevivEv": 1; the exact name of a listed
    // GTP engine: 3 (ASCII case ignored in the "contains" tests).
    bool ParseKindName(const String8& name, int& kind) override;
    bool IsListedKind(int kind) override;
};

class MirrorPlayerFactory : public PlayerFactory {
public:
    Player* CreatePlayer(GoBoard* board, GameContest* contest, int color, int kind, const String8& name) override;
    bool GetKindName(int kind, String8& name) override;
    bool ParseKindName(const String8& name, int& kind) override;
    bool IsListedKind(int kind) override;
};

using PlayerFactoryList = std::vector<std::unique_ptr<PlayerFactory>>;

// A player for a colour from the first factory of the list that makes one; null when none.
Player* CreatePlayerFromFactories(const PlayerFactoryList& factories, GoBoard* board, GameContest* contest,
                                  int color, int kind, const String8& name);
