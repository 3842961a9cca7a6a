/*
 * Keeps the attributes of one element as pointers stored in a list of 64-bit integers, and owns
 * them. Readers look up the first attribute of a type and convert its text, falling back to a
 * default or an empty result when there is none. Typed setters turn their value into text and end
 * in SetFound, which changes an attribute in place or appends a new one, so list order survives
 * edits. Removal takes the pointer out of the list and deletes the attribute, so a pointer got
 * from Find must not be used after that.
 */
#include "core/book/book_attribute_list.h"

#include <utility>

#include "core/settings/language.h"

namespace Book {

namespace {

// The list holds plain integers, so it never deletes what they point to; this cast and the one
// below are exact opposites.
BookAttribute* AsAttribute(int64_t value) { return reinterpret_cast<BookAttribute*>(value); }
int64_t AsValue(BookAttribute* attribute) { return reinterpret_cast<int64_t>(attribute); }

bool IsLabelType(int t) { return BookAttribute::IsLetterType(t) || BookAttribute::IsPointType(t); }

}  // namespace

BookAttributeList::~BookAttributeList() { DeleteAll(); }

void BookAttributeList::Swap(BookAttributeList& other) { std::swap(list, other.list); }

// The list is emptied before the first delete, so it holds no pointer to a deleted attribute at
// any moment. The list stays usable afterwards.
void BookAttributeList::DeleteAll() {
    List held;
    std::swap(held, list);
    for (int64_t value : held) delete AsAttribute(value);
}

void BookAttributeList::Append(BookAttribute* attribute) { list.Append(AsValue(attribute)); }

// A linear search, whatever the language of the attribute. With repeats of a type only the first
// is seen, so the getters built on this ignore later ones.
BookAttribute* BookAttributeList::Find(int type) const {
    for (int64_t value : list) {
        if (AsAttribute(value)->type == type) return AsAttribute(value);
    }
    return nullptr;
}

BookAttribute* BookAttributeList::Find(int type, int language) const {
    for (int64_t value : list) {
        BookAttribute* a = AsAttribute(value);
        if (a->type == type && a->language == language) return a;
    }
    return nullptr;
}

// A missing attribute and one with an empty value both give an empty text; use Has to tell them
// apart.
String8 BookAttributeList::GetText(int type) const {
    BookAttribute* a = Find(type);
    return a ? a->value : String8();
}

bool BookAttributeList::GetBool(int type, bool defaultValue) const {
    BookAttribute* a = Find(type);
    return a ? a->GetBool(defaultValue) : defaultValue;
}

int BookAttributeList::GetInt(int type, int defaultValue) const {
    BookAttribute* a = Find(type);
    if (!a) return defaultValue;
    // The word "end" stands for a number only in these two types and must be caught before the
    // numeric conversion. SetInt writes the same word for kAttrEndValue, so the value survives a
    // round trip.
    if ((type == kAttrAt || type == kAttrTo) && a->value.EqualsText("end")) return kAttrEndValue;
    return a->GetInt(defaultValue);
}

double BookAttributeList::GetReal(int type, double defaultValue) const {
    BookAttribute* a = Find(type);
    return a ? a->GetReal(defaultValue) : defaultValue;
}

int BookAttributeList::GetColor(int type) const {
    BookAttribute* a = Find(type);
    // The empty test must come first, since the first character is read next.
    if (!a || a->value.IsEmpty()) return 0;
    // Only the first letter counts, in either case: "White" gives 2, "b" gives 1 and "x" gives 0.
    char c = ToLowerChar(a->value[0]);
    return c == 'w' ? 2 : c == 'b' ? 1 : 0;
}

void BookAttributeList::GetPointList(int type, int size, List& points) const {
    // Cleared even when the attribute is missing, so the caller never keeps points of an earlier
    // call.
    points.Clear();
    if (BookAttribute* a = Find(type)) a->GetPointList(size, points);
}

void BookAttributeList::GetPointSet(int type, int size, PointSet& points) const {
    points.Clear();
    if (BookAttribute* a = Find(type)) a->GetPointSet(size, points);
}

// Unlike the other getters this walks the whole list, because each language has an attribute of
// its own.
void BookAttributeList::GetLangString(int type, LangString& out) const {
    out.Clear();
    for (int64_t value : list) {
        BookAttribute* a = AsAttribute(value);
        if (a->type == type) out.Add(a->language, a->value);
    }
}

bool BookAttributeList::GetLabelsText(String8& out) const {
    out.Clear();
    for (int64_t value : list) {
        BookAttribute* a = AsAttribute(value);
        if (!IsLabelType(a->type)) continue;
        // The tab goes before each entry but the first, so none trails at the end and
        // SetLabelsText finds no empty last field.
        if (!out.IsEmpty()) out.AppendChar('\t');
        out.Append(a->Name());
        out.AppendChar('=');
        out.Append(a->value);
    }
    return !out.IsEmpty();
}

// Labels named in the text are changed in place and keep their position; labels the text doesn't
// name are deleted at the end. Deleting all first and adding anew would lose the order.
void BookAttributeList::SetLabelsText(const String8& text) {
    // Label types are 87 to 519; a flag per type notes the ones still to delete.
    bool noted[kAttrLastPoint + 1] = {};
    for (int64_t value : list) {
        int t = AsAttribute(value)->type;
        if (IsLabelType(t)) noted[t] = true;
    }
    int count = text.CountFields('\t');
    String8 field, name;
    for (int i = 0; i < count; ++i) {
        text.GetField(i, field, '\t');
        int equals = field.FindChar('=');
        // Skips a field with no "=", with no name before it or with nothing after it. The type's
        // flag then stays set, so "A=" deletes an existing A unless another field sets it.
        if (equals <= 0 || equals == field.Length() - 1) continue;
        name.AssignChars(field.Text(), equals);
        int t = BookAttribute::TypeFromName(name);
        // A name of no type would be written back without its name.
        if (BookAttribute::NameOfType(t).IsEmpty()) continue;
        // Only the first "=" divides name from value: "A=b=c" gives the name "A" and the value
        // "b=c".
        String8 rest(field.Text() + equals + 1);
        SetText(t, rest);
        // The name may belong to a type beyond the label types, which has no place in the array.
        if (t <= kAttrLastPoint) noted[t] = false;
    }
    for (int t = 0; t <= kAttrLastPoint; ++t) {
        if (noted[t]) {
            // Remove takes one attribute at a time, so the loop is needed to get rid of repeats
            // and of further languages.
            while (Remove(t)) {
            }
        }
    }
}

// Collects the attributes to keep in a new list, in their old order, rather than removing entries
// from the list while walking it. After the swap the old list goes out of scope; it holds only
// numbers, so nothing is deleted twice.
void BookAttributeList::RemoveLabels() {
    List kept;
    for (int64_t value : list) {
        if (IsLabelType(AsAttribute(value)->type)) delete AsAttribute(value);
        else kept.Append(value);
    }
    std::swap(kept, list);
}

// Deletes only the first attribute of the type and tells whether there was one, which lets callers
// repeat the call until none is left.
bool BookAttributeList::Remove(int type) {
    BookAttribute* a = Find(type);
    if (!a) return false;
    list.Remove(AsValue(a));
    delete a;
    return true;
}

bool BookAttributeList::Remove(int type, int language) {
    BookAttribute* a = Find(type, language);
    if (!a) return false;
    list.Remove(AsValue(a));
    delete a;
    return true;
}

// When an attribute was found, type and language are not used: it keeps its own, and only its text
// changes. Otherwise the new attribute goes to the end of the list, which owns it from then on.
void BookAttributeList::SetFound(BookAttribute* found, int type, int language, const String8& value) {
    if (found) {
        found->value = value;  // keeps its line
        return;
    }
    auto* a = new BookAttribute(type, value);
    a->language = language;
    Append(a);
}

// Changes the first attribute of the type even if it has a language; language 0 is given only to a
// newly made one.
void BookAttributeList::SetText(int type, const String8& value) { SetFound(Find(type), type, 0, value); }

void BookAttributeList::SetText(int type, int language, const String8& value) {
    SetFound(Find(type, language), type, language, value);
}

void BookAttributeList::SetTextOrRemove(int type, const String8& value) {
    if (value.IsEmpty()) Remove(type);
    else SetText(type, value);
}

void BookAttributeList::SetTextOrRemove(int type, int language, const String8& value) {
    if (value.IsEmpty()) Remove(type, language);
    else SetText(type, language, value);
}

void BookAttributeList::SetInt(int type, int value) {
    String8 text;
    if ((type == kAttrAt || type == kAttrTo) && value == kAttrEndValue) text.AssignText("end");
    else text.AppendInt(value);
    SetText(type, text);
}

void BookAttributeList::SetBool(int type, bool value) { SetText(type, String8(value ? "1" : "0")); }

void BookAttributeList::SetReal(int type, double value, int decimals) {
    String8 text;
    text.AppendReal(value, decimals);
    SetText(type, text);
}

void BookAttributeList::SetColor(int type, int color) {
    // A colour other than 1 or 2 is stored as no attribute, which GetColor reads back as 0.
    if (color == 1 || color == 2) SetText(type, String8(color == 1 ? "b" : "w"));
    else Remove(type);
}

// A default is expressed by absence, so the reader must pass the same default to GetInt to get the
// value back.
void BookAttributeList::SetIntUnlessDefault(int type, int value, int defaultValue) {
    if (value == defaultValue) Remove(type);
    else SetInt(type, value);
}

void BookAttributeList::SetBoolUnlessDefault(int type, bool value, bool defaultValue) {
    if (value == defaultValue) Remove(type);
    else SetBool(type, value);
}

void BookAttributeList::SetRealUnlessDefault(int type, double value, int decimals, double defaultValue) {
    // Compares the exact value, before it is rounded to the given decimals.
    if (value == defaultValue) Remove(type);
    else SetReal(type, value, decimals);
}

void BookAttributeList::SetColorUnlessDefault(int type, int color, int defaultColor) {
    if (color == defaultColor) Remove(type);
    else SetColor(type, color);
}

// An empty list stores an attribute with empty text; SetPointListOrRemove leaves none in that
// case.
void BookAttributeList::SetPointList(int type, const List& points, int size) {
    String8 text;
    for (int64_t p : points) text.AppendPoint(int(p), size);
    SetText(type, text);
}

void BookAttributeList::SetPointSet(int type, const PointSet& points, int size) {
    List ordered;
    points.ToList(ordered);
    SetPointList(type, ordered, size);
}

void BookAttributeList::SetPointListOrRemove(int type, const List& points, int size) {
    if (points.IsEmpty()) Remove(type);
    else SetPointList(type, points, size);
}

void BookAttributeList::SetPointSetOrRemove(int type, const PointSet& points, int size) {
    if (points.IsEmpty()) Remove(type);
    else SetPointSet(type, points, size);
}

void BookAttributeList::SetLangString(int type, const LangString& texts) {
    // With no texts at all, every attribute of the type goes, including those in languages outside
    // the preference order, which the loop below would not touch.
    if (texts.Count() == 0) {
        while (Remove(type)) {
        }
        return;
    }
    LanguageSet held = texts.GetLanguages();
    for (LanguageId language : kPreferredLanguages) {
        const String8& text = texts.Get(language);
        // A language that is held but has an empty text is treated like one not held: its
        // attribute is removed.
        if (held.Contains(language) && !text.IsEmpty()) SetText(type, language, text);
        else Remove(type, language);
    }
}

}  // namespace Book
