// The texts a game record shows for its current node and takes back from the user:
// comments, old markup and player names.

#include "core/record/game_record.h"

#include <algorithm>

#include "core/base/point_rect.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/record/comment_text.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "core/tree/text_list_property.h"
#include "core/tree/text_property.h"

namespace {

constexpr int kTextCommentSeparator = 3130;
constexpr int kFigureGoWrite = 4353;
// A bit of the FG flags. When it is set, the figure view shows the comment of the diagram's last
// node instead of that of its first.
constexpr int kFigureShowsLastNode = 0x800;

String8 RawComment(const Node* node) {
    String8 text;
    if (node) node->GetText(kIdC, text);
    return text;
}

// The nearest ancestor-or-self holding the id, or null (UpToProperty answers the root then).
Node* HolderOf(Node* node, int id) {
    Node* holder = node ? node->UpToProperty(id) : nullptr;
    return holder && holder->HasProperty(id) ? holder : nullptr;
}

// The last node of the diagram that starts at the node: along first sons up to the next FG.
Node* LastNodeOfDiagram(Node* node) {
    // A node without sons, or whose first son starts a new diagram, is its own last node.
    Node* last = node;
    for (Node* n = node->FirstSon(); n && !n->HasProperty(kIdFG); n = n->FirstSon()) last = n;
    return last;
}

void AppendLineBreaks(String8& text) { text.Append("\r\n\r\n"); }

// Stores the text as the node's comment; true when the node changed.
bool StoreComment(Node* node, const String8& text) {
    // There are three cases: a missing comment is created unless the text is empty, an empty text
    // removes the property, and a different text replaces the old one.
    auto* comment = dynamic_cast<TextProperty*>(node->GetProperty(kIdC));
    if (!comment) {
        if (text.IsEmpty()) return false;
        GameInfoChangeScope scope(node);
        node->SetText(kIdC, text);
        return true;
    }
    if (text.IsEmpty()) {
        GameInfoChangeScope scope(node);
        // Read before the property is removed. Dropping a C that was already empty does not count
        // as a change.
        bool hadText = !comment->Text().IsEmpty();
        node->RemoveProperty(comment);
        return hadText;
    }
    // Equal text returns before the change scope is opened, so leaving a comment untouched does
    // not mark it as the user's.
    if (text == comment->Text()) return false;
    GameInfoChangeScope scope(node);
    comment->SetText(text);
    // An edited comment belongs to the user's layer, which is recorded both in the property's word
    // and in the node's flag.
    comment->SetWord(comment->Word() | Property::kUserLayerWordBit);
    node->SetFlag(Node::kUserLayer, true);
    return true;
}

// The picture note's two corners and second number; false when the note is no picture.
bool ParsePictureNote(const String8& note, int size, Point& first, Point& second, String8& number, bool& whole) {
    whole = false;
    // The positions in the 18 characters are fixed and both ends are included: "Picture=" takes 0
    // to 7, the corners 8 to 9 and 10 to 11, and the number 15 to 17. The corners are not checked
    // here, so the caller must test that they are on the board.
    if (note.Contains("Picture=", true) && note.Length() == 18) {
        String8 a, b;
        note.GetSubstring(8, 9, a);
        note.GetSubstring(10, 11, b);
        note.GetSubstring(15, 17, number);
        first = ParsePoint(a, size, nullptr, false, false);
        second = ParsePoint(b, size, nullptr, false, false);
        return true;
    }
    // This form stands for the whole board: at size 19 the corners are (0, 0) and (18, 18).
    if (note.Contains("DefPic=001", true)) {
        first = MakePoint(0, 0);
        second = MakePoint(size - 1, size - 1);
        number.AssignText("001");
        whole = true;
        return true;
    }
    return false;
}

}  // namespace

// Works in two steps. The text coming in is first stored in the node whose comment was being
// edited, which need not be the current node any more. Then the same parameter is filled with the
// text to show for the current node. The flag "changed" tells whether the tree was modified, and
// the result tells whether the shown text differs from the one given.
bool GameRecord::SetCommentText(String8& text, bool& changed, bool editing, bool figure) {
    changed = false;
    const String8 given(text);
    if (m_commentNode && m_commentEditing) {
        Node* node = m_commentNode;
        String8 comment(text);
        String8 separator = GetLangText(kTextCommentSeparator);
        // A root shows its game comment (GC), the separator and its own comment (C) as one text,
        // so an edited text is split again here. When the separator is not found, the whole text
        // goes to C and GC stays as it was.
        int at = node->IsRoot() && !separator.IsEmpty() ? comment.Find(separator.Text()) : -1;
        if (at >= 0) {
            String8 gameComment;
            comment.GetSubstring(0, at - 1, gameComment);
            gameComment.TrimRight();
            comment.Delete(0, at + separator.Length());
            comment.TrimLeft();
            String8 old;
            node->GetText(kIdGC, old);
            if (old != gameComment) {
                GameInfoChangeScope scope(node);
                node->SetText(kIdGC, gameComment);
                changed = true;
            }
        }
        if (StoreComment(node, comment)) changed = true;
    }

    Node* current = m_current;
    // Editing gets the raw comment, because the text comes back to be stored: cleaned or
    // translated text would otherwise overwrite the original.
    if (!current || editing) {
        text = RawComment(current);
    } else if (figure && current->HasProperty(kIdFG) && (current->FigureFlags() & kFigureShowsLastNode)) {
        CommentDisplayText(LastNodeOfDiagram(current), text);
    } else {
        CommentDisplayText(current, text);
    }
    String8 gameComment;
    if (current && current->IsRoot() && current->GetText(kIdGC, gameComment) && !gameComment.IsEmpty()) {
        // Outside editing, a root with this flag shows only the game comment, without separator or
        // node comment.
        if (!editing && current->HasFlag(Node::kUserSubtree)) {
            text = gameComment;
        } else {
            // The layout must match the split above: game comment, separator, node comment. The
            // separator is added even when the node comment is empty, so text typed after it is
            // stored in C.
            AppendLineBreaks(gameComment);
            gameComment.Append(GetLangText(kTextCommentSeparator));
            AppendLineBreaks(gameComment);
            gameComment.Append(text);
            text = gameComment;
        }
    }
    SetCommentEdit(current, editing);
    return text != given;
}

void GameRecord::CommentDisplayText(Node* node, String8& out) {
    out = RawComment(node);
    if (out.IsEmpty()) return;
    // The three options are independent, but their steps run in a fixed order, each on the result
    // of the one before: cleanup, translation, typography.
    if (GetIntOption(kOptCommentCleanup)) {
        Refresh();
        // The scan reads its input by reference, so its result goes into a separate string.
        String8 scanned;
        ScanCommentPoints(out, nullptr, &scanned);
        out = scanned;
    }
    if (GetIntOption(kOptCommentTranslate)) TranslateCommentText(out);
    if (GetIntOption(kOptCommentTypography)) out.ApplyTypography(CurrentLanguage());
}

void GameRecord::CommentPoints(List& out) {
    out.Clear();
    // The list is cleared first, so it stays empty without a current node or with the cleanup
    // option off.
    if (!m_current || !GetIntOption(kOptCommentCleanup)) return;
    String8 comment = RawComment(m_current);
    if (!comment.IsEmpty()) ScanCommentPoints(comment, &out, nullptr);
}

// Either output may be null: CommentDisplayText asks only for the text, CommentPoints only for the
// points.
void GameRecord::ScanCommentPoints(const String8& text, List* points, String8* out) {
    ScanCommentText(text, Board()->boardSize, GetIntOption(kOptCommentCleanupBRow) != 0, &m_viewData, points, out);
}

// Rewrites the old M, L and WX properties of the current node as MA and TR, LB, and FG and VW. The
// board must show the position of that node, because the stones on it decide what an M mark
// becomes.
void GameRecord::ConvertOldMarkup() {
    Node* node = m_current;
    if (!node) return;
    GoBoard& board = *Board();
    const bool dropOld = GetIntOption(kOptSkipUnknownProps) != 0;

    List marks;
    if (node->GetPointList(kIdM, marks)) {
        List crosses, triangles;
        node->GetPointList(kIdMA, crosses);
        node->GetPointList(kIdTR, triangles);
        bool added = false;
        for (int64_t p : marks) {
            // A mark on an empty point becomes a cross (MA), one on a stone a triangle (TR).
            List& target = board.GetColor(Point(p)) == kEmpty ? crosses : triangles;
            // When the old properties are kept, a second run meets the same marks again. Points
            // already listed are skipped, and the lists are written back only when something was
            // added.
            if (target.Contains(p)) continue;
            target.Append(p);
            added = true;
        }
        if (added) {
            node->SetPointList(kIdMA, crosses);
            node->SetPointList(kIdTR, triangles);
        }
        if (dropOld) node->RemovePropertyId(kIdM);
    }

    List letters;
    if (node->GetPointList(kIdL, letters)) {
        Node* target = node;
        // Letters beside a picture note belong to the diagram: they go to the nearest ancestor
        // with FG, unless the node has labels of its own. The search starts at the father; without
        // such an ancestor the letters stay here.
        if (node->HasProperty(kIdWX) && !node->HasProperty(kIdLB)) {
            if (Node* diagram = HolderOf(node->IsRoot() ? nullptr : node->Father(), kIdFG)) target = diagram;
        }
        auto* labels = dynamic_cast<TextListProperty*>(target->GetProperty(kIdLB));
        bool created = !labels;
        if (created) labels = static_cast<TextListProperty*>(Property::New(kIdLB, 0));
        char letter = 'A';
        for (int64_t p : letters) {
            labels->SetText(Point(p), String8(letter));
            // Letters follow the list order: the first point gets A, the 26th Z, and later ones Z
            // again.
            if (letter < 'Z') ++letter;
        }
        // A new property joins the node only once it is filled. If the node refuses it, it is
        // still owned here and must be deleted.
        if (created && !target->AddProperty(labels)) delete labels;
        if (dropOld) node->RemovePropertyId(kIdL);
    }

    String8 note;
    Point first = kNullPoint, second = kNullPoint;
    String8 number;
    bool whole = false;
    if (node->GetText(kIdWX, note) && ParsePictureNote(note, board.boardSize, first, second, number, whole)) {
        if (whole && !node->HasProperty(kIdFG)) {
            auto* figure = static_cast<IntTextProperty*>(Property::New(kIdFG, 0));
            // The number -1 marks the figure as unnumbered; the step below recognises it and fills
            // in number and name.
            figure->SetNumber(-1);
            if (!node->AddProperty(figure)) delete figure;
        }
        bool viewAbove = HolderOf(node->IsRoot() ? nullptr : node->Father(), kIdVW) != nullptr;
        // A VW of the node's own is kept. A whole-board view is written only when an ancestor
        // holds a VW that would otherwise carry on down to this node.
        if (IsOnBoard(first, board.boardSize) && IsOnBoard(second, board.boardSize) && !node->HasProperty(kIdVW) &&
            !(whole && !viewAbove)) {
            PointSet view;
            // The corners may come in either order: rows 7 and 3 give 3 to 7, both included.
            int top = std::min(PointRow(first), PointRow(second)), bottom = std::max(PointRow(first), PointRow(second));
            int left = std::min(PointColumn(first), PointColumn(second));
            int right = std::max(PointColumn(first), PointColumn(second));
            for (int r = top; r <= bottom; ++r) {
                for (int c = left; c <= right; ++c) view.Add(MakePoint(r, c));
            }
            node->SetPointSet(kIdVW, view);
        }
        auto* figure = dynamic_cast<IntTextProperty*>(node->GetProperty(kIdFG));
        if (figure && figure->Number() == -1) {
            figure->SetNumber(kFigureGoWrite);
            String8 name("GoWrite");
            // With the number "001" the figure is named "GoWrite001".
            name.Append(number);
            figure->SetText(name);
        }
        if (dropOld) node->RemovePropertyId(kIdWX);
    }
}

void GameRecord::ConvertAllOldMarkup() {
    if (!m_current) return;
    GoBoard& board = *Board();
    bool notify = board.notifyObservers;
    board.SetNotifyObservers(false);
    {
        // The inner block ends the walk scope while observers are still switched off; only then is
        // their former state restored.
        NodeWalkScope walk(*this);
        GamesNodeIterator it;
        it.Begin(m_gamesArray, m_gameIndex, m_current, kStepNextInTree, true, false);
        do {
            // Each node is selected before it is converted, because ConvertOldMarkup works on
            // m_current and the stones on the board.
            SelectNode(it.Current(), false, it.GameIndex());
            ConvertOldMarkup();
            it.Next();
        } while (!it.AtEnd());
    }
    board.SetNotifyObservers(notify);
}

void GameRecord::SetColorComment(int textId) {
    ClearCommentEdit();
    String8 text = GetLangText(textId);
    const char upper = m_toPlay == kWhite ? 'W' : 'B';
    const char lower = m_toPlay == kWhite ? 'w' : 'b';
    // Puts the letter of the side to play after each bare "^". With White to play, "^ wins. Now ^
    // rests" becomes "^W wins. Now ^w rests".
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] != '^') continue;
        char next = i + 1 < text.Length() ? text[i + 1] : 0;
        if (next == 'B' || next == 'W') continue;
        // A capital is used at the start of the text or after a full stop, "!" or "?" and one
        // space.
        bool sentenceStart = i == 0 || (i >= 2 && text[i - 1] == ' ' &&
                                        (text[i - 2] == '!' || text[i - 2] == '.' || text[i - 2] == '?'));
        text.InsertChar(i + 1, sentenceStart ? upper : lower);
    }
    if (m_current) m_current->SetText(kIdC, text);
}

void GameRecord::PropertyText(int color, String8& out) {
    if (!m_current) {
        out.Clear();
        return;
    }
    const int id = color == kWhite ? kIdPW : kIdPB;
    // The name decides which node is used: the rank text is taken from the nearest node that holds
    // PW or PB, even if a nearer one holds only a rank.
    Node* holder = HolderOf(m_current, id);
    if (!holder) return;
    if (GetIntOption(kOptShowPlayerRank)) {
        holder->GetPropText(color == kWhite ? kIdWhitePlayerGroup : kIdBlackPlayerGroup, out);
    } else {
        holder->GetText(id, out);
    }
}
