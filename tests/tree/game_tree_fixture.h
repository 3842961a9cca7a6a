#pragma once
// Games for the tests of header fields, property access and navigation: the property
// registry and the game-information pool are started, and every tree made through the
// fixture is deleted at the end of the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "tree/tree_test_util.h"

class GameTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
    }
    void TearDown() override {
        for (Node* root : m_roots) root->DeleteGameTree();
    }

    // A new root, deleted with the fixture.
    GameInfoNode* NewRoot() {
        GameInfoNode* root = GameInfoNode::New();
        m_roots.push_back(root);
        return root;
    }
    // A root with the sons of a shape text (tree_test_util.h).
    Node* NewTree(const std::string& sons, bool small = false) {
        Node* root = tree_test::BuildTree(sons, small);
        m_roots.push_back(root);
        return root;
    }
    // A root with header texts by id.
    GameInfoNode* RootWith(std::initializer_list<std::pair<int, const char*>> texts) {
        GameInfoNode* root = NewRoot();
        for (const auto& [id, text] : texts) root->SetText(id, String8(text));
        return root;
    }
    static std::string Text(const Node* node, int id) {
        String8 out;
        return node->GetText(id, out) ? out.Text() : "(none)";
    }
    static std::string PropText(const Node* node, int id) {
        String8 out;
        return node->GetPropText(id, out) ? out.Text() : "(none)";
    }

private:
    std::vector<Node*> m_roots;
};
