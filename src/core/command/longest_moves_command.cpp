#include "core/command/longest_moves_command.h"

#include "core/base/bw_array.h"
#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/record/kv_time_record.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kMarkedLongestMoves = 592;
constexpr int kTooFewTimedMoves = 593;

// Milliseconds the mover spent on the node's move; 0 or less when unknown.
int TimeSpent(const Node* node) {
    const int color = node->MoveColor();
    if (color != 1 && color != 2) return 0;
    const BWArray<int> before = GetTimeLeftAtNode(node->Father());
    const BWArray<int> after = GetTimeLeftAtNode(node);
    return before[color - 1] - after[color - 1];
}

// The unmarked move of the main line with the most time spent; the first wins ties.
Node* LongestUnmarkedMove(Node* root) {
    Node* best = nullptr;
    int bestTime = 0;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        if (!node->HasMove() || node->IsRoot() || node->HasProperty(kIdHO)) continue;
        const int spent = TimeSpent(node);
        if (spent > bestTime) {
            best = node;
            bestTime = spent;
        }
    }
    return best;
}

}  // namespace

MarkLongestMovesCmd::MarkLongestMovesCmd(GamesTab* tab, uint32_t flags, int count)
    : Command(tab, flags), count(count) {}

bool MarkLongestMovesCmd::Perform() {
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    Node* root = current->Root();
    bool changed = false;
    bool complete = true;
    {
        GameInfoChangeScope scope(root);
        // The marks of an earlier run go first, so that a second run marks the same moves.
        // The root's HO is a problem's result, which this command never set.
        for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
            changed = node->RemovePropertyId(kIdHO) || changed;
        }
        for (int i = 0; i < count; ++i) {
            Node* longest = LongestUnmarkedMove(root);
            if (longest == nullptr) {
                complete = false;
                break;
            }
            Property* mark = Property::New(kIdHO, 0);
            if (mark != nullptr && !longest->AddProperty(mark)) delete mark;
            changed = true;
        }
    }
    String8 text;
    text.AppendInt(count);
    PostAlertWithText(complete ? kMarkedLongestMoves : kTooFewTimedMoves, text, complete ? kAlertInformation : kAlertError,
                      false);
    if (changed) m_tab->SetDirty(true);
    return complete;
}

void MarkLongestMovesCmd::GetName(String8& name) const { name.AssignText("MarkLongestMovesCmd"); }
