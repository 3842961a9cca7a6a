/*
 * Checks the table that ties each property id to its code, class, text id and flags, and the
 * lookups built on it: ids from codes, names with codes, colour twins, groups and the ids given to
 * free tags. The registry belongs to the whole process. The fixture only makes sure that it is
 * filled, so a tag or an id added by one test is still there for the tests after it. The last two
 * tests change the table itself, one by emptying and refilling it and one by adding the final id
 * it accepts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "core/settings/alert_queue.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/unknown_tag_table.h"

namespace {

class PropertyRegistryTest : public testing::Test {
protected:
    void SetUp() override { EnsurePropertiesRegistered(); }
};

std::string CodeText(PropertyCode code) {
    String8 text;
    AppendCodeText(code, text);
    // AppendCodeText leaves the text empty for an id without a code; "-" is how the data file
    // writes that.
    return text.IsEmpty() ? "-" : text.Text();
}

std::string ClassName(const Property* prototype) {
    if (prototype == nullptr) return "-";
    // Taken from the object and not from the pointer, typeid gives the derived class, since
    // Property is polymorphic.
    std::string name = typeid(*prototype).name();
    // Mangled names of classes in the global namespace: the length, then the name.
    size_t start = 0;
    while (start < name.size() && isdigit(static_cast<unsigned char>(name[start]))) ++start;
    // For example "11IntProperty" becomes "IntProperty". This relies on the name format of GCC and
    // Clang.
    return name.substr(start);
}

// Every registered id against the table in tests/data/tree/property_table.txt.
TEST_F(PropertyRegistryTest, EveryIdHasItsCodeClassTextIdAndFlags) {
    // KV_TEST_DATA has to be set before the run, because a std::string cannot be built from a null
    // pointer.
    std::string path = std::string(std::getenv("KV_TEST_DATA")) + "/tree/property_table.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file.is_open()) << path;
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int id = 0;
        std::string code, className, flagsText;
        int textId = 0;
        // The columns are split at white space, so a column with no value still needs its "-"; a
        // blank would shift the ones behind it.
        fields >> id >> code >> className >> textId >> flagsText;
        SCOPED_TRACE(line);
        EXPECT_EQ(CodeText(RegisteredCode(id)), code);
        EXPECT_EQ(ClassName(PropertyPrototype(id)), className);
        EXPECT_EQ(PropertyTextId(id), textId);
        // The flags are written in base 16 in the file.
        EXPECT_EQ(PropertyFlags(id), uint32_t(std::stoul(flagsText, nullptr, 16)));
        ++rows;
    }
    // Without this count a shortened file would pass, as the loop checks only the rows it finds.
    // Empty lines and # lines do not count.
    EXPECT_EQ(rows, 240);
    // The prototypes themselves: ids 1 to 20, one per class.
    const char* const prototypes[] = {
        "UnknownProperty", "SimpleProperty", "IntProperty", "MultipleProperty", "ValueProperty",
        "TimeProperty", "MvNumberProperty", "MSecProperty", "TimeTextProperty", "MoveProperty",
        "ListProperty", "TextProperty", "ResultProperty", "TextListProperty", "IntTextProperty",
        "PlayerProperty", "AddStoneProperty", "IllegalProperty", "CouponProperty", "PairListProperty",
    };
    for (int id = 1; id <= 20; ++id) {
        EXPECT_EQ(ClassName(PropertyPrototype(id)), prototypes[id - 1]) << id;
        EXPECT_EQ(RegisteredCode(id), 0) << id;
        // The prototypes have neither code nor text id, except that the one for unknown properties
        // has the text 3300.
        EXPECT_EQ(PropertyTextId(id), id == 1 ? 3300 : 0) << id;
    }
}

// A new property is not blank but starts with the values of its prototype: 1 for TE, Black for PL
// and number -1 for FG. The same text is used three times, so WriteValue must replace its content
// and not add to it.
TEST_F(PropertyRegistryTest, NewPropertiesStartWithThePrototypeValues) {
    Property* te = Property::New(kIdTE, 0);
    String8 text;
    ASSERT_TRUE(te->WriteValue(text, 4, 19, kEncodingUTF8));
    EXPECT_STREQ(text.Text(), "1");
    Property* pl = Property::New(kIdPL, 0);
    ASSERT_TRUE(pl->WriteValue(text, 4, 19, kEncodingUTF8));
    EXPECT_STREQ(text.Text(), "B");
    Property* fg = Property::New(kIdFG, 0);
    ASSERT_TRUE(fg->WriteValue(text, 4, 19, kEncodingUTF8));
    EXPECT_STREQ(text.Text(), "") << "number -1 writes nothing";
    delete te;
    delete pl;
    delete fg;
}

TEST_F(PropertyRegistryTest, IdFromCode) {
    struct Case {
        const char* code;
        int id;
    };
    // SC and SQ are two codes for one id. A code that is not registered gives 0, as does an empty
    // one, and case counts: "b" is not B.
    const Case cases[] = {
        {"B", 22},  {"W", 23},   {"SQ", 55}, {"SC", 55},   {"C", 94},  {"AB", 30}, {"MM", 241},
        {"_N", 172}, {"_+", 164}, {"~P", 179}, {"^1", 217}, {"ID", 258}, {"ZZ", 0}, {"XY", 0},
        {"", 0},    {"b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Property::IdFromCode(c.code), c.id);
    }
}

TEST_F(PropertyRegistryTest, SquareIsWrittenAsSCUpToFormat3) {
    const PropertyCode sc = CodeFromText("SC");
    const PropertyCode sq = CodeFromText("SQ");
    // The first letter is in the low byte: S is 0x53 and C is 0x43, which gives 0x4353.
    EXPECT_EQ(sc, 0x4353);
    for (int version = 1; version <= 3; ++version) EXPECT_EQ(Property::CodeForVersion(kIdSQ, version), sc);
    EXPECT_EQ(Property::CodeForVersion(kIdSQ, 4), sq);
    // Only the square changes its code with the version.
    EXPECT_EQ(Property::CodeForVersion(kIdTR, 3), CodeFromText("TR"));
}

TEST_F(PropertyRegistryTest, ColourTwins) {
    struct Case {
        int id;
        int other;
        int color;
    };
    // An id without a colour is its own twin and has colour 0.
    const Case cases[] = {
        {kIdB, kIdW, 1}, {kIdW, kIdB, 2}, {kIdAB, kIdAW, 1}, {kIdTB, kIdTW, 1}, {kIdBL, kIdWL, 1},
        {kIdPW, kIdPB, 2}, {kIdC, kIdC, 0}, {kIdAE, kIdAE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Property::OtherColorId(c.id), c.other);
        EXPECT_EQ(Property::ColorOfId(c.id), c.color);
        EXPECT_EQ(Property::HasColor(c.id), c.color != 0);
    }
    // The twin is taken only when the id has the other colour. It works for the player groups too,
    // and an id without a colour comes back as it is.
    EXPECT_EQ(Property::IdForColor(kIdPB, 2), kIdPW);
    EXPECT_EQ(Property::IdForColor(kIdPB, 1), kIdPB);
    EXPECT_EQ(Property::IdForColor(kIdBlackPlayerGroup, 2), kIdWhitePlayerGroup);
    EXPECT_EQ(Property::IdForColor(kIdC, 2), kIdC);
}

TEST_F(PropertyRegistryTest, TranslatableGameInformation) {
    for (int id : {kIdGC, kIdEV, kIdRO, kIdPC, kIdPB, kIdPW, kIdBR, kIdWR, kIdBT, kIdWT, kIdGE}) {
        EXPECT_TRUE(Property::IsTranslatable(id)) << id;
    }
    // Being game information is not enough to be translatable: GN belongs to that group too.
    for (int id : {kIdC, kIdGN, kIdDT, kIdRE}) EXPECT_FALSE(Property::IsTranslatable(id)) << id;
}

TEST_F(PropertyRegistryTest, NamesWithCodes) {
    String8 text;
    EXPECT_TRUE(Property::NameWithCode(kIdC, text));
    // The name in front depends on the language loaded, so only the ending is compared with a
    // fixed text.
    EXPECT_TRUE(text.EndsWith(" (C)", true)) << text.Text();
    // The code must start right where the plain name ends, which checks the front part without
    // knowing its wording.
    EXPECT_EQ(text.Find(" (C)"), Property::Name(kIdC).Length());
    EXPECT_TRUE(Property::NameWithCode(kIdSQ, text));
    EXPECT_TRUE(text.EndsWith(" (SQ)", true)) << text.Text();
    EXPECT_FALSE(Property::NameWithCode(kIdMoveGroup, text)) << "a group has no code";
    EXPECT_FALSE(Property::NameWithCode(kIdNone, text));
    // The text still held the square's name before the two refused calls, so a refusal also has to
    // clear it.
    EXPECT_TRUE(text.IsEmpty());

    // A tag is stored with its colon. NameWithCode drops the colon and shows the code T, while
    // Name and DynamicName return the tag as stored.
    int dup = Property::DynamicId(String8("Dup:"));
    EXPECT_TRUE(Property::NameWithCode(dup, text));
    EXPECT_STREQ(text.Text(), "Dup (T)");
    EXPECT_STREQ(Property::Name(dup).Text(), "Dup:");
    EXPECT_STREQ(Property::DynamicName(dup).Text(), "Dup:");

    String8 name;
    // With a bare "(T)" the tag is the text in front of it.
    EXPECT_EQ(Property::IdFromNameWithCode(text, name), dup);
    EXPECT_STREQ(name.Text(), "Dup");
    // With "(T:Dup)" the tag is read from inside the parentheses and the text in front is ignored.
    EXPECT_EQ(Property::IdFromNameWithCode(String8("whatever (T:Dup)"), name), dup);
    EXPECT_STREQ(name.Text(), "Dup");
    // Without a code in parentheses there is nothing to look up, even when the text is a known
    // name.
    EXPECT_EQ(Property::IdFromNameWithCode(String8("Comment"), name), 0);
    EXPECT_EQ(Property::IdFromNameWithCode(String8("Comment ()"), name), 0);
    String8 comment;
    Property::NameWithCode(kIdC, comment);
    EXPECT_EQ(Property::IdFromNameWithCode(comment, name), kIdC);
    EXPECT_EQ(name, Property::Name(kIdC));
    EXPECT_EQ(Property::IdFromNameWithCode(String8("Anything (SC)"), name), kIdSQ);

    // A name given through the parentheses is stored as a new tag.
    int added = Property::IdFromNameWithCode(String8("Source  :: (T)"), name);
    EXPECT_STREQ(name.Text(), "Source");
    EXPECT_STREQ(Property::DynamicName(added).Text(), "Source:");
}

TEST_F(PropertyRegistryTest, DisplayNamesComeFromTheTranslationFile) {
    // KOVALDI_RESOURCES has to be set too, for the same reason as the data folder.
    std::string path = std::string(std::getenv("KOVALDI_RESOURCES")) + "/language.tmx";
    Translator translator(path.c_str(), kLanguageEnglish);
    Translator* previous = GetTranslator();
    // The global pointer now refers to a local object. It has to be put back before the test ends,
    // so the checks in between use EXPECT, which does not leave the function.
    SetGlobalTranslator(&translator);
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {
        {kIdB, "Black move (B)"}, {kIdC, "Comment (C)"}, {kIdKM, "Komi (KM)"},
        {kIdPB, "Black player (PB)"}, {kIdSQ, "Squares (SQ)"}, {kIdLN, "Lines (LN)"},
    };
    for (const Case& c : cases) {
        String8 text;
        EXPECT_TRUE(Property::NameWithCode(c.id, text));
        EXPECT_STREQ(text.Text(), c.name);
    }
    EXPECT_STREQ(Property::Name(kIdGameInfoGroup).Text(), "Game information");
    SetGlobalTranslator(previous);
}

TEST_F(PropertyRegistryTest, DynamicIdsNeverChangeTheirTag) {
    int first = Property::DynamicId(String8("Tag0:"));
    EXPECT_GE(first, kFirstDynamicId);
    EXPECT_EQ(Property::DynamicId(String8("Tag0:")), first);
    // Far more tags than a ring of 32 would hold: every id keeps naming its own tag.
    int ids[100];
    for (int i = 0; i < 100; ++i) {
        String8 tag("Tag");
        tag.AppendInt(i);
        tag.AppendChar(':');
        ids[i] = Property::DynamicId(tag);
        // Ids are handed out in sequence. This holds only while no other test stores one of these
        // tags before this one does, as an existing tag keeps its earlier id.
        if (i > 0) {
            EXPECT_EQ(ids[i], ids[i - 1] + 1);
        }
    }
    EXPECT_EQ(ids[0], first);
    for (int i = 0; i < 100; ++i) {
        String8 tag("Tag");
        tag.AppendInt(i);
        tag.AppendChar(':');
        EXPECT_EQ(Property::DynamicName(ids[i]), tag) << i;
        EXPECT_EQ(Property::DynamicId(tag), ids[i]) << i;
    }
    // Tag99 is the newest tag, so the id after it has not been given out and has an empty name.
    EXPECT_TRUE(Property::DynamicName(ids[99] + 1).IsEmpty());
}

TEST_F(PropertyRegistryTest, PlayerColumnFields) {
    struct Case {
        int column;
        int field;
    };
    // 203 and 240 lie just outside the player columns and give 0. Column 209 gives 0 as well, so
    // the result alone does not tell whether a column is in range.
    const Case cases[] = {{204, 9}, {205, 17}, {209, 0}, {216, 4}, {239, 31}, {203, 0}, {240, 0}};
    for (const Case& c : cases) EXPECT_EQ(PlayerColumnField(c.column), c.field) << c.column;
}

TEST_F(PropertyRegistryTest, GroupMasks) {
    EXPECT_EQ(GroupMask(kIdMoveGroup), 0x100u);
    EXPECT_EQ(GroupMask(kIdPositionAnnotationGroup), 0x88u) << "the subgroup bit is not part of the mask";
    // Ids that are not groups have an empty mask, which is why the null group finds nothing in a
    // list.
    EXPECT_EQ(GroupMask(kIdNone), 0u);
    EXPECT_EQ(GroupMask(kIdB), 0u);
    EXPECT_TRUE(PropertyIdMatches(kIdTE, kIdNodeAnnotationGroup));
    EXPECT_FALSE(PropertyIdMatches(kIdTE, kIdPositionAnnotationGroup));
}

TEST_F(PropertyRegistryTest, ACoreStartedAgainRegistersAfresh) {
    // The alert queue is shared, and an alert left by an earlier test would be taken for one from
    // the registration below.
    ClearAlerts();
    UnregisterProperties();
    EXPECT_EQ(PropertyPrototype(kIdB), nullptr) << "no pointer to a deleted prototype stays";
    EXPECT_EQ(Property::New(kIdB, 0), nullptr);
    // The tests that follow need a filled registry, and the checks below make no sense without
    // one.
    ASSERT_TRUE(RegisterProperties());
    PendingAlert alert;
    EXPECT_FALSE(TakeNextAlert(alert)) << "every id came as expected";
    EXPECT_EQ(Property::IdFromCode("B"), kIdB);
    EXPECT_EQ(RegisteredPropertyCount(), 258);
    std::unique_ptr<Property> move(Property::New(kIdB, 0));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Id(), kIdB);
}

// Uses up the last free id for good: QQ stays registered until the properties are unregistered, so
// a second run without that would already fail at its first check.
TEST_F(PropertyRegistryTest, RegistrationStopsAtId259AndReportsWrongIds) {
    ClearAlerts();
    // The first argument is the id the caller expects, and a result that differs from it raises an
    // alert. With 258 ids in use the next one is 259, so this call stays silent.
    EXPECT_EQ(Property::Register(259, nullptr, "QQ", 0, 0), 259);
    PendingAlert alert;
    EXPECT_FALSE(TakeNextAlert(alert)) << "the expected id came";
    // The registry is full now. AddToRegistry says so with 0 and has no expected id to compare.
    EXPECT_EQ(Property::AddToRegistry(nullptr, "QR", 0, 0), 0);
    // 260 was expected and 0 came back, so this call reports the mismatch.
    EXPECT_EQ(Property::Register(260, nullptr, "QS", 0, 0), 0);
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(alert.kind, kAlertErrorReport);
    EXPECT_TRUE(alert.text.Contains("Property::Register", true)) << alert.text.Text();
    EXPECT_TRUE(alert.text.Contains("(373)", true)) << alert.text.Text();
    // A refused entry leaves no trace in the code lookup.
    EXPECT_EQ(Property::IdFromCode("QS"), 0);
    ClearAlerts();
}

}  // namespace
