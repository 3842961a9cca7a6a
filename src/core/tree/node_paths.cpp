// Common ancestors and paths between nodes, path texts ("0+3#2+5"), and searches that
// climb or step through a tree.

#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "core/tree/text_list_property.h"

namespace {

// Ends every climb at the root: its Father() is never followed.
Node* FatherOf(const Node* node) { return node->IsRoot() ? nullptr : node->Father(); }

// One climber's turn: true when its node was marked already (the common ancestor).
bool ClimbOnce(Node*& climber) {
    // A climber past the root just waits while the other goes on. On true the climber still stands
    // on the marked node, which CommonAncestor then takes as the result.
    if (climber == nullptr) return false;
    if (climber->HasFlag(Node::kWalkMark)) return true;
    climber->SetFlag(Node::kWalkMark, true);
    climber = FatherOf(climber);
    return false;
}

// Clears the walk mark from the node up to (not including) the stop node.
void ClearMarksUpTo(Node* node, const Node* stop) {
    for (; node != nullptr && !Node::SameNode(node, stop); node = FatherOf(node)) node->SetFlag(Node::kWalkMark, false);
}

// A number after "+" or "#"; false when no digit follows.
bool ReadCount(const String8& text, int& pos, int& value) {
    if (!IsDigitChar(text[pos])) return false;
    value = 0;
    for (; IsDigitChar(text[pos]); ++pos) {
        // Digits past the limit are consumed but ignored. The largest value that can arise is 10 *
        // 99999999 + 9 = 999999999, which fits an int.
        if (value < 100000000) value = 10 * value + (text[pos] - '0');
    }
    return true;
}

}  // namespace

// Both nodes climb in turn and mark their way; the first to meet a mark has found the ancestor.
// With a equal to b, the first climber marks the node and the second finds it at once. Nodes of
// different trees give null. The marks live in the nodes, so they must be clear on entry, and two
// searches must not run on one tree at the same time.
Node* Node::CommonAncestor(const Node* a, const Node* b) {
    Node* x = const_cast<Node*>(a);
    Node* y = const_cast<Node*>(b);
    Node* found = nullptr;
    while (found == nullptr && (x != nullptr || y != nullptr)) {
        if (ClimbOnce(x)) {
            found = x;
        } else if (ClimbOnce(y)) {
            found = y;
        }
    }
    // Above the ancestor only the climber that got there first left marks, in one run.
    if (found != nullptr) {
        for (Node* n = found; n != nullptr && n->HasFlag(kWalkMark); n = FatherOf(n)) n->SetFlag(kWalkMark, false);
    }
    ClearMarksUpTo(const_cast<Node*>(a), found);
    ClearMarksUpTo(const_cast<Node*>(b), found);
    return found;
}

// count is the number of steps up from `from` to the ancestor; list holds the nodes down to `to`,
// topmost first, without the ancestor. If the ends lie two and three levels below it, count is 2
// and list has three nodes.
void Node::PathBetween(const Node* from, const Node* to, int& count, ListOf<Node>& list) {
    Node* ancestor = CommonAncestor(from, to);
    count = 0;
    for (const Node* n = from; n != nullptr && !SameNode(n, ancestor); n = FatherOf(n)) ++count;
    list.Clear();
    for (Node* n = const_cast<Node*>(to); n != nullptr && !SameNode(n, ancestor); n = FatherOf(n)) list.Prepend(n);
}

// Built from the node upwards, each part inserted in front. For "0+3#2+5", five first-son steps
// give "+5", the second son among its brothers gives "#2", three more steps give "+3", and the
// root gives "0".
void Node::PathText(String8& out) const {
    out.Clear();
    const Node* node = this;
    for (;;) {
        int steps = 0;
        for (Node* father = FatherOf(node); father != nullptr && SameNode(father->FirstSon(), node);
             father = FatherOf(node)) {
            node = father;
            ++steps;
        }
        if (steps > 0) {
            String8 part("+");
            part.AppendInt(steps);
            out.Insert(0, part.Text());
        }
        Node* father = FatherOf(node);
        if (father == nullptr) {
            out.Insert(0, "0");
            return;
        }
        String8 part("#");
        part.AppendInt(node->IndexAmongBrothers() + 1);
        out.Insert(0, part.Text());
        node = father;
    }
}

// Any node of the tree will do, since the walk starts at the root. Null comes only from a bad
// beginning, such as "01", or a missing root; a later part that can't be followed ends the walk at
// the node reached so far.
Node* Node::FromPathText(const String8& text) const {
    if (text.IsEmpty() || text[0] != '0') return nullptr;
    if (text.Length() > 1 && text.FindAnyOf("+#") < 0) return nullptr;
    Node* node = Root();
    if (node == nullptr) return nullptr;
    int pos = 1;
    int count = 0;
    while (pos < text.Length()) {
        char c = text[pos++];
        if (c == '#' && ReadCount(text, pos, count)) {
            if (count < 1 || node->NumSons() < count) break;
            node = node->NthSon(count);
        } else if (c == '+' && ReadCount(text, pos, count)) {
            // A count longer than the line stops at its last node.
            for (int i = 0; i < count && node->FirstSon() != nullptr; ++i) node = node->FirstSon();
        } else {
            break;
        }
    }
    return node;
}

Node* Node::UpToProperty(int id) const {
    for (const Node* n = this; n != nullptr; n = FatherOf(n)) {
        if (n->HasProperty(id)) return const_cast<Node*>(n);
    }
    return Root();
}

// The starting node is tested first, and the search ends when the steps run out or come back to
// it.
Node* Node::FindInDirection(int id, const String8& text, int direction) const {
    String8 value;
    const Node* n = this;
    do {
        if (n->HasProperty(id) && n->GetText(id, value) && value == text) return const_cast<Node*>(n);
        n = n->Step(direction);
    } while (n != nullptr && !SameNode(n, this));
    return nullptr;
}

Node* Node::FindWithProperty(int direction, int id, const String8& text, bool caseSensitive) const {
    if (direction < kStepPreviousInTree || direction > kStepNextAlternative || id == 0) return nullptr;
    constexpr int kIdAnyText = 156;
    // Begins one step on, so the starting node is tested last and can itself be the hit. For ids
    // other than kIdAnyText, text and caseSensitive play no part.
    for (const Node* n = Step(direction);; n = n->Step(direction)) {
        bool hit = id == kIdAnyText ? n->ContainsText(text.Text(), caseSensitive) : n->HasProperty(id);
        if (hit) return const_cast<Node*>(n);
        if (SameNode(n, this)) return nullptr;
    }
}

// Goes round in tree order like FindWithProperty, with the starting node last, but matches only
// part of the text of an FG property.
Node* Node::FindFigure(const String8& text) const {
    for (const Node* n = NextInTreeOrder();; n = n->NextInTreeOrder()) {
        const auto* figure = dynamic_cast<const IntTextProperty*>(n->FindPropertyIfFull(kIdFG));
        if (figure != nullptr && figure->Text().Contains(text.Text(), true)) return const_cast<Node*>(n);
        if (SameNode(n, this)) return nullptr;
    }
}
