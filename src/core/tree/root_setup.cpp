// Filling the root of a new game from its parameters, with the standard handicap points.

#include "core/board/go_board_param.h"
#include "core/board/point.h"
#include "core/settings/derived_settings.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/list_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

struct Line {
    int column;
    int row;
};

// The handicap points in the order they are taken; lines counted from 1 from the left
// and from the top.
int HandicapPoints(int n, Line* out) {
    // m is the middle line and nn its mirror image: both are 10 for n = 19, but 9 and 10 for n =
    // 18, which has no single middle line.
    int m = (n + 1) / 2;
    int nn = n + 1 - m;
    if (n < 13) {
        const Line small[] = {{n - 2, 3}, {3, n - 2}, {3, 3},  {n - 2, n - 2}, {n - 2, m},     {3, nn},
                              {m, 3},     {nn, n - 2}, {n - 3, 4}, {4, n - 3},  {4, 4},        {n - 3, n - 3}};
        int count = 0;
        for (const Line& line : small) out[count++] = line;
        return count;
    }
    int i = (m - 4) / 2;
    // d and its mirror dd lie between corner and middle: for n = 19, i = 3, d = 7 and dd = 13. The
    // table below has 28 points, and the caller's array must hold them all.
    int d = m - i;
    int dd = n + 1 - d;
    const Line large[] = {{n - 3, 4}, {4, n - 3},  {4, 4},         {n - 3, n - 3}, {n - 3, m},  {4, nn},
                          {m, 4},     {nn, n - 3}, {n - 2, 3},     {3, n - 2},     {3, 3},      {n - 2, n - 2},
                          {n - 6, 7}, {7, n - 6},  {7, 7},         {n - 6, n - 6}, {n - 2, m},  {3, nn},
                          {m, 3},     {nn, n - 2}, {n - 3, d},     {4, dd},        {d, 4},      {dd, n - 3},
                          {n - 3, m + i}, {4, nn - i}, {m + i, 4}, {nn - i, n - 3}};
    int count = 0;
    for (const Line& line : large) out[count++] = line;
    return count;
}

// Rows are 20 numbers apart: column 16 in row 4 is 20 * 3 + 16 = 76.
int PointOf(const Line& line) { return 20 * (line.row - 1) + line.column; }

}  // namespace

void Node::SetHandicapStones(int size, int handicap) {
    if (handicap < 2) {
        RemovePropertyId(kIdAB);
        RemovePropertyId(kIdPL);
        return;
    }
    // Readers pass the record's size as it stands.
    if (size < kMinBoardSize) size = kMinBoardSize;
    if (size > kMaxBoardSize) size = kMaxBoardSize;
    Line lines[28];
    int available = HandicapPoints(size, lines);
    int m = (size + 1) / 2;
    List points;
    auto place = [&](const Line& line) {
        Point p = PointOf(line);
        // Column and row are tested before the point number, because column 0 of row 2 would give
        // 20, a number that belongs to row 1's stretch. Entries such as n - 3 fall below 1 on very
        // small boards.
        if (line.column >= 1 && line.row >= 1 && IsOnBoard(p, size)) points.Append(p);
    };
    int left = handicap;
    // Odd handicaps from 5 up take the centre first and the rest from the table: 5 is the centre
    // and four corners, while 6 uses the first six table points and no centre.
    if (handicap >= 5 && handicap % 2 == 1) {
        place({m, m});
        --left;
    }
    // A handicap beyond the table places no more than the table offers: 12 points below size 13,
    // else 28.
    for (int k = 0; k < left && k < available; ++k) place(lines[k]);
    bool userLayer = HasFlag(kUserLayer) || HasFlag(kUserSubtree);
    auto* stones = static_cast<ListProperty*>(Property::New(kIdAB, userLayer ? 1 : 0));
    if (stones == nullptr) return;
    stones->Points() = points;
    // When the node does not accept the property, it still belongs to this method and must be
    // freed here.
    if (!AddProperty(stones)) delete stones;
    SetInt(kIdPL, kWhite);
}

void Node::SetupRoot(const GoBoardParam& param) {
    SetInt(kIdSZ, param.boardSize);
    // Komi is stored in sixteenths, so 6.5 becomes 104; a komi of 0 writes no KM.
    if (param.komi != 0) SetInt(kIdKM, int(param.komi * 16));
    if (param.handicap > 1) {
        SetInt(kIdHA, param.handicap);
        // With free handicap or a board below 9, HA is recorded but no stones are placed and no
        // rules are set.
        if (!param.freeHandicap && param.boardSize >= 9) {
            SetHandicapStones(param.boardSize, param.handicap);
            SetText(kIdRU, String8("Japanese"));
        }
    }
    if (GetIntOption(kOptSaveMarkup) != 0) SetInt(kIdST, GetAutoLabelKind());
}
