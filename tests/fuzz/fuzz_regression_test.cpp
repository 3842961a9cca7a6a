// Every fuzz check over the inputs its fuzz run kept (each once broke a reader) and over
// its seeds in the repository: no check may find anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

// Test names and failure messages show the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const std::string& path) {
    std::vector<std::string> files;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        files.push_back(path);
    } else {
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzRegressionTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressionTest, KeptInputsAndSeedsPass) {
    const FuzzTarget& target = GetParam();
    std::vector<std::string> files = FilesUnder(target.kept);
    for (const std::string& seed : target.seeds) {
        std::vector<std::string> more = FilesUnder(seed);
        files.insert(files.end(), more.begin(), more.end());
    }
    for (const std::string& path : files) {
        EXPECT_EQ(target.check(ReadWholeFile(path)), "") << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(FuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
