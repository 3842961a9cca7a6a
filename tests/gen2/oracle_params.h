#pragma once
// What the tests comparing the second core with the first share: colours in the first
// core's numbers and rules whose ko is the simple one the second core knows.

#include "board/board_test_support.h"
#include "core/board/go_board_param.h"
#include "gen2/go_point.h"

namespace gen2_test {

inline int ColorOf(Gen2::BlackWhite c) { return c == Gen2::BlackWhite::black ? 1 : 2; }

inline GoBoardParam SimpleKoParam(int size) {
    GoBoardParam param = ParamFor(size, Rules::japanese);
    param.superKo = false;
    param.selfRemoval = false;
    return param;
}

}  // namespace gen2_test
