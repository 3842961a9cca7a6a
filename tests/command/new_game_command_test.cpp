// New games: the file they go into, players and ranks from the sheet's texts, the date,
// clocks and overtime from the presets, the factory's bare game and the helper that marks
// problems.
#include "core/command/new_game_command.h"

#include "command/command_fixture.h"
#include "core/base/clock.h"
#include "core/board/point.h"
#include "core/collection/file_store.h"
#include "core/command/guess_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/option_entries.h"
#include "core/settings/options.h"
#include "support/temp_folder.h"

namespace {

// Runs NewGameCmd through the interface on a tab that already holds a file of two games, then
// reads the properties of whichever game became current. Game() builds the command with fixed
// sheet texts, and Root() finds the result through the tab's current node, so the perform has to
// succeed before the root is read. Further tests get their new game by command id, through the
// tab's StartNewGame or through AddProblemCmd. fileIndex, set by TabWithFile(), is what tells the
// file that was loaded from one the command creates.
constexpr const char* kTwoGames = "(;GN[one]SZ[9];B[cc];W[gg])(;GN[two]SZ[9]PB[Black]PW[White];B[ee])";

// GoogleTest builds a fresh fixture for each test, so fileIndex starts at -1 again. Within a test
// that loops over cases, it holds the index from the latest TabWithFile() call.
class NewGameCommandTest : public CommandTest {
protected:
    // Leaves the tab on the first game of the file, because the command puts its game into the
    // current game's file and needs one to be current. The index is checked with EXPECT_GE because
    // GoogleTest's ASSERT macros can't be used in a function that returns a value.
    ProbeTab* TabWithFile() {
        ProbeTab* tab = NewTab();
        std::string path = folder.Write("two.sgf", kTwoGames);
        fileIndex = tab->Files().AddFile(String8(path.c_str()), nullptr, true);
        EXPECT_GE(fileIndex, 0);
        tab->GoToNode(tab->Games().At(0), true, 0);
        return tab;
    }
    // An empty result does not prove that the property is absent. Where that matters, as for the
    // factory's bare game, the test asks HasProperty instead.
    static String8 Text(Node* node, int id) {
        String8 text;
        node->GetText(id, text);
        return text;
    }
    // A game with players and the given presets, in the current game's file.
    std::unique_ptr<NewGameCmd> Game(GamesTab* tab, const char* black, const char* white, TimePreset blackTime = {},
                                     TimePreset whiteTime = {}, bool programsOnly = false, bool newFile = false) {
        // Board size 9, the rules, the event and the place are constants here, and the naming test
        // reads them back. Callers pass .get() of the temporary to Perform, so the command lives
        // to the end of that statement and no longer.
        return std::make_unique<NewGameCmd>(tab, kWorksWithoutGame | kAsksEnabled, GoBoardParam(9, 0, 1, {}, 6.5),
                                            String8(black), String8(white), blackTime, whiteTime, String8("Japanese"),
                                            String8("Cup"), String8("Here"), programsOnly, false, newFile);
    }
    // Follows the current node without a null check, so a game has to be current. The pointer
    // found before a second command still names the earlier game, which lets tests compare the
    // two.
    Node* Root(GamesTab* tab) { return tab->Record().CurrentNode()->Root(); }

    TempFolder folder;
    int fileIndex = -1;
};

// The part after the slash becomes the rank and the part from the bar up to the slash is dropped:
// "Name|alias/3k" gives PB "Name" and BR "3k". White keeps the same text in each case, so a mix-up
// of the two colours would show.
TEST_F(NewGameCommandTest, PlayerTextsGiveNamesAndRanks) {
    const struct {
        const char* text;
        const char* name;
        const char* rank;
    } cases[] = {
        {"Name/5d", "Name", "5d"},
        {"Name", "Name", ""},
        {"Name|alias/3k", "Name", "3k"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new tab for each case, so the node Root() finds can't be the game of the case before.
        ProbeTab* tab = TabWithFile();
        ASSERT_TRUE(ui->Perform(Game(tab, c.text, "Other/1p").get()));
        Node* root = Root(tab);
        EXPECT_STREQ(Text(root, kIdPB).Text(), c.name);
        EXPECT_STREQ(Text(root, kIdBR).Text(), c.rank);
        EXPECT_STREQ(Text(root, kIdPW).Text(), "Other");
        EXPECT_STREQ(Text(root, kIdWR).Text(), "1p");
    }
}

// Performs the same command twice on one tab, first with newFile false, then true. The second run
// starts while the current game belongs to the loaded file, so the flag alone has to cause the new
// file.
TEST_F(NewGameCommandTest, TheGameGoesIntoTheCurrentFileUnlessANewOneIsAsked) {
    ProbeTab* tab = TabWithFile();
    FileStore& store = *tab->Files().store;
    ASSERT_TRUE(ui->Perform(Game(tab, "A", "B").get()));
    Node* inFile = Root(tab);
    EXPECT_EQ(store.FileIndexOfGame(inFile), fileIndex);
    // The two games of kTwoGames and the new one.
    EXPECT_EQ(tab->Games().Count(), 3);
    EXPECT_TRUE(tab->IsDirty());

    // The empty braces leave both presets unset; they are spelled out only to reach newFile, the
    // last argument.
    ASSERT_TRUE(ui->Perform(Game(tab, "A", "B", {}, {}, false, true).get()));
    Node* separate = Root(tab);
    EXPECT_NE(separate, inFile);
    EXPECT_NE(store.FileIndexOfGame(separate), fileIndex) << "a new file even though the current game has one";
    // The loaded file and the one just made. The game list spans both: three games in the first
    // and one in the second make the four below.
    EXPECT_EQ(tab->Files().FileCount(), 2);
    EXPECT_EQ(tab->Games().Count(), 4);
}

TEST_F(NewGameCommandTest, TheNewGameIsNamedDatedAndSetUpFromTheSheet) {
    ProbeTab* tab = TabWithFile();
    ASSERT_TRUE(ui->Perform(Game(tab, "A", "B").get()));
    Node* root = Root(tab);
    String8 today;
    GetTodayDate(today);
    EXPECT_STREQ(Text(root, kIdDT).Text(), today.Text());
    EXPECT_FALSE(Text(root, kIdGN).IsEmpty());
    EXPECT_STREQ(Text(root, kIdRU).Text(), "Japanese");
    EXPECT_STREQ(Text(root, kIdEV).Text(), "Cup");
    EXPECT_STREQ(Text(root, kIdPC).Text(), "Here");
    EXPECT_EQ(root->BoardSize(), 9);
    // The command stops at the root itself, not at a node below it.
    EXPECT_EQ(tab->Record().CurrentNode(), root);
    EXPECT_EQ(tab->ContestMode(), kModeReplaying) << "no clock";
    EXPECT_FALSE(tab->Record().clock.running);

    // The same texts again, so a name built from the sheet alone would come out equal. The first
    // game's root is still held in root for the comparison.
    ASSERT_TRUE(ui->Perform(Game(tab, "A", "B").get()));
    EXPECT_NE(Text(Root(tab), kIdGN), Text(root, kIdGN)) << "names are unique in the list";
}

// A preset is main minutes, overtime moves and overtime minutes: {10, 25, 10} gives TM 10 * 60000
// = 600000 and OT "25 / 10". OT stays empty once the moves or the overtime minutes of the two
// colours differ. Main time may differ: in the first case White has 5 minutes, yet OT is written
// and TM is still 600000.
TEST_F(NewGameCommandTest, PresetsSetClocksAndOvertimeOnlyWhenTheyAgree) {
    const struct {
        const char* name;
        TimePreset black, white;
        bool programsOnly;
        // Whether the game is clocked at all. Overtime without main time is enough for it, while
        // programsOnly with two human names cancels presets that would otherwise count.
        bool clock;
        int tm;
        const char* ot;
    } cases[] = {
        {"same overtime", {10, 25, 10}, {5, 25, 10}, false, true, 600000, "25 / 10"},
        {"different overtime", {10, 25, 10}, {10, 20, 10}, false, true, 600000, ""},
        {"different overtime minutes", {10, 25, 10}, {10, 25, 5}, false, true, 600000, ""},
        {"overtime only", {0, 25, 10}, {0, 25, 10}, false, true, 0, "25 / 10"},
        {"no preset", {}, {}, false, false, 0, ""},
        {"humans, clocks for programs only", {10, 25, 10}, {10, 25, 10}, true, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWithFile();
        ASSERT_TRUE(ui->Perform(Game(tab, "Human A", "Human B", c.black, c.white, c.programsOnly).get()));
        Node* root = Root(tab);
        EXPECT_EQ(tab->ContestMode(), c.clock ? kModePlaying : kModeReplaying);
        // Two people: the clock waits for the first move.
        EXPECT_FALSE(tab->Record().clock.running) << "the clock runs before the first move";
        // These checks have to come before the move further down, since that move ends the waiting
        // and starts the clock.
        EXPECT_EQ(tab->Record().ClockAwaitsFirstMove(), c.clock);
        EXPECT_EQ(tab->Record().GamesInPlay().Contains(root), c.clock);
        EXPECT_TRUE(tab->Record().CanPlayMove(MakePoint(2, 2), 1, false)) << "the person to move is refused";
        // Starts at 0, the value expected where the presets give no main time.
        int tm = 0;
        root->TryGetInt(kIdTM, tm);
        EXPECT_EQ(tm, c.tm);
        EXPECT_STREQ(Text(root, kIdOT).Text(), c.ot);
        // The move that starts a waiting clock. In the cases without a clock it has to be accepted
        // too, and must start nothing.
        ASSERT_TRUE(tab->Record().PlayMoveIfAllowed(MakePoint(2, 2), 1, false, false, nullptr, true));
        EXPECT_EQ(tab->Record().clock.running, c.clock) << "the first move did not start the clock";
        // Stops the clock before the next case, so no game is left running behind the loop.
        tab->Record().SetClockRunning(false);
    }
}

// Goes through the command id instead of Game(), so none of the sheet's texts are given. The
// record is checked twice, by property and as written text, since a property could be missing from
// one view and still turn up in the other.
TEST_F(NewGameCommandTest, TheFactorysBareGameWritesNoRulesAndNoPlayers) {
    ProbeTab* tab = TabWithFile();
    ASSERT_TRUE(ui->PerformCommandId(4804, tab, false));
    Node* root = Root(tab);
    EXPECT_FALSE(root->HasProperty(kIdRU)) << "the unsettled rules text is no rules name";
    EXPECT_FALSE(root->HasProperty(kIdPB));
    EXPECT_FALSE(root->HasProperty(kIdDT));
    // The bare game takes 19 although the current game is on a board of 9.
    EXPECT_EQ(root->BoardSize(), 19);
    const std::string written = record_test::WriteText(root);
    EXPECT_EQ(written.find("RU["), std::string::npos) << written;
    // Looks for stray control bytes below the line feed. The cast is needed because char may be
    // signed: a byte above 0x7f would then compare as negative and fail.
    for (char c : written) EXPECT_GE(static_cast<unsigned char>(c), 0x0a) << written;
}

// Asking for a new file makes the command available even on the library tab or without a tab;
// otherwise it needs a tab that is not the library's.
TEST_F(NewGameCommandTest, EnabledWithANewFileOrOutsideTheLibrary) {
    const struct {
        const char* name;
        int tabType;
        bool withTab;
        bool newFile;
        bool enabled;
    } cases[] = {
        {"games tab", kTabGames, true, false, true},
        {"library tab", kTabLibrary, true, false, false},
        {"library tab, new file", kTabLibrary, true, true, true},
        {"no tab", kTabGames, false, false, false},
        {"no tab, new file", kTabGames, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GamesTab* tab = c.withTab ? NewTab(c.tabType) : nullptr;
        // Never performed, only asked whether it is enabled, so empty texts and a default board
        // will do.
        NewGameCmd command(tab, kWorksWithoutGame | kAsksEnabled, GoBoardParam(), String8(), String8(), {}, {},
                           String8(), String8(), String8(), false, true, c.newFile);
        EXPECT_EQ(UserInterface::IsEnabled(&command), c.enabled);
    }
    // Built by id on a library tab, the command behaves like the row without a new file.
    EXPECT_FALSE(ui->IsCommandIdEnabled(4804, NewTab(kTabLibrary), false, nullptr));
}

// The order of the setup matters: markup mode 1 is chosen first, so that entering guess mode has
// something to save when it switches the style to 2. The filter then hides one of the two games,
// and a new game that merely joined the list could stay hidden as well.
TEST_F(NewGameCommandTest, GuessModeIsLeftAndTheFilterSwitchedOff) {
    ProbeTab* tab = TabWithFile();
    tab->SetMarkupMode(1);
    tab->SetContestMode(kModeGuessing, false);
    ASSERT_EQ(tab->MarkupStyle(), 2);
    tab->ActiveFilter().SetFromText(String8("id == two"));
    tab->UpdateGamesList();
    ASSERT_EQ(tab->Games().VisibleCount(), 1);

    ASSERT_TRUE(ui->Perform(Game(tab, "A", "B").get()));
    EXPECT_EQ(tab->MarkupStyle(), 1) << "the markup saved for guessing is back";
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_FALSE(tab->ActiveFilter().IsActive());
    // Both loaded games and the new one, so the hidden game has come back too.
    EXPECT_EQ(tab->Games().VisibleCount(), 3);
    EXPECT_GE(tab->Games().IndexOf(Root(tab), true, -1), 0) << "the new game is listed";
}

// Takes the other road to a new game: the sheet's choices are stored as options and the tab itself
// builds and performs the command. The options have to be in place before StartNewGame reads them.
TEST_F(NewGameCommandTest, TheTabStartsTheSheetsGameWithItsClocks) {
    SetIntOption(kOptNewGameChoice, 1);
    SetStringOption(kOptBlackPlayer, String8("Blackie/3d"));
    SetStringOption(kOptWhitePlayer, String8("Whitey"));
    SetStringOption(kOptEvent, String8("Club"));
    SetStringOption(kOptPlace, String8("Town"));
    SetIntOption(kOptBoardSize, 13);
    SetIntOption(kOptHandicap, 0);
    SetIntOption(kOptTimeSpeed, 1);
    // The last three numbers are main minutes, overtime moves and overtime minutes. They come back
    // below as TM 20 * 60000 = 1200000 and OT "10 / 5".
    SetTimeSettingsOption(13, 1, 20, 10, 5);
    ProbeTab* tab = TabWithFile();
    Node* node = tab->StartNewGame(false);
    ASSERT_NE(node, nullptr);
    Node* root = node->Root();
    EXPECT_EQ(fileIndex, tab->Files().store->FileIndexOfGame(root)) << "into the current game's file";
    EXPECT_STREQ(Text(root, kIdPB).Text(), "Blackie");
    EXPECT_STREQ(Text(root, kIdBR).Text(), "3d");
    EXPECT_STREQ(Text(root, kIdPW).Text(), "Whitey");
    EXPECT_STREQ(Text(root, kIdEV).Text(), "Club");
    EXPECT_STREQ(Text(root, kIdPC).Text(), "Town");
    EXPECT_STREQ(Text(root, kIdOT).Text(), "10 / 5");
    // No rules option is set above, so the test asks for some rules name and not for a particular
    // one.
    EXPECT_FALSE(Text(root, kIdRU).IsEmpty());
    EXPECT_EQ(root->BoardSize(), 13);
    EXPECT_EQ(root->GetInt(kIdTM), 20 * 60000);
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_TRUE(tab->Record().ClockAwaitsFirstMove());
    EXPECT_FALSE(tab->Record().clock.running);
    tab->Record().SetClockRunning(false);
}

// Performs the command twice on the same node, once as failed, which marks it with HO, and once as
// solved, which marks it with CH and is followed by a look at the fresh game.
TEST_F(NewGameCommandTest, AddProblemMarksTheNodeAndStartsAGame) {
    ProbeTab* tab = TabWithFile();
    // Kept from before the commands run, because the current node has moved to another game by the
    // end.
    Node* node = tab->Record().CurrentNode();
    AddProblemCmd failed(tab, 0, String8(), String8(), String8(), false, true, true);
    ASSERT_TRUE(ui->Perform(&failed));
    EXPECT_TRUE(node->HasProperty(kIdHO));
    AddProblemCmd solved(tab, 0, String8(), String8(), String8(), true, true, false);
    ASSERT_TRUE(ui->Perform(&solved));
    EXPECT_TRUE(node->HasProperty(kIdCH));
    ASSERT_NE(tab->Record().CurrentNode(), nullptr);
    Node* fresh = tab->Record().CurrentNode()->Root();
    trees.push_back(fresh);  // a game of no file
    EXPECT_NE(fresh, node->Root()) << "a fresh game";
    // The size of the problem's game, not the 19 that the factory's bare game gets.
    EXPECT_EQ(fresh->BoardSize(), 9);
}

}  // namespace
