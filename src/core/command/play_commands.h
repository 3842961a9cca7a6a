#pragma once
// Commands that run a game being played in a games tab: pass or tenuki, resign, adjourn,
// take back moves and set the time left on the clock.

#include "core/command/command.h"

class PlayPassCmd : public Command {
public:
    PlayPassCmd(GamesTab* tab, uint32_t flags, bool tenuki);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_tenuki;
};

class ResignCmd : public Command {
public:
    // color: the colour that resigns; 0 for the colour to play.
    ResignCmd(GamesTab* tab, uint32_t flags, bool recordLevel, bool alwaysEnabled, bool stopPlay, int color = 0);
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_recordLevel;
    bool m_alwaysEnabled;
    bool m_stopPlay;
    int m_color;
};

// Asks the user whether to resign; the answer OK resigns through ResignCmd.
class ResignQueryCmd : public Command {
public:
    ResignQueryCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

class AdjournCmd : public Command {
public:
    AdjournCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;
};

class StopSearchCmd : public Command {
public:
    StopSearchCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) const override;
};

class PlayingUndoCmd : public Command {
public:
    PlayingUndoCmd(GamesTab* tab, uint32_t flags, int count);
    bool Perform() override;
    bool ChangesGameInPlay() const override { return true; }
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    int m_count;
};

class SetTimeLeftCmd : public Command {
public:
    // titleOnly: built for a menu title, performing it changes nothing.
    SetTimeLeftCmd(GamesTab* tab, uint32_t flags, int color, int blackSeconds, int whiteSeconds, int overtimeMoves,
                   int overtimeMinutes, bool titleOnly);
    bool Perform() override;
    void GetName(String8& name) const override;
    // " 5:00 / 10 = 30s": the colour's time left and, in overtime, the time per move.
    void GetText(bool shortForm, String8& text) const override;

private:
    int m_color;
    int m_blackSeconds;
    int m_whiteSeconds;
    int m_overtimeMoves;
    int m_overtimeMinutes;
    bool m_titleOnly;
};

class ResumePlayCmd : public Command {
public:
    ResumePlayCmd(GamesTab* tab, uint32_t flags, bool tourney) : Command(tab, flags), m_tourney(tourney) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    bool m_tourney;  // set by the factory; nothing reads it
};

class ComputerPlayerCmd : public Command {
public:
    ComputerPlayerCmd(GamesTab* tab, uint32_t flags, bool blackByProgram, bool whiteByProgram);
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    bool m_byProgram[2];
};

class ToggleComputerPlayerCmd : public Command {
public:
    ToggleComputerPlayerCmd(GamesTab* tab, uint32_t flags, int color) : Command(tab, flags), m_color(color) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) const override;

private:
    int m_color;
};

// The program's answer in solve mode: a move of the problem's tree, after a pause.
class PlayComputerMoveCmd : public Command {
public:
    PlayComputerMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void UpdateViews() override;
    bool KeepsAutoReplay() const override { return true; }
    void GetName(String8& name) const override;
};

// Installs the builders of the classes above and the answers to the resign and adjourn
// questions.
void RegisterPlayCommands();
