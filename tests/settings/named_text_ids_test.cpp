#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/language_ids.h"
#include "core/settings/translator.h"

namespace {

// The list kept next to this test: the ids the code names, one per line.
std::vector<std::pair<int, std::string>> NamedIds() {
    // Found through the test-data folder: __FILE__ may be relative under a shared compiler cache.
    const char* data = std::getenv("KV_TEST_DATA");
    std::ifstream in(std::filesystem::path(data ? data : "") / ".." / "settings" / "named_text_ids.txt");
    std::vector<std::pair<int, std::string>> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        fields >> id;
        std::string what;
        std::getline(fields, what);
        ids.emplace_back(id, what);
    }
    return ids;
}

}  // namespace

// The shipped translation file, read as the application reads it, has an English text for
// every id the code names: no user ever sees "TODO: " for them.
TEST(NamedTextIds, EachHasAnEnglishTextInTheTranslationFile) {
    std::string path = std::string(std::getenv("KOVALDI_RESOURCES")) + "/language.tmx";
    Translator translator(path.c_str(), kLanguageEnglish);
    auto ids = NamedIds();
    ASSERT_FALSE(ids.empty());
    for (const auto& [id, what] : ids) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(translator.HasText(id, kLanguageEnglish)) << "no English text for id " << id;
    }
}
