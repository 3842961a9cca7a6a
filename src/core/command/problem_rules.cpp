#include "core/command/problem_rules.h"

#include <algorithm>
#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

bool HasCorrectComment(const Node* node) {
    if (!node->HasProperties()) return false;  // most nodes of a problem hold a move only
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
    // question is whether any node below carries TE or a marker comment. The walk keeps
    // the brothers still to visit on a stack shared by the calls of this thread (each
    // call uses the part above where it began), as it runs for every answer looked at.
    thread_local std::vector<const Node*> pending;
    size_t base = pending.size();
    bool found = false;
    const Node* next = node;
    while (next != nullptr) {
        const Node* n = next;
        if (n->HasProperties() && (n->HasProperty(kIdTE) || HasCorrectComment(n))) {
            found = true;
            break;
        }
        next = n->FirstSon();
        if (n != node) {
            const Node* brother = n->NextBrother();
            if (next == nullptr) {
                next = brother;
            } else if (brother != nullptr) {
                pending.push_back(brother);
            }
        }
        if (next == nullptr && pending.size() > base) {
            next = pending.back();
            pending.pop_back();
        }
    }
    pending.resize(base);
    return found;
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

void CollectAnswersAfresh(Node* node, int color, ListOf<Node>& right, ListOf<Node>& wrong) {
    right.Clear();
    wrong.Clear();
    CollectAnswers(node, color, right, wrong);
}

int ProblemMarkState(const Node* root) {
    bool ch = root->HasProperty(kIdCH);
    bool ho = root->HasProperty(kIdHO);
    if (ch && ho) return 4;
    if (ho) return 3;
    return ch ? 2 : 0;
}

bool PickResponseMove(Node* node, int color, bool random, CodedMove& move, GoBoard* legalOn) {
    ListOf<Node> right;
    ListOf<Node> wrong;
    CollectAnswers(node, color, right, wrong);
    if (legalOn != nullptr) {
        for (ListOf<Node>* list : {&right, &wrong}) {
            ListOf<Node> legal;
            for (Node* answer : *list) {
                if (legalOn->IsLegal(answer->MovePoint(), color)) legal.Append(answer);
            }
            *list = std::move(legal);
        }
    }
    ListOf<Node>& from = right.IsEmpty() ? wrong : right;
    Point point = kPass;
    if (!from.IsEmpty()) {
        Node* taken = random ? from.RandomElement() : from.GetAt(0);
        point = taken->MovePoint();
    }
    move = CodedMove(point, StoneColor(color));
    return point != kPass;
}

namespace {

// A continuation of its colour: a move that is neither BM nor (with the option) marked
// with a triangle on its own point.
int ContinuationColor(const Node* son, bool triangleIsBad) {
    if (son->HasProperty(kIdBM) || (triangleIsBad && TriangleOnMove(son))) return 0;
    int color = int(son->Move().GetPlayer());
    return color == 1 || color == 2 ? color : 0;
}

// Marks in found[1] and found[2] the colours that have a continuation among the sons of
// the node, passing through sons without a move. A son that is `known` is not walked:
// knownFound holds what was found below it.
void FindContinuations(const Node* node, const Node* known, const bool knownFound[3], bool triangleIsBad,
                       bool found[3]) {
    std::vector<const Node*> pending;
    for (const Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) pending.push_back(son);
    while (!pending.empty()) {
        const Node* son = pending.back();
        pending.pop_back();
        if (son->HasMove()) {
            found[ContinuationColor(son, triangleIsBad)] = true;
        } else if (son == known) {
            found[1] = found[1] || knownFound[1];
            found[2] = found[2] || knownFound[2];
        } else {
            for (const Node* s = son->FirstSon(); s != nullptr; s = s->NextBrother()) pending.push_back(s);
        }
    }
}

// TE or a marker comment on the node itself.
bool IsMarkedCorrect(const Node* node) {
    return node->HasProperties() && (node->HasProperty(kIdTE) || HasCorrectComment(node));
}

// Over the sons of the father other than `skip`: whether a right continuation of the
// colour exists (`right`), and whether any node below them is marked correct (`marked`).
void ScanOtherSons(const Node* father, const Node* skip, int color, bool triangleIsBad, bool& right,
                   bool& marked) {
    right = false;
    marked = false;
    std::vector<const Node*> pending;
    for (const Node* son = father->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (son != skip) pending.push_back(son);
    }
    std::vector<const Node*> others;  // moves of no continuation, walked only when needed
    while (!pending.empty()) {
        const Node* son = pending.back();
        pending.pop_back();
        if (son->HasMove()) {
            if (ContinuationColor(son, triangleIsBad) != color || color == 0) {
                others.push_back(son);
            } else if (HasCorrectAnswer(son)) {
                right = true;
                marked = true;
                return;
            }
        } else {
            if (IsMarkedCorrect(son)) marked = true;
            for (const Node* s = son->FirstSon(); s != nullptr; s = s->NextBrother()) pending.push_back(s);
        }
    }
    for (size_t i = 0; i < others.size() && !marked; ++i) marked = HasCorrectAnswer(others[i]);
}

}  // namespace

// The walk up from the node asks, at every father, which of its sons are right or wrong.
// Answers that depend on a father's whole subtree are carried up from the son on the
// path instead of being asked again, and the other sons' subtrees are disjoint from one
// level to the next, so every node is looked at a bounded number of times.
int GetProblemStatus(Node* node) {
    if (node == nullptr) return kProblemNone;
    bool triangleIsBad = GetIntOption(kOptTriangleIsBad) != 0;

    // Some node from here up has a continuation for the colour to play there.
    const Node* below = nullptr;
    bool belowFound[3] = {false, false, false};
    for (const Node* n = node;; n = n->Father()) {
        bool found[3] = {false, false, false};
        FindContinuations(n, below, belowFound, triangleIsBad, found);
        int toPlay = n->ToPlay();
        if (toPlay >= 1 && toPlay <= 2 && found[toPlay]) break;
        if (n->IsRoot() || n->Father() == nullptr) return kProblemNone;
        below = n;
        std::copy(found, found + 3, belowFound);
    }

    // Whether the subtree of r holds a correct answer.
    bool pathCorrect = HasCorrectAnswer(node);
    for (Node* r = node; !r->IsRoot(); r = r->Father()) {
        if (r->HasProperty(kIdBM)) return kProblemWrong;
        if (triangleIsBad && TriangleOnMove(r)) return kProblemWrong;
        Node* father = r->Father();
        int color = father->ToPlay();
        bool otherRight = false;
        bool otherMarked = false;
        bool scanned = false;
        if (r->HasMove()) {
            bool listed = int(r->Move().GetPlayer()) == color;
            if (listed && pathCorrect) {
                // r is a right continuation: nothing else at this father matters.
            } else if (listed) {
                // r is a wrong continuation, allowed only when no right one exists.
                ScanOtherSons(father, r, color, triangleIsBad, otherRight, otherMarked);
                scanned = true;
                if (otherRight) return kProblemWrong;
            } else {
                // r is no continuation of the colour: wrong unless the father is the root
                // and the colour has no continuation there at all.
                if (!father->IsRoot()) return kProblemWrong;
                bool found[3] = {false, false, false};
                FindContinuations(father, nullptr, found, triangleIsBad, found);
                if (color >= 1 && color <= 2 && found[color]) return kProblemWrong;
            }
        }
        if (!pathCorrect) {
            if (!scanned) ScanOtherSons(father, r, color, triangleIsBad, otherRight, otherMarked);
            pathCorrect = otherMarked || IsMarkedCorrect(father);
        }
    }
    return node->FirstSon() == nullptr ? kProblemSolved : kProblemRight;
}

bool HasAnyAnswer(const Node* node, int color) {
    if (color != 1 && color != 2) return false;
    bool found[3] = {false, false, false};
    FindContinuations(node, nullptr, found, GetIntOption(kOptTriangleIsBad) != 0, found);
    return found[color];
}
