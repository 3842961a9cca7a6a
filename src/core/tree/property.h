#pragma once
// Property: one SGF property of a node, or an internal one. A property is its word (the
// id in bits 0-23, read as a signed 24-bit number; bit 24 marks the user's own layer)
// plus a value whose form its class defines (property classes in this folder). Ids,
// codes and flags come from the registry (property_registry.h).

#include <cstdint>

#include "core/base/string8.h"

class GameRecord;
struct BoardTransform;

// Two SGF letters in 16 bits, the first in the low byte; 0 in the high byte for one letter.
using PropertyCode = uint16_t;
PropertyCode CodeFromText(const char* text);
// The letters of a code (one or two; empty for 0).
void AppendCodeText(PropertyCode code, String8& text);

class Property {
public:
    static constexpr uint32_t kIdMask = 0x00FFFFFF;
    static constexpr uint32_t kUserLayerWordBit = 1u << 24;
    static constexpr uint32_t kCloneKeptBits = 0x01FFFFFF;  // id and the user-layer bit
    static constexpr TextEncoding kUTF8 = kEncodingUTF8;

    Property(int id, int extraFlags);
    // Every clone is made through here: it keeps the id and the user-layer bit of the
    // word and clears bits 25 to 31.
    Property(const Property& other) : m_word(other.m_word & kCloneKeptBits) {}
    Property& operator=(const Property& other) = default;
    virtual ~Property();

    // A clone of the id's registered prototype with the word (extra flags << 24 | id).
    // Valid for registered ids 1 to 258; null for others.
    static Property* New(int id, int extraFlags);

    int Id() const;
    uint32_t Word() const { return m_word; }
    void SetWord(uint32_t word) { m_word = word; }
    // Replaces the top byte of the word.
    void SetExtraFlags(int extraFlags);
    bool IsUserLayer() const { return (m_word & kUserLayerWordBit) != 0; }
    // The id matches: equal, or the id is a group whose mask this property's flags contain.
    bool MatchesId(int id) const;

    // ----- Virtual operations, in slot order -----
    // Same class, same id and user-layer bit, same value.
    virtual Property* Clone() const = 0;
    virtual PropertyCode Code() const;
    // Apply to and take back from a game record and its board. A failure throws; the
    // node execution reports it and goes on.
    virtual void Execute(GameRecord& record);
    virtual void Undo(GameRecord& record);
    // The text between the brackets of one SGF value; false: nothing to write.
    virtual bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const;
    // One bracketed value with its escapes resolved; false: the value was refused.
    virtual bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding);
    // Exchanges Black and White; answers the id afterwards.
    virtual int SwapColors();
    virtual void Transform(const BoardTransform& transform);
    virtual bool ContainsText(const char* text, bool matchCase) const;
    virtual bool HasNonAsciiText() const;
    // -1, 0 or 1 against the same property of another game.
    virtual int Compare(const Property& other, bool ascending, int sortId) const;

    // ----- The registry (property_registry.cpp) -----
    // Stores a new id; 0 (and nothing stored) once the count passes 259.
    static int AddToRegistry(Property* prototype, const char* code, int textId, uint32_t flags);
    // AddToRegistry, reporting an id other than the expected one.
    static int Register(int expectedId, Property* prototype, const char* code, int textId, uint32_t flags);
    static int IdFromCode(PropertyCode code);
    static int IdFromCode(const char* code) { return IdFromCode(CodeFromText(code)); }
    // "SC" for SQ in files of format 3 and lower.
    static PropertyCode CodeForVersion(int id, int fileFormat);
    static String8 Name(int id);
    static String8 DynamicName(int id);
    static bool NameWithCode(int id, String8& out);
    static int IdFromNameWithCode(const String8& text, String8& name);
    // The id of an unknown tag ("Dup:"), from 260; the same text always gets the same id.
    static int DynamicId(const String8& tag);
    static int OtherColorId(int id);
    static bool HasColor(int id);
    static int IdForColor(int id, int color);
    static int ColorOfId(int id);
    static int ColorOf(const Property& property) { return ColorOfId(property.Id()); }
    static bool IsTranslatable(int id);

protected:
    uint32_t m_word;
};

// The rule of Property::MatchesId for a bare id.
bool PropertyIdMatches(int propertyId, int requestedId);
