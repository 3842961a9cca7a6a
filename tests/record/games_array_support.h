#pragma once
// What the games-array tests share: roots told apart by a number, a filter that passes a
// chosen set of games and counts its tests, and an observer that writes every notice it
// hears into a log shared with other observers, so that order and count can be read.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/collection/game_filter.h"
#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace games_test {

// A root whose FI is the number, so that sorting by FI orders by it.
inline Node* NumberedRoot(int number) {
    Node* root = GameInfoNode::New();
    root->SetInt(kIdFI, number);
    return root;
}

inline int NumberOf(const Node* entry) { return entry->Root()->GetInt(kIdFI); }

// The numbers of the entries, visible ones first, "|" between the parts.
inline std::string Numbers(const GamesArray& games) {
    std::string text;
    for (int i = 0; i < games.Count(); ++i) {
        if (i == games.VisibleCount()) text += "|";
        else if (i > 0) text += " ";
        text += std::to_string(NumberOf(games.At(i)));
    }
    if (games.VisibleCount() == games.Count()) text += "|";
    return text;
}

// Passes the games whose number is in the set.
class NumberFilter : public GameFilter {
public:
    NumberFilter(std::set<int> numbers, int* tests) : m_numbers(std::move(numbers)), m_tests(tests) {}
    GameFilter* Clone() const override { return new NumberFilter(*this); }
    bool Accepts(const Node* root) const override {
        if (m_tests != nullptr) ++*m_tests;
        return m_numbers.count(NumberOf(root)) > 0;
    }
    // Narrower when every number it passes was passed by the other one.
    bool IsNarrowingOf(const GameFilter& other) const override {
        const auto* o = dynamic_cast<const NumberFilter*>(&other);
        if (o == nullptr) return false;
        for (int n : m_numbers) {
            if (o->m_numbers.count(n) == 0) return false;
        }
        return true;
    }

private:
    std::set<int> m_numbers;
    int* m_tests;
};

class LoggingObserver : public GamesArrayObserver {
public:
    LoggingObserver(GamesArray* games, std::string name, std::vector<std::string>* log)
        : GamesArrayObserver(games), m_name(std::move(name)), m_log(log) {}

    void GameChanged(int index) override { Write("GameChanged", index); }
    void RangeChanged(int first, int last) override { Write("RangeChanged", first, last); }
    void CountChanged(int visible) override { Write("CountChanged", visible); }
    void CurrentGameChanged(int index) override { Write("CurrentGameChanged", index); }
    bool IsGameSelected(int index) override {
        Write("IsGameSelected", index);
        return selected.count(index) > 0;
    }
    void NodeAdded(Node*, bool flag) override { Write("NodeAdded", flag); }
    void GameAdded(bool flag, Node*) override { Write("GameAdded", flag); }
    void GameEditing(Node*, bool begin) override { Write("GameEditing", begin); }
    void GameRemoving(Node* node, int index) override {
        Write("GameRemoving", index);
        removing.push_back(node);
    }
    void GamesRemoved() override { Write("GamesRemoved"); }
    void GameInfoChanged(Node*) override { Write("GameInfoChanged"); }
    void NodeInserted(Node*) override { Write("NodeInserted"); }
    void CurrentNodeChanged(Node*) override { Write("CurrentNodeChanged"); }

    std::set<int> selected;
    std::vector<Node*> removing;

private:
    void Write(const char* what, int a = kNone, int b = kNone) {
        std::string line = m_name + ":" + what;
        if (a != kNone) line += " " + std::to_string(a);
        if (b != kNone) line += " " + std::to_string(b);
        m_log->push_back(line);
    }
    static constexpr int kNone = -999999;
    std::string m_name;
    std::vector<std::string>* m_log;
};

class GamesArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsurePropertiesRegistered();
        EnsureGameInfoStore();
    }
    // Appends roots numbered as given, one at a time.
    void AppendNumbers(GamesArray& array, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            Node* root = NumberedRoot(n);
            array.Append(root);
        }
    }
};

}  // namespace games_test
