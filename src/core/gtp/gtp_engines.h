#pragma once
// The user's GTP engines: ten slots "GTPEngine0" to "GTPEngine9" in the settings, each
// "name \t executable \t options"; and the engine test that launches an entry once.

#include <optional>
#include <string>

struct GTPEngineData {
    std::string name;
    std::string executable;
    std::string commandLine;
    // Result of the last engine test; never stored.
    std::string status;
};

constexpr int kGTPEngineSlots = 10;

class GTPEngineUserDefaults {
public:
    // None for a free slot (missing, or fewer than three TAB-separated parts).
    static std::optional<GTPEngineData> loadEngine(int slot);
    // Writes the three fields; TAB, CR and LF inside a field become blanks so that the
    // entry keeps its layout. The option changes and the settings store is written at once.
    static void saveEngine(int slot, const GTPEngineData& engine);
    // Frees the slot: the option becomes empty and the stored key goes.
    static void removeEngine(int slot);
    static std::optional<int> firstFreeIndex();
};

// Launches the entry's engine (its options split as a game splits them) and runs the
// start-up exchange, bounded as a game's connection is; sets status to "✅ " with the
// engine's name and version, or to the failure ("❌ …"), and fills an empty name. Blocks:
// run it off the main thread.
bool testEngine(GTPEngineData& engine);

// The engine that gives hints, by name ("GTPEngineForHint"); empty when none is stored.
std::string hintEngineName();
// Stores the name, or removes the key when there is none; written through at once.
void setHintEngineName(const std::optional<std::string>& name);
