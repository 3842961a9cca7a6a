// Every text id the program can put on the screen has an English text in the shipped
// translation file, so no "TODO: n" reaches a user: the titles of list columns (every
// registered property and internal column id), the menus and the toolbar of a real
// window, and the messages and texts that the sources hand to PostAlert and GetLangText.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_window.h"
#include "app/mac_menu.h"
#include "app_test_fixture.h"
#include "core/settings/language_ids.h"
#include "core/settings/translator.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"
#include "support/shipped_texts.h"

namespace {

using ShownTextsTest = AppTest;

bool LooksUntranslated(const std::string& text) { return text.find("TODO:") != std::string::npos; }

// The calls whose argument is a text id shown to the user, and the argument that holds it.
struct TextCall {
    const char* name;
    int argument;  // 0-based; -1 for the whole argument list
};
constexpr TextCall kTextCalls[] = {
    {"PostAlert(", 0},          {"PostAlertWithText(", 0},     {"PostDocumentAlertKind2(", 1},
    {"PostDocumentAlertKind3(", 1}, {"GetLangText(", -1},
};

// The argument text of a call that starts at `open` (just after its parenthesis).
std::string ArgumentOf(const std::string& source, size_t open, int argument) {
    int depth = 0;
    int index = 0;
    std::string out;
    for (size_t i = open; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '(') ++depth;
        if (c == ')') {
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) {
            ++index;
            continue;
        }
        if (argument < 0 || index == argument) out += c;
    }
    return out;
}

// The file's named integer constants ("constexpr int kName = 123;").
std::map<std::string, int> NamedConstants(const std::string& source) {
    std::map<std::string, int> constants;
    const std::string marker = "constexpr int ";
    for (size_t at = source.find(marker); at != std::string::npos; at = source.find(marker, at + 1)) {
        std::istringstream in(source.substr(at + marker.size(), 80));
        std::string name, equals;
        long value = 0;
        if (in >> name >> equals >> value && equals == "=") constants[name] = int(value);
    }
    return constants;
}

// The text ids in an argument: numbers from 100 up and the file's constants, except a
// constant that is a base a number is added to.
void IdsInArgument(const std::string& argument, const std::map<std::string, int>& constants, std::set<int>& ids) {
    for (size_t i = 0; i < argument.size();) {
        const char c = argument[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < argument.size() && std::isdigit(static_cast<unsigned char>(argument[end]))) ++end;
            const int value = std::atoi(argument.substr(i, end - i).c_str());
            if (value >= 100) ids.insert(value);
            i = end;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i;
            while (end < argument.size() && (std::isalnum(static_cast<unsigned char>(argument[end])) || argument[end] == '_')) ++end;
            const std::string word = argument.substr(i, end - i);
            size_t next = argument.find_first_not_of(' ', end);
            const bool isBase = next != std::string::npos && argument[next] == '+';
            auto found = constants.find(word);
            if (found != constants.end() && !isBase) ids.insert(found->second);
            i = end;
        } else {
            ++i;
        }
    }
}

// Every id the sources hand to the text calls, with a file that does.
std::map<int, std::string> TextIdsInSources() {
    const char* data = std::getenv("KV_TEST_DATA");
    const std::filesystem::path sources = std::filesystem::path(data ? data : "") / ".." / ".." / "src";
    std::map<int, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::map<std::string, int> constants = NamedConstants(source);
        for (const TextCall& call : kTextCalls) {
            const std::string name = call.name;
            for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
                // A longer name that ends the same way is another function.
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
                std::set<int> ids;
                IdsInArgument(ArgumentOf(source, at + name.size(), call.argument), constants, ids);
                for (int id : ids) found.emplace(id, entry.path().filename().string());
            }
        }
    }
    return found;
}

TEST_F(ShownTextsTest, ColumnTitlesOfEveryPropertyAndInternalColumn) {
    ShippedTexts texts;
    int titled = 0;
    for (int id = 1; id < kFirstDynamicId; ++id) {
        const std::string title = Property::Name(id).Text();
        if (title.empty()) continue;  // no display name registered
        ++titled;
        EXPECT_FALSE(LooksUntranslated(title)) << "property id " << id;
    }
    EXPECT_GT(titled, 150);
    // Both lists' internal columns, each of them titled.
    for (int id = 164; id <= 239; ++id) EXPECT_FALSE(Property::Name(id).IsEmpty()) << id;
}

TEST_F(ShownTextsTest, MenusAndToolbarOfARealWindow) {
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(document, nullptr);
    Settle();
    auto* window = dynamic_cast<KovaldiWindow*>(document->documentWindow());
    ASSERT_NE(window, nullptr);
    QList<QAction*> items = MacMenu::allActions();
    items.append(window->toolbarActions());
    ASSERT_GT(items.size(), 100);
    for (QAction* item : items) {
        EXPECT_FALSE(item->text().isEmpty()) << CommandIdOfAction(item);
        EXPECT_FALSE(LooksUntranslated(item->text().toStdString())) << CommandIdOfAction(item);
        EXPECT_FALSE(LooksUntranslated(item->toolTip().toStdString())) << CommandIdOfAction(item);
    }
    for (QMenu* menu : MacMenu::menus()) EXPECT_FALSE(LooksUntranslated(menu->title().toStdString()));
}

TEST_F(ShownTextsTest, MessagesAndTextsTheSourcesShow) {
    const std::string path = std::string(std::getenv("KOVALDI_RESOURCES")) + "/language.tmx";
    Translator translator(path.c_str(), kLanguageEnglish);
    const std::map<int, std::string> ids = TextIdsInSources();
    // The scan itself works: ids from a message, a constant and a choice of texts.
    for (int known : {511, 521, 3048, 3236, 4595}) EXPECT_TRUE(ids.count(known)) << known;
    for (const auto& [id, file] : ids) {
        EXPECT_TRUE(translator.HasText(id, kLanguageEnglish)) << "no English text for id " << id << " (" << file << ")";
    }
}

}  // namespace
