#pragma once
// Player: one colour that the computer plays in a game contest. It carries the player's
// kind (1 the built-in engine, 3 a GTP engine, 19 the mirror player), name and colour;
// the contest tells it when it is its turn and when it stops, and writes its name into
// the game. The moves themselves come from the engine controllers of the document,
// which find the engine from the player names in the game, not from these objects.

#include <memory>

#include "core/base/string8.h"
#include "core/board/go_board_param.h"
#include "core/view/view_data.h"

class GameContest;
class GoBoard;
class Node;

// Player kinds.
constexpr int kPlayerNone = 0;
constexpr int kPlayerKovaldi = 1;
constexpr int kPlayerGTP = 3;
constexpr int kPlayerMirror = 19;

class Player {
public:
    // Copies the board's parameters (defaults without a board), keeps the contest and
    // builds view data of the board's size. The contest sets the display mode later.
    Player(GoBoard* board, GameContest* contest, int color, int kind, const String8& name);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player();

    // ----- Virtual operations, in slot order -----
    virtual bool IsBusy() const { return false; }
    virtual void GetName(String8& name) const { name = m_name; }
    virtual void GetShortName(String8& name) const { name = m_name; }
    virtual void OnGameChanged() {}
    // Before the contest deletes the player.
    virtual void Stop() {}
    // When it is the player's turn at the node; the contest does not use the answer.
    virtual bool OnTurn(Node* current);
    virtual void OnMovePlayed() {}
    virtual void OnPositionChanged() {}
    virtual void StartGame() {}
    virtual void EndGame() {}

    int Color() const { return m_color; }
    int Kind() const { return m_kind; }
    int DisplayMode() const { return m_displayMode; }
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    const GoBoardParam& Param() const { return m_param; }
    GameContest* Contest() const { return m_contest; }
    ViewData& View() { return *m_view; }

protected:
    GoBoardParam m_param;
    GameContest* m_contest;  // not owned
    std::unique_ptr<ViewData> m_view;
    String8 m_name;
    int m_displayMode = 0;
    int m_color;
    int m_kind;
};

// The class of every player object the program's factory makes. It would play on a
// board of its own between StartGame and EndGame; nothing calls those, so it has none.
class MirrorPlayer : public Player {
public:
    MirrorPlayer(GoBoard* board, GameContest* contest, int color, int kind, const String8& name);
    ~MirrorPlayer() override;

    // Looks at the most recent move of its board.
    void OnMovePlayed() override;
    // Builds its board from the stored parameters.
    void StartGame() override;
    void EndGame() override;
    GoBoard* Board() const { return m_board.get(); }

private:
    std::unique_ptr<GoBoard> m_board;
};
