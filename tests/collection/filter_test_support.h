#pragma once
// What the filter and players-list tests share: the property registry, the game-
// information store and the shipped English texts, and games made from header texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/collection/game_filter_tree.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "support/shipped_texts.h"

namespace collection_test {

// A tree shown as text: a condition as its XML form ("PB == Lee"), a combination as
// and(...) or or(...).
inline std::string Describe(const KvGameFilterBase* node) {
    if (node == nullptr) return "(none)";
    if (const auto* cond = dynamic_cast<const KvGameFilterCond*>(node)) {
        String8 text;
        if (!cond->CondText(text)) {
            return "field " + std::to_string(cond->Field()) + " op " + std::to_string(cond->Operator()) + " " +
                   cond->Value().Text();
        }
        return text.Text();
    }
    const auto* comb = dynamic_cast<const KvGameFilterComb*>(node);
    std::string out = comb->IsOr() ? "or(" : "and(";
    bool first = true;
    for (const KvGameFilterBase* child : comb->Children()) {
        if (!first) out += ", ";
        first = false;
        out += Describe(child);
    }
    return out + ")";
}

class CollectionTest : public ::testing::Test {
protected:
    // Before the members of derived fixtures, which may take the store.
    CollectionTest() {
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
    }
    void TearDown() override {
        for (Node* root : m_roots) root->DeleteGameTree();
    }

    // A root with header texts by id, deleted with the fixture.
    Node* Game(std::initializer_list<std::pair<int, const char*>> texts) {
        GameInfoNode* root = GameInfoNode::New();
        for (const auto& [id, text] : texts) root->SetText(id, String8(text));
        m_roots.push_back(root);
        return root;
    }
    // Hands a root made elsewhere to the fixture.
    Node* Keep(Node* root) {
        m_roots.push_back(root);
        return root;
    }

    ShippedTexts texts;

private:
    std::vector<Node*> m_roots;
};

}  // namespace collection_test
