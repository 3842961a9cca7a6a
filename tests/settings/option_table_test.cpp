// Pins every row of the option table: id, key, kind and default as registered with an
// empty settings store.

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "core/settings/option_slots.h"
#include "options_fixture.h"
#include "support/string8_text.h"

namespace {

// One expected row. The value is kept in the text form that GetOptionText returns, so integer and
// text options are compared in the same way.
struct GoldenRow {
    std::string key;
    std::string kind;
    std::string value;
};

// Reads one row per line as id, key, kind and value, separated by tabs. A repeated id replaces the
// earlier row and makes the map smaller, which the count check in the test then notices.
std::map<int, GoldenRow> ReadGolden() {
    const char* dataDir = std::getenv("KV_TEST_DATA");
    std::string path = std::string(dataDir ? dataDir : "tests/data") + "/settings/option_table.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::map<int, GoldenRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first three tabs split the line, and the rest is the value. For
        // "220\tKomi\ttext\t6.5" they are at 3, 8 and 13, which gives "Komi", "text" and "6.5".
        size_t a = line.find('\t');
        size_t b = line.find('\t', a + 1);
        size_t c = line.find('\t', b + 1);
        rows[std::stoi(line.substr(0, a))] = {line.substr(a + 1, b - a - 1), line.substr(b + 1, c - b - 1),
                                               line.substr(c + 1)};
    }
    return rows;
}

using OptionTable = OptionsTest;

TEST_F(OptionTable, EveryRowRegistersItsKeyKindAndDefault) {
    std::map<int, GoldenRow> golden = ReadGolden();
    ASSERT_EQ(golden.size(), 429u);
    // Runs from one below the first possible id up to the bound itself, so that both edges and the
    // gaps between rows are checked as well as the rows.
    for (int id = -1; id <= kOptionIdBound; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        String8 text;
        auto row = golden.find(id);
        if (row == golden.end()) {
            EXPECT_FALSE(GetOptionText(id, text));
            EXPECT_TRUE(text.IsEmpty());
            EXPECT_FALSE(IsOptionAtDefault(id));
            continue;
        }
        // Stops at the first id that fails, as the checks below need a registered row.
        ASSERT_TRUE(GetOptionText(id, text));
        EXPECT_EQ(Str(OptionKey(id)), row->second.key);
        EXPECT_EQ(OptionKindOf(id) == OptionKind::kTextOption ? "text" : "int", row->second.kind);
        EXPECT_EQ(Str(text), row->second.value);
        // The settings store is empty, so the default must have the same text as the current
        // value.
        GetOptionDefaultText(id, text);
        EXPECT_EQ(Str(text), row->second.value);
        EXPECT_TRUE(IsOptionAtDefault(id));
        // Keys are unique, so every key finds its own row.
        EXPECT_EQ(FindOptionByKey(OptionKey(id)), id);
    }
    EXPECT_TRUE(system.log.empty()) << "registration wrote to the settings store";
}

// The row test goes by number and would not notice a constant that points to a wrong but valid
// row; this one ties constants to keys.
TEST_F(OptionTable, SharedConstantsNameTheirRows) {
    struct Case { int id; const char* key; };
    const Case cases[] = {
        {kOptShowCoordSystem, "ShowCoordSystem"}, {kOptDiagramFlags, "DiagramFlags"},
        {kOptTranslateGameInfo, "TranslateGameInfo"}, {kOptCurrentDate, "CurrentDate"},
        {kOptMaxWidth, "MaxWidth"}, {kOptBoardSize, "BoardSize"},
        {kOptMaxAutoBoardSize, "MaxAutoBoardSize"}, {kOptExecutablePath, "ExecutablePath"},
        {kOptLibMaxTime, "LibMaxTime"}, {kOptHighlightSubgroups, "HighlightSubgroups"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Str(OptionKey(c.id)), c.key);
    }
    EXPECT_EQ(GetIntOption(kOptBoardSize), 19);
    EXPECT_EQ(GetIntOption(kOptRulesIndex), -1);
    EXPECT_EQ(GetIntOptionDefault(kOptDiagramFlags), 0x1101);
    EXPECT_EQ(GetIntOption(kOptDefaultEncoding), 0x08000100);
}

TEST_F(OptionTable, TimePresetsHoldThreeNumbers) {
    struct Case { int id; int main; int moves; int period; };
    const Case cases[] = {
        {kOptTime_9_0, 1, 20, 1}, {kOptTime_13_4, 30, 15, 5}, {kOptTime_19_4, 60, 15, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const String8& preset = GetStringOption(c.id);
        // The field reads below make sense only with exactly three fields, so a wrong count ends
        // the test here.
        ASSERT_EQ(preset.CountFields('\t'), 3);
        String8 field;
        preset.GetField(0, field, '\t');
        EXPECT_EQ(field.ToInt(), c.main);
        preset.GetField(1, field, '\t');
        EXPECT_EQ(field.ToInt(), c.moves);
        preset.GetField(2, field, '\t');
        EXPECT_EQ(field.ToInt(), c.period);
    }
}

TEST_F(OptionTable, ServerEntriesKeepTheFifthFieldEmpty) {
    for (int id : {kOptGoServer0, kOptGoServer1}) {
        SCOPED_TRACE(id);
        const String8& entry = GetStringOption(id);
        EXPECT_EQ(entry.CountFields('\t'), 7);
        // The last field is empty, so the text ends with the tab before it.
        EXPECT_EQ(entry.LastChar(), '\t');
        String8 field;
        entry.GetField(2, field, '\t');
        EXPECT_EQ(Str(field), "7777");
        // This field is empty but must keep its tab, or "shift_jis" would slide from field 5 to
        // field 4.
        entry.GetField(4, field, '\t');
        EXPECT_TRUE(field.IsEmpty());
        entry.GetField(5, field, '\t');
        EXPECT_EQ(Str(field), "shift_jis");
    }
}

}  // namespace
