// Files of the Ishi Press format read on two threads at once: each read keeps its own
// reader, so neither sees the other's lines, nodes or errors.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/base/list_node_pool.h"
#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "record/record_test_support.h"

namespace {

// Keeps the stream, the list and the dump local to the call and deletes each tree once it is
// dumped, so two calls share nothing through this helper.
std::string ReadAndDump(const std::string& text) {
    RecordStream stream(text.c_str());
    // Has to be set before ReadGames, which takes its settings from the stream.
    stream.readIshiPress = true;
    ListOf<Node> games;
    ReadGames(stream, games, nullptr, false, nullptr);
    std::string dump;
    for (Node* root : games) {
        dump += record_test::Dump(root);
        root->DeleteGameTree();
    }
    return dump;
}

TEST(RecordFormatsThreads, IshiPressTextsReadSideBySide) {
    RecordCore core;
    std::string first = "EVENT one\nBOARDSIZE 9\n";
    std::string second = "EVENT two\nVAR\n";
    for (int i = 0; i < 40; ++i) {
        first += "B 1 E5\nCOM\nline " + std::to_string(i) + "\nENDCOM\nW 2 pass\n";
        second += "B 1 D4\nW 2 Q16\nVAR\nW 2 C3\nENDVAR\n";
    }
    // Both expected dumps are made before a thread starts, as the result of reading one text at a
    // time.
    const std::string expectFirst = ReadAndDump(first);
    const std::string expectSecond = ReadAndDump(second);
    // Each thread counts in an element of its own, and both are read only after the joins, so no
    // lock is needed.
    int mismatches[2] = {0, 0};
    auto run = [&](const std::string& text, const std::string& expected, int& bad) {
        for (int round = 0; round < 25; ++round)
            if (ReadAndDump(text) != expected) ++bad;
        ListNodePool::ReleaseThreadBlocks();
    };
    // std::thread copies its arguments; std::ref is what lets the int& parameter reach the counter
    // out here.
    std::thread a(run, std::cref(first), std::cref(expectFirst), std::ref(mismatches[0]));
    std::thread b(run, std::cref(second), std::cref(expectSecond), std::ref(mismatches[1]));
    a.join();
    b.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}

}  // namespace
