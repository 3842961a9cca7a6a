/*
 * Checks how TextLineReader splits a file into lines and when it raises its end flag. ReadLines
 * writes the content to a temporary file, reads it back and records each line with the flag as it
 * stood at that moment, which the table then compares. A file that cannot be opened must report
 * the end at once.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/text_line_reader.h"

namespace fs = std::filesystem;

namespace {

struct Line { std::string text; bool atEnd; };

std::vector<Line> ReadLines(const std::string& content) {
    // The process id keeps parallel test processes apart; within one process the name is reused,
    // so calls must not overlap.
    fs::path p = fs::temp_directory_path() / ("kvlines-" + std::to_string(::getpid()));
    { std::ofstream(p, std::ios::binary) << content; }
    std::vector<Line> lines;
    // The constructor already reads the first line, so it is recorded before any call to NextLine.
    // Even an empty file therefore yields one line.
    TextLineReader reader(String8(p.c_str()));
    lines.push_back({reader.line.Text(), reader.atEnd});
    while (!reader.atEnd) {
        reader.NextLine(reader.line);
        lines.push_back({reader.line.Text(), reader.atEnd});
    }
    fs::remove(p);
    return lines;
}

}  // namespace

TEST(TextLineReader, LinesAndTheEndFlag) {
    struct Row { const char* name; std::string content; std::vector<Line> lines; };
    const Row rows[] = {
        {"CR LF", "xy\r\nz", {{"xy", false}, {"z", true}}},
        {"final LF gives an empty last line", "a\nb\n", {{"a", false}, {"b", false}, {"", true}}},
        {"blank line comes back empty", "a\n \t \nb", {{"a", false}, {"", false}, {"b", true}}},
        {"data header skipped", "Data007 \nfirst\n", {{"first", false}, {"", true}}},
        {"empty file", "", {{"", true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Line> got = ReadLines(r.content);
        // Must stop the test on a mismatch, because the loop indexes both lists by got.size().
        ASSERT_EQ(got.size(), r.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, r.lines[i].text) << i;
            EXPECT_EQ(got[i].atEnd, r.lines[i].atEnd) << i;
        }
    }
}

TEST(TextLineReader, ResultTellsWhetherTheLineHasText) {
    TextLineReader missing(String8("/nonexistent-folder/lines.txt"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(missing.atEnd);

    struct Row { const char* text; bool blank; };
    for (Row r : {Row{"", true}, Row{" \t\v\f", true}, Row{" x ", false}, Row{"\r", false}}) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(TextLineReader::IsBlankLine(String8(r.text)), r.blank);
    }
}
