// The XML reader over a file, in XML mode and (with the instruction that switches it on
// put in front) in book mode: every tag and book element is read with every typed
// attribute getter, and the event walk goes over the same file. The getters must keep
// their promises: a boolean is its default unless the value is "0" or "1", an integer or
// a real is its default for an empty value, a colour is its default unless the value is
// "#" and six characters, and points lie on the board.
#include <string>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/xml_reader.h"
#include "core/board/point.h"
#include "fuzz/fuzz_check.h"

namespace {

// Names the system's files use, and short ones the fuzzer finds easily.
constexpr const char* kNames[] = {"id", "value", "tuid", "xml:lang", "a", "b"};

std::string CheckPoints(const List& list, const PointSet& set, int size) {
    for (int64_t value : list) {
        Point p = Point(value);
        if (!IsOnBoard(p, size) && !IsSpecialPoint(p)) return "a point list holds a point off the board";
    }
    if (set.IsEmpty()) return {};
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (set.Contains(p) && !IsOnBoard(p, size)) return "a point set holds a point off the board";
    }
    return {};
}

std::string CheckGetters(XMLReader& reader) {
    for (const char* name : kNames) {
        String8 value = reader.GetAttribute(String8(name));
        if (reader.GetAttribute(name) != value) return "an attribute reads differently the second time";
        bool isBool = value.EqualsText("0") || value.EqualsText("1");
        bool no = reader.GetAttributeBool(name, false), yes = reader.GetAttributeBool(name, true);
        if (!isBool && (no || !yes)) return Describe("a boolean other than 0 or 1 is not the default", value.Text());
        if (isBool && no != yes) return "a boolean 0 or 1 depends on the default";
        int number = reader.GetAttributeInt(name, -7);
        if (value.IsEmpty() && number != -7) return "an empty integer is not the default";
        double real = reader.GetAttributeReal(name, -7.5);
        if (value.IsEmpty() && real != -7.5) return "an empty real is not the default";
        uint32_t color = reader.GetAttributeColor(name, 0x12345678u);
        bool isColor = value.Length() == 7 && value[0] == '#';
        if (isColor != ((color >> 24) == 0xFF)) return Describe("a colour value read wrongly", value.Text());
        (void)reader.GetAttributeLangString(name);
        if (value.IsEmpty()) continue;  // no points in it
        for (int size : {19, 9, 2}) {
            List list;
            PointSet set;
            bool anyList = reader.GetAttributePointList(name, size, list);
            bool anySet = reader.GetAttributePointSet(name, size, set);
            if (anyList != !list.IsEmpty() || anySet != !set.IsEmpty()) return "a point getter answers wrongly";
            std::string failure = CheckPoints(list, set, size);
            if (!failure.empty()) return failure;
        }
    }
    return {};
}

std::string CheckBookElement(XMLReader& reader, const String8& elementText) {
    String8 points;
    if (reader.GetPointAttributes(points) != !points.IsEmpty()) return "point attributes answer wrongly";
    LangString languages;
    if (reader.GetLanguageAttributes(languages) != (languages.Count() > 0)) return "language attributes answer wrongly";
    (void)reader.GetLanguages();
    std::string failure = CheckGetters(reader);
    if (!failure.empty()) return failure;
    // The attribute text rebuilt from markup, as a book element with inline attributes does.
    reader.SetAttributesFromText(elementText);
    failure = CheckGetters(reader);
    if (!failure.empty()) return failure;
    if (reader.IsElement("quoted")) {
        String8 value;
        reader.ReadQuotedValue(value);
        reader.SkipBlanks();
    }
    return {};
}

std::string CheckFile(const String8& path) {
    {
        XMLReader reader(path);
        while (reader.NextChild("")) {
            std::string failure = CheckGetters(reader);
            if (!failure.empty()) return failure;
            if (reader.IsBookMode()) break;
        }
        if (reader.IsBookMode()) {
            String8 name, className, id, attributes, text;
            while (reader.ReadBookElement(name, className, id, attributes, text)) {
                if (name.IsEmpty()) return "a book element without a name";
                std::string failure = CheckBookElement(reader, text);
                if (!failure.empty()) return failure;
            }
        }
    }
    XMLReader walker(path);
    String8 name;
    bool isStart = false;
    while (walker.NextNode("", name, isStart)) {
        if (walker.Depth() < -1 || walker.Depth() >= XMLReader::kMaxDepth) return "the event walk lost its depth";
        if (isStart) {
            std::string failure = CheckGetters(walker);
            if (!failure.empty()) return failure;
        }
    }
    return {};
}

}  // namespace

std::string CheckXmlReader(std::string_view input) {
    EnsureFuzzCore();
    std::string failure = CheckFile(String8(FuzzFile("plain.xml", input).c_str()));
    if (!failure.empty()) return failure;
    std::string book = "<?dudezo ?>\n";
    book.append(input);
    failure = CheckFile(String8(FuzzFile("book.xml", book).c_str()));
    if (!failure.empty()) failure += " (book mode)";
    return failure;
}
