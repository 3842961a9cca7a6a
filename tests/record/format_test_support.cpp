/*
 * Turns record texts into game trees and the trees into dumps, so that a text in another format
 * can be compared with an SGF text. Dumps picks one of two readers by its flag. Both methods
 * return plain strings, which compare directly.
 */
#include "record/format_test_support.h"

#include <cstdlib>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"

namespace record_test {

std::vector<Node*> ReadTextAllowingIshiPress(const std::string& text) {
    RecordStream stream(text.c_str());
    // Has to be set before ReadGames starts on the stream.
    stream.readIshiPress = true;
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, true, nullptr);
    std::vector<Node*> result;
    for (Node* n : list) result.push_back(n);
    return result;
}

std::string FormatFixture(const std::string& name) {
    return std::string(std::getenv("KV_TEST_DATA")) + "/record/formats/" + name;
}

}  // namespace record_test

std::vector<std::string> FormatTest::Dumps(const std::string& text, bool ishiPress) {
    std::vector<Node*> read = ishiPress ? record_test::ReadTextAllowingIshiPress(text) : record_test::ReadText(text);
    std::vector<std::string> dumps;
    for (Node* root : read) {
        dumps.push_back(record_test::Dump(root));
        games.push_back(root);
    }
    return dumps;
}

std::string FormatTest::DumpOfSgf(const std::string& sgf) {
    Node* root = ReadOne(sgf);
    // An empty string means that no game was read.
    return root != nullptr ? record_test::Dump(root) : std::string();
}
