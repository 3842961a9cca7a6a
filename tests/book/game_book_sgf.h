#pragma once
// SGF texts of long games for the tests of games turned into books: moves in vertical
// stripes of one colour each (nothing is ever captured), with comments at chosen moves.

#include <map>
#include <string>

namespace game_book_test {

// The point of move i (from 0): ten columns a to j, rows a downward.
inline std::string StripeMove(int i) {
    const char column = char('a' + i % 10);
    const char row = char('a' + i / 10);
    return std::string(1, column) + row;
}

inline std::string StripeGame(int moves, const std::string& rootProperties,
                              const std::map<int, std::string>& comments = {}) {
    std::string sgf = "(;GM[1]FF[4]SZ[19]" + rootProperties;
    for (int i = 0; i < moves; ++i) {
        sgf += std::string(";") + (i % 2 == 0 ? "B[" : "W[") + StripeMove(i) + "]";
        auto it = comments.find(i + 1);
        if (it != comments.end()) sgf += "C[" + it->second + "]";
    }
    return sgf + ")";
}

}  // namespace game_book_test
