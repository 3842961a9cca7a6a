#include "core/tree/simple_property.h"

#include "core/record/game_record.h"
#include "core/tree/property_ids.h"

void SimpleProperty::Execute(GameRecord& record) {
    if (Id() == kIdLT) record.clock.loseOnTime = true;
}

bool SimpleProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.Clear();
    return true;
}

bool SimpleProperty::ReadValue(const String8&, int, int, TextEncoding) { return true; }

bool PlayerProperty::WriteValue(String8& out, int, int, TextEncoding) const {
    out.AssignText(m_color == 2 ? "W" : "B");
    return true;
}

bool PlayerProperty::ReadValue(const String8& text, int, int, TextEncoding) {
    char first = text.IsEmpty() ? 0 : text[0];
    m_color = (first == 'w' || first == 'W' || first == '2') ? 2 : 1;
    return true;
}

int PlayerProperty::SwapColors() {
    m_color = m_color == 1 ? 2 : (m_color == 2 ? 1 : m_color);
    return Id();
}
