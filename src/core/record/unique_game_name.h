#pragma once
// Names for games that have none: the game's date (or today's), made safe for file
// names, and the first letter suffix ("a" ... "z", "aa" ...) that no game of the list
// uses as its name, nor as a file name ("<name>."), letter case ignored.

#include <map>
#include <string>
#include <unordered_set>

#include "core/base/list_of.h"
#include "core/base/string8.h"

class GamesArray;
class Node;

// Gives the root a GN unless it has one.
void MakeUniqueGameName(const GamesArray& games, Node* root);

// Names several games against one list: the names in use are gathered once per base,
// and each name given counts for the games named after it.
class UniqueGameNamer {
public:
    static constexpr int kMaxSuffix = 99999;

    explicit UniqueGameNamer(const GamesArray& games) : m_games(games) {}
    // Gives the root a GN unless it has one.
    void Name(Node* root);
    // The base of a root: its DT, or today's date, made safe for file names.
    static void BaseName(const Node* root, String8& base);
    // The bijective base-26 suffix of n (1 "a", 26 "z", 27 "aa").
    static void AppendSuffix(int n, String8& text);

private:
    using SuffixSet = std::unordered_set<std::string>;
    const SuffixSet& Used(const std::string& base);
    static void AddName(const std::string& name, const std::string& base, SuffixSet& used);
    static void AddFileName(const std::string& name, const std::string& base, SuffixSet& used);

    const GamesArray& m_games;
    std::map<std::string, SuffixSet> m_used;  // by lower-case base
};
