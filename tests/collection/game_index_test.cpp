/*
 * Checks the reading and writing of the game index, a text part with tables of strings followed by
 * binary records that point into them. Reading tests put hand-made bytes through a file and look
 * at the header properties of the resulting roots. Writing tests collect the strings of some
 * roots, write them to a stream in memory, and compare the tables or read the bytes back. Several
 * values are stored in short forms, such as dates relative to the line before and move-list
 * offsets as steps, so the order of the lines and records matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/collection_test_support.h"
#include "core/base/record_stream.h"
#include "core/collection/game_index.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

using collection_test::IndexBytes;
using collection_test::Record;
using F = GameIndexRecord::Field;

// Header properties are asked for through AsRoot() and the others through the node itself, so the
// tests can use one call for both.
std::string Text(const Node* root, int id) {
    String8 out;
    if (GameInfoNode::IsHeaderId(root, id)) {
        root->AsRoot()->GetText(id, out, true);
    } else {
        root->GetText(id, out);
    }
    return out.Text();
}

class GameIndexTest : public CollectionTest {
protected:
    // Reads index bytes from a file; the roots join `games` (freed by the fixture).
    std::vector<Node*> Read(const std::string& bytes, IndexDamage* damage = nullptr) {
        std::string path = folder.Write("games.index.kvd", bytes);
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        GameIndexTables tables;
        ListOf<Node> list;
        // Holds for damaged bytes as well: the reader succeeds with what it could read and reports
        // the trouble in tables.damage.
        EXPECT_TRUE(ReadGameIndex(tables, stream, list));
        if (damage) *damage = tables.damage;
        std::vector<Node*> read;
        for (Node* root : list) read.push_back(root);
        games.insert(games.end(), read.begin(), read.end());
        return read;
    }

    // Writes the roots as an index file and answers its bytes.
    std::string Write(const std::vector<Node*>& roots, bool* ok = nullptr) {
        GameIndexTables tables;
        // Records are written in this order, and their offsets must rise along it.
        for (Node* root : roots) tables.source.Append(root);
        tables.notice.AssignText("test");
        // Has to come before writing, because the records refer to the strings by their number in
        // the finished tables.
        CollectIndexStrings(tables);
        RecordStream stream(FileStream::kTextOutput);
        bool written = WriteGameIndex(tables, stream);
        if (ok) *ok = written;
        stream.Close();
        // The length is passed on because the records are binary: a zero byte among them would
        // otherwise end the string early.
        return std::string(stream.outputText.Text(), size_t(stream.outputText.Length()));
    }
};

// The examples of the format, each a small file.
TEST_F(GameIndexTest, ExamplesOfTheFormat) {
    const std::string head = "Data007 x\n<strings>\n";
    {
        // Numbers in a record count from 1, and PB and PW point into the same table, so two names
        // serve for both games.
        SCOPED_TRACE("players shared by PB and PW");
        auto roots = Read(IndexBytes(head + "<PB>\n2\nA\nB\n</PB>\n</strings>\n",
                                     {Record({{F::kPB, 1}, {F::kPW, 2}}), Record({{F::kPB, 2}, {F::kPW, 1}})}));
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(Text(roots[0], kIdPB) + "-" + Text(roots[0], kIdPW), "A-B");
        EXPECT_EQ(Text(roots[1], kIdPB) + "-" + Text(roots[1], kIdPW), "B-A");
    }
    {
        SCOPED_TRACE("a relative date line");
        // A line starting with a tab replaces the end of the value before it: "12" takes the place
        // of the last two characters of "2001-05-06", giving "2001-05-12".
        auto roots = Read(IndexBytes(head + "<DT>\n2\n2001-05-06\n\t12\n</DT>\n</strings>\n",
                                     {Record({{F::kDT, 1}}), Record({{F::kDT, 2}})}));
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(Text(roots[0], kIdDT), "2001-05-06");
        EXPECT_EQ(Text(roots[1], kIdDT), "2001-05-12");
    }
    {
        SCOPED_TRACE("steps of the move-list offsets; SZ 19 everywhere");
        // A record holds the distance from the one before, so the reader adds up: 40, then 40 + 37
        // = 77, then 77 + 52 = 129. The board size has no field here and still reads as 19.
        auto roots = Read(IndexBytes(head + "</strings>\n", {Record({{F::kStep, 40}}), Record({{F::kStep, 37}}),
                                                               Record({{F::kStep, 52}})}));
        ASSERT_EQ(roots.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(roots[i]->GetInt(kIdSZ), 19);
        EXPECT_EQ(roots[0]->GetInt(kIdFO), 40);
        EXPECT_EQ(roots[1]->GetInt(kIdFO), 77);
        EXPECT_EQ(roots[2]->GetInt(kIdFO), 129);
    }
}

struct NameCase {
    const char* name;
    const char* gn;
    const char* dt;
    const char* expected;
};

TEST_F(GameIndexTest, GameNamesTakeTheirDateFromAFullDate) {
    // The date fills a placeholder only if it starts with year, month and day and no digit
    // follows: "2001-05-06,07" serves, "2001-05" and "2001-05-061" do not. Without such a date the
    // placeholder stays in the name as text.
    const NameCase cases[] = {
        {"year, month and day", "%YMD Kisei", "2001-05-06", "2001-05-06 Kisei"},
        {"year and month", "Honinbo %YM", "2001-05-06", "Honinbo 2001-05"},
        {"year only", "%Y Meijin", "1999-11-30", "1999 Meijin"},
        {"first placeholder only", "%YMD and %YMD", "2001-05-06", "2001-05-06 and %YMD"},
        {"short date keeps the placeholder", "%Y Cup", "2001-05", "%Y Cup"},
        {"a digit after the date", "%Y Cup", "2001-05-061", "%Y Cup"},
        {"a date followed by text", "%YMD x", "2001-05-06,07", "2001-05-06 x"},
        {"no date at all", "%YMD x", "", "%YMD x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "Data007 x\n<strings>\n<GN>\n1\n" + std::string(c.gn) + "\n</GN>\n";
        bool dated = c.dt[0] != 0;
        if (dated) text += "<DT>\n1\n" + std::string(c.dt) + "\n</DT>\n";
        text += "</strings>\n";
        // Field value 0 stands for no entry, so the undated case has neither a DT section nor a
        // reference to one.
        auto roots = Read(IndexBytes(text, {Record({{F::kGN, 1}, {F::kDT, dated ? 1u : 0u}})}));
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(Text(roots[0], kIdGN), c.expected);
    }
}

struct KomiCase {
    const char* name;
    const char* value;
    // In sixteenths of a point, rounded to the nearest: 6.5 gives 104, 5.31 gives 84.96 and so 85,
    // and -0.7 gives -11.2 and so -11.
    int km;
    int ha;
    const char* oh;
};

// The value is split at its first two bars into komi, handicap and overtime. Later bars belong to
// the overtime, so "0|0|a|b" gives "a|b", and parts that are absent read as 0 or empty.
TEST_F(GameIndexTest, KomiHandicapAndOvertimeShareOneValue) {
    const KomiCase cases[] = {
        {"komi and no handicap", "6.5|0", 104, 0, ""},
        {"handicap with overtime", "0.5|2|5x30 byo-yomi", 8, 2, "5x30 byo-yomi"},
        {"empty value", "", 0, 0, ""},
        {"negative komi", "-0.7|0", -11, 0, ""},
        {"two decimals of a sixteenth", "5.31|0", 85, 0, ""},
        {"komi alone", "5.5", 88, 0, ""},
        {"overtime holding a bar", "0|0|a|b", 0, 0, "a|b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "Data007 x\n<strings>\n<KM>\n1\n" + std::string(c.value) + "\n</KM>\n</strings>\n";
        auto roots = Read(IndexBytes(text, {Record({{F::kKM, 1}})}));
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0]->GetInt(kIdKM), c.km);
        EXPECT_EQ(roots[0]->GetInt(kIdHA), c.ha);
        EXPECT_EQ(Text(roots[0], kIdOH), c.oh);
    }
}

struct DamageCase {
    const char* name;
    std::string bytes;
    // How many games are still read. Trouble in one field or in a last partial record keeps the
    // games, while a strings part without a proper end gives none, as the records come after it.
    size_t games;
    IndexDamage damage;
};

// Damaged files are read without a step out of bounds; what went wrong is reported.
TEST_F(GameIndexTest, DamagedFilesAreReadSafelyAndReported) {
    const std::string head = "Data007 x\n<strings>\n";
    // PW 9 points past a table with one entry and is reported, but PC 7 with no PC section at all
    // counts as empty. The relative line has seven characters to replace and the value before it
    // just four.
    const DamageCase cases[] = {
        {"intact", IndexBytes(head + "<PB>\n1\nA\n</PB>\n</strings>\n", {Record({{F::kPB, 1}})}), 1,
         IndexDamage::kNone},
        {"field beyond its table", IndexBytes(head + "<PB>\n1\nA\n</PB>\n</strings>\n", {Record({{F::kPW, 9}})}), 1,
         IndexDamage::kFieldBeyondTable},
        {"relative line longer than the value before",
         IndexBytes(head + "<DT>\n2\n2001\n\t1234567\n</DT>\n</strings>\n", {Record({{F::kDT, 2}})}), 1,
         IndexDamage::kRelativeLineTooLong},
        {"count beyond the file", IndexBytes(head + "<PB>\n50\nA\n</PB>\n</strings>\n", {Record({{F::kPB, 1}})}), 0,
         IndexDamage::kStringsUnfinished},
        {"enormous count", IndexBytes(head + "<EV>\n2147483647\nA\n</strings>\n", {}), 0,
         IndexDamage::kStringsUnfinished},
        {"record cut short", IndexBytes(head + "</strings>\n", {Record({})}) + std::string(10, '\0'), 1,
         IndexDamage::kRecordCutShort},
        {"CR before the end line", IndexBytes(head + "</strings>\r\n", {Record({})}), 0,
         IndexDamage::kStringsUnfinished},
        {"missing section reads as empty", IndexBytes(head + "</strings>\n", {Record({{F::kPC, 7}})}), 1,
         IndexDamage::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexDamage damage = IndexDamage::kNone;
        auto roots = Read(c.bytes, &damage);
        EXPECT_EQ(roots.size(), c.games);
        EXPECT_EQ(int(damage), int(c.damage));
    }
}

TEST_F(GameIndexTest, SectionsOfUnknownOrUntabledCodesAreSkipped) {
    // ZZ is no known code and B has no table in the index. Both sections, and the line before the
    // strings, must be passed over without shifting the numbering of EV.
    std::string text =
        "Data007 x\nnoise before\n<strings>\n<ZZ>\n1\nignored\n</ZZ>\n<B>\n1\nalso ignored\n</B>\n"
        "<EV>\n1\nMeijin\n</EV>\n</strings>\n";
    auto roots = Read(IndexBytes(text, {Record({{F::kEV, 1}})}));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(Text(roots[0], kIdEV), "Meijin");
}

// Roots with the header fields the index keeps come back field by field.
TEST_F(GameIndexTest, WrittenIndexReadsBackTheHeaders) {
    Node* a = ReadOne(
        "(;GN[2001-05-06 Kisei]PB[Cho U]BR[9p]PW[Iyama Yuta]WR[9p]EV[Kisei]RO[Game 1]DT[2001-05-06]"
        "PC[Tokyo]KM[6.5]RE[B+R]RU[Japanese]GC[A long\ncomment]OH[5x30 byo-yomi])");
    Node* b = ReadOne("(;PB[Iyama Yuta]PW[Cho U]DT[1987-04-12]KM[0.5]HA[2]RE[W+1.5])");
    Node* c = ReadOne("(;DT[1987-04-05]GN[Meijin 1987]KM[0])");
    // The offsets rise from a to c; the writer stores the steps 40, 37 and 52.
    a->SetInt(kIdFO, 40);
    b->SetInt(kIdFO, 77);
    c->SetInt(kIdFO, 129);
    bool ok = false;
    std::string bytes = Write({a, b, c}, &ok);
    ASSERT_TRUE(ok);
    // Tables are sorted, and the game's own date is replaced in its name: "2001-05-06 Kisei"
    // becomes "%YMD Kisei", and "Meijin 1987" becomes "Meijin %Y".
    EXPECT_NE(bytes.find("<GN>\n2\n%YMD Kisei\nMeijin %Y\n</GN>\n"), std::string::npos) << bytes;
    // The 12th shares "1987-04-" with the sorted line before it, so its last two characters are
    // enough; 2001-05-06 is written in full.
    EXPECT_NE(bytes.find("<DT>\n3\n1987-04-05\n\t12\n2001-05-06\n</DT>\n"), std::string::npos) << bytes;
    // Komi, handicap and overtime make up one string per game, sorted as text, and the overtime
    // part is added just where there is one.
    EXPECT_NE(bytes.find("<KM>\n3\n0.5|2\n0|0\n6.5|0|5x30 byo-yomi\n</KM>\n"), std::string::npos) << bytes;
    // An entry takes one line, so the line break in the comment becomes a blank. That is why GC is
    // missing from the loop below and compared by itself at the end.
    EXPECT_NE(bytes.find("<GC>\n1\nA long comment\n</GC>\n"), std::string::npos) << bytes;
    // White's names went into the PB table, so a section of their own would store them twice.
    EXPECT_EQ(bytes.find("<PW>"), std::string::npos);
    EXPECT_EQ(bytes.rfind("Data007 test\n<strings>\n", 0), 0u);

    IndexDamage damage = IndexDamage::kNone;
    auto roots = Read(bytes, &damage);
    EXPECT_EQ(int(damage), int(IndexDamage::kNone));
    ASSERT_EQ(roots.size(), 3u);
    const Node* originals[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (int id : {kIdGN, kIdPB, kIdBR, kIdPW, kIdWR, kIdEV, kIdRO, kIdDT, kIdPC, kIdRE, kIdRU, kIdOH}) {
            EXPECT_EQ(Text(roots[i], id), Text(originals[i], id)) << id;
        }
        for (int id : {kIdKM, kIdHA, kIdFO, kIdSZ}) EXPECT_EQ(roots[i]->GetInt(id), originals[i]->GetInt(id)) << id;
    }
    EXPECT_EQ(Text(roots[0], kIdGC), "A long comment");
}

// A date is kept as the record gives it, so that a game written out of the index says
// what its record said; a game name takes the date's placeholders only from a full date,
// the one form the reader fills them from.
TEST_F(GameIndexTest, DatesAndGameNamesReadBackAsTheRecordGaveThem) {
    struct Case {
        const char* dt;
        const char* gn;
        const char* dtLine;
        const char* gnLine;
    };
    // "1996-3-4" and "1941-" are not full dates, so the year stays in the name as it is; a
    // placeholder there could not be filled again on reading.
    const Case cases[] = {
        {"1996-3-4", "Final 1996", "1996-3-4", "Final 1996"},
        {"1941-", "Honinbo 1941", "1941-", "Honinbo 1941"},
        {"2001-05-06", "Kisei 2001-05-06", "2001-05-06", "Kisei %YMD"},
        {"2001-05-06,07", "Meijin 2001", "2001-05-06,07", "Meijin %Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Node* root = ReadOne(std::string("(;DT[") + c.dt + "]GN[" + c.gn + "])");
        root->SetInt(kIdFO, 10);
        std::string bytes = Write({root});
        // The table has a single entry, so there is no line before it to be relative to and the
        // date must appear whole.
        EXPECT_NE(bytes.find(std::string("<DT>\n1\n") + c.dtLine + "\n</DT>"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find(std::string("<GN>\n1\n") + c.gnLine + "\n</GN>"), std::string::npos) << bytes;
        auto roots = Read(bytes);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(Text(roots[0], kIdDT), c.dt);
        EXPECT_EQ(Text(roots[0], kIdGN), c.gn);
    }
}

// The writer refuses a game it cannot record rather than write a wrong entry.
TEST_F(GameIndexTest, WriterRefusesWhatAFieldCannotHold) {
    std::vector<Node*> roots;
    // Entries count from 1, so the last name would need number 2048, and 11 bits end at 2047. The
    // offsets rise by 1, so the names alone cause the refusal.
    for (int i = 0; i < 2048; ++i) {
        Node* root = GameInfoNode::New();
        String8 name("Game ");
        name.AppendInt(i);
        root->SetText(kIdGN, name);
        root->SetInt(kIdFO, i + 1);
        roots.push_back(root);
        // The fixture frees the roots through this list; the local vector just borrows them, so
        // shrinking it below loses nothing.
        games.push_back(root);
    }
    bool ok = true;
    Write(roots, &ok);
    EXPECT_FALSE(ok) << "2048 names do not fit 11 bits";

    roots.resize(2);
    // The first root is at offset 1, so this one is a step of 2048 away, one more than the field
    // holds.
    roots[1]->SetInt(kIdFO, 1 + 2048);
    Write(roots, &ok);
    EXPECT_FALSE(ok) << "a move-list step of 2048 does not fit 11 bits";
    roots[1]->SetInt(kIdFO, 0);
    Write(roots, &ok);
    EXPECT_FALSE(ok) << "offsets never go back";
    // A step of 2048 - 1 = 2047 is the largest that fits. As ok was false until now, the writer
    // must really set it to true.
    roots[1]->SetInt(kIdFO, 2048);
    Write(roots, &ok);
    EXPECT_TRUE(ok);
}

}  // namespace
