#include "core/book/games_to_book.h"

#include "core/board/playout_board.h"
#include "core/board/point.h"
#include "core/book/comment_to_book.h"
#include "core/book/figure_marks.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/book/flow_diagram.h"
#include "core/book/flow_para.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_result_text.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_list_property.h"

namespace Book {

namespace {

constexpr int kIdBlackPlayerWithRank = kIdBlackPlayerGroup;
constexpr int kIdWhitePlayerWithRank = kIdWhitePlayerGroup;
constexpr int kTextMovesLine = 307;
constexpr int kTextKomi = 360;
constexpr int kTextNoKomi = 361;
constexpr int kFigureFromFather = 0x2000;

bool IsMarkupId(int id) { return id >= kIdSL && id <= kIdL; }

bool HasMarkup(const Node* node) {
    for (int id = kIdSL; id <= kIdL; ++id)
        if (node->HasProperty(id)) return true;
    return false;
}

bool IsPassPoint(Point p) { return p == kPass || p == kTenuki || p == kSpecialPass; }

bool IsOnBoard(int64_t p, int size) {
    const int column = int(p % 20), row = int(p / 20) + 1;
    return column >= 1 && column <= size && row >= 1 && row <= size;
}

// Appends the points of the node's list property id that lie on the board.
void AppendPointsOnBoard(const Node* n, int id, int size, List& out) {
    List points;
    n->GetPointList(id, points);
    for (int64_t p : points)
        if (IsOnBoard(p, size)) out.Append(p);
}

// Moves other than passes on the node and its fathers, up to and including the stop.
int CountBoardMoves(const Node* node, const Node* stop) {
    int count = 0;
    for (const Node* n = node; n; n = n->IsRoot() ? nullptr : n->Father()) {
        if (n->HasMove() && !IsPassPoint(n->MovePoint())) ++count;
        if (Node::SameNode(n, stop)) break;
    }
    return count;
}

// The end of the line of first sons below the node.
Node* EndOfMainLine(Node* node) {
    Node* n = node;
    while (n->FirstSon()) n = n->FirstSon();
    return n;
}

void ConsumePageBreak(bool& pageBreak, bool& target) {
    if (!pageBreak) return;
    pageBreak = false;
    target = true;
}

bool IsIdChar(char c, bool first) {
    const bool high = (unsigned char)c >= 128;
    return IsAlnumChar(c) || high || (!first && (c == '-' || c == '.' || c == '_'));
}

}  // namespace

void BookIdFromName(const String8& name, String8& out) {
    out.Clear();
    for (int i = 0; i < name.Length(); ++i) {
        const char c = name[i];
        if (out.IsEmpty() && !IsIdChar(c, true)) continue;
        out.AppendChar(IsIdChar(c, out.IsEmpty()) ? c : '_');
    }
}

void AppendInfoLine(const Node* root, int propertyId, String8& info, int language) {
    const bool has = root->HasProperty(propertyId);
    String8 value;
    if (propertyId == kIdKM) {
        if (!has && !(!info.IsEmpty() && root->HasProperty(kIdDT))) return;
        const int sixteenths = has ? root->GetInt(kIdKM) : 0;
        if (sixteenths == 0) {
            value = GetLangTextIn(kTextNoKomi, language);
        } else {
            value = GetLangTextIn(kTextKomi, language);
            value.ReplaceCharWithReal('^', sixteenths / 16.0);
        }
    } else {
        if (!has || !root->GetPropText(propertyId, value)) return;
    }
    if (!value.IsEmpty() && IsBlankChar(value[value.Length() - 1])) return;
    info.Append("**");
    info.Append(GetLangTextIn(PropertyTextId(propertyId), language));
    info.Append(":** ");
    info.Append(value);
    info.AppendChar('\n');
}

PointRect VariationArea(Node* start, const PointRect& parentArea, int size) {
    List points;
    for (Node* n = start; n; n = n->NextInSubtree(start)) {
        if (n->HasMove() && IsOnBoard(n->MovePoint(), size)) points.Append(n->MovePoint());
        if (!n->HasProperties()) continue;
        // A stone the variation adds or takes away is part of what it shows.
        for (int id : {kIdAB, kIdAW, kIdAE}) AppendPointsOnBoard(n, id, size, points);
        for (Property* property : n->Properties()) {
            if (!IsMarkupId(property->Id())) continue;
            const List* list = nullptr;
            if (auto* plain = dynamic_cast<ListProperty*>(property)) list = &plain->Points();
            else if (auto* labelled = dynamic_cast<TextListProperty*>(property)) list = &labelled->Points();
            if (!list) continue;
            for (int64_t p : *list)
                if (IsOnBoard(p, size)) points.Append(p);
        }
    }
    PointRect r;
    if (points.IsEmpty()) r.InitFullBoard(size);
    else r.SetToListBounds(points);
    r.Expand(size, 1);
    const PointRect& p = parentArea;
    if (!p.IsEmpty() && (p.Width() != size || p.Height() != size)) {
        for (int pass = 0; pass < 3; ++pass) {
            if (p.m_left == 1 && r.m_left >= 2 && r.m_left <= 4 && r.Width() <= 6) --r.m_left;
            if (p.m_right == size && r.Width() <= 6 && r.m_right >= size - 3 && r.m_right < size) ++r.m_right;
            if (p.m_top == 1 && r.Height() <= 6 && r.m_top >= 2 && r.m_top <= 4) --r.m_top;
            if (p.m_bottom == size && r.Height() <= 6 && r.m_bottom >= size - 3 && r.m_bottom < size) ++r.m_bottom;
        }
    }
    r.ExtendToNearEdges(size, 4, 0);
    r.GrowToMinimumSize(size, 7, 7);
    r.ExtendToNearEdges(size, 6, 0);
    return r;
}

void AddGameTreeToBook(Node* start, FlowGoData* goElement, Node* stop, PointRect& area, FlowBook* book) {
    if (!start || !goElement || !book) return;
    FlowGoData* g = goElement;
    Node* t = stop;
    const int size = g->position->BoardSizeForPlay();
    if (!start->IsRoot()) area = VariationArea(start, area, size);
    bool pageBreak = false;
    // The last node of the figure being walked: the comment of a move-less node inside
    // it went with the figure already.
    Node* figureLast = nullptr;
    for (Node* n = start; n; n = n->FirstSon()) {
        String8 name;
        if (n->GetText(kIdN, name)) {
            FlowPara* heading = book->AddParagraph(name, 3, nullptr, false);
            ConsumePageBreak(pageBreak, heading->pageBreak);
        }
        // Variations branching here start from the position before this node.
        FlowGoData* const brotherBase = g;
        Node* const brotherStop = t;
        if (start->IsRoot() && n != start && ChangesSetup(n)) {
            // The game's go element holds the main line's moves only: from a change of
            // the setup on, the figures continue from a go element of the changed position.
            g = book->AddGoData(n, EndOfMainLine(n));
            // The position holds the stones; the points the node empties are kept beside
            // it, so that its figure shows them.
            List empties;
            AppendPointsOnBoard(n, kIdAE, size, empties);
            g->SetAddedStones(List(), List(), empties);
            t = n;
        }
        FlowDiagram* made = nullptr;
        if (!n->HasProperty(kIdFG)) {
            if (!n->HasMove() && !figureLast) AddNodeComment(n, book, nullptr, pageBreak);
        } else {
            Node* last = n;
            while (last->FirstSon() && !last->FirstSon()->HasProperty(kIdFG)) last = last->FirstSon();
            Node* markup = nullptr;
            for (Node* m = n;; m = m->FirstSon()) {
                if (HasMarkup(m)) {
                    markup = m;
                    break;
                }
                if (m == last) break;
            }
            auto* gDiagram = dynamic_cast<FlowDiagram*>(g);
            const bool v = gDiagram && !gDiagram->isFigure;
            const bool mainLine = n->IsOnMainLine();
            // The base's move index of the figure's first move: a node without one starts
            // at the move after the position it shows.
            int first = CountBoardMoves(n, t) + (n->HasMove() && !IsPassPoint(n->MovePoint()) ? 0 : 1);
            // A figure that begins with the father's move (its comment's range starts
            // there) shows that move too, under the number the figure gives it.
            if ((n->FigureFlags() & kFigureFromFather) && !n->IsRoot() && n->Father()->HasMove() &&
                !IsPassPoint(n->Father()->MovePoint()) && first > 1)
                first = CountBoardMoves(n->Father(), t);
            if (mainLine) {
                // Both ends are indices into the base's moves, which hold no passes.
                made = book->AddRangeDiagram(g, n, first, CountBoardMoves(last, t), markup);
            } else {
                List moves;
                for (Node* m = n;; m = m->FirstSon()) {
                    if (m->HasMove()) {
                        Point p = m->MovePoint();
                        if (p == kPass) p = kTenuki;
                        moves.Append(PlayoutMove(p, StoneColor(m->Move().GetPlayer())));
                    }
                    if (m == last) break;
                }
                // On a variation diagram the figure starts after all of its moves; the
                // saved "at" counts them from the base's first number.
                const int count = v ? g->position->moves.Count() + 1 : first;
                // The first move's colour: a node without a move may be followed by either.
                const int color = moves.IsEmpty() ? n->MoveColor() : MoveColor(int(moves.Head()));
                made = book->AddSetupDiagram(g, count, n, markup, moves, color);
                if (v) {
                    if (g != book->currentDiagram) made->NameBase(book);
                    made->at = count + g->firstMove - 1;
                }
                List view;
                n->InheritedList(kIdVW, view);
                if (!view.IsEmpty()) made->goDiagram.viewRect.SetToListBounds(view);
                else made->goDiagram.viewRect = area;
            }
            // Read back, a diagram continues from the last go element unless it names its base.
            if (!v && g != book->currentGoData) made->NameBase(book);
            made->isVariation = v;
            made->isFigure = false;
            made->isProblem = false;
            made->goDiagram.displayMode = mainLine ? 0 : 1;
            ConsumePageBreak(pageBreak, made->pageBreak);
            if (n->HasProperty(kIdLB)) made->goDiagram.ReadLabels(n, made->goDiagram.labels);
            for (Node* m = n;; m = m->FirstSon()) {
                AddNodeComment(m, book, made, pageBreak);
                if (m == last) break;
            }
            if (pageBreak && !made->goDiagram.valuesText.IsEmpty()) {
                Node* markupLast = HasMarkup(last) ? last : nullptr;
                FlowDiagram* answer = nullptr;
                if (mainLine) {
                    answer = book->AddRangeDiagram(g, last, CountBoardMoves(last, t) + 1, 0, markupLast);
                } else {
                    // The base holds none of a variation's moves: the position after the
                    // figure is the problem diagram's own after all of its moves.
                    const int after = made->goDiagram.moves.Count() + 1;
                    answer = book->AddRangeDiagram(made, last, after, 0, markupLast);
                    answer->NameBase(book);
                    answer->at = after + made->firstMove - 1;
                }
                pageBreak = false;
                answer->pageBreak = true;
                String8 values;
                ValuesAsText(made->goDiagram.valuesText, values);
                book->AddParagraph(values, 0, nullptr, false);
            }
            figureLast = last;
        }
        if (n != start) {
            for (Node* b = n->NextBrother(); b; b = b->NextBrother()) {
                PointRect copy = area;
                AddGameTreeToBook(b, brotherBase, brotherStop, copy, book);
            }
        }
        if (!start->IsRoot() && made) {
            g = made;
            t = n;
        }
        if (n == figureLast) figureLast = nullptr;
    }
}

FlowBook* ConvertGamesToBook(const ListOf<Node>& games, int language) {
    auto* book = new FlowBook();
    LanguageSet languages;
    languages.Add(language);
    book->SetLanguages(languages);
    FigureMarkContext context;
    MarkFiguresInGames(context, games);
    int number = 0;
    for (Node* root : games) {
        ++number;
        String8 text;
        if (number == 1 && root->GetText(kIdGN, text) && !text.IsEmpty()) BookIdFromName(text, book->element.id);
        FlowChapter* chapter = book->AddChapter();
        chapter->element.id.AssignText("ch");
        chapter->element.id.AppendInt(number);
        // As reading the saved book does: a book without an ID takes its first chapter's.
        if (book->element.id.IsEmpty()) book->element.id = chapter->element.id;
        Node* end = EndOfMainLine(root);
        FlowGoData* g = book->AddGoData(root, end);
        PointRect area;
        area.InitFullBoard(g->position->BoardSizeForPlay());
        // Names and comments come from files: their "<" stays text.
        if (root->GetText(kIdGN, text) && !text.IsBlank()) book->AddParagraph(text, 2, nullptr, false);
        String8 gameComment, rootComment;
        root->GetText(kIdGC, gameComment);
        root->GetText(kIdC, rootComment);
        if (!gameComment.IsBlank()) {
            bool pageBreak = false;
            AddCommentToBook(gameComment, book, nullptr, pageBreak);
        }
        auto listsPlayers = [](const String8& t) { return t.Contains("Black:", true) && t.Contains("White:", true); };
        if (!listsPlayers(gameComment) && !listsPlayers(rootComment)) {
            String8 info;
            const int ids[] = {kIdWhitePlayerWithRank, kIdBlackPlayerWithRank, kIdKM, kIdHA, kIdTM,
                               kIdDT, kIdPC, kIdEV, kIdRO, kIdAN};
            for (int id : ids) AppendInfoLine(root, id, info, language);
            if (!info.IsBlank()) book->AddParagraph(info, 0, nullptr, false);
        }
        AddGameTreeToBook(root, g, root, area, book);
        if (root->HasProperty(kIdRE)) {
            String8 line = GetLangTextIn(kTextMovesLine, language);
            line.ReplaceCharWithInt('^', end->MoveNumber(true, false));
            line.Append(". ");
            String8 result;
            if (GameResultText(root, result)) line.Append(result);
            String8 italic("__");
            italic.Append(line);
            italic.Append("__");
            book->AddParagraph(italic, 0, nullptr, false);
        }
    }
    book->Finish();
    FreeFigureMarkContext(context);
    return book;
}

FlowBook* FlowBook::FromGames(const ListOf<Node>& games, int language) { return ConvertGamesToBook(games, language); }

}  // namespace Book
