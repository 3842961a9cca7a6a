#pragma once
// BookAttributeList: the attributes of one element in the order they were read or first
// set, with the typed getters that flows read their fields with and the setters that
// store the fields back. "First" means first in list order; several attributes of a
// type may stand (one per language, or repeats read from a source).

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/settings/lang_string.h"
#include "core/book/book_attribute.h"

namespace Book {

class BookAttributeList {
public:
    BookAttributeList() = default;
    BookAttributeList(const BookAttributeList&) = delete;
    BookAttributeList& operator=(const BookAttributeList&) = delete;
    virtual ~BookAttributeList();

    void Swap(BookAttributeList& other);
    void DeleteAll();
    // Takes ownership; appends at the end.
    void Append(BookAttribute* attribute);

    int Count() const { return list.Count(); }
    bool IsEmpty() const { return list.IsEmpty(); }
    BookAttribute* At(int index) const { return reinterpret_cast<BookAttribute*>(list.GetAt(index)); }

    BookAttribute* Find(int type) const;
    BookAttribute* Find(int type, int language) const;
    bool Has(int type) const { return Find(type) != nullptr; }
    bool Has(int type, int language) const { return Find(type, language) != nullptr; }

    String8 GetText(int type) const;
    bool GetBool(int type, bool defaultValue) const;
    int GetInt(int type, int defaultValue) const;
    double GetReal(int type, double defaultValue) const;
    // 1 black, 2 white, 0 none.
    int GetColor(int type) const;
    void GetPointList(int type, int size, List& points) const;
    void GetPointSet(int type, int size, PointSet& points) const;
    void GetLangString(int type, LangString& out) const;
    // Letter and point attributes as name=value entries separated by tabs.
    bool GetLabelsText(String8& out) const;
    void SetLabelsText(const String8& text);
    void RemoveLabels();

    bool Remove(int type);
    bool Remove(int type, int language);
    void SetText(int type, const String8& value);
    void SetText(int type, int language, const String8& value);
    void SetTextOrRemove(int type, const String8& value);
    void SetTextOrRemove(int type, int language, const String8& value);
    void SetInt(int type, int value);
    void SetBool(int type, bool value);
    void SetReal(int type, double value, int decimals);
    void SetColor(int type, int color);
    void SetIntUnlessDefault(int type, int value, int defaultValue);
    void SetBoolUnlessDefault(int type, bool value, bool defaultValue);
    void SetRealUnlessDefault(int type, double value, int decimals, double defaultValue);
    void SetColorUnlessDefault(int type, int color, int defaultColor);
    void SetPointList(int type, const List& points, int size);
    void SetPointSet(int type, const PointSet& points, int size);
    void SetPointListOrRemove(int type, const List& points, int size);
    void SetPointSetOrRemove(int type, const PointSet& points, int size);
    // Sets the languages of the preference order from the LangString and removes those
    // it has no text for; attributes in other languages stay.
    void SetLangString(int type, const LangString& texts);

    // Pointers to the owned attributes.
    List list;

private:
    void SetFound(BookAttribute* found, int type, int language, const String8& value);
};

}  // namespace Book
