#pragma once
// The diagram commands: a diagram starts at a node holding FG and reaches down the line of
// first sons to the next FG node. These commands create diagrams (one, or many by a
// splitting rule), edit one, move a diagram's start or end by one move, and step to the
// next or previous diagram.

#include <cstdint>

#include "core/base/string8.h"
#include "core/command/command.h"

class Node;

// Split modes of NewDiagramCmd.
constexpr int kDiagramAtNode = 0;        // at the node itself (any mode outside 1..6)
constexpr int kDiagramAtSon = 1;         // at the first son, or a new son without one
constexpr int kDiagramAtNewSon = 2;      // at a new last son
constexpr int kDiagramEveryKMoves = 3;   // every k moves of each game's main line
constexpr int kDiagramCount = 4;         // d diagrams over each game's main line
constexpr int kDiagramAtVariations = 5;  // at every variation start
constexpr int kDiagramNone = 6;          // nothing placed, only the selection

// Places diagrams and selects the diagram of the start node.
class NewDiagramCmd : public Command {
public:
    NewDiagramCmd(GamesTab* tab, uint32_t flags, Node* node, int splitMode, int movesPerDiagram, int diagrams,
                  bool allGames, const String8& name);
    // False without a node to start from, when a diagram cannot be placed, for mode 3 with
    // fewer than one move per diagram or mode 4 with fewer than one diagram, and when no
    // diagram is left to select.
    bool Perform() override;
    // Diagram nodes go into the game's line.
    bool ChangesGameInPlay() const override { return true; }
    void GetName(String8& name) const override;

    // The diagram node for n (see the .cpp); null when a father could not be inserted.
    // numbered: moves are numbered (PM); reuse: an FG on n or on its father above a first
    // son is answered as it is.
    Node* PlaceDiagram(Node* n, bool numbered, bool reuse);

private:
    void SplitEveryKMoves(Node* root);
    void SplitIntoDiagrams(Node* root);
    void PlaceAtVariations(Node* root);

    Node* m_node;  // not owned
    int m_splitMode;
    int m_movesPerDiagram;
    int m_diagrams;
    bool m_allGames;
    String8 m_name;
};

// Edits the diagram of the current node; not built by any command id.
class DiagramCmd : public Command {
public:
    DiagramCmd(GamesTab* tab, uint32_t flags, const String8& name, int diagramFlags, int printNumbers, int moveNumber)
        : Command(tab, flags),
          m_name(name),
          m_diagramFlags(diagramFlags),
          m_printNumbers(printNumbers),
          m_moveNumber(moveNumber) {}
    bool Perform() override;
    // The current node holds FG.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    String8 m_name;
    int m_diagramFlags;
    int m_printNumbers;
    int m_moveNumber;  // 0 removes MN
};

// Moves the start (start set) or the end of the current diagram one move later (delta 1)
// or earlier (delta -1).
class AdjustDiagramCmd : public Command {
public:
    AdjustDiagramCmd(GamesTab* tab, uint32_t flags, bool start, int delta)
        : Command(tab, flags), m_start(start), m_delta(delta) {}
    bool Perform() override;
    // Moves nodes of the game's line.
    bool ChangesGameInPlay() const override { return true; }
    // Menus ask it on every validation: it walks the first sons below the current node
    // only, and allocates nothing.
    bool IsEnabled() override;
    void GetName(String8& name) const override;

private:
    // Moves the diagram at g one step; answers the node that holds it afterwards.
    Node* StepDiagram(Node* g, bool later);

    bool m_start;
    int m_delta;
};

// Goes to the next (or, backward, the previous) node holding FG.
class FindDiagramCmd : public Command {
public:
    FindDiagramCmd(GamesTab* tab, uint32_t flags, bool backward) : Command(tab, flags), m_backward(backward) {}
    // Not found: the error sound and false.
    bool Perform() override;
    void GetName(String8& name) const override;

private:
    bool m_backward;
};

// Installs the builders of the classes above that command ids build.
void RegisterDiagramCommands();
