/*
 * Drives the core's counted start and stop through AcquireCore and ReleaseCore and checks which
 * steps run, in which order, and which globals exist meanwhile. The core reports each step by name
 * to Watch, which logs it and can make one chosen step fail or throw. A test picks that step, runs
 * the chain and compares what TakeSteps returns with the expected lists. The log, the chosen steps
 * and the core itself are process-wide, so the fixture resets them around every test.
 */
#include "platform/core_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/list.h"
#include "core/base/list_node_pool.h"
#include "core/command/global_data.h"
#include "core/command/user_interface.h"
#include "core/board/random.h"
#include "platform/core_modules.h"
#include "platform/file_hooks_linux.h"
#include "platform/system_hooks_linux.h"
#include "platform/text_hooks_linux.h"
#include "platform_test_support.h"
#include "support/recording_hooks.h"

namespace {

// What the step watcher saw, and whether the hooks existed at each step.
std::vector<std::string> gSteps;
// Runs parallel to gSteps: one entry per logged step, true only if all three hooks were set.
std::vector<bool> gHooksPresent;
// The step for which Watch returns false; empty matches no step.
std::string gFailingStep;
std::string gThrowingStep;

// The step is logged before it can fail or throw, so the failing step is the last entry when the
// chain stops there.
bool Watch(const char* step) {
    gSteps.push_back(step);
    gHooksPresent.push_back(gSystemHooks && gFileHooks && gTextHooks);
    if (gThrowingStep == step) throw std::runtime_error("teardown failed");
    return gFailingStep != step;
}

// Every test runs the core in a scratch home, watching its steps.
class CoreContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSteps.clear();
        gHooksPresent.clear();
        gFailingStep.clear();
        gThrowingStep.clear();
        SetCoreStepWatcher(Watch);
    }
    // A test may end early with several users still counted, so they are all released here, while
    // HOME still points to the scratch folder; the members below are destroyed only after this.
    void TearDown() override {
        while (CoreUserCount() > 0) ReleaseCore();
        SetCoreStepWatcher(nullptr);
        SetUIHooksMaker(nullptr);
        SetUserInterfaceMaker(nullptr);
    }
    // Swapping empties the log, so each call returns just the steps since the previous one. It
    // drops gHooksPresent too, so a test that needs those flags must copy them first.
    std::vector<std::string> TakeSteps() {
        std::vector<std::string> steps;
        steps.swap(gSteps);
        gHooksPresent.clear();
        return steps;
    }

    // Declared before the overrides because m_homeEnv takes its path, and because members go in
    // reverse order: the environment is restored before the folder is deleted.
    TempFolder m_home;
    ScopedEnv m_homeEnv{"HOME", m_home.Path().c_str()};
    ScopedEnv m_configEnv{"XDG_CONFIG_HOME", nullptr};
};

// The order matters, also by position: the failed-start test takes the first five entries as the
// steps up to ListNodePool::CreateKeys.
const std::vector<std::string> kStartSteps = {
    "PointSet::InitBoardMasks", "InitBoardConstModule", "SeedRandom",           "GoBoardConst::ModuleInit",
    "ListNodePool::CreateKeys", "InitHashCodeTables",   "GameInfoModule::Init", "RegisterProperties",
    "InitTextTables",           "LanguageModuleInit",   "PlayoutBoardModuleInit", "InitNeighborOffsetTable",
    "NodePools::Init",          "InitFileModule",       "InitFilterModule",     "InitGameFileModule",
    "InitPatternModule",        "InitLibraryModule",    "RegisterMonteCarloStatistics",
    "InitMonteCarloSearchModule"};
// Not a plain mirror of the start: some steps, such as SeedRandom, have no counterpart, and the
// file module exits before the filter module although it also starts before it. The thread keys go
// last.
const std::vector<std::string> kStopSteps = {"ClearAlerts",         "ExitGameFileModule", "ExitFileModule",
                                             "ExitFilterModule",
                                             "NodePools::Release",
                                             "PlayoutBoardModuleExit", "LanguageModuleExit",
                                             "ExitTextTables",
                                             "UnregisterProperties",
                                             "GameInfoModule::Exit",
                                             "GoBoardConst::ModuleExit", "ExitBoardConstModule",
                                             "ListNodePool::DeleteKeys"};

}  // namespace

TEST_F(CoreContextTest, FirstAcquireStartsLastReleaseStops) {
    EXPECT_EQ(CurrentCoreContext(), nullptr);
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(TakeSteps(), kStartSteps);
    CoreContext* context = CurrentCoreContext();
    ASSERT_NE(context, nullptr);
    EXPECT_NE(dynamic_cast<SystemHooksLinux*>(gSystemHooks), nullptr);
    EXPECT_NE(dynamic_cast<FileHooksLinux*>(gFileHooks), nullptr);
    EXPECT_NE(dynamic_cast<TextHooksLinux*>(gTextHooks), nullptr);
    EXPECT_EQ(gUIHooks, nullptr) << "headless: no user-interface hooks";
    // The context owns the hooks; the global is only a plain pointer to the same object.
    EXPECT_EQ(context->m_systemHooks.get(), gSystemHooks);

    EXPECT_TRUE(AcquireCore());
    EXPECT_EQ(CurrentCoreContext(), context);
    EXPECT_TRUE(TakeSteps().empty()) << "a second acquire starts nothing";
    ReleaseCore();
    EXPECT_TRUE(TakeSteps().empty()) << "the core runs while a user is left";
    EXPECT_EQ(CoreUserCount(), 1);

    ReleaseCore();
    // Copied before TakeSteps clears the flags.
    std::vector<bool> hooks = gHooksPresent;
    EXPECT_EQ(TakeSteps(), kStopSteps);
    EXPECT_EQ(hooks, std::vector<bool>(kStopSteps.size(), false)) << "teardowns run after the hooks are gone";
    EXPECT_EQ(CurrentCoreContext(), nullptr);
    EXPECT_EQ(gSystemHooks, nullptr);
    EXPECT_EQ(gFileHooks, nullptr);
    EXPECT_EQ(gTextHooks, nullptr);
    EXPECT_EQ(CoreUserCount(), 0);
}

// A failed acquire still counts its caller as a user, so two failed calls leave a count of 2 and
// each needs its own ReleaseCore.
TEST_F(CoreContextTest, FailedStartStaysFailedUntilTheLastRelease) {
    gFailingStep = "ListNodePool::CreateKeys";
    EXPECT_FALSE(AcquireCore());
    std::vector<std::string> upToFailure(kStartSteps.begin(), kStartSteps.begin() + 5);
    EXPECT_EQ(TakeSteps(), upToFailure) << "no step after the failing one runs";
    EXPECT_FALSE(AcquireCore()) << "a later user must not see a running core";
    EXPECT_TRUE(TakeSteps().empty());
    EXPECT_NE(gSystemHooks, nullptr) << "the hooks stay until the last release";
    EXPECT_EQ(CoreUserCount(), 2);

    ReleaseCore();
    EXPECT_TRUE(TakeSteps().empty());
    ReleaseCore();
    // The whole stop list runs although only five start steps did, so every teardown must cope
    // with a module that was never started.
    EXPECT_EQ(TakeSteps(), kStopSteps);
    EXPECT_EQ(CurrentCoreContext(), nullptr);

    gFailingStep.clear();
    EXPECT_TRUE(AcquireCore()) << "a new start is tried after the last release";
    EXPECT_EQ(TakeSteps(), kStartSteps);
}

// The context exists after a failed start, but its global data and interface stay null, so callers
// must check AcquireCore's result before using them.
TEST_F(CoreContextTest, FailedStartMakesNoGlobalDataOrInterface) {
    gFailingStep = "InitTextTables";
    EXPECT_FALSE(AcquireCore());
    EXPECT_EQ(CurrentCoreContext()->m_globalData, nullptr);
    EXPECT_EQ(CurrentCoreContext()->m_userInterface, nullptr);
    EXPECT_EQ(UserInterface::Default(), nullptr);
}

// Notes, when it goes, which of the objects it needs still exist.
struct ShellInterface : UserInterface {
    explicit ShellInterface(KvGlobalData* data) : UserInterface(data) {}
    // Looks through the context while it is being taken down, so CurrentCoreContext must still
    // return it at this moment.
    ~ShellInterface() override {
        sawGlobalData = CurrentCoreContext()->m_globalData != nullptr;
        sawHooks = gSystemHooks != nullptr;
    }
    // Static, so the test can read the flags after the object is gone.
    static inline bool sawGlobalData = false;
    static inline bool sawHooks = false;
};

TEST_F(CoreContextTest, GlobalDataAndInterfaceLiveWithTheCore) {
    SetUserInterfaceMaker([](KvGlobalData* data) -> UserInterface* { return new ShellInterface(data); });
    ASSERT_TRUE(AcquireCore());
    CoreContext* context = CurrentCoreContext();
    ASSERT_NE(context->m_globalData, nullptr);
    ASSERT_NE(context->m_userInterface, nullptr);
    EXPECT_NE(dynamic_cast<ShellInterface*>(context->m_userInterface.get()), nullptr);
    EXPECT_EQ(context->m_userInterface->GlobalData(), context->m_globalData.get());
    EXPECT_EQ(UserInterface::Default(), context->m_userInterface.get());
    // Gives the global data a tab, so the release has to destroy more than an empty object.
    context->m_globalData->Tabs().Add(GameTabs::CreateTab(2));

    ReleaseCore();
    EXPECT_TRUE(ShellInterface::sawGlobalData) << "the interface goes before the global data";
    EXPECT_TRUE(ShellInterface::sawHooks) << "and both before the hooks";
    EXPECT_EQ(UserInterface::Default(), nullptr);

    SetUserInterfaceMaker(nullptr);
    ASSERT_TRUE(AcquireCore());
    // typeid on a reference to a polymorphic type gives the type of the object itself, so equality
    // shows that no derived interface was made.
    const auto& userInterface = *CurrentCoreContext()->m_userInterface;
    EXPECT_EQ(typeid(userInterface), typeid(UserInterface)) << "headless: the model's own";
}

// Watch reports SeedRandom as failed, yet the chain runs to its end and AcquireCore returns true:
// the result of this step is not looked at.
TEST_F(CoreContextTest, UntestedStepsCannotStopTheChain) {
    gFailingStep = "SeedRandom";
    EXPECT_TRUE(AcquireCore());
    EXPECT_EQ(TakeSteps(), kStartSteps);
}

// If the two stray releases took the count to -2, the acquire below would bring it to -1 rather
// than 1.
TEST_F(CoreContextTest, StrayReleaseDoesNotGoNegative) {
    ReleaseCore();
    ReleaseCore();
    EXPECT_EQ(CoreUserCount(), 0);
    EXPECT_TRUE(TakeSteps().empty());
    ASSERT_TRUE(AcquireCore());
    CoreContext* context = CurrentCoreContext();
    EXPECT_EQ(CoreUserCount(), 1);
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(CurrentCoreContext(), context) << "one core, not a second one";
    EXPECT_EQ(TakeSteps(), kStartSteps);
    ReleaseCore();
    ReleaseCore();
    EXPECT_EQ(TakeSteps(), kStopSteps);
}

// Five numbers are drawn per run. The second run could not repeat the first if the generator
// simply went on from where the first run left it.
TEST_F(CoreContextTest, EveryStartSeedsTheSameRandomSequence) {
    std::vector<uint32_t> runs[2];
    for (auto& run : runs) {
        ASSERT_TRUE(AcquireCore());
        for (int i = 0; i < 5; ++i) run.push_back(Random32());
        ReleaseCore();
    }
    EXPECT_EQ(runs[0], runs[1]) << "the generator starts from the fixed seed every time";
}

TEST_F(CoreContextTest, OptionsAreRegisteredAndGameInfoTranslationForcedOff) {
    {
        // This separate hooks object is gone before the core starts, so the core's own hooks can
        // learn these values only from what was stored.
        SystemHooksLinux stored;
        stored.SetIntSetting("TranslateGameInfo", 1);
        stored.SetIntSetting("BoardSize", 13);
    }
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(gOptions, &CurrentCoreContext()->m_options);
    // The stored 1 reads back as 0, while the stored 13 below is kept: only the translation option
    // is overridden.
    EXPECT_EQ(GetIntOption(kOptTranslateGameInfo), 0);
    EXPECT_EQ(GetIntOption(kOptBoardSize), 13) << "stored values are read at registration";
    ReleaseCore();
    EXPECT_EQ(gOptions, nullptr);
}

TEST_F(CoreContextTest, ShellSuppliesTheUserInterfaceHooks) {
    // Static, so the lambda can set it without a capture. The context owns the object, so after
    // the release this pointer must not be followed.
    static RecordingUIHooks* made = nullptr;
    SetUIHooksMaker([]() -> UIHooks* { return made = new RecordingUIHooks(); });
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(gUIHooks, made);
    EXPECT_EQ(CurrentCoreContext()->m_uiHooks.get(), made);
    ReleaseCore();
    EXPECT_EQ(gUIHooks, nullptr);
}

TEST_F(CoreContextTest, SettingsWrittenWhileRunningSurviveARestart) {
    ASSERT_TRUE(AcquireCore());
    gSystemHooks->SetStringSetting("GTPEngine0", String8("GNU Go\t/usr/games/gnugo\t--mode gtp"));
    ReleaseCore();
    ASSERT_TRUE(AcquireCore());
    String8 value;
    // The fallback is empty, so a lost setting would show up as an empty text instead of the
    // engine line.
    gSystemHooks->GetStringSetting("GTPEngine0", value, String8());
    EXPECT_STREQ(value.Text(), "GNU Go\t/usr/games/gnugo\t--mode gtp");
    EXPECT_STREQ(gFileHooks->GetDocumentsFolder().Text(), (m_home / "Documents").c_str());
}

// The main thread's list blocks are found through the pool's thread keys, so they must
// be freed before the keys go. Started and stopped twice, a leak would also show under
// LeakSanitizer: the second start's blocks take the first's key slots.
bool gBlocksLeftAtKeyDeletion = false;

// Takes the place of Watch, so this test logs no steps. It asks for the first block at the key
// deletion step because blocks are found through those keys.
bool WatchBlocks(const char* step) {
    if (std::string(step) == "ListNodePool::DeleteKeys") gBlocksLeftAtKeyDeletion = ListNodePool::FirstBlock() != nullptr;
    return true;
}

TEST_F(CoreContextTest, ShutDownFreesTheListBlocksBeforeTheKeysGo) {
    SetCoreStepWatcher(WatchBlocks);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(AcquireCore());
        List list;
        // Three blocks' worth of nodes, so the list cannot fit into a single block.
        for (int i = 0; i < 3 * ListNodeBlock::kNodeCount; ++i) list.Append(i);
        ASSERT_NE(ListNodePool::FirstBlock(), nullptr);
        // The list outlives ReleaseCore in this scope. Emptying it now returns its nodes while the
        // pool still exists and leaves its destructor nothing to give back.
        list.Clear();
        // Set to true beforehand, so the check also fails if the key deletion step is never
        // reported.
        gBlocksLeftAtKeyDeletion = true;
        ReleaseCore();
        EXPECT_FALSE(gBlocksLeftAtKeyDeletion);
    }
}

// The exception does not leave ReleaseCore, but it ends the chain: three of the 13 stop steps are
// logged and the other ten do not run. The context is gone all the same.
TEST_F(CoreContextTest, ThrowingTeardownEndsTheShutDownQuietly) {
    ASSERT_TRUE(AcquireCore());
    TakeSteps();
    gThrowingStep = "ExitFileModule";
    ReleaseCore();
    EXPECT_EQ(TakeSteps(), (std::vector<std::string>{"ClearAlerts", "ExitGameFileModule", "ExitFileModule"}));
    EXPECT_EQ(CurrentCoreContext(), nullptr);
    gThrowingStep.clear();
    // The shutdown ended before its last step, so the keys are deleted by hand to let a later test
    // create them anew.
    ListNodePool::DeleteKeys();
}

// The standalone chain runs the same 20 steps without a context or hooks, but InitBoardConstModule
// moves from second place to eighth.
TEST_F(CoreContextTest, StandaloneChain) {
    EXPECT_TRUE(InitCoreModulesStandalone(String8("l"), String8("g"), String8("d"), kCoreStartLanguage));
    EXPECT_EQ(TakeSteps(),
              (std::vector<std::string>{"PointSet::InitBoardMasks", "SeedRandom", "GoBoardConst::ModuleInit",
                                        "ListNodePool::CreateKeys", "InitHashCodeTables", "GameInfoModule::Init",
                                        "RegisterProperties",
                                        "InitBoardConstModule", "InitTextTables", "LanguageModuleInit",
                                        "PlayoutBoardModuleInit", "InitNeighborOffsetTable", "NodePools::Init",
                                        "InitFileModule", "InitFilterModule", "InitGameFileModule", "InitPatternModule",
                                        "InitLibraryModule", "RegisterMonteCarloStatistics",
                                        "InitMonteCarloSearchModule"}))
        << "the board constants come just before the text tables";
    EXPECT_EQ(gSystemHooks, nullptr) << "no hooks of its own";
    ExitCoreModulesStandalone();
    // Four more teardowns come first, then the usual 13.
    std::vector<std::string> standaloneStop = {"ExitMonteCarloSearchModule", "ExitMonteCarloStatisticsModule",
                                               "ExitLibraryModule", "ExitPatternModule"};
    standaloneStop.insert(standaloneStop.end(), kStopSteps.begin(), kStopSteps.end());
    EXPECT_EQ(TakeSteps(), standaloneStop);

    gFailingStep = "InitHashCodeTables";
    EXPECT_FALSE(InitCoreModulesStandalone(String8(), String8(), String8(), kCoreStartLanguage));
    // The exit is called after a failed start too, to undo the steps that did run.
    ExitCoreModulesStandalone();
}
