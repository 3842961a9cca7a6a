/*
 * Gives the behaviour shared by property classes: packing the id and extra flags into one word,
 * converting two-letter codes, matching ids against groups and swapping colours. New properties
 * come from cloning a registered prototype and then stamping the wanted id over the clone's. The
 * virtual operations here do nothing, so a class overrides just those its value needs.
 */
#include "core/tree/property.h"

#include "core/tree/property_registry.h"

PropertyCode CodeFromText(const char* text) {
    if (text == nullptr || text[0] == 0) return 0;
    // The second byte is read only after the first proved non-zero, so a one-letter text supplies
    // its terminator as the high byte: "B" gives 0x0042 and "GM" gives 0x4D47.
    return PropertyCode(uint8_t(text[0]) | (uint16_t(uint8_t(text[1])) << 8));
}

void AppendCodeText(PropertyCode code, String8& text) {
    char first = char(code & 0xFF);
    char second = char(code >> 8);
    if (first != 0) text.AppendChar(first);
    if (second != 0) text.AppendChar(second);
}

Property::Property(int id, int extraFlags) : m_word((uint32_t(extraFlags) << 24) | (uint32_t(id) & kIdMask)) {}

Property::~Property() = default;

Property* Property::New(int id, int extraFlags) {
    if (id < 1 || id >= kRegistrySize) return nullptr;
    const Property* prototype = PropertyPrototype(id);
    if (prototype == nullptr) return nullptr;
    Property* property = prototype->Clone();
    // The clone still carries the id its prototype was built with, and one prototype serves many
    // ids, so the word is written afresh.
    property->m_word = (uint32_t(extraFlags) << 24) | (uint32_t(id) & kIdMask);
    return property;
}

// The left shift drops the flag byte and the signed right shift spreads bit 23: the word
// 0x01FFFFFF gives -1.
int Property::Id() const { return int32_t(m_word << 8) >> 8; }

void Property::SetExtraFlags(int extraFlags) { m_word = (m_word & kIdMask) | (uint32_t(extraFlags) << 24); }

bool PropertyIdMatches(int propertyId, int requestedId) {
    if (propertyId == requestedId) return true;
    uint32_t mask = GroupMask(requestedId);
    // A zero mask must not reach the comparison, since every property would contain it.
    return mask != 0 && (PropertyFlags(propertyId) & mask) == mask;
}

bool Property::MatchesId(int id) const { return PropertyIdMatches(Id(), id); }

PropertyCode Property::Code() const { return RegisteredCode(Id()); }

void Property::Execute(GameRecord&) {}

void Property::Undo(GameRecord&) {}

bool Property::WriteValue(String8&, int, int, TextEncoding) const { return false; }

bool Property::ReadValue(const String8&, int, int, TextEncoding) { return true; }

int Property::SwapColors() {
    int id = OtherColorId(Id());
    m_word = (m_word & ~kIdMask) | (uint32_t(id) & kIdMask);
    return id;
}

void Property::Transform(const BoardTransform&) {}

bool Property::ContainsText(const char*, bool) const { return false; }

bool Property::HasNonAsciiText() const { return false; }

int Property::Compare(const Property&, bool, int) const { return 0; }
