// Diagram nodes: figure flags, the move range of a figure, and the diagram drawn into
// the record's view data when a figure node is current.

#include "core/record/diagram_nodes.h"

#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

// Ids of the caption texts for the side to play.
constexpr int kTextBlackToPlay = 3067;
constexpr int kTextWhiteToPlay = 3068;
// This text holds a '^' that is replaced by the move number.
constexpr int kTextSingleMove = 3075;

bool HoldsFigure(const Node* node) { return node != nullptr && node->HasProperty(kIdFG); }

// The node that ends a figure's walk down the first sons: the next FG node other than
// the figure's own node.
bool EndsFigure(const Node* node, const Node* figure) { return node != figure && HoldsFigure(node); }

}  // namespace

// PM is looked up before the FG test, so printNumbers is filled even for a node without a figure,
// where the flags are 0.
int EffectiveFigureFlags(const Node* node, int* printNumbers) {
    if (printNumbers != nullptr) {
        Node* holder = node != nullptr ? node->UpToPropertyAlt(kIdPM) : nullptr;
        *printNumbers = holder != nullptr && holder->HasProperty(kIdPM) ? holder->GetInt(kIdPM)
                                                                        : GetIntOption(kOptPrintNumbers);
    }
    if (!HoldsFigure(node)) return 0;
    int flags = node->FigureFlags();
    // The other bits of the node's own FG are dropped here: 0x8040 with a default of 0x1000 gives
    // 0x9000.
    if (flags & figure_flags::kStandard) flags = GetIntOptionDefault(kOptDiagramFlags) | figure_flags::kStandard;
    return flags;
}

// The walk back takes at least one step unless the node is a root or starts a variation. If it
// ends on a node without a move, the walk down looks for the first one. The result may still lack
// a move when the figure has none, so callers test HasMove.
Node* FirstNodeOfFigure(Node* node, bool back) {
    if (node == nullptr) return nullptr;
    Node* first = node;
    if (back) {
        while (!first->IsRoot() && !first->StartsVariation()) {
            Node* father = first->Father();
            if (father == nullptr) break;
            first = father;
            if (first->HasMove()) break;
        }
    }
    // Down to the first move, but not into the next figure.
    while (!first->HasMove()) {
        Node* son = first->FirstSon();
        // The figure's own FG does not stop the way down, which may pass through the node after a
        // walk back.
        if (son == nullptr || EndsFigure(son, node)) break;
        first = son;
    }
    return first;
}

Node* LastNodeOfFigure(Node* node) {
    if (node == nullptr) return nullptr;
    Node* last = node;
    // The test starts at the first son, so the node's own FG does not count; without sons the node
    // itself is the answer.
    for (Node* son = last->FirstSon(); son != nullptr && !HoldsFigure(son); son = son->FirstSon()) last = son;
    return last;
}

// Works out the numbers from the distance between the first and the last node, so an MN on the
// figure's node shifts both ends alike. DiagramLabels derives its first number by the same rule,
// and the two must stay in step.
bool FigureMoveRange(Node* node, int& first, int& last) {
    first = last = 0;
    if (!HoldsFigure(node)) return false;
    int printNumbers = 0;
    const int flags = EffectiveFigureFlags(node, &printNumbers);
    const bool back = (flags & figure_flags::kIncludePrevious) != 0;
    Node* start = FirstNodeOfFigure(node, back);
    const int startNumber = start->MoveNumber(false, true);
    first = last = startNumber;
    // Without printed numbers both ends are the number of the start node.
    if (printNumbers == kPrintNoNumbers) return true;
    int restart = 0;
    if (node->TryGetInt(kIdMN, restart)) {
        // MN numbers the figure's own node, so an included previous move gets one less.
        first = restart - (start != node && back && start->HasMove() ? 1 : 0);
    }
    Node* end = start;
    for (Node* son = end->FirstSon(); son != nullptr && !EndsFigure(son, node); son = son->FirstSon()) end = son;
    // With MN 1 on move 42 and the figure ending at move 50, the range is 1 to 1 + 50 - 42 = 9. If
    // move 41 is included, first is 0 and last is 0 + 50 - 41, again 9.
    last = first + end->MoveNumber(false, true) - startNumber;
    return true;
}

bool AppendDiagramMoveRange(Node* node, String8& text, bool parentheses, bool check) {
    if (!HoldsFigure(node)) return false;
    if (check && !(EffectiveFigureFlags(node, nullptr) & figure_flags::kRangeInCaption)) return false;
    int first = 0, last = 0;
    if (!FigureMoveRange(node, first, last)) return false;
    // A figure that shows just move 1 and has nothing after it gets no range.
    if (first == 1 && last == 1 && node->FirstSon() == nullptr) return false;
    // For moves 5 to 9, the text "Dia" becomes "Dia (5-9)" with parentheses and "Dia 5-9" without,
    // while an empty text becomes "5-9".
    if (!text.IsEmpty()) {
        text.AppendChar(' ');
        if (parentheses) text.AppendChar('(');
        text.AppendInt(first);
        if (last != first) {
            text.AppendChar('-');
            text.AppendInt(last);
        }
        if (parentheses) text.AppendChar(')');
    } else if (last != first) {
        text.AppendInt(first);
        text.AppendChar('-');
        text.AppendInt(last);
    } else {
        text.Append(GetLangText(kTextSingleMove));
        text.ReplaceCharWithInt('^', first);
    }
    return true;
}

Node* DiagramMarkupNode(const GameRecord& record) {
    Node* current = record.CurrentNode();
    if (HoldsFigure(current) && (EffectiveFigureFlags(current, nullptr) & figure_flags::kMarkupOfLastNode)) {
        return LastNodeOfFigure(current);
    }
    return current;
}

// Builds the caption first, from name, move range and side to play, then walks the figure's moves
// and lets LabelMove add stones, numbers and entries for points used again. The entries come last
// because they are appended to the finished caption.
bool DiagramLabels(GameRecord& record) {
    Node* node = record.CurrentNode();
    if (!HoldsFigure(node)) return false;
    int printNumbers = 0;
    const int flags = EffectiveFigureFlags(node, &printNumbers);
    int restart = 0;
    const bool hasRestart = node->TryGetInt(kIdMN, restart);
    ViewData& view = record.View();
    GoBoard& board = *record.Board();
    const int size = board.boardSize;

    if (flags & figure_flags::kNoStarPoints) {
        // The point table ends with a 0.
        for (const int16_t* p = board.Tables().allPoints; *p != 0; ++p) view.m_flags[*p] |= PointFlag::NoStarDot;
    }

    String8& caption = view.m_caption;
    caption.Clear();
    if (!(flags & figure_flags::kNoName)) {
        // Appended in place: the caption keeps its room from one node to the next.
        if (const auto* figure = dynamic_cast<const IntTextProperty*>(node->FindPropertyIfFull(kIdFG))) {
            caption.Append(figure->Text());
        }
    }
    AppendDiagramMoveRange(node, caption, true, true);
    if (flags & figure_flags::kSideToPlay) {
        if (!caption.IsEmpty()) caption.Append(" - ");
        // The side is taken from the last node, so it is the one to play after the figure's moves.
        caption.Append(GetLangText(LastNodeOfFigure(node)->ToPlay() == kWhite ? kTextWhiteToPlay : kTextBlackToPlay));
    }

    // The caption is complete by now. Without numbers the moves are not walked, so none of their
    // stones are added.
    if (printNumbers == kPrintNoNumbers) return true;
    const bool back = (flags & figure_flags::kIncludePrevious) != 0;
    Node* first = FirstNodeOfFigure(node, back);
    int number = 0;
    if (hasRestart) {
        number = restart - (back && first != node && first->HasMove() ? 1 : 0);
    } else {
        number = first->MoveNumber(false, true);
        // Only the starting number is reduced, and only without an MN: a figure from move 141
        // starts at 41 and counts on from there.
        if (printNumbers == kPrintModulo100) number %= 100;
    }

    // A number stands as a plain label only where the figure's position leaves the point
    // free, or on the stones of its first and its own move.
    PointSet free = board.emptyPoints & PointSet::BoardMask(size);
    // These two points may already hold the stones of those moves, yet their numbers belong on
    // them.
    if (IsOnBoard(first->MovePoint(), size)) free.Add(first->MovePoint());
    if (IsOnBoard(node->MovePoint(), size)) free.Add(node->MovePoint());
    const bool ghost = (flags & figure_flags::kGhostMoves) != 0;
    const bool entries = !(flags & figure_flags::kNoReusedEntries);
    bool captionStarted = false;
    for (Node* n = first; n != nullptr; n = n->FirstSon()) {
        // With the previous move included, a figure node right above this one still
        // gives that move.
        if (EndsFigure(n, node) && !(back && n->FirstSon() == node)) break;
        // Walking forwards, entries are appended and so stand in rising order. A setup node
        // answers false and leaves the number for the next move.
        if (record.LabelMove(n, number, true, ghost, entries, false, false, false, free, caption, captionStarted)) {
            ++number;
        }
    }
    return true;
}
