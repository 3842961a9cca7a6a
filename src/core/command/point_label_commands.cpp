/*
 * Puts marks, labels and good or bad move signs on one point of the board. The shape and
 * next-label commands build a MarkPointCmd and the move number command builds a TextLabelCmd, and
 * these run through the interface; without an interface they answer false. The move sign and
 * TextLabelCmd edit node properties directly, inside a GameInfoChangeScope, and set the tab dirty
 * afterwards.
 */
#include "core/command/point_label_commands.h"

#include "core/board/go_board.h"
#include "core/board/go_move.h"
#include "core/command/board_commands.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/engine/game_contest.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/text_list_property.h"

namespace {

constexpr int kLabelAsNumberTitle = 3088;
constexpr int kMarkerModeTriangles = 5;

Node* CurrentOf(GamesTab* tab) { return tab != nullptr ? tab->Record().CurrentNode() : nullptr; }

// Also false for a null tab or a tab without a current node, so the commands that start with this
// test may use m_tab afterwards without another check.
bool PointOnBoard(GamesTab* tab, Point p) {
    Node* node = CurrentOf(tab);
    return node != nullptr && IsOnBoard(p, node->BoardSize());
}

int UserMark(const Node* node) { return node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0; }

// A mark on the point and the whole block there, through the interface like a click.
bool PerformMark(GamesTab* tab, UserInterface* ui, Point p, int property) {
    MarkPointCmd mark(tab, 0, p, p, true, false, true, false, false, property);
    mark.ApplyToggleRule();
    // The command is a local object, so the interface must not hold on to its address after the
    // call.
    return ui != nullptr && ui->Perform(&mark);
}

}  // namespace

// ----- MarkStonesCmd -----

MarkStonesCmd::MarkStonesCmd(GamesTab* tab, uint32_t flags, Point point) : Command(tab, flags), point(point) {}

bool MarkStonesCmd::Perform() {
    if (!PointOnBoard(m_tab, point)) return false;
    const int mode = m_tab->MarkerMode();
    int property = MouseModeProperty(mode);
    if (mode == kMarkerModeTriangles) property = m_tab->Board().GetColor(point) != 0 ? kIdTR : kIdMA;
    return PerformMark(m_tab, m_interface, point, property);
}

void MarkStonesCmd::GetName(String8& name) const { name.AssignText("MarkStonesCmd"); }

// ----- EditLabelCmd -----

EditLabelCmd::EditLabelCmd(GamesTab* tab, uint32_t flags, Point point) : Command(tab, flags), point(point) {}

bool EditLabelCmd::Perform() {
    if (!PointOnBoard(m_tab, point)) return false;
    return PerformMark(m_tab, m_interface, point, kIdLB);
}

void EditLabelCmd::GetName(String8& name) const { name.AssignText("EditLabelCmd"); }

// ----- MarkMoveCmd -----

MarkMoveCmd::MarkMoveCmd(GamesTab* tab, uint32_t flags, Point point, bool badMove)
    : Command(tab, flags), point(point), badMove(badMove) {}

// Works in two stages: find the node that played the point, or play the move there for the side to
// move, then switch the sign on that node. A refused move returns before any property is touched.
bool MarkMoveCmd::Perform() {
    if (!PointOnBoard(m_tab, point)) return false;
    GameContest& record = m_tab->Record();
    Node* node = FindNodeOfPoint(m_tab, point, false, nullptr);
    if (node == nullptr) {
        const int color = record.ToPlay();
        // Against the computer the move it plays is refused as a click's is: only the user's
        // turn is played.
        if (record.RefusesUserMove(color, false)) {
            RefuseClickInComputerGame(m_tab, false);
            return false;
        }
        if (!m_tab->Board().IsLegal(point, color)) {
            if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
            return false;
        }
        Node* played = record.AddMove(CodedMove(point, StoneColor(color)), false, nullptr, nullptr, nullptr);
        if (played != nullptr) {
            // The node that GoToNode returns is the one that gets the sign. A null from AddMove or
            // from GoToNode ends in the refusal below.
            node = m_tab->GoToNode(played, true, -1);
            m_tab->AfterNodeChanged();
        }
        if (node == nullptr) {
            if (m_interface != nullptr) m_interface->PlaySound(kSoundRefused);
            return false;
        }
    }
    const int id = badMove ? kIdBM : kIdTE;
    bool added = false;
    {
        // The inner block ends the scope before the tab is set dirty and the views are refreshed.
        GameInfoChangeScope scope(node);
        auto* held = dynamic_cast<MultipleProperty*>(node->GetProperty(id));
        // Only a held sign of value 1 counts as already set and is taken off; with another value,
        // or no property, a new one is offered to the node.
        if (held != nullptr && held->Id() == id && held->Value() == 1) {
            node->RemoveProperty(held);
        } else {
            Property* mark = Property::New(id, UserMark(node));
            added = mark != nullptr && node->AddProperty(mark);
            // An accepted property belongs to the node; a rejected one is still owned here and has
            // to be deleted.
            if (mark != nullptr && !added) delete mark;
        }
    }
    m_tab->SetDirty(true);
    // The base class is named explicitly because this class's own UpdateViews does nothing.
    Command::UpdateViews();
    String8 label;
    ViewData& view = record.View();
    // A label already shown on the point is kept in place of the sign, and taking a sign off
    // leaves added false, so no label is set then.
    if (added && !view.GetLabelTextAt(point, label)) view.SetLabelAt(point, String8(badMove ? "?" : "!"));
    return true;
}

void MarkMoveCmd::GetName(String8& name) const { name.AssignText("MarkMoveCmd"); }

// ----- TextLabelCmd -----

TextLabelCmd::TextLabelCmd(GamesTab* tab, uint32_t flags, Point point, const String8& text, Node* node)
    : Command(tab, flags), point(point), text(text), node(node) {}

// Edits the node it was given, which need not be the tab's current one, and works without a tab,
// in which case nothing is set dirty.
bool TextLabelCmd::Perform() {
    if (node == nullptr || !IsOnBoard(point, node->BoardSize())) return false;
    {
        GameInfoChangeScope scope(node);
        auto* labels = dynamic_cast<TextListProperty*>(node->GetProperty(kIdLB));
        if (labels == nullptr) {
            labels = dynamic_cast<TextListProperty*>(Property::New(kIdLB, UserMark(node)));
            if (labels == nullptr || !node->AddProperty(labels)) {
                // Reached with a null list or with one the node rejected; deleting null does
                // nothing, so one path serves both.
                delete labels;
                return false;
            }
        }
        if (!text.IsEmpty()) {
            labels->SetText(point, text);
        } else {
            labels->Remove(point);
        }
        // Counted before the list may be removed, because labels must not be used after that.
        // Removing the last label, or an empty text on a node without labels, gives 0 and drops
        // the property.
        const int left = labels->Count();
        if (left == 0) node->RemoveProperty(labels);
        if (left == 1) {
            // Only a text of a single letter is remembered: "B" stores 66, while "12" or an empty
            // text stores 0.
            const int c = text.Length() == 1 ? static_cast<unsigned char>(text.Text()[0]) : 0;
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            SetIntOption(kOptMarkLabelStart, letter ? c : 0);
        }
    }
    if (m_tab != nullptr) m_tab->SetDirty(true);
    return true;
}

void TextLabelCmd::GetName(String8& name) const { name.AssignText("TextLabelCmd"); }

// ----- LabelAsNumberCmd -----

LabelAsNumberCmd::LabelAsNumberCmd(GamesTab* tab, uint32_t flags, Point point) : Command(tab, flags), point(point) {}

namespace {

// The number of the move played at the point; 0 when none numbers it.
int MoveNumberAt(GamesTab* tab, Point p) {
    Node* node = FindNodeOfPoint(tab, p, true, nullptr);
    return node != nullptr ? node->MoveNumber(true, true) : 0;
}

}  // namespace

// The number comes from the node that played the point, but the label goes on the current node.
// Move 34 gives the text "34"; 0 means no number, and nothing is changed.
bool LabelAsNumberCmd::Perform() {
    const int number = MoveNumberAt(m_tab, point);
    if (number == 0) return false;
    String8 digits;
    digits.AppendInt(number);
    TextLabelCmd label(m_tab, 0, point, digits, CurrentOf(m_tab));
    return m_interface != nullptr && m_interface->Perform(&label);
}

void LabelAsNumberCmd::GetText(bool, String8& text) const {
    text.Clear();
    const int number = MoveNumberAt(m_tab, point);
    if (number == 0) return;
    text = GetLangText(kLabelAsNumberTitle);
    String8 digits;
    digits.AppendInt(number);
    // The menu title holds "^" where the number belongs.
    text.ReplaceFirst("^", digits.Text());
}

void LabelAsNumberCmd::GetName(String8& name) const { name.AssignText("LabelAsNumberCmd"); }
