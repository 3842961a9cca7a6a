#include "core/book/figure_marks.h"

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/book/comment_to_book.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace Book {

namespace {

Node* FatherOf(const Node* node) { return node->IsRoot() ? nullptr : node->Father(); }

int FigureValue(const Node* node) {
    const auto* figure = dynamic_cast<const IntTextProperty*>(node->FindPropertyIfFull(kIdFG));
    return figure ? figure->Number() : 0;
}

bool HasComment(const Node* node) { return node->HasProperty(kIdC); }
bool HasFigure(const Node* node) { return node->HasProperty(kIdFG); }
bool HasSetupStones(const Node* node) { return node->HasProperty(kIdAB) || node->HasProperty(kIdAW); }

bool IsPass(const Node* node) {
    if (!node->HasMove()) return false;
    const Point p = node->MovePoint();
    return p == kPass || p == kTenuki || p == kSpecialPass;
}

bool HasBoardMove(const Node* node) { return node->HasMove() && !IsPass(node); }

// The nearest move above the node is a pass. A diagram's moves are numbered one after
// the other, so a figure may not run across a pass: the move after it begins the next.
bool FollowsPass(const Node* node) {
    for (const Node* n = FatherOf(node); n; n = FatherOf(n))
        if (n->HasMove()) return IsPass(n);
    return false;
}
bool HasGenre(const Node* node) { return node->HasProperty(kIdGE); }

bool FatherHasGenre(const Node* node) {
    const Node* father = FatherOf(node);
    return father != nullptr && HasGenre(father);
}

// A node that already had FG keeps it: only marks added here are recorded, so that
// clearing them never removes a figure of the game.
void AddMark(FigureMarkContext& context, Node* node, int value) {
    if (HasFigure(node)) return;
    auto* figure = dynamic_cast<IntTextProperty*>(Property::New(kIdFG, 0));
    if (!figure) return;
    figure->SetNumber(value);
    if (!node->AddProperty(figure)) {
        delete figure;
        return;
    }
    context.markedNodes.Append(node);
}

void AddPrintMark(FigureMarkContext& context, Node* node) {
    if (node->HasProperty(kIdPM)) return;
    node->SetInt(kIdPM, 1);
    context.printNodes.Append(node);
}

// Pre-order successor in the game, stepping over a root's brothers (other games).
Node* NextOnMainWalk(Node* node) {
    if (!node->IsRoot() && node->NextBrother()) return node->NextBrother();
    Node* first = node->IsRoot() ? node : node->FirstSibling();
    return first->FirstSon();
}

}  // namespace

bool FatherIsFigureMarker(const Node* node) {
    const Node* father = FatherOf(node);
    if (!father || !HasFigure(father) || father->HasMove() || HasSetupStones(father)) return false;
    return HasComment(father) || !HasComment(node);
}

bool FollowsCommentedFather(const Node* node) {
    const Node* father = FatherOf(node);
    if (!father) return false;
    const bool mainLine = node->IsOnMainLine();
    if (HasComment(father) && (FigureValue(father) & kFigureBitRangeComment) == 0) {
        if (mainLine) return true;
        for (const Node* n = node; n; n = n->FirstSon())
            if (HasComment(n) || HasFigure(n)) return true;
    }
    if (mainLine && (father->StartsVariation() || father->NextBrother())) return true;
    return father->IsRoot();
}

bool CommentedBelowFigure(const Node* node) {
    if (node->IsOnMainLine() || !HasComment(node)) return false;
    for (const Node* father = FatherOf(node); father; father = FatherOf(father)) {
        if (HasFigure(father)) return true;
        if (father->IsOnMainLine() || HasComment(father)) return false;
    }
    return false;
}

bool StartsFigure(const Node* node) {
    if (HasFigure(node)) return false;
    if (!node->HasMove() && !ChangesSetup(node)) return false;
    if (FatherIsFigureMarker(node)) return false;
    return FollowsCommentedFather(node) || (HasComment(node) && !CommentedBelowFigure(node));
}

bool FindMoveRangeInComment(const Node* node, int& first, int& last) {
    String8 comment;
    if (!node->GetText(kIdC, comment)) return false;
    int start = 0;
    while (start < comment.Length()) {
        int end = start;
        while (end < comment.Length() && comment[end] != '\n') ++end;
        String8 line;
        line.AppendChars(comment.Text() + start, end - start);
        int pos = 0;
        if (ParseMoveRange(line, first, last, pos)) return true;
        start = end + 1;
    }
    return false;
}

bool HasCommentOrFigureBelow(const Node* node) {
    for (const Node* n = node->FirstSon(); n; n = n->FirstSon())
        if (HasComment(n) || HasFigure(n)) return true;
    return false;
}

bool CommentOpensFigure(const Node* node) {
    return HasComment(node) && node->FirstSon() && (node->IsOnMainLine() || HasCommentOrFigureBelow(node));
}

bool IsSetupOrGenreFigure(const Node* node) {
    return HasGenre(node) || FatherHasGenre(node) || (HasSetupStones(node) && !node->FirstSon());
}

// Removing stones changes the position as much as adding them.
bool ChangesSetup(const Node* node) { return HasSetupStones(node) || node->HasProperty(kIdAE); }

bool HasFigureOnLine(const Node* node) {
    for (const Node* n = node; n; n = n->FirstSon())
        if (HasFigure(n)) return true;
    return false;
}

bool IsSplitMove(int moveNumber, int movesSinceFigure) {
    if (movesSinceFigure == 0) return moveNumber == 0;
    const int split = GetIntOption(kOptDiagramSplitMoves);
    return split >= 1 && movesSinceFigure > 0 && moveNumber % split == 0;
}

void MarkFigures(FigureMarkContext& context, Node* root) {
    if (!root || (root->GetInt(kIdBK) & 2) != 0) return;
    const int split = GetIntOption(kOptDiagramSplitMoves);
    int lastEnd = -1, moveNo = 0, sinceFigure = 0;
    for (Node* n = root; n; n = NextOnMainWalk(n)) {
        if (!n->IsRoot() && n->StartsVariation()) {
            MarkVariationFigures(context, n);
            continue;
        }
        if (n->HasProperty(kIdMN)) moveNo = n->GetInt(kIdMN) - 1;
        if (n->HasMove()) ++moveNo;
        bool marked = false;
        // A pass gets no diagram of its own: its comment follows the figure it ends.
        if (!HasFigure(n) && (HasBoardMove(n) || HasSetupStones(n)) && !FatherIsFigureMarker(n) && moveNo >= lastEnd) {
            marked = moveNo == lastEnd || (sinceFigure == 0 && moveNo - 1 == 0) ||
                     (sinceFigure > 0 && split >= 1 && (moveNo - 1) % split == 0) ||
                     (!n->IsRoot() && n->NextBrother() != nullptr) ||
                     FollowsCommentedFather(n) || (HasComment(n) && !CommentedBelowFigure(n));
        }
        if (!marked) marked = HasGenre(n) || FatherHasGenre(n) || (HasSetupStones(n) && !n->FirstSon());
        if (!marked) marked = !HasFigure(n) && HasBoardMove(n) && FollowsPass(n);
        // The moves after a change of the setup are drawn from the changed position.
        if (!marked) marked = !HasFigure(n) && !n->IsRoot() && ChangesSetup(n);
        if (marked) {
            // The number of the figure's first move: on a node without a move, the next one.
            const int number = n->HasMove() ? moveNo : moveNo + 1;
            int value = kFigureMainLine;
            int first = 0, last = 0;
            if (FindMoveRangeInComment(n, first, last)) {
                // Only a move on the father can begin the figure (a pass shows no
                // number); the position after a setup change holds no move before it.
                const Node* father = FatherOf(n);
                const bool fromFather =
                    first == number - 1 && father && HasBoardMove(father) && !ChangesSetup(n);
                value = fromFather ? kFigureMainLineRangeFromFather : kFigureMainLineRange;
                lastEnd = last + 1;
            }
            AddMark(context, n, value);
            AddPrintMark(context, n);
            if (!n->HasProperty(kIdMN)) {
                // Every move the game counts, passes included.
                n->SetInt(kIdMN, n->MoveNumber(false, true) + (n->HasMove() ? 0 : 1));
                context.numberedNodes.Append(n);
            }
        }
        if (HasFigure(n)) sinceFigure = 0;
        if (n->HasMove()) ++sinceFigure;
    }
}

void MarkVariationFigures(FigureMarkContext& context, Node* start) {
    Node* top = FatherOf(start);
    if (!top) return;
    const bool numbered = top->IsOnMainLine();
    Node* n = start;
    while (n) {
        // A setup diagram takes the stones of its first node only: every change of the
        // setup begins a figure.
        const bool starts = StartsFigure(n) ||
                            ((n->HasMove() || ChangesSetup(n)) && (n->StartsVariation() || n->NextBrother())) ||
                            HasGenre(n) || (!HasFigure(n) && ChangesSetup(n));
        const bool setup = FatherHasGenre(n) || (HasSetupStones(n) && !n->FirstSon());
        if (starts || setup) {
            const int value = HasGenre(n) || setup ? kFigureVariationSetup : kFigureVariation;
            AddMark(context, n, value);
            if (numbered && !n->HasProperty(kIdMN)) {
                n->SetInt(kIdMN, 1);
                context.numberedNodes.Append(n);
            }
            AddPrintMark(context, n);
            n = n->NextInSubtree(top);
        } else if (HasFigure(n)) {
            // The figure runs on to the end of its line or the next figure; the node after
            // that is passed over.
            Node* x = n->NextInSubtree(top);
            while (x && x->FirstSon() && !HasFigure(x)) x = x->NextInSubtree(top);
            n = x ? x->NextInSubtree(top) : nullptr;
        } else {
            n = n->NextInSubtree(top);
        }
    }
}

void MarkFiguresInGames(FigureMarkContext& context, const ListOf<Node>& games) {
    context.games = games;
    context.markedNodes.Clear();
    context.numberedNodes.Clear();
    context.printNodes.Clear();
    for (Node* root : games) MarkFigures(context, root);
}

void ClearFigureMarks(FigureMarkContext& context) {
    for (Node* node : context.markedNodes) node->RemovePropertyId(kIdFG);
    for (Node* node : context.numberedNodes) node->RemovePropertyId(kIdMN);
    for (Node* node : context.printNodes) node->RemovePropertyId(kIdPM);
}

void FreeFigureMarkContext(FigureMarkContext& context) {
    ClearFigureMarks(context);
    context.games.Clear();
    context.markedNodes.Clear();
    context.numberedNodes.Clear();
    context.printNodes.Clear();
}

}  // namespace Book
