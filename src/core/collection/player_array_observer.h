#pragma once
// PlayerArrayObserver: what shows a players list hears of it. An observer starts
// unattached, attaches to one list at a time and leaves it when detached or destroyed;
// the list tells its observers in the order they attached. An observer must not detach
// from inside a notice.

class PlayerArray;

class PlayerArrayObserver {
public:
    PlayerArrayObserver() = default;
    PlayerArrayObserver(const PlayerArrayObserver&) = delete;
    PlayerArrayObserver& operator=(const PlayerArrayObserver&) = delete;
    virtual ~PlayerArrayObserver();

    // The entry's numbers changed.
    virtual void PlayerChanged(int) {}
    // Entries first to last changed (order, content or visibility).
    virtual void RangeChanged(int, int) {}
    virtual void CountChanged(int) {}
    // Never sent by the players list.
    virtual void CurrentPlayerChanged(int) {}
    // Asked by the game group, never sent as a notice.
    virtual bool IsPlayerSelected(int) { return false; }
    // A run of changes begins (true) or ends (false).
    virtual void Updating(bool) {}
    virtual void PlayerRemoved(int) {}
    virtual void PlayerInserted(int) {}

    PlayerArray* Players() const { return m_players; }
    // Leaves the previous list, joins this one (once), then tells itself the shown count
    // and the whole shown range.
    void Attach(PlayerArray* players);
    void Detach();

private:
    friend class PlayerArray;
    PlayerArray* m_players = nullptr;
};
