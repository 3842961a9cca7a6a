// MarkPointCmd: one click (or one drag step) of the board in a markup, label, set-up or
// area mouse mode.

#include <algorithm>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/go_board.h"
#include "core/command/board_commands.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/record/node_execution.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/small_text_functions.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_list_property.h"

// Turns a click on the board into a change of the current node's properties: a mark, a label, a
// set-up stone, an area or the life of a block. PropertyToMark picks the property, ComputeAdd
// tells whether a click there should add or remove, and Perform makes the change. Labels take a
// short path of their own; the other kinds gather the points, edit the lists of the target node,
// select that node again so that the board follows, and last bring the score up to date. Set-up
// can move the change to a new node behind a move.
MarkPointCmd::MarkPointCmd(GamesTab* tab, uint32_t flags, Point point, Point secondPoint, bool add, bool otherColor,
                           bool wholeBlock, bool spare, bool rectangle, int property)
    : Command(tab, flags),
      point(point),
      secondPoint(secondPoint),
      add(add),
      otherColor(otherColor),
      wholeBlock(wholeBlock),
      spare(spare),
      rectangle(rectangle),
      property(property) {}

namespace {

// The shapes a point carries at most one of when marks are unique (labels come last).
constexpr int kUniqueMarks[] = {kIdSL, kIdMA, kIdTR, kIdSQ, kIdRG, kIdCR, kIdLB};
// The area marks a point of TB or TW leaves; DS takes away connected parts of the first eight.
constexpr int kAreaMarks[] = {kIdTY, kIdTZ, kIdTK, kIdKB, kIdKW, kIdTX, kIdTH, kIdTC, kIdTP};

// AE is left out because no click asks for it directly; Perform writes it when a stone from an
// earlier node has to go.
bool IsSetup(int id) { return id == kIdAB || id == kIdAW; }

// Removes a point from a point list property; true when it was there.
bool RemovePointFrom(Node* node, int id, Point p) {
    // A missing property and a missing point both give false, and the node is then not written to.
    List points;
    if (!node->GetPointList(id, points) || !points.Remove(p)) return false;
    node->SetPointList(id, points);
    return true;
}

// The property goes with its last label, so a node that has LB has at least one label;
// DeleteLabelsCmd::IsEnabled relies on the presence of LB alone.
void RemoveLabelAt(Node* node, Point p) {
    auto* labels = dynamic_cast<TextListProperty*>(node->GetProperty(kIdLB));
    if (labels == nullptr) return;
    labels->Remove(p);
    if (labels->Count() == 0) node->RemoveProperty(labels);
}

// Where the next label starts when the node has no letter label: the remembered start, or
// "A" when it is not a letter or digit.
int LabelStart() {
    const int c = GetIntOption(kOptMarkLabelStart);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit ? c : 'A';
}

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The next one-character label of the node: after the lowest letter the first character
// that no label holds, else the remembered start.
String8 NextLabel(const TextListProperty* labels) {
    // Indexed by character code, so longer labels and codes from 128 up are skipped. Digits are
    // noted as taken but never become the lowest letter. Capitals have lower codes than small
    // letters, so with both present the walk starts at a capital.
    bool taken[128] = {};
    int lowest = 0;
    if (labels != nullptr) {
        labels->ForEachEntry([&](Point, const String8& text) {
            if (text.Length() != 1) return;
            const int c = static_cast<unsigned char>(text.Text()[0]);
            if (c >= 128) return;
            taken[c] = true;
            if (IsLetter(c) && (lowest == 0 || c < lowest)) lowest = c;
        });
    }
    // With labels 1 and 2 and a remembered start of 1, the walk passes both and gives 3. It only
    // goes upwards, so a free letter before the lowest one is not used. At 9 or z it stops, and
    // that character is given even if taken.
    int c = lowest != 0 ? lowest : LabelStart();
    while (taken[c] && c != '9' && c != 'z') {
        const int next = IsLetter(c) ? NextLabelLetter(c) : c + 1;
        if (next == c) break;
        c = next;
    }
    String8 text;
    text.AppendChar(char(c));
    return text;
}

// The corners may come in any order and both are included: (2,5) and (4,3) give rows 2 to 4 and
// columns 3 to 5, nine points.
void AppendRectangle(List& out, Point a, Point b) {
    const int top = std::min(PointRow(a), PointRow(b));
    const int bottom = std::max(PointRow(a), PointRow(b));
    const int left = std::min(PointColumn(a), PointColumn(b));
    const int right = std::max(PointColumn(a), PointColumn(b));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) out.Append(MakePoint(row, column));
    }
}

// Takes the node back off the board (to its father, or to no node for a root) so that
// its set-up can change; the caller selects it again afterwards.
void StepOffNode(GameRecord& record, Node* node) {
    if (record.CurrentNode() != node) return;
    // Tracking is off during the step and then put back to what it was, which need not have been
    // on.
    const bool tracking = record.Tracking();
    record.SetTracking(false);
    if (node->IsRoot()) {
        UndoNode(record);
    } else {
        record.SelectNode(node->Father(), false, -1);
    }
    record.SetTracking(tracking);
}

}  // namespace

// A property given to the command wins over the mouse mode. TK is never returned: it becomes KB,
// or KW for the other colour. With otherColor, TZ and CR turn into TC and TP, and a coloured
// property into its counterpart. 0 means there is nothing to mark.
int MarkPointCmd::PropertyToMark() const {
    int id = property;
    if (id == 0) id = m_tab != nullptr ? MouseModeProperty(m_tab->MouseMode()) : 0;
    if (id == kIdTK) return otherColor ? kIdKW : kIdKB;
    if (!otherColor) return id;
    if (id == kIdTZ) return kIdTC;
    if (id == kIdCR) return kIdTP;
    return Property::HasColor(id) ? Property::OtherColorId(id) : id;
}

bool MarkPointCmd::Perform() {
    if (m_tab == nullptr) return false;
    GameContest& record = m_tab->Record();
    Node* node = record.CurrentNode();
    if (node == nullptr) return false;
    const int size = node->BoardSize();
    if (!IsOnBoard(point, size) || (rectangle && !IsOnBoard(secondPoint, size))) return false;
    const int id = PropertyToMark();
    if (id <= 0 || id >= kFirstDynamicId) return false;
    GoBoard& board = m_tab->Board();
    // A stone of the computer's colour set up in its game would be one its engine never
    // played (Shift turns the other setup mode into this one).
    if (IsSetup(id) && add && record.ComputerHoldsColorInGameShown(id == kIdAB ? 1 : 2)) {
        if (UserInterface* ui = m_tab->Interface()) ui->PlaySound(kSoundRefused);
        return false;
    }

    if (id == kIdLB) {
        SetIntOption(kOptShowProperties, 1);
        SetIntOption(kOptShowLabels, 1);
        {
            GameInfoChangeScope scope(node);
            auto* labels = dynamic_cast<TextListProperty*>(node->GetProperty(kIdLB));
            String8 text;
            // A label click toggles by itself: add is not consulted here.
            if (labels != nullptr && labels->GetText(point, text)) {
                RemoveLabelAt(node, point);
            } else {
                if (labels == nullptr) {
                    labels = dynamic_cast<TextListProperty*>(
                        Property::New(kIdLB, node->HasFlag(Node::kUserLayer | Node::kUserSubtree) ? 1 : 0));
                    // The new property belongs to this code until AddProperty succeeds, so a
                    // refusal has to delete it.
                    if (labels == nullptr || !node->AddProperty(labels)) {
                        delete labels;
                        return false;
                    }
                }
                labels->SetText(point, NextLabel(labels));
                if (GetIntOption(kOptEnforceUniqueMarkups) != 0) {
                    for (int other : kUniqueMarks) {
                        if (other != kIdLB) RemovePointFrom(node, other, point);
                    }
                }
            }
        }
        // Unlike the other marks the label needs no new position, but the file still changed.
        m_tab->SetDirty(true);
        return true;
    }

    const uint32_t flags = PropertyFlags(id);
    const bool setup = IsSetup(id);
    const bool territoryKind = (flags & kPropTerritory) != 0;
    Node* target = node;
    bool deadStonesChanged = false;
    // For DS this becomes TB or TW below, since the points gathered there are written as
    // territory.
    int markId = id;
    List points;
    {
        GameInfoChangeScope scope(node);
        if (!setup) {
            SetIntOption(territoryKind ? kOptShowTerritory : kOptShowMarks, 1);
        }
        SetIntOption(kOptShowProperties, 1);

        if (id == kIdDS) {
            // A click on an area mark takes that area away and nothing else.
            bool removedArea = false;
            for (int area : kAreaMarks) {
                if (area == kIdTP) continue;
                PointSet set;
                if (!node->GetPointSet(area, set) || !set.Contains(point)) continue;
                PointSet part;
                set.ConnectedPart(point, size, part);
                node->SetPointSet(area, set - part);
                removedArea = true;
            }
            // Set even when just an area was removed: points then stays empty and no list is
            // edited, but the score is still worked out again.
            deadStonesChanged = true;
            if (!removedArea) {
                const int color = board.GetColor(point);
                if (color != 0) {
                    List stones;
                    board.GetBlockStones(point, stones);
                    PointSet dead;
                    node->GetPointSet(kIdDS, dead);
                    // The clicked stone decides for its whole block, so a partly dead block ends
                    // up in one state. A black block (1) declared dead goes to 1 ^ 3 = 2, so its
                    // stones are listed in TW; revived, they go to TB.
                    const bool nowDead = !dead.Contains(point);
                    for (int64_t p : stones) {
                        if (nowDead) {
                            dead.Add(Point(p));
                        } else {
                            dead.Remove(Point(p));
                        }
                    }
                    node->SetPointSet(kIdDS, dead);
                    points.Assign(stones);
                    const int owner = nowDead ? (color ^ 3) : color;
                    markId = owner == 1 ? kIdTB : kIdTW;
                } else {
                    PointSet unused;
                    const int owner = record.AnalyzeRegions(point, false, unused);
                    if (owner != 1 && owner != 2) return false;
                    PointSet ownerStones;
                    board.GetPointsWithState(owner, ownerStones);
                    // Only the owner's stones bound the region, so enemy stones inside it are
                    // included.
                    PointSet region;
                    (PointSet::BoardMask(size) - ownerStones).ConnectedPart(point, size, region);
                    markId = owner == 1 ? kIdTB : kIdTW;
                    PointSet listed;
                    // A second click on a region already listed for its owner gives it to the
                    // other colour; a third gives it back.
                    if (node->GetPointSet(markId, listed) && listed.Includes(region)) {
                        markId = Property::OtherColorId(markId);
                    }
                    region.ToList(points);
                }
            }
        } else if (wholeBlock && !setup && board.GetColor(point) != 0) {
            board.GetBlockStones(point, points);
        } else if (rectangle) {
            AppendRectangle(points, point, secondPoint);
        } else {
            points.Append(point);
        }

        bool stoneToGo = false;
        if (setup) {
            // The colour must be read before StepOffNode, which can take the stone off the board.
            const int color = board.GetColor(point);
            stoneToGo = color != 0 && (color == (id == kIdAB ? 1 : 2) || !add);
            // SGF keeps set-up and moves in separate nodes, so the stones go to a new node after
            // the move. That node is selected at the end, and the next click edits it instead of
            // adding another.
            if (node->HasMove()) {
                Node* son = node->FirstSon();
                target = son != nullptr ? son->InsertFather() : node->AddSon(false);
                if (target == nullptr) return false;
            }
            StepOffNode(record, target);
        }

        if (!points.IsEmpty()) {
            List list;
            target->GetPointList(markId, list);
            if (add || deadStonesChanged) {
                list.AppendUnique(points);
                if (setup) RemovePointFrom(target, kIdAE, point);
                target->SetPointList(markId, list);
            } else {
                const bool removed = list.RemoveList(points);
                target->SetPointList(markId, list);
                // A stone listed in this node's own AB or AW vanishes with its entry. If nothing
                // was removed, the stone came from an earlier node and has to be erased with AE.
                if (setup && stoneToGo && !removed) {
                    List erased;
                    target->GetPointList(kIdAE, erased);
                    if (!erased.Contains(point)) erased.Append(point);
                    target->SetPointList(kIdAE, erased);
                }
            }
            const int other = Property::OtherColorId(markId);
            // A point cannot be in both colours' lists, so it leaves the opposite one.
            if (other != markId) {
                for (int64_t p : points) RemovePointFrom(target, other, Point(p));
            }
            if ((PropertyFlags(markId) & kPropPointMark) != 0 && GetIntOption(kOptEnforceUniqueMarkups) != 0) {
                for (int unique : kUniqueMarks) {
                    if (unique == markId) continue;
                    for (int64_t p : points) {
                        if (unique == kIdLB) {
                            RemoveLabelAt(target, Point(p));
                        } else {
                            RemovePointFrom(target, unique, Point(p));
                        }
                    }
                }
            }
            if (markId == kIdTB || markId == kIdTW) {
                for (int area : kAreaMarks) RemovePointFrom(target, area, point);
            }
        }
    }

    // Selecting the target again puts the changed set-up on the board, and the scoring below then
    // works at that node.
    record.SelectNode(target, true, -1);
    m_tab->SetDirty(true);
    if (deadStonesChanged || territoryKind) {
        GameInfoChangeScope scope(target);
        if (deadStonesChanged) record.UpdateScoringAt(false, false);
        int score = 0;
        bool fromTerritory = false;
        // Forced: a V written before the territory changed is out of date.
        if (record.ScoreFromTerritory(true, score, fromTerritory) && fromTerritory) target->SetInt(kIdV, score);
    }
    return true;
}

void MarkPointCmd::GetName(String8& name) const { name.AssignText("MarkPointCmd"); }

// Off the board or without a node the answer does not matter, as Perform refuses. Set-up asks the
// board, not the node's list, so a black stone played earlier makes an AB click remove it, while a
// white stone there makes it add. For blocks and rectangles the first point decides for all.
bool MarkPointCmd::ComputeAdd() const {
    if (m_tab == nullptr) return true;
    const int id = PropertyToMark();
    if (id == 0 || id == kIdLB) return true;
    Node* node = m_tab->Record().CurrentNode();
    if (node == nullptr || !IsOnBoard(point, node->BoardSize())) return true;
    if (IsSetup(id)) return m_tab->Board().GetColor(point) != (id == kIdAB ? 1 : 2);
    List points;
    node->GetPointList(id, points);
    return !points.Contains(point);
}
