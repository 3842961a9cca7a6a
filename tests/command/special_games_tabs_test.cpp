// The tab factory, the special tabs and the registry that documents share them through.

#include "command/command_fixture.h"
#include "core/command/special_games_tabs.h"

namespace {

using SpecialTabsTest = CommandTest;

// Checks which class the factory builds for types 0 to 11 and the state a tab has straight after
// it is made. Types 4 and 5 have no tab and give null.
TEST_F(SpecialTabsTest, FactoryBuildsTheClassOfEachType) {
    struct Case {
        int type;
        bool built;
        bool problem;
    };
    const Case cases[] = {{0, true, false},  {1, true, true},  {2, true, false},  {3, true, false},
                          {4, false, false}, {5, false, false}, {6, true, true},  {7, true, false},
                          {8, true, false},  {9, true, true},   {10, true, true}, {11, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The factory returns a plain pointer that the caller owns. A tab that is never
        // registered, like this one, needs the unique_ptr to be freed.
        std::unique_ptr<GamesTab> tab(GameTabs::CreateTab(c.type));
        ASSERT_EQ(tab != nullptr, c.built);
        // Types without a tab stop here, because everything below dereferences the pointer.
        if (!c.built) continue;
        EXPECT_EQ(tab->TabType(), c.type);
        EXPECT_EQ(dynamic_cast<ProblemGamesTab*>(tab.get()) != nullptr, c.problem);
        EXPECT_EQ(tab->KeepsPosition(), c.type != kTabMatching);
        // Problem tabs come out of the factory already solving. Contest mode and markup style are
        // held by the tab and by its record, and the two must agree.
        if (c.problem) {
            EXPECT_TRUE(tab->IsSolving());
            EXPECT_EQ(tab->ContestMode(), kModePlaying);
            EXPECT_EQ(tab->Record().GetContestMode(), kModePlaying);
            EXPECT_EQ(tab->MarkupStyle(), 2);
            EXPECT_EQ(tab->Record().markupStyle, 2);
            EXPECT_FALSE(tab->Record().Watermark());
        }
    }
    std::unique_ptr<GamesTab> matching(GameTabs::CreateTab(kTabMatching));
    EXPECT_TRUE(matching->Games().IsMatchingList());
    EXPECT_FALSE(matching->CanDeleteGame(0));
    // The mask has one bit for each pane. The 1 is widened to 64 bits before the shift, since
    // shifting an int by 32 or more would be undefined.
    EXPECT_EQ(matching->PaneMask() & (uint64_t(1) << kPaneFiles), 0u);
    std::unique_ptr<GamesTab> library(GameTabs::CreateTab(kTabLibrary));
    EXPECT_TRUE(library->HasFixedFiles());
}

// Follows two roots through the back and forward lists. The newest entry is the root on show, so
// going back needs at least two: after a and b, PopHistory gives a and moves b to the forward
// list, and PopForward puts b back at the head.
TEST_F(SpecialTabsTest, ProblemHistoryGoesBackAndForward) {
    std::unique_ptr<GamesTab> made(GameTabs::CreateTab(kTabProblems));
    auto* tab = dynamic_cast<ProblemGamesTab*>(made.get());
    ASSERT_NE(tab, nullptr);
    Node* a = reinterpret_cast<Node*>(0x1000);  // roots are only compared here
    Node* b = reinterpret_cast<Node*>(0x2000);
    tab->PushHistory(a);
    EXPECT_FALSE(tab->HasHistory());
    // With a single entry there is nothing earlier, so the answer is null and the entry must not
    // slip into the forward list.
    EXPECT_EQ(tab->PopHistory(), nullptr);
    EXPECT_FALSE(tab->HasForward()) << "nothing moved";
    tab->PushHistory(b);
    EXPECT_EQ(tab->PopHistory(), a);
    EXPECT_TRUE(tab->HasForward());
    EXPECT_EQ(tab->PopForward(), b);
    EXPECT_EQ(tab->BackHistory().Head(), b);
    tab->ClearHistory();

    std::unique_ptr<GamesTab> tutorial(GameTabs::CreateTab(kTabTutorial));
    // The tutorial tab belongs to the same class but keeps no history, so a push leaves its list
    // empty.
    auto* noHistory = dynamic_cast<ProblemGamesTab*>(tutorial.get());
    noHistory->PushHistory(a);
    EXPECT_TRUE(noHistory->BackHistory().IsEmpty());
}

// Entering solve mode saves the markup style and forces 2; leaving it restores the saved one. Here
// the style runs 2, 0, then 1 by choice, 2 while solving, and 1 again.
TEST_F(SpecialTabsTest, SolveModeShowsMarkupTwoAndRestoresTheStyle) {
    std::unique_ptr<GamesTab> tab(GameTabs::CreateTab(kTabProblems));
    tab->SetContestMode(kModeReplaying, false);
    EXPECT_FALSE(tab->IsSolving());
    EXPECT_EQ(tab->MarkupStyle(), 0) << "the style before the factory's solve mode";
    tab->SetMarkupMode(1);
    tab->SetContestMode(kModePlaying, false);
    EXPECT_TRUE(tab->IsSolving());
    EXPECT_EQ(tab->MarkupStyle(), 2);
    EXPECT_EQ(tab->SavedMarkup(), 1);
    tab->SetContestMode(kModeReplaying, false);
    EXPECT_EQ(tab->MarkupStyle(), 1);
}

// Two documents ask for the library: the first one's tab stays registered and alive
// while the second comes and goes, and each close deletes only its own tab.
TEST_F(SpecialTabsTest, TwoDocumentsNeverDeleteEachOthersLibraryTab) {
    GameTabs& tabs = global->Tabs();
    // The documents are represented by the addresses of two ints, which serve purely as
    // identities.
    int first = 1;
    int second = 2;
    for (int type : {kTabLibrary, kTabMatching}) {
        SCOPED_TRACE(type);
        // Plain pointers, because the registry takes the tabs over and Remove deletes them.
        // Neither may be used after its own Remove.
        GamesTab* one = GameTabs::CreateTab(type);
        one->SetDocument(&first);
        tabs.Add(one);
        ASSERT_EQ(tabs.TabOfType(type), one);
        GamesTab* two = GameTabs::CreateTab(type);
        two->SetDocument(&second);
        tabs.Add(two);
        EXPECT_EQ(tabs.TabOfType(type), one) << "a tab with a document stays";
        EXPECT_EQ(one->TabType(), type);  // still alive under ASan
        // The second tab can be removed although TabOfType never returned it, so it was registered
        // behind the first.
        EXPECT_TRUE(tabs.Remove(two));
        EXPECT_EQ(tabs.TabOfType(type), one);
        EXPECT_EQ(one->Document(), &first);
        EXPECT_TRUE(tabs.Remove(one));
        // Once both are gone the type has no tab, which shows that no dangling pointer to either
        // remains registered.
        EXPECT_EQ(tabs.TabOfType(type), nullptr);
    }
}

}  // namespace
