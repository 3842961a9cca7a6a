#include "core/command/problem_rules.h"

#include <algorithm>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

bool HasCorrectComment(const Node* node) {
    String8 comment;
    if (!node->GetText(kIdC, comment)) return false;
    return comment.Contains("RIGHT", true) || comment.Contains("Correct", false) || comment.Contains("CHOICE", true);
}

// The move's own point carries a triangle at the node.
bool TriangleOnMove(const Node* node) {
    if (!node->HasMove()) return false;
    List marks;
    return node->GetPointList(kIdTR, marks) && marks.Contains(node->MovePoint());
}

bool Listed(const ListOf<Node>& list, const Node* node) {
    for (Node* listed : list) {
        if (listed == node || listed->IsInSubtreeOf(node)) return true;
    }
    return false;
}

}  // namespace

bool IsCorrectAnswerNode(const Node* node) {
    if (node->HasProperty(kIdTE)) return true;
    for (const Node* line = node; line != nullptr; line = line->FirstSon()) {
        if (HasCorrectComment(line)) return true;
    }
    return false;
}

bool HasCorrectAnswer(const Node* node) {
    // Every node of the subtree lies on the first-son line of some node of it, so the
    // question is whether any node below carries TE or a marker comment.
    for (const Node* n = node; n != nullptr; n = n->NextInSubtree(node)) {
        if (n->HasProperty(kIdTE) || HasCorrectComment(n)) return true;
    }
    return false;
}

void CollectAnswers(Node* node, int color, ListOf<Node>& right, ListOf<Node>& wrong) {
    bool triangleIsBad = GetIntOption(kOptTriangleIsBad) != 0;
    // Sons waiting, the next one on top; a son without a move puts its own sons there.
    std::vector<Node*> pending;
    auto pushSons = [&pending](Node* father) {
        size_t mark = pending.size();
        for (Node* son = father->FirstSon(); son != nullptr; son = son->NextBrother()) pending.push_back(son);
        std::reverse(pending.begin() + long(mark), pending.end());
    };
    pushSons(node);
    while (!pending.empty()) {
        Node* son = pending.back();
        pending.pop_back();
        if (!son->HasMove()) {
            pushSons(son);
            continue;
        }
        if (son->Move().GetPlayer() != color || son->HasProperty(kIdBM)) continue;
        if (triangleIsBad && TriangleOnMove(son)) continue;
        if (HasCorrectAnswer(son)) {
            right.Append(son);
        } else {
            wrong.Append(son);
        }
    }
}

bool PickResponseMove(Node* node, int color, bool random, CodedMove& move) {
    ListOf<Node> right;
    ListOf<Node> wrong;
    CollectAnswers(node, color, right, wrong);
    ListOf<Node>& from = right.IsEmpty() ? wrong : right;
    Point point = kPass;
    if (!from.IsEmpty()) {
        Node* taken = random ? from.RandomElement() : from.GetAt(0);
        point = taken->MovePoint();
    }
    move = CodedMove(point, StoneColor(color));
    return point != kPass;
}

int GetProblemStatus(Node* node) {
    if (node == nullptr) return kProblemNone;
    bool anyContinuation = false;
    for (Node* n = node; n != nullptr; n = n->IsRoot() ? nullptr : n->Father()) {
        ListOf<Node> right;
        ListOf<Node> wrong;
        CollectAnswers(n, n->ToPlay(), right, wrong);
        if (!right.IsEmpty() || !wrong.IsEmpty()) {
            anyContinuation = true;
            break;
        }
    }
    if (!anyContinuation) return kProblemNone;
    bool triangleIsBad = GetIntOption(kOptTriangleIsBad) != 0;
    for (Node* r = node; !r->IsRoot(); r = r->Father()) {
        if (r->HasProperty(kIdBM)) return kProblemWrong;
        if (triangleIsBad && TriangleOnMove(r)) return kProblemWrong;
        if (!r->HasMove()) continue;
        Node* father = r->Father();
        ListOf<Node> right;
        ListOf<Node> wrong;
        CollectAnswers(father, father->ToPlay(), right, wrong);
        if (!right.IsEmpty()) {
            if (!Listed(right, r)) return kProblemWrong;
        } else if (!wrong.IsEmpty()) {
            if (!Listed(wrong, r)) return kProblemWrong;
        } else if (!father->IsRoot()) {
            return kProblemWrong;
        }
    }
    return node->FirstSon() == nullptr ? kProblemSolved : kProblemRight;
}
