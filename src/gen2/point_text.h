#pragma once
// The text forms of a point: the GTP vertex ("D4", never the letter I) and the two SGF
// letters ("dd"), and the reader of an engine's move texts.

#include <optional>
#include <string>
#include <string_view>

#include "gen2/go_point.h"

namespace Gen2 {

// The vertex of a board point, or "pass"/"PASS" for 382. Callers pass board points or pass.
std::string gtpVertexText(GoPoint point, int boardSize, bool upperCase);

// An engine's move or vertex (UTF-8): a vertex such as "D4" or "q16" (the letter I reads
// as H, digits after the second place are ignored), the words "pass", "tt", "tenuki" and
// "resign" (exactly, in lower case), or two SGF letters. The point is checked against the
// 19-line grid only, not against boardSize; anything else answers none.
std::optional<GoPoint> parseMoveText(std::string_view text, int boardSize);

// The SGF letters of a point, column first ("dd" is row 4, column 4); empty for pass.
std::string pointLetters(GoPoint point);

// The vertex letter of a column counted from 1, skipping I.
char columnLetter(int column, bool upperCase);

}  // namespace Gen2
