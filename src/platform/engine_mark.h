#pragma once
// The mark an engine's processes carry: an entry of their environment, set for the engine's
// guardian and inherited by everything the engine starts, whatever process group or session
// it moves to and whoever adopts it once its parent is gone. With it the application finds
// the processes of one engine when the guardian that would have ended them was killed
// outright, and only those: each run of an engine has a mark of its own.
//
// A process that drops the entry from its environment (env -i, a program that clears its
// environment and execs itself again) is no longer found by it.

#include <string>

// The variable that holds the mark.
inline constexpr const char kEngineMarkVariable[] = "KOVALDI_ENGINE_MARK";

// A new mark, the whole environment entry: "KOVALDI_ENGINE_MARK=<pid>-<128 random bits>".
std::string NewEngineMark();

// Kills (SIGKILL) every process whose environment holds the entry mark exactly, looking
// again until a look finds none left running (those it kills may have started others in the
// meantime) or boundMs has passed. Never this process. Answers whether none is left.
bool KillMarkedProcesses(const std::string& mark, int boundMs);
