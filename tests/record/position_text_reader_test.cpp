/*
 * Reads short position texts and checks the games that come out, mostly by dumping them and
 * comparing the dump with that of an equivalent SGF game. Two tests keep the node trees instead,
 * to look at flags, properties and the decoded title; they hand the nodes to the fixture's `games`
 * before the first assertion, so an early return cannot skip that. The last test calls the check
 * for a single item directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/record/position_text_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "record/format_test_support.h"

namespace {

struct PositionCase {
    const char* name;
    const char* text;
    const char* sgf;  // null: no game
};

class PositionTextReaderTest : public FormatTest {};

// Column letters count from the left edge and row letters from the bottom: "DC" is the
// SGF point "dq".
TEST_F(PositionTextReaderTest, ReadsAsTheSameSgf) {
    // An item is a kind and two letters: A for black, ? for white, [ for a triangle, K for a
    // marked point. A solution line opens with the colour that moves first, + or - puts TE or BM
    // on the first move, and the pairs between the colons alternate colours: ?+ with DEEEFF gives
    // W[do] with TE, B[eo], W[fn]. In the malformed case the good pair AA before B? is dropped
    // too, and the next line is not read.
    const PositionCase cases[] = {
        {"stones of both colours", "$ P1 corner\nADCADD?EC\n", "(;SZ[19]N[P1 corner]AB[dq][dp]AW[eq])"},
        {"CR LF after the title", "$ P1\r\nADC?EC\r\n", "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"a board continued on the next line", "$ P1\nADC\\\r\n\\?EC\n", "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"marked points and triangles", "$ P1\nADC?EC[CD]KAA\n", "(;SZ[19]N[P1]AB[dq]AW[eq]IL[as]TR[cp])"},
        {"two solution lines",
         "$ P1\nADC?EC\n?+d #1 main:DEEEFF:\nA-l #2 wrong:\\\nGG\r\nHH:\n",
         "(;SZ[19]N[P1]AB[dq]AW[eq](;W[do]TE[1];B[eo];W[fn])(;B[gm]BM[1];W[hl]))"},
        {"a pass", "$ P1\nADC?EC\nA+d #:@@AA:", "(;SZ[19]N[P1]AB[dq]AW[eq];B[]TE[1];W[as])"},
        {"a solution line without moves adds nothing", "$ P1\nADC?EC\nA+d #::", "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"a malformed pair ends the position", "$ P1\nADC?EC\nA+d #:AAB?:\nA+d #:CC:",
         "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"other characters of the tail are skipped", "$ P1\nADC?EC\nnotes A+l x #:BB:",
         "(;SZ[19]N[P1]AB[dq]AW[eq];B[br]TE[1])"},
        {"a line without a sign ends the position", "$ P1\nADC?EC\nA d #:BB:", "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"a quotation mark ends the position", "$ P1\nADC?EC\n\"A+d #:BB:", "(;SZ[19]N[P1]AB[dq]AW[eq])"},
        {"black stones only", "$ P1\nADCADD\n", nullptr},
        {"no blank after the dollar", "$P1\nADC?EC\n", nullptr},
        {"no title", "$ Q1\nADC?EC\n", nullptr},
        {"an unknown kind of item", "$ P1\nADC?ECXAA\n", nullptr},
        {"a letter beyond S", "$ P1\nADC?ET\n", nullptr},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> read = Dumps(c.text);
        if (c.sgf == nullptr) {
            EXPECT_TRUE(read.empty());
            continue;
        }
        // A fatal assertion leaves the whole test, which keeps read[0] from being used on an empty
        // list.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], DumpOfSgf(c.sgf));
    }
}

TEST_F(PositionTextReaderTest, EachDollarStartsAPosition) {
    // The third dollar stands on the line of the quotation mark that ends P2, and still opens a
    // position. The text stops right after DD, without a line end.
    std::vector<std::string> read = Dumps("$ P1\nADC?EC\nA+d #:BB:\n$ P2\nAAA?BB\n\"$ P3\nACC?DD");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], DumpOfSgf("(;SZ[19]N[P1]AB[dq]AW[eq];B[br]TE[1])"));
    EXPECT_EQ(read[1], DumpOfSgf("(;SZ[19]N[P2]AB[as]AW[br])"));
    EXPECT_EQ(read[2], DumpOfSgf("(;SZ[19]N[P3]AB[cq]AW[dp])"));
}

TEST_F(PositionTextReaderTest, PropertiesAreTheRecordsOwn) {
    std::vector<Node*> read = record_test::ReadText("$ P1\nADC?EC[CD]KAA\n?-d #:BBCC:\nA+d #:DD:");
    games.insert(games.end(), read.begin(), read.end());
    ASSERT_EQ(read.size(), 1u);
    int properties = 0;
    for (Node* node = read[0]; node != nullptr; node = node->NextInSubtree(read[0])) {
        EXPECT_FALSE(node->HasFlag(Node::kUserLayer | Node::kUserSubtree));
        if (!node->HasProperties()) continue;
        for (Property* p : node->Record()->m_properties) {
            EXPECT_FALSE(p->IsUserLayer()) << p->Id();
            ++properties;
        }
    }
    EXPECT_EQ(properties, 7);  // N AB AW IL TR, BM and TE
}

TEST_F(PositionTextReaderTest, TheTitleIsDecoded) {
    struct DefaultEncoding {
        DefaultEncoding() { SetIntOption(kOptDefaultEncoding, int(kEncodingLatin1)); }
        // Runs at scope exit, also when the assertion below returns early, so later tests read
        // their text as UTF-8.
        ~DefaultEncoding() { SetIntOption(kOptDefaultEncoding, int(kEncodingUTF8)); }
    } latin1;
    // The single byte E8 is an e with a grave accent in Latin-1 and must come out as the two UTF-8
    // bytes C3 A8.
    std::vector<Node*> read = record_test::ReadText("$ Probl\xE8me\nADC?EC");
    games.insert(games.end(), read.begin(), read.end());
    ASSERT_EQ(read.size(), 1u);
    String8 title;
    read[0]->GetText(kIdN, title);
    EXPECT_STREQ(title.Text(), "Probl\xC3\xA8me");
}

TEST_F(PositionTextReaderTest, ItemTest) {
    // S is the nineteenth letter, so with no letter left out it is the last line of a 19 board and
    // T is already outside. Lower-case letters are refused even after a valid kind.
    EXPECT_FALSE(IsBadPositionItem('A', 'A', 'S'));
    EXPECT_FALSE(IsBadPositionItem('[', 'C', 'D'));
    EXPECT_TRUE(IsBadPositionItem('B', 'A', 'A'));
    EXPECT_TRUE(IsBadPositionItem('?', 'T', 'A'));
    EXPECT_TRUE(IsBadPositionItem('K', 'a', 'a'));
}

}  // namespace
