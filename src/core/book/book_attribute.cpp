/*
 * Turns the text of a book attribute into a typed value and back, and decides which element may
 * carry which type. Parse splits the collected text, cuts a language suffix from the name and
 * looks up the type number, from which the getters' callers know how to read the stored text.
 * Values stay text until a getter converts them, so Write can put them back unchanged.
 * TypeFromName and NameOfType must stay inverse to each other, since saving and rereading a book
 * goes through both; names without a type survive in readName instead.
 */
#include "core/book/book_attribute.h"

#include <cstring>
#include <utility>

#include "core/base/file_stream.h"
#include "core/board/point.h"
#include "core/board/point_text.h"
#include "core/settings/language.h"

namespace Book {

namespace {

// Names of the types 1 to 86; empty entries name nothing.
const char* const kNames[] = {
    "",           "format",        "revision",    "title",       "subtitle",     "author",
    "publisher",  "copyright",     "cover",       "tags",        "series",       "volume",
    "ab",         "aw",            "ae",          "pl",          "mv",           "koPoint",
    "href",       "ref",           "url",         "ca",          "scale",        "border",
    "shadow",     "fill",          "mn",          "sz",          "base",         "at",
    "to",         "break",         "",            "box",         "hint",         "notes",
    "loc",        "vw",            "style",       "align",       "leftIndent",   "rightIndent",
    "firstIndent", "hangingIndent", "blockIndent", "keepWithNext", "spaceBefore", "spaceAfter",
    "paraSpacing", "tr",           "ma",          "sq",          "rg",           "cr",
    "tb",         "tw",            "ln",          "ar",          "correct",      "wrong",
    "choices",    "showToPlay",    "showFromTo",  "gaps",        "coord",        "width",
    "fullWidth",  "",              "sgf",         "hideInReplay", "pb",          "pw",
    "br",         "wr",            "km",          "ha",          "re",           "tm",
    "dt",         "pc",            "ev",          "ro",          "us",           "an",
    "cp",         "so",            "gn",
};
constexpr int kNamedCount = int(sizeof kNames / sizeof kNames[0]);  // 87: types 0 to 86
// Named after the letters and points, so that their numbers stay as they are.
const char* const kElementsName = "elements";
// Names of point types are read and written on this size whatever board a diagram shows, because
// the type number is 139 plus the point on a 19-line board.
constexpr int kBookSize = 19;

bool IsTextBlock(int e) { return e >= 4 && e <= 11; }
bool IsDiagram(int e) { return e >= 12 && e <= 15; }

bool IsAllowedOnTextBlock(int e, int t) {
    if (t == 18 || t == 19 || t == 22 || t == 31 || t == 33 || t == 36 || t == 38 || t == 39) return true;
    if (t >= 40 && t <= 48) return true;
    // The hint attribute is accepted on element 4 alone among the text blocks.
    return t == 34 && e == 4;
}

bool IsAllowedOnGo(int t) {
    return (t >= 12 && t <= 17) || (t >= 26 && t <= 30) || t == 68 || (t >= 70 && t <= 86);
}

bool IsAllowedOnDiagram(int e, int t) {
    if ((t >= 12 && t <= 18) || t == 21 || (t >= 26 && t <= 31) || t == 36 || t == 37 || t == 39) return true;
    if ((t >= 49 && t <= 57) || (t >= 61 && t <= 65) || t == 68 || t == 69) return true;
    if (t >= 70 && t <= 519) return true;  // game information, letters and points
    // The answer attributes correct, wrong and choices belong to element 15 alone among the
    // diagrams.
    return e == 15 && t >= 58 && t <= 60;
}

// A point with separators as the value getters read them; false at the first text
// that is no point.
bool NextPoint(const String8& value, int& pos, int size, bool list, int& point) {
    // ParsePoint moves pos past the point it reads, which is what lets the getters' loops advance
    // and end.
    point = value.ParsePoint(pos, size, false, true);
    if (point == kNullPoint) return false;
    value.SkipBlanksAndLines(pos);
    if (pos < value.Length()) {
        char c = value[pos];
        // One separator at most is consumed here, so a second one in a row meets ParsePoint on the
        // next call.
        if (c == ',' || c == '-' || c == ':' || c == ';' || (list && IsLineBreakChar(c))) ++pos;
    }
    return true;
}

bool IsBareValue(const String8& value) {
    // An empty value written bare would end the attribute list.
    if (value.IsEmpty()) return false;
    // Letters, digits and underscores can stand without quotes; a sign or a decimal point cannot,
    // so -3 and 6.5 are written in quotes.
    for (int i = 0; i < value.Length(); ++i) {
        char c = value[i];
        if (!IsAlnumChar(c) && c != '_') return false;
    }
    return true;
}

// The language of a two-letter code; 0 for anything else.
int LanguageOfCode(const String8& code) { return code.Length() == 2 ? LanguageFromShortCode(code) : 0; }

}  // namespace

BookAttribute::BookAttribute(int newType, const String8& newValue)
    : type(newType), value(newValue), ownLine(IsOwnLineType(newType)) {}

// Copies first and swaps afterwards, so assigning an attribute to itself works and a copy that
// throws leaves this one unchanged.
BookAttribute& BookAttribute::operator=(const BookAttribute& other) {
    BookAttribute copy(other);
    Swap(copy);
    return *this;
}

void BookAttribute::Swap(BookAttribute& other) {
    std::swap(type, other.type);
    std::swap(language, other.language);
    value.Swap(other.value);
    std::swap(ownLine, other.ownLine);
    readName.Swap(other.readName);
}

bool BookAttribute::IsTextType(int t) {
    return (t >= 8 && t <= 10) || (t >= 18 && t <= 20) || t == 28 || t == 31 || t == 36 || t == 38 || t == 39 ||
           (t >= 58 && t <= 60) || (t >= 63 && t <= 65) || (t >= 68 && t <= 86);
}

bool BookAttribute::IsBoolType(int t) {
    switch (t) {
    // Type 45 lies in the middle of the indents and spacings, which is why IsIntType leaves a gap
    // between 44 and 46.
    case 23: case 24: case 25: case 33: case 34: case 35: case 45: case 61: case 62: case 66: case kAttrElements:
        return true;
    default: return false;
    }
}

// Just the exact texts "0" and "1" decide; an empty value or a word such as "true" gives the
// default.
bool BookAttribute::GetBool(bool defaultValue) const {
    if (value.EqualsText("0")) return false;
    if (value.EqualsText("1")) return true;
    return defaultValue;
}

// The default stands in for an empty value only; other text goes to ToInt as it is.
int BookAttribute::GetInt(int defaultValue) const { return value.IsEmpty() ? defaultValue : value.ToInt(); }

double BookAttribute::GetReal(double defaultValue) const { return value.IsEmpty() ? defaultValue : value.ToReal(); }

// Keeps the order and any repeats of the points, and does not test whether they are on the board.
void BookAttribute::GetPointList(int size, List& points) const {
    int pos = 0, point = 0;
    while (NextPoint(value, pos, size, true, point)) points.Append(point);
}

void BookAttribute::GetPointSet(int size, PointSet& points) const {
    int pos = 0, point = 0;
    while (NextPoint(value, pos, size, false, point) && IsOnBoard(point, size)) points.Add(point);
}

void BookAttribute::Parse(const String8& collected, String8& message, bool quoted) {
    // The first equals sign splits the text, so later ones stay part of the value.
    int equals = collected.FindChar('=');
    String8 name;
    // A name standing alone gets an empty value, which makes the getters answer their defaults.
    if (equals < 0) {
        name = collected;
        value.Clear();
    } else {
        name.AssignChars(collected.Text(), equals);
        int pos = equals + 1;
        // An unquoted value may still begin with blanks and an opening quote; the matching end is
        // trimmed at the bottom of this method.
        if (!quoted) {
            while (pos < collected.Length() && IsBlankChar(collected[pos])) ++pos;
            if (pos < collected.Length() && collected[pos] == '"') ++pos;
        }
        value.AssignChars(collected.Text() + pos, collected.Length() - pos);
    }
    // Taken before the suffix is cut, so that an unknown name can be written back whole.
    String8 fullName = name;
    // No name in the table contains an underscore, so cutting at the last one cannot damage a
    // known name.
    int underscore = name.FindLastChar('_');
    language = 0;
    if (underscore >= 0) {
        String8 code;
        code.AssignChars(name.Text() + underscore + 1, name.Length() - underscore - 1);
        language = LanguageOfCode(code);
        name.Truncate(underscore);
    }
    type = TypeFromName(name);
    // The object may be parsed into again, and a name left from the last time would override the
    // new type in Name and Write.
    readName.Clear();
    // Message is touched only for an unknown name, so a caller testing it must pass it in empty. A
    // bad point name sets no message.
    if (type == 0) {
        message.AssignText("unknown attribute type: ");
        message.Append(name);
    }
    if (type == 0 || type == kAttrBadPoint) readName = fullName;
    // Blanks and quotes around a value that was written in quotes are its own: a saved
    // value reads back as it was.
    if (quoted) return;
    while (value.Length() > 0 && IsWhiteSpaceChar(value.LastChar())) value.Truncate(value.Length() - 1);
    // Blanks had to go first: in a value ending with a quote and a space, the quote becomes the
    // last character only after that trim.
    value.RemoveTrailingChar('"');
}

int BookAttribute::TypeFromName(const String8& name) {
    // Single letters are settled before the table is searched: "B" gives 88 and "c" gives 115.
    if (name.Length() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') return kAttrFirstLetter + (c - 'A');
        if (c >= 'a' && c <= 'z') return kAttrFirstLetter + 26 + (c - 'a');
        return 0;
    }
    // A letter followed by a digit is always taken as a point, so a table name of that shape would
    // never be found.
    if (name.Length() >= 2 && IsLetterChar(name[0]) && IsDigitChar(name[1])) {
        int pos = 0;
        Point p = ParsePoint(name, kBookSize, &pos, true, true);
        return kAttrFirstPoint + p;  // 381, no point, gives 520
    }
    for (int t = 1; t < kNamedCount; ++t) {
        // Skipping the empty entries keeps an empty name from matching one of them; it ends up as
        // type 0.
        if (kNames[t][0] != 0 && name.EqualsText(kNames[t])) return t;
    }
    if (name.EqualsText(kElementsName)) return kAttrElements;
    return 0;
}

// Answers an empty text for a type without a name, such as 0, 520 or an empty table entry.
String8 BookAttribute::NameOfType(int t) {
    String8 name;
    if (t >= 1 && t < kNamedCount) {
        name.AssignText(kNames[t]);
    } else if (t == kAttrElements) {
        name.AssignText(kElementsName);
    } else if (IsLetterType(t)) {
        int i = t - kAttrFirstLetter;
        // Capitals fill the first 26 numbers: 87 gives "A", and 113 has index 26 and gives "a".
        name.AppendChar(char(i < 26 ? 'A' + i : 'a' + i - 26));
    } else if (IsPointType(t) && IsOnBoard(t - kAttrFirstPoint, kBookSize)) {
        name.AppendPoint(t - kAttrFirstPoint, kBookSize);
    }
    return name;
}

// Builds the form that Parse takes apart again: name, underscore, short language code. Language 0
// means none and adds no suffix.
String8 BookAttribute::NameWithLanguage(int t, int lang) {
    String8 name = NameOfType(t);
    if (lang != 0) {
        name.AppendChar('_');
        name.Append(LanguageShortCode(lang));
    }
    return name;
}

String8 BookAttribute::Name() const { return readName.IsEmpty() ? NameOfType(type) : readName; }

void BookAttribute::Write(FileStream& stream) const {
    // A name kept as read already carries its language suffix.
    String8 name = readName.IsEmpty() ? NameWithLanguage(type, language) : readName;
    stream.PutText(name.Text());
    stream.PutChar('=');
    WriteValue(stream);
}

void BookAttribute::WriteValue(FileStream& stream) const {
    // Url and ca values are quoted even when they are plain words.
    if (type != kAttrUrl && type != kAttrCa && IsBareValue(value)) {
        stream.PutText(value.Text());
        return;
    }
    stream.PutChar('"');
    for (int i = 0; i < value.Length(); ++i) {
        char c = value[i];
        // A backslash must be escaped as well as a quote, or one at the end of a value would seem
        // to escape the closing quote.
        if (c == '\\' || c == '"') stream.PutChar('\\');
        stream.PutChar(c);
    }
    stream.PutChar('"');
}

bool BookAttribute::IsAllowed(int e, int t) {
    // Tested first because 521 lies above the last point type and the range check below would
    // refuse it.
    if (t == kAttrElements) return IsTextBlock(e);
    // Unknown names and bad points, 0 and 520, are refused on every element here, before any
    // element's own rule is asked.
    if (t <= 0 || t > kAttrLastPoint) return false;
    if (e == 1) return (t >= 1 && t <= 11) || t == 35 || t == 66;
    if (e == 2) return t == 66;
    if (e == 3) return IsAllowedOnGo(t);
    if (IsTextBlock(e)) return IsAllowedOnTextBlock(e, t);
    if (IsDiagram(e)) return IsAllowedOnDiagram(e, t);
    if (e == 16) return t == 18 || (t >= 20 && t <= 25) || t == 31 || t == 36 || t == 39 || t == 65;
    if (e == 18 || e == 19) return t == 20;
    // An element number without a rule above, such as 17, accepts no attributes.
    return false;
}

}  // namespace Book
