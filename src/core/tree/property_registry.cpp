/*
 * Keeps the tables that tell what each property id means and answers lookups by id, code and
 * display name. RegisterProperties enters the prototypes first and then the table rows, so ids
 * follow from the order of the calls and must agree with the numbers in the rows. Lookups read one
 * shared registry, which has to be filled before they give useful answers. Unknown tags are passed
 * on to the unknown-tag table, whose ids lie above the registry's.
 */
#include "core/tree/property_registry.h"

#include <mutex>
#include <vector>

#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/property_prototypes.h"
#include "core/tree/unknown_tag_table.h"

namespace {

// The line the registration report names, whatever line this file has.
constexpr unsigned kRegisterReportLine = 373;

// The arrays are indexed by property id. The letter lists hold ids by the first letter of their
// code, to shorten the search in IdFromCode. One prototype can stand under many ids, so
// prototypeList names each object once and is the list to delete from.
struct Registry {
    uint32_t flags[kRegistrySize] = {};
    PropertyCode codes[kRegistrySize] = {};
    const Property* prototypes[kRegistrySize] = {};
    int textIds[kRegistrySize] = {};
    int count = 0;
    std::vector<int> letters[26];
    std::vector<Property*> prototypeList;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool InRange(int id) { return id >= 0 && id < kRegistrySize; }

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

uint32_t PropertyFlags(int id) { return InRange(id) ? TheRegistry().flags[id] : 0; }

PropertyCode RegisteredCode(int id) { return InRange(id) ? TheRegistry().codes[id] : 0; }

int PropertyTextId(int id) { return InRange(id) ? TheRegistry().textIds[id] : 0; }

const Property* PropertyPrototype(int id) { return InRange(id) ? TheRegistry().prototypes[id] : nullptr; }

int RegisteredPropertyCount() { return TheRegistry().count; }

uint32_t GroupMask(int id) {
    uint32_t flags = PropertyFlags(id);
    if ((flags & kPropGroup) == 0) return 0;
    // A group with flags 0x840 gives the mask 0x40, so it matches every id with the move
    // annotation bit. Id 0 has the group bit alone, gives 0 and thus matches nothing but itself.
    return flags & ~(kPropGroup | kPropSubgroup);
}

int Property::AddToRegistry(Property* prototype, const char* code, int textId, uint32_t flags) {
    Registry& registry = TheRegistry();
    // The count rises before the limit is tested, so it goes past 259 when ids are refused; code
    // that loops up to the count has to cap it.
    ++registry.count;
    if (registry.count > kRegistrySize - 1) return 0;
    int id = registry.count;
    registry.flags[id] = flags;
    registry.codes[id] = CodeFromText(code);
    registry.prototypes[id] = prototype;
    registry.textIds[id] = textId;
    if (code != nullptr && IsUpperLetter(code[0])) {
        std::vector<int>& list = registry.letters[code[0] - 'A'];
        bool held = false;
        for (int other : list) held = held || other == id;
        // Ids enter in registration order, so of two ids with the same code the earlier one is
        // found first.
        if (!held) list.push_back(id);
    }
    if (prototype != nullptr) {
        bool held = false;
        for (Property* other : registry.prototypeList) held = held || other == prototype;
        // Entering a shared prototype twice would delete it twice in UnregisterProperties.
        if (!held) registry.prototypeList.push_back(prototype);
    }
    return id;
}

int Property::Register(int expectedId, Property* prototype, const char* code, int textId, uint32_t flags) {
    int id = AddToRegistry(prototype, code, textId, flags);
    // A mismatch is only reported: the property stays registered under the id actually handed out,
    // which is also what is returned.
    if (id != expectedId) ReportError(0, "Property::Register", __FILE__, kRegisterReportLine);
    return id;
}

bool RegisterProperties() {
    Registry& registry = TheRegistry();
    // A core started again without its teardown (a failed start or shut-down) begins
    // from an empty registry rather than refusing every id and losing the prototypes.
    if (registry.count != 0) UnregisterProperties();
    // The count starts at 1 for the first registration, so id 0 is never handed out and its
    // entries are set by hand.
    registry.flags[0] = kPropGroup;
    registry.codes[0] = 0;
    registry.prototypes[0] = nullptr;
    registry.textIds[0] = 0;
    // Slot 0 stays null for the rows of group ids, which name prototype 0; Property::New therefore
    // answers null for them.
    Property* prototypes[kPrototypeCount + 1] = {};
    for (int id = 1; id <= kPrototypeCount; ++id) {
        prototypes[id] = NewPrototype(id);
        // The prototypes take ids 1 to 20 themselves, without a code, which is why the table rows
        // begin at 21.
        Property::Register(id, prototypes[id], nullptr, id == kIdUnknown ? 3300 : 0, 0);
    }
    int count = 0;
    const PropertyTableRow* rows = PropertyTableRows(count);
    for (int i = 0; i < count; ++i) {
        const PropertyTableRow& row = rows[i];
        Property::Register(row.id, prototypes[row.prototypeId], row.code, row.textId, row.flags);
    }
    return true;
}

void UnregisterProperties() {
    Registry& registry = TheRegistry();
    for (Property* prototype : registry.prototypeList) delete prototype;
    registry.prototypeList.clear();
    for (std::vector<int>& list : registry.letters) list.clear();
    // No pointer to a deleted prototype stays behind, and a core started again in this
    // process registers every id afresh under the same numbers.
    for (const Property*& prototype : registry.prototypes) prototype = nullptr;
    // A count of 0 is what marks the registry as empty for EnsurePropertiesRegistered. Flags,
    // codes and text ids keep their old values until the next registration overwrites them.
    registry.count = 0;
}

void EnsurePropertiesRegistered() {
    static std::mutex mutex;
    // The lock spans both the test and the filling, so of two threads arriving together the second
    // waits and finds the registry filled.
    std::lock_guard<std::mutex> lock(mutex);
    if (RegisteredPropertyCount() == 0) RegisterProperties();
}

int Property::IdFromCode(PropertyCode code) {
    if (code == 0) return 0;
    Registry& registry = TheRegistry();
    // B and W are tested ahead of the letter lists, so they win over any other id registered with
    // the same code.
    if (code == registry.codes[kIdB]) return kIdB;
    if (code == registry.codes[kIdW]) return kIdW;
    char first = char(code & 0xFF);
    // The count can exceed the table after refused registrations, hence the cap at 259.
    int last = registry.count < kRegistrySize ? registry.count : kRegistrySize - 1;
    if (IsUpperLetter(first)) {
        for (int id : registry.letters[first - 'A']) {
            if (registry.codes[id] == code) return id;
        }
    } else {
        // Codes that do not begin with a capital are in no letter list, so every id is searched.
        for (int id = 1; id <= last; ++id) {
            if (registry.codes[id] == code) return id;
        }
    }
    // SC is how older files write SQ, the reverse of CodeForVersion. It is tried last, so an id
    // registered with the code SC would come first.
    if (code == CodeFromText("SC")) return kIdSQ;
    return 0;
}

PropertyCode Property::CodeForVersion(int id, int fileFormat) {
    if (id == kIdSQ && fileFormat <= 3 && (PropertyFlags(id) & kPropWrittenAsSC)) return CodeFromText("SC");
    return RegisteredCode(id);
}

String8 Property::DynamicName(int id) {
    String8 tag;
    UnknownTagTable::TagOf(id, tag);
    return tag;
}

String8 Property::Name(int id) {
    if (id >= kFirstDynamicId) return DynamicName(id);
    int textId = PropertyTextId(id);
    if (textId == 0) return String8();
    // These two ids use fixed texts in place of their registered text id, which still has to be
    // non-zero to get this far.
    if (id == 187) return GetLangText(4595);
    if (id == 188) return GetLangText(4596);
    return GetLangText(textId);
}

bool Property::NameWithCode(int id, String8& out) {
    if (id >= kFirstDynamicId) {
        out = DynamicName(id);
        // The tag of a dynamic id ends in a colon, which is not shown: "Dup:" becomes "Dup (T)".
        while (out.RemoveTrailingChar(':')) {
        }
        out.Append(" (T)");
        return true;
    }
    out = Name(id);
    PropertyCode code = RegisteredCode(id);
    // On false the output still holds the plain name, if there is one; only the bracketed code is
    // left off.
    if (out.IsEmpty() || code == 0) return false;
    out.Append(" (");
    AppendCodeText(code, out);
    out.AppendChar(')');
    return true;
}

namespace {

void TrimBlanksAndColons(String8& text) {
    while (text.Length() > 0 && (IsBlankChar(text.LastChar()) || text.LastChar() == ':')) {
        text.Truncate(text.Length() - 1);
    }
}

}  // namespace

// The reverse of NameWithCode. The last brackets are the ones read, so a name may contain brackets
// of its own. For a known code the name is replaced by the registered one; for T the name is the
// tag itself and leads to a dynamic id.
int Property::IdFromNameWithCode(const String8& text, String8& name) {
    int open = text.FindLastChar('(');
    int close = text.FindLastChar(')');
    if (open < 0 || close < 0 || close <= open + 1) return 0;
    char code[3] = {text[open + 1], 0, 0};
    // A colon is not taken as a second letter, so "(T:Dup)" is read as the code T.
    if (close > open + 2 && text[open + 2] != ':') code[1] = text[open + 2];
    int id = IdFromCode(code);
    if (id != kIdT) {
        if (id != 0) name = Name(id);
        return id;
    }
    // The tag stands either inside the brackets, as in "(T:Dup)", or before them, as in "Dup (T)".
    // Both give the name "Dup" and, with the colon put back, the tag "Dup:", so they share one
    // dynamic id.
    if (close - open - 1 > 2 && text[open + 1] == 'T' && text[open + 2] == ':') {
        name.AssignChars(text.Text() + open + 3, close - open - 3);
    } else {
        name.AssignChars(text.Text(), open);
    }
    TrimBlanksAndColons(name);
    String8 tag(name);
    tag.AppendChar(':');
    return DynamicId(tag);
}

int Property::DynamicId(const String8& tag) { return UnknownTagTable::IdOf(tag); }

int Property::OtherColorId(int id) {
    uint32_t flags = PropertyFlags(id);
    // Colour pairs must be registered side by side, Black first, since the partner is found by
    // stepping one id up or down.
    if (flags & kPropBlack) return id + 1;
    if (flags & kPropWhite) return id - 1;
    return id;
}

bool Property::HasColor(int id) { return (PropertyFlags(id) & (kPropBlack | kPropWhite)) != 0; }

int Property::IdForColor(int id, int color) {
    if (color != 1 && color != 2) return id;
    // The colour numbers 1 and 2 equal the Black and White flag bits, so the colour serves
    // directly as a mask. An id without colour comes back unchanged from OtherColorId.
    if (PropertyFlags(id) & uint32_t(color)) return id;
    return OtherColorId(id);
}

int Property::ColorOfId(int id) { return int(PropertyFlags(id) & (kPropBlack | kPropWhite)); }

bool Property::IsTranslatable(int id) {
    switch (id) {
        case kIdGC: case kIdEV: case kIdRO: case kIdPC: case kIdPB: case kIdPW:
        case kIdBR: case kIdWR: case kIdBT: case kIdWT: case kIdGE:
            return true;
        default:
            return false;
    }
}

int PlayerColumnField(int columnId) {
    static constexpr int kFields[] = {
        9, 17, 18, 4, 23, 0, 0, 0, 0, 0, 0, 0, 4, 23, 5, 6, 7, 9,
        8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 24, 25, 27, 29, 31,
    };
    // The 36 entries match the ids 204 to 239 one for one, so a new column needs both the table
    // and this range extended. Columns may share a field: 204 and 221 both give 9, while 209 gives
    // 0.
    if (columnId < 204 || columnId > 239) return 0;
    return kFields[columnId - 204];
}
