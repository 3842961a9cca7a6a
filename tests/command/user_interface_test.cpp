// The platform-neutral operations of the user interface: sounds, alert answers,
// resources, links into a tab's games, the special tabs, player factories, language.
#include "command/command_fixture.h"
#include "core/engine/player_factory.h"
#include "core/record/game_record.h"
#include "core/settings/text_lookup.h"

namespace {

// The tests call the interface object of the fixture and read the effect from option values,
// recorded sounds and calls, or the state of a tab. Many run a table of cases, setting the state
// and emptying the record before each call, so that one row does not lean on another. The link
// tests share a fixture with one tab of three games, where a link first filters the tab's list and
// then may yield a node. Tests of named tabs, language and forgotten nodes add tabs to the global
// list, since that is where the interface looks for them.
TEST_F(CommandTest, SoundsFollowTheThreeOptions) {
    struct Case {
        const char* name;
        int effects, playMove, replayMove;
        int kind;
        bool sounds;
    };
    const Case cases[] = {
        {"effects off: silence", 0, 1, 1, 1, false},
        {"effects off: no step sound", 0, 1, 1, 3, false},
        {"a stone with play sounds", 1, 1, 0, 1, true},
        {"a refused move with play sounds", 1, 1, 0, 0, true},
        {"a capture with play sounds", 1, 1, 0, 7, true},
        {"kind 8 with play sounds", 1, 1, 0, 8, true},
        {"a stone without play sounds", 1, 0, 1, 2, false},
        {"a step with replay sounds only", 1, 0, 1, 3, true},
        {"a step without replay sounds", 1, 1, 0, 3, false},
        {"kind 9 never", 1, 1, 1, 9, false},
        {"a negative kind never", 1, 1, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptSoundEffects, c.effects);
        SetIntOption(kOptSoundPlayMove, c.playMove);
        SetIntOption(kOptSoundReplayMove, c.replayMove);
        uiHooks.sounds.clear();
        ui->PlaySound(c.kind);
        EXPECT_EQ(uiHooks.sounds, c.sounds ? std::vector<unsigned>{unsigned(c.kind)} : std::vector<unsigned>{});
    }
}

TEST_F(CommandTest, AnswersToTheWidthQuestionStoreTheLimit) {
    struct Case {
        const char* name;
        int64_t value;
        int answer;
        int stored;
    };
    // Answer 1 stores the size of the value and answer 2 its negative, whatever sign came in, and
    // a size of 0 counts as 1. So -7 becomes 7 or -7, and 0 becomes 1 or -1, never 0.
    const Case cases[] = {
        {"-7 agreed", -7, 1, 7},
        {"-7 declined", -7, 2, -7},
        {"7 declined", 7, 2, -7},
        {"0 agreed", 0, 1, 1},
        {"0 declined", 0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects 1234, so an answer that stored nothing would be noticed.
        SetIntOption(kOptMaxWidth, 1234);
        system.log.clear();
        PendingAlert alert;
        alert.textId = 507;
        alert.value = c.value;
        ui->AlertEnded(alert, c.answer);
        EXPECT_EQ(GetIntOption(kOptMaxWidth), c.stored);
        // The sync must be the last entry: the option is written first and saved after it.
        EXPECT_EQ(system.log.back(), "sync");  // saved
    }
}

TEST_F(CommandTest, OtherAlertAnswers) {
    PendingAlert alert;
    alert.textId = 508;
    SetIntOption(kOptWarnNumberAllMoves, 1);
    // Answer 2 leaves the warning on; only the 4 below switches it off.
    ui->AlertEnded(alert, 2);
    EXPECT_EQ(GetIntOption(kOptWarnNumberAllMoves), 1);
    ui->AlertEnded(alert, 4);
    EXPECT_EQ(GetIntOption(kOptWarnNumberAllMoves), 0);

    ui->SetPendingMoves(3, true, List::InitWithValue(60));
    alert.textId = 583;
    // Answer 2 keeps the pending moves, answer 1 drops them.
    ui->AlertEnded(alert, 2);
    EXPECT_FALSE(ui->PendingMoves().IsEmpty());
    ui->AlertEnded(alert, 1);
    EXPECT_TRUE(ui->PendingMoves().IsEmpty());

    // A family registers the answers that perform its commands.
    static int heard = 0;
    // The answer is a plain function without captures, which is why it reports through a static
    // variable. Registering hands back the answer held before, null for a number nobody has used.
    AlertAnswer previous = SetAlertAnswer(9999, [](UserInterface&, const PendingAlert& a, int answer) {
        heard = int(a.value) * 10 + answer;
    });
    EXPECT_EQ(previous, nullptr);
    alert.textId = 9999;
    alert.value = 4;
    ui->AlertEnded(alert, 3);
    // Value 4 and answer 3 give 4 * 10 + 3 = 43, which shows that both reach the function.
    EXPECT_EQ(heard, 43);
    // Registering null removes the answer. The next alert with this number is then ignored; had
    // the function still run, heard would be 41.
    SetAlertAnswer(9999, nullptr);
    ui->AlertEnded(alert, 1);
    EXPECT_EQ(heard, 43);
}

TEST_F(CommandTest, ResourceFilesLieInTheResourcesFolder) {
    struct Case {
        int number;
        bool known;
        const char* path;
    };
    // The known numbers have a gap: 3 is refused like 0 and 11, which lie outside the range. An
    // unknown number still sets the path, to the folder alone.
    const Case cases[] = {
        {1, true, "/resources/problems.index.prb"},
        {2, true, "/resources/kovaldi.index.kvd"},
        {6, true, "/resources/help_tutorial.lumbook"},
        {7, true, "/resources/joseki_dictionary.sgf"},
        {8, true, "/resources/commented.sgf"},
        {9, true, "/resources/help_kovaldi_studio.sgf"},
        {10, true, "/resources/help_lumerix.sgf"},
        {3, false, "/resources"},
        {0, false, "/resources"},
        {11, false, "/resources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Starts with other text to show that the path is replaced, not added to, for refused
        // numbers as well.
        String8 path("old");
        EXPECT_EQ(ui->ResourceFilePath(c.number, path), c.known);
        EXPECT_STREQ(path.Text(), c.path);
    }
}

// Gives each test a tab with three games: "alpha" matches two of them and "beta" one, which are
// the two outcomes a link has to tell apart. Beta() takes the first game of the list, so it is the
// beta game only after a link has filtered the others out; open a link with "beta" before using
// it.
class GameReferenceTest : public CommandTest {
protected:
    void SetUp() override {
        // The base must be set up first, because NewTab uses what it creates.
        CommandTest::SetUp();
        tab = NewTab();
        Load(tab, "(;GN[alpha one];B[aa];W[bb];B[cc];W[dd])(;GN[alpha two];B[ee])(;GN[beta];B[ff];W[gg])");
    }
    Node* Open(const char* name, const std::string& filter, const char* move) {
        return ui->OpenGameReference(tab, String8(name), String8(filter.c_str()), String8(move));
    }
    Node* Beta() { return tab->Games().At(0)->Root(); }
    ProbeTab* tab = nullptr;
};

TEST_F(GameReferenceTest, OneGameLeftGivesTheNodeOfTheMove) {
    // The move number counts from the root: 2 is the son of the root's son. This first call also
    // puts the filter in place that Beta() relies on in the lines below.
    Node* node = Open("games", "beta", "2");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Root(), Beta());
    EXPECT_EQ(node, Beta()->FirstSon()->FirstSon());
    // All three names work on the tab that was passed in; the name does not choose another tab
    // here.
    EXPECT_EQ(Open("mygames", "beta", "1"), Beta()->FirstSon());
    EXPECT_EQ(Open("problems", "beta", "1"), Beta()->FirstSon());
}

TEST_F(GameReferenceTest, MovesOutside1To500AreIgnored) {
    // The number must be the whole text, so "2x" is not read as 2, and the last entry would not
    // fit into 32 bits.
    for (const char* move : {"", "0", "-3", "501", "1000", "2x", "abc", "99999999999"}) {
        SCOPED_TRACE(move);
        EXPECT_EQ(Open("games", "beta", move), nullptr);
        // Only the move is ignored. The filter has been applied all the same and leaves the one
        // game.
        EXPECT_EQ(tab->Games().VisibleCount(), 1);
    }
}

TEST_F(GameReferenceTest, TwoGamesLeftGiveNoNodeAndKeepTheFilter) {
    EXPECT_EQ(Open("games", "alpha", "1"), nullptr);
    EXPECT_EQ(tab->Games().VisibleCount(), 2);
    // The filter text was handed to the tab once and not taken back, so the user sees both
    // candidates.
    EXPECT_EQ(tab->filterTexts, 1);
}

TEST_F(GameReferenceTest, ALinkedPlayerIsOneLiteralValue) {
    ProbeTab* players = NewTab();
    // The names contain the signs the filter grammar treats as operators. "A" is also a whole name
    // in the second game and a part of one in the first.
    Load(players, "(;PB[A & B]PW[C];B[aa])(;PB[A]PW[B];B[bb])(;PB[C|D]PW[x=y];B[cc])");
    struct Case {
        const char* query;
        int visible;
    };
    // The grammar would split "&" and "|" and read "==" as an operator; a player is taken
    // as typed, with only its outer blanks trimmed.
    const Case cases[] = {
        {"player=A & B", 1}, {"player=C|D", 1}, {"player=x=y", 1}, {"player= C ", 1}, {"player=A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // A node comes back exactly when one game is left. "player=A" must find the second game
        // alone, since the name is compared as a whole and "A & B" is not a match.
        EXPECT_EQ(ui->OpenGameReference(players, String8("games"), String8(c.query), String8("1")) != nullptr,
                  c.visible == 1);
        EXPECT_EQ(players->Games().VisibleCount(), c.visible);
    }
    // None of these links went through the filter text; a linked player is set by another way.
    EXPECT_EQ(players->filterTexts, 0);
    // The typed form with its operator is still the parser's.
    ui->OpenGameReference(players, String8("games"), String8("player==C|D"), String8());
    EXPECT_EQ(players->filterTexts, 1);
}

TEST_F(GameReferenceTest, OtherNamesAndOversizedFiltersChangeNothing) {
    struct Case {
        const char* name;
        const char* link;
        std::string filter;
    };
    // The case of 40 terms has 4 + 39 * 5 = 199 bytes, far below the limit of 1000, so it is the
    // number of terms that refuses it.
    const Case cases[] = {
        {"another name", "files", "beta"},
        {"a name in capitals", "GAMES", "beta"},
        {"a filter of 1001 bytes", "games", std::string(1001, 'b')},
        {"a filter of 40 terms", "games", [] {
             std::string text = "beta";
             for (int i = 0; i < 39; ++i) text += "|beta";
             return text;
         }()},
        {"a control character", "games", std::string("be\nta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Open(c.link, c.filter, "1"), nullptr);
        // A refused link must not touch the tab at all, neither its filter nor its list. That is
        // also why the rows need no reset between them.
        EXPECT_EQ(tab->filterTexts, 0);
        EXPECT_EQ(tab->Games().VisibleCount(), 3);
    }
    EXPECT_EQ(ui->OpenGameReference(nullptr, String8("games"), String8("beta"), String8("1")), nullptr);
    // A long filter within the bounds is handed on.
    EXPECT_EQ(Open("games", std::string(1000, 'z'), "1"), nullptr);
    // The node is null for this filter too, as no game matches it. The counter is what tells a
    // filter handed on from a refused one.
    EXPECT_EQ(tab->filterTexts, 1);
}

TEST_F(CommandTest, NamedTabsOpenWhenNeeded) {
    std::vector<GamesTab*> heard;
    auto callback = [&heard](GamesTab* tab) { heard.push_back(tab); };
    ProbeTab* library = new ProbeTab(kTabLibrary, &log);
    global->Tabs().Add(library);

    // The library tab is already there, so the callback runs within the call and nothing is
    // opened.
    ui->OpenNamedTab(String8("games"), callback);
    EXPECT_EQ(heard, std::vector<GamesTab*>{library});
    EXPECT_EQ(ui->CountOf("OpenTabOfType"), 0);

    heard.clear();
    ui->OpenNamedTab(String8("problems"), callback);
    EXPECT_TRUE(heard.empty());
    // Without a problems tab the interface asks for one of type 1 and holds the callback back
    // until the document has opened.
    EXPECT_EQ(ui->calls, std::vector<std::string>{"OpenTabOfType(1)"});
    ASSERT_EQ(ui->openCallbacks.size(), 1u);
    ProbeTab* problems = new ProbeTab(kTabProblems, &log);
    global->Tabs().Add(problems);
    // The opener passes null, yet the caller hears the problems tab: it is looked up again at this
    // moment. The new tab must therefore be in the list before the callback runs.
    ui->openCallbacks[0](nullptr);  // the document opened
    EXPECT_EQ(heard, std::vector<GamesTab*>{problems});

    heard.clear();
    ui->Clear();
    // No tab is opened for this name and the callback is not called.
    ui->OpenNamedTab(String8("matching"), callback);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ui->calls.empty());
}

TEST_F(CommandTest, TheSpecialTabsHearOfTheLanguageInTheirOrder) {
    global->Tabs().Add(new ProbeTab(kTabMatching, &log));
    global->Tabs().Add(new ProbeTab(kTabLibrary, &log));
    global->Tabs().Add(new ProbeTab(kTabProblems, &log));
    // Emptied after the tabs are made, so the comparison holds nothing but the language calls, one
    // for each tab.
    log.clear();
    ui->LanguageChanged(7);
    EXPECT_EQ(log, (CallLog{"TranslateFilterNames 7", "TranslateFilterNames 7", "TranslateFilterNames 7"}));
}

TEST_F(CommandTest, SetLanguageStoresTheLanguageAndTellsTheTabs) {
    (*translator).SetText(3023, String8("Alle"), kLanguageGerman);
    global->Tabs().Add(new ProbeTab(kTabLibrary, &log));
    SetIntOption(kOptLanguage, 0);
    log.clear();

    // The second argument is the default language, used when the first is 0.
    ui->SetLanguage(kLanguageGerman, kLanguageEnglish);
    EXPECT_EQ(CurrentLanguage(), kLanguageGerman);
    EXPECT_EQ(GetIntOption(kOptLanguage), kLanguageGerman);
    EXPECT_EQ(ui->PreviousLanguage(), kLanguageEnglish);
    EXPECT_EQ(log, CallLog{"TranslateFilterNames 9"});

    log.clear();
    // Asking for the language already in use must not make the tabs translate their filter names
    // again.
    ui->SetLanguage(kLanguageGerman, kLanguageEnglish);  // no change
    EXPECT_TRUE(log.empty());

    ui->SetLanguage(0, kLanguageEnglish);  // back to the default
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    // The option keeps the 0 and not the language it led to, so the choice remains "the default"
    // when it is read again.
    EXPECT_EQ(GetIntOption(kOptLanguage), 0);
    EXPECT_EQ(ui->PreviousLanguage(), kLanguageGerman);
    EXPECT_EQ(log, CallLog{"TranslateFilterNames 7"});
}

TEST_F(CommandTest, ForgettingNodesClearsWhatTheSharedTabsRemember) {
    ProbeTab* library = new ProbeTab(kTabLibrary, &log);
    global->Tabs().Add(library);
    Load(library, "(;GN[g];B[aa];W[bb])");
    GameRecord& record = library->Record();
    Node* root = library->Games().At(0)->Root();
    // Two selections in a row give the record a place to go back to. This is asserted before the
    // call, or the false after it would prove nothing.
    record.SelectNode(root->FirstSon(), true, -1);
    record.SelectNode(root->FirstSon()->FirstSon(), true, -1);
    ASSERT_TRUE(record.CanGoBack());
    ui->SetPendingMoves(1, false, List::InitWithValue(60));

    // The node stays in the loaded tree; only what is remembered is dropped: the way back in the
    // shared tab's record and both lists of pending moves.
    ui->ForgetNode(root->FirstSon()->FirstSon());
    EXPECT_FALSE(record.CanGoBack());
    EXPECT_TRUE(ui->PendingMoves().IsEmpty());
    EXPECT_TRUE(ui->SecondPendingMoves().IsEmpty());
}

TEST_F(CommandTest, PreparingTheLibraryNeedsALibraryTab) {
    EXPECT_FALSE(ui->PrepareLibrary());
    global->Tabs().Add(new ProbeTab(kTabLibrary, &log));
    EXPECT_TRUE(ui->PrepareLibrary());
}

// Knows the name of a single kind and leaves the caller's text alone for any other. Whether it is
// listed does not depend on the kind asked about. The name is kept as a pointer, so it must
// outlive the factory, as the string literals used below do.
class NamingFactory : public PlayerFactory {
public:
    NamingFactory(int kind, const char* name, bool listed) : m_kind(kind), m_name(name), m_listed(listed) {}
    bool GetKindName(int kind, String8& name) override {
        if (kind != m_kind) return false;
        name.AssignText(m_name);
        return true;
    }
    bool IsListedKind(int) override { return m_listed; }

private:
    int m_kind;
    const char* m_name;
    bool m_listed;
};

TEST_F(CommandTest, PlayerFactoriesAreAskedInOrder) {
    // The base class names no kind, parses no name and creates no player, but it counts a kind as
    // listed unless a subclass says otherwise.
    PlayerFactory plain;
    int kind = -1;
    EXPECT_FALSE(plain.ParseKindName(String8("Anything"), kind));
    String8 name;
    EXPECT_FALSE(plain.GetKindName(1, name));
    EXPECT_TRUE(plain.IsListedKind(1));
    EXPECT_EQ(plain.CreatePlayer(nullptr, nullptr, 1, 1, String8("x")), nullptr);

    // The order of adding is the order of asking. A factory that knows nothing comes first, to
    // show that the search goes on past it, and the unlisted 7 stands before the listed one.
    ui->AddPlayerFactory(std::make_unique<PlayerFactory>());
    ui->AddPlayerFactory(std::make_unique<NamingFactory>(7, "Seven", false));
    ui->AddPlayerFactory(std::make_unique<NamingFactory>(7, "Listed Seven", true));
    ui->AddPlayerFactory(std::make_unique<NamingFactory>(13, "Thirteen", true));

    // With false the first factory that knows the kind wins; with true the unlisted one is passed
    // over and the next gives "Listed Seven".
    EXPECT_TRUE(ui->PlayerNameForKind(7, false, name));
    EXPECT_STREQ(name.Text(), "Seven");
    EXPECT_TRUE(ui->PlayerNameForKind(7, true, name));
    EXPECT_STREQ(name.Text(), "Listed Seven");
    EXPECT_FALSE(ui->PlayerNameForKind(2, false, name));
    // Names of kinds 5 to 12 are found inside a player name, whatever their case.
    EXPECT_EQ(ui->PlayerKindForName(String8("my SEVEN bot")), 7);
    // The name matches its factory exactly, but kind 13 lies outside 5 to 12, so the result is 0.
    EXPECT_EQ(ui->PlayerKindForName(String8("Thirteen")), 0);
}

TEST_F(CommandTest, PlatformDefaultsOfThePlainInterface) {
    // The fixture's interface has to go first, because the plain one is to become the default
    // instance.
    ui.reset();
    UserInterface plain(global.get());
    EXPECT_EQ(UserInterface::Default(), &plain);
    // With nobody to ask, the answer is 2, the one that declines or changes nothing in the alert
    // tests above.
    EXPECT_EQ(plain.Ask(nullptr, PendingAlert()), 2);
    EXPECT_FALSE(plain.HasStarted());
    plain.StartUp();
    EXPECT_TRUE(plain.HasStarted());
    plain.SetClipboardText(String8("on the clipboard"));
    // The text passes through the platform hooks in both directions, so it is checked there as
    // well as by reading it back.
    EXPECT_EQ(uiHooks.clipboard, "on the clipboard");
    String8 text;
    EXPECT_TRUE(plain.GetClipboardText(text));
    EXPECT_STREQ(text.Text(), "on the clipboard");
    EXPECT_EQ(plain.GetFrameList(), nullptr);
    // Opening reports false here, and a null callback is accepted.
    EXPECT_FALSE(plain.OpenTabOfType(1, nullptr));
    EXPECT_FALSE(plain.IsPaneVisible(nullptr, 4));
}

}  // namespace
