/*
 * Implements the scratch folder and the whole-file helpers on top of the standard library and
 * mkdtemp.
 */
#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvplatform-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the X letters in place, so it needs a writable buffer that ends in a zero.
    name.push_back(0);
    if (!::mkdtemp(name.data())) ADD_FAILURE() << "mkdtemp failed";
    m_path = name.data();
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::string ReadFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string TestDataPath(const std::string& relative) {
    const char* root = std::getenv("KV_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/" + relative;
}
