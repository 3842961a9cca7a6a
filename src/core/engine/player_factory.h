#pragma once
// PlayerFactory: makes the player objects of a game contest. The user interface keeps a
// list of factories and asks them in turn; this base class makes no player and names no
// kind, and derived factories add the program's own players.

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
