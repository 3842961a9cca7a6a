// Writing a game's setup stones and main line as a move list.

#include "core/base/file_stream.h"
#include "core/base/list.h"
#include "core/collection/move_list.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kMostMoves = 500;

// What a reader takes back: a point of the 19x19 board, or a pass, tenuki or resignation.
bool IsWritableValue(int v) { return (v >= 1 && v <= 380 && v % 20 != 0) || (v >= 382 && v <= 385); }

bool WriteStones(MoveListBits& bits, const List& stones, int control, int& previous) {
    if (stones.IsEmpty()) return true;
    if (!bits.WritePoint(control, previous)) return false;
    for (int64_t point : stones)
        if (!IsWritableValue(int(point)) || !bits.WritePoint(int(point), previous)) return false;
    return true;
}

}  // namespace

bool EncodeMoveList(MoveListBits& bits, Node* root) {
    bits.Clear();
    int previous = 0;
    List black;
    List white;
    root->GetPointList(kIdAB, black);
    root->GetPointList(kIdAW, white);
    if (!WriteStones(bits, black, 387, previous) || !WriteStones(bits, white, 388, previous)) return false;
    int expected = kBlack;
    if (!black.IsEmpty()) expected = kWhite;
    if (!white.IsEmpty()) expected = kBlack;
    if ((!black.IsEmpty() || !white.IsEmpty()) && !bits.WritePoint(386, previous)) return false;
    int moves = 0;
    // A record may keep its first move in the root, beside the game information.
    for (Node* node = root; node != nullptr && moves < kMostMoves; node = node->FirstSon()) {
        if (!node->HasMove()) continue;
        GoMove move = node->Move();
        int colour = move.GetPlayer();
        if ((colour == kBlack || colour == kWhite) && colour != expected) {
            if (!bits.WritePoint(389, previous)) return false;
            expected = colour;
        }
        int point = int(move.GetPoint());
        if (!IsWritableValue(point) || !bits.WritePoint(point, previous)) return false;
        expected = expected == kBlack ? kWhite : kBlack;
        ++moves;
    }
    return true;
}

bool WriteMoveList(FileStream& stream, Node* root) {
    MoveListBits bits;
    if (!EncodeMoveList(bits, root)) return false;
    return bits.Write(stream);
}
