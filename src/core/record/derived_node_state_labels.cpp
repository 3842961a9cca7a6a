// Labels of the shown position: move numbers on the last moves (and on the moves of a
// diagram), letters on the continuations, the node's LB texts and numbered stones.

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_display.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

using namespace PointFlag;

// Id of the text placed between the number and the point in a caption entry.
constexpr int kTextAt = 3069;
// Highest number that ShowLabels checks for being used twice; it also sets the size of its lookup
// table.
constexpr int kMaxLabelNumber = 399;

// Appends the mark of the node's move annotation; true when there was one.
bool AppendAnnotationOf(Node* node, String8& text) {
    // HasProperties is asked first, so Properties is read only on a node that has some.
    return node->HasProperties() && AppendMoveAnnotationMark(node->Properties(), text);
}

// The letter after the given one: a to z, then A to Z, staying at Z.
char NextVariationLetter(char letter) {
    if (letter == 'z') return 'A';
    if (letter == 'Z') return 'Z';
    return char(letter + 1);
}

void RemoveAnnotationChars(String8& label) {
    label.RemoveChar('!');
    label.RemoveChar('?');
}

}  // namespace

// Puts one move's number, or its circle, on the board view. The answer says whether the node holds
// a move, not whether a label was drawn: both callers step their number by it, so a pass or an
// off-board move still uses up a number while a setup node does not. The set points holds the
// places where the number may stand as a plain label.
bool GameRecord::LabelMove(Node* node, int number, bool stone, bool ghost, bool caption, bool prepend,
                           bool annotate, bool circle, PointSet& points, String8& captionText, bool& captionStarted) {
    PointFlags* flags = m_viewData.m_flags;
    const int size = board->boardSize;
    if (!node->HasMove()) {
        if (stone) {
            // Setup stones inside a diagram show as stones where the figure has none.
            for (int id : {kIdAB, kIdAW}) {
                const auto* setup = dynamic_cast<const ListProperty*>(node->FindPropertyIfFull(id));
                if (setup == nullptr) continue;
                const PointFlags color = id == kIdAB ? Black : White;
                for (int64_t p : setup->Points()) {
                    // A point that already shows a stone keeps it, so setup stones never replace
                    // the figure's own.
                    if (!IsOnBoard(Point(p), size) || !(flags[p] & Empty)) continue;
                    flags[p] = (flags[p] & ~(Empty | Stone)) | color;
                    // Once a setup stone covers the point, a later move there can no longer have a
                    // plain label and goes to the caption.
                    points.Remove(Point(p));
                }
            }
        }
        return false;
    }
    const Point p = node->MovePoint();
    if (IsSpecialPoint(p) || !IsOnBoard(p, size)) return true;

    PointFlags& word = flags[p];
    const bool free = points.Contains(p);
    if (free && stone && (word & Empty)) {
        const bool black = node->Move().GetPlayer() == kBlack;
        if (ghost) {
            // The first ghost stone on a point stays. Empty is left set here, so a later move on
            // the same point reaches this test again.
            if (!(word & (GhostBlack | GhostWhite))) word |= black ? GhostBlack : GhostWhite;
        } else {
            // Clearing Empty makes the first move on the point keep its colour when a later one is
            // played there.
            word = (word & ~Empty) | (black ? Black : White);
        }
    }
    if (GetIntOption(kOptHideRedDots)) word &= ~RedDot;
    if (circle) {
        // The circle stands in for the number, so neither a label nor a caption entry follows.
        word |= Circle;
        return true;
    }
    String8& current = m_viewData.m_labels[p];
    if (free && current.IsEmpty()) {
        String8 label;
        label.AppendInt(number);
        if (annotate) AppendAnnotationOf(node, label);
        m_viewData.SetLabelAt(p, label);
        word |= MoveNumberLabel;
        return true;
    }

    // The stone is gone or the point is labelled already: the number goes behind a ':'
    // where the board does not show it, and into the caption.
    String8 label(current);
    // Three cases for number 12: an empty label becomes ":12", "5" becomes "5: 12", and "5: 9"
    // becomes "5: 9 12". The part before the colon is what the board shows.
    if (label.FindChar(':') >= 0) {
        label.AppendChar(' ');
    } else if (!label.IsEmpty()) {
        label.Append(": ");
    } else {
        label.AppendChar(':');
    }
    label.AppendInt(number);
    m_viewData.SetLabelAt(p, label);
    if (caption) {
        // The entry is written at the caption's end and, to prepend it, turned to the
        // front: the caption keeps its room from one node to the next.
        const bool hadText = !captionText.IsEmpty();
        if (!prepend) {
            // Entries of the same run are parted by "; ", while the first one starts a new line
            // below text that was there before.
            if (captionStarted) {
                captionText.Append("; ");
            } else if (hadText) {
                captionText.AppendChar('\n');
            }
        }
        const int start = captionText.Length();
        captionText.AppendInt(number);
        captionText.Append(GetLangText(kTextAt));
        const int colon = label.FindChar(':');
        // Text before the colon already names the point on the board, as the 5 in "5: 12". With
        // ":12" the colon is at 0 and nothing is shown there, so the coordinates are written.
        if (colon > 0) {
            captionText.AppendChars(label.Text(), colon);
        } else {
            AppendPointText(p, captionText, size);
        }
        if (prepend) {
            char* text = captionText.Buffer();
            const int entryLength = captionText.Length() - start;
            // With "old" in the caption and "new" as the entry, start is 3 and entryLength is 3.
            // The rotation turns "oldnew" into "newold", and the separator inserted at 3 gives
            // "new; old".
            std::rotate(text, text + start, text + captionText.Length());
            if (captionStarted) {
                captionText.Insert(entryLength, "; ");
            } else if (hadText) {
                captionText.Insert(entryLength, "  ");
            }
        }
        captionStarted = true;
    }
    return true;
}

// Walks from the current node towards the root and labels the moves with falling numbers. Because
// it meets the latest move first, it has LabelMove prepend its caption entries, which leaves them
// in rising order. The limit counts visited nodes, so one without a move uses up a step but no
// number: from 12 with a count of 3, three moves get 12, 11 and 10.
void GameRecord::ShowMoveNumbers(String8& caption) {
    int count = 0;
    if (GetIntOption(kOptShowMoveNumber)) {
        count = GetIntOption(kOptMoveNumbersToShow);
        if (count <= 0) count = 1;
    }
    if (count == 0 || m_current == nullptr) return;
    int number = MoveNumber(GetIntOption(kOptStartBranchesAt1) != 0, nullptr);
    // Numbers stand plainly where a stone is on the board. The current move's point is added so
    // that it counts as well even if no stone remains there.
    PointSet stones = board->stones[0] | board->stones[1];
    const Point current = m_current->MovePoint();
    if (IsOnBoard(current, board->boardSize)) stones.Add(current);
    const bool circle = GetIntOption(kOptMarkNotNumber) != 0;
    bool captionStarted = false;
    Node* node = m_current;
    for (int visited = 0; visited < count && node != nullptr && number > 0; ++visited) {
        const bool moved = LabelMove(node, number, false, false, true, true, true, circle, stones, caption, captionStarted);
        // Tested after labelling, so the figure's own node still gets its number but nothing above
        // it does.
        if (node->HasProperty(kIdFG)) break;
        if (moved) --number;
        node = node->IsRoot() ? nullptr : node->Father();
    }
}

// Letters the sons of the current node or, with bit 1 of markupStyle, the node and its brothers.
// Bit 2 turns the letters off and bit 4 starts them at 'A'. It adds to labels already in the view,
// so it has to run after those have been set.
void GameRecord::ShowVariationLetters() {
    if (m_current == nullptr || (markupStyle & 2)) return;
    const bool alternate = (markupStyle & 1) != 0;
    Node* first = nullptr;
    if (alternate) {
        if (m_current->IsRoot()) return;
        first = m_current->Father()->FirstSon();
    } else {
        first = m_current->FirstSon();
    }
    const int size = board->boardSize;
    const bool remembered = !alternate && m_current == m_rememberedNode;
    char letter = (markupStyle & 4) ? 'A' : 'a';
    PointSet annotated;
    int index = 0;
    for (Node* son = first; son != nullptr; son = son->NextBrother()) {
        // Counts from 1 and includes sons that get no label, so that it can be compared with the
        // remembered variation, where 0 means none.
        ++index;
        const bool mainContinuation = alternate && son == first;
        const Point p = son->MovePoint();
        if (son != m_current && son->HasMove() && IsOnBoard(p, size)) {
            const char shown = mainContinuation ? '@' : letter;
            String8 label(m_viewData.m_labels[p]);
            // Covers an empty label, a single character, ":12" and "5: 12". The length test comes
            // first so that the second character is read only if there is one.
            const bool shortLabel = label.Length() <= 1 || label[0] == ':' || label[1] == ':';
            if (label.IsEmpty()) {
                label.AppendChar(shown);
            } else if (shortLabel) {
                // Nothing shows on the board before this colon, so the letter takes that place:
                // ":12" becomes "a:12". A label such as "5" gets no letter.
                if (label[0] == ':') label.InsertChar(0, shown);
            } else if (annotated.Contains(p)) {
                // Another son plays on a point whose label already carries a mark. The mark would
                // speak for one of them only, so "a!" goes back to "a".
                RemoveAnnotationChars(label);
            }
            if (shortLabel && AppendAnnotationOf(son, label)) annotated.Add(p);
            m_viewData.SetLabelAt(p, label);
            if (remembered && index == m_rememberedVariation) m_viewData.m_flags[p] |= DashedFrame;
        }
        // The letter also moves on for the current node and for sons without a board point, so it
        // follows the order of the brothers: after a pass as first son, the second gets 'b'.
        if (!mainContinuation) letter = NextVariationLetter(letter);
    }
}

// Adds the node's LB texts behind the labels already there, so "a" and the text "x" give "a: x".
// While labels are edited with the stones option on, a numeric text also shows as a stone, and
// numbers out of range or used twice get a '*'.
void GameRecord::ShowLabels(Node* node) {
    if (node == nullptr || !GetIntOption(kOptShowProperties)) return;
    const auto* labels = dynamic_cast<const TextListProperty*>(node->FindPropertyIfFull(kIdLB));
    if (labels == nullptr) return;
    const int size = board->boardSize;
    const bool stones = m_labelEditing && GetIntOption(kOptEditLabelsShowStones) != 0;
    // The first point labelled with each number, and the points whose number is out of
    // range or taken twice.
    std::array<int16_t, kMaxLabelNumber + 1> firstWithNumber{};
    PointSet faulty;
    PointFlags* flags = m_viewData.m_flags;
    // Number 1 belongs to the side to play and the colours alternate from there: with White to
    // play, 1 and 3 are white and 2 is black.
    const PointFlags oddColor = m_toPlay == kWhite ? White : Black;
    const PointFlags evenColor = m_toPlay == kWhite ? Black : White;
    labels->ForEachEntry([&](Point p, const String8& text) {
        if (!IsOnBoard(p, size)) return;
        String8 label(m_viewData.m_labels[p]);
        if (!label.IsEmpty()) label.Append(": ");
        label.Append(text);
        m_viewData.SetLabelAt(p, label);
        if (!stones) return;
        const int n = text.ToInt();
        if (n == 0) return;
        if (n >= 1 && n <= kMaxLabelNumber) {
            if (firstWithNumber[n] == 0) {
                firstWithNumber[n] = int16_t(p);
            } else {
                // The earlier point is marked along with this one, so "5" on two points shows as
                // "*5" on both.
                faulty.Add(firstWithNumber[n]);
                faulty.Add(p);
            }
        } else {
            faulty.Add(p);
        }
        // Only the view's flags change, not the board. A number marked as faulty still gets its
        // stone.
        if (board->IsEmpty(p)) flags[p] = (flags[p] & ~Empty) | LabelStone | ((n & 1) ? oddColor : evenColor);
    });
    // Marking waits until all entries are read, since a number's first point turns out to be a
    // duplicate only later. Removing each point is what ends the loop.
    for (Point p = faulty.FirstPoint(); p != kNullPoint; p = faulty.FirstPoint()) {
        faulty.Remove(p);
        String8& label = m_viewData.m_labels[p];
        if (!label.IsEmpty() && label[0] != '*') {
            String8 marked(label);
            marked.InsertChar(0, '*');
            m_viewData.SetLabelAt(p, marked);
        }
    }
}
