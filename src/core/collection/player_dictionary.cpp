/*
 * Fills the player slots from an XML file and answers lookups by name. Load streams the elements
 * through ReadEntry, which collects one player in a local entry, files his names in the string
 * store and copies the entry into the slot of its PDX number; a second pass then settles what
 * depends on other slots. Lookups go through a hash index that CurrentIndex builds on demand. Two
 * counters, one for the slots and one for the store, tell when it is out of date, so code that
 * changes a slot must call Changed. The index is guarded by a mutex, the slots are not.
 */
#include "core/collection/player_dictionary.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/xml_reader.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"

namespace {

// The scripts of "surname" and "given", with the language their joined form is stored in.
struct Script {
    const char* element;
    int language;
};
// The position in this table is also the index into the surname, given and joined arrays of
// ReadEntry, so kScriptCount must match its length.
constexpr Script kScripts[] = {
    {"simp", kLanguageSimplifiedChinese},
    {"jmod", kLanguageJapanese},
    {"trad", kLanguageTraditionalChinese},
    {"hangeul", kLanguageKorean},
};
constexpr int kScriptCount = 4;

// The text fields of an entry, by element name.
String8* TextField(PlayerDictEntry& entry, XMLReader& reader) {
    struct Field {
        const char* element;
        String8 PlayerDictEntry::*member;
    };
    // An element missing from this table, and not handled by name in ReadEntry, is passed over
    // without an error.
    static const Field kFields[] = {
        {"origin", &PlayerDictEntry::origin},   {"status", &PlayerDictEntry::status},
        {"teacher", &PlayerDictEntry::teacher}, {"career", &PlayerDictEntry::career},
        {"note", &PlayerDictEntry::note},       {"born", &PlayerDictEntry::born},
        {"died", &PlayerDictEntry::died},       {"gostyle", &PlayerDictEntry::goStyle},
        {"winner", &PlayerDictEntry::winner},   {"runnerup", &PlayerDictEntry::runnerUp},
        {"matches", &PlayerDictEntry::matches}, {"pref", &PlayerDictEntry::pref},
    };
    for (const Field& f : kFields) {
        if (reader.IsElement(f.element)) return &(entry.*f.member);
    }
    return nullptr;
}

// Reads on to the end tag of the current element; its text.
const String8& ReadText(XMLReader& reader, const char* element) {
    // The loop has no body: each call moves the reader on, and the text is fetched once the end
    // tag is reached.
    while (reader.NextChild(element)) {
    }
    // This refers to the reader's own text, so callers use or copy it before they move the reader
    // again.
    return reader.GetText();
}

// Spellings "A" and "B" become "A,B". The index splits the text at commas again, so a spelling
// that contains a comma is found by its pieces and not as a whole.
void AppendAlternative(PlayerDictEntry& entry, const String8& spelling) {
    if (!entry.alternatives) {
        entry.alternatives = std::make_unique<String8>(spelling);
        return;
    }
    entry.alternatives->AppendChar(',');
    entry.alternatives->Append(spelling);
}

// One "surname" or "given" element: its text in each script.
void ReadNameParts(XMLReader& reader, const char* element, String8 (&parts)[kScriptCount]) {
    // Scripts that do not occur leave their part as it was.
    while (reader.NextChild(element)) {
        for (int i = 0; i < kScriptCount; ++i) {
            if (reader.IsElement(kScripts[i].element)) parts[i] = ReadText(reader, kScripts[i].element);
        }
    }
}

}  // namespace

// Names to the first slot that holds them, as the slot-by-slot search finds them.
struct PlayerDictionary::NameIndex {
    // Being transparent, the hash lets Lookup search with a view of the name's bytes, without
    // building a std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Map = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

    // The state of the slots and of the store at the time of building; the index is valid only
    // while both still match.
    uint64_t changes = 0;
    uint64_t storeGeneration = 0;
    Map forms;
    Map spellings;

    static int Lookup(const Map& map, const String8& name) {
        auto it = map.find(std::string_view(name.Text(), size_t(name.Length())));
        // A miss is -1 here; FindIndex turns it into 0, the answer callers know.
        return it == map.end() ? -1 : it->second;
    }
};

namespace {

constexpr int kNameLanguages[] = {kLanguageEnglish, kLanguageJapanese, kLanguageKorean, kLanguageSimplifiedChinese,
                                  kLanguageTraditionalChinese};

}  // namespace

PlayerDictionary::PlayerDictionary() : PlayerDictionary(EnsureGameInfoStore()) {}

// The store is borrowed and must outlive the dictionary. All slot pointers start out null.
PlayerDictionary::PlayerDictionary(StringStore* store)
    : m_store(store), m_slots(std::make_unique<std::unique_ptr<PlayerDictEntry>[]>(kSlotCount)) {}

// Defined in this file because destroying m_index needs the complete NameIndex.
PlayerDictionary::~PlayerDictionary() = default;

int PlayerDictionary::ParsePdxNumber(const String8& text) {
    int pos = text.Find("PDX");
    // "PDX12" is found at 0, the number is read from position 3 and gives 12. The range is not
    // checked here, so callers test the result before using it as a slot.
    if (pos < 0) return 0;
    pos += 3;
    return text.ToInt(pos);
}

void PlayerDictionary::PutInSlot(int slot, PlayerDictEntry& entry) {
    entry.store = m_store;
    // A filled slot keeps its object and gets new content, so a pointer handed out earlier stays
    // valid but may show another player. The slot must be in range.
    if (!m_slots[slot]) m_slots[slot] = std::make_unique<PlayerDictEntry>();
    *m_slots[slot] = entry;
    Changed();
}

void PlayerDictionary::ReadEntry(XMLReader& reader) {
    PlayerDictEntry entry;
    entry.store = m_store;
    // Stays 0, which is no slot, until a "tag" element supplies the number.
    int slot = 0;
    String8 surnames[kScriptCount], joined[kScriptCount];
    while (reader.NextChild("entry")) {
        if (reader.IsElement("tag")) {
            slot = ParsePdxNumber(reader.GetAttribute("id"));
            while (reader.NextChild("tag")) {
                if (reader.IsElement("pdxname")) {
                    const String8& primary = ReadText(reader, "pdxname");
                    // The first primary name wins; later ones in the same entry are read and
                    // ignored.
                    if (entry.name == 0) entry.name = m_store->Add(primary);
                } else if (reader.IsElement("tagvariant")) {
                    // Copied before ReadText moves the reader away from the attribute.
                    String8 kind = reader.GetAttribute("value");
                    const String8& spelling = ReadText(reader, "tagvariant");
                    if (!kind.EqualsText("incorrect")) AppendAlternative(entry, spelling);
                }
            }
        } else if (reader.IsElement("surname")) {
            ReadNameParts(reader, "surname", surnames);
        } else if (reader.IsElement("given")) {
            String8 given[kScriptCount];
            ReadNameParts(reader, "given", given);
            // Surname and given name are joined without a space as the given name is read, so
            // "surname" has to come before "given" in the file. A script with no given name yields
            // no joined form.
            for (int i = 0; i < kScriptCount; ++i) {
                if (given[i].IsEmpty()) continue;
                joined[i] = surnames[i];
                joined[i].Append(given[i]);
            }
        } else if (reader.IsElement("sex")) {
            const String8& sex = ReadText(reader, "sex");
            if (sex.EqualsText("Male")) entry.male = true;
            if (sex.EqualsText("Female")) entry.female = true;
        } else if (reader.IsElement("xref")) {
            entry.crossReference = ParsePdxNumber(ReadText(reader, "xref"));
        } else if (String8* field = TextField(entry, reader)) {
            // The tag name is copied because ReadText needs it to recognise the end tag while the
            // reader moves on.
            String8 element(reader.GetTagName());
            *field = ReadText(reader, element.Text());
        }
    }
    // Slots run from 1 to 4999: any other number names no slot, and the entry is dropped.
    if (!IsSlot(slot)) return;
    // Held does not check its index, and Load passes this number to it, so it must be in range
    // before the entry is stored.
    if (entry.crossReference < 0 || entry.crossReference >= kSlotCount) entry.crossReference = 0;
    // The joined names are stored once the primary name is known, whatever the order.
    if (entry.name != 0) {
        for (int i = 0; i < kScriptCount; ++i) {
            // Empty forms are skipped, so they do not overwrite a translation the store already
            // has.
            if (!joined[i].IsEmpty()) m_store->SetTranslation(entry.name, kScripts[i].language, joined[i]);
        }
    }
    // An entry without a primary name is stored too, but Held reports its slot as empty.
    PutInSlot(slot, entry);
}

bool PlayerDictionary::Load(const String8& path) {
    XMLReader reader(path);
    if (!reader.IsOpen()) return false;
    while (reader.NextChild("")) {
        if (reader.IsElement("entry")) ReadEntry(reader);
    }
    // A second pass, since a cross-reference may name a slot that is filled later in the file.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        PlayerDictEntry* held = Held(slot);
        if (held == nullptr) continue;
        PlayerDictEntry& entry = *held;
        // A reference to a slot that holds no player refers to nobody.
        if (entry.crossReference != 0 && Held(entry.crossReference) == nullptr) entry.crossReference = 0;
        String8 english;
        entry.EnglishName(english);
        m_store->SetValue(english, slot);
        if (entry.alternatives) m_store->SetTranslation(entry.name, kLanguageNeutral, *entry.alternatives);
    }
    Changed();
    return true;
}

const PlayerDictionary::NameIndex& PlayerDictionary::CurrentIndex() const {
    // The store's generation is read first: a change made while the index is built
    // leaves it out of date, never wrongly current.
    uint64_t generation = m_store->Generation();
    if (m_index && m_index->changes == m_changes && m_index->storeGeneration == generation) return *m_index;
    auto index = std::make_unique<NameIndex>();
    index->changes = m_changes;
    index->storeGeneration = generation;
    // Slots in order, the first holder of a name kept: the same answers as a search that
    // goes through the slots one by one.
    String8 form;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const PlayerDictEntry* entry = Held(slot);
        if (entry == nullptr) continue;
        for (int language : kNameLanguages) {
            m_store->GetTranslation(entry->name, language, form);
            // try_emplace leaves an existing key alone: if slots 12 and 40 share a name, 12 is the
            // answer.
            if (!form.IsEmpty()) index->forms.try_emplace(std::string(form.Text(), size_t(form.Length())), slot);
        }
    }
    // A slot without a name holds no player (EntryAt and Find agree): its spellings
    // find nothing.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Spellings go into a map of their own, so a name form in slot 900 still beats an equal
        // spelling in slot 3.
        const PlayerDictEntry* entry = Held(slot);
        const String8* alternatives = entry != nullptr ? entry->Alternatives() : nullptr;
        if (!alternatives) continue;
        int count = alternatives->CountFields(',');
        for (int i = 0; i < count; ++i) {
            alternatives->GetField(i, form, ',');
            index->spellings.try_emplace(std::string(form.Text(), size_t(form.Length())), slot);
        }
    }
    // This destroys the previous index, so a reference from an earlier call is dead from here on.
    m_index = std::move(index);
    return *m_index;
}

int PlayerDictionary::FindIndex(const String8& name, bool alsoAlternatives) const {
    // Held through both lookups, because another thread could otherwise replace the index while it
    // is being searched. Names are matched byte for byte, so case counts.
    std::lock_guard lock(m_indexMutex);
    const NameIndex& index = CurrentIndex();
    int slot = NameIndex::Lookup(index.forms, name);
    if (slot < 0 && alsoAlternatives) slot = NameIndex::Lookup(index.spellings, name);
    return slot < 0 ? 0 : slot;
}

PlayerDictEntry* PlayerDictionary::Find(const String8& name, bool alsoAlternatives) const {
    int slot = FindIndex(name, alsoAlternatives);
    return slot > 0 ? Held(slot) : nullptr;
}

PlayerDictEntry* PlayerDictionary::EntryAt(int slot) const {
    // The range test must come first, as Held indexes the array directly.
    return IsSlot(slot) ? Held(slot) : nullptr;
}

bool PlayerDictionary::NameInLanguage(int slot, int language, String8& out) const {
    out.Clear();
    PlayerDictEntry* entry = EntryAt(slot);
    return entry && entry->NameInLanguage(language, out);
}

bool PlayerDictionary::NameInLanguage(const String8& name, int language, String8& out) const {
    // The lookup finishes before out is cleared, so name and out may be one object. An unknown
    // name gives slot 0, for which the answer is false.
    return NameInLanguage(FindIndex(name, true), language, out);
}
