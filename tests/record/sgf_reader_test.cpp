#include <gtest/gtest.h>

#include <string>

#include "core/base/progress_dialog.h"
#include "core/record/record_reader.h"
#include "core/record/root_fields.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/tree/game_info_node.h"
#include "core/tree/int_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"
#include "core/tree/unknown_property.h"
#include "record/record_test_support.h"

namespace {

// The node reached from the root by n first-son steps.
Node* NodeAt(Node* root, int n) {
    Node* node = root;
    for (int i = 0; i < n && node != nullptr; ++i) node = node->FirstSon();
    return node;
}

// A property's value as the program holds it: texts unescaped, other values as written.
std::string Value(Node* node, int id) {
    if (node == nullptr) return "<no node>";
    String8 out;
    if (node->IsRoot() && GameInfoNode::IsHeaderIdOfRoot(id)) {
        if (GetRootFieldText(node->AsRoot(), id, out)) return out.Text();
        out.Clear();
        AppendRootFieldValue(node->AsRoot(), id, out);
        return out.Text();
    }
    Property* p = record_test::FindProperty(node, id);
    if (p == nullptr) return "<none>";
    if (auto* text = dynamic_cast<TextProperty*>(p)) return text->Text().Text();
    if (!p->WriteValue(out, 4, 19, kEncodingUTF8)) return "<not written>";
    return out.Text();
}

std::string MoveText(Node* node) {
    if (node == nullptr) return "<no node>";
    if (!node->HasMove()) return "-";
    GoMove move = node->Move();
    return std::string(move.GetPlayer() == kWhite ? "W" : "B") + std::to_string(move.GetPoint());
}

struct ValueCase {
    const char* what;
    const char* sgf;
    int node;  // first-son steps from the root
    int id;
    const char* expected;
};

class SgfReaderTest : public RecordTest {};

TEST_F(SgfReaderTest, ValuesReadAsTheFormatSays) {
    const ValueCase cases[] = {
        {"escaped bracket and backslash", "(;C[a\\]b\\\\c])", 0, kIdC, "a]b\\c"},
        {"escaped letter is literal", "(;C[\\a\\:])", 0, kIdC, "a:"},
        {"soft line break LF", "(;C[ab\\\ncd])", 0, kIdC, "abcd"},
        {"soft line break CR LF", "(;C[ab\\\r\ncd])", 0, kIdC, "abcd"},
        {"comment CR LF ends", "(;C[a\r\nb\r\nc])", 0, kIdC, "a\nb\nc"},
        {"comment LF CR is one break", "(;C[a\n\rb])", 0, kIdC, "a\nb"},
        {"comment CR alone", "(;C[a\rb])", 0, kIdC, "a\nb"},
        {"comment blank line kept", "(;C[a\n\nb])", 0, kIdC, "a\n\nb"},
        {"tab vt ff read as spaces", "(;C[a\tb\vc\fd])", 0, kIdC, "a b c d"},
        {"single-line text break", "(;PB[Go\nSeigen])", 0, kIdPB, "Go Seigen"},
        {"single-line text break after space", "(;PB[Go \r\nSeigen])", 0, kIdPB, "Go Seigen"},
        {"single-line text two breaks", "(;GN[a\n\nb])", 0, kIdGN, "a  b"},
        {"long FF3 ids", "(;PlayerBlack[Kato]CoPyright[c]GaMe[1])", 0, kIdCP, "c"},
        {"long id for a root field", "(;PlayerBlack[Kato])", 0, kIdPB, "Kato"},
        {"blanks between id and value", "(;PB \r\n [Kato])", 0, kIdPB, "Kato"},
        {"lower case between properties", "(;PB[a] junk PW[b])", 0, kIdPW, "b"},
        {"second value replaces", "(;PB[a]PB[b])", 0, kIdPB, "b"},
        {"point list", "(;AB[aa][bb])", 0, kIdAB, "aa][bb"},
        {"long setup id", "(;AddBlack[aa][bb])", 0, kIdAB, "aa][bb"},
        {"repeated setup id joins", "(;AB[aa]AB[bb])", 0, kIdAB, "aa][bb"},
        {"compressed points", "(;AB[aa:bb])", 0, kIdAB, "aa:bb"},
        {"empty list value", "(;;AB[])", 1, kIdAB, "<not written>"},
        {"move mark good", "(;;B[pd!])", 1, kIdTE, "1"},
        {"move mark doubtful", "(;;W[dd?])", 1, kIdBM, "1"},
        {"FF3 SC is SQ", "(;FF[3];SC[aa])", 1, kIdSQ, "aa"},
        {"komi", "(;KM[6.5])", 0, kIdKM, "6.5"},
        {"size in a later node", "(;SZ[13];SZ[9];B[aa])", 0, kIdSZ, "9"},
        {"root-only property in a later node", "(;;ST[2];B[aa])", 0, kIdST, "2"},
        {"later root-only property dropped", "(;ST[1];ST[2])", 0, kIdST, "1"},
        {"label", "(;LB[dd:A][ee:B])", 0, kIdLB, "dd:A][ee:B"},
        {"MM read as a label", "(;MM[dd:x])", 0, kIdLB, "dd:x"},
        {"text before the game", "notes (x) ;B[aa] (;GN[g])", 0, kIdGN, "g"},
        {"missing final parenthesis", "(;GN[g];B[aa];W[bb]", 0, kIdGN, "g"},
        {"unterminated value", "(;GN[g];C[abc", 1, kIdC, "abc"},
    };
    for (const ValueCase& c : cases) {
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_EQ(Value(NodeAt(root, c.node), c.id), c.expected) << c.what;
    }
}

struct MoveCase {
    const char* what;
    const char* sgf;
    const char* moves;  // the moves along the main line after the root
};

TEST_F(SgfReaderTest, MovesPassesAndSequences) {
    const MoveCase cases[] = {
        {"plain moves", "(;;B[aa];W[sb])", "B1 W39"},
        {"empty value is a pass", "(;;B[])", "B382"},
        {"tt is a pass", "(;;W[tt])", "W382"},
        {"off the board is ignored", "(;SZ[9];B[jj];W[ii])", "- W169"},
        {"resignation", "(;;RB[whatever])", "B385"},
        {"a second value replaces", "(;;B[aa][bb])", "B22"},
        {"sequence", "(;;S[aabbccddee])", "B1 W22 B43 W64 B85"},
        {"sequence then more nodes", "(;;S[aabb];B[cc])", "B1 W22 B43"},
        {"sequence with marks", "(;;S[aa!bb?])", "B1 W22"},
        {"board coordinates", "(;;B[D4];W[Q16])", "B304 W76"},
    };
    for (const MoveCase& c : cases) {
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr) << c.what;
        std::string moves;
        for (Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) {
            if (!moves.empty()) moves += ' ';
            moves += MoveText(n);
        }
        EXPECT_EQ(moves, c.moves) << c.what;
    }
    Node* marked = ReadOne("(;;S[aa!bb?])");
    EXPECT_EQ(Value(NodeAt(marked, 1), kIdTE), "1");
    EXPECT_EQ(Value(NodeAt(marked, 2), kIdBM), "1");
}

TEST_F(SgfReaderTest, VariationsHangBelowTheNodeBeforeThem) {
    Node* root = ReadOne("(;GN[v];B[aa](;W[bb];B[cc])(;W[dd])(;W[ee](;B[ff])(;B[gg])))");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(record_test::Dump(root).substr(0, 2), "0 ");
    Node* first = root->FirstSon();
    ASSERT_EQ(first->NumSons(), 3);
    EXPECT_EQ(MoveText(first->NthSon(1)), "W22");
    EXPECT_EQ(MoveText(first->NthSon(1)->FirstSon()), "B43");
    EXPECT_EQ(MoveText(first->NthSon(2)), "W64");
    EXPECT_EQ(first->NthSon(3)->NumSons(), 2);
}

// The tree below a node: its move, then its only son after a blank, or its sons in
// brackets separated by "|".
std::string Shape(Node* node) {
    std::string out = MoveText(node);
    if (node->NumSons() == 1) return out + " " + Shape(node->FirstSon());
    if (node->NumSons() == 0) return out;
    out += "[";
    for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) {
        if (son != node->FirstSon()) out += "|";
        out += Shape(son);
    }
    return out + "]";
}

TEST_F(SgfReaderTest, SonsJoinInReadingOrderWhateverTheNesting) {
    struct Case {
        const char* what;
        const char* sgf;
        const char* shape;
    };
    const Case cases[] = {
        {"two variations", "(;(;B[aa])(;B[ba]))", "-[B1|B2]"},
        {"a variation in doubled parentheses", "(;((;B[aa]))(;B[ba]))", "-[B1|B2]"},
        {"variations inside doubled parentheses", "(;((;B[aa])(;B[ba]))(;B[ca]))", "-[B1|B2|B3]"},
        {"a node after a variation", "(;(;B[aa]);B[ba])", "-[B1|B2]"},
        {"a node after doubled parentheses", "(;((;B[aa]));B[ba](;W[ca]))", "-[B1|B2 W3]"},
        {"a sequence after a variation", "(;(;B[aa])S[babb])", "B2[B1|W22]"},
        {"variations below variations", "(;B[aa](;W[ba](;B[ca])(;B[da]));W[ea])", "B1[W2[B3|B4]|W5]"},
        {"empty parentheses", "(;()(;B[aa])()(;B[ba]))", "-[B1|B2]"},
        {"the end closes every tree", "(;(;B[aa](;W[ba]", "- B1 W2"},
        {"the end inside later variations", "(;(;B[aa])(;B[ba](;W[ca])(;W[da]", "-[B1|B2[W3|W4]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Shape(root), c.shape);
    }
    // Many variations of one node, in the order read.
    std::string many = "(;";
    for (int i = 0; i < 20000; ++i) many += i % 2 ? "(;B[aa])" : "(;W[bb];B[cc])";
    Node* root = ReadOne(many + ")");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->NumSons(), 20000);
    int index = 0;
    for (Node* son = root->FirstSon(); son != nullptr; son = son->NextBrother(), ++index) {
        ASSERT_EQ(MoveText(son), index % 2 ? "B1" : "W22") << index;
        ASSERT_EQ(son->NumSons(), index % 2 ? 0 : 1) << index;
    }
}

TEST_F(SgfReaderTest, UnknownPropertiesAreKeptAsRecordData) {
    Node* root = ReadOne("(;XY[1][2]Ab[x];B[aa]ZZtop[y])");
    ASSERT_NE(root, nullptr);
    int unknown = 0;
    for (Property* p : root->Record()->m_properties) {
        if (p->Id() != kIdUnknown) continue;
        ++unknown;
        // Read from the file: not the user's own addition.
        EXPECT_FALSE(p->IsUserLayer());
        String8 value;
        p->WriteValue(value, 4, 19, kEncodingUTF8);
        String8 code;
        AppendCodeText(p->Code(), code);
        if (code.EqualsText("XY")) EXPECT_STREQ(value.Text(), "1][2");
        else EXPECT_STREQ(code.Text(), "A");
    }
    EXPECT_EQ(unknown, 2);
    EXPECT_FALSE(root->HasFlag(Node::kUserLayer));
    Property* zz = record_test::FindProperty(root->FirstSon(), kIdUnknown);
    ASSERT_NE(zz, nullptr);
    String8 code;
    AppendCodeText(zz->Code(), code);
    EXPECT_STREQ(code.Text(), "ZZ");
}

TEST_F(SgfReaderTest, LineBreakStyles) {
    struct Case {
        int style;
        const char* sgf;
        int id;
        const char* expected;
    };
    const Case cases[] = {
        {1, "(;C[one \ntwo])", kIdC, "one two"},
        {1, "(;C[one\ntwo])", kIdC, "one\ntwo"},
        {2, "(;C[one\ntwo])", kIdC, "one two"},
        {2, "(;C[one\n\ntwo])", kIdC, "one \ntwo"},
        {2, "(;C[one \ntwo])", kIdC, "one two"},
        {0, "(;C[one \n\ntwo])", kIdC, "one \n\ntwo"},
        {2, "(;AB[a\na])", kIdAB, "<none>"},
        {0, "(;AB[a\na])", kIdAB, "aa"},
    };
    for (const Case& c : cases) {
        SetIntOption(kOptLineBreakStyle, c.style);
        Node* root = ReadOne(c.sgf);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Value(root, c.id), c.expected) << "style " << c.style << " " << c.sgf;
    }
    SetIntOption(kOptLineBreakStyle, 0);
}

TEST_F(SgfReaderTest, CharsetChoosesTheDecoding) {
    // GB2312 bytes of a name and a comment, with CA after the name in the same node.
    Node* chinese = ReadOne("(;PB[\xB9\xC5\xC1\xA6]CA[GB2312]C[\xCE\xA7\xC6\xE5])");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(Value(chinese, kIdPB), "\xE5\x8F\xA4\xE5\x8A\x9B");
    EXPECT_EQ(Value(chinese, kIdC), "\xE5\x9B\xB4\xE6\xA3\x8B");
    EXPECT_EQ(Value(chinese, kIdCA), "GB2312");

    // A CA in a later node changes only what follows it.
    Node* later = ReadOne("(;PB[\xE9];CA[ISO-8859-1]C[\xE9])");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Value(later->FirstSon(), kIdC), "\xC3\xA9");

    // Without CA the option decides.
    SetIntOption(kOptDefaultEncoding, int(kEncodingLatin1));
    Node* latin = ReadOne("(;C[caf\xE9])");
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(Value(latin, kIdC), "caf\xC3\xA9");
    EXPECT_EQ(Value(latin, kIdCA), "");
    // A record of our own is UTF-8 from its AP on.
    Node* own = ReadOne("(;AP[Kovaldi Studio1:2]C[caf\xC3\xA9])");
    EXPECT_EQ(Value(own, kIdC), "caf\xC3\xA9");
    SetIntOption(kOptDefaultEncoding, int(kEncodingUTF8));

    // With UTF-8 as default a record without CA says so after reading.
    Node* plain = ReadOne("(;GN[x])");
    EXPECT_EQ(Value(plain, kIdCA), "UTF-8");
}

TEST_F(SgfReaderTest, ChangesToTheRecordStateStayInTheirGame) {
    std::vector<Node*> read = record_test::ReadText("(;FF[3]SZ[9]CA[ISO-8859-1];B[ii])(;C[\xC3\xA9];B[ss])");
    games = read;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(MoveText(read[1]->FirstSon()), "B379");
    EXPECT_EQ(Value(read[1], kIdC), "\xC3\xA9");
}

TEST_F(SgfReaderTest, DeepNestingNeedsNoDeepStack) {
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "(;B[aa]";
    for (int i = 0; i < depth; ++i) text += ")";
    Node* root = ReadOne(text);
    ASSERT_NE(root, nullptr);
    // The outer "(;" made the root; every further one a son of the node before.
    int count = 0;
    for (Node* n = root; n != nullptr; n = n->FirstSon()) ++count;
    EXPECT_EQ(count, depth);

    // Unclosed and nested before the first node: read and dropped.
    std::string opened(depth, '(');
    std::vector<Node*> none = record_test::ReadText(opened + ";GN[x]");
    EXPECT_TRUE(none.empty());
    record_test::FreeGames(none);
}

TEST_F(SgfReaderTest, LargeBoardWarnsOncePerArming) {
    struct Progress : ProgressDialog {
        void SetFilePercent(int) override {}
        bool IsCancelled() override { return false; }
    } progress;
    std::string text = "(;SZ[25];B[ss])(;SZ[21])";
    RecordStream stream(text.c_str());
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, true, &progress);
    for (Node* g : list) games.push_back(g);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(Value(games[0], kIdSZ), "25");
    EXPECT_EQ(MoveText(games[0]->FirstSon()), "B379");
    PendingAlert alert;
    int warnings = 0;
    while (TakeNextAlert(alert)) {
        if (alert.textId == 521) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(progress.gamesDone, 2);
}

}  // namespace

namespace {

// Game information below a game's root, inside a variation or in the next game of a tree
// left unclosed, never replaces the root's own: the root keeps its values, the others
// stay in their node and are written back there, and the user is warned once.
TEST_F(SgfReaderTest, GameInformationBelowTheRootDoesNotReplaceTheRoots) {
    struct Progress : ProgressDialog {
        void SetFilePercent(int) override {}
        bool IsCancelled() override { return false; }
    } progress;
    struct Case {
        const char* name;
        const char* sgf;
        int steps;  // first-son steps to the node that holds the misplaced values
        bool secondSon;
        const char* black;
        const char* white;
        const char* kept;  // the misplaced values as written back
    };
    const Case cases[] = {
        {"inside a variation",
         "(;GM[1]FF[4]SZ[19]PB[RootBlack]PW[RootWhite];B[pd];W[dp](;B[dd]PB[VarBlack]PW[VarWhite];W[pp])(;B[qq]))",
         3, false, "RootBlack", "RootWhite", "PB[VarBlack]PW[VarWhite]"},
        {"the next game of an unclosed tree",
         "(;GM[1]FF[4]SZ[19]PB[First]PW[Second];B[pd]\n(;GM[1]FF[4]SZ[19]PB[Third]PW[Fourth];B[dd])",
         2, false, "First", "Second", "PB[Third]PW[Fourth]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAlerts();
        RecordStream stream(c.sgf);
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, true, &progress);
        std::vector<Node*> read;
        for (Node* g : list) read.push_back(g);
        ASSERT_EQ(read.size(), 1u);
        Node* root = read[0];
        EXPECT_EQ(Value(root, kIdPB), c.black);
        EXPECT_EQ(Value(root, kIdPW), c.white);
        const std::string written = record_test::WriteText(root);
        EXPECT_NE(written.find(std::string("PB[") + c.black + "]"), std::string::npos) << written;
        EXPECT_NE(written.find(c.kept), std::string::npos) << written;
        Node* holder = NodeAt(root, c.steps);
        ASSERT_NE(holder, nullptr);
        EXPECT_FALSE(holder->IsRoot());
        EXPECT_TRUE(holder->HasProperty(kIdUnknown)) << "the misplaced values stay in their node";
        PendingAlert alert;
        int warnings = 0;
        while (TakeNextAlert(alert)) warnings += alert.textId == 522;
        EXPECT_EQ(warnings, 1);
        record_test::FreeGames(read);
    }
    // The warning needs no progress object, only a read that arms warnings.
    for (bool arms : {true, false}) {
        SCOPED_TRACE(arms ? "arming read" : "read that does not arm");
        ClearAlerts();
        RecordStream stream(cases[0].sgf);
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, arms, nullptr);
        std::vector<Node*> read;
        for (Node* g : list) read.push_back(g);
        EXPECT_EQ(Value(read.at(0), kIdPB), "RootBlack");
        PendingAlert alert;
        int warnings = 0;
        while (TakeNextAlert(alert)) warnings += alert.textId == 522;
        EXPECT_EQ(warnings, arms ? 1 : 0);
        record_test::FreeGames(read);
    }
    // A root without the value still takes it from a later node.
    std::vector<Node*> late = record_test::ReadText("(;GM[1]SZ[19];PB[Late];B[pd])");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(Value(late[0], kIdPB), "Late");
    record_test::FreeGames(late);
}

}  // namespace
