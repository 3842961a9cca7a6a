/*
 * Switches a tab between its contest modes and controls automatic replay: starting, stopping and
 * speed. The tab holds the mode and the chosen speed setting, while the delay behind each setting
 * is kept in the options. A faster or slower request therefore edits the stored delay of the
 * current setting, and any other speed selects a setting.
 */
#include "core/command/replay_commands.h"

#include <algorithm>

#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/step_direction.h"

namespace {

constexpr int kMinDelay = 100;
constexpr int kMaxDelay = 60000;
constexpr int kFirstSon = 1;

}  // namespace

// The result is added to an option id, so an out-of-range setting must not reach a neighbouring
// option.
int ClampedReplaySetting(int setting) { return std::clamp(setting, kReplaySlow, kReplayFast); }

// Steps grow with the delay: 300 moves by 100, 1000 by 200, 4500 by 1000 and 12000 by 2000. A
// value outside the limits is first pulled to the nearest one.
int SteppedReplayDelay(int d, int speed) {
    int step = 0;
    if (d < kMinDelay) {
        d = kMinDelay;
        step = 100;
    } else if (d > kMaxDelay) {
        d = kMaxDelay;
        step = 2000;
    } else if (d > 9999) {
        step = 2000;
    } else if (d >= 4000) {
        step = 1000;
    } else {
        step = std::max(d / 5, 100);
    }
    d += speed == kReplaySlower ? step : -step;
    // Long delays are cut to a multiple of the step: 4500 made slower gives 5500, then 5000. Made
    // faster it gives 3500, which is below 4000 and stays as it is.
    if (d >= 4000) d -= d % step;
    return std::clamp(d, kMinDelay, kMaxDelay);
}

// ----- ToggleReplayCmd -----

bool ToggleReplayCmd::Perform() {
    if (m_tab == nullptr) return false;
    // Any mode other than playing, not just replaying, leads back to playing.
    m_tab->SetContestMode(m_tab->ContestMode() == kModePlaying ? kModeReplaying : kModePlaying, false);
    return true;
}

void ToggleReplayCmd::GetName(String8& name) const { name.AssignText("ToggleReplayCmd"); }

// ----- GameModeCmd -----

bool GameModeCmd::Perform() {
    if (m_tab == nullptr) return false;
    // Choosing a special mode that is already active leaves it again. Playing and replaying have
    // no such toggle and are simply set once more.
    if (m_tab->ContestMode() == m_mode && m_mode != kModePlaying && m_mode != kModeReplaying) {
        m_tab->RestoreContestMode();
    } else {
        m_tab->SetContestMode(m_mode, false);
    }
    return true;
}

bool GameModeCmd::ChangesGameInPlay() const { return m_mode != kModePlaying && m_mode != kModeReplaying; }

bool GameModeCmd::IsChecked() { return m_tab != nullptr && m_tab->ContestMode() == m_mode; }

void GameModeCmd::GetName(String8& name) const { name.AssignText("GameModeCmd"); }

// ----- AutoReplayCmd -----

bool AutoReplayCmd::Perform() {
    if (m_tab == nullptr) return false;
    if (m_tab->AutoReplayOn()) {
        m_tab->StopAutoReplay();
    } else {
        // False marks an ordinary replay. ReplaySolutionCmd passes true for the solution.
        m_tab->StartAutoReplay(false);
    }
    return true;
}

bool AutoReplayCmd::IsEnabled() {
    if (m_tab == nullptr) return false;
    int direction = kFirstSon;
    // An ordinary replay with the find option may go on anywhere later in the tree, but a solution
    // replay needs a first son.
    if (GetIntOption(kOptAutoReplayFind) != 0 && !m_tab->SolutionReplay()) direction = kStepNextInTree;
    return m_tab->Record().CanGoInDirection(direction) || GetIntOption(kOptFindAllGames) != 0;
}

bool AutoReplayCmd::IsChecked() { return m_tab != nullptr && m_tab->AutoReplayOn(); }

void AutoReplayCmd::GetName(String8& name) const { name.AssignText("AutoReplayCmd"); }

// ----- AutoSpeedCmd -----

bool AutoSpeedCmd::Perform() {
    if (m_tab == nullptr) return false;
    if (m_speed == kReplayFaster || m_speed == kReplaySlower) {
        // Relies on the delay options having consecutive ids in the order of the speed settings.
        const int option = kOptAutoReplaySpeedSlow + ClampedReplaySetting(m_tab->ReplaySpeed());
        SetIntOption(option, SteppedReplayDelay(GetIntOption(option), m_speed));
        if (gOptions != nullptr) gOptions->Save();
    } else {
        m_tab->SetAutoReplaySpeed(ClampedReplaySetting(m_speed));
    }
    // Called after either change, so the wait already running is adjusted with the new speed in
    // place.
    m_tab->ShortenAutoReplayWait();
    return true;
}

bool AutoSpeedCmd::IsEnabled() {
    // Speed can be changed exactly when replay itself is available, so the question is passed to a
    // temporary AutoReplayCmd, which also covers a null tab.
    AutoReplayCmd replay(m_tab, kAsksEnabled | kAsksChecked);
    return UserInterface::IsEnabled(&replay);
}

bool AutoSpeedCmd::IsChecked() { return m_tab != nullptr && m_tab->ReplaySpeed() == m_speed; }

void AutoSpeedCmd::GetName(String8& name) const { name.AssignText("AutoSpeedCmd"); }

// For GameModeCmd and AutoSpeedCmd, integer argument 0 of the build carries the mode or the speed.
void RegisterReplayCommands() {
    SetCommandBuilder(CommandClass::ToggleReplayCmd, [](const CommandBuild& build) -> Command* {
        return new ToggleReplayCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::GameModeCmd, [](const CommandBuild& build) -> Command* {
        return new GameModeCmd(build.Tab(), build.Flags(), build.Int(0));
    });
    SetCommandBuilder(CommandClass::AutoReplayCmd, [](const CommandBuild& build) -> Command* {
        return new AutoReplayCmd(build.Tab(), build.Flags());
    });
    SetCommandBuilder(CommandClass::AutoSpeedCmd, [](const CommandBuild& build) -> Command* {
        return new AutoSpeedCmd(build.Tab(), build.Flags(), build.Int(0));
    });
}
