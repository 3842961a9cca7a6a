/*
 * Writes a player's name for one colour and marks the winner, taking the result from the root or
 * from a V at the node.
 */
#include "app/player_name_text.h"

#include <cstdint>
#include <cstdlib>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

bool PlayerNameForNode(const Node* node, int color, PlayerNameText& out) {
    out.text.Clear();
    if (node == nullptr) return false;
    node->Root()->GetText(Property::IdForColor(kIdPB, color), out.text);

    int winner = 0;
    float score = 0;
    bool resigned = false;
    bool fromScore = false;
    if (node->FirstSon() == nullptr && node->IsOnMainLine()) {
        double margin = 0;
        winner = node->Root()->AsRoot()->Winner(margin, resigned);
        score = float(margin);
    }
    // Runs second, so it replaces the root's result. V counts sixteenths: 56 gives 3.5 for colour
    // 1, -56 the same for colour 2. A V of 0 means no winner, so both names are bold and unmarked.
    if (node->HasProperty(kIdV)) {
        const int value = node->GetInt(kIdV);
        // A saturated reading of a huge V is INT_MIN, whose magnitude needs 64 bits.
        score = float(std::llabs(int64_t(value))) * 0.0625f;
        resigned = false;
        fromScore = true;
        winner = value > 0 ? 1 : value < 0 ? 2 : 0;
    }
    out.bold = winner == color || winner == 0;
    if (winner == color) {
        out.text.Append(" ");
        if (resigned) {
            out.text.Append("\xE2\x9C\x93");
        } else {
            out.text.Append(fromScore ? " +" : " \xE2\x9C\x93 ");
            // A win without a known margin keeps the mark alone.
            if (score != 0) out.text.AppendFraction(score);
        }
    }
    return true;
}
