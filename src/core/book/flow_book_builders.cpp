// Building a book in memory, chapter by chapter, as the conversion of games does.
#include "core/board/playout_board.h"
#include "core/book/book_element.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_go_data.h"
#include "core/book/flow_image.h"
#include "core/book/flow_para.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

namespace Book {

// Null when the last child of the book is something other than a chapter; AppendToLastChapter and
// MakeParagraph both handle that case.
FlowChapter* FlowBook::LastChapter() {
    if (children.IsEmpty()) return NewChapter();
    return dynamic_cast<FlowChapter*>(ChildAt(ChildCount() - 1));
}

FlowChapter* FlowBook::AddChapter() { return NewChapter(); }

// Starting from a new position empties the diagram list, which therefore holds what was added
// after it.
void FlowBook::SetCurrentGoData(FlowGoData* flow) {
    currentGoData = flow;
    diagramsSinceGoData.Clear();
}

void FlowBook::SetCurrentDiagram(FlowDiagram* flow) {
    currentDiagram = flow;
    // Null clears the current diagram without leaving an entry in the list.
    if (flow) diagramsSinceGoData.Append(reinterpret_cast<int64_t>(flow));
}

void FlowBook::AppendToLastChapter(Flow* flow) {
    if (FlowChapter* chapter = LastChapter()) {
        chapter->AddChild(flow);
    } else {
        // The builders expect chapters only; a stray last child still takes the flow.
        ChildAt(ChildCount() - 1)->AddChild(flow);
    }
}

void FlowBook::AppendDiagram(FlowDiagram* diagram) {
    // The number of the first move, as reading the saved diagram gives it: diagrams
    // based on this one count their "at" from it.
    diagram->firstMove = diagram->goDiagram.firstMoveNumber;
    // The diagram goes into the tree before it becomes current, since the building state may point
    // only into the book's own tree.
    AppendToLastChapter(diagram);
    SetCurrentDiagram(diagram);
}

FlowGoData* FlowBook::AddGoData(Node* start, Node* end) {
    auto* data = new FlowGoData(start, end);
    // DefaultFirstMove of a diagram at the end of this position adds the position's move count to
    // this number, so it must be set before such diagrams are built.
    data->firstMove = data->position->firstMoveNumber;
    AppendToLastChapter(data);
    SetCurrentGoData(data);
    return data;
}

FlowGoData* FlowBook::AddGameGoData(Node* root) {
    if (!root) return nullptr;
    Node* end = root->Step(kStepNextLeaf);
    // A game with a main line of 0 or 1 moves is taken as a shell whose real moves may hang below
    // the named figure. If no such node is found, or nothing lies below it, the end found first
    // stays.
    if (!end || end->MoveNumber(true, true) <= 1) {
        if (Node* actual = root->FindInDirection(kIdFG, String8("Actual Game"), kStepNextInTree)) {
            if (Node* below = actual->Step(kStepNextLeaf)) end = below;
        }
    }
    auto* data = new FlowGoData(root, end);
    data->firstMove = data->position->firstMoveNumber;
    AppendToLastChapter(data);
    currentGoData = data;
    return data;
}

FlowPara* FlowBook::MakeParagraph(const String8& text, int level, FlowGoData* goElement, Flow* before,
                                  bool elements) {
    auto* para = new FlowPara();
    para->allowsElements = elements;
    para->diagram = goElement;
    para->SetLevel(level);
    // Level 1 gives kElementH1 and level 7 gives kElementH1 + 6, so the element types for h1 to
    // h5, s1 and s2 must stay consecutive. Level 0 and levels out of range become plain
    // paragraphs.
    para->element.type = level >= 1 && level <= 7 ? kElementH1 + level - 1 : kElementP;
    FlowChapter* chapter = LastChapter();
    // Without a before element the paragraph is appended. When the last child is no chapter,
    // before is ignored and the paragraph goes into that stray child.
    if (before || !chapter) {
        if (chapter) chapter->InsertChildBefore(before, para);
        else AppendToLastChapter(para);
    } else {
        chapter->AddChild(para);
    }
    // Set after the paragraph is in the book: the text is parsed with the book's state.
    // Trailing blanks and line breaks go, as reading the saved paragraph would drop them.
    String8 trimmed(text);
    trimmed.TrimRight();
    para->SetText(trimmed);
    return para;
}

FlowPara* FlowBook::AddParagraph(const String8& text, int level, FlowGoData* goElement, bool elements) {
    return MakeParagraph(text, level, goElement, nullptr, elements);
}

FlowPara* FlowBook::InsertParagraph(const String8& text, int level, Flow* before, bool elements) {
    return MakeParagraph(text, level, nullptr, before, elements);
}

FlowImage* FlowBook::AddImage() {
    auto* image = new FlowImage();
    AppendToLastChapter(image);
    return image;
}

FlowDiagram* FlowBook::AddDiagram() {
    auto* diagram = new FlowDiagram();
    AppendDiagram(diagram);
    return diagram;
}

FlowDiagram* FlowBook::AddFigureDiagram(FlowGoData* baseElement, int at, Node* figure, int to) {
    // The move number serves as both ends of the range here; the true end is set after the moves
    // have been taken from the figure's own line instead of from the base.
    auto* diagram = new FlowDiagram(baseElement, at, at);
    diagram->goDiagram.SetFromFigure(figure, nullptr);
    List moves;
    // A node without a move adds nothing, but the line is still followed to its end.
    for (Node* n = figure; n; n = n->FirstSon())
        if (n->HasMove()) moves.Append(PlayoutMove(n->MovePoint(), StoneColor(n->Move().GetPlayer())));
    // The first colour comes from the figure node; without a figure the list is empty and Black is
    // used.
    diagram->goDiagram.SetCodedMoves(moves, figure ? figure->MoveColor() : kBlack);
    diagram->to = to;
    AppendDiagram(diagram);
    return diagram;
}

FlowDiagram* FlowBook::AddSetupDiagram(FlowGoData* baseElement, int at, Node* node, Node* markupNode,
                                       const List& codedMoves, int color) {
    // Without a node the three lists stay empty, so the diagram starts from the base position
    // alone.
    List blacks, whites, empties;
    if (node) {
        node->GetPointList(kIdAB, blacks);
        node->GetPointList(kIdAW, whites);
        node->GetPointList(kIdAE, empties);
    }
    auto* diagram = new FlowDiagram(baseElement, at, blacks, whites, empties);
    diagram->goDiagram.SetFromFigure(node, markupNode);
    diagram->goDiagram.SetCodedMoves(codedMoves, color);
    AppendDiagram(diagram);
    return diagram;
}

FlowDiagram* FlowBook::AddRangeDiagram(FlowGoData* baseElement, Node* figure, int at, int to, Node* markupNode) {
    // The constructor takes the moves from at to to out of the base's position; the figure and
    // markup nodes are applied on top of that.
    auto* diagram = new FlowDiagram(baseElement, at, to);
    diagram->goDiagram.SetFromFigure(figure, markupNode);
    AppendDiagram(diagram);
    return diagram;
}

FlowDiagram* FlowBook::AddNodeDiagram(Node* start, Node* end) {
    // No base is given: the position comes entirely from the two nodes, so the game information
    // has to be copied from the start node as well.
    auto* diagram = new FlowDiagram();
    diagram->goDiagram.SetFromNodes(start, end);
    diagram->CopyGameInfo(start);
    AppendDiagram(diagram);
    return diagram;
}

}  // namespace Book
