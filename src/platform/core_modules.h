#pragma once
// The core modules' start-up chain and shut-down steps, each one ordered table. A module
// joins the core by adding its initialiser and its teardown to the tables in
// core_modules.cpp at the place its turn comes.

#include "core/base/string8.h"

class CoreContext;

// What the chain hands to the steps that need it.
struct CoreStartArgs {
    String8 languagePath;
    String8 gameInfoPath;
    String8 dictionaryPath;
    int language = 9;
    bool standalone = false;
};

struct CoreInitStep {
    int order;         // the step's place in the chain, 1 to 20
    const char* name;
    bool (*run)(const CoreStartArgs& args);
    bool tested;       // a false answer ends the chain
};

struct CoreExitStep {
    const char* name;
    void (*run)();
};

// Runs the chain; false as soon as a tested step answers false (later steps do not run).
bool InitCoreModules(const String8& languagePath, const String8& gameInfoPath, const String8& dictionaryPath,
                     int language);
// Deletes the context's objects, then runs the teardowns; an exception ends them quietly.
void ExitCoreModules(CoreContext& context);

// The same chain for running the core without the application's hooks and options: the
// random generator is seeded from the clock and the board-constants object is made just
// before the text tables. Nothing in the application calls these.
bool InitCoreModulesStandalone(const String8& languagePath, const String8& gameInfoPath,
                               const String8& dictionaryPath, int language);
void ExitCoreModulesStandalone();

// The board-constants object that lives from start-up to shut-down.
bool InitBoardConstModule();
void ExitBoardConstModule();

// For tests: told the name of every step before it runs; a start-up step that it answers
// false for fails without running. Null to stop watching.
using CoreStepWatcher = bool (*)(const char* step);
void SetCoreStepWatcher(CoreStepWatcher watcher);
