// The command-id table, the factory and its builders, command ids performed and asked
// through the user interface, and the lookups by command id.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "command/command_fixture.h"
#include "core/command/command_id_lookup.h"
#include "core/record/game_record.h"
#include "core/settings/text_lookup.h"
#include "support/main_menu_lists.h"

namespace {

// ----- The table against its written form (tests/data/command_id_table.txt) -----

struct WrittenRow {
    // A line of the file that lists several ids gives several rows, each with its own copy of the
    // class and flags.
    int id;
    // Without the "<N>" that the file writes after some classes, so that it can be compared with
    // CommandClassName.
    std::string cls;
    int flags;
    std::vector<CommandArg> args;
};

// Strips spaces but no tabs or other white space. A text of nothing but spaces gives an empty one.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Splits at the commas outside brackets; "else B" belongs to the value before it.
std::vector<std::string> SplitValues(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    // Counts open brackets. A comma splits when the count is 0, so one inside brackets stays part
    // of its value.
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last value has no comma after it and is added here. An empty rest adds nothing, so an
    // empty text gives an empty list.
    if (!Trim(current).empty()) parts.push_back(Trim(current));
    std::vector<std::string> merged;
    for (const std::string& part : parts) {
        // Repairs a split made above: "20 with alternative markup, else 10" was cut at its comma,
        // and the part that begins with "else " goes back to the value before it.
        if (part.rfind("else ", 0) == 0 && !merged.empty()) {
            merged.back() += ", " + part;
        } else {
            merged.push_back(part);
        }
    }
    return merged;
}

// Turns one written value into arguments: number patterns first, then fixed phrases, and last a
// list of languages. It appends one argument, or four for "flags". The result goes through a
// reference because ASSERT_EQ needs a function that returns void.
void ParseValue(const std::string& word, std::vector<CommandArg>& args) {
    // The numbers are bit positions in a language mask, not values on their own.
    static const std::map<std::string, int> kLanguages = {
        {"English", 9}, {"German", 7}, {"Japanese", 17}, {"French", 12}, {"Spanish", 10}};
    static const std::map<std::string, CommandArgKind> kWords = {
        {"context point", CommandArgKind::kContextPoint},
        {"empty text", CommandArgKind::kEmptyText},
        {"colour to play (1)", CommandArgKind::kColorToPlay},
        {"opponent of the colour to play (1)", CommandArgKind::kOpponentToPlay},
        {"current node", CommandArgKind::kCurrentNode},
        {"tab's area mode (12)", CommandArgKind::kAreaMode},
        {"tab's marker mode (5)", CommandArgKind::kMarkerMode},
        {"not IsChecked", CommandArgKind::kNotChecked},
        {"web address", CommandArgKind::kWebAddress},
        {"default new-game settings", CommandArgKind::kNewGameSettings},
        {"0 (2 when alternate)", CommandArgKind::kAlternateTwo},
        {"true when the tab's type is 5", CommandArgKind::kTabTypeIs5},
    };
    // A whole-word match of a pattern with integer fields.
    auto matches = [&word](const char* pattern, int* a, int* b = nullptr, int* c = nullptr, int* d = nullptr) {
        // %n stores how many characters were read, but just when the pattern has matched up to its
        // end. Otherwise used stays -1, which never equals the length of the word.
        int used = -1;
        std::string format = std::string(pattern) + "%n";
        // The pointers given decide the number of fields: one, two or four. Three are not provided
        // for.
        int fields = b == nullptr ? std::sscanf(word.c_str(), format.c_str(), a, &used)
                     : c == nullptr ? std::sscanf(word.c_str(), format.c_str(), a, b, &used)
                                    : std::sscanf(word.c_str(), format.c_str(), a, b, c, d, &used);
        // The length check rejects partial matches. "20 with alternative markup, else 10" does
        // match "%d", but with used at 2, so it falls through to its own pattern further down.
        return fields > 0 && used == int(word.size());
    };
    int a = 0, b = 0, c = 0, d = 0;
    if (matches("%d", &a) || matches("N %d", &a)) {
        args.push_back({CommandArgKind::kInt, a, 0});
    } else if (matches("option %d", &a)) {
        args.push_back({CommandArgKind::kIntOption, a, 0});
    } else if (matches("to end = option %d on", &a)) {
        args.push_back({CommandArgKind::kOptionOn, a, 0});
    } else if (matches("text %d", &a)) {
        args.push_back({CommandArgKind::kText, a, 0});
    } else if (matches("flags %d %d %d %d", &a, &b, &c, &d)) {
        // One written value stands for four plain integers, and the argument count of the row
        // includes all four.
        for (int value : {a, b, c, d}) args.push_back({CommandArgKind::kInt, value, 0});
    } else if (matches("%d with alternative markup, else %d", &a, &b)) {
        // The first number goes to value and the second to other, the one field pair that uses
        // both.
        args.push_back({CommandArgKind::kAlternateMarkup, a, b});
    } else if (kWords.count(word) != 0) {
        args.push_back({kWords.at(word), 0, 0});
    } else {
        // Whatever is left has to be language names: "English and German" gives (1 << 9) | (1 <<
        // 7) = 640.
        int mask = 0;
        std::stringstream names(word);
        std::string name;
        while (names >> name) {
            if (name == "and") continue;
            // An unknown word ends this function before an argument is added, so the text in the
            // message is the value to look up in the file.
            ASSERT_EQ(kLanguages.count(name), 1u) << "unknown value: " << word;
            mask |= 1 << kLanguages.at(name);
        }
        args.push_back({CommandArgKind::kInt, mask, 0});
    }
}

// Reads lines of the form "Class | hex flags | id (values); id (values)", skipping empty lines and
// those that start with #. The folder is taken from KV_TEST_DATA, which has to be set.
std::vector<WrittenRow> ReadWrittenTable() {
    std::vector<WrittenRow> rows;
    std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/command_id_table.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t bar1 = line.find(" | ");
        // The separator is three characters long, so the search goes on just behind it.
        size_t bar2 = line.find(" | ", bar1 + 3);
        std::string cls = line.substr(0, bar1);
        if (cls.size() > 3 && cls.compare(cls.size() - 3, 3, "<N>") == 0) cls.resize(cls.size() - 3);
        int flags = std::stoi(line.substr(bar1 + 3, bar2 - bar1 - 3), nullptr, 16);
        // The added semicolon closes the last entry, so the loop needs no special case for it. A
        // line must not end with a semicolon of its own, because std::stoi throws on an empty
        // entry.
        std::string entries = line.substr(bar2 + 3) + ";";
        size_t start = 0;
        for (size_t end; (end = entries.find(';', start)) != std::string::npos; start = end + 1) {
            std::string entry = Trim(entries.substr(start, end - start));
            // std::stoi stops at the first character that is not a digit, so "4087 (16)" gives
            // 4087.
            WrittenRow row{std::stoi(entry), cls, flags, {}};
            size_t open = entry.find('(');
            if (open != std::string::npos) {
                // Takes what lies between the brackets and expects the closing one to end the
                // entry. For "4087 (16)", open is 5 and the length 9, so two characters from
                // position 6 give "16".
                for (const std::string& value : SplitValues(entry.substr(open + 1, entry.size() - open - 2))) {
                    ParseValue(value, row.args);
                }
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// Equal row counts, no id written twice and a row found for each written id together mean that
// both sides hold exactly the same ids.
TEST(CommandIdTable, MatchesItsWrittenForm) {
    std::vector<WrittenRow> written = ReadWrittenTable();
    ASSERT_EQ(written.size(), size_t(CommandIdRowCount()));
    std::set<int> ids;
    for (const WrittenRow& w : written) {
        SCOPED_TRACE(std::to_string(w.id) + " " + w.cls);
        EXPECT_TRUE(ids.insert(w.id).second) << "written twice";
        const CommandIdRow* row = FindCommandIdRow(w.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(CommandClassName(row->cls), w.cls);
        EXPECT_EQ(row->flags, w.flags);
        // Stops the test on a mismatch, as the loop below indexes both argument lists with one
        // counter.
        ASSERT_EQ(row->argCount, w.args.size());
        for (size_t i = 0; i < w.args.size(); ++i) {
            SCOPED_TRACE("value " + std::to_string(i));
            EXPECT_EQ(row->args[i].kind, w.args[i].kind);
            EXPECT_EQ(row->args[i].value, w.args[i].value);
            EXPECT_EQ(row->args[i].other, w.args[i].other);
        }
    }
    // The rows have to be in strictly rising order of id, which also rules out duplicates in the
    // table itself.
    for (int i = 1; i < CommandIdRowCount(); ++i) EXPECT_LT(CommandIdRows()[i - 1].id, CommandIdRows()[i].id);
}

// Pins down the gap in the numbering, so that a row added there by accident shows up. Ids without
// a row, zero and negative ids all have to give null.
TEST(CommandIdTable, IdsBetween491And1752BuildOnlyTheSoundToggles) {
    std::vector<int> found;
    for (int id = 491; id <= 1752; ++id) {
        if (FindCommandIdRow(id) != nullptr) found.push_back(id);
    }
    EXPECT_EQ(found, (std::vector<int>{926, 1006, 1007}));
    EXPECT_EQ(FindCommandIdRow(4548), nullptr);
    EXPECT_EQ(FindCommandIdRow(0), nullptr);
    EXPECT_EQ(FindCommandIdRow(-4087), nullptr);
}

// ----- Building -----

struct Built {
    // What one call of the probe builder saw: ints and texts run in parallel with one entry per
    // argument, whatever its kind.
    int id;
    uint32_t flags;
    std::vector<int> ints;
    std::vector<std::string> texts;
    // Stays null unless an argument yields a node; if several did, the last would win.
    Node* node = nullptr;
};

// ProbeBuilder is a plain function without an object of its own, so it finds the test's record and
// log through these two pointers. ScopedProbeBuilders sets and clears them.
std::vector<Built>* gBuilt = nullptr;
CallLog* gProbeLog = nullptr;

// Stands in for the real builders. It works out each argument through CommandBuild as they would,
// notes the results and returns a probe that logs its calls under the name of the class.
Command* ProbeBuilder(const CommandBuild& build) {
    Built built{build.Id(), build.Flags(), {}, {}};
    // Asks for the integer, text and node form of each argument without looking at its kind, so
    // the tests can check whichever form matters.
    for (int i = 0; i < build.ArgCount(); ++i) {
        built.ints.push_back(build.Int(i));
        built.texts.push_back(build.Text(i).Text());
        if (build.NodeValue(i) != nullptr) built.node = build.NodeValue(i);
    }
    if (gBuilt != nullptr) gBuilt->push_back(built);
    return new ProbeCmd(build.Tab(), build.Flags(), gProbeLog, CommandClassName(build.Row().cls));
}

// Every class builds a probe while it lives; the builders come back afterwards.
class ScopedProbeBuilders {
public:
    ScopedProbeBuilders(std::vector<Built>* built, CallLog* log) {
        // The real builders have to be in place before they are replaced. If they were installed
        // later, they would overwrite the probes, and the saved values would not be the real ones.
        InstallCommandBuilders();
        gBuilt = built;
        gProbeLog = log;
        // SetCommandBuilder returns the builder it replaces, which is kept under the number of its
        // class.
        for (int i = 0; i < kCommandClassCount; ++i) m_saved[i] = SetCommandBuilder(CommandClass(i), ProbeBuilder);
    }
    // The builders are shared by the whole program, so the real ones go back first. Then the
    // pointers are cleared, as the vector and the log belong to a test that is about to end.
    ~ScopedProbeBuilders() {
        for (int i = 0; i < kCommandClassCount; ++i) SetCommandBuilder(CommandClass(i), m_saved[i]);
        gBuilt = nullptr;
        gProbeLog = nullptr;
    }

private:
    CommandBuilder m_saved[kCommandClassCount];
};

class CommandFactoryTest : public CommandTest {
protected:
    // Needs a living ScopedProbeBuilders, since otherwise nothing is recorded. The command itself
    // is deleted on return and just the record of its values is handed back.
    Built BuildOne(int id, GamesTab* tab, bool alternate = false) {
        built.clear();
        std::unique_ptr<Command> command = CreateCommand(id, tab, alternate);
        EXPECT_NE(command, nullptr);
        // Building one id has to call exactly one builder.
        EXPECT_EQ(built.size(), 1u);
        // After a failed build an empty record lets the calling test go on to its remaining cases.
        return built.empty() ? Built{} : built.back();
    }
    // Filled by ProbeBuilder through gBuilt.
    std::vector<Built> built;
};

// Checks that arguments are worked out from the tab, the options and the alternate flag at the
// moment of building, and that fixed values pass through unchanged.
TEST_F(CommandFactoryTest, ValuesAreWorkedOutWhenBuilt) {
    ScopedProbeBuilders probes(&built, &log);
    GamesTab* plain = NewTab();
    Load(plain, "(;GN[g];B[aa];W[bb])");
    GamesTab* alternate = NewTab();
    Load(alternate, "(;GN[g];B[aa])");
    // Switches this tab to alternative markup, so that 4091 gives 20 here and 10 in the plain tab.
    alternate->Record().markupStyle = 1;
    GamesTab* tourney = NewTab(kTabTourney);
    SetIntOption(kOptShowEndOfGame, 1);
    // Comes back as the single value of id 375.
    SetIntOption(kOptEngineMSec, 2500);

    struct Case {
        const char* name;
        int id;
        GamesTab* tab;
        bool alternate;
        // The integer form of all arguments in order. In the rows for 4324 and 4326 the leading -1
        // is the context point, as none is set.
        std::vector<int> ints;
    };
    const Case cases[] = {
        {"4087 walks in direction 16", 4087, nullptr, false, {16}},
        {"4089 walks in direction 0", 4089, nullptr, false, {0}},
        {"4096 finds again forwards", 4096, nullptr, false, {1}},
        {"4097 finds again backwards", 4097, nullptr, false, {0}},
        {"4091 with standard markup", 4091, plain, false, {10}},
        {"4091 with alternative markup", 4091, alternate, false, {20}},
        {"4093 without a tab", 4093, nullptr, false, {15}},
        {"4144 without a tab: area mode 12", 4144, nullptr, false, {12}},
        {"4156 without a tab: marker mode 5", 4156, nullptr, false, {5}},
        {"4113 plain", 4113, nullptr, false, {106, 0, 0}},
        {"4113 alternate", 4113, nullptr, true, {106, 2, 0}},
        {"4114 alternate changes nothing", 4114, nullptr, true, {106, 1, 0}},
        {"926 toggles option 53", 926, nullptr, false, {53}},
        {"1006 toggles option 54", 1006, nullptr, false, {54}},
        {"1007 toggles option 55", 1007, nullptr, false, {55}},
        {"4238 sets option 229 off", 4238, nullptr, false, {229, 1, 0}},
        {"4278 sets option 229 off", 4278, nullptr, false, {229, 1, 0}},
        {"4261 sets option 229 on", 4261, nullptr, false, {229, 1, 1}},
        {"17 has no values", 17, nullptr, false, {}},
        {"3208 has no values", 3208, nullptr, false, {}},
        {"4385 to end from option 76", 4385, nullptr, false, {1, 1, 0}},
        {"375 engine time from option 231", 375, nullptr, false, {2500}},
        {"4079 in a tourney tab", 4079, tourney, false, {1}},
        {"4079 in a games tab", 4079, plain, false, {0}},
        {"4324 without a tab: Black", 4324, nullptr, false, {-1, 1, 1, 0, 0, 1}},
        {"4326 with White to play: opponent Black", 4326, plain, false, {-1, 1, 0, 0, 1, 1}},
        {"483 English and German", 483, nullptr, false, {(1 << 9) | (1 << 7)}},
        {"490 English and Spanish", 490, nullptr, false, {(1 << 9) | (1 << 10)}},
    };
    // After B[aa] it is White's turn, so the opponent in the 4326 row is Black (1). The cases hold
    // just a pointer to the tab, so moving its selection here still counts.
    plain->Record().SelectNode(plain->Games().At(0)->Root()->FirstSon(), true, -1);
    ASSERT_EQ(plain->Record().ToPlay(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildOne(c.id, c.tab, c.alternate).ints, c.ints);
    }
}

// Covers the values that are not plain integers, and the mouse modes that a tab supplies itself.
TEST_F(CommandFactoryTest, TextsNodesAndModesComeFromTheirSources) {
    ScopedProbeBuilders probes(&built, &log);
    (*translator).SetText(381, String8("Serif"), kLanguageEnglish);
    // Set to other values than the 12 and 5 used without a tab, so that 13 and 8 below can have
    // come just from here.
    SetIntOption(kOptMarkTerrMode, 13);
    SetIntOption(kOptMarkBoardMode, 8);
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa])");

    EXPECT_EQ(BuildOne(381, nullptr).texts, std::vector<std::string>{"Serif"});
    // No text was set for 380, and a missing one arrives as an empty text instead of failing the
    // build.
    EXPECT_EQ(BuildOne(380, nullptr).texts, std::vector<std::string>{""});
    Built diagram = BuildOne(4230, tab);
    EXPECT_EQ(diagram.node, tab->Record().CurrentNode());
    // Without a tab there is no current node, and the command is still built.
    EXPECT_EQ(BuildOne(4230, nullptr).node, nullptr);
    EXPECT_EQ(BuildOne(4144, tab).ints, std::vector<int>{13});
    EXPECT_EQ(BuildOne(4156, tab).ints, std::vector<int>{8});
    // A set, so its size shows that the five ids lead to five different addresses. The text of
    // each is checked just for its beginning.
    std::set<std::string> addresses;
    for (int id : {4204, 4325, 4601, 4606, 4821}) {
        std::string address = BuildOne(id, nullptr).texts.at(0);
        EXPECT_EQ(address.rfind("https://", 0), 0u) << id;
        addresses.insert(address);
    }
    EXPECT_EQ(addresses.size(), 5u);
}

TEST_F(CommandFactoryTest, IdsWithoutCommandPostAlert607AndStayEnabled) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa])");
    // 4548 has no row; 4087 has a row whose class builds nothing while it has no builder.
    // The families install first, so that none comes back while the builder is off.
    InstallCommandBuilders();
    // Takes one builder away, so that 4087 has a row but gives no command. The old builder is kept
    // to be put back at the end.
    CommandBuilder saved = SetCommandBuilder(CommandClass::GoInDirectionCmd, nullptr);
    for (int id : {4548, 4087}) {
        SCOPED_TRACE(id);
        ui->Clear();
        // Performed twice on purpose: both calls fail, but the alert 607 may be waiting just once.
        EXPECT_FALSE(ui->PerformCommandId(id, tab, false));
        EXPECT_FALSE(ui->PerformCommandId(id, tab, false));
        std::vector<int> ids;
        TakeAlerts(&ids);
        EXPECT_EQ(ids, std::vector<int>{607});
        EXPECT_TRUE(ui->calls.empty());
        // Starts as true, so that the false below proves it was written.
        bool checked = true;
        // An id without a command stays enabled, so the user can choose it and be told by the
        // alert.
        EXPECT_TRUE(ui->IsCommandIdEnabled(id, tab, false, &checked));
        EXPECT_FALSE(checked);
        String8 text("kept");
        // When there is no command the caller's text has to be left as it was.
        EXPECT_FALSE(ui->CommandTextForId(id, tab, text));
        EXPECT_STREQ(text.Text(), "kept");
    }
    // Later tests share the same builders and would otherwise find 4087 dead.
    SetCommandBuilder(CommandClass::GoInDirectionCmd, saved);
}

// The log shows the life of a command: performed or asked, and then deleted each time.
TEST_F(CommandFactoryTest, PerformingAnIdRunsAndDeletesItsCommand) {
    ScopedProbeBuilders probes(&built, &log);
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa])");
    log.clear();
    EXPECT_TRUE(ui->PerformCommandId(4078, tab, false));  // CountNodesCmd, flags 0
    // With flags 0 the command is performed without being asked first whether it is enabled.
    EXPECT_EQ(log, (CallLog{"CountNodesCmd.Perform", "CountNodesCmd.~"}));
    log.clear();
    bool checked = true;
    // Asking for the state builds a command as well, and deletes it without a Perform.
    EXPECT_TRUE(ui->IsCommandIdEnabled(4162, tab, false, &checked));  // AutoReplayCmd, 0x60
    EXPECT_FALSE(checked);
    EXPECT_EQ(log, (CallLog{"AutoReplayCmd.IsEnabled", "AutoReplayCmd.IsChecked", "AutoReplayCmd.~"}));
    log.clear();
    // Without a tab the answer is no before the command is asked at all, so the log holds just its
    // deletion. The pointer for the check may be null.
    EXPECT_FALSE(ui->IsCommandIdEnabled(4162, nullptr, false, nullptr));
    EXPECT_EQ(log, CallLog{"AutoReplayCmd.~"});
}

// Runs each id first without and then with a context point. The missing point has to disable the
// command quietly, without the alert that an id with no command posts.
TEST_F(CommandFactoryTest, ContextPointIdsNeedAContextPoint) {
    ScopedProbeBuilders probes(&built, &log);
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa])");
    const int ids[] = {4324, 4326, 4198, 4220, 4221, 4222, 4223, 4227, 4328, 4505};
    for (int id : ids) {
        SCOPED_TRACE(id);
        ClearContextPoint();
        log.clear();
        ui->Clear();
        bool checked = true;
        EXPECT_FALSE(ui->IsCommandIdEnabled(id, tab, false, &checked));
        EXPECT_FALSE(checked);
        EXPECT_FALSE(ui->PerformCommandId(id, tab, false));
        // The name under which the probe would log, taken from the row because the ids belong to
        // different classes.
        const std::string performed = std::string(CommandClassName(FindCommandIdRow(id)->cls)) + ".Perform";
        // The probe may be built, asked and deleted here, but never performed.
        EXPECT_EQ(std::count(log.begin(), log.end(), performed), 0);
        EXPECT_TRUE(ui->calls.empty());
        EXPECT_TRUE(TakeAlerts().empty());

        // A marker other than 0 is needed for the point to be stored. The point 64 then has to
        // appear as the first argument.
        SetContextPoint(1, 64, 0);
        Built withPoint = BuildOne(id, tab);
        EXPECT_EQ(withPoint.ints.at(0), 64);
        // The flag is set while building, not stored in the row, so the same id carries it or not
        // depending on the context point.
        EXPECT_EQ(withPoint.flags & kLacksContextPoint, 0u);
        EXPECT_TRUE(ui->IsCommandIdEnabled(id, tab, false, nullptr));
    }
    ClearContextPoint();
    EXPECT_EQ(BuildOne(4324, tab).flags & kLacksContextPoint, kLacksContextPoint);
}

// Passing 0 as marker is ignored as a whole and does not store the point either, so
// ClearContextPoint is the way to remove one. Afterwards the marker is 0 and the point and extra
// value are -1.
TEST(ContextPoint, AMarkerOfZeroChangesNothing) {
    ClearContextPoint();
    SetContextPoint(0, 50, 7);
    EXPECT_FALSE(HasContextPoint());
    EXPECT_EQ(ContextPoint(), -1);
    SetContextPoint(3, 50, 7);
    EXPECT_TRUE(HasContextPoint());
    EXPECT_EQ(ContextPointMarker(), 3);
    EXPECT_EQ(ContextPoint(), 50);
    EXPECT_EQ(ContextPointExtra(), 7);
    ClearContextPoint();
    EXPECT_EQ(ContextPointMarker(), 0);
    EXPECT_EQ(ContextPointExtra(), -1);
}

// The ids of the menus that the shell, the document or the main view handle themselves.
const std::set<int> kShellMenuIds = {4031, 4248, 4250, 4335, 4529, 4535, 4800, 4908, 4910, 4911,
                                     4912, 4913, 4915, 4919, 4920, 4921, 4922, 4923, 4926};

// The name a class's commands report.
std::string ExpectedName(const CommandIdRow& row) {
    // Toggles share one class and are told apart by their option: id 926 toggles option 53 and
    // reports "ToggleOptionCmd_53".
    if (row.cls == CommandClass::OptionOnOffCmd) return "ToggleOptionCmd_" + std::to_string(row.args[0].value);
    return CommandClassName(row.cls);
}

// Uses the real builders, not the probes, and walks through the ids that the menus really contain.
TEST_F(CommandFactoryTest, EveryMenuIdBuildsTheClassItsNameReports) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa];W[bb])");
    std::vector<int> ids = main_menu::AllCommandIds();
    // Guards against a menu list that came out empty or cut short, with which the loop would pass
    // without testing much.
    EXPECT_GT(ids.size(), 160u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const CommandIdRow* row = FindCommandIdRow(id);
        if (row == nullptr) {
            // A menu id without a row is accepted just when it is listed above as handled
            // elsewhere. A new menu entry therefore needs either a row or a place in that list.
            EXPECT_EQ(kShellMenuIds.count(id), 1u) << "a menu id with neither a command nor a handler";
            EXPECT_EQ(CreateCommand(id, tab, false), nullptr);
            continue;
        }
        std::unique_ptr<Command> command = CreateCommand(id, tab, false);
        // A class may have a row and no builder. Its ids then build nothing, and there is no name
        // to compare.
        if (GetCommandBuilder(row->cls) == nullptr) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        ASSERT_NE(command, nullptr);
        String8 name;
        command->GetName(name);
        EXPECT_EQ(name.Text(), ExpectedName(*row));
        EXPECT_EQ(command->Tab(), tab);
        // Building can add flags of its own, as with a missing context point, so just the bits of
        // 0x6c are compared. A row with a bit outside that mask would fail here.
        EXPECT_EQ(command->Flags() & 0x6c, row->flags);
    }
}

// Id 4073 changes its title with the current node: on a node without a move it reads "Delete
// Node", and in the other cases, even without a tab or game, "Delete Move".
TEST_F(CommandFactoryTest, OnlyTheDeleteMoveItemHasATitleOfItsOwn) {
    (*translator).SetText(4073, String8("Delete Move"), kLanguageEnglish);
    (*translator).SetText(3006, String8("Delete Node"), kLanguageEnglish);
    GamesTab* empty = NewTab();
    GamesTab* atRoot = NewTab();
    Load(atRoot, "(;GN[g];B[aa])");
    GamesTab* atMove = NewTab();
    Load(atMove, "(;GN[g];B[aa])");
    // Loading leaves the tab at the root, so this one is moved to B[aa] to have a move to delete.
    atMove->Record().SelectNode(atMove->Games().At(0)->Root()->FirstSon(), true, -1);
    struct Case {
        const char* name;
        int id;
        GamesTab* tab;
        // Whether the function supplies a title. For another id it says no and must leave the
        // caller's text alone.
        bool answer;
        const char* title;
    };
    const Case cases[] = {
        {"no tab", 4073, nullptr, true, "Delete Move"},
        {"no current node", 4073, empty, true, "Delete Move"},
        {"a move", 4073, atMove, true, "Delete Move"},
        {"a node without move", 4073, atRoot, true, "Delete Node"},
        {"another id", 4072, atRoot, false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String8 title("untouched");
        EXPECT_EQ(ui->MenuTitleForCommand(c.id, c.tab, title), c.answer);
        EXPECT_STREQ(title.Text(), c.title);
    }
}

// ----- Lookups -----

TEST(CommandIdLookup, ModesDirectionsLanguagesAndColours) {
    // Checks plain lookups from id to number. The calls are made while the table is filled, so a
    // row holds just the result and what it should be.
    struct Case {
        const char* name;
        int got;
        int expected;
    };
    // The "other" rows fix the fallbacks: library mode 1, direction 16, mouse mode -1, language 0,
    // and id 4081 for a mouse mode without an id of its own, such as 0 or 19.
    const Case cases[] = {
        {"library 337", LibraryModeForCommandId(337), 0},
        {"library 4503", LibraryModeForCommandId(4503), 0},
        {"library 4489", LibraryModeForCommandId(4489), 2},
        {"library 4493", LibraryModeForCommandId(4493), 7},
        {"library 4884", LibraryModeForCommandId(4884), 11},
        {"library other", LibraryModeForCommandId(4504), 1},
        {"direction 4086", DirectionForCommandId(nullptr, 4086), 18},
        {"direction 4091 standard", DirectionForCommandId(nullptr, 4091), 10},
        {"direction 4093 standard", DirectionForCommandId(nullptr, 4093), 15},
        {"direction 4099", DirectionForCommandId(nullptr, 4099), 12},
        {"direction other", DirectionForCommandId(nullptr, 4087), 16},
        {"mode of 4082", MouseModeForCommandId(4082), 1},
        {"mode of 4499", MouseModeForCommandId(4499), 16},
        {"mode of 4112", MouseModeForCommandId(4112), 16},
        {"mode of 4931", MouseModeForCommandId(4931), 10},
        {"mode of 4143", MouseModeForCommandId(4143), 18},
        {"mode of a non-mode id", MouseModeForCommandId(4087), -1},
        {"id of mode 4", CommandIdForMouseMode(4), 4100},
        {"id of mode 10", CommandIdForMouseMode(10), 4106},
        {"id of mode 17", CommandIdForMouseMode(17), 4224},
        {"id of mode 0", CommandIdForMouseMode(0), 4081},
        {"id of mode 19", CommandIdForMouseMode(19), 4081},
        {"language 413", LanguageForCommandId(413), 4},
        {"language 491", LanguageForCommandId(491), 31},
        {"language other", LanguageForCommandId(420), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;

    // Holds from mode to id and back, but not the other way round: 4112 and 4499 both give mode
    // 16, and just one of them can be the id of that mode.
    for (int mode = 1; mode <= 18; ++mode) EXPECT_EQ(MouseModeForCommandId(CommandIdForMouseMode(mode)), mode);
    std::vector<int> library;
    // Scans the whole range instead of trying the listed ids, so an id wrongly taken for a library
    // command is found too.
    for (int id = 4200; id <= 4900; ++id) {
        if (IsLibraryCommandId(id)) library.push_back(id);
    }
    EXPECT_EQ(library, (std::vector<int>{4257, 4258, 4489, 4490, 4491, 4492, 4493, 4498, 4499, 4500, 4503, 4504, 4505,
                                         4508, 4881, 4882, 4883, 4884}));
    std::vector<int> tools;
    // The same scan for the tools ids, where gaps such as 4049 have to stay out.
    for (int id = 4000; id <= 4100; ++id) {
        if (IsToolsCommandId(id)) tools.push_back(id);
    }
    EXPECT_EQ(tools, (std::vector<int>{4046, 4047, 4048, 4050, 4053}));

    // The first and last ids of the colour range, followed by the id just past it, which has to
    // fall back to the default 236, 204, 184.
    ListColor first = ColorForCommandId(4702);
    ListColor last = ColorForCommandId(4720);
    ListColor other = ColorForCommandId(4721);
    EXPECT_EQ((std::vector<int>{first.red, first.green, first.blue, first.alpha}),
              (std::vector<int>{0xAE, 0xF0, 0xFF, 255}));
    EXPECT_EQ((std::vector<int>{last.red, last.green, last.blue}), (std::vector<int>{0xA8, 0xC3, 0xB0}));
    EXPECT_EQ((std::vector<int>{other.red, other.green, other.blue, other.alpha}),
              (std::vector<int>{236, 204, 184, 255}));
}

// One tab is asked again after each change, so the answers must come from its current markup and
// the current option.
TEST_F(CommandFactoryTest, FindDirectionsFollowBranchFirstAndWalksTheMarkup) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa])");
    tab->Record().markupStyle = 1;
    // With standard markup these two ids give 10 and 15, as in the lookup table above.
    EXPECT_EQ(DirectionForCommandId(tab, 4091), 20);
    EXPECT_EQ(DirectionForCommandId(tab, 4093), 21);
    SetIntOption(kOptFindBranchFirst, 0);
    // The option picks the pair and the id picks the member: 3 and 4 while it is off, 5 and 6
    // while it is on.
    EXPECT_EQ(DirectionForCommandId(tab, 4096), 3);
    EXPECT_EQ(DirectionForCommandId(tab, 4097), 4);
    SetIntOption(kOptFindBranchFirst, 1);
    EXPECT_EQ(DirectionForCommandId(tab, 4096), 5);
    EXPECT_EQ(DirectionForCommandId(tab, 4097), 6);
}

}  // namespace
