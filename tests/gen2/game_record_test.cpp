// The record model: the property-info table, main lines and their moves, equality of
// trees and of records.

#include <gtest/gtest.h>

#include <memory>

#include "gen2/go_game_record.h"
#include "gen2/move_tree.h"
#include "gen2/prop_id.h"

namespace {

using namespace Gen2;

// The id can be chosen apart from the property's type, which lets a test give a move property an
// id that is not `move`.
std::unique_ptr<Property> Move(int64_t point, BlackWhite player, PropID id = PropID::move) {
    return std::make_unique<MoveProperty>(id, GoMove{GoPoint(point), player});
}

// A node with one move property.
Node* AddMove(Node* parent, int64_t point, BlackWhite player) {
    // The parent owns the new node, so the returned pointer is valid only as long as the tree.
    // Children keep the order in which they are added, and the first child continues the main
    // line.
    Node* child = parent->addChild(std::make_unique<Node>());
    child->addProp(Move(point, player));
    return child;
}

TEST(Gen2PropInfo, RawValuesAndTable) {
    EXPECT_EQ(rawValue(PropID::none), 0);
    EXPECT_EQ(rawValue(PropID::unknown), 1);
    EXPECT_EQ(rawValue(PropID::move), 21);
    EXPECT_EQ(rawValue(PropID::komi), 140);
    EXPECT_EQ(rawValue(PropID::lumBook), 240);
    EXPECT_EQ(rawValue(PropID::last), 241);
    EXPECT_EQ(propIDFromRawValue(140), PropID::komi);
    EXPECT_EQ(propIDFromRawValue(241), PropID::last);
    // The raw values have gaps: 2 and 20 lie between `unknown` and `move` and name nothing. The
    // conversion returns an optional, so such a number must come back empty.
    for (int64_t raw : {-1, 2, 20, 242}) EXPECT_FALSE(propIDFromRawValue(raw).has_value()) << raw;

    const AllPropInfo& all = AllPropInfo::shared();
    EXPECT_EQ(&all, &AllPropInfo::shared());
    const PropertyInfo& black = all.propInfo[22];
    EXPECT_EQ(black.type, PropertyType::moveProp);
    EXPECT_EQ(black.label, "B");
    EXPECT_EQ(black.flags.rawValue, 0x101);
    EXPECT_EQ(all.info(PropID::illegal), (PropertyInfo{PropertyType::illegalProp, "IL", {0x14E000}}));
    EXPECT_EQ(all.info(PropID::komi), (PropertyInfo{PropertyType::valueProp, "KM", {0x10004}}));
    EXPECT_EQ(all.info(PropID::matchState), (PropertyInfo{PropertyType::stringProp, "MS", {0x2020}}));
    int listed = 0;
    // Ids without data hold a default PropertyInfo, so counting the entries that differ from it
    // gives the number of described properties.
    for (const PropertyInfo& info : all.propInfo) listed += !(info == PropertyInfo{});
    EXPECT_EQ(listed, 55);
    EXPECT_EQ(all.propInfo[0], PropertyInfo{});
    // `comment` is a valid id without table data, so its flags are empty as well.
    EXPECT_EQ(all.info(PropID::comment), PropertyInfo{});
    // `last` lies one past the table: the empty entry, not a read outside it.
    EXPECT_EQ(all.info(PropID::last), PropertyInfo{});
    // A negative raw value must also give the empty entry and not index the table.
    EXPECT_EQ(all.info(int64_t(-3)), PropertyInfo{});
}

// `a` is 0x800 with 0x100, and `b` is 0x100 with 0x001, so they share one bit. That shared bit is
// not enough for `contains`, which asks for every bit of its argument.
TEST(Gen2PropInfo, FlagOperations) {
    const PropertyFlags a{0x900}, b{0x101};
    EXPECT_EQ((a | b).rawValue, 0x901);
    EXPECT_EQ((a & b).rawValue, 0x100);
    EXPECT_EQ((a ^ b).rawValue, 0x801);
    EXPECT_TRUE((a | b).contains(a));
    EXPECT_FALSE(b.contains(a));
}

TEST(Gen2MoveTree, MainLineFromAnyNode) {
    MoveTree tree;
    Node* root = tree.root.get();
    EXPECT_EQ(root->mainLine(), std::vector<Node*>{root});
    EXPECT_TRUE(root->mainLineMoves().empty());

    Node* first = AddMove(root, 61, BlackWhite::black);
    Node* second = AddMove(first, 62, BlackWhite::white);
    // The second child of `first`, and therefore a variation; `second` stays on the main line.
    Node* variation = AddMove(first, 63, BlackWhite::white);
    Node* deep = AddMove(variation, 64, BlackWhite::black);
    const std::vector<Node*> expected{root, first, second};
    EXPECT_EQ(root->mainLine(), expected);
    // From deep in a variation: the root's main line, without the node itself.
    EXPECT_EQ(deep->mainLine(), expected);
    // The moves follow the same path, so 63 and 64 are missing although the call starts at 64.
    EXPECT_EQ(deep->mainLineMoves(), (std::vector<GoMove>{{GoPoint(61), BlackWhite::black}, {GoPoint(62), BlackWhite::white}}));
}

TEST(Gen2MoveTree, OnlyTheFirstMoveLikePropertyOfANodeCounts) {
    MoveTree tree;
    Node* root = tree.root.get();
    // A move id on a property that is not a move property: the node adds nothing, even
    // with a move property after it.
    Node* odd = root->addChild(std::make_unique<Node>());
    odd->addProp(std::make_unique<StringProperty>(PropID::comment, "note"));
    // The comment before it is passed over, but this id has the move flags and ends the search in
    // this node. As the value is no GoMove, the node gives nothing and 99 is not reached.
    odd->addProp(std::make_unique<IntProperty>(PropID::move, 5));
    odd->addProp(Move(99, BlackWhite::black));
    // The black-move id lacks the move flags, so only the later move counts.
    Node* tagged = odd->addChild(std::make_unique<Node>());
    tagged->addProp(Move(41, BlackWhite::black, PropID::moveBlack));
    tagged->addProp(Move(42, BlackWhite::white));
    Node* bare = tagged->addChild(std::make_unique<Node>());
    bare->addProp(std::make_unique<SimpleProperty>(PropID::deleted));
    // Of three nodes below the root just the middle one gives a move. A node without one neither
    // ends the line nor leaves a gap in the list.
    EXPECT_EQ(root->mainLineMoves(), (std::vector<GoMove>{{GoPoint(42), BlackWhite::white}}));
}

TEST(Gen2MoveTree, TreesCompareByTheirMainLineMoves) {
    MoveTree a, b;
    // Neither the tree's own `moves` list nor `unknownPlayer` takes part in the comparison, which
    // reads the nodes.
    a.moves = {{GoPoint(3), BlackWhite::black}};
    a.unknownPlayer = true;
    EXPECT_TRUE(a == b);  // neither root has children

    AddMove(a.root.get(), 61, BlackWhite::black);
    EXPECT_FALSE(a == b);
    Node* bFirst = AddMove(b.root.get(), 61, BlackWhite::black);
    EXPECT_TRUE(a == b);
    AddMove(bFirst, 62, BlackWhite::white);
    EXPECT_FALSE(a == b);  // lengths differ
    // Now both main lines have two moves at 61 and 62 and differ in the colour of the second.
    AddMove(a.root->children.front().get(), 62, BlackWhite::black);
    EXPECT_FALSE(a == b);  // same point, other player
    // A variation takes no part.
    MoveTree c;
    Node* cFirst = AddMove(c.root.get(), 61, BlackWhite::black);
    AddMove(cFirst, 62, BlackWhite::white);
    AddMove(cFirst, 80, BlackWhite::white);
    // `b` and `c` share 61 and 62; the extra 80 in `c` is a second child and is not compared.
    EXPECT_TRUE(b == c);
}

TEST(Gen2GameRecord, EqualityFieldByField) {
    // Each call builds a separate record with the same contents, so equality cannot rest on shared
    // nodes or pointers.
    auto fresh = [] {
        auto r = std::make_unique<GoGameRecord>();
        r->playerName = {"Honinbo", "Cho\xC3\xA9"};  // "Choé" precomposed
        r->event = "Meijin";
        r->lastModification = 1000.5;
        AddMove(r->tree.root.get(), 61, BlackWhite::black);
        return r;
    };
    auto a = fresh();
    EXPECT_TRUE(*a == *fresh());

    // One edit to a fresh record and whether it must still equal the untouched one. The lambdas
    // capture nothing and so convert to the plain function pointer.
    struct Change {
        const char* name;
        void (*apply)(GoGameRecord&);
        bool equal;
    };
    // The rows marked true are what equality ignores: `year`, `perfectWinner`, the tree's `moves`
    // list and the way an accented letter is encoded. All others must break it, even a quarter of
    // a second in `lastModification`, or a new size on a setup set that holds no stones.
    const Change changes[] = {
        {"year", [](GoGameRecord& r) { r.year = 1941; }, true},
        {"perfect winner", [](GoGameRecord& r) { r.perfectWinner = EmptyBlackWhite::white; }, true},
        {"decomposed name", [](GoGameRecord& r) { r.playerName.white = "Choe\xCC\x81"; }, true},
        {"tree moves field", [](GoGameRecord& r) { r.tree.moves.push_back({GoPoint(5), BlackWhite::white}); }, true},
        {"other name", [](GoGameRecord& r) { r.playerName.white = "Choe"; }, false},
        {"setup stone", [](GoGameRecord& r) { r.initialSetup.black.insert(GoPoint(61)); }, false},
        {"setup size", [](GoGameRecord& r) { r.initialSetup.white.size = 9; }, false},
        {"initial player", [](GoGameRecord& r) { r.initialPlayer = BlackWhite::white; }, false},
        {"tree", [](GoGameRecord& r) { AddMove(r.tree.root->children.front().get(), 62, BlackWhite::white); }, false},
        {"player id", [](GoGameRecord& r) { r.playerID.black = "x"; }, false},
        {"player kind", [](GoGameRecord& r) { r.playerKind.white = PlayerKind::computer; }, false},
        {"player status", [](GoGameRecord& r) { r.playerStatus.black = PlayerStatus::done; }, false},
        {"computer level", [](GoGameRecord& r) { r.computerLevel.black = 3; }, false},
        {"state", [](GoGameRecord& r) { r.state = GameState::lostByResign; }, false},
        {"result", [](GoGameRecord& r) { r.result.white = 1; }, false},
        {"opening", [](GoGameRecord& r) { r.opening = "sanrensei"; }, false},
        {"match state", [](GoGameRecord& r) { r.matchState = "x"; }, false},
        {"modification", [](GoGameRecord& r) { r.lastModification = 1000.25; }, false},
        {"deleted", [](GoGameRecord& r) { r.isDeleted = true; }, false},
        {"match id", [](GoGameRecord& r) { r.matchID = "m"; }, false},
        {"event", [](GoGameRecord& r) { r.event = "Honinbo"; }, false},
        {"place", [](GoGameRecord& r) { r.place = "Tokyo"; }, false},
        {"date", [](GoGameRecord& r) { r.date = "1941"; }, false},
        {"round", [](GoGameRecord& r) { r.round = "1"; }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        auto b = fresh();
        c.apply(*b);
        EXPECT_EQ(*a == *b, c.equal);
        // Asked both ways, so a comparison that reads a field from one side alone would show.
        EXPECT_EQ(*b == *a, c.equal);
    }
}

// Canonical equivalence joins different encodings of the same character, such as one code point
// for an accented e and the letter followed by a combining accent. Compatibility forms such as
// ligatures stay apart.
TEST(Gen2GameRecord, CanonicalEquivalenceOfTexts) {
    EXPECT_TRUE(canonicallyEqual("", ""));
    EXPECT_TRUE(canonicallyEqual("\xC3\xA9", "e\xCC\x81"));
    EXPECT_TRUE(canonicallyEqual("\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"));  // Hangul syllable and its jamo
    EXPECT_FALSE(canonicallyEqual("\xEF\xAC\x81", "fi"));  // a ligature is only compatible
    // Invalid bytes are never taken for one another.
    EXPECT_TRUE(canonicallyEqual("\xFF", "\xFF"));
    EXPECT_FALSE(canonicallyEqual("\xFF", "\xFE"));
    // The right side is U+FFFD, the character decoders put in place of bad bytes. Comparing after
    // such a replacement would wrongly make these two equal, and 0xFF and 0xFE as well.
    EXPECT_FALSE(canonicallyEqual("\xFF", "\xEF\xBF\xBD"));
}

}  // namespace
