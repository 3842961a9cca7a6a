#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "core/settings/translator.h"
#include "support/test_folders.h"

namespace {

// The English text of every unit of the shipped translation file, by id, read with a
// line pattern; the order of the ids as they appear goes to `order`.
std::map<int, std::string> ReadEnglishUnits(std::vector<int>& order) {
    const char* folder = std::getenv("KOVALDI_RESOURCES");
    std::ifstream in(std::string(folder ? folder : TestResourcesFolder()) + "/language.tmx");
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    std::map<int, std::string> units;
    std::regex unit(R"re(<tu tuid="(\d+)">\s*<tuv xml:lang="en"><seg>([^<]*)</seg>)re");
    for (std::sregex_iterator it(text.begin(), text.end(), unit), end; it != end; ++it) {
        int id = std::stoi((*it)[1]);
        order.push_back(id);
        units[id] = (*it)[2];
    }
    return units;
}

}  // namespace

TEST(LanguageFile, UnitsAreSortedUniqueAndInRange) {
    std::vector<int> order;
    auto units = ReadEnglishUnits(order);
    ASSERT_FALSE(units.empty());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_GE(order[i], 1);
        EXPECT_LT(order[i], kTextIdCount);
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << "after id " << order[i - 1];
        }
    }
}

TEST(LanguageFile, AgreesWithTheBuiltInTexts) {
    std::vector<int> order;
    auto units = ReadEnglishUnits(order);
    int compared = 0;
    for (const auto& [id, english] : units) {
        String8 builtIn;
        if (!GetBuiltInText(id, String8(), builtIn)) continue;
        std::string expected(builtIn.Text());
        // The file escapes what XML needs escaped.
        expected = std::regex_replace(expected, std::regex("&"), "&amp;");
        EXPECT_EQ(english, expected) << "id " << id;
        ++compared;
    }
    EXPECT_GT(compared, 0);
    // The texts of moves that every move list shows.
    for (int id : {3064, 3065, 3066, 3253, 3254}) EXPECT_TRUE(units.count(id)) << id;
}
