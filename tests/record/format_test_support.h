#pragma once
// Reading the other record formats in tests: texts with the Ishi Press probe allowed,
// and the comparison of what a format text reads into with what an SGF text reads into.

#include <string>
#include <vector>

#include "record/record_test_support.h"

namespace record_test {

// The games of a text read as the file loader reads a game file (Ishi Press allowed).
std::vector<Node*> ReadTextAllowingIshiPress(const std::string& text);
// A fixture of tests/data/record/formats.
std::string FormatFixture(const std::string& name);

}  // namespace record_test

// Reads texts of a format and compares each game's tree with that of an SGF text.
class FormatTest : public RecordTest {
protected:
    // The trees of the games, one Dump each.
    std::vector<std::string> Dumps(const std::string& text, bool ishiPress = false);
    std::string DumpOfSgf(const std::string& sgf);
};
