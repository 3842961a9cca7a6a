// Settings, help and language commands built by id: the values their rows give, what
// performing them stores, their check marks, enable tests and menu titles.
#include <algorithm>
#include <memory>
#include <string>

#include "command/command_fixture.h"
#include "core/command/command_factory.h"
#include "core/command/help_commands.h"
#include "core/command/new_game_settings_commands.h"
#include "core/command/settings_commands.h"
#include "core/settings/language.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"

namespace {

// Fixture for commands looked up by id. The helpers pass no tab unless Perform is given one, so
// these commands act on the global options rather than on a loaded game.
class SettingsCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The builders have to be installed before the first id is used, since the helpers below
        // name a command by its number and never construct it themselves.
        InstallCommandBuilders();
    }
    bool Perform(int id, GamesTab* tab = nullptr) { return ui->PerformCommandId(id, tab, false); }
    // One query gives both answers: the return value is the enable state, and the check mark goes
    // through the optional pointer.
    bool Enabled(int id, bool* checked = nullptr) { return ui->IsCommandIdEnabled(id, nullptr, false, checked); }
    // Starts from false and ignores the enable answer, so an item that reports no check mark
    // counts as unchecked.
    bool Checked(int id) {
        bool checked = false;
        Enabled(id, &checked);
        return checked;
    }
    // A missing title is a non-fatal failure that prints the id; the caller still gets whatever
    // text was filled in, and its own comparison runs too.
    std::string Title(int id) {
        String8 text;
        EXPECT_TRUE(ui->CommandTextForId(id, nullptr, text)) << id;
        return text.Text();
    }
    // Expected titles come from the same text table by number, so the tests do not depend on the
    // wording of one language.
    static std::string Text(int id) { return GetLangText(id).Text(); }
};

// Walks the font size through its step rule: one point below 24, two from 24 on, kept within 12 to
// 36. Both ids of each direction appear, 315 and 4434 for larger, 316 and 4435 for smaller.
TEST_F(SettingsCommandsTest, BookFontSizeStepsAndLimits) {
    struct Case {
        const char* name;
        int id;
        int before;
        bool enabled;
        int after;  // when performed
    };
    // The row from 35 shows the upper limit at work: 35 + 2 would be 37, and 36 is stored. The
    // rows at 12 and 36 start on a limit, so the command is disabled and the size stays.
    const Case cases[] = {
        {"larger below 24 adds 1", 315, 23, true, 24},
        {"larger from 24 adds 2", 4434, 24, true, 26},
        {"smaller from 13", 316, 13, true, 12},
        {"smaller at 12 is disabled", 4435, 12, false, 12},
        {"larger at 36 is disabled", 315, 36, false, 36},
        {"larger at 35 stops at 36", 315, 35, true, 36},
        {"the menu item never", 321, 20, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size must be stored before the enable query, because that answer depends on the
        // current value.
        SetIntOption(kOptBookFontSize, c.before);
        EXPECT_EQ(Enabled(c.id), c.enabled);
        // Perform answers the same as the enable test, so a disabled step is refused and the
        // stored size below stays as it was.
        EXPECT_EQ(Perform(c.id), c.enabled);
        EXPECT_EQ(GetIntOption(kOptBookFontSize), c.after);
    }
}

// Two options work together here: one says whether coordinates are shown, the other which system
// is used. Ids 323 and 4146 flip the first; ids such as 3964 choose the second.
TEST_F(SettingsCommandsTest, CoordinatesSwitchAndChooseTheSystem) {
    SetIntOption(kOptShowCoordSystem, 1);
    SetIntOption(kOptBoardCoordType, 3);
    // False here does not mean that nothing happened: the next line finds the option flipped from
    // 1 to 0.
    EXPECT_FALSE(Perform(323)) << "the switch answers false";
    EXPECT_EQ(GetIntOption(kOptShowCoordSystem), 0);
    EXPECT_FALSE(Checked(4146));
    EXPECT_FALSE(Perform(4146));
    EXPECT_EQ(GetIntOption(kOptShowCoordSystem), 1);
    EXPECT_TRUE(Checked(323));
    EXPECT_TRUE(Perform(3964));
    // Choosing 3964 stores type 4 in place of 3. The check marks follow the stored type, so 3964
    // is marked and 3953 is not.
    EXPECT_EQ(GetIntOption(kOptBoardCoordType), 4);
    EXPECT_TRUE(Checked(3964));
    EXPECT_FALSE(Checked(3953));
    // Type 0 switches them off and keeps the system.
    BoardCoordTypeCmd off(nullptr, 0x48, 0);
    EXPECT_TRUE(ui->Perform(&off));
    EXPECT_EQ(GetIntOption(kOptShowCoordSystem), 0);
    EXPECT_EQ(GetIntOption(kOptBoardCoordType), 4);

    struct Case {
        int id;
        std::string title;
    };
    // The titles are read while coordinates are off. The bytes E2 80 A6 are the UTF-8 ellipsis,
    // and three of the systems share Text(3566) followed by their own number.
    const Case titles[] = {
        {3951, "A1 \xE2\x80\xA6 T19"}, {3952, Text(3566) + " 1"}, {3953, "SGF"},
        {3964, Text(3566) + " 2"},     {3965, Text(3566) + " 3"}, {323, Text(324)},
    };
    for (const Case& c : titles) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Title(c.id), c.title);
    }
    // Type 4 survived being switched off, so once coordinates are shown again the switch carries
    // the title of 3964, which ends in 2.
    SetIntOption(kOptShowCoordSystem, 1);
    EXPECT_EQ(Title(4146), Text(3566) + " 2") << "the switch shows the system in use";
}

// Command 34 swaps different things depending on kOptNewGameChoice: with 0 it swaps the colour,
// with 1 it swaps the two player names.
TEST_F(SettingsCommandsTest, NewGameSettings) {
    struct Swap {
        const char* name;
        int color;
        int after;
    };
    SetIntOption(kOptNewGameChoice, 0);
    // Colours 1 and 2 change places. The third row matters because a plain 3 - colour would turn 3
    // into 0, while the command has to leave it alone and still answer true.
    for (const Swap& c : {Swap{"white becomes black", 2, 1}, Swap{"black becomes white", 1, 2},
                          Swap{"3 stays", 3, 3}}) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptNewGameColor, c.color);
        EXPECT_TRUE(Perform(34));
        EXPECT_EQ(GetIntOption(kOptNewGameColor), c.after);
    }
    SetIntOption(kOptNewGameChoice, 1);
    SetStringOption(kOptBlackPlayer, String8("Kim"));
    SetStringOption(kOptWhitePlayer, String8("Lee"));
    // A colour of 2 would become 1 under the other choice, so finding 2 afterwards shows that only
    // the names were exchanged.
    SetIntOption(kOptNewGameColor, 2);
    EXPECT_TRUE(Perform(34));
    EXPECT_STREQ(GetStringOption(kOptBlackPlayer).Text(), "Lee");
    EXPECT_STREQ(GetStringOption(kOptWhitePlayer).Text(), "Kim");
    EXPECT_EQ(GetIntOption(kOptNewGameColor), 2) << "names chosen: the colour stays";

    // The menu items stand for the menus: they change nothing.
    SetIntOption(kOptBoardSize, 13);
    EXPECT_FALSE(Perform(39));
    // The title is built from the stored board size, so 13 gives "13 x 13" although performing the
    // item did nothing.
    EXPECT_EQ(Title(39), "13 x 13");
    EXPECT_FALSE(Perform(40));
    EXPECT_FALSE(Perform(3405));
    SetStringOption(kOptEvent, String8("Honinbo"));
    EXPECT_FALSE(Perform(3387)) << "the menu keeps the stored event";
    EXPECT_STREQ(GetStringOption(kOptEvent).Text(), "Honinbo");
    EXPECT_EQ(Title(3387), "Honinbo");
}

// The title of item 40 depends on handicap and komi together, and for an even game also on whether
// the komi equals the usual one.
TEST_F(SettingsCommandsTest, HandicapTitles) {
    // Sets the usual komi the rows are measured against: 6.5 matches it, while 0.5 and 0 do not.
    SetRealOption(kOptEvenGameKomi, 1, 6.5);
    struct Case {
        const char* name;
        int handicap;
        double komi;
        std::string title;
    };
    // The texts hold '^' where a number belongs. They are filled with the values used in the rows
    // below, komi 0.5 and 4 stones.
    String8 komiText = GetLangText(41);
    komiText.ReplaceCharWithReal('^', 0.5);
    String8 stones = GetLangText(42);
    stones.ReplaceCharWithInt('^', 4);
    // The bytes C2 BD are the UTF-8 sign for one half, so 6.5 is shown as 6½. An even game without
    // komi has an empty title, and the rows with stones do not mention their komi.
    const Case cases[] = {
        {"even, the usual komi", 0, 6.5, Text(43) + " (6\xC2\xBD)"},
        {"even, another komi", 0, 0.5, komiText.Text()},
        {"even, no komi", 0, 0, ""},
        {"one stone", 1, 0.5, Text(44)},
        {"four stones", 4, 0.5, stones.Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptHandicap, c.handicap);
        SetRealOption(kOptKomi, 2, c.komi);
        EXPECT_EQ(Title(40), c.title);
    }
    // A chosen handicap stores both values.
    NewGameHandicapCmd two(nullptr, 0x08, 2, 0.5);
    EXPECT_TRUE(ui->Perform(&two));
    EXPECT_EQ(GetIntOption(kOptHandicap), 2);
    EXPECT_DOUBLE_EQ(GetRealOption(kOptKomi), 0.5);
}

// The book choices store a value, and their check marks compare against it, so performing one
// choice also unmarks the others of its group.
TEST_F(SettingsCommandsTest, BookLanguagesColumnsAndFaces) {
    EXPECT_TRUE(Perform(483));
    EXPECT_STREQ(GetStringOption(kOptBookLanguages).Text(), "en_de");
    EXPECT_TRUE(Checked(483));
    EXPECT_FALSE(Checked(480));
    EXPECT_TRUE(Perform(484));
    EXPECT_STREQ(GetStringOption(kOptBookLanguages).Text(), "en_ja");
    EXPECT_TRUE(Checked(484));

    EXPECT_TRUE(Perform(322));
    EXPECT_EQ(GetIntOption(kOptBookNumColumns), 3);
    EXPECT_TRUE(Checked(322));
    EXPECT_FALSE(Checked(318));

    EXPECT_FALSE(Perform(380)) << "the menu of faces";
    EXPECT_TRUE(Perform(381));
    // The face is stored under the very text that serves as the item's title, which is why the
    // menu item 380 can show it afterwards.
    EXPECT_EQ(GetStringOption(kOptBookFontFace).Text(), Text(381));
    EXPECT_TRUE(Checked(381));
    EXPECT_EQ(Title(380), Text(381));
    // Built directly because the name is read from the command object; the unique_ptr releases it
    // at the end of the test.
    std::unique_ptr<Command> face = CreateCommand(381, nullptr, false);
    String8 name;
    face->GetName(name);
    // The name carries the face as well as the class, so commands for two different faces can be
    // told apart.
    EXPECT_EQ(std::string(name.Text()), "BookFontFaceCmd_" + Text(381));
}

// The two quality items are tried in opposite directions: stone quality goes from 0 to 1 and ends
// checked, board quality starts at 1 and ends unchecked.
TEST_F(SettingsCommandsTest, QualityEncodingAndSplit) {
    SetIntOption(kOptStoneQuality, 0);
    EXPECT_TRUE(Perform(4991));
    EXPECT_EQ(GetIntOption(kOptStoneQuality), 1);
    EXPECT_TRUE(Checked(4991));
    SetIntOption(kOptBoardQuality, 1);
    EXPECT_TRUE(Perform(4992));
    EXPECT_FALSE(Checked(4992));

    // The current value is read rather than assumed, so the test does not depend on the default.
    const int split = GetIntOption(kOptDiagramSplitMoves);
    EXPECT_FALSE(Perform(4894));
    EXPECT_EQ(GetIntOption(kOptDiagramSplitMoves), split);
    // With 0 moves stored the title is the fixed Text(4208) instead of one made from a number.
    SetIntOption(kOptDiagramSplitMoves, 0);
    EXPECT_EQ(Title(4894), Text(4208));

    EXPECT_FALSE(Perform(325)) << "the menu of encodings";
    // The menu item carries no encoding, so the command is built by hand with the value it should
    // store. Its check mark then compares that value with the option.
    DefaultEncodingCmd chosen(nullptr, 0x48, 0x08000100);
    EXPECT_TRUE(ui->Perform(&chosen));
    EXPECT_EQ(GetIntOption(kOptDefaultEncoding), 0x08000100);
    EXPECT_TRUE(chosen.IsChecked());
    EXPECT_FALSE(Checked(367)) << "the menu item is no encoding of its own";
    String8 label;
    chosen.GetText(false, label);
    // Only the ": " separator is required, which leaves the wording on both sides free.
    EXPECT_NE(std::string(label.Text()).find(": "), std::string::npos) << label.Text();
}

TEST_F(SettingsCommandsTest, HelpLinksAndItemsOfTheWindows) {
    // Empties the call log so that calls[0] below is the first link opened and the counts start
    // from here.
    ui->Clear();
    EXPECT_TRUE(Perform(4601));
    EXPECT_TRUE(Perform(4204));
    // This has to be an ASSERT: the next line reads calls[0], which would be out of range on an
    // empty log.
    ASSERT_EQ(ui->CountOf("OpenURL"), 2);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the address is left open.
    EXPECT_EQ(ui->calls[0].rfind("OpenURL(https://", 0), 0u) << ui->calls[0];
    EXPECT_TRUE(Perform(99));
    EXPECT_EQ(ui->CountOf("ShowHelp"), 1);
    EXPECT_TRUE(Perform(98));
    EXPECT_NE(std::find(ui->calls.begin(), ui->calls.end(), "OpenTabOfType(6)"), ui->calls.end());
    // Nothing stands behind these items here: they are disabled.
    for (int id : {17, 18, 304, 3208, 356}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // The preference panes are the application's: enabled, nothing done in the core.
    for (int id : {368, 369, 370}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id));
        EXPECT_FALSE(Perform(id));
    }
    // Alerts are collected once at the end, so this covers every item performed above, including
    // the panes that answered false.
    EXPECT_TRUE(TakeAlerts().empty()) << "no item says it is not supported";
}

// The title of 4823 follows the stored choice of names. Five of the values have a text of their
// own, while 7 is shown by a language name.
TEST_F(SettingsCommandsTest, LanguageTitles) {
    struct Case {
        int names;
        std::string title;
    };
    String8 english;
    GetLanguageName(9, english);
    for (const Case& c : {Case{0, Text(33)}, Case{4, Text(3502)}, Case{17, Text(3814)}, Case{18, Text(3815)},
                          Case{23, Text(3503)}, Case{7, english.Text()}}) {
        SCOPED_TRACE(c.names);
        SetIntOption(kOptLanguageNames, c.names);
        EXPECT_EQ(Title(4823), c.title);
    }
    // With language 0 stored, the command built without a language shows Text(30), and performing
    // it answers false, as the menu items above do.
    SetIntOption(kOptLanguage, 0);
    SetLanguageCmd language(nullptr, 0x08);
    String8 title;
    language.GetText(true, title);
    EXPECT_EQ(std::string(title.Text()), Text(30));
    EXPECT_FALSE(language.Perform());
}

TEST_F(SettingsCommandsTest, OptionsCmdSavesAndShowsThePlainPosition) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;B[aa])");
    // Display mode and marks both start away from the values expected later, so finding 0 for each
    // proves that the command changed them.
    tab->Record().SetDisplayMode(3);
    SetIntOption(kOptShowMarks, 1);
    EXPECT_TRUE(Perform(4810, tab)) << "a toggle ends with an OptionsCmd";
    EXPECT_EQ(tab->Record().DisplayMode(), 0);
    // Settings are saved as text under the option's name, hence the string "0" and not a number.
    EXPECT_EQ(system.settings["ShowMarks"], "0") << "saved";
    // The board size is an integer option, so the text "9" has to arrive as the number 9, while
    // the title below still shows the text.
    SetOptionTextCmd text(nullptr, 0x08, kOptBoardSize, String8("9"));
    EXPECT_TRUE(ui->Perform(&text));
    EXPECT_EQ(GetIntOption(kOptBoardSize), 9);
    String8 shown;
    text.GetText(true, shown);
    EXPECT_STREQ(shown.Text(), "9");
    text.GetName(shown);
    EXPECT_STREQ(shown.Text(), "SetOptionTextCmd_217");
}

}  // namespace
