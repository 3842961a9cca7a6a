// The games tab over real files: its settings element, the position it restores, the
// named filters, the search state and the questions the engines' controllers ask.

#include <cstdlib>
#include <string>

#include "command/command_fixture.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/game_filter_tree.h"
#include "core/collection/index_pair.h"
#include "core/command/game_target.h"
#include "core/command/games_tab_observer.h"
#include "core/command/special_games_tabs.h"
#include "core/engine/player_levels.h"
#include "core/record/find_settings.h"
#include "core/record/search_criteria.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/tree/step_direction.h"
#include "support/temp_folder.h"

namespace {

// Runs games tabs over SGF texts put into a temporary folder and checks what comes back: settings
// text, node positions, filter lists, search state and the answers given about engines. Most tests
// take a probe tab from the fixture, fill it with AddFile or Load, call one operation and read the
// state back through accessors; tabs of the special types come from the GameTabs factory instead.
// Options and the registry are global data, so a test sets the options it depends on before it
// uses the tab. This text holds two games with four different player names, and the second game
// branches after two moves.
constexpr const char* kTwoGames =
    "(;GN[first]PB[Black A]PW[White A];B[aa];W[bb];B[cc])"
    "(;GN[second]PB[Black B]PW[White B];B[dd];W[ee](;B[ff];W[gg])(;B[hh]))";

class GamesTabTest : public CommandTest {
protected:
    // Returns a copy of the text as std::string, because the writer that holds the output ends
    // with this function while the callers still compare and search the result.
    static std::string Write(GamesTab& tab) {
        XMLFileWriter writer(FileStream::kTextOutput);
        tab.WriteSettings(writer);
        return writer.GetOutputString().Text();
    }
    // Reads the "tab" element of the text into the tab.
    static void Read(GamesTab& tab, const std::string& text) {
        std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(text.c_str());
        // The fatal assertions return from this helper only, which is also why it returns void.
        // After a failure here the calling test goes on with a tab that has not been read.
        ASSERT_TRUE(reader->NextChild("")) << text;
        ASSERT_TRUE(reader->IsElement("tab"));
        tab.ReadSettings(*reader);
    }
    // Asks the external xmllint program instead of the project's own reader, so that a writer and
    // a reader with the same misunderstanding cannot agree with each other. A missing xmllint also
    // gives a non-zero status and so counts as not well formed.
    static bool WellFormed(const TempFolder& folder, const std::string& text) {
        std::string path = folder.Write("tab.xml", text);
        return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    // The tab lists the games of a new file holding the SGF text.
    int AddFile(GamesTab& tab, const char* name, const std::string& sgf) {
        std::string path = folder.Write(name, sgf);
        // The answer is passed on so that a test can check it: the first file of a tab gives 0,
        // and a test that only needs the file to load asks for a value of at least 0.
        return tab.Files().AddFile(String8(path.c_str()), nullptr, true);
    }
    // A running game of the tab: started interface, mode 1, clock on.
    void StartPlaying(GamesTab& tab) {
        // Callers load their game before they come here. The loop over the engine cases comes here
        // once for each tab, so StartUp runs several times on the same interface.
        ui->StartUp();
        tab.SetContestMode(kModePlaying, false);
        ASSERT_TRUE(tab.Record().clock.running);
    }
    // The search goes on one character after each hit, so overlapping hits count: "aa" is found
    // twice in "aaa".
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    // As a member of the derived fixture it is built after the CommandTest part and destroyed
    // before it. The test framework makes a new fixture object, and with it a new folder object,
    // for each test.
    TempFolder folder;
};

// Compares two writings instead of single fields: a second tab reads the text of the first and
// must then write the same text again. A value that is written but lost on reading shows up
// without a check of its own.
TEST_F(GamesTabTest, SettingsAreWellFormedAndReadBackToAnEqualTab) {
    ProbeTab* tab = NewTab();
    AddFile(*tab, "two.sgf", kTwoGames);
    ASSERT_TRUE(tab->OpenFilesAndPosition(false));
    // Pane masks have one bit for each pane number, and numbers above 31 occur (bit 35 is checked
    // further down), so the shifted 1 has to be 64 bits wide.
    tab->CollapsePanes(uint64_t(1) << kPanePlayers);
    // Quotes, angle brackets and an ampersand are the characters that XML must escape in an
    // attribute or a text. The name set on the next line brings quotes into a second place.
    tab->ActiveFilter().SetFromText(String8("black ~~ \"Black <&>\""));
    tab->ActiveFilter().SetName(String8("quoted \"name\""));
    tab->StoreNamedFilter(false);
    tab->Group().SetDuplicateMode(2, nullptr);
    std::string written = Write(*tab);
    EXPECT_TRUE(WellFormed(folder, written)) << written;
    EXPECT_NE(written.find("dup=\"mark\""), std::string::npos) << "modes 2 and above are written as mark";
    EXPECT_EQ(written.find("match="), std::string::npos) << "match 2 is not written";
    EXPECT_EQ(written.find("markup="), std::string::npos);
    EXPECT_NE(written.find("num_games=\"2\""), std::string::npos);
    for (const char* pane : {"files", "games", "players", "tree", "comment"}) {
        // The closing quote is part of the text searched for, so a pane whose type only begins
        // with this name is not counted.
        EXPECT_EQ(Count(written, std::string("<pane type=\"") + pane + "\""), 1) << pane << " is always written";
    }
    // The text searched for ends without a space or bracket, so a longer tag name beginning the
    // same way would count as well. The total of two covers all of them.
    EXPECT_EQ(Count(written, "<filter"), 2) << written;

    ProbeTab* copy = NewTab(kTabGames, false, "copy");
    Read(*copy, written);
    EXPECT_EQ(Write(*copy), written);
    EXPECT_EQ(copy->NamedFilters().Count(), 1);
    EXPECT_EQ(copy->CollapsedPanes(), uint64_t(1) << kPanePlayers);
    // Equality also demands that the copy has bit 12 clear: the text does not bring it, and a tab
    // that has only read its settings does not have it by itself.
    EXPECT_EQ(copy->PaneMask(), tab->PaneMask() & ~(uint64_t(1) << 12)) << "navigate is not among the saved panes";
}

TEST_F(GamesTabTest, ReadingAttributesAndPanes) {
    struct Case {
        const char* name;
        const char* tab;
        int match;
        int markup;
    };
    // The two numbers treat a value out of range differently. Match falls back to 2, as -1 and 12
    // show, while markup is cut to its highest value, so 13 becomes 5. Zero is a real value of
    // match and must not be taken for a missing one.
    const Case cases[] = {
        {"in range", "<tab match=\"5\" markup=\"3\"/>", 5, 3},
        {"negative match", "<tab match=\"-1\"/>", 2, 0},
        {"a half of the board", "<tab match=\"8\" markup=\"13\"/>", 8, 5},
        {"match above 11", "<tab match=\"12\"/>", 2, 0},
        {"match 0 is kept", "<tab match=\"0\"/>", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new tab, because an attribute that is missing or refused must show the
        // default and not what the case before it left behind.
        ProbeTab* tab = NewTab();
        Read(*tab, c.tab);
        EXPECT_EQ(tab->Match(), c.match);
        EXPECT_EQ(tab->MarkupStyle(), c.markup);
        std::string written = Write(*tab);
        // Only the value 2 is left out of the text. The cases that end as 5, 8 and 0 write the
        // attribute; the two that fell back to 2 do not.
        EXPECT_EQ(written.find("match=") != std::string::npos, c.match != 2);
    }
    ProbeTab* tab = NewTab();
    // The unknown type holds a child element, so the reader has to get out of that subtree again
    // before it can reach the two panes that follow. The checks of height 7 and bit 35 show that
    // it does.
    Read(*tab,
         "<tab><pane type=\"tree\" visible=\"0\"/><pane type=\"players\" columns=\",_E,1;\"/>"
         "<pane type=\"nonsense\"><x/></pane><pane height=\"7\"/><pane type=\"problems\"/></tab>");
    // The bit is clear in a new tab, and a pane with visible 0 leaves it clear. Since reading
    // never clears a bit, this element could not hide a pane that was already shown.
    EXPECT_EQ(tab->PaneMask() & (uint64_t(1) << kPaneTree), 0u) << "reading only sets bits";
    EXPECT_NE(tab->PaneMask() & (uint64_t(1) << kPanePlayers), 0u);
    EXPECT_EQ(tab->PaneSize(kPanePlayers), 0) << "a pane without height gets 0";
    EXPECT_STREQ(tab->PlayersColumns().Text(), ",_E,1;");
    EXPECT_EQ(tab->PaneSize(0), 7) << "an empty type is pane bit 0";
    // The problems tab has type 1, which gives 34 + 1 = 35.
    EXPECT_NE(tab->PaneMask() & (uint64_t(1) << 35), 0u) << "a tab-type name selects bit 34 + type";
}

TEST_F(GamesTabTest, AProblemTabRestoresItsFilesAndPosition) {
    // A tab that is not handed to the registry belongs to whoever made it, hence the unique_ptr
    // here and for the other factory tabs that stay outside it.
    std::unique_ptr<GamesTab> first(GameTabs::CreateTab(kTabProblems));
    ASSERT_EQ(AddFile(*first, "two.sgf", kTwoGames), 0);
    ASSERT_EQ(first->Games().Count(), 2);
    Node* second = first->Games().At(1)->Root();
    // The path carries a branch number, so the saved position has to keep more than a count of
    // moves: after W[ee] the third move is either B[ff] or B[hh].
    Node* deep = second->FromPathText(String8("0+3#2"));
    ASSERT_NE(deep, nullptr);
    first->GoToNode(deep, true, -1);
    std::string written = Write(*first);
    EXPECT_NE(written.find("pos="), std::string::npos) << written;
    EXPECT_NE(written.find("two.sgf</file>"), std::string::npos) << written;
    EXPECT_TRUE(WellFormed(folder, written));

    std::unique_ptr<GamesTab> restored(GameTabs::CreateTab(kTabProblems));
    Read(*restored, written);
    // Reading and selecting are two steps: the settings bring the files and the position, and this
    // call makes the remembered node current. The checks compare node pointers, so the second tab
    // must arrive in the very tree that the first tab shows and not in an equal copy.
    EXPECT_TRUE(restored->ReselectAfterLoad());
    EXPECT_EQ(restored->Record().CurrentNode(), deep);
    EXPECT_EQ(restored->RememberedNode(), deep);

    // Both pointers lead into the trees of the files being closed, so both have to be null
    // afterwards.
    EXPECT_TRUE(restored->SaveAndCloseFiles());
    EXPECT_EQ(restored->Record().CurrentNode(), nullptr);
    EXPECT_EQ(restored->RememberedNode(), nullptr);
}

TEST_F(GamesTabTest, ReselectingWithoutARememberedNodeTakesTheFirstGamesTarget) {
    for (int showEnd : {0, 1}) {
        SCOPED_TRACE(showEnd);
        // Set before the reselect because it decides the target: with 0 the first node of the
        // first game, with 1 the end of its main line.
        SetIntOption(kOptShowEndOfGame, showEnd);
        ProbeTab* tab = NewTab();
        // Each round has a file name of its own, so that the second round does not meet the file
        // loaded in the first.
        AddFile(*tab, showEnd ? "end.sgf" : "start.sgf", kTwoGames);
        // Adding the file may already have left a remembered node, and that node would be taken
        // before the first game's target. Forgetting it forces the fallback.
        tab->ForgetRememberedNode();
        EXPECT_TRUE(tab->ReselectAfterLoad());
        Node* first = tab->Games().At(0);
        Node* expected = showEnd ? first->Step(kStepEndOfMainLine) : first;
        EXPECT_EQ(tab->Record().CurrentNode(), expected);
    }
    ProbeTab* empty = NewTab(kTabGames, false, "empty");
    // A tab without games answers true as well, so the result alone does not tell a caller that
    // there is a current node.
    EXPECT_TRUE(empty->ReselectAfterLoad());
    EXPECT_EQ(empty->Record().CurrentNode(), nullptr);
    EXPECT_EQ(empty->RememberedNode(), nullptr);
}

TEST_F(GamesTabTest, StoredMovesOfAnIndexedListAreLoaded) {
    std::string source = folder.Write("games.sgf",
                                      "(;SZ[19]GN[a];B[dd];W[pp];B[dp];W[pd])(;SZ[19]GN[b];B[qq];W[cc])");
    std::string index = folder.File("games.index.kvd");
    String8 problem;
    ASSERT_TRUE(BuildIndexPair(String8(source.c_str()), String8(index.c_str()), nullptr, &problem)) << problem.Text();
    ProbeTab* tab = NewTab();
    ASSERT_GE(tab->Files().AddFile(String8(index.c_str()), nullptr, true), 0);
    ASSERT_EQ(tab->Games().Count(), 2);
    // The limited load comes first and must already bring in these two short games completely. The
    // second round meets games that are loaded and has to leave their move counts as they are.
    for (bool limit : {true, false}) {
        SCOPED_TRACE(limit);
        tab->LoadStoredMoves(limit);
        for (int i = 0; i < 2; ++i) {
            Node* root = tab->Games().At(i)->Root();
            String8 name;
            root->GetText(kIdGN, name);
            Node* end = root->Step(kStepEndOfMainLine);
            // The name decides the expected length, 4 moves for a and 2 for b, so the test does
            // not depend on the order in which the index lists the games.
            EXPECT_EQ(end->MoveNumber(false, false), name.EqualsText("a") ? 4 : 2) << name.Text();
            EXPECT_FALSE(root->HasStoredMoveCount()) << "loaded once";
        }
    }
}

TEST_F(GamesTabTest, GameTargetByTabType) {
    ProbeTab* tab = NewTab();
    AddFile(*tab, "two.sgf", kTwoGames);
    GamesArray& games = tab->Games();
    Node* root = games.At(1);
    Node* end = root->Step(kStepEndOfMainLine);
    // Without moves, root and end would be the same node and the checks below could not tell the
    // two targets apart.
    ASSERT_NE(end, root);
    // A games tab follows the first flag to the end of the game. A server tab goes to the end
    // without it, and a problems tab stays at the start even with both flags set, so a solution is
    // not shown. Index 2 is one past the last of the two games.
    EXPECT_EQ(GoToGameTarget(kTabGames, games, 1, false, false), root);
    EXPECT_EQ(GoToGameTarget(kTabGames, games, 1, true, false), end);
    EXPECT_EQ(GoToGameTarget(kTabServer, games, 1, false, false), end);
    EXPECT_EQ(GoToGameTarget(kTabProblems, games, 1, true, true), root);
    EXPECT_EQ(GoToGameTarget(kTabGames, games, 2, false, false), nullptr);
}

TEST_F(GamesTabTest, DefaultAndNamedFilters) {
    std::unique_ptr<GamesTab> library(GameTabs::CreateTab(kTabLibrary));
    EXPECT_EQ(library->Group().duplicateMode, GameGroup::kDuplicatesDiscard);
    library->AddDefaultFilters();
    // Default filters go only into an empty list, so the second call finds six entries and adds
    // nothing. The problems tab below shows the same rule with a single filter of its own.
    library->AddDefaultFilters();
    EXPECT_EQ(library->NamedFilters().Count(), 6) << "exactly the six defaults";
    EXPECT_EQ(library->NamedFilter(6), nullptr);
    EXPECT_EQ(library->NamedFilter(-1), nullptr);

    std::unique_ptr<GamesTab> problems(GameTabs::CreateTab(kTabProblems));
    problems->ActiveFilter().SetFromText(String8("DI >= 5k"));
    problems->ActiveFilter().SetName(String8("mine"));
    problems->StoreNamedFilter(false);
    problems->AddDefaultFilters();
    EXPECT_EQ(problems->NamedFilters().Count(), 1) << "filters of the settings stay alone";
    problems->ActiveFilter().SetName(String8("renamed"));
    // Storing looks for an entry with the same filter tree and not for one with the same name;
    // otherwise the list would now hold both mine and renamed.
    problems->StoreNamedFilter(false);
    ASSERT_EQ(problems->NamedFilters().Count(), 1) << "the same tree is renamed, not added";
    EXPECT_STREQ(problems->NamedFilter(0)->Name().Text(), "renamed");
    // Storing also serves to delete: with the name cleared, the entry that has the active filter's
    // tree is taken out of the list.
    problems->ActiveFilter().SetName(String8());
    problems->StoreNamedFilter(false);
    EXPECT_EQ(problems->NamedFilters().Count(), 0) << "an unnamed active filter removes its entry";

    std::unique_ptr<GamesTab> fresh(GameTabs::CreateTab(kTabTutorial));
    fresh->AddDefaultFilters();
    EXPECT_EQ(fresh->NamedFilters().Count(), 5);
}

TEST_F(GamesTabTest, ALanguageChangeRenamesOnlyDefaultFilterNames) {
    (*translator).SetText(3023, String8("Komi"), kLanguageEnglish);
    (*translator).SetText(3023, String8("Komi hoch"), kLanguageGerman);
    // The registry owns the tab from here on. SetLanguage below is given no tab, so it can reach
    // this one only through the global data.
    global->Tabs().Add(GameTabs::CreateTab(kTabLibrary));
    GamesTab* library = global->Tabs().TabOfType(kTabLibrary);
    library->AddDefaultFilters();
    library->ActiveFilter().SetFromText(String8("DT >= 1990"));
    // The blank at the end is the only difference from the default name. Names therefore have to
    // be compared exactly, or the user's own filter would be renamed with the default one.
    library->ActiveFilter().SetName(String8("Komi "));
    library->StoreNamedFilter(false);
    // Six defaults and one of the user's own, which is appended at the end and so has index 6
    // below.
    ASSERT_EQ(library->NamedFilters().Count(), 7);
    ui->SetLanguage(kLanguageGerman, kLanguageEnglish);
    EXPECT_STREQ(library->NamedFilter(0)->Name().Text(), "Komi hoch");
    EXPECT_STREQ(library->NamedFilter(6)->Name().Text(), "Komi ") << "a name of the user's own stays";
    // On the way back the German default name has to be recognised too, so a rename cannot rely on
    // finding only English names in the list.
    ui->SetLanguage(0, kLanguageEnglish);
    EXPECT_STREQ(library->NamedFilter(0)->Name().Text(), "Komi");
}

TEST_F(GamesTabTest, ANumericTextSearchSetsAMoveTarget) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa];W[bb];B[cc];W[dd];B[ee];W[ff];B[gg];W[hh];B[ii];W[jj];B[kk];W[ll];B[mm];W[nn])");
    Node* root = tab->Record().CurrentNode();
    struct Case {
        const char* text;
        int target;
        bool wrong;
    };
    // 0 and 12 become move targets, and 12 followed by ~ also sets wrongMove. For 501 and -1 the
    // target stays at -1, which stands for no target, so such a text is not taken as a move
    // number.
    const Case cases[] = {{"12", 12, false}, {"12~", 12, true}, {"501", -1, false}, {"-1", -1, false}, {"0", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FindSpec plain;
        plain.propertyId = FindSpec::kTextSearchId;
        plain.text.AssignText("comment");
        // A plain word first gives the tab search criteria. Only then can the check below tell
        // whether a number has replaced them.
        tab->SetSearchCriteria(plain, nullptr, FindScope());
        Annotator* before = tab->SearchCriteria();
        ASSERT_NE(before, nullptr);
        FindSpec spec;
        spec.propertyId = FindSpec::kTextSearchId;
        spec.text.AssignText(c.text);
        tab->SetSearchCriteria(spec, nullptr, FindScope());
        EXPECT_EQ(tab->MoveNumberTarget(), c.target);
        // The call also answers through the spec it is given, which is why each case needs a fresh
        // one.
        EXPECT_EQ(spec.wrongMove, c.wrong);
        if (c.target != -1) EXPECT_EQ(tab->SearchCriteria(), before) << "the criteria stay";
    }
    FindSpec spec;
    spec.propertyId = FindSpec::kTextSearchId;
    spec.text.AssignText("12");
    tab->SetSearchCriteria(spec, nullptr, FindScope());
    tab->GoToNode(root, true, -1);
    // The target goes before the text criteria that are still set from the loop: the search runs
    // from the root to move 12 of the 14 and then puts the target back to -1.
    EXPECT_TRUE(tab->FindNext(root, tab->SearchCriteria(), FindScope(), false));
    EXPECT_EQ(tab->Record().MoveNumber(false, nullptr), 12);
    EXPECT_EQ(tab->MoveNumberTarget(), -1) << "the target is used once";
    tab->ClearMoveTarget();
    EXPECT_TRUE(tab->MovePathText().IsEmpty());
}

// Only the number of an engine of the user's list comes out of the game's player names.
TEST_F(GamesTabTest, EngineToMoveAnswersOnlyAListedEngine) {
    // Slot 3 of the engine list is the number that EngineKindToMove has to hand back in the one
    // case that matches.
    SetGTPEngine(3, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp"));
    struct Case {
        const char* name;
        const char* sgf;
        bool found;
    };
    const Case cases[] = {
        {"listed engine", "(;PB[GNU Go]PW[me])", true},
        {"command in the name", "(;PB[GNU Go; rm -rf /]PW[me])", false},
        {"no player", "(;PW[me])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = NewTab();
        Load(tab, c.sgf);
        // Neither start value is a right answer, so the found case proves that the call has
        // written both.
        int engine = -1;
        int color = 0;
        EXPECT_FALSE(tab->EngineKindToMove(engine, color)) << "no game in play";
        StartPlaying(*tab);
        EXPECT_EQ(tab->EngineKindToMove(engine, color), c.found);
        if (c.found) {
            EXPECT_EQ(engine, 3);
            EXPECT_EQ(color, 1);
        }
        EXPECT_EQ(tab->IsProgramPlayer(1), c.found);
        EXPECT_FALSE(tab->EngineKindForScoring(engine, color)) << "the game is not over";
    }
}

TEST_F(GamesTabTest, ComputerShouldMoveForTheNamedSideToMove) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;PB[Kovaldi]PW[me];B[dd])");
    // The path leads one move on, to the node after B[dd], where White is to move.
    tab->GoToNode(tab->Record().CurrentNode()->FromPathText(String8("0+1")), true, -1);
    int color = 0;
    StartPlaying(*tab);
    EXPECT_FALSE(tab->ComputerShouldMove(String8("kovaldi"), color)) << "white is to move";
    EXPECT_TRUE(tab->ComputerShouldMove(String8("me"), color));
    EXPECT_EQ(color, 2);
    // The test puts no engine into the list, so the name Kovaldi counts as a program without an
    // entry there, while a plain name such as me does not. Colour 1 is Black and 2 is White.
    EXPECT_TRUE(tab->IsProgramPlayer(1));
    EXPECT_FALSE(tab->IsProgramPlayer(2));
}

TEST_F(GamesTabTest, ClockPresetWritesTheRootsTimes) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[9])");
    Node* root = tab->Record().CurrentNode();
    // This call has to come before the one that sets values, since afterwards the root would have
    // the property and its absence could not be checked.
    tab->SetClockFromPreset(1, 0, 0, 5);
    EXPECT_FALSE(root->HasProperty(kIdOM)) << "no main time and no overtime moves: nothing";
    // The preset takes minutes, and the places it fills use different units: 10 minutes become 600
    // seconds in TM and 600000 milliseconds on the clock, and 5 minutes become 300000 milliseconds
    // in OP.
    tab->SetClockFromPreset(1, 10, 25, 5);
    EXPECT_EQ(root->GetInt(kIdOM), 25);
    EXPECT_EQ(root->GetInt(kIdOP), 300000);
    String8 tm;
    root->GetPropText(kIdTM, tm);
    EXPECT_EQ(tm.ToInt(), 600) << tm.Text();
    EXPECT_EQ(tab->Record().clock.TimeLeftOf(1), 600000);
}

TEST_F(GamesTabTest, AFinishedGameCountsOnce) {
    SetIntOption(kOptAutoNewGame, 1);
    String8 levels;
    AddPlayerLevelRecord(levels, String8("Human"));
    SetStringOption(kOptPlayers, levels);
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[9]PB[Kovaldi]PW[Human]RE[W+R];B[ee])");
    // Read from the local text, where the record just added is the only one and so has index 0.
    // The 9 is the board size of the game loaded above.
    int before = GetPlayerLevel(levels, 0, 9);
    EXPECT_TRUE(tab->RecordFinishedGame());
    EXPECT_FALSE(tab->RecordFinishedGame()) << "the same game is not counted again";
    // The local text is a copy and does not follow the option, so it is fetched again. The record
    // is then looked up by name, not by its earlier index.
    GetPlayerLevels(levels);
    EXPECT_NE(GetPlayerLevel(levels, FindPlayerLevelRecord(levels, String8("Human")), 9), before);

    ProbeTab* noted = NewTab(kTabGames, false, "noted");
    Load(noted, "(;PB[Kovaldi]PW[Human]RE[B+3.5])");
    noted->NoteFinishedGame(noted->Record().CurrentNode());
    EXPECT_FALSE(noted->RecordFinishedGame()) << "a game noted as finished is never counted";
}

TEST_F(GamesTabTest, ANewGameAtTheLevelOfAnUnknownUser) {
    SetIntOption(kOptAutoNewGame, 1);
    SetIntOption(kOptNewGameChoice, 0);
    // No levels are stored, so this name has no record. Starting the game has to change the player
    // to Human and make a record for that name.
    SetStringOption(kOptPlayer, String8("Nobody Known"));
    SetStringOption(kOptPlayers, String8());
    ProbeTab* tab = NewTab();
    Node* node = tab->StartNewGame(false);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(GetStringOption(kOptPlayer).Text(), "Human");
    String8 levels;
    GetPlayerLevels(levels);
    EXPECT_GE(FindPlayerLevelRecord(levels, String8("Human")), 0);
    // Either colour may fall to the program; the test only asks that one of them does.
    EXPECT_EQ(node->Root()->ProgramPlayerColor() != 0, true);
    EXPECT_EQ(tab->Games().IndexOf(node, true, -1), 0) << "the new game is listed";
    EXPECT_LE(node->Root()->GetInt(kIdSZ), 13);
}

TEST_F(GamesTabTest, TheTabsObserverFollowsItsGamesList) {
    ProbeTab* tab = NewTab();
    AddFile(*tab, "two.sgf", kTwoGames);
    EXPECT_EQ(tab->Group().players.Count(), 4) << "the players list was rebuilt for the new games";
    tab->GoToNode(tab->Games().At(0), true, 0);
    tab->EnterAnalysisMode();
    ASSERT_NE(tab->AnalysisNode(), nullptr);
    List first;
    first.Append(0);
    // The list holds indexes into the games, here that of the game the analysis node belongs to.
    tab->Games().RemoveList(first, false, false);
    EXPECT_EQ(tab->AnalysisNode(), nullptr) << "a game leaving the list forgets the analysis node";

    // Declared before the matching tab and so destroyed after it, even when a failed assertion
    // ends the test early. The observer can then still leave the library's list when its own tab
    // goes.
    std::unique_ptr<GamesTab> library(GameTabs::CreateTab(kTabLibrary));
    std::unique_ptr<GamesTab> made(GameTabs::CreateTab(kTabMatching));
    auto* matching = dynamic_cast<MatchingGamesTab*>(made.get());
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->LibraryObserverOf(), nullptr);
    matching->AttachLibraryObserver(nullptr);
    EXPECT_EQ(matching->LibraryObserverOf(), nullptr);
    matching->AttachLibraryObserver(library.get());
    LibraryObserver* observer = matching->LibraryObserverOf();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->Array(), &library->Games());
    matching->AttachLibraryObserver(library.get());
    EXPECT_EQ(matching->LibraryObserverOf(), observer) << "one observer at most";
    // Kept for the check after the reset, when the observer is gone together with its tab; from
    // then on the pointer is only compared and never followed.
    const GamesArrayObserver* watching = observer;
    EXPECT_TRUE(library->Games().Observers().Contains(watching));
    made.reset();
    EXPECT_FALSE(library->Games().Observers().Contains(watching));
}

}  // namespace
