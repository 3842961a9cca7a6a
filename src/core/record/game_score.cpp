/*
 * Fills a fixed table from the V values along a game's main line and notes which entries need
 * redrawing. Storing and dropping share one marking step, which an entry that stays the same
 * skips.
 */
#include "core/record/game_score.h"

#include "core/tree/node.h"
#include "core/tree/property_ids.h"

GameScore::GameScore() {
    for (int i = 0; i < kTrackedMoves; ++i) {
        hasValue[i] = false;
        dirty[i] = true;
    }
}

bool GameScore::HasValues() const {
    for (bool has : hasValue) {
        if (has) return true;
    }
    return false;
}

void GameScore::MarkDirty(int i) {
    dirty[i] = true;
    if (i > 0) dirty[i - 1] = true;
}

void GameScore::SetValue(int i, Value value) {
    if (hasValue[i] && values[i] == value) return;
    values[i] = value;
    hasValue[i] = true;
    MarkDirty(i);
}

void GameScore::DropValue(int i) {
    if (!hasValue[i]) return;
    hasValue[i] = false;
    MarkDirty(i);
}

void GameScore::ClearTrack() {
    for (int i = 0; i < kTrackedMoves; ++i) DropValue(i);
    moveCount = 0;
    finalScore = 0;
}

void GameScore::TrackMainLine(const Node* current) {
    int m = 0;
    if (current) {
        for (const Node* node = current->Root(); node; node = node->FirstSon()) {
            if (node->HasMove()) ++m;
            // Counting continues past the table, so moveCount can exceed 499. Nodes without a move
            // share the entry of the move before them, and the last one decides it.
            if (m >= kTrackedMoves) continue;
            int v = 0;
            if (node->TryGetInt(kIdV, v)) {
                SetValue(m, v);
            } else {
                DropValue(m);
            }
        }
    }
    int oldCount = moveCount;
    moveCount = m;
    for (int i = m + 1; i < kTrackedMoves; ++i) {
        DropValue(i);
        // When the line shrinks from 120 moves to 100, entries 101 to 120 are marked even if they
        // held no value.
        if (i <= oldCount) dirty[i] = true;
    }
}
