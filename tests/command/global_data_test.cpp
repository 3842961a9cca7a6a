// The registry of the special tabs, its observers, and starting and stopping the model
// in the application's order.
#include <deque>

#include "command/command_fixture.h"
#include "core/record/game_record.h"

namespace {

// Takes the registry through adding, replacing, removing and finding the special tabs, and then
// starts and stops the whole model. These observers write into the call log that the probe tabs
// are also given, so the order of the entries shows who was told what and when, and each probe tab
// sets a flag when it is deleted. The registry owns the tabs it accepts and deletes a tab given to
// Remove, so a test deletes by hand only the tabs that were refused. An observer joins when it is
// constructed and leaves when it is destroyed.
class RecordingObserver : public GameTabsObserver {
public:
    // The base constructor already joins the registry, so the tests need no AddObserver. The log
    // is borrowed and has to outlive the observer.
    RecordingObserver(GameTabs* registry, CallLog* log, std::string name)
        : GameTabsObserver(registry), m_log(log), m_name(std::move(name)) {}
    void TabAdded(int key, Frame*) override { m_log->push_back(m_name + " added " + std::to_string(key)); }
    void TabRemoved(GamesTab* tab) override {
        // The tab is still whole while the observers hear of it.
        m_log->push_back(m_name + " removed type " + std::to_string(tab->TabType()));
    }

private:
    CallLog* m_log;
    std::string m_name;
};

// A tab handed to the registry: the registry owns it from then on.
struct Handed {
    ProbeTab* tab = nullptr;
    bool deleted = false;
};

class GameTabsTest : public CommandTest {
protected:
    // The flags outlive the registry, which deletes its tabs when the fixture ends.
    Handed& NewHanded(int type) {
        handed.emplace_back();
        Handed& h = handed.back();
        h.tab = new ProbeTab(type, &log);
        // The tab reports its end through this address, so a test can see the deletion without
        // touching the tab again.
        h.tab->deleted = &h.deleted;
        return h;
    }
    GameTabs& Registry() { return global->Tabs(); }
    // A deque keeps references valid when elements are added at its end, which a vector would not.
    // The tests hold several of these references at once, and each tab keeps the address of its
    // flag.
    std::deque<Handed> handed;
};

TEST_F(GameTabsTest, ASecondProblemsTabIsNotRegistered) {
    Handed& first = NewHanded(kTabProblems);
    Handed& second = NewHanded(kTabProblems);
    // Tutorial and problems tabs share one place in the registry, so this tab is refused just like
    // the second problems tab.
    Handed& tutorial = NewHanded(kTabTutorial);
    Registry().Add(first.tab);
    EXPECT_EQ(Registry().Add(second.tab), -1);
    Registry().Add(tutorial.tab);
    EXPECT_EQ(Registry().TabOfType(kTabProblems), first.tab);
    // Unregistered tabs belong to whoever made them.
    delete second.tab;
    delete tutorial.tab;
    EXPECT_FALSE(first.deleted);
}

TEST_F(GameTabsTest, ASecondLibraryOrMatchingTabReplacesTheFirst) {
    for (int type : {kTabLibrary, kTabMatching}) {
        SCOPED_TRACE(type);
        Handed& first = NewHanded(type);
        Handed& second = NewHanded(type);
        Registry().Add(first.tab);
        Registry().Add(first.tab);  // the same tab again stays
        EXPECT_FALSE(first.deleted);
        // Here the newcomer wins and the old tab is deleted at once, while the problems place
        // keeps the tab that came first.
        Registry().Add(second.tab);
        EXPECT_TRUE(first.deleted);
        EXPECT_EQ(Registry().TabOfType(type), second.tab);
    }
}

TEST_F(GameTabsTest, RemovingDeletesOnlyTheTabGiven) {
    Handed& registered = NewHanded(kTabLibrary);
    Handed& other = NewHanded(kTabLibrary);
    Registry().Add(registered.tab);
    RecordingObserver observer(&Registry(), &log, "frame");
    // Drops whatever was written while the tabs were made and added, so the comparison below sees
    // only the removal.
    log.clear();
    // A library tab that is not the registered one is its document's own.
    EXPECT_TRUE(Registry().Remove(other.tab));
    EXPECT_TRUE(other.deleted);
    EXPECT_FALSE(registered.deleted);
    EXPECT_EQ(Registry().TabOfType(kTabLibrary), registered.tab);
    EXPECT_EQ(log, CallLog{"frame removed type 2"});

    log.clear();
    EXPECT_TRUE(Registry().Remove(registered.tab));
    EXPECT_TRUE(registered.deleted);
    EXPECT_EQ(Registry().TabOfType(kTabLibrary), nullptr);
    // Taking out the registered library tab tells the observers nothing; only the tab outside the
    // registry was announced above.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Registry().Remove(nullptr));
}

TEST_F(GameTabsTest, RemovingAGamesTabTellsEveryObserverFirst) {
    RecordingObserver first(&Registry(), &log, "first");
    RecordingObserver second(&Registry(), &log, "second");
    Handed& games = NewHanded(kTabGames);
    Load(games.tab, "(;GN[g];B[aa];W[bb])");
    // The tab stands on a move when it is removed, so the removal also has to cope with a current
    // node and its history.
    games.tab->Record().SelectNode(games.tab->Games().At(0)->Root()->FirstSon(), true, -1);
    log.clear();
    EXPECT_TRUE(Registry().Remove(games.tab));
    // Observers hear of the removal in the order in which they joined.
    EXPECT_EQ(log, (CallLog{"first removed type 0", "second removed type 0"}));
    EXPECT_TRUE(games.deleted);
}

TEST_F(GameTabsTest, LookupsAndTheSpecialTabsOrder) {
    Handed& matching = NewHanded(kTabMatching);
    Handed& library = NewHanded(kTabLibrary);
    Handed& tutorial = NewHanded(kTabTutorial);
    // Added in a different order from the one expected below: SpecialTabs goes by type, with the
    // problems place first, then library, then matching, and not by the time of adding.
    Registry().Add(matching.tab);
    Registry().Add(library.tab);
    Registry().Add(tutorial.tab);
    EXPECT_EQ(Registry().TabOfType(kTabTutorial), nullptr);  // only type 1 is looked up
    EXPECT_EQ(Registry().TabOfType(kTabProblems), tutorial.tab);
    EXPECT_EQ(Registry().TabOfType(kTabGames), nullptr);
    ListOf<GamesTab> special;
    special.Append(library.tab);  // emptied first
    Registry().SpecialTabs(special);
    ASSERT_EQ(special.Count(), 3);
    EXPECT_EQ(special.GetAt(0), tutorial.tab);
    EXPECT_EQ(special.GetAt(1), library.tab);
    EXPECT_EQ(special.GetAt(2), matching.tab);
}

TEST_F(GameTabsTest, ObserversJoinOnceAndLeaveWhenDestroyed) {
    {
        RecordingObserver observer(&Registry(), &log, "frame");
        // The observer has joined in its constructor already. A second entry would show in the
        // count and as a repeated line in the log.
        Registry().AddObserver(&observer);
        EXPECT_EQ(Registry().Observers().Count(), 1);
        Registry().NotifyTabAdded(7, nullptr);
        EXPECT_EQ(log, CallLog{"frame added 7"});
    }
    EXPECT_EQ(Registry().Observers().Count(), 0);
}

TEST_F(GameTabsTest, TheFactoryRefusesServerAndTourneyTabs) {
    for (int type = 0; type <= 11; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<GamesTab> tab(GameTabs::CreateTab(type));
        // No tab is made for these two types, and the continue keeps the checks below away from
        // the null pointer.
        if (type == kTabServer || type == kTabTourney) {
            EXPECT_EQ(tab, nullptr);
            continue;
        }
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->TabType(), type);
        EXPECT_EQ(tab->KeepsPosition(), type != kTabMatching);
        EXPECT_EQ(tab->Interface(), ui.get());
    }
}

// The application's order: global data, then the interface; at the end the interface
// goes first. The special tabs hold games and history when they go.
TEST(GlobalData, StartAndStopWithTheSpecialTabsRegistered) {
    // Board tables and properties have to be there before any SGF is read. The hooks and options
    // are declared outside the inner block, so they outlive the global data and the interface.
    StartBoardTablesOnce();
    EnsurePropertiesRegistered();
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    TextHooksLinux text;
    Options options;
    options.Register();
    // The tabs list these games without owning them, so the roots are collected here and freed at
    // the very end, when no tab can point to them any more.
    std::vector<Node*> trees;
    {
        auto global = std::make_unique<KvGlobalData>();
        auto ui = std::make_unique<RecordingUserInterface>(global.get());
        for (int type : {kTabProblems, kTabLibrary, kTabMatching}) {
            GamesTab* tab = GameTabs::CreateTab(type);
            global->Tabs().Add(tab);
            std::vector<Node*> read = record_test::ReadText("(;GN[a];B[aa];W[bb])(;GN[b];B[cc])");
            ListOf<Node> roots;
            for (Node* root : read) {
                roots.Append(root);
                trees.push_back(root);
            }
            tab->Record().LoadGames(roots, false, false);
            tab->Record().SelectNode(tab->Games().At(1)->Root()->FirstSon(), true, 1);
        }
        EXPECT_EQ(FileStore::Global(), &global->Tabs().Store()) << "the store of the running core";
        std::vector<Node*> globalGames = record_test::ReadText("(;GN[owned];B[aa])");
        // This root is left out of the collected trees, because a game appended to the global data
        // goes with it.
        global->Games().Append(globalGames[0]);
        EXPECT_EQ(global->Tabs().TabOfType(kTabLibrary)->Interface(), ui.get());
        ui->ForgetNode(nullptr);
        ui.reset();
        // Checked between the two resets: the interface has to take back the default pointer
        // itself, while the global data is still alive. The file store does the same below.
        EXPECT_EQ(UserInterface::Default(), nullptr);
        global.reset();
        EXPECT_EQ(FileStore::Global(), nullptr);
    }
    record_test::FreeGames(trees);
}

}  // namespace
