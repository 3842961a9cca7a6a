/*
 * Declares one class per kind of stored property value, each carrying its id through the common
 * base. Several classes add no data to their parent, so only the dynamic type tells them apart.
 * The constructors store the id as given without comparing it with the property table, so whoever
 * creates a property must pair id and class. The base has no accessor for values: a reader has to
 * find the concrete class first.
 */
#pragma once
// The typed properties of a node in the second core's record model: plain stored values
// under a common base that names the property id.

#include <string>
#include <vector>

#include "gen2/go_point.h"
#include "gen2/prop_id.h"

namespace Gen2 {

// Declared for properties that act on a position; nothing implements it yet.
class ExecutingProperty {
public:
    virtual ~ExecutingProperty() = default;
};

class Property {
public:
    PropID propID = PropID::none;

    Property() = default;
    explicit Property(PropID id) : propID(id) {}
    // Virtual because derived classes own strings and vectors, which deletion through a base
    // pointer must release. It also makes dynamic_cast from the base possible.
    virtual ~Property() = default;
};

class IntProperty : public Property {
public:
    int64_t value = 0;

    IntProperty() = default;
    IntProperty(PropID id, int64_t v) : Property(id), value(v) {}
};

class MultipleProperty : public IntProperty {
public:
    using IntProperty::IntProperty;
};

class MoveProperty : public Property {
public:
    GoMove move;

    MoveProperty() = default;
    MoveProperty(PropID id, GoMove m) : Property(id), move(m) {}
};

class ListProperty : public Property {
public:
    // Keeps the given order and any repeated points, unlike a PointSet.
    std::vector<GoPoint> list;

    ListProperty() = default;
    ListProperty(PropID id, std::vector<GoPoint> points) : Property(id), list(std::move(points)) {}
};

class AddStoneProperty : public ListProperty {
public:
    using ListProperty::ListProperty;
};

class IllegalProperty : public ListProperty {
public:
    using ListProperty::ListProperty;
};

class PlayerProperty : public Property {
public:
    BlackWhite player = BlackWhite::black;

    PlayerProperty() = default;
    PlayerProperty(PropID id, BlackWhite p) : Property(id), player(p) {}
};

class StringProperty : public Property {
public:
    std::string value;

    StringProperty() = default;
    StringProperty(PropID id, std::string v) : Property(id), value(std::move(v)) {}
};

// Also passes a cast to StringProperty, so code that treats results differently must test for this
// class first.
class ResultProperty : public StringProperty {
public:
    using StringProperty::StringProperty;
};

// Holds nothing beyond its id; its presence is the whole information.
class SimpleProperty : public Property {
public:
    using Property::Property;
};

class ValueProperty : public Property {
public:
    double value = 0;

    ValueProperty() = default;
    ValueProperty(PropID id, double v) : Property(id), value(v) {}
};

// Stores a double like ValueProperty but is unrelated to it, so a cast to one does not find the
// other.
class TimeProperty : public Property {
public:
    double value = 0;

    TimeProperty() = default;
    TimeProperty(PropID id, double v) : Property(id), value(v) {}
};

class TimeTextProperty : public TimeProperty {
public:
    // Stored beside the number and not derived from it; changing one leaves the other as it was.
    std::string textValue;

    TimeTextProperty() = default;
    TimeTextProperty(PropID id, double v, std::string text) : TimeProperty(id, v), textValue(std::move(text)) {}
};

class UnknownProperty : public Property {
public:
    std::string label;
    std::string value;

    UnknownProperty() = default;
    // Sets the id itself, so the label is what distinguishes one unknown property from another.
    UnknownProperty(std::string l, std::string v) : Property(PropID::unknown), label(std::move(l)), value(std::move(v)) {}
};

}  // namespace Gen2
