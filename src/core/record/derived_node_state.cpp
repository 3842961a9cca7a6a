// The view data of the shown position, rebuilt from the board and the current node each
// time the position changes: stones, the visible region, illegal points, markup,
// territory, then labels, numbers and letters (derived_node_state_labels.cpp), guess
// marks (derived_node_state_guesses.cpp), the caption and the watermark marks.
//
// It runs on every click and every replay step, so all markup is ORed straight into the
// 380 flag words and point sets stay 384-bit values: nothing is allocated per point.

#include "core/record/derived_node_state.h"

#include "core/board/go_board.h"
#include "core/record/diagram_nodes.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_display.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

using namespace PointFlag;

// ORs the bits into every on-board point of the list; answers the points marked.
int OrPoints(PointFlags* flags, const List* points, PointFlags bits) {
    if (points == nullptr) return 0;
    int marked = 0;
    for (int64_t p : *points) {
        if (p < 1 || p >= kPointTableSize) continue;
        flags[p] |= bits;
        ++marked;
    }
    return marked;
}

int OrPointsOf(PointFlags* flags, Node* node, int id, PointFlags bits) {
    return OrPoints(flags, MarkupPoints(node, id), bits);
}

// The stone bits a quiz position shows for a point by its membership of QE, QB and QW.
PointFlags QuizState(bool inE, bool inB, bool inW, PointFlags state) {
    const int key = (inE ? 4 : 0) | (inB ? 2 : 0) | (inW ? 1 : 0);
    switch (key) {
        case 7: return state | RedCross;
        case 3: return Empty;           // QB and QW
        case 5: return Black;           // QE and QW
        case 6: return White;           // QE and QB
        case 4: return Black | White;   // QE only
        case 2: return White | Empty;   // QB only
        case 1: return Black | Empty;   // QW only
        default: return state | Dim;    // in none
    }
}

void AppendBlanked(String8& caption, const String8& text) {
    const int start = caption.Length();
    caption.Append(text);
    for (int i = start; i < caption.Length(); ++i) {
        char c = caption[i];
        if (c == '\r' || c == '\n' || c == '\t') caption.SetCharAt(i, ' ');
    }
}

}  // namespace

const List* MarkupPoints(const Node* node, int id) {
    if (node == nullptr) return nullptr;
    const bool inherited = (PropertyFlags(id) & kPropInherited) != 0;
    for (const Node* n = node; n != nullptr; n = n->IsRoot() ? nullptr : n->Father()) {
        // The markup ids are plain ids, no groups: a straight scan of the list, which
        // matters for the inherited ones that may climb the whole game.
        if (n->HasProperties()) {
            for (const Property* property : n->Record()->m_properties) {
                if (property->Id() != id) continue;
                const auto* list = dynamic_cast<const ListProperty*>(property);
                return list != nullptr ? &list->Points() : nullptr;
            }
        }
        if (!inherited) break;
    }
    return nullptr;
}

bool GameRecord::OrFlagsOfProperty(PointFlags* flags, Node* node, int id, PointFlags bits) {
    const List* points = MarkupPoints(node, id);
    OrPoints(flags, points, bits);
    return points != nullptr;
}

void GameRecord::RebuildNodeState() {
    Node* node = m_current;
    if (node == nullptr) return;
    GoBoard& goBoard = *board;
    const int size = goBoard.boardSize;
    ViewData& view = m_viewData;
    if (view.m_boardSize != size) view.Reset(size);
    PointFlags* flags = view.m_flags;
    const int16_t* allPoints = goBoard.Tables().allPoints;

    // 1. The region: the VW that applies, else the whole board.
    PointSet region = PointSet::BoardMask(size);
    view.m_fullRect.InitFullBoard(size);
    view.m_viewRect.InitFullBoard(size);
    if (const List* area = MarkupPoints(node, kIdVW)) {
        PointSet points;
        for (int64_t p : *area) {
            if (IsOnBoard(Point(p), size)) points.Add(Point(p));
        }
        if (!points.IsEmpty()) {
            region = points;
            view.m_fullRect = points.GetBoundingRect();
            if (GetIntOption(kOptResizePartialBoard)) view.m_viewRect = view.m_fullRect;
        }
    }

    // 2 to 5. Stones, the region, blocks without liberties, illegal points.
    view.m_caption.Clear();
    view.ClearPoints();
    view.ClearLists();
    const int toPlay = m_toPlay;
    for (const int16_t* at = allPoints; *at != 0; ++at) {
        const Point p = *at;
        const int color = goBoard.GetColor(p);
        PointFlags word = color == kBlack ? Black : color == kWhite ? White : Empty;
        if (region.Contains(p)) word |= Visible;
        if (color == kEmpty && !goBoard.IsLegal(p, toPlay)) word |= Illegal;
        flags[p] = word;
    }
    if (GetIntOption(kOptShowZeroLibBlocks) && !goBoard.AllBlocksHaveLiberties()) {
        const String8 zero("0");
        for (const int16_t* at = allPoints; *at != 0; ++at) {
            if ((flags[*at] & Stone) && goBoard.NumLiberties(*at) == 0) view.SetLabelAt(*at, zero);
        }
    }

    // 6. The engine's hint, the partial-board selection and the guess mark.
    OrPointsOf(flags, node, kIdHintMark, DashedFrame | (toPlay == kBlack ? GhostBlack : GhostWhite));
    const bool selection = OrPointsOf(flags, node, kIdPartialBoard, Selected) > 0;
    const bool guessMark = OrPointsOf(flags, node, kIdGuessMark, Cross) > 0;

    // 7. Guess marks, unless the node is a figure.
    const bool figure = node->HasProperty(kIdFG);
    if (!figure) ShowGuessMarks(node);

    // 8. The node's markup and territory.
    Node* markup = DiagramMarkupNode(*this);
    bool territoryShown = false;
    if (GetIntOption(kOptShowProperties)) {
        if (markup == node && goBoard.koPoint != kNullPoint && goBoard.koColor == toPlay &&
            GetIntOption(kOptShowKoPoint) && !figure && IsOnBoard(goBoard.koPoint, size)) {
            flags[goBoard.koPoint] |= RedDot;
        }
        ConvertOldMarkup();
        if (GetIntOption(kOptShowMarks)) {
            OrPointsOf(flags, markup, kIdTR, Triangle);
            if (!guessMark) OrPointsOf(flags, markup, kIdMA, Cross);
            OrPointsOf(flags, markup, kIdSQ, Square);
            OrPointsOf(flags, markup, kIdRG, Diamond);
            OrPointsOf(flags, markup, kIdCR, Circle);
            OrPointsOf(flags, markup, kIdDD, Dim);
            if (!selection) OrPointsOf(flags, markup, kIdSL, Selected);
            ShowLinesAndArrows(markup);
        }
        if (GetIntOption(kOptShowTerritory)) {
            territoryShown = TerritoryToFlags(markup);
            if (!territoryShown && !markup->IsRoot() && ShowsFatherTerritory()) {
                territoryShown = TerritoryToFlags(markup->Father());
            }
        }
        const List* quizE = MarkupPoints(node, kIdQE);
        const List* quizB = MarkupPoints(node, kIdQB);
        const List* quizW = MarkupPoints(node, kIdQW);
        if (quizE != nullptr || quizB != nullptr || quizW != nullptr) {
            PointSet setE, setB, setW;
            if (quizE != nullptr) setE.SetFromList(*quizE);
            if (quizB != nullptr) setB.SetFromList(*quizB);
            if (quizW != nullptr) setW.SetFromList(*quizW);
            for (const int16_t* at = allPoints; *at != 0; ++at) {
                const Point p = *at;
                const PointFlags state = QuizState(setE.Contains(p), setB.Contains(p), setW.Contains(p), flags[p] & StateMask);
                flags[p] = (flags[p] & ~StateMask) | state;
            }
        }
    }

    // 9 to 12. Diagram, labels, annotators, move numbers and letters.
    bool diagram = false;
    if (!territoryShown) diagram = DiagramLabels(*this);
    if (GetIntOption(kOptShowLabels) && !territoryShown) ShowLabels(markup);
    RunAnnotators();
    if (!territoryShown && !diagram) {
        ShowMoveNumbers(view.m_caption);
        ShowVariationLetters();
    }

    // 13. Points named in the comment.
    List commentPoints;
    CommentPoints(commentPoints);
    LabelCommentPoints(commentPoints);

    // 14. The caption from the node's name and comment, read in place.
    if (view.m_captionFromNode) {
        if (const auto* name = dynamic_cast<const TextProperty*>(node->FindPropertyIfFull(kIdN))) {
            view.m_caption.Append(name->Text());
        }
        const auto* comment = dynamic_cast<const TextProperty*>(node->FindPropertyIfFull(kIdC));
        if (comment != nullptr) {
            if (!view.m_caption.IsEmpty()) view.m_caption.Append(": ");
            if (GetIntOption(kOptCommentCleanup)) {
                ScanCommentPoints(comment->Text(), nullptr, &m_captionScratch);
                AppendBlanked(view.m_caption, m_captionScratch);
            } else {
                AppendBlanked(view.m_caption, comment->Text());
            }
        }
    }

    // 15. The watermark marks.
    view.m_moveText.Clear();
    if (m_watermark) {
        if (node->HasProperty(kIdHO)) view.m_moveText.Append("*");
        if (node->HasProperty(kIdCH)) view.m_moveText.Append("\xE2\x9C\x93");  // check mark
        if (node->HasProperties()) AppendMoveAnnotationMark(node->Properties(), view.m_moveText);
    }
}

bool GameRecord::TerritoryToFlags(Node* node) {
    if (node == nullptr) return false;
    PointFlags* flags = m_viewData.m_flags;
    const bool black = OrPointsOf(flags, node, kIdTB, TerritoryBlack) > 0;
    const bool white = OrPointsOf(flags, node, kIdTW, TerritoryWhite) > 0;
    OrPointsOf(flags, node, kIdTY, TerritoryY);
    OrPointsOf(flags, node, kIdTZ, MarkTZ);
    OrPointsOf(flags, node, kIdKB, SmallBlack);
    OrPointsOf(flags, node, kIdKW, SmallWhite);
    OrPointsOf(flags, node, kIdTX, MarkTX);
    OrPointsOf(flags, node, kIdTC, RedDot);
    OrPointsOf(flags, node, kIdTP, OrangeDot);
    if (!black && !white) return false;

    const int size = board->boardSize;
    constexpr PointFlags kTerritory = TerritoryBlack | TerritoryWhite;
    for (const int16_t* at = board->Tables().allPoints; *at != 0; ++at) {
        const Point p = *at;
        const PointFlags own = flags[p] & kTerritory;
        const int row = PointRow(p), column = PointColumn(p);
        PointFlags edges = 0;
        if (row > 0 && (flags[p - kBoardGridWidth] & kTerritory) != own) edges |= EdgeUp;
        if (column > 0 && (flags[p - 1] & kTerritory) != own) edges |= EdgeLeft;
        if (column < size - 1 && (flags[p + 1] & kTerritory) != own) edges |= EdgeRight;
        if (row < size - 1 && (flags[p + kBoardGridWidth] & kTerritory) != own) edges |= EdgeDown;
        flags[p] |= edges;
    }
    for (const int16_t* at = board->Tables().allPoints; *at != 0; ++at) {
        PointFlags& word = flags[*at];
        if ((word & TerritoryBlack) && (word & (Empty | White))) word |= BlackDot;
        if ((word & TerritoryWhite) && (word & (Empty | Black))) word |= WhiteDot;
        if (word & TerritoryY) word |= TerritoryY2;
    }
    return true;
}

void GameRecord::ShowLinesAndArrows(Node* node) {
    const List* lines = MarkupPoints(node, kIdLN);
    const List* arrows = MarkupPoints(node, kIdAR);
    if (lines != nullptr) m_viewData.m_lines.Assign(*lines);
    if (arrows != nullptr) m_viewData.m_arrows.Assign(*arrows);
}

void GameRecord::LabelCommentPoints(const List& points) {
    const int size = board->boardSize;
    for (int64_t p : points) {
        if (!IsOnBoard(Point(p), size) || !m_viewData.m_labels[p].IsEmpty()) continue;
        char letter[2] = {m_viewData.NextFreeLetter(true), 0};
        m_viewData.SetLabelAt(Point(p), String8(letter));
    }
}

void GameRecord::ShowDiagramLabels() { ShowLabels(DiagramMarkupNode(*this)); }
