#pragma once
// Texts at points: labels LB (MM is read as LB), each entry a point and its own text;
// and the figure FG, a number and a text.

#include "core/base/list.h"
#include "core/board/point.h"
#include "core/tree/property.h"

class TextListProperty : public Property {
public:
    TextListProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    TextListProperty(const TextListProperty& other);
    TextListProperty& operator=(const TextListProperty&) = delete;
    ~TextListProperty() override;
    Property* Clone() const override { return new TextListProperty(*this); }

    int Count() const { return m_points.Count(); }
    const List& Points() const { return m_points; }
    bool GetText(Point p, String8& text) const;
    bool HasText(const String8& text) const;
    // Replaces the point's entry by a new last entry; an empty text gets the next letter
    // ("a" for the first entry, "b" for the second, "z" from the 26th on).
    void SetText(Point p, const String8& text);
    void Remove(Point p);
    // Calls visit(point, text) for every entry in order, without copying the texts.
    template <class Visit>
    void ForEachEntry(Visit visit) const {
        ListIterator points(m_points);
        ListIterator texts(m_texts);
        while (!points.IsDone()) visit(Point(points.Step()), *reinterpret_cast<const String8*>(texts.Step()));
    }

    // "point:text" per entry, with "\", "]" and ":" escaped in the text.
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // "point:text" with the point on the board; MM becomes LB.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    void Transform(const BoardTransform& transform) override;
    bool ContainsText(const char* text, bool matchCase) const override;
    bool HasNonAsciiText() const override;

private:
    // Entry i of the texts belongs to entry i of the points.
    List m_points;
    List m_texts;  // owned String8 pointers
    String8* TextAt(int index) const;
};

class IntTextProperty : public Property {
public:
    IntTextProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    Property* Clone() const override { return new IntTextProperty(*this); }

    int Number() const { return m_number; }
    const String8& Text() const { return m_text; }
    void SetNumber(int number) { m_number = number; }
    void SetText(const String8& text) { m_text = text; }

    // Empty for the number -1, else "number:text".
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    bool ContainsText(const char* text, bool matchCase) const override { return m_text.Contains(text, matchCase); }
    bool HasNonAsciiText() const override { return m_text.HasNonAscii(); }

private:
    int m_number = -1;
    String8 m_text;
};
