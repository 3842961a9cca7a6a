#pragma once
// The find settings as they travel between the options and a games tab: what to look
// for (FindSpec) and where to look (FindScope).

#include "core/base/string8.h"

// Where a search looks. from and to are move numbers counted from the root.
struct FindScope {
    bool mainLineOnly = false;
    bool variationsOnly = false;
    bool branchFirst = false;
    bool allGames = false;
    bool inRange = false;
    int from = 0;
    int to = 0;

    void Load();
    void Save() const;
};

// What a search looks for: a property id (156 the text search, 0 none, otherwise a
// property id or a pseudo id of Node::HasProperty) with the text and its switches.
struct FindSpec {
    static constexpr int kTextSearchId = 156;

    int propertyId = 0;
    String8 text;
    bool caseSensitive = false;
    bool matchEmphasis = false;
    bool doubleEmphasis = false;
    bool inNextMoves = false;
    bool rightMove = false;
    bool wrongMove = false;

    // After loading, a set wrong-move switch shows as a trailing "~" and a set right-move
    // switch as a trailing "$" on the text (each added only when not already last); the
    // games tab turns them back into switches when it installs the criteria.
    void Load();
    // The text is written as it stands, suffix included.
    void Save() const;
};
