#pragma once
// Starting games: a new game in the tab's collection from the settings of the new-game
// sheet (parameters, players, rules, event, place and clocks), and the helper that marks
// a problem and starts a fresh game from the tab's board.

#include "core/base/string8.h"
#include "core/board/go_board_param.h"
#include "core/command/command.h"

class GamesTab;
class Node;

// A clock preset: main time, then overtime periods of so many moves in so many minutes.
struct TimePreset {
    int mainMinutes = 0;
    int overtimeMoves = 0;
    int overtimeMinutes = 0;
};

class NewGameCmd : public Command {
public:
    // The factory's settings: 19 lines, no handicap, rules 0, komi 0, no players, no
    // clocks, the unsettled rules text and a bare game.
    NewGameCmd(GamesTab* tab, uint32_t flags);
    // Player texts are a name, optionally followed by "/" and a rank.
    NewGameCmd(GamesTab* tab, uint32_t flags, const GoBoardParam& param, const String8& black, const String8& white,
               const TimePreset& blackTime, const TimePreset& whiteTime, const String8& rules, const String8& event,
               const String8& place, bool clockForProgramsOnly, bool bareGame, bool newFile);

    bool Perform() override;
    // Always with a new file; otherwise a tab other than the library.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    // The file of the new game: -1 for a new one.
    int ChooseFile() const;
    // Players, date and clocks of a game that is not bare; answers whether a clock was set.
    bool SetUpPlayers(Node* root, int fileIndex);

    GoBoardParam m_param;
    String8 m_black;
    String8 m_white;
    TimePreset m_blackTime;
    TimePreset m_whiteTime;
    String8 m_rules;
    String8 m_event;
    String8 m_place;
    bool m_clockForProgramsOnly = false;
    bool m_bareGame = true;
    bool m_newFile = false;
};

class AddProblemCmd : public Command {
public:
    AddProblemCmd(GamesTab* tab, uint32_t flags, const String8& first, const String8& second, const String8& third,
                  bool startNewGame, bool mark, bool markFailed);
    // CH (HO with markFailed) on the current node; then a new game from the tab's board.
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    String8 m_texts[3];
    bool m_startNewGame;
    bool m_mark;
    bool m_markFailed;
};

// Gives the root a unique game name within the tab's list, unless it has one.
void MakeUniqueGameName(GamesTab& tab, Node* root);

void RegisterNewGameCommands();
