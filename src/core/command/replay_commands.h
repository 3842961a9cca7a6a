#pragma once
// The tab's game mode and automatic replay: switching between playing, replaying,
// guessing, editing and the library's joseki mode, replaying the game one step at a
// time under the document's timer, and the replay's three speeds and their delays.

#include "core/command/command.h"

// Replay speed settings; the delay of each is option 238 + the setting.
constexpr int kReplaySlow = 0;
constexpr int kReplayFast = 2;
constexpr int kReplayFaster = 3;
constexpr int kReplaySlower = -1;

// The stored setting, which a settings file may hold out of range, within 0 to 2.
int ClampedReplaySetting(int setting);
// The delay after one faster (3) or slower (-1) step from the delay d (milliseconds),
// kept within 100 to 60000.
int SteppedReplayDelay(int d, int speed);

class ToggleReplayCmd : public Command {
public:
    ToggleReplayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Playing and replaying swap; any other mode starts playing.
    bool Perform() override;
    void GetName(String8& name) const override;
};

class GameModeCmd : public Command {
public:
    GameModeCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), m_mode(mode) {}
    // A mode other than playing and replaying that the tab is already in returns the
    // tab to its previous mode.
    bool Perform() override;
    bool IsChecked() override;
    // Any mode but playing and replaying: the clock of a game in play would run on while
    // nobody is asked to move.
    bool ChangesGameInPlay() const override;
    void GetName(String8& name) const override;

    int Mode() const { return m_mode; }

private:
    int m_mode;
};

class AutoReplayCmd : public Command {
public:
    AutoReplayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // Starts or stops the replay.
    bool Perform() override;
    // The replay has a next step: a son, the next match with "AutoReplayFind", or any
    // game with "FindAllGames".
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

class AutoSpeedCmd : public Command {
public:
    // Speeds 0 slow, 1 normal, 2 fast start the replay at that setting; 3 and -1 make
    // the current setting's delay shorter or longer.
    AutoSpeedCmd(GamesTab* tab, uint32_t flags, int speed) : Command(tab, flags), m_speed(speed) {}
    bool Perform() override;
    // As an AutoReplayCmd on the same tab.
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;

    int Speed() const { return m_speed; }

private:
    int m_speed;
};

// Installs the builders of the classes above.
void RegisterReplayCommands();
