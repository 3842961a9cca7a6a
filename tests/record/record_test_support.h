#pragma once
// What the record tests share: a core with registered options and properties, the ICU
// text encodings, and helpers that read SGF texts into trees, write them back and show
// a tree as text so that two trees compare as strings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "record/record_core.h"

class Node;
class Property;

namespace record_test {

// Every node in pre-order, one line each: its depth, its move and each property as
// code[value]; a root also lists its header fields.
std::string Dump(const Node* root);
// The games of a text read from memory; the caller frees them with FreeGames.
std::vector<Node*> ReadText(const std::string& text, String8* prefix = nullptr);
// The games of a file.
std::vector<Node*> ReadFile(const std::string& path);
// One game as the writer writes it (file format 0, AP on).
std::string WriteText(Node* root, bool compress = false);
void FreeGames(std::vector<Node*>& games);
// The node's property of that id, or null.
Property* FindProperty(Node* node, int id);
std::string FileBytes(const std::string& path);
// Every .sgf and .mgt file of the real corpus (KV_SGF_CORPUS), sorted; empty when unset.
std::vector<std::string> CorpusFiles();

}  // namespace record_test

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads a text that must hold exactly one game.
    Node* ReadOne(const std::string& text);

    RecordCore core;
    RecordingSystemHooks& system = core.system;
    std::vector<Node*> games;
};
