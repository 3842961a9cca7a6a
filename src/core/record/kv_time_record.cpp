#include "core/record/kv_time_record.h"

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

// A time as a node keeps it. A file keeps tenths of a second: a time just run out would
// read as 0 there, no longer run out, and on the game root 0 means no limit, so that
// there a time within a tenth of 0 is kept as run out too.
int AsKeptOnNode(int left, const Node* node) {
    constexpr int kTenth = 100;
    if ((left < 0 || node->IsRoot()) && left > -kTenth && left < kTenth) return -kTenth;
    return left;
}

// The clock's four values in force at a node (BL, WL, OB, OW), read in one climb to the
// game root: the record loads them at every change of the current node.
struct ClockValuesInForce {
    const Node* root = nullptr;
    int value[4] = {0, 0, 0, 0};
    const Node* holder[4] = {nullptr, nullptr, nullptr, nullptr};
};

ClockValuesInForce ReadClockValues(const Node* node) {
    static constexpr int kIds[4] = {kIdBL, kIdWL, kIdOB, kIdOW};
    ClockValuesInForce values;
    int missing = 4;
    const Node* n = node;
    for (;;) {
        for (int i = 0; i < 4; ++i) {
            if (values.holder[i] == nullptr && n->HasProperty(kIds[i])) {
                values.holder[i] = n;
                values.value[i] = n->GetInt(kIds[i]);
                --missing;
            }
        }
        if (n->IsRoot()) {
            values.root = n;
            break;
        }
        const Node* father = n->Father();
        if (father == nullptr) break;
        n = father;
    }
    if (values.root == nullptr) values.root = node->Root();
    // A value held nowhere is the game root's.
    for (int i = 0; i < 4 && missing > 0; ++i) {
        if (values.holder[i] != nullptr) continue;
        values.holder[i] = values.root;
        values.value[i] = values.root != nullptr ? values.root->GetInt(kIds[i]) : 0;
    }
    return values;
}

BWArray<int> TimeLeftInForce(const ClockValuesInForce& values) {
    BWArray<int> times;
    for (int c = 0; c < 2; ++c) {
        times[c] = (values.holder[c] == values.root && values.value[c] == 0) ? kNoLimit : values.value[c];
    }
    return times;
}

BWArray<int> OvertimeMovesLeftInForce(const ClockValuesInForce& values) {
    BWArray<int> moves;
    moves[0] = values.value[2];
    moves[1] = values.value[3];
    return moves;
}

}  // namespace

KvTimeRecord::KvTimeRecord(int overtimeMovesPerPeriod, int overtimePeriodLength, BWArray<int> overheadPerColor,
                           bool loseOnTimeFlag)
    : overtimeMoves(overtimeMovesPerPeriod),
      overtimePeriod(overtimePeriodLength),
      overhead(overheadPerColor),
      loseOnTime(loseOnTimeFlag) {}

KvTimeRecord::KvTimeRecord(int milliseconds) : overtimeMoves(1), overtimePeriod(milliseconds) {
    timeLeft[0] = timeLeft[1] = milliseconds;
    overtimeMovesLeft[0] = overtimeMovesLeft[1] = 1;
}

void KvTimeRecord::Reset() { *this = KvTimeRecord(); }

void KvTimeRecord::LoadFromNode(const Node* node) {
    currentNode = node;
    if (node == nullptr) return;
    const ClockValuesInForce values = ReadClockValues(node);
    const Node* root = values.root;
    if (root == nullptr) return;
    overtimeMoves = root->GetInt(kIdOM);
    overtimePeriod = root->GetInt(kIdOP);
    timeLeft = TimeLeftInForce(values);
    overtimeMovesLeft = OvertimeMovesLeftInForce(values);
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
    const bool hadTime = timeLeft[c] >= 0;
    if (stamp < now) Spend(timeLeft[c], int64_t(now - stamp));
    if (timeLeft[c] >= 0) return;
    if (overtimeMoves > 0 && overtimeMovesLeft[c] <= 0) {
        // Main time is over: the overspent part is forgiven and a period starts.
        timeLeft[c] = overtimePeriod;
        overtimeMovesLeft[c] = overtimeMoves;
        return;
    }
    if (hadTime) ranOut = colorToMove;
    if (loseOnTime) {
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
    int64_t wait = int64_t(left) + 1 - spent;
    return wait < 0 ? 0 : int(wait);
}

void KvTimeRecord::SetRunning(bool run) {
    if (!interrupted && run == running) return;
    uint64_t now = CurrentMSec();
    if (!run && running) Charge(now);
    stamp = now;
    running = run;
    interrupted = false;
    ranOut = 0;
}

void KvTimeRecord::UpdateClock() {
    uint64_t now = CurrentMSec();
    Charge(now);
    stamp = now;
}

int KvTimeRecord::TakeRanOut() {
    const int color = ranOut == colorToMove ? ranOut : 0;
    ranOut = 0;
    return color;
}

void KvTimeRecord::Interrupt() {
    if (running && !interrupted) {
        running = false;
        interrupted = true;
        ranOut = 0;
    }
}

void KvTimeRecord::SetTimeLeft(Node* node, int color, int milliseconds) {
    if (color != 1 && color != 2) return;
    if (node != nullptr) node->SetInt(color == 1 ? kIdBL : kIdWL, milliseconds);
    timeLeft[color - 1] = milliseconds;
    if (color == colorToMove) stamp = CurrentMSec();
}

bool KvTimeRecord::GoesOnAt(const Node* node) const {
    return node == currentNode || (node != nullptr && !node->IsRoot() && node->Father() == currentNode);
}

void KvTimeRecord::SetCurrentNode(const Node* node, int color) {
    if (running) {
        colorToMove = color;
        if (GoesOnAt(node)) return;
        Interrupt();
    }
    colorToMove = color;
    LoadFromNode(node);
}

void KvTimeRecord::AfterMove(Node* node, int color) {
    currentNode = node;
    uint64_t now = CurrentMSec();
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
        if (--overtimeMovesLeft[c] == 0) {
            overtimeMovesLeft[c] = overtimeMoves;
            timeLeft[c] = overtimePeriod;
        }
        if (node != nullptr) node->SetInt(c == 0 ? kIdOB : kIdOW, overtimeMovesLeft[c]);
    }
    if (timeLeft[c] != kNoLimit) {
        Spend(timeLeft[c], overhead[c]);
        if (node != nullptr) {
            // The clock goes on from what the node and the file say.
            timeLeft[c] = AsKeptOnNode(timeLeft[c], node);
            node->SetInt(c == 0 ? kIdBL : kIdWL, timeLeft[c]);
        }
    }
}

bool KvTimeRecord::KeepTimeOnNode(Node* node, int color) const {
    if (node == nullptr || (color != 1 && color != 2)) return false;
    const int c = color - 1;
    if (timeLeft[c] == kNoLimit) return false;
    const int left = AsKeptOnNode(timeLeft[c], node);
    const ClockValuesInForce values = ReadClockValues(node);
    bool wrote = false;
    if (TimeLeftInForce(values)[c] != left) {
        node->SetInt(c == 0 ? kIdBL : kIdWL, left);
        wrote = true;
    }
    if (overtimeMoves > 0 && overtimeMovesLeft[c] > 0 && OvertimeMovesLeftInForce(values)[c] != overtimeMovesLeft[c]) {
        node->SetInt(c == 0 ? kIdOB : kIdOW, overtimeMovesLeft[c]);
        wrote = true;
    }
    return wrote;
}

BWArray<int> GetTimeLeftAtNode(const Node* node) {
    if (node == nullptr) {
        BWArray<int> times;
        times[0] = times[1] = kNoLimit;
        return times;
    }
    return TimeLeftInForce(ReadClockValues(node));
}

BWArray<int> GetOvertimeMovesLeftAtNode(const Node* node) {
    if (node == nullptr) return BWArray<int>();
    return OvertimeMovesLeftInForce(ReadClockValues(node));
}

void WriteTimeLeftToNode(Node* node, const BWArray<int>& times) {
    if (node == nullptr) return;
    if (times[0] != kNoLimit) node->SetInt(kIdBL, times[0]);
    if (times[1] != kNoLimit) node->SetInt(kIdWL, times[1]);
}
