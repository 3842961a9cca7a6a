#pragma once
// Point lists: markup, territory, view areas and the like (ListProperty), setup stones
// (AddStoneProperty), the illegal point (IllegalProperty) and point pairs for lines and
// arrows (PairListProperty).

#include "core/base/list.h"
#include "core/tree/property.h"

class ListProperty : public Property {
public:
    ListProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    ListProperty(const ListProperty& other) = default;
    Property* Clone() const override { return new ListProperty(*this); }

    const List& Points() const { return m_points; }
    List& Points() { return m_points; }
    int Count() const { return m_points.Count(); }

    // Simple form: every point joined by "]["; compressed form (option "WriteCompressed",
    // format 4): rectangles "aa:cb". VW in format 3 and lower: its two corners. An empty
    // list is written only when the id says that an empty value means something.
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // One point or one rectangle "aa:cc" per value, on the board; "[]" adds nothing, and
    // neither do points the list holds already.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    void Transform(const BoardTransform& transform) override;

protected:
    void WriteSimple(String8& out, int fileFormat, int boardSize) const;
    void WriteCompressed(String8& out, int fileFormat, int boardSize) const;

    List m_points;
};

// AB, AW, AE: executing puts (or, for AE, removes) a setup stone for every point in
// list order; undoing takes back one board step per point.
class AddStoneProperty : public ListProperty {
public:
    AddStoneProperty(int id, int extraFlags) : ListProperty(id, extraFlags) {}
    Property* Clone() const override { return new AddStoneProperty(*this); }
    void Execute(GameRecord& record) override;
    void Undo(GameRecord& record) override;
};

// IL: executing forbids the first point to the side to play.
class IllegalProperty : public ListProperty {
public:
    IllegalProperty(int id, int extraFlags) : ListProperty(id, extraFlags) {}
    Property* Clone() const override { return new IllegalProperty(*this); }
    void Execute(GameRecord& record) override;
    void Undo(GameRecord& record) override;
};

// LN, AR: "aa:bb" per value, both points on the board.
class PairListProperty : public ListProperty {
public:
    PairListProperty(int id, int extraFlags) : ListProperty(id, extraFlags) {}
    Property* Clone() const override { return new PairListProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
};
