/*
 * Keeps two players' remaining time, in milliseconds, and their overtime moves, and exchanges both
 * with the properties of the game tree. Elapsed time is measured from a shared stamp: Charge
 * subtracts it from the colour to move, and the callers then set the stamp forward so no span
 * counts twice. A played move goes through AfterMove, which charges, renews overtime and writes
 * the node. It has to run before SetCurrentNode changes the colour to move, or the opponent pays
 * for the elapsed time.
 */
#include "core/engine/kv_time_record.h"

#include "core/base/clock.h"
#include "core/base/string8.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kNoLimit = -1;

// Spends ms of a limited time. A time that runs out lands below -1 rather than on it,
// so that it never reads as "no limit" afterwards.
void Spend(int& left, int64_t ms) {
    left = int32_t(uint32_t(left) - uint32_t(ms));
    if (left == kNoLimit) left = kNoLimit - 1;
}

int ValueInForce(const Node* node, int id, const Node** holder) {
    const Node* found = node->UpToProperty(id);
    if (holder != nullptr) *holder = found;
    return found->GetInt(id);
}

}  // namespace

KvTimeRecord::KvTimeRecord(int overtimeMovesPerPeriod, int overtimePeriodLength, BWArray<int> overheadPerColor,
                           bool loseOnTimeFlag)
    : overtimeMoves(overtimeMovesPerPeriod),
      overtimePeriod(overtimePeriodLength),
      overhead(overheadPerColor),
      loseOnTime(loseOnTimeFlag) {}

// A fixed time per move: both colours start inside a one-move period, so each move booked on a
// running clock refills the full time.
KvTimeRecord::KvTimeRecord(int milliseconds) : overtimeMoves(1), overtimePeriod(milliseconds) {
    timeLeft[0] = timeLeft[1] = milliseconds;
    overtimeMovesLeft[0] = overtimeMovesLeft[1] = 1;
}

void KvTimeRecord::Reset() { *this = KvTimeRecord(); }

void KvTimeRecord::LoadFromNode(const Node* node) {
    currentNode = node;
    if (node == nullptr) return;
    const Node* root = node->Root();
    overtimeMoves = root->GetInt(kIdOM);
    overtimePeriod = root->GetInt(kIdOP);
    timeLeft = GetTimeLeftAtNode(node);
    overtimeMovesLeft = GetOvertimeMovesLeftAtNode(node);
    if (root->HasProperty(kIdTM)) {
        String8 text;
        root->GetPropText(kIdTM, text);
        mainTime = text.ToInt();
    }
}

void KvTimeRecord::Charge(uint64_t now) {
    if (!running || (colorToMove != 1 && colorToMove != 2)) return;
    int c = colorToMove - 1;
    if (timeLeft[c] == kNoLimit) return;
    // The comparison keeps the unsigned difference from wrapping when the stamp is not in the
    // past.
    if (stamp < now) Spend(timeLeft[c], int64_t(now - stamp));
    if (timeLeft[c] >= 0) return;
    // With 300 ms left, 500 spent and no overtime moves left, the time goes to -200 and is then
    // replaced by a whole period. Running out inside a period gets no such renewal.
    if (overtimeMoves > 0 && overtimeMovesLeft[c] <= 0) {
        // Main time is over: the overspent part is forgiven and a period starts.
        timeLeft[c] = overtimePeriod;
        overtimeMovesLeft[c] = overtimeMoves;
    } else if (loseOnTime) {
        running = false;
        interrupted = true;
    }
}

int KvTimeRecord::MSecUntilNextEvent() const {
    if (!running || (colorToMove != 1 && colorToMove != 2)) return -1;
    const int left = timeLeft[colorToMove - 1];
    if (left == kNoLimit || left < 0) return -1;
    uint64_t now = CurrentMSec();
    int64_t spent = now > stamp ? int64_t(now - stamp) : 0;
    // Zero left still counts as in time, hence the extra millisecond: 1000 left with 200 spent
    // gives 801.
    int64_t wait = int64_t(left) + 1 - spent;
    return wait < 0 ? 0 : int(wait);
}

void KvTimeRecord::SetRunning(bool run) {
    // An interrupted clock passes this test even when asked to stop, so that the interruption is
    // cleared.
    if (!interrupted && run == running) return;
    uint64_t now = CurrentMSec();
    if (!run && running) Charge(now);
    stamp = now;
    running = run;
    interrupted = false;
}

void KvTimeRecord::UpdateClock() {
    uint64_t now = CurrentMSec();
    Charge(now);
    stamp = now;
}

void KvTimeRecord::Interrupt() {
    if (running && !interrupted) {
        running = false;
        interrupted = true;
    }
}

void KvTimeRecord::SetTimeLeft(Node* node, int color, int milliseconds) {
    if (color != 1 && color != 2) return;
    if (node != nullptr) node->SetInt(color == 1 ? kIdBL : kIdWL, milliseconds);
    timeLeft[color - 1] = milliseconds;
    if (color == colorToMove) stamp = CurrentMSec();
}

void KvTimeRecord::SetCurrentNode(const Node* node, int color) {
    if (running) {
        bool stepForward =
            node == currentNode || (node != nullptr && !node->IsRoot() && node->Father() == currentNode);
        colorToMove = color;
        // The live times stay; loading the node here would overwrite them with recorded ones.
        if (stepForward) return;
        Interrupt();
    }
    colorToMove = color;
    LoadFromNode(node);
}

void KvTimeRecord::AfterMove(Node* node, int color) {
    currentNode = node;
    uint64_t now = CurrentMSec();
    // Resuming charges nothing for the interruption and writes no times to the node.
    if (interrupted) {
        stamp = now;
        running = true;
        interrupted = false;
        return;
    }
    if (!running) return;
    Charge(now);
    stamp = now;
    if (color != 1 && color != 2) return;
    int c = color - 1;
    if (overtimeMoves > 0 && overtimeMovesLeft[c] > 0) {
        // The last move of a period opens a new one at once, and unused time is dropped.
        if (--overtimeMovesLeft[c] == 0) {
            overtimeMovesLeft[c] = overtimeMoves;
            timeLeft[c] = overtimePeriod;
        }
        if (node != nullptr) node->SetInt(c == 0 ? kIdOB : kIdOW, overtimeMovesLeft[c]);
    }
    if (timeLeft[c] != kNoLimit) {
        // Overhead comes off after a renewal: a 30000 period with 100 overhead records 29900.
        Spend(timeLeft[c], overhead[c]);
        if (node != nullptr) node->SetInt(c == 0 ? kIdBL : kIdWL, timeLeft[c]);
    }
}

BWArray<int> GetTimeLeftAtNode(const Node* node) {
    BWArray<int> times;
    if (node == nullptr) {
        times[0] = times[1] = kNoLimit;
        return times;
    }
    const Node* root = node->Root();
    const int ids[2] = {kIdBL, kIdWL};
    for (int c = 0; c < 2; ++c) {
        const Node* holder = nullptr;
        int value = ValueInForce(node, ids[c], &holder);
        // Zero held by the root means no limit, while zero on a later node is a time really used
        // up.
        times[c] = (holder == root && value == 0) ? kNoLimit : value;
    }
    return times;
}

BWArray<int> GetOvertimeMovesLeftAtNode(const Node* node) {
    BWArray<int> moves;
    if (node == nullptr) return moves;
    moves[0] = ValueInForce(node, kIdOB, nullptr);
    moves[1] = ValueInForce(node, kIdOW, nullptr);
    return moves;
}

void WriteTimeLeftToNode(Node* node, const BWArray<int>& times) {
    if (node == nullptr) return;
    if (times[0] != kNoLimit) node->SetInt(kIdBL, times[0]);
    if (times[1] != kNoLimit) node->SetInt(kIdWL, times[1]);
}
