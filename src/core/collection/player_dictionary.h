#pragma once
// The player dictionary: biographical data and name forms of professional players, read
// once at start-up from "onomasticon.xml". Each entry lives in the slot its id names
// ("PDX12" is slot 12); slot 0 is never a valid result. The player's name forms are the
// fields of the name's entry in the game-information dictionary, so that names in games
// can be shown in the reader's script.
//
// Lookups by name go through an index of every name form and spelling, built on the first
// lookup and again after the dictionary or the translations in the game-information
// dictionary changed; entries reached through EntryAt change their names only through
// SetNameForms and SetAlternatives, which write into that dictionary.
//
// Threads: loaded on the main thread before any record is read, read-only afterwards;
// lookups may come from any thread.

#include <cstdint>
#include <memory>
#include <mutex>

#include "core/base/list.h"
#include "core/base/string8.h"

class StringStore;
class XMLReader;

class PlayerDictEntry {
public:
    PlayerDictEntry();
    ~PlayerDictEntry();
    PlayerDictEntry(const PlayerDictEntry& other);
    PlayerDictEntry& operator=(const PlayerDictEntry& other);

    bool IsEmpty() const { return name == 0; }

    // The name forms, from the game-information dictionary; true when not empty.
    bool EnglishName(String8& out) const;
    bool JapaneseName(String8& out) const;
    bool KoreanName(String8& out) const;
    bool SimplifiedChineseName(String8& out) const;
    bool TraditionalChineseName(String8& out) const;
    // The name in 9, 17, 18, 4 or 23; false for another language or an empty name.
    bool NameInLanguage(int language, String8& out) const;
    // How many of the five name forms are not empty.
    int NameFormCount() const;
    // English is the key: it becomes the entry's name; the others its translations.
    void SetNameForms(const String8& english, const String8& japanese, const String8& korean,
                      const String8& simplified, const String8& traditional);
    // Comma-separated spellings; an empty text removes them.
    void SetAlternatives(const String8& spellings);
    const String8* Alternatives() const { return alternatives.get(); }

    // Born " ~ " died, trimmed; false (and empty) when both are empty.
    bool LifeDates(String8& out) const;
    // The origin, trimmed; true when not empty.
    bool Origin(String8& out) const;
    // Died minus born, or the reference year minus born while alive; 0 without a birth year.
    int Age() const;
    // Status, then "Career: ", "Teacher: ", ... paragraphs; empty fields left out.
    void InformationText(String8& out) const;
    // The alternatives text cut before its qualifiers (".", "(", ",", ";", " = ", " from 20").
    void BaseName(String8& out) const;

    int32_t name = 0;  // index of the primary name in the game-information dictionary
    std::unique_ptr<String8> alternatives;
    bool male = false;
    bool female = false;
    String8 remark;
    String8 note;
    String8 origin;
    String8 status;
    String8 teacher;
    String8 career;
    String8 born;
    String8 died;
    String8 goStyle;
    String8 winner;
    String8 runnerUp;
    String8 matches;
    String8 pref;
    int32_t crossReference = 0;

    // The dictionary the name index belongs to; set by the player dictionary.
    StringStore* store = nullptr;
};

class PlayerDictionary {
public:
    static constexpr int kSlotCount = 5000;
    // The year against which the ages of living players are counted.
    static constexpr int kReferenceYear = 2017;

    // Names go into the game-information dictionary (created when needed).
    PlayerDictionary();
    explicit PlayerDictionary(StringStore* store);
    ~PlayerDictionary();
    PlayerDictionary(const PlayerDictionary&) = delete;
    PlayerDictionary& operator=(const PlayerDictionary&) = delete;

    // Reads every "entry" of the file into its slot, then gives each name its slot number
    // as value and its alternative spellings. False when the file could not be opened.
    bool Load(const String8& path);
    // Reads one "entry" element (the reader stands on its start tag) into its slot.
    void ReadEntry(XMLReader& reader);

    // The first entry with a name form equal to the name, else (when asked) with an
    // alternative spelling equal to it; null / 0 when none. One hash lookup or two.
    PlayerDictEntry* Find(const String8& name, bool alsoAlternatives) const;
    int FindIndex(const String8& name, bool alsoAlternatives) const;
    // Null for slot 0 or less, beyond the last slot, or an empty slot.
    PlayerDictEntry* EntryAt(int slot) const;
    bool NameInLanguage(int slot, int language, String8& out) const;
    bool NameInLanguage(const String8& name, int language, String8& out) const;

    int Count() const { return kSlotCount; }
    const String8& Header() const { return m_header; }
    StringStore* Store() const { return m_store; }

    // --- Maintenance tools ---
    // The slots whose cross-reference names the slot of this name.
    void SlotsReferring(const String8& name, List& slots) const;
    // The text holds a dictionary player's primary name or one of the alternatives.
    bool MentionsPlayer(const String8& text) const;
    // Appends "<name>: Age = <age>\n" for every entry whose age is below 15 or above 100.
    void CheckAges(String8& out) const;
    // Reads lines "number|name|Japanese|Simplified|Traditional|Korean|text"; the answer is
    // the number of entries read.
    int ImportText(const String8& text);
    // Stores an entry that only adds a spelling and refers to another slot.
    bool AddReferringEntry(int slot, const String8& spelling, int target);
    // The slot number after the first "PDX" of a text; 0 without "PDX".
    static int ParsePdxNumber(const String8& text);
    // The name a note refers to ("= name", "See name", "Style of name", ...); false when none.
    static bool ParseReference(const String8& note, String8& name);

private:
    struct NameIndex;

    static bool IsSlot(int slot) { return slot > 0 && slot < kSlotCount; }
    // The entry in the slot; null when the slot holds no player.
    PlayerDictEntry* Held(int slot) const {
        PlayerDictEntry* entry = m_slots[slot].get();
        return entry != nullptr && !entry->IsEmpty() ? entry : nullptr;
    }
    void PutInSlot(int slot, PlayerDictEntry& entry);
    void Changed() { ++m_changes; }
    // The index, built anew when it is missing or out of date; m_indexMutex held.
    const NameIndex& CurrentIndex() const;

    StringStore* m_store;
    // An entry only for the slots that were filled: the file fills a few of the 5000.
    std::unique_ptr<std::unique_ptr<PlayerDictEntry>[]> m_slots;
    String8 m_header;
    uint64_t m_changes = 0;  // counts changes of the slots
    mutable std::mutex m_indexMutex;
    mutable std::unique_ptr<NameIndex> m_index;
};
