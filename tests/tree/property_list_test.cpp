/*
 * Checks the ordered property list: what a new entry displaces, how single and group ids are
 * looked up, the order used for writing, and the ways to take entries out. Most tests walk a table
 * of cases, in which Fill builds a list, one list call runs and the result is compared. Codes
 * turns a list into a text such as "C W", so that content and order are checked together. The last
 * test leaves the list aside and looks at the word in which a property keeps its id and its layer.
 */
#include <gtest/gtest.h>

#include <memory>

#include <initializer_list>
#include <string>

#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"

namespace {

class PropertyListTest : public testing::Test {
protected:
    void SetUp() override { EnsurePropertiesRegistered(); }

    // Uses Append and not Add, so the list holds exactly the given ids in the given order,
    // including pairs such as B and W that Add would not leave side by side.
    static void Fill(PropertyList& list, std::initializer_list<int> ids) {
        for (int id : ids) list.Append(Property::New(id, 0));
    }

    // The codes of the list in order, "C PB SZ"; unknown properties as "?".
    static std::string Codes(const PropertyList& list) {
        std::string text;
        for (Property* property : list) {
            if (!text.empty()) text += " ";
            // A new text for each property, because AppendCodeText adds to what is there. It adds
            // nothing for a property without a code, which then shows as "?".
            String8 code;
            AppendCodeText(property->Code(), code);
            text += code.IsEmpty() ? "?" : code.Text();
        }
        return text;
    }
};

// The displaced properties go and the new one is put at the end, not in the freed place: "C N"
// with another C added becomes "N C".
TEST_F(PropertyListTest, AddRemovesWhatTheNewPropertyReplaces) {
    struct Case {
        const char* name;
        std::initializer_list<int> before;
        int added;
        const char* after;
    };
    // Displacement goes beyond equal ids: W removes B, and DO removes TE as well as IT. It is also
    // selective: GB removes DM but leaves TE alone. Unknown properties neither displace nor are
    // displaced, so several can stand together.
    const Case cases[] = {
        {"W deletes B", {kIdB, kIdC}, kIdW, "C W"},
        {"RB deletes W", {kIdW}, kIdRB, "RB"},
        {"BM deletes TE", {kIdTE, kIdC}, kIdBM, "C BM"},
        {"DO deletes TE", {kIdTE}, kIdDO, "DO"},
        {"DO deletes IT", {kIdIT, kIdN}, kIdDO, "N DO"},
        {"GB replaces DM", {kIdDM}, kIdGB, "GB"},
        {"GB and TE coexist", {kIdTE}, kIdGB, "TE GB"},
        {"a second comment replaces the first", {kIdC, kIdN}, kIdC, "N C"},
        {"AB keeps AW", {kIdAW}, kIdAB, "AW AB"},
        {"unknown properties coexist", {kIdUnknown}, kIdUnknown, "? ?"},
        {"unknown does not replace a move", {kIdB}, kIdUnknown, "B ?"},
        {"into an empty list", {}, kIdW, "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyList list;
        Fill(list, c.before);
        list.Add(Property::New(c.added, 0));
        EXPECT_EQ(Codes(list), c.after);
    }
}

TEST_F(PropertyListTest, AddingTheSameObjectTwiceKeepsItOnce) {
    PropertyList list;
    Property* comment = Property::New(kIdC, 0);
    list.Add(comment);
    // Here the comment to be replaced is the new object itself. It must not be removed as its own
    // predecessor, nor be listed twice.
    list.Add(comment);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(PropertyListTest, FindMatchesGroupsByTheirMask) {
    struct Case {
        const char* name;
        std::initializer_list<int> list;
        int id;
        int found;  // 0: none
    };
    // The first match in list order is returned: of GN and HA, both game information, GN is found.
    // PL is passed over in the setup group, so AE is found although it comes second.
    const Case cases[] = {
        {"game information group", {kIdC, kIdGN, kIdHA}, kIdGameInfoGroup, kIdGN},
        {"move group", {kIdC, kIdW}, kIdMoveGroup, kIdW},
        {"markup group", {kIdC, kIdTR}, kIdMarkupGroup, kIdTR},
        {"setup group", {kIdPL, kIdAE}, kIdSetupGroup, kIdAE},
        {"Black's player information", {kIdPW, kIdBR}, kIdBlackPlayerGroup, kIdBR},
        {"position annotation inside node annotation", {kIdC, kIdUC}, kIdNodeAnnotationGroup, kIdC},
        {"position annotation", {kIdTE, kIdUC}, kIdPositionAnnotationGroup, kIdUC},
        {"plain id", {kIdB, kIdW}, kIdW, kIdW},
        {"nothing", {kIdB}, kIdC, 0},
        {"the null group has no members", {kIdB}, kIdNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyList list;
        Fill(list, c.list);
        Property* found = list.Find(c.id);
        EXPECT_EQ(found == nullptr ? 0 : found->Id(), c.found);
    }
}

// One other property is enough for a false result, even when the wanted one is there, and so is an
// empty list. The id may be a group: a lone BM satisfies the move annotation group.
TEST_F(PropertyListTest, HoldsOnlyWantsExactlyOneMatchingProperty) {
    struct Case {
        std::initializer_list<int> list;
        int id;
        bool holds;
    };
    const Case cases[] = {
        {{kIdTE}, kIdTE, true},
        {{kIdTE, kIdC}, kIdTE, false},
        {{kIdBM}, kIdMoveAnnotationGroup, true},
        {{}, kIdTE, false},
        {{kIdC}, kIdTE, false},
    };
    for (const Case& c : cases) {
        PropertyList list;
        Fill(list, c.list);
        EXPECT_EQ(list.HoldsOnly(c.id), c.holds);
    }
}

TEST_F(PropertyListTest, OrderForWritingPutsTheHeaderFirst) {
    struct Case {
        std::initializer_list<int> list;
        const char* after;
    };
    // Header fields get a fixed order whatever order they came in, so "C PB SZ B" becomes "SZ PB C
    // B". In the second case GC comes first in the list but is written after AB and PL. Without a
    // header the order stays as it was.
    const Case cases[] = {
        {{kIdC, kIdPB, kIdSZ, kIdB}, "SZ PB C B"},
        {{kIdGC, kIdPL, kIdKM, kIdRE, kIdGM, kIdFF, kIdAB, kIdPW, kIdN}, "GM FF PW KM RE AB PL GC N"},
        {{kIdB, kIdC}, "B C"},
    };
    for (const Case& c : cases) {
        PropertyList list;
        Fill(list, c.list);
        list.OrderForWriting();
        EXPECT_EQ(Codes(list), c.after);
    }
}

TEST_F(PropertyListTest, RemovingDetachingAndMoving) {
    PropertyList list;
    Fill(list, {kIdC, kIdTR, kIdSQ, kIdN});
    Property* square = list.Find(kIdSQ);
    // Detach only takes the object out of the list. It stays alive, so the same pointer can be
    // appended again below.
    EXPECT_TRUE(list.Detach(square));
    EXPECT_FALSE(list.Detach(square));
    EXPECT_EQ(Codes(list), "C TR N");
    list.Append(square);
    // The second argument is the one to spare: of the two markup properties TR goes and SQ stays.
    // The call after it finds only the spared one and reports that nothing was removed.
    EXPECT_TRUE(list.RemoveMatching(kIdMarkupGroup, square));
    EXPECT_EQ(Codes(list), "C N SQ");
    EXPECT_FALSE(list.RemoveMatching(kIdMarkupGroup, square));
    list.MoveToFront(kIdSQ);
    EXPECT_EQ(Codes(list), "SQ C N");
    EXPECT_TRUE(list.Remove(list.Find(kIdC)));
    ListOf<Property> doomed;
    doomed.Append(list.Find(kIdN));
    list.RemoveAll(doomed);
    EXPECT_EQ(Codes(list), "SQ");
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(PropertyListTest, FindContainingTextAsksEachProperty) {
    PropertyList list;
    auto* name = static_cast<TextProperty*>(Property::New(kIdN, 0));
    name->SetText(String8("Joseki"));
    auto* comment = static_cast<TextProperty*>(Property::New(kIdC, 0));
    comment->SetText(String8("a strong move"));
    // A move has no text to search, so the search has to pass over it and go on to the entries
    // behind it.
    list.Append(Property::New(kIdB, 0));
    list.Append(name);
    list.Append(comment);
    // The flag asks for matching case: "STRONG" finds "strong" only without it. Part of a word is
    // enough, as "jos" shows.
    EXPECT_EQ(list.FindContainingText("STRONG", false), comment);
    EXPECT_EQ(list.FindContainingText("STRONG", true), nullptr);
    EXPECT_EQ(list.FindContainingText("jos", false), name);
}

TEST_F(PropertyListTest, PropertyWordCarriesIdAndUserLayer) {
    Property* property = Property::New(kIdC, 1);
    // The id sits in the low bits and the user layer in bit 24, the lowest of the eight extra flag
    // bits.
    EXPECT_EQ(property->Word(), 0x01000000u | uint32_t(kIdC));
    EXPECT_TRUE(property->IsUserLayer());
    Property* clone = property->Clone();
    EXPECT_EQ(clone->Word(), property->Word());
    // Fills all eight extra bits, which must not spill into the id below them.
    clone->SetExtraFlags(0xFF);
    EXPECT_EQ(clone->Id(), kIdC);
    // A clone keeps the id and the user-layer bit; bits 25 to 31 mean nothing and go.
    for (int id : {kIdC, kIdAB, kIdB, kIdKM, kIdLB, kIdEG, kIdBL, kIdUnknown}) {
        SCOPED_TRACE(id);
        std::unique_ptr<Property> marked(Property::New(id, 0xFF));
        std::unique_ptr<Property> copy(marked->Clone());
        EXPECT_EQ(copy->Word(), 0x01000000u | uint32_t(id));
        // 0xFE clears just the user-layer bit and leaves the seven above it set, so the clone's
        // word comes down to the bare id.
        marked->SetExtraFlags(0xFE);
        copy.reset(marked->Clone());
        EXPECT_EQ(copy->Word(), uint32_t(id));
    }
    EXPECT_EQ(Property::New(600, 0), nullptr);
    EXPECT_EQ(Property::New(kIdMoveGroup, 0), nullptr) << "groups have no objects";
    // These two were never put in a list, so the test has to delete them itself.
    delete property;
    delete clone;
}

}  // namespace
