#pragma once
// PlayerFilter: decides which players of a players list are shown. KvPlayerFilter is the
// one the games tab installs; its three flags are switched by the players commands
// (available players, strength, friends) and shown as their check marks, and it shows
// every player whatever they say.

class PlayerArray;

class PlayerFilter {
public:
    virtual ~PlayerFilter() = default;
    // True when the player at the entry of the players list is to be shown.
    virtual bool IsShown(int entry) const = 0;
};

class KvPlayerFilter : public PlayerFilter {
public:
    explicit KvPlayerFilter(PlayerArray* players) : m_players(players) {}

    bool IsShown(int) const override { return true; }

    PlayerArray* Players() const { return m_players; }
    bool AvailableOnly() const { return m_available; }
    bool ByStrength() const { return m_strength; }
    bool FriendsOnly() const { return m_friends; }
    void ToggleAvailable() { m_available = !m_available; }
    void ToggleStrength() { m_strength = !m_strength; }
    void ToggleFriends() { m_friends = !m_friends; }

private:
    PlayerArray* m_players;  // not owned
    bool m_available = false;
    bool m_strength = false;
    bool m_friends = false;
};
