#pragma once
// What the command tests share: a game as text to compare, and points in SGF letters.

#include <string>

#include "core/board/point.h"
#include "record/record_test_support.h"

namespace command_test {

// The game as written, without the header fields the writer adds and without line ends.
inline std::string Text(Node* root) {
    std::string text = record_test::WriteText(root);
    for (const char* added : {"GM[1]", "FF[4]", "AP[Kovaldi:1.0.0]", "CA[UTF-8]", "\r", "\n"}) {
        for (size_t at = text.find(added); at != std::string::npos; at = text.find(added)) {
            text.erase(at, std::string(added).size());
        }
    }
    return text;
}

// "cd" as the SGF writes it: column c, row d.
inline Point At(const char* sgf) { return MakePoint(sgf[1] - 'a', sgf[0] - 'a'); }

}  // namespace command_test
