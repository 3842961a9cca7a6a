/*
 * Reads a diagram element into a board position with markup, answers and display settings, writes
 * it back and emits its layout block. A diagram is itself a go position, so later diagrams can
 * build on it. Reading lets FlowGoData do its part first, because the board size and the base are
 * needed for all that follows. Writing leaves out values equal to their defaults, so the methods
 * that give defaults must answer alike in both directions. Answer lists hold the moves of one
 * sequence after another, with 0 between sequences.
 */
#include "core/book/flow_diagram.h"

#include "core/base/list_of.h"
#include "core/board/playout_board.h"
#include "core/board/point.h"
#include "core/book/book_attribute.h"
#include "core/book/book_block.h"
#include "core/book/flow_book.h"
#include "core/book/flow_chapter.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/settings/language_ids.h"
#include "core/tree/node_walker.h"

namespace Book {

namespace {

// The index is the number kept in displayMode, and BookDefaultWidth returns 0 and 1 as plain
// numbers, so the order must not change. The same holds for the alignment names and align.
const char* const kWidthNames[] = {"full", "dia", "half", "third"};
const char* const kAlignNames[] = {"left", "center", "right"};
// Coordinate systems by number: 0 none, 1 standard, 2 j1, 3 sgf, 4 j2, 5 j3, 6 auto.
const char* const kCoordNames[] = {"none", "standard", "j1", "sgf", "j2", "j3", "auto"};

// Gives -1 for an unknown name; count must not exceed the length of the array.
int IndexOfName(const String8& name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (name.EqualsText(names[i])) return i;
    return -1;
}

// The markup lists in the order of their attribute types (tr to ar).
List* MarkupList(GoDiagram& d, int index) {
    // The index is the attribute type minus kAttrTr and must lie between 0 and 8, as there are
    // nine lists.
    List* lists[] = {&d.triangles,     &d.crosses,        &d.squares, &d.regionMarks, &d.circles,
                     &d.blackTerritory, &d.whiteTerritory, &d.lines,   &d.arrows};
    return lists[index];
}

bool IsSkippedAnswerChar(char c) { return c == '\n' || c == '\r' || c == ',' || c == '-' || c == ':'; }

}  // namespace

// The diagram is the position; it is only addressed here, not used, before it exists.
FlowDiagram::FlowDiagram() : FlowGoData(kElementDia, &goDiagram) {}

FlowDiagram::FlowDiagram(FlowGoData* baseElement, int atMove, const List& blacks, const List& whites,
                         const List& empties)
    : FlowDiagram() {
    base = baseElement;
    at = atMove;
    SetAddedStones(blacks, whites, empties);
    if (base) goDiagram.SetFromBaseRange(*base->position, at, blacks, whites, 0);
    // Comes last so that points to be emptied also lose stones that the base position brought in.
    goDiagram.RemoveSetupPoints(empties);
}

// Passing no position makes FlowGoData supply a separate one; the range is built there and then
// copied into goDiagram.
FlowDiagram::FlowDiagram(FlowGoData* baseElement, int atMove, int toMove) : FlowGoData(kElementDia, nullptr) {
    base = baseElement;
    at = atMove;
    to = toMove;
    if (base) position->SetFromBaseRange(*base->position, at, List(), List(), to);
    goDiagram = GoDiagram(*position);
}

FlowDiagram::FlowDiagram(const FlowDiagram& other)
    : FlowGoData(other),
      goDiagram(other.goDiagram),
      isFigure(other.isFigure),
      isVariation(other.isVariation),
      isProblem(other.isProblem),
      columnBreak(other.columnBreak),
      pageBreak(other.pageBreak),
      linkValid(other.linkValid),
      align(other.align),
      answersFromBase(other.answersFromBase),
      coordinates(other.coordinates) {
    // The copied base part may have brought a position of its own. It is released and replaced by
    // this copy's goDiagram, which is a member and must not be deleted, hence the cleared flag.
    if (ownsPosition) delete position;
    position = &goDiagram;
    ownsPosition = false;
}

Flow* FlowDiagram::Clone() const { return new FlowDiagram(*this); }

// A variation builds on the current diagram and has no base when there is none; it does not fall
// back to the go data. Other diagrams build on the current go data.
FlowGoData* FlowDiagram::DefaultBase(FlowBook* book) const {
    if (!book) return nullptr;
    if (isVariation && book->currentDiagram) return book->currentDiagram;
    return isVariation ? nullptr : book->currentGoData;
}

FlowDiagram* FlowDiagram::BaseDiagram() const { return dynamic_cast<FlowDiagram*>(base); }

void FlowDiagram::GetSetupPoints(PointSet& out) const {
    out = PointSet::InitFromList(addBlack) | PointSet::InitFromList(addWhite) | PointSet::InitFromList(removePoints);
    // A diagram based on another diagram, or starting after its base's origin, counts only the
    // points it adds or removes itself. Otherwise the stones of the starting position count as
    // set-up too.
    if (base && (BaseDiagram() || at > BaseOrigin())) return;
    // A diagram given a part of the board (a variation's area) keeps the stones in it, and
    // the points the go element's set-up emptied (a main-line set-up node's AE).
    PointSet shown = goDiagram.setup[0] | goDiagram.setup[1];
    if (base) shown |= PointSet::InitFromList(base->removePoints);
    const PointRect& own = goDiagram.viewRect;
    // An empty view rectangle means the whole board, so all these points are taken; otherwise just
    // those inside it.
    for (Point p = 1; p < kPointTableSize; ++p)
        if (shown.Contains(p) && (own.IsEmpty() || own.Contains(p))) out.Add(p);
}

int FlowDiagram::DefaultFirstMove() const {
    // Plain diagrams and problems number their moves from 1.
    if (!isFigure && !isVariation) return 1;
    if (at != kAttrEndValue) return at;
    // A diagram at the end of its base goes on after the last move: a base that starts at 1 and
    // has 30 moves gives 31.
    return base ? base->firstMove + base->position->moves.Count() : 0;
}

// 0 is full width and 1 the normal diagram width. Figures, problems and diagrams in a full-width
// chapter or book are full; the rest get 1.
int FlowDiagram::BookDefaultWidth(bool bookFullWidth) const {
    if (isFigure) return 0;
    FlowChapter* chapter = GetChapter();
    if (chapter && chapter->fullWidth) return 0;
    if (bookFullWidth) return 0;
    return isProblem ? 0 : 1;
}

int FlowDiagram::DefaultWidth() const {
    FlowBook* book = GetBook();
    return BookDefaultWidth(book && book->fullWidth);
}

// A caption takes the place of the move range, so the caption must be read before this default is
// asked for.
bool FlowDiagram::DefaultShowMoveRange() const { return isFigure && goDiagram.caption.Count() == 0; }

void FlowDiagram::SetCaption(const String8& text) {
    // Captions in other languages are dropped as well.
    goDiagram.caption.Clear();
    goDiagram.caption.Add(kLanguageEnglish, text);
}

void FlowDiagram::ReadLabels(const BookAttributeList& attributes) {
    String8 text;
    if (attributes.GetLabelsText(text)) goDiagram.labels = text;
}

void FlowDiagram::ReadAttributes(BookElement& e, FlowBook* book) {
    const BookAttributeList& attrs = e.attributes;
    // Must run first: the board size used to read all point lists below and the base are taken
    // from its result.
    FlowGoData::ReadAttributes(e, book);
    const int s = goDiagram.boardSize;
    goDiagram.languages = GetLanguages();

    String8 breakName = attrs.GetText(kAttrBreak);
    pageBreak = breakName.EqualsText("page");
    columnBreak = breakName.EqualsText("column");
    // "line" and "none" are accepted but set no flag; other unknown names are reported.
    if (!pageBreak && !columnBreak && !breakName.IsEmpty() && !breakName.EqualsText("line") &&
        !breakName.EqualsText("none"))
        AddMessage(breakName);

    List points;
    attrs.GetPointList(kAttrVw, s, points);
    if (!points.IsEmpty()) {
        // An area given here wins. Otherwise the area of the base diagram is taken over, but only
        // if it is part of the board: on a 19 by 19 board an area of 10 by 19 is inherited, one of
        // 19 by 19 is not.
        goDiagram.viewRect.SetToListBounds(points);
    } else if (FlowDiagram* b = BaseDiagram()) {
        const PointRect& shown = b->goDiagram.viewRect;
        if (!shown.IsEmpty() && (shown.Width() != s || shown.Height() != s)) goDiagram.viewRect = shown;
    }

    attrs.GetLangString(kAttrCa, goDiagram.caption);
    ReadLabels(attrs);
    for (int i = 0; i <= kAttrAr - kAttrTr; ++i) attrs.GetPointList(kAttrTr + i, s, *MarkupList(goDiagram, i));
    attrs.GetPointList(kAttrHideInReplay, s, goDiagram.extraMovePoints);

    // Both calls add to the same answer texts, so the second continues from what the first stored.
    ReadAnswers(attrs, kAttrCorrect);
    ReadAnswers(attrs, kAttrWrong);
    if (!isProblem && (!goDiagram.rightAnswers.IsEmpty() || !goDiagram.wrongAnswers.IsEmpty()))
        AddMessage("only prb can specify correct or wrong moves");

    goDiagram.showToPlay = attrs.GetBool(kAttrShowToPlay, isProblem);
    goDiagram.showMoveRange = attrs.GetBool(kAttrShowFromTo, DefaultShowMoveRange());
    goDiagram.captionOverride = attrs.GetText(kAttrGaps);
    goDiagram.linkText = attrs.GetText(kAttrHref);
    goDiagram.SetValues(attrs.GetText(kAttrChoices), false);

    String8 alignName = attrs.GetText(kAttrAlign);
    if (!alignName.IsEmpty()) {
        int index = IndexOfName(alignName, kAlignNames, 3);
        if (index >= 0) align = index;
        else AddMessage("align must be left, right, or center");
    }

    // The default is set first and stays in force when the name is missing or unknown.
    goDiagram.displayMode = DefaultWidth();
    String8 widthName = attrs.GetText(kAttrWidth);
    if (!widthName.IsEmpty()) {
        int index = IndexOfName(widthName, kWidthNames, 4);
        if (index >= 0) goDiagram.displayMode = index;
        else AddMessage("width must be full, dia, half, or third");
    }

    String8 coordName = attrs.GetText(kAttrCoord);
    if (!coordName.IsEmpty()) {
        int index = IndexOfName(coordName, kCoordNames, 7);
        if (index >= 0) coordinates = index;
        else AddMessage("coord must be none, auto, standard, sgf, or j1..j3");
    }
    goDiagram.coordinateSystem = coordinates;

    answersFromBase = false;
    // A problem with neither right answers nor moves takes the moves of its base as the solution.
    // The flag keeps StoreAttributes from writing these borrowed answers into the element.
    if (isProblem && goDiagram.rightAnswers.IsEmpty() && goDiagram.moves.IsEmpty() && base &&
        !base->position->moves.IsEmpty()) {
        List right;
        for (int64_t move : base->position->moves) right.Append(MovePoint(int(move)));
        goDiagram.SetAnswers(right, goDiagram.answerTexts, false);
        answersFromBase = true;
    }

    String8 text = e.text;
    text.ExpandPlaceholders(GetLanguages().BestForUser(), 0);
    goDiagram.SetDefaultAnswerText(text);
}

void FlowDiagram::ReadAnswers(const BookAttributeList& attributes, int attributeType) {
    String8 text = attributes.GetText(attributeType);
    // Without the attribute the answers stay as they are.
    if (text.IsEmpty()) return;
    List answers;
    String8 comments;
    ParseAnswerText(text, answers, comments);
    goDiagram.SetAnswers(answers, comments, attributeType == kAttrWrong);
}

void FlowDiagram::ParseAnswerText(const String8& x, List& out, String8& comments) const {
    out.Clear();
    // Starts from the texts already stored, so comments of the right answers survive when the
    // wrong ones are parsed.
    comments = goDiagram.answerTexts;
    const int s = goDiagram.boardSize;
    const int language = GetLanguages().BestForUser();
    // p is a move that has been read but not yet added, because a comment in parentheses may still
    // follow it. With P, Q and R for points, "P(good),Q;R" gives P with the comment "good", then
    // Q, 0 and R.
    Point p = kNullPoint;
    int pos = 0;
    auto flush = [&]() {
        if (p != kNullPoint) AppendAnswerMove(p, String8(), out, comments);
        p = kNullPoint;
    };
    for (;;) {
        while (pos < x.Length() && (x[pos] == ' ' || x[pos] == '\t')) ++pos;
        if (pos < x.Length() && x[pos] == '(') {
            // A parenthesis that is not closed runs to the end of the text.
            int close = pos + 1;
            while (close < x.Length() && x[close] != ')') ++close;
            String8 comment;
            for (int i = pos + 1; i < close; ++i) comment.AppendChar(x[i]);
            pos = close < x.Length() ? close + 1 : close;
            // A comment with no move before it is dropped. Empty parentheses leave the move
            // waiting, and flush adds it without a comment.
            if (p != kNullPoint && !comment.IsEmpty()) {
                comment.ExpandPlaceholders(language, 0);
                AppendAnswerMove(p, comment, out, comments);
                p = kNullPoint;
            }
            while (pos < x.Length() && (x[pos] == ' ' || x[pos] == '\t')) ++pos;
        }
        if (pos < x.Length() && x[pos] == ';') {
            ++pos;
            // The waiting move must be added before the 0, or it would land in the next sequence.
            flush();
            out.Append(0);
        } else {
            if (pos < x.Length() && IsSkippedAnswerChar(x[pos])) ++pos;
            flush();
        }
        p = x.ParsePoint(pos, s, false, true);
        // The end of the text or anything that is not a point stops the parsing. The last move is
        // not lost, since flush has already run in this round.
        if (p == kNullPoint) break;
    }
}

void FlowDiagram::StoreAnswers(int attributeType, const List& answers) {
    // The text built here has no room for comments, so answers with comments are not rewritten and
    // the element keeps the attribute it has.
    if (answers.IsEmpty() || !goDiagram.answerTexts.IsEmpty()) return;
    const int s = goDiagram.boardSize;
    String8 text;
    bool separated = true;
    for (int64_t entry : answers) {
        // The low ten bits hold the point. The entries P, Q, 0, R are written as "P,Q;R": no comma
        // follows a semicolon or opens the text.
        Point p = Point(entry & 0x3FF);
        if (p == 0) {
            text.AppendChar(';');
            separated = true;
            continue;
        }
        if (!separated) text.AppendChar(',');
        text.AppendPoint(p, s);
        separated = false;
    }
    element.attributes.SetText(attributeType, text);
}

void FlowDiagram::StoreAttributes() {
    // A diagram outside a chapter leaves its element untouched.
    if (!GetChapter()) return;
    BookAttributeList& attrs = element.attributes;
    attrs.Remove(kAttrSz);
    FlowGoData::StoreAttributes();
    const int s = goDiagram.boardSize;
    // If several flags are set, figure goes before variation and variation before problem.
    element.type = isFigure ? kElementFig : isVariation ? kElementVar : isProblem ? kElementPrb : kElementDia;
    if (pageBreak) attrs.SetText(kAttrBreak, String8("page"));
    else if (columnBreak) attrs.SetText(kAttrBreak, String8("column"));
    if (align >= 0 && align <= 2) attrs.SetText(kAttrAlign, String8(kAlignNames[align]));
    else attrs.Remove(kAttrAlign);
    attrs.SetIntUnlessDefault(kAttrMn, goDiagram.firstMoveNumber, DefaultFirstMove());
    attrs.SetLangString(kAttrCa, goDiagram.caption);

    const PointRect& shown = goDiagram.viewRect;
    FlowDiagram* b = BaseDiagram();
    // An area equal to the base diagram's is left out, since reading takes it over from there.
    if (!shown.IsEmpty() && !(b && b->goDiagram.viewRect == shown)) {
        List corners;
        // Two opposite corners are enough because reading takes the bounds of the list. With left
        // 3, right 10, top 2 and bottom 8 they are 7 * kBoardGridWidth + 3 and kBoardGridWidth +
        // 10.
        corners.Append(kBoardGridWidth * (shown.m_bottom - 1) + shown.m_left);
        corners.Append(kBoardGridWidth * (shown.m_top - 1) + shown.m_right);
        attrs.SetPointList(kAttrVw, corners, s);
    }
    attrs.SetLabelsText(goDiagram.labels);
    for (int i = 0; i <= kAttrAr - kAttrTr; ++i) attrs.SetPointListOrRemove(kAttrTr + i, *MarkupList(goDiagram, i), s);
    attrs.SetPointListOrRemove(kAttrHideInReplay, goDiagram.extraMovePoints, s);
    if (!answersFromBase) StoreAnswers(kAttrCorrect, goDiagram.rightAnswers);
    StoreAnswers(kAttrWrong, goDiagram.wrongAnswers);
    attrs.SetBoolUnlessDefault(kAttrShowToPlay, goDiagram.showToPlay, isProblem);
    attrs.SetBoolUnlessDefault(kAttrShowFromTo, goDiagram.showMoveRange, DefaultShowMoveRange());
    attrs.SetTextOrRemove(kAttrGaps, goDiagram.captionOverride);
    attrs.SetTextOrRemove(kAttrHref, goDiagram.linkText);
    attrs.SetTextOrRemove(kAttrChoices, goDiagram.valuesText);
    FlowBook* book = GetBook();
    int width = goDiagram.displayMode;
    // Compared with the same default that reading starts from, so a problem at full width gets no
    // attribute.
    if (width != BookDefaultWidth(book && book->fullWidth) && width >= 0 && width <= 3)
        attrs.SetText(kAttrWidth, String8(kWidthNames[width]));
    else attrs.Remove(kAttrWidth);
    // "auto", number 6, is stored by leaving the attribute out.
    if (coordinates >= 0 && coordinates <= 5) attrs.SetText(kAttrCoord, String8(kCoordNames[coordinates]));
    else attrs.Remove(kAttrCoord);
    element.text = goDiagram.defaultAnswerText;
}

void FlowDiagram::EmitBlocks(List& blocks, bool, Flow*, const LanguageSet& languages) {
    auto* block = new BookBlockDiagram(align);
    block->SetElement(this);
    // The block points at this flow's own diagram, so the flow must outlive the block.
    block->diagram = &goDiagram;
    block->languages = languages;
    // A link that is not valid shows as "-" instead of its text.
    if (!goDiagram.linkText.IsEmpty()) block->label = linkValid ? goDiagram.linkText : String8("-");
    block->columnBreak = columnBreak;
    block->pageBreak = pageBreak;
    blocks.Append(reinterpret_cast<int64_t>(static_cast<BookBlock*>(block)));
}

void FlowDiagram::SetAnswersFromTree(Node* start) {
    if (!start) return;
    List right, wrong;
    String8 comments;
    // The side to play at the start node has to make the first move of each line.
    const int first = start->ToPlay();
    SubtreeWalker walker;
    walker.Start(start, false);
    Node* leaf = nullptr;
    while (walker.Next(leaf)) {
        // Each leaf gives one whole sequence, so shared moves are repeated: P followed by either Q
        // or R becomes P, Q, 0, P, R.
        if (leaf->FirstSon()) continue;
        // The answer is the line below the start node; the moves that led to it are not.
        ListOf<Node> line;
        for (Node* n = leaf; n && n != start; n = n->Father()) line.Prepend(n);
        bool isWrong = false;
        int c = first;
        for (Node* n : line) {
            // A node marked as a bad move makes the whole line wrong, even if the node has no
            // move. The search ends at the first move that breaks the alternation of players.
            if (n->HasProperty(kIdBM)) {
                isWrong = true;
                break;
            }
            if (!n->HasMove()) continue;
            if (n->Move().GetPlayer() != c) break;
            c = Opponent(c);
        }
        List sequence;
        for (Node* n : line) {
            if (!n->HasMove()) continue;
            String8 comment;
            n->GetText(kIdC, comment);
            AppendAnswerMove(n->MovePoint(), comment, sequence, comments);
        }
        // A leaf with no moves on its line is skipped before the separator is added, so no empty
        // sequence arises.
        if (sequence.IsEmpty()) continue;
        List& target = isWrong ? wrong : right;
        // The 0 goes in front of every sequence but the first, which keeps the list free of a
        // leading or trailing separator.
        if (!target.IsEmpty()) target.Append(0);
        for (int64_t entry : sequence) target.Append(entry);
    }
    // Both calls get the same text, because comments of right and wrong lines were collected
    // together.
    goDiagram.SetAnswers(right, comments, false);
    goDiagram.SetAnswers(wrong, comments, true);
}

}  // namespace Book
