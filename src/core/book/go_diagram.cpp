// GoDiagram: the figure's data, its construction from a figure node, labels, regions
// and its game record.

#include "core/book/go_diagram.h"

#include "core/base/record_stream.h"
#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/collection/file_store.h"
#include "core/record/sgf_writer.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/game_info_node.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"
#include "core/view/view_data.h"

namespace Book {

namespace {

// Turns a figure node of a game tree into a printed diagram and turns the diagram back into a game
// record. SetFromFigureNode loads the position and moves first, then SetFromFigure reads the
// caption, switches, first number, view and markup on top of them. Labels live in one
// TAB-separated string that the reading and adding methods extend and the lookups parse. The
// region methods choose which part of the board to show. ToGameRecord builds a new tree from all
// this, and ToSgfText writes that tree as text and frees it.
constexpr int kFlagNoName = 0x2;
constexpr int kFlagToPlay = 0x40;
constexpr int kFlagFullWidth = 0x80;
constexpr int kFlagMoveRange = 0x1000;
constexpr int kFlagFromFather = 0x2000;

// A label text that cannot break the TAB-separated label list.
String8 LabelEntryText(const String8& text) {
    String8 clean(text);
    clean.ReplaceChar('\t', ' ');
    clean.ReplaceChar('\n', ' ');
    clean.ReplaceChar('\r', ' ');
    return clean;
}

// The property of a stored list (LN and AR pairs are no board points, so they bypass the
// point filter of Node::SetPointList).
void AddListProperty(Node* node, int id, const List& values) {
    Property* property = Property::New(id, 0);
    auto* list = dynamic_cast<ListProperty*>(property);
    if (list == nullptr) {
        delete property;
        return;
    }
    list->Points() = values;
    // The node owns the property only when AddProperty accepts it. After a refusal it still
    // belongs to this function and has to be deleted here.
    if (!node->AddProperty(property)) delete property;
}

}  // namespace

GoDiagram& GoDiagram::operator=(const GoDiagram& other) {
    // The copy is complete before this figure changes, so assigning a figure to itself works and
    // an exception during copying leaves the old content in place.
    GoDiagram copy(other);
    Swap(copy);
    return *this;
}

void GoDiagram::Swap(GoDiagram& other) {
    // Assignment goes through this method, so a field added to the class must be swapped here too.
    // Otherwise it would keep its old value after an assignment.
    GoData::Swap(other);
    caption.Swap(other.caption);
    captionOverride.Swap(other.captionOverride);
    labels.Swap(other.labels);
    languages.Swap(other.languages);
    viewRect.Swap(other.viewRect);
    std::swap(showToPlay, other.showToPlay);
    std::swap(showMoveRange, other.showMoveRange);
    std::swap(displayMode, other.displayMode);
    std::swap(descriptionValid, other.descriptionValid);
    description.Swap(other.description);
    descriptionLanguages.Swap(other.descriptionLanguages);
    for (auto member : {&GoDiagram::triangles, &GoDiagram::crosses, &GoDiagram::squares, &GoDiagram::regionMarks,
                        &GoDiagram::circles, &GoDiagram::blackTerritory, &GoDiagram::whiteTerritory,
                        &GoDiagram::lines, &GoDiagram::arrows, &GoDiagram::extraMovePoints,
                        &GoDiagram::rightAnswers, &GoDiagram::wrongAnswers}) {
        std::swap(this->*member, other.*member);
    }
    answerTexts.Swap(other.answerTexts);
    defaultAnswerText.Swap(other.defaultAnswerText);
    valuesText.Swap(other.valuesText);
    linkText.Swap(other.linkText);
    std::swap(coordinateSystem, other.coordinateSystem);
}

// ----- From a game tree -----

void GoDiagram::SetFromFigure(Node* figure, Node* markupNode) {
    // Without an FG property the caption, switches and first number stay as they are, while the
    // view, markup and description are still read below.
    if (figure == nullptr) return;
    if (figure->HasProperty(kIdFG)) {
        const int flags = figure->FigureFlags();
        if (!(flags & kFlagNoName)) caption.Set(kLanguageEnglish, figure->FigureName());
        showToPlay = (flags & kFlagToPlay) != 0;
        showMoveRange = (flags & kFlagMoveRange) != 0;
        captionOverride.Clear();
        displayMode = (flags & kFlagFullWidth) ? 0 : 1;
        // The flag counts only when there is a father to begin with, so on a root it is ignored
        // and the figure's own number is used.
        const bool fromFather = (flags & kFlagFromFather) && !figure->IsRoot() && figure->Father() != nullptr;
        int mn = 0;
        figure->TryGetInt(kIdMN, mn);
        // MN numbers the figure node's own move, and the father's move comes one before it: MN 21
        // makes the figure start at 20. An MN of 1 becomes 0 here and falls through to the number
        // worked out from the father.
        if (fromFather && mn != 0) --mn;
        if (mn != 0) {
            firstMoveNumber = mn;
        } else if (!fromFather) {
            // With no MN the number comes from the tree. A 0 becomes 1, and away from the main
            // line a number other than 1 goes up by one: 12 becomes 13 there but stays 12 on the
            // main line.
            int number = figure->MoveNumber(true, true);
            if (number == 0) {
                number = 1;
            } else if (number != 1 && !figure->IsOnMainLine()) {
                ++number;
            }
            firstMoveNumber = number;
        } else {
            // The figure begins with the father's move: that move keeps the number the
            // father carries (the next number when the father has no move).
            const Node* father = figure->Father();
            // A father numbered 7 with a move gives 7, and one without a move gives 8. The next
            // line keeps the result at 1 or more.
            const int number = father->MoveNumber(true, true) + (father->HasMove() ? 0 : 1);
            firstMoveNumber = number > 0 ? number : 1;
        }
    }
    Node* viewNode = figure->UpToProperty(kIdVW);
    // When no node with a VW property is found, the root is asked instead. A missing or empty list
    // then ends in the full board, so the rectangle is set on either path.
    if (viewNode == nullptr) viewNode = figure->Root();
    List view;
    if (viewNode != nullptr && viewNode->GetPointList(kIdVW, view) && !view.IsEmpty()) {
        viewRect.SetToListBounds(view);
    } else {
        viewRect.InitFullBoard(BoardSizeForPlay());
    }
    ReadMarkup(markupNode != nullptr ? markupNode : figure);
    // This must come last, because the text is built from the caption, the first number and the
    // switches set above, and from the moves loaded earlier.
    SetInitialDescription(languages);
}

void GoDiagram::SetFromFigureNode(Node* figure, Node* end) {
    // The moves and board size have to be in place first: SetFromFigure uses the size for the view
    // and the labels, and the move count for the range in the description.
    SetFromNodes(figure, end);
    SetFromFigure(figure, nullptr);
}

void GoDiagram::ReadMarkup(Node* node) {
    if (node == nullptr) return;
    node->GetPointList(kIdTR, triangles);
    node->GetPointList(kIdMA, crosses);
    node->GetPointList(kIdSQ, squares);
    node->GetPointList(kIdRG, regionMarks);
    node->GetPointList(kIdCR, circles);
    node->GetPointList(kIdTB, blackTerritory);
    node->GetPointList(kIdTW, whiteTerritory);
    node->GetPointList(kIdLN, lines);
    node->GetPointList(kIdAR, arrows);
    ReadLabels(node, labels);
}

// Adds to the text without clearing it, so entries already there stay in front. A caller who wants
// just this node's labels has to pass an empty string.
void GoDiagram::ReadLabels(Node* node, String8& out) const {
    const auto* lb = node != nullptr ? dynamic_cast<const TextListProperty*>(node->FindPropertyIfFull(kIdLB)) : nullptr;
    if (lb == nullptr) return;
    const int size = BoardSizeForPlay();
    lb->ForEachEntry([&](Point p, const String8& text) {
        String8 entry;
        // A lone letter is stored letter first, so that it can be looked up by letter. Longer
        // texts, and single characters that are no letters, are stored point first.
        if (text.Length() == 1 && IsLetterChar(text[0])) {
            entry.AppendChar(text[0]);
            entry.AppendChar('=');
            AppendPointText(p, entry, size);
        } else {
            AppendPointText(p, entry, size);
            entry.AppendChar('=');
            entry.Append(LabelEntryText(text));
        }
        out.AppendWithSeparator(entry, '\t');
    });
}

// ----- Labels and the shown part -----

int GoDiagram::ViewWidth() const { return viewRect.IsEmpty() ? BoardSizeForPlay() : viewRect.Width(); }

int GoDiagram::ViewHeight() const { return viewRect.IsEmpty() ? BoardSizeForPlay() : viewRect.Height(); }

// Neither the letter nor the point is checked against the labels already held. NextFreeLetter
// gives a capital that is still unused.
void GoDiagram::AddLabel(char letter, Point p) {
    if (!labels.IsEmpty()) labels.AppendChar('\t');
    labels.AppendChar(letter);
    labels.AppendChar('=');
    AppendPointText(p, labels, BoardSizeForPlay());
}

char GoDiagram::LabelLetterAt(Point p) const { return LabelLetterOfPoint(labels, p, BoardSizeForPlay()); }

Point GoDiagram::PointOfLabel(char letter) const { return PointOfLabelLetter(labels, letter, BoardSizeForPlay()); }

char GoDiagram::NextFreeLetter() const {
    // One pass over the labels: asking each point in turn read the whole list per point.
    const uint32_t used = CapitalLabelLettersShown(labels, BoardSizeForPlay());
    // A letter given twice would name two points at once.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Bit 0 stands for A and bit 25 for Z. With A and C in use the mask is 5, bit 1 is clear,
        // and the result is B.
        if ((used & (1u << (letter - 'A'))) == 0) return letter;
    }
    return 0;
}

void GoDiagram::GetLabelText(Point p, String8& out) {
    out.Clear();
    // A stored letter answers at once. Otherwise the whole figure has to be built, since the label
    // may be a move number that exists only in the view data.
    if (const char letter = LabelLetterAt(p)) {
        out.AppendChar(letter);
        return;
    }
    if (!IsOnBoard(p, BoardSizeForPlay())) return;
    ViewData view(BoardSizeForPlay());
    // A count of -1 also rewrites the stored description, which is why this lookup is not const.
    FillViewData(view, languages, -1, nullptr);
    out = view.Label(p);
}

void GoDiagram::GetLetterPoints(List& out) {
    out.Clear();
    const int size = BoardSizeForPlay();
    ViewData view(size);
    FillViewData(view, languages, -1, nullptr);
    String8 text;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        // Point indices run over a grid with gaps between the board's rows, so each index is
        // tested. Points with a stone are dropped, even when their label is a letter.
        if (!IsOnBoard(p, size) || !(view.Flags(p) & PointFlag::Empty)) continue;
        if (view.GetLabelTextAt(p, text) && text.Length() == 1 && IsLetterChar(text[0])) out.Append(p);
    }
}

// ----- Regions -----

PointRect GoDiagram::RegionRect(int region, int regionSize) const {
    const int s = BoardSizeForPlay();
    const int a = regionSize;
    const int l = s + 1 - a;
    const int m = (s + 1 - a) / 2 + 1;
    const int g = s - (s + 1 - a) / 2;
    PointRect rect;
    switch (region) {
        case 1: rect.InitFromSides(l, s, 1, a); break;
        case 2: rect.InitFromSides(1, a, l, s); break;
        case 3: rect.InitFromSides(l, s, l, s); break;
        case 4: rect.InitFromSides(m, g, 1, a); break;
        case 5: rect.InitFromSides(1, a, m, g); break;
        case 6: rect.InitFromSides(l, s, m, g); break;
        case 7: rect.InitFromSides(m, g, l, s); break;
        case 8: rect.InitFromSides(m, g, m, g); break;
        case 9: rect.InitFromSides(1, s, 1, s); break;
        default: rect.InitFromSides(1, a, 1, a); break;
    }
    return rect;
}

int GoDiagram::RegionsContaining(Point p, int regionSize) const {
    int mask = 0;
    for (int region = 0; region <= 8; ++region) {
        if (RegionRect(region, regionSize).Contains(p)) mask |= 1 << region;
    }
    return mask;
}

int GoDiagram::FindRegion(Point p, int preferred, int regionSize, const List& regions) const {
    // A preferred 0 is not tried first, so that corner is found through the list. A result of 0
    // stands both for region 0 and for no match.
    if (preferred != 0 && RegionRect(preferred, regionSize).Contains(p)) return preferred;
    for (int64_t region : regions) {
        if (RegionRect(int(region), regionSize).Contains(p)) return int(region);
    }
    return 0;
}

void GoDiagram::RankRegions(const List& points, int regionSize, List& out) const {
    const int size = BoardSizeForPlay();
    int regions[9];
    int scores[9];
    for (int region = 0; region < 9; ++region) {
        const PointRect rect = RegionRect(region, regionSize);
        PointRect inner = rect;
        inner.Inset(size, 1);
        // Inner points weigh 5 in a corner but 3 on a side or in the centre, and points outside
        // the inset weigh 1. Three inner points shared by a corner and a side score 15 against 9,
        // so the corner wins.
        const int weight = region < 4 ? 5 : 3;
        int score = 0;
        for (int64_t p : points) {
            if (!rect.Contains(Point(p))) continue;
            score += inner.Contains(Point(p)) ? weight : 1;
        }
        regions[region] = region;
        scores[region] = score;
    }
    for (int i = 0; i < 9; ++i) {
        int best = i;
        for (int j = i + 1; j < 9; ++j) {
            // The strict comparison lets the lowest region number win a tie for first place. With
            // no points at all the order stays 0 to 8.
            if (scores[j] > scores[best]) best = j;
        }
        std::swap(scores[i], scores[best]);
        std::swap(regions[i], regions[best]);
    }
    out.Clear();
    for (int region : regions) out.Append(region);
}

PointRect GoDiagram::AutoViewRect(int moveCount, int regionSize) const {
    const int size = BoardSizeForPlay();
    if (regionSize >= size) return RegionRect(9, regionSize);
    List points;
    PointSet seen;
    for (int64_t move : moves) {
        const Point p = MovePoint(int(move));
        // A point played again, as in a ko, counts once, so repeated moves do not pull the ranking
        // towards their region.
        if (!IsOnBoard(p, size) || seen.Contains(p)) continue;
        seen.Add(p);
        points.Append(p);
    }
    List ranked;
    // The ranking uses the whole move list, not just the first moveCount moves, so it does not
    // change as the figure is stepped through.
    RankRegions(points, regionSize, ranked);
    int current = int(ranked.Head());
    int count = 0;
    for (int64_t move : moves) {
        const Point p = MovePoint(int(move));
        if (!IsOnBoard(p, size)) continue;
        // Tenuki and other moves off the board were skipped above and do not use up the count.
        if (count >= moveCount) break;
        ++count;
        // The current region is kept as long as it holds the move, so the view does not jump
        // between overlapping regions. A 0 also means nothing was found, so it is searched again
        // for each move and serves as the fallback.
        if (current == 0 || !RegionRect(current, regionSize).Contains(p)) {
            current = 0;
            for (int64_t region : ranked) {
                if (RegionRect(int(region), regionSize).Contains(p)) {
                    current = int(region);
                    break;
                }
            }
        }
    }
    return RegionRect(current, regionSize);
}

// ----- As a game record -----

Node* GoDiagram::ToGameRecord(int number) {
    const int size = BoardSizeForPlay();
    Node* root = GameInfoNode::New();
    root->SetInt(kIdSZ, size);
    root->SetInt(kIdPL, toPlay);
    List points;
    setup[0].ToList(points);
    root->SetPointList(kIdAB, points);
    setup[1].ToList(points);
    root->SetPointList(kIdAW, points);
    const std::pair<int, const List*> marks[] = {{kIdTR, &triangles},     {kIdMA, &crosses},
                                                 {kIdSQ, &squares},       {kIdRG, &regionMarks},
                                                 {kIdCR, &circles},       {kIdTB, &blackTerritory},
                                                 {kIdTW, &whiteTerritory}};
    for (const auto& [id, list] : marks) {
        if (!list->IsEmpty()) root->SetPointList(id, *list);
    }
    if (!lines.IsEmpty()) AddListProperty(root, kIdLN, lines);
    if (!arrows.IsEmpty()) AddListProperty(root, kIdAR, arrows);

    TextListProperty* lb = nullptr;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (!IsOnBoard(p, size)) continue;
        const char letter = LabelLetterAt(p);
        if (letter == 0) continue;
        // The LB property is created at the first letter found, so a figure without letters gets
        // none.
        if (lb == nullptr) lb = dynamic_cast<TextListProperty*>(Property::New(kIdLB, 1));
        if (lb != nullptr) lb->SetText(p, String8(letter));
    }
    if (lb != nullptr && !root->AddProperty(lb)) delete lb;

    // VW is written only for a partial view. SetFromFigure falls back to the full board when it
    // finds none.
    if (!viewRect.IsEmpty() && (viewRect.Width() != size || viewRect.Height() != size)) {
        PointSet shown;
        viewRect.GetPointSet(shown);
        shown &= PointSet::BoardMask(size);
        shown.ToList(points);
        root->SetPointList(kIdVW, points);
    }
    if (number > 0) {
        String8 name("DIA_");
        // Number 7 gives the name DIA_0007.
        name.AppendIntPadded(number, 4);
        root->SetText(kIdGN, name);
    }
    if (auto* fg = dynamic_cast<IntTextProperty*>(Property::New(kIdFG, 1))) {
        // The flags come from the user's option, not from this figure's own switches.
        fg->SetNumber(GetIntOption(kOptDiagramFlags));
        LanguageSet english;
        english.Add(kLanguageEnglish);
        // This can rebuild the whole figure, so writing a record may change the stored
        // description. The line breaks between its captions become blanks, which keeps the name on
        // one line.
        String8 text(GetDescription(english));
        text.ReplaceChar('\n', ' ');
        fg->SetText(text);
        if (!root->AddProperty(fg)) delete fg;
    }
    if (firstMoveNumber != 1) root->SetInt(kIdMN, firstMoveNumber);
    Node* node = root;
    for (int64_t move : moves) {
        node = node->NewFirstSon(true);
        // Just the low 12 bits of a stored move are handed on; anything above them is dropped.
        node->SetMove(GoMove::FromPacked(int32_t(move & 0xFFF)), true);
    }
    if (FileStore* store = FileStore::Global()) store->ClearNodeToShow();
    return root;
}

void GoDiagram::ToSgfText(int number, String8& out) {
    Node* root = ToGameRecord(number);
    RecordStream stream(FileStream::kTextOutput);
    WriteGame(stream, root, 4, false, true, false);
    stream.Close();
    // The text is taken after the stream is closed, and the tree is freed here because
    // ToGameRecord hands it to its caller.
    out = stream.outputText;
    root->DeleteGameTree();
}

}  // namespace Book
