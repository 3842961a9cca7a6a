#pragma once
// BookAttribute: one attribute of a book source element (name=value), with its type,
// language and whether it stands on a line of its own. The type numbers and the names
// are those of the book source format: 1-86 named, 87-138 single letters, 139-519
// board points of a 19-line board, 520 a name shaped like a point that is none, 0 unknown.

#include <cstdint>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"

class FileStream;

namespace Book {

// Attribute types that code refers to by name.
constexpr int kAttrFormat = 1;
constexpr int kAttrTitle = 3;
constexpr int kAttrMv = 16;
constexpr int kAttrHref = 18;
constexpr int kAttrRef = 19;
constexpr int kAttrUrl = 20;
constexpr int kAttrCa = 21;
constexpr int kAttrScale = 22;
constexpr int kAttrAt = 29;
constexpr int kAttrTo = 30;
constexpr int kAttrBreak = 31;
constexpr int kAttrBox = 33;
constexpr int kAttrHint = 34;
constexpr int kAttrLoc = 36;
constexpr int kAttrStyle = 38;
constexpr int kAttrAlign = 39;
constexpr int kAttrLeftIndent = 40;
constexpr int kAttrRightIndent = 41;
constexpr int kAttrFirstIndent = 42;
constexpr int kAttrHangingIndent = 43;
constexpr int kAttrBlockIndent = 44;
constexpr int kAttrKeepWithNext = 45;
constexpr int kAttrSpaceBefore = 46;
constexpr int kAttrSpaceAfter = 47;
constexpr int kAttrParaSpacing = 48;
constexpr int kAttrFullWidth = 66;
constexpr int kAttrMn = 26;
// Position, diagram and picture attributes.
constexpr int kAttrAb = 12;
constexpr int kAttrAw = 13;
constexpr int kAttrAe = 14;
constexpr int kAttrPl = 15;
constexpr int kAttrKoPoint = 17;
constexpr int kAttrBorder = 23;
constexpr int kAttrShadow = 24;
constexpr int kAttrFill = 25;
constexpr int kAttrSz = 27;
constexpr int kAttrBase = 28;
constexpr int kAttrVw = 37;
constexpr int kAttrTr = 49;             // tr ma sq rg cr tb tw ln ar follow in this order
constexpr int kAttrAr = 57;
constexpr int kAttrCorrect = 58;
constexpr int kAttrWrong = 59;
constexpr int kAttrChoices = 60;
constexpr int kAttrShowToPlay = 61;
constexpr int kAttrShowFromTo = 62;
constexpr int kAttrGaps = 63;
constexpr int kAttrCoord = 64;
constexpr int kAttrWidth = 65;
constexpr int kAttrSgf = 68;
constexpr int kAttrHideInReplay = 69;
constexpr int kAttrPb = 70;             // game information: pb pw br wr km ha re tm dt pc ev ro us an cp so gn
constexpr int kAttrPw = 71;
constexpr int kAttrBr = 72;
constexpr int kAttrWr = 73;
constexpr int kAttrKm = 74;
constexpr int kAttrHa = 75;
constexpr int kAttrRe = 76;
constexpr int kAttrTm = 77;
constexpr int kAttrDt = 78;
constexpr int kAttrPc = 79;
constexpr int kAttrEv = 80;
constexpr int kAttrRo = 81;
constexpr int kAttrUs = 82;
constexpr int kAttrAn = 83;
constexpr int kAttrCp = 84;
constexpr int kAttrSo = 85;
constexpr int kAttrGn = 86;
constexpr int kAttrFirstLetter = 87;    // "A"; "a" is 113
constexpr int kAttrFirstPoint = 139;    // 139 + point on a 19-line board
constexpr int kAttrLastPoint = 519;
constexpr int kAttrBadPoint = 520;
// "elements=0" on a text block: its text is from outside the book, "<" in it starts no
// tag, and "\t", "\n" and "<br>" are no tab or line break.
constexpr int kAttrElements = 521;
constexpr int kAttrEndValue = 999;      // "end" of "at" and "to"

class BookAttribute {
public:
    BookAttribute() = default;
    BookAttribute(int type, const String8& value);
    BookAttribute(const BookAttribute& other) = default;
    virtual ~BookAttribute() = default;
    BookAttribute& operator=(const BookAttribute& other);
    void Swap(BookAttribute& other);

    void SetLanguage(int newLanguage) { language = newLanguage; }

    bool GetBool(bool defaultValue) const;
    int GetInt(int defaultValue) const;
    double GetReal(double defaultValue) const;
    // Points that ParsePoint reads for the size, separated by blanks, line breaks and at
    // most one of , - : ; between two; reading stops at the first text that is no point.
    void GetPointList(int size, List& points) const;
    // As the list, but only points on the board count.
    void GetPointSet(int size, PointSet& points) const;

    // Reads "name=value" as collected from the source; a problem is put in message.
    // quoted: the value came (in part) from quotes, which keep every character of it.
    void Parse(const String8& collected, String8& message, bool quoted = false);

    static int TypeFromName(const String8& name);
    static String8 NameOfType(int type);
    static String8 NameWithLanguage(int type, int language);
    // The name written for this attribute: the name of its type, or the name as read
    // when the type has none (an unknown or misspelled name is not lost on saving).
    String8 Name() const;

    // "name=value", the name with its language suffix.
    void Write(FileStream& stream) const;
    void WriteValue(FileStream& stream) const;

    static bool IsAllowed(int elementType, int attributeType);

    static bool IsOwnLineType(int t) { return (t >= 3 && t <= 6) || (t >= 8 && t <= 11) || (t >= 70 && t <= 86); }
    static bool IsLetterType(int t) { return t >= 87 && t <= 138; }
    static bool IsPointType(int t) { return t >= 139 && t <= 519; }
    static bool IsTextType(int t);
    static bool IsGameInfoType(int t) { return t >= 70 && t <= 86; }
    static bool IsCommonBlockType(int t) { return t == 18 || t == 31 || t == 36 || t == 39; }
    static bool IsLangTextType(int t) { return (t >= 3 && t <= 7) || t == 21; }
    static bool IsBoolType(int t);
    static bool IsIntType(int t) { return t == 1 || t == 2 || t == 11 || t == 26 || t == 27 || t == 29 || t == 30 || (t >= 40 && t <= 44) || (t >= 46 && t <= 48); }
    static bool IsRealType(int t) { return t == 22; }
    static bool IsColorType(int t) { return t == 15; }
    static bool IsPointListType(int t) { return t == 16 || t == 56 || t == 57; }
    static bool IsPointSetType(int t) { return t == 12 || t == 13 || t == 14 || t == 17 || t == 37 || (t >= 49 && t <= 55) || t == 69; }

    int32_t type = 0;
    int32_t language = 0;
    String8 value;
    bool ownLine = false;
    // The name as read, language suffix included, kept only for types without a name
    // of their own (0 and 520); empty otherwise.
    String8 readName;
};

}  // namespace Book
