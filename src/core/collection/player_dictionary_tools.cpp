// Maintenance tools of the player dictionary: cross-references, a plain-text importer and
// data checks. Nothing in the application calls them.
#include "core/collection/player_dictionary.h"
#include "core/settings/string_store.h"

namespace {

constexpr int kReferencePhraseLimit = 20;  // "name of " must end within this many characters
// Both limits are inclusive: ages 15 and 100 pass.
constexpr int kYoungestAge = 15;
constexpr int kOldestAge = 100;

// The rest of the text after a prefix; false when the text does not start with it.
bool RestAfter(const String8& text, const char* prefix, String8& rest) {
    // On a mismatch rest stays untouched, which lets callers try several prefixes in a row with
    // the same variable.
    if (!text.StartsWith(prefix, true)) return false;
    int pos = 0;
    text.SkipText(pos, prefix);
    String8 after;  // text and rest may be one object
    text.ReadRest(pos, after);
    rest = after;
    return true;
}

}  // namespace

bool PlayerDictionary::ParseReference(const String8& note, String8& name) {
    name.Clear();
    // The first matching prefix ends the search. A note that starts with "=" is copied whole, and
    // its sign comes off further down.
    bool found = RestAfter(note, "See ", name) || RestAfter(note, "Style of ", name) ||
                 RestAfter(note, "Honinbo style of ", name) || RestAfter(note, "Korean variant of ", name);
    if (!found && note.StartsWith("=", true)) {
        name = note;
        found = true;
    }
    if (!found) {
        int pos = note.Find("name of ");
        // The phrase counts only near the start of the note: in "Former name of X" it begins at 7,
        // and 7 + 8 = 15 is within 20.
        if (pos >= 0 && pos + 8 <= kReferencePhraseLimit) {
            pos += 8;
            note.ReadRest(pos, name);
            found = true;
        }
    }
    if (!found) return false;
    // Trimmed before the dot is removed, so a dot followed by blanks goes too: "See X. " gives
    // "X".
    name.TrimLeft();
    name.TrimRight();
    name.RemoveTrailingChar('.');
    // The longer form is tested first, since removing just the sign would leave a blank in front
    // of the name. A bare "=" ends up empty and counts as no reference.
    if (name.StartsWith("= ", true)) name.DeleteLeft(2);
    else if (name.StartsWith("=", true)) name.DeleteLeft(1);
    return !name.IsEmpty();
}

void PlayerDictionary::SlotsReferring(const String8& name, List& slots) const {
    slots.Clear();
    int target = FindIndex(name, true);
    // Going on with 0 would list every player without a cross-reference, because 0 is what their
    // field holds.
    if (target == 0) return;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        const PlayerDictEntry* entry = Held(slot);
        if (entry != nullptr && entry->crossReference == target) slots.Append(slot);
    }
}

bool PlayerDictionary::MentionsPlayer(const String8& text) const {
    String8 form;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        const PlayerDictEntry* held = Held(slot);
        if (held == nullptr) continue;
        const PlayerDictEntry& entry = *held;
        // Of the five name forms only the English one is looked for; the other scripts are not.
        if (entry.EnglishName(form) && text.Contains(form.Text(), true)) return true;
        const String8* alternatives = entry.Alternatives();
        if (!alternatives) continue;
        int count = alternatives->CountFields(',');
        for (int i = 0; i < count; ++i) {
            alternatives->GetField(i, form, ',');
            // The empty field between two adjacent commas is not a spelling and is passed over.
            if (!form.IsEmpty() && text.Contains(form.Text(), true)) return true;
        }
    }
    return false;
}

void PlayerDictionary::CheckAges(String8& out) const {
    String8 name;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        const PlayerDictEntry* held = Held(slot);
        if (held == nullptr) continue;
        const PlayerDictEntry& entry = *held;
        // Negative ages are reported as well. A living player born in 2005 counts as 12 and is
        // listed. The lines are added to whatever out already holds.
        int age = entry.Age();
        if (age == 0 || (age >= kYoungestAge && age <= kOldestAge)) continue;  // 0: no birth year
        entry.EnglishName(name);
        out.Append(name);
        out.Append(": Age = ");
        out.AppendInt(age);
        out.AppendChar('\n');
    }
}

bool PlayerDictionary::AddReferringEntry(int slot, const String8& spelling, int target) {
    // The target only has to be a valid number; its slot may still be empty.
    if (!IsSlot(slot) || !IsSlot(target) || spelling.IsEmpty()) return false;
    PlayerDictEntry entry;
    entry.store = m_store;
    entry.name = m_store->Add(spelling);
    entry.crossReference = target;
    // Replaces whatever player the slot held, with all his fields.
    PutInSlot(slot, entry);
    return true;
}

int PlayerDictionary::ImportText(const String8& text) {
    int imported = 0;
    int pos = 0;
    String8 line, field;
    while (pos < text.Length()) {
        line.Clear();
        text.ReadUpTo(pos, '\n', line);
        // Steps over the line end, so that an empty line also moves the loop forward.
        text.SkipChar(pos, '\n');
        if (line.CountFields('|') < 7) continue;
        line.GetField(0, field, '|');
        int slot = field.ToInt();
        if (!IsSlot(slot)) continue;
        String8 english, japanese, simplified, traditional, korean, rest;
        line.GetField(1, english, '|');
        line.GetField(2, japanese, '|');
        line.GetField(3, simplified, '|');
        line.GetField(4, traditional, '|');
        line.GetField(5, korean, '|');
        line.GetField(6, rest, '|');
        // Without an English name the entry would keep name 0, and its slot would count as empty.
        if (english.IsEmpty()) continue;
        PlayerDictEntry entry;
        entry.store = m_store;
        entry.SetNameForms(english, japanese, korean, simplified, traditional);
        // The sex comes off first so that the tests below see what follows it: "Male. =12" leaves
        // "=12". Passing rest as both source and result works because RestAfter reads into a
        // separate string.
        if (RestAfter(rest, "Male. ", rest)) entry.male = true;
        else if (RestAfter(rest, "Female. ", rest)) entry.female = true;
        int open = rest.FindChar('('), close = rest.FindChar(')');
        if (open >= 0 && close > open) {
            // In "Born (old) x" the brackets stand at 5 and 9: characters 6 to 8, "old", become
            // the remark, and 5 characters from 5 on are deleted.
            rest.GetSubstring(open + 1, close - 1, entry.remark);
            rest.Delete(open, close - open + 1);
        }
        rest.TrimLeft();
        rest.TrimRight();
        if (rest.StartsWith("=", true)) {
            // "=12" refers to slot 12 and leaves no note; a number outside the slots becomes 0, no
            // reference.
            entry.crossReference = String8(rest.Text() + 1).ToInt();
            if (!IsSlot(entry.crossReference)) entry.crossReference = 0;
        } else {
            entry.note = rest;
        }
        PutInSlot(slot, entry);
        // Counts lines, not players: two lines for one slot count twice, and the later one stays.
        ++imported;
    }
    return imported;
}
