#pragma once
// What the diagram tests share: points and stones from coordinate texts, the record core
// (options, properties, SGF reading) and the shipped English texts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/book/go_diagram.h"
#include "record/record_test_support.h"
#include "support/shipped_texts.h"

namespace diagram_test {

// "D4" on a board of the size.
inline Point Pt(const std::string& text, int size = 19) {
    return ParsePoint(String8(text.c_str()), size, nullptr, true, false);
}

// Blank-separated coordinates ("pass" for 382) as a list of points.
inline List Points(const std::string& text, int size = 19) {
    List list;
    std::istringstream in(text);
    for (std::string word; in >> word;) list.Append(word == "pass" ? kPass : Pt(word, size));
    return list;
}

inline BWSet Stones(const std::string& blacks, const std::string& whites, int size = 19) {
    BWSet set;
    for (int64_t p : Points(blacks, size)) set[0].Add(Point(p));
    for (int64_t p : Points(whites, size)) set[1].Add(Point(p));
    return set;
}

inline std::vector<int64_t> Values(const List& list) {
    std::vector<int64_t> values;
    for (int64_t v : list) values.push_back(v);
    return values;
}

inline std::string Text(const String8& text) { return text.Text(); }

// Alternating moves from a first colour on the points, as coded moves.
inline List Coded(const std::string& text, int color = kBlack, int size = 19) {
    List coded;
    for (int64_t p : Points(text, size)) {
        coded.Append(PlayoutMove(Point(p), color));
        color ^= 3;
    }
    return coded;
}

}  // namespace diagram_test

class DiagramTest : public RecordTest {
protected:
    ShippedTexts texts;
};
