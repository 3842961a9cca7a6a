/*
 * Creates diagrams in a game tree, changes their settings, shifts their borders and finds them. A
 * diagram starts at a node holding FG, with PM and MN beside it, and reaches to the next FG along
 * first sons, so moving a border means moving those properties or their node. Commands that insert
 * or free nodes first take the tab off its current node, then edit the tree, and finally select a
 * node that still exists and mark the tab dirty. The builders at the end connect the classes to
 * the factory.
 */
#include "core/command/diagram_commands.h"

#include <vector>

#include "core/collection/file_store.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/settings_commands.h"
#include "core/command/toggle_option_cmd.h"
#include "core/command/user_interface.h"
#include "core/record/find_settings.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/search_criteria.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

// The same direction numbers that DirectionForCommandId gives for 4097 and 4096 when the
// branch-first option is on.
constexpr int kFindForwardBranchFirst = 6;
constexpr int kFindBackward = 5;

// FG := (flags, name) on the node, replacing one it holds.
void SetFigure(Node* node, int flags, const String8& name) {
    auto* figure = static_cast<IntTextProperty*>(Property::New(kIdFG, 0));
    figure->SetNumber(flags);
    figure->SetText(name);
    // A property the node did not accept still belongs to this function and is deleted here.
    if (!node->AddProperty(figure)) delete figure;
}

// The next node below the node along first sons that holds FG; null when none.
Node* NextDiagramBelow(const Node* node) {
    for (Node* son = node->FirstSon(); son != nullptr; son = son->FirstSon()) {
        if (son->HasProperty(kIdFG)) return son;
    }
    return nullptr;
}

// Along first sons from the node, stepping onto nodes until that many moves were passed;
// the node reached.
Node* AdvanceMoves(Node* node, int moves) {
    // Nodes without a move are stepped onto but not counted, so the walk stops on the node of the
    // last counted move, or on the line's last node when the line is shorter.
    int passed = 0;
    while (passed < moves && node->FirstSon() != nullptr) {
        node = node->FirstSon();
        if (node->HasMove()) ++passed;
    }
    return node;
}

// The roots of the games a split works on.
void GamesToSplit(GamesTab* tab, Node* start, bool allGames, std::vector<Node*>& roots) {
    if (!allGames) {
        roots.push_back(start->Root());
        return;
    }
    const GamesArray& games = tab->Games();
    for (int i = 0; i < games.VisibleCount(); ++i) roots.push_back(games.At(i)->Root());
}

// Every pointer into the node's subtree goes, in this tab and (through the store's
// tree-reset notice) in every other, before the node is freed.
void ForgetBeforeFreeing(GamesTab* tab, UserInterface* ui, Node* node) {
    tab->Record().ForgetNodesIn(node);
    tab->Games().ResetToRoot(node);
    if (tab->RememberedNode() != nullptr && tab->RememberedNode()->IsInSubtreeOf(node)) tab->ForgetRememberedNode();
    if (ui != nullptr) ui->ForgetNode(node);
}

// No move and no property but the diagram's own.
bool HoldsOnlyADiagram(Node* node) {
    if (node->HasMove()) return false;
    for (Property* property : node->Properties()) {
        const int id = property->Id();
        if (id != kIdFG && id != kIdMN && id != kIdPM) return false;
    }
    return true;
}

}  // namespace

// ----- NewDiagramCmd -----

NewDiagramCmd::NewDiagramCmd(GamesTab* tab, uint32_t flags, Node* node, int splitMode, int movesPerDiagram,
                             int diagrams, bool allGames, const String8& name)
    : Command(tab, flags),
      m_node(node),
      m_splitMode(splitMode),
      m_movesPerDiagram(movesPerDiagram),
      m_diagrams(diagrams),
      m_allGames(allGames),
      m_name(name) {}

// Gives the node that carries the diagram, which need not be n, or null when no node could be
// inserted. With reuse, a diagram already on n, or on the father whose first son n is, is returned
// unchanged, so repeated splits do not pile up diagrams. Without reuse, the FG, PM and name are
// written anew.
Node* NewDiagramCmd::PlaceDiagram(Node* n, bool numbered, bool reuse) {
    if (reuse) {
        if (n->HasProperty(kIdFG)) return n;
        if (!n->IsRoot()) {
            Node* father = n->Father();
            if (father != nullptr && father->FirstSon() == n && father->HasProperty(kIdFG)) return father;
        }
    }
    Node* used = n;
    // A node with a move or other properties, but neither FG nor a name, is not used itself: the
    // diagram goes on a new father, so that it starts just before that move.
    const bool usable = n->IsRoot() || n->HasProperty(kIdFG) || (!n->HasProperties() && !n->HasMove()) ||
                        n->HasProperty(kIdN);
    if (!usable) {
        used = n->InsertFather();
        if (used == nullptr) return nullptr;
    }
    // The command's own name wins; an empty one is replaced by the node's name, if it has one.
    String8 name(m_name);
    if (name.IsEmpty()) used->GetText(kIdN, name);
    SetFigure(used, GetIntOption(kOptDiagramFlags), name);
    const int printNumbers = GetIntOption(kOptPrintNumbers);
    // A numbered diagram never gets PM 0: when the option is 0, 1 is written instead.
    used->SetInt(kIdPM, numbered ? (printNumbers != 0 ? printNumbers : 1) : 0);
    // Off the main line the numbers start again at 1.
    if (!used->IsOnMainLine()) used->SetInt(kIdMN, 1);
    return used;
}

// With k = 2 and a line of five moves, diagrams start before moves 1, 3 and 5: each round puts one
// at the next node and then passes two moves.
void NewDiagramCmd::SplitEveryKMoves(Node* root) {
    // Each round passes at least one node (k >= 1), so the walk ends at the line's end.
    Node* position = root;
    while (position->FirstSon() != nullptr) {
        Node* diagram = PlaceDiagram(position->FirstSon(), true, true);
        if (diagram == nullptr) return;
        position = AdvanceMoves(diagram, m_movesPerDiagram);
        if (position == diagram) return;
    }
}

// Shares the line's moves among the diagrams, with shorter ones in the first half. For 100 moves
// and 4 diagrams, early is 80 / 4 = 20 and late 120 / 4 = 30; with the extra move per round the
// diagrams start at moves 1, 22, 43 and 74. Needs m_diagrams of at least 1, which Perform checks
// before calling.
void NewDiagramCmd::SplitIntoDiagrams(Node* root) {
    const int total = root->LineMoveCount();
    const int early = (4 * total / 5) / m_diagrams;
    const int late = (6 * total / 5) / m_diagrams;
    Node* position = root;
    int placed = 0;
    while (position->FirstSon() != nullptr) {
        Node* diagram = PlaceDiagram(position->FirstSon(), true, true);
        if (diagram == nullptr) return;
        const int f = placed < m_diagrams / 2 ? early : late;
        // The added 1 makes up for the rounding down and keeps the walk moving when the share is
        // 0, as with 3 moves and 4 diagrams.
        position = AdvanceMoves(diagram, f + 1);
        ++placed;
        if (position == diagram) return;
    }
}

void NewDiagramCmd::PlaceAtVariations(Node* root) {
    // Collected first: placing inserts nodes into the tree being walked.
    std::vector<Node*> starts;
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
        if (node->StartsVariation()) starts.push_back(node);
    }
    // Reuse leaves a variation that already starts with a diagram as it is.
    for (Node* node : starts) PlaceDiagram(node, true, true);
}

// Places one diagram or splits whole games, depending on the mode, then selects the resulting
// diagram. The early checks come before the tab lets go of its node, so a refused command changes
// nothing.
bool NewDiagramCmd::Perform() {
    Node* s = m_node;
    if (s == nullptr || m_tab == nullptr) return false;
    // A split that could never move on, or a division by zero.
    if (m_splitMode == kDiagramEveryKMoves && m_movesPerDiagram < 1) return false;
    if (m_splitMode == kDiagramCount && m_diagrams < 1) return false;
    GameRecord& record = m_tab->Record();
    // Nodes may be inserted above the current one: the record's path must not hold them.
    Node* before = record.CurrentNode();
    m_tab->GoToNode(nullptr, false, -1);
    Node* placed = nullptr;
    // Modes outside the named range put the diagram at the node itself, replacing an FG it already
    // has because reuse is off.
    if (m_splitMode < kDiagramAtSon || m_splitMode > kDiagramNone) {
        placed = PlaceDiagram(s, true, false);
        if (placed != nullptr) {
            if (FileStore* store = FileStore::Global()) store->NotifyNodeInserted(placed);
        }
    } else if (m_splitMode == kDiagramAtSon || m_splitMode == kDiagramAtNewSon) {
        // Without a son, the at-son mode falls through to adding one, just like the new-son mode.
        if (m_splitMode == kDiagramAtSon && s->FirstSon() != nullptr) {
            placed = PlaceDiagram(s->FirstSon(), true, false);
        } else {
            placed = PlaceDiagram(s->AddSon(false), true, false);
        }
    } else {
        std::vector<Node*> roots;
        GamesToSplit(m_tab, s, m_allGames, roots);
        NodeWalkScope walk(record);
        for (Node* root : roots) {
            if (m_splitMode == kDiagramEveryKMoves) {
                SplitEveryKMoves(root);
            } else if (m_splitMode == kDiagramCount) {
                SplitIntoDiagrams(root);
            } else if (m_splitMode == kDiagramAtVariations) {
                PlaceAtVariations(root);
            }
        }
    }
    // After a split there is no single placed node, so the diagram to show is looked for from the
    // command's node upwards; otherwise the search starts at the node just placed.
    Node* from = m_splitMode >= kDiagramEveryKMoves && m_splitMode <= kDiagramNone ? s : placed;
    Node* target = from != nullptr ? from->UpToProperty(kIdFG) : nullptr;
    // When the command's node is the root, no diagram may lie above it; the first one was then put
    // directly below, at its first son.
    if (target != nullptr && !target->HasProperty(kIdFG)) target = s->FirstSon();
    if (target == nullptr) {
        m_tab->GoToNode(before, true, -1);
        return false;
    }
    m_tab->GoToNode(target, true, -1);
    m_tab->AfterNodeChanged();
    m_tab->SetDirty(true);
    return true;
}

void NewDiagramCmd::GetName(String8& name) const { name.AssignText("NewDiagramCmd"); }

// ----- DiagramCmd -----

bool DiagramCmd::Perform() {
    // Both options are stored before the node is checked, so they are kept even without a current
    // node, and PlaceDiagram uses them for later diagrams.
    SetIntOption(kOptDiagramFlags, m_diagramFlags);
    SetIntOption(kOptPrintNumbers, m_printNumbers);
    Node* q = m_tab->Record().CurrentNode();
    if (q == nullptr) return false;
    // Selected again afterwards, so that the board executes the new FG.
    m_tab->GoToNode(q->Father(), false, -1);
    SetFigure(q, m_diagramFlags, m_name);
    q->SetInt(kIdPM, m_printNumbers);
    // Zero stands for no number of its own, so an MN left from before has to go.
    if (m_moveNumber != 0) {
        q->SetInt(kIdMN, m_moveNumber);
    } else {
        q->RemovePropertyId(kIdMN);
    }
    m_tab->GoToNode(q, true, -1);
    m_tab->SetDirty(true);
    PerformOptionsCmd(m_tab);
    return true;
}

bool DiagramCmd::IsEnabled() {
    Node* q = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    return q != nullptr && q->HasProperty(kIdFG);
}

void DiagramCmd::GetName(String8& name) const { name.AssignText("DiagramCmd"); }

// ----- AdjustDiagramCmd -----

Node* AdjustDiagramCmd::StepDiagram(Node* g, bool later) {
    if (later) {
        Node* son = g->FirstSon();
        if (son == nullptr) return g;
        if (!g->HasMove() && !g->IsRoot()) {
            ForgetBeforeFreeing(m_tab, m_interface, g);
            return g->MoveNodeDown();
        }
        for (int id : {kIdFG, kIdMN, kIdPM}) Node::MovePropertyFrom(son, g, id);
        return son;
    }
    Node* father = g->Father();
    if (father == nullptr) return g;
    if (!g->HasMove() && !father->IsRoot()) {
        ForgetBeforeFreeing(m_tab, m_interface, g);
        return g->MoveNodeUp();
    }
    for (int id : {kIdFG, kIdMN, kIdPM}) Node::MovePropertyFrom(father, g, id);
    return father;
}

// Moves the start of the current diagram, or its end, which is the start of the next diagram
// below. A positive m_delta goes later, a negative one earlier, one node per step. The cases
// without a next diagram, and with one that starts on the line's last node, are finished before
// the general stepping.
bool AdjustDiagramCmd::Perform() {
    Node* q = m_tab->Record().CurrentNode();
    if (q == nullptr) return false;
    Node* g = q;
    if (!m_start) {
        g = NextDiagramBelow(q);
        if (g == nullptr) {
            // Without a next diagram this one already reaches the line's end and cannot grow.
            if (m_delta >= 0) return false;
            // A new diagram on the line's last node ends q's diagram one node earlier.
            Node* last = q;
            while (last->FirstSon() != nullptr) last = last->FirstSon();
            NewDiagramCmd split(m_tab, 0, last, kDiagramAtNode, 0, 0, false, String8());
            if (!PerformThrough(m_interface, split)) return false;
            // The inner command has selected the diagram it made, so the view is brought back to
            // q.
            m_tab->GoToNode(q, true, -1);
            m_tab->SetDirty(true);
            m_tab->AfterNodeChanged();
            return true;
        }
        if (m_delta > 0 && g->FirstSon() == nullptr) {
            // The last diagram starts at the line's last node: without it the diagram
            // reaches the end. A node that holds a move or anything besides the diagram
            // keeps it and loses only the diagram; an empty leaf goes.
            if (!HoldsOnlyADiagram(g)) {
                for (int id : {kIdFG, kIdMN, kIdPM}) g->RemovePropertyId(id);
                m_tab->GoToNode(q, true, -1);
                m_tab->SetDirty(true);
                m_tab->AfterNodeChanged();
                return true;
            }
            // Decided before freeing, and every holder of g lets go of it first.
            m_tab->GoToNode(nullptr, false, -1);
            ForgetBeforeFreeing(m_tab, m_interface, g);
            g->Free();
            m_tab->GoToNode(q, true, -1);
            m_tab->SetDirty(true);
            m_tab->AfterNodeChanged();
            return true;
        }
    }
    // Has to come before the tab drops its node, so that a refusal leaves the view as it was.
    if (!g->HasProperty(kIdFG)) return false;
    m_tab->GoToNode(nullptr, false, -1);
    if (m_interface != nullptr) m_interface->ForgetNode(q);
    GamesArray& games = m_tab->Games();
    // Looked up before the stepping, because afterwards q may no longer be in the tree.
    const int entry = games.IndexOf(q, true, -1);
    bool follow = false;
    const bool later = m_delta > 0;
    for (int step = 0; step < (later ? m_delta : -m_delta); ++step) {
        // Once the moving diagram is at q or directly below it, the tab follows the diagram
        // instead of staying on q. The flag is not reset by later steps, and q is only compared in
        // this loop, never read through, since a step may have freed it.
        if (q == g || q == g->Father()) follow = true;
        g = StepDiagram(g, later);
    }
    Node* current = follow ? g : q;
    if (entry >= 0) games.SetAt(entry, current);
    m_tab->GoToNode(current, true, entry);
    m_tab->SetDirty(true);
    m_tab->AfterNodeChanged();
    return true;
}

// Keeps a diagram from being shrunk to nothing: its start may move later, or its end earlier, only
// when it holds at least two moves.
bool AdjustDiagramCmd::IsEnabled() {
    if (m_tab == nullptr) return false;
    GameRecord& record = m_tab->Record();
    Node* q = record.CurrentNode();
    if (q == nullptr || !q->HasProperty(kIdFG)) return false;
    if (m_start && m_delta < 0 && (q->StartsVariation() || q->IsRoot())) return false;
    // The moves of q's diagram, counted no further than two.
    int moves = q->HasMove() ? 1 : 0;
    Node* next = nullptr;
    for (Node* node = q->FirstSon(); node != nullptr && moves <= 1; node = node->FirstSon()) {
        if (node->HasProperty(kIdFG)) {
            next = node;
            break;
        }
        if (node->HasMove()) ++moves;
    }
    // With one move or none, the start may only go earlier and the end only later.
    if (moves <= 1) {
        if (m_start) return m_delta < 1;
        if (m_delta < 0) return false;
    } else if (m_start) {
        return true;
    }
    // The count stops at two moves and may not have got as far as the next diagram, so the search
    // runs again. Moving the end earlier needs no next diagram, because Perform then creates one.
    if (next == nullptr) next = NextDiagramBelow(q);
    return next != nullptr || m_delta < 0;
}

void AdjustDiagramCmd::GetName(String8& name) const { name.AssignText("AdjustDiagramCmd"); }

// ----- FindDiagramCmd -----

bool FindDiagramCmd::Perform() {
    GameRecord& record = m_tab->Record();
    Node* start = record.CurrentNode();
    // Without a current node the search begins at the root of the tab's first game; a tab without
    // games finds nothing.
    if (start == nullptr) {
        const GamesArray& games = m_tab->Games();
        if (games.Count() == 0) return false;
        start = games.At(0)->Root();
    }
    PropSearchCriteria criteria(kIdFG, false, true, true);
    FindScope scope;
    scope.allGames = true;
    scope.from = 1;
    scope.to = 100;
    Node* found = record.FindNode(start, m_backward ? kFindBackward : kFindForwardBranchFirst,
                                  GetIntOption(kOptFindAllGames) != 0, &scope, &criteria);
    // A failed search leaves the tab where it is and tells the user by sound.
    if (found == nullptr) {
        if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
        return false;
    }
    m_tab->GoToNode(found, true, -1);
    m_tab->AfterNodeChanged();
    return true;
}

void FindDiagramCmd::GetName(String8& name) const { name.AssignText("FindDiagramCmd"); }

// ----- Builders -----

namespace {

Command* BuildNewDiagram(const CommandBuild& b) {
    // The third value is passed both as moves per diagram and as number of diagrams; the split
    // mode decides which of them is read. The node is taken when the command is built, not when it
    // is performed.
    return new NewDiagramCmd(b.Tab(), b.Flags(), b.NodeValue(0), b.Int(1), b.Int(2), b.Int(2), false, String8());
}
Command* BuildAdjustDiagram(const CommandBuild& b) {
    return new AdjustDiagramCmd(b.Tab(), b.Flags(), b.Bool(0), b.Int(1));
}
Command* BuildFindDiagram(const CommandBuild& b) { return new FindDiagramCmd(b.Tab(), b.Flags(), b.Bool(0)); }

}  // namespace

void RegisterDiagramCommands() {
    SetCommandBuilder(CommandClass::NewDiagramCmd, BuildNewDiagram);
    SetCommandBuilder(CommandClass::AdjustDiagramCmd, BuildAdjustDiagram);
    SetCommandBuilder(CommandClass::FindDiagramCmd, BuildFindDiagram);
}
