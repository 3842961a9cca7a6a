/*
 * Starts and stops the core's modules by walking fixed tables of steps. A start runs its steps in
 * order and ends at the first tested step that fails, without undoing the earlier ones; a
 * shut-down walks a separate table. The standalone variants use the same tables but create the
 * board-constants object later and tear down four more modules first. The step watcher and the
 * board-constants object are process-wide state without locking, so starts and stops must not
 * overlap.
 */
#include "platform/core_modules.h"

#include <string_view>

#include "core/base/file_stream.h"
#include "core/base/list_node_pool.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/neighbor_tables.h"
#include "core/board/random.h"
#include "core/collection/file_store.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/fuseki_annotator.h"
#include "core/collection/game_signature.h"
#include "core/engine/mc_search.h"
#include "core/engine/monte_carlo_counters.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_tables.h"
#include "core/tree/game_info_fields.h"
#include "core/tree/node_pool.h"
#include "core/tree/property_registry.h"
#include "platform/core_context.h"

namespace {

// Called with the name of each step just before it would run. It stays set across starts and stops
// until replaced; null turns it off.
CoreStepWatcher gStepWatcher = nullptr;
// The board-constants object of the running core.
GoBoardConst* gBoardConst = nullptr;

// The chain. The last step's answer is the chain's answer.
constexpr CoreInitStep kInitSteps[] = {
    {1, "PointSet::InitBoardMasks", [](const CoreStartArgs&) { return PointSet::InitBoardMasks(); }, true},
    {2, "InitBoardConstModule", [](const CoreStartArgs&) { return InitBoardConstModule(); }, false},
    {3, "SeedRandom",
     [](const CoreStartArgs& args) {
         // The only step that reads the standalone flag: the standalone start passes false, the
         // ordinary start true.
         SeedRandom(!args.standalone);
         return true;
     },
     false},
    {4, "GoBoardConst::ModuleInit", [](const CoreStartArgs&) { return GoBoardConst::ModuleInit(); }, true},
    {5, "ListNodePool::CreateKeys", [](const CoreStartArgs&) { return ListNodePool::CreateKeys(); }, true},
    {6, "InitHashCodeTables", [](const CoreStartArgs&) { return InitHashCodeTables(); }, true},
    {7, "GameInfoModule::Init", [](const CoreStartArgs&) { return GameInfoModule::Init(); }, true},
    {8, "RegisterProperties", [](const CoreStartArgs&) { return RegisterProperties(); }, true},
    {9, "InitTextTables",
     [](const CoreStartArgs& args) {
         // The only step that uses the language and the three paths, so a failure before it does
         // not depend on them.
         return InitTextTables(args.language, args.languagePath, args.gameInfoPath, args.dictionaryPath);
     },
     true},
    {10, "LanguageModuleInit", [](const CoreStartArgs&) { return LanguageModuleInit(); }, true},
    {11, "PlayoutBoardModuleInit", [](const CoreStartArgs&) { return PlayoutBoardModuleInit(); }, true},
    {12, "InitNeighborOffsetTable", [](const CoreStartArgs&) { return InitNeighborOffsetTable(); }, true},
    {13, "NodePools::Init", [](const CoreStartArgs&) { return NodePools::Init(); }, true},
    {14, "InitFileModule", [](const CoreStartArgs&) { return InitFileModule(); }, true},
    {15, "InitFilterModule", [](const CoreStartArgs&) { return InitFilterModule(); }, true},
    {16, "InitGameFileModule", [](const CoreStartArgs&) { return InitGameFileModule(); }, true},
    {17, "InitPatternModule", [](const CoreStartArgs&) { return InitPatternModule(); }, true},
    {18, "InitLibraryModule", [](const CoreStartArgs&) { return InitLibraryModule(); }, true},
    {19, "RegisterMonteCarloStatistics", [](const CoreStartArgs&) { return RegisterMonteCarloStatistics(); }, true},
    {20, "InitMonteCarloSearchModule", [](const CoreStartArgs&) { return InitMonteCarloSearchModule(); }, true},
};

// Not a mirror of the chain: the alerts go first, and the pattern, library and Monte Carlo
// modules have no teardown here. The list-pool keys go last: the board-constants teardown
// frees the main thread's list blocks, which it finds only through those keys.
constexpr CoreExitStep kExitSteps[] = {
    {"ClearAlerts", ClearAlerts},
    {"ExitGameFileModule", ExitGameFileModule},
    {"ExitFileModule", ExitFileModule},
    {"ExitFilterModule", ExitFilterModule},
    {"NodePools::Release", NodePools::Release},
    {"PlayoutBoardModuleExit", PlayoutBoardModuleExit},
    {"LanguageModuleExit", LanguageModuleExit},
    {"ExitTextTables", ExitTextTables},
    {"UnregisterProperties", UnregisterProperties},
    {"GameInfoModule::Exit", GameInfoModule::Exit},
    {"GoBoardConst::ModuleExit", GoBoardConst::ModuleExit},
    {"ExitBoardConstModule", ExitBoardConstModule},
    {"ListNodePool::DeleteKeys", ListNodePool::DeleteKeys},
};

// What the standalone shut-down runs before the steps above. Still to come, in its turn
// between the Monte Carlo steps and ExitLibraryModule: DeleteIshiPressReader.
constexpr CoreExitStep kStandaloneFirstExitSteps[] = {
    {"ExitMonteCarloSearchModule", ExitMonteCarloSearchModule},
    {"ExitMonteCarloStatisticsModule", ExitMonteCarloStatisticsModule},
    {"ExitLibraryModule", ExitLibraryModule},
    {"ExitPatternModule", ExitPatternModule},
};

// The step before which the standalone chain makes the board-constants object.
constexpr int kStandaloneBoardConstBefore = 9;

// Returns whether the chain may go on. A watcher answering false keeps the step from running,
// which counts as a failure for a tested step and as success for an untested one. An untested step
// that runs and fails is passed over in the same way.
bool RunStep(const CoreInitStep& step, const CoreStartArgs& args) {
    if (gStepWatcher && !gStepWatcher(step.name)) return !step.tested;
    bool ok = step.run(args);
    return ok || !step.tested;
}

// Unlike at the start, the watcher's answer is ignored: it can observe a teardown step but not
// skip it.
void RunExitStep(const CoreExitStep& step) {
    if (gStepWatcher) gStepWatcher(step.name);
    step.run();
}

CoreStartArgs MakeArgs(const String8& languagePath, const String8& gameInfoPath, const String8& dictionaryPath,
                       int language, bool standalone) {
    CoreStartArgs args;
    args.languagePath = languagePath;
    args.gameInfoPath = gameInfoPath;
    args.dictionaryPath = dictionaryPath;
    args.language = language;
    args.standalone = standalone;
    return args;
}

// Compares the text, since comparing the two char pointers would compare addresses. The table
// entry's name must match this literal; if only one were renamed, the standalone start would no
// longer defer the step and would run it second.
bool IsBoardConstStep(const CoreInitStep& step) {
    return std::string_view(step.name) == "InitBoardConstModule";
}

}  // namespace

void SetCoreStepWatcher(CoreStepWatcher watcher) { gStepWatcher = watcher; }

// Deleting the previous object lets the step run again without a leak; on the first start the
// pointer is null and the delete does nothing. The answer is true in every case, in line with the
// step being untested.
bool InitBoardConstModule() {
    delete gBoardConst;
    gBoardConst = new GoBoardConst();
    ListNodePool::Init();
    return true;
}

// The thread's list blocks are released while the list-pool keys still exist, so this must stay
// ahead of ListNodePool::DeleteKeys in the exit table. Clearing the pointer keeps a second exit or
// a later start from deleting the same object twice.
void ExitBoardConstModule() {
    ListNodePool::ReleaseThreadBlocks();
    delete gBoardConst;
    gBoardConst = nullptr;
}

// On false, the steps that already succeeded stay initialised; cleaning up is left to the caller.
// ReleaseCore calls ExitCoreModules after a failed start too, so the exit steps can meet modules
// that were never started.
bool InitCoreModules(const String8& languagePath, const String8& gameInfoPath, const String8& dictionaryPath,
                     int language) {
    CoreStartArgs args = MakeArgs(languagePath, gameInfoPath, dictionaryPath, language, false);
    for (const CoreInitStep& step : kInitSteps) {
        if (!RunStep(step, args)) return false;
    }
    return true;
}

void ExitCoreModules(CoreContext& context) {
    // The context's objects go while the modules are still up, because the steps below take away
    // the tables and pools beneath them.
    context.DeleteObjects();
    try {
        for (const CoreExitStep& step : kExitSteps) RunExitStep(step);
    } catch (...) {
        // A failing teardown ends the shut-down; the process is about to end or restart.
    }
}

// Runs the steps in the order 1, 3 to 8, 2, 9 to 20. Step 2 is held back when the loop meets it
// and run just before step 9. If one of steps 3 to 8 fails, the board-constants object is not
// created by this call.
bool InitCoreModulesStandalone(const String8& languagePath, const String8& gameInfoPath,
                               const String8& dictionaryPath, int language) {
    CoreStartArgs args = MakeArgs(languagePath, gameInfoPath, dictionaryPath, language, true);
    const CoreInitStep* boardConst = nullptr;
    for (const CoreInitStep& step : kInitSteps) {
        if (IsBoardConstStep(step)) {
            boardConst = &step;
            continue;
        }
        if (boardConst && step.order >= kStandaloneBoardConstBefore) {
            // The result can be dropped because the step is untested, so RunStep answers true for
            // it whatever happens.
            RunStep(*boardConst, args);
            boardConst = nullptr;
        }
        if (!RunStep(step, args)) return false;
    }
    // Covers a table with no step numbered 9 or higher after the held one. With the present table
    // the loop has already run it and the pointer is null.
    if (boardConst) RunStep(*boardConst, args);
    return true;
}

// There is no context here, so any objects built on the modules must be gone before the call. One
// try block spans both tables: an exception in the first four steps also skips the whole common
// teardown.
void ExitCoreModulesStandalone() {
    try {
        for (const CoreExitStep& step : kStandaloneFirstExitSteps) RunExitStep(step);
        for (const CoreExitStep& step : kExitSteps) RunExitStep(step);
    } catch (...) {
    }
}
