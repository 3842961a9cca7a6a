/*
 * Turns a line of play into "::go" text, either as its moves alone or as a position with stones,
 * marks and labels. Both entry functions climb from the given node to the start of its line, take
 * the board size there and then follow first sons down to the end, so moves after the given node
 * are written too. The text is appended to the caller's string, which keeps what it already held.
 */
#include "core/record/go_texts.h"

#include "core/board/point_text.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

// A resignation is no point of the board: the texts leave it out.
bool IsWrittenMove(const Node* node) { return node->HasMove() && node->MovePoint() != kResign; }

void AppendLineMoves(const Node* start, int size, String8& text) {
    for (const Node* node = start; node != nullptr; node = node->FirstSon())
        if (IsWrittenMove(node)) AppendPointText(node->MovePoint(), text, size);
}

bool LineHasMove(const Node* start) {
    for (const Node* node = start; node != nullptr; node = node->FirstSon())
        if (IsWrittenMove(node)) return true;
    return false;
}

// True while the climb may go on to the father. The root test comes first and ends the climb
// there, so Father is asked only of nodes below a root.
bool IsFirstSonWithoutFigure(const Node* node) {
    return !node->IsRoot() && !node->StartsVariation() && !node->HasProperty(kIdFG);
}

}  // namespace

void AppendPointListField(const char* name, const List& points, int boardSize, String8& text) {
    if (points.IsEmpty()) return;
    text.AppendChar(' ');
    text.Append(name);
    text.AppendChar('=');
    for (int64_t p : points) AppendPointText(Point(p), text, boardSize);
}

bool PointListWithFallback(int id, const Node* node, const Node* other, List& points) {
    node->GetPointList(id, points);
    // The other node is not asked when it is the same one, since its list has just been found
    // empty.
    if (points.IsEmpty() && other != nullptr && !Node::SameNode(other, node)) other->GetPointList(id, points);
    return !points.IsEmpty();
}

bool AppendGoMoveText(const Node* current, bool coordinates, String8& text) {
    if (current == nullptr) return false;
    const Node* start = current;
    while (IsFirstSonWithoutFigure(start)) start = start->Father();
    int size = start->BoardSize();
    text.Append("::go mv=");
    if (coordinates) {
        AppendLineMoves(start, size, text);
        return true;
    }
    for (const Node* node = start; node != nullptr; node = node->FirstSon()) {
        // A node without a written move is passed over, and the line goes on below it.
        if (!IsWrittenMove(node)) continue;
        text.AppendChar(';');
        text.AppendChar(node->Move().GetPlayer() == kWhite ? 'W' : 'B');
        text.AppendChar('[');
        AppendSgfPoint(node->MovePoint(), 3, text);
        text.AppendChar(']');
    }
    return true;
}

bool AppendGoPositionText(const Node* current, String8& text) {
    if (current == nullptr) return false;
    const Node* start = current;
    while (IsFirstSonWithoutFigure(start) && !start->HasProperty(kIdSetupGroup)) start = start->Father();
    int size = start->BoardSize();

    if (current->IsOnMainLine()) {
        text.Append("::go");
        if (size != 19) {
            text.Append(" sz=");
            text.AppendInt(size);
        }
    }
    List points;
    start->GetPointList(kIdAB, points);
    AppendPointListField("ab", points, size, text);
    start->GetPointList(kIdAW, points);
    AppendPointListField("aw", points, size, text);
    // The moves after mv= begin with the start node's own move, so when it has one the side to
    // play is the colour of that move and not the side that follows: a start holding Black's D4
    // gives pl=b mv=D4.
    int toPlay = start->HasMove() ? start->MoveColor() : start->ToPlay();
    text.Append(toPlay == kBlack ? " pl=b" : " pl=w");
    if (LineHasMove(start)) {
        text.Append(" mv=");
        AppendLineMoves(start, size, text);
    }
    struct Field {
        const char* name;
        int id;
    };
    static const Field kMarks[] = {{"tr", kIdTR}, {"sq", kIdSQ}, {"ma", kIdMA}, {"rg", kIdRG}, {"cr", kIdCR},
                                   {"tb", kIdTB}, {"tw", kIdTW}, {"ln", kIdLN}, {"ar", kIdAR}};
    for (const Field& field : kMarks) {
        PointListWithFallback(field.id, start, current, points);
        AppendPointListField(field.name, points, size, text);
    }
    const auto* labels = dynamic_cast<const TextListProperty*>(start->FindPropertyIfFull(kIdLB));
    if (labels == nullptr) labels = dynamic_cast<const TextListProperty*>(current->FindPropertyIfFull(kIdLB));
    if (labels != nullptr) {
        labels->ForEachEntry([&](Point p, const String8& label) {
            if (label.IsEmpty()) return;
            text.AppendChar(' ');
            // A single letter names its point, while other labels are given to it: "A" on D4 is
            // written A=D4, and "12" on D4 is written D4=12.
            if (label.Length() == 1 && IsLetterChar(label[0])) {
                text.Append(label);
                text.AppendChar('=');
                text.AppendPoint(p, size);
            } else {
                text.AppendPoint(p, size);
                text.AppendChar('=');
                text.Append(label);
            }
        });
    }
    return true;
}
